// The automatic advance-width coefficients: the decision tree on hand-made spacing inputs, and the
// coefficients a built score gets (locked symbols, the note before an accompaniment end marker).

#include "BufferTestSupport.h"

#include "MyUtils.Math.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Symbol.Common.HorzSpacing.h"

namespace LayoutAWCoefTest_cpp {

namespace {

TrecNbx4DocOptions &Options()
{
    return Nbx4Globals().DocOptions;
}

// A note and what follows it, in digit widths of 1 mm so that widths read as coefficients.
TrecNbx4HorzSpacingInfoForGetAW NoteInfo(TNbx4Duration ADuration, TNbx4SymbolType ANext, float ARightWidth = 0.5f,
    float ANextLeftWidth = 0.5f, bool bNextLeftExtra = false, bool bFullBeat = false,
    TNbx4Duration ANextDuration = sd4th)
{
    TrecNbx4HorzSpacingInfoForGetAW I;
    I.ThisSymbol_Type = sbstNote;
    I.ThisSymbol_Duration = ADuration;
    I.ThisSymbol_DV = DurationToDV(ADuration);
    I.ThisSymbol_RightWidth = ARightWidth;
    I.ThisSymbol_DigitWidth = 1.0f;
    I.ThisSymbol_bAtFullBeat_After = bFullBeat;
    I.ThisSymbol_WithRightlineAndRightlineSpacingIsNotLocked = DurationWithRightLine(ADuration);
    I.NextSymbol_Type = ANext;
    I.NextSymbol_Duration = ANext == sbstNote ? ANextDuration : sdNone;
    I.NextSymbol_LeftWidth = ANextLeftWidth;
    I.NextSymbol_bWithLeftExtra = bNextLeftExtra;
    return I;
}

class LayoutAWCoefTest : public BufferTest
{
protected:
    std::unique_ptr<TNbx4SimpleBuffer> B;

    void SetUp() override
    {
        BufferTest::SetUp();
        B = BuildMelody(QString());
        // The build set the default options; the cases change them from there.
        Options().Param_HorzSpacing_Gap.SetToDefault();
        Options().Param_HorzSpacing_AW.SetToDefault();
    }
    float h(TNbx4Duration ADuration) const { return B->_GetAWCoefFromDV(DurationToDV(ADuration)); }
};

} // namespace

TEST_F(LayoutAWCoefTest, NothingAndReturnsTakeNoRoom)
{
    TrecNbx4HorzSpacingInfoForGetAW I;
    EXPECT_EQ(B->_AutoGetAWCoef(I), 0.0f);
    I.ThisSymbol_Type = sbstReturn;
    I.ThisSymbol_RightWidth = 3.0f;
    I.ThisSymbol_DigitWidth = 1.0f;
    EXPECT_EQ(B->_AutoGetAWCoef(I), 0.0f);
}

// The last symbol of the score or of a paragraph gets only the room it needs itself: its right width,
// and for a note at least its duration's coefficient.
TEST_F(LayoutAWCoefTest, TheLastSymbolTakesItsNoGapWidthANoteAtLeastItsDuration)
{
    for (TNbx4SymbolType Next : {sbstNone, sbstReturn}) {
        EXPECT_FLOAT_EQ(B->_AutoGetAWCoef(NoteInfo(sd4th, Next, 0.5f)), h(sd4th));
        EXPECT_FLOAT_EQ(B->_AutoGetAWCoef(NoteInfo(sd4th, Next, 4.0f)), 4.0f);
        TrecNbx4HorzSpacingInfoForGetAW Barline = NoteInfo(sdNone, Next, 0.7f);
        Barline.ThisSymbol_Type = sbstBarline;
        EXPECT_FLOAT_EQ(B->_AutoGetAWCoef(Barline), 0.7f);
    }
}

// With Note_Note 1.0 a note before a note with an accidental or grace notes uses a gap of 0.6, and so
// do the beat gaps.
TEST_F(LayoutAWCoefTest, ALeftExtraOnTheNextNoteTakesSixTenthsOfEveryNoteGap)
{
    Options().Param_HorzSpacing_Gap.Note_Note = 1.0f;
    const float n = 1.0f; // right width 0.5 + next left width 0.5
    EXPECT_FLOAT_EQ(B->_AutoGetAWCoef(NoteInfo(sd16th, sbstNote, 0.5f, 0.5f, true)), n + 0.6f);
    EXPECT_FLOAT_EQ(B->_AutoGetAWCoef(NoteInfo(sd16th, sbstNote, 0.5f, 0.5f, false)), n + 1.0f);
    // On a full beat the beat gap counts, also shrunk.
    Options().Param_HorzSpacing_Gap.Note_Note_FullBeat = 2.0f;
    EXPECT_FLOAT_EQ(B->_AutoGetAWCoef(NoteInfo(sd16th, sbstNote, 0.5f, 0.5f, true, true)), n + 1.2f);
}

TEST_F(LayoutAWCoefTest, BeatGapsWidenTheNoteGapBeforeAFullBeatAndBeforeAQuarter)
{
    const TrecNbx4DocOptionsParam_HorzSpacing_MinGapCoef &G = Options().Param_HorzSpacing_Gap;
    const float n = 1.0f;
    // A sixteenth (h 1.3) before a full beat: the full-beat gap 1.0.
    EXPECT_FLOAT_EQ(B->_AutoGetAWCoef(NoteInfo(sd16th, sbstNote, 0.5f, 0.5f, false, true)), n + G.Note_Note_FullBeat);
    // Inside a beat, before a note without underlines: the 0.7 gap.
    EXPECT_FLOAT_EQ(B->_AutoGetAWCoef(NoteInfo(sd16th, sbstNote, 0.5f, 0.5f, false, false, sd4th)),
        n + G.Note_Note_NonFullBeat_To4th);
    // Inside a beat before an underlined note: only the duration's coefficient.
    EXPECT_FLOAT_EQ(B->_AutoGetAWCoef(NoteInfo(sd16th, sbstNote, 0.5f, 0.5f, false, false, sd16th)), h(sd16th));
}

// With a fully linear rule the duration alone decides beside the plain note gap.
TEST_F(LayoutAWCoefTest, TheLinearRuleKeepsTheNoteGapAndNoBeatGap)
{
    Options().Param_HorzSpacing_AW.PowerFactor = 1.0f;
    Options().Param_HorzSpacing_Gap.Note_Note = 1.0f;
    Options().Param_HorzSpacing_Gap.Note_Note_FullBeat = 5.0f;
    ASSERT_TRUE(Options().Param_HorzSpacing_AW.IsFullLinear());
    const float n = 1.0f;
    // max(n + Note_Note, h): the gap wins for a sixteenth, the duration for a half note's value.
    EXPECT_FLOAT_EQ(B->_AutoGetAWCoef(NoteInfo(sd16th, sbstNote, 0.5f, 0.5f, false, true)), n + 1.0f);
    EXPECT_FLOAT_EQ(B->_AutoGetAWCoef(NoteInfo(sd4thDot, sbstNote, 0.5f, 0.5f, false, true)), h(sd4thDot));
    // On equality the value named first (n + Note_Note) stands.
    Options().Param_HorzSpacing_Gap.Note_Note = h(sd16th) - n;
    EXPECT_EQ(B->_AutoGetAWCoef(NoteInfo(sd16th, sbstNote, 0.5f, 0.5f, false, true)), n + (h(sd16th) - n));
}

// Dashes share the room of the note: every dash and the gap after the last take the note gap, half a
// dash and the next symbol's left width.
TEST_F(LayoutAWCoefTest, ANoteWithDashesSpacesEveryDash)
{
    Options().Param_HorzSpacing_Gap.Note_Note = 1.0f;
    Options().Param_HorzSpacing_Gap.Note_Note_FullBeat = 0.0f;
    Options().Param_HorzSpacing_Gap.Note_Note_NonFullBeat_To4th = 0.0f;
    TrecNbx4HorzSpacingInfoForGetAW I = NoteInfo(sd2thDot, sbstNote, 0.5f, 0.5f); // two dashes
    const float HalfDash = GetPureNoteStylePtr(I.ThisSymbol_NoteStyleIndex)->GetRightLineWidth() / 2.0f;
    const float x = 3.0f * (1.0f + HalfDash + 0.5f);
    EXPECT_FLOAT_EQ(B->_AutoGetAWCoef(I), std::max(x, 1.0f));
    // A locked dash spacing leaves the plain rule.
    I.ThisSymbol_WithRightlineAndRightlineSpacingIsNotLocked = false;
    EXPECT_FLOAT_EQ(B->_AutoGetAWCoef(I), std::max(1.0f + 1.0f, h(sd2thDot)));
}

// The barline gap is fixed by default: a note before a barline gets exactly its no-gap width plus
// Note_Barline however long it is, unless it has dashes.
TEST_F(LayoutAWCoefTest, TheFixedNoteBarlineGapIgnoresTheDuration)
{
    const float n = 1.0f;
    const float Gap = Options().Param_HorzSpacing_Gap.Note_Barline;
    EXPECT_FLOAT_EQ(B->_AutoGetAWCoef(NoteInfo(sd4thDot, sbstBarline)), n + Gap);
    EXPECT_GT(h(sd4thDot), n + Gap);
    // With dashes the duration wins when it is longer.
    EXPECT_FLOAT_EQ(B->_AutoGetAWCoef(NoteInfo(sd1th, sbstBarline)), h(sd1th));
    // Without the fixed gap the duration wins too.
    Options().Param_HorzSpacing_Gap.bNoteBarlineGapIsFixed = false;
    EXPECT_FLOAT_EQ(B->_AutoGetAWCoef(NoteInfo(sd4thDot, sbstBarline)), h(sd4thDot));
    EXPECT_FLOAT_EQ(B->_AutoGetAWCoef(NoteInfo(sd16th, sbstBarline)), n + Gap);
    // The linear rule drops the barline gap altogether.
    Options().Param_HorzSpacing_AW.PowerFactor = 1.0f;
    EXPECT_FLOAT_EQ(B->_AutoGetAWCoef(NoteInfo(sd4thDot, sbstBarline)), h(sd4thDot));
    EXPECT_FLOAT_EQ(B->_AutoGetAWCoef(NoteInfo(sd32th, sbstBarline, 1.5f, 0.5f)), 2.0f);
}

TEST_F(LayoutAWCoefTest, OtherNeighboursTakeTheOtherGap)
{
    const float Other = Options().Param_HorzSpacing_Gap.Note_Other;
    const float n = 1.0f;
    // A note before a meter: the gap alone, unless it has dashes or the next is an accompaniment marker.
    EXPECT_FLOAT_EQ(B->_AutoGetAWCoef(NoteInfo(sd4th, sbstMeter)), n + Other);
    EXPECT_FLOAT_EQ(B->_AutoGetAWCoef(NoteInfo(sd4th, sbstAccompMarker)), h(sd4th));
    EXPECT_FLOAT_EQ(B->_AutoGetAWCoef(NoteInfo(sd2th, sbstText)), h(sd2th));
    // A barline before a note takes the barline gap (shrunk before a left extra), before anything
    // else the other gap; so do meters, texts and markers.
    TrecNbx4HorzSpacingInfoForGetAW I = NoteInfo(sdNone, sbstNote, 0.5f, 0.5f, true);
    I.ThisSymbol_Type = sbstBarline;
    EXPECT_FLOAT_EQ(B->_AutoGetAWCoef(I), n + Options().Param_HorzSpacing_Gap.Note_Barline * 0.6f);
    I.NextSymbol_Type = sbstMeter;
    EXPECT_FLOAT_EQ(B->_AutoGetAWCoef(I), n + Other);
    I.ThisSymbol_Type = sbstText;
    I.NextSymbol_Type = sbstNote;
    EXPECT_FLOAT_EQ(B->_AutoGetAWCoef(I), n + Other);
}

} // namespace LayoutAWCoefTest_cpp
