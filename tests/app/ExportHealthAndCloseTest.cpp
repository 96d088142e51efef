// The health check before printing and every export (a score whose disease index is 50 or more asks
// first; Yes goes on, No stops; a healthy score is not asked), and closing the main window with every
// tool window open: the event loop ends and the run marker is gone.

#include "MyUtils.Dialogs.h"
#include "MyUtils.Windows.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.RunMarker.h"
#include "Nbx4.Form.OperationHint.h"
#include "Nbx4.Form.QuickStart.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4MainWindowTest.h"
#include "Nbx4QuerySaveAnswer.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace ExportHealthAndCloseTest_cpp {

namespace {

const QString cHead = u"// score\r.Options\r.Title\rTitle = {小河淌水}\rKeyAndMeters = {1=D,4/4}\r.Voice\r"_qs;
// Every measure of the sick song is short of its beats.
const QString cSick = cHead + u"1 | 2 | 3 | 4 | 5 | 6 | 7 | 1 | 2 | 3 | 4 | 5 | 6 | 7 | 1 | 2 | $\r.Words\r"_qs;
const QString cHealthy = cHead + u"1 2 3 4 | 5 6 7 1 | $\r.Words\r"_qs;

class ExportHealthTest : public Nbx4MainWindowTest
{
protected:
    std::vector<TNbx4OperationHintType> Hints;
    QString HealthHint;
    int32_t FileDialogs = 0;
    bool bAnswerHealthYes = true;

    void SetUp() override
    {
        Nbx4MainWindowTest::SetUp();
        TNbx4HMICommon::SetModalAnswerer([this](QDialog *AForm) {
            auto *AHint = qobject_cast<TNbx4FormOperationHint *>(AForm);
            // The picture format dialog of the image export: the export went on; cancelled here.
            if (!AHint) {
                ++FileDialogs;
                return int(mrCancel);
            }
            Hints.push_back(AHint->FHintType);
            if (AHint->FHintType != ofhtCheckHealthWhenExport) return int(mrOk);
            HealthHint = AHint->memHint->toPlainText();
            return int(bAnswerHealthYes ? mrOk : mrCancel);
        });
        // The save or print dialog that follows the checks is cancelled: it only shows that the export went
    // on.
        TRkMyUtilsDialogs::SetAnswerer([this](QDialog *) {
            ++FileDialogs;
            return int(QDialog::Rejected);
        });
        // A machine with a printer: printing goes on to its dialog.
        TRkMyUtilsWindows::SetPrinterNames([] { return QStringList {QStringLiteral("测试打印机")}; });
    }
    void TearDown() override
    {
        TRkMyUtilsWindows::SetPrinterNames({});
        TNbx4HMICommon::SetModalAnswerer({});
        TRkMyUtilsDialogs::SetAnswerer({});
        Nbx4MainWindowTest::TearDown();
    }
    bool AskedHealth() const
    {
        return std::find(Hints.begin(), Hints.end(), ofhtCheckHealthWhenExport) != Hints.end();
    }
};

} // namespace

TEST_F(ExportHealthTest, ASickScoreAsksBeforeEveryExportAndPrintAndNoStops)
{
    Open(cSick);
    QString ASummary;
    ASSERT_FALSE(B().RulesCheck_Full(ASummary)) << ASummary.toStdString();

    const std::pair<const char *, std::function<bool()>> AExports[] = {
        {"pdf", [this] { return Form->Operation_ExportToPdf(); }},
        {"word", [this] { return Form->Operation_ExportToWordDoc(); }},
        {"image", [this] { return Form->Operation_ExportAllPagesToImageFile2(); }},
        {"print", [this] { return Form->Operation_Print(); }},
    };
    for (const auto &[AName, AExport] : AExports) {
        SCOPED_TRACE(AName);
        // No: the export stops before its file or print dialog.
        Hints.clear();
        FileDialogs = 0;
        bAnswerHealthYes = false;
        EXPECT_FALSE(AExport());
        EXPECT_TRUE(AskedHealth());
        EXPECT_EQ(FileDialogs, 0);
        // The hint shows the check's summary line.
        EXPECT_TRUE(HealthHint.contains(ASummary)) << HealthHint.toStdString();
        EXPECT_TRUE(HealthHint.contains(u"疾病指数: "_qs));
        // Yes: it goes on to its dialog.
        Hints.clear();
        bAnswerHealthYes = true;
        AExport();
        EXPECT_TRUE(AskedHealth());
        EXPECT_GE(FileDialogs, 1);
    }
}

TEST_F(ExportHealthTest, AHealthyScoreIsNotAsked)
{
    Open(cHealthy);
    QString ASummary;
    ASSERT_TRUE(B().RulesCheck_Full(ASummary)) << ASummary.toStdString();
    Form->Operation_ExportToPdf();
    Form->Operation_Print();
    EXPECT_FALSE(AskedHealth());
    EXPECT_EQ(FileDialogs, 2);
}

// With the floating tool window, the ocarina tool and the quick-start window open, 文件 › 退出 with
// the changes not saved ends the event loop, and the run marker is gone.
TEST_F(ExportHealthTest, ClosingTheMainWindowWithEveryToolWindowOpenEndsTheProgram)
{
    Open(cHealthy);
    Form->Operation_InsertSymbol_SingleNote(5, 0, 0, sd4th); // a change: the save question comes
    Form->Operation_ShowFloatTool(true);
    Form->Operation_ShowTaoDiTool(true);
    ShowQuickStartWindow();
    QApplication::processEvents();
    ASSERT_TRUE(QFile::exists(GetLogFileName()));
    QStringList AOpen;
    for (QWidget *AWindow : QApplication::topLevelWidgets())
        if (AWindow->isVisible() && AWindow != Form.get()) AOpen << AWindow->objectName();
    ASSERT_GE(AOpen.size(), 3) << AOpen.join(u',').toStdString();

    // The save question answered "不保存".
    std::vector<TrecRkMessageBoxRequest> AQuestions;
    TNbx4HMICommon::SetModalAnswerer([&AQuestions](QDialog *AForm) {
        const int AResult = Nbx4AnswerQuerySave(AForm, AQuestions, mbrNo);
        return AResult >= 0 ? AResult : int(mrCancel);
    });
    QAction *AExit = Form->FindAction(u"mnuExit"_qs);
    ASSERT_NE(AExit, nullptr);
    bool bGuardFired = false;
    // A guard against a loop that never ends, far beyond any close.
    QTimer AGuard;
    AGuard.setSingleShot(true);
    QObject::connect(&AGuard, &QTimer::timeout, [&bGuardFired] {
        bGuardFired = true;
        QApplication::exit(1);
    });
    AGuard.start(60000);
    QTimer::singleShot(0, AExit, &QAction::trigger);
    const bool bQuitOnLast = QApplication::quitOnLastWindowClosed();
    QApplication::setQuitOnLastWindowClosed(true);
    const int ACode = QApplication::exec();
    QApplication::setQuitOnLastWindowClosed(bQuitOnLast);
    EXPECT_FALSE(bGuardFired);
    EXPECT_EQ(AQuestions.size(), 1u);
    EXPECT_EQ(ACode, 0);
    EXPECT_FALSE(Form->isVisible());
    for (QWidget *AWindow : QApplication::topLevelWidgets())
        EXPECT_FALSE(AWindow->isVisible() && !qobject_cast<QMenu *>(AWindow)) << AWindow->objectName().toStdString();
    EXPECT_FALSE(QFile::exists(GetLogFileName()));
}

} // namespace ExportHealthAndCloseTest_cpp
