/*
 * Implements small records for caret, selection, highlight and page positions, and converts points
 * between a page and the view. A selection keeps its two carets in the order given, and the index
 * range is normalised only when it is asked for. The two conversion functions are inverses for a
 * point on a page, as long as both get the same page rectangles.
 */
#include "Nbx4.Basic.Positions.h"

#include "MyUtils.Format.h"

#include <algorithm>
#include <cstdlib>

// ---- TrecNbx4CaretPos_Index ------------------------------------------------------------------

void TrecNbx4CaretPos_Index::Initialize(int32_t ABasicIndex, bool AbRight)
{
    BasicIndex = ABasicIndex;
    bRight = AbRight;
}

TrecNbx4CaretPos_Index TrecNbx4CaretPos_Index::Create(int32_t ABasicIndex, bool AbRight)
{
    TrecNbx4CaretPos_Index Result;
    Result.Initialize(ABasicIndex, AbRight);
    return Result;
}

bool TrecNbx4CaretPos_Index::EqualWith(const TrecNbx4CaretPos_Index &AOther) const
{
    return BasicIndex == AOther.BasicIndex && bRight == AOther.bRight;
}

// ---- TrecNbx4Selection -----------------------------------------------------------------------

void TrecNbx4Selection::Initialize(const TrecNbx4CaretPos_Index &AStart, const TrecNbx4CaretPos_Index &AEnd)
{
    // The end may lie before the start; nothing is swapped here.
    CaretPos_Start = AStart;
    CaretPos_End = AEnd;
}

void TrecNbx4Selection::InitializeToEmpty(const TrecNbx4CaretPos_Index &ACaretPos)
{
    Initialize(ACaretPos, ACaretPos);
}

void TrecNbx4Selection::InitializeToEmpty(int32_t ABasicIndex, bool AbRight)
{
    InitializeToEmpty(TrecNbx4CaretPos_Index::Create(ABasicIndex, AbRight));
}

TRkRange TrecNbx4Selection::GetBasicIndexRange() const
{
    const int32_t A = CaretPos_Start.GetRightPos();
    const int32_t B = CaretPos_End.GetRightPos();
    // Equal positions give an empty range that starts at the start caret's BasicIndex, not at A.
    if (A == B) return TRkRange::Create(CaretPos_Start.BasicIndex, 0);
    // Works for either direction: positions 7 and 3 give start 3 and length 4.
    return TRkRange::Create(std::min(A, B), std::abs(A - B));
}

bool TrecNbx4Selection::AdjustCaretPos(int32_t ADelta)
{
    const int32_t NewLeft = GetCaretLeftPos() + ADelta;
    // Collapses the selection to one caret, even when the result is negative. From left position 2
    // a delta of -3 stores -1 and returns False, so a False return does not mean the selection is
    // unchanged.
    InitializeToEmpty(NewLeft, true);
    return NewLeft >= 0;
}

// ---- TrecNbx4Highlight -----------------------------------------------------------------------

void TrecNbx4Highlight::Initialize(int32_t ABasicIndex, int32_t AAttachIndex, int32_t APageSymbolIndex)
{
    BasicIndex = ABasicIndex;
    AttachIndex = AAttachIndex;
    PageSymbolIndex = APageSymbolIndex;
}

bool TrecNbx4Highlight::Offset(int32_t ADelta)
{
    // Only the index of the first kind that matches moves. A highlight of no kind stays as it is
    // and returns False.
    if (IsBasic())
        BasicIndex += ADelta;
    else if (IsAttach())
        AttachIndex += ADelta;
    else if (IsPage())
        PageSymbolIndex += ADelta;
    else
        return false;
    return true;
}

// ---- TrecNbx4SymbolBufferIndex ---------------------------------------------------------------

void TrecNbx4SymbolBufferIndex::Initialize(TNbx4SymbolBufferType AType, int32_t AIndex)
{
    BufferType = AType;
    BufferInex = AIndex;
}

// ---- Page positions --------------------------------------------------------------------------

void TrecNbx4PagePos::Initialize(int32_t APageIndex, const TGPPointF &APosAtPage)
{
    PageIndex = APageIndex;
    PosAtPage = APosAtPage;
}

TrecNbx4PagePos TrecNbx4PagePos::Create(int32_t APageIndex, const TGPPointF &APosAtPage)
{
    TrecNbx4PagePos Result;
    Result.Initialize(APageIndex, APosAtPage);
    return Result;
}

QString TrecNbx4PagePos::ToABCText() const
{
    // Pages count from 1 in the text, so PageIndex 0 is written as 1. Widening before the addition
    // keeps the largest int32_t from overflowing.
    return QStringLiteral("@") + Format_Int(int64_t(PageIndex) + 1) + u',' + Format_Fixed(PosAtPage.X, 2) + u','
        + Format_Fixed(PosAtPage.Y, 2);
}

void TrecNbx4RectAtPage::Initialize(int32_t APageIndex, const TGPRectF &ARect)
{
    PageIndex = APageIndex;
    Rect = ARect;
}

TGPPointF PagePosToViewPos(const std::vector<TGPRectF> &APageRects, const TrecNbx4PagePos &APagePos)
{
    // An index without a page gives the point (-1, -1) instead of reading past the vector.
    if (APagePos.PageIndex < 0 || APagePos.PageIndex >= int32_t(APageRects.size())) return TGPPointF {-1, -1};
    const TGPRectF &Page = APageRects[std::size_t(APagePos.PageIndex)];
    return TGPPointF {Page.X + APagePos.PosAtPage.X, Page.Y + APagePos.PosAtPage.Y};
}

TrecNbx4PagePos ViewPosToPagePos(const std::vector<TGPRectF> &APageRects, const TGPPointF &AViewPos)
{
    // Page index -1 remains when no page contains the point.
    TrecNbx4PagePos Result = TrecNbx4PagePos::Create(-1, TGPPointF {});
    for (std::size_t i = 0; i < APageRects.size(); ++i) {
        const TGPRectF &Page = APageRects[i];
        // The loop does not stop at a hit, so where rectangles overlap the last page wins. With a
        // page at X 100, view X 120 becomes 20 on the page.
        if (Page.Contains(AViewPos))
            Result.Initialize(int32_t(i), TGPPointF {AViewPos.X - Page.X, AViewPos.Y - Page.Y});
    }
    return Result;
}
