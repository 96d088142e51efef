/*
 * Checks the buffer calls that turn an edit of a score text into replacement items. A test builds
 * a buffer from a text, asks it for an edit, applies the returned items to a copy of that text and
 * compares the result. Asking for an edit leaves the buffer as it was, so one buffer can serve
 * several edits of the same text. An edited text needs a new buffer before its sections can be
 * looked up, because positions belong to the text a buffer was built from.
 */
#include "Nbx4.ABC.Buffer.h"
#include "Nbx4.ABC.SectionOptions.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace SectionEditTest_cpp {

namespace {

// Score texts in these tests use CR line ends, as the program does internally.
QString Lines(std::initializer_list<const char *> ALines)
{
    // The last line gets a CR too, so texts without a final line break are spelled out by hand in
    // the tests.
    QString Text;
    for (const char *Line : ALines) Text += QString::fromUtf8(Line) + QChar(0x0D);
    return Text;
}

QString Apply(const QString &AText, const TrecNbx4ABCTextReplaceItem &AItem)
{
    // Works on a copy, so the caller's text still matches the buffer that made the item.
    QString Result = AText;
    ABC_Text_ApplyReplaceItems(Result, {AItem});
    return Result;
}

TEST(SectionEditTest, EmptyDocumentIsExact)
{
    const QString Expected = QStringLiteral(
        "// ************** NBX-ABC File Ver 1.0 (for Numbrix v5.30g) **************\r\n"
        "\r\n\r\n.Options\r\n\r\n\r\n.Fonts\r\n\r\n\r\n.Title\r\n"
        "Intro = \r\nTitle = \r\nSubTitle = \r\nSubTitle2 = \r\nKeyAndMeters = \r\nWordsByAndMusicBy = \r\n"
        "Expression = \r\n\r\n\r\n.Voice\r\n $ "
        "\r\n\r\n\r\n.Words\r\n\r\n\r\n.Attachments\r\n\r\n\r\n.Page\r\n\r\n\r\n");
    EXPECT_EQ(TNbx4ABCBuffer::CreateEmptyDoc(), Expected);

    TNbx4ABCBuffer Buffer(TNbx4ABCBuffer::CreateEmptyDoc());
    EXPECT_FALSE(Buffer.NoKeyWord());
    // The new document uses CR LF, and each pair counts as one line break. The break at the very
    // end does not open a further line.
    EXPECT_EQ(Buffer.GetABCLinesCount(), 32);
    for (auto S : {astOptions, astFonts, astTitle, astVoice, astWords, astAttachments, astPage})
        EXPECT_TRUE(Buffer.GetSectionLineIndexRange(S).IsNonEmpty()) << S;
    EXPECT_EQ(Buffer.GetSectionLineIndexRange(astVoice), TRkRange::Create(19, 4));
}

TEST(SectionEditTest, NextLineStartNeverChangesTheText)
{
    const QString Text = QStringLiteral("a\rbc");
    TNbx4ABCBuffer Buffer(Text);
    EXPECT_EQ(Buffer.GetNextLineStart(0), 2);
    EXPECT_EQ(Buffer.GetNextLineStart(1), 4);
    EXPECT_EQ(Buffer.GetNextLineStart(1), 4);
    EXPECT_EQ(Buffer.GetNextLineStart(2), -1);
    EXPECT_EQ(Buffer.GetABCText(), Text);
}

TEST(SectionEditTest, ItemsGoAfterTheSectionsLastNonEmptyLine)
{
    const QString Text = Lines({".Options", "A = 1", "", ".Voice", " $ ", ".Attachments", "// c", "x", "", ""});
    TNbx4ABCBuffer Buffer(Text);
    // NEW goes right after x, and the two blank lines stay behind it.
    EXPECT_EQ(Apply(Text, Buffer.SectionAttachments_AddItemText("NEW")),
        Lines({".Options", "A = 1", "", ".Voice", " $ ", ".Attachments", "// c", "x", "NEW", "", ""}));
    // An empty range means that no existing text is replaced, so the item is added as a new line.
    EXPECT_EQ(Apply(Text, Buffer.SectionItems_EditItem(astOptions, {"B = 2", TRkRange()})),
        Lines({".Options", "A = 1", "B = 2", "", ".Voice", " $ ", ".Attachments", "// c", "x", "", ""}));
    // A replacement of an existing item's text leaves the rest of its line alone.
    EXPECT_EQ(Apply(Text, Buffer.SectionItems_EditItem(astOptions, {"A = 7", TRkRange::Create(9, 5)})),
        Lines({".Options", "A = 7", "", ".Voice", " $ ", ".Attachments", "// c", "x", "", ""}));

    // The last line without a line break gets one before the new line.
    const QString NoBreak = QStringLiteral(".Attachments\rx");
    TNbx4ABCBuffer B2(NoBreak);
    EXPECT_EQ(Apply(NoBreak, B2.SectionAttachments_AddItemText("NEW")), QStringLiteral(".Attachments\rx\rNEW\r"));
}

// A page item is a line of its own wherever .Page stands: a section name right after it keeps its
// line, so the lyrics of a .Words section after .Page stay where they are.
TEST(SectionEditTest, PageItemIsALineOfItsOwn)
{
    const QString Text = Lines({".Voice", " $ ", ".Page", "Memo x", ".Words", "W1: a"});
    TNbx4ABCBuffer Buffer(Text);
    EXPECT_EQ(Apply(Text, Buffer.SectionPage_AddItemText("NEW")),
        Lines({".Voice", " $ ", ".Page", "Memo x", "NEW", ".Words", "W1: a"}));
    const QString Empty = Lines({".Page", ".Words", "W1: a"});
    TNbx4ABCBuffer EmptyPage(Empty);
    EXPECT_EQ(Apply(Empty, EmptyPage.SectionPage_AddItemText("NEW")), Lines({".Page", "NEW", ".Words", "W1: a"}));
    // At the end of the text, with and without a final line break.
    const QString Last = Lines({".Page", "Memo x"});
    TNbx4ABCBuffer AtEnd(Last);
    EXPECT_EQ(Apply(Last, AtEnd.SectionPage_AddItemText("NEW")), Lines({".Page", "Memo x", "NEW"}));
    const QString NoBreak = QStringLiteral(".Page\rMemo x");
    TNbx4ABCBuffer AtEndNoBreak(NoBreak);
    EXPECT_EQ(Apply(NoBreak, AtEndNoBreak.SectionPage_AddItemText("NEW")), Lines({".Page", "Memo x", "NEW"}));
}

TEST(SectionEditTest, MissingSectionIsAppendedOnceForSeveralItems)
{
    const QString Text = Lines({".Voice", " $ "});
    TNbx4ABCBuffer Buffer(Text);
    // Both lines have to come in one replacement item. Made separately, each would bring its own
    // .Fonts name.
    const auto List
        = Buffer.SectionItems_EditItems(astFonts, {{"fuTitle = a", TRkRange()}, {"fuLyric = b", TRkRange()}});
    ASSERT_EQ(List.size(), 1u);
    QString Result = Text;
    ABC_Text_ApplyReplaceItems(Result, List);
    EXPECT_EQ(Result, Lines({".Voice", " $ ", "", ".Fonts", "fuTitle = a", "fuLyric = b"}));
    TNbx4ABCBuffer Rebuilt(Result);
    // The blank line at index 2 belongs to the section before; .Fonts starts at 3 and has three
    // lines.
    EXPECT_EQ(Rebuilt.GetSectionLineIndexRange(astFonts), TRkRange::Create(3, 3));

    // The verse is added without a line break after it, unlike the font lines above.
    EXPECT_EQ(Apply(Text, Buffer.SectionLyrics_AppendLyricsVerse("W1: a")), Text + QStringLiteral("\r.Words\rW1: a"));
}

TEST(SectionEditTest, AppendSymbolAlwaysLandsInTheMelody)
{
    // Without any section name the symbol gets a .Voice section of its own.
    const QString Bare = QStringLiteral("1 2 3\r");
    TNbx4ABCBuffer Buffer(Bare);
    EXPECT_EQ(Apply(Bare, Buffer.SectionVoice_AppendSymbol("5")), QStringLiteral("1 2 3\r\r.Voice\r5 $\r\r"));

    const QString WithVoice = Lines({".Voice", "1 2 $", "", ".Words"});
    TNbx4ABCBuffer B2(WithVoice);
    ASSERT_FALSE(B2.Section_Voice.BufferIsEmpty()) << "the melody reads empty";
    // A symbol is added with a $ after it, but a lone $ gets no second one, as the next check
    // shows.
    EXPECT_EQ(Apply(WithVoice, B2.SectionVoice_AppendSymbol("5")), Lines({".Voice", "1 2 $", "5 $ ", "", ".Words"}));
    EXPECT_EQ(Apply(WithVoice, B2.SectionVoice_AppendSymbol("$")), Lines({".Voice", "1 2 $", "$", "", ".Words"}));
    EXPECT_EQ(B2.SectionVoice_GetInsertPosWhenBufferIsEmtpy(), -1);
    // ".Voice" and its CR take 7 characters and "1 2 $" takes 5, so 12 is the place just after the
    // last symbol.
    EXPECT_EQ(B2.SectionVoice_GetLastInsertPosWhenBufferIsNonEmtpy(), 12);
}

TEST(SectionEditTest, CleanUpsOfTheMelody)
{
    const QString Text = Lines({".Voice", "1 /* a */ 2", "  ", "3 $", "", ".Words"});
    TNbx4ABCBuffer Buffer(Text);
    TNbx4ABCTextReplaceItems Items;
    ASSERT_TRUE(Buffer.FormatSectionVoice_RemoveBlankLines(Items));
    QString Result = Text;
    ABC_Text_ApplyReplaceItems(Result, Items);
    // The blank last line of the section stays.
    EXPECT_EQ(Result, Lines({".Voice", "1 /* a */ 2", "3 $", "", ".Words"}));

    ASSERT_FALSE(Buffer.Section_Voice.BufferIsEmpty()) << "the melody reads empty";
    // The list is used again, yet the blank line is still there in the result below, so the call
    // does not add to the items of the first clean-up. Result starts from the original text again,
    // because the ranges refer to it.
    ASSERT_TRUE(Buffer.FormatSectionVoice_RemoveComment(Items));
    Result = Text;
    ABC_Text_ApplyReplaceItems(Result, Items);
    // The blanks on both sides of the comment remain, which leaves two between 1 and 2.
    EXPECT_EQ(Result, Lines({".Voice", "1  2", "  ", "3 $", "", ".Words"}));
}

} // namespace

namespace {

TEST(SectionEditTest, OptionLinesReplaceTheirTypeOrComeTogether)
{
    TrecNbx4ABCParseInfo_OptionItem Aw, Gap;
    Aw.Initialize(soitHorzSpacing_AW);
    Gap.Initialize(soitHorzSpacing_Gap);

    // No .Options section: both lines under one section name, so the section reads both.
    const QString Bare = Lines({".Voice", " $ "});
    TNbx4ABCBuffer Buffer(Bare);
    const auto List = Buffer.SectionOptions_EditItems({Aw, Gap});
    ASSERT_EQ(List.size(), 1u);
    QString Result = Bare;
    ABC_Text_ApplyReplaceItems(Result, List);
    TNbx4ABCBuffer Rebuilt(Result);
    ASSERT_EQ(Rebuilt.Section_Options.GetCount(), 2);
    EXPECT_EQ(Rebuilt.Section_Options.Buffer[0].ItemType, soitHorzSpacing_AW);
    EXPECT_EQ(Rebuilt.Section_Options.Buffer[1].ItemType, soitHorzSpacing_Gap);

    // Editing again replaces the line of the same type, keeping a comment after it.
    const QString WithComment = Result.replace(Aw.ToABCText(), Aw.ToABCText() + QStringLiteral(" // keep"));
    TNbx4ABCBuffer B2(WithComment);
    // The value is changed after WithComment was made, so from here on Aw.ToABCText() gives the
    // new line while B2 still holds the old one.
    Aw.Param_HorzSpacing_AW.RefAWCoef = 1.5f;
    const auto Item = B2.SectionOptions_EditItem(Aw);
    ASSERT_FALSE(Item.IsInvalid());
    QString Edited = Apply(WithComment, Item);
    EXPECT_TRUE(Edited.contains(Aw.ToABCText() + QStringLiteral(" // keep")));
    // Still two options: the line was replaced and not added a second time.
    EXPECT_EQ(TNbx4ABCBuffer(Edited).Section_Options.GetCount(), 2);
}

} // namespace

} // namespace SectionEditTest_cpp
