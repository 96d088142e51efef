// Starting documents and programs, time texts, keyboard state, printer paper and files.

#include "MyUtils.Format.h"
#include "MyUtils.Windows.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cmath>

namespace
{
// One launcher for the whole process, created on first use. It is returned by reference so that
// SetDesktopLauncher can replace it.
TrecRkDesktopLauncher &Launcher()
{
    static TrecRkDesktopLauncher ALauncher;
    return ALauncher;
}

bool OpenUrl(const QUrl &AUrl)
{
    // Each function of the launcher is optional by itself; an empty one falls back to Qt.
    return Launcher().OpenUrl ? Launcher().OpenUrl(AUrl) : QDesktopServices::openUrl(AUrl);
}

bool StartProgram(const QString &AProgram, const QStringList &AArguments)
{
    return Launcher().StartProgram ? Launcher().StartProgram(AProgram, AArguments)
                                   : QProcess::startDetached(AProgram, AArguments);
}

// The desktop has no program for the place (or it did not start): the place is named so that the
// user can open it by hand.
QString NoLauncherMessage(const QString &AWhat, const QString &APlace)
{
    return QStringLiteral("没有找到打开%1的程序。\r\n\r\n请手动打开：\r\n%2").arg(AWhat, APlace);
}

QString NotInstalledMessage(const QString &AProgram)
{
    return QStringLiteral("执行失败，原因可能是没有安装相应的程序:\r\n\r\n") + AProgram;
}

bool IsWebAddress(const QUrl &AUrl)
{
    return AUrl.isValid() && !AUrl.host().isEmpty()
        && (AUrl.scheme() == QLatin1String("http") || AUrl.scheme() == QLatin1String("https"));
}

// The extension of a file name: from its last "." on; empty without one.
QString ExtensionOf(const QString &AFileName)
{
    // Only the last dot counts: "a.tar.gz" gives ".gz", and a name like ".profile" is all
    // extension.
    const qsizetype ADot = AFileName.lastIndexOf(u'.');
    return ADot >= 0 ? AFileName.mid(ADot) : QString();
}

void FindFiles(const QString &AFolder, const QString &AExtension, QStringList &AResult)
{
    // ".*" takes every file, including those without a dot, which an ordinary extension would not
    // match.
    const bool bAll = AExtension == QLatin1String(".*");
    // Folders are listed whatever the extension, since the search has to descend into them.
    // Leaving out "." and ".." keeps the recursion from looping. Results follow the file system's
    // order, unsorted.
    const QFileInfoList AEntries = QDir(AFolder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &AEntry : AEntries)
    {
        // Keeps the windows painted during a long search without running the user's commands
        // inside it.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (AEntry.isDir())
        {
            // Links to folders are neither followed nor listed; a link to a parent folder would
            // otherwise be searched over and over.
            if (!AEntry.isSymLink()) FindFiles(AEntry.filePath(), AExtension, AResult);
        }
        else if (bAll || ExtensionOf(AEntry.fileName()).compare(AExtension, Qt::CaseInsensitive) == 0)
        {
            AResult.append(AEntry.absoluteFilePath());
        }
    }
}
} // namespace

// ---- Starting documents, web pages and programs -----------------------------------------------

bool TRkMyUtilsWindows::MyShellExecute(const QString &AFileName, const QStringList &AParams)
{
    // Web addresses are tested first, then files on disk. Strict parsing leaves a malformed
    // address unrepaired, so it is treated as a file name.
    const QUrl AUrl(AFileName, QUrl::StrictMode);
    if (IsWebAddress(AUrl)) return OpenUrl(AUrl);
    const QFileInfo AInfo(AFileName);
    if (AFileName.isEmpty() || !AInfo.exists()) return false;
    // isFile is needed because folders usually carry the executable permission too. AParams reach
    // only a program started here; documents and folders are opened without them.
    if (AInfo.isFile() && AInfo.isExecutable()) return StartProgram(AInfo.absoluteFilePath(), AParams);
    return OpenUrl(QUrl::fromLocalFile(AInfo.absoluteFilePath()));
}

bool TRkMyUtilsWindows::MyShellExecute_ShowError(const QString &AFileName)
{
    const QUrl AUrl(AFileName, QUrl::StrictMode);
    const bool bWeb = IsWebAddress(AUrl);
    const QFileInfo AInfo(AFileName);
    // The checks of MyShellExecute are repeated so that a missing file and a failed start get
    // different messages.
    if (!bWeb && (AFileName.isEmpty() || !AInfo.exists())) {
        MyShowMessage(QStringLiteral("文件不存在：\r\n") + QDir::toNativeSeparators(AFileName));
        return false;
    }
    if (MyShellExecute(AFileName)) return true;
    if (bWeb)
        MyShowMessage(NoLauncherMessage(QStringLiteral("网址"), AFileName));
    else
        MyShowMessage(NoLauncherMessage(AInfo.isDir() ? QStringLiteral("文件夹") : QStringLiteral("文件"),
            QDir::toNativeSeparators(AInfo.absoluteFilePath())));
    return false;
}

bool TRkMyUtilsWindows::MyVisitURL(const QString &AURL, bool bWarning)
{
    const QUrl AUrl(AURL.trimmed(), QUrl::StrictMode);
    if (!IsWebAddress(AUrl)) return false;
    // Declining the question returns False with no further message; without bWarning the question
    // is not asked.
    if (bWarning
        && !MyOkCancelBox(QStringLiteral("即将通过默认浏览器访问下列网址：\r\n") + AURL + QStringLiteral("\r\n")
                + QStringLiteral("\r\n") + QStringLiteral("这是官方网页或者其他正规网页，请放心访问。"),
            QStringLiteral("警告")))
        return false;
    if (OpenUrl(AUrl)) return true;
    MyShowMessage(NoLauncherMessage(QStringLiteral("网址"), AURL.trimmed()));
    return false;
}

bool TRkMyUtilsWindows::OpenExeplorerAndSelectFolder(const QString &AFolder, bool bShowErrorMessage)
{
    if (!AFolder.isEmpty() && QFileInfo(AFolder).isDir()) {
        const QString APath = QFileInfo(AFolder).absoluteFilePath();
        if (OpenUrl(QUrl::fromLocalFile(APath))) return true;
        if (bShowErrorMessage) MyShowMessage(NoLauncherMessage(QStringLiteral("文件夹"), QDir::toNativeSeparators(APath)));
        return false;
    }
    if (bShowErrorMessage) MyShowMessage(QStringLiteral("文件夹不存在：\r\n") + AFolder);
    return false;
}

bool TRkMyUtilsWindows::MyShellExec_CharMap(bool bShowErrorMessage)
{
    for (const QString &AName : {QStringLiteral("gucharmap"), QStringLiteral("kcharselect")})
    {
        const QString AProgram = QStandardPaths::findExecutable(AName);
        if (AProgram.isEmpty()) continue;
        if (StartProgram(AProgram, {})) return true;
        // The second program is tried only when the first is not installed. One that is found but
        // does not start ends the search and leads to the message.
        break;
    }
    if (bShowErrorMessage) MyShowMessage(NotInstalledMessage(QStringLiteral("gucharmap")));
    return false;
}

bool TRkMyUtilsWindows::MyShellExec_EudcEdit(bool bShowErrorMessage)
{
    if (bShowErrorMessage) MyShowMessage(NotInstalledMessage(QStringLiteral("eudcedit.exe")));
    return false;
}

void TRkMyUtilsWindows::SetDesktopLauncher(TrecRkDesktopLauncher ALauncher)
{
    // A launcher whose functions are empty brings back Qt's own calls.
    Launcher() = std::move(ALauncher);
}

// ---- Time texts -------------------------------------------------------------------------------

QString TRkMyUtilsWindows::Time_DisplayDaySpan(const QDateTime &ATime, const QDateTime &ANow)
{
    // Elapsed time in days as a fraction; 86400000 is the milliseconds in a day, so the 0.1 below
    // means 2.4 hours.
    const double ADays = double(ATime.msecsTo(ANow)) / 86400000.0;
    if (ADays < 0.0) return QStringLiteral("来自未来！");
    if (ADays < 0.1) return QStringLiteral("刚刚");
    // From here local calendar dates decide, not 24-hour spans: 23:00 seen at 08:00 the next
    // morning is only 0.375 days old but counts as yesterday. The 0.1 test above goes first, so
    // 23:30 seen at 00:30 is still "刚刚".
    const qint64 ACalendarDays = ATime.toLocalTime().date().daysTo(ANow.toLocalTime().date());
    if (ACalendarDays == 0) return QStringLiteral("今天");
    if (ACalendarDays == 1) return QStringLiteral("昨天");
    if (ACalendarDays == 2) return QStringLiteral("前天");
    // Older times show the elapsed days rounded, not the calendar difference: 2.6 days give "3天前".
    return Format_Fixed(std::abs(ADays), 0) + QStringLiteral("天前");
}

QString TRkMyUtilsWindows::Time_DisplayDaySpan(const QDateTime &ATime)
{
    return Time_DisplayDaySpan(ATime, QDateTime::currentDateTime());
}

// ---- Keyboard ---------------------------------------------------------------------------------

Qt::KeyboardModifiers TRkMyUtilsWindows::GetShiftState()
{
    // Asks for the keys held at this moment rather than those of the last event handled; the mask
    // drops others such as Meta and the keypad flag.
    return QGuiApplication::queryKeyboardModifiers() & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier);
}

TrecRkShiftState TRkMyUtilsWindows::GetShiftStateFromInteger(int32_t AShiftState)
{
    TrecRkShiftState AResult;
    // A cleared bit sets its flag and a set bit leaves it out: 30 (binary 11110) gives Shift
    // alone, 0 gives all five.
    const auto IsIn = [AShiftState](int32_t ABit) { return (AShiftState & (1 << ABit)) == 0; };
    AResult.Keys.setFlag(Qt::ShiftModifier, IsIn(0));
    AResult.Keys.setFlag(Qt::AltModifier, IsIn(1));
    AResult.Keys.setFlag(Qt::ControlModifier, IsIn(2));
    AResult.Buttons.setFlag(Qt::LeftButton, IsIn(3));
    AResult.Buttons.setFlag(Qt::RightButton, IsIn(4));
    return AResult;
}

// ---- Printer paper, files ---------------------------------------------------------------------

bool TRkMyUtilsWindows::SetPrinterPaperSize(QPrinter *APrinter, float AWidthMM, float AHeightMM)
{
    if (APrinter == nullptr) return false;
    struct TStandard
    {
        float ShortSide, LongSide;
        QPageSize::PageSizeId Id;
    };
    // Width and height in millimetres; either order matches, and the order decides the
    // orientation.
    const TStandard AStandards[] = {{210, 297, QPageSize::A4}, {297, 420, QPageSize::A3}, {176, 250, QPageSize::B5}};
    for (const TStandard &S : AStandards)
    {
        // Sizes are compared exactly, as given.
        const bool bPortrait = AWidthMM == S.ShortSide && AHeightMM == S.LongSide;
        // 297 x 210 is matched here as A4 landscape, while 210.5 x 297 matches nothing and goes on
        // as custom paper.
        const bool bLandscape = AWidthMM == S.LongSide && AHeightMM == S.ShortSide;
        if (!bPortrait && !bLandscape) continue;
        APrinter->setPageSize(QPageSize(S.Id));
        APrinter->setPageOrientation(bPortrait ? QPageLayout::Portrait : QPageLayout::Landscape);
        return true;
    }
    // Custom paper in whole tenths of a millimetre, taken exactly as it is (no snapping to a
    // standard size that is nearly the same).
    const QSizeF ASize(std::nearbyint(double(AWidthMM) * 10.0) / 10.0, std::nearbyint(double(AHeightMM) * 10.0) / 10.0);
    // Portrait makes the printer take width and height as given; a landscape setting left from an
    // earlier call would swap them. A width of 100.06 is rounded to 100.1 first.
    APrinter->setPageOrientation(QPageLayout::Portrait);
    APrinter->setPageSize(QPageSize(ASize, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    return true;
}

namespace {
// Holds the optional replacement for the printer list, shared by GetPrinterNames and
// SetPrinterNames.
std::function<QStringList()> &PrinterNames()
{
    static std::function<QStringList()> ANames;
    return ANames;
}
} // namespace

QStringList TRkMyUtilsWindows::GetPrinterNames()
{
    // The first pair of brackets fetches the stored function, the second calls it.
    return PrinterNames() ? PrinterNames()() : QPrinterInfo::availablePrinterNames();
}

void TRkMyUtilsWindows::SetPrinterNames(std::function<QStringList()> ANames)
{
    PrinterNames() = std::move(ANames);
}

QString TRkMyUtilsWindows::GetFileNameFromClipboard()
{
    const QClipboard *AClipboard = QGuiApplication::clipboard();
    const QMimeData *AData = AClipboard != nullptr ? AClipboard->mimeData() : nullptr;
    if (AData == nullptr || !AData->hasUrls()) return QString();
    // The clipboard's URLs may be web addresses, so these are passed over; of several files the
    // first one is returned.
    for (const QUrl &AUrl : AData->urls())
        if (AUrl.isLocalFile()) return AUrl.toLocalFile();
    return QString();
}

QDateTime TRkMyUtilsWindows::GetFileEditTime(const QString &AFileName)
{
    const QFileInfo AInfo(AFileName);
    // A missing file gives a null date, which callers can tell by isValid.
    if (AFileName.isEmpty() || !AInfo.exists()) return QDateTime();
    return AInfo.lastModified().toLocalTime();
}

bool TRkMyUtilsWindows::IsValidFileName(const QString &AFileName)
{
    if (AFileName.isEmpty()) return false;
    // This checks a bare name, not a path: both slashes and the colon are refused, so "a/b.txt"
    // fails.
    for (const QChar AChar : AFileName)
        if (QStringView(u"\"*/:<>?\\|").contains(AChar)) return false;
    return true;
}

// AExtension needs its dot: ".txt" also finds "A.TXT", but "txt" finds nothing because the
// extensions compared start with a dot. A missing folder gives an empty list.
QStringList TRkMyUtilsWindows::FindFileType(const QString &AFolder, const QString &AExtension)
{
    QStringList AResult;
    if (!AFolder.isEmpty() && QFileInfo(AFolder).isDir()) FindFiles(AFolder, AExtension, AResult);
    return AResult;
}
