// Measures and meters: note lengths with tuplets, the cut into measures with their meters and DV
// sums, full beats, the measure and meter queries, bar numbers, beat positions on the page and the
// run of notes a rhythm-pattern command takes.

#include "BufferTestSupport.h"

#include "Nbx4.Symbol.Note.h"

#include <vector>

namespace MeasureTest_cpp {

namespace {

std::vector<float> NoteDVs(const TNbx4SimpleBuffer &B)
{
    std::vector<float> R;
    for (int32_t i = 0; i < B.Basic_GetCount(); ++i)
        if (B.Basic_IsNote(i)) R.push_back(B.Basic_GetSymbol(i)->GetDV());
    return R;
}

std::vector<TRkRange> MeasureRanges(const TNbx4SimpleBuffer &B)
{
    std::vector<TRkRange> R;
    for (const TrecNbx4MeasureInfoItem &M : B.MeasureInfoArray) R.push_back(M.BasicIndexRange);
    return R;
}

TrecNbx4Meter M(int32_t AFenZi, int32_t AFenMu)
{
    return TrecNbx4Meter::Create(AFenZi, AFenMu);
}

void ExpectMeter(const TrecNbx4Meter &AActual, const TrecNbx4Meter &AExpected, const char *AWhat)
{
    EXPECT_TRUE(AActual.Equal(AExpected)) << AWhat << ": " << AActual.FenZi << "/" << AActual.FenMu << " <> "
                                          << AExpected.FenZi << "/" << AExpected.FenMu;
}

} // namespace

// ---- Note lengths -------------------------------------------------------------------------------------

TEST_F(BufferTest, TupletsShareTheTimeOfTheirSpan)
{
    const float T = 1.0f / 3.0f;
    const struct
    {
        const char16_t *Melody;
        std::vector<float> DVs;
    } Cases[] = {
        {u"1 2_ 3. | 4-", {1.0f, 0.5f, 1.5f, 2.0f}},
        {u"{(3}1_ 2_ 3_) 4", {T, T, T, 1.0f}}, // a triplet of eighths fills a quarter
        {u"{(3:2}1 2 3)", {2 * T, 2 * T, 2 * T}}, // three quarters in the time of two
        {u"{(3:2}1- 2)", {4 * T, 2 * T}},
        {u"{(3}1 2_ 3_)", {2 * T, T, T}},
        {u"{(2}1 2)", {1.0f, 1.0f}},
        {u"{(5}1__ 2__ 3__ 4__ 5__)", {0.2f, 0.2f, 0.2f, 0.2f, 0.2f}},
        {u"{(6}1_ 2_ 3_ 4_ 5_ 6_)", {T, T, T, T, T, T}},
        {u"{(9}1__ 2__ 3__ 4__ 5__ 6__ 7__ 1__ 2__)", std::vector<float>(9, 2.0f / 9.0f)},
        {u"(1 2)", {1.0f, 1.0f}}, // a slur changes nothing
        // A tuplet of one keeps the plain lengths, unless a span is written.
        {u"{(1}1 2)", {1.0f, 1.0f}},
        {u"{(1}1_ 2_)", {0.5f, 0.5f}},
        {u"{(1:2}1 2)", {2.0f, 2.0f}},
        // A negative span counts as none.
        {u"{(3:-2}1 2 3)", {2 * T, 2 * T, 2 * T}},
        {u"{(3:0}1_ 2_ 3_)", {T, T, T}},
    };
    for (const auto &C : Cases) {
        const QString Melody = QString::fromUtf16(C.Melody);
        const std::vector<float> DVs = NoteDVs(*BuildMelody(Melody));
        ASSERT_EQ(DVs.size(), C.DVs.size()) << Melody.toStdString();
        for (std::size_t i = 0; i < DVs.size(); ++i)
            EXPECT_FLOAT_EQ(DVs[i], C.DVs[i]) << Melody.toStdString() << " " << i;
    }
}

// The length mends a negative span and a tuplet of one; the arc keeps both as written, so that the
// text written back from it is the text read.
TEST_F(BufferTest, MendedTupletValuesStayAsWrittenInTheArc)
{
    const auto Negative = BuildMelody(u"{(3:-2}1 2 3)"_qs);
    ASSERT_EQ(Negative->ArcInfoArray.size(), 1u);
    EXPECT_EQ(Negative->ArcInfoArray[0].ABCInfo.Duration, -2);
    EXPECT_EQ(Negative->ArcInfoArray[0].ABCInfo.ToABCText_ArcStarting(), u"{(3:-2}"_qs);

    const auto One = BuildMelody(u"{(1}1 2)"_qs);
    ASSERT_EQ(One->ArcInfoArray.size(), 1u);
    EXPECT_EQ(One->ArcInfoArray[0].ABCInfo.TupletNumber, 1);
    EXPECT_EQ(One->ArcInfoArray[0].ABCInfo.ToABCText_ArcStarting(), u"{(1}"_qs);
}

TEST_F(BufferTest, SymbolsOtherThanNotesHaveNoLength)
{
    const auto B = BuildMelody(u"3/4 ( 1 ) | $"_qs);
    for (int32_t i = 0; i < B->Basic_GetCount(); ++i)
        if (!B->Basic_IsNote(i)) EXPECT_EQ(B->Basic_GetSymbol(i)->GetDV(), 0.0f) << i;
}

// ---- The cut into measures -----------------------------------------------------------------------------

TEST_F(BufferTest, BarlinesAndReturnsCutTheMelodyIntoMeasures)
{
    const struct
    {
        const char16_t *Melody;
        std::vector<TRkRange> Measures;
    } Cases[] = {
        {u"1 2 3", {TRkRange::Create2(0, 2)}},
        {u"1 2 |", {TRkRange::Create2(0, 2)}},
        // A leading barline belongs to the first measure.
        {u"| 1 2 3 4 | 5 6 7 1 |", {TRkRange::Create2(0, 5), TRkRange::Create2(6, 10)}},
        // A Return lies in no measure, and one right after a barline makes no empty measure.
        {u"| 1 2 3 4 | $ 5 6 7 1 |", {TRkRange::Create2(0, 5), TRkRange::Create2(7, 11)}},
        {u"1 2 $ 3 4", {TRkRange::Create2(0, 1), TRkRange::Create2(3, 4)}},
        {u"$ 1 2 $", {TRkRange::Create2(1, 2)}},
        {u"1 2 | $", {TRkRange::Create2(0, 2)}},
        // A second barline in a row opens the next measure.
        {u"1 | | 2", {TRkRange::Create2(0, 1), TRkRange::Create2(2, 3)}},
    };
    for (const auto &C : Cases) {
        const QString Melody = QString::fromUtf16(C.Melody);
        EXPECT_EQ(MeasureRanges(*BuildMelody(Melody)), C.Measures) << Melody.toStdString();
    }
    EXPECT_TRUE(BuildMelody(QString())->Measure_IsEmpty());
}

// A pickup bar, a line break, a meter change, repeats and first and second endings.
TEST_F(BufferTest, MeasuresOfASong)
{
    const auto B = BuildMelody(u"2/4 5_ 6_ |: 1 2 | 3- | $ 4 3 | 2 1 |[1 7 6 :|[2 2 5 || 3/4 1 2 3 | 5- 3 | 1-- |]"_qs);
    const struct
    {
        int32_t First, Last;
        TrecNbx4Meter Meter;
        float DVSum;
        bool bDVError;
    } Measures[] = {
        {0, 3, M(2, 4), 1.0f, true}, // the pickup
        {4, 6, M(2, 4), 2.0f, false},
        {7, 8, M(2, 4), 2.0f, false},
        {10, 12, M(2, 4), 2.0f, false},
        {13, 15, M(2, 4), 2.0f, false},
        {16, 18, M(2, 4), 2.0f, false},
        {19, 21, M(2, 4), 2.0f, false},
        {22, 26, M(3, 4), 3.0f, false},
        {27, 29, M(3, 4), 3.0f, false},
        {30, 31, M(3, 4), 3.0f, false},
    };
    ASSERT_EQ(B->Measure_GetCount(), int32_t(std::size(Measures)));
    for (int32_t m = 0; m < B->Measure_GetCount(); ++m) {
        const auto &E = Measures[m];
        EXPECT_EQ(B->Measure_GetBasicIndexRange(m), TRkRange::Create2(E.First, E.Last)) << m;
        ExpectMeter(B->Measure_GetMeter(m), E.Meter, "meter");
        EXPECT_FLOAT_EQ(B->Measure_GetDVSum(m), E.DVSum) << m;
        EXPECT_EQ(B->Measure_IsWithDVError(m), E.bDVError) << m;
        EXPECT_EQ(B->GetBarNumberOfMeasure(m), QString::number(m + 1));
    }
    EXPECT_TRUE(B->Basic_IsReturn(9));
    EXPECT_EQ(B->GetMeasureIndexFromBasicIndex(9), -1);
    ExpectMeter(B->GetMeterFromBasicIndex(9), M(2, 4), "the Return takes the meter before it");
}

TEST_F(BufferTest, FullBeatsFollowTheBeatUnitOfTheMeter)
{
    // 4/4: beats on every quarter.
    const auto Four = BuildMelody(u"1 2 3_ 4_ 5 |"_qs);
    const bool Before44[] = {true, true, true, false, true};
    const bool After44[] = {true, true, false, true, true};
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(Four->Basic_GetSymbol(i)->CalcInfo.DV.bAtFullBeat_Before, Before44[i]) << i;
        EXPECT_EQ(Four->Basic_GetSymbol(i)->CalcInfo.DV.bAtFullBeat_After, After44[i]) << i;
    }
    EXPECT_FLOAT_EQ(Four->GetBeatPos(3), 2.5f);
    EXPECT_FLOAT_EQ(Four->Basic_GetSymbol(3)->CalcInfo.DV.DVSumWithinMeasure_After, 3.0f);

    // 6/8: beats on dotted quarters, at 0 and 1.5.
    const auto Six = BuildMelody(u"6/8 1_ 2_ 3_ 4_ 5_ 6_ | 1_"_qs);
    const bool Before68[] = {true, false, false, true, false, false};
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(Six->Basic_GetSymbol(i + 1)->CalcInfo.DV.bAtFullBeat_Before, Before68[i]) << i;
    EXPECT_FLOAT_EQ(Six->GetBeatPos(8), 0.0f); // a new measure starts at 0

    EXPECT_FALSE(Four->_IsAtFullBeatPos(M(4, 4), -1.0f));
    EXPECT_TRUE(Four->_IsAtFullBeatPos(M(3, 8), 3.0f));
    EXPECT_TRUE(Four->_IsAtFullBeatPos(M(4, 4), 2.995f));
}

// ---- Measure and meter queries --------------------------------------------------------------------------

TEST_F(BufferTest, MeasureQueries)
{
    // Measures: 0 = (0..1) a meter only, 1 = (2..4), 2 = (5..7), 3 = (8..9) a meter only.
    const auto B = BuildMelody(u"2/4 | 1 2 | 3 4 | 2/4 |"_qs);
    ASSERT_EQ(B->Measure_GetCount(), 4);
    EXPECT_FALSE(B->Measure_HasNote(0));
    EXPECT_TRUE(B->Measure_IsFirst_HasNote(1));
    EXPECT_FALSE(B->Measure_IsFirst_HasNote(2));
    EXPECT_TRUE(B->Measure_IsLast_HasNote(2));
    EXPECT_FALSE(B->Measure_IsLast_HasNote(3));
    EXPECT_TRUE(B->Measure_IsFirstOrLast_HasNote(2));
    EXPECT_EQ(B->Measure_GetFirstNote(2), 5);
    EXPECT_EQ(B->Measure_GetFirstNote(3), -1);
    EXPECT_EQ(B->Measure_GetBasicIndexRange_NoBarline(1), TRkRange::Create2(2, 3));
    EXPECT_EQ(B->Basic_GetNoteIndexAtMeasure(6), 1);
    EXPECT_EQ(B->Basic_GetNoteIndexAtMeasure(5), 0);
    EXPECT_EQ(B->Basic_GetNoteIndexAtMeasure(4), -1);
    EXPECT_EQ(B->MeasureRange_GetBasicIndexRange(TRkRange::Create2(1, 2)), TRkRange::Create2(2, 7));
    EXPECT_EQ(B->GetMeasureRangeFromBasicIndexRange(TRkRange::Create2(3, 6)), TRkRange::Create2(1, 2));

    // Bad indexes answer their none values.
    for (int32_t Bad : {-1, 4}) {
        EXPECT_FALSE(B->Measure_HasNote(Bad));
        EXPECT_EQ(B->Measure_GetDVSum(Bad), 0.0f);
        ExpectMeter(B->Measure_GetMeter(Bad), M(0, 0), "bad measure");
        EXPECT_FALSE(B->Measure_IsWithDVError(Bad));
        EXPECT_TRUE(B->GetBarNumberOfMeasure(Bad).isEmpty());
        EXPECT_FALSE(B->Measure_GetBasicIndexRange_NoBarline(Bad).IsValid());
    }
    EXPECT_FALSE(B->Measure_CheckIndex(TRkRange::Create2(2, 4)));
    EXPECT_FALSE(B->MeasureRange_GetBasicIndexRange(TRkRange::Create(1, 0)).IsValid());

    // Returns at the ends of a range are dropped before its measures are looked up.
    const auto R = BuildMelody(u"| 1 2 3 4 | $ 5 6 7 1 |"_qs);
    EXPECT_EQ(R->GetMeasureRangeFromBasicIndexRange(TRkRange::Create2(5, 7)), TRkRange::Create2(0, 1));
    EXPECT_EQ(R->GetMeasureRangeFromBasicIndexRange(TRkRange::Create2(6, 8)), TRkRange::Create2(1, 1));
    EXPECT_FALSE(R->GetMeasureRangeFromBasicIndexRange(TRkRange::Create2(6, 6)).IsValid());
}

TEST_F(BufferTest, MetersOfMeasuresAndOfSymbolsBetweenThem)
{
    // Without a meter in the title block or the melody the score counts in 4/4.
    const auto B = BuildMelody(u"1 2 | 3/4 3 4 5 | $ 6"_qs);
    ExpectMeter(B->Measure_GetMeter(0), M(4, 4), "measure 0");
    ExpectMeter(B->Measure_GetMeter(1), M(3, 4), "measure 1");
    ExpectMeter(B->Measure_GetMeter(2), M(3, 4), "measure 2");
    ExpectMeter(B->GetMeterFromBasicIndex(1), M(4, 4), "in measure 0");
    ExpectMeter(B->GetMeterFromBasicIndex(8), M(3, 4), "the Return");
    ExpectMeter(B->GetMeterFromMeasureIndex_ByScan(M(2, 4), 1), M(3, 4), "scan of measure 1");
    ExpectMeter(B->GetMeterFromMeasureIndex_ByScan(M(2, 4), 0), M(2, 4), "scan of measure 0");
    B->InternalStatus.Selection.InitializeToEmpty(5, false);
    ExpectMeter(B->GetMeterForCaretPos(), M(3, 4), "at the caret");
    ExpectMeter(BuildMelody(QString())->GetMeterFromBasicIndex(0), M(4, 4), "an empty score");
    ExpectMeter(BuildMelody(u"$ 1"_qs)->GetMeterFromBasicIndex(0), M(4, 4), "a Return before every measure");
}

// A caret on the barline closing a measure stands before the next one, except at the end of a line.
TEST_F(BufferTest, ACaretOnABarlineBelongsToTheNextMeasure)
{
    const auto B = BuildMelody(u"| 1 1 | 2 2 | 3 3 |"_qs);
    LayOutOneLine(*B);
    const struct
    {
        int32_t Caret, Measure;
    } Cases[] = {{0, 0}, {1, 0}, {3, 1}, {4, 1}, {6, 2}, {7, 2}, {9, 2}};
    for (const auto &C : Cases) {
        B->InternalStatus.Selection.InitializeToEmpty(C.Caret, false);
        EXPECT_EQ(B->GetMeasureIndexOfCaret(), C.Measure) << C.Caret;
    }
    B->InternalStatus.Selection.InitializeToEmpty(6, true);
    EXPECT_EQ(B->GetBarNumberOfCaretMeasure(), u"3"_qs);
    EXPECT_TRUE(B->Measure_IsAtLineStart(0));
    EXPECT_FALSE(B->Measure_IsAtLineStart(1));
    EXPECT_TRUE(B->MeasureRange_AtSameLine(TRkRange::Create2(0, 2)));
    EXPECT_EQ(B->GetLineIndexFromMeasureIndex(2), 0);
}

TEST_F(BufferTest, ATemporaryVoiceStartsAtTheNotesBeatInEighths)
{
    const auto B = BuildMelody(u"3/4 1 2__ 3 |"_qs);
    TrecNbx4Meter Meter;
    int32_t Eighths = -1;
    B->GetInitMeterAndInitBeatPosForAddAttachBranch_FromBasicIndex(2, Meter, Eighths);
    ExpectMeter(Meter, M(3, 4), "note 2");
    EXPECT_EQ(Eighths, 2);
    B->GetInitMeterAndInitBeatPosForAddAttachBranch_FromBasicIndex(3, Meter, Eighths);
    EXPECT_EQ(Eighths, 2); // beat 1.25 is 2.5 eighths, a half rounds to even
    B->GetInitMeterAndInitBeatPosForAddAttachBranch_FromBasicIndex(4, Meter, Eighths);
    ExpectMeter(Meter, M(0, 0), "a barline");
    EXPECT_EQ(Eighths, 0);

    B->InternalStatus.Selection.InitializeToEmpty(3, false);
    B->GetInitMeterAndInitBeatPosForAddAttachBranch(Meter, Eighths);
    EXPECT_EQ(Eighths, 2);
    B->InternalStatus.Highlight.BasicIndex = 1;
    B->GetInitMeterAndInitBeatPosForAddAttachBranch(Meter, Eighths);
    ExpectMeter(Meter, M(3, 4), "the highlighted note");
    EXPECT_EQ(Eighths, 0);
    B->InternalStatus.Highlight.BasicIndex = 4;
    B->GetInitMeterAndInitBeatPosForAddAttachBranch(Meter, Eighths);
    ExpectMeter(Meter, M(0, 0), "a highlighted barline");
}

// ---- Positions and bar numbers -------------------------------------------------------------------------

TEST_F(BufferTest, BeatPositionsFallOnTheNoteOrItsRightLines)
{
    const auto B = BuildMelody(u"1- 2 |"_qs);
    LayOutOneLine(*B, 10.0f, 10.0f);
    const auto *Half = static_cast<const TNbx4SymbolNote *>(B->Basic_GetSymbol(0));
    const TNbx4Symbol *Last = B->Basic_GetSymbol(1);
    EXPECT_FLOAT_EQ(B->GetPagePosXFromBeatPos(0, 0.0f), 10.0f);
    EXPECT_FLOAT_EQ(B->GetPagePosXFromBeatPos(0, 1.0f), 10.0f + Half->GetRighlineOffsetX(0));
    EXPECT_FLOAT_EQ(B->GetPagePosXFromBeatPos(0, 2.0f), 20.0f);
    EXPECT_FLOAT_EQ(B->GetPagePosXFromBeatPos(0, 3.0f), 20.0f + Last->AW());
    EXPECT_FLOAT_EQ(B->GetPagePosXFromBeatPos(0, 5.0f), 20.0f + Last->AW());
    EXPECT_EQ(B->GetPagePosXFromBeatPos(0, -0.5f), 0.0f);
    EXPECT_EQ(B->GetPagePosXFromBeatPos(1, 0.0f), 0.0f);
}

TEST_F(BufferTest, BarNumbersCountMeasuresFromOne)
{
    const auto B = BuildMelody(u"1 | 2 | 3 | 4 | 5 | 6"_qs);
    EXPECT_EQ(B->GetBarNumberOfMeasure(4), u"5"_qs);
    EXPECT_EQ(B->GetBarNumberOfMeasure(5), u"6"_qs);
}

// ---- Rhythm-pattern runs -------------------------------------------------------------------------------

namespace {

// A catalogue of two patterns for the quarter beat: two eighths, and an eighth and two sixteenths.
TNbx4SimpleBuffer::TNbx4DVGroupCatalogueLookup SmallCatalogue()
{
    TNbx4SimpleBuffer::TNbx4DVGroupCatalogueLookup C;
    C.GetMinNoteCount = [](TNbx4UCDV AUCDV) { return AUCDV == dvgiuc4th ? 2 : 999; };
    C.GetMaxNoteCount = [](TNbx4UCDV AUCDV) { return AUCDV == dvgiuc4th ? 8 : 0; };
    C.IndexOf_Invert = [](TNbx4UCDV AUCDV, const TNbx4DurationArray &ADurations) {
        const TNbx4DurationArray Forward(ADurations.rbegin(), ADurations.rend());
        if (AUCDV != dvgiuc4th) return -1;
        if (Forward == TNbx4DurationArray {sd8th, sd8th}) return 0;
        if (Forward == TNbx4DurationArray {sd8th, sd16th, sd16th}) return 1;
        return -1;
    };
    return C;
}

} // namespace

TEST_F(BufferTest, ARhythmPatternRunIsAPatternEndingAtTheNote)
{
    const auto C = SmallCatalogue();
    const auto B = BuildMelody(u"1 2 3_ 4__ 5__ 6_ 7_ | 1 2_ 3_ 4_"_qs);
    EXPECT_EQ(B->GetNoteRangeForDVGroup_from(4, true, true, C), TRkRange::Create2(2, 4));
    EXPECT_EQ(B->GetNoteRangeForDVGroup_from(6, true, true, C), TRkRange::Create2(5, 6));
    // The pattern 2_ 3_ starts off the beat: dropped, and the notes are no quarters to fall back on.
    EXPECT_FALSE(B->GetNoteRangeForDVGroup_from(11, true, true, C).IsValid());
    EXPECT_EQ(B->GetNoteRangeForDVGroup_from(11, true, false, C), TRkRange::Create2(10, 11));
    EXPECT_FALSE(B->GetNoteRangeForDVGroup_from(7, true, true, C).IsValid()); // a barline
    EXPECT_FALSE(B->GetNoteRangeForDVGroup_from(-1, true, true, C).IsValid());
}

// Without a pattern the run is made of the notes typed in a row, as the editor window counts them.
TEST_F(BufferTest, WithoutAPatternTheRunIsTheNotesTypedInARow)
{
    const auto C = SmallCatalogue();
    const auto B = BuildMelody(u"1 2 3 4 5"_qs);
    const struct
    {
        int32_t Typed;
        TRkRange Run;
    } Cases[] = {
        {0, TRkRange::Invalid()},
        {1, TRkRange::Invalid()}, // fewer notes than any pattern has
        {2, TRkRange::Create2(3, 4)},
        {3, TRkRange::Create2(2, 4)},
        {4, TRkRange::Create2(1, 4)},
        {9, TRkRange::Create2(0, 4)},
    };
    for (const auto &Case : Cases) {
        Fakes.MainWindow.NoteCountTypedInRow = Case.Typed;
        EXPECT_EQ(B->GetNoteRangeForDVGroup_from(4, true, false, C), Case.Run) << Case.Typed;
    }
    // Only plain quarters when asked; the walk stops at the first other note.
    const auto Mixed = BuildMelody(u"1 2. 3 4"_qs);
    Fakes.MainWindow.NoteCountTypedInRow = 4;
    EXPECT_EQ(Mixed->GetNoteRangeForDVGroup_from(3, true, false, C), TRkRange::Create2(2, 3));
    EXPECT_EQ(Mixed->GetNoteRangeForDVGroup_from(3, false, false, C), TRkRange::Create2(0, 3));
    // The run must start on a beat when asked: the quarters 3 4 start on 2.5.
    EXPECT_FALSE(Mixed->GetNoteRangeForDVGroup_from(3, true, true, C).IsValid());
}

TEST_F(BufferTest, PatternsAreLookedUpOnlyWhenTheRunTimeOptionAsks)
{
    const auto C = SmallCatalogue();
    const auto B = BuildMelody(u"1 2_ 3_"_qs);
    Fakes.MainWindow.NoteCountTypedInRow = 0;
    EXPECT_EQ(B->GetNoteRangeForDVGroup_from(2, true, true, C), TRkRange::Create2(1, 2));
    Nbx4Globals().RuntimeOptions.bDVGroupNoteRange = false;
    EXPECT_FALSE(B->GetNoteRangeForDVGroup_from(2, true, true, C).IsValid());
    Fakes.MainWindow.NoteCountTypedInRow = 2;
    EXPECT_EQ(B->GetNoteRangeForDVGroup_from(2, false, true, C), TRkRange::Create2(1, 2));
}

TEST_F(BufferTest, ASelectionOfNotesIsTheRunAsItIs)
{
    const auto B = BuildMelody(u"1 2 | 3"_qs);
    B->InternalStatus.Selection.Initialize(
        TrecNbx4CaretPos_Index::Create(0, false), TrecNbx4CaretPos_Index::Create(1, true));
    EXPECT_EQ(B->GetNoteRangeForDVGroup_CaretOrSelection(true, true), TRkRange::Create2(0, 1));
    B->InternalStatus.Selection.Initialize(
        TrecNbx4CaretPos_Index::Create(0, false), TrecNbx4CaretPos_Index::Create(2, true));
    EXPECT_FALSE(B->GetNoteRangeForDVGroup_CaretOrSelection(true, true).IsValid());
}

} // namespace MeasureTest_cpp
