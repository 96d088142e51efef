// The byte form of the internal clipboard records and its envelope on the system clipboard. Every
// reader walks a cursor that cannot pass the end of the bytes it was given.

#include "Nbx4.Clipboard.Stream.h"

#include "MyUtils.VCL.h"
#include "Nbx4.ABC.Common.h"
#include "Nbx4.SimpleBuffer.h"

#include <QtEndian>

namespace {

// ---- Writing ------------------------------------------------------------------------------------------

void WriteInt32(QByteArray &AStream, int32_t AValue)
{
    char Bytes[4];
    // The byte order is fixed as little-endian whatever the host, to match what TStreamReader
    // reads.
    qToLittleEndian<int32_t>(AValue, Bytes);
    AStream.append(Bytes, 4);
}

void WriteUInt64(QByteArray &AStream, uint64_t AValue)
{
    char Bytes[8];
    qToLittleEndian<uint64_t>(AValue, Bytes);
    AStream.append(Bytes, 8);
}

void WriteString(QByteArray &AStream, const QString &AText)
{
    TRkMyUtilsVCL::MemoryStream_WriteString(&AStream, AText);
}

// ---- Reading ------------------------------------------------------------------------------------------

// A cursor over bytes from outside: every read checks what remains first.
class TStreamReader
{
public:
    // Null data or a size not above zero makes an empty range: the number reads fail, AtEnd is
    // true and Remaining is 0.
    TStreamReader(const char *AData, int64_t ASize)
        : FPos(AData)
        , FEnd(AData && ASize > 0 ? AData + ASize : AData)
    {
    }
    bool ReadInt32(int32_t &AValue)
    {
        // The distance to the end is compared, so no pointer past the end is ever formed; a
        // refused read leaves the cursor where it was.
        if (!FPos || FEnd - FPos < 4) return false;
        AValue = qFromLittleEndian<int32_t>(FPos);
        FPos += 4;
        return true;
    }
    bool ReadUInt64(uint64_t &AValue)
    {
        if (!FPos || FEnd - FPos < 8) return false;
        AValue = qFromLittleEndian<uint64_t>(FPos);
        FPos += 8;
        return true;
    }
    bool ReadString(QString &AText) { return FPos && TRkMyUtilsVCL::MemoryStream_ReadString(FPos, FEnd, AText); }
    // A count of items of at least AMinItemSize bytes each: not negative, and not more than the bytes
    // that remain can hold (so that no forged count makes a reader allocate or loop for nothing).
    bool ReadCount(int32_t &ACount, int32_t AMinItemSize)
    {
        // The count itself is already consumed when the remaining bytes are measured. With 20
        // bytes left and items of at least 8, a count of 2 passes (16) and 3 is refused (24). The
        // product is taken in 64 bits, so a huge count cannot wrap round to a small one.
        return ReadInt32(ACount) && ACount >= 0 && int64_t(ACount) * AMinItemSize <= FEnd - FPos;
    }
    bool AtEnd() const { return FPos == FEnd; }
    int64_t Remaining() const { return FPos ? FEnd - FPos : 0; }

private:
    const char *FPos;
    const char *FEnd;
};

bool IsOneLine(const QString &AText)
{
    return !AText.contains(u'\r') && !AText.contains(u'\n');
}

// Reads the fields in the order ToMemeoryStream writes them. On failure D may be half filled; the
// calling FromMemeoryStream clears it.
bool ReadStandardMode(TStreamReader &R, TrecNbx4ClipBoardData_StandardMode &D)
{
    if (!R.ReadInt32(D.BasicSymbolCount) || D.BasicSymbolCount < 0) return false;
    // The notes are counted among the basic symbols, so there can be no more of them than symbols.
    if (!R.ReadInt32(D.NoteCount) || D.NoteCount < 0 || D.NoteCount > D.BasicSymbolCount) return false;
    if (!R.ReadString(D.ABCText_VoiceSection) || Nbx4Clipboard_HoldsSectionNameLine(D.ABCText_VoiceSection)) return false;

    int32_t N = 0;
    // An item takes at least 8 bytes: four for its index and four for its string.
    if (!R.ReadCount(N, 8)) return false;
    for (int32_t i = 0; i < N; ++i) {
        TrecNbx4ClipBoardData_StandardMode_AttachmentsInfoItem Item;
        QString Line;
        if (!R.ReadInt32(Item.BasicIndex) || !R.ReadString(Line)) return false;
        // On one of the pasted symbols, and one line of the .Attachments section.
        if (Item.BasicIndex < 0 || Item.BasicIndex >= D.BasicSymbolCount) return false;
        if (!TNbx4SimpleBuffer::ClipBoard_ParseAttachmentsLine(Line, Item.AttachmentsItem)) return false;
        D.AttachmentsInfoArray.push_back(Item);
    }

    int32_t M = 0;
    // Here the least is 12 bytes: two numbers of four each and the string.
    if (!R.ReadCount(M, 12)) return false;
    for (int32_t i = 0; i < M; ++i) {
        TrecNbx4ClipboardData_StandardMode_LyricsInfoItem Item;
        if (!R.ReadInt32(Item.VerseIndex) || !R.ReadInt32(Item.StartOffset) || !R.ReadString(Item.ABCText)) return false;
        // Lyrics must start on a pasted symbol: with 5 symbols the offsets 0 to 4 pass. With none,
        // any lyrics item is refused.
        if (Item.StartOffset < 0 || Item.StartOffset >= D.BasicSymbolCount) return false;
        if (Nbx4Clipboard_HoldsSectionNameLine(Item.ABCText)) return false;
        D.LyricsInfoArray.push_back(Item);
    }
    // Bytes left over mean that the stream is not the record it claims to be, so the whole of it
    // is refused.
    return R.AtEnd();
}

// The shared form of the extend and page mode records: one string and nothing after it.
bool ReadOneLine(TStreamReader &R, QString &AText)
{
    return R.ReadString(AText) && IsOneLine(AText) && !Nbx4Clipboard_HoldsSectionNameLine(AText) && R.AtEnd();
}

bool ReadAttachmentsOfSingleBasicSymbol(
    TStreamReader &R, TrecNbx4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol &D)
{
    // The whole framing is checked first; then the lines are read up to the first that does not.
    int32_t N = 0;
    if (!R.ReadCount(N, 4)) return false;
    QStringList Lines;
    for (int32_t i = 0; i < N; ++i) {
        QString Line;
        if (!R.ReadString(Line)) return false;
        Lines << Line;
    }
    if (!R.AtEnd()) return false;
    // A line that does not parse ends the list without failing the record: if the second of three
    // lines is bad, the first is kept and the result is still true. ReadStandardMode, by contrast,
    // refuses the whole record for one bad line.
    for (const QString &Line : Lines) {
        TrecNbx4SectionItem_Attachments Item;
        if (!TNbx4SimpleBuffer::ClipBoard_ParseAttachmentsLine(Line, Item)) break;
        D.AddItem(Item);
    }
    return true;
}

// Four characters without a terminating zero, so the length has to be given wherever this is used.
constexpr char PayloadMagic[4] = {'N', 'b', 'x', 'C'};
constexpr int32_t PayloadVersion = 1;

} // namespace

// ---- Records --------------------------------------------------------------------------------------------

QByteArray ToMemeoryStream(const TrecNbx4ClipBoardData_StandardMode &AData)
{
    QByteArray S;
    WriteInt32(S, AData.BasicSymbolCount);
    WriteInt32(S, AData.NoteCount);
    WriteString(S, AData.ABCText_VoiceSection);
    WriteInt32(S, int32_t(AData.AttachmentsInfoArray.size()));
    for (const TrecNbx4ClipBoardData_StandardMode_AttachmentsInfoItem &Item : AData.AttachmentsInfoArray) {
        WriteInt32(S, Item.BasicIndex);
        // The attachment travels as its text line, which the reader parses again with
        // ClipBoard_ParseAttachmentsLine.
        WriteString(S, Item.AttachmentsItem.ToABCText());
    }
    WriteInt32(S, int32_t(AData.LyricsInfoArray.size()));
    for (const TrecNbx4ClipboardData_StandardMode_LyricsInfoItem &Item : AData.LyricsInfoArray) {
        WriteInt32(S, Item.VerseIndex);
        WriteInt32(S, Item.StartOffset);
        WriteString(S, Item.ABCText);
    }
    return S;
}

QByteArray ToMemeoryStream(const TrecNbx4ClipBoardData_ExtendMode &AData)
{
    QByteArray S;
    WriteString(S, AData.ABCText);
    return S;
}

QByteArray ToMemeoryStream(const TrecNbx4ClipBoardData_PageMode &AData)
{
    QByteArray S;
    WriteString(S, AData.ABCText);
    return S;
}

QByteArray ToMemeoryStream(const TrecNbx4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol &AData)
{
    QByteArray S;
    WriteInt32(S, int32_t(AData.Items.size()));
    for (const TrecNbx4SectionItem_Attachments &Item : AData.Items) WriteString(S, Item.ToABCText());
    return S;
}

bool FromMemeoryStream(const char *AData, int64_t ASize, TrecNbx4ClipBoardData_StandardMode &ARecord)
{
    // Cleared first because ReadStandardMode appends to the arrays, and again after a failure so
    // that no half-read record stays behind.
    ARecord.Clear();
    TStreamReader R(AData, ASize);
    if (ReadStandardMode(R, ARecord)) return true;
    ARecord.Clear();
    return false;
}

bool FromMemeoryStream(const char *AData, int64_t ASize, TrecNbx4ClipBoardData_ExtendMode &ARecord)
{
    ARecord.Clear();
    TStreamReader R(AData, ASize);
    if (ReadOneLine(R, ARecord.ABCText)) return true;
    ARecord.Clear();
    return false;
}

bool FromMemeoryStream(const char *AData, int64_t ASize, TrecNbx4ClipBoardData_PageMode &ARecord)
{
    ARecord.Clear();
    TStreamReader R(AData, ASize);
    if (ReadOneLine(R, ARecord.ABCText)) return true;
    ARecord.Clear();
    return false;
}

bool FromMemeoryStream(const char *AData, int64_t ASize, TrecNbx4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol &ARecord)
{
    ARecord.Clear();
    TStreamReader R(AData, ASize);
    if (ReadAttachmentsOfSingleBasicSymbol(R, ARecord)) return true;
    ARecord.Clear();
    return false;
}

QByteArray Nbx4Clipboard_ToMemeoryStream(const TrecNbx4SimpleBufferInternalStatus &AStatus, int32_t AClipboardID)
{
    switch (AClipboardID) {
    case cbidStandardMode: return ToMemeoryStream(AStatus.ClipBoardData_StandardMode);
    case cbidExtendMode: return ToMemeoryStream(AStatus.ClipBoardData_ExtendMode);
    case cbidPageMode: return ToMemeoryStream(AStatus.ClipBoardData_PageMode);
    case cbidAttachmentsOfSingleBasicSymbol:
        return ToMemeoryStream(AStatus.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol);
    default: return QByteArray();
    }
}

// Only the record that belongs to the ID is replaced, and it ends up empty when its bytes are
// refused. An unknown ID changes nothing in AStatus.
bool Nbx4Clipboard_FromMemeoryStream(
    TrecNbx4SimpleBufferInternalStatus &AStatus, int32_t AClipboardID, const char *AData, int64_t ASize)
{
    switch (AClipboardID) {
    case cbidStandardMode: return FromMemeoryStream(AData, ASize, AStatus.ClipBoardData_StandardMode);
    case cbidExtendMode: return FromMemeoryStream(AData, ASize, AStatus.ClipBoardData_ExtendMode);
    case cbidPageMode: return FromMemeoryStream(AData, ASize, AStatus.ClipBoardData_PageMode);
    case cbidAttachmentsOfSingleBasicSymbol:
        return FromMemeoryStream(AData, ASize, AStatus.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol);
    default: return false;
    }
}

// A section name line: its first text outside comments (blanks around it left out) is "." and
// letters or digits only. The test is as wide as the score reader's, so that no such line passes.
bool Nbx4Clipboard_HoldsSectionNameLine(const QString &AText)
{
    // Without a "." there can be no name line, which spares most texts the scans below.
    if (!AText.contains(u'.')) return false;
    const std::vector<TRkRange> Lines = ABC_Scan_GetLineRangeArray(AText, false);
    const TTwoDimArrayOfTRkRange NonComments
        = ABC_Scan_GetNonCommentRangeArray(Lines, ABC_Scan_GetCommentRangeArray(AText), AText);
    // Each entry holds the pieces of one line that lie outside comments. Only the first piece that
    // is not blank decides: "  .Voice1 " is trimmed to ".Voice1" and counts, while "a .b" does
    // not, since its first text is "a".
    for (const std::vector<TRkRange> &Ranges : NonComments) {
        for (const TRkRange &R : Ranges) {
            // An empty range, or one that reaches past the text, is skipped, so the indexing below
            // stays within AText.
            if (!R.IsNonEmpty() || R.StartIndex + R.Length > AText.size()) continue;
            int32_t First = R.StartIndex, Last = R.StartIndex + R.Length - 1;
            while (First <= Last && ABC_Scan_IsBlankChar(AText[First])) ++First;
            while (Last >= First && ABC_Scan_IsBlankChar(AText[Last])) --Last;
            if (First > Last) continue; // a blank piece: the next one is the line's first text
            // At least one character must follow the dot, so a lone "." is no name.
            if (AText[First] == u'.' && Last > First
                && ABC_Scan_RangeIsAlphaNumeric(AText, TRkRange::Create2(First + 1, Last)))
                return true;
            // The line's first text is no section name, and later pieces cannot change that.
            break;
        }
    }
    return false;
}

// ---- The envelope ---------------------------------------------------------------------------------------

QByteArray TrecNbx4ClipboardPayload::ToBytes() const
{
    // The header takes 28 bytes: 4 of magic, 4 of version, 4 of ID and 8 each for Instance and
    // Serial. The record's stream follows without a length, as it runs to the end.
    QByteArray S(PayloadMagic, 4);
    WriteInt32(S, PayloadVersion);
    WriteInt32(S, ClipboardID);
    WriteUInt64(S, Instance);
    WriteUInt64(S, Serial);
    S.append(Stream);
    return S;
}

bool TrecNbx4ClipboardPayload::FromBytes(const QByteArray &ABytes)
{
    *this = TrecNbx4ClipboardPayload();
    if (ABytes.size() < 4 || !ABytes.startsWith(QByteArray(PayloadMagic, 4))) return false;
    TStreamReader R(ABytes.constData() + 4, ABytes.size() - 4);
    // Read into locals first, so that a header cut short leaves the payload at its defaults. The
    // ID is not checked here; Nbx4Clipboard_FromMemeoryStream refuses one it does not know.
    int32_t Version = 0, ID = -1;
    uint64_t AInstance = 0, ASerial = 0;
    if (!R.ReadInt32(Version) || Version != PayloadVersion || !R.ReadInt32(ID) || !R.ReadUInt64(AInstance)
        || !R.ReadUInt64(ASerial))
        return false;
    ClipboardID = ID;
    Instance = AInstance;
    Serial = ASerial;
    // What the cursor has not consumed is the stream: of 30 bytes the header takes 28, and the
    // last 2 are kept. An empty stream is accepted here and left to the record's reader.
    Stream = ABytes.right(R.Remaining());
    return true;
}
