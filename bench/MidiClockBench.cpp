// The real playback clock: plays a buffer of short notes on the metronome's 5 ms clock thread and
// reports, as counters, the intervals between ticks on the GUI thread and the delays from when an
// event is due (on the metronome's clock) to when the player hands it on, each as median, 99th
// percentile and worst, in milliseconds. Figures depend on the machine's load; nothing checks them.

#include "MidiFile.h"
#include "RkMetronome.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {
using TSteady = std::chrono::steady_clock;

double Milliseconds(TSteady::duration ADuration)
{
    return std::chrono::duration<double, std::milli>(ADuration).count();
}

void Report(benchmark::State &AState, const char *AName, std::vector<double> AValues)
{
    if (AValues.empty()) return;
    std::sort(AValues.begin(), AValues.end());
    AState.counters[std::string(AName) + "_median_ms"] = AValues[AValues.size() / 2];
    AState.counters[std::string(AName) + "_p99_ms"] = AValues[std::min(AValues.size() - 1, AValues.size() * 99 / 100)];
    AState.counters[std::string(AName) + "_worst_ms"] = AValues.back();
    AState.counters[std::string(AName) + "_count"] = double(AValues.size());
}

// Sixteenth notes at 480 quarters a minute (31.25 ms apart) for about AState.range(0) seconds.
void BM_MidiClock_PlayOnRealClock(benchmark::State &AState)
{
    std::vector<double> Intervals, Delays;
    for (auto _ : AState) {
        TMidiBuffer Buffer;
        TMidiBufferInitStatus Init;
        Init.Initialize(0, TTact::Initialize(4, 4), 480.0f, uint8_t(0));
        Buffer.InitBuffer(Init);
        const int32_t NoteCount = int32_t(AState.range(0)) * 32;
        for (int32_t I = 0; I < NoteCount; ++I) Buffer.AddNote(0, 60 + I % 12, I, 100, 0.25f, 0.25f * I);
        Buffer.Update();

        TMetronome Metronome;
        TMidiPlay Play;
        Play.MidiBuffer = &Buffer;
        Play.Metronome = &Metronome;
        TSteady::time_point Start, LastTick;
        bool bFirst = true;
        // Added before the player's notification, so it runs first on each tick.
        Metronome.AddNotify_Period_Normal(QStringLiteral("Probe"), {mneNewTimer},
            [&](TMetronome *, TMetronomeNotifyFilter, float, float, TTact, int32_t, int32_t, bool &) {
                const TSteady::time_point Now = TSteady::now();
                if (bFirst)
                    Start = Now;
                else
                    Intervals.push_back(Milliseconds(Now - LastTick));
                bFirst = false;
                LastTick = Now;
            });
        QEventLoop Loop;
        size_t NoteIndex = 0;
        const TMidiEventList &Events = Buffer.TrackEvents.ChannelEvent[0];
        Play.FOnEventForPlay = [&](TMidiPlay *, TEventTypeForPlay AType, uint8_t AStatus, uint8_t, uint8_t, int32_t) {
            if (AType == etpEndPlay) {
                Play.SetPlayOn(false);
                Loop.quit();
                return;
            }
            if (AType != etpMidiMsg) return;
            // The events of channel 0 arrive in list order: find the one handed on.
            while (NoteIndex < Events.size() && Events[NoteIndex].Data[0] != AStatus) ++NoteIndex;
            if (NoteIndex >= Events.size()) return;
            Delays.push_back(Milliseconds(TSteady::now() - Start) - Events[NoteIndex].time);
            ++NoteIndex;
        };
        Play.SetPlayOn(true);
        QTimer::singleShot(int(AState.range(0)) * 1000 + 5000, &Loop, &QEventLoop::quit);
        Loop.exec();
        Play.SetPlayOn(false);
    }
    Report(AState, "tick_interval", Intervals);
    Report(AState, "due_to_send", Delays);
}
BENCHMARK(BM_MidiClock_PlayOnRealClock)->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
