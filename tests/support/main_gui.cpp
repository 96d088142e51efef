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

int main(int argc, char **argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TTestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
