#include "Nbx4.App.AutoSaveSlots.h"

#include "Nbx4.Basic.RunMarker.h"
#include "Nbx4.Basic.Services.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QLockFile>

QString Nbx4AutoSaveSlotFileName(const QString &AName, int32_t ASlot)
{
    if (ASlot <= 1) return AName;
    const qsizetype ADot = AName.lastIndexOf(u'.');
    const QString ASuffix = QStringLiteral("-%1").arg(ASlot);
    return ADot < 0 ? AName + ASuffix : AName.left(ADot) + ASuffix + AName.mid(ADot);
}

TrecNbx4AutoSaveSlotFiles Nbx4AutoSaveSlotFiles(int32_t ASlot)
{
    const QString AFolder = Nbx4StateFolder();
    auto File = [&](const QString &AName) { return AFolder + Nbx4AutoSaveSlotFileName(AName, ASlot); };
    return TrecNbx4AutoSaveSlotFiles {File(QStringLiteral("Numbrix.lock")),
        ASlot <= 1 ? GetLogFileName() : File(QFileInfo(GetLogFileName()).fileName()),
        File(QStringLiteral("AutoSave.~nbxabc")), File(QStringLiteral("AutoSave.~nbxname")),
        File(QStringLiteral("AutoSaveForOpen.nbxabc"))};
}

std::unique_ptr<QLockFile> Nbx4AutoSaveSlot_TryLock(int32_t ASlot)
{
    auto ALock = std::make_unique<QLockFile>(Nbx4AutoSaveSlotFiles(ASlot).Lock);
    ALock->setStaleLockTime(0);
    if (!ALock->tryLock(0)) return nullptr;
    return ALock;
}

bool Nbx4AutoSaveSlot_HasCrashedAutoSave(int32_t ASlot)
{
    const TrecNbx4AutoSaveSlotFiles AFiles = Nbx4AutoSaveSlotFiles(ASlot);
    const QFileInfo AMarker(AFiles.RunMarker);
    const QFileInfo AAutoSave(AFiles.AutoSave);
    // An older auto-save belongs to an earlier run of the slot that ended normally.
    return AMarker.isFile() && AAutoSave.isFile() && AAutoSave.lastModified() >= AMarker.lastModified();
}

namespace {
QString Digest(const QByteArray &ABytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(ABytes, QCryptographicHash::Sha256).toHex());
}
} // namespace

QString Nbx4AutoSaveSource_ToText(const QString &ADocumentName, const QByteArray &AAutoSaveBytes)
{
    return ADocumentName + u'\r' + Digest(AAutoSaveBytes);
}

std::optional<QString> Nbx4AutoSaveSource_FromText(const QString &ASourceText, const QByteArray &AAutoSaveBytes)
{
    QString AText = ASourceText;
    AText.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    while (AText.endsWith(u'\r')) AText.chop(1);
    const qsizetype ABreak = AText.lastIndexOf(u'\r');
    if (ABreak < 0 || AText.mid(ABreak + 1) != Digest(AAutoSaveBytes)) return std::nullopt;
    return AText.left(ABreak);
}
