#pragma once
// The text symbol: a free text of the voice, written between double quotes (its record is the
// voice's, Nbx4.ABC.VoiceText.h). Its elements (plain text, blanks, key and meters, notes, tempo
// marks, grace notes, chords, framed bar numbers, lines, rectangles, ellipses, arcs, marks inside
// a measure, chord names, notes in circles, scattered lines) are laid out from left to right on
// the digits' middle line (Y = -h/2, h the digit height of the record's note style) into one path.
//
// The same layout draws the attached texts and the texts of the title block, from a text or from
// its parsed elements, at any left-middle point.

#include "Nbx4.ABC.VoiceText.h"
#include "Nbx4.Symbol.Common.h"

// ---- Laying out elements and texts --------------------------------------------------------------

// The elements in a row from APt (their middle line on APt.Y), in the font usage: ABounds is the
// union of their boxes and, unless bOnlyCalc, APath their outlines.
void CreatePath_Text_FromElementArray(const TNbx4TextElementArray &AElements, const TGPPointF &APt,
    TGPGraphicsPath &APath, bool bOnlyCalc, TGPRectF &ABounds, TNbx4FontUsage AFontUsage);
// The text read unquoted into elements and laid out; a text that yields no element draws nothing
// and has empty bounds.
void CreatePath_Text_FromABCText(const QString &AText, const TGPPointF &APt, TGPGraphicsPath &APath, bool bOnlyCalc,
    TGPRectF &ABounds, TNbx4FontUsage AFontUsage);
// The elements of the text read unquoted; empty when it yields none.
TNbx4TextElementArray GetElementArray_FromABCText(const QString &AText);

// ---- Writing elements ---------------------------------------------------------------------------

// "{bny:" text "," frame type "}".
QString GetABCText_BarNumber(const QString &AText, int32_t AFrameType);
// The number with at least AMinDigitCount digits (leading zeros).
QString GetABCText_BarNumber(int32_t ANumber, int32_t AFrameType, int32_t AMinDigitCount);
QString GetABCText_PureNote(const TrecNbx4MusicPureNote &ANote);

// ---- The record's drawing -----------------------------------------------------------------------

// Where the record's text starts: the middle line of its digits, (0, -h/2).
TGPPointF GetTextOrigin(const TrecNbx4SymbolText &ARec);

TGPRectF GetBounds(const TrecNbx4SymbolText &ARec);
// One fill item, or none for a text that draws nothing.
void GetPathes(const TrecNbx4SymbolText &ARec, TNbx4SymbolPathItems &AItems);

// ---- The symbol ---------------------------------------------------------------------------------

class TNbx4SymbolText : public TNbx4Symbol
{
public:
    explicit TNbx4SymbolText(const TrecNbx4SymbolText &ARec);

    TrecNbx4SymbolText SymbolRec;

    TNbx4SymbolType SymbolType() const override { return sbstText; }
    void *SymbolRecPtr() override { return &SymbolRec; }
    QString Text() const { return SymbolRec.Text_ABC; }
    // The elements already read from the record's text (by the voice reader), so that they are
    // not read again.
    void SetElements(TNbx4TextElementArray AElements);

protected:
    void CalcBounds(TGPRectF &ABounds) override;
    void CreateElements() override;
    void NoteStyleIndexChanged(const TrecNbx4NoteStyleIndex &AValue) override { SymbolRec.NoteStyleIndex = AValue; }
    void MainStyleChanged(TNbx4NoteMainStyle AValue) override { SymbolRec.NoteStyleIndex.MainStyle = AValue; }
    void SubStyleChanged(TNbx4NoteSubStyle AValue) override { SymbolRec.NoteStyleIndex.SubStyle = AValue; }
    const TrecNbx4SymbolControlOptions *DoGetControlOptionsPtr() const override { return &SymbolRec.ControlOptions; }

private:
    // The elements of the record's text, read again only when the text has changed.
    const TNbx4TextElementArray &Elements();
    TNbx4TextElementArray FElements;
    QString FElementsText;
    bool bElementsRead = false;
};

// A text symbol (pitText) from its parse record; nullptr for any other record.
std::unique_ptr<TNbx4Symbol> ABC_SymbolText_CreateSymbol(const TrecNbx4ABCParseInfo_SymbolHeader *AInfo);
