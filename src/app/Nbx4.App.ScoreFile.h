#pragma once
// The score file at the level of bytes: UTF-16LE with a byte-order mark and CR LF line ends on
// disk, one CR per line end in the program. Writes go through a temporary file that replaces the
// target only when everything was written, so a failed save never damages the file on disk.

#include <QString>

#include <cstdint>

// What a score file reads as: its text (line ends as in the file) and, for bytes without a
// byte-order mark that read as two plausible texts (ABC_Text_DecodeScoreFile), the reading offered
// second; Text is then the one offered first.
struct TrecNbx4ScoreFileReadings
{
    QString Text;
    QString Other; // empty unless the user is to choose
    bool bTextIsUtf8 = false;
};

// The readings of a score file's bytes. Nothing is asked. False, with the reason in AErrorText, when
// the bytes are no valid text.
bool ScoreFile_DecodeBytes(const QByteArray &ABytes, TrecNbx4ScoreFileReadings &AReadings, QString &AErrorText);

// The readings of the file AFileName: a file over the size limit is refused before it is read. False,
// with the reason in AErrorText, when it cannot be read or is no valid text.
bool ScoreFile_Read(const QString &AFileName, TrecNbx4ScoreFileReadings &AReadings, QString &AErrorText);

enum TNbx4ScoreFileReadingChoice
{
    sfrcFirst, // the reading offered first (Text)
    sfrcSecond, // the other one
    sfrcCancel, // neither: nothing is opened
};

// Which reading of a file the user takes: asked only where there are two (AReadings.Other), in a
// box that names the file, quotes the first differing line both ways and answers "按 GB18030 读取",
// "按 UTF-8 读取" (the reading offered first first, and the default) or "取消"; Esc and closing the
// box cancel. Without a second reading the first one, without a word. Only the window's roads that
// open a file for the user ask.
TNbx4ScoreFileReadingChoice ScoreFile_ChooseReading(const QString &AFileName, const TrecNbx4ScoreFileReadings &AReadings);

// The question of ScoreFile_ChooseReading.
QString ScoreFile_TwoReadingsQuestion(const QString &AFileName, const TrecNbx4ScoreFileReadings &AReadings);

// Score text (CR line ends) to the bytes of a score file.
QByteArray ScoreFile_TextToBytes(const QString &AText);

// Writes the score text to AFileName atomically (the file keeps its permissions). False with the
// reason in AErrorText when it cannot be written.
bool ScoreFile_WriteText(const QString &AFileName, const QString &AText, QString *AErrorText = nullptr);

// Writes bytes atomically; the same rules as ScoreFile_WriteText.
bool ScoreFile_WriteBytes(const QString &AFileName, const QByteArray &ABytes, QString *AErrorText = nullptr);

// The message for a score file name that names no file: "文件不存在：" with the name, or, for a
// folder, that it is a folder and not a score file.
QString ScoreFile_NotAFileMessage(const QString &AFileName);

// The largest score the editor takes, counted in characters of its text as the program holds it
// (one for a line end): the same count whatever encoding its file has, so that a text that opens
// can be saved, auto-saved and recovered (all written as UTF-16, two bytes a character) and opens
// again. A score of 300 pages has about a million characters; a text many times larger is no score
// anyone wrote, and laying out and drawing it would hold the editor for minutes and take gigabytes of
// memory. Every UTF-8 or GB18030 file of 8 MB or less holds no more characters than this.
inline constexpr int64_t ScoreFile_MaxChars = 8 * 1024 * 1024;

// The largest file that can hold a text within ScoreFile_MaxChars (at most four bytes a character:
// a UTF-16 CR LF line end, a four-byte GB18030 character, with a byte-order mark): a larger file is
// refused before anything of it is read.
inline constexpr int64_t ScoreFile_MaxBytes = 4 * ScoreFile_MaxChars + 4;

// False, with the message that names the limit in AErrorText, when AFileName is larger than
// ScoreFile_MaxBytes; the file's size is all that is looked at.
bool ScoreFile_CheckSize(const QString &AFileName, QString *AErrorText = nullptr);

// False, with the message that names the limit in AErrorText, when the text (as read from a file or
// as it stands in the editor) has more than ScoreFile_MaxChars characters.
bool ScoreFile_CheckText(const QString &AText, QString *AErrorText = nullptr);

// The words of the limit for messages: "乐谱最多为 8,388,608 个字符".
QString ScoreFile_LimitText();
// A count of characters as the messages give it: "8,388,609".
QString ScoreFile_CharCountText(int64_t ACount);
