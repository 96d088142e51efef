// The text view on generated scores of 10, 100 and 1000 pages: what one page-view keystroke costs it
// (a replacement, then a rebuild through Compiled(false) while the view is plain and hidden),
// and colouring the whole text once when the text tab is shown.

#include "BenchScores.h"
#include "Nbx4.SimpleBuffer.h"
#include "Rk.ABCSynRichEdit.h"


#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::unique_ptr<TRkABCSynRichEdit> MakeView(int32_t APages)
{
    auto View = std::make_unique<TRkABCSynRichEdit>(nullptr, nullptr);
    View->setPlainText(GenerateSimpleScore(APages).replace(u'\r', u'\n'));
    View->SetCompiled(false);
    return View;
}

TrecNbx4ABCTextReplaceItem MiddleEdit(const TRkABCSynRichEdit &AView, bool bForth)
{
    TrecNbx4ABCTextReplaceItem Item;
    const int32_t Pos = AView.document()->characterCount() / 2;
    if (bForth)
        Item.InitializeForInsert(Pos, QStringLiteral("7 "));
    else
        Item.InitializeForDelete(TRkRange::Create(Pos, 2));
    return Item;
}

void BM_ReplaceText(benchmark::State &AState)
{
    auto View = MakeView(int32_t(AState.range(0)));
    bool bForth = true;
    for (auto _ : AState) {
        View->ReplaceText(TNbx4ABCTextReplaceItems {MiddleEdit(*View, bForth)});
        bForth = !bForth;
    }
}

void BM_SetCompiledFalse_Plain(benchmark::State &AState)
{
    auto View = MakeView(int32_t(AState.range(0)));
    for (auto _ : AState) View->SetCompiled(false);
}

// Compiled(false) after compiled: the colours of the whole text go once.
void BM_SetCompiledTrue(benchmark::State &AState)
{
    auto View = MakeView(int32_t(AState.range(0)));
    for (auto _ : AState) View->SetCompiled(true);
}

void BM_Compile(benchmark::State &AState)
{
    auto View = MakeView(int32_t(AState.range(0)));
    for (auto _ : AState) View->Compile();
}

void BM_GetLinesText(benchmark::State &AState)
{
    auto View = MakeView(int32_t(AState.range(0)));
    for (auto _ : AState) benchmark::DoNotOptimize(View->GetLinesText());
}

BENCHMARK(BM_ReplaceText)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetCompiledFalse_Plain)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetCompiledTrue)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compile)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetLinesText)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
