/*
 * Finds the program's folders and derives output file names from the open document. The folder
 * getters share the record in Nbx4Globals().Services and fill an empty field on first use;
 * SetToDefault and SetBoth fill all the fields at once. The document helpers ask the main window
 * through its interface and fall back to fixed answers while none is registered.
 */
#include "Nbx4.Basic.Services.h"

#include "Nbx4.Basic.Globals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

// ---- Folders ----------------------------------------------------------------------------------

namespace {
QString WithSlash(const QString &AFolder)
{
    // An empty folder stays empty: a lone "/" would name the root, and the getters could no longer
    // see that the field is unset.
    if (AFolder.isEmpty() || AFolder.endsWith(QLatin1Char('/'))) return AFolder;
    return AFolder + QLatin1Char('/');
}

QString ExecutableFolder()
{
    // applicationDirPath needs the application object; before that exists, the working directory
    // stands in.
    if (QCoreApplication::instance()) return WithSlash(QCoreApplication::applicationDirPath());
    return WithSlash(QDir::currentPath());
}

const char *const cProgramDirName = "numbrix";
} // namespace

QString TNbx4ProgramFolders::GetDefaultDataFolder()
{
    const QString ExeFolder = ExecutableFolder();
    // One of the four sub-folders is enough for the executable's folder to win over an installed
    // copy.
    for (const char *Sub : {"template", "demo", "help", "image"})
        if (QFileInfo(ExeFolder + QLatin1String(Sub)).isDir()) return ExeFolder;
    // An installed program: <prefix>/bin/numbrix with its data in <prefix>/share/numbrix.
    const QString Share = QDir::cleanPath(ExeFolder + QStringLiteral("../share/") + QLatin1String(cProgramDirName));
    // For an executable in /usr/bin this tests /usr/share/numbrix.
    if (QFileInfo(Share).isDir()) return WithSlash(Share);
    // Asks the platform's shared data locations when the layout beside the executable does not
    // match.
    const QString Located = QStandardPaths::locate(
        QStandardPaths::GenericDataLocation, QLatin1String(cProgramDirName), QStandardPaths::LocateDirectory);
    if (!Located.isEmpty()) return WithSlash(Located);
    // Nothing was found: callers still get a usable path, though it may hold no data.
    return ExeFolder;
}

QString TNbx4ProgramFolders::GetDefaultStateFolder()
{
    const QString ExeFolder = ExecutableFolder();
    if (QFileInfo(ExeFolder).isWritable()) return ExeFolder;
    const QString UserData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString Folder = WithSlash(UserData) + QLatin1String(cProgramDirName);
    // Creates missing parent folders too and does no harm when the folder exists, so later writes
    // find it in place.
    QDir().mkpath(Folder);
    return WithSlash(Folder);
}

void TNbx4ProgramFolders::SetToDefault()
{
    DataFolder = GetDefaultDataFolder();
    StateFolder = GetDefaultStateFolder();
    ProgramFolder = ExecutableFolder();
}

void TNbx4ProgramFolders::SetBoth(const QString &AFolder)
{
    DataFolder = WithSlash(AFolder);
    StateFolder = DataFolder;
    ProgramFolder = DataFolder;
}

QString Nbx4DataFolder()
{
    TNbx4ProgramFolders &F = Nbx4Globals().Services.Folders;
    // F is a reference, so the result is stored and the disk is searched once, not on each call.
    if (F.DataFolder.isEmpty()) F.DataFolder = TNbx4ProgramFolders::GetDefaultDataFolder();
    return F.DataFolder;
}

QString Nbx4StateFolder()
{
    TNbx4ProgramFolders &F = Nbx4Globals().Services.Folders;
    if (F.StateFolder.isEmpty()) F.StateFolder = TNbx4ProgramFolders::GetDefaultStateFolder();
    return F.StateFolder;
}

QString Nbx4ProgramFolder()
{
    TNbx4ProgramFolders &F = Nbx4Globals().Services.Folders;
    if (F.ProgramFolder.isEmpty()) F.ProgramFolder = ExecutableFolder();
    return F.ProgramFolder;
}

// ---- The editor window ------------------------------------------------------------------------

QString AutoGetFileName_From(const QString &AFileName, const QString &ATitleText, const QString &AExtName)
{
    if (AFileName.isEmpty()) {
        const QString Name = ATitleText.isEmpty() ? QStringLiteral(u"新建文档") : ATitleText;
        return Name + AExtName;
    }
    // The extension starts at the last "." of the file's own name (not of a folder's name).
    const int32_t NameStart = static_cast<int32_t>(
        std::max(AFileName.lastIndexOf(QLatin1Char('/')), AFileName.lastIndexOf(QLatin1Char('\\'))) + 1);
    // A dot before NameStart belongs to a folder. In "/a.b/song" NameStart is 5 and Dot is 2, so
    // nothing is cut. Without a separator NameStart is 0, and without a dot Dot is -1, which again
    // keeps the whole name.
    const int32_t Dot = static_cast<int32_t>(AFileName.lastIndexOf(QLatin1Char('.')));
    const QString Base = Dot >= NameStart ? AFileName.left(Dot) : AFileName;
    return Base + AExtName;
}

QString AutoGetFileName(const QString &AExtName)
{
    const INbx4MainWindow *W = Nbx4Globals().Services.MainWindow;
    if (!W) return AutoGetFileName_From(QString(), QString(), AExtName);
    const QString FileName = W->GetDocumentFileName();
    // The title is asked for only when there is no file name, as it would go unused otherwise.
    return AutoGetFileName_From(FileName, FileName.isEmpty() ? W->GetDocumentTitleText() : QString(), AExtName);
}

int32_t GetNoteCountTypedInRow()
{
    const INbx4MainWindow *W = Nbx4Globals().Services.MainWindow;
    return W ? W->GetNoteCountTypedInRow() : 0;
}
