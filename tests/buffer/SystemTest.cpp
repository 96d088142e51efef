// Systems: lines joined by a brace become the parts of one system, with measure slots numbered over
// all systems, system meters from the first part, and the braces' covered lines and automatic
// placement. Braces are written into .Attachments at the lengths the laid-out baselines ask for.

#include "BufferTestSupport.h"
#include "Nbx4RenderScore.h"
#include "Nbx4SystemScore.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.SimpleBuffer.System.h"
#include "Nbx4.Symbol.AttachBrace.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

namespace SystemTest_cpp {

namespace {

std::vector<TRkRange> Ranges(const TNbx4SimpleBuffer &B)
{
    return B.SystemLineRangeArray;
}

TEST_F(BufferTest, WithoutBracesEveryNonEmptyLineIsASystemOfOnePart)
{
    const auto B = BuildScore(SystemScore({u"1 2 3 4 | 5 6 7 1 | $"_qs, u"$"_qs, u"1 2 3 4 | 5 6 7 1 | $"_qs}));
    ASSERT_EQ(B->GetLinesCount(), 3);
    EXPECT_EQ(Ranges(*B), (std::vector<TRkRange> {TRkRange::Create(0, 1), TRkRange::Create(2, 1)}));
    EXPECT_EQ(B->GetMaxPartCount(), 1);
    EXPECT_EQ(B->GetMinPartCount(), 1);
    EXPECT_FALSE(B->System_AnyIsMultiParts());
    EXPECT_EQ(B->System_GetSystemLineIndexFromLineIndex(1), -1); // the empty line is in none
    EXPECT_EQ(B->System_GetSystemLineIndexFromLineIndex(2), 1);
    EXPECT_EQ(B->GetBarNumberOfMeasure(2), u"3"_qs);
    EXPECT_EQ(B->SystemLineInfoArray[1].MeasureIndexRange_System, TRkRange::Create(2, 2));
    EXPECT_EQ(B->SystemLineInfoArray[0].AttachIndex_Brace, -1);
    EXPECT_TRUE(B->MeasureInfoArray[3].Meter_System.Equal(TrecNbx4Meter::Create(4, 4)));
}

// Three parts of 4, 3 and 4 measures over a brace whose middle is an empty line, then a line alone.
TEST_F(BufferTest, ABraceJoinsItsLinesIntoOneSystemOfSharedSlots)
{
    const QStringList Lines = {u"1 2 3 4 | 5 6 7 1 | 1 2 3 4 | 5 6 7 1 | $"_qs, u"1 2 3 4 | 5 6 7 1 | 1 2 3 4 | $"_qs,
        u"$"_qs, u"1 2 3 4 | 5 6 7 1 | 1 2 3 4 | 5 6 7 1 | $"_qs, u"3 2 1 2 | 3 3 3 3 | $"_qs};
    const auto B = BuildWithBraces(Lines, {{0, 3}});
    ASSERT_EQ(B->GetLinesCount(), 5);
    ASSERT_EQ(Ranges(*B), (std::vector<TRkRange> {TRkRange::Create(0, 4), TRkRange::Create(4, 1)}));
    const TrecNbx4SystemLineInfoItem &S = B->SystemLineInfoArray[0];
    EXPECT_TRUE(B->Attach_IsAttachBrace(S.AttachIndex_Brace));
    EXPECT_EQ(B->System_GetSystemLineIndexFromBrace(S.AttachIndex_Brace), 0);
    EXPECT_EQ(S.NonEmptyLineArray, (TNbx4IntegerArray {0, 1, 3}));
    EXPECT_EQ(S.MaxMeasureCount_Line, 4);
    EXPECT_EQ(S.MinMeasureCount_Line, 3);
    EXPECT_EQ(S.MeasureIndexRange_System, TRkRange::Create(0, 4));
    EXPECT_EQ(S.MeasureIndexRange_Normal, TRkRange::Create(0, 11));
    EXPECT_EQ(B->SystemLineInfoArray[1].MeasureIndexRange_System, TRkRange::Create(4, 2));
    EXPECT_EQ(B->GetMaxPartCount(), 3);
    EXPECT_EQ(B->GetMinPartCount(), 1);

    // Parts, lines and slots.
    int32_t System = -1, Part = -1;
    EXPECT_TRUE(B->System_GetLineInfoFromLineIndex(3, System, Part));
    EXPECT_EQ(System, 0);
    EXPECT_EQ(Part, 2);
    EXPECT_TRUE(B->System_GetLineInfoFromLineIndex(2, System, Part)); // in the range, but no part
    EXPECT_EQ(Part, -1);
    EXPECT_EQ(B->System_GetLineIndex(0, 1), 1);
    EXPECT_EQ(B->System_GetLineIndex(0, 3), -1);
    EXPECT_EQ(B->System_GetFirstNonEmptytLine(0), 0);
    EXPECT_EQ(B->System_GetLastNonEmptyLine(0), 3);
    EXPECT_TRUE(B->System_IsMultiParts_FromBasicIndex(B->Line_GetFirstNote(1)));
    EXPECT_TRUE(B->System_IsSinglePart(1));
    EXPECT_EQ(B->System_GetMeasureArray(0, 3), (std::vector<int32_t> {3, 10}));
    EXPECT_EQ(B->System_GetMeasureIndexFromSystemInfo(0, 1, 3), -1); // the second part has 3 measures
    EXPECT_EQ(B->System_GetMeasureIndexFromSystemInfo(0, 1, 2), 6);
    EXPECT_EQ(B->System_GetSystemMeasureIndexFromBasicIndex(B->Line_GetFirstNote(4)), 4);
    const struct
    {
        int32_t Measure;
        const char16_t *BarNumber;
    } Numbers[] = {{0, u"1(1)"}, {4, u"5(1)"}, {9, u"10(3)"}, {11, u"12(5)"}, {12, u"13(6)"}};
    for (const auto &N : Numbers) EXPECT_EQ(B->GetBarNumberOfMeasure(N.Measure), QString::fromUtf16(N.BarNumber));
    EXPECT_EQ(B->GetLineNumberOfLine(4), u"5(2)"_qs);

    // No answer for what is not there.
    EXPECT_EQ(B->System_GetLineInfoPtr(-1), nullptr);
    EXPECT_EQ(B->System_GetPartsCount(2), 0);
    EXPECT_FALSE(B->System_GetLineIndexRange(5).IsValid());
    EXPECT_FALSE(B->System_GetMeterFromMeasureIndex(99).IsValid());
    EXPECT_EQ(B->System_GetSystemLineIndexFromBrace(0 + 99), -1);
}

// The first part's meters rule the system; a meter written only in a later part does not.
TEST_F(BufferTest, SystemMetersFollowTheFirstPart)
{
    const QStringList Lines
        = {u"1 2 3 4 | 3/4 1 2 3 | 1 2 3 | $"_qs, u"1 2 3 4 | 1 2 3 4 | 2/4 1 2 | $"_qs, u"5 6 7 | $"_qs};
    const auto B = BuildWithBraces(Lines, {{0, 1}}, QStringLiteral("{1=C,4/4,2/4}"));
    ASSERT_EQ(Ranges(*B), (std::vector<TRkRange> {TRkRange::Create(0, 2), TRkRange::Create(2, 1)}));
    const TNbx4MeterArray Expected
        = {TrecNbx4Meter::Create(4, 4), TrecNbx4Meter::Create(3, 4), TrecNbx4Meter::Create(3, 4)};
    const TNbx4MeterArray &Meters = B->SystemLineInfoArray[0].MeasureMeterArray;
    ASSERT_EQ(Meters.size(), Expected.size());
    for (std::size_t i = 0; i < Meters.size(); ++i) EXPECT_TRUE(Meters[i].Equal(Expected[i])) << i;
    // The next system goes on in the meter the last one ended in.
    EXPECT_TRUE(B->System_GetMeterFromMeasureIndex(6).Equal(TrecNbx4Meter::Create(3, 4)));
    // The second part's measures are measured against the system meters: its second measure of 4
    // quarters in a 3/4 slot is wrong, its third (2/4 by its own meter) too.
    EXPECT_TRUE(B->MeasureInfoArray[4].Meter_System.Equal(TrecNbx4Meter::Create(3, 4)));
    EXPECT_TRUE(B->Measure_IsWithDVError_System(4));
    EXPECT_FALSE(B->Measure_IsWithDVError_System(1));
    EXPECT_EQ(B->MeasureInfoArray[4].GetErrorType(false), detMaybe); // 4 quarters fill the title's 4/4
    EXPECT_EQ(B->MeasureInfoArray[5].Meters_System.size(), 2u);
    EXPECT_EQ(B->MeasureInfoArray[5].GetErrorType(false), detMaybe); // 2 quarters fill the title's 2/4
}

// A brace only covers lines of its own page: over a page break its system ends with the page.
TEST_F(BufferTest, ABraceOverAPageBreakEndsWithItsPage)
{
    const QStringList Lines = {u"1 2 3 4 | 5 6 7 1 | $(False,0.00,1.00,True)"_qs, u"1 2 3 4 | 5 6 7 1 | $"_qs};
    const auto Plain = BuildScore(SystemScore(Lines));
    ASSERT_EQ(Plain->GetPagesCount(), 2);
    const QString Brace = QStringLiteral("Brace@@1(-1.50,-0.50) = ZhiKuoHao, Right, 250.0, []");
    const auto B = BuildScore(SystemScore(Lines, {Brace}));
    int32_t Start = -1, End = -1;
    TNbx4AttachBraceStyle Style = absHuaKuoHao;
    ASSERT_TRUE(B->System_GetBraceInfo(0, Start, Style, End));
    EXPECT_EQ(Start, 0);
    EXPECT_EQ(End, 0);
    EXPECT_EQ(Style, absZhiKuoHao);
    EXPECT_EQ(Ranges(*B), (std::vector<TRkRange> {TRkRange::Create(0, 1), TRkRange::Create(1, 1)}));
    EXPECT_EQ(B->SystemLineInfoArray[0].AttachIndex_Brace, 0);
    EXPECT_FALSE(B->System_AnyIsMultiParts());
}

// A short brace moved up between two lines ends (by its covered lines) before it starts: it covers
// no line, starts no system, and the build ends.
TEST_F(BufferTest, AShortBraceBetweenTwoLinesStartsNoSystem)
{
    const QStringList Lines = {u"1 2 3 4 | $"_qs, u"5 6 7 1 | $"_qs};
    const auto Plain = BuildScore(SystemScore(Lines));
    const int32_t Anchor = Plain->Line_GetFirstNote(1);
    const float Gap = Plain->Line_GetLineBaseY(1) - Plain->Line_GetLineBaseY(0);
    const QString Brace = QStringLiteral("Brace@@%1(-1.50,%2) = HuaKuoHao, Right, 1.0, []")
                              .arg(Anchor + 1)
                              .arg(double(-0.5f * Gap / MainDigitHeight()), 0, 'f', 2);
    const auto B = BuildScore(SystemScore(Lines, {Brace}));
    int32_t Start = -1, End = -1;
    TNbx4AttachBraceStyle Style = absZhiKuoHao;
    ASSERT_TRUE(B->System_GetBraceInfo(0, Start, Style, End));
    ASSERT_EQ(Start, 1);
    ASSERT_EQ(End, 0);
    EXPECT_EQ(B->System_FindBrace(1, End, Style), -1);
    EXPECT_EQ(Ranges(*B), (std::vector<TRkRange> {TRkRange::Create(0, 1), TRkRange::Create(1, 1)}));
}

// A key change at beat 2 of the first part: every part sounds in the new key from its own beat 2.
TEST_F(BufferTest, AKeyChangeReachesEveryPartAtItsBeat)
{
    const QStringList Lines = {u"1 2 3 4 | $"_qs, u"1- 3 4 | $"_qs, u"1 2 3 4 | $"_qs};
    const auto Plain = BuildScore(SystemScore(Lines));
    const int32_t Change = Plain->Line_GetFirstNote(0) + 2;
    const QStringList Items = {BraceItem(*Plain, Plain->Line_GetFirstNote(0), 1),
        QStringLiteral("Text@@%1(0.00,-2.50) = Default, {1=D}").arg(Change + 1)};
    const auto B = BuildScore(SystemScore(Lines, Items));
    ASSERT_EQ(Ranges(*B).front(), TRkRange::Create(0, 2));
    TNbx4RangeArray Left;
    B->System_GetKeyChangeInfo(Change, Left);
    const int32_t Second = B->Line_GetFirstNote(1);
    EXPECT_EQ(Left, (TNbx4RangeArray {TRkRange::Create2(0, 1), TRkRange::Create2(Second, Second)}));
    QStringList Midi;
    for (int32_t i = 0; i < B->Basic_GetCount(); ++i)
        if (B->Basic_IsNote(i)) Midi << QString::number(B->Basic_GetSymbol(i)->CalcInfo.MidiNotes.front());
    // D major: 3 is F sharp (66), 4 is G (67); the half note of the second part keeps C.
    EXPECT_EQ(Midi.join(u' '), u"60 62 66 67 60 66 67 62 64 66 67"_qs);
}

TEST_F(BufferTest, AutomaticBracesReachFromTheFirstBarlineTopToTheLastBarlineBottom)
{
    const auto B = BuildScore(SystemScore({u"1 2 3 4 | $"_qs, u"$"_qs, u"5 6 7 1 | $"_qs, u"5 6 7 1 | $"_qs}));
    TrecNbx4BracePosInfo Info;
    ASSERT_TRUE(B->GetBracePosInfo_ForAutoPlacement_FromLineRange(TRkRange::Create(0, 3), 0, Info, absHuaKuoHao));
    EXPECT_FLOAT_EQ(Info.Top, B->Line_GetBarlineTop(0));
    EXPECT_FLOAT_EQ(Info.Bottom, B->Line_GetBarlineBottom(2));
    EXPECT_EQ(Info.FirstBasicIndex, 0);
    const TrecNbx4DocOptionsParam_Digit &Digit = Nbx4Globals().DocOptions.Param_MainDigit;
    EXPECT_NEAR(Info.OffsetCoef.X,
        -(B->LineRange_GetMaxLeftWidth(TRkRange::Create(0, 3)) / (Digit.Height * Digit.WHRatio) + 1.7f), 1e-4f);
    EXPECT_NEAR(Info.OffsetCoef.Y * Digit.Height, Info.Top - B->Basic_GetSymbol(0)->Pos().Y, 1e-3f);

    // The square bracket reaches further by its gap at both ends.
    TrecNbx4BracePosInfo Square;
    ASSERT_TRUE(B->GetBracePosInfo_ForAutoPlacement_FromLineRange(TRkRange::Create(0, 3), 0, Square, absZhiKuoHao));
    const float Gap = TNbx4SymbolAttachBrace::GetGapBetweenBarlineAndTop();
    EXPECT_FLOAT_EQ(Square.Top, Info.Top - Gap);
    EXPECT_FLOAT_EQ(Square.Bottom, Info.Bottom + Gap);

    // One part above the extra line: the brace proper starts at the second part.
    TrecNbx4BracePosInfo Extra;
    ASSERT_TRUE(B->GetBracePosInfo_ForAutoPlacement_FromLineRange(TRkRange::Create(0, 4), 1, Extra, absHuaKuoHao));
    EXPECT_FLOAT_EQ(Extra.Top, B->Line_GetBarlineTop(0));
    EXPECT_FLOAT_EQ(Extra.GetExtraLineBottom(), B->Line_GetBarlineTop(2));
    EXPECT_FLOAT_EQ(Extra.Bottom, B->Line_GetBarlineBottom(3));

    // Refused: a single line (once the empty one is dropped), as many parts above as lines.
    EXPECT_FALSE(B->GetBracePosInfo_ForAutoPlacement_FromLineRange(TRkRange::Create(0, 2), 0, Info, absHuaKuoHao));
    EXPECT_FALSE(B->GetBracePosInfo_ForAutoPlacement_FromLineRange(TRkRange::Create(2, 2), 2, Info, absHuaKuoHao));

    // Lines closer than their barlines reach: at least 5 mm.
    Nbx4Globals().DocOptions.BarlineHeightCoef_Top = 0.1f;
    Nbx4Globals().DocOptions.BarlineHeightCoef_Bottom = 0.1f;
    B->LineInfoArray[3].BaselineY = B->LineInfoArray[2].BaselineY + 1.0f;
    ASSERT_TRUE(B->GetBracePosInfo_ForAutoPlacement_FromLineRange(TRkRange::Create(2, 2), 0, Info, absHuaKuoHao));
    EXPECT_NEAR(Info.GetTotalLength(), 5.0f, 1e-4f);
}

// A realistic two-part song: a pickup, a meter change in the second system, a closing system.
TEST_F(BufferTest, ATwoPartSongNumbersItsSystemsAndGradesItsMeasures)
{
    const QStringList Lines
        = {u"5_ 6_ | 1 2 | 3 5 | 6 5 | $"_qs, u"3_ 4_ | 5 5 | 1 3 | 4 3 | $"_qs, u"3/4 1 2 3 | 5- 3 | 2 1 7d | $"_qs,
            u"1 7d 1 | 3- 1 | 7d 5d 5d | $"_qs, u"1 2 3 | 1-- |] $"_qs, u"5d 6d 7d | 1-- |] $"_qs};
    const auto B = BuildWithBraces(Lines, {{0, 1}, {2, 3}, {4, 5}}, QStringLiteral("{1=F,2/4,3/4}"));
    ASSERT_EQ(
        Ranges(*B), (std::vector<TRkRange> {TRkRange::Create(0, 2), TRkRange::Create(2, 2), TRkRange::Create(4, 2)}));
    for (const TrecNbx4SystemLineInfoItem &S : B->SystemLineInfoArray) EXPECT_TRUE(S.IsMultiParts());
    EXPECT_EQ(B->SystemLineInfoArray[1].MeasureIndexRange_System, TRkRange::Create(4, 3));
    EXPECT_EQ(B->SystemLineInfoArray[2].MeasureIndexRange_System, TRkRange::Create(7, 2));
    const struct
    {
        int32_t Measure;
        const char16_t *BarNumber;
        int32_t Meter; // numerator over 4
        bool bDVError;
    } Cases[] = {
        {0, u"1(1)", 2, false}, // the pickup opens the score
        {4, u"5(1)", 2, true}, // the second part's pickup is measured like any other
        {5, u"6(2)", 2, false}, {8, u"9(5)", 3, false},
        {11, u"12(5)", 3, false}, // no meter written in this part: the system's 3/4
        {13, u"14(7)", 3, false}, {14, u"15(8)", 3, false}, {17, u"18(9)", 3, false}, // the last measure of the score
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Measure);
        EXPECT_EQ(B->GetBarNumberOfMeasure(C.Measure), QString::fromUtf16(C.BarNumber));
        EXPECT_TRUE(B->MeasureInfoArray[C.Measure].Meter_System.Equal(TrecNbx4Meter::Create(C.Meter, 4)));
        EXPECT_EQ(B->Measure_IsWithDVError_System(C.Measure), C.bDVError);
    }
    EXPECT_EQ(B->MeasureInfoArray[4].GetErrorType(false), detError);
    EXPECT_EQ(B->MeasureInfoArray[0].GetErrorType(true), detMaybe);
}

// The picture the developer looks at: a two-part system with an automatically placed bracket,
// whose ink stands left of both lines from the first line's barline top to the last's bottom.
TEST_F(BufferTest, ABracketJoinsTheTwoPartsOfASystemOnThePage)
{
    constexpr float Dpi = 200.0f;
    const QStringList Lines = {
        u"5_ 6_ | 1 2 | 3 5 | 6 5 | 4 3 | 2- | $"_qs, u"3_ 4_ | 5 5 | 1 3 | 4 3 | 2 1 | 7d- | $"_qs, u"1 2 3 4 | $"_qs};
    const auto Plain = BuildScore(SystemScore(Lines, {}, QStringLiteral("{1=F,2/4}")));
    TrecNbx4BracePosInfo Auto;
    ASSERT_TRUE(Plain->GetBracePosInfo_ForAutoPlacement_FromLineRange(TRkRange::Create(0, 2), 0, Auto, absZhiKuoHao));
    const QString Brace = QStringLiteral("Brace@@%1(%2,%3) = ZhiKuoHao, Right, %4, []")
                              .arg(Auto.FirstBasicIndex + 1)
                              .arg(double(Auto.OffsetCoef.X), 0, 'f', 2)
                              .arg(double(Auto.OffsetCoef.Y), 0, 'f', 2)
                              .arg(double(Auto.GetLength()), 0, 'f', 1);
    const auto B = BuildScore(SystemScore(Lines, {Brace}, QStringLiteral("{1=F,2/4}")));
    ASSERT_EQ(Ranges(*B), (std::vector<TRkRange> {TRkRange::Create(0, 2), TRkRange::Create(2, 1)}));
    const int32_t BraceIndex = B->SystemLineInfoArray[0].AttachIndex_Brace;
    ASSERT_GE(BraceIndex, 0);
    TrecNbx4BracePosInfo Now, Again;
    ASSERT_TRUE(B->GetBracePosInfo_FromBrace(BraceIndex, Now, Again));
    EXPECT_NEAR(Now.Top, Auto.Top, 0.1f);
    EXPECT_NEAR(Now.Bottom, Auto.Bottom, 0.1f);
    EXPECT_NEAR(Again.Top, Auto.Top, 1e-3f);

    const QImage Page = Nbx4RenderPage(*B, 0, Dpi);
    ASSERT_FALSE(Page.isNull());
    Page.save(QDir(QCoreApplication::applicationDirPath()).filePath(u"SystemBrace-1.png"_qs));
    const TGPRectF Box = B->Attach_GetSymbol(BraceIndex)->BoundsWithPos();
    const float LineLeft = std::min(B->Basic_GetSymbol(B->Line_GetFirstBasicIndex(0))->BoundsWithPos().GetLeft(),
        B->Basic_GetSymbol(B->Line_GetFirstBasicIndex(1))->BoundsWithPos().GetLeft());
    EXPECT_LT(Box.GetRight(), LineLeft);
    const float Top = B->Line_GetBarlineTop(0), Bottom = B->Line_GetBarlineBottom(1);
    // Ink at the top, in the middle between the parts and at the bottom, in the brace's column.
    for (const float Y : {Top + 0.3f, 0.5f * (Top + Bottom), Bottom - 0.3f})
        EXPECT_TRUE(Nbx4HasInk(Page, TGPRectF {Box.X, Y - 0.2f, Box.Width, 0.4f}, Dpi)) << Y;
    // Nothing of it above the system or below it.
    EXPECT_FALSE(Nbx4HasInk(Page, TGPRectF {Box.X, Top - 5.0f, Box.Width, 2.0f}, Dpi));
    EXPECT_FALSE(Nbx4HasInk(Page, TGPRectF {Box.X, Bottom + 3.0f, Box.Width, 2.0f}, Dpi));
}

} // namespace

} // namespace SystemTest_cpp
