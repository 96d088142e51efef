/*
 * Turns memo and title-block records into bounds, path items and symbol elements. Measuring and
 * drawing go through one routine per record kind, told by a switch whether to make paths, so the
 * reported box and the drawn outline come from the same layout. A symbol keeps a copy of its
 * record; assigning a new one runs the after-assign step, and CreateElements later builds the
 * paths from that copy. The result also depends on state outside the record: the current graphics
 * and usage fonts for a memo, document and application options for a title.
 */
#include "Nbx4.Symbol.Memo.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Nbx4.ABC.Common.h"
#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.Basic.FontOfUsage.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.TitleBlock.h"

namespace {

constexpr float MemoFrameWidth = 0.2f;

// Values other than centre and far fall back to near, so an unexpected alignment still gives a
// usable layout.
TGPStringAlignment ToStringAlignment(TNbx4TextAlignType AAlign)
{
    switch (AAlign) {
    case matCenter:
        return StringAlignmentCenter;
    case matFar:
        return StringAlignmentFar;
    default:
        return StringAlignmentNear;
    }
}

// The title block's layout on a page symbol: the document's title-block width, from (gap, 0).
TGPRectF TitleBlockLayoutRect()
{
    // The width comes from the document options and the gap from the application options, so a
    // change in either can alter a title's bounds while its record stays the same.
    const TNbx4Globals &G = Nbx4Globals();
    return G.DocOptions.GetLayoutRectForTitleBlock_Page(G.AppOptions.General.GapForTitleBlock);
}

// A null AItems asks for the bounds alone; the same test is handed on as the calculate-only flag,
// so no outlines are made for a mere measurement.
void TitleBlock_GetPathes(const TrecNbx4SymbolTitleBlock &ARec, TNbx4SymbolPathItems *AItems, TGPRectF &ABounds)
{
    ABounds = TGPRectF();
    if (AItems) AItems->clear();
    TNbx4TitleBlockPathes Pathes;
    std::vector<TGPRectF> Rects;
    TitleBlock_CreatePathes(TitleBlockLayoutRect(), ARec.TitleBuffer, ABounds, Pathes, AItems == nullptr, Rects);
    // A blank title leaves a zero-height strip of the layout's width: nothing at all.
    if (ABounds.Height <= 0.0f) ABounds = TGPRectF();
    if (!AItems) return;
    for (const std::vector<TGPGraphicsPath> &Group : Pathes)
        for (const TGPGraphicsPath &P : Group) SymbolPathes_AddFillPath(*AItems, P);
}

} // namespace

// ---- The records' drawing ---------------------------------------------------------------------------

void MemoPrivateOptions_GetPathes(
    const TrecNbx4SymbolMemoPrivateOptions &AOptions, TNbx4SymbolPathItems &AItems, TGPRectF &ABounds, bool bOnlyCalc)
{
    // Both outputs are reset before the empty-text return, so a reused list cannot keep the items
    // of an earlier text.
    AItems.clear();
    ABounds = TGPRectF();
    const QString Text = ABC_Text_Unescape(AOptions.ABCText);
    if (Text.isEmpty()) return;
    const TGPGraphicsPath Path
        = TRkGDIPlusPath::CreateTextPath_MultiLines(GetCurrGraphics().get(), GetFontOfUsage(AOptions.FontUsage), Text,
            TGPPointF {}, AOptions.LayoutWidth, ToStringAlignment(AOptions.Align), bOnlyCalc, ABounds);
    // Text without area is given the default rectangle, which is also what an empty text returns.
    if (ABounds.IsEmptyArea()) ABounds = TGPRectF();
    if (bOnlyCalc) return;
    SymbolPathes_AddFillPath(AItems, Path);
    // The frame follows the measured text box, not LayoutWidth, so a short text in a wide layout
    // gets a narrow frame.
    if (AOptions.bWithFrame && !ABounds.IsEmptyArea())
        SymbolPathes_AddSolidStrokePath(AItems, TRkGDIPlusPath::CreateRect(ABounds), MemoFrameWidth);
}

TGPRectF MemoPrivateOptions_GetBounds(const TrecNbx4SymbolMemoPrivateOptions &AOptions)
{
    TNbx4SymbolPathItems Unused;
    TGPRectF Bounds;
    MemoPrivateOptions_GetPathes(AOptions, Unused, Bounds, true);
    return Bounds;
}

TGPRectF GetBounds(const TrecNbx4SymbolMemo &ARec)
{
    return MemoPrivateOptions_GetBounds(ARec.PrivateOptions);
}

void GetPathes(const TrecNbx4SymbolMemo &ARec, TNbx4SymbolPathItems &AItems)
{
    TGPRectF Bounds;
    MemoPrivateOptions_GetPathes(ARec.PrivateOptions, AItems, Bounds, false);
}

TGPRectF GetBounds(const TrecNbx4SymbolTitleBlock &ARec)
{
    TGPRectF Bounds;
    TitleBlock_GetPathes(ARec, nullptr, Bounds);
    return Bounds;
}

void GetPathes(const TrecNbx4SymbolTitleBlock &ARec, TNbx4SymbolPathItems &AItems)
{
    TGPRectF Bounds;
    TitleBlock_GetPathes(ARec, &AItems, Bounds);
}

// ---- The symbols ------------------------------------------------------------------------------------

TNbx4SymbolMemo::TNbx4SymbolMemo(const TrecNbx4SymbolMemo &ARec)
    : SymbolRec(ARec)
{
    // Called in the body, after SymbolRec is copied: virtual calls made from here, such as
    // RecColor, then reach this class and read a filled record.
    AfterAssignSymbolRec();
}

void TNbx4SymbolMemo::AssignSymbolRec(const TrecNbx4SymbolMemo &ARec)
{
    SymbolRec = ARec;
    AfterAssignSymbolRec();
}

void TNbx4SymbolMemo::CreateElements()
{
    TNbx4SymbolPathItems Items;
    GetPathes(SymbolRec, Items);
    AddElementsFromSymbolPathes(Items);
}

TNbx4SymbolTitleBlock::TNbx4SymbolTitleBlock(const TrecNbx4SymbolTitleBlock &ARec)
    : SymbolRec(ARec)
{
    AfterAssignSymbolRec();
}

void TNbx4SymbolTitleBlock::AssignSymbolRec(const TrecNbx4SymbolTitleBlock &ARec)
{
    SymbolRec = ARec;
    AfterAssignSymbolRec();
}

void TNbx4SymbolTitleBlock::CreateElements()
{
    TNbx4SymbolPathItems Items;
    GetPathes(SymbolRec, Items);
    AddElementsFromSymbolPathes(Items);
}

// An item that is neither a memo nor a title block gives a null pointer, which the caller has to
// test for.
std::unique_ptr<TNbx4Symbol> ABC_SectionPage_CreateSymbol(const TrecNbx4SectionItem_Page &AItem)
{
    if (AItem.IsMemo()) return std::make_unique<TNbx4SymbolMemo>(AItem.Memo);
    if (AItem.IsTitleBlock()) return std::make_unique<TNbx4SymbolTitleBlock>(AItem.TitleBlock);
    return nullptr;
}
