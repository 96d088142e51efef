// Whole-document clean-ups: sections emptied (alone and for a template), the symbols that lie
// wholly off their pages deleted, and the melody rewrapped one score line to a text line without
// changing what the text reads as.

#include "Nbx4.Basic.Globals.h"
#include "Nbx4EditTestSupport.h"

namespace EditCleanupTest_cpp {

namespace {

const QString cSong = QStringLiteral(
    "// song\r.Options\rMainDigitSize = 5.0\r.Fonts\r.Title\rTitle = Song\rLinePos = 0, 0, 16, 20, 16, 16, 20\r"
    ".Voice\r1 2 3 4 |\r.Words\rW1: 一 二 三 四\r.Attachments\rText@1,2(0.00,-2.50) = Default, Hi\r"
    ".Page\rMemo@1,20.00,35.50 = 60.0, Memo1, AlignLeft, True, $FF000000, True, 第一行\r");

class EditCleanupTest : public Nbx4EditTest
{
protected:
    // The lines of a section, from its keyword up to the next keyword.
    QStringList SectionLines(const QString &AKeyword) const
    {
        const QStringList Lines = Text().split(u'\r');
        QStringList R;
        for (qsizetype i = Lines.indexOf(AKeyword); i >= 0 && i < Lines.size(); ++i) {
            if (!R.isEmpty() && Lines[i].startsWith(u'.')) break;
            R << Lines[i];
        }
        return R;
    }
    // Every basic symbol's text, in order.
    QStringList SymbolTexts() const
    {
        QStringList R;
        for (int32_t i = 0; i < Buffer->Basic_GetCount(); ++i) R << Buffer->GetABCTextFromBasicIndex(i);
        return R;
    }
};

} // namespace

TEST_F(EditCleanupTest, AClearedSectionKeepsItsKeywordAndWhatItMustKeep)
{
    struct Row
    {
        const char *Name;
        TNbx4ABCSectionType Section;
        QStringList Expected; // the section's lines after clearing
    };
    const Row Rows[] = {
        {"lyrics alone", astWords, {QStringLiteral(".Words"), QString()}},
        {"attachments", astAttachments, {QStringLiteral(".Attachments"), QString()}},
        {"voice keeps one Return", astVoice, {QStringLiteral(".Voice"), QStringLiteral(" $"), QString(), QString()}},
        {"title keeps its layout line",
            astTitle,
            {QStringLiteral(".Title"), QStringLiteral("LinePos = 0, 0, 16, 20, 16, 16, 20"), QString(), QString()}},
    };
    for (const Row &Case : Rows) {
        Load(cSong);
        TrecNbx4ABCTextReplaceItem R;
        ASSERT_TRUE(Buffer->CanClearSection(Case.Section, R)) << Case.Name;
        ASSERT_TRUE(Apply(R)) << Case.Name;
        EXPECT_EQ(SectionLines(ABC_SectionNames().at(Case.Section)), Case.Expected) << Case.Name;
        // Cleared, the section has nothing left to clear.
        EXPECT_FALSE(Buffer->CanClearSection(Case.Section, R)) << Case.Name;
    }
    // The three section commands' forms; a missing section gives nothing.
    Load(QStringLiteral("// song\r.Voice\r1 2\r"));
    TrecNbx4ABCTextReplaceItem R;
    EXPECT_FALSE(Buffer->CanClearSection_Lyric(R));
    EXPECT_FALSE(Buffer->CanClearSection_Attachments(R));
    EXPECT_FALSE(Buffer->CanClearSection_Page(R));
}

TEST_F(EditCleanupTest, ClearingForATemplateKeepsOptionsAndFonts)
{
    Load(cSong);
    TNbx4ABCTextReplaceItems Items;
    ASSERT_TRUE(Buffer->CanClearSections_ForMakeTemplate(Items));
    EXPECT_EQ(Items.size(), 5u);
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(SectionLines(QStringLiteral(".Options")), (QStringList {QStringLiteral(".Options"), QStringLiteral("MainDigitSize = 5.0")}));
    EXPECT_EQ(SectionLines(QStringLiteral(".Voice")), (QStringList {QStringLiteral(".Voice"), QStringLiteral(" $"), QString(), QString()}));
    EXPECT_EQ(SectionLines(QStringLiteral(".Page")), (QStringList {QStringLiteral(".Page"), QString(), QString()}));
    EXPECT_EQ(Buffer->GetNoteCount(), 0);
    EXPECT_EQ(Buffer->PageBuffer_GetCount(), 0);
    EXPECT_FALSE(Buffer->CanClearSections_ForMakeTemplate(Items));
}

// An attached text and a memo dragged wholly off the paper are deleted and counted; the same two
// across the paper's right edge stay.
TEST_F(EditCleanupTest, OnlySymbolsWhollyOffThePaperAreDeleted)
{
    const float W = Nbx4Globals().DocOptions.Param_Paper.Width;
    // The attached text's bounds in the score loaded.
    const auto TextBounds = [this] {
        for (int32_t i = 0; i < Buffer->Attach_GetCount(); ++i)
            if (Buffer->Attachments_GetPtr_FromAttachIndex(i)) return Buffer->Attach_GetSymbolBounds_RectAtPage(i).Rect;
        ADD_FAILURE() << "no attached text";
        return TGPRectF {};
    };
    const QString Memo = QStringLiteral("Memo@1,%1,35.50 = 60.0, Memo1, AlignLeft, True, $FF000000, True, 备注");
    const QString Text = QStringLiteral("Text@1,2(%1,-2.50) = Default, Hi");
    const auto Song = [&](float ATextX, float AMemoX) {
        return QStringLiteral("// song\r.Voice\r1 2 3 4 |\r.Attachments\r") + Text.arg(ATextX, 0, 'f', 2)
            + QStringLiteral("\r.Page\r") + Memo.arg(AMemoX, 0, 'f', 2) + u'\r';
    };
    // An offset counts in the score's own unit: one step of it moves the text this far on the page.
    Load(Song(0.0f, 0.0f));
    const TGPRectF Home = TextBounds();
    ASSERT_GT(Home.Width, 0.5f);
    Load(Song(10.0f, 0.0f));
    const float Unit = (TextBounds().X - Home.X) / 10.0f;
    ASSERT_GT(Unit, 0.1f);
    const float AcrossEdge = (W - Home.X - Home.Width / 2) / Unit;
    TNbx4ABCTextReplaceItems Items;
    int32_t Count = -1;

    Load(Song(AcrossEdge, W - 3.0f)); // the memo is about 6 mm wide
    EXPECT_FALSE(Buffer->CanCleanupOutOfPage_All(Items, Count));
    EXPECT_EQ(Count, 0);

    Load(Song(W + 20.0f, W + 5.0f));
    ASSERT_TRUE(Buffer->CanClearOutOfPage_Attachments(Items, Count));
    EXPECT_EQ(Count, 1);
    ASSERT_TRUE(Buffer->CanClearOutOfPage_Page(Items, Count));
    EXPECT_EQ(Count, 1);
    ASSERT_TRUE(Buffer->CanCleanupOutOfPage_All(Items, Count));
    EXPECT_EQ(Count, 2);
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Buffer->PageBuffer_GetCount(), 0);
    for (int32_t i = 0; i < Buffer->Attach_GetCount(); ++i) EXPECT_EQ(Buffer->Attachments_GetPtr_FromAttachIndex(i), nullptr);
    EXPECT_EQ(Buffer->GetNoteCount(), 4);
}

TEST_F(EditCleanupTest, RewrappingPutsEachScoreLineOnOneTextLine)
{
    // The first score line (up to its Return) over three text lines; the second begins on the
    // Return's text line.
    Load(QStringLiteral("// song\r.Voice\r1 2 \r3\r4 $ 5 6 7 1 |\r.Words\r"));
    ASSERT_EQ(Buffer->Line_GetCount(), 2);
    const QStringList Before = SymbolTexts();
    EXPECT_FALSE(Buffer->FormatABCText_SymbolABCTextIsAtABCLineEnd(0));
    EXPECT_TRUE(Buffer->FormatABCText_SymbolABCTextIsAtABCLineEnd(1));
    EXPECT_FALSE(Buffer->FormatABCText_SymbolABCTextIsAtABCLineEnd(4)); // the Return
    EXPECT_TRUE(Buffer->FormatABCText_SymbolABCTextIsAtABCLineEnd(Buffer->Basic_GetLast()));
    TNbx4ABCTextReplaceItems Items;
    ASSERT_TRUE(Buffer->FormatABCText_SectionVoice_Wrap(Items));
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(SectionLines(QStringLiteral(".Voice")),
        (QStringList {QStringLiteral(".Voice"), QStringLiteral("1 2 3 4 $"), QStringLiteral(" 5 6 7 1 |")}));
    EXPECT_EQ(SymbolTexts(), Before);
    // Wrapped, there is nothing more to do.
    EXPECT_FALSE(Buffer->FormatABCText_SectionVoice_Wrap(Items));

    // A comment inside a line keeps its line end: joining would put the notes after it into it.
    Load(QStringLiteral("// song\r.Voice\r1 2 // first\r3 4 |\r.Words\r"));
    EXPECT_FALSE(Buffer->FormatABCText_SectionVoice_Wrap(Items));
}

// A voice word runs to the next blank: a line break that is the only thing between two symbols
// becomes a blank, or the two would read as one ("1" + "2/4" as the meter "12/4", the volta text
// "1." + the note "3" as "1.3").
TEST_F(EditCleanupTest, RewrappingKeepsABlankWhereTheBreakWasTheOnlySeparator)
{
    for (const QString &AVoice : {QStringLiteral("1\r2/4 3 4 |"), QStringLiteral("1 2 |[1.\r3 4 :|")}) {
        Load(QStringLiteral("// song\r.Voice\r") + AVoice + QStringLiteral("\r.Words\r"));
        const QStringList Before = SymbolTexts();
        TNbx4ABCTextReplaceItems Items;
        ASSERT_TRUE(Buffer->FormatABCText_SectionVoice_Wrap(Items)) << AVoice.toStdString();
        ASSERT_TRUE(Apply(Items));
        QString Joined = AVoice;
        Joined.replace(u'\r', u' ');
        EXPECT_EQ(SectionLines(QStringLiteral(".Voice")).value(1), Joined);
        EXPECT_EQ(SymbolTexts(), Before) << AVoice.toStdString();
    }
}

} // namespace EditCleanupTest_cpp
