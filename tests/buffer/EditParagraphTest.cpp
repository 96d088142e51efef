// Line and measure widths, justification and paragraph options as text edits: measures scaled by
// their free width, lines filled or widened, the gap given to measures or the last symbol, the
// options written into the Return that ends a paragraph (or into a new one), and the refusals of a
// line or measure without a free width to scale.

#include "Nbx4EditTestSupport.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Symbol.Return.h"

namespace EditParagraphTest_cpp {

namespace {

class EditParagraphTest : public Nbx4EditTest
{
protected:
    float X(int32_t AIndex) const { return Buffer->Basic_GetSymbol(AIndex)->Pos().X; }
    float Coef(int32_t AIndex) const { return Buffer->Basic_GetSymbol(AIndex)->AWCoef(); }
    bool Locked(int32_t AIndex) const { return Buffer->Basic_GetSymbol(AIndex)->AWCoefIsLocked(); }
    static QString ReturnText(const TrecNbx4SymbolReturnPrivateOptions &AOptions, bool bPad)
    {
        TrecNbx4SymbolReturn R;
        R.PrivateOptions = AOptions;
        return R.ToABCText(bPad);
    }
};

} // namespace

// The edge cases of the widths and options, one row each: what the computation answers and what the
// score holds afterwards.
TEST_F(EditParagraphTest, WidthsAndParagraphOptionsByTheTable)
{
    TNbx4ABCTextReplaceItems Items;

    // A measure whose free width is W - F, widened by half of it: its free symbols scale by 1.5 and
    // the locked one keeps its coefficient (the rule behind 40 mm with 10 locked, widened by 15).
    {
        SCOPED_TRACE("widen by half the free width");
        LoadMelody(u"1 2{C:1.000} 3 4 | 5 6 7 1 |"_qs);
        const TRkRange M = TRkRange::Create(0, 1);
        const float W = Buffer->Layout_GetMeasureWidth_NoLeftWidthAndRightWidth(M);
        const float F = Buffer->Layout_GetMeasureFixedWidth_NoLeftWidthAndRightWidth(M, false);
        ASSERT_GT(F, 0.0f);
        const float C0 = Coef(0), C2 = Coef(2);
        ASSERT_TRUE(Buffer->CanAdjustMeasureWidth_Range(M, (W - F) / 2, Items, false));
        ASSERT_TRUE(Apply(Items));
        EXPECT_NEAR(Coef(0), C0 * 1.5f, 0.002f);
        EXPECT_NEAR(Coef(2), C2 * 1.5f, 0.002f);
        EXPECT_FLOAT_EQ(Coef(1), 1.0f);
        EXPECT_NEAR(X(4) - X(0), W + (W - F) / 2, 0.05f);
    }
    // Narrowing below a tenth of the free width, or to nothing, is refused; so is a range on two
    // lines or in a justified paragraph.
    {
        SCOPED_TRACE("narrowing limits");
        LoadMelody(u"1 2 3 4 | 5 6 | $ 7 1 | $(True) 2 3 |"_qs);
        const TRkRange M = TRkRange::Create(0, 1);
        const float W = Buffer->Layout_GetMeasureWidth_NoLeftWidthAndRightWidth(M);
        EXPECT_FALSE(Buffer->CanAdjustMeasureWidth_Range(M, -0.95f * W, Items, true));
        EXPECT_TRUE(Items.empty());
        EXPECT_FALSE(Buffer->CanAdjustMeasureWidth_Range(M, -W, Items, true));
        EXPECT_TRUE(Buffer->CanAdjustMeasureWidth_Range(M, -0.85f * W, Items, true));
        EXPECT_FALSE(Buffer->CanAdjustMeasureWidth_Range(TRkRange::Create(1, 2), 1.0f, Items, true));
        EXPECT_FALSE(Buffer->CanAdjustMeasureWidth_Range(TRkRange::Create(2, 1), 1.0f, Items, true));
        EXPECT_TRUE(Buffer->CanAdjustMeasureWidth_Range(TRkRange::Create(3, 1), 1.0f, Items, true));
    }
    // Lines 2 to 4 (indexes 1 to 3) widened where line 3 is justified: only line 2 changes.
    {
        SCOPED_TRACE("the walk stops at a justified paragraph");
        LoadMelody(u"1 2 | $ 3 4 | $ 5 6 | $(True) 7 1 | $"_qs);
        ASSERT_TRUE(Buffer->CanAdjustLineWidth_Range_Delta(TRkRange::Create(1, 3), 1.0f, Items));
        ASSERT_TRUE(Apply(Items));
        EXPECT_TRUE(Locked(4) && Locked(5));
        for (int32_t i : {0, 1, 8, 9, 12, 13}) EXPECT_FALSE(Locked(i)) << i;
    }
    // The last paragraph of a score without a final Return gets one carrying the options, a blank
    // on each side, right after its last symbol; the indent form does the same.
    {
        SCOPED_TRACE("a last paragraph without a Return");
        TrecNbx4SymbolReturnPrivateOptions O;
        O.bJustifyHorz = true;
        LoadMelody(u"1 2 | $ 3 4"_qs);
        ASSERT_TRUE(Buffer->CanChangeParagraphOptions_Range(TRkRange::Create(1, 1), O, Items));
        ASSERT_TRUE(Apply(Items));
        EXPECT_EQ(Melody(), u"1 2 | $ 3 4"_qs + ReturnText(O, true));
        EXPECT_TRUE(Buffer->Paragraph_GetJustifyHorz(1));

        LoadMelody(u"1 2 | $ 3 4"_qs);
        ASSERT_TRUE(Buffer->System_CanChangeParagraphOptions_Indent_Range(TRkRange::Create(0, 2), Items, 6.0f));
        ASSERT_TRUE(Apply(Items));
        EXPECT_FLOAT_EQ(Buffer->Paragraph_GetIndentValue(0), 6.0f);
        EXPECT_FLOAT_EQ(Buffer->Paragraph_GetIndentValue(1), 6.0f);
        EXPECT_FALSE(Buffer->CanChangeParagraphOptions_Range(TRkRange::Create(2, 1), O, Items));
    }
    // Removing an indent writes the Return with indent 0 and keeps its other options.
    {
        SCOPED_TRACE("indent removal");
        LoadMelody(u"1 2 | $(True,5.00,1.50,True) 3 4 |"_qs);
        ASSERT_TRUE(Buffer->CanRemoveParagraphIndent_Range(TRkRange::Create(0, 1), Items));
        ASSERT_TRUE(Apply(Items));
        const TrecNbx4SymbolReturnPrivateOptions O = Buffer->Paragraph_GetPrivateOptions(0);
        EXPECT_FLOAT_EQ(O.IndentValue, 0.0f);
        EXPECT_TRUE(O.bJustifyHorz);
        EXPECT_FLOAT_EQ(O.ParagraphGapCoef, 1.5f);
        EXPECT_TRUE(O.bPageBreak);
    }
    // A line is filled to the layout width by scaling; one without a free width to scale (a single
    // symbol before its Return; every advance locked while locks count) is refused and the text stays.
    {
        SCOPED_TRACE("filling a line, and the degenerate widths");
        LoadMelody(u"1 2 3 4 | $ 5 $ 6{C:1.000} 7{C:1.000} 1 $"_qs);
        const QString Before = Text();
        EXPECT_FALSE(Buffer->CanAdjustAllSymbolPosAtLineToJustifyLine_Line(1, Items, true));
        EXPECT_FALSE(Buffer->CanAdjustAllSymbolPosAtLineToJustifyLine_Line(1, Items, false));
        EXPECT_FALSE(Buffer->CanAdjustAllSymbolPosAtLineToJustifyLine_Line(2, Items, false));
        EXPECT_TRUE(Items.empty());
        EXPECT_EQ(Text(), Before);
        ASSERT_TRUE(Buffer->CanAdjustAllSymbolPosAtLineToJustifyLine_Line(0, Items, true));
        ASSERT_TRUE(Apply(Items));
        EXPECT_NEAR(Buffer->Layout_GetLineGapX_Line(0), 0.0f, 0.1f);
    }
    // The line's gap given to its measures, or to the symbol before the closing barline.
    {
        SCOPED_TRACE("the gap given away");
        // The last two measures of four take the gap; a short measure that would grow more than
        // tenfold is refused.
        LoadMelody(u"1 2 3 4 | 5 6 7 1 | 2 3 4 5 | 6 7 1 2 | $"_qs);
        ASSERT_TRUE(Buffer->CanAdjustMeasuresWidthToJustifyLine_Range(TRkRange::Create(2, 2), Items, true));
        ASSERT_TRUE(Apply(Items));
        EXPECT_NEAR(Buffer->Layout_GetLineGapX_Line(0), 0.0f, 0.1f);
        EXPECT_FALSE(Locked(0));
        LoadMelody(u"1 2 | 3 4 | $"_qs);
        EXPECT_FALSE(Buffer->CanAdjustMeasuresWidthToJustifyLine_Range(TRkRange::Create(1, 1), Items, true));

        TrecNbx4ABCTextReplaceItem Item;
        ASSERT_TRUE(Buffer->CanAdjustLastSymbolPosAtLineToJustifyLine(0, Item));
        ASSERT_TRUE(Apply(Item));
        EXPECT_NEAR(Buffer->Layout_GetLineGapX_Line(0), 0.0f, 0.1f);
        EXPECT_TRUE(Locked(4));
        EXPECT_FALSE(Locked(3));
    }
}

// The wrappers read the editor state: the caret forms refuse a selection, the selection forms
// collapse it to its tail, and the indent-and-unlock form leaves the Return's item alone.
TEST_F(EditParagraphTest, WrappersReadTheCaretAndTheSelection)
{
    TNbx4ABCTextReplaceItems Items;
    TrecNbx4Selection NewSelection;
    LoadMelody(u"1{C:2.000} 2 | $(False,4.00) 3{C:2.000} 4 | $(True,3.00)"_qs);
    SetSelection(TRkRange::Create(0, 2));
    EXPECT_FALSE(Buffer->CanAdjustLineWidth_Caret(1.0f, Items));
    EXPECT_FALSE(Buffer->CanAdjustAllSymbolPosAtLineToJustifyLine_Caret(Items, true));

    SetSelection(TRkRange::Create(0, 6));
    ASSERT_TRUE(Buffer->CanChangeParagraphOptions_JustifyHorz_Selection(true, Items, NewSelection));
    EXPECT_TRUE(NewSelection.IsEmpty());
    ASSERT_TRUE(Buffer->CanUnlockAWCoefAndRemoveIndent_SelectedLines(Items, NewSelection));
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Melody(), u"1 2 | $ 3 4 | $(True)"_qs);
    EXPECT_TRUE(Buffer->Paragraph_GetJustifyHorz(1));
}

// A measure too wide for the layout runs over lines of its own: each of them has its own gap at its
// end, the last symbol of each can be given that gap, and the measure, lying on no one line, has no
// width to scale.
TEST_F(EditParagraphTest, EachLineOfAMeasureTooWideForOneLineHasItsOwnGap)
{
    QString Tune;
    for (int32_t i = 0; i < 25; ++i) Tune += u"1_ 2_ 3_ 5_ "_qs;
    LoadMelody(Tune + u"|"_qs);
    ASSERT_EQ(Buffer->Measure_GetCount(), 1);
    const int32_t Lines = Buffer->Line_GetCount();
    ASSERT_GE(Lines, 3);
    const float Right = Nbx4Globals().DocOptions.Param_Paper.GetLayoutRight();
    for (int32_t l = 0; l < Lines; ++l) {
        const TNbx4Symbol *Last = Buffer->Basic_GetSymbol(Buffer->Line_GetLastBasicIndexExcludeReturn(l));
        EXPECT_NEAR(Buffer->Layout_GetLineGapX_Line(l), Right - Last->RightPos_Total(), 0.001f) << l;
    }
    ASSERT_GT(Buffer->Layout_GetLineGapX_Line(0), 0.5f);

    TNbx4ABCTextReplaceItems Items;
    EXPECT_FALSE(Buffer->CanAdjustMeasuresWidthToJustifyLine_Range(TRkRange::Create(0, 1), Items, true));
    EXPECT_FALSE(Buffer->CanAdjustMeasureWidth_Range(TRkRange::Create(0, 1), 5.0f, Items, true));

    // The first line's gap goes to the symbol before its last note; that line then reaches the edge,
    // less the tenth of a millimetre a piece is kept short of it (so that rounding never cuts again).
    TrecNbx4ABCTextReplaceItem Item;
    ASSERT_TRUE(Buffer->CanAdjustLastSymbolPosAtLineToJustifyLine(0, Item));
    const int32_t Target = Buffer->Line_GetLastBasicIndexExcludeReturn(0) - 1;
    ASSERT_TRUE(Apply(Item));
    EXPECT_TRUE(Locked(Target));
    EXPECT_EQ(Buffer->Line_GetLastBasicIndexExcludeReturn(0), Target + 1);
    EXPECT_NEAR(Buffer->Layout_GetLineGapX_Line(0), 0.1f, 0.05f);
}

} // namespace EditParagraphTest_cpp
