/*
 * Lends the live global options to a drawing and takes them back. The constructor copies the
 * options and the note-style table, the caller edits the live options through Options, and Apply
 * must follow the edit so that the rebuilt styles can take it in. The destructor writes the copies
 * back, the styles only with bNoteStyles.
 */
#include "Nbx4.HMI.PreviewOptionsGuard.h"

#include "Nbx4.Basic.Globals.h"

namespace {

std::function<void()> &FaultHook()
{
    static std::function<void()> AHook;
    return AHook;
}

} // namespace

TNbx4PreviewDocOptionsGuard::TNbx4PreviewDocOptionsGuard(bool bNoteStyles)
    : FSaved(Nbx4Globals().DocOptions)
    , FSavedStyles(Nbx4Globals().PureNoteStyles)
    , FbNoteStyles(bNoteStyles)
{
}

TNbx4PreviewDocOptionsGuard::~TNbx4PreviewDocOptionsGuard()
{
    // The graphics references are whatever the drawing left current, which its own guard put back.
    TrecNbx4DocOptions &ALive = Nbx4Globals().DocOptions;
    // Moved into the saved copy first, so the whole-struct assignment below keeps the current
    // references.
    FSaved.DestGraphics_Now = ALive.DestGraphics_Now;
    FSaved.DestGraphics_Old = ALive.DestGraphics_Old;
    ALive = FSaved;
    if (FbNoteStyles) Nbx4Globals().PureNoteStyles = FSavedStyles;
}

TrecNbx4DocOptions &TNbx4PreviewDocOptionsGuard::Options()
{
    return Nbx4Globals().DocOptions;
}

void TNbx4PreviewDocOptionsGuard::Apply()
{
    if (FbNoteStyles) UpdatePureNoteStyles();
    if (FaultHook()) FaultHook()();
}

void TNbx4PreviewDocOptionsGuard::SetFaultHookForTests(std::function<void()> AHook)
{
    FaultHook() = std::move(AHook);
}

void Preview_WithDocOptions(const std::function<void(TrecNbx4DocOptions &)> &AChange,
    const std::function<void()> &ADraw, bool bNoteStyles)
{
    TNbx4PreviewDocOptionsGuard AGuard(bNoteStyles);
    if (AChange) AChange(AGuard.Options());
    AGuard.Apply();
    if (ADraw) ADraw();
}
