/*
 * Keeps a list of file names and mirrors it twice, as menu items and as a text file. The
 * constructor reads the file and builds the items; Add changes the list, rebuilds the items,
 * writes the file and checks the first item, in that order. An item's data is its position in the
 * list, and both the click callback and the check marks go by it, so a change to the list needs a
 * rebuild.
 */
#include "Nbx4.RecentFilesMenu.h"

#include "MyUtils.Windows.h"
#include "Nbx4.App.ScoreFile.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <utility>

TNbx4RecentFilesMenu::TNbx4RecentFilesMenu(
    const QString &AWorkPath, std::function<void(int32_t)> AOnClick, QWidget *AParent)
    : QMenu(AParent), FWorkPath(AWorkPath), FOnRecentMenuItemClick(std::move(AOnClick))
{
    LoadList();
    BuildItems();
}

QString TNbx4RecentFilesMenu::ListFileName() const
{
    return FWorkPath + QString::fromUtf16(Nbx4FileName_RecentFiles);
}

void TNbx4RecentFilesMenu::LoadList()
{
    FFilesList.clear();
    QFile AFile(ListFileName());
    if (!AFile.open(QIODevice::ReadOnly)) return;
    const QByteArray ABytes = AFile.readAll();
    // The file is UTF-16LE with its mark; a file without a mark is read as UTF-8.
    QStringDecoder ADecoder(QStringConverter::encodingForData(ABytes).value_or(QStringConverter::Utf8));
    const QString AText = ADecoder.decode(ABytes);
    for (QString ALine : AText.split(u'\n')) {
        // Splitting at LF leaves the CR of a CR LF line end on the line; trimming takes it off.
        ALine = ALine.trimmed();
        if (ALine.startsWith(QChar(0xFEFF))) ALine.remove(0, 1);
        if (!ALine.isEmpty()) FFilesList.append(ALine);
    }
}

bool TNbx4RecentFilesMenu::SaveList() const
{
    QString AText;
    for (const QString &AName : FFilesList) AText += AName + u'\r';
    return ScoreFile_WriteText(ListFileName(), AText);
}

void TNbx4RecentFilesMenu::BuildItems()
{
    // This deletes the menu's own items, so no pointer to one may be kept across a rebuild.
    clear();
    while (FFilesList.size() > MaxCount) FFilesList.removeLast();
    if (FFilesList.isEmpty()) {
        QAction *AEmpty = addAction(QStringLiteral("空"));
        // The placeholder is neither checkable nor connected: a click on it calls nothing, and the
        // check marks pass over it.
        AEmpty->setData(-1);
        return;
    }
    for (int32_t i = 0; i < FFilesList.size(); ++i) {
        // The caption goes in last, so a "%1" inside a file name is not taken for a place marker.
        const QString ACaption = QStringLiteral("%1#: %2").arg(i + 1).arg(
            GetMenuItemCaptionFromFileName(FFilesList[i], true, true));
        // "&" marks a shortcut letter in a caption; a file name shows it as it is.
        QAction *AItem = addAction(QString(ACaption).replace(u'&', QStringLiteral("&&")));
        AItem->setData(i);
        AItem->setCheckable(true);
        AItem->setEnabled(QFileInfo(FFilesList[i]).isFile());
        // Queued: the handler loads a file, which rebuilds (and deletes) this menu and its items.
        connect(
            AItem, &QAction::triggered, this,
            [this, i] {
                // The callback may delete this menu and its member with it; the local copy keeps
                // the function alive until the call returns.
                const auto AOnClick = FOnRecentMenuItemClick;
                if (AOnClick) AOnClick(i);
            },
            Qt::QueuedConnection);
    }
}

void TNbx4RecentFilesMenu::Add(const QString &AFileName)
{
    if (AFileName.isEmpty() || !QFileInfo(AFileName).isFile()) return;
    const int32_t AIndex = GetIndexByFileName(AFileName);
    // Taking the old entry out first keeps names unique ignoring case, and the list takes the new
    // spelling.
    if (AIndex >= 0) FFilesList.removeAt(AIndex);
    FFilesList.prepend(AFileName);
    // Must come before SaveList, since it cuts the list to MaxCount: a new name on a list of 20
    // makes 21, and the oldest goes before the file is written.
    BuildItems();
    SaveList();
    CheckedMenuItemByMenuItemIndex(0);
}

QString TNbx4RecentFilesMenu::GetFileNameByMenuItemIndex(int32_t AIndex) const
{
    return AIndex >= 0 && AIndex < FFilesList.size() ? FFilesList[AIndex] : QString();
}

int32_t TNbx4RecentFilesMenu::GetIndexByFileName(const QString &AFileName) const
{
    for (int32_t i = 0; i < FFilesList.size(); ++i)
        if (FFilesList[i].compare(AFileName, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void TNbx4RecentFilesMenu::CheckedMenuItemByMenuItemIndex(int32_t AIndex)
{
    for (QAction *AItem : actions())
        if (AItem->isCheckable()) AItem->setChecked(AItem->data().toInt() == AIndex);
}

QString TNbx4RecentFilesMenu::GetMenuItemCaptionFromFileName(
    const QString &AFileName, bool bShowPath, bool bShowFileModifyTime)
{
    const QFileInfo AInfo(AFileName);
    QString AFolder = QDir::toNativeSeparators(AInfo.absolutePath());
    if (!AFolder.endsWith(QDir::separator())) AFolder += QDir::separator();
    if (AFolder.size() > 80) AFolder = AFolder.left(77) + QStringLiteral("...");
    const QString AAge = AInfo.isFile()
        ? TRkMyUtilsWindows::Time_DisplayDaySpan(TRkMyUtilsWindows::GetFileEditTime(AFileName))
        : QStringLiteral("文件不存在");
    const QString AName = AInfo.fileName();
    // One call with several arguments fills the markers in a single pass, so a "%2" in a file name
    // stays as it is.
    if (bShowPath && bShowFileModifyTime) return QStringLiteral("%1  -->  %2  -->  %3").arg(AName, AAge, AFolder);
    if (bShowPath) return QStringLiteral("%1  -->  %2").arg(AName, AFolder);
    if (bShowFileModifyTime) return QStringLiteral("%1  -->  %2").arg(AName, AAge);
    return AName;
}
