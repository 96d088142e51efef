#pragma once
// The scanning library under every reader of the score text. All routines are pure functions over
// the whole text and a range of it; results come back through out-parameters, and no substring is
// made while scanning (only for results). A position is the index of a UTF-16 code unit; reading
// outside the text gives U+0000, so scanners stop at the text end by themselves.
//
// Conventions of the out-parameter ALast: the position of the last character consumed, -1 on
// failure. On failure the other out-parameters hold their documented failure values.

#include "MyUtils.Range.h"
#include "Nbx4.Basic.FontUsage.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

// The seven known sections of a score text, in the order of their names ".Options" ... ".Page".
enum TNbx4ABCSectionType : uint8_t
{
    astOptions,
    astFonts,
    astTitle,
    astVoice,
    astWords,
    astAttachments,
    astPage
};

// One dynamic array of ranges per line.
using TTwoDimArrayOfTRkRange = std::vector<std::vector<TRkRange>>;

// Fixed, zero-terminated UTF-16 texts inside records that are stored raw (200 and 1000 characters
// plus the terminator).
using TNbx4CharArray1 = std::array<char16_t, 201>;
using TNbx4CharArray2 = std::array<char16_t, 1001>;

TNbx4CharArray1 ABC_StringToCharArray1(const QString &AText);
TNbx4CharArray2 ABC_StringToCharArray2(const QString &AText);
QString ABC_CharArray1ToString(const TNbx4CharArray1 &AValue);
QString ABC_CharArray2ToString(const TNbx4CharArray2 &AValue);

// ---- Character classes --------------------------------------------------------------------------

// The smallest character tests are defined here, inline: every scanner calls them once or more
// per character, and a call would cost more than the test.
inline QChar ABC_Scan_CharAt(const QString &AText, int32_t APos)
{
    return (APos >= 0 && APos < AText.size()) ? AText[APos] : QChar(0);
}
inline bool ABC_Scan_IsBlankChar(QChar C)
{
    const char16_t U = C.unicode();
    return U <= 0x20 || U == 0x85 || U == 0xA0;
}
inline bool ABC_Scan_IsDigit(QChar C)
{
    return C.unicode() >= u'0' && C.unicode() <= u'9';
}
inline bool ABC_Scan_IsLatinLetter(QChar C)
{
    const char16_t U = C.unicode();
    return (U >= u'A' && U <= u'Z') || (U >= u'a' && U <= u'z');
}
inline bool ABC_Scan_IsWordChar(QChar C)
{
    const char16_t U = C.unicode();
    return U == u'\'' || U == u'_' || ABC_Scan_IsLatinLetter(C) || (U >= 0x80 && U <= 0x2FFF);
}
inline bool ABC_Scan_IsCJKChar(QChar C)
{
    return C.unicode() > 0x2FFF;
}
bool ABC_Scan_IsOpeningPunctuation(QChar C);
bool ABC_Scan_IsClosingPunctuation(QChar C);
bool ABC_Scan_IsSentencePunctuation(QChar C);
inline bool ABC_Scan_IsCR(QChar C)
{
    return C.unicode() == u'\r';
}
inline bool ABC_Scan_IsLF(QChar C)
{
    return C.unicode() == u'\n';
}
inline bool ABC_Scan_IsLineBreakChar(QChar C)
{
    return C.unicode() == u'\r' || C.unicode() == u'\n';
}
bool ABC_Scan_IsCRLF(const QString &AText, int32_t APos);
bool ABC_Scan_IsOpenBraceAt(const QString &AText, int32_t APos);
bool ABC_Text_IsBlank(const QString &AText);
bool ABC_Scan_RangeIsBlankChars(const QString &AText, const TRkRange &ARange);
bool ABC_Scan_RangeIsBlank(const QString &AText, const TRkRange &ARange);
bool ABC_Text_IsCJKOnly(const QString &AText);
bool ABC_Scan_RangeIsAlphaNumeric(const QString &AText, const TRkRange &ARange);

// ---- Range primitives ---------------------------------------------------------------------------

// The guard of nearly every routine: a non-empty text and a non-empty range lying inside it.
inline bool ABC_Scan_RangeIsValid(const QString &AText, const TRkRange &ARange)
{
    return !AText.isEmpty() && ARange.StartIndex >= 0 && ARange.Length > 0 && ARange.GetEndIndex() < AText.size();
}
QString ABC_Scan_GetRangeText(const QString &AText, const TRkRange &ARange);
QString ABC_Scan_GetRangeTextOrEmpty(const QString &AText, const TRkRange &ARange);
bool ABC_Scan_ReadString(const QString &AText, const TRkRange &ARange, QString &AValue);
TRkRange ABC_Scan_TrimRange(const QString &AText, const TRkRange &ARange);
int32_t ABC_Scan_FindBlank(const QString &AText, const TRkRange &ARange, bool AFromRight = false);
int32_t ABC_Scan_FindNonBlank(const QString &AText, const TRkRange &ARange, bool AFromRight = false);
TRkRange ABC_Scan_GetFirstWordRange(const QString &AText, const TRkRange &ARange);
int32_t ABC_Scan_IndexOf(const QString &AText, const TRkRange &ARange, const QString &ASub);
int32_t ABC_Scan_IndexOfAnyString(
    const QString &AText, const TRkRange &ARange, const QStringList &AStrings, int32_t &AFoundIndex);
// AChars is the array of characters to look for, one per code unit.
int32_t ABC_Scan_IndexOfAnyChar(
    const QString &AText, const TRkRange &ARange, const QString &AChars, int32_t &AFoundIndex);
bool ABC_Scan_RangeTextEquals(
    const QString &AText, const TRkRange &ARange, const QString &AValue, bool ACaseInsensitive = false);

// ---- Delimiters and brackets --------------------------------------------------------------------

int32_t ABC_Scan_FindMatchingClose(
    const QString &AText, const TRkRange &ARange, const QString &AOpen, const QString &AClose);
TRkRange ABC_Scan_GetEnclosedRange(
    const QString &AText, const TRkRange &ARange, const QString &AOpen, const QString &AClose, int32_t &ALast);
bool ABC_Scan_IsEnclosedBy(const QString &AText, const TRkRange &ARange, QChar AOpen, QChar AClose);
bool ABC_Scan_IsInBraces(const QString &AText, const TRkRange &ARange);
bool ABC_Text_IsInBraces(const QString &AText);
TRkRange ABC_Scan_GetRangeInsideBraces(const QString &AText, const TRkRange &ARange);
QString ABC_Scan_GetRangeTextWithoutBraces(const QString &AText, const TRkRange &ARange);
QString ABC_Text_RemoveBraces(const QString &AText);

// ---- Keywords -----------------------------------------------------------------------------------

bool ABC_Scan_MatchKeyword(
    const QString &AText, const TRkRange &ARange, const QString &AKeyword, bool AWholeWord, bool ACaseInsensitive);
bool ABC_Scan_MatchLongestKeyword(const QString &AText, const TRkRange &ARange, const QStringList &AKeywords,
    bool AWholeWord, bool ACaseInsensitive, int32_t &AIndex, int32_t &ALast);

// ---- Numbers and values -------------------------------------------------------------------------

// An optional "-" and decimal digits; fails on a value outside the 32-bit range.
bool ABC_Scan_ReadInteger(const QString &AText, const TRkRange &ARange, int32_t &AValue, int32_t &ALast);
// An integer, then optionally "." and digits. With AMustEnd the number must end at the range end.
bool ABC_Scan_ReadFloat(
    const QString &AText, const TRkRange &ARange, float &AValue, int32_t &ALast, bool AMustEnd = false);
// The keywords are "true", "false", "1", "0" in lower case; the writers write "True" and "False",
// so a reader of written values asks for the case-insensitive match.
bool ABC_Scan_ReadBool(
    const QString &AText, const TRkRange &ARange, bool ACaseInsensitive, bool &AValue, int32_t &ALast);
// "$" and eight hexadecimal digits filling the range: a 32-bit ARGB colour (the same bits as QRgb,
// which lives in Qt Gui); opaque black on failure.
bool ABC_Scan_ReadColor(const QString &AText, const TRkRange &ARange, uint32_t &AColor);
// "[" letters "]": B 1, I 2, U 4, S 8 (font-style bits).
bool ABC_Scan_ReadFontStyle(const QString &AText, const TRkRange &ARange, int32_t &AStyle, int32_t &ALast);
// "[" letters "]": U 1, D 2, L 4, R 8.
bool ABC_Scan_ReadDirections(const QString &AText, const TRkRange &ARange, int32_t &ADirections, int32_t &ALast);
bool ABC_Scan_ReadFontUsage(const QString &AText, const TRkRange &ARange, TNbx4FontUsage &AUsage, int32_t &ALast);
bool ABC_Scan_ReadLineSymbolContinueStyle(
    const QString &AText, const TRkRange &ARange, TNbx4LineSymbolContinueStyle &AStyle, int32_t &ALast);
bool ABC_Scan_ReadAttachFangZiType(const QString &AText, const TRkRange &ARange, TNbx4AttachFangZiType &AType,
    TNbx4LineSymbolContinueStyle &AStyle, int32_t &ALast);
int32_t ABC_Scan_HexDigitValue(QChar C);
int32_t ABC_Scan_DecDigitValue(QChar C);
bool ABC_Scan_Read4HexDigits(const QString &AText, const TRkRange &ARange, char16_t &ACode);
bool ABC_Scan_Read5DecDigits(const QString &AText, const TRkRange &ARange, char16_t &ACode);

// ---- Escapes ------------------------------------------------------------------------------------

bool ABC_Scan_ReadEscape(const QString &AText, const TRkRange &ARange, QChar &AChar, int32_t &ALast);
bool ABC_Scan_ReadChar(const QString &AText, const TRkRange &ARange, QChar &AChar, bool &AEscaped, int32_t &ALast);
bool ABC_Scan_UnescapeRange(const QString &AText, const TRkRange &ARange, QString &AResult);
QString ABC_Text_Unescape(const QString &AText);
QString ABC_Text_UnescapeRange(const QString &AText, const TRkRange &ARange);
QString ABC_EscapeChar(QChar C, bool AEscapeSpace, bool AForceCode, bool ADecimal);
QString ABC_Text_Escape(const QString &AText, bool AEscapeSpace, bool AForceCode, bool ADecimal);
// The character at APos (read to the text end, escape decoded) is U+0020 or below.
bool ABC_Scan_IsEscapedBlankAt(const QString &AText, int32_t APos);
int32_t ABC_Scan_CountEscapedBlanks(const QString &AText, const TRkRange &ARange, int32_t &ALast);
int32_t ABC_Scan_IndexOfEscaped(const QString &AText, const TRkRange &ARange, const QString &ASub);
int32_t ABC_Scan_IndexOfAnyStringEscaped(
    const QString &AText, const TRkRange &ARange, const QStringList &AStrings, int32_t &AFoundIndex);

// ---- Splitting ----------------------------------------------------------------------------------

std::vector<TRkRange> ABC_Scan_SplitRange(
    const QString &AText, const TRkRange &ARange, QChar ASeparator, bool ASkipBraces, bool ATrim);
std::vector<TRkRange> ABC_Scan_SplitRangeByBlanks(const QString &AText, const TRkRange &ARange, bool AKeepBraces);
// The next word of ABC_Scan_SplitRangeByBlanks at or after AFrom, up to AEnd: false when only
// separators are left. AFrom moves past the word, so that a caller walks the words without a list.
bool ABC_Scan_NextWordByBlanks(const QString &AText, int32_t &AFrom, int32_t AEnd, bool AKeepBraces, TRkRange &AWord);
bool ABC_Scan_SplitNameAndValues(const QString &AText, const TRkRange &ARange, QChar ASeparator, QChar ASign,
    bool ASkipBraces, bool AAtLeastOne, TRkRange &AName, std::vector<TRkRange> &AValues, int32_t &ALast);

// ---- Line tables --------------------------------------------------------------------------------

std::vector<TRkRange> ABC_Scan_GetLineRangeArray(const QString &AText, bool AWithBreak);
bool ABC_Scan_GetRowColFromPos(
    const std::vector<TRkRange> &ALineRanges, int32_t APos, bool AEndsWithBreak, int32_t &ARow, int32_t &ACol);
bool ABC_Scan_GetLineIndexRangeOfRange(
    const std::vector<TRkRange> &ALineRanges, const TRkRange &ARange, int32_t &AFirstLine, int32_t &ALastLine);
std::vector<TRkRange> ABC_Scan_GetCommentRangeArray(const QString &AText);
TTwoDimArrayOfTRkRange ABC_Scan_GetNonCommentRangeArray(
    const std::vector<TRkRange> &ALineRanges, const std::vector<TRkRange> &ACommentRanges, const QString &AText);

// ---- Small text utilities -----------------------------------------------------------------------

QString ABC_IntToStrZeroPadded(int32_t AValue, int32_t AWidth);
QString ABC_Text_ReplaceRange(const QString &AText, const TRkRange &ARange, const QString &ANewText);
QString ABC_Text_ReplaceAll(const QString &AText, const QString &AOld, const QString &ANew);
QString ABC_Text_ReplaceFirstChar(const QString &AText, QChar ANewChar);
QString ABC_Text_LineBreaksToSpaces(const QString &AText);
QString ABC_Text_LineBreaksToEscapes(const QString &AText);
QString ABC_AdjustLineBreak(const QString &AText);
// The text without the blanks of the score text at both ends (U+0000-U+0020, U+0085, U+00A0).
// QString::trimmed would also take the full-width spaces (U+3000) that titles and lyrics keep as
// characters: an indent, or a syllable moved one note on.
QString ABC_Text_Trim(const QString &AText);
QString ABC_Text_TrimLines(const QString &AText);
QStringList ABC_Text_SplitLines(const QString &AText, bool ATrim);
void ABC_Strings_DeleteBlankLines(QStringList &ALines);
QString ABC_Text_LeadingSlashesToIdeographicSpaces(const QString &AText);
QString ABC_Text_LeadingIdeographicSpacesToSlashes(const QString &AText);
QString ABC_Text_UnlockAWCoefs(const QString &AText);
