// The layout pipeline and the horizontal spacing: the advance-width coefficient of every basic
// symbol, the width measures of symbol ranges, the stretching of justified lines to the layout
// width, and the placement of the whole score on one row.

#include "Nbx4.SimpleBuffer.h"

#include "MyUtils.Math.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.SimpleBuffer.AttachBranch.h"
#include "Nbx4.Symbol.AccompMarker.h"
#include "Nbx4.Symbol.Common.HorzSpacing.h"
#include "Nbx4.Symbol.Note.h"

namespace {

const TrecNbx4DocOptions &DocOptions()
{
    return Nbx4Globals().DocOptions;
}

} // namespace

// ---- The pipeline ---------------------------------------------------------------------------------

// Lyrics claim their room right after the coefficients and take their rows before the bounds are
// gathered again. Arcs and voltas are made right after the one-row placement, so that the lines'
// heights take them in; attached symbols follow their anchors once the pages are placed, and
// temporary voices align with the main voice last.
void TNbx4SimpleBuffer::LocateAllSymbols()
{
    // The automatic advance widths, with every symbol's total bounds brought up to date in the same pass.
    HorzSpacing_AutoSetAWCoef(BasicBuffer, true);
    Lyric_CheckAllOcupy();
    GetParagraphRangeArray();
    GetParagraphInfoArray();
    GetLineRangeArray();
    GetParagraphInfoArray();
    AdjustAWCoefToFitLayoutWidth();
    UpdateAllBasicSymbolsAndHorzPosFromAW();
    CreateArcs();
    GetFangZiInfoArray();
    CreateFangZis();
    LineInfoArray_Get_VertOffset_BasicSymbolTopAndBottom();
    LineInfoArray_Get_VertOffset_FirstLyricLine();
    AdjustLyricsVertPos();
    // Brings the total bounds up to date again (arcs, voltas and lyrics are placed by now) in the same pass.
    LineInfoArray_GetBounds_SingleLine();
    LineInfoArray_GetBaselineY();
    SingleLineToSinglePage();
    GetPageRangeArray();
    PageInfoArray_GetIndexRange();
    SinglePageToMultiPage();
    UpdateAllAttachSymbolsPos();
    ProcessAutoAlign_AttachBranches(*this);
    ProcessAutoAlign_WrappedAttachArcs();
    ProcessAutoAlign_WrappedAttachFangZis();
}

// ---- Automatic coefficients -----------------------------------------------------------------------

float TNbx4SimpleBuffer::_AutoGetAWCoef(const TrecNbx4HorzSpacingInfoForGetAW &AInfo) const
{
    return HorzSpacing_AutoGetAWCoef(AInfo);
}

float TNbx4SimpleBuffer::_GetAWCoefFromDV(float ADV) const
{
    return DocOptions().Param_HorzSpacing_AW.GetAWCoef(ADV);
}

float TNbx4SimpleBuffer::_GetAWCoefSum(const TRkRange &ARange) const
{
    if (!Basic_CheckIndex(ARange)) return 0.0f;
    float Sum = 0.0f;
    for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i) Sum += BasicBuffer[i]->AWCoef();
    return Sum;
}

// ---- Width measures -------------------------------------------------------------------------------

// The outer width of a range: how far it reaches left of its first symbol's reference point (the
// paragraph indent when there is one, else the first symbol's left width, widened to the overhang of
// the first lyrics in the range) plus the last symbol's right width. AExtraLeft gets the widening
// the first symbol's bounds would need to hold that overhang (0 when none).
float TNbx4SimpleBuffer::LeftWidthPlusRightWidth(const TRkRange &ARange, float &AExtraLeft) const
{
    AExtraLeft = 0.0f;
    if (!Basic_CheckIndex(ARange)) return 0.0f;
    const TNbx4Symbol *First = BasicBuffer[ARange.StartIndex].get();
    const float Indent = Paragraph_GetIndentValue(GetParagraphIndexFromBasicIndex(ARange.StartIndex));
    float Left = Float_IsNotZero(Indent, 0.01f) ? Indent : First->LeftWidth();
    const float Right = BasicBuffer[ARange.GetEndIndex()]->RightWidth();

    float Before = 0.0f; // the advance widths from the first symbol up to the one with lyrics
    for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i) {
        const TNbx4Symbol *S = BasicBuffer[i].get();
        if (!S->WithLyric()) {
            Before += S->AW();
            continue;
        }
        const float Overhang = -S->GetLyricBounds().GetLeft() - Before;
        if (Float_IsPositive(Overhang - Left, 0.01f)) {
            AExtraLeft = Overhang - Left;
            Left = Overhang;
        }
        break;
    }
    return Left + Right;
}

float TNbx4SimpleBuffer::_GetLeftWidthPlusRightWidth_Range(const TRkRange &ARange) const
{
    float ExtraLeft;
    return LeftWidthPlusRightWidth(ARange, ExtraLeft);
}

// The layout's own measure: the lyric overhang it finds is recorded in the first symbol's bounds, so
// that the line's bounds hold the lyrics.
float TNbx4SimpleBuffer::Layout_LeftWidthPlusRightWidth_Update(const TRkRange &ARange)
{
    float ExtraLeft;
    const float Result = LeftWidthPlusRightWidth(ARange, ExtraLeft);
    if (ExtraLeft != 0.0f) {
        TNbx4Symbol *First = BasicBuffer[ARange.StartIndex].get();
        First->CalcInfo.ExtraBoundsForLyric_Left = ExtraLeft;
        First->CalcInfo.Update_Bounds_Total(false, First->IsReturn());
    }
    return Result;
}

float TNbx4SimpleBuffer::SumOfAW_ExceptLast(const TRkRange &ARange, bool bLockedOnly) const
{
    float Sum = 0.0f;
    for (int32_t i = ARange.StartIndex; i < ARange.GetEndIndex(); ++i) {
        const TNbx4Symbol *S = BasicBuffer[i].get();
        if (!bLockedOnly || S->AWCoefIsLocked()) Sum += S->AW();
    }
    return Sum;
}

float TNbx4SimpleBuffer::_GetTotalWidth_Range(const TRkRange &ARange) const
{
    if (!Basic_CheckIndex(ARange)) return 0.0f;
    return _GetLeftWidthPlusRightWidth_Range(ARange) + SumOfAW_ExceptLast(ARange, false);
}

float TNbx4SimpleBuffer::Layout_TotalWidth_Update(const TRkRange &ARange)
{
    if (!Basic_CheckIndex(ARange)) return 0.0f;
    return Layout_LeftWidthPlusRightWidth_Update(ARange) + SumOfAW_ExceptLast(ARange, false);
}

float TNbx4SimpleBuffer::_GetTotalWidthFromMeasureIndexRange(const TRkRange &AMeasureRange) const
{
    return _GetTotalWidth_Range(MeasureRange_GetBasicIndexRange(AMeasureRange));
}

float TNbx4SimpleBuffer::Layout_TotalWidthFromMeasureIndexRange_Update(const TRkRange &AMeasureRange)
{
    return Layout_TotalWidth_Update(MeasureRange_GetBasicIndexRange(AMeasureRange));
}

float TNbx4SimpleBuffer::_GetTotalFixedWidth_Range(const TRkRange &ARange, bool bIgnoreLocked) const
{
    if (!Basic_CheckIndex(ARange)) return 0.0f;
    const float Locked = bIgnoreLocked ? 0.0f : SumOfAW_ExceptLast(ARange, true);
    return _GetLeftWidthPlusRightWidth_Range(ARange) + Locked;
}

float TNbx4SimpleBuffer::Layout_TotalFixedWidth_Update(const TRkRange &ARange, bool bIgnoreLocked)
{
    if (!Basic_CheckIndex(ARange)) return 0.0f;
    const float Locked = bIgnoreLocked ? 0.0f : SumOfAW_ExceptLast(ARange, true);
    return Layout_LeftWidthPlusRightWidth_Update(ARange) + Locked;
}

// ---- Justification and placement ------------------------------------------------------------------

// The distance from the reference point of a line's last symbol to the middle of its last dash,
// when the line ends between two notes (inside a measure too wide for one line) with a note whose
// dashes follow its advance and whose advance the line may scale; 0 otherwise.
float TNbx4SimpleBuffer::StretchingDashesReach(const TRkRange &ALine, bool bIgnoreLocked) const
{
    const int32_t i = ALine.GetEndIndex();
    if (!Basic_CheckIndex(i + 1) || !BasicBuffer[i + 1]->IsNote()) return 0.0f;
    const TNbx4Symbol *S = BasicBuffer[i].get();
    if (!S->IsNote() || !S->WithRightline() || (!bIgnoreLocked && S->AWCoefIsLocked())) return 0.0f;
    const auto *Note = static_cast<const TNbx4SymbolNote *>(S);
    if (Note->LockRightlineSpacingCoef()) return 0.0f;
    float Reach = 0.0f;
    const int32_t Count = DurationGetRightLineCount(Note->GetDuration());
    for (int32_t k = 0; k < Count; ++k) Reach += Note->GetRighlineSpacing(k);
    return Reach;
}

// Every line of a justified paragraph is scaled by f = (W - F) / (T - F): its fixed width F (outer
// width and locked advances) stays, the rest fills the layout width W. A line whose f cannot be
// formed or would not be positive keeps its natural spacing, as does one that would be stretched
// beyond the fit factor and, unless asked, the last line of the score.
void TNbx4SimpleBuffer::AdjustAWCoefToFitLayoutWidth()
{
    const TrecNbx4DocOptions &Options = DocOptions();
    const float W = Options.GetLayoutWidth();
    const bool bIgnoreLocked = Options.HorzSpacing_IgnoreLockedAWCoef;
    const int32_t LastNonEmptyLine = Line_GetLastNonEmptyLine();
    for (const TrecNbx4ParagraphInfoItem &Paragraph : ParagraphInfoArray) {
        if (!Paragraph.Options.bJustifyHorz || !Line_CheckIndex(Paragraph.LineIndexRange)) continue;
        for (int32_t Line = Paragraph.LineIndexRange.StartIndex; Line <= Paragraph.LineIndexRange.GetEndIndex();
             ++Line) {
            TrecNbx4LineInfoItem &Item = LineInfoArray[Line];
            Item.ZoomFactor = 1.0f;
            if (Item.IsEmpty()) continue;
            const TRkRange R = Line_GetBasicIndexRange_NoReturn(Line);
            if (!Basic_CheckIndex(R)) continue;
            if (R.Length == 1) {
                TNbx4Symbol *S = BasicBuffer[R.StartIndex].get();
                S->SetAW(W - S->LeftWidth());
                continue;
            }
            // A line cut between two notes of a measure too wide for one line may end with a note
            // whose dashes spread over its advance: they stretch with the line as they do inside
            // it, so that the reach of its last dash counts with the advances and not with the
            // fixed width.
            TNbx4Symbol *Last = BasicBuffer[R.GetEndIndex()].get();
            const float Dashes = StretchingDashesReach(R, bIgnoreLocked);
            const float F = Layout_TotalFixedWidth_Update(R, bIgnoreLocked) - Dashes;
            const float T = Layout_TotalWidth_Update(R);
            if (Float_IsZero(T - F, 0.01f)) continue;
            const float Factor = (W - F) / (T - F);
            if (Float_IsNegativeOrZero(Factor, 0.01f)) continue;
            if (Line == LastNonEmptyLine && !Options.Param_FitFactor.bFitWidthForLastLine) continue;
            if (Float_IsGreaterOrEqual(Factor, Options.Param_FitFactor.MaxFactorForFitWidth, 0.01f)) continue;
            Item.ZoomFactor = Factor;
            for (int32_t i = R.StartIndex; i < R.GetEndIndex(); ++i) {
                TNbx4Symbol *S = BasicBuffer[i].get();
                if (bIgnoreLocked || !S->AWCoefIsLocked()) S->ZoomAWCoef(Factor);
            }
            if (Dashes > 0.0f) Last->ZoomAWCoef(Factor);
        }
    }
}

// Basic_UpdateSymbols(false) and then UpdateAllBasicSymbolsHorzPosFromAW at the origin, in one pass:
// a symbol's update reads no other symbol and no position, so each symbol may be updated and placed
// in turn while it is at hand.
void TNbx4SimpleBuffer::UpdateAllBasicSymbolsAndHorzPosFromAW()
{
    float X = 0.0f;
    for (const auto &S : BasicBuffer) {
        S->Update(false);
        S->SetPos(TGPPointF {X, 0.0f});
        X += S->AW();
    }
}

void TNbx4SimpleBuffer::UpdateAllBasicSymbolsHorzPosFromAW(const TGPPointF &AFirstSymbolRefPt)
{
    float X = AFirstSymbolRefPt.X;
    for (const auto &S : BasicBuffer) {
        S->SetPos(TGPPointF {X, AFirstSymbolRefPt.Y});
        X += S->AW();
    }
}

// ---- Advance-width grid ---------------------------------------------------------------------------

float TNbx4SimpleBuffer::_GetDelta_ForInlineChangeAction_AWCoef(
    int32_t ABasicIndex, TNbx4InlineChangeAction_AWCoef AAction) const
{
    const TNbx4Symbol *S = Basic_GetSymbol(ABasicIndex);
    return S ? GetDeltaCoef_ForInlineChangeAction(AAction, S->Pos().X) : 0.0f;
}

// ---- Layout helpers of the fit and alignment commands ---------------------------------------------

bool TNbx4SimpleBuffer::Layout_AdjustAW(
    const TRkRange &ARange, bool bIgnoreLocked, TNbx4ABCTextReplaceItems &AItems, float AFactor) const
{
    bool bAny = false;
    if (!Basic_CheckIndex(ARange)) return bAny;
    for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i) {
        const TNbx4Symbol *S = BasicBuffer[i].get();
        if (!bIgnoreLocked && S->AWCoefIsLocked()) continue;
        TrecNbx4ABCTextReplaceItem Item;
        if (!CanChangeAWCoef(i, nicaAWCoef_SetToValue, Item, S->AWCoef() * AFactor)) continue;
        AItems.push_back(Item);
        bAny = true;
    }
    return bAny;
}

namespace {

// From the right edge of a placed symbol to the layout's right edge; 0 without a symbol.
float GapXAfter(const TNbx4Symbol *ALast)
{
    return ALast ? DocOptions().Param_Paper.GetLayoutRight() - ALast->RightPos_Total() : 0.0f;
}

} // namespace

float TNbx4SimpleBuffer::Layout_GetLineGapX_Measure(int32_t AMeasureIndex) const
{
    if (!Measure_CheckIndex(AMeasureIndex)) return 0.0f;
    return GapXAfter(Basic_GetSymbol(Measure_GetLastBasicIndex(AMeasureIndex)));
}

// The gap after the line's own last symbol: its last measure's closing barline, or the last note of
// a line that holds only a piece of a measure too wide for one line.
float TNbx4SimpleBuffer::Layout_GetLineGapX_Line(int32_t ALineIndex) const
{
    if (Line_IsEmpty(ALineIndex)) return 0.0f;
    return GapXAfter(Basic_GetSymbol(Line_GetLastBasicIndexExcludeReturn(ALineIndex)));
}

float TNbx4SimpleBuffer::Layout_GetLineLeft(int32_t ALineIndex) const
{
    return Line_CheckIndex(ALineIndex) ? LineInfoArray[ALineIndex].Bounds.Layout.GetLeft() : 0.0f;
}

float TNbx4SimpleBuffer::Layout_GetLineRight(int32_t ALineIndex) const
{
    return DocOptions().Param_Paper.GetLayoutRight() - Layout_GetLineGapX_Line(ALineIndex);
}

// The symbol whose x a measure range is measured from: the barline before it, or the range's own
// first symbol when it starts its line. -1 unless the range is valid and on one line.
int32_t TNbx4SimpleBuffer::Layout_MeasureRangeStartSymbol(const TRkRange &AMeasureRange) const
{
    const TRkRange R = MeasureRange_GetBasicIndexRange(AMeasureRange);
    if (!Basic_CheckIndex(R) || !MeasureRange_AtSameLine(AMeasureRange)) return -1;
    return MeasureRange_AtLineStart(AMeasureRange) ? R.StartIndex : R.StartIndex - 1;
}

float TNbx4SimpleBuffer::Layout_GetMeasureFixedWidth_NoLeftWidthAndRightWidth(
    const TRkRange &AMeasureRange, bool bIgnoreLocked) const
{
    const int32_t From = Layout_MeasureRangeStartSymbol(AMeasureRange);
    if (From < 0 || bIgnoreLocked) return 0.0f;
    const int32_t Last = Measure_GetLastBasicIndex(AMeasureRange.GetEndIndex());
    float Sum = 0.0f;
    for (int32_t i = From; i < Last; ++i)
        if (BasicBuffer[i]->AWCoefIsLocked()) Sum += BasicBuffer[i]->AW();
    return Sum;
}

float TNbx4SimpleBuffer::Layout_GetMeasureWidth_NoLeftWidthAndRightWidth(const TRkRange &AMeasureRange) const
{
    const int32_t From = Layout_MeasureRangeStartSymbol(AMeasureRange);
    if (From < 0) return 0.0f;
    const int32_t Last = Measure_GetLastBasicIndex(AMeasureRange.GetEndIndex());
    return BasicBuffer[Last]->Pos().X - BasicBuffer[From]->Pos().X;
}
