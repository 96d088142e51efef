#pragma once
// The attached text: a text or a small figure of the free-text notation hung on a basic symbol.
// Drawn centred on its attach point (the middle line of the text on Y 0), then transformed by the
// record's transform. The kind tests read the text's elements once per change of the record.

#include "Nbx4.ABC.AttachText.h"
#include "Nbx4.ABC.TextElement.h"
#include "Nbx4.Symbol.Common.h"

#include <memory>

// The text symbol's bar-number element for the number and frame type.
void AttachText_InitializeToBarNumber(
    TrecNbx4SymbolAttachText &ARec, int32_t ANumber, int32_t AFrameType, TNbx4AttachmentsOcupyTypes AOcupy);
// Nothing visible: the text's path in the default font is empty.
bool AttachText_PathIsEmpty(const QString &AText);
TGPRectF AttachText_GetBounds(const TrecNbx4SymbolAttachText &ARec);
// One filled item, or one stroked outline for an unfilled rectangle or ellipse.
void AttachText_GetPathes(const TrecNbx4SymbolAttachText &ARec, TNbx4SymbolPathItems &AItems);

class TNbx4SymbolAttachText : public TNbx4Symbol
{
public:
    explicit TNbx4SymbolAttachText(const TrecNbx4SymbolAttachText &ARec);

    TrecNbx4SymbolAttachText SymbolRec;

    TNbx4SymbolType SymbolType() const override { return sbstAttachText; }
    void *SymbolRecPtr() override { return &SymbolRec; }
    bool IsAutoColor() const override { return SymbolRec.bAutoColor; }
    // Copies the record and marks the symbol for rebuilding.
    void AssignSymbolRec(const TrecNbx4SymbolAttachText &ARec);
    const QString &GetABCText() const { return SymbolRec.Text_ABC; }
    TNbx4AttachmentsOcupyTypes Ocupy() const { return SymbolRec.Ocupy; }
    void SetOcupy(TNbx4AttachmentsOcupyTypes AValue) { SymbolRec.Ocupy = AValue; }

    // Kind tests: True only for a text of exactly one element of that kind.
    bool IsArc(float &ALength, int32_t &AStyle);
    bool IsBarNumber(QString &AText, int32_t &AFrameType);
    bool IsChordName(QString &AText);
    bool IsChord_SingleNote(TrecNbx4Pitch &APitch, TNbx4NoteSubStyle &ASubStyle);
    bool IsEllipse(TGPSizeF &ASize, bool &bDashed, bool &bFilled);
    bool IsInsideMeasure(int32_t &AType, float &ALength, QString &AText);
    bool IsNormalText(QString &AText);
    bool IsNoteWithCircle(QString &AText);
    bool IsOnlyKey(TrecNbx4KeySignature &AKey);
    bool IsPureNote(TrecNbx4MusicPureNote &ANote);
    bool IsRectangle(TGPSizeF &ASize, bool &bDashed, bool &bFilled);
    bool IsRightGrace();
    // An ocarina fingering mark, exactly as the ocarina tool writes it (Nbx4.ABC.TaoDi.h).
    bool IsTaoDi() const;
    // A normal text in the part-name font.
    bool IsPartName(QString &AName);
    // A key alone, or a text beginning with "转" whose first key-and-meters element gives the key.
    bool IsKeyChange(TrecNbx4KeySignature &AKey);
    // True for a text that does not read, else whether every element is plain text.
    bool IsNormalTextOnly() const;
    // An unfilled rectangle or ellipse: outlined with a pen 0.1 digit widths wide.
    bool IsStroke(float &APenWidth, bool &bDashed);

    // Line kinds; vertical comes from the symbol's bounds (taller than wide by over 0.01 mm).
    bool IsGeneralLine(
        TNbx4GeneralLineType &AType, bool &bVert, TNbx4FangZiTextPos &ATextPos, QString &AText, float &ALength);
    bool IsSolidLine(bool &bVert, float &ALength);
    bool IsWaveLine(bool &bVert, float &ALength);
    // The length is the width of the symbol's bounds.
    bool IsScatterText(float &ALength, QStringList &ALines);
    // A wave, solid or general line, rectangle, arc, in-measure mark or scattered text.
    bool IsLineSymbol(bool &bVert);

protected:
    void CalcBounds(TGPRectF &ABounds) override { ABounds = AttachText_GetBounds(SymbolRec); }
    void CreateElements() override;
    TGPColor RecColor() const override { return SymbolRec.GetColor(); }
    void NoteStyleIndexChanged(const TrecNbx4NoteStyleIndex &AValue) override { SymbolRec.NoteStyleIndex = AValue; }
    void MainStyleChanged(TNbx4NoteMainStyle AValue) override { SymbolRec.NoteStyleIndex.MainStyle = AValue; }
    void SubStyleChanged(TNbx4NoteSubStyle AValue) override { SymbolRec.NoteStyleIndex.SubStyle = AValue; }

private:
    // The single element of the text, or nullptr when it has none or several.
    const TRecNbx4TextElement *Single();
    // The elements of the text, read again when the text changed.
    const TNbx4TextElementArray &Elements();
    bool VerticalFromBounds();
    // Shared with the build's kept elements of the same text: a text is made and freed on every
    // build, its elements never change once read.
    std::shared_ptr<const TNbx4TextElementArray> FElements;
    QString FElementsText;
    bool bElementsRead = false;
};
