#pragma once
// The millisecond tick clock and the high-resolution timer of playback. The timer's clock thread
// wakes every interval on the steady clock and only hands a tick to the GUI thread (a queued call,
// at most one pending), where the handler runs behind a re-entry guard: a tick that arrives while
// the previous one is still being handled (a modal box inside the handler) is dropped. Musical
// time is read from clock differences, so merged or dropped ticks do not drift it.

#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// ---- Tick clock -------------------------------------------------------------------------------

// Milliseconds of a monotonic clock. Tests hold a clock of their own and set its time by hand.
class TRkTickClock
{
public:
    virtual ~TRkTickClock() = default;
    virtual int64_t GetTickCount() const = 0;
};

// The steady clock of the system.
class TRkSteadyTickClock : public TRkTickClock
{
public:
    int64_t GetTickCount() const override;
};
TRkTickClock &RkSystemTickClock();

// ---- Timer ------------------------------------------------------------------------------------

class TRkHiTimer : public QObject
{
public:
    explicit TRkHiTimer(QObject *AOwner = nullptr, uint16_t AInterval = 1000);
    // Stops and joins the clock thread; a tick still queued is dropped with the object.
    ~TRkHiTimer() override;

    bool GetEnabled() const { return FEnabled; }
    void SetEnabled(bool AValue);
    uint16_t GetInterval() const { return FInterval; }
    // 0 stops the ticks; an interval above 1000 ms becomes 1000.
    void SetInterval(uint16_t AValue);
    uint16_t GetTimerRes() const { return FTimerRes; }
    void SetTimerRes(uint16_t AValue) { FTimerRes = AValue; }
    void SetOnTimer(std::function<void()> AHandler) { FOnTimer = std::move(AHandler); }

    // A timer driven by hand starts no clock thread: its ticks come only from Trigger. Set it
    // before enabling.
    void SetDrivenByHand(bool AValue);
    bool IsDrivenByHand() const { return FDrivenByHand; }
    // Runs one tick on the calling (GUI) thread as a tick of the clock thread would run.
    void Trigger() { DeliverTick(); }
    bool IsThreadRunning() const { return FThread.joinable(); }

    // An exception thrown by the handler: reported here after the guard is released; later ticks
    // are handled again, but only the first fault of a run of the timer (from enabling it, or
    // changing its interval, to the next such change) is reported: a report's modal box delivers
    // further ticks, and a fault that comes back at every tick would open a box at each. Every later
    // fault of the run goes to the log (a warning) with its count (one that repeats tick after tick
    // at its 2nd, 4th, 8th, … time). Without a handler here the first goes to the program's handler
    // (UnhandledTickException), and without that to a warning.
    std::function<void(std::exception_ptr)> OnHandlerException;
    // The program's handler of a tick's exception, for every timer without its own (the editor
    // window sets it: its error report).
    static std::function<void(std::exception_ptr)> &UnhandledTickException();

private:
    void Rebuild();
    void StopThread();
    void ThreadLoop(uint16_t AInterval);
    void DeliverTick();

    bool FEnabled = false;
    uint16_t FInterval = 1000;
    uint16_t FTimerRes = 1;
    bool FDrivenByHand = false;
    bool FInternalFlag = false; // re-entry guard
    int32_t FFaultCount = 0; // the faults of this run; the first was reported
    QString FLastFaultText; // the last fault of this run, and how often it came in a row
    int32_t FSameFaultCount = 0;
    std::function<void()> FOnTimer;
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);

    std::thread FThread;
    std::mutex FThreadMutex;
    std::condition_variable FThreadWake;
    bool FThreadStop = false;
    std::atomic<bool> FTickPending = false;
};
