#pragma once
// The meter symbol: a time signature written in the voice (its record is the voice's,
// Nbx4.ABC.VoiceMeter.h), drawn as a fraction from the core font's meter digits, or as the free-meter
// sign for a numerator of 0.
//
// Geometry in millimetres from the symbol's origin, w and h the digit width and height of the
// record's note style: the meter's left edge lies at X 0 and its fraction line on the digits' middle
// line (Y = -h/2; Y 0 is the digits' bottom edge).
//
// Also here: fitting a core-font glyph to a black box, shared by the meter, accompaniment-marker and
// Return symbols.

#include "Nbx4.ABC.VoiceMeter.h"
#include "Nbx4.Basic.CoreFont.h"
#include "Nbx4.Symbol.Common.h"

// ---- Glyphs of the core font fitted to a black box --------------------------------------------

// The glyph scaled so that its black box is ASize, its reference point on the origin: the result is
// that box (worked out without a graphics); unless bOnlyCalc, APath is the glyph's outline on the
// current graphics (empty without one).
TGPRectF SymbolGlyph_CreatePath(
    const TrecNbx4CoreFontSymbolInfoItem &AInfo, const TGPSizeF &ASize, bool bOnlyCalc, TGPGraphicsPath &APath);

// ---- The meter record's drawing ---------------------------------------------------------------

// Digit size of the record's note style.
TGPSizeF GetDigitSize(const TrecNbx4SymbolMeter &ARec);
// Draws meters from 0/0 to 99/9 only: any other has empty bounds and no path. ABounds is the
// layout box; unless bOnlyCalc APath holds the digits and the fraction line. ACenterY is the
// meter's centre line, the digits' middle line.
void CreatePath_Meter(
    const TrecNbx4SymbolMeter &ARec, TGPRectF &ABounds, bool bOnlyCalc, TGPGraphicsPath &APath, float &ACenterY);
TGPRectF GetBounds(const TrecNbx4SymbolMeter &ARec);
// One fill item, or none for a meter that is not drawn.
void GetPathes(const TrecNbx4SymbolMeter &ARec, TNbx4SymbolPathItems &AItems);

// ---- The symbol -------------------------------------------------------------------------------

class TNbx4SymbolMeter : public TNbx4Symbol
{
public:
    explicit TNbx4SymbolMeter(const TrecNbx4SymbolMeter &ARec);

    TrecNbx4SymbolMeter SymbolRec;

    TNbx4SymbolType SymbolType() const override { return sbstMeter; }
    void *SymbolRecPtr() override { return &SymbolRec; }
    TrecNbx4Meter Meter() const { return SymbolRec.Meter; }

protected:
    void CalcBounds(TGPRectF &ABounds) override { ABounds = GetBounds(SymbolRec); }
    void CreateElements() override;
    void NoteStyleIndexChanged(const TrecNbx4NoteStyleIndex &AValue) override { SymbolRec.NoteStyleIndex = AValue; }
    void MainStyleChanged(TNbx4NoteMainStyle AValue) override { SymbolRec.NoteStyleIndex.MainStyle = AValue; }
    void SubStyleChanged(TNbx4NoteSubStyle AValue) override { SymbolRec.NoteStyleIndex.SubStyle = AValue; }
    const TrecNbx4SymbolControlOptions *DoGetControlOptionsPtr() const override { return &SymbolRec.ControlOptions; }
};
