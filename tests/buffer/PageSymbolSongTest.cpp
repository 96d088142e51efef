// The page symbols of a song through the whole build: a framed two-line memo on page 1, a special
// title on page 2 and a memo on page 5 of a two-page score. Each stands at its item's position on
// its page, is found in the text, and a page that does not exist draws nothing.

#include "BufferTestSupport.h"
#include "Nbx4RenderScore.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Symbol.Memo.h"

#include <QDir>

namespace PageSymbolSongTest_cpp {

namespace {

const QString MemoLine = u"Memo@1,140,3 = 0, Memo1, AlignCenter, True, 山村的早晨\\n小调两段"_qs;
// The texts as the writer writes them: each in braces of its own around its braces.
const QString TitleLine = u"TitleBlock@2,20,120 = 170, {}, {{山村小调}}, 第二段, , {{1=G,2/4}}, , {{J=70}}, "
                          u"0, 0, 16, 20, 16, 16, 20, $FF000000, True"_qs;
const QString LostMemoLine = u"Memo@5,10,10 = 0, Memo2, AlignLeft, False, 看不见"_qs;

QString SongText(bool bWithPage)
{
    QString Text = Doc({u".Options", u".Title", u"Title = {山村小调}", u"SubTitle = 女声独唱",
        u"KeyAndMeters = {1=G,2/4}", u"WordsByAndMusicBy = {甲乙, 丙丁}", u"Expression = {J=70}  稍慢", u".Voice"});
    for (int32_t i = 0; i < 30; ++i) Text += u"1 2 | 3 5 | 6 5 3 2 | 1 - | 5 6 | 1 6 | 5 3 2 1 | 2 - |\r"_qs;
    Text += u".Words\r"_qs;
    if (bWithPage)
        Text += u".Page\r// memos and a special title\r"_qs + MemoLine + u"\r"_qs + TitleLine + u"  // page 2\r"_qs
            + LostMemoLine + u'\r';
    return Text;
}

class PageSymbolSongTest : public BufferTest
{
};

TEST_F(PageSymbolSongTest, SymbolsStandAtTheirItemsPositions)
{
    auto B = Nbx4BuildScoreText(SongText(true));
    ASSERT_EQ(B->GetPagesCount(), 2) << B->Line_GetCount();
    ASSERT_EQ(B->PageBuffer_GetCount(), 3);
    EXPECT_TRUE(B->PageBuffer_IsMemo(0));
    EXPECT_TRUE(B->PageBuffer_IsTitleBlock(1));
    EXPECT_TRUE(B->PageBuffer_IsMemo(2));

    struct Row
    {
        int32_t Page;
        TGPPointF Pos;
        const QString *Line;
    } Rows[] = {{0, {140.0f, 3.0f}, &MemoLine}, {1, {20.0f, 120.0f}, &TitleLine}, {4, {10.0f, 10.0f}, &LostMemoLine}};
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        TNbx4Symbol *S = B->PageBuffer_GetSymbol(i);
        EXPECT_EQ(B->PageBuffer_GetPageIndex(i), Rows[i].Page);
        EXPECT_EQ(B->GetPageIndexFromPageSymbolIndex(i), Rows[i].Page);
        EXPECT_FLOAT_EQ(S->Pos().X, Rows[i].Pos.X);
        EXPECT_FLOAT_EQ(S->Pos().Y, Rows[i].Pos.Y);
        EXPECT_FLOAT_EQ(B->PageBuffer_GetPageLocation(i).PosAtPage.Y, Rows[i].Pos.Y);
        EXPECT_TRUE(S->CalcInfo.SymbolBufferIndex.IsPage());
        EXPECT_EQ(S->CalcInfo.SymbolBufferIndex.BufferInex, i);
        EXPECT_EQ(S->CalcInfo.SymbolABCTextInfo.SectionPage_BufferIndex(), i);
        EXPECT_FALSE(S->Bounds().IsEmptyArea());
        // The item's text without its comment.
        EXPECT_EQ(B->GetABCText(B->GetABCTextRangeFromPageSymbolIndex(i)), *Rows[i].Line);
        ASSERT_TRUE(B->GetSectionItemPtr_Page(i));
        EXPECT_EQ(
            B->GetSectionItemPtr_Page(i)->ToABCText(), B->GetABCBuffer().Section_Page.Buffer[i].Value.ToABCText());
    }
    EXPECT_FALSE(B->GetABCTextRangeFromPageSymbolIndex(3).IsValid());
    EXPECT_FALSE(B->GetABCTextRangeFromPageSymbolIndex(-1).IsValid());
    EXPECT_EQ(B->PageBuffer_GetAllPageSymbolsAtPage(0), std::vector<int32_t> {0});
    EXPECT_EQ(B->PageBuffer_GetAllPageSymbolsAtPage(1), std::vector<int32_t> {1});
    EXPECT_TRUE(B->PageBuffer_GetAllPageSymbolsAtPage(4).empty());
    EXPECT_TRUE(B->Page_GetSymbolBounds_RectAtPage(0).IsValid());
    EXPECT_FALSE(B->Page_GetSymbolBounds_RectAtPage(2).IsValid());

    // A highlighted page symbol finds its item.
    B->Highlight_SetToPage(1);
    EXPECT_TRUE(B->Highlight_IsTitleBlock());
    EXPECT_EQ(B->Highlight_GetABCTextRange(), B->GetABCTextRangeFromPageSymbolIndex(1));
}

TEST_F(PageSymbolSongTest, AddedItemBecomesTheNextSymbol)
{
    const QString Text = SongText(true);
    auto B = Nbx4BuildScoreText(Text);
    TrecNbx4SectionItem_Page Item;
    Item.SetToDefaultForMemo();
    Item.Header.InitializeToMemo(TrecNbx4PagePos::Create(1, TGPPointF {30.0f, 200.0f}));
    Item.Memo.SetABCText(u"补充说明, 第三段"_qs);
    Item.Memo.PrivateOptions.bWithFrame = true;
    QString After = Text;
    ABC_Text_ApplyReplaceItem(After, B->GetABCBuffer().SectionPage_AddItem(Item));
    auto B2 = Nbx4BuildScoreText(After);
    ASSERT_EQ(B2->PageBuffer_GetCount(), 4);
    ASSERT_TRUE(B2->GetSectionItemPtr_Page(3));
    EXPECT_EQ(B2->GetSectionItemPtr_Page(3)->ToABCText(), Item.ToABCText());
    EXPECT_EQ(B2->PageBuffer_GetPageIndex(3), 1);
    EXPECT_EQ(B2->GetABCText(B2->GetABCTextRangeFromPageSymbolIndex(3)), Item.ToABCText());
}

TEST_F(PageSymbolSongTest, ColouredModeColoursAutomaticPageSymbols)
{
    TNbx4Globals &G = Nbx4Globals();
    G.RuntimeOptions.bHighlightedMode = true;
    auto B = Nbx4BuildScoreText(SongText(true));
    const TrecNbx4ApplicationOptions_Page_Color &C = G.AppOptions.Page.Color;
    EXPECT_EQ(
        B->PageBuffer_GetSymbol(0)->Color(), C.HighlightedMode_GetColor(TNbx5ScoreElementTypeForHilightedMode(4)));
    EXPECT_EQ(
        B->PageBuffer_GetSymbol(1)->Color(), C.HighlightedMode_GetColor(TNbx5ScoreElementTypeForHilightedMode(1)));
    G.RuntimeOptions.bHighlightedMode = false;
}

// Both pages as pictures, with and without the .Page section: every pixel the page symbols change
// lies inside the bounds of a symbol of that page at its position, each symbol on an existing page
// changes some, and the memo on page 5 none.
TEST_F(PageSymbolSongTest, PagePictures)
{
    constexpr float Dpi = 150.0f;
    const float k = Dpi / 25.4f;
    auto B = Nbx4BuildScoreText(SongText(true));
    auto Plain = Nbx4BuildScoreText(SongText(false));
    ASSERT_EQ(Plain->GetPagesCount(), B->GetPagesCount());
    const QString Dir = QDir::temp().filePath(QStringLiteral("numbrix-test-output"));
    QDir().mkpath(Dir);
    for (int32_t Page = 0; Page < B->GetPagesCount(); ++Page) {
        SCOPED_TRACE(Page);
        const QImage With = Nbx4RenderPage(*B, Page, Dpi);
        const QImage Without = Nbx4RenderPage(*Plain, Page, Dpi);
        With.save(Dir + QStringLiteral("/PageSymbols-Song-%1.png").arg(Page + 1));
        ASSERT_EQ(With.size(), Without.size());
        std::vector<TGPRectF> Boxes;
        std::vector<int32_t> Changed;
        for (int32_t i : B->PageBuffer_GetAllPageSymbolsAtPage(Page)) {
            TGPRectF R = B->PageBuffer_GetSymbol(i)->BoundsWithPos();
            R.Inflate(0.3f, 0.3f); // the frame's pen and a pixel
            Boxes.push_back(R);
            Changed.push_back(0);
        }
        int32_t Stray = 0;
        for (int y = 0; y < With.height(); ++y)
            for (int x = 0; x < With.width(); ++x) {
                if (With.pixel(x, y) == Without.pixel(x, y)) continue;
                const float mx = (float(x) + 0.5f) / k, my = (float(y) + 0.5f) / k;
                bool bInside = false;
                for (size_t b = 0; b < Boxes.size(); ++b)
                    if (Boxes[b].Contains(mx, my)) {
                        bInside = true;
                        ++Changed[b];
                    }
                if (!bInside) ++Stray;
            }
        EXPECT_EQ(Stray, 0);
        EXPECT_EQ(Boxes.size(), 1u);
        for (int32_t n : Changed) EXPECT_GT(n, 0);
    }
    // The memo's frame: ink along the top edge of its bounds.
    const TGPRectF Memo = B->PageBuffer_GetSymbol(0)->BoundsWithPos();
    const QImage Page1 = Nbx4RenderPage(*B, 0, Dpi);
    EXPECT_TRUE(Nbx4HasInk(Page1, TGPRectF {Memo.X + Memo.Width / 2.0f, Memo.Y - 0.2f, 0.5f, 0.4f}, Dpi));
    // No picture of a page past the last one.
    const QImage Page5 = Nbx4RenderPage(*B, 4, Dpi);
    EXPECT_FALSE(Nbx4HasInk(Page5, TGPRectF {0.0f, 0.0f, 200.0f, 280.0f}, Dpi));
}

} // namespace

} // namespace PageSymbolSongTest_cpp
