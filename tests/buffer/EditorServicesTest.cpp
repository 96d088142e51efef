// What the editor window asks of the score buffer on its redraw road: the caret against the
// highlight, the selection rectangles, the in-place indicator, and the small answers of commands
// the buffer does not carry out.

#include "BufferTestSupport.h"

#include "Nbx4.GDIPlus.Graphics.h"

#include <QImage>

namespace EditorServicesTest_cpp {

TEST_F(BufferTest, CheckCaretAndHighlightClearsAHighlightThatHidesTheCaret)
{
    const auto B = BuildMelody(u"1 2 | 3 $"_qs);
    const struct
    {
        bool bHighlight, bSelection, bShowCaret, bInPlace, bResult;
    } Cases[] = {
        {true, false, true, false, true}, {false, false, true, false, false},
        {false, false, false, false, true}, // an empty selection while the view hides its caret
        {false, true, false, false, false}, {true, false, true, true, false}, // in-place editing keeps its highlight
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(::testing::Message() << C.bHighlight << C.bSelection << C.bShowCaret << C.bInPlace);
        B->InternalStatus.Selection.InitializeToEmpty(1, true);
        if (C.bSelection) B->InternalStatus.Selection = B->GetSelectionForBasicIndexRange(TRkRange::Create(0, 2));
        B->InternalStatus.Highlight.Clear();
        if (C.bHighlight) B->Highlight_SetToBasic(1);
        B->InternalStatus.WithinSymbolEditStatusInfo.bEnable = C.bInPlace;
        Fakes.PageView.bShowCaret = C.bShowCaret;

        EXPECT_EQ(B->CheckCaretAndHighlight(false), C.bResult);
        EXPECT_EQ(B->Highlight_IsEmpty(), !C.bHighlight);
        EXPECT_EQ(B->CheckCaretAndHighlight(true), C.bResult);
        EXPECT_EQ(B->Highlight_IsEmpty(), !C.bHighlight || C.bResult);
    }
    B->InternalStatus.WithinSymbolEditStatusInfo.SetToDefault();
}

TEST_F(BufferTest, SelectionRectanglesRunFromCaretToCaretOnEachLine)
{
    const auto B = BuildScore(
        Doc({u"// score", u".Options", u".Title", u".Voice", u"1 2 |", u"$ 3 4 |", u"$ 5 6 |", u".Words"}));
    ASSERT_EQ(B->GetLinesCount(), 3);
    std::vector<TrecNbx4RectAtPage> Rects;
    B->InternalStatus.Selection.InitializeToEmpty(1, true);
    B->GetSelectionRectArray(Rects);
    EXPECT_TRUE(Rects.empty());

    // From the second note of the first line to the first note of the last.
    const int32_t Last = B->Line_GetBasicIndexRange(2).StartIndex;
    B->InternalStatus.Selection = B->GetSelectionForBasicIndexRange(TRkRange::Create2(1, Last));
    B->GetSelectionRectArray(Rects);
    ASSERT_EQ(Rects.size(), 3u);
    TrecNbx4CaretPos_PtAndSize Box;
    ASSERT_TRUE(B->ConvertCaretInfo_IndexToPosAndSize(TrecNbx4CaretPos_Index::Create(1, false), Box));
    EXPECT_FLOAT_EQ(Rects[0].Rect.X, Box.PtLT.PosAtPage.X);
    EXPECT_FLOAT_EQ(Rects[0].Rect.Y, Box.PtLT.PosAtPage.Y);
    EXPECT_FLOAT_EQ(Rects[0].Rect.Height, Box.Height);
    const TRkRange Middle = B->Line_GetBasicIndexRange(1);
    ASSERT_TRUE(B->ConvertCaretInfo_IndexToPosAndSize(TrecNbx4CaretPos_Index::Create(Middle.StartIndex, false), Box));
    EXPECT_FLOAT_EQ(Rects[1].Rect.X, Box.PtLT.PosAtPage.X);
    ASSERT_TRUE(B->ConvertCaretInfo_IndexToPosAndSize(TrecNbx4CaretPos_Index::Create(Middle.GetEndIndex(), true), Box));
    EXPECT_FLOAT_EQ(Rects[1].Rect.GetRight(), Box.PtLT.PosAtPage.X);
    for (const TrecNbx4RectAtPage &R : Rects) {
        EXPECT_EQ(R.PageIndex, 0);
        EXPECT_TRUE(R.IsValid());
    }
    EXPECT_LT(Rects[0].Rect.Y, Rects[1].Rect.Y);
}

TEST_F(BufferTest, NoInPlaceIndicatorWithoutInPlaceEditingAndNoVoiceFromAnEmptyClipboard)
{
    const auto B = BuildMelody(u"1 2 | 3 $"_qs);
    QImage Image(40, 40, QImage::Format_ARGB32);
    Image.fill(0xFFFFFFFFu);
    {
        auto G = std::make_shared<TGPGraphics>(&Image);
        TNbx4CurrGraphicsGuard Guard(G);
        B->DrawWithinSymbolEditStatusIndicator();
    }
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x) ASSERT_EQ(Image.pixel(x, y), 0xFFFFFFFFu);

    // A paste as a temporary voice needs notes in the notes clipboard; a refusal leaves no item.
    TrecNbx4ABCTextReplaceItem Item;
    Item.Initialize(TRkRange::Create(0, 1), u"x"_qs);
    EXPECT_FALSE(B->CanPasteAsAttachBranch_Caret(Item));
    EXPECT_FALSE(Item.TextRange.IsValid());
    // Lyrics follow an insertion anywhere while the score has no verse.
    for (int32_t i = -1; i <= B->Basic_GetCount(); ++i) EXPECT_TRUE(B->Lyric_IsWithoutVerseOrAtVerseStart(i));
}

} // namespace EditorServicesTest_cpp
