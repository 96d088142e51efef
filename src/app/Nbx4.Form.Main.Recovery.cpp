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
    for (int32_t ASlot = 1; ASlot <= Nbx4AutoSaveSlotCount; ++ASlot)
        if (!Nbx4AutoSaveSlot_TryLock(ASlot)) return true;
    return false;
}

// Takes the slot whose lock is held as this instance's own; without one (every slot is held by a
// live instance) the window is not auto-saved, and says so once.
void TFormNbx4Main::TakeAutoSaveSlot(int32_t ASlot, std::unique_ptr<QLockFile> ALock)
{
    FAutoSaveSlot = 0;
    if (ASlot == 0 || !ALock) {
        TRkMyUtilsWindows::MyMessageBox(
            QStringLiteral("已经有%1个Numbrix窗口在运行，没有空闲的自动保存位置：本窗口的文档不会自动保存，请注意随时保存.")
                .arg(Nbx4AutoSaveSlotCount),
            QStringLiteral("Numbrix"), mbkWarning);
        return;
    }
    FInstanceLock = std::move(ALock);
    FAutoSaveSlot = ASlot;
    FbCreatedRunMarker = CreateRunMarkerFile(Nbx4AutoSaveSlotFiles(FAutoSaveSlot).RunMarker);
}

bool TFormNbx4Main::CheckAndLoadAutoSaveFile(QString &AFileName)
{
    AFileName.clear();
    FOtherCrashedSlotCount = 0;
    // Every slot nobody holds that a crashed run left with its auto-save, each under its own lock
    // while it is tried: the first one that opens is recovered (and becomes this instance's slot);
    // one that does not open is set aside, so that it is not tried at every start and does not
    // stand before the others; the rest are left for the menu command.
    int32_t AOwn = 0;
    std::unique_ptr<QLockFile> AOwnLock;
    for (int32_t ASlot = 1; ASlot <= Nbx4AutoSaveSlotCount; ++ASlot) {
        std::unique_ptr<QLockFile> ALock = Nbx4AutoSaveSlot_TryLock(ASlot);
        if (!ALock || !Nbx4AutoSaveSlot_HasCrashedAutoSave(ASlot)) continue;
        if (AOwn != 0) {
            ++FOtherCrashedSlotCount;
            continue;
        }
        if (LoadAutoSaveFileForOpen(ASlot)) {
            AOwn = ASlot;
            AOwnLock = std::move(ALock);
            AFileName = FFileNameOpened.isEmpty() ? Nbx4AutoSaveSlotFiles(AOwn).RecoveryCopy : FFileNameOpened;
        } else
            SetAsideFailedAutoSave(ASlot);
    }
    if (AOwn == 0)
        for (int32_t ASlot = 1; ASlot <= Nbx4AutoSaveSlotCount && AOwn == 0; ++ASlot) {
            std::unique_ptr<QLockFile> ALock = Nbx4AutoSaveSlot_TryLock(ASlot);
            if (!ALock || Nbx4AutoSaveSlot_HasCrashedAutoSave(ASlot)) continue;
            AOwn = ASlot;
            AOwnLock = std::move(ALock);
        }
    TakeAutoSaveSlot(AOwn, std::move(AOwnLock));
    // The recovered text is auto-saved at once: until this run has written it, a second crash
    // would leave only the crashed auto-save, older than this run's marker and so never offered.
    if (!AFileName.isEmpty()) AutoSaveNow();
    return !AFileName.isEmpty();
}

void TFormNbx4Main::AutoSaveNow()
{
    AutoSave();
    WaitForBackgroundWrites();
}

// A crashed auto-save that could not be opened keeps its bytes under a new name that no start
// tries again; the slot's marker goes, and the message names the kept file.
void TFormNbx4Main::SetAsideFailedAutoSave(int32_t ASlot)
{
    const TrecNbx4AutoSaveSlotFiles AFiles = Nbx4AutoSaveSlotFiles(ASlot);
    const QFileInfo AInfo(AFiles.AutoSave);
    const QString AStem = AInfo.dir().filePath(AInfo.completeBaseName() + QStringLiteral(".unopened-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    QString AKept = AStem + u'.' + AInfo.suffix();
    for (int32_t N = 2; QFileInfo::exists(AKept) || QFileInfo(AKept).isSymLink(); ++N)
        AKept = AStem + QStringLiteral("-%1.").arg(N) + AInfo.suffix();
    const bool bKept = QFile::rename(AFiles.AutoSave, AKept);
    if (bKept) QFile::remove(AFiles.RunMarker);
    ShowRecoveryFailed(bKept ? AKept : AFiles.AutoSave, bKept);
}

bool TFormNbx4Main::LoadAutoSaveFileForOpen(int32_t ASlot)
{
    const TrecNbx4AutoSaveSlotFiles AFiles = Nbx4AutoSaveSlotFiles(ASlot);
    if (!QFileInfo(AFiles.AutoSave).isFile()) return false;
    QFile AFile(AFiles.AutoSave);
    if (!AFile.open(QIODevice::ReadOnly)) return false;
    const QByteArray ABytes = AFile.readAll();
    const QDateTime ATime = QFileInfo(AFiles.AutoSave).lastModified();
    // The copy keeps the crashed text apart from this run's own auto-saves; it carries the
    // auto-save's time, so that its age is the age of the text.
    if (!ScoreFile_WriteBytes(AFiles.RecoveryCopy, ABytes)) return false;
    if (QFile ACopyFile(AFiles.RecoveryCopy); ACopyFile.open(QIODevice::ReadWrite))
        ACopyFile.setFileTime(ATime, QFileDevice::FileModificationTime);
    const std::optional<QString> ASource = Nbx4AutoSaveSource_FromText(ReadUtf16Text(AFiles.Source), ABytes);
    FRecoveredDocumentName = ASource.value_or(QString());
    FbLoadingRecoveryCopy = true;
    const bool bLoaded = LoadFile(AFiles.RecoveryCopy, QString(), true);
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
}

void TFormNbx4Main::ShowRecoveryFailed(const QString &AAutoSave, bool bSetAside)
{
    const QString AOutcome = bSetAside
        ? QStringLiteral("自动保存的文件已改名保留：%1\r\n\r\n以后启动时不会再尝试打开它.")
        : QStringLiteral("自动保存的文件已原样保留：%1\r\n\r\n可以稍后点击菜单“文件-->打开自动保存的文件”再试.");
    TRkMyUtilsWindows::MyMessageBox(QStringLiteral("发现程序上次异常退出，但是自动保存的文件无法打开。\r\n\r\n")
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
        std::unique_ptr<QLockFile> ALock = Nbx4AutoSaveSlot_TryLock(ASlot);
        if (!ALock || !Nbx4AutoSaveSlot_HasCrashedAutoSave(ASlot)) continue;
        if (!LoadAutoSaveFileForOpen(ASlot)) {
            SetAsideFailedAutoSave(ASlot);
            return false;
        }
        // Recovered: once this run's own auto-save holds the text, the slot is free for the next
        // instance and is not offered again.
        if (FAutoSaveSlot > 0) {
            AutoSaveNow();
            QFile::remove(Nbx4AutoSaveSlotFiles(ASlot).RunMarker);
        }
        return true;
    }
    if (FAutoSaveSlot == 0) {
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
    // The text first, then its companion naming the document; the companion carries a digest of
    // the text, so that a crash between the two writes never names the wrong document.
    FBackgroundQueue.start([AFiles, AText, ASource] {
        const QByteArray ABytes = ScoreFile_TextToBytes(AText);
        if (!ScoreFile_WriteBytes(AFiles.AutoSave, ABytes)) return;
        ScoreFile_WriteText(AFiles.Source, Nbx4AutoSaveSource_ToText(ASource, ABytes));
    });
}

void TFormNbx4Main::DeleteOwnRunMarker()
{
    if (FbCreatedRunMarker && FAutoSaveSlot > 0) QFile::remove(Nbx4AutoSaveSlotFiles(FAutoSaveSlot).RunMarker);
    FbCreatedRunMarker = false;
}
