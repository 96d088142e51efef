// Pages: the lines moved from the one row onto a tall page, the stack cut into pages, the lines of
// every page moved to its top margin (and spread over its height when the page is justified), and
// the page queries. Every page shares the same coordinates, millimetres from the paper's top left.

#include "Nbx4.SimpleBuffer.h"

#include "MyUtils.Math.h"
#include "Nbx4.Basic.Globals.h"

#include <algorithm>

namespace {

const TrecNbx4DocOptions &DocOptions()
{
    return Nbx4Globals().DocOptions;
}

} // namespace

// ---- Build ----------------------------------------------------------------------------------------

void TNbx4SimpleBuffer::SingleLineToSinglePage()
{
    const float MarginLeft = DocOptions().Param_Paper.MarginLeft;
    for (int32_t i = 0; i < Line_GetCount(); ++i) {
        TrecNbx4LineInfoItem &Item = LineInfoArray[i];
        const TGPPointF Offset {MarginLeft + Line_GetIndentGap(i) - Item.Bounds.Layout.GetLeft(), Item.BaselineY};
        Item.Bounds.MyOffset(Offset);
        Basic_OffsetSymbols(Item.BasicIndexRange, Offset);
    }
}

// A page takes lines while the next one ends no more than 0.5 mm below its layout height, counted
// from the top of its first line (on page 0 from the top margin, so that a title block above the
// first line counts), and ends at a paragraph that asks for a page break.
void TNbx4SimpleBuffer::GetPageRangeArray()
{
    PageRangeArray.clear();
    const float H = DocOptions().GetLayoutHeight();
    float Top = DocOptions().Param_Paper.MarginTop;
    TRkRange Page = TRkRange::Create(0, 0);
    int32_t i = 0;
    while (i < Line_GetCount()) {
        const bool bOver = Float_IsPositive(LineInfoArray[i].GetBoundsBottom() - Top - H, 0.5f);
        const bool bBreak = Line_IsParagraphEnd(i) && Paragraph_GetPageBreak(GetParagraphIndexFromLineIndex(i));
        Page.SetEndIndex(i);
        if (!bOver && !bBreak && i != Line_GetCount() - 1) {
            ++i;
            continue;
        }
        // The line that does not fit starts the next page, unless it is alone on this one.
        if (bOver && Page.Length > 1) Page.SetEndIndex(i - 1);
        PageRangeArray.push_back(Page);
        const int32_t Next = Page.GetEndIndex() + 1;
        Page = TRkRange::Create(Next, 0);
        if (Next < Line_GetCount()) Top = LineInfoArray[Next].GetBoundsTop();
        i = Next;
    }

    FIndex_PageOfLine.assign(Line_GetCount(), -1);
    for (int32_t p = 0; p < int32_t(PageRangeArray.size()); ++p) {
        const TRkRange &R = PageRangeArray[p];
        for (int32_t Line = R.StartIndex; Line <= R.GetEndIndex() && Line < Line_GetCount(); ++Line)
            if (Line >= 0 && FIndex_PageOfLine[Line] < 0) FIndex_PageOfLine[Line] = p;
    }
}

void TNbx4SimpleBuffer::PageInfoArray_GetIndexRange()
{
    PageInfoArray.clear();
    for (const TRkRange &R : PageRangeArray) {
        TrecNbx4PageInfoItem Item;
        Item.LineIndexRange = R;
        // The measures of the page's non-empty lines; a page of empty lines has none.
        int32_t FirstMeasure = -1;
        int32_t LastMeasure = -1;
        for (int32_t Line = R.StartIndex; Line <= R.GetEndIndex(); ++Line) {
            const TRkRange Measures = Line_GetMeasureRange(Line);
            if (Measures.IsInvalidOrEmpty()) continue;
            if (FirstMeasure < 0) FirstMeasure = Measures.StartIndex;
            LastMeasure = Measures.GetEndIndex();
        }
        if (FirstMeasure >= 0) Item.MeasureIndexRange = TRkRange::Create2(FirstMeasure, LastMeasure);
        Item.BasicIndexRange = Line_GetBasicIndexRange(R);
        PageInfoArray.push_back(Item);
    }
}

void TNbx4SimpleBuffer::MoveLineY(int32_t ALineIndex, float ADY)
{
    Basic_OffsetYSymbols(ALineIndex, ADY);
    LineInfoArray[ALineIndex].BaselineY += ADY;
    LineInfoArray[ALineIndex].Bounds.MyOffsetY(ADY);
}

// The lines of page 0 stay where the stack put them; every later page moves its lines up so that
// its first line starts at the top margin. A page whose last whole paragraph asks for vertical
// justification spreads its spare height over the gaps between its lines (on page 0 with a title
// block, also over the gap below the title block). The spare height is what the fit factor allows,
// at most the free height of the page, and never negative.
void TNbx4SimpleBuffer::SinglePageToMultiPage()
{
    const TrecNbx4DocOptions &Options = DocOptions();
    const TGPRectF R = Options.GetLayoutRect();
    for (int32_t p = 0; p < int32_t(PageRangeArray.size()); ++p) {
        const int32_t f = PageRangeArray[p].StartIndex;
        const int32_t n = PageRangeArray[p].Length;
        if (n <= 0) continue;
        const bool bJustify = Paragraph_GetJustifyVert(Page_GetLastParagraph(p, true));
        const float Available = p == 0 ? R.GetBottom() - FirstLineTop_Min : Options.GetLayoutHeight();
        const float Used = LineInfoArray[f + n - 1].GetBoundsBottom() - LineInfoArray[f].GetBoundsTop();
        const float Spare
            = std::max(0.0f, std::min((Options.Param_FitFactor.MaxFactorForFitHeight - 1.0f) * Used, Available - Used));
        if (p == 0) {
            if (n == 1 || !bJustify) continue;
            if (bWithTitleBlock) {
                const float Step = Spare / float(n);
                for (int32_t k = 0; k < n; ++k) MoveLineY(f + k, Step * float(k + 1));
            } else {
                const float Step = Spare / float(n - 1);
                for (int32_t k = 1; k < n; ++k) MoveLineY(f + k, Step * float(k));
            }
            continue;
        }
        float Delta = R.GetTop() - LineInfoArray[f].GetBoundsTop();
        const float Step = n > 1 ? Spare / float(n - 1) : 0.0f;
        for (int32_t k = 0; k < n; ++k) {
            MoveLineY(f + k, Delta);
            if (bJustify) Delta += Step;
        }
    }
    GetPageInfoArray();
}

void TNbx4SimpleBuffer::GetPageInfoArray()
{
    for (TrecNbx4PageInfoItem &Item : PageInfoArray) {
        Item.Bounds.SetToDefault();
        const TRkRange &R = Item.LineIndexRange;
        for (int32_t Line = R.StartIndex; Line <= R.GetEndIndex(); ++Line)
            if (Line_CheckIndex(Line)) Item.Bounds.MyUnion(LineInfoArray[Line].Bounds, false, false);
    }
}

// ---- Queries --------------------------------------------------------------------------------------

// An empty score still shows one (empty) page, which is therefore a valid page index; its queries
// answer "none" all the same.
int32_t TNbx4SimpleBuffer::GetPagesCount() const
{
    return PageRangeArray.empty() ? 1 : int32_t(PageRangeArray.size());
}

bool TNbx4SimpleBuffer::Page_CheckIndex(const TRkRange &ARange) const
{
    return !ARange.IsInvalidOrEmpty() && Page_CheckIndex(ARange.StartIndex) && Page_CheckIndex(ARange.GetEndIndex());
}

TRkRange TNbx4SimpleBuffer::Page_GetLineIndexRange(int32_t APageIndex) const
{
    if (APageIndex < 0 || APageIndex >= int32_t(PageRangeArray.size())) return TRkRange::Invalid();
    return PageRangeArray[APageIndex];
}

TRkRange TNbx4SimpleBuffer::Page_GetParagraphIndexRange(int32_t APageIndex, bool bFullParagraphOnly) const
{
    const TRkRange Lines = Page_GetLineIndexRange(APageIndex);
    if (Lines.IsInvalidOrEmpty()) return TRkRange::Invalid();
    int32_t First = GetParagraphIndexFromLineIndex(Lines.StartIndex);
    int32_t Last = GetParagraphIndexFromLineIndex(Lines.GetEndIndex());
    if (First < 0 || Last < 0) return TRkRange::Invalid();
    if (bFullParagraphOnly) {
        if (Paragraph_GetFirstLineIndex(First) < Lines.StartIndex) ++First;
        if (Paragraph_GetLastLineIndex(Last) > Lines.GetEndIndex()) --Last;
    }
    return TRkRange::Create2(First, Last);
}

int32_t TNbx4SimpleBuffer::Page_GetLastParagraph(int32_t APageIndex, bool bFullParagraphOnly) const
{
    const TRkRange R = Page_GetParagraphIndexRange(APageIndex, bFullParagraphOnly);
    return R.IsInvalidOrEmpty() ? -1 : R.GetEndIndex();
}

bool TNbx4SimpleBuffer::Page_IsAtSamePage_FromBasicIndex(int32_t AIndex1, int32_t AIndex2) const
{
    const int32_t Page = GetPageIndexFromBasicIndex(AIndex1);
    return Page >= 0 && Page == GetPageIndexFromBasicIndex(AIndex2);
}

// The first page whose lines hold the line: the table's entry when the page confirms it, else found
// by a search (for pages laid down without the table).
int32_t TNbx4SimpleBuffer::GetPageIndexFromLineIndex(int32_t ALineIndex) const
{
    if (ALineIndex < 0) return -1;
    const int32_t Count = int32_t(PageRangeArray.size());
    const auto Holds = [&](int32_t APage) {
        const TRkRange &R = PageRangeArray[APage];
        return !R.IsInvalidOrEmpty() && R.Include(ALineIndex);
    };
    const int32_t Hit = ALineIndex < int32_t(FIndex_PageOfLine.size()) ? FIndex_PageOfLine[ALineIndex] : -1;
    if (Hit >= 0 && Hit < Count && Holds(Hit)) return Hit;
    for (int32_t p = 0; p < Count; ++p)
        if (Holds(p)) return p;
    return -1;
}

int32_t TNbx4SimpleBuffer::GetPageIndexFromBasicIndex(int32_t ABasicIndex) const
{
    return GetPageIndexFromLineIndex(GetLineIndexFromBasicIndex(ABasicIndex));
}

int32_t TNbx4SimpleBuffer::GetPageIndexFromMeasureIndex(int32_t AMeasureIndex) const
{
    return GetPageIndexFromLineIndex(GetLineIndexFromMeasureIndex(AMeasureIndex));
}

int32_t TNbx4SimpleBuffer::GetPageIndexFromAttachIndex(int32_t AAttachIndex) const
{
    return GetPageIndexFromBasicIndex(Attach_GetBasicIndex(AAttachIndex));
}

int32_t TNbx4SimpleBuffer::GetPageIndexFromPageSymbolIndex(int32_t APageSymbolIndex) const
{
    return PageBuffer_GetPageIndex(APageSymbolIndex);
}

int32_t TNbx4SimpleBuffer::GetPageIndexFromSymbolBufferIndex(const TrecNbx4SymbolBufferIndex &AIndex) const
{
    if (AIndex.IsBasic()) return GetPageIndexFromBasicIndex(AIndex.BufferInex);
    if (AIndex.IsAttach()) return GetPageIndexFromAttachIndex(AIndex.BufferInex);
    if (AIndex.IsPage()) return GetPageIndexFromPageSymbolIndex(AIndex.BufferInex);
    return -1;
}

int32_t TNbx4SimpleBuffer::GetPageIndexFromSymbol(const TNbx4Symbol *ASymbol) const
{
    return ASymbol ? GetPageIndexFromSymbolBufferIndex(ASymbol->CalcInfo.SymbolBufferIndex) : -1;
}

int32_t TNbx4SimpleBuffer::GetPageIndexOfCaret() const
{
    return GetPageIndexFromBasicIndex(GetCaretEditPos());
}
