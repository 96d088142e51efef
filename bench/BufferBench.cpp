// The compile of a whole score text (structure buffer, then score buffer) on generated scores of
// 1, 10, 50 and 100 pages. "per_page" is the time of one compile divided by the pages: it must
// stay flat as the score grows.
//
// A page is ten lines of four measures of four notes in 4/4 (some with accidentals, octave marks,
// underlines, a chord and a barline of another style), each line closed by a Return.

#include "BenchScores.h"
#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.SimpleBuffer.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_BuildScore(benchmark::State &AState)
{
    const int32_t Pages = int32_t(AState.range(0));
    const QString Text = GenerateSimpleScore(Pages);
    for (auto _ : AState) {
        auto Buffer = std::make_unique<TNbx4SimpleBuffer>(std::make_shared<TNbx4ABCBuffer>(Text), nullptr);
        benchmark::DoNotOptimize(Buffer->Basic_GetCount());
    }
    AState.counters["pages"] = Pages;
    AState.counters["per_page"] = benchmark::Counter(
        double(Pages), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_BuildScore)->Arg(1)->Arg(10)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
