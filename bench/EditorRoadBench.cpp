// The keystroke road through the real editor window, headless: one note of the middle of the score
// is replaced in the text view and the window redraws (compile, layout, page view drawing), as
// every edit in the page view does. On generated scores of 1, 4, 20, 100, 300 and 1000 pages.
// "rss_mb" is the program's resident size after the last road, "rss_growth_mb" what it grew by
// over the roads; run one size alone (--benchmark_filter=BM_EditorRoad/1000$) for the memory of
// that size.
// The typed note: a note key sent to the page view with the caret in the middle of the score, from
// the key event to the repainted page (dispatch, computation, replacement, redraw, undo snapshot,
// repaint); the document is put back by undo, untimed.
// The in-place note: the same key while a temporary voice is edited in place.

#include "BenchScores.h"
#include "BenchWindow.h"
#include "MyUtils.Windows.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Form.Main.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4.SimpleBuffer.h"
#include "Rk.ABCSynRichEdit.h"
#include "Rk.ScorePanel.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <memory>

// Qt's entry for a key as the window system delivers it (exported by Qt Gui for its test library).
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow *w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
    const QString &text = QString(), bool autorep = false, ushort count = 1);

namespace {

void BM_EditorRoad(benchmark::State &AState)
{
    const int32_t Pages = int32_t(AState.range(0));
    const QString Text = GenerateBenchScore(Pages);
    auto Form = OpenBenchWindow(Text);
    TRkABCSynRichEdit *Edit = Form->ABCSynRichEdit();
    // The first note of a melody line in the middle of the melody, flipped between two digits.
    const int32_t VoiceStart = int32_t(Text.indexOf(QStringLiteral(".Voice\r")));
    const int32_t VoiceEnd = int32_t(Text.indexOf(QStringLiteral(".Words\r")));
    const int32_t At = int32_t(Text.indexOf(QStringLiteral("\r1 "), (VoiceStart + VoiceEnd) / 2)) + 1;
    if (At <= 0 || At >= VoiceEnd) AState.SkipWithError("no line starting with a note in the melody");
    bool bForth = true;
    const double OpenedMB = BenchResidentMB();
    for (auto _ : AState) {
        Edit->ReplaceText(
            TrecNbx4ABCTextReplaceItem {TRkRange::Create(At, 1), bForth ? QStringLiteral("2") : QStringLiteral("1")});
        Form->Redraw(false);
        bForth = !bForth;
        AState.PauseTiming();
        QCoreApplication::processEvents(); // frees the replaced score buffer, as the idle event loop does
        AState.ResumeTiming();
    }
    AState.counters["pages"] = Pages;
    AState.counters["per_page"] = benchmark::Counter(
        double(Pages), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    AState.counters["rss_mb"] = BenchResidentMB();
    AState.counters["rss_growth_mb"] = AState.counters["rss_mb"] - OpenedMB;
    Form.reset();
    TRkMyUtilsWindows::SetMessageBoxAnswerer({});
}

BENCHMARK(BM_EditorRoad)->Arg(1)->Arg(4)->Arg(20)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_TypedNote(benchmark::State &AState)
{
    const int32_t Pages = int32_t(AState.range(0));
    auto Form = OpenBenchWindow(GenerateBenchScore(Pages));
    TRkABCSynRichEdit *Edit = Form->ABCSynRichEdit();
    Form->UndoRedo_Reset();
    const QString Original = Edit->GetLinesText();
    // The caret right of a note in the middle of the score.
    int32_t AMiddle = Form->GetSimpleBuffer()->Basic_GetLast() / 2;
    while (AMiddle > 0 && !Form->GetSimpleBuffer()->Basic_IsNote(AMiddle)) --AMiddle;
    const auto PutCaret = [&] {
        Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(AMiddle, true));
        Form->NotesTypedInRowCount = 1; // no automatic barline: the plain typed note
    };
    PutCaret();
    const double OpenedMB = BenchResidentMB();
    for (auto _ : AState) {
        QKeyEvent AKey(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
        QCoreApplication::sendEvent(Form->ScorePanel(), &AKey);
        Form->ScorePanel()->repaint();
        AState.PauseTiming();
        for (int32_t I = 0; I < 3 && Edit->GetLinesText() != Original; ++I) Form->Operation_Undo();
        if (Edit->GetLinesText() != Original) AState.SkipWithError("the typed note was not undone");
        PutCaret();
        QCoreApplication::processEvents(); // frees the replaced score buffers, as the idle event loop does
        AState.ResumeTiming();
    }
    AState.counters["pages"] = Pages;
    AState.counters["rss_mb"] = BenchResidentMB();
    AState.counters["rss_growth_mb"] = AState.counters["rss_mb"] - OpenedMB;
    Form.reset();
    TRkMyUtilsWindows::SetMessageBoxAnswerer({});
}

BENCHMARK(BM_TypedNote)->Arg(1)->Arg(4)->Arg(20)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

// A note key while a temporary voice on a note in the middle of the score is edited in place (its
// pad answered without showing): the key's edit of the voice, the rebuild, the snapshot and the two
// repaints of the in-place road; the document is put back by undo, untimed.
void BM_InPlaceNote(benchmark::State &AState)
{
    const int32_t Pages = int32_t(AState.range(0));
    auto Form = OpenBenchWindow(GenerateBenchScore(Pages));
    TNbx4HMICommon::SetModalAnswerer([](QDialog *) { return int(mrNone); });
    int32_t AMiddle = Form->GetSimpleBuffer()->Basic_GetLast() / 2;
    while (AMiddle > 0 && !Form->GetSimpleBuffer()->Basic_IsNote(AMiddle)) --AMiddle;
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(AMiddle, false));
    if (!Form->Operation_AddAttachBranch_WithinSymbolEdit() || !Form->GetWithinSymbolEditEnabled())
        AState.SkipWithError("no voice edited in place");
    // A first note, so that the snapshot undo goes back to has the editing on.
    QKeyEvent AFirst(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier, QStringLiteral("3"));
    QCoreApplication::sendEvent(Form->ScorePanel(), &AFirst);
    TRkABCSynRichEdit *Edit = Form->ABCSynRichEdit();
    const QString Original = Edit->GetLinesText();
    for (auto _ : AState) {
        QKeyEvent AKey(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
        QCoreApplication::sendEvent(Form->ScorePanel(), &AKey);
        Form->ScorePanel()->repaint();
        AState.PauseTiming();
        Form->Operation_Undo();
        if (Edit->GetLinesText() != Original || !Form->GetWithinSymbolEditEnabled())
            AState.SkipWithError("the in-place note was not undone");
        QCoreApplication::processEvents(); // frees the replaced score buffers, as the idle event loop does
        AState.ResumeTiming();
    }
    AState.counters["pages"] = Pages;
    Form.reset();
    TNbx4HMICommon::SetModalAnswerer({});
    TRkMyUtilsWindows::SetMessageBoxAnswerer({});
}

BENCHMARK(BM_InPlaceNote)->Arg(4)->Arg(20)->Unit(benchmark::kMillisecond);

// A Shift press and release through the window while the plain text view holds a letter just typed
// into the title, to the event loop's idle: what the user's next modifier key costs mid-typing
// (the score is not built until something reads it). "builds" counts the score builds the presses
// made (0 expected).
void BM_ModifierAfterTypingInTheTextView(benchmark::State &AState)
{
    const int32_t Pages = int32_t(AState.range(0));
    auto Form = OpenBenchWindow(GenerateBenchScore(Pages));
    TRkABCSynRichEdit *Edit = Form->ABCSynRichEdit();
    Form->PageControl()->setCurrentIndex(1);
    Form->activateWindow();
    Edit->setFocus();
    // Plain and editable.
    if (Edit->isReadOnly()) qt_handleKeyEvent(Form->windowHandle(), QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    const int32_t ATitle = int32_t(Edit->GetLinesText().indexOf(QStringLiteral("Title = {"))) + 9;
    Edit->SetSelection(TRkRange::Create(ATitle, 0));
    qt_handleKeyEvent(Form->windowHandle(), QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    qt_handleKeyEvent(Form->windowHandle(), QEvent::KeyRelease, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    if (Edit->isReadOnly() || !Edit->HoldsTextNotBuilt()) AState.SkipWithError("nothing typed into the plain view");
    QCoreApplication::processEvents();
    const int64_t ABuilds = Edit->BuildCount();
    for (auto _ : AState) {
        qt_handleKeyEvent(Form->windowHandle(), QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
        qt_handleKeyEvent(Form->windowHandle(), QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
        QCoreApplication::processEvents();
    }
    AState.counters["pages"] = Pages;
    AState.counters["builds"] = double(Edit->BuildCount() - ABuilds);
    Form.reset();
    TRkMyUtilsWindows::SetMessageBoxAnswerer({});
}

BENCHMARK(BM_ModifierAfterTypingInTheTextView)->Arg(4)->Arg(160)->Unit(benchmark::kMillisecond);

} // namespace

// A click on a note of the first page: the release brings the page view up to date (the text has
// not changed) and runs the full rules check, as every release in the page view does (from the
// second click on, on the unchanged score, it takes back the findings of the first). Only the
// release is timed, from the mouse event to the repainted page; the press (the caret placed) is not.
// "rss_open_mb" is the resident size with the score open, "rss_mb" after the clicks, "peak_mb" the
// highest so far (run one size alone for its own).
void BM_MouseRelease(benchmark::State &AState)
{
    const int32_t Pages = int32_t(AState.range(0));
    auto Form = OpenBenchWindow(GenerateBenchScore(Pages));
    QWidget *ABox = Form->ScorePanel()->PaintBox;
    QCoreApplication::processEvents();
    const double AOpenMB = BenchResidentMB();
    for (auto _ : AState) {
        AState.PauseTiming();
        TrecNbx4SymbolBufferIndex ANote;
        ANote.InitializeToBasic(0);
        const QPointF APt = QPointF(Form->GetSimpleBuffer()->GetDeviceRectOfSymbol(ANote).center());
        const QPointF AGlobal = QPointF(ABox->mapToGlobal(APt.toPoint()));
        QMouseEvent APress(QEvent::MouseButtonPress, APt, AGlobal, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(ABox, &APress);
        QCoreApplication::processEvents(); // frees the replaced score buffers, as the idle event loop does
        AState.ResumeTiming();
        QMouseEvent ARelease(QEvent::MouseButtonRelease, APt, AGlobal, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(ABox, &ARelease);
        ABox->repaint();
    }
    AState.counters["pages"] = Pages;
    AState.counters["rss_open_mb"] = AOpenMB;
    AState.counters["rss_mb"] = BenchResidentMB();
    AState.counters["peak_mb"] = BenchPeakResidentMB();
    Form.reset();
    TRkMyUtilsWindows::SetMessageBoxAnswerer({});
}

BENCHMARK(BM_MouseRelease)->Arg(4)->Arg(20)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The right arrow key in the page view with the caret in the middle of the score, to the repainted
// page: what a step of the caret costs, to set beside a click.
void BM_ArrowKey(benchmark::State &AState)
{
    const int32_t Pages = int32_t(AState.range(0));
    auto Form = OpenBenchWindow(GenerateBenchScore(Pages));
    const int32_t AMiddle = Form->GetSimpleBuffer()->Basic_GetLast() / 2;
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(AMiddle, false));
    for (auto _ : AState) SendBenchKey(*Form, Qt::Key_Right);
    AState.counters["pages"] = Pages;
    Form.reset();
    TRkMyUtilsWindows::SetMessageBoxAnswerer({});
}

BENCHMARK(BM_ArrowKey)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
