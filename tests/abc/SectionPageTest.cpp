// The .Page section: memo and special-title lines read into their records, written back, and
// collected by the structure buffer.

#include "Nbx4.ABC.Buffer.h"
#include "Nbx4.ABC.SectionPage.h"
#include "Nbx4.ABC.TextReplace.h"
#include "Nbx4TestGlobals.h"
#include "Nbx4TextTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

namespace SectionPageTest_cpp {

namespace {

// The range runs from 0 over the whole string, so ranges stored in AItem index straight into
// ALine. The last position is dropped.
bool ReadLine(const QString &ALine, TrecNbx4SectiontItemWithParseInfo_Page &AItem)
{
    int32_t Last = -1;
    return ABC_SectionPage_ParseItem(ALine, TRkRange::Create(0, int32_t(ALine.size())), AItem, Last);
}

// The colour a memo is expected to get when its line names none. It comes from the current
// application options, so the test fetches it at run time instead of using a constant.
TGPColor PageForeground()
{
    return Nbx4Globals().AppOptions.Page.Color.NonHighlightedMode_GetColor_ForeGnd();
}

class SectionPage : public Nbx4GlobalsTest
{
};

TEST_F(SectionPage, MemoLines)
{
    constexpr TGPColor Own = 0xFF112233u;
    const TGPColor Fore = PageForeground();
    // The two colours must differ, or the rows could not tell a colour read from the line from the
    // default one.
    ASSERT_NE(Fore, Own);
    struct Row
    {
        const char16_t *Line;
        bool bOk;
        // Zero-based index, one less than the page number in the line: 2 gives 1, and 0 gives -1,
        // which the reader accepts.
        int32_t Page;
        const char16_t *Text;
        TGPColor Color;
        // True unless the line says otherwise. After a colour, the next value counts as this flag
        // if it reads as a Boolean and more text follows; "1a" is no Boolean, so "1a, b" stays
        // whole as the text.
        bool bAuto;
    } Rows[] = {
        // Five values: the fifth is the text; colour and auto colour keep their defaults.
        {u"Memo@1,20,30.5 = 60, Memo1, AlignLeft, True, 你好", true, 0, u"你好", Fore, true},
        // Six with a colour: the sixth is the text.
        {u"Memo@2,0,0 = 0, Memo2, AlignCenter, False, $FF112233, 文字", true, 1, u"文字", Own, true},
        // Seven with a Boolean after the colour: the seventh is the text.
        {u"Memo@2,0,0 = 0, Memo2, AlignCenter, 0, $FF112233, False, 文字", true, 1, u"文字", Own, false},
        // Seven whose sixth is no Boolean: the text starts at the sixth.
        {u"Memo@2,0,0 = 0, Memo2, AlignCenter, 0, $FF112233, 1a, b", true, 1, u"1a, b", Own, true},
        // A text with commas stays whole, braces and all.
        {u"Memo@1,0,0 = 0, Memo1, AlignRight, 1, a, b, {c, d}", true, 0, u"a, b, {c, d}", Fore, true},
        // A fifth value that reads as a colour leaves no text.
        {u"Memo@1,0,0 = 0, Memo1, AlignLeft, True, $FF000000", false, 0, u"", Fore, true},
        // Page 0 in the text: index -1.
        {u"Memo@0,1,2 = 0, Memo1, AlignLeft, True, x", true, -1, u"x", Fore, true},
        // Keywords in any letter case.
        {u"memo@1,0,0 = 0, memo4, alignleft, TRUE, x", true, 0, u"x", Fore, true},
        // A blank between the keyword and the position.
        {u"Memo @1,0,0 = 0, Memo1, AlignLeft, True, x", false, 0, u"", Fore, true},
        {u"Memo@1,0 = 0, Memo1, AlignLeft, True, x", false, 0, u"", Fore, true},
        {u"Memo@1,0,a = 0, Memo1, AlignLeft, True, x", false, 0, u"", Fore, true},
        {u"Memo@1,0,0 = 0, Memo1, AlignLeft, True", false, 0, u"", Fore, true},
        {u"Memo@1,0,0 = 0, Memo9, AlignLeft, True, x", false, 0, u"", Fore, true},
        {u"Memo@1,0,0 = 0, Memo1, Left, True, x", false, 0, u"", Fore, true},
        {u"Memo@1,0,0 = 0, Memo1, AlignLeft, yes, x", false, 0, u"", Fore, true},
        {u"Memo@1,0,0 = w, Memo1, AlignLeft, True, x", false, 0, u"", Fore, true},
        {u"Note@1,0,0 = 0, Memo1, AlignLeft, True, x", false, 0, u"", Fore, true},
    };
    for (const Row &R : Rows) {
        SCOPED_TRACE(Q(R.Line).toStdString());
        TrecNbx4SectiontItemWithParseInfo_Page Item;
        ASSERT_EQ(ReadLine(Q(R.Line), Item), R.bOk);
        // A refused line has to leave ParseInfo invalid. Nothing more is compared, so page, text
        // and colour have no effect in rows with bOk false.
        if (!R.bOk) {
            EXPECT_FALSE(Item.ParseInfo.IsValid());
            continue;
        }
        EXPECT_TRUE(Item.Value.IsMemo());
        EXPECT_EQ(Item.Value.Header.Location.PageIndex, R.Page);
        const TrecNbx4SymbolMemoPrivateOptions &O = Item.Value.Memo.PrivateOptions;
        EXPECT_EQ(O.ABCText, Q(R.Text));
        EXPECT_EQ(O.Color, R.Color);
        EXPECT_EQ(O.bAutoColor, R.bAuto);
        EXPECT_EQ(Item.ParseInfo.aType, pitSectionItem_Page);
        EXPECT_EQ(Item.ParseInfo.ABCTextRange, TRkRange::Create(0, int32_t(Q(R.Line).size())));
    }

    // One more line for the values the rows leave unchecked: position, width, font, alignment and
    // frame. AlignRight becomes matFar.
    TrecNbx4SectiontItemWithParseInfo_Page Item;
    ASSERT_TRUE(ReadLine(Q(u"Memo@1,20,30.5 = 60, Memo3, AlignRight, True, 你好"), Item));
    const TrecNbx4SymbolMemoPrivateOptions &O = Item.Value.Memo.PrivateOptions;
    EXPECT_FLOAT_EQ(Item.Value.Header.Location.PosAtPage.X, 20.0f);
    EXPECT_FLOAT_EQ(Item.Value.Header.Location.PosAtPage.Y, 30.5f);
    EXPECT_FLOAT_EQ(O.LayoutWidth, 60.0f);
    EXPECT_EQ(O.FontUsage, fuMemo3);
    EXPECT_EQ(O.Align, matFar);
    EXPECT_TRUE(O.bWithFrame);
}

TEST_F(SectionPage, TitleBlockLines)
{
    // The seven line positions. With the width, seven texts and the colour they make 1 + 7 + 7 + 1
    // = 16 values; the auto colour flag is an optional seventeenth.
    const QString Positions = QStringLiteral("0, 0, 16, 20, 16, 16, 20");
    struct Row
    {
        QString Line;
        bool bOk;
        bool bAuto;
    } Rows[] = {
        // Sixteen values: auto colour False (a default record says True).
        {u"TitleBlock@2,5,40 = 170, {}, {山村, 小调}, x, , , , , "_qs + Positions + u", $FF000000"_qs, true, false},
        {u"titleblock@2,5,40 = 170, {}, {山村, 小调}, x, , , , , "_qs + Positions + u", $FF000000, True"_qs, true,
            true},
        // A seventeenth value that is no Boolean is left alone.
        {u"TitleBlock@2,5,40 = 170, {}, {山村, 小调}, x, , , , , "_qs + Positions + u", $FF000000, ja"_qs, true, false},
        {u"TitleBlock@2,5,40 = 170, {}, {山村, 小调}, x, , , , , "_qs + Positions, false, false},
        {u"TitleBlock@2,5,40 = 170, {}, {山村, 小调}, x, , , , , 0, 0, 16, 20, 16, 16, a, $FF000000"_qs, false, false},
        {u"TitleBlock@2,5,40 = 170, {}, {山村, 小调}, x, , , , , "_qs + Positions + u", black"_qs, false, false},
    };
    for (const Row &R : Rows) {
        SCOPED_TRACE(R.Line.toStdString());
        TrecNbx4SectiontItemWithParseInfo_Page Item;
        ASSERT_EQ(ReadLine(R.Line, Item), R.bOk);
        if (!R.bOk) continue;
        ASSERT_TRUE(Item.Value.IsTitleBlock());
        const TrecNbx4SymbolTitleBlock &T = Item.Value.TitleBlock;
        // Sixteen values give False even though a new record starts with True, as the last check
        // of the test confirms. So the reader sets the flag itself when the value is missing.
        EXPECT_EQ(T.bAutoColor, R.bAuto);
        EXPECT_EQ(T.Color, 0xFF000000u);
        EXPECT_FLOAT_EQ(T.LayoutWidth, 170.0f);
        // The braces keep the comma inside one value; without them the values after it would move
        // one place on. Text() returns the title without the braces.
        EXPECT_EQ(T.TitleBuffer.Text(tbitTitle), u"山村, 小调"_qs);
        EXPECT_EQ(T.TitleBuffer.Text(tbitSubTitle), u"x"_qs);
        EXPECT_TRUE(T.TitleBuffer.Text(tbitIntro).isEmpty());
        EXPECT_FLOAT_EQ(T.TitleBuffer.LinePosArray[tbitSubTitle2], 20.0f);
        EXPECT_EQ(Item.Value.Header.Location.PageIndex, 1);
    }
    EXPECT_TRUE(TrecNbx4SymbolTitleBlock().bAutoColor);
}

// What a writer writes reads back as the same item.
TEST_F(SectionPage, ItemsReadBackAsWritten)
{
    TrecNbx4SectionItem_Page Memo;
    Memo.SetToDefaultForMemo();
    // Page index 1 is written as page 2. Positions are written with two decimals and the width
    // with one, so 12.25, 30.5 and 60.5 come back exactly.
    Memo.Header.InitializeToMemo(TrecNbx4PagePos::Create(1, TGPPointF {12.25f, 30.5f}));
    TrecNbx4SymbolMemoPrivateOptions &O = Memo.Memo.PrivateOptions;
    O.LayoutWidth = 60.5f;
    O.FontUsage = fuMemo3;
    O.Align = matCenter;
    O.bWithFrame = true;
    // An alpha that is not FF shows that the colour is written with all eight hex digits and not
    // just its RGB part.
    O.Color = 0x80FF0000u;
    O.bAutoColor = false;
    // The literal holds a backslash and an n, not a line break, which keeps the memo on one line.
    // The comma needs no braces because the text is the last value.
    O.SetABCText(u"第一行\\n第二行, 还有逗号"_qs);
    EXPECT_EQ(Memo.ToABCText(),
        u"Memo@2,12.25,30.50 = 60.5, Memo3, AlignCenter, True, $80FF0000, False, "
        u"第一行\\n第二行, 还有逗号"_qs);

    TrecNbx4SectionItem_Page Title;
    Title.SetToDefaultForMemo();
    Title.Header.InitializeToTitleBlock(TrecNbx4PagePos::Create(0, TGPPointF {0.0f, 45.0f}));
    // ABCTextArray holds the form used in the line, braces included, unlike the result of Text().
    Title.TitleBlock.TitleBuffer.ABCTextArray[tbitTitle] = u"{山村小调}"_qs;
    Title.TitleBlock.TitleBuffer.ABCTextArray[tbitWordsByAndMusicBy] = u"{甲乙, 丙丁}"_qs;
    // This text has a comma but no braces. The array comparison at the end of the test requires it
    // to come back as the same single entry.
    Title.TitleBlock.TitleBuffer.ABCTextArray[tbitExpression] = u"稍慢, 深情地"_qs;
    Title.TitleBlock.TitleBuffer.LinePosArray[tbitTitle] = 2.5f;
    Title.TitleBlock.LayoutWidth = 150.0f;

    for (const TrecNbx4SectionItem_Page &Written : {Memo, Title}) {
        SCOPED_TRACE(Written.ToABCText().toStdString());
        TrecNbx4SectiontItemWithParseInfo_Page Read;
        ASSERT_TRUE(ReadLine(Written.ToABCText(), Read));
        EXPECT_EQ(Read.Value.Header.aType, Written.Header.aType);
        EXPECT_EQ(Read.Value.Header.Location.PageIndex, Written.Header.Location.PageIndex);
        EXPECT_FLOAT_EQ(Read.Value.Header.Location.PosAtPage.X, Written.Header.Location.PosAtPage.X);
        EXPECT_FLOAT_EQ(Read.Value.Header.Location.PosAtPage.Y, Written.Header.Location.PosAtPage.Y);
        // Writing the parsed item again covers the fields not compared one by one, to the
        // precision of the line.
        EXPECT_EQ(Read.Value.ToABCText(), Written.ToABCText());
    }
    TrecNbx4SectiontItemWithParseInfo_Page Read;
    ASSERT_TRUE(ReadLine(Title.ToABCText(), Read));
    EXPECT_EQ(Read.Value.TitleBlock.TitleBuffer.ABCTextArray, Title.TitleBlock.TitleBuffer.ABCTextArray);
    ASSERT_TRUE(ReadLine(Memo.ToABCText(), Read));
    EXPECT_EQ(Read.Value.Memo.PrivateOptions.ABCText, O.ABCText);
    EXPECT_FALSE(Read.Value.Memo.PrivateOptions.bAutoColor);
}

// The structure buffer types the lines it reads as items, keeps the items in text order with their
// ranges and tokens, and leaves out what does not read.
TEST_F(SectionPage, SectionCollectsItsItems)
{
    const QString Memo = u"Memo@1,20,30 = 60, Memo1, AlignLeft, True, 你好, 世界"_qs;
    const QString Title
        = u"TitleBlock@2,0,40 = 170, {}, {山村}, , , , , , 0, 0, 16, 20, 16, 16, 20, $FF000000, True"_qs;
    const QString Text = Doc({u".Voice", u"1 2 3", u".Page", u"// page symbols", u"Memo@1,2 = broken"}) + Memo
        + u"  // a note\r"_qs + Title + u'\r';
    TNbx4ABCBuffer B(Text);
    const TrecNbx4ABCParseInfo_Section_Page &S = B.Section_Page;
    ASSERT_EQ(S.GetCount(), 2);
    EXPECT_TRUE(S.Buffer[0].Value.IsMemo());
    EXPECT_TRUE(S.Buffer[1].Value.IsTitleBlock());
    // The item range stops before the blanks and the trailing comment.
    EXPECT_EQ(B.GetABCTextFromRange(S.Buffer[0].ParseInfo.ABCTextRange), Memo);
    EXPECT_EQ(B.GetABCTextFromRange(S.Buffer[1].ParseInfo.ABCTextRange), Title);
    EXPECT_EQ(B.LineTypeArray[4], altSectionPage_Continue);
    EXPECT_EQ(B.LineTypeArray[5], altSectionPage_Item);
    EXPECT_EQ(B.LineTypeArray[6], altSectionPage_Item);
    // The section range ends with the last item and leaves out the CR after it.
    EXPECT_EQ(S.ABCTextRange_All.GetEndIndex(), S.Buffer[1].ParseInfo.ABCTextRange.GetEndIndex());

    // Header tokens: the whole header, the keyword and the position.
    const TNbx4ABCTokenInfoItemArray &T = S.Buffer[0].ParseInfo.TokenItems;
    // Token ranges refer to the whole document text, so the buffer turns them into strings. The
    // location token starts at the @, and the string token takes in the comma of the memo text.
    EXPECT_EQ(B.GetABCTextFromRange(ABC_SymbolCommon_GetTokenRange(T, ttSectionPageItemHeader)), u"Memo@1,20,30"_qs);
    EXPECT_EQ(B.GetABCTextFromRange(ABC_SymbolCommon_GetTokenRange(T, ttSectionItemName)), u"Memo"_qs);
    EXPECT_EQ(B.GetABCTextFromRange(ABC_SymbolCommon_GetTokenRange(T, ttPageLocation)), u"@1,20,30"_qs);
    EXPECT_EQ(B.GetABCTextFromRange(ABC_SymbolCommon_GetTokenRange(T, ttString)), u"你好, 世界"_qs);
}

// An added item is a line that reads back as the same item, with or without the section.
TEST_F(SectionPage, AddedItemReadsBack)
{
    TrecNbx4SectionItem_Page Item;
    Item.SetToDefaultForMemo();
    Item.Header.InitializeToMemo(TrecNbx4PagePos::Create(2, TGPPointF {10.0f, 20.0f}));
    Item.Memo.SetABCText(u"新的文本框"_qs);
    // Three starting points: no .Page section, one at the end of the text, and one followed by
    // .Words, where the new line has to go in before the next heading. The count goes from 0 to 1
    // in the first and from 1 to 2 in the others.
    for (const QString &Before : {Doc({u".Voice", u"1 2 3"}),
             Doc({u".Voice", u"1 2 3", u".Page", u"Memo@1,0,0 = 0, Memo1, AlignLeft, True, 旧的"}),
             // .Page in the middle of the text, a section right after it
             Doc({u".Voice", u"1 2 3", u".Page", u"Memo@1,0,0 = 0, Memo1, AlignLeft, True, 旧的", u".Words",
                 u"W1: 天 地 人"})}) {
        SCOPED_TRACE(Before.toStdString());
        TNbx4ABCBuffer B(Before);
        QString Text = Before;
        const int32_t Count = B.Section_Page.GetCount();
        // The new item arrives as a replacement and is applied to Text, a copy. B was built from
        // the text before it, so the checks below use it as the reference for the sections that
        // must not change.
        ABC_Text_ApplyReplaceItem(Text, B.SectionPage_AddItem(Item));
        TNbx4ABCBuffer After(Text);
        ASSERT_EQ(After.Section_Page.GetCount(), Count + 1);
        // The added item is expected last, after a memo that was there already.
        EXPECT_EQ(After.Section_Page.Buffer.back().Value.ToABCText(), Item.ToABCText());
        EXPECT_EQ(After.Section_Voice.GetCount(), B.Section_Voice.GetCount());
        // Has to stop on a difference because the loop indexes both buffers with the count from B.
        // The lyric counts show whether the insertion reached into the .Words section.
        ASSERT_EQ(After.Section_Lyrics.VerseBuffer.size(), B.Section_Lyrics.VerseBuffer.size());
        for (std::size_t i = 0; i < B.Section_Lyrics.VerseBuffer.size(); ++i)
            EXPECT_EQ(After.Section_Lyrics.VerseBuffer[i].LyricsArray.size(),
                B.Section_Lyrics.VerseBuffer[i].LyricsArray.size());
    }
}

} // namespace

} // namespace SectionPageTest_cpp
