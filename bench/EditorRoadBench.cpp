// The keystroke road through the real editor window, headless: one note of the middle of the score
// is replaced in the text view and the window redraws (compile, layout, page view drawing), as
// every edit in the page view does. On generated scores of 1, 4, 20 and 100 pages.

#include "BenchScores.h"
#include "MyUtils.Windows.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Form.Main.h"
#include "Nbx4.SimpleBuffer.h"
#include "Rk.ABCSynRichEdit.h"

#include <QCoreApplication>
#include <QDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_EditorRoad(benchmark::State &AState)
{
    const int32_t Pages = int32_t(AState.range(0));
    const QString AFolder = QDir::tempPath() + QStringLiteral("/numbrix-bench-editor");
    QDir().mkpath(AFolder);
    Nbx4Globals().Services.Folders.SetBoth(AFolder);
    TRkMyUtilsWindows::SetMessageBoxAnswerer([](const TrecRkMessageBoxRequest &) { return mbrOK; });
    auto Form = std::make_unique<TFormNbx4Main>(QStringList());
    Form->resize(1200, 900);
    Form->show();
    Form->FormActivate();
    TRkABCSynRichEdit *Edit = Form->ABCSynRichEdit();
    const QString Text = GenerateSimpleScore(Pages);
    Edit->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, Edit->GetLinesText().size()), Text});
    Form->Redraw(false);
    // The first note of the middle line, flipped between two digits.
    const int32_t At = Text.indexOf(u'\r', Text.size() / 2) + 1;
    bool bForth = true;
    for (auto _ : AState) {
        Edit->ReplaceText(
            TrecNbx4ABCTextReplaceItem {TRkRange(At, 1), bForth ? QStringLiteral("2") : QStringLiteral("1")});
        Form->Redraw(false);
        bForth = !bForth;
        AState.PauseTiming();
        QCoreApplication::processEvents(); // frees the replaced score buffer, as the idle event loop does
        AState.ResumeTiming();
    }
    AState.counters["pages"] = Pages;
    AState.counters["per_page"] = benchmark::Counter(
        double(Pages), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Form.reset();
    TRkMyUtilsWindows::SetMessageBoxAnswerer({});
}

BENCHMARK(BM_EditorRoad)->Arg(1)->Arg(4)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
