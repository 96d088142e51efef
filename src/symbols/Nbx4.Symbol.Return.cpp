#include "Nbx4.Symbol.Return.h"

#include "Nbx4.Symbol.Meter.h"

TGPSizeF GetDigitSize(const TrecNbx4SymbolReturn &ARec)
{
    return ARec.NoteStyleIndex.GetDigitSize();
}

void CreatePath_Return(const TrecNbx4SymbolReturn &ARec, TGPRectF &ABounds, bool bOnlyCalc, TGPGraphicsPath &APath)
{
    const TGPSizeF Digit = GetDigitSize(ARec);
    const bool bSection = ARec.PrivateOptions.bNewSection;
    const float Coef = bSection ? 1.3f * 1.5f : 1.3f;
    ABounds = SymbolGlyph_CreatePath(CoreFontSymbolInfo(bSection ? cfsReturn_Section : cfsReturn),
        TGPSizeF {Coef * Digit.Width, Coef * Digit.Height}, bOnlyCalc, APath);
}

TGPRectF GetBounds(const TrecNbx4SymbolReturn &ARec)
{
    TGPRectF Bounds;
    TGPGraphicsPath Unused;
    CreatePath_Return(ARec, Bounds, true, Unused);
    return Bounds;
}

void GetPathes(const TrecNbx4SymbolReturn &ARec, TNbx4SymbolPathItems &AItems)
{
    AItems.clear();
    TGPRectF Bounds;
    TGPGraphicsPath Path;
    CreatePath_Return(ARec, Bounds, false, Path);
    SymbolPathes_AddFillPath(AItems, Path);
}

TNbx4SymbolReturn::TNbx4SymbolReturn(const TrecNbx4SymbolReturn &ARec)
    : SymbolRec(ARec)
{
    AfterAssignSymbolRec();
}

void TNbx4SymbolReturn::CreateElements()
{
    TNbx4SymbolPathItems Items;
    GetPathes(SymbolRec, Items);
    AddElementsFromSymbolPathes(Items);
}
