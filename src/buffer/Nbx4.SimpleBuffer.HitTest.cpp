// The hit test of a view point: what a click in the page view lies on, in the score's terms (page,
// title block and its item, line, basic symbol, the smallest attached symbol, page symbol) and where
// each of them is written in the score text. The mouse handling of the editor window decides what to
// do with the answer.

#include "Nbx4.SimpleBuffer.h"

#include "MyUtils.GDIPlus.Transform.h"
#include "Nbx4.Basic.CurrGraphics.h"

namespace {
// Whether a rectangle holds the point, grown by the tolerance on every side.
bool HoldsPoint(TGPRectF ARect, const TGPPointF &APt, float ATolerance)
{
    ARect.Inflate(ATolerance, ATolerance);
    return ARect.Contains(APt);
}
} // namespace

TrecNbx4BufferPos TNbx4SimpleBuffer::ViewPosToBufferPos(const TGPPointF &AViewPos) const
{
    TrecNbx4BufferPos R;
    R.SetToDefault();
    if (PageRectArray_View.empty()) return R;
    const TrecNbx4PagePos PagePos = ViewPosToPagePos(AViewPos);
    if (!PagePos.IsValid()) return R;
    const int32_t Page = PagePos.PageIndex;
    const TGPPointF Pt = PagePos.PosAtPage;
    R.PageIndex = Page;
    R.PosAtPage = Pt;

    // A hand is not a pixel exact: two device pixels of the page view around every rectangle count.
    const IGPGraphics &G = GetCurrGraphics();
    const float Tol = G ? TRkGDIPlusTransform::DeviceToWorld_Width(G.get(), 2.0f) : 0.0f;

    if (Page == 0 && bWithTitleBlock) {
        R.bAtTitleBlock = HoldsPoint(TitleBlockBounds, Pt, Tol);
        if (R.bAtTitleBlock) {
            for (int32_t i = 0; i < int32_t(TitleItemsBoundsArray.size()); ++i) {
                if (!HoldsPoint(TitleItemsBoundsArray[i], Pt, Tol)) continue;
                R.TitleItemIndex = i;
                break;
            }
        }
    }
    if (Basic_IsEmpty()) return R;

    const TRkRange Lines = Page_GetLineIndexRange(Page);
    if (Lines.IsNonEmpty()) {
        for (int32_t l = Lines.StartIndex; l <= Lines.GetEndIndex(); ++l) {
            if (!Line_CheckIndex(l) || !HoldsPoint(LineInfoArray[l].Bounds.Layout, Pt, Tol)) continue;
            R.LineIndex = l;
            break;
        }
    }
    if (R.LineIndex >= 0) {
        const TRkRange Range = Line_GetBasicIndexRange(R.LineIndex);
        if (Basic_CheckIndex(Range)) {
            for (int32_t i = Range.StartIndex; i <= Range.GetEndIndex(); ++i) {
                if (!HoldsPoint(BasicBuffer[i]->BoundsWithPos(), Pt, Tol)) continue;
                R.BasicIndex = i;
                R.ABCTextRange_Basic = GetABCTextRangeFromBasicIndex(i, false);
                break;
            }
        }
    }

    // Of the attached symbols under the point the smallest wins (a syllable inside a large text);
    // among equal areas the first in buffer order.
    float MinArea = 999999.0f;
    for (int32_t i = 0; i < Attach_GetCount(); ++i) {
        const TrecNbx4RectAtPage Bounds = Attach_GetSymbolBounds_RectAtPage(i);
        if (Bounds.PageIndex != Page || !HoldsPoint(Bounds.Rect, Pt, Tol)) continue;
        const float Area = Bounds.Rect.Width * Bounds.Rect.Height;
        if (Area >= MinArea) continue;
        MinArea = Area;
        R.AttachIndex = i;
    }
    if (R.AttachIndex >= 0) R.ABCTextRange_Attach = GetABCTextRangeFromAttachIndex(R.AttachIndex, Pt);

    for (int32_t i = 0; i < PageBuffer_GetCount(); ++i) {
        const TrecNbx4RectAtPage Bounds = Page_GetSymbolBounds_RectAtPage(i);
        if (Bounds.PageIndex != Page || !HoldsPoint(Bounds.Rect, Pt, Tol)) continue;
        R.PageSymbolIndex = i;
        R.ABCTextRange_Page = GetABCTextRangeFromPageSymbolIndex(i);
        break;
    }
    return R;
}
