// The program's entry: the splash, the main window, the event loop.

#include "Nbx4.App.Application.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Form.About.h"
#include "Nbx4.Form.Main.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char **argv)
{
    // Without a display there is nothing to show the editor on; say so instead of failing later.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fprintf(stderr,
            "numbrix: no display found (DISPLAY is not set). Run it on a desktop, or "
            "without one under a virtual display: xvfb-run -a numbrix [score.nbxabc]\n");
        return 2;
    }
    const std::unique_ptr<TNbx4Application> AApp = Nbx4_StartApplication(argc, argv);
    ShowSplash(true);
    Nbx4Globals().Services.Folders.SetToDefault();
    QStringList AArguments = TNbx4Application::arguments();
    AArguments.removeFirst();
    TFormNbx4Main AMain(AArguments);
    CloseSplash();
    AMain.show();
    return TNbx4Application::exec();
}
