// No document is lost or confused: a file that fails to open is never adopted, recovery offers only
// the crashed run's own auto-save and names its document, a second instance leaves the first one's
// run marker alone, a save over a file that changed on disk asks first, a damaged options file is
// kept aside, and a failed write says why. The real window runs headless in a temporary state
// folder; message boxes are answered by the test.

#include "MyUtils.Windows.h"
#include "Nbx4.App.AutoSaveSlots.h"
#include "Nbx4.App.ScoreFile.h"
#include "Nbx4.Basic.AppOptionsFile.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.RunMarker.h"
#include "Nbx4.Form.EditApplicationOptions.h"
#include "Nbx4.Form.Main.h"
#include "Nbx4.RecentFilesMenu.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4ChildTestProcess.h"
#include "Nbx4QuerySaveAnswer.h"
#include "Nbx4RunAsOrdinaryUser.h"
#include "Rk.ABCSynRichEdit.h"

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QStringEncoder>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#if defined(Q_OS_UNIX)
#include <csignal>
#include <cstring>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

namespace DocumentSafetyTest_cpp {

#endif

namespace {
QString ScoreText(const QString &AMelody)
{
    return QStringLiteral(
               "// ************** NBX-ABC File Ver 1.0 (for Numbrix v5.30g) **************\r.Options\r.Title\r.Voice\r")
        + AMelody + QStringLiteral("\r.Words\r");
}

QByteArray Utf16Bytes(const QString &AText, bool bBigEndian = false)
{
    QString AOnDisk = AText;
    AOnDisk.replace(u'\r', QStringLiteral("\r\n"));
    QByteArray ABytes;
    for (const QChar C : AOnDisk) {
        const char Lo = char(C.unicode() & 0xFF), Hi = char(C.unicode() >> 8);
        ABytes.append(bBigEndian ? Hi : Lo);
        ABytes.append(bBigEndian ? Lo : Hi);
    }
    return ABytes;
}

QByteArray ScoreFileBytes(const QString &AText)
{
    return QByteArray("\xFF\xFE", 2) + Utf16Bytes(AText);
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

bool SetModificationTime(const QString &AFileName, const QDateTime &ATime)
{
    QFile AFile(AFileName);
    return AFile.open(QIODevice::ReadWrite) && AFile.setFileTime(ATime, QFileDevice::FileModificationTime);
}

class TTestMainForm : public TFormNbx4Main
{
public:
    using TFormNbx4Main::TFormNbx4Main;
    QString SaveAsAnswer;
    int32_t SaveAsAsked = 0;
    QString ShowSaveAsNbxFileDialog(const QString &) override
    {
        ++SaveAsAsked;
        return SaveAsAnswer;
    }
    QString ShowOpenNbxFileDialog() override { return QString(); }
};

class DocumentSafetyTest : public ::testing::Test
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
    QString FullName(const QString &AName) const { return QFileInfo(Path(AName)).absoluteFilePath(); }
    void NotFirstRun() { ASSERT_TRUE(Nbx4Globals().AppOptions.SaveToFile()); }
    // The state folder (the test's folder) readable by everyone and writable by none; its permissions
    // before.
    QFile::Permissions StateFolderReadOnly()
    {
        const QFile::Permissions AOld = QFile::permissions(Dir.path());
        EXPECT_TRUE(QFile::setPermissions(Dir.path(),
            QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        return AOld;
    }
    void Start(const QStringList &AArguments = {})
    {
        Messages.clear();
        Form = std::make_unique<TTestMainForm>(AArguments);
        Nbx4Globals().AppOptions.General.LastWindowsState.bShowStartWorkWindowWhenStartup = false;
        Form->FormActivate();
    }
    // A run that ends without closing the window, as a crash does: the run marker stays.
    void Crash() { Form.reset(); }
    void CloseNormally()
    {
        ASSERT_TRUE(Form->FormCloseQuery());
        Form.reset();
    }
    // The child instance of a kill test: opens its score, edits it, auto-saves, says so on its output
    // and waits to be killed.
    void RunChildInstance();
    void RunUntilAutoSave()
    {
        const int32_t AStart = Form->TimerCount();
        while (Form->TimerCount() == AStart || Form->TimerCount() % Nbx4AutoSaveTicks != 0) Form->tmrGeneralTimer();
        Form->WaitForBackgroundWrites();
        // The write's result, posted back to the window, as the event loop delivers it.
        QCoreApplication::sendPostedEvents(Form.get(), QEvent::MetaCall);
    }
    void Modify()
    {
        Form->ABCSynRichEdit()->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, 0), QStringLiteral("// x\r")});
        ASSERT_TRUE(Form->ABCSynRichEdit()->IsModified());
    }
    const TrecRkMessageBoxRequest *MessageContaining(const QString &APart) const
    {
        for (const auto &M : Messages)
            if (M.Text.contains(APart)) return &M;
        return nullptr;
    }
};
} // namespace

// ---- Failed opens ------------------------------------------------------------------------------------

// A file that cannot be read as a score never becomes the document's name: the message says why, Save
// asks for a new name, and the file keeps its bytes.
TEST_F(DocumentSafetyTest, AFailedOpenAdoptsNoNameSaysWhyAndLeavesTheFileAlone)
{
    NotFirstRun();
    QByteArray ARandom;
    uint32_t ASeed = 12345;
    for (int i = 0; i < 301; ++i) {
        ASeed = ASeed * 1103515245u + 12345u;
        ARandom.append(char(ASeed >> 24));
    }
    struct Case
    {
        const char *Name;
        QByteArray Bytes;
        const char16_t *Reason; // a part of the reason, or null for any
        bool bNewDocument; // nothing of the file is shown
    } const Cases[] = {
        {"the other byte order's mark", QByteArray("\xFE\xFF", 2) + Utf16Bytes(ScoreText("1 2 |")), u"字节顺序", true},
        {"an empty file", QByteArray(), u"空", true},
        {"a byte-order mark alone", QByteArray("\xFF\xFE", 2), u"空", true},
        {"no score header", ScoreFileBytes(QStringLiteral("hello\r")), u"NBX-ABC", false},
        {"random bytes", ARandom, nullptr, false},
    };
    Start();
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        const QString AFile = Path("bad.nbxabc");
        ASSERT_TRUE(WriteBytes(AFile, C.Bytes));
        Messages.clear();
        Form->SaveAsAsked = 0;

        EXPECT_TRUE(Form->Operation_OpenFile(AFile));
        EXPECT_TRUE(Form->FileNameOpened().isEmpty());
        EXPECT_EQ(Form->windowTitle(), QStringLiteral("Numbrix->新建文件"));
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_TRUE(Messages[0].Text.startsWith(QStringLiteral("打开文件失败!")));
        EXPECT_TRUE(Messages[0].Text.contains(QStringLiteral("原因：")));
        if (C.Reason) {
            EXPECT_TRUE(Messages[0].Text.contains(QString::fromUtf16(C.Reason))) << Messages[0].Text.toStdString();
        }
        if (C.bNewDocument) {
            EXPECT_TRUE(Form->ABCSynRichEdit()->GetLinesText().startsWith(QStringLiteral("// ************** NBX-ABC")));
        }
        EXPECT_FALSE(Form->ABCSynRichEdit()->IsModified());

        // Save asks for a name; cancelling it writes nothing.
        EXPECT_FALSE(Form->Operation_SaveFile());
        EXPECT_EQ(Form->SaveAsAsked, 1);
        EXPECT_EQ(ReadBytes(AFile), C.Bytes);
    }
}

// ---- Recovery --------------------------------------------------------------------------------------

// The auto-save of an earlier, normally closed run is not offered after a later crash: the start file
// opens instead. The crashed run's own auto-save is recovered and the message names its document.
TEST_F(DocumentSafetyTest, RecoveryOffersOnlyTheCrashedRunsOwnAutoSaveAndNamesItsDocument)
{
    NotFirstRun();
    ASSERT_TRUE(WriteBytes(Path("A.nbxabc"), ScoreFileBytes(ScoreText("1 1 |"))));
    ASSERT_TRUE(WriteBytes(Path("B.nbxabc"), ScoreFileBytes(ScoreText("2 2 2 |"))));

    // A normal run on A that auto-saved, closed a while ago.
    Start({Path("A.nbxabc")});
    RunUntilAutoSave();
    CloseNormally();
    ASSERT_TRUE(QFileInfo::exists(Path("AutoSave.~nbxabc")));
    ASSERT_TRUE(SetModificationTime(Path("AutoSave.~nbxabc"), QDateTime::currentDateTime().addSecs(-600)));
    const QByteArray AStale = ReadBytes(Path("AutoSave.~nbxabc"));

    // A run on B that crashed before its first auto-save.
    Start({Path("B.nbxabc")});
    EXPECT_EQ(Form->FileNameOpened(), FullName("B.nbxabc"));
    Crash();
    ASSERT_TRUE(LogFileExists());

    // The next start opens B, not A's old text.
    Start({Path("B.nbxabc")});
    EXPECT_EQ(Form->FileNameOpened(), FullName("B.nbxabc"));
    EXPECT_EQ(MessageContaining(QStringLiteral("发现程序上次异常退出")), nullptr);
    EXPECT_EQ(ReadBytes(Path("AutoSave.~nbxabc")), AStale); // still there for the menu command

    // This run auto-saves B and crashes: its auto-save is recovered and named (also when the edit put
    // a line before the score's header).
    Modify();
    RunUntilAutoSave();
    Crash();
    Start();
    // The recovered text is B's, under B's name, not saved yet.
    EXPECT_EQ(Form->FileNameOpened(), FullName("B.nbxabc"));
    EXPECT_TRUE(Form->ABCSynRichEdit()->IsModified());
    EXPECT_TRUE(Form->ABCSynRichEdit()->GetLinesText().startsWith(QStringLiteral("// x\r")));
    const TrecRkMessageBoxRequest *AMessage = MessageContaining(QStringLiteral("发现程序上次异常退出"));
    ASSERT_NE(AMessage, nullptr);
    EXPECT_TRUE(AMessage->Text.contains(QDir::toNativeSeparators(FullName("B.nbxabc"))))
        << AMessage->Text.toStdString();
    EXPECT_TRUE(QFileInfo::exists(Path("AutoSave.~nbxabc")));
}

// The recovery message gives the age of the auto-saved text, not of the copy made to open it.
TEST_F(DocumentSafetyTest, TheRecoveryMessageGivesTheAgeOfTheAutoSave)
{
    NotFirstRun();
    const QDateTime ANow = QDateTime::currentDateTime();
    ASSERT_TRUE(CreateLogFile());
    ASSERT_TRUE(SetModificationTime(GetLogFileName(), ANow.addSecs(-50 * 60)));
    ASSERT_TRUE(WriteBytes(Path("AutoSave.~nbxabc"), ScoreFileBytes(ScoreText("3 3 |"))));
    ASSERT_TRUE(SetModificationTime(Path("AutoSave.~nbxabc"), ANow.addSecs(-45 * 60)));
    Start();
    EXPECT_TRUE(Form->bRecoveredDocument());
    const TrecRkMessageBoxRequest *AMessage = MessageContaining(QStringLiteral("发现程序上次异常退出"));
    ASSERT_NE(AMessage, nullptr);
    EXPECT_TRUE(AMessage->Text.contains(QStringLiteral("此文件的保存时间是：45分钟前")))
        << AMessage->Text.toStdString();
    // The copy carries the crashed auto-save's time (the auto-save itself is written again at once).
    EXPECT_EQ(QFileInfo(Path("AutoSaveForOpen.nbxabc")).lastModified().secsTo(ANow.addSecs(-45 * 60)), 0);
}

// A second instance closed normally leaves the first one's run marker, so a later crash of the first
// is still recovered.
TEST_F(DocumentSafetyTest, ASecondInstanceClosingLeavesTheFirstOnesRunMarker)
{
    NotFirstRun();
    QLockFile AFirstInstance(Path("Numbrix.lock"));
    ASSERT_TRUE(AFirstInstance.tryLock(0));
    ASSERT_TRUE(CreateLogFile());
    const QDateTime AMarkerTime = QDateTime::currentDateTime().addSecs(-300);
    ASSERT_TRUE(SetModificationTime(GetLogFileName(), AMarkerTime));
    Start();
    ASSERT_TRUE(Form->bOtherNBXRunningWhenFormActive());
    CloseNormally();
    EXPECT_TRUE(LogFileExists());
    EXPECT_EQ(QFileInfo(GetLogFileName()).lastModified().secsTo(AMarkerTime), 0);
}

// ---- Saving over a file that changed on disk ---------------------------------------------------------

TEST_F(DocumentSafetyTest, SavingOverAFileChangedOnDiskAsksFirst)
{
    NotFirstRun();
    const QString AFile = Path("song.nbxabc");
    const QByteArray AOthers = ScoreFileBytes(ScoreText("7 7 7 |"));
    struct Case
    {
        const char *Name;
        TRkMessageBoxResult Answer;
        bool bSaved;
        bool bOverwritten;
        QString SaveAs;
    } const Cases[] = {
        {"cancel", mbrCancel, false, false, QString()},
        {"overwrite", mbrYes, true, true, QString()},
        {"save as", mbrNo, true, false, Path("copy.nbxabc")},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        ASSERT_TRUE(WriteBytes(AFile, ScoreFileBytes(ScoreText("1 2 |"))));
        Start({AFile});
        Modify();
        ASSERT_TRUE(WriteBytes(AFile, AOthers)); // another instance saved meanwhile
        Messages.clear();
        Answer = C.Answer;
        Form->SaveAsAnswer = C.SaveAs;

        EXPECT_EQ(Form->Operation_SaveFile(), C.bSaved);
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].Buttons, mbbYesNoCancel);
        EXPECT_TRUE(Messages[0].Text.contains(QDir::toNativeSeparators(FullName("song.nbxabc"))));
        EXPECT_EQ(Form->ABCSynRichEdit()->IsModified(), !C.bSaved);
        EXPECT_EQ(ReadBytes(AFile) == AOthers, !C.bOverwritten);
        if (!C.SaveAs.isEmpty()) {
            EXPECT_EQ(Form->FileNameOpened(), QFileInfo(C.SaveAs).absoluteFilePath());
            EXPECT_TRUE(ReadBytes(C.SaveAs).startsWith(ScoreFileBytes(QStringLiteral("// x\r"))));
        }
        // Once this instance has saved, its next save does not ask again.
        if (C.bSaved) {
            Modify();
            Messages.clear();
            EXPECT_TRUE(Form->Operation_SaveFile());
            EXPECT_TRUE(Messages.empty());
        }
        Form.reset();
    }
}

// ---- The options file ------------------------------------------------------------------------------

// An options file that cannot be read whole is kept aside under another name, the message names it,
// the run goes on with the defaults, and closing writes a fresh file without touching the kept one.
TEST_F(DocumentSafetyTest, ADamagedOptionsFileIsKeptAsideWithAMessage)
{
    // The start-up zoom's byte (offset 44) out of its range.
    auto InvalidValues = [](QByteArray ABytes) {
        ABytes[44] = char(0x7F);
        return ABytes;
    };
    const QString AFile = TrecNbx4ApplicationOptions::GetOptionsFileName();
    const QString AKept = AFile + QStringLiteral(".damaged");
    QByteArray AGood = AppOptions_ToBytes(TrecNbx4ApplicationOptions());
    QByteArray ARandom(777, Qt::Uninitialized);
    for (int i = 0; i < ARandom.size(); ++i) ARandom[i] = char((i * 151 + 7) % 256);
    struct Case
    {
        const char *Name;
        QByteArray Bytes;
        qint64 Size; // a file of this size with zeros, for a large one
        bool bFolder;
    } const Cases[] = {
        {"empty", QByteArray(), -1, false},
        {"truncated", AGood.left(100), -1, false},
        {"random bytes", ARandom, -1, false},
        {"20 MB", QByteArray(), 20 * 1024 * 1024, false},
        {"right size, invalid values", InvalidValues(AGood), -1, false},
        {"a folder", QByteArray(), -1, true},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        QFile::remove(AKept);
        QDir(AKept).removeRecursively();
        if (C.bFolder)
            ASSERT_TRUE(QDir().mkpath(AFile));
        else {
            ASSERT_TRUE(WriteBytes(AFile, C.Bytes));
            if (C.Size >= 0) ASSERT_TRUE(QFile::resize(AFile, C.Size));
        }
        Messages.clear();
        Nbx4Globals_Reset();
        Nbx4Globals().Services.Folders.SetBoth(Dir.path());
        Start();

        EXPECT_FALSE(Form->bFirstRun());
        const TrecRkMessageBoxRequest *AMessage = MessageContaining(QDir::toNativeSeparators(AFile));
        ASSERT_NE(AMessage, nullptr);
        EXPECT_TRUE(AMessage->Text.contains(QDir::toNativeSeparators(AKept))) << AMessage->Text.toStdString();
        EXPECT_EQ(Nbx4Globals().AppOptions.General.ScaleForTempo, TrecNbx4ApplicationOptions().General.ScaleForTempo);
        if (C.bFolder) {
            EXPECT_TRUE(QFileInfo(AKept).isDir());
        } else if (C.Size >= 0) {
            EXPECT_EQ(QFileInfo(AKept).size(), C.Size);
        } else {
            EXPECT_EQ(ReadBytes(AKept), C.Bytes);
        }

        CloseNormally();
        EXPECT_EQ(QFileInfo(AFile).size(), Nbx4AppOptionsFileSize);
        EXPECT_TRUE(QFileInfo::exists(AKept));
        QFile::remove(AFile);
    }
}

// ---- A failed write --------------------------------------------------------------------------------

#if defined(Q_OS_UNIX)
// A write the system refuses half-way (here the process's file size limit, as a full disk would) is
// reported with the system's reason, and the file on disk stays as it was.
TEST_F(DocumentSafetyTest, AFailedWriteGivesTheSystemsReason)
{
    NotFirstRun();
    const QString AFile = Path("song.nbxabc");
    const QByteArray AOld = ScoreFileBytes(ScoreText("1 2 |"));
    ASSERT_TRUE(WriteBytes(AFile, AOld));
    Start({AFile});
    QString ALong;
    for (int i = 0; i < 4000; ++i) ALong += QStringLiteral("1 2 3 4 |\r");
    Form->ABCSynRichEdit()->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, 0), ALong});
    Messages.clear();

    rlimit AOldLimit {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &AOldLimit), 0);
    rlimit ALimit = AOldLimit;
    ALimit.rlim_cur = 16 * 1024;
    const auto AOldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &ALimit), 0);
    const bool bSaved = Form->Operation_SaveFile();
    setrlimit(RLIMIT_FSIZE, &AOldLimit);
    std::signal(SIGXFSZ, AOldHandler);

    EXPECT_FALSE(bSaved);
    EXPECT_TRUE(Form->ABCSynRichEdit()->IsModified());
    EXPECT_EQ(ReadBytes(AFile), AOld);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].Text.contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
        << Messages[0].Text.toStdString();
    EXPECT_FALSE(Messages[0].Text.contains(QStringLiteral("未知错误")));
    EXPECT_FALSE(Messages[0].Text.contains(QStringLiteral("Unknown error")));
}
#endif

// ---- A recovered document is the crashed document ----------------------------------------------------

// Two documents recovered one after the other, each saved with Ctrl+S: each save asks, naming the
// document's own file, and writes there; nothing the user saves goes into the state folder, so the
// second recovery cannot take the first one's saved work.
TEST_F(DocumentSafetyTest, ARecoveredDocumentIsSavedIntoItsOwnFileAfterAsking)
{
    NotFirstRun();
    ASSERT_TRUE(WriteBytes(Path("docs/F5.nbxabc"), ScoreFileBytes(ScoreText("5 5 |"))));
    ASSERT_TRUE(WriteBytes(Path("docs/F6.nbxabc"), ScoreFileBytes(ScoreText("6 6 |"))));
    QByteArray ASavedF5;
    for (const char *AName : {"docs/F5.nbxabc", "docs/F6.nbxabc"}) {
        SCOPED_TRACE(AName);
        Start({Path(AName)});
        Modify();
        RunUntilAutoSave();
        Crash();

        Start();
        ASSERT_EQ(Form->FileNameOpened(), FullName(AName));
        EXPECT_TRUE(Form->ABCSynRichEdit()->IsModified());
        EXPECT_TRUE(Form->windowTitle().contains(QFileInfo(AName).fileName())) << Form->windowTitle().toStdString();
        // One more line typed, then Ctrl+S: cancelled first, then confirmed.
        Form->ABCSynRichEdit()->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, 0), QStringLiteral("// y\r")});
        Messages.clear();
        Answer = mbrCancel;
        QAction *ASave = Form->findChild<QAction *>(QStringLiteral("mnuSave"));
        ASSERT_NE(ASave, nullptr);
        ASave->trigger();
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_TRUE(Messages[0].Text.contains(QDir::toNativeSeparators(FullName(AName))))
            << Messages[0].Text.toStdString();
        EXPECT_TRUE(Form->ABCSynRichEdit()->IsModified());
        Answer = mbrYes;
        ASave->trigger();
        EXPECT_FALSE(Form->ABCSynRichEdit()->IsModified());
        EXPECT_TRUE(ReadBytes(Path(AName)).startsWith(ScoreFileBytes(QStringLiteral("// y\r// x\r"))));
        // Saved once, the document is an ordinary one: the next save does not ask.
        Modify();
        Messages.clear();
        ASave->trigger();
        EXPECT_TRUE(Messages.empty());
        if (ASavedF5.isEmpty()) ASavedF5 = ReadBytes(Path("docs/F5.nbxabc"));
        // The recent files name the user's files only.
        const QByteArray ARecent = ReadBytes(Path("NbxRecentFiles.ini"));
        EXPECT_FALSE(QString::fromUtf16(reinterpret_cast<const char16_t *>(ARecent.constData()), ARecent.size() / 2)
                         .contains(QStringLiteral("AutoSave")));
        CloseNormally();
    }
    EXPECT_EQ(ReadBytes(Path("docs/F5.nbxabc")), ASavedF5);
}

// Closing a recovered document without saving asks the save question.
TEST_F(DocumentSafetyTest, ClosingARecoveredDocumentAsks)
{
    NotFirstRun();
    ASSERT_TRUE(WriteBytes(Path("F.nbxabc"), ScoreFileBytes(ScoreText("1 |"))));
    Start({Path("F.nbxabc")});
    RunUntilAutoSave(); // unmodified: the auto-save still holds the text
    Crash();
    Start();
    ASSERT_EQ(Form->FileNameOpened(), FullName("F.nbxabc"));
    Messages.clear();
    Answer = mbrCancel;
    EXPECT_FALSE(Form->FormCloseQuery());
    EXPECT_EQ(Messages.size(), 1u);
}

// A name written beside another text (a crash between the auto-save's two writes) is not taken for
// the text's name: the text is recovered as a new document.
TEST_F(DocumentSafetyTest, TheRecoveredTextIsNamedOnlyByItsOwnCompanion)
{
    NotFirstRun();
    ASSERT_TRUE(WriteBytes(Path("F.nbxabc"), ScoreFileBytes(ScoreText("1 |"))));
    Start({Path("F.nbxabc")});
    RunUntilAutoSave();
    Crash();
    // The text of another auto-save beside F's name.
    ASSERT_TRUE(WriteBytes(Path("AutoSave.~nbxabc"), ScoreFileBytes(ScoreText("2 2 2 |"))));
    Start();
    EXPECT_TRUE(Form->bRecoveredDocument());
    EXPECT_TRUE(Form->FileNameOpened().isEmpty());
    EXPECT_TRUE(Form->ABCSynRichEdit()->IsModified());
    EXPECT_EQ(Form->GetSimpleBuffer()->Basic_GetCount(), 4);
    const TrecRkMessageBoxRequest *AMessage = MessageContaining(QStringLiteral("发现程序上次异常退出"));
    ASSERT_NE(AMessage, nullptr);
    EXPECT_FALSE(AMessage->Text.contains(QStringLiteral("F.nbxabc"))) << AMessage->Text.toStdString();
    EXPECT_TRUE(AMessage->Text.contains(QStringLiteral("自动保存时的文档：无法确认"))) << AMessage->Text.toStdString();
}

// A second crash soon after a recovery, before this run's first timed auto-save, still leaves the
// recovered text to recover: the recovery auto-saves it at once.
TEST_F(DocumentSafetyTest, ACrashSoonAfterARecoveryStillLeavesTheRecoveredText)
{
    NotFirstRun();
    ASSERT_TRUE(WriteBytes(Path("F5.nbxabc"), ScoreFileBytes(ScoreText("5 5 |"))));
    Start({Path("F5.nbxabc")});
    Modify();
    RunUntilAutoSave();
    Crash();
    Start({Path("F5.nbxabc")});
    ASSERT_TRUE(Form->bRecoveredDocument());
    Form->ABCSynRichEdit()->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, 0), QStringLiteral("// y\r")});
    Crash();
    Start({Path("F5.nbxabc")});
    EXPECT_NE(MessageContaining(QStringLiteral("发现程序上次异常退出")), nullptr);
    EXPECT_TRUE(Form->bRecoveredDocument());
    EXPECT_EQ(Form->FileNameOpened(), FullName("F5.nbxabc"));
    EXPECT_TRUE(Form->ABCSynRichEdit()->GetLinesText().startsWith(QStringLiteral("// x\r"))); // the recovered text
}

// A start whose named file is refused (over the size limit) opens a new document, as the menu does
// when nothing was open; an empty text is never auto-saved, so no crash leaves an auto-save that
// cannot open.
TEST_F(DocumentSafetyTest, ARefusedStartFileLeavesANewDocumentAndNothingEmptyIsAutoSaved)
{
    NotFirstRun();
    ASSERT_TRUE(WriteBytes(Path("big.nbxabc"), ScoreFileBytes(ScoreText("1 |"))));
    {
        QFile AFile(Path("big.nbxabc"));
        ASSERT_TRUE(AFile.resize(ScoreFile_MaxBytes + 2));
    }
    Start({Path("big.nbxabc")});
    EXPECT_NE(MessageContaining(QStringLiteral("文件太大")), nullptr);
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Numbrix->新建文件"));
    EXPECT_TRUE(Form->ABCSynRichEdit()->GetLinesText().startsWith(QStringLiteral("// ************** NBX-ABC")));
    RunUntilAutoSave();
    EXPECT_GT(ReadBytes(Path("AutoSave.~nbxabc")).size(), 2);

    // Every character deleted: the auto-save keeps the last text.
    const QByteArray AKept = ReadBytes(Path("AutoSave.~nbxabc"));
    Form->ABCSynRichEdit()->ReplaceText(
        TrecNbx4ABCTextReplaceItem {TRkRange(0, Form->ABCSynRichEdit()->GetLinesText().size()), QString()});
    ASSERT_TRUE(Form->ABCSynRichEdit()->GetLinesText().isEmpty());
    RunUntilAutoSave();
    EXPECT_EQ(ReadBytes(Path("AutoSave.~nbxabc")), AKept);
    Crash();
    Start();
    EXPECT_EQ(MessageContaining(QStringLiteral("无法打开")), nullptr);
    EXPECT_TRUE(Form->bRecoveredDocument());
}

// ---- Several instances ---------------------------------------------------------------------------------

// A second instance auto-saves into a slot of its own, leaving the first one's alone; its crash is
// recovered by the next start once the first has closed, and a crashed instance left over is
// offered by the menu command.
TEST_F(DocumentSafetyTest, EveryInstanceHasAnAutoSaveItsCrashCanBeRecoveredFrom)
{
    NotFirstRun();
    ASSERT_TRUE(WriteBytes(Path("S.nbxabc"), ScoreFileBytes(ScoreText("2 |"))));
    ASSERT_TRUE(WriteBytes(Path("T.nbxabc"), ScoreFileBytes(ScoreText("3 |"))));
    auto AFirst = std::make_unique<QLockFile>(Path("Numbrix.lock"));
    ASSERT_TRUE(AFirst->tryLock(0));
    ASSERT_TRUE(CreateLogFile());
    const QByteArray AFirstsAutoSave = ScoreFileBytes(ScoreText("1 1 1 |"));
    ASSERT_TRUE(WriteBytes(Path("AutoSave.~nbxabc"), AFirstsAutoSave));

    // The second instance: no recovery of the live first one, an auto-save of its own.
    Start({Path("S.nbxabc")});
    EXPECT_TRUE(Form->bOtherNBXRunningWhenFormActive());
    EXPECT_EQ(Form->FileNameOpened(), FullName("S.nbxabc"));
    EXPECT_EQ(Form->AutoSaveSlot(), 2);
    Modify();
    RunUntilAutoSave();
    EXPECT_EQ(ReadBytes(Path("AutoSave.~nbxabc")), AFirstsAutoSave);
    EXPECT_TRUE(ReadBytes(Path("AutoSave-2.~nbxabc")).startsWith(ScoreFileBytes(QStringLiteral("// x\r"))));
    Crash();

    // A third instance while the first still runs recovers the second's work.
    Start({Path("T.nbxabc")});
    EXPECT_EQ(Form->FileNameOpened(), FullName("S.nbxabc"));
    EXPECT_TRUE(Form->ABCSynRichEdit()->GetLinesText().startsWith(QStringLiteral("// x\r")));
    EXPECT_EQ(Form->AutoSaveSlot(), 2);
    CloseNormally();

    // The first crashes too, and so does a later second instance: the next start recovers one, and
    // the menu command offers the other.
    ASSERT_TRUE(WriteBytes(Path("AutoSave-3.~nbxabc"), ScoreFileBytes(ScoreText("3 3 3 3 3 |"))));
    ASSERT_TRUE(WriteBytes(Path("NbxLog-3.txt"), QByteArray("\xFF\xFE", 2)));
    ASSERT_TRUE(SetModificationTime(Path("NbxLog-3.txt"), QDateTime::currentDateTime().addSecs(-60)));
    ASSERT_TRUE(SetModificationTime(GetLogFileName(), QDateTime::currentDateTime().addSecs(-60)));
    AFirst.reset();
    Start();
    EXPECT_EQ(Form->AutoSaveSlot(), 1);
    EXPECT_EQ(Form->GetSimpleBuffer()->Basic_GetCount(), 4); // the first's 1 1 1 |
    const TrecRkMessageBoxRequest *AMessage = MessageContaining(QStringLiteral("发现程序上次异常退出"));
    ASSERT_NE(AMessage, nullptr);
    EXPECT_TRUE(AMessage->Text.contains(QStringLiteral("另有1个"))) << AMessage->Text.toStdString();
    Answer = mbrNo; // the recovered text is not kept
    EXPECT_TRUE(Form->mnuOpenAutoSaveFileClick());
    EXPECT_EQ(Form->GetSimpleBuffer()->Basic_GetCount(), 6); // the third slot's 3 3 3 3 3 |
    EXPECT_FALSE(QFileInfo::exists(Path("NbxLog-3.txt")));
    // Nothing crashed is left: this run's own auto-save, which took the recovered text at once.
    Form->ABCSynRichEdit()->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, 0), QStringLiteral("// z\r")});
    EXPECT_TRUE(Form->mnuOpenAutoSaveFileClick());
    EXPECT_EQ(Form->GetSimpleBuffer()->Basic_GetCount(), 6);
    EXPECT_FALSE(Form->ABCSynRichEdit()->GetLinesText().startsWith(QStringLiteral("// z\r")));
}

// While a recovery waits for the user (the missing-font message of the text it opens, its own
// message), the starting instance holds only the slot it recovers: an instance started meanwhile
// finds the others free.
TEST_F(DocumentSafetyTest, ARecoveryHoldsOnlyTheSlotItRecovers)
{
    NotFirstRun();
    ASSERT_TRUE(CreateLogFile());
    ASSERT_TRUE(SetModificationTime(GetLogFileName(), QDateTime::currentDateTime().addSecs(-60)));
    ASSERT_TRUE(WriteBytes(Path("AutoSave.~nbxabc"),
        ScoreFileBytes(ScoreText("3 3 |").replace(QStringLiteral(".Title\r"),
            QStringLiteral(".Fonts\rLyric = NoSuchFontFamilyX, 3.50\r.Title\r")))));
    std::vector<int32_t> AFreeAtMessages;
    TRkMyUtilsWindows::SetMessageBoxAnswerer([&](const TrecRkMessageBoxRequest &ARequest) {
        Messages.push_back(ARequest);
        if (ARequest.Text.contains(QStringLiteral("NoSuchFontFamilyX"))
            || ARequest.Text.contains(QStringLiteral("已经自动加载了"))) {
            int32_t AFreeAtMessage = 0;
            AFreeAtMessage = 0;
            for (int32_t ASlot = 1; ASlot <= Nbx4AutoSaveSlotCount; ++ASlot)
                if (Nbx4AutoSaveSlot_TryLock(ASlot)) ++AFreeAtMessage;
            AFreeAtMessages.push_back(AFreeAtMessage);
        }
        return mbrOK;
    });
    Start();
    ASSERT_TRUE(Form->bRecoveredDocument());
    EXPECT_EQ(AFreeAtMessages, (std::vector<int32_t> {Nbx4AutoSaveSlotCount - 1, Nbx4AutoSaveSlotCount - 1}));
}

// With every slot held by live instances the window says once that it is not auto-saved, and the
// menu command reads no live instance's slot.
TEST_F(DocumentSafetyTest, AWindowWithoutASlotSaysSoAndReadsNoLiveInstancesSlot)
{
    NotFirstRun();
    std::vector<std::unique_ptr<QLockFile>> AOthers;
    for (int32_t ASlot = 1; ASlot <= Nbx4AutoSaveSlotCount; ++ASlot) {
        AOthers.push_back(Nbx4AutoSaveSlot_TryLock(ASlot));
        ASSERT_NE(AOthers.back(), nullptr);
    }
    const QByteArray ALive = ScoreFileBytes(ScoreText("7 7 7 |"));
    ASSERT_TRUE(WriteBytes(Path("AutoSave.~nbxabc"), ALive));
    Start();
    EXPECT_EQ(Form->AutoSaveSlot(), 0);
    int32_t ASaid = 0;
    for (const auto &M : Messages) ASaid += M.Text.contains(QStringLiteral("不会自动保存")) ? 1 : 0;
    EXPECT_EQ(ASaid, 1);
    const QString AText = Form->ABCSynRichEdit()->GetLinesText();
    Messages.clear();
    EXPECT_FALSE(Form->mnuOpenAutoSaveFileClick());
    EXPECT_EQ(Form->ABCSynRichEdit()->GetLinesText(), AText);
    EXPECT_FALSE(QFileInfo::exists(Path("AutoSaveForOpen.nbxabc")));
    EXPECT_EQ(ReadBytes(Path("AutoSave.~nbxabc")), ALive);
}

#if defined(Q_OS_UNIX)
namespace {
// The real instance that the kill test ends: this test program run again with the test's filter,
// a new process (a fork of this one would go on with Qt's threads and locks in an unknown state).
// It opens the score, edits it, auto-saves, says so on its output and waits to be killed.
const char *const cChildStateFolder = "NUMBRIX_TEST_CHILD_STATE_FOLDER";
const char *const cChildScore = "NUMBRIX_TEST_CHILD_SCORE";
const char *const cChildReady = "NBX-CHILD-READY";

bool InChildInstance()
{
    return qEnvironmentVariableIsSet(cChildStateFolder);
}

// Runs this test program again (through AProgram, a link to it, when given) as the instance of the
// test named (state folder AFolder, opening AScore), waits until it says it is ready, calls
// AWhileAlive and kills it for real (SIGKILL): the child's output.
QByteArray KillChildInstanceWhenReady(const char *ATest, const QString &AFolder, const QString &AScore,
    const std::function<void()> &AWhileAlive = {}, const QString &AProgram = QString())
{
    QProcess AChild;
    QProcessEnvironment AEnv = Nbx4ChildTestEnvironment();
    AEnv.insert(QString::fromLatin1(cChildStateFolder), AFolder);
    AEnv.insert(QString::fromLatin1(cChildScore), AScore);
    AEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    AChild.setProcessEnvironment(AEnv);
    AChild.setProcessChannelMode(QProcess::MergedChannels);
    AChild.start(AProgram.isEmpty() ? QCoreApplication::applicationFilePath() : AProgram,
        {QStringLiteral("--gtest_filter=DocumentSafetyTest.") + ATest});
    if (!AChild.waitForStarted(60000)) return QByteArray();
    QByteArray AOutput;
    const QDeadlineTimer ADeadline(240000);
    while (!AOutput.contains(cChildReady) && AChild.state() == QProcess::Running && !ADeadline.hasExpired())
        if (AChild.waitForReadyRead(int(std::max<qint64>(1, ADeadline.remainingTime())))) AOutput += AChild.readAll();
    if (AWhileAlive) AWhileAlive();
    AChild.kill();
    EXPECT_TRUE(AChild.waitForFinished(60000));
    return AOutput + AChild.readAll();
}

// A score just under the open limit in UTF-8 or GB18030 (no byte-order mark), whose UTF-16 form is
// about twice as large: mostly notes, with a Chinese word on every line.
QByteArray LargeUnmarkedScore(const char *AEncoding)
{
    const QString ALine = QStringLiteral("1 2 3 4 | 5 6 7 1 | 1 2 3 4 | 5 6 7 1 | // 第一段\r\n");
    QStringEncoder AEncoder(AEncoding);
    const QStringList AParts = ScoreText(QStringLiteral("#")).replace(u'\r', QStringLiteral("\r\n")).split(u'#');
    const QByteArray ABody = AEncoder.encode(ALine);
    QByteArray ABytes = AEncoder.encode(AParts[0]);
    while (ABytes.size() + ABody.size() + 8 * 1024 <= 8 * 1024 * 1024) ABytes += ABody;
    return ABytes + AEncoder.encode(AParts[1]);
}

// A UTF-8 score (CR LF line ends) of exactly AChars characters as the editor counts them (a line end
// is one): lines of notes, the rest made up by blanks at the end of the first line, a comment.
QByteArray Utf8ScoreOfChars(int64_t AChars)
{
    const QStringList AParts = ScoreText(QStringLiteral("#")).split(u'#');
    const QString ALine = QStringLiteral("1 2 3 4 | 5 6 7 1 |\r");
    const int64_t ABody = AChars - AParts[0].size() - AParts[1].size();
    const int64_t ALines = ABody / ALine.size();
    QString AText = AParts[0];
    AText.insert(AText.indexOf(u'\r'), QString(ABody - ALines * ALine.size(), u' '));
    AText += ALine.repeated(ALines) + AParts[1];
    return AText.replace(u'\r', QStringLiteral("\r\n")).toUtf8();
}
} // namespace

void DocumentSafetyTest::RunChildInstance()
{
    Nbx4Globals().Services.Folders.SetBoth(qEnvironmentVariable(cChildStateFolder));
    Start({qEnvironmentVariable(cChildScore)});
    ASSERT_TRUE(Form->FileNameOpened() == QFileInfo(qEnvironmentVariable(cChildScore)).absoluteFilePath());
    Modify();
    RunUntilAutoSave();
    std::printf("%s\n", cChildReady);
    std::fflush(stdout);
    alarm(600); // never outlives a parent that could not kill it
    for (;;) pause();
}

// An instance that really died (killed with SIGKILL, its lock left behind) is recovered by the next
// start with the edit it auto-saved, also for a score just under the open limit whose auto-save
// (UTF-16) is twice its size: whatever opens is recovered, and saved again without a warning. A
// score the edit took past the limit is recovered too, whole: it is what the user typed; its save
// warns.
TEST_F(DocumentSafetyTest, AnInstanceKilledForRealIsRecoveredAtTheNextStart)
{
    if (InChildInstance()) RunChildInstance();
    struct Case
    {
        const char *Name;
        QByteArray Bytes;
        int32_t SymbolCount; // of the score as it was opened, or -1 for any
        int64_t RecoveredChars = -1; // of the recovered text, when the case knows it
    } const Cases[] = {
        {"a small score", ScoreFileBytes(ScoreText("6 5 4 |")), 4},
        {"UTF-8 just under the limit", LargeUnmarkedScore("UTF-8"), -1},
        {"GB18030 just under the limit", LargeUnmarkedScore("GB18030"), -1},
        // 8,388,606 characters and the edit's five: 8,388,611, three past the limit.
        {"UTF-8 typed past the limit", Utf8ScoreOfChars(8388606), -1, 8388611},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        const QString AFolder = Path(QString::fromLatin1(C.Name).replace(u' ', u'-'));
        const QString AScore = AFolder + QStringLiteral("/docs/song.nbxabc");
        ASSERT_TRUE(WriteBytes(AScore, C.Bytes));
        Nbx4Globals().Services.Folders.SetBoth(AFolder);
        NotFirstRun();

        bool bAliveHeld = false;
        const QByteArray AOutput = KillChildInstanceWhenReady("AnInstanceKilledForRealIsRecoveredAtTheNextStart", AFolder,
            AScore, [&bAliveHeld] { bAliveHeld = !Nbx4AutoSaveSlot_TryLock(1); });
        ASSERT_TRUE(AOutput.contains(cChildReady)) << AOutput.toStdString();
        EXPECT_TRUE(bAliveHeld); // while it lived, its slot was its own

        Start();
        EXPECT_TRUE(Form->bRecoveredDocument());
        EXPECT_NE(MessageContaining(QStringLiteral("已经自动加载了")), nullptr);
        EXPECT_EQ(MessageContaining(QStringLiteral("文件太大")), nullptr);
        EXPECT_EQ(Form->AutoSaveSlot(), 1);
        EXPECT_EQ(Form->FileNameOpened(), QFileInfo(AScore).absoluteFilePath());
        EXPECT_TRUE(Form->ABCSynRichEdit()->GetLinesText().startsWith(QStringLiteral("// x\r"))); // the edit
        if (C.SymbolCount >= 0) {
            EXPECT_EQ(Form->GetSimpleBuffer()->Basic_GetCount(), C.SymbolCount);
        }
        const bool bPastLimit = C.RecoveredChars > 0;
        if (bPastLimit) {
            EXPECT_EQ(Form->ABCSynRichEdit()->GetLinesText().size(), C.RecoveredChars);
        }
        // Saved over its file after the recovery's one question, without a size warning, and the
        // saved file opens again; a text past the limit is saved after the warning, and its file
        // is then refused as any file past the limit is.
        Messages.clear();
        Answer = mbrYes;
        EXPECT_TRUE(Form->Operation_SaveFile());
        EXPECT_EQ(Messages.size(), bPastLimit ? 2u : 1u);
        EXPECT_EQ(MessageContaining(QStringLiteral("上限")) != nullptr, bPastLimit);
        EXPECT_EQ(Form->LoadFile(AScore, QString(), true), !bPastLimit);
        EXPECT_TRUE(Form->ABCSynRichEdit()->GetLinesText().startsWith(QStringLiteral("// x\r")));
        CloseNormally();
    }
}

// A state folder this user cannot write, where an instance was killed for real (SIGKILL) and left
// its lock, which nobody can remove there: no instance runs, and the start says neither that one
// does nor that none can be recovered. It says that this window is not auto-saved and that the
// crashed text can be opened by the menu command, which opens it where it lies.
TEST_F(DocumentSafetyTest, AKilledInstancesLockInAFolderThatCannotBeWrittenHoldsNothing)
{
    if (InChildInstance()) RunChildInstance();
    NotFirstRun();
    const QString AScore = Path("song.nbxabc");
    ASSERT_TRUE(WriteBytes(AScore, ScoreFileBytes(ScoreText("6 5 4 |"))));
    const QByteArray AOutput
        = KillChildInstanceWhenReady("AKilledInstancesLockInAFolderThatCannotBeWrittenHoldsNothing", Dir.path(), AScore);
    ASSERT_TRUE(AOutput.contains(cChildReady)) << AOutput.toStdString();
    ASSERT_TRUE(QFileInfo::exists(Nbx4AutoSaveSlotFiles(1).Lock));

    const QFile::Permissions AOld = StateFolderReadOnly();
    {
        TNbx4RunAsOrdinaryUser AUser;
        ASSERT_TRUE(AUser.Holds());
        Start();
        EXPECT_EQ(MessageContaining(QStringLiteral("已经有Numbrix程序在运行")), nullptr);
        EXPECT_EQ(MessageContaining(QStringLiteral("个Numbrix窗口在运行")), nullptr);
        const TrecRkMessageBoxRequest *AStartMessage = MessageContaining(QStringLiteral("不会自动保存"));
        ASSERT_NE(AStartMessage, nullptr);
        EXPECT_TRUE(AStartMessage->Text.contains(QStringLiteral("可以点击菜单“文件-->打开自动保存的文件”打开")))
            << AStartMessage->Text.toStdString();
        EXPECT_FALSE(Form->bRecoveredDocument());
        Messages.clear();
        EXPECT_TRUE(Form->mnuOpenAutoSaveFileClick());
        EXPECT_EQ(MessageContaining(QStringLiteral("本窗口没有自动保存的文件")), nullptr);
        EXPECT_TRUE(Form->bRecoveredDocument());
        EXPECT_TRUE(Form->ABCSynRichEdit()->GetLinesText().startsWith(QStringLiteral("// x\r"))); // the edit
        EXPECT_EQ(Form->GetSimpleBuffer()->Basic_GetCount(), 4);
        Crash();
    }
    ASSERT_TRUE(QFile::setPermissions(Dir.path(), AOld));
}

// A lock that names a live process of another program (the crashed instance's pid given to another
// program since, as after a reboot), in a state folder that cannot be written so that the lock
// stays: no instance runs, and the crashed text is opened by the menu command.
TEST_F(DocumentSafetyTest, ALockNamingALiveProcessOfAnotherProgramHoldsNothing)
{
    if (InChildInstance()) RunChildInstance();
    NotFirstRun();
    const QString AScore = Path("song.nbxabc");
    ASSERT_TRUE(WriteBytes(AScore, ScoreFileBytes(ScoreText("6 5 4 |"))));
    const QByteArray AOutput
        = KillChildInstanceWhenReady("ALockNamingALiveProcessOfAnotherProgramHoldsNothing", Dir.path(), AScore);
    ASSERT_TRUE(AOutput.contains(cChildReady)) << AOutput.toStdString();
    QProcess AOther;
    AOther.start(QStringLiteral("sleep"), {QStringLiteral("300")});
    ASSERT_TRUE(AOther.waitForStarted());
    const QString ALockName = Nbx4AutoSaveSlotFiles(1).Lock;
    QList<QByteArray> ALines = ReadBytes(ALockName).split('\n');
    ASSERT_GE(ALines.size(), 3);
    ALines[0] = QByteArray::number(AOther.processId());
    ASSERT_TRUE(WriteBytes(ALockName, ALines.join('\n')));

    const QFile::Permissions AOld = StateFolderReadOnly();
    {
        TNbx4RunAsOrdinaryUser AUser;
        ASSERT_TRUE(AUser.Holds());
        EXPECT_FALSE(Nbx4AutoSaveSlot_HeldByAnother(1));
        Start();
        EXPECT_EQ(MessageContaining(QStringLiteral("已经有Numbrix程序在运行")), nullptr);
        Messages.clear();
        EXPECT_TRUE(Form->mnuOpenAutoSaveFileClick());
        EXPECT_EQ(MessageContaining(QStringLiteral("本窗口没有自动保存的文件")), nullptr);
        EXPECT_TRUE(Form->ABCSynRichEdit()->GetLinesText().startsWith(QStringLiteral("// x\r"))); // the edit
        Crash();
    }
    ASSERT_TRUE(QFile::setPermissions(Dir.path(), AOld));
    AOther.kill();
    AOther.waitForFinished();
}

// A second instance of the program really running holds its slot: a start beside it says that
// another instance runs, takes the next slot, and leaves the running one's lock and auto-save alone.
TEST_F(DocumentSafetyTest, ALiveSecondInstanceHoldsItsSlot)
{
    if (InChildInstance()) RunChildInstance();
    NotFirstRun();
    const QString AScore = Path("song.nbxabc");
    ASSERT_TRUE(WriteBytes(AScore, ScoreFileBytes(ScoreText("6 5 4 |"))));
    bool bHeld = false, bSaid = false;
    int32_t ASlot = -1;
    QByteArray AAutoSave;
    const QByteArray AOutput = KillChildInstanceWhenReady("ALiveSecondInstanceHoldsItsSlot", Dir.path(), AScore, [&] {
        AAutoSave = ReadBytes(Nbx4AutoSaveSlotFiles(1).AutoSave);
        bHeld = Nbx4AutoSaveSlot_HeldByAnother(1);
        Start();
        bSaid = MessageContaining(QStringLiteral("注意：检测到已经有Numbrix程序在运行！")) != nullptr;
        ASlot = Form->AutoSaveSlot();
        for (int32_t i = 0; i < Nbx4AutoSaveTicks; ++i) Form->tmrGeneralTimer();
        Form->WaitForBackgroundWrites();
        Form.reset();
    });
    ASSERT_TRUE(AOutput.contains(cChildReady)) << AOutput.toStdString();
    EXPECT_TRUE(bHeld);
    EXPECT_TRUE(bSaid);
    EXPECT_EQ(ASlot, 2);
    EXPECT_FALSE(AAutoSave.isEmpty());
    EXPECT_EQ(ReadBytes(Nbx4AutoSaveSlotFiles(1).AutoSave), AAutoSave);
}

// A second instance started through a link of another name is this program all the same: after its
// first auto-save, a start beside it says that another instance runs and takes the next slot, and
// the menu command of that window leaves the running instance's text alone.
TEST_F(DocumentSafetyTest, ALiveInstanceStartedThroughALinkOfAnotherNameHoldsItsSlot)
{
    if (InChildInstance()) RunChildInstance();
    NotFirstRun();
    const QString AScore = Path("song.nbxabc");
    ASSERT_TRUE(WriteBytes(AScore, ScoreFileBytes(ScoreText("6 5 4 |"))));
    const QString ALink = Path("nbxother");
    ASSERT_TRUE(QFile::link(QCoreApplication::applicationFilePath(), ALink));
    bool bHeld = false, bSaid = false, bRecovered = true;
    int32_t ASlot = -1;
    QString ABefore, AAfter;
    QByteArray AAutoSave;
    const QByteArray AOutput = KillChildInstanceWhenReady(
        "ALiveInstanceStartedThroughALinkOfAnotherNameHoldsItsSlot", Dir.path(), AScore,
        [&] {
            AAutoSave = ReadBytes(Nbx4AutoSaveSlotFiles(1).AutoSave);
            bHeld = Nbx4AutoSaveSlot_HeldByAnother(1);
            Start();
            bSaid = MessageContaining(QStringLiteral("注意：检测到已经有Numbrix程序在运行！")) != nullptr;
            ASlot = Form->AutoSaveSlot();
            ABefore = Form->ABCSynRichEdit()->GetLinesText();
            Form->mnuOpenAutoSaveFileClick();
            AAfter = Form->ABCSynRichEdit()->GetLinesText();
            bRecovered = Form->bRecoveredDocument();
            Form.reset();
        },
        ALink);
    ASSERT_TRUE(AOutput.contains(cChildReady)) << AOutput.toStdString();
    EXPECT_FALSE(AAutoSave.isEmpty());
    EXPECT_TRUE(bHeld);
    EXPECT_TRUE(bSaid);
    EXPECT_EQ(ASlot, 2);
    EXPECT_FALSE(bRecovered);
    EXPECT_EQ(AAfter, ABefore);
    EXPECT_FALSE(AAfter.startsWith(QStringLiteral("// x\r"))); // the running instance's edit
    EXPECT_EQ(ReadBytes(Nbx4AutoSaveSlotFiles(1).AutoSave), AAutoSave);
}

// A lock whose process cannot be examined (a process that has ended and is not yet reaped: it still
// lives for a signal, but the system no longer shows its executable) is held.
TEST_F(DocumentSafetyTest, ALockWhoseProcessCannotBeExaminedIsHeld)
{
    const pid_t AChild = fork();
    ASSERT_GE(AChild, 0);
    if (AChild == 0) _exit(0);
    // Ended, not reaped: its executable is gone from the system's view.
    const QString AExe = QStringLiteral("/proc/%1/exe").arg(AChild);
    const QDeadlineTimer ADeadline(10000);
    while (!QFile::symLinkTarget(AExe).isEmpty() && !ADeadline.hasExpired()) QThread::msleep(10);
    EXPECT_TRUE(QFile::symLinkTarget(AExe).isEmpty());
    ASSERT_TRUE(WriteBytes(Nbx4AutoSaveSlotFiles(1).Lock,
        QStringLiteral("%1\n%2\n%3\n")
            .arg(AChild)
            .arg(QCoreApplication::applicationName(), QSysInfo::machineHostName())
            .toUtf8()));
    EXPECT_TRUE(Nbx4AutoSaveSlot_HeldByAnother(1));
    bool bHeld = false;
    EXPECT_EQ(Nbx4AutoSaveSlot_TryLock(1, &bHeld), nullptr);
    EXPECT_TRUE(bHeld);
    waitpid(AChild, nullptr, 0);
}

// A crashed run's text left beside the program, whose folder has become read-only since (the state
// folder is then the user's one): the start says where it lies, and the menu command opens it there
// as the crashed document, modified; nothing in the program's folder is written.
TEST_F(DocumentSafetyTest, ACrashedTextLeftBesideAProgramWhoseFolderBecameReadOnlyIsOffered)
{
    if (InChildInstance()) RunChildInstance();
    const QString AProgram = Path("program");
    ASSERT_TRUE(QDir().mkpath(AProgram));
    Nbx4Globals().Services.Folders.SetBoth(AProgram);
    NotFirstRun();
    const QString AScore = Path("song.nbxabc");
    ASSERT_TRUE(WriteBytes(AScore, ScoreFileBytes(ScoreText("6 5 4 |"))));
    const QByteArray AOutput
        = KillChildInstanceWhenReady("ACrashedTextLeftBesideAProgramWhoseFolderBecameReadOnlyIsOffered", AProgram, AScore);
    ASSERT_TRUE(AOutput.contains(cChildReady)) << AOutput.toStdString();
    const auto Contents = [&] {
        QStringList AFiles;
        for (const QFileInfo &AInfo : QDir(AProgram).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name))
            AFiles << AInfo.fileName() + u' ' + QString::fromLatin1(ReadBytes(AInfo.filePath()).toHex());
        return AFiles;
    };
    const QStringList ABefore = Contents();
    const QFile::Permissions AOld = QFile::permissions(AProgram);
    ASSERT_TRUE(QFile::setPermissions(AProgram, QFile::ReadOwner | QFile::ExeOwner));

    Nbx4Globals().Services.Folders.SetBoth(Dir.path());
    Nbx4Globals().Services.Folders.ProgramFolder = AProgram + u'/';
    NotFirstRun();
    Start();
    const TrecRkMessageBoxRequest *AStartMessage = MessageContaining(QStringLiteral("程序文件夹中还有程序异常退出时自动保存的文件"));
    ASSERT_NE(AStartMessage, nullptr);
    EXPECT_TRUE(AStartMessage->Text.contains(QDir::toNativeSeparators(AProgram + QStringLiteral("/AutoSave.~nbxabc"))))
        << AStartMessage->Text.toStdString();
    EXPECT_FALSE(Form->bRecoveredDocument());
    EXPECT_TRUE(Form->mnuOpenAutoSaveFileClick());
    EXPECT_TRUE(Form->bRecoveredDocument());
    EXPECT_TRUE(Form->ABCSynRichEdit()->GetLinesText().startsWith(QStringLiteral("// x\r"))); // the edit
    EXPECT_EQ(Form->FileNameOpened(), QFileInfo(AScore).absoluteFilePath());
    EXPECT_TRUE(Form->ABCSynRichEdit()->IsModified());
    Crash();
    ASSERT_TRUE(QFile::setPermissions(AProgram, AOld));
    EXPECT_EQ(Contents(), ABefore);
}
#endif

// ---- The size limit --------------------------------------------------------------------------------

namespace {
// A score text whose file is over the limit.
QString OverLimitText()
{
    QString AMelody;
    const QString ALine = QStringLiteral("1 2 3 4 | 5 6 7 1 | ").repeated(200) + u'\r';
    while (AMelody.size() + 200 <= ScoreFile_MaxChars) AMelody += ALine;
    return ScoreText(AMelody);
}
} // namespace

// A text whose auto-save would be larger than the recovery reads (17,000,000 characters are 34 MB
// as written, the bound is 32 MB) is not auto-saved, though it has fewer characters than that bound
// has bytes: the window says once why, and the last auto-save, which a crash would recover, stays.
TEST_F(DocumentSafetyTest, ATextWhoseAutoSaveWouldBeTooLargeToRecoverIsNotWrittenAndSaidOnce)
{
    NotFirstRun();
    const QString AScore = Path("song.nbxabc");
    ASSERT_TRUE(WriteBytes(AScore, ScoreFileBytes(ScoreText("1 2 3 |"))));
    Start({AScore});
    RunUntilAutoSave();
    const QString AAutoSave = Nbx4AutoSaveSlotFiles(1).AutoSave;
    const QByteArray AWritten = ReadBytes(AAutoSave);
    ASSERT_FALSE(AWritten.isEmpty());
    QString AHuge = QStringLiteral("1 2 3 4 | 5 6 7 1 | ").repeated(200) + u'\r';
    AHuge = ScoreText(AHuge.repeated(int(17'000'000 / AHuge.size()) + 1));
    ASSERT_GT(AHuge.size(), 17'000'000);
    ASSERT_LT(AHuge.size(), Nbx4AutoSaveMaxBytes);
    Form->ABCSynRichEdit()->ReplaceText(
        TrecNbx4ABCTextReplaceItem {TRkRange(0, Form->ABCSynRichEdit()->GetLinesText().size()), AHuge});
    Messages.clear();
    RunUntilAutoSave();
    RunUntilAutoSave();
    EXPECT_EQ(ReadBytes(AAutoSave), AWritten);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].Text.contains(QStringLiteral("本窗口的文档无法自动保存"))) << Messages[0].Text.toStdString();
    EXPECT_TRUE(Messages[0].Text.contains(QStringLiteral("自动保存的文件最多为 32 MB"))) << Messages[0].Text.toStdString();
    Answer = mbrNo;
    CloseNormally();
}

// A text that grew over the size the program reads is saved only after a warning, and its auto-save
// is recovered whole after a crash (it is the user's text, not a file from outside): nothing is
// refused or set aside, and another crashed instance is left for the menu command.
TEST_F(DocumentSafetyTest, ATextOverTheSizeLimitWarnsBeforeSavingAndIsRecoveredAfterACrash)
{
    NotFirstRun();
    const QString AFile = Path("big.nbxabc");
    const QByteArray AOld = ScoreFileBytes(ScoreText("1 |"));
    ASSERT_TRUE(WriteBytes(AFile, AOld));
    Start({AFile});
    const QString ABig = OverLimitText();
    Form->ABCSynRichEdit()->ReplaceText(
        TrecNbx4ABCTextReplaceItem {TRkRange(0, Form->ABCSynRichEdit()->GetLinesText().size()), ABig});
    for (const TRkMessageBoxResult AAnswer : {mbrNo, mbrYes}) {
        Messages.clear();
        Answer = AAnswer;
        EXPECT_EQ(Form->Operation_SaveFile(), AAnswer == mbrYes);
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_TRUE(Messages[0].Text.contains(ScoreFile_LimitText())) << Messages[0].Text.toStdString();
        EXPECT_EQ(ReadBytes(AFile) == AOld, AAnswer == mbrNo);
    }
    EXPECT_EQ(ReadBytes(AFile), ScoreFileBytes(ABig));
    RunUntilAutoSave();
    Crash();
    const QByteArray ACrashed = ReadBytes(Path("AutoSave.~nbxabc"));
    ASSERT_EQ(ACrashed, ScoreFileBytes(ABig));

    // Another instance crashed too, after it.
    ASSERT_TRUE(WriteBytes(Path("AutoSave-2.~nbxabc"), ScoreFileBytes(ScoreText("2 2 2 |"))));
    ASSERT_TRUE(WriteBytes(Path("NbxLog-2.txt"), QByteArray("\xFF\xFE", 2)));
    ASSERT_TRUE(SetModificationTime(Path("NbxLog-2.txt"), QDateTime::currentDateTime().addSecs(-60)));

    Start();
    EXPECT_EQ(MessageContaining(QStringLiteral("文件太大")), nullptr);
    EXPECT_EQ(MessageContaining(QStringLiteral("无法打开")), nullptr);
    EXPECT_TRUE(QDir(Dir.path()).entryList({QStringLiteral("*.unopened-*")}).isEmpty());
    const TrecRkMessageBoxRequest *ARecovered = MessageContaining(QStringLiteral("已经自动加载了"));
    ASSERT_NE(ARecovered, nullptr);
    EXPECT_TRUE(ARecovered->Text.contains(QStringLiteral("另有1个"))) << ARecovered->Text.toStdString();
    EXPECT_TRUE(Form->bRecoveredDocument());
    EXPECT_EQ(Form->AutoSaveSlot(), 1);
    EXPECT_EQ(Form->FileNameOpened(), FullName("big.nbxabc"));
    EXPECT_EQ(Form->ABCSynRichEdit()->GetLinesText(), ABig);
    // The other crashed slot by the menu command.
    Answer = mbrNo;
    EXPECT_TRUE(Form->mnuOpenAutoSaveFileClick());
    EXPECT_EQ(Form->GetSimpleBuffer()->Basic_GetCount(), 4);
    CloseNormally();
}

// An auto-saved text that reads but does not build (more symbols than a melody may hold) is still the
// crashed document's text, on the start-up road and by the menu command: under that document's name,
// modified, and Save asks before writing it there. The state folder's copy never becomes the name,
// a recent file or the last folder.
TEST_F(DocumentSafetyTest, ARecoveredTextThatDoesNotBuildKeepsItsDocumentsName)
{
    NotFirstRun();
    const QString AFile = Path("docs/long.nbxabc");
    ASSERT_TRUE(WriteBytes(AFile, ScoreFileBytes(ScoreText("1 |"))));
    Start({AFile});
    const QString ALong = ScoreText(QStringLiteral("1 ").repeated(500001));
    Form->ABCSynRichEdit()->ReplaceText(
        TrecNbx4ABCTextReplaceItem {TRkRange(0, Form->ABCSynRichEdit()->GetLinesText().size()), ALong});
    RunUntilAutoSave();
    Crash();
    const std::pair<const char *, std::function<void()>> ARoads[] = {
        {"start", [&] { Start(); }},
        {"menu", [&] {
             Messages.clear();
             Answer = mbrNo;
             Form->mnuOpenAutoSaveFileClick();
         }},
    };
    for (const auto &[AName, ARecover] : ARoads) {
        SCOPED_TRACE(AName);
        ARecover();
        EXPECT_NE(MessageContaining(QStringLiteral("乐谱太长")), nullptr);
        EXPECT_EQ(Form->ABCSynRichEdit()->GetLinesText(), ALong);
        EXPECT_EQ(Form->FileNameOpened(), FullName("docs/long.nbxabc"));
        EXPECT_TRUE(Form->bRecoveredDocument());
        EXPECT_TRUE(Form->ABCSynRichEdit()->IsModified());
        for (const QString &ARecent : Form->RecentFilesMenu()->FilesList())
            EXPECT_NE(QDir::cleanPath(QFileInfo(ARecent).absolutePath()), QDir::cleanPath(Dir.path()))
                << ARecent.toStdString();
        EXPECT_NE(QDir::cleanPath(Nbx4Globals().RuntimeOptions.FileLocationInfo.Path_Nbxabc.GetText()),
            QDir::cleanPath(Dir.path()));
        // Save names the document's own file and asks first.
        Messages.clear();
        Answer = mbrCancel;
        EXPECT_FALSE(Form->Operation_SaveFile());
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_TRUE(Messages[0].Text.contains(QDir::toNativeSeparators(FullName("docs/long.nbxabc"))));
    }
}

// ---- The options file kept as it is ----------------------------------------------------------------

#if defined(Q_OS_UNIX)
// A damaged options file that could not be renamed aside (the folder was read-only at the start) is
// not written over by anything of this run: the options dialog's OK, the fonts dialog's unit, closing.
// The start runs as an ordinary user also where the tests run as root (as CI does).
TEST_F(DocumentSafetyTest, ADamagedOptionsFileThatCouldNotBeSetAsideIsNeverWrittenOver)
{
    const QString AFile = TrecNbx4ApplicationOptions::GetOptionsFileName();
    const QByteArray ADamaged("not the options", 15);
    ASSERT_TRUE(WriteBytes(AFile, ADamaged));
    QFile::Permissions AOld = QFile::permissions(Dir.path());
    ASSERT_TRUE(QFile::setPermissions(Dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
            | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    Messages.clear();
    {
        TNbx4RunAsOrdinaryUser AUser;
        ASSERT_TRUE(AUser.Holds());
        Form = std::make_unique<TTestMainForm>(QStringList());
    }
    ASSERT_TRUE(QFile::setPermissions(Dir.path(), AOld));
    const TrecRkMessageBoxRequest *AMessage = MessageContaining(QStringLiteral("无法改名保留"));
    ASSERT_NE(AMessage, nullptr);
    EXPECT_TRUE(AppOptionsFile_KeptUnwritten());

    Nbx4Globals().AppOptions.General.ScaleForTempo = 1.5f;
    EXPECT_FALSE(Nbx4Globals().AppOptions.SaveToFile());
    Messages.clear();
    TNbx4HMICommon::SetModalAnswerer([](QDialog *) { return int(mrOk); });
    EXPECT_TRUE(ExecuteEditApplicationOptions(0));
    EXPECT_NE(MessageContaining(QStringLiteral("本次运行不会覆盖它")), nullptr);
    Nbx4Globals().AppOptions.General.LastWindowsState.bShowStartWorkWindowWhenStartup = false;
    Form->FormActivate();
    CloseNormally();
    EXPECT_EQ(ReadBytes(AFile), ADamaged);
}
#endif

// Only the newest five copies of damaged options files are kept.
TEST_F(DocumentSafetyTest, OnlyTheNewestDamagedOptionsCopiesAreKept)
{
    const QString AFile = TrecNbx4ApplicationOptions::GetOptionsFileName();
    for (int32_t N = 1; N <= 7; ++N) {
        ASSERT_TRUE(WriteBytes(AFile, QByteArray::number(N)));
        QString AReason, AKept;
        TrecNbx4ApplicationOptions AOptions;
        AOptions.LoadFromFileKeepingDamaged(AReason, AKept);
        ASSERT_FALSE(AKept.isEmpty());
    }
    QStringList AKept = QDir(Dir.path()).entryList({QStringLiteral("NbxOptions.cfg.damaged*")}, QDir::Files);
    AKept.sort();
    EXPECT_EQ(AKept,
        (QStringList {QStringLiteral("NbxOptions.cfg.damaged3"), QStringLiteral("NbxOptions.cfg.damaged4"),
            QStringLiteral("NbxOptions.cfg.damaged5"), QStringLiteral("NbxOptions.cfg.damaged6"),
            QStringLiteral("NbxOptions.cfg.damaged7")}));
    EXPECT_EQ(ReadBytes(Path("NbxOptions.cfg.damaged7")), QByteArray("7"));
}

// A folder that stood at the options path is set aside like a damaged file, but never removed with
// the old copies: only the files are pruned.
TEST_F(DocumentSafetyTest, AFolderSetAsideAtTheOptionsPathIsNeverDeleted)
{
    const QString AFile = TrecNbx4ApplicationOptions::GetOptionsFileName();
    ASSERT_TRUE(WriteBytes(AFile + QStringLiteral("/inside.txt"), QByteArray("mine")));
    for (int32_t N = 0; N <= 7; ++N) {
        if (N > 0) ASSERT_TRUE(WriteBytes(AFile, QByteArray::number(N)));
        QString AReason, AKept;
        TrecNbx4ApplicationOptions AOptions;
        AOptions.LoadFromFileKeepingDamaged(AReason, AKept);
        ASSERT_FALSE(AKept.isEmpty()) << N;
    }
    EXPECT_EQ(ReadBytes(Path("NbxOptions.cfg.damaged/inside.txt")), QByteArray("mine"));
    QStringList AKept = QDir(Dir.path()).entryList({QStringLiteral("NbxOptions.cfg.damaged*")}, QDir::Files);
    AKept.sort();
    EXPECT_EQ(AKept,
        (QStringList {QStringLiteral("NbxOptions.cfg.damaged4"), QStringLiteral("NbxOptions.cfg.damaged5"),
            QStringLiteral("NbxOptions.cfg.damaged6"), QStringLiteral("NbxOptions.cfg.damaged7"),
            QStringLiteral("NbxOptions.cfg.damaged8")}));
}

// ---- A state folder that refuses writes --------------------------------------------------------------

#if defined(Q_OS_UNIX)
namespace {
// A small tmpfs mounted over a folder for one test; the mount needs root's rights.
class TTmpfsMount
{
public:
    TTmpfsMount(const QString &AFolder, int64_t ABytes)
        : FFolder(QFile::encodeName(AFolder))
    {
        QDir().mkpath(AFolder);
        const QByteArray AOptions = "size=" + QByteArray::number(qlonglong(ABytes)) + ",mode=0777";
        FbMounted = mount("tmpfs", FFolder.constData(), "tmpfs", 0, AOptions.constData()) == 0;
        if (!FbMounted) FError = QString::fromLocal8Bit(std::strerror(errno));
    }
    ~TTmpfsMount()
    {
        if (FbMounted) umount2(FFolder.constData(), MNT_DETACH);
    }
    TTmpfsMount(const TTmpfsMount &) = delete;
    TTmpfsMount &operator=(const TTmpfsMount &) = delete;
    bool Mounted() const { return FbMounted; }
    const QString &Error() const { return FError; }

private:
    QByteArray FFolder;
    bool FbMounted = false;
    QString FError;
};

int64_t FreeBytes(const QString &AFolder)
{
    struct statvfs AStat
    {
    };
    if (statvfs(QFile::encodeName(AFolder).constData(), &AStat) != 0) return -1;
    return int64_t(AStat.f_bavail) * int64_t(AStat.f_frsize);
}

// Fills the file system of AFolder with the file AFiller until only AFree bytes are left.
bool LeaveFree(const QString &AFolder, const QString &AFiller, int64_t AFree)
{
    const int64_t AFill = FreeBytes(AFolder) - AFree;
    if (AFill < 0) return false;
    QFile AFile(AFiller);
    if (!AFile.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    const QByteArray AChunk(int(std::min<int64_t>(AFill, 64 * 1024)), 'f');
    for (int64_t ALeft = AFill; ALeft > 0; ALeft -= AChunk.size())
        if (AFile.write(AChunk.constData(), std::min<int64_t>(ALeft, AChunk.size())) <= 0) return false;
    AFile.close();
    return FreeBytes(AFolder) == AFree;
}
} // namespace

// A state folder with room for the recovery's copy but not for this run's own auto-save: the
// recovered text is shown and the message says that it could not be auto-saved and why; the crashed
// slot keeps its marker and its file, so that a second crash still recovers the text, on the start
// road (the crashed slot becomes this run's own) and by the menu command (another crashed slot). A
// folder without room even for the copy leaves the crashed auto-save as it is, not set aside.
TEST_F(DocumentSafetyTest, ARecoveryWhoseOwnAutoSaveCannotBeWrittenKeepsTheCrashedText)
{
    const QString AState = Path("state");
    const TTmpfsMount AMount(AState, 2 * 1024 * 1024);
    if (!AMount.Mounted()) GTEST_SKIP() << "a tmpfs cannot be mounted here: " << AMount.Error().toStdString();
    Nbx4Globals().Services.Folders.SetBoth(AState);
    NotFirstRun();
    const QString AFiller = AState + QStringLiteral("/filler");
    const QString ACrashed1 = ScoreText(QStringLiteral("1 1 1 |\r") + QStringLiteral("// 一\r").repeated(9000));
    const QString ACrashed3 = ScoreText(QStringLiteral("3 3 3 3 3 |\r") + QStringLiteral("// 三\r").repeated(9000));
    const int64_t APage = 4096;
    const int64_t AAutoSavePages = (ScoreFileBytes(ACrashed3).size() + APage - 1) / APage;
    auto Crashed = [&](int32_t ASlot, const QString &AText) {
        const TrecNbx4AutoSaveSlotFiles AFiles = Nbx4AutoSaveSlotFiles(ASlot);
        ASSERT_TRUE(CreateRunMarkerFile(AFiles.RunMarker));
        ASSERT_TRUE(SetModificationTime(AFiles.RunMarker, QDateTime::currentDateTime().addSecs(-60)));
        ASSERT_TRUE(WriteBytes(AFiles.AutoSave, ScoreFileBytes(AText)));
    };
    auto Recovered = [&](const char *AMelody) {
        return Form && Form->bRecoveredDocument()
            && Form->ABCSynRichEdit()->GetLinesText().contains(QString::fromLatin1(AMelody));
    };
    struct Case
    {
        const char *Name;
        bool bMenu;
        int64_t FreePages;
        bool bCopyWritten;
    } const Cases[] = {
        // Room for the copy the recovery opens (and a lock file), not for a second copy of the text.
        {"start", false, AAutoSavePages + 2, true},
        {"menu", true, AAutoSavePages + 2, true},
        {"no room for the copy", false, 2, false},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        Crashed(1, ACrashed1);
        if (C.bMenu) {
            Crashed(3, ACrashed3);
            Start();
            ASSERT_TRUE(Recovered("1 1 1 |"));
        }
        ASSERT_TRUE(LeaveFree(AState, AFiller, C.FreePages * APage));
        Messages.clear();
        Answer = mbrNo;
        if (C.bMenu) {
            EXPECT_TRUE(Form->mnuOpenAutoSaveFileClick());
            EXPECT_TRUE(Recovered("3 3 3 3 3 |"));
        } else {
            Start();
            EXPECT_EQ(Recovered("1 1 1 |"), C.bCopyWritten);
        }
        const TrecRkMessageBoxRequest *AMessage = MessageContaining(
            C.bCopyWritten ? QStringLiteral("无法自动保存") : QStringLiteral("自动保存的文件已原样保留"));
        ASSERT_NE(AMessage, nullptr);
        EXPECT_TRUE(AMessage->Text.contains(QStringLiteral("磁盘空间不足"))) << AMessage->Text.toStdString();
        EXPECT_TRUE(QDir(AState).entryList({QStringLiteral("*.unopened-*")}).isEmpty());

        // A second crash, and a start with room again: the text is still there to recover.
        Crash();
        ASSERT_TRUE(QFile::remove(AFiller));
        Start();
        EXPECT_TRUE(Recovered("1 1 1 |"));
        if (C.bMenu) {
            EXPECT_NE(MessageContaining(QStringLiteral("另有1个")), nullptr);
            EXPECT_TRUE(Form->mnuOpenAutoSaveFileClick());
            EXPECT_TRUE(Recovered("3 3 3 3 3 |"));
            // Written and read back this time: the crashed slot is done with.
            EXPECT_EQ(MessageContaining(QStringLiteral("无法自动保存")), nullptr);
            EXPECT_FALSE(QFileInfo::exists(Nbx4AutoSaveSlotFiles(3).RunMarker));
        }
        CloseNormally();
    }
}

// A state folder this user cannot write: the window says so, naming the folder and the reason (not
// that 16 windows run), and leaves the crashed run's files as they are; once the folder can be
// written again, the next start recovers them.
TEST_F(DocumentSafetyTest, AStateFolderThatCannotBeWrittenIsNamedAndItsCrashedTextKept)
{
    NotFirstRun();
    ASSERT_TRUE(CreateLogFile());
    const QDateTime AMarkerTime = QDateTime::currentDateTime().addSecs(-60);
    ASSERT_TRUE(SetModificationTime(GetLogFileName(), AMarkerTime));
    const QByteArray ACrashed = ScoreFileBytes(ScoreText("4 4 4 |"));
    ASSERT_TRUE(WriteBytes(Path("AutoSave.~nbxabc"), ACrashed));
    const QFile::Permissions AOld = StateFolderReadOnly();
    {
        TNbx4RunAsOrdinaryUser AUser;
        ASSERT_TRUE(AUser.Holds());
        Start();
        EXPECT_FALSE(Form->bRecoveredDocument());
        // The menu command reads the crashed text where it lies.
        EXPECT_TRUE(Form->mnuOpenAutoSaveFileClick());
        EXPECT_TRUE(Form->bRecoveredDocument());
        EXPECT_EQ(Form->GetSimpleBuffer()->Basic_GetCount(), 4);
        Crash();
    }
    ASSERT_TRUE(QFile::setPermissions(Dir.path(), AOld));
    EXPECT_EQ(MessageContaining(QStringLiteral("个Numbrix窗口在运行")), nullptr);
    EXPECT_EQ(MessageContaining(QStringLiteral("已经有Numbrix程序在运行")), nullptr);
    const TrecRkMessageBoxRequest *AMessage = MessageContaining(QStringLiteral("不会自动保存"));
    ASSERT_NE(AMessage, nullptr);
    EXPECT_TRUE(AMessage->Text.contains(QDir::toNativeSeparators(Dir.path()))) << AMessage->Text.toStdString();
    EXPECT_TRUE(AMessage->Text.contains(QString::fromLocal8Bit(std::strerror(EACCES)))) << AMessage->Text.toStdString();
    EXPECT_EQ(ReadBytes(Path("AutoSave.~nbxabc")), ACrashed);
    EXPECT_EQ(QFileInfo(GetLogFileName()).lastModified().secsTo(AMarkerTime), 0);

    Start();
    EXPECT_TRUE(Form->bRecoveredDocument());
    EXPECT_EQ(Form->GetSimpleBuffer()->Basic_GetCount(), 4);
    Answer = mbrNo;
    CloseNormally();

    // Nothing crashed left in a folder that cannot be written: the menu command names the cause.
    ASSERT_TRUE(QFile::setPermissions(Dir.path(),
        QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    {
        TNbx4RunAsOrdinaryUser AUser;
        ASSERT_TRUE(AUser.Holds());
        Start();
        Messages.clear();
        EXPECT_FALSE(Form->mnuOpenAutoSaveFileClick());
        Crash();
    }
    ASSERT_TRUE(QFile::setPermissions(Dir.path(), AOld));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_FALSE(Messages[0].Text.contains(QStringLiteral("没有空闲的自动保存位置"))) << Messages[0].Text.toStdString();
    EXPECT_TRUE(Messages[0].Text.contains(QDir::toNativeSeparators(Dir.path()))) << Messages[0].Text.toStdString();
    EXPECT_TRUE(Messages[0].Text.contains(QString::fromLocal8Bit(std::strerror(EACCES))))
        << Messages[0].Text.toStdString();
}

// A state folder this user cannot write, with a crashed run's text in one slot, each slot from the
// first to the last in turn: the window's warning names that text.
TEST_F(DocumentSafetyTest, TheWarningOfAStateFolderThatCannotBeWrittenNamesTheCrashedTextOfEverySlot)
{
    NotFirstRun();
    const QByteArray ACrashed = ScoreFileBytes(ScoreText("4 4 4 |"));
    for (int32_t ASlot = 1; ASlot <= Nbx4AutoSaveSlotCount; ++ASlot) {
        SCOPED_TRACE(ASlot);
        const TrecNbx4AutoSaveSlotFiles AFiles = Nbx4AutoSaveSlotFiles(ASlot);
        ASSERT_TRUE(WriteBytes(AFiles.RunMarker, "crashed"));
        ASSERT_TRUE(SetModificationTime(AFiles.RunMarker, QDateTime::currentDateTime().addSecs(-60)));
        ASSERT_TRUE(WriteBytes(AFiles.AutoSave, ACrashed));
        const QFile::Permissions AOld = StateFolderReadOnly();
        {
            TNbx4RunAsOrdinaryUser AUser;
            ASSERT_TRUE(AUser.Holds());
            Start();
            Crash();
        }
        ASSERT_TRUE(QFile::setPermissions(Dir.path(), AOld));
        const TrecRkMessageBoxRequest *AMessage = MessageContaining(QStringLiteral("不会自动保存"));
        ASSERT_NE(AMessage, nullptr);
        EXPECT_TRUE(AMessage->Text.contains(QDir::toNativeSeparators(AFiles.AutoSave))) << AMessage->Text.toStdString();
        ASSERT_TRUE(QFile::remove(AFiles.RunMarker) && QFile::remove(AFiles.AutoSave));
    }
}

// A crashed text left beside the program (whose folder is no longer the state folder) is offered at
// every start until the user has opened it by the menu command or declined it ("不再提示"); that is
// remembered in the state folder, and nothing beside the program is written. Once this window has
// an auto-save of its own, the menu command opens that, not the older crashed text.
TEST_F(DocumentSafetyTest, ACrashedTextBesideTheProgramIsOfferedUntilOpenedOrDeclined)
{
    const QString AProgram = Path("program");
    ASSERT_TRUE(QDir().mkpath(AProgram));
    const QString AOffer = QStringLiteral("程序文件夹中还有程序异常退出时自动保存的文件");
    const auto LeaveCrashedText = [&](int32_t ASlot) {
        const TrecNbx4AutoSaveSlotFiles AFiles = Nbx4AutoSaveSlotFiles(ASlot, AProgram + u'/');
        ASSERT_TRUE(WriteBytes(AFiles.RunMarker, "crashed"));
        ASSERT_TRUE(SetModificationTime(AFiles.RunMarker, QDateTime::currentDateTime().addSecs(-60)));
        ASSERT_TRUE(WriteBytes(AFiles.AutoSave, ScoreFileBytes(ScoreText("4 4 4 |"))));
    };
    const auto Contents = [&] {
        QStringList AFiles;
        for (const QFileInfo &AInfo : QDir(AProgram).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name))
            AFiles << AInfo.fileName() + u' ' + QString::fromLatin1(ReadBytes(AInfo.filePath()).toHex());
        return AFiles;
    };
    const auto Offered = [&] {
        const TrecRkMessageBoxRequest *AMessage = MessageContaining(AOffer);
        if (AMessage) {
            EXPECT_EQ(AMessage->ButtonTexts.value(1), QStringLiteral("不再提示"));
        }
        return AMessage ? AMessage->Text : QString();
    };
    LeaveCrashedText(1);
    Nbx4Globals().Services.Folders.ProgramFolder = AProgram + u'/';
    NotFirstRun();
    const QStringList ABefore = Contents();

    // Offered again after "确定"; opened by the menu command; then no more.
    Answer = mbrYes;
    Start();
    EXPECT_TRUE(Offered().contains(QDir::toNativeSeparators(Nbx4AutoSaveSlotFiles(1, AProgram + u'/').AutoSave)));
    Crash();
    Start();
    EXPECT_FALSE(Offered().isEmpty());
    EXPECT_TRUE(Form->mnuOpenAutoSaveFileClick());
    EXPECT_EQ(Form->GetSimpleBuffer()->Basic_GetCount(), 4);
    Crash();
    Start();
    EXPECT_TRUE(Offered().isEmpty());
    Crash();
    EXPECT_EQ(Contents(), ABefore);

    // Declined: no more.
    LeaveCrashedText(2);
    const QStringList ALeft = Contents();
    Answer = mbrNo;
    Start();
    EXPECT_TRUE(Offered().contains(QDir::toNativeSeparators(Nbx4AutoSaveSlotFiles(2, AProgram + u'/').AutoSave)));
    Crash();
    Start();
    EXPECT_TRUE(Offered().isEmpty());
    Crash();

    // After this window's own auto-save, the menu command opens it.
    const QString AScore = Path("song.nbxabc");
    ASSERT_TRUE(WriteBytes(AScore, ScoreFileBytes(ScoreText("6 5 |"))));
    Answer = mbrYes;
    Start({AScore});
    Modify();
    RunUntilAutoSave();
    EXPECT_TRUE(Form->mnuOpenAutoSaveFileClick());
    EXPECT_TRUE(Form->ABCSynRichEdit()->GetLinesText().startsWith(QStringLiteral("// x\r")));
    EXPECT_EQ(Form->GetSimpleBuffer()->Basic_GetCount(), 3);
    Crash();
    EXPECT_EQ(Contents(), ALeft);
}

// A state folder that fills up after the start: the window's periodic auto-save says once that it
// cannot be written, with the file and the reason, logs every failure with its count, and says once
// when it works again.
TEST_F(DocumentSafetyTest, APeriodicAutoSaveThatCannotBeWrittenIsSaidOnceAndSoIsItsReturn)
{
    const QString AState = Path("state");
    const TTmpfsMount AMount(AState, 1024 * 1024);
    if (!AMount.Mounted()) GTEST_SKIP() << "a tmpfs cannot be mounted here: " << AMount.Error().toStdString();
    Nbx4Globals().Services.Folders.SetBoth(AState);
    NotFirstRun();
    const QString AScore = Path("song.nbxabc");
    ASSERT_TRUE(WriteBytes(AScore, ScoreFileBytes(ScoreText("1 2 3 |"))));
    Start({AScore});
    static QStringList ALog;
    ALog.clear();
    const QtMessageHandler AOldHandler = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &AText) {
        if (AText.contains(QStringLiteral("Auto-save"))) ALog << AText;
    });
    const QString AAutoSave = Nbx4AutoSaveSlotFiles(1).AutoSave;
    auto Said = [&](const QString &APart) {
        return int32_t(std::count_if(
            Messages.begin(), Messages.end(), [&](const TrecRkMessageBoxRequest &M) { return M.Text.contains(APart); }));
    };
    Messages.clear();
    RunUntilAutoSave();
    EXPECT_TRUE(Messages.empty());
    const QByteArray AWritten = ReadBytes(AAutoSave);
    ASSERT_TRUE(AWritten.startsWith(ScoreFileBytes(QStringLiteral("// ****"))));

    const QString AFiller = AState + QStringLiteral("/filler");
    ASSERT_TRUE(LeaveFree(AState, AFiller, 0));
    Modify();
    RunUntilAutoSave();
    RunUntilAutoSave();
    EXPECT_EQ(Messages.size(), 1u);
    const TrecRkMessageBoxRequest *AFailed = MessageContaining(QStringLiteral("本窗口的文档无法自动保存"));
    ASSERT_NE(AFailed, nullptr);
    EXPECT_TRUE(AFailed->Text.contains(QDir::toNativeSeparators(AAutoSave))) << AFailed->Text.toStdString();
    EXPECT_TRUE(AFailed->Text.contains(QStringLiteral("磁盘空间不足"))) << AFailed->Text.toStdString();
    EXPECT_EQ(ReadBytes(AAutoSave), AWritten);

    ASSERT_TRUE(QFile::remove(AFiller));
    RunUntilAutoSave();
    RunUntilAutoSave();
    qInstallMessageHandler(AOldHandler);
    EXPECT_EQ(Messages.size(), 2u);
    EXPECT_EQ(Said(QStringLiteral("本窗口的文档又可以自动保存了")), 1);
    EXPECT_TRUE(ReadBytes(AAutoSave).startsWith(ScoreFileBytes(QStringLiteral("// x\r"))));
    ASSERT_EQ(ALog.size(), 2) << ALog.join(u'\n').toStdString();
    EXPECT_TRUE(ALog[0].contains(QStringLiteral("(1 time(s) in a row)"))) << ALog[0].toStdString();
    EXPECT_TRUE(ALog[1].contains(QStringLiteral("(2 time(s) in a row)"))) << ALog[1].toStdString();
    CloseNormally();
}
#endif

// With slots 1 to 15 held by live instances a new window takes the last slot, auto-saves into it
// without a word, and its crash is recovered from there.
TEST_F(DocumentSafetyTest, TheLastFreeSlotIsTakenAndRecovered)
{
    NotFirstRun();
    ASSERT_TRUE(WriteBytes(Path("S.nbxabc"), ScoreFileBytes(ScoreText("2 |"))));
    std::vector<std::unique_ptr<QLockFile>> AOthers;
    for (int32_t ASlot = 1; ASlot < Nbx4AutoSaveSlotCount; ++ASlot) {
        AOthers.push_back(Nbx4AutoSaveSlot_TryLock(ASlot));
        ASSERT_NE(AOthers.back(), nullptr);
    }
    Start({Path("S.nbxabc")});
    EXPECT_EQ(Form->AutoSaveSlot(), Nbx4AutoSaveSlotCount);
    EXPECT_EQ(MessageContaining(QStringLiteral("不会自动保存")), nullptr);
    Modify();
    RunUntilAutoSave();
    const QString ALast = Path(QStringLiteral("AutoSave-%1.~nbxabc").arg(Nbx4AutoSaveSlotCount));
    EXPECT_TRUE(ReadBytes(ALast).startsWith(ScoreFileBytes(QStringLiteral("// x\r"))));
    Crash();
    AOthers.clear();
    Start();
    EXPECT_TRUE(Form->bRecoveredDocument());
    EXPECT_EQ(Form->FileNameOpened(), FullName("S.nbxabc"));
    EXPECT_TRUE(Form->ABCSynRichEdit()->GetLinesText().startsWith(QStringLiteral("// x\r")));
}

// An auto-save that does not open is set aside with the name of its document beside it (the next
// auto-save writes a companion of its own), and only the newest set-aside copies are kept: files
// only, a folder of that name is never removed.
TEST_F(DocumentSafetyTest, ASetAsideAutoSaveKeepsItsDocumentsNameAndOnlyTheNewestAreKept)
{
    NotFirstRun();
    const QString AFolder = Path("AutoSave.unopened-00000000-000000.~nbxabc");
    ASSERT_TRUE(WriteBytes(AFolder + QStringLiteral("/inside.txt"), QByteArray("mine")));
    QStringList ANames;
    for (int32_t N = 1; N <= 7; ++N) {
        SCOPED_TRACE(N);
        ASSERT_TRUE(CreateLogFile());
        ASSERT_TRUE(SetModificationTime(GetLogFileName(), QDateTime::currentDateTime().addSecs(-60)));
        // The other byte order's mark: it cannot be read.
        const QByteArray ABad = QByteArray("\xFE\xFF", 2) + Utf16Bytes(ScoreText(QStringLiteral("%1 |").arg(N)));
        ASSERT_TRUE(WriteBytes(Path("AutoSave.~nbxabc"), ABad));
        const QString ADocument = FullName(QStringLiteral("docs/song%1.nbxabc").arg(N));
        ASSERT_TRUE(WriteBytes(Path("AutoSave.~nbxname"), ScoreFileBytes(Nbx4AutoSaveSource_ToText(ADocument, ABad))));
        Start();
        const TrecRkMessageBoxRequest *AFailed = MessageContaining(QStringLiteral("自动保存的文件无法打开"));
        ASSERT_NE(AFailed, nullptr);
        const QStringList AKept
            = QDir(Dir.path()).entryList({QStringLiteral("AutoSave.unopened-*.~nbxabc")}, QDir::Files, QDir::Time);
        ASSERT_FALSE(AKept.isEmpty());
        QString ANewest;
        for (const QString &AName : AKept)
            if (AFailed->Text.contains(QDir::toNativeSeparators(Path(AName)))) ANewest = AName;
        ASSERT_FALSE(ANewest.isEmpty()) << AFailed->Text.toStdString();
        EXPECT_EQ(ReadBytes(Path(ANewest)), ABad);
        // Its document's name beside it, none left for the slot's next auto-save.
        const QString ACompanion = Path(ANewest.chopped(QStringLiteral("~nbxabc").size()) + QStringLiteral("~nbxname"));
        const QByteArray ANameBytes = ReadBytes(ACompanion);
        EXPECT_TRUE(
            QString::fromUtf16(reinterpret_cast<const char16_t *>(ANameBytes.constData()), ANameBytes.size() / 2)
                .contains(ADocument));
        EXPECT_FALSE(QFileInfo::exists(Path("AutoSave.~nbxname")));
        ANames << ANewest;
        Crash();
    }
    QStringList AKept = QDir(Dir.path()).entryList({QStringLiteral("AutoSave.unopened-*.~nbxabc")}, QDir::Files);
    AKept.sort();
    QStringList ANewestFive = ANames.mid(2);
    ANewestFive.sort();
    EXPECT_EQ(AKept, ANewestFive);
    EXPECT_EQ(QDir(Dir.path()).entryList({QStringLiteral("AutoSave.unopened-*.~nbxname")}, QDir::Files).size(), 5);
    EXPECT_EQ(ReadBytes(AFolder + QStringLiteral("/inside.txt")), QByteArray("mine"));
}

#if defined(Q_OS_UNIX)
// The ordinary user of a test step has neither root's user nor root's groups, and root comes back
// whole after it, with the process as dumpable as it was.
TEST_F(DocumentSafetyTest, AStepAsAnOrdinaryUserHasNoneOfRootsRights)
{
    if (geteuid() != 0) GTEST_SKIP() << "the tests do not run as root here";
    const QString AGroupOnly = Path("group-only.txt");
    ASSERT_TRUE(WriteBytes(AGroupOnly, QByteArray("root's group")));
    ASSERT_EQ(chown(QFile::encodeName(AGroupOnly).constData(), 1, 0), 0); // another user's, group root
    ASSERT_TRUE(QFile::setPermissions(AGroupOnly, QFile::ReadGroup | QFile::WriteGroup));
    ASSERT_TRUE(QFile::setPermissions(Dir.path(), QFile::permissions(Dir.path()) | QFile::ReadOther | QFile::ExeOther));
    const int AGroupCount = getgroups(0, nullptr);
    // A crash after the step still leaves a core: the process is dumpable again, whichever state
    // it had before.
    const int ADumpable = prctl(PR_GET_DUMPABLE);
    for (const int ABefore : {1, 0}) {
        SCOPED_TRACE(ABefore);
        ASSERT_EQ(prctl(PR_SET_DUMPABLE, ABefore), 0);
        {
            TNbx4RunAsOrdinaryUser AUser;
            ASSERT_TRUE(AUser.Holds());
            EXPECT_NE(getegid(), gid_t(0));
            QFile AFile(AGroupOnly);
            EXPECT_FALSE(AFile.open(QIODevice::ReadOnly));
        }
        EXPECT_EQ(geteuid(), uid_t(0));
        EXPECT_EQ(getegid(), gid_t(0));
        EXPECT_EQ(getgroups(0, nullptr), AGroupCount);
        EXPECT_EQ(prctl(PR_GET_DUMPABLE), ABefore);
    }
    prctl(PR_SET_DUMPABLE, ADumpable);
}
#endif

} // namespace DocumentSafetyTest_cpp
