// The score file type's association with the program, for the current user, in the freedesktop
// way: a shared-mime-info package naming the type, its glob and its icon, a desktop entry that opens
// files of the type with the program, and the entry as the type's default application in
// mimeapps.list. The program's icon (the application's window icon) goes into the user's hicolor
// icon theme as the entry's icon and the type's.
// The desktop's tools refresh what they cache when they are installed (update-mime-database,
// xdg-mime); without them the files are still written and removed.

#include "MyUtils.Windows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

namespace
{
const QLatin1String DefaultSection("[Default Applications]");

bool IsValidExtension(const QString &AExtension)
{
    static const QRegularExpression AValid(QStringLiteral("^\\.[A-Za-z0-9_-]+$"));
    return AValid.match(AExtension).hasMatch();
}

// The file type becomes a file name and part of the type's name: no path separators, no blanks.
bool IsValidFileType(const QString &AFileType)
{
    static const QRegularExpression AValid(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]*$"));
    return AValid.match(AFileType).hasMatch();
}

QString MimeTypeOf(const QString &AFileType)
{
    return QStringLiteral("application/x-") + AFileType;
}

QString DataHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString MimeFolder()
{
    return DataHome() + QStringLiteral("/mime");
}

QString MimePackageFile(const QString &AFileType)
{
    return MimeFolder() + QStringLiteral("/packages/") + AFileType + QStringLiteral(".xml");
}

QString DesktopEntryName(const QString &AFileType)
{
    return AFileType + QStringLiteral(".desktop");
}

QString DesktopEntryFile(const QString &AFileType)
{
    return DataHome() + QStringLiteral("/applications/") + DesktopEntryName(AFileType);
}

// The icon files of the type: the entry's under apps, the type's under mimetypes, one per size.
QString IconFile(int ASize, const QString &AContext, const QString &AName)
{
    return DataHome() + QStringLiteral("/icons/hicolor/%1x%1/").arg(ASize) + AContext + u'/' + AName
        + QStringLiteral(".png");
}

QString MimeIconName(const QString &AFileType)
{
    return QStringLiteral("application-x-") + AFileType;
}

const int cIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

bool WriteIcons(const QString &AFileType)
{
    const QIcon AIcon = QGuiApplication::windowIcon();
    if (AIcon.isNull()) return true;
    for (const int ASize : cIconSizes) {
        const QPixmap APixmap = AIcon.pixmap(ASize, ASize);
        if (APixmap.isNull()) continue;
        for (const QString &AFile : {IconFile(ASize, QStringLiteral("apps"), AFileType),
                 IconFile(ASize, QStringLiteral("mimetypes"), MimeIconName(AFileType))}) {
            if (!QDir().mkpath(QFileInfo(AFile).absolutePath())) return false;
            QSaveFile ASave(AFile);
            if (!ASave.open(QIODevice::WriteOnly) || !APixmap.save(&ASave, "PNG") || !ASave.commit()) return false;
        }
    }
    return true;
}

QString MimeAppsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/mimeapps.list");
}

bool WriteTextFile(const QString &AFileName, const QString &AText)
{
    if (!QDir().mkpath(QFileInfo(AFileName).absolutePath())) return false;
    QSaveFile AFile(AFileName);
    if (!AFile.open(QIODevice::WriteOnly)) return false;
    AFile.write(AText.toUtf8());
    return AFile.commit();
}

bool RemoveFile(const QString &AFileName)
{
    return !QFileInfo::exists(AFileName) || QFile::remove(AFileName);
}

// Runs a desktop tool with its arguments (no shell). True when it is not installed (nothing to
// refresh) or when it ran and succeeded.
bool RunToolIfInstalled(const QString &ATool, const QStringList &AArguments, bool *bInstalled = nullptr)
{
    const QString AProgram = QStandardPaths::findExecutable(ATool);
    if (bInstalled != nullptr) *bInstalled = !AProgram.isEmpty();
    if (AProgram.isEmpty()) return true;
    QProcess AProcess;
    AProcess.start(AProgram, AArguments);
    return AProcess.waitForFinished(60000) && AProcess.exitStatus() == QProcess::NormalExit
        && AProcess.exitCode() == 0;
}

QString MimePackageText(const QString &AExtension, const QString &AFileType, const QString &ADescription)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                          "  <mime-type type=\"%1\">\n"
                          "    <comment>%2</comment>\n"
                          "    <icon name=\"%4\"/>\n"
                          "    <glob pattern=\"*%3\"/>\n"
                          "  </mime-type>\n"
                          "</mime-info>\n")
        .arg(MimeTypeOf(AFileType), ADescription.toHtmlEscaped(), AExtension.toLower(), MimeIconName(AFileType));
}

// A value of a desktop entry: backslashes and line breaks escaped.
QString DesktopValue(const QString &AText)
{
    QString AResult;
    for (const QChar AChar : AText)
    {
        if (AChar == u'\\')
            AResult += QStringLiteral("\\\\");
        else if (AChar == u'\n')
            AResult += QStringLiteral("\\n");
        else if (AChar == u'\r')
            AResult += QStringLiteral("\\r");
        else if (AChar == u'\t')
            AResult += QStringLiteral("\\t");
        else
            AResult += AChar;
    }
    return AResult;
}

// The program quoted as the first word of an Exec line: inside the quotes ", `, $ and \ take a
// backslash, and a % is written twice.
QString ExecProgram(const QString &AProgram)
{
    QString AQuoted;
    for (const QChar AChar : AProgram)
    {
        if (QStringView(u"\"`$\\").contains(AChar)) AQuoted += u'\\';
        AQuoted += AChar;
        if (AChar == u'%') AQuoted += u'%';
    }
    return u'"' + AQuoted + u'"';
}

QString DesktopEntryText(const QString &AFileType, const QString &AProgram, const QString &ADescription)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=%1\n"
                          "Exec=%2 %f\n"
                          "Icon=%4\n"
                          "MimeType=%3;\n"
                          "NoDisplay=true\n"
                          "Terminal=false\n")
        .arg(DesktopValue(ADescription), DesktopValue(ExecProgram(AProgram)), MimeTypeOf(AFileType), AFileType);
}

// ---- mimeapps.list ----------------------------------------------------------------------------

QStringList ReadLines(const QString &AFileName)
{
    QFile AFile(AFileName);
    if (!AFile.open(QIODevice::ReadOnly)) return {};
    QStringList ALines = QString::fromUtf8(AFile.readAll()).split(u'\n');
    if (!ALines.isEmpty() && ALines.last().isEmpty()) ALines.removeLast();
    return ALines;
}

bool WriteLines(const QString &AFileName, const QStringList &ALines)
{
    return WriteTextFile(AFileName, ALines.join(u'\n') + u'\n');
}

bool IsSection(const QString &ALine)
{
    return ALine.trimmed().startsWith(u'[');
}

// Makes the desktop entry the first (default) application of the type.
bool SetDefaultApplication(const QString &AMimeType, const QString &ADesktopEntry)
{
    QStringList ALines = ReadLines(MimeAppsFile());
    const QString AKey = AMimeType + u'=';
    const QString ANewLine = AKey + ADesktopEntry + u';';
    qsizetype ASection = ALines.indexOf(DefaultSection);
    if (ASection < 0)
    {
        if (!ALines.isEmpty() && !ALines.last().trimmed().isEmpty()) ALines.append(QString());
        ALines << DefaultSection << ANewLine;
        return WriteLines(MimeAppsFile(), ALines);
    }
    qsizetype AEnd = ASection + 1;
    while (AEnd < ALines.size() && !IsSection(ALines[AEnd]))
    {
        if (ALines[AEnd].trimmed().startsWith(AKey))
        {
            ALines[AEnd] = ANewLine;
            return WriteLines(MimeAppsFile(), ALines);
        }
        AEnd++;
    }
    ALines.insert(ASection + 1, ANewLine);
    return WriteLines(MimeAppsFile(), ALines);
}

// Takes the desktop entry out of every list of applications of the type; a list left empty goes.
bool RemoveApplication(const QString &AMimeType, const QString &ADesktopEntry)
{
    if (!QFileInfo::exists(MimeAppsFile())) return true;
    QStringList ALines = ReadLines(MimeAppsFile());
    const QString AKey = AMimeType + u'=';
    bool bChanged = false;
    for (qsizetype I = ALines.size() - 1; I >= 0; I--)
    {
        const QString ALine = ALines[I].trimmed();
        if (!ALine.startsWith(AKey)) continue;
        QStringList AEntries = ALine.mid(AKey.size()).split(u';', Qt::SkipEmptyParts);
        if (AEntries.removeAll(ADesktopEntry) == 0) continue;
        bChanged = true;
        if (AEntries.isEmpty())
            ALines.removeAt(I);
        else
            ALines[I] = AKey + AEntries.join(u';') + u';';
    }
    return !bChanged || WriteLines(MimeAppsFile(), ALines);
}
} // namespace

bool TRkMyUtilsWindows::SetFileAssociate(const QString &AExtension, const QString &AFileType, int32_t AMethod,
    const QString &AProgram, const QString &ADescription)
{
    // The three methods (the classes of all users, of the machine, of the current user) all write
    // the current user's association: a program has no business in the system's folders.
    if (AMethod < 0 || AMethod > 2) return false;
    if (!IsValidExtension(AExtension) || !IsValidFileType(AFileType) || AProgram.isEmpty()) return false;
    // A control character cannot stand in the program's command line.
    for (const QChar AChar : AProgram)
        if (AChar.category() == QChar::Other_Control) return false;

    if (!WriteIcons(AFileType)) return false;
    if (!WriteTextFile(MimePackageFile(AFileType), MimePackageText(AExtension, AFileType, ADescription))) return false;
    if (!WriteTextFile(DesktopEntryFile(AFileType), DesktopEntryText(AFileType, AProgram, ADescription))) return false;
    if (!RunToolIfInstalled(QStringLiteral("update-mime-database"), {MimeFolder()})) return false;

    bool bXdgMime = false;
    if (!RunToolIfInstalled(QStringLiteral("xdg-mime"),
            {QStringLiteral("default"), DesktopEntryName(AFileType), MimeTypeOf(AFileType)}, &bXdgMime))
        return false;
    return bXdgMime || SetDefaultApplication(MimeTypeOf(AFileType), DesktopEntryName(AFileType));
}

bool TRkMyUtilsWindows::DeleteFileAssociate(const QString &AExtension, const QString &AFileType)
{
    if (!AExtension.startsWith(u'.') || !IsValidFileType(AFileType)) return false;
    bool bResult = RemoveFile(MimePackageFile(AFileType));
    bResult = RemoveFile(DesktopEntryFile(AFileType)) && bResult;
    bResult = RemoveApplication(MimeTypeOf(AFileType), DesktopEntryName(AFileType)) && bResult;
    for (const int ASize : cIconSizes) {
        bResult = RemoveFile(IconFile(ASize, QStringLiteral("apps"), AFileType)) && bResult;
        bResult = RemoveFile(IconFile(ASize, QStringLiteral("mimetypes"), MimeIconName(AFileType))) && bResult;
    }
    if (QFileInfo(MimeFolder() + QStringLiteral("/packages")).isDir())
        bResult = RunToolIfInstalled(QStringLiteral("update-mime-database"), {MimeFolder()}) && bResult;
    return bResult;
}
