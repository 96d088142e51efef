/*
 * Draws the filled and stroked outlines of a symbol, or exports them as path items. An element
 * passes each call on to the alternative held in its variant. That one either draws itself or
 * appends an item with the same outline and, for strokes, the same pen and dash settings. The free
 * functions build such item lists, transform them and merge them into one path.
 */
#include "Nbx4.Symbol.Common.Elements.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Nbx4.GDIPlus.Brush.h"

// ---- Path items -----------------------------------------------------------------------------

void TrecNbx4SymbolPathItem::InitializeToFill(const TGPGraphicsPath &APathValue)
{
    *this = TrecNbx4SymbolPathItem();
    // The type is not set here: a fill relies on the defaults restored by the reset above, which
    // also drops the pen and dash settings of an earlier stroke.
    APath = APathValue;
}

void TrecNbx4SymbolPathItem::InitializeToStroke_Solid(const TGPGraphicsPath &APathValue, float APenWidth)
{
    InitializeToStroke_Dashed(APathValue, APenWidth, 0.0f, 0.0f);
    // Must follow the call, which sets bDashed to true.
    bDashed = false;
}

// Assigns field by field without a reset, so a field added to the item must be set here too, or a
// reused item keeps its old value.
void TrecNbx4SymbolPathItem::InitializeToStroke_Dashed(
    const TGPGraphicsPath &APathValue, float APenWidth, float ADashPatternLength_Solid, float ADashPatternLength_Gap)
{
    AType = spitStroke;
    APath = APathValue;
    PenWidth = APenWidth;
    bDashed = true;
    DashPatternLength_Solid = ADashPatternLength_Solid;
    DashPatternLength_Gap = ADashPatternLength_Gap;
}

// The result holds one item even for an empty path, whereas SymbolPathes_AddFillPath skips such a
// path.
TNbx4SymbolPathItems SymbolPathes_FromFillPath(const TGPGraphicsPath &APath)
{
    TNbx4SymbolPathItems Result(1);
    Result[0].InitializeToFill(APath);
    return Result;
}

TNbx4SymbolPathItems SymbolPathes_FromSolidStrokePath(const TGPGraphicsPath &APath, float APenWidth)
{
    TNbx4SymbolPathItems Result(1);
    Result[0].InitializeToStroke_Solid(APath, APenWidth);
    return Result;
}

TNbx4SymbolPathItems SymbolPathes_FromDashedStrokePath(const TGPGraphicsPath &APath, float APenWidth)
{
    TNbx4SymbolPathItems Result(1);
    Result[0].InitializeToStroke_Dashed(APath, APenWidth, Nbx4SymbolDashLength_Solid, Nbx4SymbolDashLength_Gap);
    return Result;
}

void SymbolPathes_AddFillPath(TNbx4SymbolPathItems &AItems, const TGPGraphicsPath &APath)
{
    // The list may therefore not grow, and a caller cannot count on a new last item.
    if (TRkGDIPlusPath::PathIsEmpty(APath)) return;
    AItems.emplace_back().InitializeToFill(APath);
}

void SymbolPathes_AddSolidStrokePath(TNbx4SymbolPathItems &AItems, const TGPGraphicsPath &APath, float APenWidth)
{
    if (TRkGDIPlusPath::PathIsEmpty(APath)) return;
    AItems.emplace_back().InitializeToStroke_Solid(APath, APenWidth);
}

// Only the outlines change. Pen widths and dash lengths stay, so under a scale of 2 a 0.3 pen is
// still 0.3.
void SymbolPathes_Transform(TNbx4SymbolPathItems &AItems, const TGPMatrix &AMatrix)
{
    for (TrecNbx4SymbolPathItem &Item : AItems) TRkGDIPlusPath::PathTransform(Item.APath, &AMatrix);
}

// Joins the bare outlines: a stroke item adds its path without its pen width or dashes. An empty
// list gives an empty path.
TGPGraphicsPath SymbolPathes_ToSinglePath(const TNbx4SymbolPathItems &AItems)
{
    TGPGraphicsPath Result(FillModeWinding);
    for (const TrecNbx4SymbolPathItem &Item : AItems) TRkGDIPlusPath::PathAdd(Result, Item.APath, false, false);
    return Result;
}

// ---- Elements -------------------------------------------------------------------------------

void TNbx4SymbolElementFillPath::Draw(TGPGraphics *AGraphics, TGPColor AColor) const
{
    if (!AGraphics || FPath.IsEmpty()) return;
    // Symbols fill with the winding rule so that overlapping figures of one element (a chord's
    // digits, a band over a glyph) do not cancel each other; the element's own path keeps its mode,
    // and the graphics gets the element's own outline, which its fill cache knows again.
    AGraphics->FillPath(TGPBrush(AColor), FPath, FillModeWinding);
}

void TNbx4SymbolElementFillPath::AddToSymbolPathes(TNbx4SymbolPathItems &AItems) const
{
    // Appends without a test for emptiness, so an element with an empty path still yields an item.
    AItems.emplace_back().InitializeToFill(FPath);
}

TNbx4SymbolElementStrokePath::TNbx4SymbolElementStrokePath(const TGPGraphicsPath &APath, float APenWidth, bool AbDashed,
    float ADashPatternLength_Solid, float ADashPatternLength_Gap)
    : FPath(APath)
    , FPenWidth(APenWidth)
    , FbDashed(AbDashed)
    , FDashPatternLength_Solid(ADashPatternLength_Solid)
    , FDashPatternLength_Gap(ADashPatternLength_Gap)
{
}

TNbx4SymbolElementStrokePath TNbx4SymbolElementStrokePath::Create_Solid(const TGPGraphicsPath &APath, float APenWidth)
{
    // The zero dash lengths are never read, since Draw and AddToSymbolPathes use them only when
    // FbDashed is set.
    return TNbx4SymbolElementStrokePath(APath, APenWidth, false, 0.0f, 0.0f);
}

TNbx4SymbolElementStrokePath TNbx4SymbolElementStrokePath::Create_Dashed(const TGPGraphicsPath &APath, float APenWidth)
{
    return TNbx4SymbolElementStrokePath(APath, APenWidth, true, Nbx4SymbolDashLength_Solid, Nbx4SymbolDashLength_Gap);
}

void TNbx4SymbolElementStrokePath::Draw(TGPGraphics *AGraphics, TGPColor AColor) const
{
    // The dash and gap are page millimetres; the GDI+ layer keeps them so on every device.
    if (FbDashed)
        TRkGDIPlusPath::PathStroke_Dashed(
            AGraphics, FPath, FPenWidth, AColor, FDashPatternLength_Solid, FDashPatternLength_Gap);
    else
        TRkGDIPlusPath::PathStroke_Solid(AGraphics, FPath, FPenWidth, AColor);
}

void TNbx4SymbolElementStrokePath::AddToSymbolPathes(TNbx4SymbolPathItems &AItems) const
{
    TrecNbx4SymbolPathItem &Item = AItems.emplace_back();
    // Makes the same choice as Draw, so that an exported item describes the stroke that is drawn.
    if (FbDashed)
        Item.InitializeToStroke_Dashed(FPath, FPenWidth, FDashPatternLength_Solid, FDashPatternLength_Gap);
    else
        Item.InitializeToStroke_Solid(FPath, FPenWidth);
}

const TGPGraphicsPath &TNbx4SymbolElement::Path() const
{
    // The lambda spells out its reference return type. Left to deduction it would return a copy,
    // and the reference handed to the caller would dangle. The result refers into this element and
    // must not be used after the element is destroyed or assigned anew.
    return std::visit([](const auto &AElement) -> const TGPGraphicsPath & { return AElement.Path(); }, FValue);
}

TGPRectF TNbx4SymbolElement::GetBlackBox() const
{
    return std::visit([](const auto &AElement) { return AElement.GetBlackBox(); }, FValue);
}

void TNbx4SymbolElement::Draw(TGPGraphics *AGraphics, TGPColor AColor) const
{
    // The generic lambda is compiled for every alternative of the variant, so a new kind of
    // element must offer Draw, and likewise Path, GetBlackBox and AddToSymbolPathes, with matching
    // signatures.
    std::visit([&](const auto &AElement) { AElement.Draw(AGraphics, AColor); }, FValue);
}

void TNbx4SymbolElement::AddToSymbolPathes(TNbx4SymbolPathItems &AItems) const
{
    std::visit([&](const auto &AElement) { AElement.AddToSymbolPathes(AItems); }, FValue);
}
