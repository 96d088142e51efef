// Beat alignment of the lines of a system, as text before, the computation, the text after and the
// rebuilt layout: symbols at one beat stand at one x, barlines line up, first notes line up through
// the indents, and lines too long for the layout width shrink (and say so).

#include "BufferTestSupport.h"
#include "Nbx4EditTestSupport.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.SimpleBuffer.AlignLines.h"
#include "Nbx4.Symbol.Note.h"

namespace AlignLinesTest_cpp {

namespace {

class AlignLinesTest : public Nbx4EditTest
{
protected:
    void LoadLines(std::initializer_list<const char16_t *> ALines)
    {
        QString T = QStringLiteral("// score\r.Options\r.Title\rKeyAndMeters = {1=C,4/4}\r.Voice\r");
        for (const char16_t *L : ALines) T += QString::fromUtf16(L) + u'\r';
        Load(T + QStringLiteral(".Words\r"));
    }
    float X(int32_t ABasicIndex) const { return Buffer->Basic_GetSymbol(ABasicIndex)->Pos().X; }
    // The page x of a note's right line.
    float DashX(int32_t ANoteIndex, int32_t AK) const
    {
        return X(ANoteIndex)
            + static_cast<TNbx4SymbolNote *>(Buffer->Basic_GetSymbol(ANoteIndex))->GetRighlineOffsetX(AK);
    }
    // Aligns the lines, applies the replacements and rebuilds; the errors reported.
    TNbx4AlignLinesError Align(const std::vector<int32_t> &ALines, bool bForceIndent = false, float AIndent = 0.0f)
    {
        TrecNbx4AllLineAlignInfo Info;
        TNbx4AlignLinesError Errors;
        TNbx4ABCTextReplaceItems Items;
        EXPECT_TRUE(Buffer->_CanAlignLines_NewMethod(ALines, Info, AIndent, bForceIndent, Errors, Items));
        EXPECT_TRUE(Apply(Items));
        return Errors;
    }
};

// Quarters against a half note with its dash: the dash stands over the second quarter, every note
// column at one x, both barlines at one x, the columns at least 2 mm apart.
TEST_F(AlignLinesTest, SymbolsOfOneBeatStandAtOneX)
{
    LoadLines({u"1 2 3 4 | $", u"5- 6 7 | $"});
    ASSERT_NE(X(1) - X(0), DashX(6, 0) - X(6)); // not aligned before
    const TNbx4AlignLinesError Errors = Align({0, 1});
    EXPECT_TRUE(Errors.IsEmpty()) << Errors.Mask;
    // The text now locks every width and sets both indents.
    EXPECT_TRUE(Text().contains(u"$(False,"_qs)) << Text().toStdString();
    EXPECT_NEAR(X(0), X(6), 0.05f);
    EXPECT_NEAR(X(1), DashX(6, 0), 0.05f);
    EXPECT_NEAR(X(2), X(7), 0.05f);
    EXPECT_NEAR(X(3), X(8), 0.05f);
    EXPECT_NEAR(X(4), X(9), 0.05f); // the barlines
    for (int32_t i = 0; i < 3; ++i) EXPECT_GE(X(i + 1) - X(i), 2.0f - 0.05f) << i;
    // Aligning again changes nothing.
    const float Before = X(8);
    Align({0, 1});
    EXPECT_NEAR(X(8), Before, 0.05f);
}

TEST_F(AlignLinesTest, IndentsKeepWhenEqualAndLineUpFirstNotesOtherwise)
{
    LoadLines({u"1 2 3 4 | $(False,5.00)", u"5 6 7 1 | $(False,5.00)"});
    TrecNbx4AllLineAlignInfo Info;
    ASSERT_TRUE(Buffer->_AlignLines_GetLineInfo_NewMethod({0, 1}, Info));
    Buffer->_AlignLines_NewMethod(Info, false, 0.0f);
    EXPECT_FLOAT_EQ(Info.AllLineInfoArray[0].Indent_New, 5.0f);
    EXPECT_FLOAT_EQ(Info.AllLineInfoArray[1].Indent_New, 5.0f);

    // Different indents: the first notes line up.
    LoadLines({u"|: 1 2 3 4 | 5 6 7 1 :| $", u"|: 5 6 7 1 | 5 6 7 1 :| $(False,8.00)"});
    ASSERT_GT(std::abs(X(Buffer->Line_GetFirstNote(0)) - X(Buffer->Line_GetFirstNote(1))), 1.0f);
    EXPECT_TRUE(Align({0, 1}).IsEmpty());
    EXPECT_NEAR(X(Buffer->Line_GetFirstNote(0)), X(Buffer->Line_GetFirstNote(1)), 0.05f);
    // Forced indents are taken as given.
    ASSERT_TRUE(Buffer->_AlignLines_GetLineInfo_NewMethod({0, 1}, Info));
    Buffer->_AlignLines_NewMethod(Info, true, 12.0f);
    EXPECT_FLOAT_EQ(Info.AllLineInfoArray[1].Indent_New, 12.0f);
}

// Lines grown past the layout width shrink to it and report it; a short line is not stretched. A
// fixed width at or past the layout width leaves the widths alone instead of locking nonsense.
TEST_F(AlignLinesTest, OnlyOverlongLinesShrink)
{
    LoadLines({u"1 2 3 4 | 5 6 7 1 | 1 2 3 4 | 5 6 7 1 | $", u"5 6 7 1 | 1 2 3 4 | 5 6 7 1 | 1 2 3 4 | $"});
    const float W = Nbx4Globals().DocOptions.GetLayoutWidth();
    TrecNbx4AllLineAlignInfo Info;
    ASSERT_TRUE(Buffer->_AlignLines_GetLineInfo_NewMethod({0, 1}, Info));
    Buffer->_AlignLines_NewMethod(Info, false, 0.0f);
    EXPECT_FLOAT_EQ(Info.AWFactorWhenFitWidth, 1.0f);
    EXPECT_LT(Info.AllLineInfoArray[0].GetNewTotalWidth(), W);

    const float Total = Info.AllLineInfoArray[0].GetNewTotalWidth();
    const float Indent = W - Total + 10.0f; // 10 mm too long
    Buffer->_AlignLines_NewMethod(Info, true, Indent);
    EXPECT_LT(Info.AWFactorWhenFitWidth, 0.99f);
    EXPECT_NEAR(Info.AllLineInfoArray[0].GetNewTotalWidth(), W, 0.2f);
    const TNbx4AlignLinesError Errors = Align({0, 1}, true, Indent);
    EXPECT_TRUE(Errors.Contains(alrOverWidth));
    EXPECT_FALSE(Buffer->Line_IsOverWidth(0));
    EXPECT_EQ(Buffer->GetLinesCount(), 2);

    // An indent past the layout width: nothing to shrink into.
    LoadLines({u"1 2 3 4 | 5 6 7 1 | $", u"5 6 7 1 | 1 2 3 4 | $"});
    ASSERT_TRUE(Buffer->_AlignLines_GetLineInfo_NewMethod({0, 1}, Info));
    Buffer->_AlignLines_NewMethod(Info, false, 0.0f);
    std::vector<float> Widths;
    for (const auto &Item : Info.AllLineInfoArray[0].SymbolInfoArray) Widths.push_back(Item.AW_New);
    Buffer->_AlignLines_NewMethod(Info, true, W + 10.0f);
    EXPECT_FLOAT_EQ(Info.AWFactorWhenFitWidth, 0.0f);
    for (std::size_t i = 0; i < Widths.size(); ++i)
        EXPECT_FLOAT_EQ(Info.AllLineInfoArray[0].SymbolInfoArray[i].AW_New, Widths[i]) << i;
    TNbx4AlignLinesError Over;
    TNbx4ABCTextReplaceItems Items;
    EXPECT_TRUE(Buffer->_CanAlignLines_NewMethod({0, 1}, Info, W + 10.0f, true, Over, Items));
    EXPECT_TRUE(Over.Contains(alrOverWidth));
}

TEST_F(AlignLinesTest, ChecksReportTheirErrorsAndMessages)
{
    const QString Lines = QStringLiteral("请选中声部组内各行(至少2行).\r\n\r\n假设有4个声部，请选中4行.\r\n");
    LoadLines({u"1 2 3 4 | $", u"5 6 7 1 | $", u"1 2 3 | 3 $", u"1 2 3 | $", u"5 6 7 1 |"});
    int32_t Count = 0, Measures = 0;
    TNbx4AlignLinesError Errors;
    EXPECT_FALSE(Buffer->CheckBeforeAlignLines_Lines({0}, Count, Errors, Measures));
    EXPECT_EQ(Errors.Mask, TNbx4AlignLinesError::Bit(alrNoEnoughLines));
    EXPECT_EQ(GetErrorsMessageFromErrors(Errors), Lines);
    EXPECT_FALSE(Buffer->CheckBeforeAlignLines_Lines({}, Count, Errors, Measures));
    EXPECT_EQ(Errors.Mask, TNbx4AlignLinesError::Bit(alrNoSelection));
    EXPECT_TRUE(Buffer->CheckBeforeAlignLines_Lines({0, 1}, Count, Errors, Measures));
    EXPECT_EQ(Count, 2);
    EXPECT_EQ(Measures, 1);

    // Collected together: no barline at the end and another measure count.
    EXPECT_FALSE(Buffer->CheckBeforeAlignLines_Lines({1, 2}, Count, Errors, Measures));
    EXPECT_TRUE(Errors.Contains(alrNoBarlineAtEnd));
    EXPECT_TRUE(Errors.Contains(alrMeasureCountNotSame));
    EXPECT_FALSE(Errors.Contains(alrMeasureDVSumNotSame));
    EXPECT_EQ(GetErrorsMessageFromErrors(Errors),
        u"错误：选区内存在行末没有小节线的行.\r\n\r\n多声部谱要求每行的行末都要有小节线.\r\n错误：选区内各行的小节数量不完全相同.\r\n"_qs);
    // Equal counts, other durations; a line without a Return.
    EXPECT_FALSE(Buffer->CheckBeforeAlignLines_Lines({0, 3}, Count, Errors, Measures));
    EXPECT_EQ(Errors.Mask, TNbx4AlignLinesError::Bit(alrMeasureDVSumNotSame));
    EXPECT_FALSE(Buffer->CheckBeforeAlignLines_Lines({0, 4}, Count, Errors, Measures));
    EXPECT_EQ(Errors.Mask, TNbx4AlignLinesError::Bit(alrNoReturn));

    // Selections: process alignment off keeps only the blocking kinds.
    LoadLines({u"1 2 3 4 | $(True)", u"5 6 7 1 | $"});
    SetSelection(TRkRange::Create(0, Buffer->Basic_GetCount()));
    EXPECT_TRUE(Buffer->CheckBeforeAlignLines_Selection(true).Contains(alrJustifyHorz));
    EXPECT_TRUE(Buffer->CheckBeforeAlignLines_Selection(false).IsEmpty());
    SetSelection(TRkRange::Create(0, 2));
    EXPECT_EQ(Buffer->CheckBeforeAlignLines_Selection(false).Mask, TNbx4AlignLinesError::Bit(alrNoEnoughLines));

    // Lines on two pages.
    LoadLines({u"1 2 3 4 | $(False,0.00,1.00,True)", u"5 6 7 1 | $"});
    ASSERT_EQ(Buffer->GetPagesCount(), 2);
    EXPECT_FALSE(Buffer->CheckBeforeAlignLines_Lines({0, 1}, Count, Errors, Measures));
    EXPECT_EQ(Errors.Mask, TNbx4AlignLinesError::Bit(alrNotSamePage));
}

} // namespace

} // namespace AlignLinesTest_cpp
