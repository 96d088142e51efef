// Paragraphs and lines: the cut into paragraphs, line breaking against the layout width, empty
// lines, indents, the vertical stacking of the lines, and the paragraph and line queries (which read
// index tables and must answer what a search through the arrays answers).

#include "BufferTestSupport.h"

#include "MyUtils.Math.h"
#include "Nbx4.Basic.Globals.h"

#include <functional>

namespace LinesTest_cpp {

namespace {

TrecNbx4DocOptions &Options()
{
    return Nbx4Globals().DocOptions;
}

std::unique_ptr<TNbx4SimpleBuffer> BuildWith(const QString &AMelody, std::function<void(TrecNbx4DocOptions &)> AChange)
{
    return BuildScore(VoiceDoc(AMelody), [AChange](TNbx4SimpleBuffer *) { AChange(Options()); });
}

// A layout AWidth mm wide.
std::function<void(TrecNbx4DocOptions &)> LayoutWidth(float AWidth)
{
    return [AWidth](TrecNbx4DocOptions &O) {
        O.Param_Paper.MarginRight = O.Param_Paper.Width - O.Param_Paper.MarginLeft - AWidth;
    };
}

std::vector<TRkRange> MeasureRanges(const TNbx4SimpleBuffer &B)
{
    std::vector<TRkRange> R;
    for (int32_t i = 0; i < B.Line_GetCount(); ++i) R.push_back(B.Line_GetMeasureRange(i));
    return R;
}

// The line names one measure and does not hold all of it: a piece of a measure too wide for one line.
bool IsPieceOfMeasure(const TNbx4SimpleBuffer &B, int32_t ALine)
{
    const TRkRange M = B.Line_GetMeasureRange(ALine);
    return M.Length == 1 && !B.Line_GetBasicIndexRange(ALine).Include(B.Measure_GetBasicIndexRange(M.StartIndex));
}

QString Repeat(const QString &AText, int32_t ACount)
{
    QString R;
    for (int32_t i = 0; i < ACount; ++i) R += AText;
    return R;
}

} // namespace

TEST_F(BufferTest, ParagraphsEndAtReturnsAndTakeTheirOptions)
{
    const auto B = BuildMelody(u"1 2 | $(True,5.00) $ 3 4"_qs);
    ASSERT_EQ(B->GetParagraphsCount(), 3);
    EXPECT_EQ(B->Paragraph_GetBasicIndexRange(0), TRkRange::Create2(0, 3));
    EXPECT_EQ(B->Paragraph_GetBasicIndexRange(1), TRkRange::Create(4, 1)); // two Returns in a row
    EXPECT_EQ(B->Paragraph_GetBasicIndexRange(2), TRkRange::Create2(5, 6));
    EXPECT_EQ(B->ParagraphInfoArray[0].MeasureIndexRange, TRkRange::Create(0, 1));
    EXPECT_FALSE(B->ParagraphInfoArray[1].MeasureIndexRange.IsValid());
    EXPECT_EQ(B->ParagraphInfoArray[2].MeasureIndexRange, TRkRange::Create(1, 1));
    EXPECT_TRUE(B->Paragraph_GetJustifyHorz(0));
    EXPECT_FLOAT_EQ(B->Paragraph_GetIndentValue(0), 5.0f);
    float Indent = -1.0f;
    EXPECT_TRUE(B->Paragraph_IsWithIndent(0, Indent));
    EXPECT_FALSE(B->Paragraph_IsWithIndent(2, Indent));
    // The last paragraph has no Return: default options.
    EXPECT_FALSE(B->Paragraph_GetJustifyHorz(2));
    EXPECT_FLOAT_EQ(B->Paragraph_GetParagraphGapCoef(2), 1.0f);
    EXPECT_EQ(B->Paragraph_GetReturnBasicIndex(1), 3);
    EXPECT_EQ(B->Paragraph_GetReturnBasicIndex(6), -1);
    EXPECT_EQ(B->Paragraph_GetLastBasicIndexFromBasicIndex(5), 6);
    EXPECT_EQ(B->GetParagraphIndexRangeFromLineIndexRange(TRkRange::Create(0, 3)), TRkRange::Create(0, 3));
    EXPECT_FALSE(B->AllParagraphJustifyHorzIsTrue());
    EXPECT_TRUE(BuildMelody(QString())->AllParagraphJustifyHorzIsTrue());
    for (int32_t Bad : {-1, 3}) {
        EXPECT_FALSE(B->Paragraph_GetBasicIndexRange(Bad).IsValid());
        EXPECT_EQ(B->Paragraph_GetLastBasicIndex(Bad), -1);
        EXPECT_EQ(B->Paragraph_GetIndentValue(Bad), 0.0f);
        EXPECT_EQ(B->Paragraph_GetParagraphGapCoef(Bad), 0.0f);
        EXPECT_FALSE(B->Paragraph_GetPrivateOptions(Bad).bJustifyHorz);
    }
}

TEST_F(BufferTest, VerticalJustificationNeedsThePageBreakToo)
{
    const auto B = BuildMelody(u"1 $(False,0.00,1.00,False,True) 2 $(False,0.00,1.00,True,True) 3"_qs);
    EXPECT_FALSE(B->Paragraph_GetJustifyVert(0));
    EXPECT_TRUE(B->Paragraph_GetJustifyVert(1));
    EXPECT_TRUE(B->Paragraph_GetPageBreak(1));
}

// ---- Line breaking --------------------------------------------------------------------------------

// Measures whose advances add up to 40 mm each (a note and a barline locked to that) on a 100 mm
// layout: two fit a line (about 79 mm), a third would make about 119 mm.
TEST_F(BufferTest, LinesTakeTheMeasuresThatFitTheWidth)
{
    const float Digit = 2.4f;
    const QString Measure = QString::asprintf("1{C:%.3f} |{C:1.000} ", (40.0f - Digit) / Digit);
    const auto B = BuildWith(Repeat(Measure, 5), LayoutWidth(100.0f));
    ASSERT_EQ(B->Measure_GetCount(), 5);
    EXPECT_EQ(MeasureRanges(*B),
        (std::vector<TRkRange> {TRkRange::Create(0, 2), TRkRange::Create(2, 2), TRkRange::Create(4, 1)}));
    EXPECT_NEAR(B->_GetTotalWidthFromMeasureIndexRange(TRkRange::Create(0, 2)), 80.0f - Digit + 1.32f, 0.01f);
    EXPECT_EQ(B->Line_GetBasicIndexRange(1), TRkRange::Create2(4, 7));
    for (int32_t i = 0; i < B->Line_GetCount(); ++i) EXPECT_FALSE(B->LineInfoArray[i].bWithReturn);
}

// The width may pass the layout by up to 0.2 mm.
TEST_F(BufferTest, ALineMayBeATenthOfAMillimetreTooWideButNotAQuarter)
{
    const QString Melody = Repeat(u"1 2 3 4 | "_qs, 3);
    const auto Natural = BuildMelody(Melody);
    const float Two = Natural->_GetTotalWidthFromMeasureIndexRange(TRkRange::Create(0, 2));
    const auto Tight = BuildWith(Melody, LayoutWidth(Two - 0.15f));
    EXPECT_EQ(Tight->Line_GetMeasureRange(0), TRkRange::Create(0, 2));
    const auto Over = BuildWith(Melody, LayoutWidth(Two - 0.25f));
    EXPECT_EQ(Over->Line_GetMeasureRange(0), TRkRange::Create(0, 1));
    EXPECT_EQ(Over->Line_GetMeasureRange(1), TRkRange::Create(1, 1));
}

// A measure wider than the layout makes lines of its own: the page breaks it between notes into
// lines that each fit, one after the other, the barline on the last; the measures around it keep
// their lines, and the measure's line is its first piece.
TEST_F(BufferTest, AMeasureWiderThanTheLayoutMakesLinesOfItsOwn)
{
    // Notes 0-1, barline 2; thirty notes 3-32, barline 33; notes 34-35, barline 36.
    const auto B = BuildMelody(u"1 2 | "_qs + Repeat(u"3 "_qs, 30) + u"| 4 5 |"_qs);
    const int32_t Last = B->Line_GetCount() - 1;
    ASSERT_GE(Last, 3);
    EXPECT_EQ(B->Line_GetMeasureRange(0), TRkRange::Create(0, 1));
    EXPECT_EQ(B->Line_GetBasicIndexRange(Last), TRkRange::Create2(34, 36));
    EXPECT_FALSE(IsPieceOfMeasure(*B, 0));
    EXPECT_FALSE(IsPieceOfMeasure(*B, Last));
    int32_t Next = 3;
    for (int32_t l = 1; l < Last; ++l) {
        EXPECT_EQ(B->Line_GetMeasureRange(l), TRkRange::Create(1, 1)) << l;
        EXPECT_EQ(B->Line_GetFirstBasicIndex(l), Next) << l;
        EXPECT_TRUE(B->Basic_IsNote(Next)) << l;
        EXPECT_TRUE(IsPieceOfMeasure(*B, l)) << l;
        EXPECT_FALSE(B->Line_IsOverWidth(l)) << l;
        Next = B->Line_GetLastBasicIndex(l) + 1;
    }
    EXPECT_EQ(Next, 34);
    EXPECT_EQ(B->GetLineIndexFromMeasureIndex(1), 1);
    EXPECT_EQ(B->GetLineIndexFromMeasureIndex(2), Last);
}

// Where the page breaks a measure too wide for one line: at the end of a beat, never inside a tuplet;
// a tuplet wider than the layout stays whole on a line of its own, as any unbreakable measure.
TEST_F(BufferTest, AMeasureTooWideBreaksAtBeatEndsAndNeverInsideATuplet)
{
    const struct
    {
        const char16_t *Name;
        QString Melody;
        int32_t NotesPerGroup; // every line starts at the first note of a group of this many notes
    } Cases[] = {
        {u"eighths", Repeat(u"1_ 2_ "_qs, 40), 2},
        {u"sixteenths", Repeat(u"1__ 2__ 3__ 4__ "_qs, 20), 4},
        {u"triplets", Repeat(u"{(3:2}1_ 2_ 3_) "_qs, 30), 3},
        {u"triplets after a note", u"5_ "_qs + Repeat(u"{(3:2}1_ 2_ 3_) "_qs, 30), 3},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(QString::fromUtf16(C.Name).toStdString());
        const auto B = BuildMelody(C.Melody);
        ASSERT_EQ(B->Measure_GetCount(), 1);
        ASSERT_GE(B->Line_GetCount(), 2);
        const int32_t Offset = C.Melody.startsWith(u"5_"_qs) ? 1 : 0;
        for (int32_t l = 0; l < B->Line_GetCount(); ++l) {
            EXPECT_FALSE(B->Line_IsOverWidth(l)) << l;
            if (l > 0) EXPECT_EQ((B->Line_GetFirstBasicIndex(l) - Offset) % C.NotesPerGroup, 0) << l;
        }
    }

    const auto Whole = BuildMelody(u"{(3:2}"_qs + Repeat(u"1 "_qs, 59) + u"1)"_qs);
    ASSERT_EQ(Whole->Line_GetCount(), 1);
    EXPECT_TRUE(Whole->Line_IsOverWidth(0));
    EXPECT_FALSE(IsPieceOfMeasure(*Whole, 0));
}

// A Return ends the line it follows; a second Return right after it makes an empty line of its own.
TEST_F(BufferTest, ReturnsEndLinesAndTwoInARowMakeAnEmptyLine)
{
    const auto B = BuildMelody(u"1 2 | $ $ 3 | $"_qs);
    ASSERT_EQ(B->Line_GetCount(), 3);
    EXPECT_EQ(B->Line_GetBasicIndexRange(0), TRkRange::Create2(0, 3));
    EXPECT_TRUE(B->LineInfoArray[0].bWithReturn);
    EXPECT_EQ(B->Line_GetBasicIndexRange(1), TRkRange::Create(4, 1));
    EXPECT_FALSE(B->Line_GetMeasureRange(1).IsValid());
    EXPECT_TRUE(B->Line_IsEmpty(1));
    EXPECT_TRUE(B->Line_IsWithReturn(1));
    EXPECT_EQ(B->Line_GetBasicIndexRange_NoReturn(0), TRkRange::Create2(0, 2));
    EXPECT_EQ(B->Line_GetLastBasicIndexExcludeReturn(1), -1);
    EXPECT_TRUE(B->Line_LastLineIsEmpty() == false);
    EXPECT_EQ(B->Line_GetLastNonEmptyLine(), 2);
    EXPECT_EQ(B->Line_FindNextNonEmptyLine(0, false), 2);
    EXPECT_EQ(B->Line_RemoveEmptyLine(TRkRange::Create(1, 1)), TRkRange::Invalid());
    EXPECT_EQ(B->Line_RemoveEmptyLine(TRkRange::Create(0, 2)), TRkRange::Create(0, 1));
    EXPECT_EQ(B->GetNonEmptyLineArrayFromLineIndexRange(TRkRange::Create(0, 3)), (std::vector<int32_t> {0, 2}));
    EXPECT_EQ(B->AlignLines_GetLinesFromLineRange(TRkRange::Create(0, 3)), (std::vector<int32_t> {0, 2}));
    EXPECT_TRUE(B->Line_LastLineIsEmpty() == false);
    EXPECT_TRUE(BuildMelody(u"1 $ $"_qs)->Line_LastLineIsEmpty());
}

// ---- Indents and vertical stacking ----------------------------------------------------------------

// Every line of an indented paragraph starts its first symbol at the left margin plus the indent.
TEST_F(BufferTest, EveryLineOfAnIndentedParagraphIsIndented)
{
    const auto B = BuildMelody(Repeat(u"1 2 3 4 | "_qs, 8) + u"$(False,15.00) 5 6 |"_qs);
    ASSERT_GE(B->Line_GetCount(), 3);
    ASSERT_EQ(B->GetParagraphIndexFromLineIndex(1), 0);
    const float Margin = Options().Param_Paper.MarginLeft;
    for (int32_t Line : {0, 1}) {
        float Indent;
        EXPECT_TRUE(B->Line_IsWithIndent(Line, Indent));
        EXPECT_FLOAT_EQ(Indent, 15.0f);
        const TNbx4Symbol *First = B->Line_GetSymbol_LineStart(Line);
        EXPECT_FLOAT_EQ(B->Line_GetIndentGap(Line), 15.0f - First->LeftWidth());
        EXPECT_NEAR(First->Pos().X, Margin + 15.0f, 0.001f) << Line;
    }
    const int32_t Last = B->Line_GetCount() - 1;
    EXPECT_EQ(B->Line_GetIndentGap(Last), 0.0f);
    EXPECT_NEAR(B->Line_GetLineRect(Last).GetLeft(), Margin, 0.001f);
}

// A line's layout box starts a gap below the one before it: the gap times the paragraph's factor
// after a paragraph's last line, half the gap next to an empty line.
TEST_F(BufferTest, LinesStackWithTheGapOfTheirParagraph)
{
    const auto B = BuildMelody(Repeat(u"1 2 3 4 | "_qs, 8) + u"$(False,0.00,3.00) 5 6 | $ $ 7 |"_qs);
    ASSERT_EQ(B->Line_GetCount(), 5);
    const float g = Options().Param_VertSpacing.GapCoef_Lyric_Score * Options().GetNormalStyleDigitSize().Height;
    const auto Gap = [&](int32_t ALine) {
        return B->LineInfoArray[ALine].GetBoundsTop() - B->LineInfoArray[ALine - 1].GetBoundsBottom();
    };
    EXPECT_NEAR(Gap(1), g, 0.001f);
    EXPECT_NEAR(Gap(2), 3.0f * g, 0.001f);
    EXPECT_NEAR(Gap(3), 0.5f * g, 0.001f); // the empty line
    EXPECT_NEAR(Gap(4), 0.5f * g, 0.001f);
    EXPECT_NEAR(B->LineInfoArray[0].GetBoundsTop(), B->FirstLineTop_Min, 0.001f);
    for (int32_t i = 0; i < B->Line_GetCount(); ++i)
        if (!B->Line_IsEmpty(i)) EXPECT_FLOAT_EQ(B->Line_GetSymbol_LineStart(i)->Pos().Y, B->Line_GetLineBaseY(i)) << i;
}

TEST_F(BufferTest, ExtentsAndTheFirstLyricRowComeFromTheLinesSymbols)
{
    const auto B = BuildMelody(u"1 2dd 3g_ |"_qs);
    const TrecNbx4LineInfoItem &Line = B->LineInfoArray[0];
    float Top = 0.0f, Bottom = 0.0f;
    for (int32_t i = 0; i < 4; ++i) {
        Top = std::min(Top, B->Basic_GetSymbol(i)->CalcInfo.Bounds_Self.Layout.GetTop());
        Bottom = std::max(Bottom, B->Basic_GetSymbol(i)->CalcInfo.Bounds_Self.Layout.GetBottom());
    }
    EXPECT_FLOAT_EQ(Line.VertOffset_BasicSymbol_Top, Top);
    EXPECT_FLOAT_EQ(Line.VertOffset_BasicSymbol_Bottom, Bottom);
    EXPECT_GT(Bottom, 0.0f);
    const float Gap = Options().Param_VertSpacing.GapCoef_Score_Lyric * Options().GetNormalStyleDigitSize().Height;
    EXPECT_FLOAT_EQ(Line.VertOffset_FirstLyricLine, Gap + Bottom);
    const auto FromBaseline = BuildScore(
        VoiceDoc(u"1 2dd"_qs), [](TNbx4SimpleBuffer *) { Options().bFirstLineLyricGapYIsRelToBaseline = true; });
    EXPECT_FLOAT_EQ(FromBaseline->LineInfoArray[0].VertOffset_FirstLyricLine, Gap);
    EXPECT_FLOAT_EQ(B->Line_GetBarlineTop(0), Line.BaselineY - 1.6f * 3.0f);
    EXPECT_FLOAT_EQ(B->Line_GetBarlineBottom(0), Line.BaselineY + 0.5f * 3.0f);
}

// ---- Line queries ---------------------------------------------------------------------------------

TEST_F(BufferTest, LineQueriesOfEndsLocksAndJustification)
{
    const auto B = BuildMelody(
        u"1 2 | $ 3{C:2.000} 4 5 $ 6{C:2.000} 7 $(True) "_qs + Repeat(u"1 2 3 4 | "_qs, 4) + u"$(True)"_qs);
    ASSERT_EQ(B->Line_GetCount(), 4);
    EXPECT_TRUE(B->Line_EndWithBarline(0));
    EXPECT_FALSE(B->Line_IsNotEndsWithBarline(0));
    EXPECT_TRUE(B->Line_IsNotEndsWithBarline(1));
    EXPECT_FALSE(B->Line_IsWithLockedSymbol(0));
    EXPECT_TRUE(B->Line_IsWithLockedSymbol(1));
    EXPECT_TRUE(B->Line_IsAllSymbolsLocked(2)); // the last symbol's advance does not count
    EXPECT_FALSE(B->Line_IsAllSymbolsLocked(1));
    bool bLastBarline = true;
    EXPECT_FALSE(B->Line_IsJustify(0, bLastBarline));
    EXPECT_TRUE(B->Line_IsJustify(3, bLastBarline));
    EXPECT_TRUE(B->Line_GetJustifyHorz(3));
    TrecNbx4LineAuxInfo Info;
    ASSERT_TRUE(B->Line_GetAuxInfo(1, Info));
    EXPECT_TRUE(Info.bWithReturn && Info.bNoBarline && Info.bWithAWLockedSymbol && !Info.bAllSymbolsAWLocked);
    EXPECT_FALSE(Info.bIsEmpty || Info.bJustify || Info.bIsMultiParts);
    EXPECT_TRUE(Info.bDVError); // three quarters in the default 4/4
    ASSERT_TRUE(B->Line_GetAuxInfo_System(3, Info));
    EXPECT_TRUE(Info.bJustify);
    EXPECT_FALSE(B->Line_GetAuxInfo(4, Info));
    EXPECT_TRUE(B->Line_IsParagraphEnd(0));
    EXPECT_EQ(B->Line_GetFirstNote(1), 4);
    EXPECT_TRUE(B->Line_HasNote(1));
    EXPECT_EQ(B->Line_GetMeasureCount(3), 4);
    EXPECT_TRUE(B->Line_IsAtSameLine_FromBasicIndex(4, 6));
    EXPECT_FALSE(B->Line_IsAtSameLine_FromBasicIndexRange(TRkRange::Create2(2, 4)));
    EXPECT_FLOAT_EQ(B->LineRange_GetMaxLeftWidth(TRkRange::Create(0, 2)),
        std::max(B->Basic_GetSymbol(0)->LeftWidth(), B->Basic_GetSymbol(4)->LeftWidth()));
    for (int32_t Bad : {-1, 4}) {
        EXPECT_TRUE(B->Line_IsEmpty(Bad));
        EXPECT_EQ(B->Line_GetBasicIndex_LineStart(Bad), 0);
        EXPECT_EQ(B->Line_GetSymbol_Start(Bad), nullptr);
        EXPECT_EQ(B->Line_GetLineInfoItemPtr(Bad), nullptr);
        EXPECT_EQ(B->Line_GetLineBaseY(Bad), 0.0f);
        EXPECT_EQ(B->Line_GetMeasureCount(Bad), 0);
        EXPECT_FALSE(B->Line_IsParagraphEnd(Bad));
        EXPECT_EQ(B->Line_FindNextNonEmptyLine(Bad, false), -1);
    }
}

// The lookups read tables made by the build; they answer what a search of the arrays answers, also
// after the arrays were laid down by hand.
TEST_F(BufferTest, LookupsAnswerWhatASearchOfTheArraysAnswers)
{
    const auto B = BuildMelody(Repeat(u"1 2 3 4 | 5 6 7 1 | $ "_qs, 30) + u"$ 2 |"_qs);
    ASSERT_GT(B->Line_GetCount(), 20);
    const auto SearchLine = [&](int32_t AIndex) {
        for (int32_t i = 1; i < B->Line_GetCount(); ++i)
            if (B->LineInfoArray[i].BasicIndexRange.StartIndex > AIndex) return i - 1;
        return B->Line_GetCount() - 1;
    };
    const auto SearchParagraph = [&](int32_t AIndex, TRkRange TrecNbx4ParagraphInfoItem::*ARange) {
        for (int32_t p = 0; p < B->GetParagraphsCount(); ++p) {
            const TRkRange &R = B->ParagraphInfoArray[p].*ARange;
            if (!R.IsInvalidOrEmpty() && R.Include(AIndex)) return p;
        }
        return -1;
    };
    for (int32_t i = -1; i <= B->Basic_GetCount(); ++i) {
        EXPECT_EQ(B->GetLineIndexFromBasicIndex(i), B->Basic_CheckIndex(i) ? SearchLine(i) : -1) << i;
        EXPECT_EQ(
            B->GetParagraphIndexFromBasicIndex(i), SearchParagraph(i, &TrecNbx4ParagraphInfoItem::BasicIndexRange));
    }
    for (int32_t i = -1; i <= B->Line_GetCount(); ++i)
        EXPECT_EQ(B->GetParagraphIndexFromLineIndex(i), SearchParagraph(i, &TrecNbx4ParagraphInfoItem::LineIndexRange));
    for (int32_t i = -1; i <= B->Measure_GetCount(); ++i)
        EXPECT_EQ(
            B->GetParagraphIndexFromMeasureIndex(i), SearchParagraph(i, &TrecNbx4ParagraphInfoItem::MeasureIndexRange));

    LayOutOneLine(*B);
    B->ParagraphInfoArray.resize(1);
    B->ParagraphInfoArray[0].BasicIndexRange = TRkRange::Create(0, B->Basic_GetCount());
    B->ParagraphInfoArray[0].LineIndexRange = TRkRange::Create(0, 1);
    EXPECT_EQ(B->GetLineIndexFromBasicIndex(B->Basic_GetLast()), 0);
    EXPECT_EQ(B->GetParagraphIndexFromBasicIndex(B->Basic_GetLast()), 0);
    EXPECT_EQ(B->GetParagraphIndexFromLineIndex(5), -1);
    EXPECT_EQ(B->GetPageIndexFromLineIndex(0), 0);
    EXPECT_EQ(B->GetPageIndexFromLineIndex(1), -1);
}

} // namespace LinesTest_cpp
