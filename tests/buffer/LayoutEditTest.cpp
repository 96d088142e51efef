// The edits the layout commands compute, as score text before and after: locking and changing
// advance-width coefficients and dash spacings, paragraph indents, moving and deleting .Attachments
// items; and the text ranges of a symbol's control options that they replace.

#include "BufferTestSupport.h"

#include "Nbx4.ABC.TextReplace.h"
#include "Nbx4.Basic.Globals.h"

namespace LayoutEditTest_cpp {

namespace {

// The melody line of the score text after applying the items.
QString MelodyAfter(const TNbx4SimpleBuffer &B, const TNbx4ABCTextReplaceItems &AItems)
{
    QString Text = B.ABCBuffer().GetABCText();
    EXPECT_TRUE(ABC_Text_ApplyReplaceItems(Text, AItems));
    const int32_t Start = Text.indexOf(u".Voice\r"_qs) + 7;
    return Text.mid(Start, Text.indexOf(u'\r', Start) - Start);
}

QString MelodyAfter(const TNbx4SimpleBuffer &B, const TrecNbx4ABCTextReplaceItem &AItem)
{
    return MelodyAfter(B, TNbx4ABCTextReplaceItems {AItem});
}

} // namespace

// ---- Control-option ranges ------------------------------------------------------------------------

TEST_F(BufferTest, ControlOptionsAreFoundOrPlacedWhereTheSyntaxWritesThem)
{
    const auto B = BuildMelody(u"(1_.{C:1.500} 2 3_) | |{C:0.800}[1. 4/4 ( ) $ 5"_qs);
    const auto TextOf = [&](const TRkRange &R) { return B->ABCBuffer().GetABCTextFromRange(R); };
    const auto InsertPos = [&](int32_t AIndex) {
        const TRkRange R = B->GetABCTextRangeForAllSymbol_ControlOptions(B->Basic_GetSymbol(AIndex));
        EXPECT_EQ(R.Length, 0) << AIndex;
        return R.StartIndex;
    };
    const QString &Text = B->ABCBuffer().GetABCText();
    EXPECT_EQ(TextOf(B->GetABCTextRangeForAllSymbol_ControlOptions(B->Basic_GetSymbol(0))), u"{C:1.500}"_qs);
    // A note without options: after its duration, before its arc ends; without a duration after its pitch.
    EXPECT_EQ(Text.mid(InsertPos(2), 2), u") "_qs);
    EXPECT_EQ(Text.at(InsertPos(2) - 1), u'_');
    EXPECT_EQ(Text.mid(InsertPos(1) - 1, 2), u"2 "_qs);
    EXPECT_EQ(TextOf(B->GetABCTextRangeForNote_Duration(B->Basic_GetSymbol(2))), u"_"_qs);
    EXPECT_EQ(B->GetABCTextRangeForNote_Duration(B->Basic_GetSymbol(1)).Length, 0);
    // A barline's options follow its sign, before a volta text.
    EXPECT_EQ(TextOf(B->GetABCTextRangeForAllSymbol_ControlOptions(B->Basic_GetSymbol(4))), u"{C:0.800}"_qs);
    EXPECT_EQ(Text.mid(InsertPos(3) - 1, 2), u"| "_qs);
    // Other symbols: right after their item.
    for (int32_t i : {5, 6, 7, 8}) EXPECT_EQ(Text.at(InsertPos(i)), u' ') << i;
    EXPECT_EQ(Text.at(InsertPos(9)), u'\r');
    EXPECT_FALSE(B->GetABCTextRangeForAllSymbol_ControlOptions(nullptr).IsValid());
    EXPECT_FALSE(B->GetABCTextRangeForNote_Pitches(B->Basic_GetSymbol(3)).IsValid());
}

// ---- Advance-width coefficients -------------------------------------------------------------------

TEST_F(BufferTest, ChangingACoefficientLocksItInTheSymbolsOptions)
{
    const auto B = BuildMelody(u"1 2_ 3{C:2.000} | 4"_qs);
    TrecNbx4ABCTextReplaceItem Item;
    struct Case
    {
        int32_t Index;
        TNbx4InlineChangeAction_AWCoef Action;
        float Value;
        const char16_t *Melody;
    };
    for (const Case &C :
        {Case {0, nicaAWCoef_SetToValue, 1.25f, u"1{C:1.250} 2_ 3{C:2.000} | 4"},
            Case {1, nicaAWCoef_SetToValue, 0.001f, u"1 2_{C:0.010} 3{C:2.000} | 4"},
            Case {2, nicaAWCoef_Zoom, 1.5f, u"1 2_ 3{C:3.000} | 4"},
            Case {2, nicaAWCoef_Delta, -0.5f, u"1 2_ 3{C:1.500} | 4"}, Case {2, nicaAWCoef_Unlock, 0.0f, u"1 2_ 3 | 4"},
            Case {3, nicaAWCoef_SetToValue, 2.0f, u"1 2_ 3{C:2.000} |{C:2.000} 4"}}) {
        ASSERT_TRUE(B->CanChangeAWCoef(C.Index, C.Action, Item, C.Value)) << C.Index;
        EXPECT_EQ(MelodyAfter(*B, Item), QString::fromUtf16(C.Melody));
    }
    EXPECT_FALSE(B->CanChangeAWCoef(9, nicaAWCoef_SetToValue, Item, 1.0f));
    EXPECT_FALSE(B->CanChangeAWCoef(0, nicaAWCoef_None, Item, 1.0f));
}

// The grid actions put the next symbol on a grid line and need one on the same line; the step actions
// add a fifth of a grid step or a whole one.
TEST_F(BufferTest, GridAndStepActionsMoveTheCoefficientByTheGrid)
{
    const auto B = BuildMelody(u"1 2 $ 3"_qs);
    const float Current = B->Basic_GetAWCoef(0);
    const float NextX = B->Basic_GetSymbol(1)->Pos().X;
    const float Digit = Nbx4Globals().DocOptions.GetNormalStyleDigitSize().Width;
    TrecNbx4ABCTextReplaceItem Item;
    ASSERT_TRUE(B->CanChangeAWCoef(0, nicaAWCoef_SetToNextGrid, Item, 0.0f));
    const auto After = BuildMelody(MelodyAfter(*B, Item));
    EXPECT_NEAR(After->Basic_GetAWCoef(0),
        Current + GetDeltaCoef_ForInlineChangeAction(nicaAWCoef_SetToNextGrid, NextX), 0.001f);
    ASSERT_TRUE(B->CanChangeAWCoef(0, nicaAWCoef_Increase_Large, Item, 0.0f));
    EXPECT_NEAR(BuildMelody(MelodyAfter(*B, Item))->Basic_GetAWCoef(0), Current + 0.6f / Digit, 0.001f);
    // The Return ends the first line, the last note the second.
    EXPECT_TRUE(B->CanChangeAWCoef(1, nicaAWCoef_SetToNextGrid, Item, 0.0f));
    EXPECT_FALSE(B->CanChangeAWCoef(2, nicaAWCoef_SetToNextGrid, Item, 0.0f));
    EXPECT_FALSE(B->CanChangeAWCoef(3, nicaAWCoef_SetToPrevGrid, Item, 0.0f));
    EXPECT_TRUE(B->CanChangeAWCoef(3, nicaAWCoef_Decrease_Small, Item, 0.0f));
}

TEST_F(BufferTest, CoefficientAndDashSpacingChangeTogether)
{
    const auto B = BuildMelody(u"1-- 2"_qs);
    TrecNbx4ABCTextReplaceItem Item;
    TRightLineSpacingCoefArray Spacing {};
    Spacing[0] = 1.5f;
    Spacing[1] = 2.0f;
    ASSERT_TRUE(B->CanChangeAWCoefAndRightlineSpacingCoef(0, Spacing, Item, 6.0f));
    EXPECT_EQ(MelodyAfter(*B, Item), u"1--{C:6.000(1.500,2.000,0,0,0,0,0)} 2"_qs);
    EXPECT_FALSE(B->CanChangeAWCoefAndRightlineSpacingCoef(2, Spacing, Item, 6.0f));
}

// ---- Paragraph indents ----------------------------------------------------------------------------

TEST_F(BufferTest, IndentingParagraphsRewritesTheirReturns)
{
    const auto B = BuildMelody(u"1 2 $ 3 $(True,5.00,1.50) 4"_qs);
    TNbx4ABCTextReplaceItems Items;
    ASSERT_TRUE(B->System_CanChangeParagraphOptions_Indent_Range(TRkRange::Create(0, 3), Items, 10.0f));
    // The last paragraph has no Return: one is put after its last symbol to carry the indent.
    EXPECT_EQ(Items.size(), 3u);
    EXPECT_EQ(MelodyAfter(*B, Items), u"1 2 $(False,10.00) 3 $(True,10.00,1.50) 4 $(False,10.00) "_qs);
    Items.clear();
    ASSERT_TRUE(B->System_CanChangeParagraphOptions_Indent_Range(TRkRange::Create(1, 1), Items, 0.0f));
    EXPECT_EQ(MelodyAfter(*B, Items), u"1 2 $ 3 $(True,0.00,1.50) 4"_qs);
    EXPECT_FALSE(B->System_CanChangeParagraphOptions_Indent_Range(TRkRange::Create(2, 2), Items, 1.0f));
    EXPECT_FALSE(B->System_CanChangeParagraphOptions_Indent_Range(TRkRange::Invalid(), Items, 1.0f));
}

// ---- .Attachments items ---------------------------------------------------------------------------

namespace {

// A score with two .Attachments lines, whose attachments the build makes (attach indexes 0 and 1),
// and an articulation hung after them (attach index 2).
std::unique_ptr<TNbx4SimpleBuffer> ScoreWithAttachments()
{
    auto B = BuildScore(Doc({u"// score", u".Voice", u"1 2 3 4", u".Attachments",
        u"Text@1,2(0.00,-2.50) = Default, Hi", u"Text/(0.00,-2.50) = Default, Ho"}));
    EXPECT_EQ(B->Attach_GetCount(), 2);
    AddFakeAttach(*B, sbstArticulation, 0);
    return B;
}

QString TextAfter(const TNbx4SimpleBuffer &B, const TrecNbx4ABCTextReplaceItem &AItem)
{
    QString Text = B.ABCBuffer().GetABCText();
    ABC_Text_ApplyReplaceItem(Text, AItem);
    return Text;
}

} // namespace

TEST_F(BufferTest, AnAttachmentsItemMovesByItsLocationText)
{
    const auto B = ScoreWithAttachments();
    TrecNbx4ABCTextReplaceItem Item;
    TrecNbx4HorzLocation Location;
    Location.InitializeToAbsLocate_BarlineAndNote(0, 2);
    ASSERT_TRUE(B->Attachments_CanChangeHorzLocation(1, Location, Item));
    EXPECT_TRUE(TextAfter(*B, Item).contains(u"\rText@1,3(0.00,-2.50) = Default, Ho\r"_qs));
    Location.InitializeToAbsLocate_BasicIndex(0);
    ASSERT_TRUE(B->Attachments_CanChangeHorzLocation(0, Location, Item));
    EXPECT_TRUE(TextAfter(*B, Item).contains(u"\rText@@1(0.00,-2.50) = Default, Hi\r"_qs));
    // No .Attachments symbol, no location.
    EXPECT_FALSE(B->Attachments_CanChangeHorzLocation(2, Location, Item));
    EXPECT_FALSE(B->Attachments_CanChangeHorzLocation(5, Location, Item));
    Location.SetToInvalid();
    EXPECT_FALSE(B->Attachments_CanChangeHorzLocation(0, Location, Item));
}

TEST_F(BufferTest, AnAttachmentsItemIsDeletedByItsIndexInTheSection)
{
    const auto B = ScoreWithAttachments();
    TrecNbx4ABCTextReplaceItem Item;
    ASSERT_TRUE(B->Attachments_CanDelete_FromAttachmentsIndex(0, Item));
    EXPECT_TRUE(TextAfter(*B, Item).contains(u".Attachments\r\rText/("_qs));
    EXPECT_FALSE(B->Attachments_CanDelete_FromAttachmentsIndex(2, Item));
    EXPECT_FALSE(B->Attachments_CanDelete_FromAttachmentsIndex(-1, Item));
}

} // namespace LayoutEditTest_cpp
