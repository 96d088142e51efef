// Opening a score file and writing it out, on the generated score of the keystroke benchmarks (a
// two-part system every third page):
// - BM_OpenScoreFile: the editor window opens the file (read, text view, compile, layout) and paints
//   its first page, from LoadFile to the repainted page view, on 20, 100, 300 and 1000 pages;
//   "rss_mb" is the resident size after the last opening (run one size alone for its memory);
// - BM_OpenSmallAfterLarge: a one-page score opened after a score of 1000 pages (with or without a
//   digit typed into it), with the resident size after each step;
// - BM_FirstKeyAfterReplace: the first digit typed into a score of 20, 100 or 300 pages opened in
//   place of a score of 1000 pages, with the resident size before and after it;
// - BM_WritePdf: every page of the opened score (20 pages) written into a PDF file;
// - BM_OpenNestedBrackets: a score of one voice word of n nested "(" opened and its first page
//   painted, the "(" alone (each one an accompaniment marker, since no note follows) or around one
//   note (n slurs); the time grows in step with n;
// - BM_OpenHostile, BM_KeyAfterHostile: inputs under the size limit built to be slow, opened
//   through the window (open and first page painted) and then one note typed into them (key to
//   repainted page): n nested "(" around "1 2 3 4" (kind 0), one voice word of n digits "1"
//   (kind 1), n identical chord names on the first note of "1 2 3 4" (kind 2, all lying on each
//   other) and n slurs that all start on the first of n + 1 notes, each ending one note further
//   (kind 3, over many lines), a comment line of n paragraph separators in the voice (kind 5, each
//   held by the text view behind a stand-in) and one of n held characters by turns (kind 6: a
//   paragraph separator, then a frame bound of a text document); "peak_mb" is the program's
//   highest resident size so far (run one case alone for its own).

#include "BenchScores.h"
#include "BenchWindow.h"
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
#include <QKeyEvent>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <sys/resource.h>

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

// A score of n pages opened, with one digit typed into its middle when the second argument is 1 (the
// caret right of a note, the key "5"), then a one-page score opened in its place: the time of the
// second open, the resident size with the large score open ("rss_large_mb"), after the typed digit
// ("rss_digit_mb", as "rss_large_mb" without one) and after the one-page score replaced it
// ("rss_mb": the replaced score's memory given back or not). Run alone for its memory.
void BM_OpenSmallAfterLarge(benchmark::State &AState)
{
    TOpenBenchWindow W(int32_t(AState.range(0)));
    const bool bDigit = AState.range(1) != 0;
    const QString Small = W.Folder + QStringLiteral("/bench-small.nbxabc");
    ScoreFile_WriteText(Small, GenerateBenchScore(1));
    double ALargeMB = 0.0, ADigitMB = 0.0;
    for (auto _ : AState) {
        AState.PauseTiming();
        W.Form->LoadFile(W.FileName, QString(), false);
        W.Form->ScorePanel()->repaint();
        QCoreApplication::processEvents();
        ALargeMB = ADigitMB = BenchResidentMB();
        if (bDigit) {
            TypeNoteInTheMiddle(*W.Form);
            QCoreApplication::processEvents(); // the replaced score buffer is freed
            ADigitMB = BenchResidentMB();
        }
        AState.ResumeTiming();
        if (!W.Form->LoadFile(Small, QString(), false)) AState.SkipWithError("the one-page score was not opened");
        W.Form->ScorePanel()->repaint();
        AState.PauseTiming();
        QCoreApplication::processEvents(); // the replaced score is freed and its memory handed back
        AState.ResumeTiming();
    }
    AState.counters["rss_large_mb"] = ALargeMB;
    AState.counters["rss_digit_mb"] = ADigitMB;
    AState.counters["rss_mb"] = BenchResidentMB();
    QFile::remove(Small);
}

BENCHMARK(BM_OpenSmallAfterLarge)->Args({1000, 0})->Args({1000, 1})->Iterations(2)->Unit(benchmark::kMillisecond);

// A score of 1000 pages opened and a digit typed into it, then a score of n pages opened in its
// place (the replaced score's memory handed back), then one digit typed into the middle of the
// second score: the time of that first keystroke after the replace, to the repainted page, and the
// resident size before it ("rss_mb") and after it ("rss_key_mb").
void BM_FirstKeyAfterReplace(benchmark::State &AState)
{
    TOpenBenchWindow W(1000);
    const QString Second = W.Folder + QStringLiteral("/bench-second.nbxabc");
    ScoreFile_WriteText(Second, GenerateBenchScore(int32_t(AState.range(0))));
    double ABeforeMB = 0.0, AAfterMB = 0.0;
    for (auto _ : AState) {
        AState.PauseTiming();
        W.Form->LoadFile(W.FileName, QString(), false);
        TypeNoteInTheMiddle(*W.Form);
        QCoreApplication::processEvents();
        if (!W.Form->LoadFile(Second, QString(), false)) AState.SkipWithError("the second score was not opened");
        W.Form->ScorePanel()->repaint();
        QCoreApplication::processEvents(); // the replaced score is freed and its memory handed back
        ABeforeMB = BenchResidentMB();
        AState.ResumeTiming();
        TypeNoteInTheMiddle(*W.Form);
        AState.PauseTiming();
        AAfterMB = BenchResidentMB();
        QCoreApplication::processEvents();
        AState.ResumeTiming();
    }
    AState.counters["rss_mb"] = ABeforeMB;
    AState.counters["rss_key_mb"] = AAfterMB;
    QFile::remove(Second);
}

BENCHMARK(BM_FirstKeyAfterReplace)->Arg(20)->Arg(100)->Arg(300)->Iterations(3)->Unit(benchmark::kMillisecond);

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

BENCHMARK(BM_OpenNestedBrackets)->ArgsProduct({{10000, 20000, 40000, 100000}, {0, 1}})->Unit(benchmark::kMillisecond);

// The texts of the fourth hostile kind, placed on the page: a first score measures where a text's
// offset puts it (millimetres per unit along X and Y), and the offsets are chosen so that the first
// n texts lie in one cell of 0.1 mm (0.01 to 0.06 mm into it, left edge rising as the top falls) and
// the other n 0.09 mm beyond the largest left edge and top.
QString SpreadCellTexts(int32_t ACount)
{
    const QString AHead = QStringLiteral("// NBX-ABC hostile input\r.Options\r.Title\r.Voice\r1 2 3 4 |\r.Words\r.Attachments\r");
    const auto Text = [](double X, double Y) {
        return QStringLiteral("Text@1,1(%1,%2)=AttachText1,{cnn:D}\r").arg(X, 0, 'f', 6).arg(Y, 0, 'f', 6);
    };
    TrecNbx4SimpleBufferBuildResult AProbe
        = TNbx4SimpleBuffer::Build(AHead + Text(0.0, -2.5) + Text(1.0, -1.5), TNbx4RequestHMIDocOptionsEvent());
    std::vector<TGPRectF> R;
    for (int32_t a = 0; AProbe.Buffer && a < AProbe.Buffer->Attach_GetCount(); ++a)
        if (AProbe.Buffer->Attach_IsAttachText(a)) R.push_back(AProbe.Buffer->Attach_GetSymbolBounds_RectAtPage(a).Rect);
    if (R.size() != 2 || R[1].X == R[0].X || R[1].Y == R[0].Y) return AHead;
    const double PerX = double(R[1].X) - double(R[0].X), PerY = double(R[1].Y) - double(R[0].Y);
    const double CellX = std::floor(double(R[0].X) / 0.1) * 0.1 + 0.1, CellY = std::floor(double(R[0].Y) / 0.1) * 0.1 + 0.1;
    const auto At = [&](double X, double Y) { return Text((X - R[0].X) / PerX, -2.5 + (Y - R[0].Y) / PerY); };
    QString AScore = AHead;
    for (int32_t i = 0; i < ACount; ++i) {
        const double t = 0.05 * double(i % 100) / 99.0;
        AScore += At(CellX + 0.01 + t, CellY + 0.06 - t);
    }
    const QString AOff = At(CellX + 0.15, CellY + 0.15);
    AScore.reserve(AScore.size() + AOff.size() * ACount);
    for (int32_t i = 0; i < ACount; ++i) AScore += AOff;
    return AScore;
}

QString HostileScore(int32_t AKind, int32_t ACount)
{
    if (AKind == 4) return SpreadCellTexts(ACount);
    if (AKind == 5 || AKind == 6) {
        QString ALine(ACount, QChar::ParagraphSeparator);
        for (int32_t i = 1; AKind == 6 && i < ACount; i += 2) ALine[i] = QChar(0xFDD0 + (i / 2) % 2);
        return QStringLiteral("// NBX-ABC hostile input\r.Voice\r1 2 3 4 |\r// ") + ALine + QStringLiteral("\r");
    }
    QString Word;
    if (AKind == 0)
        Word = QString(ACount, u'(') + QStringLiteral("1 2 3 4") + QString(ACount, u')');
    else if (AKind == 1)
        Word = QString(ACount, u'1');
    else if (AKind == 3) {
        // "(((1 2) 3) 4) ...": the notes go up the scale in measures of four, each closing one slur.
        Word = QString(ACount, u'(') + u'1';
        Word.reserve(ACount * 4 + ACount / 2);
        for (int32_t k = 1; k <= ACount; ++k) {
            Word += u' ';
            Word += QChar(u'1' + k % 7);
            Word += u')';
            if (k % 4 == 3) Word += QStringLiteral(" |");
        }
    } else
        return QStringLiteral("// NBX-ABC hostile input\r.Options\r.Title\r.Voice\r1 2 3 4 |\r.Words\r.Attachments\r")
            + QStringLiteral("Text@1,1(0,-2.5)=AttachText1,{cnn:D}\r").repeated(ACount);
    return QStringLiteral("// NBX-ABC hostile input\r.Voice\r") + Word + QStringLiteral(" $\r");
}

double PeakResidentMB()
{
    rusage Usage {};
    getrusage(RUSAGE_SELF, &Usage);
    return double(Usage.ru_maxrss) / 1024.0;
}

void BM_OpenHostile(benchmark::State &AState)
{
    const int32_t AKind = int32_t(AState.range(0));
    const int32_t ACount = int32_t(AState.range(1));
    TOpenBenchWindow W(QStringLiteral("hostile-%1-%2").arg(AKind).arg(ACount), HostileScore(AKind, ACount));
    bool bOpened = false;
    for (auto _ : AState) {
        bOpened = W.Form->LoadFile(W.FileName, QString(), false);
        W.Form->ScorePanel()->repaint();
        AState.PauseTiming();
        QCoreApplication::processEvents();
        AState.ResumeTiming();
    }
    AState.counters["opened"] = bOpened ? 1 : 0;
    AState.counters["symbols"] = W.Form->GetSimpleBuffer()->Basic_GetCount();
    AState.counters["attachments"] = W.Form->GetSimpleBuffer()->Attach_GetCount();
    AState.counters["overlaid"] = double(W.Form->GetSimpleBuffer()->RulesCheckResult_ErrorArray_AttachSymbolFullOverlay.size());
    AState.counters["peak_mb"] = PeakResidentMB();
}

// The caret right of the last note (or at the start), then the key "5".
void BM_KeyAfterHostile(benchmark::State &AState)
{
    const int32_t AKind = int32_t(AState.range(0));
    const int32_t ACount = int32_t(AState.range(1));
    TOpenBenchWindow W(QStringLiteral("hostile-%1-%2").arg(AKind).arg(ACount), HostileScore(AKind, ACount));
    if (!W.Form->LoadFile(W.FileName, QString(), false)) AState.SkipWithError("the score file was not opened");
    W.Form->ScorePanel()->repaint();
    QCoreApplication::processEvents();
    const auto PutCaret = [&W] {
        const TNbx4SimpleBuffer *B = W.Form->GetSimpleBuffer();
        int32_t ANote = B->Basic_GetLast();
        while (ANote > 0 && !B->Basic_IsNote(ANote)) --ANote;
        W.Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(std::max(ANote, 0), ANote >= 0));
        W.Form->NotesTypedInRowCount = 1;
    };
    for (auto _ : AState) {
        AState.PauseTiming();
        PutCaret();
        AState.ResumeTiming();
        QKeyEvent AKey(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
        QCoreApplication::sendEvent(W.Form->ScorePanel(), &AKey);
        W.Form->ScorePanel()->repaint();
        AState.PauseTiming();
        QCoreApplication::processEvents();
        AState.ResumeTiming();
    }
    AState.counters["symbols"] = W.Form->GetSimpleBuffer()->Basic_GetCount();
    AState.counters["peak_mb"] = PeakResidentMB();
}

// 100,000 nested "(", words of 7.9 and 8.38 million digits, 100,000 chord names on one spot,
// 50,000 slurs from one note, 2 x 50,000 texts around one cell and a line of 20,000 and of 1,000,000
// paragraph separators and of 20,000 and 1,000,000 held characters by turns, as the user may open
// them;
// smaller sizes show how the time grows.
#define NBX_HOSTILE_SIZES                                                                                              \
    ->Args({0, 25000})                                                                                                 \
        ->Args({0, 50000})                                                                                             \
        ->Args({0, 100000})                                                                                            \
        ->Args({1, 1000000})                                                                                           \
        ->Args({1, 7900000})                                                                                           \
        ->Args({1, 8380000})                                                                                           \
        ->Args({2, 20000})                                                                                             \
        ->Args({2, 100000})                                                                                            \
        ->Args({3, 12500})                                                                                             \
        ->Args({3, 25000})                                                                                             \
        ->Args({3, 50000})                                                                                             \
        ->Args({4, 10000})                                                                                             \
        ->Args({4, 50000})                                                                                             \
        ->Args({5, 20000})                                                                                             \
        ->Args({5, 1000000})                                                                                           \
        ->Args({6, 20000})                                                                                             \
        ->Args({6, 1000000})                                                                                           \
        ->Unit(benchmark::kMillisecond)                                                                                \
        ->Iterations(1)
BENCHMARK(BM_OpenHostile) NBX_HOSTILE_SIZES;
BENCHMARK(BM_KeyAfterHostile) NBX_HOSTILE_SIZES;
#undef NBX_HOSTILE_SIZES

} // namespace
