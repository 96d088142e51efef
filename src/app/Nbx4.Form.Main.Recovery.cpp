// The instance's auto-save and the recovery of a crashed run: every running instance owns a slot of
// the state folder (Nbx4.App.AutoSaveSlots.h) with its lock, run marker and auto-save. A slot left
// with its marker by an instance that ended without closing is recovered: its text becomes the
// document again, under the name of the document it was taken from and marked modified, so that
// nothing the user saves goes into the state folder and a close asks the save question.

#include "Nbx4.Form.Main.h"

#include "MyUtils.Windows.h"
#include "Nbx4.App.AutoSaveSlots.h"
#include "Nbx4.App.ScoreFile.h"
#include "Nbx4.Basic.RunMarker.h"
#include "Rk.ABCSynRichEdit.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace {
// A small UTF-16LE text with its byte-order mark; empty when there is none.
QString ReadUtf16Text(const QString &AFileName)
{
    QFile AFile(AFileName);
    if (!AFile.open(QIODevice::ReadOnly)) return QString();
    const QByteArray ABytes = AFile.read(64 * 1024);
    if (!ABytes.startsWith("\xFF\xFE") || ABytes.size() % 2 != 0) return QString();
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(ABytes.constData() + 2), (ABytes.size() - 2) / 2);
}
} // namespace

bool TFormNbx4Main::IsAnotherInstanceRunning()
{
    // Any slot held by a live process is another instance. The locks found free are let go at once:
    // an instance started while this one recovers (its messages wait for the user) finds them free.
    // A lock that cannot be made at all (a state folder that cannot be written) is no instance.
    for (int32_t ASlot = 1; ASlot <= Nbx4AutoSaveSlotCount; ++ASlot)
        if (bool bHeld = false; !Nbx4AutoSaveSlot_TryLock(ASlot, &bHeld) && bHeld) return true;
    return false;
}

// Takes the slot whose lock is held as this instance's own; without one the window is not
// auto-saved, and says so once, with the cause: every slot held by a live instance, or a state
// folder where no lock can be made. A recovered slot keeps the crashed run's marker: it is older
// than the crashed auto-save, so that the crashed text is offered again after a second crash until
// this run's own auto-save has replaced it (a new marker would make the crashed auto-save an old one).
void TFormNbx4Main::TakeAutoSaveSlot(
    int32_t ASlot, std::unique_ptr<QLockFile> ALock, bool bRecovered, bool bFolderRefused)
{
    FAutoSaveSlot = 0;
    if (ASlot == 0 || !ALock) {
        const QString AFolderError = bFolderRefused ? Nbx4StateFolder_WriteError() : QString();
        // What crashed runs left there can still be opened where it lies, in every slot no live
        // instance holds: the message names each of them.
        QStringList ACrashedLeft;
        for (int32_t S = 1; bFolderRefused && S <= Nbx4AutoSaveSlotCount; ++S)
            if (!Nbx4AutoSaveSlot_HeldByAnother(S) && Nbx4AutoSaveSlot_HasCrashedAutoSave(S))
                ACrashedLeft << QDir::toNativeSeparators(Nbx4AutoSaveSlotFiles(S).AutoSave);
        if (bFolderRefused)
            TRkMyUtilsWindows::MyMessageBox(
                QStringLiteral("无法在程序的状态文件夹中写入文件：%1\r\n原因：%2\r\n\r\n"
                               "本窗口的文档不会自动保存，请注意随时保存. 文件夹中已有的自动保存文件保持原样.")
                        .arg(QDir::toNativeSeparators(Nbx4StateFolder()),
                            AFolderError.isEmpty() ? QStringLiteral("无法在其中建立锁文件") : AFolderError)
                    + (ACrashedLeft.isEmpty() ? QString()
                                              : QStringLiteral("\r\n\r\n程序上次异常退出时自动保存的文件还在：\r\n%1\r\n"
                                                               "可以点击菜单“文件-->打开自动保存的文件”打开.")
                                                    .arg(ACrashedLeft.join(QStringLiteral("\r\n")))),
                QStringLiteral("Numbrix"), mbkWarning);
        else
            TRkMyUtilsWindows::MyMessageBox(
                QStringLiteral(
                    "已经有%1个Numbrix窗口在运行，没有空闲的自动保存位置：本窗口的文档不会自动保存，请注意随时保存.")
                    .arg(Nbx4AutoSaveSlotCount),
                QStringLiteral("Numbrix"), mbkWarning);
        return;
    }
    FInstanceLock = std::move(ALock);
    FAutoSaveSlot = ASlot;
    const QString AMarker = Nbx4AutoSaveSlotFiles(FAutoSaveSlot).RunMarker;
    FbCreatedRunMarker = bRecovered ? QFileInfo(AMarker).isFile() : CreateRunMarkerFile(AMarker);
}

bool TFormNbx4Main::CheckAndLoadAutoSaveFile(QString &AFileName)
{
    AFileName.clear();
    FOtherCrashedSlotCount = 0;
    // Every slot nobody holds that a crashed run left with its auto-save, each under its own lock
    // while it is tried: the first one that opens is recovered (and becomes this instance's slot);
    // one that does not open is set aside, so that it is not tried at every start and does not
    // stand before the others; the rest are left for the menu command.
    FRecoveryNotAutoSavedReason.clear();
    int32_t AOwn = 0;
    std::unique_ptr<QLockFile> AOwnLock;
    bool bFolderRefused = false; // a lock could not be made at all
    for (int32_t ASlot = 1; ASlot <= Nbx4AutoSaveSlotCount; ++ASlot) {
        bool bHeld = false;
        std::unique_ptr<QLockFile> ALock = Nbx4AutoSaveSlot_TryLock(ASlot, &bHeld);
        bFolderRefused = bFolderRefused || (!ALock && !bHeld);
        if (!ALock || !Nbx4AutoSaveSlot_HasCrashedAutoSave(ASlot)) continue;
        if (AOwn != 0) {
            ++FOtherCrashedSlotCount;
            continue;
        }
        if (LoadAutoSaveFileForOpen(ASlot)) {
            AOwn = ASlot;
            AOwnLock = std::move(ALock);
            AFileName = FFileNameOpened.isEmpty() ? Nbx4AutoSaveSlotFiles(AOwn).RecoveryCopy : FFileNameOpened;
        } else if (!FRecoveryCopyError.isEmpty())
            ShowRecoveryFailed(Nbx4AutoSaveSlotFiles(ASlot).AutoSave, false, FRecoveryCopyError);
        else
            SetAsideFailedAutoSave(ASlot);
    }
    const bool bRecovered = AOwn != 0;
    if (AOwn == 0)
        for (int32_t ASlot = 1; ASlot <= Nbx4AutoSaveSlotCount && AOwn == 0; ++ASlot) {
            bool bHeld = false;
            std::unique_ptr<QLockFile> ALock = Nbx4AutoSaveSlot_TryLock(ASlot, &bHeld);
            bFolderRefused = bFolderRefused || (!ALock && !bHeld);
            if (!ALock || Nbx4AutoSaveSlot_HasCrashedAutoSave(ASlot)) continue;
            AOwn = ASlot;
            AOwnLock = std::move(ALock);
        }
    TakeAutoSaveSlot(AOwn, std::move(AOwnLock), bRecovered, bFolderRefused);
    // A crashed text beside the program is offered at every start until the user has opened it (by
    // the menu command) or declined it here.
    if (const int32_t ASlot = Nbx4AutoSave_CrashedSlotBesideTheProgram(true); ASlot > 0) {
        TrecRkMessageBoxRequest ARequest {
            QStringLiteral("程序文件夹中还有程序异常退出时自动保存的文件：%1\r\n\r\n"
                           "程序文件夹现在不能写入，程序的状态文件改放在：%2\r\n"
                           "可以点击菜单“文件-->打开自动保存的文件”打开它（在原处打开，不会改动它）.\r\n\r\n"
                           "不再需要它时，请点击“不再提示”.")
                .arg(QDir::toNativeSeparators(Nbx4AutoSaveSlotFiles(ASlot, Nbx4AutoSave_FolderBesideTheProgram()).AutoSave),
                    QDir::toNativeSeparators(Nbx4StateFolder())),
            QStringLiteral("Numbrix"), mbkInformation, mbbYesNoCancel};
        // Only "不再提示" declines it: Return, Esc and closing the box leave it offered.
        ARequest.ButtonTexts = {QStringLiteral("确定"), QStringLiteral("不再提示")};
        if (TRkMyUtilsWindows::MessageBox(ARequest) == mbrNo) Nbx4AutoSave_MarkDealtWithBesideTheProgram(ASlot);
    }
    // The recovered text is auto-saved at once, so that this run's own auto-save holds it; one that
    // could not be written leaves the crashed auto-save and its marker as they were (a second crash
    // still offers them), and the recovery message says so.
    if (bRecovered && !AutoSaveNow(FRecoveryNotAutoSavedReason) && FRecoveryNotAutoSavedReason.isEmpty())
        FRecoveryNotAutoSavedReason = QStringLiteral("无法写入");
    return !AFileName.isEmpty();
}

bool TFormNbx4Main::AutoSaveNow(QString &AReason)
{
    AReason.clear();
    WaitForBackgroundWrites();
    if (FAutoSaveSlot == 0 || !FABCSynRichEdit) return false;
    return Nbx4AutoSaveSlot_Write(
        Nbx4AutoSaveSlotFiles(FAutoSaveSlot), FABCSynRichEdit->GetLinesText(), FFileNameOpened, &AReason);
}

void TFormNbx4Main::ShowRecoveryNotAutoSaved(const QString &AReason)
{
    TRkMyUtilsWindows::MyMessageBox(
        QStringLiteral(
            "恢复的文档无法自动保存：\r\n\r\n文件：%1\r\n原因：%2\r\n\r\n"
            "异常退出时留下的自动保存文件已原样保留，程序再次异常退出后仍能恢复它. 建议立即另存一下恢复的文档.")
            .arg(QDir::toNativeSeparators(Nbx4AutoSaveSlotFiles(FAutoSaveSlot).AutoSave), AReason),
        QStringLiteral("Numbrix"), mbkWarning);
}

// A crashed auto-save that could not be opened keeps its bytes, and its document's name, under a new
// name that no start tries again; the slot's marker goes, and the message names the kept file.
void TFormNbx4Main::SetAsideFailedAutoSave(int32_t ASlot)
{
    const TrecNbx4AutoSaveSlotFiles AFiles = Nbx4AutoSaveSlotFiles(ASlot);
    const QString AKept = Nbx4AutoSaveSlot_SetAside(ASlot);
    if (!AKept.isEmpty()) QFile::remove(AFiles.RunMarker);
    ShowRecoveryFailed(AKept.isEmpty() ? AFiles.AutoSave : AKept, !AKept.isEmpty());
}

bool TFormNbx4Main::LoadAutoSaveFileForOpen(int32_t ASlot, bool bInPlace, const QString &AOtherFolder)
{
    const TrecNbx4AutoSaveSlotFiles AFiles = Nbx4AutoSaveSlotFiles(ASlot, AOtherFolder);
    FRecoveryCopyError.clear();
    if (!QFileInfo(AFiles.AutoSave).isFile()) return false;
    // No more is read than an auto-save can hold (its bound is the score file's, Nbx4AutoSaveMaxBytes).
    if (QString ATooLarge; !ScoreFile_CheckSize(AFiles.AutoSave, &ATooLarge)) {
        TRkMyUtilsWindows::MyShowMessage(QStringLiteral("打开文件失败!\r\n\r\n文件：%1\r\n原因：%2")
                                             .arg(QDir::toNativeSeparators(AFiles.AutoSave), ATooLarge));
        return false;
    }
    QFile AFile(AFiles.AutoSave);
    if (!AFile.open(QIODevice::ReadOnly)) return false;
    const QByteArray ABytes = AFile.readAll();
    const QDateTime ATime = QFileInfo(AFiles.AutoSave).lastModified();
    // The copy keeps the crashed text apart from this run's own auto-saves; it carries the
    // auto-save's time, so that its age is the age of the text. A copy that cannot be written (a
    // full state folder) is no fault of the auto-save: it stays as it is, for another try.
    if (!bInPlace && !ScoreFile_WriteBytes(AFiles.RecoveryCopy, ABytes, &FRecoveryCopyError)) {
        if (FRecoveryCopyError.isEmpty()) FRecoveryCopyError = QStringLiteral("无法写入");
        FRecoveryCopyError
            = QStringLiteral("无法写入%1：%2").arg(QDir::toNativeSeparators(AFiles.RecoveryCopy), FRecoveryCopyError);
        return false;
    }
    if (QFile ACopyFile(AFiles.RecoveryCopy); !bInPlace && ACopyFile.open(QIODevice::ReadWrite))
        ACopyFile.setFileTime(ATime, QFileDevice::FileModificationTime);
    const std::optional<QString> ASource = Nbx4AutoSaveSource_FromText(ReadUtf16Text(AFiles.Source), ABytes);
    FRecoveredDocumentName = ASource.value_or(QString());
    FbLoadingRecoveryCopy = true;
    const bool bLoaded = LoadFile(bInPlace ? AFiles.AutoSave : AFiles.RecoveryCopy, QString(), true);
    FbLoadingRecoveryCopy = false;
    if (!bLoaded) return false;
    FAutoSaveTime = ATime;
    FbRecoveredSourceKnown = ASource.has_value();
    return true;
}

std::optional<QString> TFormNbx4Main::ReadAutoSaveSource() const
{
    if (!FbRecoveredSourceKnown) return std::nullopt;
    return FRecoveredDocumentName;
}

void TFormNbx4Main::ShowRecoveryMessage()
{
    QString ASource;
    if (const std::optional<QString> AName = ReadAutoSaveSource())
        ASource = QStringLiteral("自动保存时的文档：")
            + (AName->isEmpty() ? QStringLiteral("新建文档（未保存过）") : QDir::toNativeSeparators(*AName))
            + QStringLiteral("\r\n");
    else
        ASource = QStringLiteral("自动保存时的文档：无法确认（记录的文档名称与自动保存的内容不符），已作为新建文档打开\r\n");
    QString AOthers;
    if (FOtherCrashedSlotCount > 0)
        AOthers = QStringLiteral("\r\n另有%1个异常退出的Numbrix窗口的自动保存文件，"
                                 "可以点击菜单“文件-->打开自动保存的文件”逐个打开.\r\n")
                      .arg(FOtherCrashedSlotCount);
    TRkMyUtilsWindows::MyShowMessage(
        QStringLiteral("发现程序上次异常退出，已经自动加载了自动保存的文件。\r\n\r\n此文件的保存时间是：")
        + TRkMyUtilsWindows::Time_DisplayMinuteSpan(FAutoSaveTime) + QStringLiteral("\r\n")
        + QStringLiteral("此文件的文件名称：")
        + QDir::toNativeSeparators(Nbx4AutoSaveSlotFiles(FAutoSaveSlot).RecoveryCopy) + QStringLiteral("\r\n") + ASource
        + AOthers + QStringLiteral("\r\n") + QStringLiteral("建议根据情况立即另存一下."));
    if (!FRecoveryNotAutoSavedReason.isEmpty()) ShowRecoveryNotAutoSaved(FRecoveryNotAutoSavedReason);
}

void TFormNbx4Main::ShowRecoveryFailed(const QString &AAutoSave, bool bSetAside, const QString &AReason)
{
    const QString AOutcome = bSetAside
        ? QStringLiteral("自动保存的文件已改名保留：%1\r\n\r\n以后启动时不会再尝试打开它.")
        : QStringLiteral("自动保存的文件已原样保留：%1\r\n\r\n可以稍后点击菜单“文件-->打开自动保存的文件”再试.");
    TRkMyUtilsWindows::MyMessageBox(QStringLiteral("发现程序上次异常退出，但是自动保存的文件无法打开。\r\n\r\n")
            + (AReason.isEmpty() ? QString() : QStringLiteral("原因：%1\r\n\r\n").arg(AReason))
            + AOutcome.arg(QDir::toNativeSeparators(AAutoSave)),
        QStringLiteral("Numbrix"), mbkWarning);
}

// The recovery copy on demand: a crashed instance's auto-save not recovered yet, else the last
// auto-save of this instance. A slot is read only under its lock: never one a live instance holds.
bool TFormNbx4Main::mnuOpenAutoSaveFileClick()
{
    if (!CheckIfOpenFileIsModified()) return false;
    for (int32_t ASlot = 1; ASlot <= Nbx4AutoSaveSlotCount; ++ASlot) {
        if (ASlot == FAutoSaveSlot) continue;
        bool bHeld = false;
        std::unique_ptr<QLockFile> ALock = Nbx4AutoSaveSlot_TryLock(ASlot, &bHeld);
        // Where no lock can be made (a state folder that cannot be written), a crashed auto-save
        // that no live instance holds is read where it lies; nothing there is changed.
        const bool bInPlace = !ALock && !bHeld && !Nbx4AutoSaveSlot_HeldByAnother(ASlot);
        if ((!ALock && !bInPlace) || !Nbx4AutoSaveSlot_HasCrashedAutoSave(ASlot)) continue;
        if (bInPlace) {
            if (LoadAutoSaveFileForOpen(ASlot, true)) return true;
            ShowRecoveryFailed(Nbx4AutoSaveSlotFiles(ASlot).AutoSave, false);
            return false;
        }
        if (!LoadAutoSaveFileForOpen(ASlot)) {
            if (!FRecoveryCopyError.isEmpty())
                ShowRecoveryFailed(Nbx4AutoSaveSlotFiles(ASlot).AutoSave, false, FRecoveryCopyError);
            else
                SetAsideFailedAutoSave(ASlot);
            return false;
        }
        // Recovered: once this run's own auto-save holds the text (written and read back), the slot
        // is free for the next instance and is not offered again. Until then it keeps its marker and
        // its auto-save, so that nothing is lost by a second crash.
        if (FAutoSaveSlot > 0) {
            if (QString AReason; AutoSaveNow(AReason))
                QFile::remove(Nbx4AutoSaveSlotFiles(ASlot).RunMarker);
            else
                ShowRecoveryNotAutoSaved(AReason.isEmpty() ? QStringLiteral("无法写入") : AReason);
        }
        return true;
    }
    // What a crashed run left beside the program before its folder became read-only, read where it
    // lies, until this instance has an auto-save of its own: then that is the newer text. Opened, it
    // is not offered at a start again.
    const bool bOwnAutoSave = FAutoSaveSlot > 0 && Nbx4AutoSaveSlot_HasCrashedAutoSave(FAutoSaveSlot);
    if (const int32_t ASlot = bOwnAutoSave ? 0 : Nbx4AutoSave_CrashedSlotBesideTheProgram(); ASlot > 0) {
        const QString AFolder = Nbx4AutoSave_FolderBesideTheProgram();
        if (LoadAutoSaveFileForOpen(ASlot, true, AFolder)) {
            Nbx4AutoSave_MarkDealtWithBesideTheProgram(ASlot);
            return true;
        }
        ShowRecoveryFailed(Nbx4AutoSaveSlotFiles(ASlot, AFolder).AutoSave, false);
        return false;
    }
    if (FAutoSaveSlot == 0) {
        if (const QString AFolderError = Nbx4StateFolder_WriteError(); !AFolderError.isEmpty())
            TRkMyUtilsWindows::MyShowMessage(
                QStringLiteral("本窗口没有自动保存的文件：无法在程序的状态文件夹中写入文件：%1\r\n原因：%2")
                    .arg(QDir::toNativeSeparators(Nbx4StateFolder()), AFolderError));
        else
            TRkMyUtilsWindows::MyShowMessage(QStringLiteral("本窗口没有自动保存的文件（没有空闲的自动保存位置）."));
        return false;
    }
    const QString AAutoSave = Nbx4AutoSaveSlotFiles(FAutoSaveSlot).AutoSave;
    if (!QFileInfo(AAutoSave).isFile()) {
        TRkMyUtilsWindows::MyShowMessage(
            QStringLiteral("没有找到文件:\r\n%1").arg(QDir::toNativeSeparators(AAutoSave)));
        return false;
    }
    if (LoadAutoSaveFileForOpen(FAutoSaveSlot)) return true;
    ShowRecoveryFailed(AAutoSave, false);
    return false;
}

void TFormNbx4Main::AutoSave()
{
    if (FAutoSaveSlot == 0 || !FABCSynRichEdit) return;
    const TrecNbx4AutoSaveSlotFiles AFiles = Nbx4AutoSaveSlotFiles(FAutoSaveSlot);
    const QString AText = FABCSynRichEdit->GetLinesText();
    // A window without a document (nothing was loaded) has nothing to keep, and an empty auto-save
    // would only fail to open after a crash.
    if (AText.isEmpty()) return;
    const QString ASource = FFileNameOpened;
    // The result comes back to the window on the GUI thread (the window waits for its background
    // writes before it goes, and a result posted to a window gone is dropped).
    FBackgroundQueue.start([this, AFiles, AText, ASource] {
        QString AReason;
        const bool bWritten = Nbx4AutoSaveSlot_Write(AFiles, AText, ASource, &AReason);
        QMetaObject::invokeMethod(
            this, [this, bWritten, AReason] { AutoSaveDone(bWritten, AReason); }, Qt::QueuedConnection);
    });
}

void TFormNbx4Main::AutoSaveDone(bool bWritten, const QString &AReason)
{
    const QString AAutoSave
        = FAutoSaveSlot > 0 ? QDir::toNativeSeparators(Nbx4AutoSaveSlotFiles(FAutoSaveSlot).AutoSave) : QString();
    if (bWritten) {
        FAutoSaveFailures = 0;
        if (!FbAutoSaveFailureShown) return;
        FbAutoSaveFailureShown = false;
        TRkMyUtilsWindows::MyMessageBox(
            QStringLiteral("本窗口的文档又可以自动保存了：%1").arg(AAutoSave), QStringLiteral("Numbrix"), mbkInformation);
        return;
    }
    ++FAutoSaveFailures;
    const QString AWhy = AReason.isEmpty() ? QStringLiteral("无法写入") : AReason;
    qWarning("Auto-save failed (%d time(s) in a row): %s: %s", FAutoSaveFailures, qUtf8Printable(AAutoSave),
        qUtf8Printable(AWhy));
    if (FbAutoSaveFailureShown) return;
    // Marked before the message: the ticks while it waits for the user add no second one.
    FbAutoSaveFailureShown = true;
    TRkMyUtilsWindows::MyMessageBox(
        QStringLiteral("本窗口的文档无法自动保存：\r\n\r\n文件：%1\r\n原因：%2\r\n\r\n"
                       "程序异常退出时，最近的修改将无法恢复，请注意随时保存. 自动保存恢复正常时会再提示您.")
            .arg(AAutoSave, AWhy),
        QStringLiteral("Numbrix"), mbkWarning);
}

void TFormNbx4Main::DeleteOwnRunMarker()
{
    if (FbCreatedRunMarker && FAutoSaveSlot > 0) QFile::remove(Nbx4AutoSaveSlotFiles(FAutoSaveSlot).RunMarker);
    FbCreatedRunMarker = false;
}
