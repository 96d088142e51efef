#pragma once
// The score file at the level of bytes: UTF-16LE with a byte-order mark and CR LF line ends on
// disk, one CR per line end in the program. Writes go through a temporary file that replaces the
// target only when everything was written, so a failed save never damages the file on disk.

#include <QString>

#include <cstdint>

// The text of a score file's bytes (ABC_Text_DecodeScoreFile), line ends as in the file. Bytes
// without a byte-order mark that read validly both as UTF-8 and as GB18030 into different texts are
// read as the user chooses: a question names the file and quotes the first differing line both
// ways, before anything of the text is shown or can be saved. False, with the reason in AErrorText,
// when the bytes are no valid text.
bool ScoreFile_DecodeBytes(const QByteArray &ABytes, const QString &AFileName, QString &AText, QString &AErrorText);

// The question of ScoreFile_DecodeBytes for a text whose reading as ALikelyName (such as "UTF-8")
// is ALikely and as AOtherName is AOther: "是" reads it the first way, "否" the other.
QString ScoreFile_TwoReadingsQuestion(const QString &AFileName, const QString &ALikely, const QString &ALikelyName,
    const QString &AOther, const QString &AOtherName);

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
