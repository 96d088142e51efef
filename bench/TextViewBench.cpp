// The text view on generated scores of 10 and 100 pages: what one page-view keystroke costs it
// (a replacement, then a rebuild through Compiled(false) while the view is plain and hidden),
// and colouring the whole text once when the text tab is shown.

#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.GDIPlus.Graphics.h"
#include "Nbx4.SimpleBuffer.h"
#include "Rk.ABCSynRichEdit.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int32_t LinesPerPage = 10;

// The same score as the buffer benchmark: ten lines of four measures per page.
QString GenerateScore(int32_t APages)
{
    static const QString Line = QStringLiteral("1 2_ 3_ #4 5 | 6 5 4 3 | [135] 2 1g b7d | 5- 0 || $");
    QString Text = QStringLiteral("// NBX-ABC generated score\r.Options\r.Title\r.Voice\r");
    for (int32_t i = 0; i < APages * LinesPerPage; ++i) Text += Line + u'\r';
    return Text + QStringLiteral(".Words\r");
}

std::unique_ptr<TRkABCSynRichEdit> MakeView(int32_t APages)
{
    auto View = std::make_unique<TRkABCSynRichEdit>(nullptr, nullptr);
    View->setPlainText(GenerateScore(APages).replace(u'\r', u'\n'));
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

BENCHMARK(BM_ReplaceText)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetCompiledFalse_Plain)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetCompiledTrue)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compile)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetLinesText)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace

// A widget application, a fresh program-wide object and a current graphics in millimetres.
int main(int argc, char **argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    Nbx4Globals_Reset();
    IGPGraphics Graphics = std::make_shared<TGPGraphics>();
    Graphics->SetPageUnit(UnitMillimeter);
    TNbx4CurrGraphicsGuard Guard(Graphics);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
