// The start window from the main window: at start-up and by the user's command, with its answer
// carried out here.

#include "Nbx4.Form.Main.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.Templates.h"
#include "Nbx4.Form.StartWork.h"
#include "Nbx4.RecentFilesMenu.h"

void TFormNbx4Main::ShowStartWorkWindow()
{
    const QStringList ARecentFiles = FMenu_RecentFiles ? FMenu_RecentFiles->FilesList() : QStringList();
    TNbx4FormInfo_StartWork AInfo;
    AInfo.SetToDefault();
    AInfo.RecentFiles = &ARecentFiles;
    AInfo.GetRecentFileCaption = [](const QString &AFileName) {
        return TNbx4RecentFilesMenu::GetMenuItemCaptionFromFileName(AFileName, true, true);
    };
    if (!ExecuteStartWork(AInfo)) return;
    const TNbx4FormInfo_StartWork_ReturnValue &AValue = AInfo.ReturnValue;
    switch (AValue.aType) {
    case fiswrvtRecentFiles:
        OnRecentFilesItemClick(AValue.aData);
        break;
    case fiswrvtDemoSongs:
        // The window numbers the pieces without the menu's separators; the menu's handler takes
        // the position in the list.
        OnDemoSongsItemClick(DemoFiles_FileIndexToListIndex(AValue.aData));
        break;
    case fiswrvtNew:
        Operation_NewFile();
        break;
    case fiswrvtNewFrom:
        Operation_NewFileFromTemplate();
        break;
    case fiswrvtOpen:
        Operation_OpenFile(QString());
        break;
    default:
        break;
    }
}

void TFormNbx4Main::ShowStartWorkWindowIfNeeded(bool bNothingLoaded)
{
    if (FbFirstRun || !bNothingLoaded) return;
    if (!Nbx4Globals().AppOptions.General.LastWindowsState.bShowStartWorkWindowWhenStartup) return;
    ShowStartWorkWindow();
}
