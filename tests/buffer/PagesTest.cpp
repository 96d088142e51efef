// Pages: the stack of lines cut against the layout height, page breaks, the lines of later pages
// moved to the top margin, vertical justification (never below packed), and the page queries.

#include "BufferTestSupport.h"

#include "Nbx4.Basic.Globals.h"

#include <functional>

namespace PagesTest_cpp {

namespace {

TrecNbx4DocOptions &Options()
{
    return Nbx4Globals().DocOptions;
}

std::unique_ptr<TNbx4SimpleBuffer> BuildWith(const QString &AMelody, std::function<void(TrecNbx4DocOptions &)> AChange)
{
    return BuildScore(VoiceDoc(AMelody), [AChange](TNbx4SimpleBuffer *) { AChange(Options()); });
}

// A layout AHeight mm high.
std::function<void(TrecNbx4DocOptions &)> LayoutHeight(float AHeight)
{
    return [AHeight](TrecNbx4DocOptions &O) {
        O.Param_Paper.MarginBottom = O.Param_Paper.Height - O.Param_Paper.MarginTop - AHeight;
    };
}

// ALines lines of one measure each, every one ended by a Return with AOptions.
QString Lines(int32_t ALines, const QString &AOptions = QString())
{
    QString R;
    for (int32_t i = 0; i < ALines; ++i) R += u"1 2 3 4 | $"_qs + AOptions + u' ';
    return R;
}

float Top(const TNbx4SimpleBuffer &B, int32_t ALine)
{
    return B.LineInfoArray[ALine].GetBoundsTop();
}

float Bottom(const TNbx4SimpleBuffer &B, int32_t ALine)
{
    return B.LineInfoArray[ALine].GetBoundsBottom();
}

// The spread of a page: from its first line's top to its last line's bottom.
float Span(const TNbx4SimpleBuffer &B, int32_t APage)
{
    const TRkRange R = B.Page_GetLineIndexRange(APage);
    return Bottom(B, R.GetEndIndex()) - Top(B, R.StartIndex);
}

} // namespace

// A line may reach up to 0.5 mm past the layout height, counted on page 0 from the top margin.
TEST_F(BufferTest, ALineFitsThePageWithinHalfAMillimetre)
{
    const auto Tall = BuildMelody(Lines(6));
    const float Reach = Bottom(*Tall, 4) - Options().Param_Paper.MarginTop;
    const auto Fits = BuildWith(Lines(6), LayoutHeight(Reach - 0.4f));
    EXPECT_EQ(Fits->Page_GetLineIndexRange(0), TRkRange::Create(0, 5));
    const auto Breaks = BuildWith(Lines(6), LayoutHeight(Reach - 0.6f));
    EXPECT_EQ(Breaks->Page_GetLineIndexRange(0), TRkRange::Create(0, 4));
    EXPECT_EQ(Breaks->Page_GetLineIndexRange(1), TRkRange::Create(4, 2));
    EXPECT_EQ(Breaks->GetPagesCount(), 2);
}

// On later pages the first line's top is where the page is counted from, and where it is moved to.
TEST_F(BufferTest, LaterPagesStartAtTheTopMargin)
{
    const auto B = BuildWith(Lines(25), LayoutHeight(60.0f));
    ASSERT_GE(B->GetPagesCount(), 4);
    const float Gap = Top(*B, 1) - Bottom(*B, 0);
    for (int32_t p = 1; p < B->GetPagesCount(); ++p) {
        const TRkRange R = B->Page_GetLineIndexRange(p);
        EXPECT_NEAR(Top(*B, R.StartIndex), Options().Param_Paper.MarginTop, 0.001f) << p;
        EXPECT_LE(Bottom(*B, R.GetEndIndex()) - Options().Param_Paper.MarginTop, 60.5f);
        // Packed: the gaps between lines are those of the stack.
        if (R.Length > 1) EXPECT_NEAR(Top(*B, R.StartIndex + 1) - Bottom(*B, R.StartIndex), Gap, 0.001f);
        // The symbols went along with their line.
        EXPECT_FLOAT_EQ(B->Line_GetSymbol_LineStart(R.StartIndex)->Pos().Y, B->Line_GetLineBaseY(R.StartIndex));
    }
    const TrecNbx4PageInfoItem &Page = B->PageInfoArray[1];
    EXPECT_EQ(Page.LineIndexRange, B->Page_GetLineIndexRange(1));
    EXPECT_EQ(Page.BasicIndexRange, B->Line_GetBasicIndexRange(Page.LineIndexRange));
    EXPECT_EQ(Page.MeasureIndexRange.StartIndex, B->Line_GetMeasureRange(Page.LineIndexRange.StartIndex).StartIndex);
    EXPECT_NEAR(Page.Bounds.Layout.GetTop(), Options().Param_Paper.MarginTop, 0.001f);
}

TEST_F(BufferTest, ALineTallerThanThePageMakesAPageOfItsOwn)
{
    const auto B = BuildWith(Lines(3), LayoutHeight(2.0f));
    // The first line starts at the top margin, as below a title block.
    B->FirstLineTop_Min = Options().Param_Paper.MarginTop;
    B->LocateAllSymbols();
    EXPECT_EQ(B->GetPagesCount(), 3);
    for (int32_t p = 0; p < 3; ++p) EXPECT_EQ(B->Page_GetLineIndexRange(p), TRkRange::Create(p, 1));
}

// A page break ends the page even with room left; without vertical justification the lines stay packed.
TEST_F(BufferTest, APageBreakEndsThePage)
{
    const QString Break = u"(False,0.00,1.00,True)"_qs;
    const auto B = BuildMelody(Lines(2) + Lines(1, Break) + Lines(2));
    ASSERT_EQ(B->GetPagesCount(), 2);
    EXPECT_EQ(B->Page_GetLineIndexRange(0), TRkRange::Create(0, 3));
    EXPECT_EQ(B->Page_GetLineIndexRange(1), TRkRange::Create(3, 2));
    const auto Packed = BuildMelody(Lines(5));
    for (int32_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Top(*B, i), Top(*Packed, i)) << i;
}

// With vertical justification the spare height (fit factor - 1) x used, at most the free height, is
// spread over the gaps between the lines. A fit factor below 1 gives no spare height, not a
// negative one: the lines stay packed.
TEST_F(BufferTest, AJustifiedPageSpreadsItsLinesUpToTheFitFactor)
{
    const QString Justify = u"(False,0.00,1.00,True,True)"_qs;
    const QString Melody = Lines(1, Justify) + Lines(4) + Lines(1, Justify);
    for (float Factor : {1.5f, 10.0f, 0.5f}) {
        const auto B = BuildWith(Melody, [Factor](TrecNbx4DocOptions &O) {
            O.Param_FitFactor.MaxFactorForFitHeight = Factor;
            O.Param_Paper.MarginBottom = O.Param_Paper.Height - O.Param_Paper.MarginTop - 100.0f;
        });
        const auto Packed
            = BuildWith(QString(Melody).replace(Justify, u"(False,0.00,1.00,True)"_qs), [](TrecNbx4DocOptions &O) {
                  O.Param_Paper.MarginBottom = O.Param_Paper.Height - O.Param_Paper.MarginTop - 100.0f;
              });
        ASSERT_EQ(B->Page_GetLineIndexRange(1), TRkRange::Create(1, 5));
        const float Used = Span(*Packed, 1);
        const float Expected = std::max(0.0f, std::min((Factor - 1.0f) * Used, 100.0f - Used));
        EXPECT_NEAR(Span(*B, 1), Used + Expected, 0.001f) << Factor;
        EXPECT_NEAR(Top(*B, 1), Options().Param_Paper.MarginTop, 0.001f);
        // Equal gaps between the lines.
        for (int32_t i = 2; i <= 5; ++i)
            EXPECT_NEAR(Top(*B, i) - Top(*B, i - 1), Top(*Packed, i) - Top(*Packed, i - 1) + Expected / 4.0f, 0.001f);
        // Page 0 holds one line: never spread.
        EXPECT_FLOAT_EQ(Top(*B, 0), Top(*Packed, 0));
    }
}

// On page 0 the lines spread below the title block, so the first line moves down as well; without a
// title block it stays.
TEST_F(BufferTest, OnTheTitlePageTheFirstLineMovesDownToo)
{
    const QString Melody = Lines(3) + Lines(1, u"(False,0.00,1.00,True,True)"_qs);
    for (bool bTitle : {false, true}) {
        const auto B = BuildMelody(Melody);
        const float TopMin = 40.0f;
        B->FirstLineTop_Min = TopMin;
        B->bWithTitleBlock = bTitle;
        Options().Param_FitFactor.MaxFactorForFitHeight = 1.0f;
        B->LocateAllSymbols();
        const float Used = Bottom(*B, 3) - Top(*B, 0);
        EXPECT_NEAR(Top(*B, 0), TopMin, 0.001f);
        Options().Param_FitFactor.MaxFactorForFitHeight = 2.0f;
        B->LocateAllSymbols();
        const float Spare = std::min(Used, Options().Param_Paper.GetLayoutBottom() - TopMin - Used);
        const float Step = bTitle ? Spare / 4.0f : Spare / 3.0f;
        EXPECT_NEAR(Top(*B, 0), TopMin + (bTitle ? Step : 0.0f), 0.001f) << bTitle;
        EXPECT_NEAR(Bottom(*B, 3), TopMin + Used + (bTitle ? 4.0f : 3.0f) * Step, 0.001f) << bTitle;
    }
}

// ---- Queries --------------------------------------------------------------------------------------

// A score without pages shows one empty page: page 0 is a valid index, but it holds nothing.
TEST_F(BufferTest, AnEmptyScoreHasOnePageThatHoldsNothing)
{
    const auto B = BuildMelody(QString());
    EXPECT_EQ(B->GetPagesCount(), 1);
    EXPECT_TRUE(B->Page_CheckIndex(0));
    EXPECT_FALSE(B->Page_CheckIndex(1));
    EXPECT_TRUE(B->Page_CheckIndex(TRkRange::Create(0, 1)));
    EXPECT_FALSE(B->Page_GetLineIndexRange(0).IsValid());
    EXPECT_FALSE(B->Page_GetParagraphIndexRange(0, false).IsValid());
    EXPECT_EQ(B->Page_GetLastParagraph(0, false), -1);
    EXPECT_EQ(B->GetPageIndexFromLineIndex(0), -1);
    EXPECT_EQ(B->GetPageIndexOfCaret(), -1);
    EXPECT_TRUE(B->PageInfoArray.empty());
}

TEST_F(BufferTest, PageQueriesFollowLinesAndParagraphs)
{
    // Paragraph 0 runs over pages 0 and 1.
    const QString Long = u"1 2 3 4 | "_qs.repeated(30) + u"$ "_qs;
    const auto B = BuildWith(Long + Lines(3), LayoutHeight(40.0f));
    ASSERT_GE(B->GetPagesCount(), 2);
    const TRkRange Lines1 = B->Page_GetLineIndexRange(1);
    ASSERT_EQ(B->GetParagraphIndexFromLineIndex(Lines1.StartIndex), 0);
    EXPECT_EQ(B->Page_GetParagraphIndexRange(1, false).StartIndex, 0);
    EXPECT_EQ(B->Page_GetParagraphIndexRange(0, false), TRkRange::Create(0, 1));
    EXPECT_TRUE(B->Page_GetParagraphIndexRange(0, true).IsInvalidOrEmpty());
    EXPECT_EQ(B->Page_GetLastParagraph(0, true), -1);
    EXPECT_EQ(B->Page_GetLastParagraph(0, false), 0);
    const int32_t First = B->Line_GetFirstBasicIndex(Lines1.StartIndex);
    EXPECT_EQ(B->GetPageIndexFromBasicIndex(First), 1);
    EXPECT_EQ(B->GetPageIndexFromMeasureIndex(B->Line_GetMeasureRange(Lines1.StartIndex).StartIndex), 1);
    EXPECT_TRUE(B->Page_IsAtSamePage_FromBasicIndex(First, First + 1));
    EXPECT_FALSE(B->Page_IsAtSamePage_FromBasicIndex(0, First));
    EXPECT_EQ(B->GetPageIndexFromSymbol(B->Basic_GetSymbol(First)), 1);
    EXPECT_EQ(B->GetPageIndexFromSymbol(nullptr), -1);
    const int32_t Attach = AddFakeAttach(*B, sbstAttachText, First);
    EXPECT_EQ(B->GetPageIndexFromAttachIndex(Attach), 1);
    EXPECT_EQ(B->GetPageIndexFromSymbolBufferIndex(TrecNbx4SymbolBufferIndex {sbtAttach, Attach}), 1);
    EXPECT_EQ(B->GetPageIndexFromSymbolBufferIndex(TrecNbx4SymbolBufferIndex {sbtBasic, -1}), -1);
    B->InternalStatus.Selection.InitializeToEmpty(First, false);
    EXPECT_EQ(B->GetPageIndexOfCaret(), 1);
    EXPECT_EQ(B->Line_FindNextNonEmptyLine(Lines1.GetEndIndex(), true), -1);
    const int32_t Pages = B->GetPagesCount();
    EXPECT_FALSE(B->Page_CheckIndex(Pages));
    EXPECT_FALSE(B->Page_GetLineIndexRange(Pages).IsValid());
    EXPECT_FALSE(B->Page_CheckIndex(TRkRange::Create(Pages - 1, 2)));
    // Every line lies on exactly the page the table names.
    for (int32_t Line = 0; Line < B->Line_GetCount(); ++Line) {
        int32_t Found = -1;
        for (int32_t p = 0; p < Pages && Found < 0; ++p)
            if (B->Page_GetLineIndexRange(p).Include(Line)) Found = p;
        EXPECT_EQ(B->GetPageIndexFromLineIndex(Line), Found) << Line;
    }
}

} // namespace PagesTest_cpp
