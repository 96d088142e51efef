/*
 * Checks font lines of ABC text from a single line up to a whole document. Single lines go through
 * ParseFontItem and back through ToABCText; a TNbx4ABCBuffer then sorts document lines by type and
 * gathers the font items into Section_Fonts. The fixture tests go on to UpdateFonts, which carries
 * those items into document fonts shared through Nbx4Globals, so what ran before matters. The edit
 * methods return replace items for the text the buffer was built from, and Apply carries them out
 * on a copy.
 */
#include "Nbx4.ABC.Buffer.h"
#include "Nbx4.ABC.SectionFonts.h"
#include "Nbx4FakeServices.h"
#include "Nbx4TextTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

namespace SectionFontsTest_cpp {

namespace {

// Offers the whole text as the range to parse. On failure ALast keeps the value the caller passed
// in, which is why callers preset it to -1.
bool Parse(const QString &AText, TrecNbx4ABCParseInfo_FontInfo &AItem, int32_t &ALast)
{
    return ParseFontItem(AText, TRkRange::Create(0, static_cast<int32_t>(AText.size())), AItem, ALast);
}

TEST(SectionFonts, FontLines)
{
    struct Row
    {
        const char16_t *Text;
        // Rows with false leave the later fields zero-initialised. The loop moves on before
        // reading them, so Family and ItemText may stay null.
        bool bOk;
        TNbx4FontUsage Usage;
        const char16_t *Family;
        float Size;
        // The style letters add up as bits: [BI] gives 1 + 2 = 3, [S] gives 8 and [us] gives 4 + 8
        // = 12.
        TGPFontStyle Style;
        const char16_t *ItemText; // the text of the item's range
    };
    // Keywords and style letters match in either case. Braces keep a comma inside the family name
    // and stay part of it, so {Arial, Bold} is one value. A size must be a number above zero.
    const Row Rows[] = {
        {u"Lyric = SimSun, 3.50", true, fuLyric, u"SimSun", 3.5f, 0, u"Lyric = SimSun, 3.50"},
        {u"Lyric = SimSun, 3.50, [BI]", true, fuLyric, u"SimSun", 3.5f, 3, u"Lyric = SimSun, 3.50, [BI]"},
        {u"lyric=SimSun,3", true, fuLyric, u"SimSun", 3.0f, 0, u"lyric=SimSun,3"},
        {u"Title = 宋体, 6.00, [us]", true, fuTitle, u"宋体", 6.0f, 12, u"Title = 宋体, 6.00, [us]"},
        {u"SubTitle2 = Times New Roman, 3.8", true, fuSubTitle2, u"Times New Roman", 3.8f, 0,
            u"SubTitle2 = Times New Roman, 3.8"},
        // A third value that is no style group is ignored, and so is everything after the third.
        {u"Memo1 = Arial, 3, bold", true, fuMemo1, u"Arial", 3.0f, 0, u"Memo1 = Arial, 3"},
        {u"Memo1 = Arial, 3, [BX]", true, fuMemo1, u"Arial", 3.0f, 0, u"Memo1 = Arial, 3"},
        {u"Memo1 = Arial, 3, [S], more, values", true, fuMemo1, u"Arial", 3.0f, 8, u"Memo1 = Arial, 3, [S]"},
        {u"FangZi = Arial, 2.8mm", true, fuFangZiText, u"Arial", 2.8f, 0, u"FangZi = Arial, 2.8"},
        {u"WaterMark = {Arial, Bold}, 3", true, fuWaterMark, u"{Arial, Bold}", 3.0f, 0,
            u"WaterMark = {Arial, Bold}, 3"},
        {u"Lyric = SimSun, 0", false},
        {u"Lyric = SimSun, -2", false},
        {u"Lyric = SimSun, big", false},
        {u"Lyric = SimSun", false},
        {u"Lyric = , 3", false},
        {u"Lyrics = SimSun, 3", false}, // whole keyword only
        {u"Lyric X = SimSun, 3", false},
        {u"Lyric SimSun, 3", false},
        {u"Sizes = Arial, 3", false},
    };
    for (const Row &R : Rows) {
        const QString Text = Q(R.Text);
        SCOPED_TRACE(Text.toStdString());
        TrecNbx4ABCParseInfo_FontInfo Item;
        int32_t Last = -1;
        // Stops at the first wrong row, since the checks below read an Item that is filled only on
        // success.
        ASSERT_EQ(Parse(Text, Item, Last), R.bOk);
        if (!R.bOk) {
            EXPECT_EQ(Last, -1);
            EXPECT_FALSE(Item.Header.IsValid());
            continue;
        }
        EXPECT_EQ(Item.Header.aType, pitFontInfo);
        EXPECT_EQ(Item.FontUsage, R.Usage);
        EXPECT_EQ(Item.FontInfo.FamilyName, Q(R.Family));
        EXPECT_FLOAT_EQ(Item.FontInfo.Size, R.Size);
        EXPECT_EQ(Item.FontInfo.Style, R.Style);
        // The range shows where the item stops: "2.8mm" ends after the 8, and an unusable third
        // value is left out together with the comma before it.
        EXPECT_EQ(ABC_Scan_GetRangeText(Text, Item.Header.ABCTextRange), Q(R.ItemText));
        EXPECT_EQ(Last, Item.Header.ABCTextRange.GetEndIndex());
    }
}

TEST(SectionFonts, TokensOfALine)
{
    const QString Text = QStringLiteral("  Lyric = SimSun, 3.50, [B]");
    TrecNbx4ABCParseInfo_FontInfo Item;
    int32_t Last = -1;
    // The range skips the two leading blanks: it starts at 2 and covers the other 25 of 27
    // characters.
    ASSERT_TRUE(ParseFontItem(Text, TRkRange::Create(2, static_cast<int32_t>(Text.size()) - 2), Item, Last));
    // Token positions count from the start of Text, not of the parsed range. Were they relative,
    // the usage token would start at 0 and read as two blanks and "Lyr".
    auto TokenText = [&](TNbx4ABCTokenType T) {
        return ABC_Scan_GetRangeText(Text, ABC_SymbolCommon_GetTokenRange(Item.Header.TokenItems, T));
    };
    EXPECT_EQ(TokenText(ttFontUsage), "Lyric");
    EXPECT_EQ(TokenText(ttString), "SimSun");
    EXPECT_EQ(TokenText(ttNumber), "3.50");
    EXPECT_EQ(TokenText(ttFontStyle), "[B]");
    EXPECT_EQ(Item.Header.ABCTextRange.StartIndex, 2);
}

TEST(SectionFonts, WrittenLinesReadBack)
{
    // These lines are already in the writer's own form: two decimals, capital style letters, and
    // no group for a regular font. Looser input such as "lyric=SimSun,3" would not come back
    // letter for letter.
    const char16_t *Texts[] = {
        u"Lyric = SimSun, 3.50",
        u"Title = 宋体, 6.00, [BIUS]",
        u"Intro = Arial, 3.00, [I]",
        u"PartName = 微软雅黑, 0.13",
    };
    for (const char16_t *T : Texts) {
        TrecNbx4ABCParseInfo_FontInfo Item;
        int32_t Last = -1;
        ASSERT_TRUE(Parse(Q(T), Item, Last));
        EXPECT_EQ(Item.ToABCText(), Q(T));
    }

    // Every default font written as a line reads back as the same font.
    TrecNbx4FontInfos Defaults;
    Defaults.SetToDefault_Init();
    for (int32_t U = fuDefault; U < Nbx4FontUsageCount; ++U) {
        TrecNbx4ABCParseInfo_FontInfo Item;
        Item.FontUsage = static_cast<TNbx4FontUsage>(U);
        // The writer keeps two decimals, so a default size that needs more could come back
        // changed.
        Item.FontInfo = Defaults.Value[U];
        TrecNbx4ABCParseInfo_FontInfo Back;
        int32_t Last = -1;
        ASSERT_TRUE(Parse(Item.ToABCText(), Back, Last)) << Item.ToABCText().toStdString();
        EXPECT_EQ(Back.FontUsage, Item.FontUsage);
        EXPECT_EQ(Back.FontInfo, Item.FontInfo);
    }
}

TEST(SectionFonts, StructureBufferReadsTheSection)
{
    const QString Text = Doc({
        u".Fonts",
        u"Lyric = SimSun, 3.50 // the lyrics",
        u"not a font line",
        u"",
        u"Title = 黑体, 6, [B]",
        u".Voice",
        u"Lyric = SimSun, 3.50",
    });
    TNbx4ABCBuffer B(Text);
    EXPECT_EQ(B.LineTypeArray[1], altSectionFonts_Item);
    // A line that does not parse still belongs to the section, but it adds no item, hence the
    // count of 2 below.
    EXPECT_EQ(B.LineTypeArray[2], altSectionFonts_Continue);
    EXPECT_EQ(B.LineTypeArray[3], altEmptyOrComment);
    EXPECT_EQ(B.LineTypeArray[4], altSectionFonts_Item);
    EXPECT_TRUE(B.LineIsFontItem(1));
    EXPECT_EQ(B.LineTypeArray[6], altSectionVoice_Continue); // a font line outside .Fonts is no item of it

    const TrecNbx4ABCParseInfo_Section_Fonts &S = B.Section_Fonts;
    ASSERT_EQ(S.GetCount(), 2);
    EXPECT_EQ(S.Buffer[0].FontUsage, fuLyric);
    // The item's range ends before the trailing comment, which lets an edit of the item leave the
    // comment alone.
    EXPECT_EQ(B.GetABCTextFromRange(S.Buffer[0].Header.ABCTextRange), "Lyric = SimSun, 3.50");
    EXPECT_EQ(S.Buffer[1].FontUsage, fuTitle);
    EXPECT_EQ(S.Buffer[1].FontInfo, TrecNbx4FontInfo::Create(Q(u"黑体"), FontStyleBold, 6.0f));
    EXPECT_EQ(S.ABCTextRange_Line, TRkRange::Create(0, 5));
    // This one counts characters and stops before the line break that leads to .Voice.
    EXPECT_EQ(B.GetABCTextFromRange(S.ABCTextRange_All),
        Q(u".Fonts\rLyric = SimSun, 3.50 // the lyrics\rnot a font line\r\rTitle = 黑体, 6, [B]"));
}

class SectionFontsUpdate : public Nbx4FakeServicesTest
{
protected:
    const TrecNbx4FontInfo &Default(TNbx4FontUsage AUsage) const { return Nbx4Globals().DefaultFontInfos[AUsage]; }
};

TEST_F(SectionFontsUpdate, LinesSetTheDocumentFontsAndMissingFamiliesAreListed)
{
    // The lower-case "simsun" also covers the document's "SimSun", so only NoSuchFont counts as
    // missing.
    Fakes.SetInstalledFamilies({QStringLiteral("simsun"), Q(u"宋体"), Q(u"楷体"), QStringLiteral("Arial")});
    TNbx4ABCBuffer B(Doc({
        u".Fonts", u"Lyric = SimSun, 4.00, [B]", u"Title = NoSuchFont, 7", u"Memo1 = 宋体, 3",
        u"Memo1 = Arial, 5", // a later line of a usage wins
        u"Memo2 = Arial, 5",
        u"Memo2 = NoSuchFont, 6", // and takes the usage back to its default when its family is missing
        u"SubTitle = 楷体_GB2312, 4.5", // the old name of a family becomes its present name
        u"Core = Arial, 3", // the music font is not a text font
    }));
    // Reading filters nothing: repeated usages, missing families and Core all become items.
    // UpdateFonts decides what to do with them.
    ASSERT_EQ(B.Section_Fonts.GetCount(), 8);

    // Drops whatever was recorded earlier, so the count below covers UpdateFonts alone.
    Fakes.ChangedFontUsages.clear();
    B.UpdateFonts();
    EXPECT_EQ(GetFontInfoOfUsage(fuLyric), TrecNbx4FontInfo::Create("SimSun", FontStyleBold, 4.0f));
    EXPECT_EQ(GetFontInfoOfUsage(fuTitle), Default(fuTitle));
    EXPECT_EQ(GetFontInfoOfUsage(fuMemo1), TrecNbx4FontInfo::Create("Arial", FontStyleRegular, 5.0f));
    EXPECT_EQ(GetFontInfoOfUsage(fuMemo2), Default(fuMemo2));
    EXPECT_EQ(GetFontInfoOfUsage(fuSubTitle), TrecNbx4FontInfo::Create(Q(u"楷体"), FontStyleRegular, 4.5f));
    // The Core line is skipped, so its entry stays an empty record.
    EXPECT_EQ(Nbx4Globals().DocFontInfos[fuCore], TrecNbx4FontInfo());

    ASSERT_EQ(B.FontsCheckInfoArray.size(), 2u);
    EXPECT_EQ(B.FontsCheckInfoArray[0].FontUsage, fuTitle);
    EXPECT_EQ(B.FontsCheckInfoArray[0].FamilyName, "NoSuchFont");
    EXPECT_EQ(B.FontsCheckInfoArray[1].FontUsage, fuMemo2);
    // The opened fonts hear of every change: the reset of all text usages, then each line applied.
    EXPECT_EQ(Fakes.ChangedFontUsages.size(), size_t(Nbx4FontUsageCount - 1 + 7));

    // The fonts of one document do not survive into the next.
    TNbx4ABCBuffer Next(Doc({u".Fonts", u"Text = Arial, 9"}));
    // The document fonts are shared, so Lyric still holds the first document's font until this
    // call resets it.
    Next.UpdateFonts();
    EXPECT_EQ(GetFontInfoOfUsage(fuLyric), Default(fuLyric));
    EXPECT_EQ(GetFontInfoOfUsage(fuText), TrecNbx4FontInfo::Create("Arial", FontStyleRegular, 9.0f));
    EXPECT_TRUE(Next.FontsCheckInfoArray.empty());
}

TEST_F(SectionFontsUpdate, DocumentKeepsTheFamilyNamesItAsksFor)
{
    // Every family counts as installed: a Windows name stays as written, to be substituted only
    // when the font is opened.
    TNbx4ABCBuffer B(Doc({u".Fonts", u"Lyric = 宋体, 3.5"}));
    B.UpdateFonts();
    EXPECT_EQ(GetFontInfoOfUsage(fuLyric).FamilyName, Q(u"宋体"));
    TrecNbx4ABCParseInfo_FontInfo Item;
    Item.FontUsage = fuLyric;
    Item.FontInfo = GetFontInfoOfUsage(fuLyric);
    // Only the number format changes, from 3.5 to 3.50.
    EXPECT_EQ(Item.ToABCText(), Q(u"Lyric = 宋体, 3.50"));
}

// Works on a copy, so the caller's text stays valid for another edit. AText must be the text the
// buffer was built from, as the items hold positions in it.
QString Apply(const QString &AText, const TNbx4ABCTextReplaceItems &AItems)
{
    QString T = AText;
    EXPECT_TRUE(ABC_Text_ApplyReplaceItems(T, AItems));
    return T;
}

TEST_F(SectionFontsUpdate, EditItemReplacesTheFirstLineOfItsUsage)
{
    const QString Text = Doc({u".Fonts", u"Lyric = A, 3 // keep", u"Lyric = B, 4", u"", u".Voice", u"1 $"});
    TNbx4ABCBuffer B(Text);
    TrecNbx4ABCParseInfo_FontInfo Item;
    Item.FontUsage = fuLyric;
    Item.FontInfo = TrecNbx4FontInfo::Create("C", FontStyleItalic, 5.0f);
    // Only the first Lyric line changes, and its comment survives because it lies outside the
    // item's range.
    EXPECT_EQ(Apply(Text, {B.SectionFonts_EditItem(Item)}),
        Doc({u".Fonts", u"Lyric = C, 5.00, [I] // keep", u"Lyric = B, 4", u"", u".Voice", u"1 $"}));

    Item.FontUsage = fuMemo3;
    // The buffer still describes the unedited Text, so the earlier Lyric edit does not show here.
    // With no Memo3 line to replace, the new one goes after the last font line and before the
    // blank line.
    EXPECT_EQ(Apply(Text, {B.SectionFonts_EditItem(Item)}),
        Doc({u".Fonts", u"Lyric = A, 3 // keep", u"Lyric = B, 4", u"Memo3 = C, 5.00, [I]", u"", u".Voice", u"1 $"}));
}

TEST_F(SectionFontsUpdate, TitleBlockFontsAreWrittenInOneEdit)
{
    // The lines are written from the document fonts, so the change must come before the update.
    // The other six usages still hold their defaults.
    SetFontInfoOfUsage(fuTitle, QStringLiteral("Big"), FontStyleBold, 8.0f);
    const QString Text = Doc({u".Fonts", u"Title = Small, 5", u".Voice", u"1 $"});
    TNbx4ABCBuffer B(Text);
    TNbx4ABCTextReplaceItems Items;
    B.SectionFonts_UpdateAllTitleBlockFonts(Items);
    const QString Result = Apply(Text, Items);
    // Title is replaced where it stands and the six missing usages follow it.
    EXPECT_EQ(Result,
        Doc({u".Fonts", u"Title = Big, 8.00, [B]", u"Intro = Arial, 3.00, [I]", u"SubTitle = 仿宋, 4.00",
            u"SubTitle2 = 仿宋, 3.80", u"KeyAndMeters = 微软雅黑, 3.50", u"WordsByAndMusicBy = 楷体, 4.00",
            u"Expression = 微软雅黑, 3.50", u".Voice", u"1 $"}));

    // Without a .Fonts section, the section is added once with all seven lines.
    const QString NoFonts = Doc({u".Voice", u"1 $"});
    TNbx4ABCBuffer B2(NoFonts);
    // Items still holds the edits made for Text, which do not fit NoFonts, so the call has to
    // start the list afresh.
    B2.SectionFonts_UpdateAllTitleBlockFonts(Items);
    const QString Added = Apply(NoFonts, Items);
    // Seven usages each find no section, yet the header may be written just once.
    EXPECT_EQ(Added.count(QStringLiteral(".Fonts")), 1);
    TNbx4ABCBuffer Back(Added);
    EXPECT_EQ(Back.Section_Fonts.GetCount(), 7);
}

} // namespace

} // namespace SectionFontsTest_cpp
