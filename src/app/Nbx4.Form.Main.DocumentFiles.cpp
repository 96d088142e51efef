// The roads by which a document comes into the main window besides the open dialog: new documents
// (blank, from a template, from another score), the recent files, the demonstration scores,
// dropped files and the clipboard's file; and the file association and help commands.

#include "Nbx4.Form.Main.h"

#include "MyUtils.Windows.h"
#include "Nbx4.ABC.Buffer.h"
#include "Nbx4.App.ScoreFile.h"
#include "Nbx4.Basic.Services.h"
#include "Nbx4.Basic.Templates.h"
#include "Nbx4.Form.NewFile.h"
#include "Nbx4.FormInfo.NewFile.h"
#include "Nbx4.RecentFilesMenu.h"
#include "Rk.ABCSynRichEdit.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScopeGuard>
#include <QUrl>

namespace {
// "&" marks a shortcut letter in a caption; a name shows it as it is.
QString MenuCaption(const QString &AText)
{
    return QString(AText).replace(u'&', QStringLiteral("&&"));
}

QString NotFoundMessage(const QString &AFileName)
{
    return QStringLiteral("没有找到文件:\r\n%1").arg(QDir::toNativeSeparators(AFileName));
}

// The tutorials of the help menu: caption and file name (without ".pdf"), by their tags 0 to 9.
struct TrecHelpItem
{
    const char16_t *Caption;
    const char16_t *HelpName;
};
constexpr TrecHelpItem cTutorials[] = {
    {u"图文教程-快速入门", u"NBX5图文教程-快速入门"},
    {u"图文教程-怎样打歌谱", u"NBX5图文教程-怎样打歌谱"},
    {u"图文教程-怎样打合唱谱", u"NBX5图文教程-怎样打合唱谱"},
    {u"图文教程-怎样打器乐谱", u"NBX5图文教程-怎样打器乐谱"},
    {u"图文教程-怎样打戏曲谱", u"NBX5图文教程-怎样打戏曲谱"},
    {u"图文教程-怎样排版", u"NBX5图文教程-怎样排版"},
    {u"图文教程-怎样谱字混排", u"NBX5图文教程-怎样谱字混排"},
    {u"图文教程-怎样使用临时声部", u"NBX5图文教程-怎样使用临时声部"},
    {u"图文教程-附录1：重要界面元素概览", u"NBX5图文教程-附录1：重要界面元素概览"},
    {u"图文教程-附录2：常见乐谱元素概览", u"NBX5图文教程-附录2：常见乐谱元素概览"},
};

} // namespace

// ---- New documents -------------------------------------------------------------------------------

bool TFormNbx4Main::Operation_NewFile()
{
    if (!FABCSynRichEdit || !CheckIfOpenFileIsModified()) return false;
    TrecNbx4FormInfo_NewFile AInfo;
    AInfo.SetToDefault();
    if (!ExecuteNewFile(AInfo, [this] { return ShowOpenNbxFileDialog(); })) return false;
    // The dialog has checked the chosen file; it may have gone since.
    return AInfo.Check() && NewFileFromInfo(AInfo);
}

bool TFormNbx4Main::Operation_NewFile(const TrecNbx4FormInfo_NewFile &AInfo)
{
    // A chosen file that is missing changes nothing, not even the open document.
    if (!FABCSynRichEdit || !AInfo.Check() || !CheckIfOpenFileIsModified()) return false;
    return NewFileFromInfo(AInfo);
}

bool TFormNbx4Main::NewFileFromInfo(const TrecNbx4FormInfo_NewFile &AInfo)
{
    switch (AInfo.Choice) {
    case TrecNbx4FormInfo_NewFile::ChoiceTemplate:
        return LoadFile(QString(), AInfo.Template_FileName, true);
    case TrecNbx4FormInfo_NewFile::ChoiceAnother:
        return LoadFile(QString(), AInfo.Another_FileName, false);
    default:
        break;
    }
    LoadFile(QString(), QString(), true);
    const TNbx4ABCBuffer *ABuffer = FABCSynRichEdit->ABCBuffer();
    if (!ABuffer) return false;
    TrecNbx4ABCParseInfo_OptionItem APaper;
    APaper.Initialize_Paper();
    APaper.Param_Paper = AInfo.Blank_PaperSetup;
    FABCSynRichEdit->ReplaceText(TNbx4ABCTextReplaceItems {
        ABuffer->SectionOptions_EditItem(APaper), ABuffer->SectionTitle_EditTitleBlock(AInfo.Blank_TitleSetup)});
    FABCSynRichEdit->SetModified(AInfo.bTitleChanged);
    Redraw(false);
    UndoRedo_AddItem();
    return true;
}

bool TFormNbx4Main::Operation_NewFileFromTemplate()
{
    if (!FABCSynRichEdit || !CheckIfOpenFileIsModified()) return false;
    const QString AFileName = ShowOpenNbxFileDialog();
    if (AFileName.isEmpty()) return false;
    return LoadFile(QString(), AFileName, true);
}

// ---- Recent files --------------------------------------------------------------------------------

void TFormNbx4Main::RecentFiles_Add(const QString &AFileName)
{
    if (!FMenu_RecentFiles) return;
    const QString AFullName = QDir::toNativeSeparators(QFileInfo(AFileName).absoluteFilePath());
    FMenu_RecentFiles->Add(AFullName);
    RecentFilesMenu_Rebuild();
    FMenu_RecentFiles->CheckedMenuItemByMenuItemIndex(FMenu_RecentFiles->GetIndexByFileName(AFullName));
}

void TFormNbx4Main::RecentFilesMenu_Rebuild()
{
    // The old menu takes its items out of the other menus as it goes.
    delete FMenu_RecentFiles;
    FMenu_RecentFiles = new TNbx4RecentFilesMenu(
        Nbx4StateFolder(), [this](int32_t AIndex) { OnRecentFilesItemClick(AIndex); }, this);
    if (FmnuRecentFiles) {
        FmnuRecentFiles->clear();
        FmnuRecentFiles->addActions(FMenu_RecentFiles->actions());
    }
    if (FMenu_OpenFile) {
        FMenu_OpenFile->clear();
        if (FactOpenFile) FMenu_OpenFile->addAction(FactOpenFile);
        if (FactOpenFileFromClipboard) FMenu_OpenFile->addAction(FactOpenFileFromClipboard);
        FMenu_OpenFile->addSeparator();
        FMenu_OpenFile->addActions(FMenu_RecentFiles->actions());
    }
}

void TFormNbx4Main::OnRecentFilesItemClick(int32_t AIndex)
{
    if (!FMenu_RecentFiles) return;
    // The items are checkable, and the one clicked is checked as it is clicked: whatever comes of the
    // click (a file opened, a question cancelled, a file that could not be opened), only the open
    // document's item stays checked.
    const auto ACheckOpenDocument = qScopeGuard([this] {
        if (FMenu_RecentFiles)
            FMenu_RecentFiles->CheckedMenuItemByMenuItemIndex(FFileNameOpened.isEmpty()
                    ? -1
                    : FMenu_RecentFiles->GetIndexByFileName(QDir::toNativeSeparators(FFileNameOpened)));
    });
    const QString AFileName = FMenu_RecentFiles->GetFileNameByMenuItemIndex(AIndex);
    if (AFileName.isEmpty()) return;
    if (!QFileInfo(AFileName).isFile()) {
        TRkMyUtilsWindows::MyShowMessage(ScoreFile_NotAFileMessage(AFileName));
        return;
    }
    if (!CheckIfOpenFileIsModified()) return;
    LoadFile(AFileName, QString(), true);
}

// ---- Demonstration scores ------------------------------------------------------------------------

bool TFormNbx4Main::LoadDemoFile(const QString &ADemoName)
{
    const QString AFileName = DemoFiles_GetFullFileName(ADemoName);
    if (!QFileInfo(AFileName).isFile()) {
        TRkMyUtilsWindows::MyShowMessage(NotFoundMessage(AFileName));
        return false;
    }
    if (!CheckIfOpenFileIsModified()) return false;
    return LoadFile(AFileName, QString(), true);
}

void TFormNbx4Main::mnuDemoSongsClick(QAction *AItem)
{
    if (AItem) LoadDemoFile(AItem->data().toString());
}

bool TFormNbx4Main::OnDemoSongsItemClick(int32_t AIndex)
{
    const QStringList &AList = DemoFiles_GetList();
    if (AIndex < 0 || AIndex >= AList.size() || AList[AIndex] == QString::fromUtf16(Nbx4DemoFiles_Separator))
        return false;
    const QString AFileName = DemoFiles_GetFullFileName(AList[AIndex]);
    if (!QFileInfo(AFileName).isFile()) {
        TRkMyUtilsWindows::MyShowMessage(ScoreFile_NotAFileMessage(AFileName));
        return false;
    }
    if (!CheckIfOpenFileIsModified()) return false;
    // A successful load enters the recent files.
    if (LoadFile(AFileName, QString(), true)) return true;
    if (FMenu_RecentFiles && !FbLoadCancelled) FMenu_RecentFiles->CheckedMenuItemByMenuItemIndex(-1);
    return false;
}

// ---- Files from outside --------------------------------------------------------------------------

bool TFormNbx4Main::WMDropFiles(const QMimeData *AData)
{
    if (!AData || !AData->hasUrls()) return false;
    const QList<QUrl> AUrls = AData->urls();
    if (AUrls.isEmpty()) return false;
    const QString AFileName = AUrls.first().toLocalFile();
    if (AFileName.isEmpty() || !IsScoreFileName(AFileName)) return false;
    return Operation_OpenFile(AFileName);
}

void TFormNbx4Main::dragEnterEvent(QDragEnterEvent *AEvent)
{
    if (AEvent->mimeData()->hasUrls()) AEvent->acceptProposedAction();
}

void TFormNbx4Main::dropEvent(QDropEvent *AEvent)
{
    AEvent->acceptProposedAction();
    WMDropFiles(AEvent->mimeData());
}

bool TFormNbx4Main::mnuOpenFileFromWindowsClipboardClick()
{
    const QString AFileName = TRkMyUtilsWindows::GetFileNameFromClipboard();
    if (AFileName.isEmpty() || !IsScoreFileName(AFileName)) {
        TRkMyUtilsWindows::MyShowMessage(QStringLiteral("剪贴板当中没有nbxabc文件！"));
        return false;
    }
    if (!QFileInfo(AFileName).isFile()) {
        TRkMyUtilsWindows::MyShowMessage(ScoreFile_NotAFileMessage(AFileName));
        return false;
    }
    if (!CheckIfOpenFileIsModified()) return false;
    return LoadFile(AFileName, QString(), true);
}

// ---- Association and help ------------------------------------------------------------------------

void TFormNbx4Main::SetFileAssociate()
{
    const QString AExt = QStringLiteral(".nbxabc");
    const QString AType = QStringLiteral("nbxabcfile");
    const QString AProgram = QCoreApplication::applicationFilePath();
    const QString ADescription = QStringLiteral("Numbrix简谱文档");
    TRkMyUtilsWindows::DeleteFileAssociate(AExt, AType);
    int32_t ACode = 1;
    // The user's own registration (2) and the wider one (8); on this desktop both are per user.
    if (TRkMyUtilsWindows::SetFileAssociate(AExt, AType, 0, AProgram, ADescription)) ACode += 2;
    if (TRkMyUtilsWindows::SetFileAssociate(AExt, AType, 2, AProgram, ADescription)) ACode += 8;
    if (ACode > 1)
        TRkMyUtilsWindows::MyShowMessage(
            QStringLiteral("关联nbxabc文件操作完成(%1).\r\n\r\n有可能需要重启电脑才能完全生效.").arg(ACode));
    else
        TRkMyUtilsWindows::MyShowMessage(
            QStringLiteral("关联nbxabc文件操作失败. \r\n\r\n建议重新运行安装包来实现文件关联，"
                           "或者在操作系统当中手动设置文件关联."));
}

bool TFormNbx4Main::LoadHelpFile(const QString &AHelpName)
{
    const QString AFileName = Nbx4DataFolder() + QStringLiteral("help/") + AHelpName + QStringLiteral(".pdf");
    if (!QFileInfo(AFileName).isFile()) {
        TRkMyUtilsWindows::MyShowMessage(NotFoundMessage(AFileName));
        return false;
    }
    if (TRkMyUtilsWindows::MyShellExecute(AFileName)) return true;
    // The file is named too, as every other help command names its place, so that it can be opened
    // by hand (a browser shows a PDF file as well).
    TRkMyUtilsWindows::MyShowMessage(
        QStringLiteral("打开文件失败，原因可能是没有与pdf文件关联的应用程序.\r\n\r\n"
                       "解决办法：在网上搜索“pdf阅读器”之类的软件，下载安装即可.\r\n\r\n请手动打开：\r\n")
        + QDir::toNativeSeparators(QFileInfo(AFileName).absoluteFilePath()));
    return false;
}

// A file of the help folder opened with its associated program; a missing file is named, and so is
// a file the desktop has no program for.
bool TFormNbx4Main::OpenHelpFolderFile(const QString &AName)
{
    const QString AFileName = Nbx4DataFolder() + QStringLiteral("help/") + AName;
    if (!QFileInfo(AFileName).isFile()) {
        TRkMyUtilsWindows::MyShowMessage(NotFoundMessage(AFileName));
        return false;
    }
    return TRkMyUtilsWindows::MyShellExecute_ShowError(AFileName);
}

// ---- Menus ---------------------------------------------------------------------------------------

// No tutorial video ships with the program: the video items name the file they would play.
void TFormNbx4Main::CreateMenus_Help(QMenu *ATutorials)
{
    for (const char16_t *AVideo : {u"教学视频1", u"教学视频2"}) {
        const QString ACaption = QString::fromUtf16(AVideo);
        ATutorials->addAction(
            ACaption, this, [this, ACaption] { OpenHelpFolderFile(ACaption + QStringLiteral(".mp4")); });
    }
    ATutorials->addSeparator();
    int32_t ATag = 0;
    for (const TrecHelpItem &AItem : cTutorials) {
        const QString AHelpName = QString::fromUtf16(AItem.HelpName);
        QAction *AAction = ATutorials->addAction(
            QString::fromUtf16(AItem.Caption), this, [this, AHelpName] { LoadHelpFile(AHelpName); });
        AAction->setData(ATag++);
    }
    connect(NamedAction(QStringLiteral("mnuWhatsNew")), &QAction::triggered, this,
        [this] { OpenHelpFolderFile(QStringLiteral("What's New.txt")); });
    connect(NamedAction(QStringLiteral("mnuVideoIntro")), &QAction::triggered, this,
        [this] { OpenHelpFolderFile(QStringLiteral("intro.mp4")); });
}

void TFormNbx4Main::CreateMenus_DocumentFiles(QMenu *ARecentFiles, QMenu *ADemoSongs, QAction *AOpen, QAction *AFromClipboard)
{
    setAcceptDrops(true);
    FactOpenFile = AOpen;
    FactOpenFileFromClipboard = AFromClipboard;
    FmnuRecentFiles = ARecentFiles;
    FMenu_DemoSongs = ADemoSongs;
    for (const QString &AName : DemoFiles_GetList()) {
        if (AName == QString::fromUtf16(Nbx4DemoFiles_Separator)) {
            FMenu_DemoSongs->addSeparator();
            continue;
        }
        QAction *AItem = FMenu_DemoSongs->addAction(MenuCaption(AName));
        AItem->setData(AName);
        connect(AItem, &QAction::triggered, this, [this, AItem] { mnuDemoSongsClick(AItem); });
    }
    FMenu_OpenFile = new QMenu(this);
    FMenu_OpenFile->setObjectName(QStringLiteral("FMenu_OpenFile"));
    RecentFilesMenu_Rebuild();
}
