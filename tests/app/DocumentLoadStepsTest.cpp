// What every load of a document resets or refreshes: the play settings of the score before, the
// floating tool window's special-text buttons in the document's fonts, the message about fonts
// the document names that are not installed; how a score file without a byte-order mark is
// decoded (UTF-8 or GB18030) and when the user is asked which reading to take (only where both are
// plausible texts, the Chinese one offered first, with a way back), on every road that opens a
// file; and characters the text view holds as they are (separators in a comment line).

#include "MyUtils.Dialogs.h"
#include "MyUtils.Windows.h"
#include "Nbx4.App.ScoreFile.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.Templates.h"
#include "Nbx4.Component.PageControlCoreSymbol.h"
#include "Nbx4.Form.FloatTool.h"
#include "Nbx4.Form.QuerySave.h"
#include "Nbx4.Form.StartWork.h"
#include "Nbx4.FormInfo.NewFile.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4.HMI.DialogRunner.h"
#include "Nbx4.Melody.PlayInfo.h"
#include "Nbx4.RecentFilesMenu.h"
#include "Nbx4ChildTestProcess.h"
#include "Nbx4MainWindowTest.h"
#include "Nbx4TextTestSupport.h"
#include "Nbx5.Form.SelectTemplate.h"
#include "Rk.ABCSynRichEdit.h"
#include "Rk.ScorePanel.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QSet>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <functional>

namespace DocumentLoadStepsTest_cpp {

namespace {
const QString cResources = QStringLiteral(NUMBRIX_TEST_DATA "/../../resources/");

QString ScoreWithFonts(const QString &AFonts, const QString &AMelody)
{
    return QStringLiteral("// ************** NBX-ABC File Ver 1.0 (for Numbrix v5.30g) **************\r.Options\r"
                          ".Fonts\r")
        + AFonts + QStringLiteral("\r.Title\rTitle = {送别}\r.Voice\r") + AMelody + QStringLiteral("\r.Words\r");
}

// A score titled ATitle as a file holds it (CR LF line ends), before its encoding.
QString TitledScoreOnDisk(const QString &ATitle)
{
    return ScoreWithFonts(QString(), QStringLiteral("1 2 3 |"))
        .replace(QStringLiteral("{送别}"), u'{' + ATitle + u'}')
        .replace(u'\r', QStringLiteral("\r\n"));
}

bool WriteBytes(const QString &AFileName, const QByteArray &ABytes)
{
    QFile AFile(AFileName);
    return AFile.open(QIODevice::WriteOnly) && AFile.write(ABytes) == ABytes.size();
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
            // The question of a file that reads two ways: the reading offered first, unless a test
            // answers otherwise.
            if (!ARequest.ButtonTexts.isEmpty()) {
                Questions << ARequest;
                if (WhileAsked) WhileAsked();
                return ReadingAnswer;
            }
            return mbrOK;
        });
    }
    // The answer to the question of a file that reads two ways, and the questions asked.
    TRkMessageBoxResult ReadingAnswer = mbrYes;
    QList<TrecRkMessageBoxRequest> Questions;
    // Run while the question of a file that reads two ways waits for its answer.
    std::function<void()> WhileAsked;
    // The messages, without the questions of files that read two ways.
    QStringList MessagesButReadingQuestions() const
    {
        QStringList R;
        for (const QString &M : Messages)
            if (!M.startsWith(QStringLiteral("此文件没有标明文字编码"))) R << M;
        return R;
    }
    QString Write(const QString &AName, const QString &AText)
    {
        const QString AFile = Dir.filePath(AName);
        EXPECT_TRUE(WriteBytes(AFile, Utf16FileBytes(AText)));
        return AFile;
    }
    // AFile (holding AText) opened, the text view shown, its window active and the text view taking
    // keys, in the mode where the text is edited there (F1).
    void OpenForEditingInTheTextView(const QString &AFile, const QString &AText)
    {
        ASSERT_TRUE(Form->Operation_OpenFile(AFile));
        ASSERT_EQ(Text(), AText);
        TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
        Form->PageControl()->setCurrentIndex(1); // the text view's tab
        Form->raise();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        AEdit->setFocus();
        QTest::keyClick(AEdit, Qt::Key_F1);
        ASSERT_FALSE(AEdit->isReadOnly());
    }
    // The recent file whose item is checked, by the item's caption; empty for none.
    QString CheckedRecentFile() const
    {
        const QList<QAction *> AItems = Form->RecentFilesMenu()->actions();
        for (int32_t i = 0; i < AItems.size(); ++i)
            if (AItems[i]->isChecked()) return Form->RecentFilesMenu()->GetFileNameByMenuItemIndex(i);
        return QString();
    }
    // AFile dragged onto the window and dropped there.
    void DropFile(const QString &AFile)
    {
        QMimeData AData;
        AData.setUrls({QUrl::fromLocalFile(AFile)});
        QDragEnterEvent AEnter(QPoint(10, 10), Qt::CopyAction, &AData, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Form.get(), &AEnter);
        QDropEvent ADrop(QPointF(10, 10), Qt::CopyAction, &AData, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Form.get(), &ADrop);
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
        Questions.clear();
        ASSERT_TRUE(Form->Operation_OpenFile(AUtf8));
        // Chinese written as UTF-8 is never asked about.
        EXPECT_EQ(Questions.size(), 0);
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
// are valid UTF-8: where that reading holds what no text holds or words of two scripts, without a
// question; where it is a plausible text too, with one question that offers GB18030 first.
TEST_F(DocumentLoadStepsTest, ScoresInGb18030StillRead)
{
    const struct
    {
        const char16_t *Title;
        qsizetype Questions;
    } Cases[] = {
        {u"长亭外，古道边", 0}, {u"送别", 0}, {u"茉莉花 · 江苏民歌", 0},
        // Bytes that are valid UTF-8 too: Hebrew points and two combining marks after no letter ...
        {u"知之", 0}, {u"泰坦", 0},
        // ... and "ѩɽ", "һҳֽ", "Сë¿", words of two scripts ...
        {u"雪山", 0}, {u"一页纸", 0}, {u"小毛驴", 0},
        // ... but "ɽɫ" and "¥1" may be read as text.
        {u"山色", 1}, {u"楼1", 1},
    };
    for (const auto &C : Cases) {
        const QString AText = ScoreWithFonts(QString(), QStringLiteral("1 2 3 |"))
                                  .replace(QStringLiteral("{送别}"), u'{' + QString::fromUtf16(C.Title) + u'}');
        SCOPED_TRACE(AText.toStdString());
        QStringEncoder AEncoder("GB18030");
        QString AOnDisk = AText;
        AOnDisk.replace(u'\r', QStringLiteral("\r\n"));
        const QByteArray ABytes = AEncoder.encode(AOnDisk);
        ASSERT_FALSE(AEncoder.hasError());
        const QString AFile = Dir.filePath(QStringLiteral("gb.nbxabc"));
        ASSERT_TRUE(WriteBytes(AFile, ABytes));
        Messages.clear();
        Questions.clear();
        ASSERT_TRUE(Form->Operation_OpenFile(AFile));
        EXPECT_TRUE(MessagesButReadingQuestions().isEmpty());
        ASSERT_EQ(Questions.size(), C.Questions);
        for (const TrecRkMessageBoxRequest &Q : Questions)
            EXPECT_EQ(Q.ButtonTexts, QStringList({u"按 GB18030 读取"_qs, u"按 UTF-8 读取"_qs, u"取消"_qs}));
        EXPECT_EQ(Text(), AText);
    }
}

// Which files are asked about: only those whose two readings are both plausible texts of a score.
// UTF-8 titles and songs of other languages read, as GB18030, into rare characters or ideographs
// inside Latin words; songs of Chinese in GB18030 are no UTF-8. A short GB18030 title that is also
// valid UTF-8 is asked about, the Chinese reading offered first: Return (the first answer) opens it
// as written.
TEST_F(DocumentLoadStepsTest, OnlyAFileThatReadsAsTwoPlausibleTextsIsAskedAbout)
{
    const auto Song = [](const QString &ATitle, const QString &AWords) {
        return ScoreWithFonts(QString(), QStringLiteral("1 2 3 4 | 5 6 7 1' |"))
                   .replace(QStringLiteral("{送别}"), u'{' + ATitle + u'}')
            + AWords;
    };
    const auto Several = [&](const QString &ATitle, const QString &ALine1, const QString &ALine2) {
        return Song(ATitle, QStringLiteral("W1@1,1: ") + ALine1 + QStringLiteral("\rW2@1,1: ") + ALine2 + u'\r');
    };
    enum TWritten { wUtf8, wGb18030 };
    const struct
    {
        QString Text;
        TWritten Written;
        qsizetype Questions;
    } Cases[] = {
        {Song(u"Café"_qs, {}), wUtf8, 0}, {Song(u"Ave María"_qs, {}), wUtf8, 0},
        {Song(u"Dvořák 60°"_qs, {}), wUtf8, 0}, {Song(u"Москва"_qs, {}), wUtf8, 0},
        {Song(u"Ελλάδα"_qs, {}), wUtf8, 0}, {Song(u"ひらがな"_qs, {}), wUtf8, 0}, {Song(u"한국어"_qs, {}), wUtf8, 0},
        {Song(u"\U0001F3B5"_qs, {}), wUtf8, 0}, {Song(u"Öğretmen Şarkısı"_qs, {}), wUtf8, 0},
        {Song(u"θɪŋk"_qs, {}), wUtf8, 0}, {Song(u"βɛta"_qs, {}), wUtf8, 0}, {Song(u"/ˈθɪətə/"_qs, {}), wUtf8, 0},
        {Song(u"ㄇㄚˇ ㄇㄚ˙"_qs, {}), wUtf8, 0},
        {Several(u"À la claire fontaine"_qs, u"À la clai- re fon- tai- ne"_qs, u"m'en al- lant pro- me- ner"_qs), wUtf8, 0},
        {Several(u"Калинка"_qs, u"Ка- лин- ка ка- лин- ка"_qs, u"ма- лин- ка мо- я"_qs), wUtf8, 0},
        {Several(u"Σαν σήμερα"_qs, u"Σαν σή- με- ρα"_qs, u"ή- ταν ό- μορ- φη"_qs), wUtf8, 0},
        {Several(u"さくら"_qs, u"さ く ら さ く ら"_qs, u"や よ い の そ ら は"_qs), wUtf8, 0},
        {Several(u"아리랑"_qs, u"아 리 랑 아 리 랑"_qs, u"아 라 리 요"_qs), wUtf8, 0},
        {Several(u"Öğretmenim"_qs, u"Öğ- ret- me- nim"_qs, u"can- ım be- nim"_qs), wUtf8, 0},
        {Several(u"ㄇㄚ ㄇㄚ"_qs, u"ㄇㄚˇ ㄇㄚ˙"_qs, u"ㄋㄧˇ ㄏㄠˇ"_qs), wUtf8, 0},
        {Several(u"送别"_qs, u"长 亭 外 古 道 边"_qs, u"芳 草 碧 连 天"_qs), wGb18030, 0},
        {Several(u"茉莉花"_qs, u"好 一 朵 美 丽 的 茉 莉 花"_qs, u"芬 芳 美 丽 满 枝 桠"_qs), wGb18030, 0},
        {Song(u"山色"_qs, {}), wGb18030, 1}, {Song(u"专注"_qs, {}), wGb18030, 1}, {Song(u"雪山"_qs, {}), wGb18030, 0},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Text.toStdString());
        QString AOnDisk = C.Text;
        AOnDisk.replace(u'\r', QStringLiteral("\r\n"));
        QStringEncoder AGb("GB18030");
        const QByteArray ABytes = C.Written == wUtf8 ? AOnDisk.toUtf8() : QByteArray(AGb.encode(AOnDisk));
        const QString AFile = Dir.filePath(QStringLiteral("asked.nbxabc"));
        ASSERT_TRUE(WriteBytes(AFile, ABytes));
        Questions.clear();
        ASSERT_TRUE(Form->Operation_OpenFile(AFile));
        ASSERT_EQ(Questions.size(), C.Questions);
        if (C.Questions > 0) EXPECT_EQ(Questions[0].ButtonTexts.value(0), u"按 GB18030 读取"_qs);
        EXPECT_EQ(Text(), C.Text);
    }
}

// A file whose two readings are both plausible: opening it asks which reading to take, quoting the
// first differing line both ways, and the file opens as chosen; Ctrl+S writes the chosen text.
// Nothing is asked for a file that reads one way only, or one way plausibly.
TEST_F(DocumentLoadStepsTest, AFileThatReadsTwoWaysOpensAsTheUserChooses)
{
    const auto &OnDisk = TitledScoreOnDisk;
    QStringEncoder AGb("GB18030");
    const struct
    {
        const char *Name;
        QByteArray Bytes;
        TRkMessageBoxResult Answer;
        QString Title;
        QString Question; // empty: none
    } Cases[] = {
        {"zhuyin in UTF-8", OnDisk(QStringLiteral("ㄇㄚˇ")).toUtf8(), mbrYes, QStringLiteral("ㄇㄚˇ"), QString()},
        {"GB18030 that is UTF-8 too", AGb.encode(OnDisk(QStringLiteral("楼1"))), mbrYes, QStringLiteral("楼1"),
            QStringLiteral("按 GB18030 读作：“Title = {楼1}”\r\n按 UTF-8 读作：“Title = {¥1}”")},
        // The user takes the reading offered second.
        {"山色 in GB18030, read as UTF-8", AGb.encode(OnDisk(QStringLiteral("山色"))), mbrNo, QStringLiteral("ɽɫ"),
            QStringLiteral("按 GB18030 读作：“Title = {山色}”\r\n按 UTF-8 读作：“Title = {ɽɫ}”")},
        {"GB18030 only", AGb.encode(OnDisk(QStringLiteral("长亭外"))), mbrYes, QStringLiteral("长亭外"), QString()},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Name);
        const QString AFile = Dir.filePath(QStringLiteral("two.nbxabc"));
        ASSERT_TRUE(WriteBytes(AFile, C.Bytes));
        Messages.clear();
        Questions.clear();
        ReadingAnswer = C.Answer;
        ASSERT_TRUE(Form->Operation_OpenFile(AFile));
        ReadingAnswer = mbrYes;
        EXPECT_EQ(B().GetTitleText(), C.Title);
        EXPECT_EQ(MessagesButReadingQuestions(), QStringList());
        if (C.Question.isEmpty()) {
            EXPECT_TRUE(Questions.isEmpty());
        } else {
            ASSERT_EQ(Questions.size(), 1);
            EXPECT_TRUE(Questions[0].Text.startsWith(QStringLiteral("此文件没有标明文字编码")));
            EXPECT_TRUE(Questions[0].Text.contains(QDir::toNativeSeparators(AFile)));
            EXPECT_TRUE(Questions[0].Text.endsWith(C.Question)) << Questions[0].Text.toStdString();
            EXPECT_EQ(Questions[0].ButtonTexts, QStringList({u"按 GB18030 读取"_qs, u"按 UTF-8 读取"_qs, u"取消"_qs}));
        }
        EXPECT_EQ(Form->StatusMessage(), QString());
        const QString AOpened = Text();
        Form->ABCSynRichEdit()->SetModified(true);
        QTest::keyClick(Form->ScorePanel(), Qt::Key_S, Qt::ControlModifier);
        QFile ASaved(AFile);
        ASSERT_TRUE(ASaved.open(QIODevice::ReadOnly));
        EXPECT_EQ(ASaved.readAll(), Utf16FileBytes(AOpened));
        EXPECT_TRUE(AOpened.contains(u'{' + C.Title + u'}'));
    }
}

// Every road that opens a file for the user asks the question of a file that reads two ways. 取消
// (as Esc and closing the box answer) opens nothing: the open document keeps its text, its name and
// its modified flag; the first answer opens the file in its Chinese reading.
TEST_F(DocumentLoadStepsTest, EveryRoadThatOpensAFileAsksAndCancelKeepsTheOpenDocument)
{
    QStringEncoder AGb("GB18030");
    const QString AFile = Dir.filePath(QStringLiteral("山色.nbxabc"));
    ASSERT_TRUE(WriteBytes(AFile,
        AGb.encode(ScoreWithFonts(QStringLiteral("Lyric = DejaVu Serif, 4.00"), QStringLiteral("1 2 3 |"))
                       .replace(QStringLiteral("{送别}"), QStringLiteral("{山色}"))
                       .replace(u'\r', QStringLiteral("\r\n")))));
    const QString AOpenText = ScoreWithFonts(QString(), QStringLiteral("5 6 7 |"));
    const QString AOpen = Write(QStringLiteral("open.nbxabc"), AOpenText);
    // The save question of the modified document is answered "no save".
    TNbx4HMICommon::SetModalAnswerer([](QDialog *) { return int(mrQuerySave_NoSave); });
    const auto NewFile = [&](int32_t AChoice) {
        TrecNbx4FormInfo_NewFile AInfo;
        AInfo.Choice = AChoice;
        (AChoice == TrecNbx4FormInfo_NewFile::ChoiceTemplate ? AInfo.Template_FileName : AInfo.Another_FileName) = AFile;
        return Form->Operation_NewFile(AInfo);
    };
    const struct
    {
        const char *Name;
        std::function<void()> Road;
        QString Name_; // the document's name after the first answer
        QString Title; // its title; empty: the open document with the template applied
    } Roads[] = {
        {"open", [&] { Form->Operation_OpenFile(AFile); }, AFile, u"山色"_qs},
        {"recent file",
            [&] {
                Form->OnRecentFilesItemClick(Form->RecentFilesMenu()->GetIndexByFileName(
                    QDir::toNativeSeparators(QFileInfo(AFile).absoluteFilePath())));
            },
            AFile, u"山色"_qs},
        {"dropped file", [&] { DropFile(AFile); }, AFile, u"山色"_qs},
        {"file on the clipboard",
            [&] {
                auto *AData = new QMimeData;
                AData->setUrls({QUrl::fromLocalFile(AFile)});
                QApplication::clipboard()->setMimeData(AData);
                Form->mnuOpenFileFromWindowsClipboardClick();
            },
            AFile, u"山色"_qs},
        {"new document from a template", [&] { NewFile(TrecNbx4FormInfo_NewFile::ChoiceTemplate); }, QString(),
            u"山色"_qs},
        // Its settings and nothing else: the title is cleared.
        {"new document from another file", [&] { NewFile(TrecNbx4FormInfo_NewFile::ChoiceAnother); }, QString(),
            u"-"_qs},
        {"template applied", [&] { Form->ApplyTemplate(AFile); }, AOpen, QString()},
    };
    Form->RecentFiles_Add(AFile);
    for (const auto &R : Roads) {
        SCOPED_TRACE(R.Name);
        ASSERT_TRUE(Form->Operation_OpenFile(AOpen));
        Form->ABCSynRichEdit()->SetModified(true);
        Questions.clear();
        ReadingAnswer = mbrCancel;
        R.Road();
        ASSERT_EQ(Questions.size(), 1);
        EXPECT_EQ(Text(), AOpenText);
        EXPECT_EQ(Form->FileNameOpened(), QFileInfo(AOpen).absoluteFilePath());
        EXPECT_TRUE(Form->ABCSynRichEdit()->IsModified());
        EXPECT_EQ(CheckedRecentFile(), QDir::toNativeSeparators(QFileInfo(AOpen).absoluteFilePath()));

        Questions.clear();
        ReadingAnswer = mbrYes;
        R.Road();
        ASSERT_EQ(Questions.size(), 1);
        EXPECT_TRUE(Questions[0].Text.contains(QStringLiteral("按 GB18030 读作：“Title = {山色}”")));
        EXPECT_EQ(Form->FileNameOpened(), R.Name_.isEmpty() ? QString() : QFileInfo(R.Name_).absoluteFilePath());
        EXPECT_TRUE(Text().contains(u"Lyric = DejaVu Serif, 4.00"_qs)) << Text().toStdString();
        if (R.Title.isEmpty())
            EXPECT_TRUE(Text().contains(u"5 6 7 |"_qs));
        else
            EXPECT_EQ(B().GetTitleText(), R.Title == u"-"_qs ? QString() : R.Title);
    }
    TNbx4HMICommon::SetModalAnswerer({});
    // The file named on the command line of a start.
    Questions.clear();
    ReadingAnswer = mbrYes;
    TFormNbx4Main AStarted(QStringList {AFile});
    AStarted.FormActivate();
    ASSERT_EQ(Questions.size(), 1);
    EXPECT_EQ(AStarted.FileNameOpened(), QFileInfo(AFile).absoluteFilePath());
    EXPECT_EQ(AStarted.GetSimpleBuffer()->GetTitleText(), u"山色"_qs);
}

// A file is read once: the reading the user chooses is the one the question showed, also when the
// file changes on disk while the question waits (opened and as a new document from a template). A
// UTF-8 title whose other reading is common ideographs offers its UTF-8 reading first.
TEST_F(DocumentLoadStepsTest, TheReadingChosenIsTheOneTheQuestionShowed)
{
    const auto &OnDisk = TitledScoreOnDisk;
    QStringEncoder AGb("GB18030");
    const QString AFile = Dir.filePath(QStringLiteral("once.nbxabc"));
    const struct
    {
        const char *Name;
        std::function<bool()> Road;
    } Roads[] = {
        {"open", [&] { return Form->Operation_OpenFile(AFile); }},
        {"template", [&] { return Form->LoadFile(QString(), AFile, true); }},
    };
    const struct
    {
        QByteArray Bytes;
        TRkMessageBoxResult Answer;
        QString FirstButton;
        QString Title;
    } Cases[] = {
        {AGb.encode(OnDisk(QStringLiteral("山色"))), mbrNo, u"按 GB18030 读取"_qs, u"ɽɫ"_qs},
        {OnDisk(QStringLiteral("мама")).toUtf8(), mbrYes, u"按 UTF-8 读取"_qs, u"мама"_qs},
    };
    for (const auto &R : Roads)
        for (const auto &C : Cases) {
            SCOPED_TRACE(std::string(R.Name) + ", " + C.Title.toStdString());
            ASSERT_TRUE(WriteBytes(AFile, C.Bytes));
            Questions.clear();
            ReadingAnswer = C.Answer;
            WhileAsked = [&] { ASSERT_TRUE(WriteBytes(AFile, Utf16FileBytes(OnDisk(u"另一首"_qs).replace(u"\r\n"_qs, u"\r"_qs)))); };
            EXPECT_TRUE(R.Road());
            WhileAsked = {};
            ReadingAnswer = mbrYes;
            ASSERT_EQ(Questions.size(), 1);
            EXPECT_EQ(Questions[0].ButtonTexts.value(0), C.FirstButton);
            EXPECT_EQ(B().GetTitleText(), C.Title);
        }
}

// A recent file clicked through its menu item, then 取消 at the question of its reading or at the
// save question of the open document: only the open document's item is checked (the items are
// checkable, and the one clicked is checked as it is clicked).
TEST_F(DocumentLoadStepsTest, ACancelledRecentFileLeavesOnlyTheOpenDocumentsItemChecked)
{
    QStringEncoder AGb("GB18030");
    const QString AAsked = Dir.filePath(QStringLiteral("山色.nbxabc"));
    ASSERT_TRUE(WriteBytes(AAsked,
        AGb.encode(ScoreWithFonts(QString(), QStringLiteral("1 2 3 |"))
                       .replace(QStringLiteral("{送别}"), QStringLiteral("{山色}"))
                       .replace(u'\r', QStringLiteral("\r\n")))));
    const QString AOpen = Write(QStringLiteral("open.nbxabc"), ScoreWithFonts(QString(), QStringLiteral("5 6 7 |")));
    Form->RecentFiles_Add(AAsked);
    const auto CheckedItems = [&] {
        QStringList AChecked;
        const QList<QAction *> AItems = Form->RecentFilesMenu()->actions();
        for (int32_t i = 0; i < AItems.size(); ++i)
            if (AItems[i]->isChecked()) AChecked << Form->RecentFilesMenu()->GetFileNameByMenuItemIndex(i);
        return AChecked;
    };
    const struct
    {
        const char *Name;
        bool bModified; // the open document: its save question is cancelled
        TRkMessageBoxResult ReadingAnswer;
    } Cases[] = {
        {"the reading question", false, mbrCancel},
        {"the save question", true, mbrYes},
    };
    TNbx4HMICommon::SetModalAnswerer([](QDialog *) { return int(mrQuerySave_Cancel); });
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Name);
        ASSERT_TRUE(Form->Operation_OpenFile(AOpen));
        Form->ABCSynRichEdit()->SetModified(C.bModified);
        const QString AOpenItem = QDir::toNativeSeparators(QFileInfo(AOpen).absoluteFilePath());
        ASSERT_EQ(CheckedItems(), QStringList {AOpenItem});
        const qsizetype AIndex = Form->RecentFilesMenu()->GetIndexByFileName(
            QDir::toNativeSeparators(QFileInfo(AAsked).absoluteFilePath()));
        ASSERT_GE(AIndex, 0);
        Questions.clear();
        ReadingAnswer = C.ReadingAnswer;
        Form->RecentFilesMenu()->actions().at(AIndex)->trigger();
        // The item's click reaches the window queued, as from the menu.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        ReadingAnswer = mbrYes;
        EXPECT_EQ(Questions.size(), C.bModified ? 0 : 1);
        EXPECT_EQ(Form->FileNameOpened(), QFileInfo(AOpen).absoluteFilePath());
        EXPECT_EQ(CheckedItems(), QStringList {AOpenItem});
    }
    TNbx4HMICommon::SetModalAnswerer({});
}

// The question of a file that reads two ways, as the real message box shows it on the open road with
// a long file name, on a screen of 1,280 x 800 under a window manager: the framed box lies on the
// screen, its text and its three answers are shown whole. Esc opens nothing; the button "按 GB18030
// 读取" opens the file in its Chinese reading. The test runs itself again in a child process on a
// virtual display of that size with openbox, both started here; it is skipped only where they are
// not installed. A box that never comes or never fits is closed, so that no path waits.
TEST_F(DocumentLoadStepsTest, TheQuestionOfAFileThatReadsTwoWaysIsShownWhole)
{
    if (qEnvironmentVariable("NUMBRIX_TEST_READINGS_BOX").isEmpty()) {
        const QString AXvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
        const QString AWm = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (AXvfbRun.isEmpty() || AWm.isEmpty())
            GTEST_SKIP() << "no virtual display or window manager can be started: xvfb-run or openbox is not installed";
        Nbx4RunTestOnVirtualDisplay("DocumentLoadStepsTest.TheQuestionOfAFileThatReadsTwoWaysIsShownWhole",
            "NUMBRIX_TEST_READINGS_BOX", "1280x800", AWm);
        return;
    }
    const QRect AScreen = QGuiApplication::primaryScreen()->geometry();
    ASSERT_EQ(AScreen.size(), QSize(1280, 800));
    const QString AFile = Dir.filePath(QString(60, u'长') + QStringLiteral(".nbxabc"));
    QStringEncoder AGb("GB18030");
    ASSERT_TRUE(WriteBytes(AFile,
        AGb.encode(ScoreWithFonts(QString(), QStringLiteral("1 2 3 |")).replace(QStringLiteral("{送别}"), QStringLiteral("{山色}")))));
    const QString AOpenText = ScoreWithFonts(QString(), QStringLiteral("5 6 7 |"));
    const QString AOpen = Write(QStringLiteral("open.nbxabc"), AOpenText);
    ASSERT_TRUE(Form->Operation_OpenFile(AOpen));
    TRkMyUtilsWindows::SetMessageBoxAnswerer({});

    // Waits for the box to be shown and framed, looks at it and answers it (AAnswer: a key, or 0 for
    // the first button); after 20 s whatever modal window is up is closed.
    struct TSeen
    {
        bool bShown = false;
        QRect Frame;
        QString Text;
        QStringList CutParts; // what is not shown whole
        QStringList Buttons;
    };
    const auto AnswerTheBox = [&](int AKey, TSeen &ASeen) {
        auto *ATimer = new QTimer(Form.get());
        QElapsedTimer AClock;
        AClock.start();
        QObject::connect(ATimer, &QTimer::timeout, [&, ATimer, AKey, AClock] {
            auto *ABox = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            const bool bLate = AClock.elapsed() > 20000;
            if (!ABox || (ABox->frameGeometry().size() == ABox->size() && !bLate)) {
                if (bLate) {
                    if (QWidget *AModal = QApplication::activeModalWidget()) AModal->close();
                    ATimer->deleteLater();
                }
                return;
            }
            ATimer->stop();
            ATimer->deleteLater();
            ASeen.bShown = true;
            ASeen.Frame = ABox->frameGeometry();
            ASeen.Text = ABox->text();
            if (auto *ALabel = ABox->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
                if (ALabel->height() < ALabel->heightForWidth(ALabel->width())) ASeen.CutParts << QStringLiteral("text height");
                if (!ABox->rect().contains(QRect(ALabel->mapTo(ABox, QPoint(0, 0)), ALabel->size())))
                    ASeen.CutParts << QStringLiteral("text outside the box");
            } else
                ASeen.CutParts << QStringLiteral("no text label");
            for (QAbstractButton *AButton : ABox->buttons())
                if (AButton->width() < AButton->sizeHint().width()) ASeen.CutParts << AButton->text();
            ASeen.Buttons.clear();
            for (QAbstractButton *AButton : ABox->buttons()) ASeen.Buttons << AButton->text();
            if (AKey != 0) {
                QTest::keyClick(ABox, Qt::Key(AKey));
                return;
            }
            for (QAbstractButton *AButton : ABox->buttons())
                if (AButton->text() == QStringLiteral("按 GB18030 读取")) return AButton->click();
            ABox->close();
        });
        ATimer->start(50);
    };

    TSeen AEsc;
    AnswerTheBox(Qt::Key_Escape, AEsc);
    EXPECT_FALSE(Form->Operation_OpenFile(AFile));
    ASSERT_TRUE(AEsc.bShown);
    EXPECT_EQ(Text(), AOpenText);
    EXPECT_EQ(Form->FileNameOpened(), QFileInfo(AOpen).absoluteFilePath());

    TSeen AFirst;
    AnswerTheBox(0, AFirst);
    ASSERT_TRUE(Form->Operation_OpenFile(AFile));
    ASSERT_TRUE(AFirst.bShown);
    EXPECT_TRUE(AFirst.Text.startsWith(QStringLiteral("此文件没有标明文字编码"))) << AFirst.Text.toStdString();
    EXPECT_TRUE(AScreen.contains(AFirst.Frame)) << AFirst.Frame.x() << "," << AFirst.Frame.y() << " "
                                                << AFirst.Frame.width() << "x" << AFirst.Frame.height();
    EXPECT_EQ(AFirst.CutParts, QStringList());
    AFirst.Buttons.sort();
    EXPECT_EQ(AFirst.Buttons, QStringList({u"取消"_qs, u"按 GB18030 读取"_qs, u"按 UTF-8 读取"_qs}));
    EXPECT_EQ(B().GetTitleText(), QStringLiteral("山色"));
}

// While a load asks the user something (which reading of a file to take, whether to save the open
// document) or says why it opens nothing (a file over the size limit, a template without a score),
// the page view shows the open document as it was, on the window's own roads that open a file: the
// open command, a recent file's item, the start window, a dropped file, a new document from a
// template, a template applied. After the answer that opens nothing it still does.
TEST_F(DocumentLoadStepsTest, ThePageShowsTheOpenDocumentWhileALoadAsks)
{
    QStringEncoder AGb("GB18030");
    const QString ATwoWays = Dir.filePath(QStringLiteral("楼1.nbxabc"));
    ASSERT_TRUE(WriteBytes(ATwoWays, AGb.encode(TitledScoreOnDisk(QStringLiteral("楼1")))));
    const QString ATooLarge = Dir.filePath(QStringLiteral("large.nbxabc"));
    {
        QFile AFile(ATooLarge);
        ASSERT_TRUE(AFile.open(QIODevice::WriteOnly));
        ASSERT_TRUE(AFile.resize(ScoreFile_MaxBytes + 1));
    }
    const QString ANoScore = Write(QStringLiteral("none.nbxabc"), QStringLiteral("只是一行字"));
    const QString AOpenText = ScoreWithFonts(QString(), QStringLiteral("5 6 7 1 | 2 3 4 5 | 6 7 1 2 |").repeated(12));
    const QString AOpen = Write(QStringLiteral("open.nbxabc"), AOpenText);

    // The page view as the user sees it once the paints due are done, the blinking caret painted over.
    const auto PageView = [this] {
        QApplication::processEvents();
        TRkScorePanel *APanel = Form->ScorePanel();
        QImage AView = APanel->PaintBox->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QPainter APainter(&AView);
        APainter.fillRect(APanel->GetCaretDeviceRect().adjusted(-1, -1, 1, 1), Qt::white);
        return AView;
    };
    const auto Ink = [](const QImage &AView) {
        int32_t ACount = 0;
        for (int32_t y = 0; y < AView.height(); ++y)
            for (int32_t x = 0; x < AView.width(); ++x) ACount += qGray(AView.pixel(x, y)) < 128;
        return ACount;
    };
    // Every box and form the load shows, shown as the program shows it, with the page view painted
    // while it waits; then answered so that nothing opens: 取消 where the box has it (the warning before
    // a template is applied goes on to the template), else its one button.
    struct TAsked
    {
        QString Said;
        QImage View;
    };
    QList<TAsked> AAsked;
    TRkMyUtilsWindows::SetMessageBoxAnswerer({});
    QTimer AWatch;
    QObject::connect(&AWatch, &QTimer::timeout, [&] {
        auto *ADialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!ADialog || !ADialog->isVisible() || ADialog->property("Asked").toBool()) return;
        ADialog->setProperty("Asked", true);
        // The start window's road: its link to open a document.
        if (auto *AStart = qobject_cast<TNbx4FormStartWork *>(ADialog))
            return QTest::mouseClick(AStart->lblOpenFile, Qt::LeftButton, Qt::NoModifier, QPoint(4, AStart->lblOpenFile->height() / 2));
        auto *ABox = qobject_cast<QMessageBox *>(ADialog);
        auto *AQuerySave = qobject_cast<TNbx4FormQuerySave *>(ADialog);
        const QString ASaid = ABox ? ABox->text() : AQuerySave ? AQuerySave->lblText->text() : ADialog->objectName();
        AAsked << TAsked {ASaid, PageView()};
        const QString AAnswer = ASaid.startsWith(QStringLiteral("此功能将会保留")) ? QStringLiteral("确定") : QStringLiteral("取消");
        const QList<QAbstractButton *> AButtons = ADialog->findChildren<QAbstractButton *>();
        for (QAbstractButton *AButton : AButtons)
            if (AButton->text() == AAnswer) return AButton->click();
        if (AButtons.size() == 1) return AButtons.first()->click();
        ADialog->reject();
    });
    AWatch.start(20);
    QString AChosen; // the file the road is given
    TRkMyUtilsDialogs::SetAnswerer([&](QDialog *ADialog) {
        auto *AFileDialog = qobject_cast<QFileDialog *>(ADialog);
        if (!AFileDialog) return int(QDialog::Rejected);
        AFileDialog->selectFile(AChosen);
        return int(QDialog::Accepted);
    });
    Nbx4SetDialogRunner<TrecNbx5FormInfo_SelectTemplate>([&](TrecNbx5FormInfo_SelectTemplate &AInfo) {
        AInfo.FileName = AChosen;
        return true;
    });
    const auto AAnswerersBack = qScopeGuard([] {
        TRkMyUtilsDialogs::SetAnswerer({});
        Nbx4SetDialogRunner<TrecNbx5FormInfo_SelectTemplate>({});
    });
    const auto Command = [this](const char *AName) {
        return [this, AName] { Form->FindAction(QString::fromLatin1(AName))->trigger(); };
    };
    Form->RecentFiles_Add(ATwoWays);
    Form->RecentFiles_Add(ATooLarge);
    const auto Recent = [&] {
        Form->RecentFilesMenu()
            ->actions()
            .at(Form->RecentFilesMenu()->GetIndexByFileName(QDir::toNativeSeparators(QFileInfo(AChosen).absoluteFilePath())))
            ->trigger();
        // The item's click reaches the window queued, as from the menu.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    };
    const auto Dropped = [&] { DropFile(AChosen); };
    const std::function<void()> AOpenCommand = Command("mnuOpen"), AFromTemplate = Command("mnuNewFromTemplate");
    const QString AReading = QStringLiteral("此文件没有标明文字编码"), ATooLargeSaid = QStringLiteral("打开文件失败!");
    const struct
    {
        const char *Name;
        std::function<void()> Road;
        QString File;
        bool bModified; // the open document: the save question comes first
        QString Said; // the beginning of what the load asked or said
    } Cases[] = {
        {"reading, open command", AOpenCommand, ATwoWays, false, AReading},
        {"reading, recent file", Recent, ATwoWays, false, AReading},
        {"reading, start window", Command("mnuStartWorkWindow"), ATwoWays, false, AReading},
        {"reading, dropped file", Dropped, ATwoWays, false, AReading},
        {"reading, new from a template", AFromTemplate, ATwoWays, false, AReading},
        {"reading, template applied", Command("mnuApplyTemplate"), ATwoWays, false, AReading},
        {"save question, open command", AOpenCommand, ATwoWays, true, QStringLiteral("文件已修改")},
        {"save question, recent file", Recent, ATwoWays, true, QStringLiteral("文件已修改")},
        {"too large, open command", AOpenCommand, ATooLarge, false, ATooLargeSaid},
        {"too large, recent file", Recent, ATooLarge, false, ATooLargeSaid},
        {"too large, new from a template", AFromTemplate, ATooLarge, false, ATooLargeSaid},
        {"no score, new from a template", AFromTemplate, ANoScore, false, QStringLiteral("新建文档失败！")},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Name);
        AChosen = C.File;
        Form->ABCSynRichEdit()->SetModified(false);
        ASSERT_TRUE(Form->Operation_OpenFile(AOpen));
        Form->ABCSynRichEdit()->SetModified(C.bModified);
        const QImage ABefore = PageView();
        ASSERT_GT(Ink(ABefore), 0);
        AAsked.clear();
        C.Road();
        ASSERT_FALSE(AAsked.isEmpty());
        EXPECT_TRUE(std::any_of(AAsked.begin(), AAsked.end(), [&](const TAsked &A) { return A.Said.startsWith(C.Said); }))
            << AAsked.first().Said.toStdString();
        for (const TAsked &A : AAsked)
            EXPECT_TRUE(A.View == ABefore) << "while shown: " << A.Said.section(u'\r', 0, 0).toStdString() << ": ink "
                                           << Ink(A.View) << " of " << Ink(ABefore);
        EXPECT_EQ(Text(), AOpenText);
        EXPECT_TRUE(PageView() == ABefore) << "after: ink " << Ink(PageView()) << " of " << Ink(ABefore);
    }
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

// Characters the text document holds behind a stand-in (here a paragraph separator in a comment)
// leave the text view as they are and come in as they are, on the text view's own keys (Ctrl+C, V
// and X are the main menu's there): Ctrl+Insert and Shift+Delete put the real character on the
// clipboard, Shift+Insert and a drop put it back as one character of one line; text pasted or typed right after a stand-in, and a U+FDD2 the file
// itself holds, stay as they are. Ctrl+S writes every one of them.
TEST_F(DocumentLoadStepsTest, HeldCharactersLeaveAndEnterTheTextViewAsTheyAre)
{
    const QChar ASep(0x2029), AOwn(0xFDD2);
    const QString AHeld = u"甲"_qs + ASep + u"乙"_qs, AOwnText = u"丙"_qs + AOwn + u"丁"_qs;
    QString AText = ScoreWithFonts(QString(), QStringLiteral("1 2 3 |"))
                        .replace(u".Options\r"_qs, u".Options\r// "_qs + AHeld + u"\r// "_qs + AOwnText + u"\r"_qs);
    const QString AFile = Write(QStringLiteral("held.nbxabc"), AText);
    ASSERT_NO_FATAL_FAILURE(OpenForEditingInTheTextView(AFile, AText));
    TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
    const auto Select = [&](const QString &APart, int32_t AFrom = 0) {
        const int32_t AAt = int32_t(Text().indexOf(APart, AFrom));
        AEdit->SetSelection(TRkRange::Create(AAt, int32_t(APart.size())));
        return AAt;
    };
    const auto Caret = [&](int32_t APos) { AEdit->SetSelection(TRkRange::Create(APos, 0)); };
    QClipboard *AClipboard = QApplication::clipboard();

    // Copied and pasted at the end of the next comment line, each way.
    Select(AHeld);
    QTest::keyClick(AEdit, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(AClipboard->text().toStdU16String(), AHeld.toStdU16String());
    int32_t AEnd = Select(AOwnText) + int32_t(AOwnText.size());
    Caret(AEnd);
    QTest::keyClick(AEdit, Qt::Key_Insert, Qt::ShiftModifier);
    AText.insert(AEnd, AHeld);
    EXPECT_EQ(Text().toStdU16String(), AText.toStdU16String());
    Caret(AEnd);
    QTest::keyClick(AEdit, Qt::Key_Insert, Qt::ShiftModifier);
    AText.insert(AEnd, AHeld);
    EXPECT_EQ(Text().toStdU16String(), AText.toStdU16String());

    // The file's own U+FDD2, copied with Ctrl+Insert, pasted right after a stand-in; a U+FDD2 and a
    // letter typed there.
    Select(AOwnText);
    QTest::keyClick(AEdit, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(AClipboard->text().toStdU16String(), AOwnText.toStdU16String());
    const int32_t AAfterSep = int32_t(AText.indexOf(ASep)) + 1;
    Caret(AAfterSep);
    QTest::keyClick(AEdit, Qt::Key_Insert, Qt::ShiftModifier);
    AText.insert(AAfterSep, AOwnText);
    Caret(AAfterSep);
    QTest::sendKeyEvent(QTest::Click, AEdit, Qt::Key_unknown, QString(AOwn), Qt::NoModifier);
    QTest::keyClick(AEdit, Qt::Key_X);
    AText.insert(AAfterSep, QString(AOwn) + u'x');
    EXPECT_EQ(Text().toStdU16String(), AText.toStdU16String());

    // Cut and pasted at the start of the melody line.
    const int32_t ACutAt = Select(AHeld);
    QTest::keyClick(AEdit, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(AClipboard->text().toStdU16String(), AHeld.toStdU16String());
    AText.remove(ACutAt, AHeld.size());
    const int32_t AMelody = int32_t(AText.indexOf(u"1 2 3 |"_qs));
    Caret(AMelody);
    QTest::keyClick(AEdit, Qt::Key_Insert, Qt::ShiftModifier);
    AText.insert(AMelody, AHeld);
    EXPECT_EQ(Text().toStdU16String(), AText.toStdU16String());

    // Dropped from outside at the end of the melody line.
    const int32_t ADropAt = int32_t(AText.indexOf(u"3 |"_qs)) + 3;
    QTextCursor ADropCursor(AEdit->document());
    ADropCursor.setPosition(ADropAt);
    const QPoint APoint = AEdit->cursorRect(ADropCursor).center();
    QMimeData ADragged;
    ADragged.setText(u" // 戊"_qs + ASep + u"己"_qs);
    QDragEnterEvent AEnter(APoint, Qt::CopyAction, &ADragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(AEdit->viewport(), &AEnter);
    QDragMoveEvent AMove(APoint, Qt::CopyAction, &ADragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(AEdit->viewport(), &AMove);
    QDropEvent ADrop(QPointF(APoint), Qt::CopyAction, &ADragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(AEdit->viewport(), &ADrop);
    AText.insert(ADropAt, ADragged.text());
    EXPECT_EQ(Text().toStdU16String(), AText.toStdU16String());
    EXPECT_EQ(AEdit->GetLineCount(), int32_t(AText.count(u'\r')));

    QTest::keyClick(AEdit, Qt::Key_S, Qt::ControlModifier);
    QFile ASaved(AFile);
    ASSERT_TRUE(ASaved.open(QIODevice::ReadOnly));
    EXPECT_EQ(ASaved.readAll(), Utf16FileBytes(AText));
}

namespace {
// What the text view's viewport was sent while the pointer worked on it: the kinds of event, and
// where the last drag move stood.
class TViewportEventsSeen : public QObject
{
public:
    QSet<QEvent::Type> Types;
    QPoint LastDragMove {-1, -1};
    bool eventFilter(QObject *, QEvent *AEvent) override
    {
        Types.insert(AEvent->type());
        if (AEvent->type() == QEvent::DragMove) LastDragMove = static_cast<QDragMoveEvent *>(AEvent)->position().toPoint();
        return false;
    }
};
} // namespace

// A selection holding a paragraph separator (kept behind a stand-in) dragged with the real pointer
// inside the text view: pressed on the selection, moved, released at the end of the next comment
// line. The text moves there with its real character, and Ctrl+S writes that character. A drag runs
// its own loop on the window system's pointer events, which only a real display gives: the test
// runs itself again in a child process on a virtual display and moves the pointer there with
// xdotool (scripts/setup.sh installs both); it is skipped only where they are not installed.
TEST_F(DocumentLoadStepsTest, ASelectionDraggedWithThePointerInsideTheTextViewKeepsItsHeldCharacters)
{
    const QString AXdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (qEnvironmentVariable("NUMBRIX_TEST_DRAG").isEmpty()) {
        const QString AXvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
        if (AXvfbRun.isEmpty() || AXdotool.isEmpty())
            GTEST_SKIP() << "no real drag can be made: xvfb-run (a virtual display) or xdotool (the pointer) is not installed";
        Nbx4RunTestOnVirtualDisplay(
            "DocumentLoadStepsTest.ASelectionDraggedWithThePointerInsideTheTextViewKeepsItsHeldCharacters",
            "NUMBRIX_TEST_DRAG", "1280x1024");
        return;
    }
    ASSERT_FALSE(AXdotool.isEmpty());
    const QChar ASep(0x2029);
    const QString AHeld = u"甲"_qs + ASep + u"乙"_qs, AOther = u"// 丙丁"_qs;
    QString AText = ScoreWithFonts(QString(), QStringLiteral("1 2 3 |"))
                        .replace(u".Options\r"_qs, u".Options\r// "_qs + AHeld + u"\r"_qs + AOther + u"\r"_qs);
    const QString AFile = Write(QStringLiteral("dragged.nbxabc"), AText);
    ASSERT_NO_FATAL_FAILURE(OpenForEditingInTheTextView(AFile, AText));
    TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();

    const int32_t AFrom = int32_t(AText.indexOf(AHeld));
    AEdit->SetSelection(TRkRange::Create(AFrom, int32_t(AHeld.size())));
    QWidget *AViewport = AEdit->viewport();
    const auto PointAt = [&](int32_t APos) {
        QTextCursor C(AEdit->document());
        C.setPosition(APos);
        return AEdit->cursorRect(C);
    };
    // Pressed in the middle of the selection's first character; released right of the end of the
    // next line.
    const int32_t AOtherEnd = int32_t(AText.indexOf(AOther)) + int32_t(AOther.size());
    const QPoint APress((PointAt(AFrom).center().x() + PointAt(AFrom + 1).center().x()) / 2, PointAt(AFrom).center().y());
    const QPoint ADrop = PointAt(AOtherEnd).center() + QPoint(40, 0);
    ASSERT_TRUE(AViewport->rect().contains(APress) && AViewport->rect().contains(ADrop));
    const QPoint APressOnScreen = AViewport->mapToGlobal(APress), ADropOnScreen = AViewport->mapToGlobal(ADrop);
    ASSERT_EQ(QApplication::widgetAt(APressOnScreen), AViewport);
    ASSERT_EQ(QApplication::widgetAt(ADropOnScreen), AViewport);

    TViewportEventsSeen ASeen;
    AViewport->installEventFilter(&ASeen);
    const auto Xdotool = [&](const QStringList &AArgs) { return QProcess::execute(AXdotool, AArgs) == 0; };
    const auto At = [](const QPoint &P) { return QStringList {QString::number(P.x()), QString::number(P.y())}; };
    // Each step of the pointer waits for the window to have seen the step before; the drag's own loop
    // runs this timer too.
    int AStep = 0;
    bool bToolFailed = false;
    QTimer APointer;
    QObject::connect(&APointer, &QTimer::timeout, [&] {
        const auto Do = [&](const QStringList &AArgs) {
            if (!Xdotool(AArgs)) bToolFailed = true;
            ++AStep;
        };
        switch (AStep) {
        case 0: Do(QStringList {QStringLiteral("mousemove")} + At(APressOnScreen)); break;
        case 1:
            if (QCursor::pos() == APressOnScreen) Do({QStringLiteral("mousedown"), QStringLiteral("1")});
            break;
        case 2:
            if (ASeen.Types.contains(QEvent::MouseButtonPress))
                Do(QStringList {QStringLiteral("mousemove")} + At(APressOnScreen + QPoint(0, 3 * QApplication::startDragDistance())));
            break;
        case 3:
            if (ASeen.Types.contains(QEvent::DragEnter)) Do(QStringList {QStringLiteral("mousemove")} + At(ADropOnScreen));
            break;
        case 4:
            if ((ASeen.LastDragMove - ADrop).manhattanLength() <= 2) Do({QStringLiteral("mouseup"), QStringLiteral("1")});
            break;
        default: break;
        }
    });
    APointer.start(20);
    const bool bDropped = QTest::qWaitFor([&] { return bToolFailed || ASeen.Types.contains(QEvent::Drop); }, 60000);
    APointer.stop();
    AViewport->removeEventFilter(&ASeen);
    ASSERT_FALSE(bToolFailed) << "xdotool failed at step " << AStep;
    ASSERT_TRUE(bDropped) << "the drag stopped at step " << AStep;

    // The selection left its line and stands, one line still, at the end of the next one.
    AText.remove(AFrom, AHeld.size());
    AText.insert(AOtherEnd - int32_t(AHeld.size()), AHeld);
    EXPECT_EQ(Text().toStdU16String(), AText.toStdU16String());
    QTest::keyClick(AEdit, Qt::Key_S, Qt::ControlModifier);
    QFile ASaved(AFile);
    ASSERT_TRUE(ASaved.open(QIODevice::ReadOnly));
    EXPECT_EQ(ASaved.readAll(), Utf16FileBytes(AText));
}

} // namespace DocumentLoadStepsTest_cpp
