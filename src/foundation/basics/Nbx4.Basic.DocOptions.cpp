/*
 * Computes paper geometry, note spacing, arc shapes and unit conversions from the document
 * options, and fills the spacing presets. The record methods work on their own fields, while the
 * DocOptions_ helpers read the program's one options record anew at each call, so a changed digit
 * size takes effect at once. The digit size is the unit that links coefficients to millimetres.
 * For spacing, GetAWCoef picks either the power law or the table, and the scaling methods change
 * whichever of the two is active. The presets write only to the records passed in, so the caller
 * decides where the result goes.
 */
#include "Nbx4.Basic.DocOptions.h"

#include "MyUtils.Format.h"
#include "MyUtils.Math.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.ABC.SymbolCommon.h"

#include <cmath>

namespace {
// Tolerance of the usual comparisons of lengths and coefficients.
constexpr float cEpsilon = 0.01f;
// Far below one unit in the last place of any paper size in mm: equality within it is exact.
constexpr float cExactEpsilon = 1.0e-6f;
// Durations and keys of the spacing model are sums of binary fractions; both branches of every
// comparison below meet at the boundary, so a tiny tolerance only guards against rounding noise.
constexpr float cDVEpsilon = 1.0e-5f;

bool SizeIs(const TrecNbx4DocOptionsParam_Paper &APaper, float AWidth, float AHeight)
{
    return Float_IsEqual(APaper.Width, AWidth, cEpsilon) && Float_IsEqual(APaper.Height, AHeight, cEpsilon);
}

// Returns a reference to the live record, not a copy.
const TrecNbx4DocOptions &Current()
{
    return Nbx4Globals().DocOptions;
}
} // namespace

// ---- Paper ----------------------------------------------------------------------------------

void TrecNbx4DocOptionsParam_Paper::Initialize(
    float AWidth, float AHeight, float AMarginLeft, float AMarginRight, float AMarginTop, float AMarginBottom)
{
    // Values are stored unchecked; Check is the separate test for whether they leave a usable
    // layout.
    Width = AWidth;
    Height = AHeight;
    MarginLeft = AMarginLeft;
    MarginRight = AMarginRight;
    MarginTop = AMarginTop;
    MarginBottom = AMarginBottom;
}

bool TrecNbx4DocOptionsParam_Paper::Check() const
{
    for (float V : {Width, Height, MarginLeft, MarginRight, MarginTop, MarginBottom})
        if (!Float_IsPositive(V, cExactEpsilon)) return false;
    // Positive fields alone are not enough: a width of 210 with side margins of 110 each leaves
    // -10 for the layout.
    return Float_IsPositive(GetLayoutWidth(), cExactEpsilon) && Float_IsPositive(GetLayoutHeight(), cExactEpsilon);
}

TGPRectF TrecNbx4DocOptionsParam_Paper::GetPaperRect() const
{
    return TGPRectF {0.0f, 0.0f, Width, Height};
}

TGPSizeF TrecNbx4DocOptionsParam_Paper::GetSize() const
{
    return TGPSizeF {Width, Height};
}

TGPRectF TrecNbx4DocOptionsParam_Paper::GetLayoutRect() const
{
    return TGPRectF {GetLayoutLeft(), GetLayoutTop(), GetLayoutWidth(), GetLayoutHeight()};
}

TGPPointF TrecNbx4DocOptionsParam_Paper::GetLayoutCenter() const
{
    // With unequal margins this is not the centre of the paper: width 210, left 30 and right 10
    // give 115, not 105.
    return TGPPointF {GetLayoutLeft() + GetLayoutWidth() / 2.0f, GetLayoutTop() + GetLayoutHeight() / 2.0f};
}

void TrecNbx4DocOptionsParam_Paper::GetPaperSizeAndOrientation(TNbx4PaperSize &APaperSize, bool &bLandscape) const
{
    struct TKnownSize
    {
        TNbx4PaperSize Size;
        float W, H;
    };
    // Tested in this order; each in portrait, then landscape.
    static constexpr TKnownSize KnownSizes[] = {{psA4, 210.0f, 297.0f}, {psB5, 176.0f, 250.0f}, {psA3, 297.0f, 420.0f}};
    // A 297 x 210 sheet fails the A4 portrait test and matches the swapped one, giving psA4 with
    // bLandscape true.
    for (const TKnownSize &K : KnownSizes) {
        if (SizeIs(*this, K.W, K.H)) {
            APaperSize = K.Size;
            bLandscape = false;
            return;
        }
        if (SizeIs(*this, K.H, K.W)) {
            APaperSize = K.Size;
            bLandscape = true;
            return;
        }
    }
    APaperSize = psOther;
    // A square sheet counts as portrait.
    bLandscape = Float_IsGreater(Width, Height, cExactEpsilon);
}

bool TrecNbx4DocOptionsParam_Paper::IsDefault_Width() const
{
    // The default comes from a freshly constructed record, here and in the tests below, so the
    // initialisers in the header remain the only place where defaults are set.
    return Float_IsEqual(Width, TrecNbx4DocOptionsParam_Paper().Width, cExactEpsilon);
}
bool TrecNbx4DocOptionsParam_Paper::IsDefault_Height() const
{
    return Float_IsEqual(Height, TrecNbx4DocOptionsParam_Paper().Height, cExactEpsilon);
}
bool TrecNbx4DocOptionsParam_Paper::IsDefault_MarginLeft() const
{
    return Float_IsEqual(MarginLeft, TrecNbx4DocOptionsParam_Paper().MarginLeft, cExactEpsilon);
}
bool TrecNbx4DocOptionsParam_Paper::IsDefault_MarginRight() const
{
    return Float_IsEqual(MarginRight, TrecNbx4DocOptionsParam_Paper().MarginRight, cExactEpsilon);
}
bool TrecNbx4DocOptionsParam_Paper::IsDefault_MarginTop() const
{
    return Float_IsEqual(MarginTop, TrecNbx4DocOptionsParam_Paper().MarginTop, cExactEpsilon);
}
bool TrecNbx4DocOptionsParam_Paper::IsDefault_MarginBottom() const
{
    return Float_IsEqual(MarginBottom, TrecNbx4DocOptionsParam_Paper().MarginBottom, cExactEpsilon);
}
bool TrecNbx4DocOptionsParam_Paper::IsDefault_AfterHeight() const
{
    return IsDefault_MarginLeft() && IsDefault_MarginRight() && IsDefault_MarginTop() && IsDefault_MarginBottom();
}
bool TrecNbx4DocOptionsParam_Paper::IsDefault_All() const
{
    // A field added to the record must join this chain, or a changed value would still be reported
    // as default.
    return IsDefault_Width() && IsDefault_Height() && IsDefault_AfterHeight();
}

// ---- Advance widths -------------------------------------------------------------------------

float TrecNbx4DocOptionsParam_HorzSpacing_AWCoef::GetAWCoef(float ADV) const
{
    return bUseAWCoefTable ? GetAWCoef_FromTable(ADV) : GetAWCoef_FromParams(ADV);
}

// A power law above the reference duration, a straight line from 1 at length 0 up to it below; a
// note never gets less room than its own length.
float TrecNbx4DocOptionsParam_HorzSpacing_AWCoef::GetAWCoef_FromParams(float ADV) const
{
    // Ref is in quarter notes like ADV, so R is a plain ratio. With the defaults a quarter note
    // has R = 1 / 0.25 = 4 and gets 1.3 x 4^0.6, about 2.99.
    const double Ref = DurationToDV(RefDuration);
    const double R = ADV / Ref;
    float C;
    // Both formulas give RefAWCoef at R = 1, so the curve has no jump at the reference duration.
    if (Float_IsGreaterOrEqual(ADV, static_cast<float>(Ref), cDVEpsilon))
        C = static_cast<float>(RefAWCoef * std::pow(R, static_cast<double>(PowerFactor)));
    else
        C = static_cast<float>((RefAWCoef - 1.0) * R + 1.0);
    // The floor matters for flat curves: with RefAWCoef 1.5 and PowerFactor 0 a half note would
    // get 1.5 and is raised to 2.
    return Float_IsLess(C, ADV, cDVEpsilon) ? ADV : C;
}

// Linear between the table keys; below the first key a line from 1 at length 0, above the last the
// slope of the last two entries.
float TrecNbx4DocOptionsParam_HorzSpacing_AWCoef::GetAWCoef_FromTable(float ADV) const
{
    const auto &K = TableKeys;
    const auto &T = AWCoefTable;
    // With a first entry of 1.5, a length of 0.125 gives 0.125 x 0.5 / 0.25 + 1 = 1.25.
    if (Float_IsLess(ADV, K[0], cDVEpsilon)) return static_cast<float>(ADV * (T[0] - 1.0) / K[0] + 1.0);
    // The last two keys, 3 and 4, are one apart, so the difference of their entries is already the
    // slope and needs no division. Other end keys would need one. With entries 4.5 and 6, a length
    // of 6 gives 6 + 1.5 x 2 = 9.
    if (Float_IsGreater(ADV, K[TableCount - 1], cDVEpsilon))
        return static_cast<float>(
            T[TableCount - 1] + (double(T[TableCount - 1]) - T[TableCount - 2]) * (double(ADV) - K[TableCount - 1]));
    for (int32_t i = 0; i < TableCount - 1; ++i) {
        // The keys ascend, so the first upper key that is not below ADV closes the right segment.
        // Between the entries 2.25 at 1.5 and 3 at 2, a length of 1.75 gives 2.625. Keys must stay
        // distinct, or the division would be by zero.
        if (Float_IsLessOrEqual(ADV, K[i + 1], cDVEpsilon))
            return static_cast<float>(T[i] + (double(ADV) - K[i]) * (double(T[i + 1]) - T[i]) / (K[i + 1] - K[i]));
    }
    return T[TableCount - 1];
}

// Samples the power law at the table's durations and overwrites entries set by hand. The
// constructor calls it, but a later change of the parameters does not refresh the table by itself.
void TrecNbx4DocOptionsParam_HorzSpacing_AWCoef::AutoUpdateAWCoefTable()
{
    for (int32_t i = 0; i < TableCount; ++i) AWCoefTable[i] = GetAWCoef_FromParams(TableKeys[i]);
}

bool TrecNbx4DocOptionsParam_HorzSpacing_AWCoef::CheckAWCoefTable() const
{
    for (int32_t i = 0; i < TableCount; ++i) {
        if (Float_IsLess(AWCoefTable[i], 1.0f, cDVEpsilon)) return false;
        // Equal neighbours pass, so a table with a flat stretch is valid.
        if (i > 0 && Float_IsLess(AWCoefTable[i], AWCoefTable[i - 1], cDVEpsilon)) return false;
    }
    return true;
}

bool TrecNbx4DocOptionsParam_HorzSpacing_AWCoef::IsFullLinear() const
{
    // Looks at the exponent alone; the table flag and RefAWCoef play no part.
    return Float_IsEqual(PowerFactor, 1.0f, cEpsilon);
}

// Scales only the part of RefAWCoef above 1, so a factor of 1.5 turns 1.3 into 1.45. The exponent
// is raised to 1 / sqrt(AFactor): 0.6 becomes about 0.66, and one between 0 and 1 stays there.
// AFactor must be positive.
void TrecNbx4DocOptionsParam_HorzSpacing_AWCoef::AdjustForParam(float AFactor)
{
    RefAWCoef = static_cast<float>((RefAWCoef - 1.0) * AFactor + 1.0);
    PowerFactor = static_cast<float>(std::pow(double(PowerFactor), std::pow(double(AFactor), -0.5)));
}

void TrecNbx4DocOptionsParam_HorzSpacing_AWCoef::AdjustForTable(float AFactor)
{
    // Scales the distance from 1, so 2.25 with factor 2 becomes 3.5 while an entry of 1 stays put.
    // A positive factor keeps the entries in order.
    for (float &V : AWCoefTable) V = static_cast<float>(AFactor * (V - 1.0) + 1.0);
}

// The inverse call with the same factor undoes the forward one apart from rounding, provided
// bUseAWCoefTable has not changed in between. AFactor must not be zero. The model not in use keeps
// its values.
void TrecNbx4DocOptionsParam_HorzSpacing_AWCoef::AdjustScale(bool bInverse, float AFactor)
{
    const float F = bInverse ? 1.0f / AFactor : AFactor;
    if (bUseAWCoefTable)
        AdjustForTable(F);
    else
        AdjustForParam(F);
}

// ---- Minimum gaps ---------------------------------------------------------------------------

void TrecNbx4DocOptionsParam_HorzSpacing_MinGapCoef::Scale(float AFactor)
{
    // A gap of 0 stays 0 at any factor, and bNoteBarlineGapIsFixed is not touched.
    for (float *V : {&Note_Note, &Note_Note_FullBeat, &Note_Note_NonFullBeat_To4th, &Note_Barline, &Note_Other})
        *V *= AFactor;
}

void TrecNbx4DocOptionsParam_HorzSpacing_MinGapCoef::AdjustScale(bool bInverse, float AFactor)
{
    Scale(bInverse ? 1.0f / AFactor : AFactor);
}

// ---- Arcs -----------------------------------------------------------------------------------

TNbx4SymbolArcShape TrecNbx4DocOptionsParam_Arc::GetArcShape(
    bool bWrapToNextLine, bool bOverMeasure, float ALength) const
{
    // A flat default is final; conversion goes only from ellipse to flat.
    if (DefaultShape == assFlatFill || DefaultShape == assFlatStroke) return DefaultShape;
    const bool bOverLength = Float_IsGreater(ALength, MaxLengthForConvertToFlat, cDVEpsilon);
    bool bFlat = false;
    switch (CaseForConvertToFlat) {
    case cfactfNever:
        break;
    case cfactfWrap:
        bFlat = bWrapToNextLine;
        break;
    case cfactfWrapOrOverMeasure:
        bFlat = bWrapToNextLine || bOverMeasure;
        break;
    case cfactfWrapOrOverLength:
        bFlat = bWrapToNextLine || bOverLength;
        break;
    case cfactfWrapOrOverMeasureAndOverLength:
        // With the 20 mm default limit, a 25 mm arc inside one measure keeps its ellipse and one
        // that crosses a measure goes flat. A 15 mm arc goes flat only when it wraps.
        bFlat = bWrapToNextLine || (bOverMeasure && bOverLength);
        break;
    }
    if (!bFlat) return DefaultShape;
    // Only ellipse shapes get here, and the choice keeps a filled arc filled and a stroked one
    // stroked.
    return DefaultShape == assEllipseFill ? assFlatFill : assFlatStroke;
}

bool TrecNbx4DocOptionsParam_Arc::IsDefault_DefaultShape() const
{
    return DefaultShape == TrecNbx4DocOptionsParam_Arc().DefaultShape;
}
bool TrecNbx4DocOptionsParam_Arc::IsDefault_CaseForConvertToFlat() const
{
    return CaseForConvertToFlat == TrecNbx4DocOptionsParam_Arc().CaseForConvertToFlat;
}
bool TrecNbx4DocOptionsParam_Arc::IsDefault_MaxLengthForConvertToFlat() const
{
    return Float_IsEqual(MaxLengthForConvertToFlat, TrecNbx4DocOptionsParam_Arc().MaxLengthForConvertToFlat, cEpsilon);
}
bool TrecNbx4DocOptionsParam_Arc::IsDefault_GapCoefY_Arc_Underlay() const
{
    return Float_IsEqual(GapCoefY_Arc_Underlay, TrecNbx4DocOptionsParam_Arc().GapCoefY_Arc_Underlay, cEpsilon);
}
bool TrecNbx4DocOptionsParam_Arc::IsDefault_GapCoefY_Arcs() const
{
    return Float_IsEqual(GapCoefY_Arcs, TrecNbx4DocOptionsParam_Arc().GapCoefY_Arcs, cEpsilon);
}
bool TrecNbx4DocOptionsParam_Arc::IsDefault_After_MaxLengthForConvertToFlat() const
{
    return IsDefault_GapCoefY_Arc_Underlay() && IsDefault_GapCoefY_Arcs();
}
bool TrecNbx4DocOptionsParam_Arc::IsDefault_After_DefaultShape() const
{
    // These groups build on each other, so a new field must be added to one of them for
    // IsDefault_All to notice it.
    return IsDefault_CaseForConvertToFlat() && IsDefault_MaxLengthForConvertToFlat()
        && IsDefault_After_MaxLengthForConvertToFlat();
}
bool TrecNbx4DocOptionsParam_Arc::IsDefault_All() const
{
    return IsDefault_DefaultShape() && IsDefault_After_DefaultShape();
}

// ---- Chords ---------------------------------------------------------------------------------

QString TrecNbx4DocOptionsParam_Chord_NoteSpacing::ToABCText() const
{
    // Two decimals are kept, so finer differences in the coefficients do not survive in the text.
    return Format_Bool(bGapMode) + QStringLiteral(", ") + Format_Fixed(SpacingCoef_GapMode, 2) + QStringLiteral(", ")
        + Format_Fixed(SpacingCoef_NonGapMode, 2);
}

// The style is not stored but derived from two fields. The flag wins over the coefficient; without
// it, a coefficient below 1 shares nothing, 2 or more shares the lines only, and values between,
// such as 1.5, mean the bottom position.
TNbx4ChordRightDurationStyle TrecNbx4DocOptionsParam_Chord::GetChordRightDurationStyle() const
{
    if (bUseCommonRightDuration) return crdsAllCommon_AllMiddle;
    if (Float_IsLess(CommonRightDurationPosYCoef, 1.0f, cDVEpsilon)) return crdsAllNoCommon;
    if (Float_IsGreaterOrEqual(CommonRightDurationPosYCoef, 2.0f, cDVEpsilon)) return crdsLineCommon_DotNoCommon;
    return crdsAllCommon_AllBottom;
}

// Writes a representative pair that GetChordRightDurationStyle maps back to the same style. A
// custom coefficient is lost: setting the style read from 1.5 stores 1.0.
void TrecNbx4DocOptionsParam_Chord::SetChordRightDurationStyle(TNbx4ChordRightDurationStyle AStyle)
{
    switch (AStyle) {
    case crdsAllNoCommon:
        bUseCommonRightDuration = false;
        CommonRightDurationPosYCoef = 0.5f;
        break;
    case crdsAllCommon_AllMiddle:
        bUseCommonRightDuration = true;
        CommonRightDurationPosYCoef = 0.5f;
        break;
    case crdsAllCommon_AllBottom:
        bUseCommonRightDuration = false;
        CommonRightDurationPosYCoef = 1.0f;
        break;
    case crdsLineCommon_DotNoCommon:
        bUseCommonRightDuration = false;
        CommonRightDurationPosYCoef = 2.0f;
        break;
    }
}

// ---- The document options -------------------------------------------------------------------

void TrecNbx4DocOptions::SetToDefault()
{
    // Both references are moved out before the assignment, which would otherwise release them, and
    // are put back afterwards.
    auto Now = std::move(DestGraphics_Now);
    auto Old = std::move(DestGraphics_Old);
    *this = TrecNbx4DocOptions();
    DestGraphics_Now = std::move(Now);
    DestGraphics_Old = std::move(Old);
}

float TrecNbx4DocOptions::GetArticulationScale(TNbx4Articulation AArticulation) const
{
    // An articulation beyond the scale array is drawn at normal size instead of reading past its
    // end.
    if (AArticulation >= ArticulationCount) return 1.0f;
    return ArticulationScales[AArticulation];
}

TGPSizeF TrecNbx4DocOptions::GetNormalStyleDigitSize() const
{
    // The defaults give 3.0 x 0.8 = 2.4 mm width and 3.0 mm height.
    return TGPSizeF {Param_MainDigit.Height * Param_MainDigit.WHRatio, Param_MainDigit.Height};
}

TGPRectF TrecNbx4DocOptions::GetLayoutRectForTitleBlock(float AGapForTitleBlock) const
{
    const TGPRectF R = GetLayoutRect();
    // The gap comes off both sides: on default paper a gap of 5 moves the left edge from 20 to 25
    // and narrows the width from 170 to 160.
    return TGPRectF {R.X + AGapForTitleBlock, R.Y, R.Width - 2.0f * AGapForTitleBlock, R.Height};
}

TGPRectF TrecNbx4DocOptions::GetLayoutRectForTitleBlock_Page(float AGapForTitleBlock) const
{
    // Here x counts from the layout's left edge, so the paper margin is not added, and the
    // rectangle carries no vertical extent.
    return TGPRectF {AGapForTitleBlock, 0.0f, GetLayoutWidth() - 2.0f * AGapForTitleBlock, 0.0f};
}

TGPRectF TrecNbx4DocOptions::GetLayoutRectForTitleBlock_Preview() const
{
    return TGPRectF {0.0f, 0.0f, GetLayoutWidth(), 0.0f};
}

float TrecNbx4DocOptions::GetLyricTextLineExtraSpacing() const
{
    // With the defaults this is 0.2 x 3.0 = 0.6 mm on top of the font's own line spacing.
    return Param_VertSpacing.GapCoef_Lyric_Lyric * Param_MainDigit.Height;
}

float TrecNbx4DocOptions::GetLyricTextLineTotalSpacing(float ALyricLineSpacing) const
{
    return ALyricLineSpacing + GetLyricTextLineExtraSpacing();
}

float TrecNbx4DocOptions::GetLyricTextLineSpacingCoef(float ALyricLineSpacing) const
{
    if (Float_IsZero(Param_MainDigit.Height, cExactEpsilon)) return 0.0f;
    // A font spacing of 4 mm with the defaults gives (4 + 0.6) / 3, about 1.53 digit heights.
    return GetLyricTextLineTotalSpacing(ALyricLineSpacing) / Param_MainDigit.Height;
}

// ---- Coefficient helpers --------------------------------------------------------------------

TGPSizeF DocOptions_GetNormalStyleDigitSize()
{
    return Current().GetNormalStyleDigitSize();
}

// The conversions and the grid step below take their unit from here, so a different reference
// digit would need a change in this one place.
TGPSizeF DocOptions_GetDigitSize()
{
    return DocOptions_GetNormalStyleDigitSize();
}

float DocOptions_CoefXToLength(float ACoef)
{
    // At the default digit width of 2.4 mm a coefficient of 0.5 is 1.2 mm.
    return ACoef * DocOptions_GetDigitSize().Width;
}

float DocOptions_CoefYToLength(float ACoef)
{
    return ACoef * DocOptions_GetDigitSize().Height;
}

float DocOptions_LengthToCoefX(float ALength)
{
    const float W = DocOptions_GetDigitSize().Width;
    // The 0 returned for a vanishing digit width avoids a division by zero, but the length cannot
    // be recovered from it.
    return Float_IsZero(W, cExactEpsilon) ? 0.0f : ALength / W;
}

float DocOptions_LengthToCoefY(float ALength)
{
    const float H = DocOptions_GetDigitSize().Height;
    return Float_IsZero(H, cExactEpsilon) ? 0.0f : ALength / H;
}

TGPPointF DocOptions_CoefPtToPt(const TGPPointF &ACoefPt)
{
    return TGPPointF {DocOptions_CoefXToLength(ACoefPt.X), DocOptions_CoefYToLength(ACoefPt.Y)};
}

TGPPointF DocOptions_PtToCoefPt(const TGPPointF &APt)
{
    return TGPPointF {DocOptions_LengthToCoefX(APt.X), DocOptions_LengthToCoefY(APt.Y)};
}

float DocOptions_GetAWGridStep()
{
    return DocOptions_GetDigitSize().Width * Nbx4Globals().RuntimeOptions.AWGridCoef;
}

// Works out a movement in mm and converts it to a coefficient at the end. Only the two grid
// actions depend on AX; the others move by a fixed share of the step.
float GetDeltaCoef_ForInlineChangeAction(TNbx4InlineChangeAction_AWCoef AAction, float AX)
{
    const float Step = DocOptions_GetAWGridStep();
    // Written as a negated comparison so that a NaN step is turned away together with zero and
    // negative ones.
    if (!(Step > 0.0f)) return 0.0f;
    float Delta;
    switch (AAction) {
    case nicaAWCoef_SetToNextGrid:
        // The result is the distance still to go, not a full step: from 3.0 to a grid line at 3.6
        // it is 0.6 mm, or 0.25 of a 2.4 mm digit.
        Delta = Float_NextStep(AX, Step, 0.01f) - AX;
        break;
    case nicaAWCoef_SetToPrevGrid:
        Delta = Float_PrevStep(AX, Step, 0.01f) - AX;
        break;
    case nicaAWCoef_Increase_Small:
        Delta = Step / 5.0f;
        break;
    case nicaAWCoef_Increase_Large:
        Delta = Step;
        break;
    case nicaAWCoef_Decrease_Small:
        Delta = -Step / 5.0f;
        break;
    case nicaAWCoef_Decrease_Large:
        Delta = -Step;
        break;
    default:
        return 0.0f;
    }
    return DocOptions_LengthToCoefX(Delta);
}

// ---- Presets --------------------------------------------------------------------------------

namespace {
// Sets the five distances and leaves bNoteBarlineGapIsFixed as the caller had it.
void SetGaps(TrecNbx4DocOptionsParam_HorzSpacing_MinGapCoef &AGap, float ANote_Note, float AFullBeat,
    float ANonFullBeat, float ABarline, float AOther)
{
    AGap.Note_Note = ANote_Note;
    AGap.Note_Note_FullBeat = AFullBeat;
    AGap.Note_Note_NonFullBeat_To4th = ANonFullBeat;
    AGap.Note_Barline = ABarline;
    AGap.Note_Other = AOther;
}

void SetPowerLaw(
    TrecNbx4DocOptionsParam_HorzSpacing_AWCoef &AAW, TNbx4Duration ARef, float ARefAWCoef, float APowerFactor)
{
    // The table keeps its old entries, which is harmless to GetAWCoef while this flag is false.
    AAW.bUseAWCoefTable = false;
    AAW.RefDuration = ARef;
    AAW.RefAWCoef = ARefAWCoef;
    AAW.PowerFactor = APowerFactor;
}
} // namespace

void GetHorzSpacingFavoriteParams(TNbx4HorzSpacingFavorites APreset, TrecNbx4DocOptionsParam_HorzSpacing_AWCoef &AAW,
    TrecNbx4DocOptionsParam_HorzSpacing_MinGapCoef &AGap)
{
    // Both records are reset first, so nothing from an earlier preset carries over and the scaled
    // presets start from known values. For hsfNormal this reset is the whole job.
    AAW.SetToDefault();
    AGap.SetToDefault();
    switch (APreset) {
    case hsfVeryNarrow:
        SetPowerLaw(AAW, sd4th, 1.3f, 0.9f);
        SetGaps(AGap, 0.0f, 0.3f, 0.15f, 0.25f, 0.1f);
        break;
    case hsfNarrow:
        SetPowerLaw(AAW, sd8th, 1.3f, 0.75f);
        SetGaps(AGap, 0.0f, 0.6f, 0.3f, 0.5f, 0.2f);
        break;
    case hsfNormal:
        break;
    case hsfWidely:
        // From the defaults this gives a RefAWCoef of 1.45 and, through the gap scaling, a barline
        // gap of 1.5.
        AAW.AdjustForParam(1.5f);
        AGap.Scale(1.5f);
        break;
    case hsfVeryWidely:
        AAW.AdjustForParam(2.0f);
        AGap.Scale(2.0f);
        break;
    case hsfLinear:
        // With exponent 1 the width grows in step with the length from the 16th upwards: 1.1 for a
        // 16th, 4.4 for a quarter.
        AAW.PowerFactor = 1.0f;
        AAW.RefAWCoef = 1.1f;
        AGap.bNoteBarlineGapIsFixed = false;
        break;
    case hsfSameGap:
        AAW.bUseAWCoefTable = true;
        AAW.RefDuration = sd16th;
        AAW.RefAWCoef = 1.5f;
        AAW.PowerFactor = 0.0f;
        // Notes up to a quarter share the width 1.5; longer ones get 1.5 per quarter note, so a
        // half has 3 and a whole 6. The parameters set above do not affect GetAWCoef while the
        // table is in use.
        AAW.AWCoefTable = {1.5f, 1.5f, 1.5f, 1.5f, 2.25f, 3.0f, 4.5f, 6.0f};
        SetGaps(AGap, 0.0f, 0.75f, 0.75f, 0.75f, 0.75f);
        break;
    }
}

// Widths and gaps take the same factor and direction, so a second call with bInverse flipped
// restores both apart from rounding.
void AdjustHorzSpacingParamsScale(bool bInverse, TrecNbx4DocOptionsParam_HorzSpacing_AWCoef &AAW,
    TrecNbx4DocOptionsParam_HorzSpacing_MinGapCoef &AGap, float AFactor)
{
    AAW.AdjustScale(bInverse, AFactor);
    AGap.AdjustScale(bInverse, AFactor);
}
