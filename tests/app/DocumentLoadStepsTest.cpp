// What every load of a document resets or refreshes: the play settings of the score before, the
// floating tool window's special-text buttons in the document's fonts, the message about fonts
// the document names that are not installed; and how a score file without a byte-order mark is
// decoded: UTF-8 or GB18030; bytes that read both ways are UTF-8 unless the UTF-8 reading holds what
// no real text holds (C1 controls, a combining mark after no letter, a word of two scripts) and the
// GB18030 reading is Chinese throughout; where the two readings differ, the status bar says which
// one is shown.

#include "MyUtils.Dialogs.h"
#include "MyUtils.Windows.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.Templates.h"
#include "Nbx4.Component.PageControlCoreSymbol.h"
#include "Nbx4.Form.FloatTool.h"
#include "Nbx4.Melody.PlayInfo.h"
#include "Nbx4MainWindowTest.h"
#include "Rk.ScorePanel.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTabWidget>
#include <QTest>

namespace DocumentLoadStepsTest_cpp {

namespace {
const QString cResources = QStringLiteral(NUMBRIX_TEST_DATA "/../../resources/");

QString ScoreWithFonts(const QString &AFonts, const QString &AMelody)
{
    return QStringLiteral("// ************** NBX-ABC File Ver 1.0 (for Numbrix v5.30g) **************\r.Options\r"
                          ".Fonts\r")
        + AFonts + QStringLiteral("\r.Title\rTitle = {送别}\r.Voice\r") + AMelody + QStringLiteral("\r.Words\r");
}

bool WriteBytes(const QString &AFileName, const QByteArray &ABytes)
{
    QFile AFile(AFileName);
    return AFile.open(QIODevice::WriteOnly) && AFile.write(ABytes) == ABytes.size();
}

QByteArray Utf16FileBytes(const QString &AText)
{
    QString AOnDisk = AText;
    AOnDisk.replace(u'\r', QStringLiteral("\r\n"));
    QByteArray ABytes("\xFF\xFE", 2);
    ABytes.append(reinterpret_cast<const char *>(AOnDisk.utf16()), AOnDisk.size() * 2);
    return ABytes;
}

class DocumentLoadStepsTest : public Nbx4MainWindowTest
{
protected:
    QStringList Messages;
    void SetUp() override
    {
        Nbx4MainWindowTest::SetUp();
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Messages << ARequest.Text;
            return mbrOK;
        });
    }
    QString Write(const QString &AName, const QString &AText)
    {
        const QString AFile = Dir.filePath(AName);
        EXPECT_TRUE(WriteBytes(AFile, Utf16FileBytes(AText)));
        return AFile;
    }
    QImage SpecialTextButton(int32_t APage, int32_t AIndex) const
    {
        QTabWidget *APages = Form->FloatToolForm()->PageControlExtendExternalSymbols;
        return static_cast<TNbx4ImageButtonGroup *>(APages->widget(APage))->ButtonImage(AIndex);
    }
};
} // namespace

// Score A played with a solo part, a range and voices of its own; score B opens with the default
// play settings, while a build of A after an edit kept them. The special-text buttons are drawn in B's fonts.
TEST_F(DocumentLoadStepsTest, OpeningAnotherScoreResetsThePlaySettingsAndRedrawsTheSpecialTextButtons)
{
    const QString A = Write(QStringLiteral("A.nbxabc"),
        ScoreWithFonts(QStringLiteral("AttachText3 = DejaVu Serif, 6.00\rAttachText4 = DejaVu Serif, 6.00"),
            QStringLiteral("1 2 3 4 |")));
    const QString B = Write(QStringLiteral("B.nbxabc"),
        ScoreWithFonts(QStringLiteral("AttachText3 = DejaVu Sans Mono, 6.00\rAttachText4 = DejaVu Sans Mono, 6.00"),
            QStringLiteral("5 6 7 1' |")));
    ASSERT_TRUE(Form->Operation_OpenFile(A));
    const QImage AButtonOfA = SpecialTextButton(0, 32);

    TrecNbx4Melody_PlayInfo &AInfo = Melody_PlayInfo();
    AInfo.PartIndexOfSolo = 1;
    AInfo.PlayRange = mprSelection;
    AInfo.InitStatus.Voices[0] = 40;
    AInfo.WindowPos_LeftTop = QPoint(30, 40);
    // A typed note builds A again.
    const int64_t ABuilds = Form->ABCSynRichEdit()->BuildCount();
    QTest::keyClick(Form->ScorePanel(), Qt::Key_5);
    EXPECT_EQ(Form->ABCSynRichEdit()->BuildCount(), ABuilds + 1);
    EXPECT_EQ(Melody_PlayInfo().PartIndexOfSolo, 1);
    EXPECT_EQ(Melody_PlayInfo().PlayRange, mprSelection);
    EXPECT_EQ(Melody_PlayInfo().InitStatus.Voices[0], 40);
    Form->ABCSynRichEdit()->SetModified(false); // opening B asks nothing about A

    ASSERT_TRUE(Form->Operation_OpenFile(B));
    EXPECT_EQ(Melody_PlayInfo().PartIndexOfSolo, -1);
    EXPECT_EQ(Melody_PlayInfo().PlayRange, mprWhole);
    EXPECT_EQ(Melody_PlayInfo().InitStatus.Voices[0], 0);
    EXPECT_EQ(Melody_PlayInfo().WindowPos_LeftTop, QPoint(30, 40)); // where the window stood stays

    // The buttons show B's font: not A's picture, and what a refresh in B's fonts draws.
    const QImage AButtonOfB = SpecialTextButton(0, 32);
    EXPECT_NE(AButtonOfB, AButtonOfA);
    Form->Operation_UpdateExternalSymbolOfFloatToolWindowWhenAttachTextFontChanged();
    EXPECT_EQ(SpecialTextButton(0, 32), AButtonOfB);
    EXPECT_EQ(SpecialTextButton(1, 32), SpecialTextButton(0, 32));
}

// A font the document names that is not installed is reported with the name of its use.
TEST_F(DocumentLoadStepsTest, AMissingFontIsNamedWithItsUse)
{
    const QString A = Write(QStringLiteral("A.nbxabc"),
        ScoreWithFonts(QStringLiteral("Lyric = NoSuchFontFamilyX, 3.50\rTitle = NoSuchFontFamilyY, 6.00"),
            QStringLiteral("1 2 |")));
    Messages.clear();
    ASSERT_TRUE(Form->Operation_OpenFile(A));
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("NoSuchFontFamilyX, 用于: 歌词"))) << Messages[0].toStdString();
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("NoSuchFontFamilyY, 用于: 曲名"))) << Messages[0].toStdString();
    EXPECT_FALSE(Messages[0].contains(QStringLiteral("用于: Lyric")));
}

// Every shipped score saved as UTF-8 without a byte-order mark opens with the same text as the
// shipped file, and saving writes that text back (as UTF-16).
TEST_F(DocumentLoadStepsTest, ScoresInUtf8WithoutAMarkReadAsUtf8)
{
    Nbx4Globals().Services.Folders.DataFolder = QDir(cResources).absolutePath() + u'/';
    int32_t ACount = 0;
    for (const QString &AEntry : DemoFiles_GetList()) {
        if (AEntry == QStringLiteral("---")) continue;
        SCOPED_TRACE(AEntry.toStdString());
        const QString AShipped = DemoFiles_GetFullFileName(AEntry);
        Messages.clear();
        ASSERT_TRUE(Form->Operation_OpenFile(AShipped));
        const QStringList AShippedMessages = Messages; // fonts not installed here, if any
        const QString AText = Text();
        const QString ATitle = B().GetTitleText();
        QString AOnDisk = AText;
        AOnDisk.replace(u'\r', QStringLiteral("\r\n"));
        const QString AUtf8 = Dir.filePath(QStringLiteral("utf8.nbxabc"));
        ASSERT_TRUE(WriteBytes(AUtf8, AOnDisk.toUtf8()));
        Messages.clear();
        ASSERT_TRUE(Form->Operation_OpenFile(AUtf8));
        EXPECT_EQ(Messages, AShippedMessages) << Messages.join(u'\n').toStdString();
        EXPECT_EQ(Form->FileNameOpened(), QFileInfo(AUtf8).absoluteFilePath());
        EXPECT_EQ(Text(), AText);
        EXPECT_EQ(B().GetTitleText(), ATitle);
        Form->ABCSynRichEdit()->SetModified(true);
        ASSERT_TRUE(Form->Operation_SaveFile());
        ASSERT_TRUE(Form->Operation_OpenFile(AUtf8));
        EXPECT_EQ(Text(), AText);
        ++ACount;
    }
    EXPECT_GT(ACount, 10);
}

// Scores written as UTF-8 without a mark whose bytes also read as GB18030 open as written; Ctrl+S
// writes the text to disk as UTF-16 with a mark, and it opens again unchanged.
TEST_F(DocumentLoadStepsTest, Utf8TextsThatAlsoReadAsGb18030OpenAndSaveAsWritten)
{
    for (const char16_t *ATitle : {u"Für Elise", u"Ave María", u"Dvořák", u"mā lǜ", u"Катюша", u"Αλληλούια", u"60°",
             u"3×4", u"©2020", u"1½", u"1=♩a", u"Jose\u0301", u"长城 [tʂʰaŋ]", u"[ʃa] 1=♩a", u"ㄇㄚˇ", u"nǐ hɑo",
             u"Қазақстан", u"ئۇيغۇرچە", u"Xiʼan"}) {
        const QString AText = ScoreWithFonts(QString(), QStringLiteral("1 2 3 |"))
                                  .replace(QStringLiteral("{送别}"), u'{' + QString::fromUtf16(ATitle) + u'}');
        SCOPED_TRACE(AText.toStdString());
        QString AOnDisk = AText;
        AOnDisk.replace(u'\r', QStringLiteral("\r\n"));
        const QString AFile = Dir.filePath(QStringLiteral("utf8.nbxabc"));
        ASSERT_TRUE(WriteBytes(AFile, AOnDisk.toUtf8()));
        ASSERT_TRUE(Form->Operation_OpenFile(AFile));
        EXPECT_EQ(Text(), AText);
        QTest::keyClick(Form->ScorePanel(), Qt::Key_S, Qt::ControlModifier);
        QFile ASaved(AFile);
        ASSERT_TRUE(ASaved.open(QIODevice::ReadOnly));
        EXPECT_EQ(ASaved.readAll(), Utf16FileBytes(AText));
        ASaved.close();
        ASSERT_TRUE(Form->Operation_OpenFile(AFile));
        EXPECT_EQ(Text(), AText);
    }
}

// Files written in GB18030 (Windows' Chinese code page) read as before, also titles whose bytes
// are valid UTF-8 that looks misread.
TEST_F(DocumentLoadStepsTest, ScoresInGb18030StillRead)
{
    for (const char16_t *ATitle : {u"长亭外，古道边", u"送别", u"茉莉花 · 江苏民歌",
             // Bytes that are valid UTF-8 too ("ѩɽ", Hebrew points, two combining marks, "һҳֽ", "Сë¿").
             u"雪山", u"知之", u"泰坦", u"一页纸", u"小毛驴"}) {
        const QString AText = ScoreWithFonts(QString(), QStringLiteral("1 2 3 |"))
                                  .replace(QStringLiteral("{送别}"), u'{' + QString::fromUtf16(ATitle) + u'}');
        SCOPED_TRACE(AText.toStdString());
        QStringEncoder AEncoder("GB18030");
        QString AOnDisk = AText;
        AOnDisk.replace(u'\r', QStringLiteral("\r\n"));
        const QByteArray ABytes = AEncoder.encode(AOnDisk);
        ASSERT_FALSE(AEncoder.hasError());
        const QString AFile = Dir.filePath(QStringLiteral("gb.nbxabc"));
        ASSERT_TRUE(WriteBytes(AFile, ABytes));
        Messages.clear();
        ASSERT_TRUE(Form->Operation_OpenFile(AFile));
        EXPECT_TRUE(Messages.isEmpty());
        EXPECT_EQ(Text(), AText);
    }
}

// A file that reads validly both as UTF-8 and as GB18030 into different texts opens with the status
// bar saying which reading is shown and how the other reads, through every edit, until Ctrl+S
// or 另存为 writes the text with a byte-order mark. Nothing is said for a file that reads one way only.
TEST_F(DocumentLoadStepsTest, TheStatusBarSaysWhichReadingOfAnAmbiguousFileIsShown)
{
    const auto OnDisk = [](const QString &ATitle) {
        return ScoreWithFonts(QString(), QStringLiteral("1 2 3 |"))
            .replace(QStringLiteral("{送别}"), u'{' + ATitle + u'}')
            .replace(u'\r', QStringLiteral("\r\n"));
    };
    QStringEncoder AGb("GB18030");
    const struct
    {
        const char *Name;
        QByteArray Bytes;
        QString Title;
        QString Note;
    } Cases[] = {
        {"zhuyin in UTF-8", OnDisk(QStringLiteral("ㄇㄚˇ")).toUtf8(), QStringLiteral("ㄇㄚˇ"),
            QStringLiteral("此文件未标明编码，按 UTF-8 和 GB18030 读出的文字不同，已按 UTF-8 读取：“Title = {ㄇㄚˇ}”"
                           "（按 GB18030 读作“Title = {銊囥剼藝}”）。若文字不对，请不要保存，以免原文件被改写。")},
        {"GB18030 that is UTF-8 too", AGb.encode(OnDisk(QStringLiteral("雪山"))), QStringLiteral("雪山"),
            QStringLiteral("此文件未标明编码，按 GB18030 和 UTF-8 读出的文字不同，已按 GB18030 读取：“Title = {雪山}”"
                           "（按 UTF-8 读作“Title = {ѩɽ}”）。若文字不对，请不要保存，以免原文件被改写。")},
        {"GB18030 only", AGb.encode(OnDisk(QStringLiteral("长亭外"))), QStringLiteral("长亭外"), QString()},
    };
    // Saved with Ctrl+S over the file, or under another name through 另存为.
    const QString AOtherFile = Dir.filePath(QStringLiteral("other.nbxabc"));
    TRkMyUtilsDialogs::SetAnswerer([&AOtherFile](QDialog *ADialog) {
        auto *AFileDialog = qobject_cast<QFileDialog *>(ADialog);
        if (!AFileDialog) return int(QDialog::Rejected);
        AFileDialog->selectFile(AOtherFile);
        return int(QDialog::Accepted);
    });
    for (const bool bSaveAs : {false, true})
        for (const auto &C : Cases) {
            SCOPED_TRACE(std::string(C.Name) + (bSaveAs ? ", saved as another file" : ", saved"));
            const QString AFile = Dir.filePath(QStringLiteral("two.nbxabc"));
            QFile::remove(AOtherFile);
            ASSERT_TRUE(WriteBytes(AFile, C.Bytes));
            ASSERT_TRUE(Form->Operation_OpenFile(AFile));
            EXPECT_EQ(B().GetTitleText(), C.Title);
            EXPECT_EQ(Form->StatusMessage(), C.Note);
            const QString AOpened = Text();
            QTest::keyClick(Form->ScorePanel(), Qt::Key_End, Qt::ControlModifier);
            QTest::keyClick(Form->ScorePanel(), Qt::Key_5);
            EXPECT_NE(Text(), AOpened);
            EXPECT_EQ(Form->StatusMessage(), C.Note);
            if (bSaveAs)
                Form->findChild<QAction *>(QStringLiteral("mnuSaveAs"))->trigger();
            else
                QTest::keyClick(Form->ScorePanel(), Qt::Key_S, Qt::ControlModifier);
            EXPECT_EQ(Form->StatusMessage(), QString());
            QFile ASaved(bSaveAs ? AOtherFile : AFile);
            ASSERT_TRUE(ASaved.open(QIODevice::ReadOnly));
            EXPECT_EQ(ASaved.read(2), QByteArray("\xFF\xFE", 2));
        }
    TRkMyUtilsDialogs::SetAnswerer({});
}

// A comment line holding a paragraph or line separator comes back from open and Ctrl+S, untouched
// by the user, byte for byte: one line, not two.
TEST_F(DocumentLoadStepsTest, OpenAndSaveKeepASeparatorInACommentLine)
{
    for (const char16_t ASeparator : {char16_t(0x2029), char16_t(0x2028)}) {
        SCOPED_TRACE(int(ASeparator));
        const QString AText = ScoreWithFonts(QString(), QStringLiteral("1 2 3 |"))
                                  .replace(QStringLiteral(".Options\r"),
                                      QStringLiteral(".Options\r// 第一段") + QChar(ASeparator) + QStringLiteral("第二段\r"));
        const QString AFile = Write(QStringLiteral("sep.nbxabc"), AText);
        QFile AWritten(AFile);
        ASSERT_TRUE(AWritten.open(QIODevice::ReadOnly));
        const QByteArray ABefore = AWritten.readAll();
        AWritten.close();
        ASSERT_TRUE(Form->Operation_OpenFile(AFile));
        EXPECT_EQ(Text(), AText);
        Form->ABCSynRichEdit()->SetModified(true);
        QTest::keyClick(Form->ScorePanel(), Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(AWritten.open(QIODevice::ReadOnly));
        EXPECT_EQ(AWritten.readAll(), ABefore);
    }
}

} // namespace DocumentLoadStepsTest_cpp
