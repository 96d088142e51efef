#pragma once
// Every running instance of the program auto-saves into a slot of the state folder of its own, so
// that a crash of any of them can be recovered. Slot 1 is "Numbrix.lock", "NbxLog.txt" (the run
// marker), "AutoSave.~nbxabc", "AutoSave.~nbxname" and "AutoSaveForOpen.nbxabc"; slot N > 1 has the
// same names with "-N" before the extension. A slot's lock is held by the live instance that owns
// it (the lock of a process that no longer runs is stale and is taken over); its run marker lives
// from the instance's start to its normal end, so a marker in a slot nobody holds is a crash.

#include "Nbx4.App.ScoreFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

class QLockFile;

inline constexpr int32_t Nbx4AutoSaveSlotCount = 16;

// The largest auto-save written, and so the largest read back: the size of the largest score file
// the program reads. The auto-save is the user's own text and is recovered whatever its count of
// characters (the limit of ScoreFile_MaxChars guards files from outside); its size bounds what the
// recovery reads. Every text within the character limit fits (two bytes a character, four for a line
// end), and so does a text typed or pasted past it up to about twice the limit; a larger text is not
// auto-saved, and the window says so.
inline constexpr int64_t Nbx4AutoSaveMaxBytes = ScoreFile_MaxBytes;

// The name of a state file in a slot: the slot-1 name, or "-N" inserted before its extension.
QString Nbx4AutoSaveSlotFileName(const QString &AName, int32_t ASlot);

struct TrecNbx4AutoSaveSlotFiles
{
    QString Lock;
    QString RunMarker;
    QString AutoSave;
    QString Source; // the name of the document whose text the auto-save holds
    QString RecoveryCopy;
};

// The files of a slot in the state folder, or in AOtherFolder (ending with "/").
TrecNbx4AutoSaveSlotFiles Nbx4AutoSaveSlotFiles(int32_t ASlot, const QString &AOtherFolder = QString());

// A slot's lock taken without waiting; null when another live instance holds it, or when the lock
// cannot be made at all (the state folder cannot be written, also where a killed instance left its
// lock there): AbHeld tells the two apart, by the lock file (Nbx4AutoSaveSlot_HeldByAnother).
std::unique_ptr<QLockFile> Nbx4AutoSaveSlot_TryLock(int32_t ASlot, bool *AbHeld = nullptr);

// True when another live instance may hold the slot, told by its lock file alone (nothing is
// written): a lock of this process, of another host, that cannot be read, or of a live process of
// this host that runs this program (a pid reused by another program holds nothing).
bool Nbx4AutoSaveSlot_HeldByAnother(int32_t ASlot, const QString &AOtherFolder = QString());

// The program's folder when the state folder is another one (the program's folder became
// read-only): a crashed run may have left its auto-save there. Empty otherwise.
QString Nbx4AutoSave_FolderBesideTheProgram();
// The first slot of that folder that a crashed run left with its auto-save and no live instance
// holds; 0 for none. With bNotDealtWith, the first whose crashed text the user has neither opened
// nor declined (Nbx4AutoSave_MarkDealtWithBesideTheProgram). Nothing there is written.
int32_t Nbx4AutoSave_CrashedSlotBesideTheProgram(bool bNotDealtWith = false);
// Remembers, in the state folder (never beside the program), that the user opened or declined the
// crashed text of that slot beside the program: it is not offered at a start again.
void Nbx4AutoSave_MarkDealtWithBesideTheProgram(int32_t ASlot);

// Sets a slot's auto-save that could not be opened aside under a name no start tries again,
// "<name>.unopened-<date>-<time>[-N].<extension>", with its companion naming the document beside it
// under the same name; only the newest few set-aside copies of the slot are kept (files only). The
// kept auto-save's name, or empty when it could not be renamed.
QString Nbx4AutoSaveSlot_SetAside(int32_t ASlot);

// Why nothing can be written in the state folder (the system's words), or empty when a file can be.
QString Nbx4StateFolder_WriteError();

// Writes a slot's auto-save of the text and its companion naming the document, and reads both back:
// False, with the reason in AErrorText, unless both hold what was written. A text whose auto-save
// would be larger than Nbx4AutoSaveMaxBytes is not written.
bool Nbx4AutoSaveSlot_Write(
    const TrecNbx4AutoSaveSlotFiles &AFiles, const QString &AText, const QString &ADocumentName, QString *AErrorText);

// The slot was left by an instance that ended without closing and holds an auto-save that run
// wrote (not older than its marker). The caller holds the slot's lock.
bool Nbx4AutoSaveSlot_HasCrashedAutoSave(int32_t ASlot, const QString &AOtherFolder = QString());

// The auto-save's companion: the document's full name (empty for a new document) with a digest of
// the auto-save's bytes, so that a name written beside another text is never taken for its name.
QString Nbx4AutoSaveSource_ToText(const QString &ADocumentName, const QByteArray &AAutoSaveBytes);
// The document's name when the companion belongs to these auto-save bytes; nothing otherwise.
std::optional<QString> Nbx4AutoSaveSource_FromText(const QString &ASourceText, const QByteArray &AAutoSaveBytes);
