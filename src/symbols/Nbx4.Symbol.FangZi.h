#pragma once
// The volta symbol: the bracket over the measures of a first or second ending, with its number
// text (such as "1.") at its start. The score buffer creates it from a volta info item and hangs it
// on its start symbol: whole, or, when the bracket wraps onto the next line, as a left part (with
// the text, open at its right end) and a right part (no text, its closing hook at its attach point).
//
// Geometry in millimetres from the attach point, Y downwards: the bracket's top line lies on Y 0
// and its hooks reach down to the bracket's height h; a whole bracket or left part runs right from
// X 0, a right part lies left of it.

#include "Nbx4.Basic.FontUsage.h"
#include "Nbx4.Symbol.Common.h"

#include <QString>

#include <memory>

struct TrecNbx4SymbolFangZi;

// What the bracket is drawn with, from its record and the document's digit size.
struct TrecNbx4SymbolFangZiParams
{
    float Thickness = 0.0f; // 0.07 dh
    TGPPointF TextPos; // the text's left-top: one digit width right of the start hook
    float Height = 0.0f; // the record's, or the automatic height
    TGPRectF Bounds;
};

// Whether a volta text can stand on its barline: the voice reads the text up to the first blank, so a
// text with a blank, tab or line break would be cut there and the rest read as symbols of the melody.
bool FangZiTextIsOneWord(const QString &AText);

struct TrecNbx4SymbolFangZi
{
    TrecNbx4NoteStyleIndex NoteStyleIndex;
    TNbx4LineSymbolContinueStyle ContinueStyle = lscsFull;
    float FangZiLength = 30.0f; // mm, of the part
    float FangZiHeight = 0.0f; // mm; 0: automatic
    QString Text_ABC = QStringLiteral("1."); // as written, escapes not decoded

    void SetToDefault() { *this = TrecNbx4SymbolFangZi(); }
    void Initialize(TNbx4LineSymbolContinueStyle AContinueStyle, const QString &AText, float AHeight, float ALength);
    TrecNbx4SymbolFangZiParams GetFangZiParams() const;
};

class TNbx4SymbolFangZi : public TNbx4Symbol
{
public:
    explicit TNbx4SymbolFangZi(const TrecNbx4SymbolFangZi &ARec);

    // A height of 0 asks for the automatic height.
    static std::unique_ptr<TNbx4SymbolFangZi> Create_Full(const QString &AText, float AHeight, float AFullLength);
    static std::unique_ptr<TNbx4SymbolFangZi> Create_Left(const QString &AText, float AHeight, float ALeftLength);
    static std::unique_ptr<TNbx4SymbolFangZi> Create_Right(float AHeight, float ARightLength);

    // The automatic height: 0.8 of the line spacing of the volta text's font.
    static float GetFangZiHeight();
    // ABounds from the parameters; unless bOnlyCalc, the text (filled) and the bracket line
    // (stroked) as path items.
    static void CreatePath_FangZi(
        const TrecNbx4SymbolFangZi &ARec, TGPRectF &ABounds, TNbx4SymbolPathItems &AItems, bool bOnlyCalc);

    TrecNbx4SymbolFangZi SymbolRec;

    TNbx4SymbolType SymbolType() const override { return sbstFangZi; }
    void *SymbolRecPtr() override { return &SymbolRec; }
    // Copies the record and marks the symbol for rebuilding.
    void AssignSymbolRec(const TrecNbx4SymbolFangZi &ARec);

    bool IsFull() const { return SymbolRec.ContinueStyle == lscsFull; }
    bool IsLeft() const { return SymbolRec.ContinueStyle == lscsLeft; }
    bool IsRight() const { return SymbolRec.ContinueStyle == lscsRight; }
    // The basic index of the bracket's start symbol: a right part hangs at its end with the two
    // indexes exchanged, so its start is the second one.
    int32_t HeaderBasicIndex() const;
    const QString &Text() const { return SymbolRec.Text_ABC; }

protected:
    void CalcBounds(TGPRectF &ABounds) override;
    void CreateElements() override;
    void NoteStyleIndexChanged(const TrecNbx4NoteStyleIndex &AValue) override { SymbolRec.NoteStyleIndex = AValue; }
    void MainStyleChanged(TNbx4NoteMainStyle AValue) override { SymbolRec.NoteStyleIndex.MainStyle = AValue; }
    void SubStyleChanged(TNbx4NoteSubStyle AValue) override { SymbolRec.NoteStyleIndex.SubStyle = AValue; }

private:
    TGPRectF FBounds;
};
