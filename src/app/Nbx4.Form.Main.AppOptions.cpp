// The program's options edited from the editor window: the dialog changes no document, so no undo
// snapshot is taken; the window follows the new options at once.

#include "Nbx4.Form.Main.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Form.EditApplicationOptions.h"
#include "Nbx4.Form.SetColorForHighlightedMode.h"
#include "Rk.ScorePanel.h"

bool TFormNbx4Main::Operation_EditApplicationOptions(int32_t AInitTabIndex)
{
    // "应用" in the colour-scheme editor shows its colours on the score while the dialogs are open.
    TFormSetColorForHighlightedMode::SetOnApply([this] {
        FScorePanel->UpdatePageBkGndImage();
        Redraw(false);
    });
    struct TClearOnApply
    {
        ~TClearOnApply() { TFormSetColorForHighlightedMode::SetOnApply(nullptr); }
    } AClearOnApply;

    if (!ExecuteEditApplicationOptions(AInitTabIndex)) return false;
    TNbx4Globals &G = Nbx4Globals();
    G.RuntimeOptions.FileLocationInfo = G.AppOptions.FileLocationInfo;
    FScorePanel->UpdatePageBkGndImage();
    UpdatePartNameInfo();
    UpdateHMI_HighlightedMode();
    Redraw(false);
    return true;
}
