#include "Nbx4.Basic.PureNote.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Nbx4TestGlobals.h"

#include "GfxTestSupport.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace PureNoteTest_cpp {

namespace {

constexpr float cTol = 1.0e-4f;
// Glyph outlines are flattened curves: their bounds match the black box to a few micrometres.
constexpr float cGlyphTol = 0.02f;

float CenterX(const TGPRectF &R)
{
    return R.X + R.Width / 2.0f;
}
float CenterY(const TGPRectF &R)
{
    return R.Y + R.Height / 2.0f;
}

// Digit 4 mm high and 2.4 mm wide (W), so that the figures are round numbers.
class PureNoteTest : public Nbx4GlobalsTest
{
protected:
    static constexpr float H = 4.0f;
    static constexpr float W = 2.4f;
    TGPGraphics G; // measures in millimetres, draws nowhere

    void SetUp() override
    {
        Nbx4GlobalsTest::SetUp();
        Nbx4Globals().DocOptions.Param_MainDigit.Height = H;
        Nbx4Globals().DocOptions.Param_MainDigit.WHRatio = 0.6f;
        UpdatePureNoteStyles();
        G.SetPageUnit(UnitMillimeter);
    }
    static TrecNbx4PureNote Note(
        TNbx4Digit ADigit, TNbx4Octave AOctave, TNbx4Accidental AAccidental, TNbx4Duration ADuration)
    {
        TrecNbx4Pitch P;
        P.Initialize_ToNormalPitch(ADigit, AOctave, AAccidental);
        TrecNbx4PureNote N;
        N.Initialize(P, ADuration);
        return N;
    }
    TPureNotePathArray Pathes(const TrecNbx4PureNote &ANote, uint32_t ASkipMask = 0, bool bScript = false)
    {
        TPureNotePathArray A;
        PureNote_CreatePathes(&G, &ANote, ASkipMask, bScript, A);
        return A;
    }
    static const TrecNbx4PureNoteStyle &Normal() { return *GetPureNoteStylePtr(0, nssNormal); }
};

// The ink of a glyph lies in its black box and is as high as the box.
void ExpectGlyphInBox(const TGPRectF &AInk, const TGPRectF &ABox)
{
    EXPECT_GE(AInk.GetLeft(), ABox.GetLeft() - cGlyphTol);
    EXPECT_LE(AInk.GetRight(), ABox.GetRight() + cGlyphTol);
    EXPECT_NEAR(AInk.GetTop(), ABox.GetTop(), cGlyphTol);
    EXPECT_NEAR(AInk.GetBottom(), ABox.GetBottom(), cGlyphTol);
    EXPECT_GT(AInk.Width, ABox.Width / 4);
}

// Which of the seven paths are there.
std::vector<bool> Present(const TPureNotePathArray &A)
{
    std::vector<bool> R;
    for (const TGPGraphicsPath &P : A) R.push_back(!P.IsEmpty());
    return R;
}

TEST_F(PureNoteTest, PlainQuarterIsJustItsDigit)
{
    const TrecNbx4PureNote N = Note(Digit1, 0, ssNone, sd4th);
    TrecPureNoteElementCountInfo C;
    TrecPureNoteBoundsInfo B;
    N.GetElementCountAndBoundsInfo(C, B);
    EXPECT_EQ(C.OctaveDotCount + C.AccidentalCount + C.UnderlineCount + C.RightDotCount + C.RightLineCount, 0);
    ExpectRectNear(B.Bounds, TGPRectF {-W / 2, -H, W, H}, cTol);
    ExpectRectNear(B.Bounds_NoAccidental, B.Bounds, cTol);
    ExpectRectNear(B.Bounds_Basic, B.Bounds, cTol);
    ExpectRectNear(B.Bounds_Coef, TGPRectF {-0.5f, -1, 1, 1}, cTol);
    EXPECT_FLOAT_EQ(N.GetLeft(), -W / 2);
    EXPECT_FLOAT_EQ(N.GetWidth(), W);
    EXPECT_FLOAT_EQ(N.GetBottom(), 0);

    const TPureNotePathArray A = Pathes(N);
    EXPECT_EQ(Present(A), (std::vector<bool> {true, false, false, false, false, false, false}));
    // The digit's black box is the digit: its bottom centre on the origin.
    ExpectGlyphInBox(A[pneDigit].GetBounds(), TGPRectF {-W / 2, -H, W, H});
}

TEST_F(PureNoteTest, ElementCountsFollowPitchAndDuration)
{
    struct TCase
    {
        TNbx4Octave Octave;
        TNbx4Accidental Accidental;
        TNbx4Duration Duration;
        TrecPureNoteElementCountInfo Expected; // high, low, all dots, accidental, underlines, dots, dashes
    };
    const TCase Cases[] = {
        {2, ssNone, sd16th, {2, 0, 2, 0, 2, 0, 0}},
        {-3, ssSharp, sd64th, {0, 3, 3, 1, 4, 0, 0}},
        {0, ssNatural, sd8thDotDotDot, {0, 0, 0, 1, 1, 3, 0}},
        {1, ssFlat, sd1thPlus4, {1, 0, 1, 1, 0, 0, 7}},
        {0, ssNone, sdNone, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const TCase &K : Cases) {
        const TrecPureNoteElementCountInfo C = Note(Digit5, K.Octave, K.Accidental, K.Duration).GetElementCountInfo();
        SCOPED_TRACE(int(K.Duration));
        EXPECT_EQ(C.OctaveDotHighCount, K.Expected.OctaveDotHighCount);
        EXPECT_EQ(C.OctaveDotLowCount, K.Expected.OctaveDotLowCount);
        EXPECT_EQ(C.OctaveDotCount, K.Expected.OctaveDotCount);
        EXPECT_EQ(C.AccidentalCount, K.Expected.AccidentalCount);
        EXPECT_EQ(C.UnderlineCount, K.Expected.UnderlineCount);
        EXPECT_EQ(C.RightDotCount, K.Expected.RightDotCount);
        EXPECT_EQ(C.RightLineCount, K.Expected.RightLineCount);
    }
    // A drum note has no accidental even when one is stored.
    TrecNbx4PureNote D = Note(Digit1, 0, ssNone, sd4th);
    D.MusicNote.Pitch.Initialize_ToDrumPitch(u'X', false);
    D.MusicNote.Pitch.Accidental = ssSharp;
    EXPECT_EQ(D.GetElementCountInfo().AccidentalCount, 0);
}

TEST_F(PureNoteTest, HighDotsAboveAndLowDotsBelowTheUnderlines)
{
    // Octave 2, two underlines: two high dots, the top of the higher one is the note's top.
    const TrecNbx4PureNote High = Note(Digit3, 2, ssNone, sd16th);
    TrecPureNoteElementCountInfo C;
    TrecPureNoteBoundsInfo B;
    High.GetElementCountAndBoundsInfo(C, B);
    EXPECT_EQ(C.OctaveDotHighCount, 2);
    EXPECT_EQ(C.OctaveDotLowCount, 0);
    EXPECT_NEAR(B.Y_OctaveDotHigh, -(H + 0.3f * H + 0.33f * H + 0.25f * H / 2), cTol);
    EXPECT_NEAR(B.Y_Top, B.Y_OctaveDotHigh, cTol);
    EXPECT_NEAR(B.Y_FirstUnderline, 0.25f * H, cTol);
    EXPECT_NEAR(B.Y_Bottom, 0.2f * H + 0.25f * H + 0.07f * H / 2, cTol);
    EXPECT_NEAR(High.GetUnderlineBottom(), B.Y_Bottom, cTol);
    TPureNotePathArray A = Pathes(High);
    TGPRectF Dots = A[pneOctaveDots].GetBounds();
    EXPECT_NEAR(Dots.Y, B.Y_OctaveDotHigh, cTol);
    EXPECT_NEAR(Dots.GetBottom(), -H * 1.3f + 0.5f, cTol);
    EXPECT_NEAR(CenterX(Dots), 0, cTol);
    ExpectRectNear(A[pneUnderlines].GetBounds(), TGPRectF::FromLTRB(-0.96f, 1 - 0.14f, 0.96f, B.Y_Bottom), cTol);

    // Octave -1, two underlines: the low dot lies below the second underline.
    const TrecNbx4PureNote Low = Note(Digit3, -1, ssNone, sd16th);
    Low.GetElementCountAndBoundsInfo(C, B);
    EXPECT_EQ(C.OctaveDotLowCount, 1);
    const float DotCenter = H * (0.2f + 0.25f + 0.3f);
    EXPECT_NEAR(B.Y_Bottom, DotCenter + 0.5f, cTol);
    EXPECT_NEAR(B.Y_Top, -H, cTol);
    A = Pathes(Low);
    Dots = A[pneOctaveDots].GetBounds();
    EXPECT_NEAR(CenterY(Dots), DotCenter, cTol);
    EXPECT_GT(Dots.Y, A[pneUnderlines].GetBounds().GetBottom());

    // Low dots without underlines start just under the digit.
    Note(Digit3, -3, ssNone, sd4th).GetElementCountAndBoundsInfo(C, B);
    EXPECT_NEAR(B.Y_Bottom, H * (0.27f + 2 * 0.33f) + 0.5f, cTol);
}

// The drawn right dots step by the gap coefficient times W from coefficient 0 x W, while the
// style's dots, which the underlines run on to, step by the gap coefficient times H from the
// document's first-dot position. Both rules are kept as they are.
TEST_F(PureNoteTest, RightDotsAndTheUnderlineUnderThem)
{
    TrecNbx4PureNote N = Note(Digit2, 0, ssNone, sd8thDot);
    TrecPureNoteElementCountInfo C;
    TrecPureNoteBoundsInfo B;
    N.GetElementCountAndBoundsInfo(C, B);
    // One dot: both rules put it at 0.9 W.
    const TGPRectF Dot = N.GetBounds_RightDot(0);
    EXPECT_NEAR(CenterX(Dot), 0.9f * W, cTol);
    EXPECT_NEAR(CenterY(Dot), -0.4f * H, cTol);
    EXPECT_NEAR(Dot.Width, 1.0f, cTol);
    EXPECT_NEAR(B.X_Right, Dot.GetRight(), cTol);
    const TGPRectF U = N.GetBounds_Underline(0);
    EXPECT_NEAR(U.X, -0.96f, cTol);
    EXPECT_NEAR(U.GetRight(), Normal().GetBounds_RightDot(0).GetRight(), cTol);

    // Two dots: the drawn second dot is 0.53 W further, the style's 0.53 H.
    N = Note(Digit2, 0, ssNone, sd8thDotDot);
    EXPECT_NEAR(CenterX(N.GetBounds_RightDot(1)), (0.53f + 0.9f) * W, cTol);
    EXPECT_NEAR(CenterX(Normal().GetBounds_RightDot(1)), 0.9f * W + 0.53f * H, cTol);
    EXPECT_NEAR(N.GetBounds_Underline(0).GetRight(), Normal().GetBounds_RightDot(1).GetRight(), cTol);
    EXPECT_NEAR(N.GetRight(), N.GetBounds_RightDot(1).GetRight(), cTol);
    const TPureNotePathArray A = Pathes(N);
    ExpectRectNear(A[pneRightDots].GetBounds(),
        TGPRectF::FromLTRB(
            N.GetBounds_RightDot(0).X, -0.4f * H - 0.5f, N.GetBounds_RightDot(1).GetRight(), -0.4f * H + 0.5f),
        cTol);
    EXPECT_NEAR(A[pneUnderlines].GetBounds().GetRight(), Normal().GetBounds_RightDot(1).GetRight(), cTol);

    // Only the underlines that exist have boxes.
    EXPECT_TRUE(N.GetBounds_Underline(1).Equals(TGPRectF {}));
    EXPECT_TRUE(N.GetBounds_Underline(-1).Equals(TGPRectF {}));
    EXPECT_FLOAT_EQ(Note(Digit2, 0, ssNone, sd4thDot).GetUnderlineBottom(), 0);
}

TEST_F(PureNoteTest, DashesAreSpacedByTheirCoefficients)
{
    // A half note with all coefficients 1: the dash's centre is at W.
    TrecNbx4PureNote N = Note(Digit6, 0, ssNone, sd2th);
    EXPECT_FLOAT_EQ(N.Options.RightLineSpacingCoefArray[0], 1.0f);
    TrecPureNoteElementCountInfo C;
    TrecPureNoteBoundsInfo B;
    N.GetElementCountAndBoundsInfo(C, B);
    EXPECT_NEAR(N.GetRightLinePosX(0), W, cTol);
    EXPECT_NEAR(B.X_Right, W + 0.8f * W / 2, cTol);
    ExpectRectNear(N.GetBounds_RightLine(0), TGPRectF {W - 0.96f, -H / 2 - 0.3f, 1.92f, 0.6f}, cTol);
    EXPECT_NEAR(B.Y_Top, -H, cTol);
    EXPECT_NEAR(B.Y_Bottom, 0, cTol);

    // Distributed spacing: three dashes over a total of 6 W, one every 1.5 W.
    N = Note(Digit6, 0, ssNone, sd1th);
    RightLineSpacingCoefArray_Distribute(3, N.Options.RightLineSpacingCoefArray, 6.0f);
    EXPECT_NEAR(N.GetRightLinePosCoefX(2), 4.5f, cTol);
    EXPECT_NEAR(N.GetRightLinePosX(2), 4.5f * W, cTol);
    EXPECT_FLOAT_EQ(N.GetRightLinePosCoefX(7), 0);
    EXPECT_FLOAT_EQ(N.GetRightLinePosCoefX(-1), 0);
    const TPureNotePathArray A = Pathes(N);
    ExpectRectNear(A[pneRightLines].GetBounds(),
        TGPRectF::FromLTRB(1.5f * W - 0.96f, -H / 2 - 0.3f, 4.5f * W + 0.96f, -H / 2 + 0.3f), cTol);

    // Outside the note's dashes: an all-zero box.
    N = Note(Digit6, 0, ssNone, sd2thDot);
    EXPECT_TRUE(N.GetBounds_RightLine(3).Equals(TGPRectF {}));
    EXPECT_TRUE(N.GetBounds_RightLine(2).Equals(TGPRectF {}));
    EXPECT_FALSE(N.GetBounds_RightLine(1).Equals(TGPRectF {}));
    EXPECT_TRUE(Note(Digit6, 0, ssNone, sd4thDot).GetBounds_RightLine(0).Equals(TGPRectF {}));
}

TEST_F(PureNoteTest, DistributeAndDefaults)
{
    TRightLineSpacingCoefArray A;
    RightLineSpacingCoefArray_Distribute(2, A, 3.0f);
    for (float V : A) EXPECT_FLOAT_EQ(V, 1.0f);
    RightLineSpacingCoefArray_Distribute(2, A, -1.0f);
    for (float V : A) EXPECT_FLOAT_EQ(V, 0.0f);
    A.fill(5.0f);
    RightLineSpacingCoefArray_Distribute(0, A, 3.0f);
    for (float V : A) EXPECT_FLOAT_EQ(V, 0.0f);
    A.fill(5.0f);
    RightLineSpacingCoefArray_Clear(A);
    for (float V : A) EXPECT_FLOAT_EQ(V, 0.0f);

    // Notes with right dots start from the first-dot position, others from the dash spacing.
    Nbx4Globals().DocOptions.RightLine_SpacingCoef_Default = 1.5f;
    EXPECT_FLOAT_EQ(Note(Digit1, 0, ssNone, sd4thDot).Options.RightLineSpacingCoefArray[6], 0.9f);
    EXPECT_FLOAT_EQ(Note(Digit1, 0, ssNone, sd2th).Options.RightLineSpacingCoefArray[6], 1.5f);

    // Setting the duration resets the style: set the style afterwards.
    TrecNbx4PureNote N = Note(Digit1, 0, ssNone, sd4th);
    N.SetMainStyle(3);
    N.SetSubStyle(nssGrace);
    EXPECT_EQ(N.GetStyleIndex(), TrecNbx4NoteStyleIndex::Create(3, nssGrace));
    N.SetDuration(sd8th);
    EXPECT_EQ(N.GetStyleIndex(), TrecNbx4NoteStyleIndex::Create(0, nssNormal));
    N.SetStyleIndex(TrecNbx4NoteStyleIndex::Create(1, nssZip));
    N.SetPitch(Digit4, 1, 1);
    N.SetOctave(-2);
    EXPECT_EQ(N.GetMainStyle(), 1);
    EXPECT_EQ(N.MusicNote.Pitch.Digit, Digit4);
    EXPECT_EQ(N.GetAccidental(), ssSharp);
    EXPECT_EQ(N.GetOctaveDotLowCount(), 2);
    N.SetToDefault();
    EXPECT_EQ(N.GetStyleIndex(), TrecNbx4NoteStyleIndex::Create(0, nssNormal));
    EXPECT_EQ(N.MusicNote.Pitch.Digit, Digit1);
    EXPECT_EQ(N.GetDuration(), sdNone);
}

TEST_F(PureNoteTest, AccidentalStandsLeftOfTheDigit)
{
    const TrecNbx4PureNote N = Note(Digit4, 0, ssSharp, sd4th);
    const TrecNbx4PureNoteStyle &S = Normal();
    TrecPureNoteElementCountInfo C;
    TrecPureNoteBoundsInfo B;
    N.GetElementCountAndBoundsInfo(C, B);
    const TGPPointF Pos = S.GetAccidentalPos(); // (-1.44, -3.2)
    EXPECT_NEAR(B.X_Left, Pos.X - S.GetAccidentalWidth(), cTol);
    EXPECT_NEAR(B.Y_Accidental, Pos.Y - S.GetAccidentalHeight() / 2, cTol);
    EXPECT_NEAR(B.Y_Top, B.Y_Accidental, cTol); // the accidental reaches above the digit
    EXPECT_NEAR(N.GetBounds(false, false).X, B.X_Left, cTol);
    EXPECT_NEAR(N.GetBounds(true, false).X, -W / 2, cTol);
    EXPECT_NEAR(N.GetBounds(true, false).Y, -H, cTol);
    ExpectRectNear(B.Bounds_NoAccidental_Coef, TGPRectF {-0.5f, -1, 1, 1}, cTol);

    // The glyph's right edge on the position, at its mid-height. The natural fills the box; the
    // sharp and the flat share it and lie inside.
    const TGPRectF Box {Pos.X - S.GetAccidentalWidth(), Pos.Y - S.GetAccidentalHeight() / 2, S.GetAccidentalWidth(),
        S.GetAccidentalHeight()};
    ExpectRectNear(Pathes(Note(Digit4, 0, ssNatural, sd4th))[pneAccidental].GetBounds(), Box, cGlyphTol);
    for (TNbx4Accidental Acc : {ssSharp, ssFlat}) {
        SCOPED_TRACE(int(Acc));
        const TGPRectF R = Pathes(Note(Digit4, 0, Acc, sd4th))[pneAccidental].GetBounds();
        EXPECT_FALSE(R.IsEmptyArea());
        TGPRectF Grown = Box;
        Grown.Inflate(cGlyphTol, cGlyphTol);
        EXPECT_TRUE(Grown.Contains(R));
    }
}

TEST_F(PureNoteTest, RightDurationCanBeLeftOutOfTheBounds)
{
    const TrecNbx4PureNote N = Note(Digit4, 1, ssFlat, sd1th);
    const TGPRectF All = N.GetBounds(false, false);
    const TGPRectF Cut = N.GetBounds(false, true);
    EXPECT_FLOAT_EQ(Cut.X, All.X);
    EXPECT_NEAR(Cut.GetRight(), W / 2, cTol);
    EXPECT_NEAR(N.GetBounds(true, true).Width, W, cTol);

    TrecPureNoteElementCountInfo C;
    TrecPureNoteBoundsInfo B;
    N.GetElementCountAndBoundsInfo(C, B);
    EXPECT_NEAR(B.Bounds_Basic.Width, W, cTol);
    EXPECT_NEAR(B.Bounds_Basic.Y, B.Y_OctaveDotHigh, cTol);
    EXPECT_NEAR(B.Bounds_Coef.GetRight(), B.X_Right / W, cTol);
    EXPECT_NEAR(B.Bounds_Coef.Y, B.Y_Top / H, cTol);
}

TEST_F(PureNoteTest, MaskSkipsElementsAndNothingWithoutNoteOrGraphics)
{
    const TrecNbx4PureNote N = Note(Digit5, -1, ssFlat, sd8thDot);
    EXPECT_EQ(Present(Pathes(N)), (std::vector<bool> {true, true, true, true, true, false, false}));
    const uint32_t Mask = PureNoteElementBit(pneDigit) | PureNoteElementBit(pneUnderlines);
    EXPECT_EQ(Present(Pathes(N, Mask)), (std::vector<bool> {false, true, true, false, true, false, false}));
    EXPECT_EQ(Present(Pathes(Note(Digit5, 1, ssNone, sd2thDot))),
        (std::vector<bool> {true, false, true, false, false, true, false}));

    TPureNotePathArray A = Pathes(N);
    PureNote_CreatePathes(nullptr, &N, 0, false, A);
    EXPECT_EQ(Present(A), std::vector<bool>(7, false));
    A = Pathes(N);
    PureNote_CreatePathes(&G, nullptr, 0, false, A);
    EXPECT_EQ(Present(A), std::vector<bool>(7, false));

    TGPRectF Bounds {1, 2, 3, 4};
    A = Pathes(N);
    PureNote_CreatePathesAtPos(nullptr, &N, TGPPointF {5, 5}, false, Bounds, A);
    EXPECT_TRUE(Bounds.Equals(TGPRectF {1, 2, 3, 4}));
    EXPECT_EQ(Present(A), std::vector<bool>(7, false));
    EXPECT_TRUE(PureNotePathes_Merge(A).IsEmpty());
    EXPECT_TRUE(PureNotePathes_GetBounds(A).Equals(TGPRectF {}));
}

TEST_F(PureNoteTest, ScriptGlyphsFillTheDotAndLineBoxes)
{
    const TrecNbx4PureNote N = Note(Digit5, 1, ssNone, sd8thDot);
    const TPureNotePathArray A = Pathes(N, 0, true);
    // The octave dot: 0.7 of its box, from the box's left-top corner.
    const TGPRectF Box = Normal().GetBounds_OctaveDotHigh(0);
    ExpectRectNear(A[pneOctaveDots].GetBounds(), TGPRectF {Box.X, Box.Y, 0.7f, 0.7f}, cGlyphTol);
    ExpectRectNear(A[pneUnderlines].GetBounds(), N.GetBounds_Underline(0), cGlyphTol);
    ExpectRectNear(A[pneRightDots].GetBounds(), N.GetBounds_RightDot(0), cGlyphTol);
}

TEST_F(PureNoteTest, ItalicSlantsThePathsButNotTheBounds)
{
    TrecNbx4PureNote N = Note(Digit5, 1, ssNone, sd8th);
    const TGPRectF Upright = N.GetBounds(false, false);
    N.SetSubStyle(nssItalicNormal);
    ExpectRectNear(N.GetBounds(false, false), Upright, cTol);

    const TPureNotePathArray A = Pathes(N);
    const float T = std::tan(11.3f * std::numbers::pi_v<float> / 180.0f);
    // Above the origin leans right, below it left, the origin stays.
    EXPECT_NEAR(CenterX(A[pneOctaveDots].GetBounds()), T * H * 1.3f, 1.0e-3f);
    EXPECT_NEAR(CenterX(A[pneUnderlines].GetBounds()), -T * H * 0.25f, 1.0e-3f);
    const TGPRectF Digit = A[pneDigit].GetBounds();
    EXPECT_GT(Digit.GetRight(), W / 2 + 0.5f * T * H);
    EXPECT_NEAR(Digit.GetBottom(), 0, cGlyphTol);
}

TEST_F(PureNoteTest, PlacedAtAPoint)
{
    const TrecNbx4PureNote N = Note(Digit7, 2, ssSharp, sd16thDot);
    const TGPRectF B0 = N.GetBounds(false, false);
    TGPRectF Bounds;
    TPureNotePathArray A;
    PureNote_CreatePathesAtPos(&G, &N, TGPPointF {30, 20}, false, Bounds, A);
    // Left edge (the accidental's) on X, the digit's middle on Y.
    ExpectRectNear(Bounds, TGPRectF {30, B0.Y + 20 + H / 2, B0.Width, B0.Height}, cTol);
    EXPECT_NEAR(CenterY(A[pneDigit].GetBounds()), 20, cGlyphTol);
    EXPECT_NEAR(PureNotePathes_GetBounds(A).X, 30, cGlyphTol);
    ExpectRectNear(PureNotePathes_GetBounds(A), Bounds, cGlyphTol);
    EXPECT_TRUE(A[pneSpare].IsEmpty());

    // Only the bounds: no paths.
    TGPRectF Only;
    PureNote_CreatePathesAtPos(&G, &N, TGPPointF {30, 20}, true, Only, A);
    ExpectRectNear(Only, Bounds, cTol);
    EXPECT_EQ(Present(A), std::vector<bool>(7, false));

    // Moving the paths moves their bounds.
    A = Pathes(N);
    const TGPRectF Before = PureNotePathes_GetBounds(A);
    PureNotePathes_Translate(A, TGPPointF {-2, 3});
    ExpectRectNear(
        PureNotePathes_GetBounds(A), TGPRectF {Before.X - 2, Before.Y + 3, Before.Width, Before.Height}, cTol);
}

TEST_F(PureNoteTest, DrumNoteDrawsItsCharacterOrTheDrumMark)
{
    TrecNbx4PureNote N = Note(Digit1, 0, ssNone, sd8th);
    N.MusicNote.Pitch.Initialize_ToDrumPitch(0, false);
    TPureNotePathArray A = Pathes(N);
    EXPECT_EQ(Present(A), (std::vector<bool> {true, false, false, true, false, false, false}));
    ExpectGlyphInBox(A[pneDigit].GetBounds(), TGPRectF {-W / 2, -H, W, H});
    N.MusicNote.Pitch.Initialize_ToDrumPitch(u'X', false);
    A = Pathes(N);
    EXPECT_FALSE(A[pneDigit].IsEmpty());
}

// ---- A picture of printed notes ---------------------------------------------------------------

// Draws rows of notes with the document's default digit and writes PureNoteRows.png into the
// working folder (the build's test folder under ctest). Every inked pixel must lie in a note's box.
TEST(PureNotePicture, RowsOfNotes)
{
    Nbx4Globals_Reset();
    UpdatePureNoteStyles();
    constexpr float PxPerMM = 20.0f;
    constexpr float WidthMM = 190.0f, HeightMM = 100.0f;
    QImage Image(int(WidthMM * PxPerMM), int(HeightMM * PxPerMM), QImage::Format_ARGB32);
    Image.fill(0);
    std::vector<TGPRectF> Boxes;
    {
        QPainter Painter(&Image);
        TGPGraphics G(&Painter, PxPerMM * 25.4f, PxPerMM * 25.4f);
        G.SetPageUnit(UnitMillimeter);
        G.SetSmoothingMode(SmoothingModeAntiAlias);

        float Y = 10.0f;
        float X = 5.0f;
        float Gap = 2.0f;
        const auto Draw = [&](const TrecNbx4PureNote &N) {
            TGPRectF B;
            TPureNotePathArray A;
            PureNote_CreatePathesAtPos(&G, &N, TGPPointF {X, Y}, false, B, A);
            TRkGDIPlusPath::PathFill(&G, PureNotePathes_Merge(A), 0xFF000000u);
            // A slanted note leans out of its upright box, and underlines run on to where the style
            // puts the dots, which lies beyond the drawn dots when the digit is narrower than high.
            if (N.GetStylePtr()->GetbItalic()) TGPRectF::Union(B, B, PureNotePathes_GetBounds(A));
            if (!A[pneUnderlines].IsEmpty()) TGPRectF::Union(B, B, A[pneUnderlines].GetBounds());
            Boxes.push_back(B);
            X += B.Width + Gap;
        };
        const auto NewRow = [&]() {
            X = 5.0f;
            Y += 14.0f;
        };
        const auto Make = [](TNbx4Digit ADigit, TNbx4Octave AOctave, TNbx4Accidental AAcc, TNbx4Duration ADur) {
            TrecNbx4Pitch P;
            P.Initialize_ToNormalPitch(ADigit, AOctave, AAcc);
            TrecNbx4PureNote N;
            N.Initialize(P, ADur);
            return N;
        };

        // Octaves from three dots below to three above, plain and with two underlines.
        for (TNbx4Octave O = -3; O <= 3; ++O) Draw(Make(Digit5, O, ssNone, sd4th));
        for (TNbx4Octave O = -3; O <= 3; ++O) Draw(Make(Digit5, O, ssNone, sd16th));
        NewRow();
        // Every duration from the 64th to the whole note with four more dashes.
        for (TNbx4Duration D : DurationGetAll())
            if (D <= sd4thDotDotDot) Draw(Make(Digit3, 0, ssNone, D));
        NewRow();
        Gap = 5.0f;
        for (TNbx4Duration D : DurationGetAll())
            if (D > sd4thDotDotDot) {
                // Dashes two digit widths apart, about as the layout spaces them.
                TrecNbx4PureNote N = Make(Digit3, 0, ssNone, D);
                N.Options.RightLineSpacingCoefArray.fill(2.0f);
                Draw(N);
            }
        NewRow();
        Gap = 2.0f;
        // Accidentals, with octave dots and underlines.
        for (TNbx4Accidental Acc : {ssSharp, ssFlat, ssNatural}) {
            Draw(Make(Digit4, 0, Acc, sd4th));
            Draw(Make(Digit7, 1, Acc, sd8th));
            Draw(Make(Digit2, -1, Acc, sd16th));
        }
        // Italic and chord styles.
        for (TNbx4NoteSubStyle Sub : {nssItalicNormal, nssZip, nssSmallSize, nssGrace}) {
            TrecNbx4PureNote N = Make(Digit6, 1, ssSharp, sd8thDot);
            N.SetSubStyle(Sub);
            Draw(N);
        }
        NewRow();
        // The digits of each face.
        for (int32_t Face = 0; Face < 4; ++Face) {
            Nbx4Globals().DocOptions.Param_MainDigit.Face = TNbx4DigitFace(Face);
            UpdatePureNoteStyles();
            for (int32_t D = Digit0; D <= Digit7; ++D) Draw(Make(TNbx4Digit(D), 0, ssNone, sd4th));
            X += 3.0f;
        }
    }
    const QString File = QDir::current().absoluteFilePath(QStringLiteral("PureNoteRows.png"));
    QImage Printed(Image.size(), QImage::Format_RGB32);
    Printed.fill(Qt::white);
    QPainter(&Printed).drawImage(0, 0, Image);
    EXPECT_TRUE(Printed.save(File));
    std::printf("picture: %s\n", qPrintable(File));

    const TGPRectF Page {0, 0, WidthMM, HeightMM};
    for (const TGPRectF &B : Boxes) EXPECT_TRUE(Page.Contains(B));

    // Ink only inside the boxes (a pixel's width of anti-aliasing around them).
    int32_t Stray = 0;
    for (int Py = 0; Py < Image.height(); ++Py)
        for (int Px = 0; Px < Image.width(); ++Px) {
            if (qAlpha(Image.pixel(Px, Py)) == 0) continue;
            const float Mx = (Px + 0.5f) / PxPerMM, My = (Py + 0.5f) / PxPerMM;
            bool bInside = false;
            for (TGPRectF B : Boxes) {
                B.Inflate(0.1f, 0.1f);
                if (B.Contains(Mx, My)) {
                    bInside = true;
                    break;
                }
            }
            Stray += bInside ? 0 : 1;
        }
    EXPECT_EQ(Stray, 0);
    Nbx4Globals_Reset();
}

} // namespace

} // namespace PureNoteTest_cpp
