// Page symbol edits: moving a memo or a title block placed on a page (the line rewritten from its
// item), adding, changing and removing them by kind, the highlight forms, and the refusal to
// rewrite a line whose text the reader had to cut.

#include "Nbx4EditTestSupport.h"

namespace EditPageTest_cpp {

namespace {

// The page number in the text counts from one: "Memo@1" is read back as PageIndex 0. The tests
// that move or copy this memo compare the start of the rewritten line with text typed by hand, so
// the width, name and alignment here have to stay as the writer formats them, such as "60.0".
const QString MemoLine = QStringLiteral("Memo@1,20.00,35.50 = 60.0, Memo1, AlignLeft, True, $FF000000, True, 第一行");
// The cut-text test swaps the exact piece "{山村}" for a longer one. If this title text changes,
// that replacement finds nothing and the line stays short.
const QString TitleLine = QStringLiteral("TitleBlock@1,0.00,40.00 = 170.0, {}, {山村}, {}, {}, {}, {}, {}, 0.0, 0.0, 16.0, "
                                         "20.0, 16.0, 16.0, 20.0, $FF000000, True");

// Loads a score whose page lines are known and looks at the result from two sides: PageLines()
// gives the text as it stands after an edit, Item() the symbol as the reader parsed it. A page
// symbol's index follows the order of the lines, counted from zero.
class EditPageTest : public Nbx4EditTest
{
protected:
    // Lines are joined with '\r' by the caller, and the last one gets its '\r' here. The .Page
    // section comes last in the score.
    void LoadPage(const QString &APageLines)
    {
        Load(QStringLiteral("// song\r.Options\r.Title\r.Voice\r1 2 3\r.Page\r") + APageLines + u'\r');
    }
    // The non-empty lines of the .Page section.
    QStringList PageLines() const
    {
        const QStringList Lines = Text().split(u'\r');
        QStringList R;
        // Without a .Page line indexOf gives -1, so i starts at 0, the i > 0 test fails at once
        // and the list is empty. Otherwise reading starts on the line after the header and stops
        // at the next line that begins with a dot.
        for (qsizetype i = Lines.indexOf(QStringLiteral(".Page")) + 1; i > 0 && i < Lines.size() && !Lines[i].startsWith(u'.'); ++i)
            if (!Lines[i].trimmed().isEmpty()) R << Lines[i];
        return R;
    }
    // Returns a copy, so a value taken before an edit keeps its old content after Apply. A missing
    // item is reported by EXPECT_NE and replaced by a default one; ASSERT_NE cannot be used in a
    // function that returns a value.
    TrecNbx4SectionItem_Page Item(int32_t APageSymbol) const
    {
        const TrecNbx4SectionItem_Page *P = Buffer->GetSectionItemPtr_Page(APageSymbol);
        EXPECT_NE(P, nullptr);
        return P ? *P : TrecNbx4SectionItem_Page();
    }
    void Highlight(int32_t APageSymbol)
    {
        TrecNbx4Highlight H;
        H.InitializeToPage(APageSymbol);
        SetHighlight(H);
    }
};

} // namespace

TEST_F(EditPageTest, MovingRewritesTheLineWithTheNewPageAndPoint)
{
    LoadPage(MemoLine + u'\r' + TitleLine);
    ASSERT_EQ(Buffer->PageBuffer_GetCount(), 2);
    TrecNbx4ABCTextReplaceItem R;
    // To another page through the location form; the stored item keeps its place.
    ASSERT_TRUE(Buffer->CanChangePageSymbolLocation(0, TrecNbx4PagePos::Create(1, TGPPointF {30.0f, 12.25f}), R));
    // The Can... call only fills R with the text replacement; the buffer still holds the old page
    // until Apply.
    EXPECT_EQ(Item(0).Header.Location.PageIndex, 0);
    ASSERT_TRUE(Apply(R));
    // PageIndex 1 is written as page 2, and the point with two decimals: 12.25 stays 12.25 and 30
    // becomes 30.00.
    EXPECT_TRUE(PageLines()[0].startsWith(QStringLiteral("Memo@2,30.00,12.25 = 60.0, Memo1"))) << PageLines()[0].toStdString();
    EXPECT_EQ(PageLines()[1], TitleLine);
    // The keyboard's form does the same, for the title block too.
    ASSERT_TRUE(Buffer->CanChangePageSymbolPos(1, TrecNbx4PagePos::Create(0, TGPPointF {5.0f, 6.0f}), R));
    ASSERT_TRUE(Apply(R));
    EXPECT_TRUE(PageLines()[1].startsWith(QStringLiteral("TitleBlock@1,5.00,6.00 = 170.0, {}, {山村}")));
    // With two symbols, index 2 is the first one past the end.
    EXPECT_FALSE(Buffer->CanChangePageSymbolPos(2, TrecNbx4PagePos::Create(0, TGPPointF {}), R));
    EXPECT_FALSE(Buffer->CanChangePageSymbolPos(-1, TrecNbx4PagePos::Create(0, TGPPointF {}), R));
}

TEST_F(EditPageTest, MemoAndTitleBlockEditsTakeOnlyTheirKind)
{
    LoadPage(MemoLine + u'\r' + TitleLine);
    // Both values are copies, so the new memo text does not reach the buffer before an edit is
    // applied. Title stays as it was read, and the "title change" row shows that a change to an
    // equal value is still accepted.
    TrecNbx4SectionItem_Page Memo = Item(0);
    Memo.Memo.SetABCText(QStringLiteral("新的"));
    TrecNbx4SectionItem_Page Title = Item(1);
    struct Row
    {
        const char *Name;
        bool bTitleForm;
        TNbx4SymbolEditType EditType;
        int32_t Index;
        bool bTitleValue;
        bool bExpected;
    };
    // For a change or a removal three things must agree: the form called, the kind of the symbol
    // at Index and the kind of the value passed. An addition has no existing symbol to match, so
    // just the form and the value count.
    const Row Rows[] = {
        {"memo change", false, setChange, 0, false, true},
        {"memo remove", false, setRemove, 0, false, true},
        {"memo add ignores the index", false, setAdd, 99, false, true},
        {"memo form on a title block", false, setChange, 1, false, false},
        {"memo form with a title value", false, setChange, 0, true, false},
        {"memo add with a title value", false, setAdd, -1, true, false},
        {"memo bad index", false, setRemove, 2, false, false},
        {"title change", true, setChange, 1, true, true},
        {"title remove", true, setRemove, 1, true, true},
        {"title form on a memo", true, setRemove, 0, true, false},
        {"title form with a memo value", true, setChange, 1, false, false},
        {"title add", true, setAdd, -1, true, true},
    };
    // Nothing is applied inside the loop, so each row is judged against the same two lines, memo
    // at 0 and title block at 1.
    for (const Row &Case : Rows) {
        const TrecNbx4SectionItem_Page &V = Case.bTitleValue ? Title : Memo;
        TrecNbx4ABCTextReplaceItem R;
        const bool bResult = Case.bTitleForm ? Buffer->CanEditTitleBlockAsPageSymbol(Case.EditType, Case.Index, V, R)
                                             : Buffer->CanEditMemo(Case.EditType, Case.Index, V, R);
        EXPECT_EQ(bResult, Case.bExpected) << Case.Name;
    }
    // What they write: a change the value's line, a removal an empty line, an addition a new last line.
    TrecNbx4ABCTextReplaceItem R;
    ASSERT_TRUE(Buffer->CanEditMemo(setChange, 0, Memo, R));
    ASSERT_TRUE(Apply(R));
    EXPECT_EQ(PageLines(), (QStringList {Memo.ToABCText(), TitleLine}));
    ASSERT_TRUE(Buffer->CanEditTitleBlockAsPageSymbol(setAdd, -1, Title, R));
    ASSERT_TRUE(Apply(R));
    EXPECT_EQ(PageLines(), (QStringList {Memo.ToABCText(), TitleLine, Title.ToABCText()}));
    // The lines are now memo, old title block, new title block. Removing index 1 takes the old
    // one, and the added one moves from 2 to 1.
    ASSERT_TRUE(Buffer->CanEditTitleBlockAsPageSymbol(setRemove, 1, Title, R));
    ASSERT_TRUE(Apply(R));
    EXPECT_EQ(PageLines(), (QStringList {Memo.ToABCText(), Title.ToABCText()}));
    // The emptied line does not count as a symbol: three less one gives two.
    EXPECT_EQ(Buffer->PageBuffer_GetCount(), 2);
}

TEST_F(EditPageTest, AMemoIsAddedToAScoreWithoutPageSymbols)
{
    // This score has no .Page line at all, unlike the one LoadPage builds, so the addition cannot
    // rely on an existing section.
    Load(QStringLiteral("// song\r.Options\r.Title\r.Voice\r1 2 3\r"));
    ASSERT_EQ(Buffer->PageBuffer_GetCount(), 0);
    TrecNbx4SectionItem_Page Memo;
    Memo.SetToDefaultForMemo();
    Memo.Memo.SetABCText(QStringLiteral("你好"));
    TrecNbx4ABCTextReplaceItem R;
    ASSERT_TRUE(Buffer->CanEditMemo(setAdd, -1, Memo, R));
    ASSERT_TRUE(Apply(R));
    ASSERT_EQ(Buffer->PageBuffer_GetCount(), 1);
    EXPECT_TRUE(Buffer->PageBuffer_IsMemo(0));
}

TEST_F(EditPageTest, TheHighlightFormsRefuseAddingAndClearTheHighlightOnRemoval)
{
    LoadPage(MemoLine + u'\r' + TitleLine);
    const TrecNbx4SectionItem_Page Memo = Item(0);
    const TrecNbx4SectionItem_Page Title = Item(1);
    TrecNbx4ABCTextReplaceItem R;
    TrecNbx4Highlight NewHighlight;
    // Nothing highlighted.
    EXPECT_FALSE(Buffer->CanEditMemo_Highlight(setChange, Memo, R, NewHighlight));
    // From here the highlight supplies the index that the plain forms take as a parameter, and its
    // kind has to match the form in the same way.
    Highlight(0);
    EXPECT_FALSE(Buffer->CanEditMemo_Highlight(setAdd, Memo, R, NewHighlight));
    EXPECT_FALSE(Buffer->CanEditTitleBlockAsPageSymbol_Highlight(setChange, Title, R, NewHighlight));
    ASSERT_TRUE(Buffer->CanEditMemo_Highlight(setChange, Memo, R, NewHighlight));
    EXPECT_EQ(NewHighlight.PageSymbolIndex, 0);
    ASSERT_TRUE(Buffer->CanEditMemo_Highlight(setRemove, Memo, R, NewHighlight));
    // An index kept after the removal would point at the title block, which moves up from 1 to 0.
    EXPECT_TRUE(NewHighlight.IsEmpty());
    Highlight(1);
    EXPECT_FALSE(Buffer->CanEditMemo_Highlight(setRemove, Memo, R, NewHighlight));
    ASSERT_TRUE(Buffer->CanEditTitleBlockAsPageSymbol_Highlight(setChange, Title, R, NewHighlight));
    EXPECT_EQ(NewHighlight.PageSymbolIndex, 1);
    ASSERT_TRUE(Buffer->CanEditTitleBlockAsPageSymbol_Highlight(setRemove, Title, R, NewHighlight));
    EXPECT_TRUE(NewHighlight.IsEmpty());
    // The earlier successful edits were never applied, so both lines are still there. R holds the
    // last one, the removal of the title block, and the memo line is left untouched.
    ASSERT_TRUE(Apply(R));
    EXPECT_EQ(PageLines(), QStringList {MemoLine});
}

TEST_F(EditPageTest, DuplicatingAppendsACopyAtTheNewPlace)
{
    LoadPage(MemoLine + u'\r' + TitleLine);
    TrecNbx4ABCTextReplaceItem R;
    // The copy goes after the last line, at index 2, and not next to its source at index 0.
    ASSERT_TRUE(Buffer->CanDuplicatePageSymbol(0, TrecNbx4PagePos::Create(0, TGPPointF {40.0f, 50.0f}), R));
    ASSERT_TRUE(Apply(R));
    ASSERT_EQ(Buffer->PageBuffer_GetCount(), 3);
    EXPECT_TRUE(Buffer->PageBuffer_IsMemo(2));
    EXPECT_EQ(PageLines()[0], MemoLine);
    EXPECT_TRUE(PageLines()[2].startsWith(QStringLiteral("Memo@1,40.00,50.00 = 60.0, Memo1, AlignLeft, True")));
    // The count is three by now, so index 3 is the first invalid one.
    EXPECT_FALSE(Buffer->CanDuplicatePageSymbol(3, TrecNbx4PagePos::Create(0, TGPPointF {}), R));
}

// The reader keeps 1,000 characters of a memo's text and 200 of a title text. A line typed longer
// in the text view must not be rewritten from its cut item: moving, duplicating or changing it is refused,
// while deleting the whole line and moving a text that fits exactly are not.
TEST_F(EditPageTest, ALineWhoseTextWasCutOnReadingIsNotRewritten)
{
    // 1,200 characters exceed the memo limit by 200, while the 1,000 of the next line sit exactly
    // on it and must not count as cut.
    const QString LongMemo = QStringLiteral("Memo@1,20.00,35.50 = 60.0, Memo1, AlignLeft, True, $FF000000, True, ") + QString(1200, u'a');
    const QString FullMemo = QStringLiteral("Memo@1,20.00,35.50 = 60.0, Memo1, AlignLeft, True, $FF000000, True, ") + QString(1000, u'b');
    QString LongTitle = TitleLine;
    LongTitle.replace(QStringLiteral("{山村}"), u'{' + QString(250, u'c') + u'}');
    LoadPage(LongMemo + u'\r' + FullMemo + u'\r' + LongTitle);
    ASSERT_EQ(Buffer->PageBuffer_GetCount(), 3);
    EXPECT_TRUE(Item(0).IsTextCut());
    EXPECT_FALSE(Item(1).IsTextCut());
    EXPECT_TRUE(Item(2).IsTextCut());
    const TrecNbx4PagePos Elsewhere = TrecNbx4PagePos::Create(0, TGPPointF {10.0f, 10.0f});
    TrecNbx4ABCTextReplaceItem R;
    for (const int32_t I : {0, 2}) {
        EXPECT_FALSE(Buffer->CanChangePageSymbolLocation(I, Elsewhere, R)) << I;
        EXPECT_FALSE(Buffer->CanChangePageSymbolPos(I, Elsewhere, R)) << I;
        EXPECT_FALSE(Buffer->CanDuplicatePageSymbol(I, Elsewhere, R)) << I;
    }
    // Nor is it changed from a dialog, which only ever saw the cut text.
    EXPECT_FALSE(Buffer->CanEditMemo(setChange, 0, Item(0), R));
    EXPECT_FALSE(Buffer->CanEditTitleBlockAsPageSymbol(setChange, 2, Item(2), R));
    // The same call with an uncut item is accepted, so the two refusals above come from the cut
    // and not from passing an item back unchanged.
    EXPECT_TRUE(Buffer->CanEditMemo(setChange, 1, Item(1), R));
    ASSERT_TRUE(Buffer->CanChangePageSymbolLocation(1, Elsewhere, R));
    ASSERT_TRUE(Apply(R));
    EXPECT_TRUE(PageLines()[1].endsWith(QString(1000, u'b')));
    // The long neighbour keeps its full 1,200 characters, since moving one symbol replaces just
    // that symbol's line.
    EXPECT_EQ(PageLines()[0], LongMemo);
    // A deletion writes nothing back from the item, so the cut text cannot end up in the score.
    ASSERT_TRUE(Buffer->CanDeletePageSymbol(0, R));
    ASSERT_TRUE(Apply(R));
    EXPECT_EQ(Buffer->PageBuffer_GetCount(), 2);
}

} // namespace EditPageTest_cpp
