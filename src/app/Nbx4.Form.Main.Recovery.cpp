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
    // Any slot held by a live process is another instance; the locks found free are kept until this
    // instance has chosen its own slot.
    FProbedSlotLocks.clear();
    bool bOther = false;
    for (int32_t ASlot = 1; ASlot <= Nbx4AutoSaveSlotCount; ++ASlot) {
        std::unique_ptr<QLockFile> ALock = Nbx4AutoSaveSlot_TryLock(ASlot);
        if (!ALock) bOther = true;
        FProbedSlotLocks[ASlot] = std::move(ALock);
    }
    return bOther;
}

// Takes the slot whose lock was probed free as this instance's own and lets the other locks go.
void TFormNbx4Main::TakeAutoSaveSlot(int32_t ASlot)
{
    FAutoSaveSlot = 0;
    if (auto It = FProbedSlotLocks.find(ASlot); It != FProbedSlotLocks.end() && It->second) {
        FInstanceLock = std::move(It->second);
        FAutoSaveSlot = ASlot;
    }
    FProbedSlotLocks.clear();
    if (FAutoSaveSlot == 0) return;
    FbCreatedRunMarker = CreateRunMarkerFile(Nbx4AutoSaveSlotFiles(FAutoSaveSlot).RunMarker);
}

bool TFormNbx4Main::CheckAndLoadAutoSaveFile(QString &AFileName)
{
    AFileName.clear();
    FRecoveryFailedSlots.clear();
    // Every slot nobody holds that a crashed run left with its auto-save; the first one is recovered
    // (and becomes this instance's slot), a failed one stays as it is for a later try.
    std::vector<int32_t> ACrashed;
    for (const auto &[ASlot, ALock] : FProbedSlotLocks)
        if (ALock && Nbx4AutoSaveSlot_HasCrashedAutoSave(ASlot)) ACrashed.push_back(ASlot);
    int32_t AOwn = 0;
    if (!ACrashed.empty()) {
        if (LoadAutoSaveFileForOpen(ACrashed.front())) {
            AOwn = ACrashed.front();
            AFileName = FFileNameOpened.isEmpty() ? Nbx4AutoSaveSlotFiles(AOwn).RecoveryCopy : FFileNameOpened;
        } else
            FRecoveryFailedSlots.push_back(ACrashed.front());
        ACrashed.erase(ACrashed.begin());
    }
    FOtherCrashedSlotCount = int32_t(ACrashed.size()) + int32_t(FRecoveryFailedSlots.size());
    if (AOwn == 0)
        for (const auto &[ASlot, ALock] : FProbedSlotLocks)
            if (ALock && !Nbx4AutoSaveSlot_HasCrashedAutoSave(ASlot)) {
                AOwn = ASlot;
                break;
            }
    TakeAutoSaveSlot(AOwn);
    if (!FRecoveryFailedSlots.empty()) ShowRecoveryFailed(FRecoveryFailedSlots.front());
    return !AFileName.isEmpty();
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

void TFormNbx4Main::ShowRecoveryFailed(int32_t ASlot)
{
    TRkMyUtilsWindows::MyMessageBox(QStringLiteral("发现程序上次异常退出，但是自动保存的文件无法打开。\r\n\r\n"
                                                   "自动保存的文件已原样保留：%1\r\n\r\n"
                                                   "可以稍后点击菜单“文件-->打开自动保存的文件”再试.")
                                        .arg(QDir::toNativeSeparators(Nbx4AutoSaveSlotFiles(ASlot).AutoSave)),
        QStringLiteral("Numbrix"), mbkWarning);
}

// The recovery copy on demand: a crashed instance's auto-save not recovered yet, else the last
// auto-save of this instance.
bool TFormNbx4Main::mnuOpenAutoSaveFileClick()
{
    if (!CheckIfOpenFileIsModified()) return false;
    for (int32_t ASlot = 1; ASlot <= Nbx4AutoSaveSlotCount; ++ASlot) {
        if (ASlot == FAutoSaveSlot || !Nbx4AutoSaveSlot_HasCrashedAutoSave(ASlot)) continue;
        std::unique_ptr<QLockFile> ALock = Nbx4AutoSaveSlot_TryLock(ASlot);
        if (!ALock) continue;
        if (!LoadAutoSaveFileForOpen(ASlot)) {
            ShowRecoveryFailed(ASlot);
            return false;
        }
        // Recovered: the slot is free for the next instance, and is not offered again.
        QFile::remove(Nbx4AutoSaveSlotFiles(ASlot).RunMarker);
        return true;
    }
    const int32_t AOwn = FAutoSaveSlot > 0 ? FAutoSaveSlot : 1;
    const QString AAutoSave = Nbx4AutoSaveSlotFiles(AOwn).AutoSave;
    if (!QFileInfo(AAutoSave).isFile()) {
        TRkMyUtilsWindows::MyShowMessage(
            QStringLiteral("没有找到文件:\r\n%1").arg(QDir::toNativeSeparators(AAutoSave)));
        return false;
    }
    if (LoadAutoSaveFileForOpen(AOwn)) return true;
    ShowRecoveryFailed(AOwn);
    return false;
}

void TFormNbx4Main::AutoSave()
{
    if (FAutoSaveSlot == 0 || !FABCSynRichEdit) return;
    const TrecNbx4AutoSaveSlotFiles AFiles = Nbx4AutoSaveSlotFiles(FAutoSaveSlot);
    const QString AText = FABCSynRichEdit->GetLinesText();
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
