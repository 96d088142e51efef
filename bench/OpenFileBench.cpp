// Opening a score file and writing it out, on the generated score of the keystroke benchmarks (a
// two-part system every third page):
// - BM_OpenScoreFile: the editor window opens the file (read, text view, compile, layout) and paints
//   its first page, from LoadFile to the repainted page view, on 20, 100, 300 and 1000 pages;
//   "rss_mb" is the resident size after the last opening (run one size alone for its memory);
// - BM_WritePdf: every page of the opened score (20 pages) written into a PDF file;
// - BM_OpenNestedBrackets: a score of one voice word of n nested "(" opened and its first page
//   painted, the "(" alone (each one an accompaniment marker, since no note follows) or around one
//   note (n slurs); the time grows in step with n.

#include "BenchScores.h"
#include "MyUtils.Windows.h"
#include "Nbx4.App.ScoreFile.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.ExportFiles.h"
#include "Nbx4.Form.Main.h"
#include "Nbx4.SimpleBuffer.h"
#include "Rk.ScorePanel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The editor window of the benchmarks (1200 x 900, headless) with the generated score of APages
// written into a score file of a temporary folder.
struct TOpenBenchWindow
{
    QString Folder = QDir::tempPath() + QStringLiteral("/numbrix-bench-open");
    QString FileName;
    std::unique_ptr<TFormNbx4Main> Form;

    explicit TOpenBenchWindow(int32_t APages)
        : TOpenBenchWindow(QStringLiteral("bench-%1").arg(APages), GenerateBenchScore(APages))
    {
    }
    TOpenBenchWindow(const QString &AName, const QString &AText)
    {
        QDir().mkpath(Folder);
        Nbx4Globals().Services.Folders.SetBoth(Folder);
        TRkMyUtilsWindows::SetMessageBoxAnswerer([](const TrecRkMessageBoxRequest &) { return mbrOK; });
        FileName = Folder + u'/' + AName + QStringLiteral(".nbxabc");
        ScoreFile_WriteText(FileName, AText);
        Form = std::make_unique<TFormNbx4Main>(QStringList());
        Form->resize(1200, 900);
        Form->show();
        // The start window would wait for the user.
        Nbx4Globals().AppOptions.General.LastWindowsState.bShowStartWorkWindowWhenStartup = false;
        Form->FormActivate();
    }
    ~TOpenBenchWindow()
    {
        Form.reset();
        TRkMyUtilsWindows::SetMessageBoxAnswerer({});
        QFile::remove(FileName);
    }
};

void SetPageCounters(benchmark::State &AState, int32_t APages)
{
    AState.counters["pages"] = APages;
}

void BM_OpenScoreFile(benchmark::State &AState)
{
    TOpenBenchWindow W(int32_t(AState.range(0)));
    for (auto _ : AState) {
        if (!W.Form->LoadFile(W.FileName, QString(), false)) AState.SkipWithError("the score file was not opened");
        W.Form->ScorePanel()->repaint();
        AState.PauseTiming();
        QCoreApplication::processEvents(); // frees the replaced score buffer, as the idle event loop does
        AState.ResumeTiming();
    }
    SetPageCounters(AState, W.Form->GetSimpleBuffer()->GetPagesCount());
    AState.counters["rss_mb"] = BenchResidentMB();
}

BENCHMARK(BM_OpenScoreFile)->Arg(20)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_WritePdf(benchmark::State &AState)
{
    TOpenBenchWindow W(int32_t(AState.range(0)));
    W.Form->LoadFile(W.FileName, QString(), false);
    const QString Pdf = W.Folder + QStringLiteral("/bench.pdf");
    for (auto _ : AState) {
        QString Error;
        if (!TNbx4ExportFiles::WritePdf(*W.Form->GetSimpleBuffer(), Pdf, W.FileName, Error))
            AState.SkipWithError("the PDF was not written");
    }
    AState.counters["bytes"] = double(QFile(Pdf).size());
    SetPageCounters(AState, W.Form->GetSimpleBuffer()->GetPagesCount());
    QFile::remove(Pdf);
}

BENCHMARK(BM_WritePdf)->Arg(20)->Unit(benchmark::kMillisecond);

QString NestedBracketsScore(int32_t ANesting, bool bAroundANote)
{
    QString Word = QString(ANesting, u'(');
    if (bAroundANote) Word += u'1' + QString(ANesting, u')');
    return QStringLiteral("// NBX-ABC nested brackets\r.Voice\r") + Word + QStringLiteral(" $\r");
}

void BM_OpenNestedBrackets(benchmark::State &AState)
{
    const int32_t ANesting = int32_t(AState.range(0));
    const bool bAroundANote = AState.range(1) != 0;
    TOpenBenchWindow W(QStringLiteral("nested-%1-%2").arg(ANesting).arg(int(bAroundANote)),
        NestedBracketsScore(ANesting, bAroundANote));
    for (auto _ : AState) {
        if (!W.Form->LoadFile(W.FileName, QString(), false)) AState.SkipWithError("the score file was not opened");
        W.Form->ScorePanel()->repaint();
        AState.PauseTiming();
        QCoreApplication::processEvents();
        AState.ResumeTiming();
    }
    AState.counters["symbols"] = W.Form->GetSimpleBuffer()->Basic_GetCount();
}

BENCHMARK(BM_OpenNestedBrackets)
    ->ArgsProduct({{10000, 20000, 40000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

} // namespace
