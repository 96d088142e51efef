// The one main of the benchmark programs: a headless GUI application (a widget application with
// NUMBRIX_BENCH_WIDGETS), a fresh program-wide object and a current graphics in millimetres.
// NBX_BENCH_NO_REUSE=1 in the environment turns off the reuse of symbols between builds.

#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.GDIPlus.Graphics.h"
#include "Nbx4.Symbol.Reuse.h"

#ifdef NUMBRIX_BENCH_WIDGETS
#include <QApplication>
using TBenchApplication = QApplication;
#else
#include <QGuiApplication>
using TBenchApplication = QGuiApplication;
#endif
#include <benchmark/benchmark.h>

// Symbols build their paths with the music font on a current graphics, as in the editor.
int main(int argc, char **argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    TBenchApplication App(argc, argv);
    Nbx4Globals_Reset();
    // NBX_BENCH_NO_REUSE=1: every build makes all its symbols itself, as without reuse between builds.
    if (qEnvironmentVariableIntValue("NBX_BENCH_NO_REUSE") != 0) TNbx4SymbolReuse::SetAllowed(false);
    IGPGraphics Graphics = std::make_shared<TGPGraphics>();
    Graphics->SetPageUnit(UnitMillimeter);
    TNbx4CurrGraphicsGuard Guard(Graphics);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
