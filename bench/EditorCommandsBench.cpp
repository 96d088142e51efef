// Undo, redo and whole-score commands through the real editor window, headless, on the generated
// score of the keystroke benchmarks (4 to 1000 pages). Every timed step runs from the key or the
// command to the repainted page view (computation, replacement, rebuild, undo snapshot, repaint);
// what puts the document back between the steps is not timed.
// - BM_UndoTypedNote, BM_RedoTypedNote: undo (redo) of one note typed in the middle of the score;
// - BM_UndoTransposeAll, BM_RedoTransposeAll: undo (redo) of a transposition of the whole score
//   (everything selected, Ctrl+Up), which changes every melody line;
// - BM_EditAfterTenUndos: a note typed after ten undo steps, so that the undo ring rebuilds the text
//   ten snapshots back and drops the ten newer ones;
// - BM_TransposeAll: the whole score transposed by one step, up and down in turn;
// - BM_SelectAllDelete: everything selected (Ctrl+A) and deleted (Delete);
// - BM_JustifyAll: the button "两端对齐" over every paragraph, on and off in turn.
// Compare a size with ten times fewer pages: the time per command must grow with the score, no faster.
// Between an edit and the next step the event loop runs, as it does between a user's keys, so that
// the replaced score is freed before the next one is built. At 1000 pages a size runs one timed step,
// the first after the open: what memory it finds free depends on what ran before it in the process (an
// open gives back what a larger score before it left), so compare builds one size per process
// (--benchmark_filter='BM_UndoTypedNote/1000$').

#include "BenchScores.h"
#include "BenchWindow.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4.UndoRedo.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace {

// The window on the generated score of APages, its undo ring holding that score alone.
std::unique_ptr<TFormNbx4Main> OpenCommandsWindow(int32_t APages)
{
    auto Form = OpenBenchWindow(GenerateBenchScore(APages));
    Form->UndoRedo_Reset();
    QCoreApplication::processEvents();
    return Form;
}

void TransposeAll(TFormNbx4Main &AForm, bool bUp)
{
    SendBenchKey(AForm, Qt::Key_A, Qt::ControlModifier);
    SendBenchKey(AForm, bUp ? Qt::Key_Up : Qt::Key_Down, Qt::ControlModifier);
}

void SetCounters(benchmark::State &AState, int32_t APages)
{
    AState.counters["pages"] = APages;
    AState.counters["rss_mb"] = BenchResidentMB();
}

void Undo(TFormNbx4Main &AForm)
{
    AForm.Operation_Undo();
    AForm.ScorePanel()->repaint();
}

void Redo(TFormNbx4Main &AForm)
{
    AForm.Operation_Redo();
    AForm.ScorePanel()->repaint();
}

// Undo (bRedo false) or redo of the edit AEdit, the other one untimed between the steps.
void UndoOrRedo(benchmark::State &AState, const std::function<void(TFormNbx4Main &)> &AEdit, bool bRedo)
{
    const int32_t Pages = int32_t(AState.range(0));
    auto Form = OpenCommandsWindow(Pages);
    TRkABCSynRichEdit *Edit = Form->ABCSynRichEdit();
    const QString Before = Edit->GetLinesText();
    AEdit(*Form);
    const QString After = Edit->GetLinesText();
    if (After == Before || Form->UndoRedoBuffer()->Count() != 2) AState.SkipWithError("the edit made no one snapshot");
    // The window's event loop frees the replaced score before it reads the next key; so does this.
    QCoreApplication::processEvents();
    if (bRedo) {
        Undo(*Form);
        QCoreApplication::processEvents();
    }
    for (auto _ : AState) {
        if (bRedo)
            Redo(*Form);
        else
            Undo(*Form);
        AState.PauseTiming();
        if (Edit->GetLinesText() != (bRedo ? After : Before)) AState.SkipWithError("the text did not come back");
        QCoreApplication::processEvents(); // frees the replaced score buffers, as the idle event loop does
        if (bRedo)
            Undo(*Form);
        else
            Redo(*Form);
        QCoreApplication::processEvents();
        AState.ResumeTiming();
    }
    SetCounters(AState, Pages);
    Form.reset();
    TRkMyUtilsWindows::SetMessageBoxAnswerer({});
}

void BM_UndoTypedNote(benchmark::State &AState)
{
    UndoOrRedo(AState, TypeNoteInTheMiddle, false);
}

void BM_RedoTypedNote(benchmark::State &AState)
{
    UndoOrRedo(AState, TypeNoteInTheMiddle, true);
}

void BM_UndoTransposeAll(benchmark::State &AState)
{
    UndoOrRedo(
        AState, [](TFormNbx4Main &F) { TransposeAll(F, true); }, false);
}

void BM_RedoTransposeAll(benchmark::State &AState)
{
    UndoOrRedo(
        AState, [](TFormNbx4Main &F) { TransposeAll(F, true); }, true);
}

// Ten notes typed, ten undo steps, then the timed note: the ring rebuilds the text ten snapshots back.
void BM_EditAfterTenUndos(benchmark::State &AState)
{
    const int32_t Pages = int32_t(AState.range(0));
    auto Form = OpenCommandsWindow(Pages);
    TRkABCSynRichEdit *Edit = Form->ABCSynRichEdit();
    const QString Original = Edit->GetLinesText();
    constexpr int32_t Steps = 10;
    for (auto _ : AState) {
        AState.PauseTiming();
        // Each step returns to the event loop, as between a user's keystrokes, so that the replaced
        // score buffers are freed before the next one is built.
        for (int32_t i = 0; i < Steps; ++i) {
            TypeNoteInTheMiddle(*Form);
            QCoreApplication::processEvents();
        }
        for (int32_t i = 0; i < Steps; ++i) {
            Undo(*Form);
            QCoreApplication::processEvents();
        }
        if (Edit->GetLinesText() != Original) AState.SkipWithError("ten undo steps did not reach the score");
        QCoreApplication::processEvents();
        AState.ResumeTiming();
        TypeNoteInTheMiddle(*Form);
        AState.PauseTiming();
        if (Form->UndoRedoBuffer()->CanRedo()) AState.SkipWithError("the redo history was kept");
        Undo(*Form);
        QCoreApplication::processEvents();
        AState.ResumeTiming();
    }
    SetCounters(AState, Pages);
    Form.reset();
    TRkMyUtilsWindows::SetMessageBoxAnswerer({});
}

// A whole-score command repeated on the score it left: AStep(i) for the i-th time.
void WholeScoreCommand(benchmark::State &AState, const std::function<void(TFormNbx4Main &, int64_t)> &AStep,
    const std::function<void(TFormNbx4Main &)> &APutBack = {})
{
    const int32_t Pages = int32_t(AState.range(0));
    auto Form = OpenCommandsWindow(Pages);
    TRkABCSynRichEdit *Edit = Form->ABCSynRichEdit();
    int64_t Step = 0;
    QString Before = Edit->GetLinesText();
    for (auto _ : AState) {
        AStep(*Form, Step++);
        AState.PauseTiming();
        if (Edit->GetLinesText() == Before) AState.SkipWithError("the command changed nothing");
        QCoreApplication::processEvents();
        if (APutBack) {
            APutBack(*Form);
            QCoreApplication::processEvents();
        }
        Before = Edit->GetLinesText();
        AState.ResumeTiming();
    }
    SetCounters(AState, Pages);
    Form.reset();
    TRkMyUtilsWindows::SetMessageBoxAnswerer({});
}

void BM_TransposeAll(benchmark::State &AState)
{
    WholeScoreCommand(AState, [](TFormNbx4Main &F, int64_t AStep) { TransposeAll(F, AStep % 2 == 0); });
}

void BM_SelectAllDelete(benchmark::State &AState)
{
    WholeScoreCommand(
        AState,
        [](TFormNbx4Main &F, int64_t) {
            SendBenchKey(F, Qt::Key_A, Qt::ControlModifier);
            SendBenchKey(F, Qt::Key_Delete);
        },
        Undo);
}

void BM_JustifyAll(benchmark::State &AState)
{
    WholeScoreCommand(AState, [](TFormNbx4Main &F, int64_t) {
        F.Operation_ToggleParagraphJustifyHorz_All(false);
        F.ScorePanel()->repaint();
    });
}

#define NBX_COMMAND_SIZES ->Arg(4)->Arg(20)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_UndoTypedNote) NBX_COMMAND_SIZES;
BENCHMARK(BM_RedoTypedNote) NBX_COMMAND_SIZES;
BENCHMARK(BM_UndoTransposeAll) NBX_COMMAND_SIZES;
BENCHMARK(BM_RedoTransposeAll) NBX_COMMAND_SIZES;
BENCHMARK(BM_EditAfterTenUndos) NBX_COMMAND_SIZES;
BENCHMARK(BM_TransposeAll) NBX_COMMAND_SIZES;
BENCHMARK(BM_SelectAllDelete) NBX_COMMAND_SIZES;
BENCHMARK(BM_JustifyAll) NBX_COMMAND_SIZES;
#undef NBX_COMMAND_SIZES

} // namespace
