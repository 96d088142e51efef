// The help and diagnosis commands of the main window: the operating instructions in the side panel, the
// quick-start window, the about window, the redraw command's reports and the feedback window.

#include "MyUtils.FineTimer.h"
#include "Nbx4.Form.About.h"
#include "Nbx4.Form.Contact.h"
#include "Nbx4.Form.HealthCheckup.h"
#include "Nbx4.Form.OperatingInstruction.h"
#include "Nbx4.Form.QuickStart.h"
#include "Nbx4.Form.ShowFineTimerResults.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4MainWindowTest.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

namespace HelpCommandsTest_cpp {

// Runs the help and diagnosis commands on a real main window and checks what the user would see.
// Message boxes and modal forms are answered by handlers that SetUp installs, so no test waits for
// a user: message texts collect in Messages, form names in Forms, and the tests compare these
// lists. Some tests put their own handler in place of one of these, or add a desktop launcher that
// records or refuses what would be opened. The handlers capture the fixture or a test's locals, so
// they must not be called once those are gone.
class HelpCommandsTest : public Nbx4MainWindowTest
{
protected:
    QStringList Messages;
    QStringList Forms; // object names of the modal forms run

    void SetUp() override
    {
        Nbx4MainWindowTest::SetUp();
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &R) {
            Messages << R.Text;
            return mbrOK;
        });
        TNbx4HMICommon::SetModalAnswerer([this](QDialog *AForm) {
            Forms << AForm->objectName();
            return int(mrOk);
        });
    }
    void TearDown() override
    {
        // The handler captures this fixture, or locals of a test that set its own, so it is
        // dropped before the rest is torn down.
        TNbx4HMICommon::SetModalAnswerer({});
        // The quick-start window stays reachable after its command has returned; left alive, the
        // next test could find it instead of a new one.
        FreeQuickStartWindow();
        Nbx4MainWindowTest::TearDown();
    }
};

TEST_F(HelpCommandsTest, TheOperatingInstructionsItemOpensTheViewerInTheSidePanel)
{
    TNbx4FormOperatingInstruction *AViewer = Form->OperatingInstructionForm();
    ASSERT_NE(AViewer, nullptr);
    EXPECT_EQ(AViewer->parentWidget()->objectName(), u"CategoryPanel_OperatingInstruction"_qs);
    EXPECT_GT(AViewer->CategoryButtons->topLevelItemCount(), 3); // the shipped manual
    EXPECT_TRUE(Form->OperatingInstructionWindowVisible());

    // The health report takes the viewer's place in the side panel. With the panel then hidden as
    // well, the menu item has two things to undo: show the panel and switch back to the manual.
    Form->Operation_HealthCheckup();
    EXPECT_FALSE(Form->OperatingInstructionWindowVisible());
    Form->Operation_ShowOperationPanel(false);
    Form->NamedAction(u"mnuOperatingInstruction"_qs)->trigger();
    EXPECT_FALSE(Form->SidePanel()->isHidden());
    EXPECT_FALSE(Form->HealthCheckupExpanded());
    EXPECT_TRUE(Form->OperatingInstructionWindowVisible());
}

// The side panel is as wide as the operating-instruction window is laid out for, whatever widths
// its lists and texts or the health report would like, on either side of the window; the health
// report stands inside it. A picture of the window with the manual is left to look at.
TEST_F(HelpCommandsTest, TheSidePanelIsAsWideAsTheViewerIsLaidOutFor)
{
    Form->resize(1200, 860);
    TNbx4FormOperatingInstruction *AViewer = Form->OperatingInstructionForm();
    const int32_t AWidth = TNbx4FormOperatingInstruction::ClientWidth;
    const auto ExpectWidths = [&](const char *AState) {
        // Pending layout and resize events must be handled first, or the widths read below would
        // be those of the previous state.
        QApplication::processEvents();
        const QMargins AMargins = Form->SidePanel()->widget()->layout()->contentsMargins();
        // The panel's content is the viewer's width plus the layout's own margins: margins of 4 on
        // both sides would give AWidth + 8.
        EXPECT_EQ(Form->SidePanel()->widget()->width(), AWidth + AMargins.left() + AMargins.right()) << AState;
        // Only one of the two forms shows at a time, so the check follows the visible one. The
        // viewer must have the exact width, while the report need only lie within it.
        if (AViewer->isVisibleTo(Form.get())) {
            EXPECT_EQ(AViewer->width(), AWidth) << AState;
            EXPECT_LE(AViewer->sbtnGoTo->geometry().right(), AWidth) << AState;
        } else {
            const QRect AHealth = Form->HealthCheckupForm()->geometry();
            EXPECT_GE(AHealth.left(), 0) << AState;
            EXPECT_LE(AHealth.right(), AWidth) << AState;
        }
    };
    ExpectWidths("at the start");
    // Opened categories and a shown item are what could ask for more width, so the panel is
    // measured again with both.
    AViewer->CategoryButtons->expandAll();
    AViewer->ShowItem({0, 0});
    ExpectWidths("every category open, an item shown");
    Form->Operation_HealthCheckup();
    ExpectWidths("the health report");
    Form->Operation_SetSidePanelPos(true);
    // The health report is still showing from the step before, so the manual is brought back
    // before it is measured on the right side.
    Form->Operation_ShowOperatingInstruction();
    ExpectWidths("at the right side");
    EXPECT_TRUE(Form->grab().toImage().save(QDir::current().absoluteFilePath(u"SidePanel_Manual.png"_qs)));
}

TEST_F(HelpCommandsTest, TheQuickStartItemShowsOneWindow)
{
    QAction *AItem = Form->NamedAction(u"mnuQuickStart"_qs);
    AItem->trigger();
    TFormNbx4QuickStart *AWindow = QuickStartWindow();
    ASSERT_NE(AWindow, nullptr);
    EXPECT_TRUE(QuickStartWindowShowing());
    AItem->trigger();
    // The same pointer after a second trigger shows that the open window is reused, not replaced.
    EXPECT_EQ(QuickStartWindow(), AWindow);
}

TEST_F(HelpCommandsTest, TheAboutWindowClosesOnEnterSpaceAndEscapeOnly)
{
    struct TCase
    {
        Qt::Key Key;
        bool bCloses;
    };
    for (const TCase &C : {TCase {Qt::Key_A, false}, TCase {Qt::Key_F1, false}, TCase {Qt::Key_Return, true},
             TCase {Qt::Key_Enter, true}, TCase {Qt::Key_Space, true}, TCase {Qt::Key_Escape, true}}) {
        // Each key gets a fresh window, since one closed by an earlier key would count as hidden
        // for the next.
        TFormNbx4About AAbout;
        AAbout.show();
        QTest::keyClick(&AAbout, C.Key);
        EXPECT_EQ(AAbout.isHidden(), C.bCloses) << C.Key;
    }
    TFormNbx4About AAbout;
    EXPECT_EQ(AAbout.size(), QSize(600, 400));
    EXPECT_EQ(AAbout.lblVersion->text(), u"Numbrix 简谱编辑 5.30g"_qs);
    // QRect::right() is left + width - 1, so adding 1 gives the true edge: the label ends at 590,
    // 10 pixels short of the 600 wide window.
    EXPECT_EQ(AAbout.lblVersion->geometry().right() + 1, 600 - 10);
    EXPECT_EQ(AAbout.lblVersion->y(), 3);
    AAbout.show();
    QTest::mouseClick(AAbout.imgAbout, Qt::LeftButton);
    EXPECT_TRUE(AAbout.isHidden());
}

TEST_F(HelpCommandsTest, TheAboutItemClosesAsSoonAsItIsDismissed)
{
    QElapsedTimer AClock;
    AClock.start();
    Form->NamedAction(u"mnuAbout"_qs)->trigger();
    // The modal handler answers at once, so a time below the splash minimum shows that the menu
    // command does not hold the window open for that long.
    EXPECT_LT(AClock.elapsed(), Nbx4SplashMinTime_ms);
    EXPECT_EQ(Forms, QStringList {u"FormNbx4About"_qs});
    EXPECT_EQ(AboutWindow(), nullptr);
}

TEST_F(HelpCommandsTest, TheRedrawItemReportsByItsModifiers)
{
    QStringList AReport;
    // Replaces the handler from SetUp, so it has to record the names itself. The report text is
    // copied here, while the form is certain to exist.
    TNbx4HMICommon::SetModalAnswerer([&](QDialog *AForm) {
        Forms << AForm->objectName();
        if (auto *AResults = dynamic_cast<TNbx4FormShowFineTimerResults *>(AForm))
            AReport = AResults->memFineTimerResults->toPlainText().split(u'\n');
        return int(mrOk);
    });

    // Ctrl and Shift together act like no modifier: neither the timer report nor the caret message
    // appears. Each of the two needs its modifier alone.
    Form->mnuRedrawClick(Qt::ControlModifier | Qt::ShiftModifier); // only redraws
    Form->mnuRedrawClick(Qt::NoModifier);
    EXPECT_TRUE(Forms.isEmpty());
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_TRUE(TRkFineTimer::GetReport(0).join(u'\n').contains(u"Enter-Redraw"_qs));

    Form->mnuRedrawClick(Qt::ShiftModifier);
    ASSERT_EQ(Forms, QStringList {u"TNbx4FormShowFineTimerResults"_qs});
    // Guards the three indexed lines below; a shorter report ends the test here instead of reading
    // past the list.
    ASSERT_GT(AReport.size(), 2);
    EXPECT_TRUE(AReport[0].startsWith(u"CachedItemCount_TextPath = "_qs));
    EXPECT_TRUE(AReport[1].startsWith(u"CachedItemCount_CoreCharPath = "_qs));
    EXPECT_TRUE(AReport[2].startsWith(u"TotalTime="_qs));

    Form->mnuRedrawClick(Qt::ControlModifier);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(u"CaretStart="_qs));
    EXPECT_TRUE(Messages[0].contains(u"\r\nBasic=-1,Attach=-1,Page=-1"_qs)) << Messages[0].toStdString();
}

TEST_F(HelpCommandsTest, TheFeedbackWindowCopiesAndOpensItsPlaces)
{
    QList<QUrl> AOpened;
    // The first handler takes the URLs and returns true, which counts as opened; the second is
    // left empty.
    TRkMyUtilsWindows::SetDesktopLauncher({[&](const QUrl &AUrl) {
                                               AOpened << AUrl;
                                               return true;
                                           },
        {}});
    TNbx4FormContact AContact;
    EXPECT_EQ(AContact.windowTitle(), u"联系官方"_qs);
    ASSERT_EQ(AContact.Fields.size(), 5u);
    for (QLineEdit *AField : AContact.Fields) EXPECT_TRUE(AField->isReadOnly());
    EXPECT_TRUE(AContact.Fields[3]->text().endsWith(u"NBXError.txt"_qs));

    AContact.CopyButtons[2]->click();
    EXPECT_EQ(QApplication::clipboard()->text(), AContact.Fields[2]->text());
    AContact.VisitButtons[2]->click(); // the state folder: the test's folder
    ASSERT_EQ(AOpened.size(), 1);
    // Compared as QDir, so that a different spelling of the same folder, such as a trailing slash,
    // does not matter.
    EXPECT_EQ(QDir(AOpened[0].toLocalFile()), QDir(Dir.path()));

    AContact.VisitButtons[3]->click(); // no error report yet: said so, nothing opened
    EXPECT_EQ(AOpened.size(), 1);
    // A single message in all also shows that copying and opening the folder reported nothing.
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(u"文件不存在："_qs));
    // The launcher writes to the local AOpened, so it is removed before the test goes on to the
    // main window.
    TRkMyUtilsWindows::SetDesktopLauncher({});

    Form->NamedAction(u"mnuContactUs"_qs)->trigger();
    // AContact above was built directly and never run as a modal form, so the menu item's form is
    // the only name recorded.
    EXPECT_EQ(Forms, QStringList {u"TNbx4FormContact"_qs});
}

// On a desktop with no program to open them, the help menu's change list and the exported examples'
// folder say so and name the place; nothing fails in silence.
TEST_F(HelpCommandsTest, HelpItemsOnADesktopWithoutLaunchersSaySoAndNameThePlace)
{
    const QString AChanges = Dir.filePath(u"help/What's New.txt"_qs);
    const QString AExport = Dir.filePath(u"demo/export"_qs);
    const QString ATutorial = Dir.filePath(u"help/NBX5图文教程-怎样打歌谱.pdf"_qs);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(AChanges).path()));
    ASSERT_TRUE(QDir().mkpath(AExport));
    // The files have to exist, so that the messages below come from the failed launch and not from
    // a missing file.
    for (const QString &AName : {AChanges, ATutorial}) {
        QFile AFile(AName);
        ASSERT_TRUE(AFile.open(QIODevice::WriteOnly));
        AFile.write("changes");
    }
    // Both handlers return false, so opening fails whichever of them a command uses.
    TRkMyUtilsWindows::SetDesktopLauncher({[](const QUrl &) { return false; },
        [](const QString &, const QStringList &) { return false; }});
    TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &R) {
        Messages << R.Text;
        // A yes/no question is answered Yes so that the command carries on to the launch; other
        // boxes get OK.
        return R.Buttons == mbbYesNo ? mbrYes : mbrOK;
    });
    // The menu items, by object name or, for the tutorials of "图文教程", by caption.
    const auto Item = [this](const QString &AName) -> QAction * {
        // The object name is tried first; the caption search only runs when no action has that
        // name.
        if (QAction *A = Form->FindAction(AName)) return A;
        for (QAction *A : Form->findChildren<QAction *>())
            if (A->text() == AName) return A;
        return nullptr;
    };
    const struct
    {
        const char *Item;
        QString Start, Place;
    } Cases[] = {
        {"mnuWhatsNew", u"没有找到打开"_qs, QDir::toNativeSeparators(AChanges)},
        {"mnuRequestExportFolder", u"没有找到打开"_qs, QDir::toNativeSeparators(QFileInfo(AExport).absoluteFilePath())},
        {"图文教程-怎样打歌谱", u"打开文件失败，原因可能是没有与pdf文件关联的应用程序."_qs,
            QDir::toNativeSeparators(QFileInfo(ATutorial).absoluteFilePath())},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Item);
        Messages.clear();
        QAction *AAction = Item(QString::fromUtf8(C.Item));
        ASSERT_NE(AAction, nullptr);
        AAction->trigger();
        ASSERT_FALSE(Messages.isEmpty());
        // Only the last message is checked, since a question may come before it. Its start tells
        // the kind of failure and its end names the place in native separators.
        EXPECT_TRUE(Messages.last().startsWith(C.Start)) << Messages.last().toStdString();
        EXPECT_TRUE(Messages.last().endsWith(C.Place)) << Messages.last().toStdString();
    }
    TRkMyUtilsWindows::SetDesktopLauncher({});
}

} // namespace HelpCommandsTest_cpp
