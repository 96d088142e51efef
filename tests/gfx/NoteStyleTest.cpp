#include "Nbx4.Basic.PureNoteStyle.h"

#include "Nbx4.Exception.h"
#include "Nbx4TestGlobals.h"

#include <gtest/gtest.h>

#include <cmath>

namespace NoteStyleTest_cpp {

namespace {

constexpr float cTol = 1.0e-4f;

void ExpectCenter(const TGPRectF &ARect, float AX, float AY)
{
    EXPECT_NEAR(ARect.X + ARect.Width / 2.0f, AX, cTol);
    EXPECT_NEAR(ARect.Y + ARect.Height / 2.0f, AY, cTol);
}

// Digit 4 mm high, 2.4 mm wide: the figures below are round numbers.
class NoteStyleTest : public Nbx4GlobalsTest
{
protected:
    void SetUp() override
    {
        Nbx4GlobalsTest::SetUp();
        Options().Param_MainDigit.Height = 4.0f;
        Options().Param_MainDigit.WHRatio = 0.6f;
    }
    static TrecNbx4DocOptions &Options() { return Nbx4Globals().DocOptions; }
    static const TrecNbx4PureNoteStyle &Style(TNbx4NoteSubStyle ASub, TNbx4NoteMainStyle AMain = 0)
    {
        return *GetPureNoteStylePtr(AMain, ASub);
    }
};

TEST_F(NoteStyleTest, TableIsZeroUntilRebuiltThenEveryMainStyleIsTheSame)
{
    EXPECT_EQ(Style(nssNormal).DigitHeight, 0.0f);
    EXPECT_EQ(Style(nssItalicGrace, 7).RightLinesGapCoef, 0.0f);

    Options().Param_MainDigit.Face = dfFace2;
    UpdatePureNoteStyles();
    for (TNbx4NoteMainStyle M = 0; M <= 7; ++M) {
        const TrecNbx4PureNoteStyle &S = Style(nssNormal, M);
        EXPECT_EQ(S.DigitFace, dfFace2);
        EXPECT_FLOAT_EQ(S.DigitHeight, 4.0f);
        EXPECT_FLOAT_EQ(Style(nssZip, M).GetDigitHeight(), 4.0f * 0.7f); // the default chord scale
    }

    // Rebuilding one main style leaves the others as they were.
    Options().Param_MainDigit.Height = 5.0f;
    UpdatePureNoteStyle(3);
    EXPECT_FLOAT_EQ(Style(nssNormal, 3).DigitHeight, 5.0f);
    EXPECT_FLOAT_EQ(Style(nssNormal, 2).DigitHeight, 4.0f);
}

TEST_F(NoteStyleTest, NormalStyleFigures)
{
    UpdatePureNoteStyles();
    const TrecNbx4PureNoteStyle &S = Style(nssNormal);
    EXPECT_FALSE(S.GetbItalic());
    EXPECT_NEAR(S.GetDigitWidth(), 2.4f, cTol);
    EXPECT_NEAR(S.GetDigitSize().Height, 4.0f, cTol);
    EXPECT_NEAR(S.GetOctaveDotSize(), 1.0f, cTol);

    const TGPRectF High0 = S.GetBounds_OctaveDotHigh(0);
    ExpectCenter(High0, 0.0f, -5.2f);
    EXPECT_NEAR(High0.Width, 1.0f, cTol);
    EXPECT_NEAR(High0.Height, 1.0f, cTol);
    ExpectCenter(S.GetBounds_OctaveDotHigh(2), 0.0f, -4.0f * (1.0f + 0.3f + 2 * 0.33f));

    const TGPRectF U0 = S.GetBounds_Underline(0, 0);
    ExpectCenter(U0, 0.0f, 1.0f);
    EXPECT_NEAR(U0.Height, 0.28f, cTol);
    EXPECT_NEAR(U0.Width, 1.92f, cTol);
    EXPECT_NEAR(U0.X, -0.96f, cTol);
    ExpectCenter(S.GetBounds_Underline(3, 0), 0.0f, 1.0f + 3 * 0.8f);

    // Accidental 1.2 H high, 0.35 of that wide, placed at (-0.6 W, -0.8 H).
    EXPECT_NEAR(S.GetAccidentalHeight(), 4.8f, cTol);
    EXPECT_NEAR(S.GetAccidentalWidth(), 1.68f, cTol);
    EXPECT_NEAR(S.GetAccidentalPos().X, -1.44f, cTol);
    EXPECT_NEAR(S.GetAccidentalPos().Y, -3.2f, cTol);

    // Dashes: 0.15 H thick, 0.8 W long, on the digit's middle.
    EXPECT_NEAR(S.GetRightLineHeight(), 0.6f, cTol);
    EXPECT_NEAR(S.GetRightLineWidth(), 1.92f, cTol);
    EXPECT_NEAR(S.GetRightLineY(), -2.0f, cTol);
}

TEST_F(NoteStyleTest, LowOctaveDotsGoBelowTheLastUnderline)
{
    UpdatePureNoteStyles();
    const TrecNbx4PureNoteStyle &S = Style(nssNormal);
    const float H = 4.0f;
    ExpectCenter(S.GetBounds_OctaveDotLow(0, 0), 0.0f, H * 0.27f);
    ExpectCenter(S.GetBounds_OctaveDotLow(1, 0), 0.0f, H * (0.27f + 0.33f));
    ExpectCenter(S.GetBounds_OctaveDotLow(0, 2), 0.0f, H * (0.2f + 0.25f + 0.3f));
    ExpectCenter(S.GetBounds_OctaveDotLow(2, 1), 0.0f, H * (0.25f + 0.3f + 2 * 0.33f));
    // The dot's top is clear of the second underline's bottom.
    EXPECT_GT(S.GetBounds_OctaveDotLow(0, 2).GetTop(), S.GetBounds_Underline(1, 0).GetBottom());
}

// The style's right dots step by the gap coefficient times H from the first dot's position.
TEST_F(NoteStyleTest, RightDotsStepByTheGapTimesHeightAndUnderlinesRunUnderThem)
{
    UpdatePureNoteStyles();
    const TrecNbx4PureNoteStyle &S = Style(nssNormal);
    EXPECT_NEAR(S.GetRightDotsGap(), 0.53f * 4.0f, cTol);
    EXPECT_FLOAT_EQ(S.GetRightDotsGapCoef(), 0.53f);
    ExpectCenter(S.GetBounds_RightDot(0), 0.9f * 2.4f, -0.4f * 4.0f);
    ExpectCenter(S.GetBounds_RightDot(2), 0.9f * 2.4f + 2 * 0.53f * 4.0f, -0.4f * 4.0f);
    EXPECT_NEAR(S.GetBounds_RightDot(1).Width, 1.0f, cTol);

    const TGPRectF U = S.GetBounds_Underline(0, 1);
    EXPECT_NEAR(U.X, -0.96f, cTol);
    EXPECT_NEAR(U.GetRight(), S.GetBounds_RightDot(0).GetRight(), cTol);
    EXPECT_NEAR(S.GetBounds_Underline(1, 3).GetRight(), S.GetBounds_RightDot(2).GetRight(), cTol);
    EXPECT_NEAR(S.GetBounds_Underline(1, 3).Height, 0.28f, cTol);
}

TEST_F(NoteStyleTest, ZipDigitKeepsUnderlinesOfTheNormalStyle)
{
    Options().SubStyleChordScaleX = 0.8f;
    Options().SubStyleChordScaleY = 0.5f;
    UpdatePureNoteStyles();
    const TrecNbx4PureNoteStyle &N = Style(nssNormal);
    const TrecNbx4PureNoteStyle &Z = Style(nssZip);
    EXPECT_NEAR(Z.GetDigitHeight(), 2.0f, cTol);
    EXPECT_NEAR(Z.GetDigitWidth(), 1.92f, cTol);
    EXPECT_NEAR(Z.GetOctaveDotSize(), std::sqrt(0.4f), cTol);
    EXPECT_NEAR(Z.GetRightDotSize(), std::sqrt(0.4f), cTol);
    EXPECT_NEAR(Z.GetAccidentalHeight(), 4.8f * std::sqrt(0.4f), cTol);
    EXPECT_NEAR(Z.GetUnderLineHeight(), N.GetUnderLineHeight(), cTol);
    EXPECT_NEAR(Z.GetUnderLinesGap(), N.GetUnderLinesGap(), cTol);
    EXPECT_NEAR(Z.GetUnderLine_Digit_Gap(), N.GetUnderLine_Digit_Gap(), cTol);
    EXPECT_NEAR(Z.GetUnderLine_OctaveDotLow_Gap(), N.GetUnderLine_OctaveDotLow_Gap(), cTol);
    // The underline's length follows the digit's width.
    EXPECT_NEAR(Z.GetUnderLineWidth(), 0.8f * 1.92f, cTol);
    // Gaps of the dots stay coefficients of the smaller digit.
    EXPECT_NEAR(Z.GetOctaveDotsGap(), 0.33f * 2.0f, cTol);
    EXPECT_FALSE(Z.GetbItalic());
}

TEST_F(NoteStyleTest, SubStylesTakeTheirScalesAndSlants)
{
    Options().SubStyleChordScaleX = 0.9f;
    Options().SubStyleChordScaleY = 0.6f;
    Options().SubStyleSmallSizeScaleXY = 0.8f;
    Options().SubStyleGraceScaleXY = 0.5f;
    Options().bSubStyleSmallSizeIsItalic = true;
    UpdatePureNoteStyles();
    struct TCase
    {
        TNbx4NoteSubStyle Sub;
        float Sx, Sy;
        bool bItalic;
        bool bUnderlinesKept; // in mm, as in the normal style
    };
    const TCase Cases[] = {
        {nssNormal, 1.0f, 1.0f, false, true},
        {nssZip, 0.9f, 0.6f, false, true},
        {nssSmallSize, 0.8f, 0.8f, true, true},
        {nssGrace, 0.5f, 0.5f, false, false},
        {nssItalicNormal, 1.0f, 1.0f, true, true},
        {nssItalicZip, 0.9f, 0.6f, true, true},
        {nssItalicSmallSize, 0.8f, 0.8f, true, true},
        {nssItalicGrace, 0.5f, 0.5f, true, false},
    };
    const TrecNbx4PureNoteStyle &N = Style(nssNormal);
    for (const TCase &C : Cases) {
        const TrecNbx4PureNoteStyle &S = Style(C.Sub);
        SCOPED_TRACE(int(C.Sub));
        EXPECT_NEAR(S.GetDigitHeight(), 4.0f * C.Sy, cTol);
        EXPECT_NEAR(S.GetDigitWidth(), 2.4f * C.Sx, cTol);
        EXPECT_EQ(S.GetbItalic(), C.bItalic);
        EXPECT_NEAR(S.GetOctaveDotSize(), 1.0f * std::sqrt(C.Sx * C.Sy), cTol);
        const float UnderlineScale = C.bUnderlinesKept ? 1.0f : C.Sy;
        EXPECT_NEAR(S.GetUnderLineHeight(), N.GetUnderLineHeight() * UnderlineScale, cTol);
        EXPECT_NEAR(S.GetUnderLine_Digit_Gap(), N.GetUnderLine_Digit_Gap() * UnderlineScale, cTol);
        // Kept as coefficients: the accidental's shape and place, dot and dash placement.
        EXPECT_FLOAT_EQ(S.AccidentalWHRatio, N.AccidentalWHRatio);
        EXPECT_FLOAT_EQ(S.AccidentalPosCoef.X, N.AccidentalPosCoef.X);
        EXPECT_FLOAT_EQ(S.RightDotPosCoef.Y, N.RightDotPosCoef.Y);
        EXPECT_FLOAT_EQ(S.RightLinesGapCoef, N.RightLinesGapCoef);
        EXPECT_FLOAT_EQ(S.OctaveDotHigh_Digit_GapCoef, N.OctaveDotHigh_Digit_GapCoef);
    }
    // Small notes are upright when the option says so.
    Options().bSubStyleSmallSizeIsItalic = false;
    UpdatePureNoteStyles();
    EXPECT_FALSE(Style(nssSmallSize).GetbItalic());
    EXPECT_TRUE(Style(nssItalicSmallSize).GetbItalic());
}

TEST_F(NoteStyleTest, ChordStyleFollowsTheChordOption)
{
    UpdatePureNoteStyles();
    EXPECT_EQ(GetPureNoteStylePtr_Chord(2), GetPureNoteStylePtr(2, nssZip));
    Options().Param_Chord.NoteSubStyle = nssSmallSize;
    EXPECT_EQ(GetPureNoteStylePtr_Chord(5), GetPureNoteStylePtr(5, nssSmallSize));
}

TEST_F(NoteStyleTest, IndexOutOfRangeIsAProgrammingFault)
{
    UpdatePureNoteStyles();
    TrecNbx4NoteStyleIndex I;
    EXPECT_TRUE(I.IsValid());
    EXPECT_EQ(I.MainStyle, 0);
    EXPECT_EQ(I.SubStyle, nssNormal);
    EXPECT_EQ(I.GetStylePtr(), GetPureNoteStylePtr(0, nssNormal));
    EXPECT_NEAR(I.GetDigitSize().Width, 2.4f, cTol);

    I = TrecNbx4NoteStyleIndex::Create(7, nssItalicGrace);
    EXPECT_TRUE(I.IsValid());
    EXPECT_EQ(I.GetStylePtr(), GetPureNoteStylePtr(7, nssItalicGrace));

    const TrecNbx4NoteStyleIndex Bad[] = {
        TrecNbx4NoteStyleIndex::Create(8, nssNormal),
        TrecNbx4NoteStyleIndex::Create(0, static_cast<TNbx4NoteSubStyle>(8)),
    };
    for (const TrecNbx4NoteStyleIndex &B : Bad) {
        EXPECT_FALSE(B.IsValid());
        try {
            GetPureNoteStylePtr(B);
            ADD_FAILURE() << "no fault raised";
        } catch (const ENbx4Error &E) {
            EXPECT_STREQ(E.what(), "GetPureNoteStylePtr Assert Failure.");
        }
    }
    I.SetToDefault();
    EXPECT_EQ(I, TrecNbx4NoteStyleIndex::Create(0, nssNormal));
    EXPECT_EQ(sizeof(TrecNbx4NoteStyleIndex), 2u);
}

} // namespace

} // namespace NoteStyleTest_cpp
