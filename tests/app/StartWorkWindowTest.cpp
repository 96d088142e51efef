// The start window from the main window: when start-up opens it, and what each of its answers
// makes the main window do. The start window is driven for real through the modal runner; every
// test runs in a temporary folder (state and data) and answers message boxes without showing them.

#include "MyUtils.Windows.h"
#include "Nbx4.App.ScoreFile.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.Templates.h"
#include "Nbx4.Form.Main.h"
#include "Nbx4.Form.StartWork.h"
#include "Nbx4.RecentFilesMenu.h"
#include "Rk.ABCSynRichEdit.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace StartWorkWindowTest_cpp {

namespace {

QString ScoreText(const QString &AMelody)
{
    return QStringLiteral("// ************** NBX-ABC File Ver 1.0 (for Numbrix v5.30g) **************\r.Options\r"
                          ".Title\r.Voice\r")
        + AMelody + QStringLiteral("\r.Words\r");
}

class TTestMainForm : public TFormNbx4Main
{
public:
    using TFormNbx4Main::TFormNbx4Main;
    QString OpenAnswer;
    int32_t OpenDialogs = 0;
    QString ShowOpenNbxFileDialog() override
    {
        ++OpenDialogs;
        return OpenAnswer;
    }
};

class StartWorkWindowTest : public ::testing::Test
{
protected:
    QTemporaryDir Dir;
    std::vector<TrecRkMessageBoxRequest> Messages;
    std::unique_ptr<TTestMainForm> Form;
    int32_t StartWindowsShown = 0;

    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        Nbx4Globals_Reset();
        Nbx4Globals().Services.Folders.SetBoth(Dir.path());
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Messages.push_back(ARequest);
            return ARequest.Buttons == mbbOK ? mbrOK : mbrNo;
        });
        // A start window shown is counted and left by its close box unless a test drives it.
        TNbx4HMICommon::SetModalAnswerer([this](QDialog *AForm) {
            if (qobject_cast<TNbx4FormStartWork *>(AForm)) ++StartWindowsShown;
            return int(mrNone);
        });
    }
    void TearDown() override
    {
        Form.reset();
        TNbx4HMICommon::SetModalAnswerer({});
        TRkMyUtilsWindows::SetMessageBoxAnswerer({});
        Nbx4Globals_Reset();
    }

    // A later run (an options file exists) whose options show the start window or not.
    void LaterRun(bool bShowStartWindow)
    {
        Nbx4Globals().AppOptions.General.LastWindowsState.bShowStartWorkWindowWhenStartup = bShowStartWindow;
        ASSERT_TRUE(Nbx4Globals().AppOptions.SaveToFile());
    }
    void Start(const QStringList &AArguments = {})
    {
        Form = std::make_unique<TTestMainForm>(AArguments);
        Form->show();
        Form->FormActivate();
    }
    QString Score(const QString &AName, const QString &AMelody = QStringLiteral("1 2 3 |"))
    {
        const QString AFileName = Dir.filePath(AName);
        QDir().mkpath(QFileInfo(AFileName).path());
        EXPECT_TRUE(ScoreFile_WriteText(AFileName, ScoreText(AMelody)));
        return QDir::toNativeSeparators(QFileInfo(AFileName).absoluteFilePath());
    }
    // Opens the start window from the main window and lets ADrive answer it.
    void ShowStartWindow(const std::function<void(TNbx4FormStartWork &)> &ADrive)
    {
        TNbx4HMICommon::SetModalAnswerer([this, ADrive](QDialog *AForm) {
            auto *AStart = qobject_cast<TNbx4FormStartWork *>(AForm);
            // A dialog that the chosen command opens is confirmed as it stands.
            if (!AStart) return int(mrOk);
            ++StartWindowsShown;
            AStart->show();
            ADrive(*AStart);
            return AStart->result();
        });
        Form->ShowStartWorkWindow();
    }
    static void ClickLink(TNbx4FormStartWork &AForm, const QString &AName)
    {
        QLabel *ALabel = AName == u"lblNewFile"_qs ? AForm.lblNewFile
            : AName == u"lblOpenFile"_qs          ? AForm.lblOpenFile
                                                  : AForm.RecentFilesContent()->findChild<QLabel *>(AName);
        ASSERT_NE(ALabel, nullptr) << AName.toStdString();
        QTest::mouseClick(ALabel, Qt::LeftButton, Qt::NoModifier, QPoint(4, ALabel->height() / 2));
    }
    QString DocumentText() const { return Form->ABCSynRichEdit()->GetLinesText(); }
};

} // namespace

TEST_F(StartWorkWindowTest, StartUpShowsItOnlyOnALaterRunWithNothingLoadedWhenTheOptionsAskForIt)
{
    const QString AFile = Score(u"命令行.nbxabc"_qs);
    // A score too large to open: refused, so nothing is loaded.
    const QString ABig = Score(u"太大.nbxabc"_qs);
    {
        QFile AFile(ABig);
        ASSERT_TRUE(AFile.resize(ScoreFile_MaxBytes + 2));
    }
    struct TCase
    {
        const char *What;
        bool bLaterRun, bOption;
        QString Argument;
        int32_t Shown;
    };
    for (const TCase &C : {TCase {"later run, nothing loaded", true, true, QString(), 1},
             TCase {"option off", true, false, QString(), 0}, TCase {"a file on the command line", true, true, AFile, 0},
             TCase {"a file on the command line refused as too large", true, true, ABig, 1},
             TCase {"first run", false, true, QString(), 0}}) {
        QFile::remove(Nbx4StateFolder() + u"NbxOptions.cfg"_qs);
        if (C.bLaterRun) LaterRun(C.bOption);
        StartWindowsShown = 0;
        Start(C.Argument.isEmpty() ? QStringList() : QStringList {C.Argument});
        EXPECT_EQ(StartWindowsShown, C.Shown) << C.What;
        Form.reset();
        Nbx4Globals().AppOptions.SetToDefault(true);
    }
}

TEST_F(StartWorkWindowTest, EscapeDoesNothing)
{
    LaterRun(false);
    Start();
    const QString AFile = Score(u"a.nbxabc"_qs);
    ASSERT_TRUE(Form->LoadFile(AFile, QString(), true));
    const QString AText = DocumentText();
    Messages.clear();
    ShowStartWindow([](TNbx4FormStartWork &AForm) { QTest::keyClick(AForm.memTips, Qt::Key_Escape); });
    EXPECT_EQ(StartWindowsShown, 1);
    EXPECT_EQ(Form->FileNameOpened(), AFile);
    EXPECT_EQ(DocumentText(), AText);
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(Form->OpenDialogs, 0);
}

TEST_F(StartWorkWindowTest, ARecentEntryOpensThatFile)
{
    LaterRun(false);
    Start();
    const QString AOlder = Score(u"older.nbxabc"_qs, u"5 5 5 |"_qs);
    const QString ANewer = Score(u"newer.nbxabc"_qs);
    Form->RecentFiles_Add(AOlder);
    Form->RecentFiles_Add(ANewer);
    ShowStartWindow([](TNbx4FormStartWork &AForm) {
        EXPECT_TRUE(AForm.RecentFilesContent()->findChild<QLabel *>(u"RecentFile_1"_qs)->toolTip().startsWith(u"older.nbxabc  -->  "_qs));
        ClickLink(AForm, u"RecentFile_1"_qs);
    });
    EXPECT_EQ(Form->FileNameOpened(), AOlder);
    EXPECT_TRUE(DocumentText().contains(u"5 5 5 |"_qs));
}

// The window numbers the pieces without the list's separators: the third piece stands after the
// first separator and is still the one opened.
TEST_F(StartWorkWindowTest, ADemoPieceOpensByItsNumber)
{
    LaterRun(false);
    Start();
    const int32_t APiece = 2;
    ASSERT_NE(DemoFiles_FileIndexToListIndex(APiece), APiece);
    const QString AFileName = DemoFiles_GetFileName(APiece);
    QDir().mkpath(QFileInfo(AFileName).path());
    ASSERT_TRUE(ScoreFile_WriteText(AFileName, ScoreText(u"6 6 6 |"_qs)));
    ShowStartWindow([&](TNbx4FormStartWork &AForm) { ClickLink(AForm, QStringLiteral("DemoSong_%1").arg(APiece)); });
    EXPECT_EQ(QFileInfo(Form->FileNameOpened()).fileName(), QFileInfo(AFileName).fileName());
    EXPECT_TRUE(DocumentText().contains(u"6 6 6 |"_qs));
    // Opened from the start window, the piece enters the recent files.
    EXPECT_EQ(Form->RecentFilesMenu()->GetIndexByFileName(Form->FileNameOpened()), 0);
}

TEST_F(StartWorkWindowTest, NewAndOpenRunTheirCommands)
{
    LaterRun(false);
    Start();
    const QString AFile = Score(u"a.nbxabc"_qs);
    ASSERT_TRUE(Form->LoadFile(AFile, QString(), true));
    ShowStartWindow([](TNbx4FormStartWork &AForm) { ClickLink(AForm, u"lblNewFile"_qs); });
    EXPECT_TRUE(Form->FileNameOpened().isEmpty());

    const QString AOther = Score(u"b.nbxabc"_qs, u"7 7 7 |"_qs);
    Form->OpenAnswer = AOther;
    ShowStartWindow([](TNbx4FormStartWork &AForm) { ClickLink(AForm, u"lblOpenFile"_qs); });
    EXPECT_EQ(Form->OpenDialogs, 1);
    EXPECT_EQ(QFileInfo(Form->FileNameOpened()).absoluteFilePath(), QFileInfo(AOther).absoluteFilePath());
    EXPECT_TRUE(DocumentText().contains(u"7 7 7 |"_qs));
}

} // namespace StartWorkWindowTest_cpp
