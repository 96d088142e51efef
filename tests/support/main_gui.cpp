#include <gtest/gtest.h>

// Tests that paint or read fonts need a GUI application, tests of windows and controls a widget
// application (NUMBRIX_TEST_WIDGETS); they always run headless.
#ifdef NUMBRIX_TEST_WIDGETS
#include <QApplication>
using TTestApplication = QApplication;
#else
#include <QGuiApplication>
using TTestApplication = QGuiApplication;
#endif
#ifdef NUMBRIX_TEST_PROGRAM_START
#include "Nbx4.App.Application.h"
#endif

int main(int argc, char **argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef NUMBRIX_TEST_PROGRAM_START
    // A test of the program's start-up runs this program again with this variable set: the
    // application object is then made as the program makes it.
    if (qEnvironmentVariableIsSet("NUMBRIX_TEST_START_AS_PROGRAM")) {
        const auto AProgram = Nbx4_StartApplication(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        return RUN_ALL_TESTS();
    }
#endif
    TTestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
