#include "Nbx4.Symbol.AccompMarker.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Nbx4.Symbol.Meter.h"

TGPSizeF GetDigitSize(const TrecNbx4SymbolAccompMarker &ARec)
{
    return ARec.NoteStyleIndex.GetDigitSize();
}

void CreatePath_AccompMarker(
    const TrecNbx4SymbolAccompMarker &ARec, TGPRectF &ABounds, bool bOnlyCalc, TGPGraphicsPath &APath)
{
    const TGPSizeF Digit = GetDigitSize(ARec);
    const TGPSizeF Size {0.5f * Digit.Width * ARec.Scale, 1.4f * Digit.Height * ARec.Scale};
    // The glyph's reference point is the middle of its box.
    ABounds = SymbolGlyph_CreatePath(CoreFontSymbolInfo(cfsAccompMarkerStart), Size, bOnlyCalc, APath);
    TRkGDIPlusPath::PathTranslate(APath, 0.0f, -Digit.Height / 2.0f);
    ABounds.Offset(0.0f, -Digit.Height / 2.0f);
    if (ARec.aType == sctEnd) TRkGDIPlusPath::PathMirrorY(APath, 0.0f);
}

TGPRectF GetBounds(const TrecNbx4SymbolAccompMarker &ARec)
{
    TGPRectF Bounds;
    TGPGraphicsPath Unused;
    CreatePath_AccompMarker(ARec, Bounds, true, Unused);
    return Bounds;
}

void GetPathes(const TrecNbx4SymbolAccompMarker &ARec, TNbx4SymbolPathItems &AItems)
{
    AItems.clear();
    TGPRectF Bounds;
    TGPGraphicsPath Path;
    CreatePath_AccompMarker(ARec, Bounds, false, Path);
    SymbolPathes_AddFillPath(AItems, Path);
}

TNbx4SymbolAccompMarker::TNbx4SymbolAccompMarker(const TrecNbx4SymbolAccompMarker &ARec)
    : SymbolRec(ARec)
{
    AfterAssignSymbolRec();
}

void TNbx4SymbolAccompMarker::CreateElements()
{
    TNbx4SymbolPathItems Items;
    GetPathes(SymbolRec, Items);
    AddElementsFromSymbolPathes(Items);
}
