// The lyric lock mode of the editor window: its dialog, reached by Alt+F8 and by a double click
// on the status bar.

#include "Nbx4.Form.Main.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Form.SelectLyricLockMode.h"

#include <QEvent>
#include <QStatusBar>

namespace {
// Runs the dialog on a double click of the watched status bar.
class TStatusBarDblClickFilter : public QObject
{
public:
    TStatusBarDblClickFilter(TFormNbx4Main *AForm, QObject *AParent)
        : QObject(AParent)
        , FForm(AForm)
    {
    }

    bool eventFilter(QObject *AWatched, QEvent *AEvent) override
    {
        if (AEvent->type() == QEvent::MouseButtonDblClick) {
            FForm->Operation_SelectLyricLockMode();
            return true;
        }
        return QObject::eventFilter(AWatched, AEvent);
    }

private:
    TFormNbx4Main *FForm;
};
} // namespace

bool TFormNbx4Main::Operation_SelectLyricLockMode()
{
    TrecNbx4FormInfo_SelectLyricLockMode AInfo;
    AInfo.Value = Nbx4Globals().RuntimeOptions.LyricLockMode;
    if (!ExecuteSelectLyricLockMode(AInfo)) return false;
    SetLyricLockMode(AInfo.Value);
    return true;
}

void TFormNbx4Main::SetupStatusBarDblClick()
{
    QStatusBar *ABar = statusBar();
    ABar->installEventFilter(new TStatusBarDblClickFilter(this, ABar));
}
