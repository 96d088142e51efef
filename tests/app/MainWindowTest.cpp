// The main window's life: start-up choices, saving, recovery, the second instance, the general
// timer, closing and the error report. Every test runs the real window headless in a temporary
// state folder and answers message boxes without showing them.

#include "MyUtils.Windows.h"
#include "Nbx4.ABC.Buffer.h"
#include "Nbx4.App.Icon.h"
#include "Nbx4.Basic.AppOptions.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.RunMarker.h"
#include "Nbx4.Basic.Templates.h"
#include "Nbx4.Form.About.h"
#include "Nbx4.Form.FloatTool.h"
#include "Nbx4.Form.WithinSymbolEdit_AttachBranch.h"
#include "Nbx4.Form.Main.h"
#include "Nbx4.Form.QuickStart.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4ChildTestProcess.h"
#include "Nbx4WindowSettling.h"
#include "Nbx4QuerySaveAnswer.h"
#include "Nbx4TextTestSupport.h"
#include "Rk.ABCSynRichEdit.h"
#include "Rk.ScorePanel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLockFile>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace MainWindowTest_cpp {

namespace {
// A short score in the file's own form (CR LF line ends on disk).
QString ScoreText(const QString &AMelody)
{
    return QStringLiteral(
               "// ************** NBX-ABC File Ver 1.0 (for Numbrix v5.30g) **************\r.Options\r.Title\r.Voice\r")
        + AMelody + QStringLiteral("\r.Words\r");
}

bool WriteBytes(const QString &AFileName, const QByteArray &ABytes)
{
    QDir().mkpath(QFileInfo(AFileName).path());
    QFile AFile(AFileName);
    return AFile.open(QIODevice::WriteOnly) && AFile.write(ABytes) == ABytes.size();
}

QByteArray ReadBytes(const QString &AFileName)
{
    QFile AFile(AFileName);
    return AFile.open(QIODevice::ReadOnly) ? AFile.readAll() : QByteArray();
}

std::string Shown(const QRect &R)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(R.x()).arg(R.y()).arg(R.width()).arg(R.height()).toStdString();
}

// The window with its dialogs answered by the test.
class TTestMainForm : public TFormNbx4Main
{
public:
    using TFormNbx4Main::TFormNbx4Main;
    QString SaveAsAnswer;
    QString ShowSaveAsNbxFileDialog(const QString &) override { return SaveAsAnswer; }
    QString ShowOpenNbxFileDialog() override { return QString(); }
};

class MainWindowTest : public ::testing::Test
{
protected:
    QTemporaryDir Dir;
    std::vector<TrecRkMessageBoxRequest> Messages;
    TRkMessageBoxResult Answer = mbrNo;
    std::unique_ptr<TTestMainForm> Form;

    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        Nbx4Globals_Reset();
        Nbx4Globals().Services.Folders.SetBoth(Dir.path());
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Messages.push_back(ARequest);
            return ARequest.Buttons == mbbOK ? mbrOK : Answer;
        });
        TNbx4HMICommon::SetModalAnswerer([this](QDialog *AForm) {
            const int AResult = Nbx4AnswerQuerySave(AForm, Messages, Answer);
            return AResult >= 0 ? AResult : int(mrCancel);
        });
    }
    void TearDown() override
    {
        Form.reset();
        TRkMyUtilsWindows::SetMessageBoxAnswerer({});
        TNbx4HMICommon::SetModalAnswerer({});
        Nbx4Globals_Reset();
    }

    QString Path(const QString &AName) const { return Dir.filePath(AName); }
    // An options file makes the start a later run, not the first.
    void NotFirstRun() { ASSERT_TRUE(Nbx4Globals().AppOptions.SaveToFile()); }

    void Start(const QStringList &AArguments = {})
    {
        Form = std::make_unique<TTestMainForm>(AArguments);
        // The start window would wait for the user.
        Nbx4Globals().AppOptions.General.LastWindowsState.bShowStartWorkWindowWhenStartup = false;
        Form->FormActivate();
    }
    // In the test's own process (AFlag not set): the test run again in a child process on a virtual
    // display of 1,280 x 800 with openbox (AFlag set there), or skipped where they are missing.
    static void RunAgainUnderAWindowManager(const char *AFlag, const char *AScreenSize = "1280x800")
    {
        if (const QString AMissing = Nbx4VirtualDisplayMissing(true); !AMissing.isEmpty())
            GTEST_SKIP() << "no window manager: " << AMissing.toStdString();
        const ::testing::TestInfo *ATest = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string AName = std::string(ATest->test_suite_name()) + "." + ATest->name();
        Nbx4RunTestOnVirtualDisplay(AName.c_str(), AFlag, AScreenSize, QStandardPaths::findExecutable(QStringLiteral("openbox")));
    }
    // The program started with the options as set (no start or quick-start window), shown, and
    // waited for until the window manager has framed its windows and they are at rest.
    void StartFramed()
    {
        auto &AState = Nbx4Globals().AppOptions.General.LastWindowsState;
        AState.bShowStartWorkWindowWhenStartup = false;
        AState.bShowQuickStartWindowWhenStartup = false;
        ASSERT_TRUE(Nbx4Globals().AppOptions.SaveToFile());
        Form = std::make_unique<TTestMainForm>(QStringList());
        Form->show();
        QWidget *ATool = Form->FloatToolForm();
        const auto Framed = [](const QWidget *W) { return !W->isVisible() || W->frameGeometry().size() != W->size(); };
        ASSERT_TRUE(QTest::qWaitFor([&] { return Form->isVisible() && Framed(Form.get()) && Framed(ATool); }, 30000))
            << "the window manager never framed the windows";
        ASSERT_TRUE(Settled({Form.get(), ATool})) << "the windows never came to rest";
    }
    bool SawMessageContaining(const QString &APart) const
    {
        for (const auto &M : Messages)
            if (M.Text.contains(APart)) return true;
        return false;
    }
};
} // namespace

TEST_F(MainWindowTest, OpensTheLastScoreNamedOnTheCommandLineAndCompilesIt)
{
    NotFirstRun();
    ASSERT_TRUE(WriteBytes(Path("a.nbxabc"), Utf16FileBytes(ScoreText("1 2 3 4 |"))));
    ASSERT_TRUE(WriteBytes(Path("b.NBXABC"), Utf16FileBytes(ScoreText("5 6 |"))));
    ASSERT_TRUE(WriteBytes(Path("c.txt"), Utf16FileBytes(ScoreText("7 |"))));
    Start({Path("a.nbxabc"), Path("b.NBXABC"), Path("c.txt"), Path("missing.nbxabc")});

    EXPECT_EQ(Form->FileNameOpened(), QFileInfo(Path("b.NBXABC")).absoluteFilePath());
    ASSERT_NE(Form->GetSimpleBuffer(), nullptr);
    EXPECT_EQ(Form->GetSimpleBuffer()->Basic_GetCount(), 3); // 5, 6 and the barline
    EXPECT_FALSE(Form->ABCSynRichEdit()->IsModified());
    EXPECT_TRUE(Form->windowTitle().startsWith(QStringLiteral("Numbrix->b.NBXABC ==> ")));
    // The name that is no file is reported, as an open from the menu reports it; c.txt is no score.
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text,
        QStringLiteral("文件不存在：")
            + QDir::toNativeSeparators(QFileInfo(Path("missing.nbxabc")).absoluteFilePath()));
    EXPECT_TRUE(LogFileExists());
}

// A score written as UTF-8 without a mark whose bytes read as GB18030 too (into no plausible Chinese
// text), named on the command line: the start opens it as written, zhuyin with its tone mark, and
// asks nothing.
TEST_F(MainWindowTest, AScoreNamedOnTheCommandLineReadsAsWrittenInUtf8)
{
    NotFirstRun();
    const QString AText = QStringLiteral(
        "// ************** NBX-ABC File Ver 1.0 (for Numbrix v5.30g) **************\r\n.Options\r\n.Title\r\n"
        "Title = {ㄇㄚˇ}\r\n.Voice\r\n1 2 |\r\n.Words\r\n");
    ASSERT_TRUE(WriteBytes(Path("z.nbxabc"), AText.toUtf8()));
    Answer = mbrYes;
    Start({Path("z.nbxabc")});
    EXPECT_EQ(Form->FileNameOpened(), QFileInfo(Path("z.nbxabc")).absoluteFilePath());
    ASSERT_NE(Form->GetSimpleBuffer(), nullptr);
    EXPECT_EQ(Form->GetSimpleBuffer()->GetTitleText(), QStringLiteral("ㄇㄚˇ"));
    EXPECT_EQ(Messages.size(), 0u);
    EXPECT_TRUE(Form->StatusMessage().isEmpty()) << Form->StatusMessage().toStdString();
}

// A score named on the command line that does not exist, or is a folder, is reported by name.
TEST_F(MainWindowTest, AScoreNamedOnTheCommandLineThatIsNoFileIsReported)
{
    NotFirstRun();
    ASSERT_TRUE(QDir().mkpath(Path("folder.nbxabc")));
    Start({Path("gone.nbxabc"), Path("folder.nbxabc")});
    EXPECT_TRUE(Form->FileNameOpened().isEmpty());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].Text.contains(QDir::toNativeSeparators(QFileInfo(Path("gone.nbxabc")).absoluteFilePath())));
    EXPECT_TRUE(Messages[0].Text.startsWith(QStringLiteral("文件不存在：")));
    // The folder is called a folder, not a missing file.
    EXPECT_TRUE(Messages[0].Text.contains(QStringLiteral("这是一个文件夹，不是乐谱文件：")
        + QDir::toNativeSeparators(QFileInfo(Path("folder.nbxabc")).absoluteFilePath())))
        << Messages[0].Text.toStdString();
}

// The first start's window (1266 x 800 on a screen of 1600 x 1000) with a long score: the main tool
// bar shows all its buttons (no overflow into "»"), the caret and totals panels show their whole
// texts, and the floating tool window's first place leaves the first page's title block free.
TEST_F(MainWindowTest, TheFirstStartsWindowShowsItsToolsAndPanelsWhole)
{
    QString ALong = QStringLiteral("// score\r.Options\r.Title\rTitle = {长歌}\r.Voice\r");
    for (int32_t I = 0; I < 300; ++I) ALong += QStringLiteral("1 2 3 4 | 5 6 7 1 | $(False,0.00,1.00,True)\r");
    ASSERT_TRUE(WriteBytes(Path("long.nbxabc"), Utf16FileBytes(ALong + QStringLiteral(".Words\r"))));
    Start({Path("long.nbxabc")});
    ASSERT_EQ(TFormNbx4Main::GetInitialFormWidth(1600), 1266);
    Form->resize(1266, 800);
    Form->show();
    QCoreApplication::processEvents();
    for (const QToolBar *ABar : Form->findChildren<QToolBar *>()) {
        if (!ABar->isVisible() || ABar->objectName() != QStringLiteral("ToolBarMain")) continue;
        const auto *AMore = ABar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
        EXPECT_FALSE(AMore && AMore->isVisible()) << ABar->objectName().toStdString() << " overflows: needs " << ABar->sizeHint().width() << ", has " << ABar->width();
    }
    for (const int32_t I : {3, 4}) {
        const QLabel *ALabel = Form->StatusPanel(I);
        const QRect AShown = ALabel->rect().intersected(
            QRect(ALabel->mapFrom(ALabel->parentWidget(), QPoint(0, 0)), ALabel->parentWidget()->size()));
        EXPECT_LE(ALabel->fontMetrics().horizontalAdvance(ALabel->text()), AShown.width())
            << ALabel->text().toStdString();
    }
    // On a 1600 x 1000 screen the tool window has no room beside the window and none off the pages.
    const QRect AScreen(0, 0, 1600, 1000), AMain(0, 0, 1266, 800), APages(240, 180, 1000, 600);
    const QRect ATitle(520, 200, 440, 90);
    const QSize ATool(354, 570);
    const QPoint APlace = TFormNbx4Main::GetFloatToolFirstFrame({AScreen, AMain, APages, ATitle}, ATool, ATool).topLeft();
    EXPECT_FALSE(QRect(APlace, ATool).intersects(ATitle));
    EXPECT_TRUE(AScreen.contains(QRect(APlace, ATool)));
}

// The first start as the program makes it, on the screens of 1280 x 800 and 1600 x 1000 (each run
// in a child process of this test program with an offscreen screen of that size): the floating tool
// window shows wholly on the screen, over none of the status bar and none of the practice piece's
// title block as it is painted (the pixels that change when the title block's texts change).
TEST_F(MainWindowTest, TheFloatToolWindowsFirstPlaceLeavesTheStatusBarAndTheTitleFree)
{
    const QString AScreenSize = qEnvironmentVariable("NUMBRIX_TEST_SCREEN");
    if (AScreenSize.isEmpty()) {
        for (const char *ASize : {"1280x800", "1600x1000"})
            Nbx4RunTestWithScreen(Dir.path(), "MainWindowTest.TheFloatToolWindowsFirstPlaceLeavesTheStatusBarAndTheTitleFree", ASize);
        return;
    }
    const QScreen *AScreen = QGuiApplication::primaryScreen();
    ASSERT_NE(AScreen, nullptr);
    ASSERT_EQ(QStringLiteral("%1x%2").arg(AScreen->geometry().width()).arg(AScreen->geometry().height()), AScreenSize);
    // The first start: no options file; the practice piece is there.
    const QString APractice = QStringLiteral("Numbrix练习曲-1-小星星.nbxabc");
    ASSERT_TRUE(WriteBytes(Path(QStringLiteral("demo/") + APractice),
        ReadBytes(QStringLiteral(NUMBRIX_TEST_DATA "/../../resources/demo/") + APractice)));
    Form = std::make_unique<TTestMainForm>(QStringList());
    Form->show();
    for (int32_t I = 0; I < 5; ++I) QCoreApplication::processEvents();
    ASSERT_TRUE(Form->FloatToolWindowVisible());
    ASSERT_TRUE(Form->GetSimpleBuffer() && Form->GetSimpleBuffer()->bWithTitleBlock);

    // The title block as painted: where the view's picture changes when its texts change.
    QWidget *AView = Form->ScorePanel()->PaintBox;
    const QImage ABefore = AView->grab().toImage();
    QString AText = Form->ABCSynRichEdit()->GetLinesText();
    for (const auto &[AOld, ANew] : std::initializer_list<std::pair<const char16_t *, const char16_t *>> {
             {u"Intro = 练习曲", u"Intro = 曲练习"}, {u"{小星星}", u"{星小星}"},
             {u"SubTitle = Twinkle, Twinkle, Little Star", u"SubTitle = Little Star, Twinkle, Twinkle"},
             {u"{1=C,4/4}", u"{1=D,4/4}"}, {u"{Jane Taylor, 法国民歌}", u"{Taylor Jane, 民歌法国}"},
             {u"{J=96}", u"{J=88}"}}) {
        ASSERT_TRUE(AText.contains(QString::fromUtf16(AOld)));
        AText.replace(QString::fromUtf16(AOld), QString::fromUtf16(ANew));
    }
    Form->ABCSynRichEdit()->ReplaceText(
        TrecNbx4ABCTextReplaceItem {TRkRange(0, Form->ABCSynRichEdit()->GetLinesText().size()), AText});
    Form->Redraw(false);
    QCoreApplication::processEvents();
    const QImage AAfter = AView->grab().toImage();
    ASSERT_EQ(ABefore.size(), AAfter.size());
    QRect ATitle;
    for (int32_t y = 0; y < ABefore.height(); ++y)
        for (int32_t x = 0; x < ABefore.width(); ++x)
            if (ABefore.pixel(x, y) != AAfter.pixel(x, y)) ATitle |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ATitle.isEmpty());
    ATitle.translate(AView->mapToGlobal(QPoint(0, 0)));

    const QRect ATool = Form->FloatToolForm()->frameGeometry();
    const QRect AStatus(Form->statusBar()->mapToGlobal(QPoint(0, 0)), Form->statusBar()->size());
    const auto Show = [](const QRect &R) {
        return QStringLiteral("(%1,%2 %3x%4)").arg(R.x()).arg(R.y()).arg(R.width()).arg(R.height()).toStdString();
    };
    SCOPED_TRACE("tool " + Show(ATool) + ", main window " + Show(Form->frameGeometry()) + ", status bar " + Show(AStatus)
        + ", title " + Show(ATitle));
    EXPECT_TRUE(AScreen->availableGeometry().contains(ATool));
    EXPECT_FALSE(ATool.intersects(AStatus));
    EXPECT_FALSE(ATool.intersects(ATitle));
}

// On a screen of 1280 x 800 the window of the first start (1266 x 640) stays on the screen whatever
// the side panel and the tool bars show: after "健康体检" and after each mode's round back to the
// standard mode its status bar and the page view's horizontal scroll bar lie wholly on the screen,
// and the size kept for the next start fits it. A size kept from a larger screen (1266 x 844) is cut
// to the screen's height at the next start rather than dropped or taken whole. Run in a child process
// with an offscreen screen of that size.
TEST_F(MainWindowTest, TheWindowStaysOnASmallScreen)
{
    const QString AScreenSize = qEnvironmentVariable("NUMBRIX_TEST_SCREEN");
    if (AScreenSize.isEmpty()) {
        Nbx4RunTestWithScreen(Dir.path(), "MainWindowTest.TheWindowStaysOnASmallScreen", "1280x800");
        return;
    }
    const QScreen *AScreen = QGuiApplication::primaryScreen();
    ASSERT_NE(AScreen, nullptr);
    ASSERT_EQ(AScreenSize, QStringLiteral("1280x800"));
    const QRect AFree = AScreen->availableGeometry();
    ASSERT_EQ(AFree, QRect(0, 0, 1280, 800));
    const QString APractice = QStringLiteral("Numbrix练习曲-1-小星星.nbxabc");
    ASSERT_TRUE(WriteBytes(Path(QStringLiteral("demo/") + APractice),
        ReadBytes(QStringLiteral(NUMBRIX_TEST_DATA "/../../resources/demo/") + APractice)));
    const auto Show = [](const QRect &R) {
        return QStringLiteral("(%1,%2 %3x%4)").arg(R.x()).arg(R.y()).arg(R.width()).arg(R.height()).toStdString();
    };
    const auto OnScreen = [&](const QWidget *AWidget) {
        return QRect(AWidget->mapToGlobal(QPoint(0, 0)), AWidget->size());
    };
    const auto ExpectOnTheScreen = [&](const std::string &AStep) {
        for (int32_t I = 0; I < 5; ++I) QCoreApplication::processEvents();
        const QRect AStatus = OnScreen(Form->statusBar());
        // The page view with its scroll bars (the horizontal one at its foot, shown when the page
        // is wider than the view).
        const QRect AView = OnScreen(Form->ScorePanel());
        const QRect AHorz = OnScreen(Form->ScorePanel()->sbHorz);
        SCOPED_TRACE(AStep + ": window " + Show(Form->frameGeometry()) + ", status bar " + Show(AStatus)
            + ", page view " + Show(AView) + ", horizontal scroll bar " + Show(AHorz));
        EXPECT_TRUE(Form->statusBar()->isVisible());
        EXPECT_TRUE(AFree.contains(Form->frameGeometry()));
        EXPECT_TRUE(AFree.contains(AStatus));
        EXPECT_TRUE(AFree.contains(AView));
        if (Form->ScorePanel()->sbHorz->isVisible()) EXPECT_TRUE(AFree.contains(AHorz));
        EXPECT_LE(Form->minimumSize().height(), AFree.height());
    };
    const auto ClickToolButton = [&](const QAction *AAction) {
        for (QToolButton *AButton : Form->findChildren<QToolButton *>())
            if (AButton->defaultAction() == AAction && AButton->isVisible()) {
                QTest::mouseClick(AButton, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no button shows " << AAction->text().toStdString();
    };

    Form = std::make_unique<TTestMainForm>(QStringList());
    Form->show();
    for (int32_t I = 0; I < 5; ++I) QCoreApplication::processEvents();
    EXPECT_EQ(Form->size(), QSize(1266, 640));
    ExpectOnTheScreen("the first start");
    auto *AHealth = Form->findChild<QPushButton *>(QStringLiteral("btnHealthCheckup"));
    ASSERT_NE(AHealth, nullptr);
    QTest::mouseClick(AHealth, Qt::LeftButton);
    ASSERT_TRUE(Form->HealthCheckupExpanded());
    ExpectOnTheScreen("健康体检");
    for (QAction *AMode : {Form->tbtnModeLayout, Form->tbtnModeExtend, Form->tbtnModePage}) {
        ClickToolButton(AMode);
        ExpectOnTheScreen(AMode->text().toStdString());
        ClickToolButton(Form->tbtnModeStandard);
        ExpectOnTheScreen(AMode->text().toStdString() + " → 标准模式");
    }
    ASSERT_EQ(Form->EditMode(), emStandard);
    ASSERT_TRUE(Form->FormCloseQuery());
    auto &AState = Nbx4Globals().AppOptions.General.LastWindowsState;
    EXPECT_LE(AState.LastStatus_MainForm.Size.height(), AFree.height());

    // The next start with a size kept from a screen of 1600 x 1000.
    AState.bKeepLastWindowPosAndSizeWhenStartup = true;
    AState.LastStatus_MainForm.bMaximized = false;
    AState.LastStatus_MainForm.Pos = QPoint(7, 0);
    AState.LastStatus_MainForm.Size = QSize(1266, 844);
    ASSERT_TRUE(Nbx4Globals().AppOptions.SaveToFile());
    Form.reset();
    Start();
    Form->show();
    ExpectOnTheScreen("a size kept from a larger screen");
    // Its width kept, its frame as high as the screen.
    EXPECT_EQ(Form->width(), 1266);
    EXPECT_EQ(Form->frameGeometry().topLeft(), QPoint(7, 0));
    EXPECT_EQ(Form->frameGeometry().height(), 800);
}

// Under a window manager, which frames the window only after it is shown, a size kept from a larger
// screen (1,500 x 950) still opens with the whole framed window on a screen of 1,280 x 800: title bar,
// status bar and all. The test runs itself again in a child process on a virtual display of that size
// with openbox as its window manager, both started here; it is skipped only where they are not
// installed (scripts/setup.sh installs them).
TEST_F(MainWindowTest, UnderAWindowManagerTheFramedWindowFitsTheScreen)
{
    if (qEnvironmentVariable("NUMBRIX_TEST_WM").isEmpty()) {
        if (const QString AMissing = Nbx4VirtualDisplayMissing(true); !AMissing.isEmpty())
            GTEST_SKIP() << "no virtual display or window manager can be started: " << AMissing.toStdString();
        Nbx4RunTestOnVirtualDisplay("MainWindowTest.UnderAWindowManagerTheFramedWindowFitsTheScreen", "NUMBRIX_TEST_WM",
            "1280x800", QStandardPaths::findExecutable(QStringLiteral("openbox")));
        return;
    }
    const QScreen *AScreen = QGuiApplication::primaryScreen();
    ASSERT_NE(AScreen, nullptr);
    const QRect AFree = AScreen->availableGeometry();
    ASSERT_EQ(AScreen->geometry().size(), QSize(1280, 800));
    auto &AState = Nbx4Globals().AppOptions.General.LastWindowsState;
    AState.bShowStartWorkWindowWhenStartup = false;
    AState.bKeepLastWindowPosAndSizeWhenStartup = true;
    AState.LastStatus_MainForm.bMaximized = false;
    AState.LastStatus_MainForm.Pos = QPoint(0, 0);
    AState.LastStatus_MainForm.Size = QSize(1500, 950);
    ASSERT_TRUE(Nbx4Globals().AppOptions.SaveToFile());
    // Shown as the program shows it: the first activation follows the show.
    Form = std::make_unique<TTestMainForm>(QStringList());
    Form->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Form->frameGeometry().size() != Form->size(); }, 30000))
        << "the window manager never framed the window";
    const auto Show = [](const QRect &R) {
        return QStringLiteral("(%1,%2 %3x%4)").arg(R.x()).arg(R.y()).arg(R.width()).arg(R.height()).toStdString();
    };
    const auto StatusBar = [&] { return QRect(Form->statusBar()->mapToGlobal(QPoint(0, 0)), Form->statusBar()->size()); };
    // The window manager answers in its own time: the window is given that time to fit.
    const bool bFits = QTest::qWaitFor([&] {
        return AFree.contains(Form->frameGeometry()) && AFree.contains(StatusBar())
            && Form->frameGeometry().height() == AFree.height();
    }, 10000);
    EXPECT_TRUE(bFits) << "window " << Show(Form->frameGeometry()) << ", client " << Show(Form->geometry())
                       << ", status bar " << Show(StatusBar()) << ", free area " << Show(AFree);
    EXPECT_EQ(Form->frameGeometry().height(), AFree.height()) << "window " << Show(Form->frameGeometry());
    EXPECT_TRUE(Form->statusBar()->isVisible());
}

// Under a window manager (openbox on a virtual display of 1,280 x 800), the program started ten
// times in a row, closed each time with Alt+F4: the main window and the floating tool open exactly
// where the user left them, and a window the user drags (by its title bar, wholly on the screen) or
// resizes (by its bottom edge) right after a start stays where it was put. The test runs itself again once per start in
// child processes on that display; it is skipped only where these are not installed.
TEST_F(MainWindowTest, UnderAWindowManagerTheWindowsStayWhereTheUserLeftThem)
{
    const int32_t ARun = qEnvironmentVariableIntValue("NUMBRIX_TEST_RESTART");
    const QString AXdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    constexpr int32_t cStarts = 10;
    if (ARun == 0) {
        if (const QString AMissing = Nbx4VirtualDisplayMissing(true); !AMissing.isEmpty() || AXdotool.isEmpty())
            GTEST_SKIP() << "no window manager or pointer: " << (AMissing.isEmpty() ? "xdotool is not installed" : AMissing.toStdString());
        QProcessEnvironment AEnv = Nbx4ChildTestEnvironment();
        AEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        AEnv.insert(QStringLiteral("NUMBRIX_TEST_RESTART_FOLDER"), Dir.path());
        const QString AScript = QStringLiteral("for i in $(seq 1 %1); do NUMBRIX_TEST_RESTART=$i '%2' "
                                               "--gtest_filter=MainWindowTest.UnderAWindowManagerTheWindowsStayWhereTheUserLeftThem "
                                               "|| exit 1; done")
                                    .arg(cStarts)
                                    .arg(QCoreApplication::applicationFilePath());
        const TNbx4ChildRun R = Nbx4RunOnVirtualDisplay("1280x800", AScript, AEnv, QStandardPaths::findExecutable(QStringLiteral("openbox")));
        ASSERT_TRUE(R.bFinished) << R.Output.toStdString();
        EXPECT_EQ(R.ExitCode, 0) << R.Output.toStdString();
        EXPECT_EQ(R.Output.count(QStringLiteral("[  PASSED  ] 1 test")), cStarts) << R.Output.toStdString();
        return;
    }
    SCOPED_TRACE("start " + std::to_string(ARun));
    const QString AFolder = qEnvironmentVariable("NUMBRIX_TEST_RESTART_FOLDER");
    Nbx4Globals().Services.Folders.SetBoth(AFolder);
    auto &AState = Nbx4Globals().AppOptions.General.LastWindowsState;
    if (ARun == 1) {
        AState.bKeepLastWindowPosAndSizeWhenStartup = true;
        AState.bShowStartWorkWindowWhenStartup = false;
        AState.bShowQuickStartWindowWhenStartup = false;
        AState.LastStatus_FloatToolForm.bShow = true;
        ASSERT_TRUE(Nbx4Globals().AppOptions.SaveToFile());
    }
    const auto Show = [](const QRect &R) {
        return QStringLiteral("(%1,%2 %3x%4)").arg(R.x()).arg(R.y()).arg(R.width()).arg(R.height()).toStdString();
    };
    Form = std::make_unique<TTestMainForm>(QStringList());
    Form->show();
    TNbx4FormFloatTool *ATool = Form->FloatToolForm();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Form->frameGeometry().size() != Form->size() && ATool->isVisible()
                                              && ATool->frameGeometry().size() != ATool->size(); },
        30000))
        << "the window manager never framed the windows";
    ASSERT_TRUE(Settled({Form.get(), ATool})) << "the windows never came to rest";
    // Where the last start left them.
    const QString AWhere = QDir(AFolder).filePath(QStringLiteral("where.txt"));
    const auto Written = [&] {
        const QRect M = Form->frameGeometry(), T = ATool->frameGeometry();
        return QStringLiteral("%1 %2 %3 %4 %5 %6").arg(M.x()).arg(M.y()).arg(M.width()).arg(M.height()).arg(T.x()).arg(T.y());
    };
    if (ARun > 1) {
        QFile AFile(AWhere);
        ASSERT_TRUE(AFile.open(QIODevice::ReadOnly));
        EXPECT_EQ(Written(), QString::fromLatin1(AFile.readAll()))
            << "main window " << Show(Form->frameGeometry()) << ", tool " << Show(ATool->frameGeometry());
    }
    // The user's move or resize, by the pointer on the window manager's frame; a drag the window
    // manager did not take (it was busy) is made again, up to three times.
    const auto Drag = [&](QWidget *AWindow, QPoint AFrom, QPoint ABy) {
        const QRect ABefore = AWindow->frameGeometry();
        for (int32_t ATry = 0; ATry < 3 && AWindow->frameGeometry() == ABefore; ++ATry) {
            QProcess P;
            P.start(AXdotool,
                {QStringLiteral("mousemove"), QString::number(AFrom.x()), QString::number(AFrom.y()), QStringLiteral("sleep"),
                    QStringLiteral("0.3"), QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("sleep"),
                    QStringLiteral("0.3"), QStringLiteral("mousemove"), QString::number(AFrom.x() + ABy.x() / 2),
                    QString::number(AFrom.y() + ABy.y() / 2), QStringLiteral("sleep"), QStringLiteral("0.3"),
                    QStringLiteral("mousemove"), QString::number(AFrom.x() + ABy.x()), QString::number(AFrom.y() + ABy.y()),
                    QStringLiteral("sleep"), QStringLiteral("0.3"), QStringLiteral("mouseup"), QStringLiteral("1")});
            ASSERT_TRUE(QTest::qWaitFor([&] { return P.state() == QProcess::NotRunning; }, 20000));
            QTest::qWaitFor([&] { return AWindow->frameGeometry() != ABefore; }, 3000);
        }
        ASSERT_TRUE(Settled({AWindow})) << "the window never came to rest";
    };
    const struct
    {
        int32_t Run;
        bool bTool, bResize;
        QPoint By;
    } AMoves[] = {{2, false, false, {4, 60}}, {5, false, false, {-8, -40}}, {7, false, true, {0, -50}}};
    for (const auto &AMove : AMoves) {
        if (AMove.Run != ARun) continue;
        QWidget *AWindow = AMove.bTool ? static_cast<QWidget *>(ATool) : Form.get();
        const QRect ABefore = AWindow->frameGeometry();
        const QSize AClient = AWindow->size();
        // The title bar (the tool's near its left end, the main window's in its middle, clear of the
        // tool and of the buttons), or the middle of the frame's bottom edge.
        const QPoint AFrom = AMove.bResize ? QPoint(ABefore.center().x(), ABefore.bottom() - 1)
                                           : QPoint(AMove.bTool ? ABefore.left() + 60 : ABefore.center().x(),
                                                 (ABefore.top() + AWindow->geometry().top()) / 2);
        Drag(AWindow, AFrom, AMove.By);
        const QRect AAfter = AWindow->frameGeometry();
        if (AMove.bResize) {
            EXPECT_EQ(AAfter.topLeft(), ABefore.topLeft()) << Show(AAfter);
            EXPECT_EQ(AWindow->size(), AClient + QSize(AMove.By.x(), AMove.By.y())) << Show(AAfter);
        } else
            EXPECT_EQ(AAfter, ABefore.translated(AMove.By)) << "before " << Show(ABefore) << ", after " << Show(AAfter);
    }
    QFile AFile(AWhere);
    ASSERT_TRUE(AFile.open(QIODevice::WriteOnly));
    AFile.write(Written().toLatin1());
    AFile.close();
    // Closed by the window manager's Alt+F4, as the user closes it.
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Form->isActiveWindow(); }, 5000));
    QProcess::execute(AXdotool, {QStringLiteral("key"), QStringLiteral("alt+F4")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Form->isVisible(); }, 10000));
}

// Under a window manager (openbox on a virtual display of 1,280 x 800, then of 1,600 x 1,000) the main
// window opens at the place kept from the last run only when its frame there lies wholly inside the
// screen's free area: a window left partly off the screen (dragged to (600,400), or (700,400) on the
// larger screen, with its frame of 1,268 x 665) opens at its first place, centred on the screen. The
// test runs itself again in a child process on each display.
TEST_F(MainWindowTest, UnderAWindowManagerAKeptPlacePartlyOffTheScreenIsNotTaken)
{
    if (qEnvironmentVariable("NUMBRIX_TEST_KEPT_PLACE").isEmpty()) {
        for (const char *AScreenSize : {"1280x800", "1600x1000"})
            RunAgainUnderAWindowManager("NUMBRIX_TEST_KEPT_PLACE", AScreenSize);
        return;
    }
    const bool bLarge = QGuiApplication::primaryScreen()->geometry().width() > 1280;
    const struct
    {
        const char *What;
        QPoint Pos;
        QSize Size;
        bool bTaken;
    } ARows[] = {{"wholly inside", {100, 60}, {800, 500}, true},
        {"partly off the screen", {bLarge ? 700 : 600, 400}, {1266, 640}, false}};
    for (const auto &R : ARows) {
        SCOPED_TRACE(R.What);
        auto &AState = Nbx4Globals().AppOptions.General.LastWindowsState;
        AState.bKeepLastWindowPosAndSizeWhenStartup = true;
        AState.LastStatus_FloatToolForm.bShow = false;
        AState.LastStatus_MainForm.bMaximized = false;
        AState.LastStatus_MainForm.Pos = R.Pos;
        AState.LastStatus_MainForm.Size = R.Size;
        ASSERT_NO_FATAL_FAILURE(StartFramed());
        const QRect AFree = Form->screen()->availableGeometry();
        const QRect AFrame = Form->frameGeometry();
        EXPECT_TRUE(AFree.contains(AFrame)) << Shown(AFrame) << " in " << Shown(AFree);
        if (R.bTaken)
            EXPECT_EQ(AFrame.topLeft(), R.Pos) << Shown(AFrame);
        else {
            const QPoint AOff = AFrame.center() - AFree.center();
            EXPECT_LE(AOff.manhattanLength(), 1) << Shown(AFrame) << " is not centred in " << Shown(AFree);
        }
        Form.reset();
    }
}

// Under a window manager (openbox on virtual displays of 1,280 x 800 and 1,600 x 1,000) the floating
// tool's first place is worked out once the window manager has placed the main window: the tool lies
// wholly on the screen and covers none of the menu bar, the tool bars, the tabs and the status bar
// (as they lie on the screen); where that makes it shorter than its content, the content scrolls to
// its end and is cut off at no side.
TEST_F(MainWindowTest, UnderAWindowManagerTheToolsFirstPlaceLeavesTheMenuBarFree)
{
    if (qEnvironmentVariable("NUMBRIX_TEST_TOOL_FIRST_PLACE").isEmpty()) {
        for (const char *ASize : {"1280x800", "1600x1000"}) {
            SCOPED_TRACE(ASize);
            RunAgainUnderAWindowManager("NUMBRIX_TEST_TOOL_FIRST_PLACE", ASize);
            if (IsSkipped()) return;
        }
        return;
    }
    Nbx4Globals().AppOptions.General.LastWindowsState.bKeepLastWindowPosAndSizeWhenStartup = false;
    ASSERT_NO_FATAL_FAILURE(StartFramed());
    TNbx4FormFloatTool *ATool = Form->FloatToolForm();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ATool->isVisible() && ATool->frameGeometry().size() != ATool->size(); }, 30000));
    ASSERT_TRUE(Settled({Form.get(), ATool}));
    const QRect AToolFrame = ATool->frameGeometry();
    const auto OnScreen = [](const QWidget *W) { return QRect(W->mapToGlobal(QPoint(0, 0)), W->size()); };
    std::vector<std::pair<std::string, QRect>> ABars {{"the menu bar", OnScreen(Form->menuBar())},
        {"the tab bar", OnScreen(Form->PageControl()->tabBar())}, {"the status bar", OnScreen(Form->statusBar())}};
    for (const QToolBar *ABar : Form->findChildren<QToolBar *>())
        if (ABar->isVisible()) ABars.emplace_back("the tool bar " + ABar->objectName().toStdString(), OnScreen(ABar));
    ASSERT_GE(ABars.size(), 5u);
    for (const auto &[AName, ABar] : ABars)
        EXPECT_FALSE(AToolFrame.intersects(ABar)) << "the tool at " << Shown(AToolFrame) << " covers " << AName << " at " << Shown(ABar);
    EXPECT_TRUE(Form->screen()->availableGeometry().contains(AToolFrame)) << Shown(AToolFrame);
    // The content: never narrower than it needs, and where the window is shorter, scrolled to its end
    // by the bar.
    const QScrollArea *AScroll = ATool->findChild<QScrollArea *>();
    ASSERT_NE(AScroll, nullptr);
    const QWidget *AContent = AScroll->widget();
    EXPECT_GE(AScroll->viewport()->width(), AContent->minimumSizeHint().width()) << Shown(AToolFrame);
    EXPECT_GE(AContent->height(), AContent->minimumSizeHint().height());
    const QScrollBar *ABar = AScroll->verticalScrollBar();
    EXPECT_EQ(ABar->isVisible(), AContent->height() > AScroll->viewport()->height()) << Shown(AToolFrame);
    EXPECT_EQ(ABar->maximum(), AContent->height() - AScroll->viewport()->height());
    // On the larger screen there is room below the bars for the whole tool: nothing to scroll.
    if (Form->screen()->geometry().width() >= 1600)
        EXPECT_FALSE(ABar->isVisible()) << "the tool at " << Shown(AToolFrame) << " scrolls";
}

// Under a window manager (openbox on a virtual display of 1,600 x 1,000) a second instance, started
// while the first runs (it holds the first instance's lock) and showing its warning in a real message
// box, opens with its whole frame on the screen: with the default place and with the first's kept one.
TEST_F(MainWindowTest, UnderAWindowManagerASecondInstanceOpensWhollyOnTheScreen)
{
    if (qEnvironmentVariable("NUMBRIX_TEST_SECOND_INSTANCE").isEmpty())
        return RunAgainUnderAWindowManager("NUMBRIX_TEST_SECOND_INSTANCE", "1600x1000");
    QLockFile AFirstInstance(Path("Numbrix.lock"));
    ASSERT_TRUE(AFirstInstance.tryLock(0));
    // The first instance's window, of the main window's default size, where the window manager put it.
    QWidget AFirstWindow;
    AFirstWindow.resize(1266, 800);
    AFirstWindow.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return AFirstWindow.frameGeometry().size() != AFirstWindow.size(); }, 30000));
    ASSERT_TRUE(Settled({&AFirstWindow}));
    TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
        Messages.push_back(ARequest);
        QMessageBox ABox(QMessageBox::Information, ARequest.Caption, ARequest.Text, QMessageBox::Ok, QApplication::activeWindow());
        ABox.show();
        QTest::qWaitFor([&] { return ABox.frameGeometry().size() != ABox.size(); }, 10000);
        Settled({&ABox});
        return mbrOK;
    });
    const struct
    {
        const char *What;
        bool bKeep;
    } ARows[] = {{"default place", false}, {"kept place", true}};
    for (const auto &R : ARows) {
        SCOPED_TRACE(R.What);
        Messages.clear();
        auto &AState = Nbx4Globals().AppOptions.General.LastWindowsState;
        AState.bKeepLastWindowPosAndSizeWhenStartup = R.bKeep;
        AState.LastStatus_MainForm.bMaximized = false;
        AState.LastStatus_MainForm.Pos = QPoint(20, 30);
        AState.LastStatus_MainForm.Size = QSize(1266, 900);
        ASSERT_NO_FATAL_FAILURE(StartFramed());
        ASSERT_TRUE(Form->bOtherNBXRunningWhenFormActive());
        ASSERT_TRUE(Settled({Form.get()}));
        const QRect AFree = Form->screen()->availableGeometry();
        EXPECT_TRUE(AFree.contains(Form->frameGeometry())) << Shown(Form->frameGeometry()) << " in " << Shown(AFree)
                                                           << ", first " << Shown(AFirstWindow.frameGeometry());
        Form.reset();
    }
}

// Under a window manager (openbox on a virtual display of 1,280 x 800, then of 1,600 x 1,000) the
// in-place pad is placed by the frame it will have: a voice whose top lies just below the pad's client
// height, the pad pushed to the screen's top edge above it, is not covered by the pad's frame.
TEST_F(MainWindowTest, UnderAWindowManagerTheInPlacePadIsPlacedByItsFrame)
{
    if (qEnvironmentVariable("NUMBRIX_TEST_PAD_FRAME").isEmpty()) {
        for (const char *AScreenSize : {"1280x800", "1600x1000"})
            RunAgainUnderAWindowManager("NUMBRIX_TEST_PAD_FRAME", AScreenSize);
        return;
    }
    ASSERT_NO_FATAL_FAILURE(StartFramed());
    const QRect AFree = Form->screen()->availableGeometry();
    QSize APad;
    {
        TNbx4FormWithinSymbolEdit_AttachBranch F;
        F.adjustSize();
        APad = F.size();
    }
    // Too low for the pad below it: the pad goes above it and is held at the screen's top.
    const int32_t ATop = AFree.top() + APad.height() + 5;
    TrecNbx4FormInfo_WithinSymbolEdit_AttachBranch AInfo;
    AInfo.SymbolRect = QRect(QPoint(AFree.center().x() - 100, ATop),
        QPoint(AFree.center().x() + 100, std::max(ATop + 20, AFree.bottom() - APad.height() - 49)));
    QRect APadFrame;
    TNbx4HMICommon::SetModalAnswerer([&](QDialog *AForm) {
        AForm->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return AForm->frameGeometry().size() != AForm->size(); }, 10000));
        EXPECT_TRUE(Settled({AForm}));
        APadFrame = AForm->frameGeometry();
        AForm->hide();
        return int(mrCancel);
    });
    ExecuteWithinSymbolEdit_AttachBranch(AInfo);
    EXPECT_FALSE(APadFrame.intersects(AInfo.SymbolRect)) << "the pad " << Shown(APadFrame) << " covers the voice "
                                                         << Shown(AInfo.SymbolRect);
    EXPECT_TRUE(AFree.contains(APadFrame)) << Shown(APadFrame);
}

// Under a window manager (openbox on a virtual display of 1,280 x 800) a window without owner that
// the program shows beside its dialogs, the quick-start window, opens centred over the main window,
// wherever that stands, with its whole frame on the screen (the frame read from the window manager).
TEST_F(MainWindowTest, UnderAWindowManagerTheQuickStartWindowOpensOverTheMainWindow)
{
    const QString AXprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
    if (qEnvironmentVariable("NUMBRIX_TEST_QUICK_START").isEmpty()) {
        if (AXprop.isEmpty()) GTEST_SKIP() << "xprop is not installed";
        return RunAgainUnderAWindowManager("NUMBRIX_TEST_QUICK_START");
    }
    ASSERT_NO_FATAL_FAILURE(StartFramed());
    // The main window away from the screen's middle, where a window manager puts a new window.
    Form->resize(1000, 640);
    TNbx4HMICommon::MoveFrameTo(Form.get(), QPoint(0, 60));
    ASSERT_TRUE(Settled({Form.get()}));
    ASSERT_EQ(Form->frameGeometry().topLeft(), QPoint(0, 60));
    Form->FindAction(QStringLiteral("mnuQuickStart"))->trigger();
    QWidget *AWindow = QuickStartWindow();
    ASSERT_TRUE(AWindow && AWindow->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return AWindow->frameGeometry().size() != AWindow->size(); }, 10000));
    ASSERT_TRUE(Settled({AWindow}));
    // The frame openbox put around it.
    const QMargins AExtents = Nbx4FrameExtents(AWindow->winId());
    ASSERT_FALSE(AExtents.isNull());
    const QRect AFrame = AWindow->geometry().marginsAdded(AExtents);
    EXPECT_TRUE(Form->screen()->availableGeometry().contains(AFrame)) << Shown(AFrame);
    EXPECT_LE((AFrame.center() - Form->frameGeometry().center()).manhattanLength(), 2)
        << Shown(AFrame) << " over the main window " << Shown(Form->frameGeometry());
    FreeQuickStartWindow();
}

TEST_F(MainWindowTest, WithoutArgumentsANewEmptyDocumentOpens)
{
    NotFirstRun();
    Start();
    EXPECT_TRUE(Form->FileNameOpened().isEmpty());
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Numbrix->新建文件"));
    EXPECT_TRUE(Form->ABCSynRichEdit()->GetLinesText().contains(QStringLiteral("NBX-ABC")));
}

TEST_F(MainWindowTest, SaveWritesUtf16WithByteOrderMarkCrLfAndTheHeaderLine)
{
    NotFirstRun();
    Start();
    Form->SaveAsAnswer = Path("saved.nbxabc");
    ASSERT_TRUE(Form->Operation_SaveFile()); // a new document goes through Save As
    const QByteArray ABytes = ReadBytes(Path("saved.nbxabc"));
    ASSERT_GE(ABytes.size(), 4);
    EXPECT_EQ(ABytes.left(2), QByteArray("\xFF\xFE", 2));
    const QString AText
        = QString::fromUtf16(reinterpret_cast<const char16_t *>(ABytes.constData() + 2), (ABytes.size() - 2) / 2);
    EXPECT_TRUE(AText.startsWith(
        QStringLiteral("// ************** NBX-ABC File Ver 1.0 (for Numbrix v5.30g) **************\r\n")));
    EXPECT_FALSE(AText.contains(QRegularExpression(QStringLiteral("\r(?!\n)"))));
    EXPECT_EQ(AText.count(u'\r'), AText.count(u'\n'));
    EXPECT_EQ(Form->FileNameOpened(), QFileInfo(Path("saved.nbxabc")).absoluteFilePath());
    EXPECT_FALSE(Form->ABCSynRichEdit()->IsModified());

    // Opening what was saved gives the same text back.
    const QString ASavedText = Form->ABCSynRichEdit()->GetLinesText();
    ASSERT_TRUE(Form->LoadFile(Path("saved.nbxabc"), QString(), true));
    EXPECT_EQ(Form->ABCSynRichEdit()->GetLinesText(), ASavedText);
}

TEST_F(MainWindowTest, AFailedSaveKeepsTheDocumentModifiedNamedAndOpen)
{
    NotFirstRun();
    ASSERT_TRUE(WriteBytes(Path("sub/song.nbxabc"), Utf16FileBytes(ScoreText("1 2 |"))));
    Start({Path("sub/song.nbxabc")});
    const QString AName = Form->FileNameOpened();
    Form->ABCSynRichEdit()->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, 0), QStringLiteral("// x\r")});
    ASSERT_TRUE(Form->ABCSynRichEdit()->IsModified());
    ASSERT_TRUE(QDir(Path("sub")).removeRecursively());

    EXPECT_FALSE(Form->Operation_SaveFile());
    EXPECT_TRUE(Form->ABCSynRichEdit()->IsModified());
    EXPECT_EQ(Form->FileNameOpened(), AName);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].Text.contains(QStringLiteral("保存文件失败")));
    EXPECT_TRUE(Messages[0].Text.contains(QDir::toNativeSeparators(AName)));

    // Closing: "Yes, save" with a save that fails keeps the window open; Save As that fails too.
    Answer = mbrYes;
    EXPECT_FALSE(Form->CheckIfOpenFileIsModified());
    Form->SaveAsAnswer = Path("no/such/folder/x.nbxabc");
    EXPECT_FALSE(Form->Operation_SaveAs());
    EXPECT_EQ(Form->FileNameOpened(), AName);
    EXPECT_TRUE(Form->ABCSynRichEdit()->IsModified());
}

// The save question before a document is closed, replaced or reloaded: "Yes, save" goes on only
// when the save did happen; the document stays as it was otherwise.
TEST_F(MainWindowTest, TheSaveQuestionGoesOnOnlyAfterASaveThatHappened)
{
    NotFirstRun();
    const QString AShipped = DemoFiles_GetFullFileName(DemoFiles_GetList().first());
    ASSERT_TRUE(WriteBytes(AShipped, Utf16FileBytes(ScoreText("1 1 5 5 |"))));
    ASSERT_TRUE(WriteBytes(Path("sub/song.nbxabc"), Utf16FileBytes(ScoreText("1 2 |"))));
    Start();
    Answer = mbrYes;
    EXPECT_TRUE(Form->CheckIfOpenFileIsModified()); // nothing changed: no question
    EXPECT_TRUE(Messages.empty());

    struct Case
    {
        const char *Name;
        QString File; // empty: a new document
        QString SaveAsAnswer;
        bool bRemoveFolder;
        const char16_t *Message;
    } const Cases[] = {
        {"a shipped piece", AShipped, QString(), false, u"软件自带的示范曲和练习曲不可保存"},
        {"Save As cancelled", QString(), QString(), false, nullptr},
        {"the write failed", Path("sub/song.nbxabc"), QString(), true, u"保存文件失败"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        ASSERT_TRUE(Form->LoadFile(C.File, QString(), true));
        Form->ABCSynRichEdit()->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, 0), QStringLiteral("// x\r")});
        Form->SaveAsAnswer = C.SaveAsAnswer;
        if (C.bRemoveFolder) ASSERT_TRUE(QDir(Path("sub")).removeRecursively());
        const QString AText = Form->ABCSynRichEdit()->GetLinesText();
        const QString AName = Form->FileNameOpened();
        Messages.clear();

        EXPECT_FALSE(Form->CheckIfOpenFileIsModified());
        ASSERT_GE(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].Text, QStringLiteral("文件已修改。是否保存？"));
        EXPECT_EQ(Messages[0].Caption, QStringLiteral("警告"));
        EXPECT_EQ(Messages[0].Buttons, mbbYesNoCancel);
        EXPECT_EQ(Messages.size(), C.Message ? 2u : 1u);
        if (C.Message && Messages.size() > 1) EXPECT_TRUE(Messages[1].Text.contains(QString::fromUtf16(C.Message)));
        EXPECT_TRUE(Form->ABCSynRichEdit()->IsModified());
        EXPECT_EQ(Form->ABCSynRichEdit()->GetLinesText(), AText);
        EXPECT_EQ(Form->FileNameOpened(), AName);
    }
}

TEST_F(MainWindowTest, AFileThatCannotBeDecodedIsNotAdoptedAsTheDocumentsName)
{
    NotFirstRun();
    // A UTF-8 byte-order mark followed by bytes that are no UTF-8.
    ASSERT_TRUE(WriteBytes(Path("broken.nbxabc"), QByteArray("\xEF\xBB\xBF\xFF\xFE\xC0\x80", 7)));
    Start({Path("broken.nbxabc")});
    EXPECT_TRUE(Form->FileNameOpened().isEmpty());
    EXPECT_TRUE(SawMessageContaining(QStringLiteral("打开文件失败!")));
    EXPECT_EQ(ReadBytes(Path("broken.nbxabc")), QByteArray("\xEF\xBB\xBF\xFF\xFE\xC0\x80", 7));
}

// A text without the score header is shown, but as a new document: a save must not overwrite it.
TEST_F(MainWindowTest, AFileThatIsNoScoreIsShownWithoutTakingItsName)
{
    NotFirstRun();
    ASSERT_TRUE(WriteBytes(Path("plain.nbxabc"), Utf16FileBytes(QStringLiteral("hello\r"))));
    Start({Path("plain.nbxabc")});
    EXPECT_TRUE(Form->FileNameOpened().isEmpty());
    EXPECT_EQ(Form->ABCSynRichEdit()->GetLinesText(), QStringLiteral("hello\r"));
    EXPECT_TRUE(SawMessageContaining(QStringLiteral("打开文件失败!")));
}

TEST_F(MainWindowTest, ARunMarkerLeftBehindRecoversTheAutoSavedDocument)
{
    // No options file either: recovery comes before the first run's practice piece.
    ASSERT_TRUE(CreateLogFile());
    ASSERT_TRUE(WriteBytes(Path("AutoSave.~nbxabc"), Utf16FileBytes(ScoreText("3 3 3 |"))));
    Start();
    // The document the auto-save came from is not known: a new document, modified.
    EXPECT_TRUE(Form->FileNameOpened().isEmpty());
    EXPECT_TRUE(Form->ABCSynRichEdit()->IsModified());
    EXPECT_EQ(ReadBytes(Path("AutoSaveForOpen.nbxabc")), ReadBytes(Path("AutoSave.~nbxabc")));
    ASSERT_NE(Form->GetSimpleBuffer(), nullptr);
    EXPECT_EQ(Form->GetSimpleBuffer()->Basic_GetCount(), 4);
    EXPECT_TRUE(SawMessageContaining(QStringLiteral("发现程序上次异常退出")));
    EXPECT_TRUE(SawMessageContaining(QStringLiteral("AutoSaveForOpen.nbxabc")));
    EXPECT_FALSE(SawMessageContaining(QStringLiteral("第一次运行")));
}

TEST_F(MainWindowTest, ASecondInstanceGetsNoRecoveryAndLeavesTheFirstOnesAutoSaveAlone)
{
    NotFirstRun();
    QLockFile AFirstInstance(Path("Numbrix.lock"));
    ASSERT_TRUE(AFirstInstance.tryLock(0));
    ASSERT_TRUE(CreateLogFile());
    const QByteArray AFirstCopy = Utf16FileBytes(ScoreText("3 3 3 |"));
    ASSERT_TRUE(WriteBytes(Path("AutoSave.~nbxabc"), AFirstCopy));
    Start();

    EXPECT_TRUE(Form->bOtherNBXRunningWhenFormActive());
    EXPECT_TRUE(Form->FileNameOpened().isEmpty());
    EXPECT_TRUE(SawMessageContaining(QStringLiteral("注意：检测到已经有Numbrix程序在运行！")));
    for (int i = 0; i < Nbx4AutoSaveTicks; ++i) Form->tmrGeneralTimer();
    Form->WaitForBackgroundWrites();
    EXPECT_EQ(ReadBytes(Path("AutoSave.~nbxabc")), AFirstCopy);
    EXPECT_TRUE(QFileInfo::exists(Path("AutoSave-2.~nbxabc")));
}

TEST_F(MainWindowTest, TheGeneralTimerAutoSavesAndCountsMinutes)
{
    NotFirstRun();
    ASSERT_TRUE(WriteBytes(Path("song.nbxabc"), Utf16FileBytes(ScoreText("1 2 |"))));
    Start({Path("song.nbxabc")});
    for (int i = 1; i < Nbx4UsageSaveTicks; ++i) Form->tmrGeneralTimer();
    Form->WaitForBackgroundWrites();
    EXPECT_FALSE(QFileInfo::exists(Path("NbxUsageInfo.cfg")));
    Form->tmrGeneralTimer(); // 60
    Form->WaitForBackgroundWrites();
    EXPECT_EQ(QFileInfo(Path("NbxUsageInfo.cfg")).size(), 16);
    EXPECT_FALSE(QFileInfo::exists(Path("AutoSave.~nbxabc")));
    while (Form->TimerCount() < Nbx4AutoSaveTicks) Form->tmrGeneralTimer();
    Form->WaitForBackgroundWrites();
    EXPECT_EQ(ReadBytes(Path("AutoSave.~nbxabc")), ReadBytes(Path("song.nbxabc")));
}

TEST_F(MainWindowTest, TheFirstRunOpensThePracticePieceWithItsMessage)
{
    const QString APractice = DemoFiles_GetFullFileName(DemoFiles_GetList().first());
    ASSERT_TRUE(WriteBytes(APractice, Utf16FileBytes(ScoreText("1 1 5 5 |"))));
    Start();
    EXPECT_TRUE(Form->bFirstRun());
    EXPECT_TRUE(SawMessageContaining(QStringLiteral("发现这是您第一次运行本软件")));
    ASSERT_NE(Form->GetSimpleBuffer(), nullptr);
    EXPECT_EQ(Form->GetSimpleBuffer()->Basic_GetCount(), 5);
}

TEST_F(MainWindowTest, ClosingAsksAboutAModifiedDocumentAndCleansUp)
{
    NotFirstRun();
    Start();
    Form->show();
    Form->ABCSynRichEdit()->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, 0), QStringLiteral("// x\r")});

    Answer = mbrCancel;
    EXPECT_FALSE(Form->close());
    EXPECT_TRUE(LogFileExists());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Caption, QStringLiteral("警告"));

    Answer = mbrNo;
    EXPECT_TRUE(Form->close());
    EXPECT_FALSE(LogFileExists());
    EXPECT_TRUE(TrecNbx4ApplicationOptions::OptionsFileExists());
}

TEST_F(MainWindowTest, OnlyTheFirstFaultOfARunLeavesTheErrorFiles)
{
    NotFirstRun();
    Start();
    Form->ABCSynRichEdit()->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, 0), QStringLiteral("// x\r")});
    Form->AppExceptionEvent(QStringLiteral("boom"));
    // The report's copy of the document leaves it modified: its save question still comes.
    EXPECT_TRUE(Form->ABCSynRichEdit()->IsModified());
    EXPECT_TRUE(ReadBytes(Path("NBXError.nbxabc")).startsWith(Utf16FileBytes(QStringLiteral("// x\r"))));
    EXPECT_TRUE(QFileInfo::exists(Path("NBXError.txt")));
    EXPECT_TRUE(QFileInfo::exists(Path("NBXError.nbxabc")));
    EXPECT_TRUE(QFileInfo::exists(Path("NBXError.bmp")));
    const QByteArray AText = ReadBytes(Path("NBXError.txt"));
    EXPECT_EQ(AText, Utf16FileBytes(QStringLiteral("boom\r\r")));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].Text.startsWith(QStringLiteral("发生如下异常：\r\nboom")));

    QFile::remove(Path("NBXError.txt"));
    Form->AppExceptionEvent(QStringLiteral("again"));
    EXPECT_FALSE(QFileInfo::exists(Path("NBXError.txt")));
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_EQ(Messages[1].Text, QStringLiteral("again"));
}

TEST(SplashTest, StaysAtLeastThreeSeconds)
{
    EXPECT_EQ(Splash_GetRemainingDelay(500), 2500);
    EXPECT_EQ(Splash_GetRemainingDelay(3000), 0);
    EXPECT_EQ(Splash_GetRemainingDelay(4000), 0);
    EXPECT_EQ(TFormNbx4Main::GetInitialFormWidth(1920), 1266);
    EXPECT_EQ(TFormNbx4Main::GetInitialFormWidth(1265), 1265);
}

TEST_F(MainWindowTest, TheAutoSavedDocumentOpensOnDemand)
{
    NotFirstRun();
    Start();
    EXPECT_FALSE(Form->mnuOpenAutoSaveFileClick());
    EXPECT_TRUE(SawMessageContaining(QStringLiteral("没有找到文件:")));
    ASSERT_TRUE(WriteBytes(Path("AutoSave.~nbxabc"), Utf16FileBytes(ScoreText("3 3 |"))));
    EXPECT_TRUE(Form->mnuOpenAutoSaveFileClick());
    EXPECT_TRUE(Form->FileNameOpened().isEmpty());
    EXPECT_TRUE(Form->ABCSynRichEdit()->IsModified());
    EXPECT_EQ(Form->GetSimpleBuffer()->Basic_GetCount(), 3);
}

TEST_F(MainWindowTest, AFirstRunWithoutThePracticePieceOpensTheNamedScore)
{
    ASSERT_TRUE(WriteBytes(Path("song.nbxabc"), Utf16FileBytes(ScoreText("1 2 |"))));
    Start({Path("song.nbxabc")});
    EXPECT_TRUE(Form->bFirstRun());
    EXPECT_EQ(Form->FileNameOpened(), QFileInfo(Path("song.nbxabc")).absoluteFilePath());
    EXPECT_FALSE(SawMessageContaining(QStringLiteral("第一次运行")));
}

// A first run started on a score (a double-click on a score file) opens that score, and the welcome
// still offers the practice piece.
TEST_F(MainWindowTest, AFirstRunOnANamedScoreOpensItAndOffersThePracticePiece)
{
    const QString APractice = DemoFiles_GetFullFileName(DemoFiles_GetList().first());
    ASSERT_TRUE(WriteBytes(APractice, Utf16FileBytes(ScoreText("1 1 5 5 |"))));
    ASSERT_TRUE(WriteBytes(Path("song.nbxabc"), Utf16FileBytes(ScoreText("1 2 |"))));
    Start({Path("song.nbxabc")});
    EXPECT_TRUE(Form->bFirstRun());
    EXPECT_EQ(Form->FileNameOpened(), QFileInfo(Path("song.nbxabc")).absoluteFilePath());
    EXPECT_EQ(Form->GetSimpleBuffer()->Basic_GetCount(), 3);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].Text.contains(QStringLiteral("第一次运行"))) << Messages[0].Text.toStdString();
    EXPECT_TRUE(Messages[0].Text.contains(QStringLiteral("示范曲谱"))) << Messages[0].Text.toStdString();
}

// The start-up zoom of a first run comes from the screen: a 1920-pixel screen at 96 dpi shows 150 %,
// and that is what the options file keeps. The real start takes the primary screen.
TEST_F(MainWindowTest, TheFirstStartChoosesItsZoomFromTheScreen)
{
    EXPECT_FALSE(Nbx4Globals().ScreenMetrics);
    Start();
    ASSERT_TRUE(Nbx4Globals().ScreenMetrics);
    const TNbx4ScreenMetrics APrimary = Nbx4Globals().ScreenMetrics();
    EXPECT_GT(APrimary.WidthPixels, 0);
    Form.reset();

    Nbx4Globals_Reset();
    Nbx4Globals().Services.Folders.SetBoth(Dir.path());
    QFile::remove(TrecNbx4ApplicationOptions::GetOptionsFileName());
    Nbx4Globals().ScreenMetrics = [] { return TNbx4ScreenMetrics {1920, 96}; };
    Start();
    EXPECT_TRUE(Form->bFirstRun());
    EXPECT_EQ(Nbx4Globals().AppOptions.General.ViewScaleLevelWhenStartup, vslPercent150);
    ASSERT_TRUE(Form->FormCloseQuery());
    TrecNbx4ApplicationOptions AStored;
    AStored.LoadFromFile();
    EXPECT_EQ(AStored.General.ViewScaleLevelWhenStartup, vslPercent150);
}

// The program has an icon of its own, in every size the desktop asks for, on its windows.
TEST_F(MainWindowTest, TheWindowsCarryTheProgramsIcon)
{
    NotFirstRun();
    Start();
    EXPECT_FALSE(Form->windowIcon().isNull());
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    for (const int ASize : {16, 32, 48, 256}) {
        SCOPED_TRACE(ASize);
        const QImage AImage = Nbx4ProgramIconImage(ASize);
        ASSERT_EQ(AImage.size(), QSize(ASize, ASize));
        // A page with ink on it, transparent in its corners.
        int32_t AInk = 0;
        for (int y = 0; y < ASize; ++y)
            for (int x = 0; x < ASize; ++x)
                if (qAlpha(AImage.pixel(x, y)) > 200 && qGray(AImage.pixel(x, y)) < 128) ++AInk;
        EXPECT_GT(AInk, ASize * ASize / 50);
        EXPECT_EQ(qAlpha(AImage.pixel(0, ASize - 1)), 0);
        EXPECT_EQ(Form->windowIcon().pixmap(ASize, ASize).size(), QSize(ASize, ASize));
    }
}

} // namespace MainWindowTest_cpp
