#include "RkTimer.h"

#include "Nbx4.Exception.h"

#include <QMetaObject>
#include <QtGlobal>

#include <chrono>

// ---- Tick clock -------------------------------------------------------------------------------

int64_t TRkSteadyTickClock::GetTickCount() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

TRkTickClock &RkSystemTickClock()
{
    static TRkSteadyTickClock Clock;
    return Clock;
}

// ---- Timer ------------------------------------------------------------------------------------

TRkHiTimer::TRkHiTimer(QObject *AOwner, uint16_t AInterval)
    : QObject(AOwner)
    , FInterval(AInterval)
{
}

TRkHiTimer::~TRkHiTimer()
{
    FOnTimer = nullptr;
    *FAlive = false;
    StopThread();
}

void TRkHiTimer::SetEnabled(bool AValue)
{
    if (AValue == FEnabled) return;
    FEnabled = AValue;
    Rebuild();
}

void TRkHiTimer::SetInterval(uint16_t AValue)
{
    if (AValue > 1000) AValue = 1000;
    if (AValue == FInterval) return;
    FInterval = AValue;
    Rebuild();
}

void TRkHiTimer::SetDrivenByHand(bool AValue)
{
    if (AValue == FDrivenByHand) return;
    FDrivenByHand = AValue;
    Rebuild();
}

void TRkHiTimer::Rebuild()
{
    StopThread();
    FInternalFlag = false;
    FFaultCount = 0;
    if (FEnabled && FInterval != 0 && !FDrivenByHand) {
        FThreadStop = false;
        FThread = std::thread([this, Interval = FInterval] { ThreadLoop(Interval); });
    }
}

void TRkHiTimer::StopThread()
{
    if (!FThread.joinable()) return;
    {
        std::lock_guard<std::mutex> Lock(FThreadMutex);
        FThreadStop = true;
    }
    FThreadWake.notify_all();
    FThread.join();
    FTickPending = false;
}

// Wakes at fixed steps of the steady clock (sleep_until, so late wake-ups do not add up) and
// queues a tick for the GUI thread unless one is still waiting there.
void TRkHiTimer::ThreadLoop(uint16_t AInterval)
{
    using Clock = std::chrono::steady_clock;
    const auto Step = std::chrono::milliseconds(AInterval);
    auto Next = Clock::now() + Step;
    std::unique_lock<std::mutex> Lock(FThreadMutex);
    while (!FThreadStop) {
        if (FThreadWake.wait_until(Lock, Next, [this] { return FThreadStop; })) break;
        Next += Step;
        const auto Now = Clock::now();
        if (Next < Now) Next = Now + Step; // after a long stall, start the steps afresh
        if (!FTickPending.exchange(true))
            QMetaObject::invokeMethod(
                this, [this] { DeliverTick(); }, Qt::QueuedConnection);
    }
}

void TRkHiTimer::DeliverTick()
{
    FTickPending = false;
    if (!FEnabled || !FOnTimer || FInternalFlag) return;
    // The handler may end this timer (its metronome freed): the token says whether it still lives.
    const std::shared_ptr<bool> Alive = FAlive;
    FInternalFlag = true;
    std::exception_ptr Failure;
    try {
        const std::function<void()> Handler = FOnTimer;
        Handler();
    } catch (...) {
        Failure = std::current_exception();
    }
    if (!*Alive) return;
    FInternalFlag = false;
    if (!Failure) return;
    // Counted before the report: the ticks its message box delivers find it already reported. A
    // later fault of the run goes to the log with its count: every fault that differs from the one
    // before it, and one that comes back at every tick at its 2nd, 4th, 8th, … time, so that a
    // timer of a millisecond does not fill the log.
    if (++FFaultCount > 1) {
        const QString AText = Nbx4_ExceptionText(Failure);
        const bool bSame = AText == FLastFaultText;
        ++FSameFaultCount;
        if (!bSame) FSameFaultCount = 1;
        FLastFaultText = AText;
        if (!bSame || (FSameFaultCount & (FSameFaultCount - 1)) == 0)
            qWarning("Timer handler failed again (fault %d of this run; only the first is reported): %s", FFaultCount,
                qUtf8Printable(AText));
        return;
    }
    FLastFaultText = Nbx4_ExceptionText(Failure);
    FSameFaultCount = 1;
    if (OnHandlerException)
        OnHandlerException(Failure);
    else if (const auto &AProgramHandler = UnhandledTickException())
        AProgramHandler(Failure);
    else
        qWarning("Timer handler failed: %s", qUtf8Printable(Nbx4_ExceptionText(Failure)));
}

std::function<void(std::exception_ptr)> &TRkHiTimer::UnhandledTickException()
{
    static std::function<void(std::exception_ptr)> AHandler;
    return AHandler;
}
