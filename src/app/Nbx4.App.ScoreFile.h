#pragma once
// The score file at the level of bytes: UTF-16LE with a byte-order mark and CR LF line ends on
// disk, one CR per line end in the program. Writes go through a temporary file that replaces the
// target only when everything was written, so a failed save never damages the file on disk.

#include <QString>

#include <cstdint>

// Score text (CR line ends) to the bytes of a score file.
QByteArray ScoreFile_TextToBytes(const QString &AText);

// The size of the score file the text makes, without making it.
int64_t ScoreFile_TextByteSize(const QString &AText);

// Writes the score text to AFileName atomically (the file keeps its permissions). False with the
// reason in AErrorText when it cannot be written.
bool ScoreFile_WriteText(const QString &AFileName, const QString &AText, QString *AErrorText = nullptr);

// Writes bytes atomically; the same rules as ScoreFile_WriteText.
bool ScoreFile_WriteBytes(const QString &AFileName, const QByteArray &ABytes, QString *AErrorText = nullptr);

// The message for a score file name that names no file: "文件不存在：" with the name, or, for a
// folder, that it is a folder and not a score file.
QString ScoreFile_NotAFileMessage(const QString &AFileName);

// The largest score file the editor reads. A score of 300 pages takes about 2 MB on disk; a file
// many times larger is no score anyone wrote, and reading, laying out and drawing it would hold
// the editor for minutes and take gigabytes of memory.
inline constexpr int64_t ScoreFile_MaxBytes = 8 * 1024 * 1024;

// False, with the message that names the limit in AErrorText, when AFileName is larger than
// ScoreFile_MaxBytes; the file's size is all that is looked at.
bool ScoreFile_CheckSize(const QString &AFileName, QString *AErrorText = nullptr);
