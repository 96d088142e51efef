#pragma once
// The barline symbol: the basic symbol that closes a measure, in one of eight styles (its record
// and sign table are the voice's, Nbx4.ABC.VoiceBarline.h). It answers what the measure and volta
// models ask of a barline: is it a repeat sign, may a volta end on it, and how far right of it a
// volta bracket starts or ends.
//
// Geometry in millimetres from the symbol's origin: X 0 is the barline's (thin line's) centre, Y 0
// the digits' bottom edge. The line runs from BarlineHeightCoef_Top digit heights above Y 0 to
// BarlineHeightCoef_Bottom below it (document options); w and h are the digit width and height of
// the record's note style.

#include "Nbx4.ABC.VoiceBarline.h"
#include "Nbx4.Symbol.Common.h"

class TNbx4SymbolBarline : public TNbx4Symbol
{
public:
    explicit TNbx4SymbolBarline(const TrecNbx4SymbolBarline &ARec);

    TrecNbx4SymbolBarline SymbolRec;

    TNbx4SymbolType SymbolType() const override { return sbstBarline; }
    void *SymbolRecPtr() override { return &SymbolRec; }

    TNbx4BarlineStyle Style() const { return SymbolRec.BarlineStyle; }
    // Marks the symbol for rebuilding.
    void SetStyle(TNbx4BarlineStyle AValue);

    // Where a volta bracket ends or starts at this barline, in digit widths of the document's normal
    // digit right of the barline: X0 for a bracket end (or start) that meets no other bracket here,
    // X1 for an end where the next bracket starts here, X2 for a start where the previous one ends.
    float FangZiOffetCoefX0() const;
    float FangZiOffetCoefX1() const;
    float FangZiOffetCoefX2() const;

    bool IsLeftRepeat() const { return SymbolRec.BarlineStyle == blsRepeatStart; }
    bool IsRightRepeat() const { return SymbolRec.BarlineStyle == blsRepeatEnd; }
    // The styles a volta may end on: the repeats, final and double barlines.
    bool CanEndWithFangZi() const;

    // The barline's figure: ABounds its layout bounds; unless bOnlyCalc, APath its lines and dots,
    // drawn with the music font's script glyphs when bScript (filled rectangles and ellipses
    // otherwise). An invisible barline has bounds and an empty path; a dashed one four dashes.
    static void CreatePath_Barline(
        const TrecNbx4SymbolBarline &ARec, TGPRectF &ABounds, bool bOnlyCalc, TGPGraphicsPath &APath, bool bScript);

protected:
    void CalcBounds(TGPRectF &ABounds) override;
    // One fill element: the barline path (empty for an invisible barline).
    void CreateElements() override;
    void NoteStyleIndexChanged(const TrecNbx4NoteStyleIndex &AValue) override { SymbolRec.NoteStyleIndex = AValue; }
    void MainStyleChanged(TNbx4NoteMainStyle AValue) override { SymbolRec.NoteStyleIndex.MainStyle = AValue; }
    void SubStyleChanged(TNbx4NoteSubStyle AValue) override { SymbolRec.NoteStyleIndex.SubStyle = AValue; }
    const TrecNbx4SymbolControlOptions *DoGetControlOptionsPtr() const override { return &SymbolRec.ControlOptions; }
};
