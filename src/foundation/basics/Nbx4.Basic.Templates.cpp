/*
 * Lists templates and maps names to files, and does the same for the built-in demonstration
 * scores. Template listings are read from disk at each call, the shipped folder before the user's.
 * The demo list is fixed and mixes scores with separators, so two numberings exist: the list index
 * counts every entry, the file index only scores. The two conversion functions translate between
 * them, and code that opens a score goes by the file index.
 */
#include "Nbx4.Basic.Templates.h"

#include "Nbx4.Basic.Services.h"

#include <QDir>
#include <QFileInfo>

// ---- Templates ------------------------------------------------------------------------------

namespace {

// Neither extension is an ending of the other, because of the "@", so IsScoreFileName refuses
// template files.
const QString cTemplateExt = QStringLiteral(".@nbxabc");
const QString cScoreExt = QStringLiteral(".nbxabc");

// Depth first: a sub-folder is searched where it stands among the folder's entries.
void FindTemplates(const QString &AFolder, std::vector<TrecNbx4TemplateEntry> &AEntries)
{
    // Folders and files are sorted together by name, without regard to case, since no flag puts
    // folders first. Hidden entries are included.
    const QFileInfoList Entries = QDir(AFolder).entryInfoList(
        QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &E : Entries) {
        // A folder is entered even when its own name ends in the template extension; it is never
        // listed as a template.
        if (E.isDir())
            FindTemplates(E.filePath(), AEntries);
        else if (E.fileName().endsWith(cTemplateExt, Qt::CaseInsensitive))
            AEntries.push_back({E.fileName().chopped(cTemplateExt.size()), E.filePath()});
    }
}

std::vector<TrecNbx4TemplateEntry> FindTemplatesIn(const QString &AFolder)
{
    std::vector<TrecNbx4TemplateEntry> AEntries;
    // A missing folder is a normal case and gives an empty list.
    if (QFileInfo(AFolder).isDir()) FindTemplates(AFolder, AEntries);
    return AEntries;
}

} // namespace

QString GetTemplateFolder()
{
    return Nbx4DataFolder() + QStringLiteral("template/");
}

QString GetTemplateFileName(const QString &AName)
{
    // Without this test an empty name would give the path of a file called just ".@nbxabc".
    if (AName.isEmpty()) return QString();
    return GetTemplateFolder() + AName + cTemplateExt;
}

QStringList ListTemplateNames()
{
    QStringList Names;
    // The sub-folder is lost here, and two sub-folders can yield the same name.
    // GetTemplateFileName leads back only to templates directly in the template folder;
    // ListTemplates keeps the found path for the others.
    for (const TrecNbx4TemplateEntry &E : FindTemplatesIn(GetTemplateFolder())) Names.append(E.Name);
    return Names;
}

QString GetUserTemplateFolder()
{
    return Nbx4StateFolder() + QStringLiteral("template/");
}

QString GetUserTemplateFileName(const QString &AName)
{
    if (AName.isEmpty()) return QString();
    return GetUserTemplateFolder() + AName + cTemplateExt;
}

std::vector<TrecNbx4TemplateEntry> ListTemplates()
{
    std::vector<TrecNbx4TemplateEntry> AEntries = FindTemplatesIn(GetTemplateFolder());
    const QString AUserFolder = GetUserTemplateFolder();
    // Canonical paths resolve links and relative parts, so one folder reached by two spellings
    // counts once. The canonical path of a missing folder is empty: if both are missing they
    // compare equal and nothing is lost, and if only the user's exists they differ and it is
    // searched.
    if (QFileInfo(AUserFolder).canonicalFilePath() != QFileInfo(GetTemplateFolder()).canonicalFilePath()) {
        std::vector<TrecNbx4TemplateEntry> AUser = FindTemplatesIn(AUserFolder);
        AEntries.insert(AEntries.end(), AUser.begin(), AUser.end());
    }
    return AEntries;
}

bool IsValidTemplateName(const QString &AName)
{
    if (AName.isEmpty()) return false;
    // The slash matters most: the name is joined to a folder path, and "a/b" would point into a
    // sub-folder. A space (0x20) is allowed.
    for (const QChar C : AName)
        if (C.unicode() < 0x20 || C.unicode() == 0x7F || QStringLiteral("\"*/:<>?\\|").contains(C)) return false;
    return true;
}

// ---- Demonstration scores -------------------------------------------------------------------

const QStringList &DemoFiles_GetList()
{
    // Only tunes and words in the public domain: traditional songs and classical themes.
    static const QStringList List = {
        // practice pieces: a song and a duet
        QStringLiteral(u"Numbrix练习曲-1-小星星"),
        QStringLiteral(u"Numbrix练习曲-2-二重唱-友谊地久天长"),
        QString::fromUtf16(Nbx4DemoFiles_Separator),
        // the program's features
        QStringLiteral(u"Numbrix功能介绍-1-歌词"),
        QStringLiteral(u"Numbrix功能介绍-2-多声部"),
        QStringLiteral(u"Numbrix功能介绍-3-临时声部"),
        QStringLiteral(u"Numbrix功能介绍-4-页面符号"),
        QString::fromUtf16(Nbx4DemoFiles_Separator),
        // songs
        QStringLiteral(u"Numbrix示范曲-送别"),
        QStringLiteral(u"Numbrix示范曲-平安夜"),
        QStringLiteral(u"Numbrix示范曲-铃儿响叮当"),
        QStringLiteral(u"Numbrix示范曲-伦敦桥"),
        QStringLiteral(u"Numbrix示范曲-扬基歌"),
        QStringLiteral(u"Numbrix示范曲-老麦克唐纳"),
        QString::fromUtf16(Nbx4DemoFiles_Separator),
        // choruses
        QStringLiteral(u"Numbrix合唱-平安夜-混声四部"),
        QStringLiteral(u"Numbrix合唱-欢乐颂-混声四部"),
        QStringLiteral(u"Numbrix合唱-友谊地久天长-女声二部"),
        QString::fromUtf16(Nbx4DemoFiles_Separator),
        // opera
        QStringLiteral(u"Numbrix歌剧-卡门-斗牛士之歌"),
        QString::fromUtf16(Nbx4DemoFiles_Separator),
        // instrumental pieces
        QStringLiteral(u"Numbrix器乐-古筝-樱花"),
        QStringLiteral(u"Numbrix器乐-陶笛-绿袖子"),
        QStringLiteral(u"Numbrix器乐-口琴-欢乐颂"),
    };
    // Built on the first call and kept, so the returned reference stays valid. Inserting or moving
    // an entry shifts the indices after it.
    return List;
}

QString DemoFiles_GetFolder()
{
    return Nbx4DataFolder() + QStringLiteral("demo/");
}

QString DemoFiles_GetFullFileName(const QString &AName)
{
    return DemoFiles_GetFolder() + AName + cScoreExt;
}

namespace {
bool IsSeparator(const QString &AEntry)
{
    return AEntry == QString::fromUtf16(Nbx4DemoFiles_Separator);
}
} // namespace

int32_t DemoFiles_ListIndexToFileIndex(int32_t AListIndex)
{
    const QStringList &List = DemoFiles_GetList();
    // The range test must come first, as List.at needs a valid index.
    if (AListIndex < 0 || AListIndex >= List.size() || IsSeparator(List.at(AListIndex))) return -1;
    int32_t N = 0;
    // Counts the scores before the entry. For list index 8, entries 0 to 7 include separators at 2
    // and 7, which gives file index 6.
    for (int32_t I = 0; I < AListIndex; ++I)
        if (!IsSeparator(List.at(I))) ++N;
    return N;
}

int32_t DemoFiles_FileIndexToListIndex(int32_t AFileIndex)
{
    if (AFileIndex < 0) return -1;
    const QStringList &List = DemoFiles_GetList();
    int32_t N = 0;
    for (int32_t I = 0; I < List.size(); ++I) {
        if (IsSeparator(List.at(I))) continue;
        // Compared before N is raised, because N is the number of scores already passed. File
        // index 2 passes entries 0 and 1, skips the separator at 2 and returns 3.
        if (N == AFileIndex) return I;
        ++N;
    }
    // Reached when the index is at or past the number of scores.
    return -1;
}

QString DemoFiles_GetFileName(int32_t AFileIndex)
{
    const int32_t I = DemoFiles_FileIndexToListIndex(AFileIndex);
    // The -1 must be caught before List.at is called with it.
    return I < 0 ? QString() : DemoFiles_GetFullFileName(DemoFiles_GetList().at(I));
}

bool DemoFiles_IsDemoFile(const QString &AFileName)
{
    if (AFileName.isEmpty()) return false;
    // Both sides are cleaned, so doubled slashes and "." or ".." parts do not prevent a match. A
    // relative name is not made absolute.
    const QString Name = QDir::cleanPath(AFileName);
    for (const QString &Entry : DemoFiles_GetList()) {
        // A separator would otherwise make "---.nbxabc" in the demo folder count as a demo score.
        if (IsSeparator(Entry)) continue;
        if (Name.compare(QDir::cleanPath(DemoFiles_GetFullFileName(Entry)), Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

bool IsScoreFileName(const QString &AFileName)
{
    return AFileName.endsWith(cScoreExt, Qt::CaseInsensitive);
}
