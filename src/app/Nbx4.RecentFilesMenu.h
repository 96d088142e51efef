#pragma once
// The recent-files menu: the score files opened or saved last, most recent first, kept in the
// state folder's "NbxRecentFiles.ini" (UTF-16LE with a byte-order mark, one full file name a line,
// written atomically). One item per file, enabled only while the file exists; "空" when the list is
// empty.

#include <QMenu>
#include <QStringList>

#include <cstdint>
#include <functional>

inline constexpr char16_t Nbx4FileName_RecentFiles[] = u"NbxRecentFiles.ini";

class TNbx4RecentFilesMenu : public QMenu
{
public:
    static constexpr int32_t MaxCount = 20;

    // Loads the list file of AWorkPath (a folder ending with "/") when there is one and builds the
    // items; a click calls AOnClick with the item's position in the list.
    TNbx4RecentFilesMenu(const QString &AWorkPath, std::function<void(int32_t)> AOnClick, QWidget *AParent = nullptr);

    // A file that exists goes to the front (a name already listed, in any letter case, moves there);
    // the items are rebuilt, the list file written and the first item checked. A missing file
    // changes nothing.
    void Add(const QString &AFileName);
    // Empty for an index outside the list.
    QString GetFileNameByMenuItemIndex(int32_t AIndex) const;
    // The entry equal to the name ignoring case, or -1.
    int32_t GetIndexByFileName(const QString &AFileName) const;
    // Checks the item of that index alone; -1 checks none.
    void CheckedMenuItemByMenuItemIndex(int32_t AIndex);
    int32_t Count() const { return int32_t(FFilesList.size()); }
    const QStringList &FilesList() const { return FFilesList; }
    QString ListFileName() const;
    // "name", "name  -->  folder", "name  -->  age" or "name  -->  age  -->  folder"; a folder longer
    // than 80 characters shows its first 77 and "..."; the age of a missing file is "文件不存在".
    static QString GetMenuItemCaptionFromFileName(const QString &AFileName, bool bShowPath, bool bShowFileModifyTime);

private:
    void LoadList();
    bool SaveList() const;
    void BuildItems();

    QString FWorkPath;
    QStringList FFilesList;
    std::function<void(int32_t)> FOnRecentMenuItemClick;
};
