// The player on a metronome ticked by hand, sending through a MIDI output into a recording port.

#include "MidiFile.h"
#include "Nbx4FakeMidi.h"
#include "RkMetronome.h"
#include "RkMidiOut.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

namespace MidiPlayTest_cpp {

namespace {
// One entry per call of the player's event callback, kept in call order, so tests can check both
// the sequence of events and their arguments.
struct TRaised
{
    TEventTypeForPlay Type;
    std::array<uint8_t, 3> Data;
    int32_t Reserved;
};

class MidiPlayTest : public ::testing::Test
{
protected:
    MidiPlayTest()
    {
        Devices.Clock = &Clock;
        Out = std::make_unique<TMidiOut>(&Devices, [](int32_t) {});
        // Cleared once the output exists, so the log holds only what is sent from here on.
        Devices.Log.Clear();
        Metronome = new TMetronome(&Clock);
        Play.MidiBuffer = &Buffer;
        Play.Metronome = Metronome;
        // What the melody player does: every message goes to the output.
        Play.FOnEventForPlay
            = [this](TMidiPlay *, TEventTypeForPlay AType, uint8_t A1, uint8_t A2, uint8_t A3, int32_t AReserved) {
                  // Recorded before the message is forwarded and before the hook runs, so an event
                  // whose hook stops the player or frees the metronome is still counted.
                  Raised.push_back({AType, {A1, A2, A3}, AReserved});
                  if (AType == etpMidiMsg) Out->PutShortMsg(A1, A2, A3, stpsmPlayer);
                  // Empty unless a test sets it, and calling an empty std::function would throw.
                  if (OnRaised) OnRaised(AType);
              };
        TMidiBufferInitStatus Init;
        // At 120 quarters per minute a quarter lasts 500 ms, so a note of length 0.5 spans 250 ms.
        Init.Initialize(0, TTact::Initialize(4, 4), 120.0f, uint8_t(0));
        Buffer.InitBuffer(Init);
    }
    ~MidiPlayTest() override
    {
        // Stops the player while the metronome, the log and the hook still exist; members are
        // destroyed only after this body.
        Play.SetPlayOn(false);
        delete Metronome.data();
    }
    void TickTo(int64_t AEnd)
    {
        // Starts from the clock's present offset, so the first call begins with a tick at 0 and a
        // later call repeats the tick it stopped on. Steps of 5 ms land exactly on times such as
        // 245 and 495.
        for (int64_t Ms = Clock.Now - Start0; Ms <= AEnd; Ms += 5) {
            Clock.Now = Start0 + Ms;
            // Tested on every step, because a callback may have led to the metronome's
            // destruction.
            if (Metronome) Metronome->Tick();
        }
    }

    TFakeTickClock Clock;
    // Must stay below Clock, from which it is initialized.
    const int64_t Start0 = Clock.Now;
    TRecordingMidiDevices Devices;
    std::unique_ptr<TMidiOut> Out;
    // QPointer turns null when the object is destroyed, which makes the delete in the destructor
    // harmless after a test has freed the metronome.
    QPointer<TMetronome> Metronome;
    TMidiBuffer Buffer;
    TMidiPlay Play;
    std::vector<TRaised> Raised;
    std::function<void(TEventTypeForPlay)> OnRaised;
};
} // namespace

TEST_F(MidiPlayTest, EmptyBufferDoesNotPlay)
{
    Play.SetPlayOn(true);
    EXPECT_FALSE(Play.GetPlayOn());
    EXPECT_FALSE(Metronome->GetStart());
}

TEST_F(MidiPlayTest, SmallBufferPlaysIntoThePort)
{
    Buffer.AddNote(0, 60, 11, 100, 0.5f, 0.0f); // 0..245 ms
    Buffer.AddNote(1, 64, 12, 90, 0.5f, 0.0f);
    Buffer.AddNote(0, 62, 13, 100, 0.5f, 0.5f); // 250..495 ms
    Buffer.Update();
    Play.SetPlayOn(true);
    ASSERT_TRUE(Play.GetPlayOn());
    TickTo(600);

    std::vector<std::pair<int64_t, std::vector<uint8_t>>> Notes;
    // The mask keeps statuses 0x80 to 0x9F, note-off and note-on of every channel; a controller
    // message 0xB0 gives 0xA0 and is dropped.
    for (const TRecordedMidiMsg &M : Devices.Log.Messages)
        if ((M.Bytes[0] & 0xE0) == 0x80) Notes.emplace_back(M.Time - Start0, M.Bytes);
    const std::vector<std::pair<int64_t, std::vector<uint8_t>>> Expected = {{0, {0x90, 60, 100}}, {0, {0x91, 64, 90}},
        {245, {0x80, 60, 64}}, {245, {0x81, 64, 64}}, {250, {0x90, 62, 100}}, {495, {0x80, 62, 64}}};
    EXPECT_EQ(Notes, Expected);

    // The first note-on of a tick carries its basic index, every other event -2; the end comes once.
    std::vector<int32_t> NoteOnReserved;
    int32_t Ends = 0;
    for (const TRaised &R : Raised) {
        if (R.Type == etpMidiMsg && (R.Data[0] & 0xF0) == 0x90) NoteOnReserved.push_back(R.Reserved);
        if (R.Type == etpEndPlay) ++Ends;
    }
    // Notes 60 and 64 start on the same tick, so index 12 never appears.
    EXPECT_EQ(NoteOnReserved, std::vector<int32_t>({11, -2, 13}));
    EXPECT_EQ(Ends, 1);
    EXPECT_EQ(Raised.front().Type, etpTranspose);
    EXPECT_EQ(Raised[1].Type, etpTact);
    EXPECT_EQ(Raised[1].Data[0], 4);
    EXPECT_EQ(Raised[2].Type, etpTempo);
    // The notification went with the end, and with it the metronome stopped.
    EXPECT_EQ(Metronome->IndexOfNotify(TMidiPlay::NotifyName), -1);
    EXPECT_FALSE(Metronome->GetStart());
}

TEST_F(MidiPlayTest, StopInsideAnEventSendsNothingMore)
{
    Buffer.AddNote(0, 60, -1, 100, 1.0f, 0.0f);
    Buffer.AddNote(1, 64, -1, 100, 1.0f, 0.0f);
    Buffer.Update();
    OnRaised = [this](TEventTypeForPlay AType) {
        if (AType == etpMidiMsg) Play.SetPlayOn(false);
    };
    Play.SetPlayOn(true);
    // Ends well before the 500 ms notes do, so the stopped metronome below is due to the hook and
    // not to the end of the music.
    TickTo(100);
    int32_t Messages = 0;
    for (const TRaised &R : Raised) Messages += R.Type == etpMidiMsg;
    EXPECT_EQ(Messages, 1);
    EXPECT_FALSE(Metronome->GetStart());
}

TEST_F(MidiPlayTest, EventThatFreesTheMetronomeEndsTheWalkSafely)
{
    Buffer.AddNote(0, 60, -1, 100, 1.0f, 0.0f);
    Buffer.AddNote(1, 64, -1, 100, 1.0f, 0.0f);
    Buffer.Update();
    int32_t ClickCalls = 0;
    OnRaised = [this](TEventTypeForPlay AType) {
        // The pointer stays set until the deferred deletion is delivered, so IsAlive is what
        // prevents a second Free.
        if (AType == etpMidiMsg && Metronome && Metronome->IsAlive()) Metronome->Free();
    };
    Play.SetPlayOn(true);
    // Expected never to run: once the player's event has freed the metronome, neither this tick
    // nor the later ones may reach another notification.
    Metronome->AddNotify_Period_Normal(QStringLiteral("After"), {mneNewTimer},
        [&](TMetronome *, TMetronomeNotifyFilter, float, float, TTact, int32_t, int32_t, bool &) { ++ClickCalls; });
    TickTo(50);
    int32_t Messages = 0;
    for (const TRaised &R : Raised) Messages += R.Type == etpMidiMsg;
    EXPECT_EQ(Messages, 1);
    EXPECT_EQ(ClickCalls, 0);
    // No event loop runs here, so the deferred deletion has to be delivered by hand before the
    // pointer can turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Metronome.isNull());
    Play.SetPlayOn(false); // the player's metronome is gone: nothing to reach
    EXPECT_FALSE(Play.GetPlayOn());
}

} // namespace MidiPlayTest_cpp
