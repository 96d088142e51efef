// How a document comes into the main window and goes out of it: loading, saving, the save
// question, the window caption.

#include "Nbx4.Form.Main.h"

#include "MyUtils.Dialogs.h"
#include "MyUtils.Memory.h"
#include "MyUtils.Windows.h"
#include "Nbx4.ABC.Buffer.h"
#include "Nbx4.App.ScoreFile.h"
#include "Nbx4.Basic.FontUsageNames.h"
#include "Nbx4.Basic.GfxGlobals.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.MusicFont.h"
#include "Nbx4.Basic.Templates.h"
#include "Nbx4.Form.QuerySave.h"
#include "Nbx4.Melody.PlayInfo.h"
#include "Nbx4.RecentFilesMenu.h"
#include "Nbx4.SimpleBuffer.h"
#include "Rk.ABCSynRichEdit.h"
#include "Rk.ScorePanel.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTimer>

#include <memory>

namespace {
const QString cFileFilter = QStringLiteral("Numbrix文档 (*.nbxabc)");

QString FolderWithSlash(const QString &AFileName)
{
    QString AFolder = QFileInfo(AFileName).absolutePath();
    if (!AFolder.endsWith(u'/')) AFolder += u'/';
    return AFolder;
}

void SetLastFolder(const QString &AFileName)
{
    Nbx4Globals().RuntimeOptions.FileLocationInfo.Path_Nbxabc.SetText(FolderWithSlash(AFileName));
}

bool IsShippedPiece(const QString &AFileName)
{
    return !AFileName.isEmpty() && DemoFiles_IsDemoFile(AFileName);
}

// Where Save As starts: the last folder, except the shipped pieces' folder, where nothing may be
// saved; without either, the user's documents folder (the program's userdoc folder when there is one).
QString SaveAsFolder()
{
    const QString ALast = Nbx4Globals().RuntimeOptions.FileLocationInfo.Path_Nbxabc.GetText();
    const QString ADemo = QFileInfo(DemoFiles_GetFolder()).canonicalFilePath();
    const bool bShipped = !ALast.isEmpty() && !ADemo.isEmpty() && QFileInfo(ALast).canonicalFilePath() == ADemo;
    return TRkMyUtilsDialogs::StartFolder(bShipped ? QString() : ALast, TrecNbx4FileLocationInfo::GetUserDocFolder());
}
} // namespace

QString TFormNbx4Main::GetDocumentTitleText() const
{
    // The song title of the score's title block. Text typed into the view that the score has not
    // read yet (save as names the file after it, and builds nothing) is read for its title alone.
    if (FABCSynRichEdit && FABCSynRichEdit->HoldsTextNotBuilt()) {
        try {
            return TNbx4ABCBuffer(FABCSynRichEdit->GetLinesText()).Section_Title.Buffer.GetTitleText();
        } catch (...) {
            // A text whose sections cannot be read names no title.
            return QString();
        }
    }
    const TNbx4SimpleBuffer *Buffer = GetSimpleBuffer();
    return Buffer ? Buffer->GetTitleText() : QString();
}

bool TFormNbx4Main::LoadFile(const QString &AFileName, const QString &AFileName_Template, bool bSaveAs)
{
    TNbx4Globals &G = Nbx4Globals();
    // A file over the size limit is refused before anything is read, a text over it (counted in
    // characters) as soon as it is read: the open document stays.
    const QString AFileToRead = AFileName.isEmpty() ? AFileName_Template : AFileName;
    auto RefuseTooLarge = [&AFileToRead](const QString &AReason) {
        TRkMyUtilsWindows::MyShowMessage(QStringLiteral("打开文件失败!\r\n\r\n文件：%1\r\n原因：%2")
                                             .arg(QDir::toNativeSeparators(AFileToRead), AReason));
        return false;
    };
    if (QString ATooLarge; !AFileToRead.isEmpty() && !ScoreFile_CheckSize(AFileToRead, &ATooLarge))
        return RefuseTooLarge(ATooLarge);
    // The file is read once: a file that reads as two plausible texts is opened in the reading the
    // user chooses (or not at all), and what the text view takes is what that one read gave.
    FbLoadCancelled = false;
    TrecRkFileRead ARead;
    const bool bReadHere = !AFileToRead.isEmpty() && QFileInfo(AFileToRead).isFile();
    if (TrecNbx4ScoreFileReadings AReadings;
        bReadHere && (ARead.bRead = ScoreFile_Read(AFileToRead, AReadings, ARead.Error))) {
        const TNbx4ScoreFileReadingChoice AChoice = ScoreFile_ChooseReading(AFileToRead, AReadings);
        if (AChoice == sfrcCancel) {
            FbLoadCancelled = true;
            return false;
        }
        ARead.Text = std::move(AChoice == sfrcSecond ? AReadings.Other : AReadings.Text);
    }
    const TrecRkFileRead *AReadHere = bReadHere ? &ARead : nullptr;
    QString AAdoptedName = AFileName;
    // A failed read is reported once the pages are drawn, so that the window behind the message
    // shows what was read (at start-up the page view is otherwise still unpainted).
    QString AFailure;
    if (!AFileName.isEmpty()) {
        if (!QFileInfo(AFileName).isFile()) return false;
        // The program's own auto-save is the user's text, recovered whatever its count of characters.
        if (!FABCSynRichEdit->LoadFile(AFileName, QString(), true, !FbLoadingRecoveryCopy, AReadHere)) {
            if (FABCSynRichEdit->LastLoadTooLarge()) return RefuseTooLarge(FABCSynRichEdit->LastLoadError());
            // The file is not a score: it never becomes the document's name, so that a later save
            // cannot overwrite it. A readable text without the score header stays in view as a new
            // document; otherwise the window holds a new empty document. The recovery copy is the
            // user's own text and is kept under its name, header line or not.
            QString AReason = FABCSynRichEdit->LastLoadError();
            const bool bTextShown = AReason.isEmpty() && !FABCSynRichEdit->GetLinesText().trimmed().isEmpty();
            if (!(bTextShown && FbLoadingRecoveryCopy)) {
                if (bTextShown)
                    AReason = QStringLiteral("文件的第一行没有乐谱文件的标记“NBX-ABC”，它不是Numbrix乐谱文件。");
                else {
                    if (AReason.isEmpty()) AReason = QStringLiteral("文件是空的，没有任何乐谱内容。");
                    FABCSynRichEdit->LoadFile(QString(), QString(), true);
                }
                const QString AOutcome = bTextShown
                    ? QStringLiteral("文件的内容已作为一个新文档打开（未命名），原文件保持不变。")
                    : QStringLiteral("现在打开的是一个新文档，原文件保持不变。");
                AFailure = QStringLiteral("打开文件失败!\r\n\r\n文件：%1\r\n原因：%2\r\n\r\n%3")
                               .arg(QDir::toNativeSeparators(AFileName), AReason, AOutcome);
                AAdoptedName.clear();
            }
        }
    } else if (!FABCSynRichEdit->LoadFile(QString(), AFileName_Template, bSaveAs, true, AReadHere)
        && FABCSynRichEdit->LastLoadRefused()) {
        // A new document from a file that cannot be used: the open document stays.
        if (FABCSynRichEdit->LastLoadTooLarge()) return RefuseTooLarge(FABCSynRichEdit->LastLoadError());
        TRkMyUtilsWindows::MyMessageBox(QStringLiteral("新建文档失败！现在的文档没有改变。\r\n\r\n文件：%1\r\n原因：%2")
                                            .arg(QDir::toNativeSeparators(AFileToRead), FABCSynRichEdit->LastLoadError()),
            QString::fromUtf16(RkMessageCaption_Program), mbkError);
        return false;
    }
    // The play settings (solo part, range, voices) belong to the score they were chosen for: they go
    // with the document only now that another one is taken, not on a refused open.
    Melody_PlayInfo().SetToDefault();

    Nbx4MusicFont().CachedTextPathArray_ClearAll();
    Nbx4MusicFont().CachedCoreCharPathArray_Clear();
    G.RuntimeOptions.bNewFileVersion = FABCSynRichEdit->IsNewNbxFileVersion();
    // The new document is shown from its first page: the previous one's scroll offset means
    // nothing here (the caret is then brought into view from there).
    FScorePanel->SetTransformInfo_Location(TGPPointF {0, 0});
    Redraw(false);
    // What lay under the mouse belonged to the document before: the pointer's panels start afresh,
    // the text view's shows the new text.
    CurrBufferPos = TrecNbx4BufferPos {};
    UpdateStatusBar_CursorInfo_SymbolInfo();
    UpdateStatusBar_CursorInfo();
    UpdateStatusBar_ABCInfo();
    // A text read whole that does not build (too long a melody, memory run out) is said at once, not
    // only in the status bar: the text view keeps it, nothing of it is lost. A recovered text that
    // does not build is still the recovered text.
    const bool bTextRead = AFailure.isEmpty();
    if (AFailure.isEmpty() && !AFileName.isEmpty() && !FABCSynRichEdit->LastCompileError().isEmpty())
        AFailure = QStringLiteral(
            "打开文件失败!\r\n\r\n文件：%1\r\n原因：%2\r\n\r\n文件的内容仍在“ABC代码”页中，原文件保持不变。")
                       .arg(QDir::toNativeSeparators(AFileName), FABCSynRichEdit->LastCompileError());
    if (!AFailure.isEmpty()) TRkMyUtilsWindows::MyShowMessage(AFailure);
    // A recovered text is the crashed document's, under that document's name and not saved yet;
    // the copy in the state folder never becomes the name.
    const bool bRecovered = FbLoadingRecoveryCopy && bTextRead;
    if (bRecovered) {
        AAdoptedName = FRecoveredDocumentName;
    } else if (!AAdoptedName.isEmpty()) {
        RecentFiles_Add(AAdoptedName);
        SetLastFolder(AAdoptedName);
    } else if (FMenu_RecentFiles)
        FMenu_RecentFiles->CheckedMenuItemByMenuItemIndex(-1);

    if (FPageControl->currentIndex() == 0)
        FScorePanel->MySetFocus();
    else
        FABCSynRichEdit->setFocus();

    Operation_SetEditMode(emStandard);
    if (TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer()) {
        ABuffer->Highlight_Clear();
        ABuffer->WithinSymbolEdit_Disable();
    }
    SetupCaretPos(TrecNbx4CaretPos_Index::Create(0, false), true, false);
    FScorePanel->SetShowCaret(true);
    UndoRedo_Reset();
    // The replaced score's buffers are freed once this event is over (the text view retires them
    // to the event loop): then its memory goes back to the system, so that the program's size
    // follows the score that is open, not the largest one opened before.
    QTimer::singleShot(0, this, [] { MyUtils_ReleaseFreeMemory(); });

    FFileNameOpened = AAdoptedName.isEmpty() ? QString() : QFileInfo(AAdoptedName).absoluteFilePath();
    FbRecoveredDocument = bRecovered;
    RememberFileOnDisk();
    UpdateFormCaption();

    if (const TNbx4ABCBuffer *ABuffer = FABCSynRichEdit->ABCBuffer();
        ABuffer && !ABuffer->FontsCheckInfoArray.empty()) {
        QStringList ALines {QStringLiteral("此文档中的下列字体在本机当中不存在："), QString()};
        for (const auto &AItem : ABuffer->FontsCheckInfoArray)
            ALines << QStringLiteral("%1, 用于: %2")
                          .arg(AItem.FamilyName, QString::fromUtf16(Nbx4FontUsageDisplayNames[AItem.FontUsage]));
        ALines << QString() << QStringLiteral("上述字体已被替换为默认字体：Arial");
        TRkMyUtilsWindows::MyMultilineMessageBox_OK(QStringLiteral("Numbrix"), ALines);
    }
    // The floating tool window's special-text buttons are drawn in this document's fonts.
    Operation_UpdateExternalSymbolOfFloatToolWindowWhenAttachTextFontChanged();
    UpdateHealthCheckupWindow();
    SetLyricLockMode(llmAuto);
    // Not saved to the document's file since the crash: modified, so that closing asks.
    if (bRecovered) FABCSynRichEdit->SetModified(true);
    // A recovery copy that could not be read is no recovery: the crashed auto-save stays for
    // another try.
    return !(FbLoadingRecoveryCopy && !bRecovered);
}

bool TFormNbx4Main::Operation_OpenFile(const QString &ANewFile)
{
    if (!FABCSynRichEdit || !CheckIfOpenFileIsModified()) return false;
    const QString AFileName = ANewFile.isEmpty() ? ShowOpenNbxFileDialog() : ANewFile;
    if (AFileName.isEmpty()) return false;
    return LoadFile(AFileName, QString(), true);
}

void TFormNbx4Main::ShowSaveFailed(const QString &AFileName, const QString &AReason)
{
    TRkMyUtilsWindows::MyMessageBox(QStringLiteral("保存文件失败！文档仍未保存。\r\n\r\n文件：%1\r\n原因：%2")
                                        .arg(QDir::toNativeSeparators(AFileName), AReason),
        QStringLiteral("Numbrix"), mbkError);
}

bool TFormNbx4Main::Operation_SaveFile()
{
    if (IsShippedPiece(FFileNameOpened)) {
        TRkMyUtilsWindows::MyShowMessage(QStringLiteral("软件自带的示范曲和练习曲不可保存(可另存)."));
        return false;
    }
    if (!FFileNameOpened.isEmpty()) {
        if (bool AResult = false; !AskBeforeOverwritingChangedFile(AResult)) return AResult;
        if (!AskBeforeSavingOverSizeLimit()) return false;
        if (FABCSynRichEdit->SaveFile(FFileNameOpened, true)) {
            FbRecoveredDocument = false;
            RememberFileOnDisk();
            return true;
        }
        ShowSaveFailed(FFileNameOpened, FABCSynRichEdit->LastSaveError());
        return false;
    }
    return Operation_SaveAs();
}

void TFormNbx4Main::RememberFileOnDisk()
{
    FFileOnDiskHash.clear();
    if (FFileNameOpened.isEmpty()) return;
    QFile AFile(FFileNameOpened);
    if (AFile.open(QIODevice::ReadOnly))
        FFileOnDiskHash = QCryptographicHash::hash(AFile.readAll(), QCryptographicHash::Sha256);
}

bool TFormNbx4Main::FileChangedOnDisk() const
{
    // A file that is gone or unreadable holds nothing that a save could destroy.
    if (FFileNameOpened.isEmpty() || FFileOnDiskHash.isEmpty()) return false;
    QFile AFile(FFileNameOpened);
    if (!AFile.open(QIODevice::ReadOnly)) return false;
    return QCryptographicHash::hash(AFile.readAll(), QCryptographicHash::Sha256) != FFileOnDiskHash;
}

// A recovered document has not been written to its file since the crash: the save names the file
// it is about to replace and asks, whatever the file holds now. Another document asks only when
// its file changed on disk since this window last read or wrote it.
bool TFormNbx4Main::AskBeforeOverwritingChangedFile(bool &AResult)
{
    AResult = false;
    QString AText;
    if (FbRecoveredDocument)
        AText = QStringLiteral("这是从自动保存的文件恢复的文档，保存将覆盖下列文件：\r\n%1\r\n\r\n是否覆盖它？\r\n\r\n"
                               "是：覆盖这个文件\r\n否：另存为其他文件\r\n取消：不保存");
    else if (FileChangedOnDisk())
        AText = QStringLiteral(
            "文件在本程序打开或上次保存之后已被修改（可能是另一个Numbrix窗口或其他程序保存了它）：\r\n%1"
            "\r\n\r\n是否用当前文档覆盖它？\r\n\r\n是：覆盖磁盘上的文件\r\n否：另存为其他文件\r\n"
            "取消：不保存");
    else
        return true;
    switch (TRkMyUtilsWindows::MyYesNoCancelBox(
        AText.arg(QDir::toNativeSeparators(FFileNameOpened)), QStringLiteral("警告"))) {
    case mbrYes:
        return true;
    case mbrNo:
        AResult = Operation_SaveAs();
        return false;
    default:
        return false;
    }
}

// The program opens no score over its size limit: a text that grew past it can still be saved,
// but only after the user has been told that it will not open again here. The limit counts the
// text's characters, as the open does: a text that opened saves without a word.
bool TFormNbx4Main::AskBeforeSavingOverSizeLimit()
{
    const QString AText = FABCSynRichEdit->GetLinesText();
    if (ScoreFile_CheckText(AText)) return true;
    return TRkMyUtilsWindows::MyYesNoBox(QStringLiteral("文档有 %1 个字符，超过了本程序能打开的乐谱的上限（%2）："
                                                        "保存之后，本程序将无法再打开这个文件。\r\n\r\n"
                                                        "建议把乐谱分成几个文档分别保存。\r\n\r\n仍然保存吗？")
                                             .arg(ScoreFile_CharCountText(AText.size()), ScoreFile_LimitText()),
        QStringLiteral("警告"));
}

bool TFormNbx4Main::Operation_SaveAs()
{
    QString ADefaultName
        = FFileNameOpened.isEmpty() ? GetDocumentTitleText() : QFileInfo(FFileNameOpened).completeBaseName();
    if (ADefaultName.isEmpty()) ADefaultName = QStringLiteral("新建文档");
    const QString AInitialName = SaveAsFolder() + ADefaultName;
    const QString AFileName = ShowSaveAsNbxFileDialog(AInitialName);
    if (AFileName.isEmpty()) return false;
    if (!AskBeforeSavingOverSizeLimit()) return false;
    if (!FABCSynRichEdit->SaveFile(AFileName, true)) {
        ShowSaveFailed(AFileName, FABCSynRichEdit->LastSaveError());
        return false;
    }
    FbRecoveredDocument = false;
    FFileNameOpened = QFileInfo(AFileName).absoluteFilePath();
    RememberFileOnDisk();
    RecentFiles_Add(FFileNameOpened);
    UpdateFormCaption();
    SetLastFolder(AFileName);
    return true;
}

bool TFormNbx4Main::CheckIfOpenFileIsModified()
{
    if (!FABCSynRichEdit || !FABCSynRichEdit->IsModified()) return true;
    switch (ExecuteQuerySave()) {
    case mrQuerySave_Save:
        // A save that failed or was cancelled keeps the document where it is.
        return Operation_SaveFile();
    case mrQuerySave_NoSave:
        return true;
    default:
        break;
    }
    return false;
}

void TFormNbx4Main::UpdateFormCaption()
{
    if (FFileNameOpened.isEmpty())
        setWindowTitle(QStringLiteral("Numbrix->") + QStringLiteral("新建文件"));
    else {
        const QFileInfo AInfo(FFileNameOpened);
        setWindowTitle(QStringLiteral("Numbrix->")
            + QStringLiteral("%1 ==> %2")
                  .arg(AInfo.fileName(), QDir::toNativeSeparators(FolderWithSlash(FFileNameOpened))));
    }
}

QString TFormNbx4Main::ShowOpenNbxFileDialog()
{
    QFileDialog ADialog(this, QStringLiteral("打开文档"),
        TRkMyUtilsDialogs::StartFolder(Nbx4Globals().RuntimeOptions.FileLocationInfo.Path_Nbxabc.GetText(),
            TrecNbx4FileLocationInfo::GetUserDocFolder()),
        cFileFilter);
    ADialog.setObjectName(QStringLiteral("OpenFileDialog"));
    ADialog.setAcceptMode(QFileDialog::AcceptOpen);
    ADialog.setFileMode(QFileDialog::ExistingFile);
    ADialog.setDefaultSuffix(QStringLiteral("nbxabc"));
    if (TRkMyUtilsDialogs::Execute(&ADialog) != QDialog::Accepted || ADialog.selectedFiles().isEmpty())
        return QString();
    const QString AFileName = ADialog.selectedFiles().first();
    SetLastFolder(AFileName);
    return AFileName;
}

QString TFormNbx4Main::ShowSaveAsNbxFileDialog(const QString &AInitialName)
{
    const QString AFolder
        = TRkMyUtilsDialogs::StartFolder(AInitialName.contains(u'/') ? QFileInfo(AInitialName).path() : QString(),
            TrecNbx4FileLocationInfo::GetUserDocFolder());
    QFileDialog ADialog(this, QStringLiteral("文档另存为"), AFolder, cFileFilter);
    ADialog.setObjectName(QStringLiteral("SaveAsFileDialog"));
    ADialog.setAcceptMode(QFileDialog::AcceptSave);
    ADialog.setDefaultSuffix(QStringLiteral("nbxabc"));
    ADialog.selectFile(QFileInfo(AInitialName).fileName());
    if (TRkMyUtilsDialogs::Execute(&ADialog) != QDialog::Accepted || ADialog.selectedFiles().isEmpty())
        return QString();
    const QString AFileName = ADialog.selectedFiles().first();
    SetLastFolder(AFileName);
    return AFileName;
}
