#include "Nbx4.ABC.Buffer.h"
#include "Nbx4TextTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

namespace ABCBufferTest_cpp {

namespace {

// A body-symbol reader for tests: one digit is one symbol.
TNbx4ABCVoiceSymbolReader DigitReader()
{
    return [](const QString &AText, const TRkRange &ARange, int32_t &ALast) {
        ALast = -1;
        std::unique_ptr<TrecNbx4ABCParseInfo_SymbolHeader> Info;
        if (!ABC_Scan_RangeIsValid(AText, ARange) || !ABC_Scan_IsDigit(AText[ARange.StartIndex])) return Info;
        Info = std::make_unique<TrecNbx4ABCParseInfo_SymbolHeader>();
        Info->aType = pitNote;
        Info->ABCTextRange = TRkRange::Create(ARange.StartIndex, 1);
        ALast = ARange.StartIndex;
        return Info;
    };
}

TrecNbx4ABCSectionReaders VoiceReaders()
{
    TrecNbx4ABCSectionReaders Readers;
    Readers.VoiceSymbol = DigitReader();
    return Readers;
}

// The text of every symbol read into the voice section.
QStringList VoiceSymbols(const TNbx4ABCBuffer &B)
{
    QStringList L;
    for (const auto &Info : B.Section_Voice.Buffer) L << B.GetABCTextFromRange(Info->ABCTextRange);
    return L;
}

TEST(ABCBufferTest, EmptyText)
{
    TNbx4ABCBuffer B(QString(), VoiceReaders());
    EXPECT_EQ(B.GetABCLinesCount(), 0);
    EXPECT_TRUE(B.NoKeyWord());
    EXPECT_TRUE(B.Section_Voice.BufferIsEmpty());
    for (int32_t s = astOptions; s <= astPage; ++s) {
        EXPECT_FALSE(B.GetSectionLineIndexRange(static_cast<TNbx4ABCSectionType>(s)).IsValid());
        EXPECT_FALSE(B.GetSectionABCTextRange(static_cast<TNbx4ABCSectionType>(s)).IsValid());
    }
    EXPECT_EQ(B.GetLineIndexFromPos(0), -1);
    EXPECT_EQ(B.GetABCTextOfLine(0), QString());
    EXPECT_TRUE(B.LineIsEmpyOrComment(0));
}

TEST(ABCBufferTest, LineFeedsAreRemovedAndLinesKeepTheirBreaks)
{
    TNbx4ABCBuffer B(QStringLiteral("// head\r\n.Voice\r\n1 /* c */ 2\r\n\r\n"));
    EXPECT_EQ(B.GetABCText(), QStringLiteral("// head\r.Voice\r1 /* c */ 2\r\r"));
    EXPECT_EQ(B.LineRangeArray, (std::vector<TRkRange> {R(0, 8), R(8, 7), R(15, 12), R(27, 1)}));
    EXPECT_EQ(B.GetABCTextOfLine(1), QStringLiteral(".Voice\r"));
    EXPECT_EQ(B.GetLineIndexFromPos(15), 2);
    EXPECT_EQ(B.GetLineIndexFromPos(27), 3);
    EXPECT_EQ(B.GetLineIndexFromPos(28), 4); // after the final break: the empty line that follows
    EXPECT_TRUE(B.LineWithCommnet(0));
    EXPECT_FALSE(B.LineWithNonCommnet(0));
    EXPECT_TRUE(B.LineIsNonEmpy(0));
    EXPECT_TRUE(B.LineWithCommnet(2));
    EXPECT_TRUE(B.LineWithNonCommnet(2));
    EXPECT_FALSE(B.LineIsNonEmpy(3));
    EXPECT_EQ(B.NonCommentRangesArrayArray[2], (std::vector<TRkRange> {R(15, 1), R(25, 1)}));
}

TEST(ABCBufferTest, SectionNameLines)
{
    struct Case
    {
        const char16_t *Line;
        TNbx4ABCLineType Type;
        const char16_t *Name; // nullptr: no name range
    };
    const Case Cases[] = {
        {u".Voice", altSectionVoice_Start, u".Voice"},
        {u".voice", altSectionVoice_Start, u".voice"},
        {u"  .Words // the lyrics", altSectionLyrics_Start, u".Words"},
        {u"/* x */ .Page", altSectionPage_Start, u".Page"},
        {u".Attachments", altSectionAttachments_Start, u".Attachments"},
        {u".Voices", altSectionUnknown_Start, nullptr},
        {u".Voice2", altSectionUnknown_Start, nullptr},
        {u".Voice 1 2", altSectionNone, nullptr}, // the first text outside comments holds a blank
        {u".", altSectionNone, nullptr},
        {u".Vo_ice", altSectionNone, nullptr},
        {u"// .Voice", altEmptyOrComment, nullptr},
        {u"   ", altEmptyOrComment, nullptr},
    };
    for (const Case &X : Cases) {
        const QString T = Doc({X.Line});
        SCOPED_TRACE(T.toStdString());
        TNbx4ABCBuffer B(T);
        TRkRange Name;
        EXPECT_EQ(B.GetLineTypeFromSectionName(0, Name), X.Type);
        EXPECT_EQ(B.GetABCTextFromRange(Name), X.Name ? QString::fromUtf16(X.Name) : QString());
    }
}

TEST(ABCBufferTest, LineTypesInPasses)
{
    TNbx4ABCBuffer B(Doc({
                         u"// header",
                         u"V:1 2", // before any section: by prefix
                         u"x y",
                         u".Options",
                         u"Digit = 1",
                         u".Voice",
                         u"1 2",
                         u"",
                         u"V:3",
                         u"4",
                         u"V:5",
                         u".Words",
                         u"a b",
                         u".Other",
                         u"z",
                         u".Attachments",
                         u"Text@1(0,0) = Lyric, a",
                     }),
        VoiceReaders());
    const std::vector<TNbx4ABCLineType> Expected = {
        altEmptyOrComment,
        altSectionNone_PrefixVoice_Start,
        altSectionNone_PrefixNone,
        altSectionOptions_Start,
        altSectionOptions_Continue, // no option reader: not an item
        altSectionVoice_Start,
        altSectionVoice_Continue,
        altEmptyOrComment,
        altSectionVoice_Prefix_Start,
        altSectionVoice_Prefix_Continue,
        altSectionVoice_Prefix_Start, // every prefixed line starts anew
        altSectionLyrics_Start,
        altSectionLyrics_Continue, // no verse-prefix reader
        altSectionUnknown_Start,
        altSectionUnknown_Continue,
        altSectionAttachments_Start,
        altSectionAttachments_Continue,
    };
    EXPECT_EQ(B.LineTypeArray, Expected);
    EXPECT_FALSE(B.NoKeyWord());
    EXPECT_EQ(TNbx4ABCBuffer::GetLineTypeFromLinePrefixType(jlptLyrics), altSectionNone_LyricsPrefix_Start);
    TRkRange Prefix;
    EXPECT_EQ(B.GetLineTypeFromPrefix(8, Prefix), jlptVoice);
    EXPECT_EQ(B.GetABCTextFromRange(Prefix), QStringLiteral("V:"));
    EXPECT_EQ(B.GetLineTypeFromPrefix(9, Prefix), jlptNone);
    EXPECT_FALSE(Prefix.IsValid());
}

TEST(ABCBufferTest, SectionLineRanges)
{
    TNbx4ABCBuffer B(Doc({
        u"1", // 0: before any section
        u".Title", // 1
        u"", // 2: a blank line does not end the section
        u"Title = x", // 3
        u".Unknown", // 4: an unknown section ends it
        u"y", // 5
        u".Page", // 6
        u"Memo@1,0,0 = a" // 7
    }));
    EXPECT_EQ(B.GetLineIndexRange_SectionTitle(), R(1, 3));
    EXPECT_EQ(B.GetLineIndexRange_SectionPage(), R(6, 2));
    EXPECT_FALSE(B.GetLineIndexRange_SectionVoice().IsValid());
    EXPECT_FALSE(B.GetLineIndexRange_SectionOptions().IsValid());
    EXPECT_EQ(B.GetSectionLineIndexRange(astPage), R(6, 2));
    EXPECT_EQ(B.GetABCTextFromRange(B.Section_Title.ABCTextRange_SectionName), QStringLiteral(".Title"));
    // The section's whole range runs from its name to the end of its last item.
    EXPECT_EQ(B.GetABCTextFromRange(B.GetSectionABCTextRange(astTitle)), QStringLiteral(".Title\r\rTitle = x"));
    EXPECT_TRUE(TNbx4ABCBuffer(Doc({u".Voices", u"1"})).NoKeyWord()); // unknown names do not count
}

TEST(ABCBufferTest, RepeatedSections)
{
    // A repeated name with no other section between restarts the section; one that comes again
    // after another section is ignored.
    TNbx4ABCBuffer Later(Doc({u".Voice", u"1", u".Voice", u"2", u".Words", u"a"}), VoiceReaders());
    EXPECT_EQ(VoiceSymbols(Later), QStringList({"2"}));
    EXPECT_EQ(Later.GetLineIndexRange_SectionVoice(), R(2, 2));
    TNbx4ABCBuffer Earlier(Doc({u".Voice", u"1", u".Words", u"a", u".Voice", u"2"}), VoiceReaders());
    EXPECT_EQ(VoiceSymbols(Earlier), QStringList({"1"}));
    EXPECT_EQ(Earlier.GetLineIndexRange_SectionVoice(), R(0, 2));
}

TEST(ABCBufferTest, VoiceWords)
{
    struct Case
    {
        std::initializer_list<const char16_t *> Lines;
        QStringList Symbols;
    };
    const Case Cases[] = {
        {{u".Voice", u"1 2 3"}, {"1", "2", "3"}},
        {{u".Voice", u"123"}, {"1", "2", "3"}},
        {{u".Voice", u"1x2 3"}, {"1", "3"}}, // the rest of a word after a failure is skipped
        {{u".Voice", u"V:1 2"}, {"1", "2"}}, // a prefix glued to the first note
        {{u".Voice", u"V: 1 2"}, {"1", "2"}},
        {{u".Voice", u"v:12", u"3 V:4"}, {"1", "2", "3"}}, // "V:" only as a line prefix
        {{u".Voice", u"1 /* 2 */ 3 // 4", u"", u"5"}, {"1", "3", "5"}},
        {{u".Voice", u"1{2 3}4 5"}, {"1", "5"}}, // a brace group stays in its word
        {{u"1 2", u".Words", u"3"}, {}}, // melody lines before any section are not read
        {{u".Voice 1 2"}, {}},
    };
    for (const Case &X : Cases) {
        const QString T = Doc(X.Lines);
        SCOPED_TRACE(T.toStdString());
        EXPECT_EQ(VoiceSymbols(TNbx4ABCBuffer(T, VoiceReaders())), X.Symbols);
    }
}

TEST(ABCBufferTest, VoiceSectionRanges)
{
    const QString T = Doc({u".Voice", u"1 2", u"V:3 x", u"// end"});
    TNbx4ABCBuffer B(T, VoiceReaders());
    EXPECT_EQ(B.GetABCTextFromRange(B.Section_Voice.PrefixRange), QStringLiteral("V:"));
    EXPECT_EQ(B.Section_Voice.PrefixRange, R(11, 2));
    EXPECT_EQ(B.GetSectionABCTextRange(astVoice), R(0, 14)); // from the name to the last symbol
    EXPECT_EQ(B.Section_Voice.GetCount(), 3);
    EXPECT_EQ(B.GetLineIndexRange_SectionVoice(), R(0, 4));

    // Without a body-symbol reader the section is found but holds nothing.
    TNbx4ABCBuffer NoReader(T, TrecNbx4ABCSectionReaders());
    EXPECT_TRUE(NoReader.Section_Voice.BufferIsEmpty());
    EXPECT_EQ(NoReader.GetSectionABCTextRange(astVoice), R(0, 13)); // the name grown to the prefix

    // A symbol without a name line before it starts the whole range.
    TrecNbx4ABCParseInfo_Section_Voice S;
    S.AddItem(std::make_unique<TrecNbx4ABCParseInfo_SymbolHeader>()); // invalid: dropped
    EXPECT_TRUE(S.BufferIsEmpty());
}

TEST(ABCBufferTest, ItemSectionsThroughTheirReaders)
{
    QStringList Read;
    TrecNbx4ABCSectionReaders Readers;
    Readers.Fonts.IsItem = [](const QString &AText, const TRkRange &ARange) {
        return ABC_Scan_IndexOf(AText, ARange, QStringLiteral("=")) > 0;
    };
    Readers.Fonts.ParseAndAppend
        = [&Read](const QString &AText, const TRkRange &ARange, TrecNbx4ABCParseInfo_Section_Fonts &, int32_t &ALast) {
              Read << ABC_Scan_GetRangeText(AText, ARange);
              ALast = ARange.GetEndIndex();
              return true;
          };
    const QString T = Doc({u".Fonts", u"Lyric = SimSun, 3.5 // c", u"no item", u"", u"Title = Arial, 5", u".Voice"});
    TNbx4ABCBuffer B(T, Readers);
    EXPECT_EQ(Read, QStringList({"Lyric = SimSun, 3.5", "Title = Arial, 5"}));
    EXPECT_EQ(B.LineTypeArray[1], altSectionFonts_Item);
    EXPECT_EQ(B.LineTypeArray[2], altSectionFonts_Continue);
    EXPECT_EQ(B.LineTypeArray[4], altSectionFonts_Item);
    EXPECT_TRUE(B.LineIsFontItem(1));
    EXPECT_FALSE(B.LineIsFontItem(2));
    EXPECT_EQ(B.GetSectionABCTextRange(astFonts), TRkRange::Create2(0, T.indexOf(QStringLiteral("5\r"))));
    EXPECT_EQ(B.GetLineIndexRange_SectionFonts(), R(0, 5));
}

TEST(ABCBufferTest, EveryAttachmentsLineKeepsItsEntry)
{
    const QString T = Doc({u".Attachments", u"  junk /* c */ more  ", u"// only a comment", u"", u"Text@1(0,0) = a",
        u"bad line", u".Page"});
    // Without an attachment reader every line with text outside comments is an entry not understood.
    TrecNbx4ABCSectionReaders NoReader = TrecNbx4ABCSectionReaders::Default();
    NoReader.Attachments = {};
    TNbx4ABCBuffer B(T, NoReader);
    const auto &Buf = B.Section_Attachments.Buffer;
    ASSERT_EQ(Buf.size(), 3u);
    EXPECT_EQ(B.GetABCTextFromRange(Buf[0].ParseInfo.ABCTextRange), QStringLiteral("junk /* c */ more"));
    EXPECT_EQ(B.GetABCTextFromRange(Buf[1].ParseInfo.ABCTextRange), QStringLiteral("Text@1(0,0) = a"));
    EXPECT_EQ(Buf[2].LineIndex, 5);
    for (const auto &E : Buf) {
        EXPECT_FALSE(E.bUnderstood);
        EXPECT_FALSE(E.ParseInfo.IsValid());
    }
    EXPECT_EQ(
        B.GetSectionABCTextRange(astAttachments), TRkRange::Create2(0, T.indexOf(QStringLiteral("bad line")) + 7));

    // With a reader, understood lines and the others keep their order.
    TrecNbx4ABCSectionReaders Readers;
    Readers.Attachments.IsItem = [](const QString &AText, const TRkRange &ARange) {
        return ABC_Scan_MatchKeyword(AText, ARange, QStringLiteral("Text"), false, true);
    };
    Readers.Attachments.ParseAndAppend = [](const QString &AText, const TRkRange &ARange,
                                             TrecNbx4ABCParseInfo_Section_Attachments &ASection, int32_t &ALast) {
        TrecNbx4SectiontItemWithParseInfo_Attachments Item;
        Item.ParseInfo.aType = pitSectionItem_Attachments;
        Item.ParseInfo.ABCTextRange = ARange;
        Item.bUnderstood = true;
        ASection.AddItem(Item);
        ALast = ARange.GetEndIndex();
        return true;
    };
    TNbx4ABCBuffer WithReader(T, Readers);
    const auto &Buf2 = WithReader.Section_Attachments.Buffer;
    ASSERT_EQ(Buf2.size(), 3u);
    EXPECT_FALSE(Buf2[0].bUnderstood);
    EXPECT_TRUE(Buf2[1].bUnderstood);
    EXPECT_EQ(Buf2[1].LineIndex, 4);
    EXPECT_EQ(WithReader.LineTypeArray[4], altSectionAttachments_Item);
    EXPECT_FALSE(Buf2[2].bUnderstood);
}

// This program's attachment reader types each line from the entry it reads (one reading a line);
// the same readers behind other function objects type the lines first and read them again. Both
// must give the same types and entries, for items, lines that are no item, comments, a line that
// does not split, and the lines of a repeated section outside the section's range.
TEST(ABCBufferTest, AttachmentLinesReadOnceTypeAsReadTwice)
{
    const QString T = Doc({u".Attachments", u"Text@1,1(0.00,-2.50) = AttachText1, {cnn:Am}, {}, [U], $FF000000, True",
        u"Dynamic@2,1(0.50,2.00) = 10.00, False, False, False // c", u"Text@1,1(0,0) = NoSuchUsage, x",
        u"/* only a comment */", u"no equal sign", u"Brace@@1(-1.50,-0.50) = ZhiKuoHao, Right, 12.0, []", u".Page",
        u".Attachments", u"Dynamic@3,1(0.50,2.00) = 10.00, False, False, False", u"bad line"});
    const TNbx4ABCBuffer Once(T);
    TrecNbx4ABCSectionReaders Wrapped = TrecNbx4ABCSectionReaders::Default();
    Wrapped.Attachments.IsItem = [](const QString &AText, const TRkRange &ARange) {
        return ABC_SectionAttachments_IsItem(AText, ARange);
    };
    Wrapped.Attachments.ParseAndAppend = [](const QString &AText, const TRkRange &ARange,
                                             TrecNbx4ABCParseInfo_Section_Attachments &ASection, int32_t &ALast) {
        return ABC_SectionAttachments_ParseAndAppend(AText, ARange, ASection, ALast);
    };
    const TNbx4ABCBuffer Twice(T, Wrapped);

    EXPECT_EQ(Once.LineTypeArray, Twice.LineTypeArray);
    for (int32_t Line : {1, 2, 6, 9}) EXPECT_EQ(Once.LineTypeArray[Line], altSectionAttachments_Item) << Line;
    for (int32_t Line : {3, 5, 10}) EXPECT_EQ(Once.LineTypeArray[Line], altSectionAttachments_Continue) << Line;
    const auto &A = Once.Section_Attachments.Buffer, &B = Twice.Section_Attachments.Buffer;
    ASSERT_EQ(A.size(), 5u);
    ASSERT_EQ(A.size(), B.size());
    for (std::size_t i = 0; i < A.size(); ++i) {
        EXPECT_EQ(A[i].LineIndex, B[i].LineIndex) << i;
        EXPECT_EQ(A[i].bUnderstood, B[i].bUnderstood) << i;
        EXPECT_EQ(A[i].ParseInfo.aType, B[i].ParseInfo.aType) << i;
        EXPECT_EQ(A[i].ParseInfo.ABCTextRange, B[i].ParseInfo.ABCTextRange) << i;
        EXPECT_EQ(A[i].ParseInfo.TokenItems, B[i].ParseInfo.TokenItems) << i;
        EXPECT_EQ(A[i].Value.ToABCText(), B[i].Value.ToABCText()) << i;
    }
    EXPECT_EQ(Once.Section_Attachments.ABCTextRange_All, Twice.Section_Attachments.ABCTextRange_All);
    EXPECT_TRUE(A[0].bUnderstood);
    EXPECT_FALSE(A[2].bUnderstood); // an unknown font usage: split, but not read completely
    EXPECT_EQ(A[3].LineIndex, 5);
    EXPECT_FALSE(A[3].ParseInfo.IsValid()); // no "=": not split at all
}

// Lyrics readers for tests: a prefix is "W", one digit and ":"; a lyric is one character and the
// blanks after it. The verses are kept here, beside the section record.
struct FakeLyrics
{
    struct Verse
    {
        QString Prefix;
        QStringList Lyrics;
        std::vector<bool> LineBreaks;
    };
    std::vector<Verse> Verses;

    static bool ParsePrefix(const QString &AText, const TRkRange &ARange, int32_t &ALast)
    {
        ALast = -1;
        if (ARange.Length < 3 || AText[ARange.StartIndex] != u'W' || !ABC_Scan_IsDigit(AText[ARange.StartIndex + 1])
            || AText[ARange.StartIndex + 2] != u':')
            return false;
        ALast = ARange.StartIndex + 2;
        return true;
    }

    TrecNbx4ABCSectionReaders Readers()
    {
        TrecNbx4ABCSectionReaders R;
        R.Lyrics.ParseVersePrefix = &FakeLyrics::ParsePrefix;
        R.Lyrics.OpenVerse = [this](TrecNbx4ABCParseInfo_Section_Lyrics &, const QString &AText, const TRkRange &ARange,
                                 int32_t &ALast) {
            if (!ParsePrefix(AText, ARange, ALast)) return false;
            Verses.push_back({AText.mid(ARange.StartIndex, 3), {}, {}});
            return true;
        };
        R.Lyrics.OpenDefaultVerse = [this](TrecNbx4ABCParseInfo_Section_Lyrics &, int32_t) {
            Verses.push_back({QStringLiteral("<default>"), {}, {}});
        };
        R.Lyrics.ReadLyric = [this](TrecNbx4ABCParseInfo_Section_Lyrics &, const QString &AText, const TRkRange &ARange,
                                 bool ALineBreakBefore, int32_t &ALast) {
            if (!ABC_Scan_RangeIsValid(AText, ARange) || AText[ARange.StartIndex] == u'!') return false;
            if (ALineBreakBefore)
                for (auto It = Verses.rbegin(); It != Verses.rend(); ++It)
                    if (!It->Lyrics.isEmpty()) {
                        It->LineBreaks.back() = true;
                        break;
                    }
            Verses.back().Lyrics << AText.mid(ARange.StartIndex, 1);
            Verses.back().LineBreaks.push_back(false);
            ALast = ARange.StartIndex;
            while (ALast < ARange.GetEndIndex() && ABC_Scan_IsBlankChar(AText[ALast + 1])) ++ALast;
            return true;
        };
        return R;
    }
};

TEST(ABCBufferTest, LyricsWalk)
{
    FakeLyrics F;
    const QString T = Doc({
        u"W1: a b", // 0: a verse before any section
        u".Words", // 1
        u"c ! d", // 2: continues verse 1; "!" stops the range
        u"W2:", // 3: a verse that starts empty
        u"// comment", // 4
        u"e /* x */ f", // 5
        u"W3:g", // 6
        u".Voice", // 7
        u"1", // 8
        u".Words", // 9: repeated after another section: its lines are lyric lines too
        u"W4: z", // 10
        u"y", // 11: continues verse 4
    });
    TNbx4ABCBuffer B(T, F.Readers());
    EXPECT_EQ(B.LineTypeArray[0], altSectionNone_LyricsPrefix_Start);
    EXPECT_EQ(B.LineTypeArray[2], altSectionLyrics_Continue);
    EXPECT_EQ(B.LineTypeArray[3], altSectionLyrics_Prefix_Start);
    EXPECT_EQ(B.LineTypeArray[5], altSectionLyrics_Prefix_Continue);
    EXPECT_TRUE(B.WithPrefix_Lyrics(6));

    ASSERT_EQ(F.Verses.size(), 4u);
    EXPECT_EQ(F.Verses[0].Prefix, QStringLiteral("W1:"));
    EXPECT_EQ(F.Verses[0].Lyrics, QStringList({"a", "b", "c"}));
    EXPECT_EQ(F.Verses[0].LineBreaks, (std::vector<bool> {false, true, true})); // "c" is followed by "e" on line 5
    EXPECT_EQ(F.Verses[1].Prefix, QStringLiteral("W2:"));
    EXPECT_EQ(F.Verses[1].Lyrics, QStringList({"e", "f"}));
    EXPECT_EQ(F.Verses[1].LineBreaks, (std::vector<bool> {false, true}));
    EXPECT_EQ(F.Verses[2].Lyrics, QStringList({"g"}));
    EXPECT_EQ(F.Verses[2].LineBreaks, (std::vector<bool> {true}));
    EXPECT_EQ(F.Verses[3].Prefix, QStringLiteral("W4:"));
    EXPECT_EQ(F.Verses[3].Lyrics, QStringList({"z", "y"}));

    // The section itself is the first block; the text the lyrics cover runs on to the last one.
    EXPECT_EQ(B.GetLineIndexRange_SectionLyrics(), R(1, 6));
    EXPECT_EQ(B.GetABCTextFromRange(B.Section_Lyrics.ABCTextRange_SectionName), QStringLiteral(".Words"));
    EXPECT_EQ(
        B.GetSectionABCTextRange(astWords), TRkRange::Create2(B.LineRangeArray[1].StartIndex, T.lastIndexOf(u'y')));
}

TEST(ABCBufferTest, LyricsStartWithTheDefaultVerse)
{
    FakeLyrics F;
    TNbx4ABCBuffer B(Doc({u".Words", u"a b", u"c", u"W2: d"}), F.Readers());
    ASSERT_EQ(F.Verses.size(), 2u);
    EXPECT_EQ(F.Verses[0].Prefix, QStringLiteral("<default>"));
    EXPECT_EQ(F.Verses[0].Lyrics, QStringList({"a", "b", "c"}));
    EXPECT_EQ(F.Verses[1].Lyrics, QStringList({"d"}));

    // Without lyrics readers the section is found, no line is a prefix line and nothing is read.
    TNbx4ABCBuffer NoReader(Doc({u".Words", u"W1: a"}), TrecNbx4ABCSectionReaders());
    EXPECT_EQ(NoReader.LineTypeArray[1], altSectionLyrics_Continue);
    EXPECT_EQ(NoReader.GetSectionABCTextRange(astWords), R(0, 6));
}

} // namespace

} // namespace ABCBufferTest_cpp
