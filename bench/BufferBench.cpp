// The compile of a whole score text (structure buffer, then score buffer) on generated scores of
// 1, 10, 50 and 100 pages. "per_page" is the time of one compile divided by the pages: it must
// stay flat as the score grows.
//
// A page is ten lines of four measures of four notes in 4/4 (some with accidentals, octave marks,
// underlines, a chord and a barline of another style), each line closed by a Return. The two-part
// variant braces every pair of lines into one system. The full rules check is timed on the same
// scores, already built.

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

// The same score as two-part systems: every even line braced to the next one (the brace as long as
// the brace-less layout asks), so that the systems stage groups, numbers and meters pairs of parts.
QString GenerateTwoPartScore(int32_t APages)
{
    const QString Plain = GenerateSimpleScore(APages);
    const auto Layout = std::make_unique<TNbx4SimpleBuffer>(std::make_shared<TNbx4ABCBuffer>(Plain), nullptr);
    const float HalfDigit = 0.5f * Nbx4Globals().DocOptions.Param_MainDigit.Height;
    QString Braces;
    for (int32_t i = 0; i + 1 < Layout->GetLinesCount(); i += 2) {
        const int32_t Note = Layout->Line_GetFirstNote(i);
        if (Note < 0) continue;
        const float Top = Layout->Basic_GetSymbol(Note)->Pos().Y - HalfDigit;
        const float Length = Layout->Line_GetLineBaseY(i + 1) + 1.0f - Top;
        Braces += QStringLiteral("Brace@@%1(-1.50,-0.50) = ZhiKuoHao, Right, %2, []\r")
                      .arg(Note + 1)
                      .arg(double(Length), 0, 'f', 1);
    }
    QString Text = Plain;
    Text.insert(Text.indexOf(QStringLiteral(".Page\r")), Braces);
    return Text;
}

void BM_BuildTwoPartScore(benchmark::State &AState)
{
    const int32_t Pages = int32_t(AState.range(0));
    const QString Text = GenerateTwoPartScore(Pages);
    {
        // The largest part count, to show that the braces did join the lines.
        const TNbx4SimpleBuffer Check(std::make_shared<TNbx4ABCBuffer>(Text), nullptr);
        AState.counters["parts"] = Check.GetMaxPartCount();
        AState.counters["systems"] = Check.System_GetCount();
    }
    for (auto _ : AState) {
        auto Buffer = std::make_unique<TNbx4SimpleBuffer>(std::make_shared<TNbx4ABCBuffer>(Text), nullptr);
        benchmark::DoNotOptimize(Buffer->Basic_GetCount());
    }
    AState.counters["pages"] = Pages;
    AState.counters["per_page"] = benchmark::Counter(
        double(Pages), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_BuildTwoPartScore)->Arg(1)->Arg(10)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

// The full rules check (every check and the report totals) on a built score.
void BM_RulesCheckFull(benchmark::State &AState)
{
    const int32_t Pages = int32_t(AState.range(0));
    auto Buffer = std::make_unique<TNbx4SimpleBuffer>(std::make_shared<TNbx4ABCBuffer>(GenerateSimpleScore(Pages)), nullptr);
    QString Summary;
    for (auto _ : AState) benchmark::DoNotOptimize(Buffer->RulesCheck_Full(Summary));
    AState.counters["pages"] = Pages;
    AState.counters["per_page"] = benchmark::Counter(
        double(Pages), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_RulesCheckFull)->Arg(1)->Arg(10)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
