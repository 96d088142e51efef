// The page symbols: a memo's text with its frame and colour, and the special title laid out like
// the score's title block.

#include "SymbolKindTestSupport.h"
#include "SymbolTestSupport.h"

#include "Nbx4.Symbol.Memo.h"

namespace PageSymbolTest_cpp {

namespace {

class PageSymbolTest : public SymbolKindTest
{
protected:
    static TrecNbx4SymbolMemo Memo(const QString &AText, bool bFrame = false)
    {
        TrecNbx4SymbolMemo R;
        R.SetToDefault();
        R.SetABCText(AText);
        R.PrivateOptions.bWithFrame = bFrame;
        return R;
    }
    static TGPRectF Grown(TGPRectF ARect, float ADelta)
    {
        ARect.Inflate(ADelta, ADelta);
        return ARect;
    }
    static bool Inside(const TGPRectF &AInner, const TGPRectF &AOuter)
    {
        return AInner.X >= AOuter.X && AInner.Y >= AOuter.Y && AInner.GetRight() <= AOuter.GetRight()
            && AInner.GetBottom() <= AOuter.GetBottom();
    }
};

TEST_F(PageSymbolTest, EmptyMemoDrawsNothing)
{
    for (bool bFrame : {false, true}) {
        TNbx4SymbolMemo S(Memo(QString(), bFrame));
        S.Update(true);
        EXPECT_TRUE(S.Bounds().IsEmptyArea());
        EXPECT_EQ(S.ElementsCount(), 0);
    }
    EXPECT_EQ(TrecNbx4SymbolMemo().PrivateOptions.ABCText.size(), 0);
    TrecNbx4SymbolMemo Long;
    Long.SetABCText(QString(1200, u'字'));
    EXPECT_EQ(Long.PrivateOptions.ABCText.size(), 1000);
}

// The text starts at the origin; "\n" breaks the line; the frame is the text's box.
TEST_F(PageSymbolTest, MemoTextAndFrame)
{
    TNbx4SymbolMemo One(Memo(u"第一行"_qs));
    TNbx4SymbolMemo Two(Memo(u"第一行\\n第二行"_qs, true));
    One.Update(true);
    Two.Update(true);
    const TGPRectF B1 = One.Bounds(), B2 = Two.Bounds();
    ASSERT_FALSE(B1.IsEmptyArea());
    EXPECT_FLOAT_EQ(B1.X, 0.0f);
    EXPECT_FLOAT_EQ(B1.Y, 0.0f);
    EXPECT_NEAR(B2.Width, B1.Width, 0.01f);
    EXPECT_NEAR(B2.Height, 2.0f * B1.Height, 0.1f * B1.Height);

    ASSERT_EQ(One.ElementsCount(), 1);
    ASSERT_EQ(Two.ElementsCount(), 2);
    EXPECT_TRUE(Two.ReadElement(0).IsFill());
    ASSERT_TRUE(Two.ReadElement(1).IsStroke());
    EXPECT_FLOAT_EQ(Two.ReadElement(1).AsStrokePath()->PenWidth(), 0.2f);
    const TGPRectF Frame = Two.ReadElement(1).GetBlackBox();
    EXPECT_NEAR(Frame.X, B2.X, 0.01f);
    EXPECT_NEAR(Frame.Y, B2.Y, 0.01f);
    EXPECT_NEAR(Frame.Width, B2.Width, 0.01f);
    EXPECT_NEAR(Frame.Height, B2.Height, 0.01f);
    // The text's ink lies inside the frame.
    EXPECT_TRUE(Inside(Two.ReadElement(0).GetBlackBox(), Grown(Frame, 0.05f)));
    EXPECT_EQ(GetBounds(Two.SymbolRec).Width, B2.Width);
}

TEST_F(PageSymbolTest, MemoAlignsInItsWidth)
{
    TrecNbx4SymbolMemo R = Memo(u"长长的一行\\n短"_qs);
    R.PrivateOptions.LayoutWidth = 80.0f;
    float Left[3] = {};
    for (TNbx4TextAlignType A : {matNear, matCenter, matFar}) {
        R.PrivateOptions.Align = A;
        TNbx4SymbolMemo S(R);
        S.Update(true);
        ASSERT_EQ(S.ElementsCount(), 1);
        // The short second line moves right as the alignment goes from near to far.
        TGPRectF Box = S.ReadElement(0).GetBlackBox();
        Left[A] = Box.X;
        EXPECT_LE(Box.GetRight(), S.Bounds().GetRight() + 0.05f);
    }
    EXPECT_LE(Left[matNear], Left[matCenter]);
    EXPECT_LE(Left[matCenter], Left[matFar]);
}

// Drawn, each line of a memo is aligned within the width its text measures in the layout width: at
// its left edge, in its middle or at its right edge, the long first line and the short second line
// alike.
TEST_F(PageSymbolTest, EachLineOfAMemoStandsInItsWidthAsAligned)
{
    TrecNbx4SymbolMemo R = Memo(u"长长的一行\\n短"_qs);
    R.PrivateOptions.LayoutWidth = 80.0f;
    constexpr float X0 = 10.0f, Y0 = 5.0f;
    for (TNbx4TextAlignType A : {matNear, matCenter, matFar}) {
        SCOPED_TRACE(int(A));
        R.PrivateOptions.Align = A;
        TNbx4SymbolMemo S(R);
        S.SetPos(TGPPointF {X0, Y0});
        TTestPicture P(100.0f, 40.0f);
        P.DrawAndFinish(S);
        const float Width = S.Bounds().Width;
        ASSERT_GT(Width, 10.0f);
        // The ink of the text (dark, not the light background behind it) in the upper and the lower
        // half of the drawing, in millimetres from the memo's left.
        const auto Ink = [&P](int x, int y) {
            const QRgb C = P.Image.pixel(x, y);
            return qAlpha(C) > 128 && qGray(C) < 100;
        };
        int Top = P.Image.height(), Bottom = -1;
        for (int y = 0; y < P.Image.height(); ++y)
            for (int x = 0; x < P.Image.width(); ++x)
                if (Ink(x, y)) {
                    Top = std::min(Top, y);
                    Bottom = std::max(Bottom, y);
                }
        ASSERT_GT(Bottom, Top);
        const int Mid = (Top + Bottom) / 2;
        const auto Span = [&](int AFrom, int ATo) {
            int L = P.Image.width(), Rt = -1;
            for (int y = AFrom; y <= ATo; ++y)
                for (int x = 0; x < P.Image.width(); ++x)
                    if (Ink(x, y)) {
                        L = std::min(L, x);
                        Rt = std::max(Rt, x);
                    }
            return std::pair {L / P.PixelsPerMM - X0, (Rt + 1) / P.PixelsPerMM - X0};
        };
        const auto [L1, R1] = Span(Top, Mid - 1);
        const auto [L2, R2] = Span(Mid + 1, Bottom);
        ASSERT_GT(R1 - L1, 2.0f * (R2 - L2));
        for (const auto &[L, Rt] : {std::pair {L1, R1}, std::pair {L2, R2}}) {
            if (A == matNear) EXPECT_NEAR(L, 0.0f, 1.0f);
            if (A == matCenter) EXPECT_NEAR((L + Rt) / 2.0f, Width / 2.0f, 1.0f);
            if (A == matFar) EXPECT_NEAR(Rt, Width, 1.0f);
        }
    }
}

TEST_F(PageSymbolTest, AutoColorFollowsThePageForeground)
{
    TrecNbx4ApplicationOptions_Page_Color &Colors = Nbx4Globals().AppOptions.Page.Color;
    TrecNbx4SymbolMemo Auto = Memo(u"x"_qs);
    TrecNbx4SymbolMemo Fixed = Auto;
    Fixed.PrivateOptions.bAutoColor = false;
    Fixed.PrivateOptions.Color = 0xFF00FF00u;
    TrecNbx4SymbolTitleBlock TitleAuto, TitleFixed;
    TitleFixed.bAutoColor = false;
    TitleFixed.Color = 0xFF00FF00u;

    Colors.NonHighlightedMode_SetColor_ForeGnd(0xFF0000FFu);
    EXPECT_EQ(Auto.GetColor(), 0xFF0000FFu);
    EXPECT_EQ(TitleAuto.GetColor(), 0xFF0000FFu);
    EXPECT_EQ(Fixed.GetColor(), 0xFF00FF00u);
    EXPECT_EQ(TitleFixed.GetColor(), 0xFF00FF00u);
    // The symbols take their colour from the record.
    EXPECT_EQ(TNbx4SymbolMemo(Auto).Color(), 0xFF0000FFu);
    EXPECT_TRUE(TNbx4SymbolMemo(Auto).IsAutoColor());
    EXPECT_EQ(TNbx4SymbolMemo(Fixed).Color(), 0xFF00FF00u);
    EXPECT_FALSE(TNbx4SymbolTitleBlock(TitleFixed).IsAutoColor());
    EXPECT_EQ(TNbx4SymbolTitleBlock(TitleFixed).Color(), 0xFF00FF00u);
}

TEST_F(PageSymbolTest, SpecialTitle)
{
    TrecNbx4SymbolTitleBlock Blank;
    TNbx4SymbolTitleBlock BlankSymbol(Blank);
    BlankSymbol.Update(true);
    EXPECT_TRUE(BlankSymbol.Bounds().IsEmptyArea());
    EXPECT_EQ(BlankSymbol.ElementsCount(), 0);

    // Laid out in the document's title-block width whatever its own width says. The bounds are
    // measured without building paths; every item's ink lies inside them (the subtitle too, a plain
    // text that a measuring layout once left at the origin).
    const TNbx4Globals &G = Nbx4Globals();
    const TGPRectF Layout = G.DocOptions.GetLayoutRectForTitleBlock_Page(G.AppOptions.General.GapForTitleBlock);
    TGPRectF First;
    for (float Width : {20.0f, 170.0f, 400.0f}) {
        SCOPED_TRACE(Width);
        TrecNbx4SymbolTitleBlock R;
        R.LayoutWidth = Width;
        R.TitleBuffer.ABCTextArray[tbitTitle] = u"{山村小调}"_qs;
        R.TitleBuffer.ABCTextArray[tbitSubTitle] = u"女声独唱"_qs;
        TNbx4SymbolTitleBlock S(R);
        S.Update(true);
        const TGPRectF B = S.Bounds();
        EXPECT_NEAR(B.X, Layout.X, 0.01f);
        EXPECT_NEAR(B.Width, Layout.Width, 0.01f);
        EXPECT_FLOAT_EQ(B.Y, 0.0f);
        EXPECT_GT(B.Height, 0.0f);
        EXPECT_GE(S.ElementsCount(), 2);
        for (int32_t i = 0; i < S.ElementsCount(); ++i)
            EXPECT_TRUE(Inside(S.ReadElement(i).GetBlackBox(), Grown(B, 0.5f))) << i;
        if (First.IsEmptyArea()) First = B;
        EXPECT_FLOAT_EQ(B.Height, First.Height);
    }
}

TEST_F(PageSymbolTest, ItemKindMakesItsSymbol)
{
    TrecNbx4SectionItem_Page Item;
    Item.SetToDefaultForMemo();
    auto S = ABC_SectionPage_CreateSymbol(Item);
    ASSERT_TRUE(S);
    EXPECT_TRUE(S->IsMemo());
    Item.Header.InitializeToTitleBlock(TrecNbx4PagePos::Create(0, TGPPointF {}));
    S = ABC_SectionPage_CreateSymbol(Item);
    ASSERT_TRUE(S);
    EXPECT_TRUE(S->IsTitleBlock());
    EXPECT_TRUE(S->IsPage());
}

} // namespace

} // namespace PageSymbolTest_cpp
