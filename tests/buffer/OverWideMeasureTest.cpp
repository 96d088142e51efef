// A measure too wide for the layout runs over lines of its own. What is asked of "the measures of a
// line" must come out for such a measure as it would for the same measure on one line: a volta over
// it, its bar number on the page, its measure slot in a score with braced systems, and bar numbers
// added line by line.

#include "BufferTestSupport.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.RuntimeOptions.h"
#include "Nbx4.Symbol.FangZi.h"
#include "Nbx4RenderScore.h"
#include "Nbx4SystemScore.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>

#include <algorithm>
#include <utility>
#include <vector>

namespace OverWideMeasureTest_cpp {

namespace {

QString Repeat(const QString &AText, int32_t ACount)
{
    QString R;
    for (int32_t i = 0; i < ACount; ++i) R += AText;
    return R;
}

// A hundred eighth notes: one measure far wider than the layout.
QString LongMeasure()
{
    return Repeat(u"1_ 2_ 3_ 5_ "_qs, 25);
}

// The lines the measure runs over, checked to be more than one.
TRkRange LinesOfMeasure(const TNbx4SimpleBuffer &B, int32_t AMeasure)
{
    const TRkRange R = B.Measure_GetBasicIndexRange(AMeasure);
    const TRkRange Lines
        = TRkRange::Create2(B.GetLineIndexFromBasicIndex(R.StartIndex), B.GetLineIndexFromBasicIndex(R.GetEndIndex()));
    EXPECT_GE(Lines.Length, 3) << "the measure should run over three lines at least";
    return Lines;
}

// A run of inked pixel columns along the middle of a line's digits, where the dashes and the dots
// after a digit stand, and whether it is a barline's.
struct TInk
{
    int32_t Line = -1;
    int32_t Left = 0; // the first and last inked columns
    int32_t Right = 0;
    bool bBarline = false;
};

// The inks of every line of a score, line by line and left to right.
std::vector<TInk> InksAlongTheLines(TNbx4SimpleBuffer &B, float ADpi)
{
    const float k = ADpi / 25.4f;
    const float H = Nbx4Globals().DocOptions.GetNormalStyleDigitSize().Height;
    std::vector<TInk> Inks;
    QImage Page;
    int32_t PageOfImage = -1;
    for (int32_t l = 0; l < B.Line_GetCount(); ++l) {
        const TRkRange R = B.Line_GetBasicIndexRange_NoReturn(l);
        if (R.IsInvalidOrEmpty()) continue;
        const int32_t p = B.GetPageIndexFromLineIndex(l);
        if (p != PageOfImage) {
            Page = B.Draw_PageToImage(p, ADpi, false);
            PageOfImage = p;
        }
        const float Y = B.Basic_GetSymbol(R.StartIndex)->Pos().Y;
        const int y0 = int((Y - 0.6f * H) * k), y1 = int((Y - 0.4f * H) * k);
        std::vector<std::pair<float, float>> Bars;
        for (int32_t i = R.StartIndex; i <= R.GetEndIndex(); ++i)
            if (B.Basic_IsBarline(i)) {
                const TGPRectF Box = B.Basic_GetSymbol(i)->BlackBoxWithPos();
                Bars.emplace_back(Box.GetLeft() * k - 1.0f, Box.GetRight() * k + 1.0f);
            }
        int Start = -1;
        for (int x = 0; x <= Page.width(); ++x) {
            bool bInk = false;
            for (int y = y0; x < Page.width() && y <= y1 && !bInk; ++y) bInk = qGray(Page.pixel(x, y)) < 200;
            if (bInk && Start < 0) Start = x;
            if (bInk || Start < 0) continue;
            const bool bBar = std::any_of(Bars.begin(), Bars.end(),
                [&](const std::pair<float, float> &A) { return float(Start) <= A.second && float(x - 1) >= A.first; });
            Inks.push_back(TInk {l, Start, x - 1, bBar});
            Start = -1;
        }
    }
    return Inks;
}

// The room after each ink that is not a barline's up to the next such ink, in pixels: -1 when the
// next one starts a new line, and across a barline the smaller of the two gaps beside it.
std::vector<int32_t> GapsBetweenFigures(const std::vector<TInk> &AInks)
{
    std::vector<int32_t> Gaps;
    const TInk *Prev = nullptr;
    const TInk *FirstBar = nullptr;
    const TInk *LastBar = nullptr;
    for (const TInk &I : AInks) {
        if (I.bBarline) {
            if (Prev && Prev->Line == I.Line) {
                if (!FirstBar) FirstBar = &I;
                LastBar = &I;
            }
            continue;
        }
        if (Prev) {
            if (Prev->Line != I.Line)
                Gaps.push_back(-1);
            else if (!FirstBar)
                Gaps.push_back(I.Left - Prev->Right - 1);
            else
                Gaps.push_back(std::min(FirstBar->Left - Prev->Right - 1, I.Left - LastBar->Right - 1));
        }
        Prev = &I;
        FirstBar = LastBar = nullptr;
    }
    return Gaps;
}

using OverWideMeasureTest = BufferTest;

} // namespace

// A first ending over the measure: a left part on its first line from its first note, a right part
// on its last line up to the closing ":|", nothing on the lines between, and neither reaches past
// the layout.
TEST_F(OverWideMeasureTest, AVoltaOverItWrapsFromItsFirstLineToItsLast)
{
    const auto B = BuildMelody(u"1 2 |[1. "_qs + LongMeasure() + u":| 5 6 |"_qs);
    ASSERT_EQ(B->Measure_GetCount(), 3);
    const TRkRange Lines = LinesOfMeasure(*B, 1);
    ASSERT_EQ(B->FangZiInfoArray.size(), 1u);
    const TrecNbx4FangZiInfoItem &F = B->FangZiInfoArray[0];
    EXPECT_TRUE(F.bWrap);
    EXPECT_TRUE(F.bFangZiStartIsAtLineStart);
    EXPECT_TRUE(F.bFangZiEndIsAtLineEnd);
    EXPECT_EQ(F.BasicIndexRange_Left.GetEndIndex(), B->Line_GetLastBasicIndexExcludeReturn(Lines.StartIndex));
    EXPECT_EQ(F.BasicIndexRange_Right.StartIndex, B->Line_GetFirstBasicIndex(Lines.GetEndIndex()));
    EXPECT_TRUE(B->Basic_IsBarline(F.BasicIndexRange_Right.GetEndIndex()));

    auto *Left = dynamic_cast<TNbx4SymbolFangZi *>(B->Attach_GetSymbol(F.AttachIndex_Left));
    auto *Right = dynamic_cast<TNbx4SymbolFangZi *>(B->Attach_GetSymbol(F.AttachIndex_Right));
    ASSERT_TRUE(Left && Right);
    EXPECT_EQ(Left->Text(), u"1."_qs);
    // Each part hangs just above its own line.
    const auto Above = [&](TNbx4Symbol *S, int32_t ALine) {
        const float Bottom = S->BoundsWithPos().GetBottom();
        return Bottom < B->Line_GetLineBaseY(ALine) && Bottom > B->Line_GetLineBaseY(ALine - 1);
    };
    EXPECT_TRUE(Above(Left, Lines.StartIndex));
    EXPECT_TRUE(Above(Right, Lines.GetEndIndex()));
    // As for a volta over several measures: the lines between carry no part of it.
    for (int32_t a = 0; a < B->Attach_GetCount(); ++a)
        if (B->Attach_GetSymbolType(a) == sbstFangZi) {
            const int32_t Line = B->GetLineIndexFromAttachIndex(a);
            EXPECT_TRUE(Line == Lines.StartIndex || Line == Lines.GetEndIndex()) << "a volta part on line " << Line;
        }
    const TrecNbx4DocOptionsParam_Paper &Paper = Nbx4Globals().DocOptions.Param_Paper;
    for (TNbx4Symbol *S : {static_cast<TNbx4Symbol *>(Left), static_cast<TNbx4Symbol *>(Right)}) {
        EXPECT_GE(S->BlackBoxWithPos().GetLeft(), Paper.GetLayoutLeft() - 0.01f);
        EXPECT_LE(S->BlackBoxWithPos().GetRight(), Paper.GetLayoutRight() + 0.01f);
    }
}

// The bar numbers of the display aid: the measure's number once, at its first symbol, none at the
// start of its later lines; the next measure numbered as usual. The rules check frames the measure's
// notes line by line, so nothing is drawn in the gaps between its lines.
TEST_F(OverWideMeasureTest, ItsBarNumberIsDrawnOnceAndItsFrameLineByLine)
{
    // One eighth more than whole beats: the rules check takes the measure for a big error and frames it.
    const auto B = BuildMelody(u"1 2 3 4 | "_qs + LongMeasure() + u"1_ | 5 6 7 1 |"_qs);
    ASSERT_EQ(B->Measure_GetCount(), 3);
    const TRkRange Lines = LinesOfMeasure(*B, 1);
    ASSERT_EQ(int(B->MeasureInfoArray[1].ErrorType), int(detBigError));

    constexpr float Dpi = 150.0f;
    QImage Page(B->Draw_PageToImage(0, Dpi, false).size(), QImage::Format_RGB32);
    Page.fill(Qt::white);
    TrecNbx4AuxInfoOptions &Aux = Nbx4Globals().RuntimeOptions.AuxInfo;
    Aux.SetVisibleToNone();
    Aux.ShowBarNumber = true;
    Aux.ShowRulesCheckLyricMarker = true;
    {
        QPainter Painter(&Page);
        IGPGraphics G = std::make_shared<TGPGraphics>(&Painter, Dpi, Dpi);
        TNbx4CurrGraphicsGuard Current(G, true);
        B->Draw_AuxInfo_3(G.get(), 0);
    }
    Page.save(QDir(QCoreApplication::applicationDirPath()).filePath(u"OverWideMeasureBarNumbers-1.png"_qs));

    // Where a number stands: up and left of a line's first symbol, clear of the frame around the notes.
    const float dh = Nbx4Globals().DocOptions.Param_MainDigit.Height;
    const auto NumberAt = [&](int32_t ALine) {
        const TNbx4Symbol *First = B->Basic_GetSymbol(B->Line_GetFirstBasicIndex(ALine));
        const float Top = First->Pos().Y + Aux.BarNumberPosCoef.Y * dh;
        return Nbx4HasInk(Page, TGPRectF {First->Pos().X - 1.0f, Top, 3.0f, 0.7f * dh}, Dpi);
    };
    EXPECT_TRUE(NumberAt(Lines.StartIndex));
    for (int32_t l = Lines.StartIndex + 1; l <= Lines.GetEndIndex(); ++l) EXPECT_FALSE(NumberAt(l)) << l;
    EXPECT_TRUE(NumberAt(Lines.GetEndIndex() + 1));

    // Between two lines of the measure, below the first line's frame and above the next one's.
    const float Left = B->Basic_GetSymbol(B->Line_GetFirstBasicIndex(Lines.StartIndex))->BoundsWithPos().GetLeft();
    for (int32_t l = Lines.StartIndex; l < Lines.GetEndIndex(); ++l) {
        const TGPRectF Upper = B->Line_GetSymbolBounds_RectAtPage(l).Rect;
        const TGPRectF Lower = B->Line_GetSymbolBounds_RectAtPage(l + 1).Rect;
        ASSERT_GT(Lower.GetTop() - Upper.GetBottom(), 3.0f) << l;
        EXPECT_FALSE(Nbx4HasInk(Page,
            TGPRectF {Left - 2.0f, Upper.GetBottom() + 1.5f, 4.0f, Lower.GetTop() - Upper.GetBottom() - 3.0f}, Dpi))
            << l;
    }
}

// A score with a braced system numbers its measures over all systems too: the measure takes one slot,
// on its first line, and the measures after it are numbered on from there.
TEST_F(OverWideMeasureTest, ItTakesOneMeasureSlotInAScoreOfSystems)
{
    const QStringList Parts = {u"1 2 3 4 | 5 6 7 1 | $"_qs, u"1 2 3 4 | 5 6 7 1 | $"_qs,
        u"1 2 3 4 | "_qs + LongMeasure() + u"| $"_qs, u"5 6 7 1 | 2 3 4 5 | $"_qs};
    const auto B = BuildWithBraces(Parts, {{0, 1}});
    ASSERT_TRUE(B->System_AnyIsMultiParts());
    ASSERT_EQ(B->Measure_GetCount(), 8);
    const TRkRange Lines = LinesOfMeasure(*B, 5);
    // Slots 0-1 are the braced system's, 2 is measure 5's line, 3 the long measure's.
    const struct
    {
        int32_t Measure;
        const char16_t *BarNumber;
    } Numbers[] = {{3, u"4(2)"}, {4, u"5(3)"}, {5, u"6(4)"}, {6, u"7(5)"}, {7, u"8(6)"}};
    for (const auto &N : Numbers) EXPECT_EQ(B->GetBarNumberOfMeasure(N.Measure), QString::fromUtf16(N.BarNumber));
    for (int32_t l = Lines.StartIndex + 1; l <= Lines.GetEndIndex(); ++l) {
        const int32_t System = B->System_GetSystemLineIndexFromLineIndex(l);
        ASSERT_GE(System, 0) << l;
        EXPECT_EQ(B->System_GetMaxMeasureCount(System), 0) << l;
        EXPECT_TRUE(B->System_GetMeasureArray(System, 0).empty()) << l;
    }
    int32_t Within = -1, AllSystems = -1;
    TrecNbx4Meter Meter;
    ASSERT_TRUE(B->System_GetMeasureInfoFromMeasureIndex(5, AllSystems, Meter, Within));
    EXPECT_EQ(AllSystems, 3);
    EXPECT_TRUE(Meter.Equal(TrecNbx4Meter::Create(4, 4)));
}

// Long unbarred tunes with long notes, dashes and dots: the measure runs over many lines, and every
// figure on them keeps the room it has in ordinary measures. Read off the picture along the middle
// of the digits: no ink touches its neighbour (the tune has as many inks as the barred one, barlines
// aside), and each gap between neighbours is at least what the barred tune has there.
TEST_F(OverWideMeasureTest, ItsLinesSpaceEveryFigureAsOrdinaryMeasuresDo)
{
    const struct
    {
        const char16_t *Name;
        QString Meter;
        QStringList Bars; // one phrase, measure by measure
        int32_t Times;
    } Cases[] = {
        {u"2/4", u"2/4 "_qs, {u"6---"_qs, u"2-"_qs, u"3 5"_qs, u"6. 1_"_qs, u"2-"_qs, u"6. 5_"_qs, u"3 5"_qs}, 8},
        {u"4/4", QString(), {u"6---"_qs, u"2- 3 5"_qs, u"6. 1_ 2 3"_qs, u"5- 6. 5_"_qs, u"1- 2-"_qs}, 8},
    };
    constexpr float Dpi = 100.0f;
    for (const auto &C : Cases) {
        SCOPED_TRACE(QString::fromUtf16(C.Name).toStdString());
        const auto Tune = BuildMelody(C.Meter + Repeat(C.Bars.join(u' ') + u' ', C.Times) + u"|"_qs);
        const auto Barred = BuildMelody(C.Meter + Repeat(C.Bars.join(u" | "_qs) + u" | "_qs, C.Times));
        LinesOfMeasure(*Tune, Tune->Measure_GetCount() - 1);
        const QString Name = QString::fromUtf16(C.Name).replace(u'/', u'-');
        const QDir Dir(QCoreApplication::applicationDirPath());
        Tune->Draw_PageToImage(0, Dpi, false).save(Dir.filePath(u"OverWideMeasureFigures-"_qs + Name + u"-1.png"_qs));
        Barred->Draw_PageToImage(0, Dpi, false)
            .save(Dir.filePath(u"OverWideMeasureFigures-"_qs + Name + u"-barred-1.png"_qs));

        const std::vector<TInk> TuneInks = InksAlongTheLines(*Tune, Dpi);
        const std::vector<TInk> BarredInks = InksAlongTheLines(*Barred, Dpi);
        const std::vector<int32_t> TuneGaps = GapsBetweenFigures(TuneInks);
        const std::vector<int32_t> BarredGaps = GapsBetweenFigures(BarredInks);
        // The wider pieces still fit the layout, a dashed note at a piece's end with its dashes too.
        const float LayoutRight = Nbx4Globals().DocOptions.Param_Paper.GetLayoutRight() * Dpi / 25.4f;
        for (const TInk &I : TuneInks) EXPECT_LE(float(I.Right), LayoutRight + 1.0f) << "line " << I.Line;
        ASSERT_GT(BarredGaps.size(), std::size_t(C.Times) * 10u);
        ASSERT_EQ(TuneGaps.size(), BarredGaps.size()) << "an ink of the unbarred tune touches its neighbour";
        std::size_t Compared = 0;
        for (std::size_t g = 0; g < TuneGaps.size(); ++g) {
            if (TuneGaps[g] < 0 || BarredGaps[g] < 0) continue;
            ++Compared;
            EXPECT_GE(TuneGaps[g], BarredGaps[g] - 1)
                << "the gap after figure ink " << g << " (of the ones not barlines)";
        }
        EXPECT_GT(Compared, TuneGaps.size() * 3u / 4u);
    }
}

namespace {

// The options the rule of a note before a barline reads, as a row of a test table.
struct TBarlineRoomOptions
{
    const char *Name;
    float NoteBarline; // digit widths
    bool bFixed;
    bool bLinear; // a power factor of 1 from a quarter note on
    const char16_t *Next;
};

// A melody built with those options set as the owner sets them during the build.
std::unique_ptr<TNbx4SimpleBuffer> BuildUnder(const TBarlineRoomOptions &AOptions, const QString &AMelody)
{
    return BuildScore(VoiceDoc(AMelody), [&AOptions](TNbx4SimpleBuffer *) {
        TrecNbx4DocOptions &O = Nbx4Globals().DocOptions;
        O.Param_HorzSpacing_Gap.Note_Barline = AOptions.NoteBarline;
        O.Param_HorzSpacing_Gap.bNoteBarlineGapIsFixed = AOptions.bFixed;
        if (!AOptions.bLinear) return;
        O.Param_HorzSpacing_AW.PowerFactor = 1.0f;
        O.Param_HorzSpacing_AW.RefDuration = sd4th;
    });
}

} // namespace

// A note with dashes before another note in a measure too wide for one line has the room the same
// note has before a barline, under each option the rule of a note before a barline reads: after its
// last dash, the room up to the next note's ink is the room up to the barline's ink, and at most
// the barline's left width more (the rule takes the barline for a thin line at its place).
TEST_F(OverWideMeasureTest, ADashedNoteHasTheRoomItHasBeforeABarline)
{
    const TBarlineRoomOptions Cases[] = {
        {"the default options", 1.0f, true, false, u"6"},
        {"a wide barline gap", 4.0f, true, false, u"6"},
        {"a wide barline gap, not fixed", 4.0f, false, false, u"6"},
        {"a wide barline gap before a sharp", 4.0f, true, false, u"#6"},
        {"a fully linear rule", 1.0f, true, true, u"6"},
        {"a fully linear rule and a wide barline gap", 4.0f, true, true, u"6"},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Name);
        const auto Build = [&C](const QString &AMelody) { return BuildUnder(C, AMelody); };
        const QString Next = QString::fromUtf16(C.Next);
        const auto Tune = Build(Repeat(u"1 5- "_qs + Next + u' ', 30) + u"|"_qs);
        const auto Barred = Build(Repeat(u"1 5- | "_qs + Next + u' ', 30) + u"|"_qs);
        ASSERT_EQ(Nbx4Globals().DocOptions.Param_HorzSpacing_AW.IsFullLinear(), C.bLinear);
        LinesOfMeasure(*Tune, 0);
        // The first dashed note before a note (a barline) inside a line: after its last dash, the
        // room up to the next symbol's reference point as the spacing gave it (before the line was
        // fitted to the layout width; the dashes spread evenly over the advance), and the next
        // symbol's left width.
        struct TDashed
        {
            float Room = 0.0f, NextLeft = 0.0f;
        };
        const auto FirstDashed = [](const TNbx4SimpleBuffer &B, bool bBeforeBarline) {
            for (int32_t i = 0; i + 1 < B.Basic_GetCount(); ++i) {
                const TNbx4Symbol *S = B.Basic_GetSymbol(i);
                const TNbx4Symbol *Next = B.Basic_GetSymbol(i + 1);
                if (!S->IsNote() || !S->WithRightline() || (bBeforeBarline ? !Next->IsBarline() : !Next->IsNote()))
                    continue;
                const int32_t Line = B.GetLineIndexFromBasicIndex(i);
                if (B.Line_GetLastBasicIndexExcludeReturn(Line) == i) continue;
                const float Stretches = float(DurationGetRightLineCount(S->GetDuration()) + 1);
                return TDashed {S->AW() / B.LineInfoArray[size_t(Line)].ZoomFactor / Stretches, Next->LeftWidth()};
            }
            ADD_FAILURE() << "no dashed note";
            return TDashed {};
        };
        const TDashed InTune = FirstDashed(*Tune, false);
        const TDashed BeforeBarline = FirstDashed(*Barred, true);
        const float ToNextInk = InTune.Room - InTune.NextLeft;
        EXPECT_GE(ToNextInk, BeforeBarline.Room - BeforeBarline.NextLeft - 1e-3f);
        EXPECT_LE(ToNextInk, BeforeBarline.Room + 1e-3f);
    }
}

// The same on the page, for one, two and three dashes under each option the rule of a note before a
// barline reads (unjustified lines, so that the spacing is drawn as the rule gives it). Read off the
// picture along the middle of the digits: after the last dash, the room up to the next note's ink is
// the room up to the barline's ink, and at most the barline's left width more; and the room between
// two dashes is no less than before a barline.
TEST_F(OverWideMeasureTest, ADashedNoteHasTheRoomItHasBeforeABarlineOnThePage)
{
    const TBarlineRoomOptions Options[] = {
        {"the default options", 1.0f, true, false, u"6"},
        {"a wide barline gap, fixed", 4.0f, true, false, u"6"},
        {"a wide barline gap, not fixed", 4.0f, false, false, u"6"},
        {"a wide barline gap before a sharp (no left-extra factor)", 4.0f, true, false, u"#6"},
        {"a fully linear rule", 1.0f, true, true, u"6"},
    };
    constexpr float Dpi = 200.0f;
    const float k = Dpi / 25.4f;
    for (const auto &O : Options)
        for (const QString Figure : {u"5-"_qs, u"5--"_qs, u"5---"_qs}) {
            SCOPED_TRACE(std::string(O.Name) + ", " + Figure.toStdString());
            const auto Build = [&O](const QString &AMelody) { return BuildUnder(O, AMelody); };
            const QString Next = QString::fromUtf16(O.Next);
            const auto Tune = Build(Repeat(u"1 "_qs + Figure + u' ' + Next + u' ', 40) + u"|"_qs);
            const auto Barred = Build(Repeat(u"1 "_qs + Figure + u" | "_qs + Next + u' ', 40) + u"|"_qs);
            LinesOfMeasure(*Tune, 0);
            const int32_t Count = int32_t(Figure.size()) - 1;
            // The first dashed note inside a line (before a note, or a barline) on the page: the
            // smallest room between two of its dash inks, the room from its last dash ink to the
            // next ink, and, in pixels, the left width of what follows it.
            struct TRooms
            {
                int32_t BetweenDashes = 1 << 20, AfterLast = -1;
                float NextLeft = 0.0f;
            };
            const auto FirstDashed = [&](TNbx4SimpleBuffer &B, bool bBeforeBarline) {
                const std::vector<TInk> Inks = InksAlongTheLines(B, Dpi);
                TRooms R;
                for (int32_t i = 0; i + 1 < B.Basic_GetCount(); ++i) {
                    const TNbx4Symbol *S = B.Basic_GetSymbol(i);
                    const TNbx4Symbol *N = B.Basic_GetSymbol(i + 1);
                    if (!S->IsNote() || !S->WithRightline() || (bBeforeBarline ? !N->IsBarline() : !N->IsNote()))
                        continue;
                    const int32_t Line = B.GetLineIndexFromBasicIndex(i);
                    if (B.Line_GetLastBasicIndexExcludeReturn(Line) == i) continue;
                    const float DigitLeft = S->BlackBoxWithPos().GetLeft() * k;
                    auto It = std::find_if(Inks.begin(), Inks.end(),
                        [&](const TInk &I) { return I.Line == Line && float(I.Right) >= DigitLeft; });
                    if (std::distance(It, Inks.end()) < Count + 2) break;
                    for (int32_t d = 1; d < Count; ++d)
                        R.BetweenDashes = std::min(R.BetweenDashes, It[d + 1].Left - It[d].Right - 1);
                    EXPECT_EQ(It[Count + 1].bBarline, bBeforeBarline);
                    R.AfterLast = It[Count + 1].Left - It[Count].Right - 1;
                    R.NextLeft = N->LeftWidth() * k;
                    return R;
                }
                ADD_FAILURE() << "no dashed note";
                return R;
            };
            const TRooms InTune = FirstDashed(*Tune, false);
            const TRooms BeforeBarline = FirstDashed(*Barred, true);
            // Each room is read to a pixel at either end: two rooms compare to two pixels.
            EXPECT_GE(InTune.AfterLast, BeforeBarline.AfterLast - 2);
            EXPECT_LE(float(InTune.AfterLast), float(BeforeBarline.AfterLast) + std::max(BeforeBarline.NextLeft, 0.0f) + 2.0f);
            EXPECT_GE(InTune.BetweenDashes, BeforeBarline.BetweenDashes - 2);
        }
}

// A note with dashes that ends a line cut inside a measure too wide for one line keeps the room its
// dashes have in the middle of a line. Read off the picture of a justified tune: the pitch of the
// dashes of a "6---" that ends a line is the pitch of a "6---" inside the same line (the line's
// stretch is the same for both), and the line's last dash stays inside the layout.
TEST_F(OverWideMeasureTest, ADashedNoteEndingALineKeepsTheRoomOfItsDashes)
{
    const struct
    {
        const char *Name;
        bool bLinear; // a power factor of 1 from a quarter note on
    } Cases[] = {{"standard spacing", false}, {"a fully linear rule", true}};
    constexpr float Dpi = 100.0f;
    const float k = Dpi / 25.4f;
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Name);
        const auto Tune = BuildScore(VoiceDoc(Repeat(u"6--- 5 3 "_qs, 20) + u"| $(True)"_qs), [&C](TNbx4SimpleBuffer *) {
            if (!C.bLinear) return;
            TrecNbx4DocOptions &O = Nbx4Globals().DocOptions;
            O.Param_HorzSpacing_AW.PowerFactor = 1.0f;
            O.Param_HorzSpacing_AW.RefDuration = sd4th;
        });
        const TRkRange Lines = LinesOfMeasure(*Tune, 0);
        const std::vector<TInk> Inks = InksAlongTheLines(*Tune, Dpi);
        // The middles of the dash inks of note i: the inks after the one its digit makes.
        const auto Dashes = [&](int32_t i) {
            const TNbx4Symbol *S = Tune->Basic_GetSymbol(i);
            const int32_t Line = Tune->GetLineIndexFromBasicIndex(i);
            const float DigitLeft = S->BlackBoxWithPos().GetLeft() * k;
            std::vector<TInk> R;
            auto It = std::find_if(Inks.begin(), Inks.end(),
                [&](const TInk &I) { return I.Line == Line && float(I.Right) >= DigitLeft; });
            if (It == Inks.end()) return R;
            for (++It; It != Inks.end() && It->Line == Line && int32_t(R.size()) < 3; ++It) R.push_back(*It);
            return R;
        };
        const auto Pitch = [](const std::vector<TInk> &ADashes) {
            EXPECT_EQ(ADashes.size(), 3u);
            if (ADashes.size() != 3u) return 0.0f;
            return float(ADashes[2].Left + ADashes[2].Right - ADashes[0].Left - ADashes[0].Right) / 4.0f;
        };
        const float LayoutRight = Nbx4Globals().DocOptions.Param_Paper.GetLayoutRight() * k;
        int32_t Compared = 0;
        for (int32_t l = Lines.StartIndex; l < Lines.GetEndIndex(); ++l) {
            const int32_t Last = Tune->Line_GetLastBasicIndexExcludeReturn(l);
            if (!Tune->Basic_GetSymbol(Last)->WithRightline()) continue;
            const std::vector<TInk> AtEnd = Dashes(Last);
            ASSERT_FALSE(AtEnd.empty()) << "line " << l;
            EXPECT_LE(float(AtEnd.back().Right), LayoutRight + 1.0f) << "line " << l;
            for (int32_t i = Tune->Line_GetFirstBasicIndex(l); i < Last; ++i) {
                if (!Tune->Basic_GetSymbol(i)->WithRightline()) continue;
                ++Compared;
                EXPECT_NEAR(Pitch(AtEnd), Pitch(Dashes(i)), 1.5f) << "line " << l << ", note " << i;
            }
        }
        EXPECT_GT(Compared, 0) << "no line ends with a dashed note that another one precedes";
    }
}

} // namespace OverWideMeasureTest_cpp
