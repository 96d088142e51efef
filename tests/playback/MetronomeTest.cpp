// The metronome on a clock set by hand: musical time, measures and beats at tempo, meter and speed
// ratio; the notification list; the click. One test runs the real clock thread (no times checked).

#include "Nbx4FakeMidi.h"
#include "RkMetronome.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace MetronomeTest_cpp {

namespace {
class MetronomeTest : public ::testing::Test
{
protected:
    MetronomeTest()
        : Metronome(new TMetronome(&Clock))
    {
    }
    ~MetronomeTest() override { delete Metronome.data(); }

    // Starts with one notification on every tick (a running metronome needs one).
    void Start()
    {
        Metronome->AddNotify_Period_Normal(QStringLiteral("Ticks"), {mneNewTimer}, Count(TickCount));
        Metronome->SetStart(true);
        Metronome->Tick();
    }
    void TickAt(int64_t AMs)
    {
        Clock.Now = Start0 + AMs;
        Metronome->Tick();
    }
    static TMetronomeNotifyProc Count(int32_t &ACounter)
    {
        return [&ACounter](
                   TMetronome *, TMetronomeNotifyFilter, float, float, TTact, int32_t, int32_t, bool &) { ++ACounter; };
    }

    TFakeTickClock Clock;
    const int64_t Start0 = Clock.Now;
    QPointer<TMetronome> Metronome;
    int32_t TickCount = 0;
};
// A hand-driven timer enabled and ticked ATicks times, each tick running AOnTick, its faults handed
// to AOnReport: the program's log lines of those ticks.
QStringList LogOfTicks(int32_t ATicks, const std::function<void()> &AOnTick,
    const std::function<void(std::exception_ptr)> &AOnReport)
{
    static QStringList ALog;
    ALog.clear();
    const QtMessageHandler AOldHandler
        = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &AText) { ALog << AText; });
    TRkHiTimer Timer(nullptr, 5);
    Timer.SetDrivenByHand(true);
    Timer.SetOnTimer(AOnTick);
    Timer.OnHandlerException = AOnReport;
    Timer.SetEnabled(true);
    for (int32_t i = 0; i < ATicks; ++i) Timer.Trigger();
    qInstallMessageHandler(AOldHandler);
    return ALog;
}
} // namespace

TEST_F(MetronomeTest, MeasuresAtTempoMeterAndSpeedRatio)
{
    Metronome->SetTact(TTact::Initialize(4, 4));
    Start();
    TickAt(2000);
    EXPECT_NEAR(Metronome->GetMeasureEscaped(), 1.0f, 1e-4);
    TickAt(4000);
    EXPECT_NEAR(Metronome->GetMeasureEscaped(), 2.0f, 1e-4);
    // Half speed from here: a measure per 4000 ms, and no jump at the change.
    Metronome->SetSpeedRatio(0.5f);
    TickAt(4000);
    EXPECT_NEAR(Metronome->GetMeasureEscaped(), 2.0f, 1e-4);
    TickAt(8000);
    EXPECT_NEAR(Metronome->GetMeasureEscaped(), 3.0f, 1e-4);
    EXPECT_NEAR(Metronome->GetRealTimeEscaped(), 8000.0f, 1e-3);
    EXPECT_NEAR(Metronome->GetTimeEscaped(), 6000.0f, 1e-2);
}

TEST_F(MetronomeTest, TempoChangeKeepsTheMeasureReached)
{
    Metronome->SetTact(TTact::Initialize(4, 4));
    Start();
    TickAt(7000);
    EXPECT_NEAR(Metronome->GetMeasureEscaped(), 3.5f, 1e-4);
    Metronome->SetTempo(60);
    TickAt(7000);
    EXPECT_NEAR(Metronome->GetMeasureEscaped(), 3.5f, 1e-4);
    TickAt(11000); // 4000 ms a measure at 60
    EXPECT_NEAR(Metronome->GetMeasureEscaped(), 4.5f, 1e-4);
}

TEST_F(MetronomeTest, BeatsOfSixEight)
{
    Metronome->SetTact(TTact::Initialize(6, 8));
    Start();
    struct TCase
    {
        int64_t Ms;
        int32_t Beat, Sixteenth;
    };
    // 1500 ms a measure: a beat (an eighth) per 250 ms.
    for (const TCase &C : {TCase {0, 0, 0}, TCase {249, 0, 3}, TCase {250, 1, 0}, TCase {1300, 5, 0},
             TCase {1500, 0, 0}, TCase {1570, 0, 1}}) {
        TickAt(C.Ms);
        int32_t Beat = -1, Sixteenth = -1;
        TMetronome::GetBeatAnd16thBeatFromMeasureAndTact(
            Metronome->GetMeasureEscaped(), Metronome->GetTact(), Beat, Sixteenth);
        EXPECT_EQ(Beat, C.Beat) << C.Ms;
        EXPECT_EQ(Sixteenth, C.Sixteenth) << C.Ms;
    }
}

TEST_F(MetronomeTest, EventsReachTheirNotifications)
{
    int32_t Measures = 0, Seconds = 0, AtBeat = 0, RealTime = 0;
    Metronome->AddNotify_Period_Normal(QStringLiteral("Measures"), {mneNewMeasure}, Count(Measures));
    Metronome->AddNotify_Period_Normal(QStringLiteral("Seconds"), {mneNewSecond}, Count(Seconds));
    Metronome->AddNotify_Period_Normal(QStringLiteral("AtBeat"), {mneAtBeat}, Count(AtBeat));
    Metronome->AddNotify_OneShot_RealTime(QStringLiteral("Later"), 300, Count(RealTime));
    Start(); // 2/4 at 120: a measure per second, a beat per 500 ms
    for (int64_t Ms = 5; Ms <= 3000; Ms += 5) TickAt(Ms);
    EXPECT_EQ(TickCount, 601);
    EXPECT_EQ(Measures, 4); // measures 0 to 3
    EXPECT_EQ(Seconds, 4);
    EXPECT_EQ(AtBeat, 1); // beat 0 on the first tick, then the entry is gone
    EXPECT_EQ(RealTime, 1);
    EXPECT_EQ(Metronome->IndexOfNotify(QStringLiteral("AtBeat")), -1);
    EXPECT_EQ(Metronome->IndexOfNotify(QStringLiteral("Later")), -1);
    EXPECT_EQ(Metronome->IndexOfNotify(QStringLiteral("Measures")), 0); // slots keep their place
}

TEST_F(MetronomeTest, DuplicateNameIsRefusedAndTheLastDeletionStops)
{
    int32_t A = 0, B = 0;
    EXPECT_TRUE(Metronome->AddNotify_Period_Normal(QStringLiteral("N"), {mneNewTimer}, Count(A)));
    EXPECT_FALSE(Metronome->AddNotify_Period_Normal(QStringLiteral("N"), {mneNewBeat}, Count(B)));
    EXPECT_FALSE(Metronome->AddNotify_OneShot_RealTime(QStringLiteral("N"), 10, Count(B)));
    EXPECT_EQ(Metronome->GetNotifyCount(), 1);
    Metronome->SetStart(true);
    Metronome->Tick();
    EXPECT_EQ(A, 1);
    EXPECT_EQ(B, 0);
    EXPECT_FALSE(Metronome->DeleteNotify(QStringLiteral("n")));
    EXPECT_TRUE(Metronome->DeleteNotify(QStringLiteral("N")));
    EXPECT_FALSE(Metronome->GetStart());
}

TEST_F(MetronomeTest, NotificationDeletingItselfMidWalk)
{
    int32_t Later = 0;
    Metronome->AddNotify_Period_Normal(QStringLiteral("Self"), {mneNewTimer},
        [](TMetronome *AM, TMetronomeNotifyFilter, float, float, TTact, int32_t, int32_t, bool &) {
            AM->DeleteNotify(QStringLiteral("Self"));
        });
    Metronome->AddNotify_Period_Normal(QStringLiteral("Later"), {mneNewTimer}, Count(Later));
    Metronome->SetStart(true);
    Metronome->Tick();
    EXPECT_EQ(Later, 1);
    EXPECT_EQ(Metronome->IndexOfNotify(QStringLiteral("Self")), -1);
    EXPECT_TRUE(Metronome->GetStart());
}

TEST_F(MetronomeTest, ClickSoundsDownbeatAndOtherBeatsAndEndsThem)
{
    std::vector<std::tuple<int64_t, int32_t, int32_t>> Notes; // time, note, velocity (0 = off)
    Metronome->Proc_MetronomeNoteOn = [&](int32_t AChannel, int32_t ANote, int32_t AVelocity) {
        EXPECT_EQ(AChannel, 9);
        Notes.emplace_back(Clock.Now - Start0, ANote, AVelocity);
    };
    Metronome->Proc_MetronomeNoteOff
        = [&](int32_t, int32_t ANote) { Notes.emplace_back(Clock.Now - Start0, ANote, 0); };
    Metronome->SetMetronomeOn(true); // starts the metronome
    EXPECT_TRUE(Metronome->GetStart());
    Notes.clear(); // the note-offs sent when switching on
    for (int64_t Ms = 0; Ms <= 1200; Ms += 5) TickAt(Ms);
    const std::vector<std::tuple<int64_t, int32_t, int32_t>> Expected
        = {{0, 77, 127}, {100, 77, 0}, {500, 76, 90}, {600, 76, 0}, {1000, 77, 127}, {1100, 77, 0}};
    EXPECT_EQ(Notes, Expected);
    Metronome->SetMetronomeOn(false);
    EXPECT_FALSE(Metronome->GetStart()); // its notifications were the only ones
}

TEST_F(MetronomeTest, NotificationThatFreesTheMetronomeEndsTheWalk)
{
    int32_t After = 0;
    Metronome->AddNotify_Period_Normal(QStringLiteral("Free"), {mneNewTimer},
        [](TMetronome *AM, TMetronomeNotifyFilter, float, float, TTact, int32_t, int32_t, bool &ADelete) {
            AM->Free();
            ADelete = true;
        });
    Metronome->AddNotify_Period_Normal(QStringLiteral("After"), {mneNewTimer}, Count(After));
    Metronome->SetStart(true);
    Metronome->Tick();
    EXPECT_EQ(After, 0);
    ASSERT_FALSE(Metronome.isNull()); // freed from the event loop
    EXPECT_FALSE(Metronome->IsAlive());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Metronome.isNull());
}

TEST_F(MetronomeTest, HandlerExceptionReleasesTheGuard)
{
    int32_t Calls = 0;
    Metronome->AddNotify_Period_Normal(QStringLiteral("Throws"), {mneNewTimer},
        [&](TMetronome *, TMetronomeNotifyFilter, float, float, TTact, int32_t, int32_t, bool &) {
            ++Calls;
            throw std::runtime_error("boom");
        });
    int32_t Reported = 0;
    Metronome->GetHighTimer()->OnHandlerException = [&](std::exception_ptr) { ++Reported; };
    Metronome->SetStart(true);
    Metronome->Tick();
    Metronome->Tick();
    EXPECT_EQ(Calls, 2);
    // A fault that repeats is reported once a run; the next run reports it again.
    EXPECT_EQ(Reported, 1);
    Metronome->SetStart(false);
    Metronome->SetStart(true);
    Metronome->Tick();
    EXPECT_EQ(Calls, 3);
    EXPECT_EQ(Reported, 2);
}

TEST(MetronomeRealClockTest, ClockThreadDeliversTicksAndIsJoined)
{
    auto *Metronome = new TMetronome();
    int32_t Ticks = 0;
    Metronome->AddNotify_Period_Normal(QStringLiteral("Ticks"), {mneNewTimer},
        [&](TMetronome *, TMetronomeNotifyFilter, float, float, TTact, int32_t, int32_t, bool &) { ++Ticks; });
    Metronome->SetStart(true);
    EXPECT_TRUE(Metronome->GetHighTimer()->IsThreadRunning());
    QElapsedTimer Waited;
    Waited.start();
    while (Ticks < 5 && Waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_GE(Ticks, 5);
    Metronome->SetStart(false);
    EXPECT_FALSE(Metronome->GetHighTimer()->IsThreadRunning());
    const int32_t Stopped = Ticks;
    QCoreApplication::processEvents(); // a tick queued before the stop is dropped
    EXPECT_EQ(Ticks, Stopped);
    Metronome->SetStart(true);
    delete Metronome; // joins the running clock thread
    QCoreApplication::processEvents();
}

TEST(RkHiTimerTest, TickArrivingDuringTheHandlerIsDropped)
{
    TRkHiTimer Timer(nullptr, 5);
    Timer.SetDrivenByHand(true);
    int32_t Calls = 0;
    // A nested event loop inside the handler (a modal box) would deliver the next tick there.
    Timer.SetOnTimer([&] {
        ++Calls;
        Timer.Trigger();
    });
    Timer.Trigger(); // disabled: nothing runs
    EXPECT_EQ(Calls, 0);
    Timer.SetEnabled(true);
    EXPECT_FALSE(Timer.IsThreadRunning());
    Timer.Trigger();
    Timer.Trigger();
    EXPECT_EQ(Calls, 2);
}

// After the first fault of a run is reported, every later one, the same or another, goes to the log
// with its count: none is dropped without a trace, and no second report opens.
TEST(RkHiTimerTest, LaterFaultsOfARunGoToTheLogWithTheirCount)
{
    int32_t Calls = 0;
    QStringList AReported;
    const QStringList ALog = LogOfTicks(
        3,
        [&] {
            ++Calls;
            throw std::runtime_error(Calls == 1 ? "first fault" : Calls == 2 ? "second fault" : "third fault");
        },
        [&](std::exception_ptr AFault) {
            try {
                std::rethrow_exception(AFault);
            } catch (const std::exception &E) {
                AReported << QString::fromUtf8(E.what());
            }
        });
    EXPECT_EQ(AReported, QStringList {QStringLiteral("first fault")});
    ASSERT_EQ(ALog.size(), 2) << ALog.join(u'\n').toStdString();
    EXPECT_TRUE(ALog[0].contains(QStringLiteral("second fault")) && ALog[0].contains(QStringLiteral("2")))
        << ALog[0].toStdString();
    EXPECT_TRUE(ALog[1].contains(QStringLiteral("third fault")) && ALog[1].contains(QStringLiteral("3")))
        << ALog[1].toStdString();
}

// One fault that comes back at every tick: its first time is reported, and the log holds its 2nd,
// 4th, 8th, 16th time only; a different fault after it goes to the log at once.
TEST(RkHiTimerTest, AFaultRepeatedAtEveryTickIsLoggedAtItsPowersOfTwo)
{
    int32_t Calls = 0;
    int32_t Reported = 0;
    const QStringList ALog = LogOfTicks(
        21,
        [&] {
            ++Calls;
            throw std::runtime_error(Calls <= 20 ? "same fault" : "other fault");
        },
        [&](std::exception_ptr) { ++Reported; });
    EXPECT_EQ(Reported, 1);
    const QStringList AExpected {QStringLiteral("(fault 2 of this run; only the first is reported): same fault"),
        QStringLiteral("(fault 4 of this run; only the first is reported): same fault"),
        QStringLiteral("(fault 8 of this run; only the first is reported): same fault"),
        QStringLiteral("(fault 16 of this run; only the first is reported): same fault"),
        QStringLiteral("(fault 21 of this run; only the first is reported): other fault")};
    ASSERT_EQ(ALog.size(), AExpected.size()) << ALog.join(u'\n').toStdString();
    for (qsizetype i = 0; i < AExpected.size(); ++i)
        EXPECT_TRUE(ALog[i].endsWith(AExpected[i])) << ALog[i].toStdString();
}

} // namespace MetronomeTest_cpp
