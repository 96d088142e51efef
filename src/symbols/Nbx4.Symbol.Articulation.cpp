/*
 * Draws an articulation mark as one filled glyph of the music font. Measuring and drawing share
 * one helper, differing only in its last flag, so both use the same glyph, digit size and scale
 * from the record.
 */
#include "Nbx4.Symbol.Articulation.h"

#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.Basic.MusicFont.h"

namespace {

// The glyph at the record's size; its box where the font puts it.
TGPRectF ArticulationPath(const TrecNbx4SymbolArticulation &ARec, TGPGraphicsPath &APath, bool bOnlyCalc)
{
    return Nbx4MusicFont().CreatePath_CoreFont_Char(GetCurrGraphics().get(),
        CoreFontSymbolInfo(ArticulationGlyph(ARec.Articulation)), ARec.GetDigitSize(), ARec.Scale, APath, bOnlyCalc);
}

} // namespace

TNbx4CoreFontSymbol ArticulationGlyph(TNbx4Articulation AArticulation)
{
    // A value past mfsaChanYin falls back to 0 and so gives cfsDunYin itself; a value of 2 gives
    // the second glyph after it.
    const int32_t Value = AArticulation <= mfsaChanYin ? int32_t(AArticulation) : 0;
    return TNbx4CoreFontSymbol(int32_t(cfsDunYin) + Value);
}

TNbx4SymbolArticulation::TNbx4SymbolArticulation(const TrecNbx4SymbolArticulation &ARec)
    : SymbolRec(ARec)
{
    AfterAssignSymbolRec();
}

TNbx4SymbolArticulation::TNbx4SymbolArticulation(TNbx4Articulation AArticulation, float AScale)
{
    SymbolRec.Initialize(AArticulation, AScale);
    AfterAssignSymbolRec();
}

void TNbx4SymbolArticulation::AssignSymbolRec(const TrecNbx4SymbolArticulation &ARec)
{
    SymbolRec = ARec;
    SetNeedUpdate(true);
}

void TNbx4SymbolArticulation::CalcBounds(TGPRectF &ABounds)
{
    // Existing elements supply the box; without them the glyph is only measured, and nothing is
    // added to the symbol.
    if (ElementsCount() > 0) {
        ABounds = BlackBox();
        return;
    }
    TGPGraphicsPath Unused;
    ABounds = ArticulationPath(SymbolRec, Unused, true);
}

void TNbx4SymbolArticulation::CreateElements()
{
    TGPGraphicsPath Path;
    ArticulationPath(SymbolRec, Path, false);
    AddElement_FillPath(Path);
}
