// Where the rules-check findings lie on the pages, and the marks drawn for them on screen.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.Basic.Geometry.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.RuntimeOptions.h"
#include "MyUtils.GDIPlus.Drawing.h"

#include <algorithm>

// ---- Page rectangles of the findings -----------------------------------------------------------------

TrecNbx4RectAtPage TNbx4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_AccompMarker(
    const TrecNbx4RulesCheckItem_AccompMarker &AItem) const
{
    return Basic_GetSymbolBounds_RectAtPage(AItem.SymbolIndex);
}

TrecNbx4RectAtPage TNbx4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_PitchAccidental(
    const TrecNbx4RulesCheckItem_PitchAccidental &AItem) const
{
    return Basic_GetSymbolBounds_RectAtPage(AItem.SymbolIndex);
}

TrecNbx4RectAtPage TNbx4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_AttachSymbolFullOverlay(
    const TrecNbx4RulesCheckItem_AttachSymbolFullOverlay &AItem) const
{
    return Attach_GetSymbolBounds_RectAtPage(AItem.AttachIndex1);
}

TrecNbx4RectAtPage TNbx4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_TooFar(const TrecNbx4RulesCheckItem_TooFar &AItem) const
{
    return Attach_GetSymbolBounds_RectAtPage(AItem.SymbolIndex);
}

// Two barlines in a row are marked together.
TrecNbx4RectAtPage TNbx4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_Barline(const TrecNbx4RulesCheckItem_Barline &AItem) const
{
    if (AItem.Cause == 1) return Basic_GetSymbolBounds_RectAtPage_Range(TRkRange::Create(AItem.SymbolIndex, 2));
    return Basic_GetSymbolBounds_RectAtPage(AItem.SymbolIndex);
}

// A leap is marked from its note to the next note of the line.
TrecNbx4RectAtPage TNbx4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_Note(const TrecNbx4RulesCheckItem_Note &AItem) const
{
    if (AItem.Cause != 0) return Basic_GetSymbolBounds_RectAtPage(AItem.SymbolIndex);
    const int32_t L = GetLineIndexFromBasicIndex(AItem.SymbolIndex);
    if (!Line_CheckIndex(L)) return Basic_GetSymbolBounds_RectAtPage(AItem.SymbolIndex);
    const int32_t End = LineInfoArray[L].BasicIndexRange.GetEndIndex();
    for (int32_t i = AItem.SymbolIndex + 1; i <= End; ++i)
        if (Basic_IsNote(i)) return Basic_GetSymbolBounds_RectAtPage_Range(TRkRange::Create2(AItem.SymbolIndex, i));
    return Basic_GetSymbolBounds_RectAtPage(AItem.SymbolIndex);
}

TrecNbx4RectAtPage TNbx4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_Line(const TrecNbx4RulesCheckItem_Line &AItem) const
{
    if (!Line_CheckIndex(AItem.LineIndex)) return {};
    return Basic_GetSymbolBounds_RectAtPage_Range(LineInfoArray[AItem.LineIndex].BasicIndexRange);
}

TrecNbx4RectAtPage TNbx4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_FangZi(const TrecNbx4RulesCheckItem_FangZi &AItem) const
{
    if (!Line_CheckIndex(AItem.LineIndex)) return {};
    return Basic_GetSymbolBounds_RectAtPage_Range(LineInfoArray[AItem.LineIndex].BasicIndexRange);
}

// The lines of the system united, on the page of its first line.
TrecNbx4RectAtPage TNbx4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_SystemAlign(
    const TrecNbx4RulesCheckItem_SystemAlign &AItem) const
{
    TrecNbx4RectAtPage R;
    const TRkRange Lines = System_GetLineIndexRange(AItem.SystemLineIndex);
    if (!Lines.IsValid()) return R;
    for (int32_t L = Lines.StartIndex; L < Lines.StartIndex + Lines.Length; ++L) {
        const TRkRange B = LineInfoArray[L].BasicIndexRange;
        if (!B.IsValid() || B.Length <= 0) continue;
        const TrecNbx4RectAtPage One = Basic_GetSymbolBounds_RectAtPage_Range(B);
        if (One.PageIndex < 0) continue;
        if (R.PageIndex < 0) R = One;
        else R.Rect = GPRectF_GetUnion(R.Rect, One.Rect);
    }
    return R;
}

// The first to the last syllable of the first verse (or, without one there, of the second) inside
// the overlap on the line.
TGPRectF TNbx4SimpleBuffer::_RulesCheck_LyricOverlap_GetTotalBounds_AtLine(
    int32_t ALineIndex, const TrecNbx4RulesCheckItem_LyricOverlap &AItem) const
{
    if (!Line_CheckIndex(ALineIndex)) return {};
    const TRkRange Range = TRkRange::Intersect(AItem.BasicIndexRange, LineInfoArray[ALineIndex].BasicIndexRange);
    if (!Range.IsValid() || Range.Length <= 0) return {};
    for (const int32_t Verse : {AItem.VerseIndex1, AItem.VerseIndex2}) {
        const TRkRange Lyrics = _Lyric_GetAttachIndexRangeFromBasicIndexRange(Verse, Range);
        if (!Lyrics.IsValid() || Lyrics.Length <= 0) continue;
        TGPRectF R;
        bool bAny = false;
        for (int32_t a = Lyrics.StartIndex; a < Lyrics.StartIndex + Lyrics.Length; ++a) {
            TNbx4Symbol *S = Attach_GetSymbol(a);
            if (!S) continue;
            R = bAny ? GPRectF_GetUnion(R, S->BoundsWithPos()) : S->BoundsWithPos();
            bAny = true;
        }
        if (bAny) return R;
    }
    return {};
}

std::vector<TrecNbx4RectAtPage> TNbx4SimpleBuffer::_RulesCheck_LyricOverlap_GetTotalBounds_All(
    const TrecNbx4RulesCheckItem_LyricOverlap &AItem) const
{
    std::vector<TrecNbx4RectAtPage> R;
    if (!AItem.BasicIndexRange.IsValid() || AItem.BasicIndexRange.Length <= 0) return R;
    const int32_t First = GetLineIndexFromBasicIndex(AItem.BasicIndexRange.StartIndex);
    const int32_t Last = GetLineIndexFromBasicIndex(AItem.BasicIndexRange.GetEndIndex());
    if (First < 0 || Last < First) return R;
    for (int32_t L = First; L <= Last; ++L) {
        const int32_t Page = GetPageIndexFromLineIndex(L);
        if (Page < 0) break;
        TrecNbx4RectAtPage One;
        One.Initialize(Page, _RulesCheck_LyricOverlap_GetTotalBounds_AtLine(L, AItem));
        if (One.IsValid()) R.push_back(One);
    }
    return R;
}

// ---- Marks on the page -------------------------------------------------------------------------------

// The rectangles of the report line the user picked in the health window, dashed 1 mm outside what
// they frame; the walk stops at the first rectangle that does not lie on this page.
void TNbx4SimpleBuffer::Draw_HealthCheckupIndicator(TGPGraphics *g, int32_t APageIndex) const
{
    if (!g || !Page_CheckIndex(APageIndex)) return;
    constexpr TGPColor cRed = 0x80FF0000u;
    for (const TrecNbx4RectAtPage &R : HealthCheckup_IndicatorForItemClicked_PageRectArray) {
        if (!R.IsValid() || R.PageIndex != APageIndex) break;
        TGPRectF Frame = R.Rect;
        Frame.Inflate(1.0f, 1.0f);
        TRkGDIPlusDrawing::DrawRectangle_Dashed(g, Frame, 0.5f, cRed);
    }
}

// Every list is walked once per page; only the findings on this page are marked: lyrics out of place
// and barlines at fault underlined, overlapping verses, braces and symbols out of the layout
// framed, the title items at fault framed on the first page.
void TNbx4SimpleBuffer::Draw_RulesCheckIndicator_Page(TGPGraphics *g, int32_t APageIndex) const
{
    const TrecNbx4AuxInfoOptions &Aux = Nbx4Globals().RuntimeOptions.AuxInfo;
    if (!g || !Page_CheckIndex(APageIndex)) return;
    if (Aux.ShowRulesCheckLyricMarker) {
        auto FrameAttach = [&](int32_t AAttachIndex) {
            const TrecNbx4RectAtPage R = Attach_GetSymbolBounds_RectAtPage(AAttachIndex);
            if (R.PageIndex == APageIndex) _Draw_RulesCheckIndicator_Bounds(g, R.Rect, 1.0f);
        };
        for (const int32_t a : RulesCheckResult_ErrorArray_LyricLocate)
            if (Attach_GetPageIndex(a) == APageIndex) _Draw_RulesCheckInicator_FromSymbol(g, Attach_GetSymbol(a), false);
        for (const auto &O : RulesCheckResult_ErrorArray_LyricOverlap)
            for (const TrecNbx4RectAtPage &R : _RulesCheck_LyricOverlap_GetTotalBounds_All(O))
                if (R.PageIndex == APageIndex) _Draw_RulesCheckIndicator_Bounds(g, R.Rect, 0.0f);
        for (const auto &B : RulesCheckResult_ErrorArray_Brace) FrameAttach(B.SymbolIndex);
        for (const auto &B : RulesCheckResult_ErrorArray_Barline)
            if (GetPageIndexFromBasicIndex(B.SymbolIndex) == APageIndex)
                _Draw_RulesCheckInicator_FromSymbol(g, Basic_GetSymbol(B.SymbolIndex), false);
        for (const auto &O : RulesCheckResult_ErrorArray_OutOfPageLayout_AttachSymbol) FrameAttach(O.SymbolIndex);
        for (const auto &O : RulesCheckResult_ErrorArray_OutOfPageLayout_PageSymbol) {
            const TrecNbx4RectAtPage R = Page_GetSymbolBounds_RectAtPage(O.SymbolIndex);
            if (R.PageIndex == APageIndex) _Draw_RulesCheckIndicator_Bounds(g, R.Rect, 1.0f);
        }
        if (APageIndex == 0) {
            auto FrameTitleItem = [&](bool bError, size_t AItem) {
                if (bError && AItem < TitleItemsBoundsArray.size())
                    _Draw_RulesCheckIndicator_Bounds(g, TitleItemsBoundsArray[AItem], 1.0f);
            };
            FrameTitleItem(RulesCheckResult_Error_TitleBlock_SongNameScatterAlign, tbitTitle);
            FrameTitleItem(RulesCheckResult_Error_TitleBlock_KeyAndMeters, tbitKeyAndMeters);
            FrameTitleItem(RulesCheckResult_Error_TitleBlock_Tempo, tbitExpression);
        }
    }
}
