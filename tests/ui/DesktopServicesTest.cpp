/*
 * Checks the helpers that reach out to the desktop: opening documents, folders and addresses,
 * message boxes, paper sizes, file searches, file type registration and the folder picker. The
 * main fixture replaces the launcher and the message box with recorders and points PATH at a
 * temporary folder, so a test reads the outcome from the recorded lists and adds a program by
 * writing a script. The registration fixture builds on it and also moves the home and
 * configuration folders. The recorders and the environment belong to the whole process, so they
 * are installed before each fixture test and undone after it.
 */
#include "MyUtils.SelectFolder.h"
#include "MyUtils.Windows.h"

#include <QApplication>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPixmap>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace DesktopServicesTest_cpp {

namespace
{
// Gives an empty string both for an empty file and for one that cannot be opened, so the tests
// check that a file is absent with QFileInfo::exists, not with this.
QString ReadText(const QString &AFileName)
{
    QFile AFile(AFileName);
    return AFile.open(QIODevice::ReadOnly) ? QString::fromUtf8(AFile.readAll()) : QString();
}

// Creates the parent folders first, because QFile does not make them when it opens a file.
// ASSERT_TRUE needs a function that returns void, and when it fails it leaves only this helper:
// the calling test runs on with the failure recorded.
void WriteText(const QString &AFileName, const QByteArray &AText, bool bExecutable = false)
{
    QDir().mkpath(QFileInfo(AFileName).absolutePath());
    QFile AFile(AFileName);
    ASSERT_TRUE(AFile.open(QIODevice::WriteOnly));
    AFile.write(AText);
    AFile.close();
    if (bExecutable) AFile.setPermissions(AFile.permissions() | QFileDevice::ExeOwner);
}

// Sets environment variables for one test and puts the old values back afterwards.
class TEnvironmentGuard
{
public:
    void Set(const char *AName, const QString &AValue)
    {
        // The separate flag tells a variable that was unset from one that was set to nothing; both
        // would otherwise be put back as empty. Only the pointer to the name is kept, so the name
        // must outlive the guard, as a string literal does.
        FSaved.push_back({AName, qgetenv(AName), qEnvironmentVariableIsSet(AName)});
        qputenv(AName, AValue.toLocal8Bit());
    }
    ~TEnvironmentGuard()
    {
        // Goes backwards so that a variable set twice ends at its first value: for A changed to B
        // and then to C, the saved values are A and B, and B is put back before A.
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

// Records what would have been started and the boxes that would have been shown; the PATH holds
// only the test's own folder of programs.
struct DesktopServicesTest : ::testing::Test
{
    QTemporaryDir Dir;
    // Declared after Dir and so destroyed before it: PATH and the other variables are restored
    // before the folder they point into is deleted.
    TEnvironmentGuard Env;
    std::vector<QUrl> Opened;
    std::vector<std::pair<QString, QStringList>> Started;
    std::vector<TrecRkMessageBoxRequest> Asked;
    // Read at the moment a box is asked for, so a test can change it between two calls.
    TRkMessageBoxResult Answer = mbrOK;

    QString Bin() const { return Dir.filePath(u"bin"_qs); }

    // The program folder starts empty, so a lookup through PATH finds a program only after the
    // test has written it there.
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        QDir().mkpath(Bin());
        Env.Set("PATH", Bin());
        // The first callable receives files, folders and addresses as a URL, the second a program
        // with its argument list. Both report success, so a false result in a test comes from the
        // helper itself unless the test installs another launcher.
        TRkMyUtilsWindows::SetDesktopLauncher({[this](const QUrl &AUrl) {
                                                   Opened.push_back(AUrl);
                                                   return true;
                                               },
            [this](const QString &AProgram, const QStringList &AArguments) {
                Started.push_back({AProgram, AArguments});
                return true;
            }});
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Asked.push_back(ARequest);
            return Answer;
        });
    }
    void TearDown() override
    {
        // The recorders hold a pointer to this fixture, which is destroyed after the test; left in
        // place, a later call would write into a dead object.
        TRkMyUtilsWindows::SetDesktopLauncher({});
        TRkMyUtilsWindows::SetMessageBoxAnswerer({});
    }
};
} // namespace

// ---- Starting documents, web pages and programs -----------------------------------------------

TEST_F(DesktopServicesTest, DocumentsOpenOnTheDesktopAndProgramsStartWithTheirArguments)
{
    const QString ADocument = Dir.filePath(u"曲谱 一.pdf"_qs);
    const QString AProgram = Dir.filePath(u"tool"_qs);
    WriteText(ADocument, "%PDF");
    WriteText(AProgram, "#!/bin/sh\n", true);

    EXPECT_TRUE(TRkMyUtilsWindows::MyShellExecute(ADocument));
    EXPECT_TRUE(TRkMyUtilsWindows::MyShellExecute(AProgram, {u"a b"_qs, u"; rm -rf x"_qs}));
    EXPECT_TRUE(TRkMyUtilsWindows::MyShellExecute(u"https://example.org/help"_qs));
    EXPECT_FALSE(TRkMyUtilsWindows::MyShellExecute(Dir.filePath(u"missing.pdf"_qs)));
    EXPECT_FALSE(TRkMyUtilsWindows::MyShellExecute(QString()));

    // Five calls leave three records: the document and the web page as URLs, the program in the
    // other list. The missing file and the empty name return false and reach neither.
    ASSERT_EQ(Opened.size(), 2u);
    EXPECT_EQ(Opened[0], QUrl::fromLocalFile(ADocument));
    EXPECT_EQ(Opened[1], QUrl(u"https://example.org/help"_qs));
    ASSERT_EQ(Started.size(), 1u);
    EXPECT_EQ(Started[0].first, AProgram);
    EXPECT_EQ(Started[0].second, (QStringList{u"a b"_qs, u"; rm -rf x"_qs})); // arguments, no shell
}

// A desktop with no program to open a file, a folder or an address: each road says so and names the
// place, so that the user can open it by hand.
TEST_F(DesktopServicesTest, ADesktopWithoutAProgramForThePlaceIsReported)
{
    // Takes the place of the recording launcher from SetUp and refuses everything. The message box
    // recorder stays, so the boxes can still be read from Asked.
    TRkMyUtilsWindows::SetDesktopLauncher({[](const QUrl &) { return false; },
        [](const QString &, const QStringList &) { return false; }});
    const QString ADocument = Dir.filePath(u"新版变化.txt"_qs);
    WriteText(ADocument, "changes");
    const struct
    {
        const char *Road;
        std::function<bool()> Open;
        QString What, Place;
    } Cases[] = {
        {"file", [&] { return TRkMyUtilsWindows::MyShellExecute_ShowError(ADocument); }, u"文件"_qs,
            QDir::toNativeSeparators(ADocument)},
        {"folder", [&] { return TRkMyUtilsWindows::OpenExeplorerAndSelectFolder(Dir.path(), true); }, u"文件夹"_qs,
            QDir::toNativeSeparators(QFileInfo(Dir.path()).absoluteFilePath())},
        {"address", [&] { return TRkMyUtilsWindows::MyVisitURL(u"https://example.org/"_qs, false); }, u"网址"_qs,
            u"https://example.org/"_qs},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Road);
        // Emptied for each case, so that a size of 1 below means exactly one box for this road and
        // index 0 is its text.
        Asked.clear();
        EXPECT_FALSE(C.Open());
        ASSERT_EQ(Asked.size(), 1u);
        EXPECT_TRUE(Asked[0].Text.startsWith(u"没有找到打开"_qs + C.What + u"的程序"_qs)) << Asked[0].Text.toStdString();
        EXPECT_TRUE(Asked[0].Text.endsWith(C.Place)) << Asked[0].Text.toStdString();
    }
    // A file that is not there is named as missing, not handed on.
    Asked.clear();
    // The launcher still refuses everything here, so false alone would prove little; the opening
    // words of the box are what separate a missing file from a missing program.
    EXPECT_FALSE(TRkMyUtilsWindows::MyShellExecute_ShowError(Dir.filePath(u"无.txt"_qs)));
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_TRUE(Asked[0].Text.startsWith(u"文件不存在"_qs));
}

TEST_F(DesktopServicesTest, VisitingAnAddressAsksFirstWhenWarned)
{
    const QString AURL = u"https://example.org/"_qs;
    // With Cancel the question is still asked once, but nothing reaches the launcher.
    Answer = mbrCancel;
    EXPECT_FALSE(TRkMyUtilsWindows::MyVisitURL(AURL, true));
    EXPECT_TRUE(Opened.empty());
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0].Caption, u"警告"_qs);
    EXPECT_EQ(Asked[0].Buttons, mbbOKCancel);
    EXPECT_EQ(Asked[0].Text,
        u"即将通过默认浏览器访问下列网址：\r\nhttps://example.org/\r\n\r\n"
        u"这是官方网页或者其他正规网页，请放心访问。"_qs);

    Answer = mbrOK;
    EXPECT_TRUE(TRkMyUtilsWindows::MyVisitURL(AURL, true));
    EXPECT_TRUE(TRkMyUtilsWindows::MyVisitURL(AURL, false));
    EXPECT_EQ(Opened.size(), 2u);
    // The two calls above opened one page each, which makes 2. A file address is turned down even
    // without the warning, and the count stays at 2.
    EXPECT_FALSE(TRkMyUtilsWindows::MyVisitURL(u"file:///etc/passwd"_qs, false));
    EXPECT_EQ(Opened.size(), 2u);
}

TEST_F(DesktopServicesTest, FoldersCharacterMapAndPrivateCharacterEditor)
{
    EXPECT_TRUE(TRkMyUtilsWindows::OpenExeplorerAndSelectFolder(Dir.path(), true));
    const QString AMissing = Dir.filePath(u"无"_qs);
    EXPECT_FALSE(TRkMyUtilsWindows::OpenExeplorerAndSelectFolder(AMissing, false));
    EXPECT_FALSE(TRkMyUtilsWindows::OpenExeplorerAndSelectFolder(AMissing, true));
    EXPECT_EQ(Opened.size(), 1u);

    EXPECT_FALSE(TRkMyUtilsWindows::MyShellExec_CharMap(true));
    EXPECT_FALSE(TRkMyUtilsWindows::MyShellExec_EudcEdit(true));
    EXPECT_FALSE(TRkMyUtilsWindows::MyShellExec_EudcEdit(false));
    // Five calls have failed but only three boxes appear: the argument decides whether a failure
    // is shown, and the two calls with false stay silent. The indexes below follow the order of
    // the three calls with true.
    ASSERT_EQ(Asked.size(), 3u);
    EXPECT_EQ(Asked[0].Text, u"文件夹不存在：\r\n"_qs + AMissing);
    EXPECT_EQ(Asked[1].Text, u"执行失败，原因可能是没有安装相应的程序:\r\n\r\ngucharmap"_qs);
    EXPECT_EQ(Asked[2].Text, u"执行失败，原因可能是没有安装相应的程序:\r\n\r\neudcedit.exe"_qs);

    // The same call failed a moment ago, so programs are looked up anew at each call. The box
    // named gucharmap, yet kcharselect is accepted too, and it is started by its full path.
    WriteText(Bin() + u"/kcharselect"_qs, "#!/bin/sh\n", true);
    EXPECT_TRUE(TRkMyUtilsWindows::MyShellExec_CharMap(true));
    ASSERT_EQ(Started.size(), 1u);
    EXPECT_EQ(Started[0].first, Bin() + u"/kcharselect"_qs);
    EXPECT_EQ(Asked.size(), 3u);
}

// ---- Time texts -------------------------------------------------------------------------------

TEST(TimeSpanTest, DaySpanByCalendarDay)
{
    // The present time is passed in, so the results do not depend on the clock. 23:00 on the 13th
    // is only 13 hours back but already counts as yesterday, and 01:00 on the 12th is 59 hours
    // back and counts as two days. 3.6 days back is 21:36 on the 10th, four dates earlier.
    const QDateTime ANow(QDate(2026, 12, 14), QTime(12, 0, 0));
    const std::pair<QDateTime, const char16_t *> ACases[] = {
        {ANow.addSecs(60), u"来自未来！"},
        {ANow.addSecs(-2 * 3600), u"刚刚"}, // under 0.1 day
        {ANow.addSecs(-6 * 3600), u"今天"},
        {QDateTime(QDate(2026, 12, 13), QTime(23, 0)), u"昨天"},
        {QDateTime(QDate(2026, 12, 12), QTime(1, 0)), u"前天"},
        {ANow.addSecs(-qint64(3.6 * 86400)), u"4天前"},
        {ANow.addDays(-30), u"30天前"},
    };
    for (const auto &[ATime, AExpected] : ACases)
        EXPECT_EQ(TRkMyUtilsWindows::Time_DisplayDaySpan(ATime, ANow), QString::fromUtf16(AExpected)) << ATime.toString().toStdString();
}

TEST(TimeSpanTest, MinuteSpanRoundsTheMinutes)
{
    const QDateTime ANow(QDate(2026, 12, 14), QTime(12, 0, 0));
    EXPECT_EQ(TRkMyUtilsWindows::Time_DisplayMinuteSpan(ANow.addSecs(-30 * 60), ANow), u"30分钟前"_qs);
    // 99.6 minutes are 5976000 ms; cutting off the fraction would give 99, rounding gives 100.
    EXPECT_EQ(TRkMyUtilsWindows::Time_DisplayMinuteSpan(ANow.addMSecs(-qint64(99.6 * 60000)), ANow), u"100分钟前"_qs);
}

// ---- Keyboard, printer paper, files -----------------------------------------------------------

TEST(ShiftStateTest, AnElementIsInTheSetWhenItsBitIsClear)
{
    const Qt::KeyboardModifiers AAllKeys = Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier;
    const Qt::MouseButtons ABothButtons = Qt::LeftButton | Qt::RightButton;
    // Five low bits count, and a clear bit means pressed. 0b00101 has bits 1, 3 and 4 clear, which
    // gives Alt and both buttons; 0b11010 has bits 0 and 2 clear, which gives Shift and Ctrl. In
    // -32 the five low bits are all zero, so it reads like 0.
    const std::pair<int32_t, TrecRkShiftState> ACases[] = {
        {0, {AAllKeys, ABothButtons}},
        {31, {}},
        {0b00101, {Qt::AltModifier, ABothButtons}},
        {0b11010, {Qt::ShiftModifier | Qt::ControlModifier, {}}},
        {-32, {AAllKeys, ABothButtons}}, // higher bits are ignored
    };
    for (const auto &[AValue, AExpected] : ACases)
        EXPECT_EQ(TRkMyUtilsWindows::GetShiftStateFromInteger(AValue), AExpected) << AValue;
    // The keys really held during the run are unknown, so this checks only that no modifier
    // outside the three is reported.
    EXPECT_EQ(TRkMyUtilsWindows::GetShiftState() & ~AAllKeys, Qt::KeyboardModifiers());
}

TEST(PrinterPaperTest, StandardSizesByNameAndOtherSizesInTenthsOfAMillimetre)
{
    struct TCase
    {
        float W, H;
        QPageSize::PageSizeId Id;
        QPageLayout::Orientation Orientation;
        QSizeF Size; // of the paper, portrait
    };
    // A width greater than the height becomes landscape on the portrait paper: 297 x 210 is A4
    // turned, with its size still 210 x 297. Half a millimetre is enough to leave the standard
    // size, as 210.5 gives 2105 tenths against 2100.
    const TCase ACases[] = {
        {210, 297, QPageSize::A4, QPageLayout::Portrait, {210, 297}},
        {297, 210, QPageSize::A4, QPageLayout::Landscape, {210, 297}},
        {420, 297, QPageSize::A3, QPageLayout::Landscape, {297, 420}},
        {176, 250, QPageSize::B5, QPageLayout::Portrait, {176, 250}},
        {210.5f, 297, QPageSize::Custom, QPageLayout::Portrait, {210.5, 297}},
        // Rounded to 2100 x 2970 tenths: exactly the A4 paper, which Qt names so.
        {209.96f, 297.04f, QPageSize::A4, QPageLayout::Portrait, {210, 297}},
    };
    for (const TCase &C : ACases)
    {
        // A new printer for each case, so that no size or orientation carries over from the case
        // before; PDF output keeps the result apart from the papers of an installed printer.
        QPrinter APrinter;
        APrinter.setOutputFormat(QPrinter::PdfFormat);
        ASSERT_TRUE(TRkMyUtilsWindows::SetPrinterPaperSize(&APrinter, C.W, C.H));
        const QPageLayout ALayout = APrinter.pageLayout();
        EXPECT_EQ(ALayout.pageSize().id(), C.Id) << C.W << " x " << C.H;
        EXPECT_EQ(ALayout.orientation(), C.Orientation) << C.W << " x " << C.H;
        const QSizeF ASize = ALayout.pageSize().size(QPageSize::Millimeter);
        EXPECT_NEAR(ASize.width(), C.Size.width(), 0.01) << C.W << " x " << C.H;
        EXPECT_NEAR(ASize.height(), C.Size.height(), 0.01) << C.W << " x " << C.H;
    }
    EXPECT_FALSE(TRkMyUtilsWindows::SetPrinterPaperSize(nullptr, 210, 297));
}

TEST(FileNameTest, NamesWithReservedCharactersAreInvalid)
{
    // A name, not a path: both slashes are refused along with the other reserved characters, and
    // so is the empty name. Spaces, dots and Chinese characters are allowed.
    const std::pair<const char16_t *, bool> ACases[] = {
        {u"歌曲123", true}, {u"a?b", false}, {u"", false}, {u"a\"b", false}, {u"a*b", false}, {u"a/b", false},
        {u"a:b", false}, {u"a<b", false}, {u"a>b", false}, {u"a\\b", false}, {u"a|b", false}, {u"my song.nbxabc", true},
    };
    for (const auto &[AName, bValid] : ACases)
        EXPECT_EQ(TRkMyUtilsWindows::IsValidFileName(QString::fromUtf16(AName)), bValid)
            << QString::fromUtf16(AName).toStdString();
}

TEST(FileNameTest, ClipboardGivesTheWholePathOfTheFirstLocalFile)
{
    // Nothing is created at this path; it comes back from the URL alone, uncut despite a folder
    // name of 300 characters.
    const QString ALongPath = u"/tmp/"_qs + QString(300, u'长') + u"/谱.nbxabc"_qs;
    auto *AData = new QMimeData;
    AData->setUrls({QUrl(u"https://example.org/x.nbxabc"_qs), QUrl::fromLocalFile(ALongPath)});
    // The clipboard takes ownership of the data, so it must not be deleted here.
    QGuiApplication::clipboard()->setMimeData(AData);
    EXPECT_EQ(TRkMyUtilsWindows::GetFileNameFromClipboard(), ALongPath);
    QGuiApplication::clipboard()->setText(u"not a file"_qs);
    EXPECT_EQ(TRkMyUtilsWindows::GetFileNameFromClipboard(), QString());
}

TEST(FileSearchTest, FindsFilesInSubFoldersByExtensionIgnoringCase)
{
    QTemporaryDir ADir;
    for (const QString &AName : {u"a.nbxabc"_qs, u"sub/b.nbxabc"_qs, u"sub/deeper/c.NbxAbc"_qs, u"sub/x.txt"_qs,
             u"nbxabc"_qs, u"d.nbxabc.bak"_qs})
        WriteText(ADir.filePath(AName), "x");
    QStringList AFound = TRkMyUtilsWindows::FindFileType(ADir.path(), u".NBXABC"_qs);
    // The search promises no order, so the list is sorted before it is compared.
    AFound.sort();
    EXPECT_EQ(AFound, (QStringList{ADir.filePath(u"a.nbxabc"_qs), ADir.filePath(u"sub/b.nbxabc"_qs),
                          ADir.filePath(u"sub/deeper/c.NbxAbc"_qs)}));
    // The pattern for all files also finds "nbxabc", which has no dot, so all six files count. The
    // folder is given with a closing slash here and without one above.
    EXPECT_EQ(TRkMyUtilsWindows::FindFileType(ADir.path() + u"/"_qs, u".*"_qs).size(), 6);
    EXPECT_TRUE(TRkMyUtilsWindows::FindFileType(ADir.filePath(u"none"_qs), u".*"_qs).isEmpty());

    EXPECT_EQ(TRkMyUtilsWindows::GetFileEditTime(ADir.filePath(u"a.nbxabc"_qs)),
        QFileInfo(ADir.filePath(u"a.nbxabc"_qs)).lastModified());
    EXPECT_FALSE(TRkMyUtilsWindows::GetFileEditTime(ADir.filePath(u"none"_qs)).isValid());
}

// ---- The file type's association --------------------------------------------------------------

namespace
{
// The association's files under a temporary home; the real user's folders are never touched.
struct FileAssociateTest : DesktopServicesTest
{
    QString Data, Config;

    void SetUp() override
    {
        // Must run first: it checks the temporary folder and sets up the recorders. The home
        // folder is only named here, not created, and BadArgumentsWriteNothing relies on that.
        DesktopServicesTest::SetUp();
        Data = Dir.filePath(u"home/.local/share"_qs);
        Config = Dir.filePath(u"home/.config"_qs);
        Env.Set("HOME", Dir.filePath(u"home"_qs));
        Env.Set("XDG_DATA_HOME", Data);
        Env.Set("XDG_CONFIG_HOME", Config);
    }

    QString MimeFile() const { return Data + u"/mime/packages/nbxabcfile.xml"_qs; }
    QString DesktopFile() const { return Data + u"/applications/nbxabcfile.desktop"_qs; }
    QString MimeApps() const { return Config + u"/mimeapps.list"_qs; }

    // The space in the program's path is deliberate: the Exec line of the desktop file must put
    // the path in quotes.
    bool Associate(int32_t AMethod = 2)
    {
        return TRkMyUtilsWindows::SetFileAssociate(
            u".nbxabc"_qs, u"nbxabcfile"_qs, AMethod, u"/opt/numbrix dir/numbrix"_qs, u"Numbrix简谱文档"_qs);
    }
};
} // namespace

TEST_F(FileAssociateTest, WrittenAndRemovedWithoutTheDesktopTools)
{
    // An entry for another type is there beforehand, to show that adding and removing the
    // association leaves it unchanged. No desktop tool is in the program folder, so the list has
    // to be edited directly.
    WriteText(MimeApps(), "[Default Applications]\ntext/plain=editor.desktop;\n");
    // The program's icon: the application's window icon.
    QPixmap AIcon(64, 64);
    AIcon.fill(Qt::red);
    QGuiApplication::setWindowIcon(QIcon(AIcon));
    ASSERT_TRUE(Associate());
    // The window icon belongs to the whole application and would otherwise carry over into later
    // tests.
    QGuiApplication::setWindowIcon(QIcon());
    const QStringList AIconFiles = {Data + u"/icons/hicolor/16x16/apps/nbxabcfile.png"_qs,
        Data + u"/icons/hicolor/256x256/apps/nbxabcfile.png"_qs,
        Data + u"/icons/hicolor/48x48/mimetypes/application-x-nbxabcfile.png"_qs};
    for (const QString &AFile : AIconFiles) {
        const QImage AImage(AFile);
        EXPECT_FALSE(AImage.isNull()) << AFile.toStdString();
        // The 64 pixel icon is scaled to each size; the middle pixel is compared because scaling
        // can blend the colour at the edges.
        if (!AImage.isNull()) EXPECT_EQ(AImage.pixelColor(AImage.width() / 2, AImage.height() / 2), QColor(Qt::red));
    }

    const QString AMime = ReadText(MimeFile());
    EXPECT_TRUE(AMime.contains(u"<mime-type type=\"application/x-nbxabcfile\">"_qs)) << AMime.toStdString();
    EXPECT_TRUE(AMime.contains(u"<glob pattern=\"*.nbxabc\"/>"_qs));
    EXPECT_TRUE(AMime.contains(u"<comment>Numbrix简谱文档</comment>"_qs));
    const QString ADesktop = ReadText(DesktopFile());
    EXPECT_TRUE(ADesktop.contains(u"\nExec=\"/opt/numbrix dir/numbrix\" %f\n"_qs)) << ADesktop.toStdString();
    EXPECT_TRUE(ADesktop.contains(u"\nMimeType=application/x-nbxabcfile;\n"_qs));
    EXPECT_TRUE(ADesktop.contains(u"\nIcon=nbxabcfile\n"_qs));
    EXPECT_TRUE(AMime.contains(u"<icon name=\"application-x-nbxabcfile\"/>"_qs));
    EXPECT_EQ(ReadText(MimeApps()),
        u"[Default Applications]\napplication/x-nbxabcfile=nbxabcfile.desktop;\ntext/plain=editor.desktop;\n"_qs);

    ASSERT_TRUE(Associate()); // again: the default is replaced, not repeated
    EXPECT_EQ(ReadText(MimeApps()).count(u"nbxabcfile.desktop"_qs), 1);

    EXPECT_TRUE(TRkMyUtilsWindows::DeleteFileAssociate(u".nbxabc"_qs, u"nbxabcfile"_qs));
    EXPECT_FALSE(QFileInfo::exists(MimeFile()));
    EXPECT_FALSE(QFileInfo::exists(DesktopFile()));
    for (const QString &AFile : AIconFiles) EXPECT_FALSE(QFileInfo::exists(AFile)) << AFile.toStdString();
    EXPECT_EQ(ReadText(MimeApps()), u"[Default Applications]\ntext/plain=editor.desktop;\n"_qs);
    EXPECT_TRUE(TRkMyUtilsWindows::DeleteFileAssociate(u".nbxabc"_qs, u"nbxabcfile"_qs)); // nothing left
    EXPECT_FALSE(TRkMyUtilsWindows::DeleteFileAssociate(u"nbxabc"_qs, u"nbxabcfile"_qs));
}

TEST_F(FileAssociateTest, BadArgumentsWriteNothing)
{
    const auto Set = [](const char16_t *AExt, const char16_t *AType, int32_t AMethod, const char16_t *AProgram) {
        return TRkMyUtilsWindows::SetFileAssociate(QString::fromUtf16(AExt), QString::fromUtf16(AType), AMethod,
            QString::fromUtf16(AProgram), u"文档"_qs);
    };
    // Each of these seven calls spoils one argument: an extension without its dot or with a slash,
    // a type that is a path or empty, a program that is empty or holds a line break, and a method
    // of 3, one above the highest accepted.
    EXPECT_FALSE(Set(u"nbxabc", u"nbxabcfile", 2, u"/bin/numbrix"));
    EXPECT_FALSE(Set(u".nbx/../x", u"nbxabcfile", 2, u"/bin/numbrix"));
    EXPECT_FALSE(Set(u".nbxabc", u"../../evil", 2, u"/bin/numbrix"));
    EXPECT_FALSE(Set(u".nbxabc", u"", 2, u"/bin/numbrix"));
    EXPECT_FALSE(Set(u".nbxabc", u"nbxabcfile", 2, u""));
    EXPECT_FALSE(Set(u".nbxabc", u"nbxabcfile", 3, u"/bin/numbrix"));
    EXPECT_FALSE(Set(u".nbxabc", u"nbxabcfile", 2, u"/bin/numbrix\n--evil"));
    EXPECT_FALSE(QFileInfo::exists(Dir.filePath(u"home"_qs)));
    for (int32_t AMethod : {0, 1, 2})
        EXPECT_TRUE(Associate(AMethod)) << AMethod;
}

TEST_F(FileAssociateTest, DesktopToolsAreRunWithArgumentsAndTheirFailureIsReported)
{
    const QString ALog = Dir.filePath(u"tools.log"_qs);
    WriteText(Bin() + u"/update-mime-database"_qs,
        "#!/bin/sh\necho \"update-mime-database $*\" >> '" + ALog.toUtf8() + "'\n", true);
    WriteText(Bin() + u"/xdg-mime"_qs, "#!/bin/sh\necho \"xdg-mime $*\" >> '" + ALog.toUtf8() + "'\nexit 3\n", true);

    EXPECT_FALSE(Associate()); // xdg-mime failed: no default application
    // A failure of the later step does not take back the earlier one: the type's description stays
    // although the result is false.
    EXPECT_TRUE(QFileInfo::exists(MimeFile()));
    EXPECT_EQ(ReadText(ALog), u"update-mime-database "_qs + Data + u"/mime\n"_qs
            + u"xdg-mime default nbxabcfile.desktop application/x-nbxabcfile\n"_qs);

    WriteText(Bin() + u"/xdg-mime"_qs, "#!/bin/sh\nexit 0\n", true);
    EXPECT_TRUE(Associate());
    // Nothing in this test has created the list, so its absence shows that it is edited directly
    // only when xdg-mime is not there to do it.
    EXPECT_FALSE(QFileInfo::exists(MimeApps())); // xdg-mime keeps the list itself
    EXPECT_TRUE(TRkMyUtilsWindows::DeleteFileAssociate(u".nbxabc"_qs, u"nbxabcfile"_qs));
    EXPECT_TRUE(ReadText(ALog).endsWith(u"update-mime-database "_qs + Data + u"/mime\n"_qs));
}

// ---- Folder picker ----------------------------------------------------------------------------

TEST(SelectFolderTest, OkGivesTheChosenFolderAndCancelKeepsTheOldOne)
{
    QTemporaryDir ADir;
    const QString AStart = ADir.path();
    QDir(AStart).mkdir(u"乐谱"_qs);
    const auto Answer = [](const QString &AChoose) {
        // SelectFolder blocks while its dialog is open, so the answer has to be queued before the
        // call; the timer then fires inside the dialog's own event loop. The folder is captured by
        // value because this lambda runs after Answer has returned. An empty folder stands for
        // Cancel.
        QTimer::singleShot(0, [AChoose]() {
            auto *ADialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(ADialog, nullptr);
            EXPECT_EQ(ADialog->windowTitle(), u"选择文件夹"_qs);
            if (AChoose.isEmpty())
                ADialog->reject();
            else
            {
                ADialog->setDirectory(AChoose);
                // QFileDialog declares accept as protected, so it is called by name through the
                // meta-object.
                QMetaObject::invokeMethod(ADialog, "accept");
            }
        });
    };
    QString AFolder = AStart;
    Answer(QString());
    EXPECT_FALSE(SelectFolder(AFolder));
    EXPECT_EQ(AFolder, AStart);
    Answer(ADir.filePath(u"乐谱"_qs));
    EXPECT_TRUE(SelectFolder(AFolder));
    // Compared as folders rather than as strings, so that a different spelling of the same path
    // does not fail the test.
    EXPECT_EQ(QDir(AFolder), QDir(ADir.filePath(u"乐谱"_qs)));
}

} // namespace DesktopServicesTest_cpp
