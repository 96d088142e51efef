/*
 * Checks the text scanning, splitting, escaping and comment-finding functions with literal texts
 * and expected positions, one topic per test. Most functions take a text plus a range written as
 * R(start, length) and report the index of the last character they consumed, so expected values
 * are zero-based UTF-16 positions worked out by hand. Many tests walk a local table of cases and
 * name the current text with SCOPED_TRACE, so a failure shows which row broke. Output variables
 * are often seeded with values that differ from the expected ones, which proves that the function
 * writes them on failure too. The tests share no data, only the helper that turns ranges into
 * texts, and can run in any order.
 */
#include "Nbx4.ABC.Common.h"
#include "Nbx4TextTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

namespace ScannerTest_cpp {

// Readable failure messages for texts (internal linkage: each test file may have its own).
namespace {

// The texts of a list of ranges, "<invalid>" for an invalid one.
QStringList Texts(const QString &T, const std::vector<TRkRange> &Ranges)
{
    QStringList L;
    // An empty but valid range gives "" while an invalid one gives the marker, so expected lists
    // can tell an empty part from a missing one. TRkRange::IsValid accepts length 0 here, unlike
    // ABC_Scan_RangeIsValid below, which refuses it.
    for (const TRkRange &X : Ranges) L << (X.IsValid() ? T.mid(X.StartIndex, X.Length) : QStringLiteral("<invalid>"));
    return L;
}

TEST(ScannerTest, CharAtReadsZeroOutsideTheText)
{
    const QString T = QStringLiteral("ab");
    EXPECT_EQ(ABC_Scan_CharAt(T, 1), QChar(u'b'));
    // Index 2 equals the length of "ab", so it is the first position past the end. Reading zero
    // there lets a scanner look one character ahead without a bounds check of its own.
    EXPECT_EQ(ABC_Scan_CharAt(T, 2), QChar(0));
    EXPECT_EQ(ABC_Scan_CharAt(T, -1), QChar(0));
    // R(1, 2) would cover indexes 1 and 2, but the text ends at 1. A range must lie wholly inside
    // the text and hold at least one character, so R(0, 0) fails as well.
    EXPECT_FALSE(ABC_Scan_RangeIsValid(T, R(1, 2)));
    EXPECT_FALSE(ABC_Scan_RangeIsValid(T, R(0, 0)));
    EXPECT_FALSE(ABC_Scan_RangeIsValid(QString(), R(0, 1)));
    EXPECT_TRUE(ABC_Scan_RangeIsValid(T, R(0, 2)));
}

TEST(ScannerTest, CharacterClasses)
{
    EXPECT_TRUE(ABC_Scan_IsBlankChar(QChar(0xA0)));
    EXPECT_TRUE(ABC_Scan_IsBlankChar(QChar(0x85)));
    // The ideographic space is content, not a blank, and further down it is no word character
    // either. TextUtilities uses it as visible indentation, so treating it as blank would let
    // trimming remove that indentation.
    EXPECT_FALSE(ABC_Scan_IsBlankChar(QChar(0x3000)));
    EXPECT_TRUE(ABC_Scan_IsWordChar(QChar(u'\'')));
    EXPECT_TRUE(ABC_Scan_IsWordChar(QChar(0xE9)));
    EXPECT_FALSE(ABC_Scan_IsWordChar(QChar(u'-')));
    EXPECT_FALSE(ABC_Scan_IsWordChar(QChar(0x3000)));
    EXPECT_TRUE(ABC_Scan_IsCJKChar(QChar(0x4E00)));
    EXPECT_TRUE(ABC_Scan_IsOpeningPunctuation(QChar(0x300A)));
    EXPECT_TRUE(ABC_Scan_IsClosingPunctuation(QChar(0x2014)));
    EXPECT_FALSE(ABC_Scan_IsSentencePunctuation(QChar(0x2014))); // the dash closes, but ends no sentence
    EXPECT_TRUE(ABC_Scan_IsSentencePunctuation(QChar(0xFF0C)));
    EXPECT_TRUE(ABC_Scan_IsCRLF(QStringLiteral("a\r\n"), 1));
    // The position must be on the CR with the LF directly after it; a CR that ends the text is a
    // break of its own.
    EXPECT_FALSE(ABC_Scan_IsCRLF(QStringLiteral("a\r"), 1));
    EXPECT_TRUE(ABC_Text_IsBlank(QString()));
    EXPECT_TRUE(ABC_Text_IsBlank(QStringLiteral(" \t\r")));
    // A blank between CJK characters does not spoil the result, while a Latin letter does.
    EXPECT_TRUE(ABC_Text_IsCJKOnly(QString::fromUtf16(u"歌 词")));
    EXPECT_FALSE(ABC_Text_IsCJKOnly(QString::fromUtf16(u"歌a")));
    EXPECT_TRUE(ABC_Scan_RangeIsBlank(QStringLiteral("x"), R(5, 1))); // not valid counts as blank
    // The text has seven code units: five letters, one CJK character and one digit. The CJK
    // character passes as alphanumeric; the underscore in the next check does not.
    EXPECT_TRUE(ABC_Scan_RangeIsAlphaNumeric(QString::fromUtf16(u"Voice歌2"), R(0, 7)));
    EXPECT_FALSE(ABC_Scan_RangeIsAlphaNumeric(QStringLiteral("Vo_ice"), R(0, 6)));
}

TEST(ScannerTest, RangePrimitives)
{
    // Positions used throughout this test: a=2, b=3, blank=4, c=5, d=6, with blanks at 0, 1, 7 and
    // 8, nine characters in all.
    const QString T = QStringLiteral("  ab cd  ");
    EXPECT_EQ(ABC_Scan_TrimRange(T, Whole(T)), R(2, 5));
    // A range of nothing but blanks trims to the invalid range, not to an empty one, so callers
    // have to test validity before using the result.
    EXPECT_EQ(ABC_Scan_TrimRange(T, R(0, 2)), TRkRange::Invalid());
    EXPECT_EQ(ABC_Scan_FindBlank(T, R(2, 5)), 4);
    // With the last argument true the search runs from the end: it skips the blanks at 8 and 7 and
    // stops on the d at 6.
    EXPECT_EQ(ABC_Scan_FindNonBlank(T, Whole(T), true), 6);
    EXPECT_EQ(ABC_Scan_GetFirstWordRange(T, Whole(T)), R(2, 2));
    EXPECT_EQ(ABC_Scan_GetRangeText(T, R(2, 2)), QStringLiteral("ab"));
    // R(8, 2) needs index 9, which is past the end. The result is an empty text, not the one
    // character that would still fit.
    EXPECT_EQ(ABC_Scan_GetRangeText(T, R(8, 2)), QString());
    // A hit counts only when it lies wholly inside the range.
    EXPECT_EQ(ABC_Scan_IndexOf(T, R(0, 6), QStringLiteral("cd")), -1);
    // R(0, 7) covers indexes 0 to 6, just enough for "cd" at 5 and 6. One character less cuts the
    // d off and the hit is refused.
    EXPECT_EQ(ABC_Scan_IndexOf(T, R(0, 7), QStringLiteral("cd")), 5);
    int32_t Found = -1;
    // The earliest position in the text decides, not the order of the list: "cd" is at 5, "b" at 3
    // and "ab" at 2, so the result is 2 and Found is the list index of "ab".
    EXPECT_EQ(ABC_Scan_IndexOfAnyString(
                  T, Whole(T), {QStringLiteral("cd"), QStringLiteral("b"), QStringLiteral("ab")}, Found),
        2);
    EXPECT_EQ(Found, 2);
    EXPECT_EQ(ABC_Scan_IndexOfAnyString(T, Whole(T), {QStringLiteral("a"), QStringLiteral("ab")}, Found), 2);
    EXPECT_EQ(Found, 0); // equal positions: the lower index wins
    // The result is the position in the text and Found the position in the character set: c comes
    // first in the text, at 5, and is entry 1 of "dc".
    EXPECT_EQ(ABC_Scan_IndexOfAnyChar(T, Whole(T), QStringLiteral("dc"), Found), 5);
    EXPECT_EQ(Found, 1);
    EXPECT_TRUE(ABC_Scan_RangeTextEquals(T, R(2, 2), QStringLiteral("AB"), true));
    EXPECT_FALSE(ABC_Scan_RangeTextEquals(T, R(2, 2), QStringLiteral("AB"), false));
    EXPECT_FALSE(ABC_Scan_RangeTextEquals(T, R(2, 2), QStringLiteral("abc"), false));
}

TEST(ScannerTest, CharArraysCutAndTerminate)
{
    const QString Long(300, QChar(u'x'));
    const TNbx4CharArray1 A = ABC_StringToCharArray1(Long);
    // The array keeps 200 code units, indexes 0 to 199, and a terminating zero at 200. The other
    // 100 characters of the input are dropped without an error.
    EXPECT_EQ(A[199], u'x');
    EXPECT_EQ(A[200], 0);
    EXPECT_EQ(ABC_CharArray1ToString(A).size(), 200);
    EXPECT_EQ(ABC_CharArray2ToString(ABC_StringToCharArray2(QString::fromUtf16(u"曲名"))), QString::fromUtf16(u"曲名"));
    // A character outside the BMP that would straddle the cut is left out whole.
    const QString Straddling = QString(199, QChar(u'x')) + QString::fromUtf16(u"\U0001D11E");
    // The last character is a surrogate pair at indexes 199 and 200. Only its first half would
    // fit, so the result has 199 characters instead of ending in half a pair.
    EXPECT_EQ(ABC_CharArray1ToString(ABC_StringToCharArray1(Straddling)), QString(199, QChar(u'x')));
}

// The search counts depth: every opening adds one, every close takes one away, and the answer is
// where the depth returns to zero. In "{a{b}c}d" the depth goes to 1 at 0, 2 at 2, back to 1 at 4
// and to 0 at 6. Running out of range first gives -1.
TEST(ScannerTest, MatchingCloseNestsAndStaysInsideTheRange)
{
    const QString O = QStringLiteral("{"), C = QStringLiteral("}");
    struct Case
    {
        QString Text;
        TRkRange Range;
        int32_t Expected;
    };
    const Case Cases[] = {
        {QStringLiteral("{a{b}c}d"), R(0, 8), 6},
        {QStringLiteral("{a{b}c}d"), R(0, 6), -1}, // the close lies outside the range
        {QStringLiteral("x{a}"), R(0, 4), -1}, // the range does not begin with the opening
        {QStringLiteral("{}"), R(0, 2), 1},
        {QStringLiteral("{{}"), R(0, 3), -1},
    };
    for (const Case &X : Cases) {
        SCOPED_TRACE(X.Text.toStdString());
        EXPECT_EQ(ABC_Scan_FindMatchingClose(X.Text, X.Range, O, C), X.Expected);
    }
    // Equal delimiters never nest; multi-character delimiters and a case-insensitive opening.
    EXPECT_EQ(
        ABC_Scan_FindMatchingClose(QStringLiteral("\"a\"b\""), R(0, 5), QStringLiteral("\""), QStringLiteral("\"")), 2);
    // The result is where the close begins, not its last character. The first close, at 10, only
    // ends the inner pair; the outer one begins at 15 and takes up 15 and 16.
    EXPECT_EQ(ABC_Scan_FindMatchingClose(
                  QStringLiteral("/* a /* b */ c */ d"), R(0, 19), QStringLiteral("/*"), QStringLiteral("*/")),
        15);
    EXPECT_EQ(
        ABC_Scan_FindMatchingClose(QStringLiteral("AB x ba"), R(0, 7), QStringLiteral("ab"), QStringLiteral("ba")), 5);

    int32_t Last = -1;
    const QString T = QStringLiteral("[] [x");
    // An empty pair is a success with a valid range of length 0 just after the opening. It must
    // not be confused with the invalid range returned below, when the close is missing.
    EXPECT_EQ(ABC_Scan_GetEnclosedRange(T, R(0, 2), QStringLiteral("["), QStringLiteral("]"), Last), R(1, 0));
    EXPECT_EQ(Last, 1);
    EXPECT_EQ(
        ABC_Scan_GetEnclosedRange(T, R(3, 2), QStringLiteral("["), QStringLiteral("]"), Last), TRkRange::Invalid());
    // Without a close, Last lands on the final character of the range, 3 + 2 - 1 = 4, so a caller
    // that continues at Last + 1 skips the whole unclosed group.
    EXPECT_EQ(Last, 4);
}

TEST(ScannerTest, Braces)
{
    EXPECT_TRUE(ABC_Text_IsInBraces(QStringLiteral("{a{b}}")));
    // The text starts and ends with a brace, but the first one already closes at index 2. Only a
    // single pair around the whole text counts, and so RemoveBraces leaves "{a}{b}" as it is.
    EXPECT_FALSE(ABC_Text_IsInBraces(QStringLiteral("{a}{b}")));
    EXPECT_EQ(ABC_Text_RemoveBraces(QStringLiteral("{a,b}")), QStringLiteral("a,b"));
    EXPECT_EQ(ABC_Text_RemoveBraces(QStringLiteral("{a}{b}")), QStringLiteral("{a}{b}"));
    const QString T = QStringLiteral("x{}y");
    EXPECT_EQ(ABC_Scan_GetRangeInsideBraces(T, R(1, 2)), R(2, 0));
    EXPECT_EQ(ABC_Scan_GetRangeTextWithoutBraces(T, R(1, 2)), QString());
}

TEST(ScannerTest, KeywordLongestMatch)
{
    // The first keyword is a prefix of the second. Taking the first match in list order would
    // leave "_Hide" unread, which is why the longest match has to win.
    const QStringList Keywords = {QStringLiteral("HuaKuoHao2"), QStringLiteral("HuaKuoHao2_Hide")};
    const QString T = QStringLiteral("HuaKuoHao2_Hide, 3");
    int32_t Index = -1, Last = -1;
    EXPECT_TRUE(ABC_Scan_MatchLongestKeyword(T, Whole(T), Keywords, false, false, Index, Last));
    EXPECT_EQ(Index, 1);
    // The longer keyword has 15 characters, so its last index is 14.
    EXPECT_EQ(Last, 14);
    EXPECT_TRUE(ABC_Scan_MatchLongestKeyword(T, R(0, 15), Keywords, true, false, Index, Last));
    EXPECT_EQ(Index, 1);
    EXPECT_FALSE(ABC_Scan_MatchKeyword(T, R(0, 15), Keywords[0], true, false)); // only the longer one is a word

    // Case folding, and a keyword running past the range end matches when the text agrees.
    EXPECT_TRUE(ABC_Scan_MatchKeyword(QStringLiteral("lyric x"), R(0, 2), QStringLiteral("LYRIC"), true, true));
    EXPECT_FALSE(ABC_Scan_MatchKeyword(QStringLiteral("lyric"), R(0, 5), QStringLiteral("LYRIC"), false, false));
    // Equally long matches: the earlier keyword wins.
    EXPECT_TRUE(ABC_Scan_MatchLongestKeyword(
        QStringLiteral("abc"), R(0, 3), {QStringLiteral("ABC"), QStringLiteral("abc")}, false, true, Index, Last));
    EXPECT_EQ(Index, 0);
}

TEST(ScannerTest, ReadInteger)
{
    struct Case
    {
        const char16_t *Text;
        bool Ok;
        int32_t Value, Last;
    };
    // Last is the index of the last digit read, so "123x" gives 2. The lowest value is written as
    // -2147483647 - 1 because 2147483648 does not fit an int before the minus sign is applied.
    const Case Cases[] = {
        {u"123x", true, 123, 2},
        {u"-45", true, -45, 2},
        {u"-", false, 0, -1},
        {u"x1", false, 0, -1},
        {u"2147483647", true, 2147483647, 9},
        {u"-2147483648", true, -2147483647 - 1, 10},
        {u"2147483648", false, 0, -1}, // overflow fails instead of wrapping
        {u"-2147483649", false, 0, -1},
        {u"99999999999999999999", false, 0, -1},
    };
    for (const Case &X : Cases) {
        const QString T = QString::fromUtf16(X.Text);
        SCOPED_TRACE(T.toStdString());
        // The seeds of 7 match no expected result. A failing read therefore has to store 0 and -1
        // itself; leaving the outputs alone would fail the test.
        int32_t V = 7, Last = 7;
        EXPECT_EQ(ABC_Scan_ReadInteger(T, Whole(T), V, Last), X.Ok);
        EXPECT_EQ(V, X.Value);
        EXPECT_EQ(Last, X.Last);
    }
}

TEST(ScannerTest, ReadFloat)
{
    struct Case
    {
        const char16_t *Text;
        bool MustEnd;
        bool Ok;
        double Value;
        int32_t Last;
    };
    // The integer part is limited but the fraction is not: 99999999999.5 fails, while 0.9999999999
    // and a fraction of 26 digits are read to their last digit. In "1.-5" a digit after the minus
    // makes the read fail, whereas "1.-" just stops on the point.
    const Case Cases[] = {
        {u"3.25", false, true, 3.25, 3},
        {u"-0.25", false, true, -0.25, 4}, // the sign survives an integer part of 0
        {u"-0.5", false, true, -0.5, 3},
        {u"7.", false, true, 7, 1}, // no digit after the point: last on the point
        {u"7.x", false, true, 7, 1},
        {u"1.-5", false, false, 0, -1}, // a minus sign right after the point
        {u"1.-", false, true, 1, 1},
        {u"12", false, true, 12, 1},
        {u"0.9999999999", false, true, 0.9999999999, 11},
        {u"0.2147483648", false, true, 0.2147483648, 11},
        {u"1.00000000000000000000000001", false, true, 1, 27},
        {u"2.5mm", true, false, 0, -1}, // must end at the range end
        {u"2.5", true, true, 2.5, 2},
        {u"99999999999.5", false, false, 0, -1},
    };
    for (const Case &X : Cases) {
        const QString T = QString::fromUtf16(X.Text);
        SCOPED_TRACE(T.toStdString());
        float V = 7;
        int32_t Last = 7;
        EXPECT_EQ(ABC_Scan_ReadFloat(T, Whole(T), V, Last, X.MustEnd), X.Ok);
        // The table holds doubles but the function writes a float, so the expected value is
        // narrowed first and compared with the tolerance of a few units in the last place.
        EXPECT_FLOAT_EQ(V, static_cast<float>(X.Value));
        EXPECT_EQ(Last, X.Last);
    }
    // The number stops at the range end even when the text goes on.
    float V = 0;
    int32_t Last = -1;
    // R(0, 3) covers "1.2". The number counts as complete there, even though the next character of
    // the text is another digit.
    EXPECT_TRUE(ABC_Scan_ReadFloat(QStringLiteral("1.234"), R(0, 3), V, Last, true));
    EXPECT_FLOAT_EQ(V, 1.2f);
}

TEST(ScannerTest, ReadBoolColorStylesAndDirections)
{
    bool B = false;
    int32_t Last = -1;
    EXPECT_TRUE(ABC_Scan_ReadBool(QStringLiteral("True,"), R(0, 5), true, B, Last));
    EXPECT_TRUE(B);
    EXPECT_EQ(Last, 3);
    // The third argument decides whether words are accepted: with it off, "True" is refused, while
    // the digit 0 is still read even when a letter follows it.
    EXPECT_FALSE(ABC_Scan_ReadBool(QStringLiteral("True"), R(0, 4), false, B, Last));
    EXPECT_TRUE(ABC_Scan_ReadBool(QStringLiteral("0x"), R(0, 2), false, B, Last));
    EXPECT_FALSE(B);

    uint32_t Color = 0;
    EXPECT_TRUE(ABC_Scan_ReadColor(QStringLiteral("$80FF00aa"), R(0, 9), Color));
    EXPECT_EQ(Color, 0x80FF00AAu);
    EXPECT_FALSE(ABC_Scan_ReadColor(QStringLiteral("$80FF00aa0"), R(0, 10), Color));
    // A failed read stores opaque black rather than keeping the colour read before. Eight
    // hexadecimal digits of either case must fill the range exactly, so a ninth digit fails.
    EXPECT_EQ(Color, 0xFF000000u);
    EXPECT_FALSE(ABC_Scan_ReadColor(QStringLiteral("$80FF00ag"), R(0, 9), Color));

    int32_t Bits = -1;
    EXPECT_TRUE(ABC_Scan_ReadFontStyle(QStringLiteral("[sIb]x"), R(0, 6), Bits, Last));
    // Each letter sets one bit, in any order and case: 1 + 2 + 8 = 11. Last is the closing bracket
    // at 4, and the x after it stays unread.
    EXPECT_EQ(Bits, 1 | 2 | 8);
    EXPECT_EQ(Last, 4);
    EXPECT_TRUE(ABC_Scan_ReadFontStyle(QStringLiteral("[]"), R(0, 2), Bits, Last));
    // Empty brackets are valid and mean no style at all, unlike an unknown letter or a missing
    // closing bracket, which both fail.
    EXPECT_EQ(Bits, 0);
    EXPECT_FALSE(ABC_Scan_ReadFontStyle(QStringLiteral("[BX]"), R(0, 4), Bits, Last));
    EXPECT_FALSE(ABC_Scan_ReadFontStyle(QStringLiteral("[B"), R(0, 2), Bits, Last));
    EXPECT_TRUE(ABC_Scan_ReadDirections(QStringLiteral("[rD]"), R(0, 4), Bits, Last));
    EXPECT_EQ(Bits, 2 | 8);
}

TEST(ScannerTest, ReadFontUsageAndLineSymbolKeywords)
{
    TNbx4FontUsage Usage = fuCore;
    int32_t Last = -1;
    EXPECT_TRUE(ABC_Scan_ReadFontUsage(QStringLiteral("subtitle2 x"), R(0, 11), Usage, Last));
    EXPECT_EQ(Usage, fuSubTitle2);
    EXPECT_EQ(Last, 8);
    EXPECT_TRUE(ABC_Scan_ReadFontUsage(QStringLiteral("WaterMark"), R(0, 9), Usage, Last));
    EXPECT_EQ(Usage, fuWaterMark);
    EXPECT_FALSE(ABC_Scan_ReadFontUsage(QStringLiteral("Lyrics"), R(0, 6), Usage, Last)); // whole word only
    // Usage held fuWaterMark from the read before, so this shows that a failed read resets it to
    // the default.
    EXPECT_EQ(Usage, fuDefault);

    struct Case
    {
        const char16_t *Text;
        TNbx4AttachFangZiType Type;
        TNbx4LineSymbolContinueStyle Style;
        int32_t Last;
    };
    // One keyword fills two outputs: Left and Right give afztFangZi plus a direction, the other
    // words give their own type plus lscsFull. In "  Right" the t stands at index 6 of the text
    // while Last is 4, its offset within the word after the two blanks.
    const Case Cases[] = {
        {u"Left", afztFangZi, lscsLeft, 3},
        {u"  Right", afztFangZi, lscsRight, 4}, // last counts from the range start
        {u"WaveLine", afztWaveLine, lscsFull, 7},
        {u"DashedLine", afztDashedLine, lscsFull, 9},
        {u"Line", afztLine, lscsFull, 3},
        {u"RepeatNoCount", afztRepeatNoCount, lscsFull, 12},
    };
    for (const Case &X : Cases) {
        const QString T = QString::fromUtf16(X.Text);
        SCOPED_TRACE(T.toStdString());
        TNbx4AttachFangZiType Type = afztLine;
        TNbx4LineSymbolContinueStyle Style = lscsLeft;
        EXPECT_TRUE(ABC_Scan_ReadAttachFangZiType(T, Whole(T), Type, Style, Last));
        EXPECT_EQ(Type, X.Type);
        EXPECT_EQ(Style, X.Style);
        EXPECT_EQ(Last, X.Last);
    }
    TNbx4LineSymbolContinueStyle Style = lscsLeft;
    EXPECT_FALSE(ABC_Scan_ReadLineSymbolContinueStyle(QStringLiteral("full"), R(0, 4), Style, Last));
    // The failed read still stores lscsFull, so the style alone does not show whether a keyword
    // was found; only the return value does.
    EXPECT_EQ(Style, lscsFull);
    EXPECT_TRUE(ABC_Scan_ReadLineSymbolContinueStyle(QStringLiteral("Right"), R(0, 5), Style, Last));
    EXPECT_EQ(Style, lscsRight);
}

TEST(ScannerTest, Escapes)
{
    struct Case
    {
        const char16_t *Text;
        bool Escaped;
        char16_t Char;
        int32_t Last;
    };
    // A code unit is written as \x with four hexadecimal digits or as a backslash with five
    // decimal ones; fewer digits make no escape. Decimal values beyond 16 bits keep their low 16
    // bits: 99999 - 65536 = 34463.
    const Case Cases[] = {
        {u"\\x4E2D", true, 0x4E2D, 5},
        {u"\\20013", true, 0x4E2D, 5}, // the same code unit in decimal
        {u"\\n", true, u'\n', 1},
        {u"\\S", true, u' ', 1},
        {u"\\,", true, u',', 1},
        {u"\\q", false, u'\\', 0}, // no escape: the backslash itself
        {u"\\x4E2", false, u'\\', 0}, // too few hexadecimal digits
        {u"\\1998", false, u'\\', 0},
        {u"\\", false, u'\\', 0},
        {u"\\99999", true, char16_t(99999 & 0xFFFF), 5},
    };
    for (const Case &X : Cases) {
        const QString T = QString::fromUtf16(X.Text);
        SCOPED_TRACE(T.toStdString());
        QChar C;
        // The flag starts as the opposite of the expected value, so a function that never wrote it
        // would fail in every row.
        bool bEscaped = !X.Escaped;
        int32_t Last = -1;
        // The call succeeds even when there is no escape: it then yields the backslash alone with
        // Last 0, and scanning can go on with the next character. Only bEscaped tells the two
        // cases apart.
        EXPECT_TRUE(ABC_Scan_ReadChar(T, Whole(T), C, bEscaped, Last));
        EXPECT_EQ(bEscaped, X.Escaped);
        EXPECT_EQ(C.unicode(), X.Char);
        EXPECT_EQ(Last, X.Last);
    }
    EXPECT_EQ(ABC_Text_Unescape(QStringLiteral("a\\sb\\qc\\x0041")), QStringLiteral("a b\\qcA"));
    EXPECT_EQ(ABC_Text_Unescape(QString()), QString());

    // A backslash comes out single, not doubled.
    EXPECT_EQ(ABC_EscapeChar(u'\\', false, false, false), QStringLiteral("\\"));
    // The three flags, in order: write a space as \s, escape even plain characters, use decimal
    // instead of hexadecimal. 0xE9 is escaped with all of them off, as 00E9 or, in decimal, 00233,
    // while a CJK character stays readable.
    EXPECT_EQ(ABC_EscapeChar(QChar(0xE9), false, false, false), QStringLiteral("\\x00E9"));
    EXPECT_EQ(ABC_EscapeChar(QChar(0xE9), false, false, true), QStringLiteral("\\00233"));
    EXPECT_EQ(ABC_EscapeChar(u' ', true, false, false), QStringLiteral("\\s"));
    EXPECT_EQ(ABC_EscapeChar(u'A', false, true, false), QStringLiteral("\\x0041"));
    EXPECT_EQ(ABC_EscapeChar(QChar(0x4E2D), false, false, false), QString(QChar(0x4E2D)));
    EXPECT_EQ(ABC_Text_Escape(QStringLiteral("a b\r\t"), false, false, false), QStringLiteral("a b\\r\\t"));
    const QString Odd = QString::fromUtf16(u"x\u00e9 \u4e2d\n\\");
    // The round trip works for this text although the backslash is not doubled, because it comes
    // last and no character follows that could turn it into an escape.
    EXPECT_EQ(ABC_Text_Unescape(ABC_Text_Escape(Odd, true, false, false)), Odd);
}

TEST(ScannerTest, EscapeAwareSearch)
{
    // The backslashes are real characters here: \s takes up 2 and 3, "cd" 4 and 5, \t 6 and 7, and
    // a true space stands at 8.
    const QString T = QStringLiteral("ab\\scd\\t e");
    // The search compares decoded characters but returns the position in the raw text, so the
    // space is found at the backslash of \s. The plain search two lines down sees only the true
    // space at 8.
    EXPECT_EQ(ABC_Scan_IndexOfEscaped(T, Whole(T), QStringLiteral(" ")), 2);
    EXPECT_EQ(ABC_Scan_IndexOfEscaped(T, Whole(T), QStringLiteral("\t")), 6);
    EXPECT_EQ(ABC_Scan_IndexOf(T, Whole(T), QStringLiteral(" ")), 8);
    int32_t Found = -1;
    EXPECT_EQ(ABC_Scan_IndexOfAnyStringEscaped(T, Whole(T), {QStringLiteral("cd"), QStringLiteral("\t")}, Found), 4);
    EXPECT_EQ(Found, 0);
    int32_t Last = -1;
    // The range holds \t, a space and e. The escape counts as one blank although it is two
    // characters long, and Last is the position in the whole text, 8.
    EXPECT_EQ(ABC_Scan_CountEscapedBlanks(T, R(6, 4), Last), 2);
    EXPECT_EQ(Last, 8);
    EXPECT_TRUE(ABC_Scan_IsEscapedBlankAt(T, 2));
    // Index 3 is the s inside the escape; the test holds only at the backslash that begins it.
    EXPECT_FALSE(ABC_Scan_IsEscapedBlankAt(T, 3));
}

TEST(ScannerTest, SplitRange)
{
    struct Case
    {
        const char16_t *Text;
        bool SkipBraces, Trim;
        QStringList Expected;
    };
    // A separator ends a part, so "," gives one empty part and "a,b," gives two parts, not three.
    // With trimming, a blank part becomes an invalid range but keeps its place, so later parts do
    // not shift.
    const Case Cases[] = {
        {u"a,b,", false, false, {"a", "b"}}, // no empty part after a final separator
        {u"a,,b", false, false, {"a", "", "b"}}, // two separators in a row
        {u",", false, false, {""}},
        {u"a,{b,c},d", true, false, {"a", "{b,c}", "d"}},
        {u"a,{b,c},d", false, false, {"a", "{b", "c}", "d"}},
        {u"a,{b,{c,d}},e", true, false, {"a", "{b,{c,d}}", "e"}},
        {u"a,{b,c", true, false, {"a", "{b,c"}}, // an unclosed group runs to the end
        {u" a , ,b ", false, true, {"a", "<invalid>", "b"}},
    };
    for (const Case &X : Cases) {
        const QString T = QString::fromUtf16(X.Text);
        SCOPED_TRACE(T.toStdString());
        EXPECT_EQ(Texts(T, ABC_Scan_SplitRange(T, Whole(T), u',', X.SkipBraces, X.Trim)), X.Expected);
    }
    // The range decides, not the text: an empty range gives no parts at all, while "," above gives
    // one.
    EXPECT_TRUE(ABC_Scan_SplitRange(QStringLiteral("a"), R(0, 0), u',', false, false).empty());
}

TEST(ScannerTest, SplitByBlanksAndNameValues)
{
    const QString T = QStringLiteral(" 1 2\t{a b} c{d e}f  ");
    // A brace group keeps its blanks even in the middle of a word, so "c{d e}f" stays whole. Runs
    // of blanks, leading and trailing ones included, produce no empty parts, in contrast to
    // splitting at a separator.
    EXPECT_EQ(Texts(T, ABC_Scan_SplitRangeByBlanks(T, Whole(T), true)), QStringList({"1", "2", "{a b}", "c{d e}f"}));
    EXPECT_EQ(
        Texts(T, ABC_Scan_SplitRangeByBlanks(T, Whole(T), false)), QStringList({"1", "2", "{a", "b}", "c{d", "e}f"}));

    const QString Item = QStringLiteral(" Lyric = SimSun , 3.5, {a,b} ");
    TRkRange Name;
    std::vector<TRkRange> Values;
    int32_t Last = -1;
    // The comma inside {a,b} splits nothing because braces are skipped. The name and the values
    // come back trimmed, and Last is the closing brace at 27, not the blank after it.
    EXPECT_TRUE(ABC_Scan_SplitNameAndValues(Item, Whole(Item), u',', u'=', true, true, Name, Values, Last));
    EXPECT_EQ(ABC_Scan_GetRangeText(Item, Name), QStringLiteral("Lyric"));
    EXPECT_EQ(Texts(Item, Values), QStringList({"SimSun", "3.5", "{a,b}"}));
    EXPECT_EQ(Last, 27);

    const QString NoValue = QStringLiteral("Lyric =  ");
    // The last flag makes a value compulsory. The same text passes with the flag off.
    EXPECT_FALSE(ABC_Scan_SplitNameAndValues(NoValue, Whole(NoValue), u',', u'=', true, true, Name, Values, Last));
    EXPECT_TRUE(ABC_Scan_SplitNameAndValues(NoValue, Whole(NoValue), u',', u'=', true, false, Name, Values, Last));
    EXPECT_EQ(Last, 6); // the sign when there is no value
    const QString NoName = QStringLiteral(" = 1");
    // A name is needed even when the value may be missing. The next check cuts the item to "
    // Lyric", and without the sign it fails too.
    EXPECT_FALSE(ABC_Scan_SplitNameAndValues(NoName, Whole(NoName), u',', u'=', true, false, Name, Values, Last));
    EXPECT_FALSE(ABC_Scan_SplitNameAndValues(Item, R(0, 6), u',', u'=', true, false, Name, Values, Last));
}

TEST(ScannerTest, LineRanges)
{
    struct Case
    {
        const char16_t *Text;
        std::vector<TRkRange> WithBreak, WithoutBreak;
    };
    // With breaks included, the ranges join without gaps and cover the whole text; without them, a
    // line keeps its start and only gets shorter. A break at the very end opens no further line,
    // so "ab\rcd\r" has two lines.
    const Case Cases[] = {
        {u"", {}, {}}, {u"ab\rcd\r", {R(0, 3), R(3, 3)}, {R(0, 2), R(3, 2)}},
        {u"ab\ncd", {R(0, 3), R(3, 2)}, {R(0, 2), R(3, 2)}}, {u"ab\r\ncd\r\n", {R(0, 4), R(4, 4)}, {R(0, 2), R(4, 2)}},
        {u"\r\r", {R(0, 1), R(1, 1)}, {R(0, 0), R(1, 0)}},
        {u"a\n\rb", {R(0, 2), R(2, 1), R(3, 1)}, {R(0, 1), R(2, 0), R(3, 1)}}, // LF CR is two breaks
    };
    for (const Case &X : Cases) {
        const QString T = QString::fromUtf16(X.Text);
        SCOPED_TRACE(T.toStdString());
        EXPECT_EQ(ABC_Scan_GetLineRangeArray(T, true), X.WithBreak);
        EXPECT_EQ(ABC_Scan_GetLineRangeArray(T, false), X.WithoutBreak);
    }
}

TEST(ScannerTest, RowColFromPos)
{
    const QString T = QStringLiteral("ab\rcd\r");
    // With holds R(0, 3) and R(3, 3), Without holds R(0, 2) and R(3, 2). In the second list
    // position 2, the first break, belongs to no range.
    const std::vector<TRkRange> With = ABC_Scan_GetLineRangeArray(T, true);
    const std::vector<TRkRange> Without = ABC_Scan_GetLineRangeArray(T, false);
    struct Case
    {
        int32_t Pos;
        bool WithBreaks, EndsWithBreak;
        int32_t Row, Col;
    };
    // Position 6 is the end of the text. With EndsWithBreak it becomes row 2, column 0, a row that
    // has no range in the list, so callers must not use Row as an index unchecked. Without the
    // flag it stays on the last line, at column 6 - 3 = 3.
    const Case Cases[] = {
        {0, true, true, 0, 0},
        {2, true, true, 0, 2},
        {3, true, true, 1, 0},
        {5, true, true, 1, 2}, // on the final line break: still the last line
        {6, true, true, 2, 0}, // after it: the empty line that follows
        {6, true, false, 1, 3},
        {2, false, true, 0, 2}, // in the break between two ranges: end of the line
        {4, false, false, 1, 1},
    };
    for (const Case &X : Cases) {
        SCOPED_TRACE(testing::Message() << X.Pos << " " << X.WithBreaks << " " << X.EndsWithBreak);
        int32_t Row = -9, Col = -9;
        EXPECT_TRUE(ABC_Scan_GetRowColFromPos(X.WithBreaks ? With : Without, X.Pos, X.EndsWithBreak, Row, Col));
        EXPECT_EQ(Row, X.Row);
        EXPECT_EQ(Col, X.Col);
    }
    int32_t Row = 0, Col = 0;
    EXPECT_FALSE(ABC_Scan_GetRowColFromPos({}, 0, true, Row, Col));
    // With no lines there is nothing to point at, and both outputs are set to -1 rather than left
    // at 0, which would be a real position.
    EXPECT_EQ(Row, -1);
    EXPECT_EQ(Col, -1);
    int32_t First = -1, Last = -1;
    // R(1, 4) covers positions 1 to 4, from the b in the first line to the d in the second, so
    // both lines are touched.
    EXPECT_TRUE(ABC_Scan_GetLineIndexRangeOfRange(With, R(1, 4), First, Last));
    EXPECT_EQ(First, 0);
    EXPECT_EQ(Last, 1);
}

TEST(ScannerTest, Comments)
{
    struct Case
    {
        const char16_t *Text;
        QStringList Expected;
    };
    const Case Cases[] = {
        {u"a /* b /* c */ d */ e", {"/* b /* c */ d */"}}, // nesting
        {u"a /* b */ c /* d", {"/* b */"}}, // unclosed: no block comment from there on
        {u"a /* b c /* d */", {}}, // the unclosed outer one swallows the later pair
        {u"//x\ry //z\rw//q\r7//r\r\t//s", {"//x", "//z"}}, // only at text start, after a break or a space
        {u"a\n// b", {"// b"}},
        {u"x // a /* b\r c */ y", {"// a /* b\r c */"}}, // a line comment widened by a block it meets
        {u"x /* a // b */ c", {"/* a // b */ c"}}, // a line comment starts inside a block comment too
        {u"/*1*//*2*/", {"/*1*/", "/*2*/"}},
        {u"", {}},
    };
    for (const Case &X : Cases) {
        const QString T = QString::fromUtf16(X.Text);
        SCOPED_TRACE(T.toStdString());
        EXPECT_EQ(Texts(T, ABC_Scan_GetCommentRangeArray(T)), X.Expected);
    }
}

TEST(ScannerTest, NonCommentRanges)
{
    struct Case
    {
        const char16_t *Text;
        std::vector<QStringList> Expected; // per line
    };
    // Each line gives at least one entry, an invalid range when no text is left, so the outer
    // index remains the line number even for lines inside a block comment. Blank stretches between
    // comments add nothing once the line has real text.
    const Case Cases[] = {
        {u"  a b  \r\r c // d\r", {{"a b"}, {"<invalid>"}, {"c"}}},
        {u"a /* x */ b /* y */\r// z\r", {{"a", "b"}, {"<invalid>"}}},
        {u"a /* x\r y\r z */ b\r", {{"a"}, {"<invalid>"}, {"b"}}},
        {u"/* x */ /* y */ q /* z */\r", {{"q"}}},
        {u"a /*1*/ /*2*/\r", {{"a"}}}, // no trailing invalid range after real text
        {u"a/**/b", {{"a", "b"}}},
    };
    for (const Case &X : Cases) {
        const QString T = QString::fromUtf16(X.Text);
        SCOPED_TRACE(T.toStdString());
        const std::vector<TRkRange> Lines = ABC_Scan_GetLineRangeArray(T, true);
        // Lines and comments must come from the same text, since all ranges are positions in it
        // and are matched against each other.
        const TTwoDimArrayOfTRkRange NonComments
            = ABC_Scan_GetNonCommentRangeArray(Lines, ABC_Scan_GetCommentRangeArray(T), T);
        // Has to stop the test on a mismatch, because the loop below uses the same index for both
        // lists.
        ASSERT_EQ(NonComments.size(), X.Expected.size());
        for (std::size_t i = 0; i < NonComments.size(); ++i) EXPECT_EQ(Texts(T, NonComments[i]), X.Expected[i]);
    }
}

TEST(ScannerTest, TextUtilities)
{
    EXPECT_EQ(ABC_IntToStrZeroPadded(7, 3), QStringLiteral("007"));
    EXPECT_EQ(ABC_IntToStrZeroPadded(1234, 3), QStringLiteral("1234"));
    // Negative numbers are not padded, and neither is 7 at a width of 5, so the result can be
    // shorter than the width asked for.
    EXPECT_EQ(ABC_IntToStrZeroPadded(-7, 3), QStringLiteral("-7"));
    EXPECT_EQ(ABC_IntToStrZeroPadded(7, 5), QStringLiteral("7"));
    EXPECT_EQ(ABC_Text_ReplaceRange(QStringLiteral("abcd"), R(1, 2), QStringLiteral("XYZ")), QStringLiteral("aXYZd"));
    // R(3, 2) reaches past the end, and the text comes back unchanged instead of being replaced up
    // to the end.
    EXPECT_EQ(ABC_Text_ReplaceRange(QStringLiteral("abcd"), R(3, 2), QStringLiteral("X")), QStringLiteral("abcd"));
    EXPECT_EQ(ABC_Text_ReplaceAll(QStringLiteral("aXbxX"), QStringLiteral("X"), QStringLiteral("-")),
        QStringLiteral("a-bx-"));
    EXPECT_EQ(ABC_Text_ReplaceFirstChar(QString(), u'x'), QString());
    EXPECT_EQ(ABC_Text_ReplaceFirstChar(QStringLiteral("abc"), u'x'), QStringLiteral("xbc"));
    // CR and LF become one space each, so the length and all positions stay the same. The
    // conversion to escapes below turns the pair into a single \n instead.
    EXPECT_EQ(ABC_Text_LineBreaksToSpaces(QStringLiteral("a\r\nb\rc")), QStringLiteral("a  b c"));
    EXPECT_EQ(ABC_Text_LineBreaksToEscapes(QStringLiteral("a\r\nb\nc")), QStringLiteral("a\\nb\\nc"));
    EXPECT_EQ(ABC_AdjustLineBreak(QStringLiteral("a\r\nb\n")), QStringLiteral("a\rb"));
    // The blank lines before the first text are dropped, the one between a and b stays, every line
    // is trimmed, and each ends in a CR, the last one included.
    EXPECT_EQ(ABC_Text_TrimLines(QStringLiteral(" \r\n\r  a \n\n b\t")), QStringLiteral("a\r\rb\r"));
    EXPECT_EQ(ABC_Text_SplitLines(QStringLiteral(" a \r\nb\r"), true), QStringList({"a", "b"}));
    EXPECT_EQ(ABC_Text_SplitLines(QStringLiteral(" a \r\nb\r"), false), QStringList({" a ", "b"}));
    QStringList L = {"a", " ", "", "b"};
    ABC_Strings_DeleteBlankLines(L);
    EXPECT_EQ(L, QStringList({"a", "b"}));

    const QChar I(0x3000);
    // Slashes are replaced at the start of the text and after each written-out \n, a backslash and
    // an n rather than a real break. The slash in a/b is not leading and stays.
    EXPECT_EQ(ABC_Text_LeadingSlashesToIdeographicSpaces(QStringLiteral("//a/b\\n//c\\n/")),
        QString(I) + I + QStringLiteral("a/b\\n") + I + I + QStringLiteral("c\\n") + I);
    // The reverse direction also touches only the leading run; the ideographic space after the a
    // is kept.
    EXPECT_EQ(ABC_Text_LeadingIdeographicSpacesToSlashes(QString(I) + I + QStringLiteral("a") + I),
        QStringLiteral("//a") + I);
    // Only the number after {C: becomes 0: 1.25 and 0.5 are replaced, the bracketed part (1,2)
    // stays, and {C:x} is left alone because no number follows.
    EXPECT_EQ(ABC_Text_UnlockAWCoefs(QStringLiteral("1{C:1.25}2{C:0}3{C:0.5(1,2)}{C:x}")),
        QStringLiteral("1{C:0}2{C:0}3{C:0(1,2)}{C:x}"));
}

} // namespace

} // namespace ScannerTest_cpp
