#include "Nbx4.App.AutoSaveSlots.h"

#include "Nbx4.App.ScoreFile.h"
#include "Nbx4.Basic.RunMarker.h"
#include "Nbx4.Basic.Services.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryFile>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <csignal>
#include <unistd.h>
#endif

#include <algorithm>
#include <vector>

QString Nbx4AutoSaveSlotFileName(const QString &AName, int32_t ASlot)
{
    if (ASlot <= 1) return AName;
    const qsizetype ADot = AName.lastIndexOf(u'.');
    const QString ASuffix = QStringLiteral("-%1").arg(ASlot);
    return ADot < 0 ? AName + ASuffix : AName.left(ADot) + ASuffix + AName.mid(ADot);
}

TrecNbx4AutoSaveSlotFiles Nbx4AutoSaveSlotFiles(int32_t ASlot, const QString &AOtherFolder)
{
    const QString AFolder = AOtherFolder.isEmpty() ? Nbx4StateFolder() : AOtherFolder;
    auto File = [&](const QString &AName) { return AFolder + Nbx4AutoSaveSlotFileName(AName, ASlot); };
    return TrecNbx4AutoSaveSlotFiles {File(QStringLiteral("Numbrix.lock")),
        ASlot <= 1 && AOtherFolder.isEmpty() ? GetLogFileName() : File(QFileInfo(GetLogFileName()).fileName()),
        File(QStringLiteral("AutoSave.~nbxabc")), File(QStringLiteral("AutoSave.~nbxname")),
        File(QStringLiteral("AutoSaveForOpen.nbxabc"))};
}

std::unique_ptr<QLockFile> Nbx4AutoSaveSlot_TryLock(int32_t ASlot, bool *AbHeld)
{
    // A lock file naming a process that may be a live instance is held, though the lock file class
    // would take it over as stale where it cannot read that process's executable.
    if (const QString AName = Nbx4AutoSaveSlotFiles(ASlot).Lock;
        QFileInfo::exists(AName) && Nbx4AutoSaveSlot_HeldByAnother(ASlot)) {
        if (AbHeld) *AbHeld = true;
        return nullptr;
    }
    auto ALock = std::make_unique<QLockFile>(Nbx4AutoSaveSlotFiles(ASlot).Lock);
    ALock->setStaleLockTime(0);
    const bool bLocked = ALock->tryLock(0);
    // A lock that cannot be taken is another instance's only while its file says so. A killed
    // instance's lock in a folder where it cannot be removed is refused as held as well; its file
    // names a process that is gone, and so it holds nothing.
    if (AbHeld)
        *AbHeld = !bLocked && ALock->error() == QLockFile::LockFailedError && Nbx4AutoSaveSlot_HeldByAnother(ASlot);
    if (!bLocked) return nullptr;
    return ALock;
}

namespace {
#if defined(Q_OS_LINUX)
// The executable a process runs, resolved, as the system shows it at ALink (a file replaced since
// keeps its name with " (deleted)"): whatever link the process was started through. Empty, with the
// reason in AErrno, when it is not shown.
QString ExecutableOf(const QString &ALink, int &AErrno)
{
    char ABuffer[4096];
    const ssize_t ALength = ::readlink(QFile::encodeName(ALink).constData(), ABuffer, sizeof ABuffer);
    if (ALength <= 0 || ALength >= ssize_t(sizeof ABuffer)) {
        AErrno = ALength < 0 ? errno : ENAMETOOLONG;
        return QString();
    }
    QString AExe = QFile::decodeName(QByteArray(ABuffer, ALength));
    if (const QString ADeleted = QStringLiteral(" (deleted)"); AExe.endsWith(ADeleted)) AExe.chop(ADeleted.size());
    return AExe;
}

// The live process APid runs this program: its executable is this process's own, whatever name it
// was started under. Of another user's process the system shows only the name (the name of the link
// or file it was started as, cut to 15 bytes): it is judged by that. A process that cannot be
// examined (one that is ending, a system that shows nothing) is taken to be one.
bool RunsThisProgram(qint64 APid)
{
    int AOwnErrno = 0, AErrno = 0;
    const QString AOwn = ExecutableOf(QStringLiteral("/proc/self/exe"), AOwnErrno);
    const QString AExe = ExecutableOf(QStringLiteral("/proc/%1/exe").arg(APid), AErrno);
    if (AOwn.isEmpty()) return true;
    if (!AExe.isEmpty()) return AExe == AOwn;
    if (AErrno != EACCES && AErrno != EPERM) return true;
    QFile AComm(QStringLiteral("/proc/%1/comm").arg(APid));
    const QByteArray AName = AComm.open(QIODevice::ReadOnly) ? AComm.readAll().trimmed() : QByteArray();
    return AName.isEmpty() || AName == QFile::encodeName(QFileInfo(AOwn).fileName()).left(15);
}
#endif
} // namespace

bool Nbx4AutoSaveSlot_HeldByAnother(int32_t ASlot, const QString &AOtherFolder)
{
    const QString ALockName = Nbx4AutoSaveSlotFiles(ASlot, AOtherFolder).Lock;
    QLockFile ALock(ALockName);
    qint64 APid = 0;
    QString AHost, AApp;
    if (!ALock.getLockInfo(&APid, &AHost, &AApp)) return QFileInfo::exists(ALockName) || QFileInfo(ALockName).isSymLink();
    if (APid == QCoreApplication::applicationPid()) return true;
    if (!AHost.isEmpty() && AHost != QSysInfo::machineHostName()) return true;
#if defined(Q_OS_UNIX)
    if (APid <= 0) return true;
    if (kill(pid_t(APid), 0) != 0 && errno != EPERM) return false;
    // The pid of a crashed instance may have been given to another program since (after a
    // reboot): only a live process of this program holds the lock.
#if defined(Q_OS_LINUX)
    return RunsThisProgram(APid);
#else
    return true;
#endif
#else
    return true;
#endif
}

QString Nbx4AutoSave_FolderBesideTheProgram()
{
    const QString AProgram = QFileInfo(Nbx4ProgramFolder()).canonicalFilePath();
    if (AProgram.isEmpty() || AProgram == QFileInfo(Nbx4StateFolder()).canonicalFilePath()) return QString();
    return Nbx4ProgramFolder();
}

namespace {
// The state file that lists the crashed texts beside the program the user has dealt with, one a line.
QString DealtWithListName()
{
    return Nbx4StateFolder() + QStringLiteral("NbxCrashedTextsDealtWith.txt");
}

// A crashed text beside the program as the list names it: its file, its time and its size, so that a
// text written there since is another one.
QByteArray DealtWithEntry(int32_t ASlot)
{
    const QFileInfo AInfo(Nbx4AutoSaveSlotFiles(ASlot, Nbx4AutoSave_FolderBesideTheProgram()).AutoSave);
    return QStringLiteral("%1|%2|%3")
        .arg(AInfo.absoluteFilePath())
        .arg(AInfo.lastModified().toMSecsSinceEpoch())
        .arg(AInfo.size())
        .toUtf8();
}

QList<QByteArray> DealtWithList()
{
    QFile AFile(DealtWithListName());
    if (!AFile.open(QIODevice::ReadOnly)) return {};
    return AFile.read(64 * 1024).split('\n');
}
} // namespace

int32_t Nbx4AutoSave_CrashedSlotBesideTheProgram(bool bNotDealtWith)
{
    const QString AFolder = Nbx4AutoSave_FolderBesideTheProgram();
    if (AFolder.isEmpty()) return 0;
    const QList<QByteArray> ADealtWith = bNotDealtWith ? DealtWithList() : QList<QByteArray>();
    for (int32_t ASlot = 1; ASlot <= Nbx4AutoSaveSlotCount; ++ASlot)
        if (!Nbx4AutoSaveSlot_HeldByAnother(ASlot, AFolder) && Nbx4AutoSaveSlot_HasCrashedAutoSave(ASlot, AFolder)
            && !ADealtWith.contains(DealtWithEntry(ASlot)))
            return ASlot;
    return 0;
}

void Nbx4AutoSave_MarkDealtWithBesideTheProgram(int32_t ASlot)
{
    if (Nbx4AutoSave_FolderBesideTheProgram().isEmpty()) return;
    // Only the entries of texts still there are kept, so that the list stays small.
    QList<QByteArray> AKept {DealtWithEntry(ASlot)};
    for (const QByteArray &AEntry : DealtWithList())
        if (AEntry != AKept.first() && QFileInfo::exists(QString::fromUtf8(AEntry.left(AEntry.indexOf('|')))))
            AKept << AEntry;
    ScoreFile_WriteBytes(DealtWithListName(), AKept.join('\n'));
}

QString Nbx4StateFolder_WriteError()
{
    // A file of a few bytes, flushed: a full disk refuses the bytes, not always the name.
    QTemporaryFile AProbe(Nbx4StateFolder() + QStringLiteral("Numbrix-XXXXXX.probe"));
    if (!AProbe.open() || AProbe.write("probe", 5) != 5 || !AProbe.flush()) {
        const QString AReason = AProbe.errorString();
        return AReason.isEmpty() ? QStringLiteral("无法写入") : AReason;
    }
    return QString();
}

bool Nbx4AutoSaveSlot_Write(
    const TrecNbx4AutoSaveSlotFiles &AFiles, const QString &AText, const QString &ADocumentName, QString *AErrorText)
{
    // The text first, then its companion naming the document; the companion carries a digest of
    // the text, so that a crash between the two writes never names the wrong document.
    const QByteArray ABytes = ScoreFile_TextToBytes(AText);
    if (ABytes.size() > Nbx4AutoSaveMaxBytes) {
        if (AErrorText)
            *AErrorText = QStringLiteral("文档太大（%1 个字符），自动保存的文件最多为 %2 MB")
                              .arg(ScoreFile_CharCountText(AText.size()))
                              .arg(Nbx4AutoSaveMaxBytes / (1024 * 1024));
        return false;
    }
    const QString ASource = Nbx4AutoSaveSource_ToText(ADocumentName, ABytes);
    if (!ScoreFile_WriteBytes(AFiles.AutoSave, ABytes, AErrorText)) return false;
    if (!ScoreFile_WriteText(AFiles.Source, ASource, AErrorText)) return false;
    auto ReadBack = [](const QString &AFileName) {
        QFile AFile(AFileName);
        return AFile.open(QIODevice::ReadOnly) ? AFile.readAll() : QByteArray();
    };
    if (ReadBack(AFiles.AutoSave) == ABytes && ReadBack(AFiles.Source) == ScoreFile_TextToBytes(ASource)) return true;
    if (AErrorText) *AErrorText = QStringLiteral("写入后读回的内容与写入的不符");
    return false;
}

bool Nbx4AutoSaveSlot_HasCrashedAutoSave(int32_t ASlot, const QString &AOtherFolder)
{
    const TrecNbx4AutoSaveSlotFiles AFiles = Nbx4AutoSaveSlotFiles(ASlot, AOtherFolder);
    const QFileInfo AMarker(AFiles.RunMarker);
    const QFileInfo AAutoSave(AFiles.AutoSave);
    // An older auto-save belongs to an earlier run of the slot that ended normally.
    return AMarker.isFile() && AAutoSave.isFile() && AAutoSave.lastModified() >= AMarker.lastModified();
}

namespace {
constexpr int32_t cSetAsideCopiesKept = 5;

struct TSetAsideCopy
{
    QString Stem; // the name without its extension
    QString Stamp; // yyyyMMdd-HHmmss
    int32_t N = 1; // the count within one second
    bool operator<(const TSetAsideCopy &AOther) const
    {
        return Stamp != AOther.Stamp ? Stamp < AOther.Stamp : N < AOther.N;
    }
};

// The set-aside copies of a slot's auto-save, oldest first; ABase is the auto-save's name without
// its extension.
std::vector<TSetAsideCopy> SetAsideCopies(const QDir &ADir, const QString &ABase, const QString &ASuffix)
{
    const QString APrefix = ABase + QStringLiteral(".unopened-");
    std::vector<TSetAsideCopy> ACopies;
    const QStringList ANames = ADir.entryList(
        {APrefix + u'*' + ASuffix}, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &AName : ANames) {
        const QString AStem = AName.chopped(ASuffix.size());
        const QString ARest = AStem.mid(APrefix.size());
        const QString AStamp = ARest.left(15);
        const QString ACount = ARest.mid(15);
        bool bOk = ACount.isEmpty();
        const int32_t N = bOk ? 1 : (ACount.startsWith(u'-') ? ACount.mid(1).toInt(&bOk) : 0);
        if (AStamp.size() == 15 && bOk && N >= 1) ACopies.push_back({AStem, AStamp, N});
    }
    std::sort(ACopies.begin(), ACopies.end());
    return ACopies;
}
} // namespace

QString Nbx4AutoSaveSlot_SetAside(int32_t ASlot)
{
    const TrecNbx4AutoSaveSlotFiles AFiles = Nbx4AutoSaveSlotFiles(ASlot);
    const QFileInfo AInfo(AFiles.AutoSave);
    const QDir ADir = AInfo.dir();
    const QString ASuffix = u'.' + AInfo.suffix();
    const QString ASourceSuffix = u'.' + QFileInfo(AFiles.Source).suffix();
    // After the newest copy, so that the names tell the order (the clock may even have gone back).
    const std::vector<TSetAsideCopy> ACopies = SetAsideCopies(ADir, AInfo.completeBaseName(), ASuffix);
    TSetAsideCopy ANew {QString(), QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")), 1};
    if (!ACopies.empty() && !(ACopies.back() < ANew)) {
        ANew.Stamp = ACopies.back().Stamp;
        ANew.N = ACopies.back().N + 1;
    }
    auto Taken = [](const QString &AName) { return QFileInfo::exists(AName) || QFileInfo(AName).isSymLink(); };
    for (;; ++ANew.N) {
        ANew.Stem = ADir.filePath(AInfo.completeBaseName() + QStringLiteral(".unopened-") + ANew.Stamp
            + (ANew.N > 1 ? QStringLiteral("-%1").arg(ANew.N) : QString()));
        if (!Taken(ANew.Stem + ASuffix) && !Taken(ANew.Stem + ASourceSuffix)) break;
    }
    if (!QFile::rename(AFiles.AutoSave, ANew.Stem + ASuffix)) return QString();
    // The name goes with the text: the slot's next auto-save writes a companion of its own.
    if (QFileInfo(AFiles.Source).isFile()) QFile::rename(AFiles.Source, ANew.Stem + ASourceSuffix);
    // Only the newest few are kept, so that an auto-save failing at every start cannot fill the
    // folder; only plain files are removed.
    std::vector<QString> AOld;
    for (const TSetAsideCopy &ACopy : SetAsideCopies(ADir, AInfo.completeBaseName(), ASuffix))
        if (const QFileInfo ACopyInfo(ADir.filePath(ACopy.Stem + ASuffix));
            ACopyInfo.isFile() && !ACopyInfo.isSymLink())
            AOld.push_back(ACopyInfo.filePath().chopped(ASuffix.size()));
    for (int32_t i = 0; i < int32_t(AOld.size()) - cSetAsideCopiesKept; ++i) {
        QFile::remove(AOld[size_t(i)] + ASuffix);
        if (const QFileInfo ACompanion(AOld[size_t(i)] + ASourceSuffix); ACompanion.isFile() && !ACompanion.isSymLink())
            QFile::remove(ACompanion.filePath());
    }
    return ANew.Stem + ASuffix;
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
