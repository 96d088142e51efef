/*
 * Text-scanning toolkit: its functions read pieces of a QString through index ranges and report
 * what they found as absolute positions in that text, not offsets into the range. Most readers
 * first reject an invalid range, set their outputs to a default, and on success give the last
 * consumed position in ALast so the caller can continue behind it. Small searches and digit
 * readers at the top carry the higher layers: bracket matching feeds the splitters and the comment
 * finder, and escape reading feeds the unescape and blank searches. Line tables are built first
 * and then passed to the row/column and comment-cutting functions. The statics are constant
 * tables, so calls keep no state between them.
 */
#include "Nbx4.ABC.Common.h"

#include "Nbx4.Basic.StoredStrings.h"

#include "MyUtils.Math.h"

#include <QStringView>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr char16_t CR = u'\r';
constexpr char16_t LF = u'\n';

inline int32_t TextLength(const QString &AText)
{
    // Positions are int32_t throughout, so a text is expected to be shorter than 2^31 code units.
    return static_cast<int32_t>(AText.size());
}

// Yields 0 outside the text, which lets callers look one unit ahead or behind without a bounds
// check of their own. A real U+0000 in the text gives the same answer.
inline char16_t UnitAt(const QString &AText, int32_t APos)
{
    return (APos >= 0 && APos < TextLength(AText)) ? AText[APos].unicode() : char16_t(0);
}

// ASub occurs at APos and ends at or before ALastAllowed.
bool SameAt(const QString &AText, int32_t APos, const QString &ASub, int32_t ALastAllowed)
{
    const int32_t N = TextLength(ASub);
    if (N == 0 || APos < 0 || APos + N - 1 > ALastAllowed || APos + N > TextLength(AText)) return false;
    for (int32_t k = 0; k < N; ++k)
        if (AText[APos + k] != ASub[k]) return false;
    return true;
}

// Folds only the 26 ASCII capitals and leaves every other unit as it is, so case-insensitive
// keyword matching does not depend on Unicode case tables.
inline char16_t FoldLatin(char16_t C)
{
    return (C >= u'A' && C <= u'Z') ? char16_t(C - u'A' + u'a') : C;
}

// Trim of the control range only (U+0020 and below), the trim every line utility uses.
QString TrimControl(QStringView AText)
{
    // S and E are inclusive. In a text of blanks only, S runs to the size while E stays at size -
    // 1, so the length E - S + 1 becomes 0 and the result is empty; an empty text ends the same
    // way.
    qsizetype S = 0, E = AText.size() - 1;
    while (S <= E && AText[S].unicode() <= 0x20) ++S;
    while (E >= S && AText[E].unicode() <= 0x20) --E;
    return AText.mid(S, E - S + 1).toString();
}

const QStringList &FontUsageKeywordList()
{
    // Built once on the first call and then shared. The order of Nbx4FontUsageKeywords is kept
    // because ABC_Scan_ReadFontUsage turns the list index into the enum value.
    static const QStringList List = [] {
        QStringList L;
        for (const char16_t *K : Nbx4FontUsageKeywords) L << QString::fromUtf16(K);
        return L;
    }();
    return List;
}

} // namespace

TNbx4CharArray1 ABC_StringToCharArray1(const QString &AText)
{
    return CharArray_FromText<201>(AText);
}

TNbx4CharArray2 ABC_StringToCharArray2(const QString &AText)
{
    return CharArray_FromText<1001>(AText);
}

QString ABC_CharArray1ToString(const TNbx4CharArray1 &AValue)
{
    return CharArray_GetText(AValue);
}

QString ABC_CharArray2ToString(const TNbx4CharArray2 &AValue)
{
    return CharArray_GetText(AValue);
}

// ---- Character classes --------------------------------------------------------------------------

bool ABC_Scan_IsOpeningPunctuation(QChar C)
{
    switch (C.unicode()) {
    case u'(':
    case 0x201C:
    case 0x300A:
    case 0x300C:
    case 0x300E:
    case 0x3010:
    case 0x3016:
    case 0xFF08:
        return true;
    default:
        return false;
    }
}

bool ABC_Scan_IsClosingPunctuation(QChar C)
{
    switch (C.unicode()) {
    case u')':
    case 0x2014:
    case 0x300B:
    case 0x300D:
    case 0x300F:
    case 0x3011:
    case 0x3017:
    case 0xFF09:
        return true;
    default:
        // Every sentence mark also counts as closing. 0x201D, for instance, is not in the list
        // above and is accepted only through this call, so a change to the sentence list changes
        // this class too.
        return ABC_Scan_IsSentencePunctuation(C);
    }
}

bool ABC_Scan_IsSentencePunctuation(QChar C)
{
    switch (C.unicode()) {
    case u'!':
    case u',':
    case u'.':
    case u':':
    case u';':
    case u'?':
    case 0x201D:
    case 0x2026:
    case 0x3001:
    case 0x3002:
    case 0xFF01:
    case 0xFF0C:
    case 0xFF1A:
    case 0xFF1B:
    case 0xFF1F:
        return true;
    default:
        return false;
    }
}

// True only at the CR of the pair. At the last unit of the text the look ahead yields 0, so a lone
// final CR gives false.
bool ABC_Scan_IsCRLF(const QString &AText, int32_t APos)
{
    return UnitAt(AText, APos) == CR && UnitAt(AText, APos + 1) == LF;
}

bool ABC_Scan_IsOpenBraceAt(const QString &AText, int32_t APos)
{
    return UnitAt(AText, APos) == u'{';
}

// Blank here means U+0020 and below, and an empty text is blank. The ideographic space U+3000 is
// above that limit and makes the text non-blank.
bool ABC_Text_IsBlank(const QString &AText)
{
    for (QChar C : AText)
        if (C.unicode() > 0x20) return false;
    return true;
}

// Uses the fixed limit U+0020, whereas ABC_Scan_RangeIsBlank asks ABC_Scan_IsBlankChar. Both treat
// an invalid range as blank, so true does not prove that the range can be indexed.
bool ABC_Scan_RangeIsBlankChars(const QString &AText, const TRkRange &ARange)
{
    if (!ABC_Scan_RangeIsValid(AText, ARange)) return true;
    for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i)
        if (AText[i].unicode() > 0x20) return false;
    return true;
}

bool ABC_Scan_RangeIsBlank(const QString &AText, const TRkRange &ARange)
{
    if (!ABC_Scan_RangeIsValid(AText, ARange)) return true;
    for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i)
        if (!ABC_Scan_IsBlankChar(AText[i])) return false;
    return true;
}

// Works by a threshold on code units: anything above 0x2FFF passes, and below it only the plain
// space does. Surrogate halves therefore pass, while a tab or a Latin letter fails; an empty text
// gives true.
bool ABC_Text_IsCJKOnly(const QString &AText)
{
    for (QChar C : AText)
        if (C.unicode() <= 0x2FFF && C.unicode() != u' ') return false;
    return true;
}

// Uses the Unicode classes of QChar, so ideographs count as letters. Unlike the blank tests, an
// invalid range gives false.
bool ABC_Scan_RangeIsAlphaNumeric(const QString &AText, const TRkRange &ARange)
{
    if (!ABC_Scan_RangeIsValid(AText, ARange)) return false;
    for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i)
        if (!AText[i].isLetter() && !AText[i].isDigit()) return false;
    return true;
}

// ---- Range primitives ---------------------------------------------------------------------------

QString ABC_Scan_GetRangeText(const QString &AText, const TRkRange &ARange)
{
    if (!ABC_Scan_RangeIsValid(AText, ARange)) return QString();
    return AText.mid(ARange.StartIndex, ARange.Length);
}

QString ABC_Scan_GetRangeTextOrEmpty(const QString &AText, const TRkRange &ARange)
{
    if (ARange.IsInvalidOrEmpty()) return QString();
    return ABC_Scan_GetRangeText(AText, ARange);
}

// The text alone cannot tell an invalid range from one without characters, as both give an empty
// string; the return value carries that difference.
bool ABC_Scan_ReadString(const QString &AText, const TRkRange &ARange, QString &AValue)
{
    AValue = ABC_Scan_GetRangeText(AText, ARange);
    return ABC_Scan_RangeIsValid(AText, ARange);
}

// Shrinks the range from both sides with two searches. If the first finds nothing, the range is
// invalid or wholly blank and the result is the invalid range, which callers such as
// ABC_Scan_SplitNameAndValues read as "no value". The second search cannot fail once the first has
// succeeded.
TRkRange ABC_Scan_TrimRange(const QString &AText, const TRkRange &ARange)
{
    const int32_t S = ABC_Scan_FindNonBlank(AText, ARange, false);
    if (S < 0) return TRkRange::Invalid();
    return TRkRange::Create2(S, ABC_Scan_FindNonBlank(AText, ARange, true));
}

int32_t ABC_Scan_FindBlank(const QString &AText, const TRkRange &ARange, bool AFromRight)
{
    if (!ABC_Scan_RangeIsValid(AText, ARange)) return -1;
    if (AFromRight) {
        for (int32_t i = ARange.GetEndIndex(); i >= ARange.StartIndex; --i)
            if (ABC_Scan_IsBlankChar(AText[i])) return i;
    } else {
        for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i)
            if (ABC_Scan_IsBlankChar(AText[i])) return i;
    }
    return -1;
}

int32_t ABC_Scan_FindNonBlank(const QString &AText, const TRkRange &ARange, bool AFromRight)
{
    if (!ABC_Scan_RangeIsValid(AText, ARange)) return -1;
    if (AFromRight) {
        for (int32_t i = ARange.GetEndIndex(); i >= ARange.StartIndex; --i)
            if (!ABC_Scan_IsBlankChar(AText[i])) return i;
    } else {
        for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i)
            if (!ABC_Scan_IsBlankChar(AText[i])) return i;
    }
    return -1;
}

// Skips leading blanks and then runs to the next blank or the range end. In "  ab c" S is 2, P
// stops on the blank at 4, and the result is 2 to 3. A range without a word gives the invalid
// range.
TRkRange ABC_Scan_GetFirstWordRange(const QString &AText, const TRkRange &ARange)
{
    const int32_t S = ABC_Scan_FindNonBlank(AText, ARange, false);
    if (S < 0) return TRkRange::Invalid();
    const int32_t E = ARange.GetEndIndex();
    int32_t P = S;
    while (P <= E && !ABC_Scan_IsBlankChar(AText[P])) ++P;
    return TRkRange::Create2(S, P - 1);
}

int32_t ABC_Scan_IndexOf(const QString &AText, const TRkRange &ARange, const QString &ASub)
{
    // An empty search string is refused here because a plain indexOf would report it as found at
    // the start.
    if (!ABC_Scan_RangeIsValid(AText, ARange) || ASub.isEmpty()) return -1;
    const qsizetype Hit = QStringView(AText).mid(ARange.StartIndex, ARange.Length).indexOf(ASub);
    // The search ran in a view cut to the range, so a hit lies wholly inside the range and its
    // offset has to be shifted back by StartIndex.
    return Hit < 0 ? -1 : ARange.StartIndex + static_cast<int32_t>(Hit);
}

namespace {
// The leftmost hit of any of the strings by the given search; at equal positions the earlier string.
template <typename TIndexOf>
int32_t IndexOfAnyStringBy(TIndexOf AIndexOf, const QString &AText, const TRkRange &ARange,
    const QStringList &AStrings, int32_t &AFoundIndex)
{
    AFoundIndex = -1;
    int32_t Best = -1;
    for (int32_t k = 0; k < static_cast<int32_t>(AStrings.size()); ++k) {
        const int32_t P = AIndexOf(AText, ARange, AStrings[k]);
        // The strict comparison keeps the earlier string when two start at the same position.
        // Listing a longer string before its own prefix therefore matters.
        if (P >= 0 && (Best < 0 || P < Best)) {
            Best = P;
            AFoundIndex = k;
        }
    }
    return Best;
}
} // namespace

int32_t ABC_Scan_IndexOfAnyString(
    const QString &AText, const TRkRange &ARange, const QStringList &AStrings, int32_t &AFoundIndex)
{
    return IndexOfAnyStringBy(ABC_Scan_IndexOf, AText, ARange, AStrings, AFoundIndex);
}

int32_t ABC_Scan_IndexOfAnyChar(
    const QString &AText, const TRkRange &ARange, const QString &AChars, int32_t &AFoundIndex)
{
    // Unlike the string version, this walks the text once and looks each character up in AChars,
    // so the first position wins and AFoundIndex is the first place of that character in AChars.
    AFoundIndex = -1;
    if (!ABC_Scan_RangeIsValid(AText, ARange)) return -1;
    for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i) {
        const qsizetype k = AChars.indexOf(AText[i]);
        if (k >= 0) {
            AFoundIndex = static_cast<int32_t>(k);
            return i;
        }
    }
    return -1;
}

bool ABC_Scan_RangeTextEquals(
    const QString &AText, const TRkRange &ARange, const QString &AValue, bool ACaseInsensitive)
{
    // Lengths are compared first, so the loop may index AValue freely. An empty valid range would
    // equal an empty value.
    if (!ABC_Scan_RangeIsValid(AText, ARange) || ARange.Length != TextLength(AValue)) return false;
    for (int32_t k = 0; k < ARange.Length; ++k) {
        QChar A = AText[ARange.StartIndex + k], B = AValue[k];
        if (ACaseInsensitive) {
            // Full Unicode upper-casing applies here, in contrast to the ASCII folding of
            // ABC_Scan_MatchKeyword, so the two can disagree on letters outside A to Z.
            A = A.toUpper();
            B = B.toUpper();
        }
        if (A != B) return false;
    }
    return true;
}

// ---- Delimiters and brackets --------------------------------------------------------------------

int32_t ABC_Scan_FindMatchingClose(
    const QString &AText, const TRkRange &ARange, const QString &AOpen, const QString &AClose)
{
    // Returns the position of the first unit of the closing delimiter that balances the opening
    // one at the range start, or -1. The range must begin exactly with AOpen; leading blanks are
    // not skipped. In "{a{b}c}" the depth goes 1, 2 at position 2, 1 at position 4 and 0 at
    // position 6, so 6 is returned.
    if (!ABC_Scan_RangeIsValid(AText, ARange) || AOpen.isEmpty() || AClose.isEmpty()) return -1;
    const int32_t S = ARange.StartIndex, E = ARange.GetEndIndex();
    const int32_t OpenLen = TextLength(AOpen), CloseLen = TextLength(AClose);
    if (S + OpenLen - 1 > E) return -1;
    if (QStringView(AText).mid(S, OpenLen).compare(AOpen, Qt::CaseInsensitive) != 0) return -1;
    // One pass from left to right: at each position the opening delimiter is tried first (the
    // leftmost occurrence of either wins, the opening one at a tie); equal delimiters never nest.
    const bool bSame = AOpen == AClose;
    // The delimiter at the range start is already counted, so both walks begin behind it. With
    // equal delimiters the depth stays 1 and the next occurrence closes.
    int32_t Depth = 1;
    if (OpenLen == 1 && CloseLen == 1) {
        // Single-character delimiters (braces, brackets): the same walk, one code unit at a time.
        const QChar Open = AOpen[0], Close = AClose[0];
        for (int32_t P = S + 1; P <= E; ++P) {
            const QChar C = AText[P];
            if (!bSame && C == Open)
                ++Depth;
            else if (C == Close && --Depth == 0)
                return P;
        }
        return -1;
    }
    int32_t P = S + OpenLen;
    while (P <= E) {
        if (!bSame && SameAt(AText, P, AOpen, E)) {
            ++Depth;
            P += OpenLen;
        } else if (SameAt(AText, P, AClose, E)) {
            if (--Depth == 0) return P;
            P += CloseLen;
        } else {
            ++P;
        }
    }
    return -1;
}

TRkRange ABC_Scan_GetEnclosedRange(
    const QString &AText, const TRkRange &ARange, const QString &AOpen, const QString &AClose, int32_t &ALast)
{
    // ALast tells the caller where to continue. It is -1 for an invalid range, the range end when
    // no matching close is found, and otherwise the last unit of the closing delimiter.
    ALast = -1;
    if (!ABC_Scan_RangeIsValid(AText, ARange)) return TRkRange::Invalid();
    const int32_t Close = ABC_Scan_FindMatchingClose(AText, ARange, AOpen, AClose);
    if (Close < 0) {
        ALast = ARange.GetEndIndex();
        return TRkRange::Invalid();
    }
    ALast = Close + TextLength(AClose) - 1;
    // For "{ab}x" the close is at 3, so ALast is 3 and the inner range is 1 to 2. For "{}" the end
    // lies one before the start, which stands for an empty inside and differs from the invalid
    // range returned on failure.
    return TRkRange::Create2(ARange.StartIndex + TextLength(AOpen), Close - 1);
}

bool ABC_Scan_IsEnclosedBy(const QString &AText, const TRkRange &ARange, QChar AOpen, QChar AClose)
{
    if (!ABC_Scan_RangeIsValid(AText, ARange) || ARange.Length < 2) return false;
    if (AText[ARange.StartIndex] != AOpen || AText[ARange.GetEndIndex()] != AClose) return false;
    // Matching the first and last characters is not enough. "{a}{b}" begins and ends with braces,
    // but its first group closes at 2 while the range ends at 5, so it is not enclosed.
    return ABC_Scan_FindMatchingClose(AText, ARange, QString(AOpen), QString(AClose)) == ARange.GetEndIndex();
}

bool ABC_Scan_IsInBraces(const QString &AText, const TRkRange &ARange)
{
    return ABC_Scan_IsEnclosedBy(AText, ARange, u'{', u'}');
}

bool ABC_Text_IsInBraces(const QString &AText)
{
    return ABC_Scan_IsInBraces(AText, TRkRange::Create(0, TextLength(AText)));
}

TRkRange ABC_Scan_GetRangeInsideBraces(const QString &AText, const TRkRange &ARange)
{
    // A range that is not one complete group comes back unchanged, so callers may pass braced and
    // plain text alike.
    if (!ABC_Scan_IsInBraces(AText, ARange)) return ARange;
    return TRkRange::Create2(ARange.StartIndex + 1, ARange.GetEndIndex() - 1);
}

QString ABC_Scan_GetRangeTextWithoutBraces(const QString &AText, const TRkRange &ARange)
{
    // The inside of "{}" is an empty range, which the OrEmpty variant turns into an empty string
    // before any validity test is applied.
    return ABC_Scan_GetRangeTextOrEmpty(AText, ABC_Scan_GetRangeInsideBraces(AText, ARange));
}

// Takes off one pair only: "{{a}}" becomes "{a}", and "{a}{b}" stays as it is because its outer
// braces do not belong together.
QString ABC_Text_RemoveBraces(const QString &AText)
{
    if (!ABC_Text_IsInBraces(AText)) return AText;
    return AText.mid(1, AText.size() - 2);
}

// ---- Keywords -----------------------------------------------------------------------------------

bool ABC_Scan_MatchKeyword(
    const QString &AText, const TRkRange &ARange, const QString &AKeyword, bool AWholeWord, bool ACaseInsensitive)
{
    // Tests the keyword at the range start only; nothing is searched for and leading blanks are
    // not skipped. An empty keyword never matches.
    if (!ABC_Scan_RangeIsValid(AText, ARange) || AKeyword.isEmpty()) return false;
    const int32_t S = ARange.StartIndex, N = TextLength(AKeyword);
    // The compared characters come from the text, not the range: a keyword may run past the range end.
    if (S + N > TextLength(AText)) return false;
    for (int32_t k = 0; k < N; ++k) {
        char16_t A = AText[S + k].unicode(), B = AKeyword[k].unicode();
        if (ACaseInsensitive) {
            A = FoldLatin(A);
            B = FoldLatin(B);
        }
        if (A != B) return false;
    }
    if (AWholeWord) {
        // A whole word must end at the range end or be followed by a blank. A keyword that runs
        // past the range end is also judged by the character behind it, so range ends in the
        // middle of a word do not by themselves cause a match.
        const int32_t KeywordEnd = S + N - 1;
        if (KeywordEnd != ARange.GetEndIndex() && !ABC_Scan_IsBlankChar(ABC_Scan_CharAt(AText, KeywordEnd + 1)))
            return false;
    }
    return true;
}

// Tries every keyword at the range start and keeps the longest, so the order of the list does not
// matter when one keyword is a prefix of another. On failure AIndex and ALast are both -1.
bool ABC_Scan_MatchLongestKeyword(const QString &AText, const TRkRange &ARange, const QStringList &AKeywords,
    bool AWholeWord, bool ACaseInsensitive, int32_t &AIndex, int32_t &ALast)
{
    AIndex = -1;
    ALast = -1;
    if (!ABC_Scan_RangeIsValid(AText, ARange)) return false;
    // The first characters are compared here first, as ABC_Scan_MatchKeyword compares them first:
    // most keywords of a list differ from the text there.
    const char16_t First = ACaseInsensitive ? FoldLatin(AText[ARange.StartIndex].unicode())
                                            : AText[ARange.StartIndex].unicode();
    int32_t BestLength = 0;
    for (int32_t k = 0; k < static_cast<int32_t>(AKeywords.size()); ++k) {
        const QString &Keyword = AKeywords[k];
        const int32_t N = TextLength(Keyword);
        // Anything not longer than the current best is skipped, so of two equally long matches the
        // earlier one stays. Since BestLength starts at 0, this also drops empty keywords before
        // Keyword[0] is read.
        if (N <= BestLength) continue;
        const char16_t KeywordFirst = ACaseInsensitive ? FoldLatin(Keyword[0].unicode()) : Keyword[0].unicode();
        if (KeywordFirst != First) continue;
        if (ABC_Scan_MatchKeyword(AText, ARange, Keyword, AWholeWord, ACaseInsensitive)) {
            BestLength = N;
            AIndex = k;
        }
    }
    if (AIndex < 0) return false;
    // ABC_Scan_MatchKeyword may compare beyond the range, so ALast can lie behind the range end. A
    // caller that needs the match inside the range has to compare the two.
    ALast = ARange.StartIndex + BestLength - 1;
    return true;
}

// ---- Numbers and values -------------------------------------------------------------------------

bool ABC_Scan_ReadInteger(const QString &AText, const TRkRange &ARange, int32_t &AValue, int32_t &ALast)
{
    // Reads an optional minus sign and then decimal digits, stopping at the first other character.
    // "-12px" gives -12 with ALast on position 2. A plus sign or a leading blank makes it fail,
    // and a failure leaves 0 and -1 in the outputs.
    AValue = 0;
    ALast = -1;
    if (!ABC_Scan_RangeIsValid(AText, ARange)) return false;
    const int32_t E = ARange.GetEndIndex();
    int32_t P = ARange.StartIndex;
    const bool bNegative = AText[P] == u'-';
    if (bNegative) ++P;
    const int32_t FirstDigit = P;
    // The magnitude may reach 2^31 only for a negative value; anything larger fails instead of wrapping.
    const int64_t Limit
        = bNegative ? int64_t(std::numeric_limits<int32_t>::max()) + 1 : int64_t(std::numeric_limits<int32_t>::max());
    int64_t V = 0;
    while (P <= E && ABC_Scan_IsDigit(AText[P])) {
        V = V * 10 + (AText[P].unicode() - u'0');
        if (V > Limit) return false;
        ++P;
    }
    // No digit was consumed, as in "-" alone or a text that starts with a letter.
    if (P == FirstDigit) return false;
    // The negation happens in 64 bits. For "-2147483648" V is 2147483648, which has no positive
    // int32_t form, but its negative fits.
    AValue = static_cast<int32_t>(bNegative ? -V : V);
    ALast = P - 1;
    return true;
}

bool ABC_Scan_ReadFloat(const QString &AText, const TRkRange &ARange, float &AValue, int32_t &ALast, bool AMustEnd)
{
    AValue = 0;
    ALast = -1;
    if (!ABC_Scan_RangeIsValid(AText, ARange)) return false;
    const int32_t E = ARange.GetEndIndex();
    // The sign comes from the text, so that "-0.5" keeps it although its integer part is 0.
    const bool bNegative = AText[ARange.StartIndex] == u'-';
    int32_t IntValue = 0, P = -1;
    // The integer part is mandatory and limited to the int32_t range, so ".5" fails. P receives
    // the last unit of the integer part, and the search for the point starts right behind it.
    if (!ABC_Scan_ReadInteger(AText, ARange, IntValue, P)) return false;
    // The magnitude is built without a sign, as the fraction must be added away from zero: for
    // "-2.5" the sum 2 + 0.5 is negated at the end, while -2 + 0.5 would give -1.5.
    double Value = std::fabs(static_cast<double>(IntValue));
    int32_t Last = P;
    if (P + 1 <= E && AText[P + 1] == u'.') {
        int32_t Q = P + 2;
        // A minus sign right after the point makes the number unreadable.
        if (Q <= E && AText[Q] == u'-' && Q + 1 <= E && ABC_Scan_IsDigit(AText[Q + 1])) return false;
        if (Q <= E && ABC_Scan_IsDigit(AText[Q])) {
            // The fraction is summed digit by digit in double precision; digits past the precision of
            // a double are consumed but change nothing.
            double Digits = 0;
            int32_t Count = 0;
            while (Q <= E && ABC_Scan_IsDigit(AText[Q])) {
                // Stopping at 17 digits also keeps Count within the 18 entries of the table below.
                // Q still advances, so ALast covers the digits that are not summed.
                if (Count < 17) {
                    Digits = Digits * 10 + (AText[Q].unicode() - u'0');
                    ++Count;
                }
                ++Q;
            }
            // Powers of ten up to 1e17 are exact doubles: the table gives what std::pow gives.
            static constexpr double PowersOfTen[18] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10,
                1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17};
            // For "3.25" Digits is 25 and Count is 2, so 25 / 100 is added to 3.
            Value += Digits / PowersOfTen[Count];
            Last = Q - 1;
        } else {
            Last = P + 1; // no digit after the point: the integer part, ending on the point
        }
    }
    // With AMustEnd, anything left behind the number makes it fail: "1.5x" is refused, while "12."
    // passes because the point counts as consumed. AValue and ALast are still at their defaults at
    // this moment.
    if (AMustEnd && Last != E) return false;
    AValue = static_cast<float>(bNegative ? -Value : Value);
    ALast = Last;
    return true;
}

bool ABC_Scan_ReadBool(
    const QString &AText, const TRkRange &ARange, bool ACaseInsensitive, bool &AValue, int32_t &ALast)
{
    // The order is tied to the test below: indexes 0 and 2 are the true values.
    static const QStringList Keywords
        = {QStringLiteral("true"), QStringLiteral("false"), QStringLiteral("1"), QStringLiteral("0")};
    AValue = false;
    int32_t Index = -1;
    // Matching is not by whole word, so "true1" reads as true with ALast on the "e". Callers that
    // allow nothing behind the value must check ALast.
    if (!ABC_Scan_MatchLongestKeyword(AText, ARange, Keywords, false, ACaseInsensitive, Index, ALast)) return false;
    AValue = Index == 0 || Index == 2;
    return true;
}

// Accepts exactly "$" and eight hex digits of either case, filling the whole range. "$FF0000FF"
// becomes 0xFF0000FF; in every other case the function returns false and AColor is 0xFF000000.
bool ABC_Scan_ReadColor(const QString &AText, const TRkRange &ARange, uint32_t &AColor)
{
    AColor = 0xFF000000u;
    if (!ABC_Scan_RangeIsValid(AText, ARange) || ARange.Length != 9 || AText[ARange.StartIndex] != u'$') return false;
    uint32_t V = 0;
    for (int32_t i = ARange.StartIndex + 1; i <= ARange.GetEndIndex(); ++i) {
        const int32_t D = ABC_Scan_HexDigitValue(AText[i]);
        if (D < 0) return false;
        // Eight digits of four bits fill the 32 bits exactly, so nothing is shifted out.
        V = V * 16 + uint32_t(D);
    }
    AColor = V;
    return true;
}

namespace {

// "[" letters "]" where each letter of ALetters (upper case; lower case accepted) adds its bit 1, 2, 4, 8.
bool ReadLetterBits(
    const QString &AText, const TRkRange &ARange, const char16_t (&ALetters)[4], int32_t &ABits, int32_t &ALast)
{
    ABits = 0;
    ALast = -1;
    if (!ABC_Scan_RangeIsValid(AText, ARange) || AText[ARange.StartIndex] != u'[') return false;
    // Bits are collected aside and handed over only at "]", so an unknown letter or a missing
    // bracket leaves ABits at 0. "[]" is valid and gives 0, and a repeated letter sets the same
    // bit again.
    int32_t Bits = 0;
    for (int32_t P = ARange.StartIndex + 1; P <= ARange.GetEndIndex(); ++P) {
        const QChar C = AText[P];
        if (C == u']') {
            ABits = Bits;
            ALast = P;
            return true;
        }
        const char16_t Up = C.toUpper().unicode();
        int32_t k = 0;
        while (k < 4 && ALetters[k] != Up) ++k;
        if (k == 4) return false;
        Bits |= 1 << k;
    }
    return false;
}

} // namespace

bool ABC_Scan_ReadFontStyle(const QString &AText, const TRkRange &ARange, int32_t &AStyle, int32_t &ALast)
{
    static const char16_t Letters[4] = {u'B', u'I', u'U', u'S'};
    return ReadLetterBits(AText, ARange, Letters, AStyle, ALast);
}

// Same reading with its own letters: U is 1, D is 2, L is 4 and R is 8, so "[LR]" gives 12.
bool ABC_Scan_ReadDirections(const QString &AText, const TRkRange &ARange, int32_t &ADirections, int32_t &ALast)
{
    static const char16_t Letters[4] = {u'U', u'D', u'L', u'R'};
    return ReadLetterBits(AText, ARange, Letters, ADirections, ALast);
}

bool ABC_Scan_ReadFontUsage(const QString &AText, const TRkRange &ARange, TNbx4FontUsage &AUsage, int32_t &ALast)
{
    AUsage = fuDefault;
    int32_t Index = -1;
    if (!ABC_Scan_MatchLongestKeyword(AText, ARange, FontUsageKeywordList(), true, true, Index, ALast)) return false;
    // The index becomes the enum value directly, so the keyword table and TNbx4FontUsage must keep
    // the same order.
    AUsage = static_cast<TNbx4FontUsage>(Index);
    return true;
}

bool ABC_Scan_ReadLineSymbolContinueStyle(
    const QString &AText, const TRkRange &ARange, TNbx4LineSymbolContinueStyle &AStyle, int32_t &ALast)
{
    // The list position is cast to TNbx4LineSymbolContinueStyle, so the order here has to follow
    // that enum. The comparison is case-sensitive.
    static const QStringList Keywords = {QStringLiteral("Full"), QStringLiteral("Left"), QStringLiteral("Right")};
    AStyle = lscsFull;
    ALast = -1;
    int32_t Index = -1;
    if (ABC_Scan_IndexOfAnyString(AText, ARange, Keywords, Index) < 0) return false;
    AStyle = static_cast<TNbx4LineSymbolContinueStyle>(Index);
    ALast = ARange.StartIndex + TextLength(Keywords[Index]) - 1;
    return true;
}

bool ABC_Scan_ReadAttachFangZiType(const QString &AText, const TRkRange &ARange, TNbx4AttachFangZiType &AType,
    TNbx4LineSymbolContinueStyle &AStyle, int32_t &ALast)
{
    struct TEntry
    {
        TNbx4AttachFangZiType Type;
        TNbx4LineSymbolContinueStyle Style;
    };
    // Runs parallel to Entries; a keyword added here needs its entry at the same place.
    static const QStringList Keywords
        = {QStringLiteral("Full"), QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("RepeatNoCount"),
            QStringLiteral("DashedLine"), QStringLiteral("Line"), QStringLiteral("WaveLine")};
    static const TEntry Entries[] = {{afztFangZi, lscsFull}, {afztFangZi, lscsLeft}, {afztFangZi, lscsRight},
        {afztRepeatNoCount, lscsFull}, {afztDashedLine, lscsFull}, {afztLine, lscsFull}, {afztWaveLine, lscsFull}};
    AType = afztFangZi;
    AStyle = lscsFull;
    ALast = -1;
    int32_t Index = -1;
    // The leftmost hit decides, which is what separates the names ending in "Line": in
    // "DashedLine" that keyword is found at 0 and "Line" only at 6, so the longer name wins
    // although "Line" is contained in it.
    if (ABC_Scan_IndexOfAnyString(AText, ARange, Keywords, Index) < 0) return false;
    AType = Entries[Index].Type;
    AStyle = Entries[Index].Style;
    ALast = ARange.StartIndex + TextLength(Keywords[Index]) - 1;
    return true;
}

// Gives 0 to 15, or -1 for a character that is no hex digit. The negative value is the stop signal
// ReadFixedDigits relies on, as it is for the decimal counterpart.
int32_t ABC_Scan_HexDigitValue(QChar C)
{
    const char16_t U = C.unicode();
    if (U >= u'0' && U <= u'9') return U - u'0';
    if (U >= u'A' && U <= u'F') return U - u'A' + 10;
    if (U >= u'a' && U <= u'f') return U - u'a' + 10;
    return -1;
}

int32_t ABC_Scan_DecDigitValue(QChar C)
{
    return ABC_Scan_IsDigit(C) ? C.unicode() - u'0' : -1;
}

namespace {
// Exactly ACount digits of ABase at the range start, read as a 16-bit code (five decimal digits may
// exceed 16 bits; the code keeps the low 16).
bool ReadFixedDigits(const QString &AText, const TRkRange &ARange, int32_t ACount, uint32_t ABase,
    int32_t (*ADigitValue)(QChar), char16_t &ACode)
{
    ACode = 0;
    // The range may be longer than ACount; the rest is ignored. A shorter one fails before any
    // character is read.
    if (!ABC_Scan_RangeIsValid(AText, ARange) || ARange.Length < ACount) return false;
    uint32_t V = 0;
    for (int32_t k = 0; k < ACount; ++k) {
        const int32_t D = ADigitValue(AText[ARange.StartIndex + k]);
        if (D < 0) return false;
        V = V * ABase + uint32_t(D);
    }
    // Five decimal digits reach 99999, which needs 17 bits. "65537" therefore becomes 1, and
    // "00065" becomes 65.
    ACode = static_cast<char16_t>(V & 0xFFFFu);
    return true;
}
} // namespace

bool ABC_Scan_Read4HexDigits(const QString &AText, const TRkRange &ARange, char16_t &ACode)
{
    return ReadFixedDigits(AText, ARange, 4, 16, ABC_Scan_HexDigitValue, ACode);
}

bool ABC_Scan_Read5DecDigits(const QString &AText, const TRkRange &ARange, char16_t &ACode)
{
    return ReadFixedDigits(AText, ARange, 5, 10, ABC_Scan_DecDigitValue, ACode);
}

// ---- Escapes ------------------------------------------------------------------------------------

bool ABC_Scan_ReadEscape(const QString &AText, const TRkRange &ARange, QChar &AChar, int32_t &ALast)
{
    // Decodes one escape at the range start, in either case for the letter forms. The short ones
    // take two units, the coded ones six: "\x4E2D" gives U+4E2D, and "\00065" gives the letter A.
    // If no escape can be read, the outputs are U+0000 and -1.
    AChar = QChar(0);
    ALast = -1;
    if (!ABC_Scan_RangeIsValid(AText, ARange) || ARange.Length < 2) return false;
    const int32_t S = ARange.StartIndex, E = ARange.GetEndIndex();
    if (AText[S] != u'\\') return false;
    const char16_t C = AText[S + 1].unicode();
    char16_t Code = 0;
    switch (C) {
    case u',':
        Code = u',';
        break;
    case u'n':
    case u'N':
        Code = LF;
        break;
    case u'r':
    case u'R':
        Code = CR;
        break;
    case u's':
    case u'S':
        Code = u' ';
        break;
    case u't':
    case u'T':
        Code = u'\t';
        break;
    case u'x':
    case u'X':
        // The digits begin behind the "x" at S + 2, so the fourth is at S + 5.
        if (!ABC_Scan_Read4HexDigits(AText, TRkRange::Create2(S + 2, E), Code)) return false;
        AChar = QChar(Code);
        ALast = S + 5;
        return true;
    default:
        // In the decimal form the digits follow the backslash directly, from S + 1 to S + 5. Fewer
        // than five digits, or an unknown letter, is not an escape.
        if (!ABC_Scan_IsDigit(QChar(C)) || !ABC_Scan_Read5DecDigits(AText, TRkRange::Create2(S + 1, E), Code))
            return false;
        AChar = QChar(Code);
        ALast = S + 5;
        return true;
    }
    AChar = QChar(Code);
    ALast = S + 1;
    return true;
}

bool ABC_Scan_ReadChar(const QString &AText, const TRkRange &ARange, QChar &AChar, bool &AEscaped, int32_t &ALast)
{
    AChar = QChar(0);
    AEscaped = false;
    ALast = -1;
    if (!ABC_Scan_RangeIsValid(AText, ARange)) return false;
    if (ABC_Scan_ReadEscape(AText, ARange, AChar, ALast)) {
        AEscaped = true;
        return true;
    }
    // Whatever is not a readable escape stands for itself, including a lone backslash: "\q" yields
    // the backslash now and the "q" on the next call. On a valid range this always consumes at
    // least one unit, which is what makes the decoding loops below end.
    AChar = AText[ARange.StartIndex];
    ALast = ARange.StartIndex;
    return true;
}

bool ABC_Scan_UnescapeRange(const QString &AText, const TRkRange &ARange, QString &AResult)
{
    AResult.clear();
    if (!ABC_Scan_RangeIsValid(AText, ARange)) return false;
    // Decoding never lengthens the text, as each result character comes from one or more units, so
    // this reserve is enough.
    AResult.reserve(ARange.Length);
    const int32_t E = ARange.GetEndIndex();
    int32_t P = ARange.StartIndex;
    while (P <= E) {
        QChar C;
        bool bEscaped = false;
        int32_t Last = -1;
        ABC_Scan_ReadChar(AText, TRkRange::Create2(P, E), C, bEscaped, Last);
        AResult += C;
        P = Last + 1;
    }
    return true;
}

QString ABC_Text_Unescape(const QString &AText)
{
    return ABC_Text_UnescapeRange(AText, TRkRange::Create(0, TextLength(AText)));
}

QString ABC_Text_UnescapeRange(const QString &AText, const TRkRange &ARange)
{
    QString R;
    if (!ABC_Scan_UnescapeRange(AText, ARange, R)) return QString();
    return R;
}

QString ABC_EscapeChar(QChar C, bool AEscapeSpace, bool AForceCode, bool ADecimal)
{
    const char16_t U = C.unicode();
    // AForceCode skips the readable forms, so even plain letters are written as codes.
    if (!AForceCode) {
        // Printable ASCII and the block from 0x3000 to 0x9FFF stay readable. The space at 0x20
        // lies just below the first bound so that AEscapeSpace can decide about it.
        if ((U >= 0x21 && U <= 0x7E) || (U >= 0x3000 && U <= 0x9FFF)) return QString(C);
        switch (U) {
        case u'\t':
            return QStringLiteral("\\t");
        case LF:
            return QStringLiteral("\\n");
        case CR:
            return QStringLiteral("\\r");
        case u' ':
            return AEscapeSpace ? QStringLiteral("\\s") : QStringLiteral(" ");
        default:
            break;
        }
    }
    // The fixed widths are those ABC_Scan_ReadEscape demands: U+00E9 is written as "\00233" in
    // decimal or "\x00E9" in hex. Without the zero padding the reader would refuse the code or
    // take following digits into it.
    if (ADecimal) return QStringLiteral("\\") + QString::number(U).rightJustified(5, u'0');
    return QStringLiteral("\\x") + QString::number(U, 16).toUpper().rightJustified(4, u'0');
}

QString ABC_Text_Escape(const QString &AText, bool AEscapeSpace, bool AForceCode, bool ADecimal)
{
    QString R;
    R.reserve(AText.size());
    for (QChar C : AText) R += ABC_EscapeChar(C, AEscapeSpace, AForceCode, ADecimal);
    return R;
}

bool ABC_Scan_IsEscapedBlankAt(const QString &AText, int32_t APos)
{
    QChar C;
    bool bEscaped = false;
    int32_t Last = -1;
    // The range runs to the text end so that an escape of up to six units can be read whole. A
    // backslash followed by "s" counts as a blank at the position of the backslash.
    if (!ABC_Scan_ReadChar(AText, TRkRange::Create2(APos, TextLength(AText) - 1), C, bEscaped, Last)) return false;
    return C.unicode() <= 0x20;
}

int32_t ABC_Scan_CountEscapedBlanks(const QString &AText, const TRkRange &ARange, int32_t &ALast)
{
    ALast = -1;
    if (!ABC_Scan_RangeIsValid(AText, ARange)) return 0;
    const int32_t E = ARange.GetEndIndex();
    int32_t Count = 0, P = ARange.StartIndex;
    while (P <= E) {
        QChar C;
        bool bEscaped = false;
        int32_t Last = -1;
        ABC_Scan_ReadChar(AText, TRkRange::Create2(P, E), C, bEscaped, Last);
        // The first non-blank ends the count without touching ALast, which stays on the last unit
        // of the last blank. For " \sA" the count is 2 and ALast is 2; with no leading blank they
        // are 0 and -1.
        if (C.unicode() > 0x20) break;
        ++Count;
        ALast = Last;
        P = Last + 1;
    }
    return Count;
}

int32_t ABC_Scan_IndexOfEscaped(const QString &AText, const TRkRange &ARange, const QString &ASub)
{
    // Only a single blank character needs decoding. For every other search string the raw text is
    // compared, so escapes in the text are not resolved there.
    if (ASub.size() != 1 || ASub[0].unicode() > 0x20) return ABC_Scan_IndexOf(AText, ARange, ASub);
    if (!ABC_Scan_RangeIsValid(AText, ARange)) return -1;
    // A blank may be written as an escape ("\s", "\t", ...): walk decoded characters.
    const int32_t E = ARange.GetEndIndex();
    int32_t P = ARange.StartIndex;
    while (P <= E) {
        QChar C;
        bool bEscaped = false;
        int32_t Last = -1;
        ABC_Scan_ReadChar(AText, TRkRange::Create2(P, E), C, bEscaped, Last);
        // P is the start of the written form, so for an escaped blank the result points at the
        // backslash, and the blank may occupy more than one unit.
        if (C == ASub[0]) return P;
        // Moving by whole decoded characters keeps the inside of an escape from being mistaken for
        // the start of another character.
        P = Last + 1;
    }
    return -1;
}

int32_t ABC_Scan_IndexOfAnyStringEscaped(
    const QString &AText, const TRkRange &ARange, const QStringList &AStrings, int32_t &AFoundIndex)
{
    return IndexOfAnyStringBy(ABC_Scan_IndexOfEscaped, AText, ARange, AStrings, AFoundIndex);
}

// ---- Splitting ----------------------------------------------------------------------------------

std::vector<TRkRange> ABC_Scan_SplitRange(
    const QString &AText, const TRkRange &ARange, QChar ASeparator, bool ASkipBraces, bool ATrim)
{
    // Separators inside brace groups are ignored when ASkipBraces is set: "a,{b,c},d" gives three
    // parts, the middle one with its braces. An invalid range gives no parts at all.
    std::vector<TRkRange> Parts;
    if (!ABC_Scan_RangeIsValid(AText, ARange)) return Parts;
    const QString Open = QStringLiteral("{"), Close = QStringLiteral("}");
    const int32_t E = ARange.GetEndIndex();
    int32_t PartStart = ARange.StartIndex;
    int32_t P = ARange.StartIndex;
    while (P <= E) {
        const QChar C = AText[P];
        if (ASkipBraces && C == u'{') {
            const int32_t Match = ABC_Scan_FindMatchingClose(AText, TRkRange::Create2(P, E), Open, Close);
            if (Match < 0) break; // an unclosed group runs to the range end
            P = Match + 1;
            continue;
        }
        if (C == ASeparator) {
            // Two neighbouring separators, or one at the start, give an empty part, so the index
            // of a part still tells its place in the list.
            Parts.push_back(TRkRange::Create2(PartStart, P - 1));
            PartStart = P + 1;
        }
        ++P;
    }
    // A separator at the very end adds no empty part: "a,b," gives two. After an unclosed group
    // the part in progress is closed here with everything up to the range end.
    if (PartStart <= E) Parts.push_back(TRkRange::Create2(PartStart, E));
    // Blank parts turn into the invalid range but stay in the list, so later parts keep their
    // index.
    if (ATrim)
        for (TRkRange &R : Parts) R = ABC_Scan_TrimRange(AText, R);
    return Parts;
}

bool ABC_Scan_NextWordByBlanks(const QString &AText, int32_t &AFrom, int32_t AEnd, bool AKeepBraces, TRkRange &AWord)
{
    // With AKeepBraces only space and tab separate, so a line break stays inside a word; otherwise
    // ABC_Scan_IsBlankChar decides.
    const auto IsSeparator
        = [AKeepBraces](QChar C) { return AKeepBraces ? (C == u' ' || C == u'\t') : ABC_Scan_IsBlankChar(C); };
    // AFrom is the cursor between calls: it comes back behind the word found, or behind AEnd once
    // nothing is left. The range is not checked here, so the caller must supply indexes that lie
    // in the text, as ABC_Scan_SplitRangeByBlanks does.
    int32_t P = AFrom;
    while (P <= AEnd && IsSeparator(AText[P])) ++P;
    if (P > AEnd) {
        AFrom = P;
        return false;
    }
    const int32_t WordStart = P;
    while (P <= AEnd && !IsSeparator(AText[P])) {
        // A group is jumped over as a whole even in the middle of a word. In "a{b c} d" the group
        // at 1 closes at 5, P becomes 6, and the first word is 0 to 5 with the blank inside it.
        if (AKeepBraces && AText[P] == u'{') {
            static const QString Open = QStringLiteral("{"), Close = QStringLiteral("}");
            const int32_t Match = ABC_Scan_FindMatchingClose(AText, TRkRange::Create2(P, AEnd), Open, Close);
            // As in ABC_Scan_SplitRange, an unclosed group keeps the rest of the range in its word.
            P = Match < 0 ? AEnd + 1 : Match + 1;
            continue;
        }
        ++P;
    }
    AWord = TRkRange::Create2(WordStart, P - 1);
    AFrom = P;
    return true;
}

std::vector<TRkRange> ABC_Scan_SplitRangeByBlanks(const QString &AText, const TRkRange &ARange, bool AKeepBraces)
{
    std::vector<TRkRange> Words;
    if (!ABC_Scan_RangeIsValid(AText, ARange)) return Words;
    int32_t P = ARange.StartIndex;
    TRkRange Word;
    while (ABC_Scan_NextWordByBlanks(AText, P, ARange.GetEndIndex(), AKeepBraces, Word)) Words.push_back(Word);
    return Words;
}

bool ABC_Scan_SplitNameAndValues(const QString &AText, const TRkRange &ARange, QChar ASeparator, QChar ASign,
    bool ASkipBraces, bool AAtLeastOne, TRkRange &AName, std::vector<TRkRange> &AValues, int32_t &ALast)
{
    // Splits an item such as "Size = 3, 4" at the first ASign: the name is 0 to 3, the values are
    // 7 to 7 and 10 to 10, and ALast is 10. The outputs are cleared first and filled only on
    // success, so a failed call leaves no partial result.
    AName.SetToInvalid();
    AValues.clear();
    ALast = -1;
    int32_t Found = -1;
    // The sign is searched without regard to braces; ASkipBraces affects only the split of the
    // values.
    const int32_t Sign = ABC_Scan_IndexOfAnyChar(AText, ARange, QString(ASign), Found);
    if (Sign < 0) return false;
    const TRkRange Name = ABC_Scan_TrimRange(AText, TRkRange::Create2(ARange.StartIndex, Sign - 1));
    // A missing or blank name makes the item unreadable, even if values follow.
    if (!Name.IsValid()) return false;
    std::vector<TRkRange> Values;
    // A sign at the range end has nothing behind it. That is an item without values, which is
    // accepted unless AAtLeastOne asks for one.
    if (Sign < ARange.GetEndIndex())
        Values = ABC_Scan_SplitRange(
            AText, TRkRange::Create2(Sign + 1, ARange.GetEndIndex()), ASeparator, ASkipBraces, true);
    // A blank value becomes the invalid range; the end of the item is that of the last real value.
    int32_t Last = Sign;
    bool bAnyValue = false;
    for (const TRkRange &V : Values)
        if (V.IsValid()) {
            Last = V.GetEndIndex();
            bAnyValue = true;
        }
    if (AAtLeastOne && !bAnyValue) return false;
    AName = Name;
    AValues = std::move(Values);
    ALast = Last;
    return true;
}

// ---- Line tables --------------------------------------------------------------------------------

std::vector<TRkRange> ABC_Scan_GetLineRangeArray(const QString &AText, bool AWithBreak)
{
    // CR, LF and CR LF each end a line. "a", CR, LF, "b" gives 0 to 0 and 3 to 3, or 0 to 2 and 3
    // to 3 with AWithBreak.
    std::vector<TRkRange> Lines;
    const int32_t N = TextLength(AText);
    int32_t LineStart = 0, P = 0;
    while (P < N) {
        const char16_t C = AText[P].unicode();
        if (C == CR || C == LF) {
            // CR LF must be taken as one break, or an extra empty line would appear between the
            // two units.
            const int32_t BreakLength = (C == CR && UnitAt(AText, P + 1) == LF) ? 2 : 1;
            Lines.push_back(TRkRange::Create2(LineStart, AWithBreak ? P + BreakLength - 1 : P - 1));
            P += BreakLength;
            LineStart = P;
        } else {
            ++P;
        }
    }
    // A break at the very end opens no further line, and an empty text has none.
    // ABC_Scan_GetRowColFromPos is told about such a break through AEndsWithBreak, as the table
    // alone does not show it.
    if (LineStart < N) Lines.push_back(TRkRange::Create2(LineStart, N - 1));
    return Lines;
}

bool ABC_Scan_GetRowColFromPos(
    const std::vector<TRkRange> &ALineRanges, int32_t APos, bool AEndsWithBreak, int32_t &ARow, int32_t &ACol)
{
    // Needs the ranges sorted by start, as ABC_Scan_GetLineRangeArray returns them, because the
    // lookup is a binary search. Rows and columns count from 0.
    ARow = -1;
    ACol = -1;
    if (ALineRanges.empty()) return false;
    const int32_t Count = static_cast<int32_t>(ALineRanges.size());
    const TRkRange &LastLine = ALineRanges.back();
    // Past the last character: the empty line after a final line break, else the end of the last line.
    // A position on the final line break itself still belongs to the last line.
    if (APos > LastLine.GetEndIndex()) {
        if (AEndsWithBreak) {
            ARow = Count;
            ACol = 0;
        } else {
            ARow = Count - 1;
            // The column is not clamped, so a position well behind the text gives a column beyond
            // the line length.
            ACol = APos - LastLine.StartIndex;
        }
        return true;
    }
    // The last line that starts at or before the position; a position in the break after a line
    // (when the ranges leave the breaks out) counts as the end of that line.
    auto It = std::upper_bound(
        ALineRanges.begin(), ALineRanges.end(), APos, [](int32_t P, const TRkRange &R) { return P < R.StartIndex; });
    // The position lies before the first line, which includes negative positions; it is mapped to
    // the very start.
    if (It == ALineRanges.begin()) {
        ARow = 0;
        ACol = 0;
        return true;
    }
    --It;
    ARow = static_cast<int32_t>(It - ALineRanges.begin());
    // With "ab", CR, LF, "cd" and breaks left out, the lines are 0 to 1 and 4 to 5. Position 3 is
    // in neither, so it falls back to row 0 and column 2, the length of that line.
    ACol = It->Include(APos) ? APos - It->StartIndex : It->Length;
    return true;
}

bool ABC_Scan_GetLineIndexRangeOfRange(
    const std::vector<TRkRange> &ALineRanges, const TRkRange &ARange, int32_t &AFirstLine, int32_t &ALastLine)
{
    AFirstLine = -1;
    ALastLine = -1;
    if (!ARange.IsValid() || ALineRanges.empty()) return false;
    int32_t Col = 0;
    ABC_Scan_GetRowColFromPos(ALineRanges, ARange.StartIndex, false, AFirstLine, Col);
    // An empty range ends before it starts; taking the larger value makes its last line equal to
    // its first instead of possibly the line before. AEndsWithBreak is false, so positions past
    // the end stay on an existing line index.
    ABC_Scan_GetRowColFromPos(ALineRanges, std::max(ARange.StartIndex, ARange.GetEndIndex()), false, ALastLine, Col);
    return true;
}

namespace {
// The first "/" at or after AFrom that ASecond follows: a plain search for the slash, which is
// rare in a score text, instead of a search for the two-character string.
int32_t IndexOfSlashPair(const QString &AText, int32_t AFrom, char16_t ASecond)
{
    const QStringView Text(AText);
    const qsizetype N = Text.size();
    qsizetype P = AFrom;
    while (P < N) {
        P = Text.indexOf(u'/', P);
        // A slash in the last place has no partner, so the search is over.
        if (P < 0 || P + 1 >= N) return -1;
        if (Text[P + 1].unicode() == ASecond) return static_cast<int32_t>(P);
        ++P;
    }
    return -1;
}
} // namespace

std::vector<TRkRange> ABC_Scan_GetCommentRangeArray(const QString &AText)
{
    const int32_t N = TextLength(AText);
    std::vector<TRkRange> All;
    if (N == 0) return All;

    // Block comments nest; an unclosed "/*" ends the search (it and what follows are no block comment).
    const QString BlockOpen = QStringLiteral("/*"), BlockClose = QStringLiteral("*/");
    int32_t P = 0;
    while (P < N) {
        const int32_t Open = IndexOfSlashPair(AText, P, u'*');
        if (Open < 0) break;
        const int32_t Close = ABC_Scan_FindMatchingClose(AText, TRkRange::Create2(Open, N - 1), BlockOpen, BlockClose);
        if (Close < 0) break;
        All.push_back(TRkRange::Create2(Open, Close + 1));
        P = Close + 2;
    }
    // Remembered before the line comments are appended. If only one kind was found, the list is
    // already in order and the sort can be skipped.
    const std::size_t BlockCount = All.size();

    // Line comments: "//" at the text start or after CR, LF or a space, up to the line end. They are
    // found independently of the block comments.
    P = 0;
    while (P < N) {
        const int32_t Open = IndexOfSlashPair(AText, P, u'/');
        if (Open < 0) break;
        // The condition on the preceding character keeps a "//" in the middle of a word, as after
        // "http:", from starting a comment. A tab before it does not qualify.
        const char16_t Before = UnitAt(AText, Open - 1);
        if (Open == 0 || Before == CR || Before == LF || Before == u' ') {
            int32_t End = Open + 2;
            while (End < N && AText[End].unicode() != CR && AText[End].unicode() != LF) ++End;
            All.push_back(TRkRange::Create2(Open, End - 1));
            P = End;
        } else {
            P = Open + 2;
        }
    }

    // Join: every commented character once, in disjoint ranges sorted by start. Ranges of one kind
    // never overlap each other, so overlapping neighbours after sorting are exactly the line comments
    // widened by the block comments they touch.
    if (BlockCount > 0 && BlockCount < All.size())
        std::sort(All.begin(), All.end(), [](const TRkRange &A, const TRkRange &B) {
            return A.StartIndex != B.StartIndex ? A.StartIndex < B.StartIndex : A.GetEndIndex() < B.GetEndIndex();
        });
    std::vector<TRkRange> Result;
    Result.reserve(All.size());
    for (const TRkRange &R : All) {
        if (!Result.empty() && R.StartIndex <= Result.back().GetEndIndex()) {
            if (R.GetEndIndex() > Result.back().GetEndIndex()) Result.back().SetEndIndex(R.GetEndIndex());
        } else {
            Result.push_back(R);
        }
    }
    return Result;
}

// Gives one entry per line, each with the trimmed pieces outside comments from left to right. A
// line with nothing left holds a single invalid range and not an empty list. ACommentRanges must
// be sorted and disjoint, as ABC_Scan_GetCommentRangeArray delivers them.
TTwoDimArrayOfTRkRange ABC_Scan_GetNonCommentRangeArray(
    const std::vector<TRkRange> &ALineRanges, const std::vector<TRkRange> &ACommentRanges, const QString &AText)
{
    const int32_t LineCount = static_cast<int32_t>(ALineRanges.size());
    TTwoDimArrayOfTRkRange Result(LineCount);
    for (int32_t i = 0; i < LineCount; ++i) Result[i].push_back(ABC_Scan_TrimRange(AText, ALineRanges[i]));

    // Cuts a comment out of the last range of a line, keeping the trimmed parts before and after it.
    auto Cut = [&AText](std::vector<TRkRange> &ARanges, const TRkRange &AComment) {
        TRkRange Before, After;
        // Comments arrive from left to right, so a later one can only reach into the last piece;
        // the earlier pieces are finished.
        ARanges.back().Exclude(AComment, Before, After);
        ARanges.pop_back();
        if (Before.IsNonEmpty()) {
            const TRkRange T = ABC_Scan_TrimRange(AText, Before);
            if (T.IsValid()) ARanges.push_back(T);
        }
        if (After.IsNonEmpty()) {
            const TRkRange T = ABC_Scan_TrimRange(AText, After);
            if (T.IsValid()) ARanges.push_back(T);
        }
        // Keeps each list non-empty, which the call to back() above depends on when a further
        // comment hits the same line.
        if (ARanges.empty()) ARanges.push_back(TRkRange::Invalid());
    };

    // Comments are sorted and disjoint, so the first line of each comment only moves forward.
    int32_t FirstLine = 0;
    for (const TRkRange &Comment : ACommentRanges) {
        // An empty comment range would cut nothing but could still split a line at its position.
        if (Comment.IsInvalidOrEmpty()) continue;
        while (FirstLine < LineCount - 1 && ALineRanges[FirstLine].GetEndIndex() < Comment.StartIndex) ++FirstLine;
        // A block comment may span several lines, and each is cut in turn. FirstLine itself stays
        // where the comment starts, because the next comment may begin on a line this one has
        // touched.
        for (int32_t Line = FirstLine; Line < LineCount && ALineRanges[Line].StartIndex <= Comment.GetEndIndex();
             ++Line)
            Cut(Result[Line], Comment);
    }
    return Result;
}

// ---- Small text utilities -----------------------------------------------------------------------

QString ABC_IntToStrZeroPadded(int32_t AValue, int32_t AWidth)
{
    const QString S = QString::number(AValue);
    // Only widths 2 to 4 pad, and negative numbers stay plain. 7 with width 3 gives "007"; a
    // number already longer than the width is not shortened.
    if (AValue < 0 || AWidth < 2 || AWidth > 4) return S;
    return S.rightJustified(AWidth, u'0');
}

// An invalid range leaves the text unchanged. The new text may have any length, so ranges computed
// behind the replaced part no longer fit the result.
QString ABC_Text_ReplaceRange(const QString &AText, const TRkRange &ARange, const QString &ANewText)
{
    if (!ABC_Scan_RangeIsValid(AText, ARange)) return AText;
    QString R = AText;
    R.replace(ARange.StartIndex, ARange.Length, ANewText);
    return R;
}

QString ABC_Text_ReplaceAll(const QString &AText, const QString &AOld, const QString &ANew)
{
    // Replacing an empty string in Qt inserts the new text around every character, so that case is
    // cut off here.
    if (AOld.isEmpty()) return AText;
    QString R = AText;
    R.replace(AOld, ANew, Qt::CaseSensitive);
    return R;
}

QString ABC_Text_ReplaceFirstChar(const QString &AText, QChar ANewChar)
{
    if (AText.isEmpty()) return AText;
    QString R = AText;
    R[0] = ANewChar;
    return R;
}

// Replaces unit by unit, so CR LF becomes two spaces and the length, and with it every known
// position, stays the same.
QString ABC_Text_LineBreaksToSpaces(const QString &AText)
{
    QString R = AText;
    for (QChar &C : R)
        if (C == QChar(CR) || C == QChar(LF)) C = u' ';
    return R;
}

QString ABC_Text_LineBreaksToEscapes(const QString &AText)
{
    QString R = AText;
    // The pair has to go first. Replacing the single LF first would leave the CR of each pair in
    // the text. The result contains a backslash and an "n", which ABC_Scan_ReadEscape reads back
    // as LF.
    R.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    R.replace(QStringLiteral("\n"), QStringLiteral("\\n"));
    return R;
}

// Reduces CR LF to CR, the line end that ABC_Text_TrimLines writes too.
QString ABC_AdjustLineBreak(const QString &AText)
{
    QString R = AText;
    R.remove(QChar(LF));
    return R;
}

// Trims by ABC_Scan_IsBlankChar, not by the control range that the line utilities use. A blank
// text gives the invalid range and from it an empty string.
QString ABC_Text_Trim(const QString &AText)
{
    return ABC_Scan_GetRangeText(AText, ABC_Scan_TrimRange(AText, TRkRange::Create(0, int32_t(AText.size()))));
}

QString ABC_Text_TrimLines(const QString &AText)
{
    const std::vector<TRkRange> Lines = ABC_Scan_GetLineRangeArray(AText, false);
    QString R;
    bool bStarted = false;
    for (const TRkRange &L : Lines) {
        const QString Line = TrimControl(QStringView(AText).mid(L.StartIndex, L.Length));
        // Blank lines are dropped only until the first line with content; later ones stay as empty
        // lines. Every line kept ends in CR, including the last.
        if (!bStarted && Line.isEmpty()) continue;
        bStarted = true;
        R += Line;
        R += QChar(CR);
    }
    return R;
}

QStringList ABC_Text_SplitLines(const QString &AText, bool ATrim)
{
    QStringList R;
    for (const TRkRange &L : ABC_Scan_GetLineRangeArray(AText, false)) {
        const QStringView Line = QStringView(AText).mid(L.StartIndex, L.Length);
        // TrimControl limits itself to U+0020 and below, so an indent made of ideographic spaces
        // survives the trim.
        R << (ATrim ? TrimControl(Line) : Line.toString());
    }
    return R;
}

void ABC_Strings_DeleteBlankLines(QStringList &ALines)
{
    ALines.removeIf([](const QString &S) { return ABC_Text_IsBlank(S); });
}

// Each leading slash becomes one U+3000, at the text start and again after every written "\n",
// meaning a backslash and an "n" and not a real line break. "/a\n//b" thus gets one such space
// before the "a" and two before the "b". Slashes elsewhere stay.
QString ABC_Text_LeadingSlashesToIdeographicSpaces(const QString &AText)
{
    QString R = AText;
    // Replacement is one unit for one, so N stays correct while R is being changed.
    const int32_t N = TextLength(R);
    int32_t P = 0;
    while (P < N && R[P] == u'/') R[P++] = QChar(0x3000);
    while (P < N) {
        if (R[P] == u'\\' && P + 1 < N && R[P + 1] == u'n') {
            P += 2;
            while (P < N && R[P] == u'/') R[P++] = QChar(0x3000);
        } else {
            ++P;
        }
    }
    return R;
}

// Changes the run at the text start only and stops at the first other character; the length stays
// the same.
QString ABC_Text_LeadingIdeographicSpacesToSlashes(const QString &AText)
{
    QString R = AText;
    for (qsizetype P = 0; P < R.size() && R[P].unicode() == 0x3000; ++P) R[P] = u'/';
    return R;
}

// Replaces a readable, non-zero number behind each "{C:" by 0 and copies everything else as it is.
// For "{C:1.5}" the number is 3 to 5, so "{C:" and "0" are written and copying resumes at 6,
// giving "{C:0}".
QString ABC_Text_UnlockAWCoefs(const QString &AText)
{
    const QString Marker = QStringLiteral("{C:");
    const int32_t N = TextLength(AText);
    QString R;
    R.reserve(AText.size());
    int32_t Copied = 0; // everything before this position is in R
    int32_t P = 0;
    while (P < N) {
        const int32_t Hit = static_cast<int32_t>(AText.indexOf(Marker, P));
        if (Hit < 0) break;
        const int32_t NumberStart = Hit + 3;
        float Value = 0;
        int32_t Last = -1;
        // AMustEnd is false because the range goes on to the text end and the closing brace
        // follows the number. A value within about 0.001 of zero is left in its written form.
        if (ABC_Scan_ReadFloat(AText, TRkRange::Create2(NumberStart, N - 1), Value, Last, false)
            && !Float_IsZero(Value, 0.001f)) {
            R += QStringView(AText).mid(Copied, NumberStart - Copied);
            R += u'0';
            Copied = Last + 1;
            P = Last + 1;
        } else {
            // Only the search moves on; Copied stays behind, so the skipped marker and its text
            // are copied with the next piece or by the final append.
            P = NumberStart;
        }
    }
    R += QStringView(AText).mid(Copied);
    return R;
}
