// The event buffer: notes in quarter notes become timed events; Update orders them, removes the
// redundant ones and computes the totals.

#include "MidiFile.h"

#include <gtest/gtest.h>

namespace MidiBufferTest_cpp {

namespace {
// A buffer at 120 (500 ms a quarter) in 4/4, piano everywhere.
void InitAt120(TMidiBuffer &ABuffer, int32_t ATranspose = 0)
{
    TMidiBufferInitStatus Init;
    Init.Initialize(ATranspose, TTact::Initialize(4, 4), 120.0f, uint8_t(0));
    ABuffer.InitBuffer(Init);
}

// One channel's events as "time:status,data1,data2" strings.
std::vector<std::string> Dump(const TMidiEventList &AList)
{
    std::vector<std::string> Result;
    for (const TMidiEventType &E : AList)
        Result.push_back(std::to_string(int(E.time)) + ":" + std::to_string(E.Data[0]) + "," + std::to_string(E.Data[1])
            + "," + std::to_string(E.Data[2]));
    return Result;
}
} // namespace

TEST(MidiBufferTest, EventOrderAtOneTime)
{
    TMidiEventType Tempo, Program, Off, On;
    Tempo.EventType = {metMETA, metTEMPO};
    Program.EventType = {metMIDI, metPROGRAM};
    Off.EventType = {metMIDI, metNOTEOFF};
    On.EventType = {metMIDI, metNOTEON};
    TMidiEventList List = {On, Off, Program, Tempo};
    std::stable_sort(List.begin(), List.end(), MidiEvent_IsBefore);
    EXPECT_EQ(List, TMidiEventList({Tempo, Program, Off, On}));
    On.time = 1;
    EXPECT_TRUE(MidiEvent_IsBefore(Tempo, On));
    Tempo.time = 2;
    EXPECT_TRUE(MidiEvent_IsBefore(On, Tempo));
}

TEST(MidiBufferTest, NotesBecomeTimedEvents)
{
    TMidiBuffer Buffer;
    InitAt120(Buffer);
    Buffer.AddNote(0, 60, 7, 100, 1.0f, 0.0f); // 0..495 ms
    Buffer.AddNote(0, 62, 8, 100, 0.5f, 1.0f); // 500..745 ms
    Buffer.Update();
    EXPECT_EQ(Dump(Buffer.TrackEvents.ChannelEvent[0]),
        std::vector<std::string>({"0:192,0,0", "0:144,60,100", "495:128,60,64", "500:144,62,100", "745:128,62,64"}));
    EXPECT_EQ(Buffer.TrackEvents.ChannelEvent[0][1].Reserved, 7);
    EXPECT_FLOAT_EQ(Buffer.GetTotalTime(), 745.0f);
    EXPECT_NEAR(Buffer.GetTotalMeasure(), 745.0f / 2000.0f, 1e-5);
    EXPECT_FLOAT_EQ(Buffer.GetFirstNoteTime(), 0.0f);
    EXPECT_FALSE(Buffer.IsFullEmpty());
    EXPECT_FALSE(Buffer.IsChannelEmpty(0));
    EXPECT_TRUE(Buffer.IsChannelEmpty(1));
    EXPECT_EQ(Buffer.GetChannelNoteOnEventCount(0), 2);
    // Channels without notes keep their program change.
    EXPECT_EQ(Buffer.TrackEvents.ChannelEvent[1].size(), 1u);
}

TEST(MidiBufferTest, NotesOfLengthZero)
{
    // Every note-on gets its note-off, at least 30 ms after it: at the very start of the piece too,
    // and for a note of no length, whose note-off would otherwise sort before its note-on.
    TMidiBuffer Buffer;
    InitAt120(Buffer);
    Buffer.AddNote(0, 60, -1, 100, 0.0f, 0.0f); // 0..30 ms
    EXPECT_EQ(Buffer.TrackEvents.ChannelEvent[0].size(), 3u);
    Buffer.AddNote(1, 64, -1, 100, 0.0f, 2.0f); // 1000..1030
    Buffer.AddNote(1, 65, -1, 100, 2.0f, 2.0f); // 1000..1995
    Buffer.Update();
    EXPECT_EQ(Dump(Buffer.TrackEvents.ChannelEvent[0]),
        std::vector<std::string>({"0:192,0,0", "0:144,60,100", "30:128,60,64"}));
    EXPECT_EQ(Dump(Buffer.TrackEvents.ChannelEvent[1]),
        std::vector<std::string>(
            {"0:193,0,0", "1000:145,64,100", "1000:145,65,100", "1030:129,64,64", "1995:129,65,64"}));
}

TEST(MidiBufferTest, ShortNotesSoundAtLeast30Ms)
{
    // Lengths at 120 (500 ms a quarter) and where their note-off lies: the first three are the notes
    // of a mordent on a sixteenth at the start of a piece.
    const struct
    {
        float Duration_4th, AtTime_4th;
        int32_t Off;
    } Cases[] = {
        {0.0625f, 0.0f, 30}, // 31.25 ms long: not 26.25 ms
        {0.0625f, 0.0625f, 61}, // 31.25 + 30
        {0.125f, 0.125f, 120}, // 62.5 + 62.5 - 5
        {0.07f, 0.0f, 30}, // 35 ms: exactly the shortest length
        {1.0f, 4.0f, 2495},
    };
    for (const auto &C : Cases) {
        TMidiBuffer Buffer;
        InitAt120(Buffer);
        Buffer.AddNote(0, 60, -1, 100, C.Duration_4th, C.AtTime_4th);
        Buffer.Update();
        const TMidiEventList &List = Buffer.TrackEvents.ChannelEvent[0];
        ASSERT_EQ(List.size(), 3u) << C.Duration_4th;
        EXPECT_TRUE(List[2].IsNoteOff()) << C.Duration_4th;
        EXPECT_EQ(int32_t(List[2].time), C.Off) << C.Duration_4th << " at " << C.AtTime_4th;
    }
}

TEST(MidiBufferTest, RedundantProgramsAndControllersGo)
{
    TMidiBuffer Buffer;
    InitAt120(Buffer); // program 0 at 0 on channel 2
    Buffer.AddMidiEvent_ChangeProgram(2, 40, 10); // overwrites it before the first note
    Buffer.AddMidiEvent(0xB2, 7, 90, -1, 5);
    Buffer.AddMidiEvent(0xB2, 7, 100, -1, 20); // overwrites the 90 before the first note
    Buffer.AddNote(2, 60, -1, 100, 1.0f, 0.5f); // 250..745
    Buffer.AddMidiEvent(0xB2, 7, 100, -1, 800); // the same value again
    Buffer.AddMidiEvent(0xB2, 7, 80, -1, 900);
    Buffer.AddMidiEvent_ChangeProgram(2, 40, 950); // the same program again
    Buffer.AddMidiEvent_ChangeProgram(2, 48, 960);
    Buffer.AddNote(2, 62, -1, 100, 1.0f, 2.0f); // 1000..1495
    Buffer.Update();
    // What lies before the first note moves to time 0.
    EXPECT_EQ(Dump(Buffer.TrackEvents.ChannelEvent[2]),
        std::vector<std::string>({"0:194,40,0", "0:178,7,100", "250:146,60,100", "745:130,60,64", "900:178,7,80",
            "960:194,48,0", "1000:146,62,100", "1495:130,62,64"}));
    EXPECT_EQ(Buffer.GetChannelInstrumentName(2), QStringLiteral("小提琴 + 弦乐合奏1"));
    EXPECT_EQ(Buffer.GetChannelInstrumentName(9), QStringLiteral("Percuss"));
    EXPECT_EQ(Buffer.GetChannelInstrumentName(0), QStringLiteral("钢琴"));
}

TEST(MidiBufferTest, EmptyBufferAndInitialValues)
{
    TMidiBuffer Buffer;
    EXPECT_TRUE(Buffer.IsFullEmpty());
    EXPECT_FLOAT_EQ(Buffer.GetInitTempo(), 120.0f);
    EXPECT_EQ(Buffer.GetInitTact(), TTact::Initialize(2, 4));

    TMidiBufferInitStatus Init;
    Init.Initialize(7, TTact::Initialize(3, 8), 90.0f, uint8_t(0));
    Buffer.InitBuffer(Init);
    EXPECT_TRUE(Buffer.IsFullEmpty());
    EXPECT_EQ(Buffer.GetInitTranspose(), 7);
    EXPECT_NEAR(Buffer.GetInitTempo(), 90.0f, 1e-3);
    EXPECT_EQ(Buffer.GetInitTact(), TTact::Initialize(3, 8));
    EXPECT_NEAR(Buffer.GetMsPer4th(), 60000.0f / 90.0f, 1e-2);
    EXPECT_EQ(Buffer.TrackEvents.ChannelEvent[9].size(), 0u); // no program change on the drums
}

TEST(MidiBufferTest, MeasuresAndTempoTableAcrossChanges)
{
    TMidiBuffer Buffer;
    InitAt120(Buffer); // 4/4 at 120: 2000 ms a measure
    Buffer.AddMetaEvent_ChangeTempo(60.0f, 4000); // from measure 2: 4000 ms a measure
    Buffer.AddMetaEvent_ChangeTact(TTact::Initialize(2, 4), 8000); // from measure 3: 2000 ms a measure
    Buffer.AddNote(0, 60, -1, 100, 20.0f, 0.0f); // 0..9995
    Buffer.Update();
    EXPECT_NEAR(Buffer.GetMeasureAtTime(4000), 2.0f, 1e-4);
    EXPECT_NEAR(Buffer.GetMeasureAtTime(8000), 3.0f, 1e-4);
    EXPECT_NEAR(Buffer.GetMeasureAtTime(10000), 4.0f, 1e-4);
    ASSERT_EQ(Buffer.GetTempoChangeCount(), 2);
    EXPECT_EQ(Buffer.GetTempoChange(0).Tick, 0);
    EXPECT_EQ(Buffer.GetTempoChange(1).Tick, 8 * 480); // 8 quarters at 120
    EXPECT_NEAR(Buffer.GetTempoChange(1).Tempo, 60.0f, 1e-3);
}

TEST(MidiBufferTest, KeyTablesAndTempoData)
{
    // Transposition -> key signature -> transposition, for every semitone of the octave.
    for (int32_t T = -5; T <= 6; ++T) {
        const int32_t Key = TMidiBuffer::GetKeyFromTranspose(T);
        int32_t Back = TMidiBuffer::GetTransposeFromKey(Key);
        if (Back > 6) Back -= 12;
        EXPECT_EQ(Back, T) << T;
    }
    EXPECT_EQ(TMidiBuffer::GetKeyFromTranspose(2), 2);
    EXPECT_EQ(TMidiBuffer::GetKeyFromTranspose(-30), TMidiBuffer::GetKeyFromTranspose(6));
    EXPECT_EQ(TMidiBuffer::GetTransposeFromKey(-7), -1);
    EXPECT_EQ(TMidiBuffer::GetTransposeFromKey(9), 0);
    EXPECT_EQ(TMidiBuffer::GetTempoDataFromTempo(120.0f), 500000u);
    EXPECT_FLOAT_EQ(TMidiBuffer::GetTempoFromTempoData(500000), 120.0f);

    TMidiBuffer Buffer;
    InitAt120(Buffer, 10); // a transposition above 8 reads as 10 - 12
    EXPECT_EQ(Buffer.GetInitTranspose(), -2);
}

TEST(MidiBufferTest, InitStatusVoices)
{
    TMidiBufferInitStatus Init;
    for (auto [Group, Program] : {std::pair {0, 0}, {1, 40}, {2, 48}, {3, 56}, {4, 68}, {5, 0}}) {
        Init.SetToVoiceGroup(Group);
        EXPECT_EQ(Init.Voices[15], Program) << Group;
    }
    Init.Initialize(0, TTact::Initialize(2, 4), 120.0f, std::vector<uint8_t>({1, 2}));
    EXPECT_EQ(Init.Voices[1], 2);
    EXPECT_EQ(Init.Voices[2], 0);
}

// Notes held for the shortest length can outlast the next strike of their key: the three notes of a
// mordent on a thirty-second at 120 (under 8 ms each). The first note ends at the second strike of its
// key, before it, and no strike is cut short; a key doubled at one time is left as it is.
TEST(MidiBufferTest, ANoteEndsWhenItsKeyIsStruckAgain)
{
    TMidiBuffer Buffer;
    InitAt120(Buffer);
    const float Sub = 1.0f / 64.0f; // 7.8 ms
    Buffer.AddNote(0, 60, -1, 100, Sub, 0.0f); // held to 30 ms
    Buffer.AddNote(0, 62, -1, 100, Sub, Sub); // 7..37
    Buffer.AddNote(0, 60, -1, 100, Sub, 2 * Sub); // struck at 15 ms, held to 45
    Buffer.AddNote(1, 64, -1, 100, 1.0f, 0.0f); // doubled at one time
    Buffer.AddNote(1, 64, -1, 100, 1.0f, 0.0f);
    Buffer.Update();
    EXPECT_EQ(Dump(Buffer.TrackEvents.ChannelEvent[0]),
        std::vector<std::string>({"0:192,0,0", "0:144,60,100", "7:144,62,100", "15:128,60,64", "15:144,60,100",
            "37:128,62,64", "45:128,60,64"}));
    EXPECT_EQ(Dump(Buffer.TrackEvents.ChannelEvent[1]),
        std::vector<std::string>({"0:193,0,0", "0:145,64,100", "0:145,64,100", "495:129,64,64", "495:129,64,64"}));
    // Again: the order stays.
    const TMidiEventList AOnce = Buffer.TrackEvents.ChannelEvent[0];
    Buffer.Update();
    EXPECT_EQ(Buffer.TrackEvents.ChannelEvent[0], AOnce);
}

} // namespace MidiBufferTest_cpp
