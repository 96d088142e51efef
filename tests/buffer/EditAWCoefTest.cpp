// Advance-width coefficients as text edits: one symbol by each action, a range kept in proportion,
// locking at the layout's values, locking a line onto the grid, unlocking, the repair of barlines
// locked too narrow, and a song whose line goes through all of them and back.

#include "Nbx4EditTestSupport.h"

#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Basic.Globals.h"
#include "MyUtils.Format.h"
#include "MyUtils.Math.h"

#include <vector>

namespace EditAWCoefTest_cpp {

namespace {

class EditAWCoefTest : public Nbx4EditTest
{
protected:
    float X(int32_t AIndex) const { return Buffer->Basic_GetSymbol(AIndex)->Pos().X; }
    std::vector<float> Xs() const
    {
        std::vector<float> R;
        for (int32_t i = 0; i < Buffer->Basic_GetCount(); ++i) R.push_back(X(i));
        return R;
    }
    // The advance-width grid one millimetre wide.
    void SetGridMM(float AStep)
    {
        Nbx4Globals().RuntimeOptions.AWGridCoef = AStep / DocOptions_GetDigitSize().Width;
        ASSERT_NEAR(DocOptions_GetAWGridStep(), AStep, 1e-5f);
    }
    static bool OnGrid(float AX, float AStep)
    {
        const float R = std::fmod(AX, AStep);
        return R < 0.01f || AStep - R < 0.01f;
    }
};

} // namespace

// ---- One symbol -----------------------------------------------------------------------------------

TEST_F(EditAWCoefTest, EveryActionOnOneSymbol)
{
    struct Case
    {
        const char16_t *Melody;
        int32_t Index;
        TNbx4InlineChangeAction_AWCoef Action;
        float Value;
        const char16_t *Expected; // empty: refused
    };
    const Case Cases[] = {
        // A large step down from 0.02 stops at the smallest locked value, never at 0 or below.
        {u"1{C:0.020} 2 3", 0, nicaAWCoef_Decrease_Large, 0.0f, u"1{C:0.010} 2 3"},
        {u"1{C:2.000} 2 3", 0, nicaAWCoef_Decrease_Large, 0.0f, u"1{C:1.750} 2 3"},
        {u"1{C:2.000} 2 3", 0, nicaAWCoef_Increase_Small, 0.0f, u"1{C:2.050} 2 3"},
        {u"1{C:2.000} 2 3", 0, nicaAWCoef_Delta, -5.0f, u"1{C:0.010} 2 3"},
        // Unlocking writes automatic: the group goes when nothing else is set, the hide level stays.
        {u"1{C:1.500} 2 3", 0, nicaAWCoef_Unlock, 0.0f, u"1 2 3"},
        {u"1{C:1.500,UnderlineOnly} 2 3", 0, nicaAWCoef_Unlock, 0.0f, u"1{C:0,UnderlineOnly} 2 3"},
        {u"1 2 3", 0, nicaAWCoef_Unlock, 0.0f, u""}, // nothing locked, nothing to write
        // The grid actions need a next symbol on the line.
        {u"1 2 $ 3", 2, nicaAWCoef_SetToNextGrid, 0.0f, u""},
        {u"1 2 $ 3", 3, nicaAWCoef_SetToPrevGrid, 0.0f, u""},
        {u"1 2 $ 3", 0, nicaAWCoef_None, 1.0f, u""},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(QString::fromUtf16(C.Melody).toStdString() + " action " + std::to_string(int(C.Action)));
        LoadMelody(QString::fromUtf16(C.Melody));
        TrecNbx4ABCTextReplaceItem Item;
        const QString Expected = QString::fromUtf16(C.Expected);
        ASSERT_EQ(Buffer->CanChangeAWCoef(C.Index, C.Action, Item, C.Value), !Expected.isEmpty());
        if (Expected.isEmpty()) continue;
        ASSERT_TRUE(Apply(Item));
        EXPECT_EQ(Melody(), Expected);
    }
}

TEST_F(EditAWCoefTest, LockingAnAutomaticCoefficientKeepsTheSymbolInPlace)
{
    LoadMelody(u"1 2_ 3_ 4 | 5"_qs);
    const std::vector<float> Before = Xs();
    const float Coef = Buffer->Basic_GetAWCoef(1);
    TrecNbx4ABCTextReplaceItem Item;
    ASSERT_TRUE(Buffer->CanLockAWCoef(1, Item));
    ASSERT_TRUE(Apply(Item));
    EXPECT_EQ(Melody(), u"1 2_{C:"_qs + Format_Fixed(Coef, 3) + u"} 3_ 4 | 5"_qs);
    for (int32_t i = 0; i < int32_t(Before.size()); ++i) EXPECT_NEAR(X(i), Before[i], 0.01f) << i;
    EXPECT_FALSE(Buffer->CanLockAWCoef(9, Item));
}

// ---- Ranges and lines -----------------------------------------------------------------------------

TEST_F(EditAWCoefTest, ARangeKeepsItsProportions)
{
    struct Case
    {
        TNbx4InlineChangeAction_AWCoef Action;
        float Value;
    };
    // 1, 2 and 3 become 2, 4 and 6 whether the sum is set, grown or the range scaled.
    for (const Case &C : {Case {nicaAWCoef_SetToValue, 12.0f}, Case {nicaAWCoef_Delta, 6.0f}, Case {nicaAWCoef_Zoom, 2.0f}}) {
        SCOPED_TRACE(int(C.Action));
        LoadMelody(u"1{C:1.000} 2{C:2.000} 3{C:3.000} 4"_qs);
        TNbx4ABCTextReplaceItems Items;
        ASSERT_TRUE(Buffer->CanChangeAWCoef_Range(TRkRange::Create(0, 3), C.Action, Items, C.Value));
        ASSERT_TRUE(Apply(Items));
        EXPECT_EQ(Melody(), u"1{C:2.000} 2{C:4.000} 3{C:6.000} 4"_qs);
    }

    // A step grows the sum by one grid step (0.25 digit widths by default), shared out in proportion.
    LoadMelody(u"1{C:1.000} 2{C:1.000} 3 4"_qs);
    TNbx4ABCTextReplaceItems Items;
    ASSERT_TRUE(Buffer->CanChangeAWCoef_Range(TRkRange::Create(0, 2), nicaAWCoef_Increase_Large, Items, 0.0f));
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Melody(), u"1{C:1.125} 2{C:1.125} 3 4"_qs);
    // The grid action puts the symbol after the range on the grid; not past a line's end.
    ASSERT_TRUE(Buffer->CanChangeAWCoef_Range(TRkRange::Create(0, 2), nicaAWCoef_SetToNextGrid, Items, 0.0f));
    ASSERT_TRUE(Apply(Items));
    EXPECT_TRUE(OnGrid(X(2), DocOptions_GetAWGridStep()));
    EXPECT_FALSE(Buffer->CanChangeAWCoef_Range(TRkRange::Create(2, 2), nicaAWCoef_SetToNextGrid, Items, 0.0f));
    EXPECT_TRUE(Items.empty());
    EXPECT_FALSE(Buffer->CanChangeAWCoef_Range(TRkRange::Invalid(), nicaAWCoef_SetToValue, Items, 1.0f));
    // Unlocking a range unlocks each symbol.
    ASSERT_TRUE(Buffer->CanChangeAWCoef_Range(TRkRange::Create(0, 4), nicaAWCoef_Unlock, Items, 0.0f));
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Melody(), u"1 2 3 4"_qs);
}

TEST_F(EditAWCoefTest, ALinesRangeLeavesOutItsReturnAndClosingBarline)
{
    LoadMelody(u"1{C:1.000} 2{C:1.000} |{C:1.000} $ 3{C:1.000} 4{C:1.000}"_qs);
    EXPECT_EQ(Buffer->_ChangeAWCoef_GetBasicIndexRangeFromLine(0), TRkRange::Create(0, 2));
    EXPECT_EQ(Buffer->_ChangeAWCoef_GetBasicIndexRangeFromLine(1), TRkRange::Create(4, 2));
    EXPECT_FALSE(Buffer->_ChangeAWCoef_GetBasicIndexRangeFromLine(7).IsValid());
    TNbx4ABCTextReplaceItems Items;
    ASSERT_TRUE(Buffer->CanChangeAWCoef_Line(0, nicaAWCoef_Zoom, Items, 2.0f));
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Melody(), u"1{C:2.000} 2{C:2.000} |{C:1.000} $ 3{C:1.000} 4{C:1.000}"_qs);
}

// ---- Locking and unlocking lines and selections ---------------------------------------------------

TEST_F(EditAWCoefTest, LockingAndUnlockingLinesAndSelections)
{
    LoadMelody(u"1 2 3 | $ 4 5"_qs);
    const float C0 = Buffer->Basic_GetAWCoef(0), C1 = Buffer->Basic_GetAWCoef(1), C2 = Buffer->Basic_GetAWCoef(2);
    const auto Locked = [](float C) { return u"{C:"_qs + Format_Fixed(C, 3) + u'}'; };
    TNbx4ABCTextReplaceItems Items;
    TrecNbx4Selection NewSelection;
    // A line: all but its Return and its last symbol.
    ASSERT_TRUE(Buffer->CanLockAWCoef_Line(0, Items));
    EXPECT_EQ(Items.size(), 3u);
    EXPECT_FALSE(Buffer->CanLockAWCoef_Line(5, Items));
    // The selected lines; the caret ends at the selection's tail.
    SetSelection(TRkRange::Create(1, 5));
    ASSERT_TRUE(Buffer->CanLockAWCoef_SelectedLines(Items, NewSelection));
    EXPECT_TRUE(NewSelection.IsEmpty());
    EXPECT_EQ(NewSelection.GetCaretEditPos(), 5);
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Melody(), u"1"_qs + Locked(C0) + u" 2"_qs + Locked(C1) + u" 3"_qs + Locked(C2) + u" | $ 4"_qs
            + Locked(Buffer->Basic_GetAWCoef(5)) + u" 5"_qs);
    // Unlocking the caret's line gives the first line back its automatic spacing.
    SetCaret(1, true);
    ASSERT_TRUE(Buffer->CanUnlockAWCoef_CaretLine(Items));
    ASSERT_TRUE(Apply(Items));
    EXPECT_TRUE(Melody().startsWith(u"1 2 3 | $ 4{C:"_qs));
    // A selection is needed for the selection forms, and no highlight for locking.
    EXPECT_FALSE(Buffer->CanLockAWCoef_Selection(Items, NewSelection));
    EXPECT_FALSE(Buffer->CanUnlockAWCoef_Selection(Items, NewSelection));
    SetSelection(TRkRange::Create(4, 2));
    ASSERT_TRUE(Buffer->CanUnlockAWCoef_Selection(Items, NewSelection));
    EXPECT_EQ(NewSelection.GetCaretEditPos(), 5);
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Melody(), u"1 2 3 | $ 4 5"_qs);
    // Nothing locked any more: nothing to unlock. The selection and the caret's line are still
    // unlocked, with nothing to replace.
    EXPECT_FALSE(Buffer->CanUnlockAWCoef_SelectedLines(Items, NewSelection));
    SetSelection(TRkRange::Create(4, 2));
    Items = {TrecNbx4ABCTextReplaceItem {TRkRange(0, 0), u"x"_qs}};
    EXPECT_TRUE(Buffer->CanUnlockAWCoef_Selection(Items, NewSelection));
    EXPECT_TRUE(Items.empty());
    SetCaret(1, true);
    Items = {TrecNbx4ABCTextReplaceItem {TRkRange(0, 0), u"x"_qs}};
    EXPECT_TRUE(Buffer->CanUnlockAWCoef_CaretLine(Items));
    EXPECT_TRUE(Items.empty());
    TrecNbx4Highlight Highlight;
    Highlight.InitializeToBasic(0);
    SetHighlight(Highlight);
    EXPECT_FALSE(Buffer->CanLockAWCoef_Selection(Items, NewSelection));
    EXPECT_FALSE(Buffer->CanLockAWCoef_SelectedLines(Items, NewSelection));
}

// ---- The grid -------------------------------------------------------------------------------------

// With a grid of 1 mm, a symbol that starts on a grid line and advances 4.4 mm is locked to 4.0 mm,
// so that the next one starts 4.0 mm further; every symbol then ends on the grid.
TEST_F(EditAWCoefTest, LockingALineOntoTheGrid)
{
    SetGridMM(1.0f);
    const float Digit = DocOptions_GetDigitSize().Width;
    LoadMelody(u"1{C:"_qs + Format_Fixed(4.4f / Digit, 3) + u"} 2_ 3_ | 4"_qs);
    const float X0 = X(0);
    ASSERT_NEAR(X(1) - X0, 4.4f, 0.01f);
    TNbx4ABCTextReplaceItems Items;
    ASSERT_TRUE(Buffer->CanLockAWCoefToGrid_Line(0, Items));
    ASSERT_TRUE(Apply(Items));
    EXPECT_NEAR(X(0), X0, 0.001f);
    // The first symbol starts where the margin puts it; its end is rounded to the nearest grid line
    // (from x 10.0 an advance of 4.4 ends at 14.0).
    EXPECT_NEAR(X(1), Float_RoundToStep(X0 + 4.4f, 1.0f, 0.01f), 0.01f);
    for (int32_t i = 1; i < Buffer->Basic_GetCount(); ++i) EXPECT_TRUE(OnGrid(X(i), 1.0f)) << i << " at " << X(i);

    // The caret's line; the selected lines; a justified paragraph refuses.
    SetCaret(1, true);
    EXPECT_TRUE(Buffer->CanLockAWCoefToGrid_CaretLine(Items));
    LoadMelody(u"1 2 3 | $(True,0.00) 4 5"_qs);
    EXPECT_FALSE(Buffer->CanLockAWCoefToGrid_Line(0, Items));
    EXPECT_TRUE(Buffer->CanLockAWCoefToGrid_Line(1, Items));
    TrecNbx4Selection NewSelection;
    SetSelection(TRkRange::Create(5, 2));
    EXPECT_TRUE(Buffer->CanLockAWCoefToGrid_SelectedLines(Items, NewSelection));
    SetSelection(TRkRange::Create(2, 4));
    EXPECT_FALSE(Buffer->CanLockAWCoefToGrid_SelectedLines(Items, NewSelection));
    EXPECT_TRUE(Items.empty());
}

// ---- Barlines locked too narrow -------------------------------------------------------------------

TEST_F(EditAWCoefTest, TheOverlapRepairUnlocksOnlyNarrowBarlines)
{
    LoadMelody(u"1{C:0.050} |{C:0.050} 2 |{C:0.100} 3 |{C:0.099,UnderlineOnly} 4"_qs);
    TNbx4ABCTextReplaceItems Items;
    TrecNbx4Selection NewSelection;
    // Nothing selected: the whole score; the caret stays where it is.
    SetCaret(2, false);
    ASSERT_TRUE(Buffer->Layout_UnlockBarlineAW_WhenOverlap_CaretOrSelection(Items, NewSelection));
    EXPECT_EQ(NewSelection.GetCaretEditPos(), 2);
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Melody(), u"1{C:0.050} | 2 |{C:0.100} 3 |{C:0,UnderlineOnly} 4"_qs);
    EXPECT_FALSE(Buffer->Layout_UnlockBarlineAW_WhenOverlap_Range(TRkRange::Create(0, 7), Items));
}

// ---- A song ---------------------------------------------------------------------------------------

// The first line of a song is locked, snapped to the grid, stepped and unlocked again, the score
// rebuilt after each edit: the symbols stand where each edit says, and unlocking gives back the
// text and the places the song started with.
TEST_F(EditAWCoefTest, ASongsLineLockedSnappedSteppedAndUnlocked)
{
    const QString Song = u"// song\r.Options\r.Title\r.Voice\r"
                         "5_ 6_ 1. 2_ | 3 2_ 1_ 6 5_ 6_ | 1- 2_ 3_ 2_ 1_ | $\r"
                         "6_ 5_ 6 1 2_ 3_ | 5--- |\r.Words\r"_qs;
    Load(Song);
    const std::vector<float> Auto = Xs();
    const TRkRange Line = Buffer->Line_GetBasicIndexRange(0);
    const float Step = DocOptions_GetAWGridStep();
    TNbx4ABCTextReplaceItems Items;

    // Locked where they stand.
    ASSERT_TRUE(Buffer->CanLockAWCoef_Line(0, Items));
    ASSERT_TRUE(Apply(Items));
    for (int32_t i = 0; i < int32_t(Auto.size()); ++i) EXPECT_NEAR(X(i), Auto[i], 0.01f) << i;

    // Snapped: every symbol ends on the grid, where the rounding of its end puts it; the closing
    // barline, narrower than half a step, is given one step rather than none.
    std::vector<float> Expected = Xs();
    for (int32_t i = Line.StartIndex + 1; i <= Line.GetEndIndex(); ++i) {
        const float AW = Buffer->Basic_GetSymbol(i - 1)->AW();
        Expected[i] = AW < 0.5f * Step ? Expected[i - 1] + Step
                                       : Float_RoundToStep(Expected[i - 1] + AW, Step, 0.01f);
    }
    ASSERT_LT(Buffer->Basic_GetSymbol(Line.GetEndIndex() - 1)->AW(), 0.5f * Step);
    ASSERT_TRUE(Buffer->CanLockAWCoefToGrid_Line(0, Items));
    ASSERT_TRUE(Apply(Items));
    for (int32_t i = Line.StartIndex; i <= Line.GetEndIndex(); ++i) {
        EXPECT_NEAR(X(i), Expected[i], 0.01f) << i;
        if (i > Line.StartIndex) EXPECT_TRUE(OnGrid(X(i), Step)) << i;
    }
    // The second line is not touched.
    for (int32_t i = Line.GetEndIndex() + 1; i < int32_t(Auto.size()); ++i) EXPECT_NEAR(X(i), Auto[i], 0.01f) << i;

    // One symbol a grid step wider: everything after it on the line moves by a step, still on the grid.
    const std::vector<float> Snapped = Xs();
    TrecNbx4ABCTextReplaceItem Item;
    ASSERT_TRUE(Buffer->CanChangeAWCoef(4, nicaAWCoef_Increase_Large, Item, 0.0f));
    ASSERT_TRUE(Apply(Item));
    for (int32_t i = Line.StartIndex; i <= Line.GetEndIndex(); ++i)
        EXPECT_NEAR(X(i), Snapped[i] + (i > 4 ? Step : 0.0f), 0.01f) << i;
    // Back to the next grid line below: where it was.
    ASSERT_TRUE(Buffer->CanChangeAWCoef(4, nicaAWCoef_SetToPrevGrid, Item, 0.0f));
    ASSERT_TRUE(Apply(Item));
    for (int32_t i = Line.StartIndex; i <= Line.GetEndIndex(); ++i) EXPECT_NEAR(X(i), Snapped[i], 0.01f) << i;

    // Unlocked: the song's own text and places.
    SetCaret(2, true);
    ASSERT_TRUE(Buffer->CanUnlockAWCoef_CaretLine(Items));
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Text(), Song);
    for (int32_t i = 0; i < int32_t(Auto.size()); ++i) EXPECT_NEAR(X(i), Auto[i], 0.01f) << i;
}

} // namespace EditAWCoefTest_cpp
