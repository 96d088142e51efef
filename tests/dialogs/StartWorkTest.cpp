// The start window built for real and driven offscreen: the tips taken from a manual, the rows of
// the recent and demonstration files (places, numbers, missing files, names that look like markup,
// scrolling), the answers of its links and keys, and the achievement pictures. The data folder is a
// temporary folder holding all demonstration pieces but one.

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.Templates.h"
#include "Nbx4.Form.OperatingInstruction.h"
#include "Nbx4.Form.StartWork.h"
#include "Nbx4DialogTestSupport.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace StartWorkTest_cpp {

namespace {

// The demonstration piece left out of the data folder (its number among the pieces).
constexpr int32_t cMissingDemo = 1;

// Checks the start window from its tip parser up to the answers it returns. The fixture resets the
// globals, points the data folder at a temporary directory and fills it with empty demonstration
// files, so a row's state depends only on which files exist there. Row tests build the lists, show
// the window and find labels by object name; answer tests register a callback first and then call
// ExecuteStartWork, which fills in ReturnValue. The parser tests need no window and run without
// the fixture.
class StartWorkTest : public ::testing::Test
{
protected:
    // Created anew for each test; its destructor deletes the folder with the files in it.
    QTemporaryDir Dir;

    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        Nbx4Globals_Reset();
        // Must come before the demonstration names are asked for, as those paths lie in this
        // folder.
        Nbx4Globals().Services.Folders.SetBoth(Dir.path());
        QDir().mkpath(DemoFiles_GetFolder());
        // An index past the last piece gives an empty name, which ends the loop. The left-out
        // piece still has a name, only no file, so it does not stop the loop early.
        for (int32_t n = 0; !DemoFiles_GetFileName(n).isEmpty(); ++n)
            if (n != cMissingDemo) Touch(DemoFiles_GetFileName(n));
    }
    void TearDown() override
    {
        TNbx4HMICommon::SetModalAnswerer({});
        // The generator is a local of the test that sets it, so the pointer must not outlive that
        // test.
        TNbx4FormStartWork::SetTipRandomGenerator(nullptr);
        Nbx4Globals_Reset();
    }

    // Creates the file empty. A failed assertion leaves only this helper: the failure is recorded,
    // but the caller goes on.
    static void Touch(const QString &AFileName)
    {
        QFile AFile(AFileName);
        ASSERT_TRUE(AFile.open(QIODevice::WriteOnly)) << AFileName.toStdString();
    }
    QString FileIn(const QString &AName)
    {
        const QString AFileName = Dir.filePath(AName);
        Touch(AFileName);
        return AFileName;
    }

    // The window with its lists built, shown offscreen.
    std::unique_ptr<TNbx4FormStartWork> Window(const QStringList &ARecentFiles)
    {
        auto AForm = std::make_unique<TNbx4FormStartWork>();
        AForm->BuildFileLists(ARecentFiles);
        AForm->show();
        return AForm;
    }
    // Rows are named RecentFile_n and DemoSong_n, counted from 0, and their number labels add _No.
    // The result is null for a row that does not exist, so a test may also ask for one past the
    // end.
    static QLabel *Row(TNbx4FormStartWork &AForm, const QString &AName)
    {
        return AForm.RecentFilesContent()->findChild<QLabel *>(AName);
    }
};

void ClickLink(QLabel *ALabel)
{
    // Clicks near the left edge because the link covers only the text; in a label wider than its
    // text, the centre could miss it.
    QTest::mouseClick(ALabel, Qt::LeftButton, Qt::NoModifier, QPoint(4, ALabel->height() / 2));
}

// ---- Tips ----------------------------------------------------------------------------------------

TEST(StartWorkTips, EachTipIsAnItemsHeadingAndFirstParagraph)
{
    const QStringList ALines {
        u"***"_qs, u"分类一"_qs, u"****"_qs, // 0-2
        u""_qs, // 3
        u"---"_qs, u"条目一"_qs, u"-----"_qs, u"第一段第一行"_qs, u"第一段第二行"_qs, u""_qs, u"第二段"_qs, // 4-10
        u""_qs, // 11
        u"---"_qs, u"条目二"_qs, u"-----"_qs, u"一段直接接着下一条"_qs, // 12-15
        u"---"_qs, u"条目三"_qs, u"-----"_qs, u"  \t"_qs, u"三的正文"_qs, // 16-20
        u""_qs, // 21
        u"***"_qs, u"分类二"_qs, u"****"_qs, // 22-24
        u"---"_qs, u"条目四"_qs, u"-----"_qs, u"最后一行"_qs, // 25-28, no blank line at the end
    };
    const std::vector<TrecNbx4RangeOfTips> AExpected {
        {4, 5}, // heading and both lines of the first paragraph, not the second
        // item two runs into item three: no tip
        {16, 3}, // a line of blanks ends the (empty) paragraph at once
        {25, 4}, // the text's last line closes the tip
    };
    EXPECT_EQ(TNbx4FormStartWork::GetTipItemRangeArray(ALines), AExpected);
    EXPECT_TRUE(TNbx4FormStartWork::GetTipItemRangeArray({}).empty());
    EXPECT_TRUE(TNbx4FormStartWork::GetTipItemRangeArray({u"***"_qs, u"标题"_qs, u"***"_qs}).empty());
}

TEST(StartWorkTips, ManualBytesSplitIntoLinesByTheirByteOrderMark)
{
    const QString AText = u"***\r\n标题\r\n\r\n正文\r\n"_qs;
    // The mark FF FE announces little-endian UTF-16, so the loop writes the low byte of each unit
    // first: '*' (U+002A) becomes 2A 00.
    QByteArray AUtf16("\xFF\xFE", 2);
    for (const QChar C : AText) {
        AUtf16.append(char(C.unicode() & 0xFF));
        AUtf16.append(char(C.unicode() >> 8));
    }
    // The line end after the last text adds no empty fifth line, so the text with CR LF and a
    // final line end and the UTF-8 one with bare LF and none give the same list.
    const QStringList AExpected {u"***"_qs, u"标题"_qs, u""_qs, u"正文"_qs};
    EXPECT_EQ(OperatingInstruction_SplitLines(AUtf16), AExpected);
    EXPECT_EQ(OperatingInstruction_SplitLines(u"***\n标题\n\n正文"_qs.toUtf8()), AExpected);
    EXPECT_TRUE(OperatingInstruction_SplitLines(QByteArray()).isEmpty());
}

// The shipped manual: its categories and items are well formed, and every item's first paragraph
// gives a tip (no item runs into the next without a blank line).
TEST(StartWorkTips, EveryItemOfTheShippedManualGivesATip)
{
    const QStringList ALines = LoadStringsOfOperatingInstruction();
    ASSERT_FALSE(ALines.isEmpty());
    EXPECT_TRUE(ALines.first().startsWith(u"***"_qs));
    int32_t AItems = 0;
    for (int32_t i = 0; i < ALines.size(); ++i) {
        // Finds an item's opening marker; the caption follows at i + 1, the closing marker at i +
        // 2 and the text at i + 3.
        if (!ALines[i].startsWith(u"---"_qs)) continue;
        ++AItems;
        ASSERT_LT(i + 3, ALines.size());
        EXPECT_FALSE(ALines[i + 1].trimmed().isEmpty()) << "caption of the item at line " << i;
        EXPECT_FALSE(ALines[i + 3].trimmed().isEmpty()) << "the text of the item at line " << i << " begins blank";
        i += 2; // past the caption and the closing marker, which begins with dashes too
    }
    const std::vector<TrecNbx4RangeOfTips> ATips = TNbx4FormStartWork::GetTipItemRangeArray(ALines);
    // Without this floor, a manual in which no item is found would pass the next comparison as 0 =
    // 0.
    EXPECT_GE(AItems, 10);
    EXPECT_EQ(int32_t(ATips.size()), AItems);
    // The shortest tip is the three heading lines and one line of text.
    for (const TrecNbx4RangeOfTips &ATip : ATips) EXPECT_GE(ATip.Len, 4);
}

TEST_F(StartWorkTest, TheTipShownIsTheChosenRangeLineByLine)
{
    QRandomGenerator ARandom(7);
    // Must be set before the form is built, because the tip is already chosen when the constructor
    // returns.
    TNbx4FormStartWork::SetTipRandomGenerator(&ARandom);
    TNbx4FormStartWork AForm;
    ASSERT_FALSE(AForm.TipItemRangeArray().empty());
    // The same seed gives the same sequence, so this generator's first draw repeats the form's. It
    // holds only while the form draws its tip first, with the same bounded call over the same
    // count.
    QRandomGenerator ASame(7);
    const TrecNbx4RangeOfTips ARange
        = AForm.TipItemRangeArray()[ASame.bounded(quint32(AForm.TipItemRangeArray().size()))];
    EXPECT_EQ(AForm.memTips->toPlainText(), AForm.TipStrings().mid(ARange.Start, ARange.Len).join(u'\n'));
    EXPECT_TRUE(AForm.memTips->isReadOnly());
}

// ---- Rows ----------------------------------------------------------------------------------------

TEST_F(StartWorkTest, PracticeLabelAndFirstDemoRowFollowTheRecentFiles)
{
    struct TCase
    {
        int32_t RecentCount;
        int LabelY, FirstDemoY;
    };
    // Each recent file takes 23 pixels; the label sits 23 below them and the first piece 48. Two
    // files give 46 + 23 = 69 and 46 + 48 = 94.
    for (const TCase &C : {TCase {0, 23, 48}, TCase {2, 69, 94}}) {
        QStringList AFiles;
        for (int32_t k = 0; k < C.RecentCount; ++k) AFiles << FileIn(QStringLiteral("r%1.nbxabc").arg(k));
        const auto AForm = Window(AFiles);
        EXPECT_EQ(AForm->lblDemoSongs->text(), u"练习曲、示范曲："_qs);
        EXPECT_EQ(AForm->lblDemoSongs->y(), C.LabelY) << C.RecentCount;
        EXPECT_EQ(Row(*AForm, u"DemoSong_0"_qs)->y(), C.FirstDemoY) << C.RecentCount;
        EXPECT_EQ(Row(*AForm, u"DemoSong_0_No"_qs)->y(), C.FirstDemoY);
        EXPECT_EQ(Row(*AForm, u"DemoSong_0"_qs)->x(), 30);
        EXPECT_EQ(Row(*AForm, u"DemoSong_1"_qs)->y(), C.FirstDemoY + 23);
        for (int32_t k = 0; k < C.RecentCount; ++k) EXPECT_EQ(Row(*AForm, QStringLiteral("RecentFile_%1").arg(k))->y(), 23 * k);
    }
}

TEST_F(StartWorkTest, MissingFilesAreDisabledAndKeepTheirNumbers)
{
    const QString AGone = Dir.filePath(u"已删除.nbxabc"_qs);
    // The missing file stands in the middle, so the row after it shows whether the numbering
    // skips: it must stay #03.
    const auto AForm = Window({FileIn(u"a.nbxabc"_qs), AGone, FileIn(u"c.nbxabc"_qs)});

    QLabel *ADeleted = Row(*AForm, u"RecentFile_1"_qs);
    EXPECT_FALSE(ADeleted->isEnabled());
    EXPECT_EQ(ADeleted->text(), AGone);
    EXPECT_EQ(ADeleted->toolTip(), AGone);
    EXPECT_EQ(Row(*AForm, u"RecentFile_1_No"_qs)->text(), u"#02"_qs);
    EXPECT_EQ(Row(*AForm, u"RecentFile_2_No"_qs)->text(), u"#03"_qs);
    EXPECT_TRUE(Row(*AForm, u"RecentFile_2"_qs)->isEnabled());

    // The demonstration pieces are numbered without the separators; the missing one keeps its place.
    const QStringList &AList = DemoFiles_GetList();
    // The list also holds separators, so a piece's number has to be converted before it can index
    // the list.
    const QString AMissingName = AList[DemoFiles_FileIndexToListIndex(cMissingDemo)];
    QLabel *AMissing = Row(*AForm, QStringLiteral("DemoSong_%1").arg(cMissingDemo));
    EXPECT_FALSE(AMissing->isEnabled());
    // A missing piece shows its name with the extension and leaves the path to the tooltip, while
    // a missing recent file shows its full path in both.
    EXPECT_EQ(AMissing->text(), AMissingName + u".nbxabc"_qs);
    EXPECT_EQ(AMissing->toolTip(), QDir::toNativeSeparators(DemoFiles_GetFileName(cMissingDemo)));
    EXPECT_EQ(Row(*AForm, QStringLiteral("DemoSong_%1_No").arg(cMissingDemo))->text(), u"#02"_qs);
    QLabel *ANext = Row(*AForm, QStringLiteral("DemoSong_%1").arg(cMissingDemo + 1));
    EXPECT_TRUE(ANext->isEnabled());
    EXPECT_EQ(ANext->y(), AMissing->y() + 23);
    int32_t APieces = 0;
    // Adds 1 for each entry that is not a separator; rows therefore run from 0 to APieces - 1, and
    // the next name must find nothing.
    for (const QString &AEntry : AList) APieces += AEntry != QString::fromUtf16(Nbx4DemoFiles_Separator);
    EXPECT_NE(Row(*AForm, QStringLiteral("DemoSong_%1").arg(APieces - 1)), nullptr);
    EXPECT_EQ(Row(*AForm, QStringLiteral("DemoSong_%1").arg(APieces)), nullptr);
}

TEST_F(StartWorkTest, NamesThatLookLikeMarkupShowAsWritten)
{
    const QString ALinked = FileIn(u"a<b>&c.nbxabc"_qs);
    const QString AGone = Dir.filePath(u"x<b>y.nbxabc"_qs);
    auto AForm = std::make_unique<TNbx4FormStartWork>();
    // The second argument turns a path into the name to show. It applies to the link and its
    // tooltip; the missing file's row below still shows the whole path.
    AForm->BuildFileLists({ALinked, AGone}, [](const QString &AFileName) { return QFileInfo(AFileName).fileName(); });
    AForm->show();
    QLabel *ALink = Row(*AForm, u"RecentFile_0"_qs);
    EXPECT_EQ(ALink->textFormat(), Qt::RichText);
    // The link is rich text, so the name has to be escaped inside it; otherwise <b> would act as a
    // tag and vanish from the name.
    EXPECT_EQ(ALink->text(), u"<a href=\"#\">a&lt;b&gt;&amp;c.nbxabc</a>"_qs);
    EXPECT_EQ(ALink->toolTip(), u"a<b>&c.nbxabc"_qs);
    QLabel *APlain = Row(*AForm, u"RecentFile_1"_qs);
    // Plain text needs no escaping, and the label must not guess the format from the <b> in the
    // path.
    EXPECT_EQ(APlain->textFormat(), Qt::PlainText);
    EXPECT_EQ(APlain->text(), AGone);
}

// With the full recent list the rows run far below the panel: it scrolls, and the last piece can be
// scrolled to and clicked.
TEST_F(StartWorkTest, TheLastDemoRowIsReachedByScrolling)
{
    QStringList AFiles;
    for (int32_t k = 0; k < 20; ++k) AFiles << FileIn(QStringLiteral("r%1.nbxabc").arg(k));
    int32_t ALast = 0;
    while (!DemoFiles_GetFileName(ALast + 1).isEmpty()) ++ALast;

    TNbx4FormInfo_StartWork AInfo;
    // The record holds only a pointer, so the list must live until ExecuteStartWork has returned.
    AInfo.RecentFiles = &AFiles;
    Nbx4DriveModalForms<TNbx4FormStartWork>([&](TNbx4FormStartWork &AForm) {
        QLabel *ARow = Row(AForm, QStringLiteral("DemoSong_%1").arg(ALast));
        ASSERT_NE(ARow, nullptr);
        // Twenty recent rows take 460 pixels, so even the first piece lies at 508, below the
        // panel's height of 457. Separators add no height, as only the piece's number counts.
        EXPECT_EQ(ARow->y(), 23 * 20 + 48 + 23 * ALast);
        QScrollArea *APanel = AForm.PnlRecentFiles;
        EXPECT_EQ(APanel->size(), QSize(310, 457));
        EXPECT_GT(ARow->y(), APanel->height());
        APanel->ensureWidgetVisible(ARow);
        EXPECT_GT(APanel->verticalScrollBar()->value(), 0);
        // Taken after scrolling, since the row's place in the viewport moves with the scroll bar.
        const QRect AInView(ARow->mapTo(APanel->viewport(), QPoint(0, 0)), ARow->size());
        EXPECT_TRUE(APanel->viewport()->rect().contains(AInView));
        // The click is sent straight to the label and would arrive even if it were out of view;
        // the check above is what proves that the row can be reached.
        ClickLink(ARow);
    });
    ASSERT_TRUE(ExecuteStartWork(AInfo));
    EXPECT_EQ(AInfo.ReturnValue, (TNbx4FormInfo_StartWork_ReturnValue {fiswrvtDemoSongs, ALast}));
}

// ---- Answers -------------------------------------------------------------------------------------

TEST_F(StartWorkTest, LinksAndKeysAnswerWithTheirAction)
{
    const QStringList AFiles {FileIn(u"a.nbxabc"_qs), FileIn(u"b.nbxabc"_qs)};
    struct TCase
    {
        const char *What;
        std::function<void(TNbx4FormStartWork &)> Act;
        TNbx4FormInfo_StartWork_ReturnValue Expected;
    };
    // The keys go to the tips box and not to the form, so they must close the window even when
    // that read-only text has the focus.
    const std::vector<TCase> ACases {
        {"second recent file", [](TNbx4FormStartWork &F) { ClickLink(Row(F, u"RecentFile_1"_qs)); }, {fiswrvtRecentFiles, 1}},
        {"first piece", [](TNbx4FormStartWork &F) { ClickLink(Row(F, u"DemoSong_0"_qs)); }, {fiswrvtDemoSongs, 0}},
        {"新建文档", [](TNbx4FormStartWork &F) { ClickLink(F.lblNewFile); }, {fiswrvtNew, 0}},
        {"打开文档", [](TNbx4FormStartWork &F) { ClickLink(F.lblOpenFile); }, {fiswrvtOpen, 0}},
        {"关闭", [](TNbx4FormStartWork &F) { QTest::mouseClick(F.btnClose, Qt::LeftButton); }, {fiswrvtNone, 0}},
        {"Escape", [](TNbx4FormStartWork &F) { QTest::keyClick(F.memTips, Qt::Key_Escape); }, {fiswrvtNone, 0}},
        {"Enter", [](TNbx4FormStartWork &F) { QTest::keyClick(F.memTips, Qt::Key_Return); }, {fiswrvtNone, 0}},
    };
    for (const TCase &C : ACases) {
        TNbx4FormInfo_StartWork AInfo;
        AInfo.RecentFiles = &AFiles;
        // No case expects this pair, so a record left unwritten cannot pass for an answer, not
        // even in the fiswrvtOpen case, which expects 0.
        AInfo.ReturnValue.Initialize(fiswrvtOpen, 9);
        Nbx4DriveModalForms<TNbx4FormStartWork>([&](TNbx4FormStartWork &AForm) {
            EXPECT_EQ(AForm.windowTitle(), u"开始工作"_qs);
            EXPECT_TRUE(AForm.windowFlags() & Qt::WindowStaysOnTopHint);
            EXPECT_TRUE(AForm.tmrBringToFront->isActive());
            // In milliseconds: the timer fires every three seconds while it runs.
            EXPECT_EQ(AForm.tmrBringToFront->interval(), 3000);
            C.Act(AForm);
        });
        // Closing by button, Escape or Enter is an answer too: the call returns true with
        // fiswrvtNone, unlike the rejected window below.
        EXPECT_TRUE(ExecuteStartWork(AInfo)) << C.What;
        EXPECT_EQ(AInfo.ReturnValue, C.Expected) << C.What;
    }
    // The window's close box: no answer, the record keeps its value.
    TNbx4FormInfo_StartWork AInfo;
    // ReturnValue is left as constructed here, so an untouched record equals a default one.
    AInfo.RecentFiles = &AFiles;
    Nbx4DriveModalForms<TNbx4FormStartWork>([](TNbx4FormStartWork &AForm) { AForm.reject(); });
    EXPECT_FALSE(ExecuteStartWork(AInfo));
    EXPECT_EQ(AInfo.ReturnValue, TNbx4FormInfo_StartWork_ReturnValue());
}

// ---- Achievements --------------------------------------------------------------------------------

TEST_F(StartWorkTest, AchievementsShowTheUsageRecord)
{
    // A reference into the globals, so the form built below reads these very values.
    TrecNbx4UsageInfo &AUsage = Nbx4Globals().UsageInfo;
    AUsage.Init(Nbx4Now());
    // Shown in hours: 90 / 60 = 1.5.
    AUsage.UsedMinutes = 90;
    AUsage.NoteCount = 1234;
    TNbx4FormStartWork AForm;
    // Called directly, as the form is never shown in this test; the pictures are then read from
    // the labels.
    AForm.FillAchievements();
    EXPECT_EQ(AForm.lblFirstStart->text(), u"刚刚"_qs);
    EXPECT_EQ(AForm.lblUsedHours->text(), u"1.5小时"_qs);
    EXPECT_EQ(AForm.lblNoteCount->text(), u"1234次"_qs);

    for (QLabel *APicture : {AForm.imgScore, AForm.imgLevel}) {
        const QImage AImage = APicture->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(AImage.size(), QSize(105, 62));
        EXPECT_EQ(AImage.pixel(104, 61), 0xFFFFFFFFu); // a white ground
        // The caption's grey ink at the top-left, the value's blue ink across the middle.
        bool bGrey = false, bBlue = false;
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 40; ++x) {
                const QColor C = AImage.pixelColor(x, y);
                // White has equal channels too and must be ruled out, or the bare ground would
                // count as ink.
                bGrey |= C != Qt::white && C.red() == C.green() && C.green() == C.blue();
            }
        for (int y = 20; y < 50; ++y)
            for (int x = 20; x < 85; ++x) {
                const QColor C = AImage.pixelColor(x, y);
                // White ground fails on red and green, and grey ink fails because equal channels
                // cannot be above 200 and below 100 at once.
                bBlue |= C.blue() > 200 && C.red() < 100 && C.green() < 100;
            }
        EXPECT_TRUE(bGrey) << APicture->objectName().toStdString();
        EXPECT_TRUE(bBlue) << APicture->objectName().toStdString();
        AImage.save(APicture->objectName() + u".png"_qs);
    }
}

} // namespace

} // namespace StartWorkTest_cpp
