// The note recorder: notes written at their place in the measure, and recordings of taps and notes
// transcribed into score text.

#include "MyUtils.MidiRecorder.h"

#include <gtest/gtest.h>

namespace MidiRecorderTest_cpp {

namespace {
TEST(MidiRecorderTest, PitchTextsOfMidiNotes)
{
    EXPECT_EQ(MidiNoteToABCPitch(60), QStringLiteral("1"));
    EXPECT_EQ(MidiNoteToABCPitch(72), QStringLiteral("1'"));
    EXPECT_EQ(MidiNoteToABCPitch(49), QStringLiteral("#1,"));
    EXPECT_EQ(MidiNoteToABCPitch(0), QStringLiteral("0"));
    EXPECT_EQ(MidiNoteToABCPitch(47), QStringLiteral("7,,"));
    EXPECT_EQ(MidiNoteToABCPitch(35), QStringLiteral("7,,,"));
    EXPECT_EQ(MidiNoteToABCPitch(96), QStringLiteral("1'''"));
    EXPECT_EQ(MidiNoteToABCPitch(108), QStringLiteral("1"));
}

TEST(MidiRecorderTest, NotesAreCutAtBeatsAndBarLinesAndEveryCutOfANoteIsTied)
{
    struct TCase
    {
        int32_t FenZi, FenMu, Note, N, P;
        const char16_t *Expected;
    } Cases[] = {
        {2, 4, 60, 12, 4, u"1.  |  "}, // a dotted quarter from the second eighth stays whole
        {4, 4, 60, 20, 0, u"(1-  1_)"}, // half and eighth, one tie over the beat gap
        {4, 4, 0, 16, 0, u"0 0  "}, // a long rest is two rests, never a dash
        {4, 4, 0, 32, 0, u"0 0 0 0  |  "},
        {4, 4, 60, 5, 0, u"(1_1___)"}, // five thirty-seconds: one note held, not struck twice
        {4, 4, 60, 7, 0, u"(1_(1__)1___)"},
        {4, 4, 61, 4, 6, u"(#1__  #1__)"}, // the tie opens before the sharp
        {4, 4, 62, 24, 8, u"2--  |  "},
        {4, 4, 62, 16, 24, u"(2  |  2)  "}, // over the bar line
        {6, 8, 64, 12, 0, u"3.  "},
        {2, 4, 60, 0, 0, u""}, // nothing to write
        {2, 4, 60, 4, 16, u""}, // outside the measure
    };
    for (const TCase &C : Cases) {
        TrecMidiRecordEventBuffer B;
        B.InitMeter_FenZi = C.FenZi;
        B.InitMeter_FenMu = C.FenMu;
        EXPECT_EQ(B.NoteToString(C.Note, C.N, C.P), QString::fromUtf16(C.Expected))
            << C.FenZi << "/" << C.FenMu << " note " << C.Note << " N " << C.N << " P " << C.P;
    }
}

// A recording in 2/4 by taps 500 ms apart (a measure lasts 1000 ms), notes held for 480 ms.
struct TNote
{
    float On;
    uint8_t Note;
};
TrecMidiRecordEventBuffer Record(const std::vector<float> &ATaps, const std::vector<TNote> &ANotes, float AEnd)
{
    TrecMidiRecordEventBuffer B;
    B.RecordMode = rmManualTap;
    std::vector<TrecMidiRecordEvent> Events;
    for (float T : ATaps) Events.push_back({T, 0, mretManualTap});
    for (const TNote &N : ANotes) {
        Events.push_back({N.On, 0, mretNoteOn, 0, N.Note, 100});
        Events.push_back({std::min(N.On + 480, AEnd), 0, mretNoteOff, 0, N.Note});
    }
    std::stable_sort(Events.begin(), Events.end(), [](const auto &L, const auto &R) { return L.AtTime_ms < R.AtTime_ms; });
    for (const TrecMidiRecordEvent &E : Events) B.AddEvent(E);
    B.AddEvent_End(0, AEnd);
    B.Process();
    return B;
}

TEST(MidiRecorderTest, TapsAndNotesBecomeBeatsAndBars)
{
    // The last note lasts to the stop, which counts as the beat after the last tap.
    const TrecMidiRecordEventBuffer B
        = Record({0, 500, 1000, 1500, 2000, 2500}, {{0, 60}, {500, 62}, {1000, 64}, {1500, 65}, {2000, 67}}, 2900);
    EXPECT_EQ(B.NoteArray_ToString(), QStringLiteral("1  2  |  3  4  |  5-  |  "));
    EXPECT_FLOAT_EQ(B.InitTempo, 120.0f);
}

TEST(MidiRecorderTest, AStopWithinTheLastTapsMillisecondKeepsEveryNote)
{
    const TrecMidiRecordEventBuffer B = Record({0, 500, 1000, 1500}, {{0, 60}, {500, 62}, {1000, 64}}, 1500);
    EXPECT_EQ(B.NoteArray_ToString(), QStringLiteral("1  2  |  3-  |  "));
}

TEST(MidiRecorderTest, TooFewTapsOrNotesGiveNoText)
{
    EXPECT_EQ(Record({0, 500}, {{0, 60}, {500, 62}, {900, 64}}, 1500).NoteArray_ToString(), QString());
    EXPECT_EQ(Record({0, 500, 1000, 1500}, {{0, 60}, {500, 62}}, 2000).NoteArray_ToString(), QString());
    // Notes played long before the first tap are not counted.
    EXPECT_EQ(Record({1000, 1500, 2000}, {{0, 60}, {300, 62}, {1000, 64}}, 2500).NoteArray_ToString(), QString());
}

TEST(MidiRecorderTest, KeysStruckCloseTogetherAreOneNote)
{
    for (const auto &[Gap, Count] : {std::pair {30.0f, 3u}, std::pair {100.0f, 4u}}) {
        const TrecMidiRecordEventBuffer B
            = Record({0, 500, 1000, 1500}, {{0, 60}, {Gap, 64}, {500, 62}, {1000, 64}}, 2000);
        EXPECT_EQ(B.NoteArray_Monoed.size(), Count) << Gap;
        EXPECT_EQ(B.NoteArray_Monoed.front().NoteIndex, 60);
    }
}

TEST(MidiRecorderTest, ALateFirstNoteStartsWithARest)
{
    const TrecMidiRecordEventBuffer B = Record({0, 500, 1000, 1500}, {{500, 60}, {1000, 62}, {1500, 64}}, 2000);
    EXPECT_EQ(B.NoteArray_ToString(), QStringLiteral("0  1  |  2  3  |  "));
}
// With the metronome a 2/4 measure lasts 2 x 60000 / tempo ms. Notes struck at 0, 0.16 and 0.5 of
// the measure, each held to the next, the last to the measure's end, snap to the grid asked for: the
// second starts on the nearest eighth, sixteenth or thirty-second. The automatic grid is the
// thirty-second while a thirty-second lasts at least 150 ms, the sixteenth from 75 ms, else the
// eighth.
TEST(MidiRecorderTest, TheMetronomesNotesSnapToTheGridAskedFor)
{
    const QString Eighths = QStringLiteral("1_2_  3  |  ");
    const QString Sixteenths = QStringLiteral("1__2_.  3  |  ");
    const QString ThirtySeconds = QStringLiteral("1__.(2_2___)  3  |  ");
    const struct
    {
        TResolutionMode Resolution;
        float Tempo;
        QString Expected;
    } Rows[] = {
        {rm8th, 120.0f, Eighths},
        {rm16th, 120.0f, Sixteenths},
        {rm32th, 120.0f, ThirtySeconds},
        {rm8th, 50.0f, Eighths},
        {rmAuto, 120.0f, Eighths}, // 62.5 ms
        {rmAuto, 101.0f, Eighths}, // 74.3 ms
        {rmAuto, 100.0f, Sixteenths}, // 75 ms
        {rmAuto, 51.0f, Sixteenths}, // 147 ms
        {rmAuto, 50.0f, ThirtySeconds}, // 150 ms
    };
    for (const auto &R : Rows) {
        SCOPED_TRACE(testing::Message() << int(R.Resolution) << " at " << R.Tempo);
        TrecMidiRecordEventBuffer B;
        B.RecordMode = rmMetronome;
        B.ResolutionMode = R.Resolution;
        B.InitTempo = R.Tempo;
        const float Measure = 2.0f * 60000.0f / R.Tempo;
        const float Ons[] = {0.0f, 0.16f, 0.5f};
        const uint8_t Notes[] = {60, 62, 64};
        for (int32_t i = 0; i < 3; ++i) {
            const float Off = i < 2 ? Ons[i + 1] - 0.01f : 1.0f;
            B.AddEvent_NoteOn(0, Notes[i], 100, Ons[i], Ons[i] * Measure);
            B.AddEvent_NoteOff(0, Notes[i], Off, Off * Measure);
        }
        B.AddEvent_End(1.0f, Measure);
        B.Process();
        EXPECT_EQ(B.NoteArray_ToString(), R.Expected);
    }
}

// Tapping half beats: every tap counts an eighth, so taps 250 ms apart in 2/4 make a measure of
// 1000 ms, and quarter notes struck on every second tap are quarters.
TEST(MidiRecorderTest, HalfBeatsPerTapCountEveryTapAnEighth)
{
    TrecMidiRecordEventBuffer B;
    B.RecordMode = rmManualTap;
    B.bHalfBeatPerTap = true;
    std::vector<TrecMidiRecordEvent> Events;
    for (int32_t i = 0; i <= 11; ++i) Events.push_back({250.0f * float(i), 0, mretManualTap});
    const uint8_t Notes[] = {60, 62, 64, 65, 67};
    for (int32_t i = 0; i < 5; ++i) {
        Events.push_back({500.0f * float(i), 0, mretNoteOn, 0, Notes[i], 100});
        Events.push_back({500.0f * float(i) + 480.0f, 0, mretNoteOff, 0, Notes[i]});
    }
    std::stable_sort(Events.begin(), Events.end(), [](const auto &L, const auto &R) { return L.AtTime_ms < R.AtTime_ms; });
    for (const TrecMidiRecordEvent &E : Events) B.AddEvent(E);
    // The stop counts as the tap after the last: the last note lasts a half.
    B.AddEvent_End(0, 3000);
    B.Process();
    EXPECT_EQ(B.NoteArray_ToString(), QStringLiteral("1  2  |  3  4  |  5-  |  "));
}
} // namespace

} // namespace MidiRecorderTest_cpp
