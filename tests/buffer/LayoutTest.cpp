// The horizontal layout of built scores: coefficients of locked symbols and of a note before an
// accompaniment end marker, the one-row placement, the stretching of justified lines, the width
// queries (which change nothing), the advance-width grid steps and the layout helpers.

#include "BufferTestSupport.h"

#include "MyUtils.Math.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Symbol.Common.HorzSpacing.h"

#include <functional>

namespace LayoutTest_cpp {

namespace {

TrecNbx4DocOptions &Options()
{
    return Nbx4Globals().DocOptions;
}

// A melody built with the document options changed as the owner may change them during the build.
std::unique_ptr<TNbx4SimpleBuffer> BuildWith(const QString &AMelody, std::function<void(TrecNbx4DocOptions &)> AChange)
{
    return BuildScore(VoiceDoc(AMelody), [AChange](TNbx4SimpleBuffer *) { AChange(Options()); });
}

float AutoCoef(const TNbx4SimpleBuffer &B, int32_t AIndex)
{
    TrecNbx4HorzSpacingInfoForGetAW Info;
    Info.InitializeFromSymbol(B.Basic_GetSymbol(AIndex), B.Basic_GetSymbol(AIndex + 1));
    return B._AutoGetAWCoef(Info);
}

float RightEdge(const TNbx4SimpleBuffer &B, int32_t AIndex)
{
    return B.Basic_GetSymbol(AIndex)->RightPos_Total();
}

// Four measures of four quarters: about 125 mm at natural spacing, on a 170 mm layout.
const char16_t *const FourMeasures = u"1 2 3 4 | 5 6 7 1 | 1 2 3 4 | 5 6 7 1 |";

} // namespace

TEST_F(BufferTest, ALockedCoefficientStaysAndOthersFollowTheirNeighbours)
{
    const auto B = BuildMelody(u"1{C:1.500} 2 | 3"_qs);
    EXPECT_FLOAT_EQ(B->Basic_GetAWCoef(0), 1.5f);
    EXPECT_TRUE(B->Basic_GetSymbol(0)->AWCoefIsLocked());
    for (int32_t i = 1; i < B->Basic_GetCount(); ++i) EXPECT_FLOAT_EQ(B->Basic_GetAWCoef(i), AutoCoef(*B, i)) << i;
}

// Every symbol stands one advance width after the one before it on its line.
TEST_F(BufferTest, SymbolsOfALineFollowEachOtherByTheirAdvanceWidths)
{
    const auto B = BuildMelody(u"1 2_ 3_ #4 | 5- 6 |"_qs);
    for (int32_t i = 0; i + 1 < B->Basic_GetCount(); ++i) {
        const TNbx4Symbol *S = B->Basic_GetSymbol(i);
        EXPECT_NEAR(B->Basic_GetSymbol(i + 1)->Pos().X - S->Pos().X, S->AW(), 0.001f) << i;
        EXPECT_FLOAT_EQ(B->Basic_GetSymbol(i + 1)->Pos().Y, S->Pos().Y);
    }
    // The line's box starts at the left margin.
    EXPECT_FLOAT_EQ(B->Line_GetLineRect(0).GetLeft(), Options().Param_Paper.MarginLeft);
}

// A short unlocked note before an accompaniment end marker is set tight against it (its right
// width plus half a digit); the marker keeps what the pair had less half a digit, but never less
// than its own width, which a note gap below half a digit would otherwise take from it.
TEST_F(BufferTest, AShortNoteBeforeAnAccompanimentEndIsTightenedAgainstIt)
{
    for (float OtherGap : {0.5f, 0.0f}) {
        const auto B = BuildWith(
            u"( 1 1__ ) 2"_qs, [OtherGap](TrecNbx4DocOptions &O) { O.Param_HorzSpacing_Gap.Note_Other = OtherGap; });
        ASSERT_EQ(B->Basic_GetSymbolType(3), sbstAccompMarker);
        const TNbx4Symbol *Note = B->Basic_GetSymbol(2);
        const TNbx4Symbol *Marker = B->Basic_GetSymbol(3);
        const float Total = AutoCoef(*B, 2) + AutoCoef(*B, 3);
        const float NoteCoef = Note->RightWidth() / Note->DigitSize().Width + 0.5f;
        EXPECT_FLOAT_EQ(Note->AWCoef(), NoteCoef);
        TrecNbx4HorzSpacingInfoForGetAW Info;
        Info.InitializeFromSymbol(Marker, B->Basic_GetSymbol(4));
        const float MarkerNoGap = Info.GetAWCoefForNoGap();
        if (OtherGap > 0.0f) {
            EXPECT_GT(Total - NoteCoef - 0.5f, MarkerNoGap);
            EXPECT_FLOAT_EQ(Marker->AWCoef(), Total - NoteCoef - 0.5f);
        } else {
            EXPECT_LT(Total - NoteCoef - 0.5f, MarkerNoGap);
            EXPECT_FLOAT_EQ(Marker->AWCoef(), MarkerNoGap);
        }
        // The note before the start marker and a locked note are left alone.
        EXPECT_FLOAT_EQ(B->Basic_GetAWCoef(1), AutoCoef(*B, 1));
    }
    const auto Locked = BuildMelody(u"( 1 1_{C:2.000} ) 2"_qs);
    EXPECT_FLOAT_EQ(Locked->Basic_GetAWCoef(2), 2.0f);
}

// ---- Justification --------------------------------------------------------------------------------

TEST_F(BufferTest, AJustifiedLineIsStretchedToTheLayoutWidth)
{
    const auto B = BuildMelody(QString::fromUtf16(FourMeasures) + u" $(True)"_qs);
    ASSERT_EQ(B->Line_GetCount(), 1);
    const float Factor = B->LineInfoArray[0].ZoomFactor;
    EXPECT_GT(Factor, 1.0f);
    EXPECT_LT(Factor, Options().Param_FitFactor.MaxFactorForFitWidth);
    const int32_t Last = B->Line_GetLastBasicIndexExcludeReturn(0);
    EXPECT_NEAR(RightEdge(*B, Last), Options().Param_Paper.GetLayoutRight(), 0.01f);
    bool bLastBarline = true;
    EXPECT_TRUE(B->Line_IsJustify(0, bLastBarline));
    // Every coefficient but the last one's was scaled by the factor.
    const auto Natural = BuildMelody(QString::fromUtf16(FourMeasures) + u" $"_qs);
    EXPECT_FLOAT_EQ(Natural->LineInfoArray[0].ZoomFactor, 1.0f);
    for (int32_t i = 0; i < Last; ++i)
        EXPECT_NEAR(B->Basic_GetAWCoef(i), Natural->Basic_GetAWCoef(i) * Factor, 0.0001f) << i;
    EXPECT_FLOAT_EQ(B->Basic_GetAWCoef(Last), Natural->Basic_GetAWCoef(Last));
}

// A line that would have to be stretched by the fit factor or more keeps its natural spacing; one that
// is too long is always shrunk to the width.
TEST_F(BufferTest, JustificationStopsAtTheFitFactorButAlwaysShrinks)
{
    const auto Short = BuildMelody(u"1 2 | $(True)"_qs);
    EXPECT_FLOAT_EQ(Short->LineInfoArray[0].ZoomFactor, 1.0f);
    EXPECT_LT(RightEdge(*Short, 2), 100.0f);

    // One measure of sixty notes in one tuplet is wider than the layout and, as the tuplet cannot be
    // broken, makes one line of its own.
    QString Long = u"{(3:2}"_qs;
    for (int32_t i = 0; i < 60; ++i) Long += i == 59 ? u"1) "_qs : u"1 "_qs;
    const auto B = BuildMelody(Long + u"| $(True)"_qs);
    ASSERT_EQ(B->Line_GetCount(), 1);
    EXPECT_LT(B->LineInfoArray[0].ZoomFactor, 1.0f);
    EXPECT_NEAR(RightEdge(*B, 60), Options().Param_Paper.GetLayoutRight(), 0.01f);
    EXPECT_FALSE(B->Line_IsOverWidth(0));
    const auto Unjustified = BuildMelody(Long + u"| $"_qs);
    EXPECT_TRUE(Unjustified->Line_IsOverWidth(0));
}

TEST_F(BufferTest, TheLastLineIsStretchedOnlyWhenTheOptionSaysSo)
{
    const QString Melody = QString::fromUtf16(FourMeasures) + u" $(True) "_qs + QString::fromUtf16(FourMeasures);
    const auto Fit = BuildWith(Melody + u" $(True)"_qs, [](TrecNbx4DocOptions &) {});
    ASSERT_EQ(Fit->Line_GetCount(), 2);
    EXPECT_GT(Fit->LineInfoArray[1].ZoomFactor, 1.0f);
    const auto NoFit = BuildWith(
        Melody + u" $(True)"_qs, [](TrecNbx4DocOptions &O) { O.Param_FitFactor.bFitWidthForLastLine = false; });
    EXPECT_GT(NoFit->LineInfoArray[0].ZoomFactor, 1.0f);
    EXPECT_FLOAT_EQ(NoFit->LineInfoArray[1].ZoomFactor, 1.0f);
    // The last non-empty line counts: an empty line after it changes nothing.
    const auto Trailing = BuildWith(
        Melody + u" $(True) $"_qs, [](TrecNbx4DocOptions &O) { O.Param_FitFactor.bFitWidthForLastLine = false; });
    ASSERT_EQ(Trailing->Line_GetCount(), 3);
    EXPECT_FLOAT_EQ(Trailing->LineInfoArray[1].ZoomFactor, 1.0f);
}

TEST_F(BufferTest, ALineOfOneSymbolFillsTheWidth)
{
    const auto B = BuildMelody(u"1 $(True)"_qs);
    const TNbx4Symbol *S = B->Basic_GetSymbol(0);
    EXPECT_NEAR(S->AW(), Options().GetLayoutWidth() - S->LeftWidth(), 0.001f);
    EXPECT_FLOAT_EQ(B->LineInfoArray[0].ZoomFactor, 1.0f);
}

// With locks kept, a line whose advances are all locked has no factor (T - F = 0), and one whose locked
// advances alone pass the width would get a factor of zero or less: both keep their natural spacing.
TEST_F(BufferTest, ALineWithoutAUsableFactorKeepsItsNaturalSpacing)
{
    const auto KeepLocks = [](TrecNbx4DocOptions &O) { O.HorzSpacing_IgnoreLockedAWCoef = false; };
    const auto AllLocked = BuildWith(u"1{C:4.000} 2{C:4.000} 3{C:4.000} 4 | $(True)"_qs, KeepLocks);
    EXPECT_FLOAT_EQ(AllLocked->LineInfoArray[0].ZoomFactor, 1.0f);
    EXPECT_FLOAT_EQ(AllLocked->Basic_GetAWCoef(0), 4.0f);

    // Two locked advances wider than the layout, in a tuplet, which the line breaking keeps whole.
    const auto Oversize = BuildWith(u"{(3:2}1{C:40.000} 2{C:40.000} 3 4) | $(True)"_qs, KeepLocks);
    ASSERT_EQ(Oversize->Line_GetCount(), 1);
    EXPECT_FLOAT_EQ(Oversize->LineInfoArray[0].ZoomFactor, 1.0f);
    for (int32_t i = 2; i < 4; ++i) {
        EXPECT_FLOAT_EQ(Oversize->Basic_GetAWCoef(i), AutoCoef(*Oversize, i)) << i;
        EXPECT_GT(Oversize->Basic_GetSymbol(i + 1)->Pos().X, Oversize->Basic_GetSymbol(i)->Pos().X) << i;
    }
    // Ignoring locks (the default), the same line is shrunk to the width, locked advances too.
    const auto Ignored = BuildMelody(u"{(3:2}1{C:40.000} 2{C:40.000} 3 4) | $(True)"_qs);
    EXPECT_LT(Ignored->Basic_GetAWCoef(0), 40.0f);
    EXPECT_NEAR(RightEdge(*Ignored, 4), Options().Param_Paper.GetLayoutRight(), 0.01f);
}

// ---- Width measures -------------------------------------------------------------------------------

TEST_F(BufferTest, WidthMeasuresAddTheOuterWidthToTheAdvances)
{
    const auto B = BuildMelody(u"1 2 | 3 4 |"_qs);
    const TRkRange R = TRkRange::Create2(1, 4);
    const float Outer = B->Basic_GetSymbol(1)->LeftWidth() + B->Basic_GetSymbol(4)->RightWidth();
    EXPECT_FLOAT_EQ(B->_GetLeftWidthPlusRightWidth_Range(R), Outer);
    const float Advances = B->Basic_GetSymbol(1)->AW() + B->Basic_GetSymbol(2)->AW() + B->Basic_GetSymbol(3)->AW();
    EXPECT_FLOAT_EQ(B->_GetTotalWidth_Range(R), Outer + Advances);
    EXPECT_FLOAT_EQ(B->_GetTotalWidthFromMeasureIndexRange(TRkRange::Create(1, 1)),
        B->_GetTotalWidth_Range(TRkRange::Create2(3, 5)));
    EXPECT_FLOAT_EQ(B->_GetTotalFixedWidth_Range(R, false), Outer);
    EXPECT_FLOAT_EQ(B->_GetAWCoefSum(TRkRange::Create2(0, 1)), B->Basic_GetAWCoef(0) + B->Basic_GetAWCoef(1));
    for (const TRkRange &Bad : {TRkRange::Invalid(), TRkRange::Create(2, 0), TRkRange::Create(4, 5)}) {
        EXPECT_EQ(B->_GetTotalWidth_Range(Bad), 0.0f);
        EXPECT_EQ(B->_GetTotalFixedWidth_Range(Bad, false), 0.0f);
        EXPECT_EQ(B->_GetAWCoefSum(Bad), 0.0f);
    }
    const auto Locked = BuildMelody(u"1 2{C:2.000} 3{C:3.000} 4"_qs);
    const float LockedAW = Locked->Basic_GetSymbol(1)->AW() + Locked->Basic_GetSymbol(2)->AW();
    const TRkRange All = TRkRange::Create(0, 4);
    EXPECT_FLOAT_EQ(
        Locked->_GetTotalFixedWidth_Range(All, false), Locked->_GetLeftWidthPlusRightWidth_Range(All) + LockedAW);
    EXPECT_FLOAT_EQ(Locked->_GetTotalFixedWidth_Range(All, true), Locked->_GetLeftWidthPlusRightWidth_Range(All));
}

TEST_F(BufferTest, AParagraphIndentReplacesTheFirstLeftWidth)
{
    const auto B = BuildMelody(u"1 2 | $(False,12.00) 3 4 |"_qs);
    EXPECT_FLOAT_EQ(
        B->_GetLeftWidthPlusRightWidth_Range(TRkRange::Create2(0, 2)), 12.0f + B->Basic_GetSymbol(2)->RightWidth());
    EXPECT_FLOAT_EQ(B->_GetLeftWidthPlusRightWidth_Range(TRkRange::Create2(4, 6)),
        B->Basic_GetSymbol(4)->LeftWidth() + B->Basic_GetSymbol(6)->RightWidth());
}

// Lyrics that reach left of a range's first symbol widen its outer width. The width queries only
// measure; the line breaking records the overhang in the first symbol's bounds.
TEST_F(BufferTest, LyricsLeftOfARangeWidenItButOnlyTheLayoutRecordsIt)
{
    const auto B = BuildMelody(u"| 1 2 3 |"_qs);
    TNbx4Symbol *Note = B->Basic_GetSymbol(1);
    TrecNbx4CalcInfo_AttachmentsInfoItem &Lyrics = Note->CalcInfo.AttachmentsInfo.Lyrics;
    Lyrics.AddAttachIndexToArray(0);
    const float Reach = 20.0f;
    Lyrics.Bounds.Layout = TGPRectF {-Reach, 2.0f, 2.0f * Reach, 4.0f};
    const TRkRange R = TRkRange::Create2(0, 4);
    const TNbx4Symbol *First = B->Basic_GetSymbol(0);
    const float Overhang = Reach - First->AW();
    ASSERT_GT(Overhang, First->LeftWidth() + 0.01f);
    EXPECT_FLOAT_EQ(B->_GetLeftWidthPlusRightWidth_Range(R), Overhang + B->Basic_GetSymbol(4)->RightWidth());
    EXPECT_FLOAT_EQ(B->_GetTotalFixedWidth_Range(R, true), Overhang + B->Basic_GetSymbol(4)->RightWidth());
    EXPECT_EQ(First->CalcInfo.ExtraBoundsForLyric_Left, 0.0f);

    const float LeftWidth = First->LeftWidth();
    B->GetLineRangeArray();
    EXPECT_FLOAT_EQ(First->CalcInfo.ExtraBoundsForLyric_Left, Overhang - LeftWidth);
    EXPECT_FLOAT_EQ(First->LeftWidth(), Overhang);
    // A range starting at the lyric's own symbol is not widened by it when it fits.
    EXPECT_FLOAT_EQ(
        B->_GetLeftWidthPlusRightWidth_Range(TRkRange::Create2(1, 2)), Reach + B->Basic_GetSymbol(2)->RightWidth());
}

// ---- Advance-width grid ---------------------------------------------------------------------------

TEST_F(BufferTest, GridStepsMoveToTheNextGridLineEvenFromOne)
{
    const auto B = BuildMelody(u"1 2"_qs);
    const float Step = DocOptions_GetAWGridStep(); // a quarter of the 2.4 mm digit
    ASSERT_FLOAT_EQ(Step, 0.6f);
    const float Digit = Options().GetNormalStyleDigitSize().Width;
    struct Case
    {
        TNbx4InlineChangeAction_AWCoef Action;
        float X;
        float DeltaMM;
    };
    for (const Case &C : {Case {nicaAWCoef_SetToNextGrid, 6.0f, 0.6f}, Case {nicaAWCoef_SetToNextGrid, 6.3f, 0.3f},
             Case {nicaAWCoef_SetToPrevGrid, 6.0f, -0.6f}, Case {nicaAWCoef_SetToPrevGrid, 6.3f, -0.3f},
             Case {nicaAWCoef_Increase_Small, 6.3f, 0.12f}, Case {nicaAWCoef_Increase_Large, 6.3f, 0.6f},
             Case {nicaAWCoef_Decrease_Small, 6.3f, -0.12f}, Case {nicaAWCoef_Decrease_Large, 6.3f, -0.6f},
             Case {nicaAWCoef_Zoom, 6.3f, 0.0f}, Case {nicaAWCoef_SetToValue, 6.3f, 0.0f}})
        EXPECT_NEAR(GetDeltaCoef_ForInlineChangeAction(C.Action, C.X), C.DeltaMM / Digit, 0.0001f) << int(C.Action);
    // At a symbol: at its x; nothing at no symbol.
    const float X = B->Basic_GetSymbol(1)->Pos().X;
    EXPECT_FLOAT_EQ(B->_GetDelta_ForInlineChangeAction_AWCoef(1, nicaAWCoef_SetToNextGrid),
        GetDeltaCoef_ForInlineChangeAction(nicaAWCoef_SetToNextGrid, X));
    EXPECT_EQ(B->_GetDelta_ForInlineChangeAction_AWCoef(2, nicaAWCoef_Increase_Large), 0.0f);
}

// ---- Layout helpers -------------------------------------------------------------------------------

TEST_F(BufferTest, LineGapsAndMeasureWidthsOfTheLaidOutScore)
{
    const auto B = BuildMelody(u"1 2 | 3{C:2.000} 4 | 5 |"_qs);
    const float Right = Options().Param_Paper.GetLayoutRight();
    EXPECT_FLOAT_EQ(B->Layout_GetLineGapX_Measure(1), Right - RightEdge(*B, 5));
    EXPECT_FLOAT_EQ(B->Layout_GetLineGapX_Line(0), Right - RightEdge(*B, 7));
    EXPECT_FLOAT_EQ(B->Layout_GetLineRight(0), RightEdge(*B, 7));
    EXPECT_FLOAT_EQ(B->Layout_GetLineLeft(0), B->Line_GetLineRect(0).GetLeft());
    // The second measure is measured from the barline before it; the first from its own first symbol.
    EXPECT_FLOAT_EQ(B->Layout_GetMeasureWidth_NoLeftWidthAndRightWidth(TRkRange::Create(1, 1)),
        B->Basic_GetSymbol(5)->Pos().X - B->Basic_GetSymbol(2)->Pos().X);
    EXPECT_FLOAT_EQ(B->Layout_GetMeasureWidth_NoLeftWidthAndRightWidth(TRkRange::Create(0, 2)),
        B->Basic_GetSymbol(5)->Pos().X - B->Basic_GetSymbol(0)->Pos().X);
    EXPECT_FLOAT_EQ(B->Layout_GetMeasureFixedWidth_NoLeftWidthAndRightWidth(TRkRange::Create(1, 1), false),
        B->Basic_GetSymbol(3)->AW());
    EXPECT_EQ(B->Layout_GetMeasureFixedWidth_NoLeftWidthAndRightWidth(TRkRange::Create(1, 1), true), 0.0f);
    for (int32_t Bad : {-1, 3}) {
        EXPECT_EQ(B->Layout_GetLineGapX_Measure(Bad), 0.0f);
        EXPECT_EQ(B->Layout_GetLineGapX_Line(Bad - 2), 0.0f);
    }
    EXPECT_EQ(B->Layout_GetMeasureWidth_NoLeftWidthAndRightWidth(TRkRange::Create(2, 2)), 0.0f);
}

TEST_F(BufferTest, AdjustingAdvancesGivesOneReplacementPerScaledSymbol)
{
    const auto B = BuildMelody(u"1 2{C:2.000} 3"_qs);
    TNbx4ABCTextReplaceItems Items;
    EXPECT_TRUE(B->Layout_AdjustAW(TRkRange::Create(0, 3), false, Items, 2.0f));
    ASSERT_EQ(Items.size(), 2u);
    QString Text = B->ABCBuffer().GetABCText();
    ASSERT_TRUE(ABC_Text_ApplyReplaceItems(Text, Items));
    const auto After = BuildScore(Text);
    EXPECT_NEAR(After->Basic_GetAWCoef(0), 2.0f * B->Basic_GetAWCoef(0), 0.001f);
    EXPECT_FLOAT_EQ(After->Basic_GetAWCoef(1), 2.0f);
    EXPECT_TRUE(After->Basic_GetSymbol(2)->AWCoefIsLocked());
    Items.clear();
    EXPECT_TRUE(B->Layout_AdjustAW(TRkRange::Create(1, 1), true, Items, 0.5f));
    EXPECT_FALSE(B->Layout_AdjustAW(TRkRange::Create(1, 1), false, Items, 0.5f));
    EXPECT_FALSE(B->Layout_AdjustAW(TRkRange::Invalid(), true, Items, 0.5f));
}

} // namespace LayoutTest_cpp
