/*
 * Draws a list of extension glyphs as one filled outline and measures it. AttachExtend_GetPathes
 * asks the record for the outline and two boxes; CalcBounds combines the boxes, and CreateElements
 * turns the fill item into elements.
 */
#include "Nbx4.Symbol.AttachExtend.h"

void AttachExtend_GetPathes(const TrecNbx4SymbolAttachExtend &ARec, TGPRectF &ALayoutBounds,
    TGPRectF &AOutlineBounds, bool bOnlyMeasure, TNbx4SymbolPathItems &AItems)
{
    AItems.clear();
    // The outline is built even when only measuring: the outline bounds come from it.
    TGPGraphicsPath Path;
    if (!ARec.GetPath(Path, ALayoutBounds, AOutlineBounds)) return;
    if (!bOnlyMeasure) SymbolPathes_AddFillPath(AItems, Path);
}

// ---- The symbol -------------------------------------------------------------------------------

TNbx4SymbolAttachExtend::TNbx4SymbolAttachExtend(const TrecNbx4SymbolAttachExtend &ARec)
    : SymbolRec(ARec)
{
    AfterAssignSymbolRec();
}

void TNbx4SymbolAttachExtend::AssignSymbolRec(const TrecNbx4SymbolAttachExtend &ARec)
{
    SymbolRec = ARec;
    AfterAssignSymbolRec();
}

bool TNbx4SymbolAttachExtend::IsLineSymbol(bool &AVertical, float &ALength)
{
    if (!SymbolRec.IsLineSymbol(AVertical)) return false;
    const TGPRectF B = Bounds();
    ALength = B.Width;
    // The direction reported by the record is replaced by one measured on the bounds, which
    // already include the record's transform. When the record's test fails, ALength is left
    // untouched.
    AVertical = B.Height - B.Width > 0.01f;
    return true;
}

void TNbx4SymbolAttachExtend::CalcBounds(TGPRectF &ABounds)
{
    TGPRectF Layout, Outline;
    TNbx4SymbolPathItems Unused;
    AttachExtend_GetPathes(SymbolRec, Layout, Outline, true, Unused);
    // Horizontal extent comes from the text box and vertical extent from the ink. A layout from X
    // = 0, 12 wide, and an outline from Y = -5, 4 high, give the box (0, -5, 12, 4).
    ABounds = TGPRectF {Layout.X, Outline.Y, Layout.Width, Outline.Height};
}

void TNbx4SymbolAttachExtend::CreateElements()
{
    TGPRectF Layout, Outline;
    TNbx4SymbolPathItems Items;
    AttachExtend_GetPathes(SymbolRec, Layout, Outline, false, Items);
    AddElementsFromSymbolPathes(Items);
}
