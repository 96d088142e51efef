// The hit test of a view point on a two-page score with a title block, a verse, an attached text
// laid over a syllable and a memo on the second page. Points are taken from the symbols' bounds:
// their centres, and 1 and 3 device pixels of the current graphics outside them.

#include "EditFollowTestSupport.h"

#include "MyUtils.GDIPlus.Transform.h"

namespace HitTestTest_cpp {

namespace {

// 0:1 1:2 2:3 3:5 4:| 5:$ (a page break) / 6:6 7:5 8:3 9:2 10:|
QString HitSong()
{
    return u"// song\r.Options\r.Title\rTitle = {山村小调}\rSubTitle = 女声独唱\r.Voice\r"
           u"1 2 3 5 | $(False,0.00,1.00,True)\r6 5 3 2 |\r"
           u".Words\rW1@1,1: 天 地 人 和\r"
           u".Attachments\r"
           u"Text@@2(-1.50,2.20) = Default, 这是一段很长很长的附加文字\r"
           u".Page\rMemo@2,100,100 = 0, Memo1, AlignLeft, False, memo\r"_qs;
}

class HitTestTest : public Nbx4FollowTest
{
protected:
    float Px = 0.0f; // one device pixel of the current graphics, in millimetres
    float PaperHeight = 0.0f;

    void LoadSong()
    {
        Load(HitSong());
        const TrecNbx4DocOptions &O = Nbx4Globals().DocOptions;
        PaperHeight = O.Param_Paper.Height;
        // The two pages one above the other, 10 mm apart, in the page view.
        Buffer->PageRectArray_View = {TGPRectF {0.0f, 0.0f, O.Param_Paper.Width, PaperHeight},
            TGPRectF {0.0f, PaperHeight + 10.0f, O.Param_Paper.Width, PaperHeight}};
        Px = TRkGDIPlusTransform::DeviceToWorld_Width(Graphics.get(), 1.0f);
    }
    // A point of page APage in the page view.
    TrecNbx4BufferPos At(int32_t APage, const TGPPointF &APt) const
    {
        return Buffer->ViewPosToBufferPos(TGPPointF {APt.X, APt.Y + APage * (PaperHeight + 10.0f)});
    }
    static TGPPointF Centre(const TGPRectF &R) { return TGPPointF {R.X + R.Width / 2.0f, R.Y + R.Height / 2.0f}; }
    int32_t Lyric(int32_t AIndexInVerse) const { return Buffer->Lyric_GetAttachIndexRange().StartIndex + AIndexInVerse; }
};

} // namespace

TEST_F(HitTestTest, PageLineAndBasicSymbolWithinTwoPixels)
{
    LoadSong();
    ASSERT_EQ(Buffer->GetPagesCount(), 2);
    ASSERT_GT(Px, 0.0f);

    const TGPRectF Note = Buffer->Basic_GetSymbol(1)->BoundsWithPos();
    TrecNbx4BufferPos P = At(0, Centre(Note));
    EXPECT_EQ(P.PageIndex, 0);
    EXPECT_EQ(P.LineIndex, 0);
    EXPECT_EQ(P.BasicIndex, 1);
    EXPECT_EQ(P.MeasureIndex, -1);
    EXPECT_EQ(Buffer->GetABCText(P.ABCTextRange_Basic), u"2"_qs);
    EXPECT_FLOAT_EQ(P.PosAtPage.X, Centre(Note).X);

    // The first symbol of the second page, 1 pixel left of it and above it: still hit; 3 pixels: not.
    const TGPRectF First = Buffer->Basic_GetSymbol(6)->BoundsWithPos();
    P = At(1, TGPPointF {First.X - Px, First.Y - Px});
    EXPECT_EQ(P.PageIndex, 1);
    EXPECT_EQ(P.BasicIndex, 6);
    EXPECT_EQ(Buffer->GetABCText(P.ABCTextRange_Basic), u"6"_qs);
    P = At(1, TGPPointF {First.X - 1.9f * Px, Centre(First).Y});
    EXPECT_EQ(P.BasicIndex, 6);
    P = At(1, TGPPointF {First.X - 3.0f * Px, Centre(First).Y});
    EXPECT_EQ(P.PageIndex, 1);
    EXPECT_EQ(P.BasicIndex, -1);

    // Between the two pages: nothing at all.
    P = Buffer->ViewPosToBufferPos(TGPPointF {Centre(Note).X, PaperHeight + 5.0f});
    EXPECT_EQ(P.PageIndex, -1);
    EXPECT_EQ(P.LineIndex, -1);
    EXPECT_EQ(P.BasicIndex, -1);
    EXPECT_EQ(P.AttachIndex, -1);
    EXPECT_EQ(P.PageSymbolIndex, -1);
    EXPECT_FALSE(P.bAtTitleBlock);

    // Without page rectangles nothing is hit.
    Buffer->PageRectArray_View.clear();
    EXPECT_EQ(Buffer->ViewPosToBufferPos(Centre(Note)).PageIndex, -1);
}

TEST_F(HitTestTest, TheTitleBlockOnlyOnTheFirstPage)
{
    LoadSong();
    ASSERT_TRUE(Buffer->bWithTitleBlock);
    // The first item that is drawn (items left empty have no bounds).
    int32_t ItemIndex = 0;
    while (ItemIndex < int32_t(Buffer->TitleItemsBoundsArray.size())
        && Buffer->TitleItemsBoundsArray[ItemIndex].IsEmptyArea())
        ++ItemIndex;
    ASSERT_LT(ItemIndex, int32_t(Buffer->TitleItemsBoundsArray.size()));
    const TGPRectF Item = Buffer->TitleItemsBoundsArray[ItemIndex];
    TrecNbx4BufferPos P = At(0, Centre(Item));
    EXPECT_TRUE(P.bAtTitleBlock);
    EXPECT_EQ(P.TitleItemIndex, ItemIndex);
    P = At(1, Centre(Item));
    EXPECT_EQ(P.PageIndex, 1);
    EXPECT_FALSE(P.bAtTitleBlock);
    EXPECT_EQ(P.TitleItemIndex, -1);
    // Inside the block but on no item: the flag without an item.
    const TGPRectF Block = Buffer->TitleBlockBounds;
    P = At(0, TGPPointF {Block.X + 1.0f * Px, Block.GetBottom() - 1.0f * Px});
    EXPECT_TRUE(P.bAtTitleBlock);
}

TEST_F(HitTestTest, TheSmallestAttachedSymbolWins)
{
    LoadSong();
    const int32_t Syllable = Lyric(1); // 地
    int32_t Text = -1;
    for (int32_t i = 0; i < Buffer->Attach_GetCount(); ++i)
        if (Buffer->Attach_IsAttachText(i)) Text = i;
    ASSERT_GE(Text, 0);
    const TGPRectF SyllableBounds = Buffer->Attach_GetSymbol(Syllable)->BoundsWithPos();
    const TGPRectF TextBounds = Buffer->Attach_GetSymbol(Text)->BoundsWithPos();
    // The fixture lays the text over the syllable.
    ASSERT_TRUE(TextBounds.Contains(Centre(SyllableBounds)))
        << "text " << TextBounds.X << "," << TextBounds.Y << " " << TextBounds.Width << "x" << TextBounds.Height
        << " syllable " << SyllableBounds.X << "," << SyllableBounds.Y << " " << SyllableBounds.Width << "x"
        << SyllableBounds.Height;

    TrecNbx4BufferPos P = At(0, Centre(SyllableBounds));
    EXPECT_EQ(P.AttachIndex, Syllable);
    EXPECT_EQ(Buffer->GetABCText(P.ABCTextRange_Attach).trimmed(), u"地"_qs);
    // Beside the syllable only the text holds the point.
    P = At(0, TGPPointF {TextBounds.GetRight() - 2.0f, Centre(TextBounds).Y});
    EXPECT_EQ(P.AttachIndex, Text);
    EXPECT_TRUE(Buffer->GetABCText(P.ABCTextRange_Attach).contains(u"很长"_qs));
}

// Marks stacked on one spot: of two equal ones the first written is hit (the one a click
// highlights); a mark without area, a line of no length, is hit within the two pixels around it and
// wins over a larger mark under the point. Where two page rectangles overlap, a point in both lies on
// the later page.
TEST_F(HitTestTest, EqualMarksAMarkWithoutAreaAndOverlappingPages)
{
    Load(u"// song\r.Options\r.Title\r.Voice\r1 2 3 5 | 6 5 3 2 |\r.Words\r.Attachments\r"
         u"Text@@2(0.00,-3.00) = Default, 山\rText@@2(0.00,-3.00) = Default, 山\r"
         u"Text@@4(0.00,-3.00) = Default, 一段长长的文字\rText@@4(0.50,-3.50) = Default, {slh:0.0}\r"_qs);
    const TrecNbx4DocOptions &O = Nbx4Globals().DocOptions;
    PaperHeight = O.Param_Paper.Height;
    Buffer->PageRectArray_View = {TGPRectF {0.0f, 0.0f, O.Param_Paper.Width, PaperHeight}};
    Px = TRkGDIPlusTransform::DeviceToWorld_Width(Graphics.get(), 1.0f);
    std::vector<int32_t> Texts;
    for (int32_t i = 0; i < Buffer->Attach_GetCount(); ++i)
        if (Buffer->Attach_IsAttachText(i)) Texts.push_back(i);
    ASSERT_EQ(Texts.size(), 4u);
    const auto Bounds = [&](int32_t i) { return Buffer->Attach_GetSymbol(i)->BoundsWithPos(); };

    // Two equal marks: the first of the two.
    ASSERT_TRUE(Bounds(Texts[0]).Equals(Bounds(Texts[1])));
    TrecNbx4BufferPos P = At(0, Centre(Bounds(Texts[0])));
    EXPECT_EQ(P.AttachIndex, Texts[0]);
    EXPECT_EQ(P.ABCTextRange_Attach, Buffer->Attachments_GetABCTextRange(Texts[0]));

    // The line of no length inside the long text, hit one pixel beside it.
    const TGPRectF Line = Bounds(Texts[3]);
    ASSERT_EQ(Line.Width * Line.Height, 0.0f) << Line.Width << "x" << Line.Height;
    ASSERT_TRUE(Bounds(Texts[2]).Contains(TGPPointF {Line.X + Px, Line.Y}));
    P = At(0, TGPPointF {Line.X + Px, Line.Y});
    EXPECT_EQ(P.AttachIndex, Texts[3]);
    P = At(0, TGPPointF {Line.X + 3.0f * Px, Line.Y});
    EXPECT_EQ(P.AttachIndex, Texts[2]);

    // A second page rectangle over the lower half of the first: a point of both lies on the second.
    Buffer->PageRectArray_View.push_back(TGPRectF {0.0f, PaperHeight / 2.0f, O.Param_Paper.Width, PaperHeight});
    P = Buffer->ViewPosToBufferPos(TGPPointF {30.0f, PaperHeight - 10.0f});
    EXPECT_EQ(P.PageIndex, 1);
    EXPECT_FLOAT_EQ(P.PosAtPage.Y, PaperHeight / 2.0f - 10.0f);
    EXPECT_EQ(Buffer->ViewPosToBufferPos(TGPPointF {30.0f, 10.0f}).PageIndex, 0);
}

TEST_F(HitTestTest, APageSymbolOnItsOwnPage)
{
    LoadSong();
    ASSERT_EQ(Buffer->PageBuffer_GetCount(), 1);
    const TGPRectF Memo = Buffer->PageBuffer_GetSymbol(0)->BoundsWithPos();
    TrecNbx4BufferPos P = At(1, Centre(Memo));
    EXPECT_EQ(P.PageSymbolIndex, 0);
    EXPECT_TRUE(Buffer->GetABCText(P.ABCTextRange_Page).startsWith(u"Memo@2,100,100"_qs));
    P = At(1, TGPPointF {Memo.GetRight() + Px, Centre(Memo).Y});
    EXPECT_EQ(P.PageSymbolIndex, 0);
    P = At(1, TGPPointF {Memo.GetRight() + 3.0f * Px, Centre(Memo).Y});
    EXPECT_EQ(P.PageSymbolIndex, -1);
    // The same place on the first page holds no page symbol.
    EXPECT_EQ(At(0, Centre(Memo)).PageSymbolIndex, -1);
}

} // namespace HitTestTest_cpp
