/*
 * Answers questions about measures, lines and systems from the values stored in their info items,
 * and resets arc and volta bracket items. The measure checks all compare the stored duration sum
 * with a meter's full value through one tolerant test, and grade the result by the measure's place
 * and the other parts' meters. The line methods turn document options and font spacing into page
 * positions. The system methods map parts to lines by position in one array, with -1 for no match.
 */
#include "Nbx4.Symbol.Common.InfoItems.h"

#include "MyUtils.Math.h"
#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.MusicFont.h"

namespace {

// Durations are sums of note values; they count as equal within a hundredth of a quarter.
constexpr float cDVEpsilon = 0.01f;

// With a full value of 4, a sum of 3.995 fills the meter and 3.75 does not.
bool DVFills(float ADVSum, const TrecNbx4Meter &AMeter)
{
    return Float_IsEqual(ADVSum, AMeter.GetFullDV(), cDVEpsilon);
}

} // namespace

// ---- Arcs -----------------------------------------------------------------------------------

void TrecNbx4ArcInfoItem::SetToDefault()
{
    BasicIndexRange.SetToInvalid();
    Depth_Start = -1;
    Depth_End = -1;
    ABCInfo.SetToDefault();
    bTie = false;
    bWrap = false;
    AttachIndex_Full = -1;
    AttachIndex_Left = -1;
    AttachIndex_Right = -1;
}

// ---- Measures -------------------------------------------------------------------------------

bool TrecNbx4MeasureInfoItem::bDVSumIsFull() const
{
    // Tested first, so that even an empty measure does not count as full under an invalid meter.
    if (!Meter.IsValid()) return false;
    if (Meter.IsFreeBeat() || DVSum == 0.0f) return true;
    return DVFills(DVSum, Meter);
}

bool TrecNbx4MeasureInfoItem::bDVSumIsFull_System() const
{
    if (Meter_System.IsFreeBeat() || DVSum == 0.0f) return true;
    return DVFills(DVSum, Meter_System);
}

bool TrecNbx4MeasureInfoItem::bWithDVError_System(bool bFirstOrLastMeasure) const
{
    return !bFirstOrLastMeasure && !bDVSumIsFull_System();
}

// Grades a mismatch. With a system value of 4 and another part's of 3, a sum of 3 is detMaybe
// inside the piece and detFine in its first or last measure. A sum of 5 is detError inside, 3.5 is
// detBigError, and either is only detMaybe at the ends.
TNbx4DVErrorType TrecNbx4MeasureInfoItem::GetErrorType(bool bFirstOrLastMeasure) const
{
    if (Meter_System.IsFreeBeat() || DVSum == 0.0f) return detFine;
    const bool bEqual = DVFills(DVSum, Meter_System);
    bool bOther = false;
    // One matching part is enough; with no part meters this stays false.
    for (const TrecNbx4Meter &M : Meters_System) bOther = bOther || DVFills(DVSum, M);
    if (bFirstOrLastMeasure) return bEqual || bOther ? detFine : detMaybe;
    if (bEqual) return detFine;
    if (bOther) return detMaybe;
    return Float_IsInteger(DVSum, cDVEpsilon) ? detError : detBigError;
}

// ---- Lines ----------------------------------------------------------------------------------

TRkRange TrecNbx4LineInfoItem::GetBasicIndexRangeExcludeReturn() const
{
    // Emptiness is judged by the measure range, so a line without measures gives an invalid range
    // whatever its basic range holds.
    if (IsEmpty()) return TRkRange::Invalid();
    TRkRange Result = BasicIndexRange;
    // The Return is the last symbol counted in the range: 10 symbols from index 20 become 9 from
    // index 20.
    if (bWithReturn) Result.Length -= 1;
    return Result;
}

float TrecNbx4LineInfoItem::GetBarlineTop() const
{
    const TrecNbx4DocOptions &Options = Nbx4Globals().DocOptions;
    // Y grows downwards, so the top is subtracted from the baseline and the bottom added. Baseline
    // 100, coefficient 1.5 and digit height 4 put the top at 94. The line's ZoomFactor is not
    // applied here.
    return BaselineY - Options.BarlineHeightCoef_Top * Options.GetNormalStyleDigitSize().Height;
}

float TrecNbx4LineInfoItem::GetBarlineBottom() const
{
    const TrecNbx4DocOptions &Options = Nbx4Globals().DocOptions;
    return BaselineY + Options.BarlineHeightCoef_Bottom * Options.GetNormalStyleDigitSize().Height;
}

float TrecNbx4LineInfoItem::GetLyricOffsetY(int32_t AVerseNumber) const
{
    const float LyricLineSpacing = Nbx4MusicFont().GetFontInfoPtr(fuLyric)->LineSpacing;
    // With a first line offset of 8 and a total spacing of 5, verse 0 lies at 8 and verse 2 at 18.
    return VertOffset_FirstLyricLine
        + float(AVerseNumber) * Nbx4Globals().DocOptions.GetLyricTextLineTotalSpacing(LyricLineSpacing);
}

// ---- Volta brackets -------------------------------------------------------------------------

void TrecNbx4FangZiInfoItem::SetToDefault()
{
    MeasureIndexRange.SetToInvalid();
    Text_ABC.clear();
    bWrap = false;
    BasicIndexRange_Full.SetToInvalid();
    BasicIndexRange_Left.SetToInvalid();
    BasicIndexRange_Right.SetToInvalid();
    bFangZiStartIsAtLineStart = false;
    bFangZiEndIsAtLineEnd = false;
    bFangZiStartWithOtherFangZiEndAtThisLine = false;
    bFangZiEndWithOtherFangZiStartAtThisLine = false;
    AttachIndex_Full = -1;
    AttachIndex_Left = -1;
    AttachIndex_Right = -1;
}

// ---- Systems --------------------------------------------------------------------------------

int32_t TrecNbx4SystemLineInfoItem::GetLineIndex(int32_t APartIndex) const
{
    if (APartIndex < 0 || APartIndex >= GetPartsCount()) return -1;
    return NonEmptyLineArray[APartIndex];
}

int32_t TrecNbx4SystemLineInfoItem::GetPartIndex(int32_t ALineIndex) const
{
    for (int32_t i = 0; i < GetPartsCount(); ++i)
        if (NonEmptyLineArray[i] == ALineIndex) return i;
    return -1;
}

int32_t TrecNbx4SystemLineInfoItem::GetFirstNonEmptyLine() const
{
    return NonEmptyLineArray.empty() ? -1 : NonEmptyLineArray.front();
}

int32_t TrecNbx4SystemLineInfoItem::GetLastNonEmptyLine() const
{
    return NonEmptyLineArray.empty() ? -1 : NonEmptyLineArray.back();
}

TrecNbx4Meter TrecNbx4SystemLineInfoItem::GetMeterForLastMeasure() const
{
    return MeasureMeterArray.empty() ? TrecNbx4Meter::Create(4, 4) : MeasureMeterArray.back();
}
