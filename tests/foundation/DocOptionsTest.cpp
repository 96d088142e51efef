/*
 * Checks the numbers behind the document options: how note lengths become advance widths, what the
 * spacing presets contain, and how paper, arc, chord and lyric settings are evaluated. The presets
 * fill an advance-width record and a gap record together, and scaling then changes both by the
 * same factor. Tests of single records work on local objects. The coefficient helpers read the
 * program-wide DocOptions and RuntimeOptions instead, so their tests run in a fixture based on
 * Nbx4GlobalsTest. Expected values are written out as numbers, so changing a default or a formula
 * means changing them here too.
 */
#include "Nbx4.Basic.DocOptions.h"

#include "Nbx4TestGlobals.h"

#include <gtest/gtest.h>

#include <array>

namespace DocOptionsTest_cpp {

namespace {

using TAW = TrecNbx4DocOptionsParam_HorzSpacing_AWCoef;
using TGap = TrecNbx4DocOptionsParam_HorzSpacing_MinGapCoef;

// The expected values are rounded to at most five decimals, so they are compared within this
// margin.
constexpr float cTol = 0.001f;

// ---- Advance widths -----------------------------------------------------------------------------

TEST(DocOptionsAWCoef, PowerLawWithDefaults)
{
    // Lengths are in quarters. Worked values: at 0.125, halfway to the 16th, 1 + 0.5 x 0.3 = 1.15;
    // at 2.0, 1.3 x 8 ^ 0.6 = 4.5269.
    const TAW AW;
    struct TCase
    {
        float DV;
        float Expected;
    };
    // Below the 16th a straight line from 1; from it on 1.3 x (d / 0.25) ^ 0.6.
    const TCase Cases[] = {{0.0f, 1.0f}, {0.125f, 1.15f}, {0.25f, 1.3f}, {0.5f, 1.9704f}, {1.0f, 2.9866f},
        {2.0f, 4.5269f}, {4.0f, 6.8614f}};
    for (const TCase &C : Cases) EXPECT_NEAR(AW.GetAWCoef_FromParams(C.DV), C.Expected, cTol) << C.DV;
}

TEST(DocOptionsAWCoef, PowerLawNeverGivesLessThanTheDuration)
{
    TAW AW;
    // An exponent of 0 makes the law a constant 1.5. The length itself is the lower bound, so 2.0
    // and 4.0 come back unchanged, while 0.25 still gives 1.5.
    AW.PowerFactor = 0.0f;
    AW.RefAWCoef = 1.5f;
    EXPECT_NEAR(AW.GetAWCoef_FromParams(0.25f), 1.5f, cTol);
    EXPECT_NEAR(AW.GetAWCoef_FromParams(2.0f), 2.0f, cTol);
    EXPECT_NEAR(AW.GetAWCoef_FromParams(4.0f), 4.0f, cTol);
}

TEST(DocOptionsAWCoef, DefaultTableFollowsThePowerLaw)
{
    const TAW AW;
    // The power law at the lengths 0.25, 0.5, 0.75, 1, 1.5, 2, 3 and 4; for 0.75 that is 1.3 x 3 ^
    // 0.6 = 2.5131.
    const std::array<float, 8> Expected = {1.3f, 1.9704f, 2.5131f, 2.9866f, 3.8092f, 4.5269f, 5.7737f, 6.8614f};
    for (int32_t i = 0; i < 8; ++i) EXPECT_NEAR(AW.AWCoefTable[i], Expected[i], cTol) << i;
    EXPECT_TRUE(AW.CheckAWCoefTable());
    // The table at its keys gives the power law again.
    for (float Key : TAW::TableKeys) EXPECT_NEAR(AW.GetAWCoef_FromTable(Key), AW.GetAWCoef_FromParams(Key), cTol);
}

TEST(DocOptionsAWCoef, TableInterpolatesAndExtrapolates)
{
    TAW AW;
    // Flat at 1.5 up to length 1, then 1.5 times the length, which makes the values between the
    // keys easy to work out.
    AW.AWCoefTable = {1.5f, 1.5f, 1.5f, 1.5f, 2.25f, 3.0f, 4.5f, 6.0f};
    struct TCase
    {
        float DV;
        float Expected;
    };
    // Between two keys the value lies on a straight line: 1.25 is halfway from 1.5 to 2.25, so
    // 1.875. Past length 4 the slope from 3 to 4, which is 1.5, goes on: 6 + 1.5 = 7.5 at length
    // 5.
    const TCase Cases[] = {
        {0.0f, 1.0f}, {0.125f, 1.25f}, // below the first key: from 1 at length 0
        {1.0f, 1.5f}, {1.25f, 1.875f}, {2.0f, 3.0f}, {3.5f, 5.25f},
        {5.0f, 7.5f}, // past the last key with the last slope
    };
    for (const TCase &C : Cases) EXPECT_NEAR(AW.GetAWCoef_FromTable(C.DV), C.Expected, cTol) << C.DV;

    // GetAWCoef only chooses between the two forms. At length 5 they differ, about 7.84 from the
    // power law against 7.5 from the table, so a wrong choice would show.
    AW.bUseAWCoefTable = false;
    EXPECT_NEAR(AW.GetAWCoef(5.0f), AW.GetAWCoef_FromParams(5.0f), cTol);
    AW.bUseAWCoefTable = true;
    EXPECT_NEAR(AW.GetAWCoef(5.0f), 7.5f, cTol);
}

TEST(DocOptionsAWCoef, CheckTable)
{
    TAW AW;
    // An entry below the one before it makes the table invalid: a longer note may not get a
    // smaller coefficient.
    AW.AWCoefTable[4] = AW.AWCoefTable[3] - 0.1f;
    EXPECT_FALSE(AW.CheckAWCoefTable());
    // Restores the table, so that the next failure comes from the first entry alone, which lies
    // below 1.
    AW.SetToDefault();
    AW.AWCoefTable[0] = 0.9f;
    EXPECT_FALSE(AW.CheckAWCoefTable());
    // Equal neighbours and a value of exactly 1 are both allowed.
    AW.AWCoefTable = {1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_TRUE(AW.CheckAWCoefTable());
}

TEST(DocOptionsAWCoef, ScalingAndItsInverse)
{
    TAW AW;
    // Scaling acts on the part above 1: 1 + 1.5 x 0.3 = 1.45. The exponent is adjusted along with
    // it.
    AW.AdjustForParam(1.5f);
    EXPECT_NEAR(AW.RefAWCoef, 1.45f, cTol);
    EXPECT_NEAR(AW.PowerFactor, 0.65896f, cTol);
    // The first argument selects the inverse, so the same factor leads back to the values before
    // the scaling.
    AW.AdjustScale(true, 1.5f);
    EXPECT_NEAR(AW.RefAWCoef, 1.3f, cTol);
    EXPECT_NEAR(AW.PowerFactor, 0.6f, cTol);

    TAW Table;
    Table.bUseAWCoefTable = true;
    const auto Before = Table.AWCoefTable;
    Table.AdjustScale(false, 2.0f);
    // Each table entry is scaled like the reference coefficient, by its part above 1: 2.9866
    // becomes 2 x 1.9866 + 1 = 4.9732. Scaling the whole entry would break the rule that length 0
    // has coefficient 1.
    EXPECT_NEAR(Table.AWCoefTable[3], 2.0f * (Before[3] - 1.0f) + 1.0f, cTol);
    EXPECT_NEAR(Table.RefAWCoef, 1.3f, cTol); // the table form leaves the power law alone
    Table.AdjustScale(true, 2.0f);
    for (int32_t i = 0; i < 8; ++i) EXPECT_NEAR(Table.AWCoefTable[i], Before[i], cTol);

    EXPECT_FALSE(TAW().IsFullLinear());
    TAW Linear;
    // An exponent this close to 1 already counts as linear; the comparison is not exact.
    Linear.PowerFactor = 0.995f;
    EXPECT_TRUE(Linear.IsFullLinear());
}

TEST(DocOptionsAWCoef, GapScaling)
{
    TGap Gap;
    // Gaps are multiplied as a whole, unlike the advance widths, because a gap has no fixed part
    // of 1: 0.7 becomes 1.4, and the inverse call gives 0.7 again. The fixed-barline flag is not
    // touched by scaling.
    Gap.AdjustScale(false, 2.0f);
    EXPECT_NEAR(Gap.Note_Note_FullBeat, 2.0f, cTol);
    EXPECT_NEAR(Gap.Note_Other, 1.0f, cTol);
    Gap.AdjustScale(true, 2.0f);
    EXPECT_NEAR(Gap.Note_Note_NonFullBeat_To4th, 0.7f, cTol);
    EXPECT_TRUE(Gap.bNoteBarlineGapIsFixed);
}

// ---- Presets ------------------------------------------------------------------------------------

TEST(DocOptionsPresets, EveryPresetAsListed)
{
    struct TCase
    {
        TNbx4HorzSpacingFavorites Preset;
        bool bTable;
        TNbx4Duration Ref;
        float RefAWCoef, PowerFactor;
        std::array<float, 5> Gaps;
        bool bFixed;
    };
    // The wide presets are the normal one scaled by 1.5 and by 2. For hsfWidely that is 1 + 1.5 x
    // 0.3 = 1.45 for the reference and 1.5 x 0.7 = 1.05 for the third gap; the exponent is the one
    // AdjustForParam(1.5) gives above.
    const TCase Cases[] = {
        {hsfVeryNarrow, false, sd4th, 1.3f, 0.9f, {0, 0.3f, 0.15f, 0.25f, 0.1f}, true},
        {hsfNarrow, false, sd8th, 1.3f, 0.75f, {0, 0.6f, 0.3f, 0.5f, 0.2f}, true},
        {hsfNormal, false, sd16th, 1.3f, 0.6f, {0, 1.0f, 0.7f, 1.0f, 0.5f}, true},
        {hsfWidely, false, sd16th, 1.45f, 0.65896f, {0, 1.5f, 1.05f, 1.5f, 0.75f}, true},
        {hsfVeryWidely, false, sd16th, 1.6f, 0.69683f, {0, 2.0f, 1.4f, 2.0f, 1.0f}, true},
        {hsfLinear, false, sd16th, 1.1f, 1.0f, {0, 1.0f, 0.7f, 1.0f, 0.5f}, false},
        {hsfSameGap, true, sd16th, 1.5f, 0.0f, {0, 0.75f, 0.75f, 0.75f, 0.75f}, true},
    };
    for (const TCase &C : Cases) {
        TAW AW;
        TGap Gap;
        AW.RefAWCoef = 4.0f; // both records start from their defaults whatever they held
        Gap.Note_Note = 9.0f;
        GetHorzSpacingFavoriteParams(C.Preset, AW, Gap);
        SCOPED_TRACE(int(C.Preset));
        EXPECT_EQ(AW.bUseAWCoefTable, C.bTable);
        EXPECT_EQ(AW.RefDuration, C.Ref);
        EXPECT_NEAR(AW.RefAWCoef, C.RefAWCoef, cTol);
        EXPECT_NEAR(AW.PowerFactor, C.PowerFactor, cTol);
        // The order here must match the Gaps column of the cases, since the two are compared by
        // position.
        const std::array<float, 5> Gaps = {
            Gap.Note_Note, Gap.Note_Note_FullBeat, Gap.Note_Note_NonFullBeat_To4th, Gap.Note_Barline, Gap.Note_Other};
        for (int32_t i = 0; i < 5; ++i) EXPECT_NEAR(Gaps[i], C.Gaps[i], cTol) << i;
        EXPECT_EQ(Gap.bNoteBarlineGapIsFixed, C.bFixed);
    }
}

TEST(DocOptionsPresets, TablesKeepTheDefaultUnlessGiven)
{
    TAW AW;
    TGap Gap;
    GetHorzSpacingFavoriteParams(hsfVeryNarrow, AW, Gap);
    // This preset uses the power law with an exponent of its own, yet its table holds the default
    // values and not those of that law.
    EXPECT_NEAR(AW.AWCoefTable[7], TAW().AWCoefTable[7], cTol);
    // Works on the records the previous preset filled, so nothing of hsfVeryNarrow may remain.
    GetHorzSpacingFavoriteParams(hsfSameGap, AW, Gap);
    const std::array<float, 8> SameGap = {1.5f, 1.5f, 1.5f, 1.5f, 2.25f, 3.0f, 4.5f, 6.0f};
    for (int32_t i = 0; i < 8; ++i) EXPECT_NEAR(AW.AWCoefTable[i], SameGap[i], cTol);
    EXPECT_NEAR(AW.GetAWCoef(5.0f), 7.5f, cTol);

    // The preset uses the table, so the table is what gets scaled: 2 x (6 - 1) + 1 = 11. The gap
    // doubles from 0.75 to 1.5.
    AdjustHorzSpacingParamsScale(false, AW, Gap, 2.0f);
    EXPECT_NEAR(AW.AWCoefTable[7], 11.0f, cTol);
    EXPECT_NEAR(Gap.Note_Other, 1.5f, cTol);
}

// ---- Paper --------------------------------------------------------------------------------------

TEST(DocOptionsPaper, SizeAndOrientation)
{
    struct TCase
    {
        float W, H;
        TNbx4PaperSize Size;
        bool bLandscape;
    };
    // A size is recognised in both orientations and with a small tolerance: 0.005 off is still A4,
    // 0.02 off is psOther. The orientation comes from comparing width and height, so it is also
    // reported for sizes without a name.
    const TCase Cases[] = {
        {210, 297, psA4, false},
        {297, 210, psA4, true},
        {210.005f, 296.995f, psA4, false},
        {176, 250, psB5, false},
        {250, 176, psB5, true},
        {297, 420, psA3, false},
        {420, 297, psA3, true},
        {300, 200, psOther, true},
        {200, 300, psOther, false},
        {210.02f, 297, psOther, false},
    };
    for (const TCase &C : Cases) {
        TrecNbx4DocOptionsParam_Paper P;
        P.Width = C.W;
        P.Height = C.H;
        TNbx4PaperSize Size = psA4;
        // Starts from the opposite answer, so a call that left the orientation unset would fail.
        bool bLandscape = !C.bLandscape;
        P.GetPaperSizeAndOrientation(Size, bLandscape);
        EXPECT_EQ(Size, C.Size) << C.W << " x " << C.H;
        EXPECT_EQ(bLandscape, C.bLandscape) << C.W << " x " << C.H;
    }
}

TEST(DocOptionsPaper, LayoutGeometryAndCheck)
{
    TrecNbx4DocOptionsParam_Paper P;
    // The arguments are width, height, then the margins left, right, top and bottom. The right
    // edge is 200 - 20 = 180 and the bottom edge 300 - 40 = 260.
    P.Initialize(200, 300, 10, 20, 30, 40);
    EXPECT_FLOAT_EQ(P.GetLayoutRight(), 180);
    EXPECT_FLOAT_EQ(P.GetLayoutBottom(), 260);
    const TGPRectF R = P.GetLayoutRect();
    // The rectangle holds left, top, width and height, not the right and bottom edges: 180 - 10 =
    // 170 and 260 - 30 = 230. Its centre is 10 + 85 = 95 across and 30 + 115 = 145 down.
    EXPECT_TRUE(R.Equals(TGPRectF {10, 30, 170, 230}));
    EXPECT_FLOAT_EQ(P.GetLayoutCenter().X, 95);
    EXPECT_FLOAT_EQ(P.GetLayoutCenter().Y, 145);
    EXPECT_TRUE(P.GetPaperRect().Equals(TGPRectF {0, 0, 200, 300}));
    EXPECT_TRUE(P.Check());

    struct TCase
    {
        std::array<float, 6> V;
        bool bValid;
    };
    // Margins that add up to exactly the paper size are refused too: 105 + 105 = 210 leaves a
    // layout of zero width, and 150 + 147 = 297 one of zero height.
    const TCase Cases[] = {
        {{210, 297, 20, 20, 20, 20}, true},
        {{210, 297, 0, 20, 20, 20}, false}, // margins must be positive
        {{210, 297, 105, 105, 20, 20}, false},
        {{210, 297, 20, 20, 150, 147}, false}, // no layout left
        {{-210, 297, 20, 20, 20, 20}, false},
    };
    for (const TCase &C : Cases) {
        P.Initialize(C.V[0], C.V[1], C.V[2], C.V[3], C.V[4], C.V[5]);
        EXPECT_EQ(P.Check(), C.bValid) << C.V[2] << " " << C.V[4];
    }
}

TEST(DocOptionsPaper, DefaultTestsAreExact)
{
    TrecNbx4DocOptionsParam_Paper P;
    EXPECT_TRUE(P.IsDefault_All());
    // A difference of 0.001 already counts as a change, while the arc tests further down accept
    // small deviations.
    P.MarginBottom = 20.001f;
    EXPECT_FALSE(P.IsDefault_MarginBottom());
    EXPECT_FALSE(P.IsDefault_AfterHeight());
    EXPECT_TRUE(P.IsDefault_Width());
    // Puts the bottom margin back first. IsDefault_AfterHeight covers the margins but not the
    // width, so it holds again although the width is changed next.
    P.SetToDefault();
    P.Width = 250;
    EXPECT_TRUE(P.IsDefault_AfterHeight());
    EXPECT_FALSE(P.IsDefault_All());
}

// ---- Arcs and chords ----------------------------------------------------------------------------

TEST(DocOptionsArc, ShapeByCase)
{
    struct TCase
    {
        TNbx4SymbolArcShape Default;
        TNbx4CaseForArcConvertToFlat Case;
        bool bWrap, bOverMeasure;
        float Length;
        TNbx4SymbolArcShape Expected;
    };
    // A flat default is returned whatever the case. Otherwise a wrapped arc turns flat in each
    // case except cfactfNever; without a wrap, the case decides whether crossing a barline, the
    // length, or both together are needed. The length must exceed the default limit of 20, and
    // exactly 20 keeps the ellipse. Fill stays fill and stroke stays stroke.
    const TCase Cases[] = {
        {assFlatStroke, cfactfNever, true, true, 99, assFlatStroke}, // flat stays flat
        {assEllipseFill, cfactfNever, true, true, 99, assEllipseFill},
        {assEllipseFill, cfactfWrap, true, false, 0, assFlatFill},
        {assEllipseStroke, cfactfWrap, false, true, 99, assEllipseStroke},
        {assEllipseStroke, cfactfWrapOrOverMeasure, false, true, 0, assFlatStroke},
        {assEllipseFill, cfactfWrapOrOverLength, false, true, 10, assEllipseFill},
        {assEllipseFill, cfactfWrapOrOverLength, false, false, 25, assFlatFill},
        {assEllipseFill, cfactfWrapOrOverLength, false, false, 20, assEllipseFill}, // at the limit
        {assEllipseFill, cfactfWrapOrOverMeasureAndOverLength, false, true, 10, assEllipseFill},
        {assEllipseFill, cfactfWrapOrOverMeasureAndOverLength, false, false, 25, assEllipseFill},
        {assEllipseFill, cfactfWrapOrOverMeasureAndOverLength, false, true, 25, assFlatFill},
        {assEllipseFill, cfactfWrapOrOverMeasureAndOverLength, true, false, 0, assFlatFill},
    };
    for (const TCase &C : Cases) {
        TrecNbx4DocOptionsParam_Arc A;
        A.DefaultShape = C.Default;
        A.CaseForConvertToFlat = C.Case;
        EXPECT_EQ(A.GetArcShape(C.bWrap, C.bOverMeasure, C.Length), C.Expected)
            << int(C.Case) << " wrap " << C.bWrap << " measure " << C.bOverMeasure << " length " << C.Length;
    }
}

TEST(DocOptionsArc, DefaultTests)
{
    TrecNbx4DocOptionsParam_Arc A;
    EXPECT_TRUE(A.IsDefault_All());
    A.GapCoefY_Arcs = 0.205f; // within 0.01
    EXPECT_TRUE(A.IsDefault_All());
    A.GapCoefY_Arcs = 0.25f;
    // The two grouped tests cover the arc gap coefficient, so one changed value makes both false,
    // while the test of the shape alone still holds.
    EXPECT_FALSE(A.IsDefault_After_MaxLengthForConvertToFlat());
    EXPECT_FALSE(A.IsDefault_After_DefaultShape());
    EXPECT_TRUE(A.IsDefault_DefaultShape());
}

TEST(DocOptionsChord, RightDurationStyleRoundTrip)
{
    for (auto Style : {crdsAllNoCommon, crdsAllCommon_AllMiddle, crdsAllCommon_AllBottom, crdsLineCommon_DotNoCommon}) {
        TrecNbx4DocOptionsParam_Chord C;
        C.SetChordRightDurationStyle(Style);
        EXPECT_EQ(C.GetChordRightDurationStyle(), Style);
    }
    TrecNbx4DocOptionsParam_Chord C;
    // With the common right duration switched off, the style is read from the position
    // coefficient: 0.9 gives none in common, 1.0 and 1.5 give the bottom, and 2.0 gives a common
    // line with separate dots.
    C.bUseCommonRightDuration = false;
    for (auto [Coef, Style] : {std::pair {0.9f, crdsAllNoCommon}, std::pair {1.0f, crdsAllCommon_AllBottom},
             std::pair {1.5f, crdsAllCommon_AllBottom}, std::pair {2.0f, crdsLineCommon_DotNoCommon}}) {
        C.CommonRightDurationPosYCoef = Coef;
        EXPECT_EQ(C.GetChordRightDurationStyle(), Style) << Coef;
    }
    EXPECT_EQ(TrecNbx4DocOptionsParam_Chord_NoteSpacing().ToABCText(), QStringLiteral("False, 0.40, 1.70"));
}

// ---- The record and the coefficient helpers -------------------------------------------------------

class DocOptionsGlobalTest : public Nbx4GlobalsTest
{
};

TEST_F(DocOptionsGlobalTest, SetToDefaultRestoresEveryGroup)
{
    TrecNbx4DocOptions &O = Nbx4Globals().DocOptions;
    // One value is changed in several kinds of member: a flag, nested records, array entries, an
    // enumeration and a point. A member forgotten in SetToDefault would keep its changed value.
    O.bAutoBeam = false;
    O.Param_Paper.Width = 100;
    O.Param_MainDigit.Height = 5;
    O.ArticulationScales[3] = 2.0f;
    O.Param_HorzSpacing_AW.AWCoefTable[0] = 9.0f;
    O.Param_Lyric.CompressType = lctCompressY;
    O.Accidental_PosCoef = TGPPointF {1, 1};
    O.SetToDefault();
    EXPECT_TRUE(O.bAutoBeam);
    EXPECT_TRUE(O.Param_Paper.IsDefault_All());
    EXPECT_FLOAT_EQ(O.Param_MainDigit.Height, 3.0f);
    EXPECT_FLOAT_EQ(O.GetArticulationScale(mfsaYanYin), 1.0f);
    EXPECT_NEAR(O.Param_HorzSpacing_AW.AWCoefTable[0], 1.3f, cTol);
    EXPECT_EQ(O.Param_Lyric.CompressType, lctNormal);
    EXPECT_FLOAT_EQ(O.Accidental_PosCoef.X, -0.6f);
    EXPECT_FLOAT_EQ(O.Accidental_PosCoef.Y, -0.8f);
    EXPECT_FLOAT_EQ(O.Param_DrumPitchChar.ExternalFont_OffsetCoef.Y, -0.1f);
}

TEST_F(DocOptionsGlobalTest, CoefficientsFollowTheDigitSize)
{
    // The default digit is 2.4 mm wide and 3 mm high.
    EXPECT_FLOAT_EQ(DocOptions_GetDigitSize().Width, 2.4f);
    // Horizontal coefficients count digit widths and vertical ones digit heights: 2 x 2.4 = 4.8
    // and -0.5 x 3 = -1.5. Mixing the axes would give wrong lengths, since the digit is not
    // square.
    EXPECT_FLOAT_EQ(DocOptions_CoefXToLength(2.0f), 4.8f);
    EXPECT_FLOAT_EQ(DocOptions_CoefYToLength(-0.5f), -1.5f);
    EXPECT_FLOAT_EQ(DocOptions_LengthToCoefX(1.2f), 0.5f);
    EXPECT_FLOAT_EQ(DocOptions_LengthToCoefY(6.0f), 2.0f);
    // The grid step is the grid coefficient times the digit width, by default 0.25 x 2.4 = 0.6.
    EXPECT_FLOAT_EQ(DocOptions_GetAWGridStep(), 0.6f);
    const TGPPointF Pt = DocOptions_CoefPtToPt(TGPPointF {1.0f, -1.0f});
    EXPECT_FLOAT_EQ(Pt.X, 2.4f);
    EXPECT_FLOAT_EQ(Pt.Y, -3.0f);
    const TGPPointF Back = DocOptions_PtToCoefPt(Pt);
    EXPECT_FLOAT_EQ(Back.X, 1.0f);
    EXPECT_FLOAT_EQ(Back.Y, -1.0f);

    // The width is not stored but follows from height and ratio: 4 x 0.8 = 3.2. Changing the
    // height therefore changes horizontal lengths as well, and the grid step below becomes 0.5 x
    // 3.2 = 1.6.
    Nbx4Globals().DocOptions.Param_MainDigit.Height = 4.0f;
    EXPECT_FLOAT_EQ(DocOptions_CoefXToLength(1.0f), 3.2f);
    Nbx4Globals().RuntimeOptions.AWGridCoef = 0.5f;
    EXPECT_FLOAT_EQ(DocOptions_GetAWGridStep(), 1.6f);
}

TEST_F(DocOptionsGlobalTest, LengthToCoefficientWithoutDigitGivesZero)
{
    TrecNbx4DocOptions &O = Nbx4Globals().DocOptions;
    // A ratio of 0 makes the width zero but leaves the height at 3, so only the horizontal
    // conversion falls back to 0; the vertical one still gives 6 / 3 = 2.
    O.Param_MainDigit.WHRatio = 0.0f;
    EXPECT_FLOAT_EQ(DocOptions_LengthToCoefX(5.0f), 0.0f);
    EXPECT_FLOAT_EQ(DocOptions_LengthToCoefY(6.0f), 2.0f);
    O.Param_MainDigit.Height = 0.0f;
    EXPECT_FLOAT_EQ(DocOptions_LengthToCoefY(6.0f), 0.0f);
    EXPECT_FLOAT_EQ(DocOptions_PtToCoefPt(TGPPointF {1, 1}).X, 0.0f);
    // The line spacing coefficient is also divided by the digit height, so it needs the same
    // protection against division by zero.
    EXPECT_FLOAT_EQ(O.GetLyricTextLineSpacingCoef(4.0f), 0.0f);
}

TEST_F(DocOptionsGlobalTest, TitleBlockRectsAndLyricSpacing)
{
    const TrecNbx4DocOptions &O = Nbx4Globals().DocOptions;
    // The default A4 page with margins of 20 has a layout of 170 x 257 at (20, 20). The argument
    // is taken off on the left and on the right: 20 + 5 = 25 and 170 - 10 = 160.
    EXPECT_TRUE(O.GetLayoutRectForTitleBlock(5.0f).Equals(TGPRectF {25, 20, 160, 257}));
    // The page form is relative to the layout, so the margins are missing from its origin. Its
    // height is 0, as is that of the preview form, which takes no inset and keeps the full 170.
    EXPECT_TRUE(O.GetLayoutRectForTitleBlock_Page(5.0f).Equals(TGPRectF {5, 0, 160, 0}));
    EXPECT_TRUE(O.GetLayoutRectForTitleBlock_Preview().Equals(TGPRectF {0, 0, 170, 0}));
    EXPECT_FLOAT_EQ(O.GetLyricTextLineExtraSpacing(), 0.6f);
    // The total is the text height plus the extra spacing, 4 + 0.6. The coefficient below
    // expresses it in digit heights of 3.
    EXPECT_FLOAT_EQ(O.GetLyricTextLineTotalSpacing(4.0f), 4.6f);
    EXPECT_NEAR(O.GetLyricTextLineSpacingCoef(4.0f), 4.6f / 3.0f, 1e-5f);
}

} // namespace

} // namespace DocOptionsTest_cpp
