#pragma once
// The program-wide records (document options, run-time and application options, note styles,
// music font, rhythm-pattern catalogue, usage record, the program's folders) live in one object,
// built at start-up and reached through Nbx4Globals(). GUI thread only.
//
// Records of the core layer are members by value. Objects of the graphics layer (music font, note
// styles) are added by that layer into GfxGlobals, whose type the core layer does not know; the
// graphics layer creates it and sets its deleter.

#include "Nbx4.Basic.AppOptions.h"
#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Basic.FontInfo.h"
#include "Nbx4.Basic.Positions.h"
#include "Nbx4.Basic.PureNoteStyle.h"
#include "Nbx4.Basic.RuntimeOptions.h"
#include "Nbx4.Basic.Services.h"
#include "Nbx4.Basic.UsageInfo.h"

#include <array>
#include <memory>

struct TNbx4GfxGlobals;
class TNbx4DVGroupItems;

struct TNbx4Globals
{
    // Graphics-layer part, created on first use by foundation-gfx.
    std::unique_ptr<TNbx4GfxGlobals, void (*)(TNbx4GfxGlobals *)> Gfx{nullptr, nullptr};

    // The current document options: reset and filled from the .Options section on every build.
    TrecNbx4DocOptions DocOptions;
    // The note-style table, rebuilt from DocOptions by UpdatePureNoteStyles (zeros before that).
    TNbx4PureNoteStyleTable PureNoteStyles {};

    // Run-time options (never stored).
    TrecNbx4RuntimeOptions RuntimeOptions;
    // The program's default font of every usage, and the fonts the open document asks for.
    TrecNbx4FontInfos DefaultFontInfos;
    TrecNbx4FontInfos DocFontInfos;
    // The program's folders and what the model asks of the editor window.
    TNbx4Services Services;

    // The application options (the options file) and the usage record (the usage file); both are
    // loaded at start-up. The options' defaults choose the start-up zoom from ScreenMetrics, which
    // the graphics layer fills (100% without it).
    TrecNbx4ApplicationOptions AppOptions;
    TrecNbx4UsageInfo UsageInfo;
    TNbx4ScreenMetricsFunc ScreenMetrics;

    // The editor's last non-empty highlight, kept across every rebuild of the score.
    TrecNbx4Highlight LastNonEmptyHighlight;
    // Which operation hints were shown in this run (never stored), indexed by hint type.
    std::array<bool, Nbx4OperationHintTypeCount> OperationHintShownThisRun {};

    // The rhythm-pattern catalogue (without single-note patterns) in the toggle order the last score
    // build chose; before any build, in the order of the application options. Each order's catalogue
    // is built once, on first use, and kept for the run, so a rebuild parses no pattern; an index
    // names the same pattern in both orders.
    const TNbx4DVGroupItems &DVGroupItems();
    void DVGroupItems_Select(bool bOldToggleOrder);

    TNbx4Globals();
    ~TNbx4Globals();
    TNbx4Globals(const TNbx4Globals &) = delete;
    TNbx4Globals &operator=(const TNbx4Globals &) = delete;

private:
    std::array<std::unique_ptr<TNbx4DVGroupItems>, 2> FDVGroupCatalogues; // the new order, the old order
    const TNbx4DVGroupItems *FDVGroupItems = nullptr;
};

// The one accessor. The object is created on first use. It is read hundreds of thousands of times
// per score build (styles, options), so the common path is an inline pointer test.
extern TNbx4Globals *GNbx4GlobalsPtr;
TNbx4Globals &Nbx4Globals_Create();
inline TNbx4Globals &Nbx4Globals()
{
    return GNbx4GlobalsPtr ? *GNbx4GlobalsPtr : Nbx4Globals_Create();
}

// Replaces the program-wide object by a fresh one (start-up, and every test that needs clean state).
void Nbx4Globals_Reset();
