// The melody player on a recording MIDI output: channels of parts, audition notes held for their
// minimum time on the 50 ms timer ticked by hand, the refusals without an output, and a buffer
// played on a metronome of a clock set by hand, with the reports it posts.

#include "MyUtils.Melody.h"
#include "Nbx4FakeMidi.h"
#include "RkMetronome.h"

#include <gtest/gtest.h>

#include <utility>

namespace MelodyPlayerTest_cpp {

namespace {

using TBytes = std::vector<uint8_t>;

class MelodyPlayerTest : public ::testing::Test
{
protected:
    MelodyPlayerTest() { Devices.Clock = &Clock; }
    ~MelodyPlayerTest() override { Melody.reset(); }

    void Make()
    {
        TrecNbx4MelodySetup Setup;
        Setup.Devices = &Devices;
        Setup.Clock = &Clock;
        Setup.Sleep = [](int32_t) {};
        Setup.bTimerDrivenByHand = true;
        Setup.ShowMessage = [this](const QString &AText) { Shown << AText; };
        Setup.PostMessage = [this](int32_t W, int32_t L) { Posted.push_back({W, L}); };
        Melody = std::make_unique<TNbx4Melody>(Setup);
        Devices.Log.Clear();
    }
    // The short messages sent since the last call.
    std::vector<TBytes> Sent()
    {
        std::vector<TBytes> Result = Devices.Log.Bytes();
        Devices.Log.Clear();
        return Result;
    }
    bool Sounding(int32_t AChannel, int32_t ANote) const
    {
        for (int16_t N : MidiOutStatus().PlayingNotes[AChannel])
            if (N == ANote) return true;
        return false;
    }

    TFakeTickClock Clock;
    TRecordingMidiDevices Devices;
    std::unique_ptr<TNbx4Melody> Melody;
    QStringList Shown;
    std::vector<std::pair<int32_t, int32_t>> Posted;
};

} // namespace

TEST(MelodyChannels, PartsPlayOnChannelsAroundTheDrums)
{
    const std::pair<int32_t, int32_t> Cases[] = {{0, 0}, {8, 8}, {9, 10}, {14, 15}, {15, -1}, {-1, -1}};
    for (auto [Part, Channel] : Cases) EXPECT_EQ(TNbx4Melody::GetMidiChannelFromPartIndex(Part), Channel) << Part;
}

TEST_F(MelodyPlayerTest, AnOutputIsOpenedInPlainMode)
{
    Devices.Log.Clear();
    Make();
    ASSERT_TRUE(Melody->HasMidiOut());
    EXPECT_EQ(Melody->MidiOut->GetSystemMode(), msmWindows);
    EXPECT_TRUE(Melody->MessageForOpenMidi.isEmpty());
    EXPECT_TRUE(Shown.isEmpty());
    EXPECT_EQ(Melody->MidiWrite->MidiBuffer, Melody->MidiBuffer.get());

    const QStringList Lines = TNbx4Melody::GetAllMidioutDeviceList(&Devices);
    EXPECT_EQ(Lines, QStringList({MidiOut_BuiltInSynthName() + u" (MMSYSERR_NOERROR)"_qs, u"Port A (MMSYSERR_NOERROR)"_qs}));
}

TEST_F(MelodyPlayerTest, AuditionNoteSoundsItsMinimumTime)
{
    Make();
    // Released after 60 ms (one tick of 50 ms passed): it sounds until the third tick.
    ASSERT_TRUE(Melody->tmpMidiNotesOn({60, 64}, 0, true, 0, 100, -1));
    EXPECT_EQ(Sent(), (std::vector<TBytes> {{0x90, 60, 100}, {0x90, 64, 100}}));
    Melody->tmrTimer();
    Melody->tmpMidiAllNotesOff(true);
    Melody->tmrTimer();
    EXPECT_TRUE(Sounding(0, 60));
    EXPECT_TRUE(Sounding(0, 64));
    Melody->tmrTimer();
    EXPECT_FALSE(Sounding(0, 60));
    EXPECT_FALSE(Sounding(0, 64));
    EXPECT_FALSE(Melody->PlayingNoteItem().bPlaying);

    // Released after 200 ms: it stops at once.
    Melody->tmpMidiNotesOn({62}, 0, true, 0, 100, -1);
    for (int32_t i = 0; i < 4; ++i) Melody->tmrTimer();
    EXPECT_TRUE(Sounding(0, 62));
    Melody->tmpMidiAllNotesOff(true);
    EXPECT_FALSE(Sounding(0, 62));

    // A note sounded without a minimum time has nothing to wait for.
    Melody->tmpMidiNotesOn({65}, 1, false, 0, 100, -1);
    Melody->tmpMidiAllNotesOff(true);
    EXPECT_FALSE(Sounding(1, 65));
}

TEST_F(MelodyPlayerTest, AuditionChannelsVoicesAndDrums)
{
    Make();
    EXPECT_FALSE(Melody->tmpMidiNotesOn({60}, 16, false, 0, 100, -1));
    EXPECT_FALSE(Melody->tmpMidiNotesOn({}, 0, false, 0, 100, -1));
    EXPECT_TRUE(Sent().empty());

    // A voice other than the channel's program changes it first, once; a new note silences the
    // channel's sounding one.
    Melody->tmpMidiNotesOn({60}, 10, false, 0, 90, 40);
    Melody->tmpMidiNotesOn({62}, 10, false, 0, 90, 40);
    EXPECT_EQ(Sent(), (std::vector<TBytes> {{0xCA, 40, 0}, {0x9A, 60, 90}, {0x8A, 60, 64}, {0x9A, 62, 90}}));

    Melody->tmpMidiDrumOn(100);
    EXPECT_EQ(Sent(), (std::vector<TBytes> {{0x99, 65, 100}}));
    Melody->tmpMidiAllNotesOff(false);
    EXPECT_FALSE(Sounding(10, 62));
    EXPECT_FALSE(Sounding(9, 65));
}

TEST_F(MelodyPlayerTest, WithoutAnOutputTheMessageIsShownOnceAndNothingSounds)
{
    Devices.OpenResult = MidiResult_NoDevice;
    Make();
    EXPECT_FALSE(Melody->HasMidiOut());
    EXPECT_EQ(Shown, QStringList(u"没有MIDI输出设备!"_qs));
    EXPECT_EQ(Melody->MessageForOpenMidi, u"没有MIDI输出设备!"_qs);
    Melody->tmpMidiNotesOn({60}, 0, true, 0, 100, -1);
    Melody->NoteOn(0, 60, 100);
    Melody->tmpMidiAllNotesOff(false);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Shown.size(), 1);
}

TEST_F(MelodyPlayerTest, ABufferPlaysIntoTheOutputAndIsReported)
{
    Make();
    TMidiBufferInitStatus Init;
    Init.Initialize(2, TTact::Initialize(3, 4), 120.0f, uint8_t(0));
    Melody->InitBuffer(Init);
    Melody->AddNote(0, 62, 7, 100, 1.0f, 0.0f); // 0 .. 495 ms
    Melody->AddNote(1, 66, 8, 100, 1.0f, 0.0f); // the same tick
    Melody->AddNote(0, 64, 9, 100, 1.0f, 1.0f); // 500 .. 995 ms
    Melody->AddNote(0, 65, -1, 100, 1.0f, 2.0f); // no basic index: ignored
    Melody->UpdateBuffer();
    ASSERT_TRUE(Melody->ProcessBeforePlayOn());
    TMetronome *Metronome = Melody->Metronome();
    ASSERT_NE(Metronome, nullptr);
    Metronome->FNoSound = true;
    Melody->MidiPlay->SetPlayOn(true);
    ASSERT_TRUE(Melody->IsPlaying());
    Sent();

    const int64_t Start = Clock.Now;
    for (int64_t Ms = 0; Ms <= 1200 && Melody->IsPlaying(); Ms += 5) {
        Clock.Now = Start + Ms;
        Metronome->Tick();
    }
    EXPECT_FALSE(Melody->IsPlaying());
    EXPECT_EQ(Metronome->GetTempo(), 120.0f);
    EXPECT_EQ(Metronome->GetTact(), TTact::Initialize(3, 4));

    std::vector<TBytes> NoteOns;
    for (const TBytes &B : Sent())
        if ((B[0] & 0xF0) == 0x90) NoteOns.push_back(B);
    EXPECT_EQ(NoteOns, (std::vector<TBytes> {{0x90, 62, 100}, {0x91, 66, 100}, {0x90, 64, 100}}));
    // Meta events first, then the tick's first note-on with its index, the chord's second with -2.
    EXPECT_EQ(Posted, (std::vector<std::pair<int32_t, int32_t>> {
                          {mrkTranspose, 2}, {mrkTact, 3}, {mrkTempo, 120}, {mrkNoteOn, 7}, {mrkNoteOn, -2},
                          {mrkNoteOn, 9}, {mrkEndPlay, 0}}));
    for (int32_t Channel = 0; Channel < 16; ++Channel)
        for (int16_t N : MidiOutStatus().PlayingNotes[Channel]) EXPECT_EQ(N, -1) << Channel;
}

} // namespace MelodyPlayerTest_cpp
