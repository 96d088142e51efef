#pragma once
// The byte form of the internal clipboard records, by which a copy in one running instance of the
// program reaches the others through the system clipboard, and the envelope it travels in there.
//
// All integers are 32-bit signed little-endian (the envelope's instance and serial 64-bit
// unsigned); a string is its count of UTF-16 code units and the code units (MemoryStream_WriteString).
//
//   id 0, the notes:  BasicSymbolCount, NoteCount, the voice text, n, n x (BasicIndex, the
//                     .Attachments line), m, m x (VerseIndex, StartOffset, the verse's text)
//   id 1, id 2:       the one line of the extend mode's attachment or the page mode's page symbol
//   id 3:             n, n x the .Attachments line of one attachment of one basic symbol
//
// The bytes come from outside the program: a reader reads nothing past the bytes it is given, and
// clears its record on anything it does not expect (a negative count, a count needing more bytes
// than remain, bytes left over, a number out of its range, a text with a line that would start a
// section of the score, an attachment line that is not one .Attachments line). Only id 3 keeps the
// items before a line that does not read, as its records of one line each are independent.

#include "Nbx4.SimpleBuffer.Records.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

enum TNbx4ClipboardID : int32_t
{
    cbidStandardMode = 0,
    cbidExtendMode = 1,
    cbidPageMode = 2,
    cbidAttachmentsOfSingleBasicSymbol = 3
};

// The private type of the system clipboard's entry; plain text goes beside it.
inline constexpr char Nbx4ClipboardMimeType[] = "application/x-numbrix-clipboard";

QByteArray ToMemeoryStream(const TrecNbx4ClipBoardData_StandardMode &AData);
QByteArray ToMemeoryStream(const TrecNbx4ClipBoardData_ExtendMode &AData);
QByteArray ToMemeoryStream(const TrecNbx4ClipBoardData_PageMode &AData);
QByteArray ToMemeoryStream(const TrecNbx4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol &AData);

// Each reads ASize bytes at AData into the record; False (the record cleared) when they are not a
// record of that kind. No bytes (a null pointer) leave the record cleared.
bool FromMemeoryStream(const char *AData, int64_t ASize, TrecNbx4ClipBoardData_StandardMode &ARecord);
bool FromMemeoryStream(const char *AData, int64_t ASize, TrecNbx4ClipBoardData_ExtendMode &ARecord);
bool FromMemeoryStream(const char *AData, int64_t ASize, TrecNbx4ClipBoardData_PageMode &ARecord);
bool FromMemeoryStream(const char *AData, int64_t ASize, TrecNbx4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol &ARecord);

// The record of a clipboard id in the editor state; empty for another id.
QByteArray Nbx4Clipboard_ToMemeoryStream(const TrecNbx4SimpleBufferInternalStatus &AStatus, int32_t AClipboardID);
// Replaces the record of that id; another id changes nothing and gives False.
bool Nbx4Clipboard_FromMemeoryStream(
    TrecNbx4SimpleBufferInternalStatus &AStatus, int32_t AClipboardID, const char *AData, int64_t ASize);

// A line of a text that the score would read as a section name (".Words"): pasted, it would split
// the document's sections.
bool Nbx4Clipboard_HoldsSectionNameLine(const QString &AText);

// The envelope on the system clipboard: a magic, the version, the clipboard id, the sending window
// and its serial number of copies, then the record's bytes.
struct TrecNbx4ClipboardPayload
{
    int32_t ClipboardID = -1;
    uint64_t Instance = 0;
    uint64_t Serial = 0;
    QByteArray Stream;

    QByteArray ToBytes() const;
    // False for bytes that are not an envelope of this version.
    bool FromBytes(const QByteArray &ABytes);
};
