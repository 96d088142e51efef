#pragma once
// The one scope in which a document-option dialog draws its preview with the values it is
// editing: the live document options (and, for the digit parameters, the note-style table built
// from them) are saved when the scope opens and put back whole when it closes, on every way out,
// also when drawing throws. Nothing the dialog shows can leak into the document before OK.

#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Basic.PureNoteStyle.h"

#include <functional>

class TNbx4PreviewDocOptionsGuard
{
public:
    // bNoteStyles: the dialog changes what the note styles are built from; the table is rebuilt
    // by Apply and the saved table is put back at the end.
    explicit TNbx4PreviewDocOptionsGuard(bool bNoteStyles = false);
    ~TNbx4PreviewDocOptionsGuard();
    TNbx4PreviewDocOptionsGuard(const TNbx4PreviewDocOptionsGuard &) = delete;
    TNbx4PreviewDocOptionsGuard &operator=(const TNbx4PreviewDocOptionsGuard &) = delete;

    // The live document options, to be changed for the drawing.
    TrecNbx4DocOptions &Options();
    // After the change: rebuilds the note styles when asked, then runs the test hook.
    void Apply();

    // Tests make a drawing fail here: the hook runs inside every preview scope after the
    // dialog's values are in place. Empty by default.
    static void SetFaultHookForTests(std::function<void()> AHook);

private:
    TrecNbx4DocOptions FSaved;
    TNbx4PureNoteStyleTable FSavedStyles;
    bool FbNoteStyles;
};

// The common form: opens the scope, lets AChange put the dialog's values into the options, applies
// them and draws.
void Preview_WithDocOptions(const std::function<void(TrecNbx4DocOptions &)> &AChange,
    const std::function<void()> &ADraw, bool bNoteStyles = false);
