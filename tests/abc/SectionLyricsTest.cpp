#include "Nbx4.ABC.Buffer.h"
#include "Nbx4.ABC.SectionLyrics.h"
#include "Nbx4TestGlobals.h"
#include "Nbx4TextTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

namespace SectionLyricsTest_cpp {

namespace {

// The syllables of a run of lyric items.
std::vector<TrecNbx4ABCParseInfo_Lyric> ReadItems(const QString &AText)
{
    TrecNbx4ABCParseInfo_Lyrics_Verse Verse;
    int32_t Last = -1;
    Verse.AppendToLyricsArray(AText, Whole(AText), Last);
    return Verse.LyricsArray;
}

QStringList Texts(const std::vector<TrecNbx4ABCParseInfo_Lyric> &AItems)
{
    QStringList L;
    for (const auto &I : AItems) L << I.Text.Data.Text;
    return L;
}

TrecNbx4SymbolPureLyricData Data(
    const char16_t *AText, int32_t ACenterStart, int32_t ACenterLength, std::vector<int32_t> ACounts = {})
{
    TrecNbx4SymbolPureLyricData D;
    D.Text = Q(AText);
    D.TextCenteredRange = TRkRange::Create(ACenterStart, ACenterLength);
    D.TextUnderlineCountArray = std::move(ACounts);
    return D;
}

class SectionLyricsTest : public Nbx4GlobalsTest
{
};

// ---- Syllables ----------------------------------------------------------------------------------

TEST_F(SectionLyricsTest, PlainSyllables)
{
    struct Row
    {
        const char16_t *Text;
        bool bOk;
        const char16_t *Syllable; // the record's text
        int32_t CenterStart, CenterLength;
        int32_t Last;
    };
    const Row Rows[] = {
        {u"字字", true, u"字", 0, 1, 0},
        {u"字，字", true, u"字，", 0, 1, 1}, // a closing mark stays as postfix
        {u"《字》。x", true, u"《字》。", 1, 1, 3}, // an opening mark as prefix
        {u"hap- py", true, u"hap-", 0, 3, 3}, // the "-" is taken but not centred
        {u"love, you", true, u"love,", 0, 4, 4},
        {u"love you", true, u"love ", 0, 5, 4}, // the blank ending the word is taken
        {u"la\\x007B", true, u"la", 0, 2, 1}, // an escape after the body is the next syllable
        {u"\\x007B", true, u"{", 0, 1, 5},
        {u"\\s,", true, u" ,", 0, 1, 2},
        {u"，，", true, u"，", 0, 1, 0}, // a closing mark at the start stands alone
        {u"3.", true, u"3.", 0, 1, 1},
        {u"\U00020BB7\U00020BB7", true, u"\U00020BB7", 0, 2, 1}, // a surrogate pair is one character
        {u"（\U00020BB7）", true, u"（\U00020BB7）", 1, 2, 3},
        {u" a", false},
        {u"( a", false},
        {u"(", false},
        {u"(，", false},
        {u"((a", false},
        {u"{a}", false},
    };
    for (const Row &R : Rows) {
        const QString T = Q(R.Text);
        TrecNbx4ABCParseInfo_PureLyric Info;
        int32_t Last = -1;
        ASSERT_EQ(ABC_SectionLyrics_ParsePlainPureLyric(T, Whole(T), Info, Last), R.bOk) << T.toStdString();
        if (!R.bOk) {
            EXPECT_EQ(Last, -1);
            continue;
        }
        EXPECT_EQ(Info.Data.Text, Q(R.Syllable)) << T.toStdString();
        EXPECT_EQ(Info.Data.TextCenteredRange, TRkRange::Create(R.CenterStart, R.CenterLength)) << T.toStdString();
        EXPECT_TRUE(Info.Data.TextUnderlineCountArray.empty()) << T.toStdString();
        EXPECT_EQ(Last, R.Last) << T.toStdString();
    }
}

TEST_F(SectionLyricsTest, BracedSyllables)
{
    struct Row
    {
        const char16_t *Text;
        bool bOk;
        const char16_t *Syllable;
        int32_t CenterStart, CenterLength;
        std::vector<int32_t> Counts;
    };
    const Row Rows[] = {
        {u"{字__}", true, u"字", 0, 1, {2}},
        {u"{字}", true, u"字", 0, 1, {}},
        {u"{（[字_]）}", true, u"（字）", 1, 1, {0, 1, 0}},
        {u"{a[bc]_d}", true, u"abcd", 1, 2, {0, 0, 1, 0}}, // "_" after "]" marks the last centred character
        {u"{a{b}c}", true, u"a{b}c", 0, 1, {}}, // nested braces are text
        {u"{\U00020BB7_}", true, u"\U00020BB7", 0, 2, {1, 1}}, // both units of the pair carry the line
        // Inside braces only the code form the writer uses is an escape; every other backslash form
        // stays the text it always was.
        {u"{\\x007B_}", true, u"{", 0, 1, {1}},
        {u"{a\\n}", true, u"a\\n", 0, 1, {}},
        {u"{\\s}", true, u"\\s", 0, 1, {}},
        {u"{\\t_}", true, u"\\t", 0, 1, {0, 1}},
        {u"{\\,}", true, u"\\,", 0, 1, {}},
        {u"{\\12345}", true, u"\\12345", 0, 1, {}},
        {u"{_字}", false},
        {u"{[_字]}", false},
        {u"{}", false},
        {u"{[]}", false},
        {u"{[字}", false},
        {u"{字]}", false},
        {u"{[a][b]}", false},
        {u"{字", false},
    };
    for (const Row &R : Rows) {
        const QString T = Q(R.Text);
        TrecNbx4ABCParseInfo_PureLyric Info;
        int32_t Last = -1;
        ASSERT_EQ(ABC_SectionLyrics_ParseBracedPureLyric(T, Whole(T), Info, Last), R.bOk) << T.toStdString();
        if (!R.bOk) continue;
        EXPECT_EQ(Info.Data.Text, Q(R.Syllable)) << T.toStdString();
        EXPECT_EQ(Info.Data.TextCenteredRange, TRkRange::Create(R.CenterStart, R.CenterLength)) << T.toStdString();
        EXPECT_EQ(Info.Data.TextUnderlineCountArray, R.Counts) << T.toStdString();
        EXPECT_EQ(Last, int32_t(T.size()) - 1) << T.toStdString();
    }
}

TEST_F(SectionLyricsTest, ItemsWithSkipRuns)
{
    const QString T = Q(u"字 |/ 好// hap-py");
    const auto Items = ReadItems(T);
    ASSERT_EQ(Texts(Items), QStringList({"字", "好", "hap-", "py"}));
    EXPECT_EQ(Items[0].RightLocation.BarlinesCount, 1);
    EXPECT_EQ(Items[0].RightLocation.NotesCount, 1);
    EXPECT_EQ(Items[0].Header.ABCTextRange, TRkRange::Create(0, 5)); // to the blank after the run
    ASSERT_EQ(Items[0].Header.TokenItems.size(), 2u);
    EXPECT_EQ(Items[0].Header.TokenItems[0].aType, ttPureLyric);
    EXPECT_EQ(Items[0].Header.TokenItems[0].ABCTextRange, TRkRange::Create(0, 1));
    EXPECT_EQ(Items[0].Header.TokenItems[1].aType, ttBarlinesAndNotesToSkip);
    EXPECT_EQ(Items[0].Header.TokenItems[1].ABCTextRange, TRkRange::Create(2, 2));
    EXPECT_EQ(Items[1].RightLocation.NotesCount, 2);
    ASSERT_EQ(Items[2].Header.TokenItems.size(), 1u); // no run: the syllable's token alone
    EXPECT_EQ(Items[2].Header.TokenItems[0].ABCTextRange, TRkRange::Create(9, 4));
    const TrecNbx4HorzLocation L = Items[0].RightLocation.ToHorzLocation();
    EXPECT_TRUE(L.IsRelLocate_BarlineAndNote());
    EXPECT_EQ(L.RelLocate_BarlineAndNote_BarlinesCount, 1);
    EXPECT_EQ(Items[2].RightLocation.NotesCount, 0);

    // Four CJK characters are four syllables; a bad item ends the run of items.
    EXPECT_EQ(Texts(ReadItems(Q(u"你好再见"))), QStringList({"你", "好", "再", "见"}));
    EXPECT_EQ(Texts(ReadItems(Q(u"你 {_好} 再见"))), QStringList({"你"}));
}

// ---- The section in the structure buffer -----------------------------------------------------

TEST_F(SectionLyricsTest, VersesOfTheDocument)
{
    const TNbx4ABCBuffer B(Doc({u".Voice", u"1 2 3", u".Words", u"你好 // comment", u"再见",
        u"W3-2(True,False)@2,1: {字_} {_x} 字 /* c */ 对", u"", u"不 字"}));
    const TrecNbx4ABCParseInfo_Section_Lyrics &S = B.Section_Lyrics;
    ASSERT_EQ(S.GetBufferItemCount(), 2);

    // The first line of .Words has no prefix: verse 1 at the first note, continued by the next line.
    const auto &V1 = S.VerseBuffer[0];
    EXPECT_TRUE(V1.VersePrefix.IsValid());
    EXPECT_EQ(V1.VersePrefix.Value.VertInfo.VerseNumber, 0);
    EXPECT_EQ(V1.VersePrefix.Value.VertInfo.VerseCount, 1);
    EXPECT_EQ(V1.VersePrefix.Value.HorzLocation, TrecNbx4HorzLocation());
    EXPECT_EQ(Texts(V1.LyricsArray), QStringList({"你", "好", "再", "见"}));
    EXPECT_FALSE(V1.LyricsArray[0].Text.bLineBreak);
    EXPECT_TRUE(V1.LyricsArray[1].Text.bLineBreak);
    EXPECT_TRUE(V1.LyricsArray[3].Text.bLineBreak);

    // A bad item ends its range only: the range after the block comment and the next line read.
    const auto &V2 = S.VerseBuffer[1];
    EXPECT_EQ(V2.VersePrefix.Value.VertInfo.VerseNumber, 2);
    EXPECT_EQ(V2.VersePrefix.Value.VertInfo.VerseCount, 2);
    EXPECT_TRUE(V2.VersePrefix.Value.VertInfo.bShowVerseNumber);
    EXPECT_EQ(Texts(V2.LyricsArray), QStringList({"字", "对", "不", "字"}));
    EXPECT_EQ(V2.LyricsArray[0].Text.Data.TextUnderlineCountArray, std::vector<int32_t>({1}));
    EXPECT_TRUE(V2.LyricsArray[1].Text.bLineBreak);
    EXPECT_FALSE(V2.LyricsArray[3].Text.bLineBreak);
    EXPECT_EQ(B.GetABCTextFromRange(V2.ABCTextRange).left(4), QStringLiteral("W3-2"));
    EXPECT_TRUE(B.GetABCTextFromRange(V2.ABCTextRange).endsWith(QStringLiteral("不 字")));
    EXPECT_EQ(S.ABCTextRange_All.GetEndIndex(), V2.ABCTextRange.GetEndIndex());
    EXPECT_FALSE(V2.IsCompound());

    TrecNbx4ABCParseInfo_Section_Lyrics Copy = S;
    ASSERT_NE(Copy.GetLastLyricPtr(), nullptr);
    EXPECT_EQ(Copy.GetLastLyricPtr()->Text.Data.Text, QStringLiteral("字"));
    Copy.AddItem(TrecNbx4ABCParseInfo_Lyrics_Verse());
    EXPECT_EQ(Copy.GetLastLyricPtr()->Text.Data.Text, QStringLiteral("字")); // an empty last verse is skipped
}

// A verse-prefixed line before the sections is the first lyric line: .Words lines without a prefix
// go on with its verse.
TEST_F(SectionLyricsTest, PrefixLineBeforeTheSections)
{
    const TNbx4ABCBuffer B(Doc({u"W2: 前 言", u".Voice", u"1 2 3", u".Words", u"你好"}));
    const TrecNbx4ABCParseInfo_Section_Lyrics &S = B.Section_Lyrics;
    ASSERT_EQ(S.GetBufferItemCount(), 1);
    EXPECT_EQ(B.LineTypeArray[0], altSectionNone_LyricsPrefix_Start);
    EXPECT_EQ(S.VerseBuffer[0].VersePrefix.Value.VertInfo.VerseNumber, 1);
    EXPECT_EQ(Texts(S.VerseBuffer[0].LyricsArray), QStringList({"前", "言", "你", "好"}));
    EXPECT_TRUE(S.VerseBuffer[0].LyricsArray[1].Text.bLineBreak);
}

TEST_F(SectionLyricsTest, CompoundVerseAndVerseNumbers)
{
    const TNbx4ABCBuffer B(Doc({u".Words", u"W1-3: 字", u"W1-3:"}));
    ASSERT_EQ(B.Section_Lyrics.GetBufferItemCount(), 2);
    EXPECT_TRUE(B.Section_Lyrics.VerseBuffer[0].IsCompound());
    EXPECT_FALSE(B.Section_Lyrics.VerseBuffer[1].IsCompound()); // no lyrics

    struct Row
    {
        int32_t Number, Count;
        bool bShow;
        const char *Expected;
    };
    const Row Rows[] = {{0, 1, true, "1."}, {1, 2, true, "2.3."}, {0, 3, true, "1-3."}, {4, 1, false, ""}};
    for (const Row &R : Rows) {
        TrecNbx4ABCParseInfo_Lyrics_Verse V;
        V.VersePrefix.Value.VertInfo.Initialize(R.Number, R.Count, R.bShow, false, 0.0f);
        EXPECT_EQ(V.GetVerseNumberText(), QString::fromLatin1(R.Expected));
    }
}

// ---- Writers --------------------------------------------------------------------------------------

TEST_F(SectionLyricsTest, SyllableText)
{
    struct Row
    {
        TrecNbx4SymbolPureLyricData Data;
        const char16_t *Expected;
    };
    Row Rows[] = {
        {Data(u"字", 0, 1), u"字"},
        {Data(u"字", 0, 1, {2}), u"{字__}"},
        {Data(u"(a,", 1, 1), u"(a,"},
        {Data(u"(a,", 1, 1, {0, 1, 0}), u"{([a_],}"},
        {Data(u"love,", 0, 4), u"love,"},
        {Data(u"love ", 0, 5), u"love "},
        {Data(u"ab", 0, 1), u"{ab}"}, // no prefix, one centred character, a postfix that is no mark
        {Data(u"abc", 1, 1), u"{a[b]c}"},
        {Data(u"\U00020BB7", 0, 2, {1, 1}), u"{\U00020BB7_}"},
        {Data(u"\U00020BB7，", 0, 2), u"\U00020BB7，"},
        // Characters the plain reader would take for something else are written as codes.
        {Data(u"{", 0, 1), u"\\x007B"},
        {Data(u"/", 0, 1), u"\\x002F"},
        {Data(u"|", 0, 1), u"\\x007C"},
        {Data(u"\\", 0, 1), u"\\x005C"},
        {Data(u" ", 0, 1), u"\\x0020"},
        {Data(u"\t，", 0, 1), u"\\x0009，"},
        {Data(u"", 0, 1), u""},
    };
    for (Row &R : Rows) EXPECT_EQ(R.Data.ToABCText(), Q(R.Expected)) << Q(R.Expected).toStdString();
}

TEST_F(SectionLyricsTest, LyricsText)
{
    auto Items = ReadItems(Q(u"love// you 字字 {字_}/ hap-py"));
    ASSERT_EQ(Texts(Items), QStringList({"love", "you ", "字", "字", "字", "hap-", "py"}));
    Items[0].Text.Data.Text = QStringLiteral("love "); // a syllable ending in a blank before "//"
    Items[0].Text.Data.TextCenteredRange = TRkRange::Create(0, 5);
    EXPECT_EQ(Items[0].ToABCText(false, false), QStringLiteral("love//"));
    Items[1].Text.bLineBreak = true;
    EXPECT_EQ(Items[1].ToABCText(true, true), QStringLiteral("you \r\n"));
    EXPECT_EQ(Items[1].ToABCText(true, false), QStringLiteral("you \r"));
    EXPECT_EQ(Items[1].ToABCText(false, true), QStringLiteral("you "));

    TrecNbx4ABCParseInfo_Lyrics_Verse V;
    V.VersePrefix.Value.SetToDefault();
    V.LyricsArray = ReadItems(Q(u"a b 字 字 c's"));
    V.LyricsArray[0].Text.Data.Text = QStringLiteral("a"); // western syllables without their blank
    V.LyricsArray[0].Text.Data.TextCenteredRange = TRkRange::Create(0, 1);
    std::vector<TRkRange> Ranges;
    EXPECT_EQ(V.ToABCText_Lyrics(Ranges), QStringLiteral("a b 字字c's"));
    EXPECT_EQ(Ranges,
        std::vector<TRkRange>({TRkRange::Create(0, 1), TRkRange::Create(2, 2), TRkRange::Create(4, 1),
            TRkRange::Create(5, 1), TRkRange::Create(6, 3)}));
    EXPECT_EQ(V.ToABCText(), V.VersePrefix.Value.ToABCText() + QStringLiteral("\ra b 字字c's"));

    // A syllable that is a lone closing mark is kept apart from the one before it.
    V.LyricsArray = ReadItems(Q(u"字 ， love"));
    V.AddItem(ReadItems(Q(u"，")).front());
    ASSERT_EQ(Texts(V.LyricsArray), QStringList({"字", "，", "love", "，"}));
    EXPECT_EQ(V.ToABCText_Lyrics(), Q(u"字 ，love ，"));
    V.LyricsArray = ReadItems(Q(u"字/ * 字"));
    ASSERT_EQ(Texts(V.LyricsArray), QStringList({"字", "*", "字"}));
    EXPECT_EQ(V.ToABCText_Lyrics(), Q(u"字/ *字")); // no "/*" that would open a comment
}

// What is written reads back as the same records: the escaped characters, the surrogate pair and
// the braced forms included.
TEST_F(SectionLyricsTest, WrittenLyricsReadBackTheSame)
{
    const char16_t *Cases[] = {
        u"你好再见",
        u"hap- py love, you",
        u"\\x007B \\x002F|/ \\s \\x005C 字",
        u"\U00020BB7\U00020BB7，字",
        u"{字__} {（[字_]）} {a[bc]_d}// 《字》",
        u"(a, \\s, 3. 、 字 ，",
    };
    for (const char16_t *C : Cases) {
        const QString T = Q(C);
        TrecNbx4ABCParseInfo_Lyrics_Verse V;
        V.LyricsArray = ReadItems(T);
        ASSERT_FALSE(V.LyricsArray.empty()) << T.toStdString();
        const QString Written = V.ToABCText_Lyrics();
        const auto Again = ReadItems(Written);
        ASSERT_EQ(Again.size(), V.LyricsArray.size()) << T.toStdString() << " -> " << Written.toStdString();
        for (std::size_t i = 0; i < Again.size(); ++i) {
            TrecNbx4SymbolPureLyricData A = V.LyricsArray[i].Text.Data, B = Again[i].Text.Data;
            A.CheckUnderlineArray();
            B.CheckUnderlineArray();
            EXPECT_EQ(A, B) << T.toStdString() << " -> " << Written.toStdString() << " at " << i;
            EXPECT_EQ(Again[i].RightLocation.BarlinesCount, V.LyricsArray[i].RightLocation.BarlinesCount);
            EXPECT_EQ(Again[i].RightLocation.NotesCount, V.LyricsArray[i].RightLocation.NotesCount);
        }
    }
}

// A braced syllable whose own characters include the marks of the braced form ("{", "}", "[", "]",
// "_") or a backslash is written with those characters as codes and reads back the same syllable.
TEST_F(SectionLyricsTest, BracedSyllablesWithLiteralMarksReadBackTheSame)
{
    const TrecNbx4SymbolPureLyricData Rows[] = {
        Data(u"a{", 0, 1, {1, 0}),
        Data(u"[字]", 1, 1),
        Data(u"字_", 0, 1),
        Data(u"}字", 1, 1),
        Data(u"a]b", 0, 1, {1, 0, 0}),
        Data(u"\\字", 1, 1),
        Data(u"{{字}}", 2, 1, {0, 0, 2, 0, 0}),
        Data(u"x_y[z", 2, 2),
    };
    for (const TrecNbx4SymbolPureLyricData &R : Rows) {
        TrecNbx4SymbolPureLyricData Written = R;
        const QString T = Written.ToABCText();
        ASSERT_TRUE(T.startsWith(u'{')) << T.toStdString();
        const auto Items = ReadItems(T);
        ASSERT_EQ(Items.size(), 1u) << R.Text.toStdString() << " -> " << T.toStdString();
        TrecNbx4SymbolPureLyricData A = R, B = Items[0].Text.Data;
        A.CheckUnderlineArray();
        B.CheckUnderlineArray();
        EXPECT_EQ(A, B) << R.Text.toStdString() << " -> " << T.toStdString();
        EXPECT_EQ(B.ToABCText(), T); // a second round changes nothing
    }
    // A backslash that starts no escape stays a character of the text, as before.
    const auto Plain = ReadItems(Q(u"{a\\q_}"));
    ASSERT_EQ(Plain.size(), 1u);
    EXPECT_EQ(Plain[0].Text.Data.Text, Q(u"a\\q"));
}

// ---- The syllable's record ------------------------------------------------------------------------

TEST_F(SectionLyricsTest, AddBiaoDian)
{
    struct Row
    {
        const char16_t *Text;
        int32_t Type;
        bool bResult;
        const char16_t *After;
    };
    const Row Rows[] = {
        {u"sky", 4, true, u"sky,"},
        {u"sky,", 1, true, u"sky，"},
        {u"sky，", 0, true, u"sky"},
        {u"sky", 0, false, u"sky"},
        {u"sky?", 5, false, u"sky?"},
        {u"sky!", 2, true, u"sky。"},
    };
    for (const Row &R : Rows) {
        TrecNbx4SymbolPureLyricData D = Data(R.Text, 0, 1);
        EXPECT_EQ(D.AddBiaoDian(R.Type, true), R.bResult) << Q(R.Text).toStdString();
        EXPECT_EQ(D.Text, Q(R.Text));
        EXPECT_EQ(D.AddBiaoDian(R.Type, false), R.bResult) << Q(R.Text).toStdString();
        EXPECT_EQ(D.Text, Q(R.After));
    }
    // The count array keeps one entry per unit: an added mark comes with a 0, a removed one goes.
    TrecNbx4SymbolPureLyricData D = Data(u"字", 0, 1, {2});
    ASSERT_TRUE(D.AddBiaoDian(1, false));
    EXPECT_EQ(D.TextUnderlineCountArray, std::vector<int32_t>({2, 0}));
    EXPECT_EQ(D.ToABCText(), QStringLiteral("{字__，}"));
    ASSERT_TRUE(D.AddBiaoDian(0, false));
    EXPECT_EQ(D.TextUnderlineCountArray, std::vector<int32_t>({2}));
    EXPECT_EQ(D.GetUnderlineMaxCount(), 2);
}

TEST_F(SectionLyricsTest, RecordOperations)
{
    TrecNbx4SymbolPureLyricData D = Data(u"《字》", 1, 1);
    EXPECT_TRUE(D.PrefixIsLeftBiaoDian());
    EXPECT_TRUE(D.PostfixIsRightBiaoDian());
    EXPECT_EQ(D.GetLyricText(), QStringLiteral("字》"));
    EXPECT_FALSE(D.IsEnglishLyric());
    D.SetUnderlineCount(1);
    EXPECT_EQ(D.TextUnderlineCountArray, std::vector<int32_t>({0, 1, 1}));
    D.SetPrefixText(QStringLiteral("(("));
    EXPECT_EQ(D.Text, QStringLiteral("((字》"));
    EXPECT_EQ(D.TextCenteredRange, TRkRange::Create(2, 1));
    EXPECT_EQ(D.TextUnderlineCountArray, std::vector<int32_t>({0, 0, 1, 1}));

    const TrecNbx4SymbolPureLyricData A = Data(u"a", 0, 1, {1}), B = Data(u"bc", 0, 1);
    const TrecNbx4SymbolPureLyricData M = A.Merge(&B, -1);
    EXPECT_EQ(M.Text, QStringLiteral("abc"));
    EXPECT_EQ(M.TextCenteredRange, TRkRange::Create(0, 1));
    EXPECT_EQ(M.TextUnderlineCountArray, std::vector<int32_t>({1, 0, 0}));
    EXPECT_EQ(A.Merge(&B, 2).TextUnderlineCountArray, std::vector<int32_t>({2, 2, 2}));

    // An array out of step with the text is never read outside.
    TrecNbx4SymbolPureLyricData Short = Data(u"abc", 0, 1, {1});
    EXPECT_EQ(Short.GetUnderlineCount(2), 0);
    EXPECT_EQ(Short.GetUnderlineMaxCount(), 1);
    EXPECT_EQ(Short.TextUnderlineCountArray.size(), 3u);

    TrecNbx4LyricExtraData E;
    E.SetToDefault();
    EXPECT_EQ(E.ToABCText(true), QString());
    E.Scale = 0.8f;
    EXPECT_EQ(E.ToABCText(true), QStringLiteral("(True,Lyric,0.80,0)"));
}

} // namespace

} // namespace SectionLyricsTest_cpp
