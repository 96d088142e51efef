// The roads by which documents come into the main window: the recent-files menu and its file, the
// shipped pieces, new documents, dropped files and the clipboard's file. Every test runs in a
// temporary state folder and answers message boxes without showing them.

#include "MyUtils.Windows.h"
#include "Nbx4.ABC.Buffer.h"
#include "Nbx4.App.ScoreFile.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.Templates.h"
#include "Nbx4.Form.Main.h"
#include "Nbx4.Form.NewFile.h"
#include "Nbx4.FormInfo.NewFile.h"
#include "Nbx4.Melody.PlayInfo.h"
#include "Nbx4.RecentFilesMenu.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4QuerySaveAnswer.h"
#include "Rk.ABCSynRichEdit.h"
#include "Rk.ScorePanel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace DocumentFilesTest_cpp {

namespace {
QString ScoreText(const QString &AMelody, const QString &ATitle = QString())
{
    return QStringLiteral("// ************** NBX-ABC File Ver 1.0 (for Numbrix v5.30g) **************\r.Options\r"
                          ".Title\r")
        + (ATitle.isEmpty() ? QString() : QStringLiteral("Title = {%1}\r").arg(ATitle)) + QStringLiteral(".Voice\r") + AMelody
        + QStringLiteral("\r.Words\r");
}

QByteArray ReadBytes(const QString &AFileName)
{
    QFile AFile(AFileName);
    return AFile.open(QIODevice::ReadOnly) ? AFile.readAll() : QByteArray();
}

QString NativeFull(const QString &AFileName)
{
    return QDir::toNativeSeparators(QFileInfo(AFileName).absoluteFilePath());
}

class TTestMainForm : public TFormNbx4Main
{
public:
    using TFormNbx4Main::TFormNbx4Main;
    QString SaveAsAnswer, OpenAnswer, SaveAsProposed;
    QString ShowSaveAsNbxFileDialog(const QString &AInitialName) override
    {
        SaveAsProposed = AInitialName;
        return SaveAsAnswer;
    }
    QString ShowOpenNbxFileDialog() override { return OpenAnswer; }
};

class DocumentFilesTest : public ::testing::Test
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
        ASSERT_TRUE(Nbx4Globals().AppOptions.SaveToFile());
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Messages.push_back(ARequest);
            return ARequest.Buttons == mbbOK ? mbrOK : Answer;
        });
        TNbx4HMICommon::SetModalAnswerer([this](QDialog *AForm) {
            const int AResult = Nbx4AnswerQuerySave(AForm, Messages, Answer);
            if (AResult >= 0) return AResult;
            // The new-document dialog takes its defaults.
            if (auto *ANewFile = dynamic_cast<TNbx4FormNewFile *>(AForm)) ANewFile->btnOK->click();
            return AForm->result();
        });
    }
    void TearDown() override
    {
        Form.reset();
        TRkMyUtilsWindows::SetMessageBoxAnswerer({});
        TNbx4HMICommon::SetModalAnswerer({});
        Nbx4Globals_Reset();
    }
    void Start()
    {
        Form = std::make_unique<TTestMainForm>(QStringList());
        // The start window would wait for the user.
        Nbx4Globals().AppOptions.General.LastWindowsState.bShowStartWorkWindowWhenStartup = false;
        Form->FormActivate();
        Messages.clear();
    }
    QString Score(const QString &AName, const QString &AMelody = QStringLiteral("1 2 3 |"))
    {
        const QString AFileName = Dir.filePath(AName);
        QDir().mkpath(QFileInfo(AFileName).path());
        EXPECT_TRUE(ScoreFile_WriteText(AFileName, ScoreText(AMelody)));
        return AFileName;
    }
    void Modify() { Form->ABCSynRichEdit()->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, 0), QStringLiteral("// x\r")}); }
    bool SawMessageContaining(const QString &APart) const
    {
        for (const auto &M : Messages)
            if (M.Text.contains(APart)) return true;
        return false;
    }
};

std::vector<QAction *> FileItems(const QMenu &AMenu)
{
    std::vector<QAction *> AItems;
    for (QAction *A : AMenu.actions())
        if (!A->isSeparator()) AItems.push_back(A);
    return AItems;
}
} // namespace

// ---- The recent-files menu -------------------------------------------------------------------------

TEST_F(DocumentFilesTest, TheRecentListKeepsTwentyMovesANameInOtherCaseToTheFrontAndSurvivesARestart)
{
    const QString AState = Dir.path() + u'/';
    TNbx4RecentFilesMenu AMenu(AState, {});
    ASSERT_EQ(FileItems(AMenu).size(), 1u);
    EXPECT_EQ(AMenu.actions().first()->text(), QStringLiteral("空"));
    EXPECT_FALSE(AMenu.actions().first()->isEnabled() && AMenu.actions().first()->isCheckable());

    AMenu.Add(Dir.filePath("missing.nbxabc")); // a file that does not exist is not listed
    EXPECT_EQ(AMenu.Count(), 0);
    for (int i = 1; i <= 21; ++i) AMenu.Add(NativeFull(Score(QStringLiteral("s%1.nbxabc").arg(i))));
    ASSERT_EQ(AMenu.Count(), TNbx4RecentFilesMenu::MaxCount);
    EXPECT_EQ(AMenu.GetFileNameByMenuItemIndex(0), NativeFull(Dir.filePath("s21.nbxabc")));
    EXPECT_EQ(AMenu.GetIndexByFileName(NativeFull(Dir.filePath("s1.nbxabc"))), -1); // the oldest went
    EXPECT_EQ(AMenu.GetFileNameByMenuItemIndex(20), QString());
    EXPECT_TRUE(FileItems(AMenu)[0]->isChecked());
    EXPECT_TRUE(FileItems(AMenu)[0]->text().startsWith(QStringLiteral("1#: s21.nbxabc  -->  ")));

    const QString AOtherCase = NativeFull(Dir.filePath("s5.nbxabc")).toUpper();
    if (QFileInfo(AOtherCase).isFile()) { // a file system that ignores letter case
        AMenu.Add(AOtherCase);
        EXPECT_EQ(AMenu.Count(), 20);
    }
    // The comparison itself ignores case.
    EXPECT_EQ(AMenu.GetIndexByFileName(NativeFull(Dir.filePath("S5.NBXABC"))), AMenu.GetIndexByFileName(NativeFull(Dir.filePath("s5.nbxabc"))));
    AMenu.Add(NativeFull(Dir.filePath("s5.nbxabc")));
    EXPECT_EQ(AMenu.Count(), 20);
    EXPECT_EQ(AMenu.GetIndexByFileName(NativeFull(Dir.filePath("s5.nbxabc"))), 0);
    EXPECT_EQ(AMenu.GetFileNameByMenuItemIndex(1), NativeFull(Dir.filePath("s21.nbxabc")));

    // The list file: UTF-16LE with its mark, one name a line; another menu reads the same list.
    const QByteArray ABytes = ReadBytes(AMenu.ListFileName());
    ASSERT_GE(ABytes.size(), 2);
    EXPECT_EQ(ABytes.left(2), QByteArray("\xFF\xFE", 2));
    QString AExpected;
    for (const QString &AName : AMenu.FilesList()) AExpected += AName + QStringLiteral("\r\n");
    EXPECT_EQ(ABytes.mid(2), QByteArray(reinterpret_cast<const char *>(AExpected.utf16()), AExpected.size() * 2));
    TNbx4RecentFilesMenu AAgain(AState, {});
    EXPECT_EQ(AAgain.FilesList(), AMenu.FilesList());
}

TEST_F(DocumentFilesTest, ARecentItemCaptionShowsAgeAndFolderAndADeletedFileIsDisabled)
{
    const QString ALong = Dir.path() + u'/' + QString(90 - Dir.path().size() - 2, u'f');
    const QString ALongFile = ALong + QStringLiteral("/a&b.nbxabc");
    QDir().mkpath(ALong);
    ASSERT_TRUE(ScoreFile_WriteText(ALongFile, ScoreText("1 |")));
    const QString AFolder = QDir::toNativeSeparators(ALong) + QDir::separator();
    ASSERT_EQ(AFolder.size(), 90);

    const QString ACaption = TNbx4RecentFilesMenu::GetMenuItemCaptionFromFileName(ALongFile, true, true);
    EXPECT_EQ(ACaption, QStringLiteral("a&b.nbxabc  -->  刚刚  -->  ") + AFolder.left(77) + QStringLiteral("..."));
    EXPECT_EQ(TNbx4RecentFilesMenu::GetMenuItemCaptionFromFileName(ALongFile, false, false), QStringLiteral("a&b.nbxabc"));
    const QString AShort = Score("short.nbxabc");
    EXPECT_EQ(TNbx4RecentFilesMenu::GetMenuItemCaptionFromFileName(AShort, true, false),
        QStringLiteral("short.nbxabc  -->  ") + QDir::toNativeSeparators(Dir.path()) + QDir::separator());

    TNbx4RecentFilesMenu AMenu(Dir.path() + u'/', {});
    AMenu.Add(ALongFile);
    AMenu.Add(AShort);
    ASSERT_TRUE(QFile::remove(AShort));
    TNbx4RecentFilesMenu AAfter(Dir.path() + u'/', {});
    const auto AItems = FileItems(AAfter);
    ASSERT_EQ(AItems.size(), 2u);
    EXPECT_FALSE(AItems[0]->isEnabled());
    EXPECT_TRUE(AItems[0]->text().contains(QStringLiteral("-->  文件不存在  -->")));
    EXPECT_TRUE(AItems[1]->isEnabled());
    EXPECT_TRUE(AItems[1]->text().startsWith(QStringLiteral("2#: a&&b.nbxabc"))); // "&" shown as it is
}

TEST_F(DocumentFilesTest, OpeningAndSavingEnterTheRecentFilesAndTheMenusShowThem)
{
    Start();
    const QString A = Score("a.nbxabc");
    ASSERT_TRUE(Form->Operation_OpenFile(A));
    Form->SaveAsAnswer = Dir.filePath("b.nbxabc");
    ASSERT_TRUE(Form->Operation_SaveAs());
    ASSERT_NE(Form->RecentFilesMenu(), nullptr);
    EXPECT_EQ(Form->RecentFilesMenu()->FilesList(), QStringList({NativeFull(Dir.filePath("b.nbxabc")), NativeFull(A)}));
    EXPECT_TRUE(FileItems(*Form->RecentFilesMenu())[0]->isChecked());
    // The Open button's dropdown: open, the clipboard's file, a separator, the recent files.
    const QList<QAction *> AOpen = Form->OpenFileMenu()->actions();
    ASSERT_EQ(AOpen.size(), 5);
    EXPECT_EQ(AOpen[0]->text(), QStringLiteral("打开…"));
    EXPECT_EQ(AOpen[1]->text(), QStringLiteral("打开剪贴板当中的文件"));
    EXPECT_TRUE(AOpen[2]->isSeparator());

    // A restart shows the same list; clicking an item opens it.
    Form.reset();
    Start();
    ASSERT_EQ(Form->RecentFilesMenu()->Count(), 2);
    Form->OnRecentFilesItemClick(1);
    EXPECT_EQ(Form->FileNameOpened(), QFileInfo(A).absoluteFilePath());

    // A deleted file gets its message; a modified document kept by Cancel stays.
    ASSERT_TRUE(QFile::remove(Dir.filePath("b.nbxabc")));
    const int32_t AIndexOfB = Form->RecentFilesMenu()->GetIndexByFileName(NativeFull(Dir.filePath("b.nbxabc")));
    Form->OnRecentFilesItemClick(AIndexOfB);
    EXPECT_TRUE(SawMessageContaining(QStringLiteral("文件不存在：")));
    EXPECT_EQ(Form->FileNameOpened(), QFileInfo(A).absoluteFilePath());
    const QString C = Score("c.nbxabc");
    Form->RecentFiles_Add(C);
    Modify();
    Answer = mbrCancel;
    Form->OnRecentFilesItemClick(Form->RecentFilesMenu()->GetIndexByFileName(NativeFull(C)));
    EXPECT_EQ(Form->FileNameOpened(), QFileInfo(A).absoluteFilePath());
    EXPECT_TRUE(Form->ABCSynRichEdit()->IsModified());
}

// ---- Shipped pieces ----------------------------------------------------------------------------------

TEST_F(DocumentFilesTest, SaveOnAShippedPieceIsRefusedThenSaveAsAndSaveWork)
{
    const QString AShipped = DemoFiles_GetFullFileName(DemoFiles_GetList().first());
    QDir().mkpath(QFileInfo(AShipped).path());
    ASSERT_TRUE(ScoreFile_WriteText(AShipped, ScoreText("1 1 5 5 |")));
    const QByteArray ABefore = ReadBytes(AShipped);
    Start();
    ASSERT_TRUE(Form->LoadDemoFile(DemoFiles_GetList().first()));
    Modify();
    EXPECT_FALSE(Form->Operation_SaveFile());
    EXPECT_TRUE(SawMessageContaining(QStringLiteral("软件自带的示范曲和练习曲不可保存(可另存).")));
    EXPECT_EQ(ReadBytes(AShipped), ABefore);

    // Save As starts in the user's documents, not in the shipped pieces' folder.
    ASSERT_TRUE(QDir().mkpath(TrecNbx4FileLocationInfo::GetUserDocFolder()));
    EXPECT_FALSE(Form->Operation_SaveAs());
    EXPECT_EQ(QFileInfo(QFileInfo(Form->SaveAsProposed).path()).canonicalFilePath(),
        QFileInfo(TrecNbx4FileLocationInfo::GetUserDocFolder()).canonicalFilePath());
    EXPECT_EQ(QFileInfo(Form->SaveAsProposed).fileName(), DemoFiles_GetList().first());
    Form->SaveAsAnswer = Dir.filePath("mine.nbxabc");
    ASSERT_TRUE(Form->Operation_SaveAs());
    Modify();
    Messages.clear();
    EXPECT_TRUE(Form->Operation_SaveFile());
    EXPECT_TRUE(Messages.empty());
    EXPECT_TRUE(ReadBytes(Dir.filePath("mine.nbxabc")).startsWith(QByteArray("\xFF\xFE/\0/\0", 6)));
    EXPECT_EQ(ReadBytes(AShipped), ABefore);

    // A demo entry without its file gets the message naming it.
    Messages.clear();
    EXPECT_FALSE(Form->LoadDemoFile(DemoFiles_GetList().last()));
    EXPECT_TRUE(SawMessageContaining(QStringLiteral("没有找到文件:\r\n")));
    EXPECT_FALSE(Form->OnDemoSongsItemClick(2)); // a separator
}

// ---- New documents ------------------------------------------------------------------------------------

TEST_F(DocumentFilesTest, ANewDocumentProposesItsTitleElseNewDocument)
{
    Start();
    ASSERT_TRUE(ScoreFile_WriteText(Dir.filePath("t.nbxabc"), ScoreText("1 2 |", QStringLiteral("茉莉花"))));
    ASSERT_TRUE(Form->LoadFile(QString(), Dir.filePath("t.nbxabc"), true));
    EXPECT_FALSE(Form->Operation_SaveAs());
    EXPECT_EQ(QFileInfo(Form->SaveAsProposed).fileName(), QStringLiteral("茉莉花"));
    ASSERT_TRUE(Form->LoadFile(QString(), QString(), true));
    EXPECT_FALSE(Form->Operation_SaveAs());
    EXPECT_EQ(QFileInfo(Form->SaveAsProposed).fileName(), QStringLiteral("新建文档"));
}

TEST_F(DocumentFilesTest, TheThreeChoicesOfANewDocument)
{
    Start();
    const QString ATemplate = Score("tpl.@nbxabc", QStringLiteral("5 5 6 6 |"));
    const QString AOther = Score("other.nbxabc", QStringLiteral("1 2 3 4 |"));
    ASSERT_TRUE(Form->Operation_OpenFile(AOther));

    // A missing template or other file changes nothing.
    TrecNbx4FormInfo_NewFile AInfo;
    for (int32_t AChoice : {1, 2}) {
        AInfo.Choice = AChoice;
        AInfo.Template_FileName = AInfo.Another_FileName = Dir.filePath("none.nbxabc");
        EXPECT_FALSE(AInfo.Check());
        EXPECT_FALSE(Form->Operation_NewFile(AInfo));
        EXPECT_EQ(Form->FileNameOpened(), QFileInfo(AOther).absoluteFilePath());
    }

    // From a template: its text unchanged, no name, modified.
    AInfo.SetToDefault();
    AInfo.Choice = TrecNbx4FormInfo_NewFile::ChoiceTemplate;
    AInfo.Template_FileName = ATemplate;
    ASSERT_TRUE(AInfo.Check());
    EXPECT_TRUE(Form->Operation_NewFile(AInfo));
    EXPECT_TRUE(Form->FileNameOpened().isEmpty());
    EXPECT_TRUE(Form->ABCSynRichEdit()->IsModified());
    EXPECT_TRUE(Form->ABCSynRichEdit()->GetLinesText().contains(QStringLiteral("5 5 6 6 |")));
    EXPECT_EQ(Form->GetSimpleBuffer()->Basic_GetCount(), 5);

    // From another score: its settings, none of its notes. The modified template asks first.
    Answer = mbrNo;
    AInfo.Choice = TrecNbx4FormInfo_NewFile::ChoiceAnother;
    AInfo.Another_FileName = AOther;
    EXPECT_TRUE(Form->Operation_NewFile(AInfo));
    EXPECT_TRUE(SawMessageContaining(QStringLiteral("文件已修改。是否保存？")));
    EXPECT_TRUE(Form->FileNameOpened().isEmpty());
    EXPECT_FALSE(Form->ABCSynRichEdit()->GetLinesText().contains(QStringLiteral("1 2 3 4 |")));

    // "新建…" with the record's defaults: a blank document on the default paper, not modified, one
    // undo step above the empty text.
    Form->ABCSynRichEdit()->SetModified(false);
    EXPECT_TRUE(Form->Operation_NewFile());
    EXPECT_TRUE(Form->FileNameOpened().isEmpty());
    EXPECT_FALSE(Form->ABCSynRichEdit()->IsModified());
    EXPECT_LE(Form->GetSimpleBuffer()->Basic_GetCount(), 1); // the empty document's line end alone
    TrecNbx4ABCParseInfo_OptionItem APaper;
    APaper.Initialize_Paper();
    EXPECT_TRUE(Form->ABCSynRichEdit()->GetLinesText().contains(APaper.ToABCText()));

    // From a template chosen in the open dialog.
    Form->OpenAnswer = ATemplate;
    EXPECT_TRUE(Form->Operation_NewFileFromTemplate());
    EXPECT_TRUE(Form->ABCSynRichEdit()->IsModified());
    EXPECT_TRUE(Form->FileNameOpened().isEmpty());
}

// A new document from a file that cannot be used, by either road (a template, another score whose
// settings are kept): a file that is no text, whose score does not build (a melody over the symbol
// limit), that holds no score or is empty, is refused with the reason, and the open document stays as it was: its text (not
// the empty document, nor the whole score), its name, its modified flag. A source without .Voice
// gives a document without .Voice.
TEST_F(DocumentFilesTest, ANewDocumentFromAFileThatCannotBeUsedSaysWhyAndKeepsTheOpenDocument)
{
    Start();
    const QString AOpen = Score(QStringLiteral("open.nbxabc"), QStringLiteral("5 6 7 |"));
    const QString ANoText = Dir.filePath(QStringLiteral("notext.nbxabc"));
    {
        QFile AFile(ANoText);
        ASSERT_TRUE(AFile.open(QIODevice::WriteOnly));
        AFile.write("1 2 \xB0", 5); // a GB18030 lead byte at the end: no text either way
    }
    const QString ATooLong = Score(QStringLiteral("long.nbxabc"), QStringLiteral("1 ").repeated(500001));
    const QString ANoScore = Dir.filePath(QStringLiteral("noscore.nbxabc"));
    ASSERT_TRUE(ScoreFile_WriteText(ANoScore, QStringLiteral("送别\r长亭外，古道边\r")));
    const QString AEmptyFile = Dir.filePath(QStringLiteral("empty.nbxabc"));
    ASSERT_TRUE(QFile(AEmptyFile).open(QIODevice::WriteOnly));
    const struct
    {
        const char *Name;
        QString File;
        QString Reason;
    } Cases[] = {
        {"no text", ANoText, QStringLiteral("无效的字符编码")},
        {"a score that does not build", ATooLong, QStringLiteral("乐谱无法编译")},
        {"a text that holds no score", ANoScore, QStringLiteral("文件中没有乐谱")},
        {"an empty file", AEmptyFile, QStringLiteral("文件是空的")},
    };
    for (const auto &C : Cases)
        for (const int32_t AChoice : {TrecNbx4FormInfo_NewFile::ChoiceTemplate, TrecNbx4FormInfo_NewFile::ChoiceAnother}) {
            SCOPED_TRACE(std::string(C.Name) + (AChoice == TrecNbx4FormInfo_NewFile::ChoiceTemplate ? ", template" : ", another"));
            ASSERT_TRUE(Form->LoadFile(AOpen, QString(), true));
            Modify();
            const QString AText = Form->ABCSynRichEdit()->GetLinesText();
            Answer = mbrNo; // the save question: no save
            Messages.clear();
            TrecNbx4FormInfo_NewFile AInfo;
            AInfo.Choice = AChoice;
            AInfo.Template_FileName = AInfo.Another_FileName = C.File;
            EXPECT_FALSE(Form->Operation_NewFile(AInfo));
            EXPECT_TRUE(SawMessageContaining(QStringLiteral("新建文档失败！现在的文档没有改变。")));
            EXPECT_TRUE(SawMessageContaining(QDir::toNativeSeparators(C.File)));
            EXPECT_TRUE(SawMessageContaining(C.Reason));
            EXPECT_EQ(Form->ABCSynRichEdit()->GetLinesText(), AText);
            EXPECT_EQ(Form->FileNameOpened(), QFileInfo(AOpen).absoluteFilePath());
            EXPECT_TRUE(Form->ABCSynRichEdit()->IsModified());
        }

    // A source that is missing: the text view makes the empty document of it; the command, which
    // checks the file first, changes nothing.
    const QString AMissing = Dir.filePath(QStringLiteral("missing.nbxabc"));
    ASSERT_TRUE(Form->LoadFile(AOpen, QString(), true));
    TrecNbx4FormInfo_NewFile AMissingInfo;
    AMissingInfo.Choice = TrecNbx4FormInfo_NewFile::ChoiceAnother;
    AMissingInfo.Another_FileName = AMissing;
    EXPECT_FALSE(Form->Operation_NewFile(AMissingInfo));
    EXPECT_EQ(Form->FileNameOpened(), QFileInfo(AOpen).absoluteFilePath());
    Form->ABCSynRichEdit()->LoadFile(QString(), AMissing, false);
    QString AEmpty = TNbx4ABCBuffer::CreateEmptyDoc();
    AEmpty.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    EXPECT_EQ(Form->ABCSynRichEdit()->GetLinesText(), AEmpty);

    // A score without .Voice: the new document made from it has none either, and keeps its fonts.
    const QString ANoVoice = Dir.filePath(QStringLiteral("novoice.nbxabc"));
    ASSERT_TRUE(ScoreFile_WriteText(ANoVoice,
        QStringLiteral("// ************** NBX-ABC File Ver 1.0 (for Numbrix v5.30g) **************\r.Options\r"
                       ".Fonts\rLyric = DejaVu Serif, 4.00\r.Title\rTitle = {无旋律}\r.Words\rW1@1,1: 天 地\r")));
    Form->ABCSynRichEdit()->SetModified(false);
    TrecNbx4FormInfo_NewFile AInfo;
    AInfo.Choice = TrecNbx4FormInfo_NewFile::ChoiceAnother;
    AInfo.Another_FileName = ANoVoice;
    ASSERT_TRUE(Form->Operation_NewFile(AInfo));
    const QString ANew = Form->ABCSynRichEdit()->GetLinesText();
    EXPECT_FALSE(ANew.contains(QStringLiteral(".Voice"))) << ANew.toStdString();
    EXPECT_TRUE(ANew.contains(QStringLiteral("Lyric = DejaVu Serif, 4.00"))) << ANew.toStdString();
    EXPECT_FALSE(ANew.contains(QStringLiteral("无旋律")));
    EXPECT_FALSE(ANew.contains(QStringLiteral("天 地")));
    EXPECT_TRUE(Form->FileNameOpened().isEmpty());
}

// ---- Files from outside ------------------------------------------------------------------------------

TEST_F(DocumentFilesTest, DroppedFilesOpenTheFirstScoreAndIgnoreOtherFiles)
{
    Start();
    const QString A = Score("a.nbxabc"), B = Score("b.nbxabc");
    ASSERT_TRUE(ScoreFile_WriteText(Dir.filePath("c.txt"), ScoreText("1 |")));
    QMimeData AText;
    AText.setUrls({QUrl::fromLocalFile(Dir.filePath("c.txt")), QUrl::fromLocalFile(A)});
    EXPECT_FALSE(Form->WMDropFiles(&AText));
    EXPECT_TRUE(Form->FileNameOpened().isEmpty());
    EXPECT_TRUE(Messages.empty());

    QMimeData ATwo;
    ATwo.setUrls({QUrl::fromLocalFile(B), QUrl::fromLocalFile(A)});
    EXPECT_TRUE(Form->WMDropFiles(&ATwo));
    EXPECT_EQ(Form->FileNameOpened(), QFileInfo(B).absoluteFilePath());
}

TEST_F(DocumentFilesTest, TheClipboardsFileOpensWhenItIsAScore)
{
    Start();
    const QString A = Score("a.nbxabc");
    auto SetClipboard = [](const QString &AFileName) {
        auto *AData = new QMimeData;
        if (!AFileName.isEmpty()) AData->setUrls({QUrl::fromLocalFile(AFileName)});
        QApplication::clipboard()->setMimeData(AData);
    };
    SetClipboard(Dir.filePath("c.txt"));
    EXPECT_FALSE(Form->mnuOpenFileFromWindowsClipboardClick());
    EXPECT_TRUE(SawMessageContaining(QStringLiteral("剪贴板当中没有nbxabc文件！")));
    EXPECT_FALSE(SawMessageContaining(QStringLiteral("Windows")));
    SetClipboard(A);
    if (TRkMyUtilsWindows::GetFileNameFromClipboard().isEmpty()) GTEST_SKIP() << "no clipboard on this platform";
    EXPECT_TRUE(Form->mnuOpenFileFromWindowsClipboardClick());
    EXPECT_EQ(Form->FileNameOpened(), QFileInfo(A).absoluteFilePath());
}

// A file without the score header line still loads (as a new document, without its name) after
// "打开文件失败!"; the message comes once the pages show what was read (at start-up nothing would be painted behind it otherwise).
TEST_F(DocumentFilesTest, TheLoadFailureMessageComesAfterTheReadTextIsBuilt)
{
    Start();
    const QString AFile = Dir.filePath("plain.nbxabc");
    ASSERT_TRUE(ScoreFile_WriteText(AFile, QStringLiteral(".Options\r.Title\r.Voice\r1 2 3 |\r.Words\r")));
    int32_t ACountAtMessage = -1;
    TRkMyUtilsWindows::SetMessageBoxAnswerer([&](const TrecRkMessageBoxRequest &ARequest) {
        Messages.push_back(ARequest);
        if (Form->GetSimpleBuffer()) ACountAtMessage = Form->GetSimpleBuffer()->Basic_GetCount();
        return mbrOK;
    });
    ASSERT_TRUE(Form->LoadFile(AFile, QString(), true));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].Text.startsWith(QStringLiteral("打开文件失败!")));
    EXPECT_EQ(ACountAtMessage, 4);
    EXPECT_TRUE(Form->FileNameOpened().isEmpty());
}

// A file over the size limit is refused, with a message that names the limit, whichever road it
// comes by: a file too large to hold a text within the limit before it is read, a text with more
// characters than the limit (here in a UTF-8 file of half the bytes its UTF-16 form takes) once it is
// read. The open document, its name and the file stay as they were.
TEST_F(DocumentFilesTest, AFileOverTheSizeLimitIsRefusedAndNothingChanges)
{
    Start();
    const QString AOpen = Score(QStringLiteral("open.nbxabc"), QStringLiteral("5 6 7 |"));
    ASSERT_TRUE(Form->LoadFile(AOpen, QString(), true));
    const QString AText = Form->ABCSynRichEdit()->GetLinesText();
    const QString ABig = Score(QStringLiteral("big.nbxabc"));
    {
        QFile AFile(ABig);
        ASSERT_TRUE(AFile.resize(ScoreFile_MaxBytes + 1));
    }
    const QString AManyChars = Dir.filePath(QStringLiteral("many.nbxabc"));
    {
        QFile AFile(AManyChars);
        ASSERT_TRUE(AFile.open(QIODevice::WriteOnly));
        AFile.write(ScoreText(QStringLiteral("1 |")).toUtf8());
        AFile.write("// " + QByteArray(ScoreFile_MaxChars, 'x') + "\r\n");
    }
    struct Case
    {
        const char *Name;
        QString File;
        const char16_t *Reason;
    } const Cases[] = {
        {"too many bytes to read", ABig, u"MB"},
        {"too many characters", AManyChars, u"个字符），"},
    };
    // The open document's play settings stay with it too.
    Melody_PlayInfo().PartIndexOfSolo = 1;
    Melody_PlayInfo().PlayRange = mprSelection;
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        const QByteArray AHead = ReadBytes(C.File).left(64);
        const qint64 ASize = QFileInfo(C.File).size();
        const std::pair<const char *, std::function<bool()>> ARoads[] = {
            {"open", [&] { return Form->LoadFile(C.File, QString(), true); }},
            {"dropped or chosen", [&] { return Form->Operation_OpenFile(C.File); }},
            {"template", [&] { return Form->LoadFile(QString(), C.File, true); }},
        };
        for (const auto &[AName, AOpenIt] : ARoads) {
            SCOPED_TRACE(AName);
            Messages.clear();
            EXPECT_FALSE(AOpenIt());
            ASSERT_EQ(Messages.size(), 1u);
            EXPECT_TRUE(Messages[0].Text.contains(ScoreFile_LimitText())) << Messages[0].Text.toStdString();
            EXPECT_TRUE(Messages[0].Text.contains(QString::fromUtf16(C.Reason))) << Messages[0].Text.toStdString();
            EXPECT_TRUE(Messages[0].Text.contains(QDir::toNativeSeparators(C.File)));
            EXPECT_EQ(Form->ABCSynRichEdit()->GetLinesText(), AText);
            EXPECT_FALSE(Form->ABCSynRichEdit()->IsModified());
            EXPECT_EQ(Form->FileNameOpened(), QFileInfo(AOpen).absoluteFilePath());
            EXPECT_EQ(Melody_PlayInfo().PartIndexOfSolo, 1);
            EXPECT_EQ(Melody_PlayInfo().PlayRange, mprSelection);
        }
        EXPECT_EQ(QFileInfo(C.File).size(), ASize);
        EXPECT_EQ(ReadBytes(C.File).left(64), AHead);
        // The text view's own reader refuses as the window does, and keeps its text.
        EXPECT_FALSE(Form->ABCSynRichEdit()->LoadFile(C.File, QString(), false));
        EXPECT_TRUE(Form->ABCSynRichEdit()->LastLoadTooLarge());
        EXPECT_TRUE(Form->ABCSynRichEdit()->LastLoadError().contains(ScoreFile_LimitText()));
        EXPECT_EQ(Form->ABCSynRichEdit()->GetLinesText(), AText);
    }
    // The message as the user reads it: the count and the limit written out.
    Messages.clear();
    EXPECT_FALSE(Form->LoadFile(AManyChars, QString(), true));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text,
        QStringLiteral("打开文件失败!\r\n\r\n文件：") + QDir::toNativeSeparators(AManyChars)
            + QStringLiteral("\r\n原因：文件太大（8,388,721 个字符），乐谱最多为 8,388,608 个字符。"));
    // Another document as the template gives only its settings: the file's size alone is checked.
    Messages.clear();
    EXPECT_FALSE(Form->LoadFile(QString(), ABig, false));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].Text.contains(ScoreFile_LimitText()));
    EXPECT_TRUE(Messages[0].Text.contains(QDir::toNativeSeparators(ABig)));
    EXPECT_EQ(Form->ABCSynRichEdit()->GetLinesText(), AText);
    EXPECT_FALSE(Form->ABCSynRichEdit()->IsModified());
    EXPECT_EQ(Form->FileNameOpened(), QFileInfo(AOpen).absoluteFilePath());
    EXPECT_EQ(Melody_PlayInfo().PartIndexOfSolo, 1);
    EXPECT_EQ(Melody_PlayInfo().PlayRange, mprSelection);
    // A name that is no file (a folder) is refused the same way.
    EXPECT_FALSE(Form->LoadFile(Dir.path(), QString(), true));
    EXPECT_EQ(Form->FileNameOpened(), QFileInfo(AOpen).absoluteFilePath());
    EXPECT_EQ(Melody_PlayInfo().PartIndexOfSolo, 1);
    Melody_PlayInfo().SetToDefault();

    // The limits themselves are allowed.
    QString AReason;
    EXPECT_FALSE(ScoreFile_CheckSize(ABig, &AReason));
    EXPECT_TRUE(AReason.contains(ScoreFile_LimitText()));
    EXPECT_FALSE(Form->ABCSynRichEdit()->LoadFile(ABig, QString(), false));
    EXPECT_EQ(Form->ABCSynRichEdit()->LastLoadError(), AReason);
    {
        QFile AFile(ABig);
        ASSERT_TRUE(AFile.resize(ScoreFile_MaxBytes));
    }
    EXPECT_TRUE(ScoreFile_CheckSize(ABig));
    EXPECT_TRUE(ScoreFile_CheckText(QString(ScoreFile_MaxChars, u'x')));
    EXPECT_FALSE(ScoreFile_CheckText(QString(ScoreFile_MaxChars + 1, u'x')));
}

// A score that reads but does not build (more symbols than a melody may hold), shortened in the text
// view and then edited once: Ctrl+Z goes back to the text as it was loaded, never to an empty
// document.
TEST_F(DocumentFilesTest, UndoAfterALoadThatDidNotBuildGivesBackTheLoadedText)
{
    Start();
    const QString ALong = Score(QStringLiteral("long.nbxabc"), QStringLiteral("1 ").repeated(500001));
    ASSERT_TRUE(Form->LoadFile(ALong, QString(), true));
    ASSERT_TRUE(SawMessageContaining(QStringLiteral("乐谱太长")));
    const QString ALoaded = Form->ABCSynRichEdit()->GetLinesText();

    Form->PageControl()->setCurrentIndex(1);
    TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
    const QString AShort = ScoreText(QStringLiteral("1 2 3 |"));
    AEdit->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, int32_t(ALoaded.size())), AShort});
    Form->PageControl()->setCurrentIndex(0);
    QApplication::processEvents();
    ASSERT_EQ(Form->GetSimpleBuffer()->Basic_GetCount(), 4);
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(3, true));
    QTest::keyClick(Form->ScorePanel(), Qt::Key_5);
    ASSERT_NE(AEdit->GetLinesText(), AShort);

    QTest::keyClick(Form->ScorePanel(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(AEdit->GetLinesText(), ALoaded);
}

// ---- Help and the file association ----------------------------------------------------------------

namespace {
// Points environment variables at the test's folders for one test and puts the old values back.
class TEnvironmentGuard
{
public:
    void Set(const char *AName, const QString &AValue)
    {
        FSaved.push_back({AName, qgetenv(AName), qEnvironmentVariableIsSet(AName)});
        qputenv(AName, AValue.toLocal8Bit());
    }
    ~TEnvironmentGuard()
    {
        for (auto It = FSaved.rbegin(); It != FSaved.rend(); ++It)
            It->bWasSet ? qputenv(It->Name, It->Value) : qunsetenv(It->Name);
    }

private:
    struct TSaved
    {
        const char *Name;
        QByteArray Value;
        bool bWasSet;
    };
    std::vector<TSaved> FSaved;
};
} // namespace

// A help document that does not ship gives the missing-file message; one that is there goes to the
// desktop's viewer, and a desktop without one gets the advice to install a PDF reader.
TEST_F(DocumentFilesTest, AHelpCommandOpensItsDocumentOrSaysWhatIsMissing)
{
    Start();
    std::vector<QUrl> AOpened;
    bool bViewerThere = true;
    TRkMyUtilsWindows::SetDesktopLauncher({[&](const QUrl &AUrl) {
                                               AOpened.push_back(AUrl);
                                               return bViewerThere;
                                           },
        [](const QString &, const QStringList &) { return false; }});
    const QString AHelp = Dir.filePath("help/Numbrix使用手册.pdf");

    EXPECT_FALSE(Form->LoadHelpFile(QStringLiteral("Numbrix使用手册")));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, QStringLiteral("没有找到文件:\r\n") + QDir::toNativeSeparators(AHelp));
    EXPECT_TRUE(AOpened.empty());

    QDir().mkpath(Dir.filePath("help"));
    QFile AFile(AHelp);
    ASSERT_TRUE(AFile.open(QIODevice::WriteOnly));
    AFile.write("%PDF");
    AFile.close();
    Messages.clear();
    EXPECT_TRUE(Form->LoadHelpFile(QStringLiteral("Numbrix使用手册")));
    EXPECT_TRUE(Messages.empty());
    ASSERT_EQ(AOpened.size(), 1u);
    EXPECT_EQ(AOpened[0], QUrl::fromLocalFile(AHelp));

    bViewerThere = false;
    EXPECT_FALSE(Form->LoadHelpFile(QStringLiteral("Numbrix使用手册")));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].Text.startsWith(QStringLiteral("打开文件失败，原因可能是没有与pdf文件关联的应用程序.")));
    TRkMyUtilsWindows::SetDesktopLauncher({});
}

// The association command registers the program for the user (both ways: code 1 + 2 + 8) and says
// so; when nothing can be written it says that it failed. Only the test's own home is touched.
TEST_F(DocumentFilesTest, TheAssociationCommandReportsItsCodeOrItsFailure)
{
    TEnvironmentGuard AEnv;
    const QString AHome = Dir.filePath("home");
    AEnv.Set("HOME", AHome);
    AEnv.Set("XDG_DATA_HOME", AHome + QStringLiteral("/.local/share"));
    AEnv.Set("XDG_CONFIG_HOME", AHome + QStringLiteral("/.config"));
    AEnv.Set("PATH", Dir.filePath("bin")); // no desktop tools: the files alone
    Start();

    Form->SetFileAssociate();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].Text.startsWith(QStringLiteral("关联nbxabc文件操作完成(11).")));
    QFile ADesktop(AHome + QStringLiteral("/.local/share/applications/nbxabcfile.desktop"));
    ASSERT_TRUE(ADesktop.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(ADesktop.readAll()).contains(QCoreApplication::applicationFilePath()));
    EXPECT_TRUE(QFileInfo::exists(AHome + QStringLiteral("/.local/share/mime/packages/nbxabcfile.xml")));

    // A plain file where the data folder should be: nothing can be written.
    AEnv.Set("XDG_DATA_HOME", Dir.filePath("blocked"));
    QFile ABlock(Dir.filePath("blocked"));
    ASSERT_TRUE(ABlock.open(QIODevice::WriteOnly));
    ABlock.close();
    Messages.clear();
    Form->SetFileAssociate();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].Text.startsWith(QStringLiteral("关联nbxabc文件操作失败.")));
}

} // namespace DocumentFilesTest_cpp
