// The template commands of the file menu on the real main window: a template's settings over the open
// song, saving the song as a template (a missing folder, a failed write) and a new document from one.

#include "MyUtils.Windows.h"
#include "Nbx4.App.ScoreFile.h"
#include "Nbx4.Form.Main.h"
#include "Nbx4.FormInfo.NewFile.h"
#include "Nbx4.HMI.DialogRunner.h"
#include "Nbx4MainWindowTest.h"
#include "Nbx5.Form.SaveAsTemplate.h"
#include "Nbx5.Form.SelectTemplate.h"
#include "Rk.ABCSynRichEdit.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <algorithm>

namespace TemplatesTest_cpp {

namespace {

// A song with all seven sections; its options and fonts differ from the template's.
const QString cSong = QStringLiteral(
    "// score\r.Options\rPaper = 210.00, 297.00\r\r.Fonts\rLyric = 宋体, 4.00\r\r.Title\rTitle = {小星星}\r"
    "LinePos = 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0\r\r.Voice\r1 1 5 5 | 6 6 5- |\r\r.Words\rW1(True)@1,1: 一 闪 一 闪\r\r"
    ".Attachments\rDynamic@@2(0.00,2.00) = 15.00, False, False, False\r\r.Page\rMemo@1,30.00,142.00 = 75.0, Lyric, "
    "AlignLeft, False, $FF000000, True, 注\r");

const QString cTemplate = QStringLiteral("// template\r\n.Options\r\nPaper = 182.00, 257.00\r\n\r\n.Fonts\r\n"
                                         "Lyric = 黑体, 5.00\r\n\r\n.Title\r\nTitle = {模板}\r\n"
                                         "LinePos = 9.0, 9.0, 9.0, 9.0, 9.0, 9.0, 9.0\r\n\r\n.Voice\r\n3 3 3 |\r\n\r\n"
                                         ".Words\r\n\r\n.Attachments\r\n\r\n.Page\r\n");

// The lines of one section (name line included), as the text holds them.
QString Section(const QString &AText, const QString &AName)
{
    const qsizetype AStart = AText.indexOf(QLatin1Char('\r') + AName + QLatin1Char('\r'));
    if (AStart < 0) return QString();
    const qsizetype AEnd = AText.indexOf(QStringLiteral("\r."), AStart + 1);
    return AText.mid(AStart + 1, AEnd < 0 ? -1 : AEnd - AStart);
}

bool IsReadingQuestion(const TrecRkMessageBoxRequest &ARequest)
{
    return !ARequest.ButtonTexts.isEmpty() && ARequest.Text.startsWith(QStringLiteral("此文件没有标明文字编码"));
}

class TemplatesTest : public Nbx4MainWindowTest
{
protected:
    std::vector<TrecRkMessageBoxRequest> Boxes;
    QString TemplateFile;

    void SetUp() override
    {
        Nbx4MainWindowTest::SetUp();
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Boxes.push_back(ARequest);
            // A file that reads two ways: the reading offered first.
            return IsReadingQuestion(ARequest) ? mbrYes : mbrOK;
        });
        TemplateFile = Dir.filePath(QStringLiteral("模板.@nbxabc"));
        QFile AFile(TemplateFile);
        ASSERT_TRUE(AFile.open(QIODevice::WriteOnly));
        AFile.write("\xFF\xFE");
        AFile.write(reinterpret_cast<const char *>(cTemplate.utf16()), cTemplate.size() * 2);
        AFile.close();
        Nbx4SetDialogRunner<TrecNbx5FormInfo_SelectTemplate>([this](TrecNbx5FormInfo_SelectTemplate &AInfo) {
            AInfo.FileName = TemplateFile;
            return true;
        });
        Open(cSong);
    }
    void TearDown() override
    {
        Nbx4SetDialogRunner<TrecNbx5FormInfo_SelectTemplate>({});
        Nbx4SetDialogRunner<TrecNbx5FormInfo_SaveAsTemplate>({});
        Nbx4MainWindowTest::TearDown();
    }
};

} // namespace

TEST_F(TemplatesTest, ApplyingATemplateKeepsTheSongAndTakesItsSettingsInOneUndoStep)
{
    ASSERT_TRUE(Form->mnuTemplate_ApplyClick());
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Caption, QStringLiteral("警告"));
    EXPECT_TRUE(Boxes[0].Text.endsWith(QStringLiteral("是否继续？\r\n")));

    const QString AText = Text();
    for (const char *AKept : {".Voice", ".Words", ".Attachments", ".Page"})
        EXPECT_EQ(Section(AText, QString::fromLatin1(AKept)), Section(cSong, QString::fromLatin1(AKept))) << AKept;
    EXPECT_TRUE(Section(AText, QStringLiteral(".Options")).contains(QStringLiteral("Paper = 182.00, 257.00")));
    EXPECT_FALSE(AText.contains(QStringLiteral("210.00")));
    EXPECT_TRUE(Section(AText, QStringLiteral(".Fonts")).contains(QStringLiteral("黑体")));
    const QString ATitle = Section(AText, QStringLiteral(".Title"));
    EXPECT_TRUE(ATitle.contains(QStringLiteral("Title = {小星星}")));
    EXPECT_TRUE(ATitle.contains(QStringLiteral("LinePos = 9.0")));
    EXPECT_FALSE(ATitle.contains(QStringLiteral("LinePos = 1.0")));
    EXPECT_EQ(Snapshots(), 2);

    ASSERT_TRUE(Form->Operation_Undo());
    EXPECT_EQ(Text(), cSong);
}

TEST_F(TemplatesTest, ATemplateWithoutSettingsGivesTheDefaultsAndMissingSectionsAreAdded)
{
    const QString ANoSettings = QStringLiteral("// t\r.Title\rTitle = {x}\r.Voice\r1 |\r");
    const QString ADoc
        = QStringLiteral("// d\r.Options\rPaper = 1.00, 2.00\r.Title\rTitle = {y}\rLinePos = 1.0, 1.0\r.Voice\r5 |\r");
    EXPECT_EQ(TFormNbx4Main::ApplyTemplateText(ADoc, ANoSettings),
        QStringLiteral("// d\r.Options\r\r.Fonts\r\r.Title\rTitle = {y}\r.Voice\r5 |\r"));
}

// A template file without a byte-order mark applies in GB18030 and in UTF-8, also UTF-8 whose bytes
// read as GB18030 too (into no plausible Chinese text: nothing is asked).
TEST_F(TemplatesTest, ATemplateWithoutAMarkAppliesInGb18030AndInUtf8)
{
    const QString ALatin = QString(cTemplate)
                               .replace(QStringLiteral("黑体"), QStringLiteral("Dvořák Sans"))
                               .replace(QStringLiteral("{模板}"), QStringLiteral("{Für Elise}"));
    QStringEncoder AGb("GB18030");
    const struct
    {
        const char *Name;
        QByteArray Bytes;
        QString Font;
    } Cases[] = {
        {"GB18030", AGb.encode(cTemplate), QStringLiteral("Lyric = 黑体, 5.00")},
        {"UTF-8", ALatin.toUtf8(), QStringLiteral("Lyric = Dvořák Sans, 5.00")},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Name);
        Open(cSong);
        QFile AFile(TemplateFile);
        ASSERT_TRUE(AFile.open(QIODevice::WriteOnly));
        AFile.write(C.Bytes);
        AFile.close();
        Boxes.clear();
        EXPECT_TRUE(Form->ApplyTemplate(TemplateFile));
        ASSERT_EQ(Boxes.size(), 0u);
        EXPECT_TRUE(Section(Text(), QStringLiteral(".Fonts")).contains(C.Font));
        EXPECT_TRUE(Section(Text(), QStringLiteral(".Options")).contains(QStringLiteral("Paper = 182.00, 257.00")));
    }
}

// A template written as UTF-8 without a mark whose bytes read as GB18030 too (a Kazakh font name, a
// zhuyin title), into no plausible Chinese text: each road that reads it gives its texts as written
// without a question; the status bar says nothing.
TEST_F(TemplatesTest, AUtf8TemplateWithoutAMarkReadsAsWrittenOnEveryRoad)
{
    const QString AUtf8 = QString(cTemplate)
                              .replace(QStringLiteral("黑体"), QStringLiteral("Қазақ Sans"))
                              .replace(QStringLiteral("{模板}"), QStringLiteral("{ㄇㄚˇ}"));
    {
        QFile AFile(TemplateFile);
        ASSERT_TRUE(AFile.open(QIODevice::WriteOnly));
        AFile.write(AUtf8.toUtf8());
    }
    // Between the roads a score file with a mark is opened, which has nothing to say.
    const QString ASong = Dir.filePath(QStringLiteral("song.nbxabc"));
    {
        QFile AFile(ASong);
        ASSERT_TRUE(AFile.open(QIODevice::WriteOnly));
        AFile.write(QByteArray("\xEF\xBB\xBF// NBX-ABC\r\n")
            + QString(cSong).replace(u'\r', QStringLiteral("\r\n")).toUtf8());
    }
    const auto OpenSong = [&] {
        Form->ABCSynRichEdit()->SetModified(false);
        ASSERT_TRUE(Form->Operation_OpenFile(ASong));
        EXPECT_EQ(Form->StatusMessage(), QString());
    };
    const QString AFont = QStringLiteral("Lyric = Қазақ Sans, 5.00");
    const auto NotAsked = [&] {
        EXPECT_EQ(std::count_if(Boxes.begin(), Boxes.end(), IsReadingQuestion), 0);
        EXPECT_EQ(Form->StatusMessage(), QString());
    };
    // Applied to the song.
    EXPECT_TRUE(Form->ApplyTemplate(TemplateFile));
    EXPECT_TRUE(Section(Text(), QStringLiteral(".Fonts")).contains(AFont));
    NotAsked();
    // A new document from the template: its text as written.
    OpenSong();
    ASSERT_TRUE(Form->mnuTemplate_NewFileClick());
    EXPECT_TRUE(Section(Text(), QStringLiteral(".Fonts")).contains(AFont));
    EXPECT_TRUE(Section(Text(), QStringLiteral(".Title")).contains(QStringLiteral("Title = {ㄇㄚˇ}")));
    NotAsked();
    // A new document from another document: its settings as written.
    OpenSong();
    TrecNbx4FormInfo_NewFile AInfo;
    AInfo.Choice = TrecNbx4FormInfo_NewFile::ChoiceAnother;
    AInfo.Another_FileName = TemplateFile;
    Form->Operation_NewFile(AInfo);
    EXPECT_TRUE(Section(Text(), QStringLiteral(".Fonts")).contains(AFont));
    NotAsked();
    // The only boxes name the font this machine does not have, by its name as written.
    for (const auto &ABox : Boxes)
        EXPECT_TRUE(ABox.Text.contains(QStringLiteral("Қазақ Sans, 用于: 歌词"))) << ABox.Text.toStdString();
}

TEST_F(TemplatesTest, ATemplateThatCannotBeReadChangesNothingAndSaysSo)
{
    // A file over the size limit of score files is not read at all.
    const QString ABig = Dir.filePath(QStringLiteral("big.@nbxabc"));
    {
        QFile AFile(ABig);
        ASSERT_TRUE(AFile.open(QIODevice::WriteOnly));
        AFile.write(".Options\r\n");
        ASSERT_TRUE(AFile.resize(ScoreFile_MaxBytes + 1));
    }
    for (const QString &ABad :
        {Dir.filePath(QStringLiteral("none.@nbxabc")), Dir.filePath(QStringLiteral("plain.txt")), ABig}) {
        QFile AFile(Dir.filePath(QStringLiteral("plain.txt")));
        ASSERT_TRUE(AFile.open(QIODevice::WriteOnly));
        AFile.write("no score here");
        AFile.close();
        Boxes.clear();
        EXPECT_FALSE(Form->ApplyTemplate(ABad));
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_TRUE(Boxes[0].Text.contains(QDir::toNativeSeparators(ABad)));
        EXPECT_EQ(Boxes[0].Text.contains(ScoreFile_LimitText()), ABad == ABig);
        EXPECT_EQ(Text(), cSong);
        EXPECT_EQ(Snapshots(), 1);
    }
}

TEST_F(TemplatesTest, SavingAsTemplateMakesAMissingFolderFirstThenWritesUtf16WithCrLf)
{
    const QString AFolder = Dir.filePath(QStringLiteral("new/templates"));
    const QString AFile = AFolder + QStringLiteral("/mine.@nbxabc");
    Nbx4SetDialogRunner<TrecNbx5FormInfo_SaveAsTemplate>([&AFile](TrecNbx5FormInfo_SaveAsTemplate &AInfo) {
        AInfo.FileName = AFile;
        return true;
    });
    const bool bModified = Form->ABCSynRichEdit()->IsModified();

    EXPECT_FALSE(Form->mnuTemplate_SaveAsClick());
    EXPECT_TRUE(QDir(AFolder).exists());
    EXPECT_FALSE(QFile::exists(AFile));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text,
        QStringLiteral("指定的路径不存在：\r\n") + QDir::toNativeSeparators(AFolder)
            + QStringLiteral("\r\n本次操作失败.\r\n\r\n已经成功创建了新路径. 再次操作即可成功.\r\n"));

    EXPECT_TRUE(Form->mnuTemplate_SaveAsClick());
    QFile ARead(AFile);
    ASSERT_TRUE(ARead.open(QIODevice::ReadOnly));
    const QByteArray ABytes = ARead.readAll();
    ASSERT_TRUE(ABytes.startsWith("\xFF\xFE"));
    const QString AWritten
        = QString::fromUtf16(reinterpret_cast<const char16_t *>(ABytes.constData() + 2), (ABytes.size() - 2) / 2);
    EXPECT_EQ(AWritten, QString(cSong).replace(QStringLiteral("\r"), QStringLiteral("\r\n")));
    EXPECT_EQ(Form->FileNameOpened(), QString());
    EXPECT_EQ(Form->ABCSynRichEdit()->IsModified(), bModified);
}

TEST_F(TemplatesTest, AFailedTemplateWriteSaysWhichFileAndWhy)
{
    // A folder in the file's place cannot be replaced by the file, whoever runs the test.
    const QString ABlocked = Dir.filePath(QStringLiteral("blocked.@nbxabc"));
    ASSERT_TRUE(QDir().mkpath(ABlocked));
    EXPECT_FALSE(Form->SaveAsTemplate(ABlocked));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_TRUE(Boxes[0].Text.startsWith(QStringLiteral("存为模板失败！")));
    EXPECT_TRUE(Boxes[0].Text.contains(QDir::toNativeSeparators(ABlocked)));
}

// A text past the size the program opens is saved as a template only after the warning Save gives,
// with Save's choice: 否 writes nothing, 是 writes it.
TEST_F(TemplatesTest, SavingATextPastTheSizeLimitAsATemplateWarnsAsSaveDoes)
{
    const QString AFile = Dir.filePath(QStringLiteral("big.@nbxabc"));
    Nbx4SetDialogRunner<TrecNbx5FormInfo_SaveAsTemplate>([&AFile](TrecNbx5FormInfo_SaveAsTemplate &AInfo) {
        AInfo.FileName = AFile;
        return true;
    });
    // cSong's 333 characters, a comment line of 8,388,608 x: 8,388,945 characters.
    TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
    AEdit->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, AEdit->GetLinesText().size()),
        cSong + QStringLiteral("// ") + QString(8388608, u'x') + u'\r'});
    const QString AWarning = QStringLiteral(
        "文档有 8,388,945 个字符，超过了本程序能打开的乐谱的上限（乐谱最多为 8,388,608 个字符）：保存之后，"
        "本程序将无法再打开这个文件。\r\n\r\n建议把乐谱分成几个文档分别保存。\r\n\r\n仍然保存吗？");
    for (const TRkMessageBoxResult AAnswer : {mbrNo, mbrYes}) {
        Boxes.clear();
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this, AAnswer](const TrecRkMessageBoxRequest &ARequest) {
            Boxes.push_back(ARequest);
            return ARequest.Buttons == mbbOK ? mbrOK : AAnswer;
        });
        EXPECT_EQ(Form->mnuTemplate_SaveAsClick(), AAnswer == mbrYes);
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].Text, AWarning);
        EXPECT_EQ(QFile::exists(AFile), AAnswer == mbrYes);
    }
}

TEST_F(TemplatesTest, ANewDocumentFromATemplateHasNoNameAndIsModified)
{
    Form->ABCSynRichEdit()->SetModified(false);
    ASSERT_TRUE(Form->mnuTemplate_NewFileClick());
    EXPECT_TRUE(Text().contains(QStringLiteral("Paper = 182.00, 257.00")));
    EXPECT_EQ(Form->FileNameOpened(), QString());
    EXPECT_TRUE(Form->ABCSynRichEdit()->IsModified());
}

} // namespace TemplatesTest_cpp
