// The road of one keystroke without a window: one note's text is replaced in the middle of the score,
// the whole text is compiled again (structure buffer, then score buffer with its layout) and the page
// that holds the change is drawn into a picture the size of a typical page view, the way the page view
// asks the score buffer to draw. Scores of 1, 4, 20, 100, 300 and 1000 pages; "per_page" is the time of one road
// divided by the pages and must not grow with the score.
//
// BM_RedrawRoad_Voices takes the same scores with a temporary voice (lyrics, a slur, aligned with the
// melody) every third line.
//
// The stage benchmarks time the three parts of the road apart (structure buffer alone, score buffer
// alone from a ready structure, drawing alone from a ready buffer) so that the dominant one shows.

#include "BenchScores.h"
#include "Nbx4.ABC.TextReplace.h"
#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.GDIPlus.Graphics.h"
#include "Nbx4.SimpleBuffer.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// Melody lines in 4/4 with grace notes, articulations, chords, accidentals, octave marks,
// underlines, dots, dashes and barlines of several styles; every four lines (16 measures) hold a slur
// about every two measures, a tie, a triplet, a pair of first and second endings meeting at ":|" and
// a free text (a tempo mark and a Chinese word). Each text line ends with a Return, as a user's
// lines do.
const QString MelodyLines[] = {
    QStringLiteral("1 [135]_ {DunYin}3_ 3. 4_ | (5_ 6_) 7_ 1'_ 5 0 | #4 b7 (5 6) | (3 3) 2 0 | $"),
    QStringLiteral("(3 1_ 2_ 3_) 4_ 5_ 6 5 | ({12}3. 2_) 1 0 | [15]-- (#4 5) | {(3}5_ 6_ 5_) 4_ 3 2 || $"),
    QStringLiteral("(6_ 5_ 6_ 1'_) 5 3 | 2_. 3__ 2_ 1_ 6 5 | ( 7_ 1'_ ) 2' 1' 0 |[1. 5- - 0 :|[2. $"),
    QStringLiteral("\"{J=96}渐慢\" (3 3_ 5_) 6 1' || [135] [246] [357] 0 | (b7_ 6_ 5_ 4_) 3 2 | 1- - - :| $"),
};

// The score format ends every line with CR. Under a title block of every kind of item, each line
// has a chord name over its first note and a hairpin under its second measure (each line holds four
// measures), each tenth line a bar number. With bVoices every third line carries a temporary voice
// with lyrics and a slur over its first two measures, aligned with the melody.
QString GenerateScore(int32_t ALines, bool bVoices = false)
{
    QString Voice;
    for (int32_t i = 0; i < ALines; ++i) Voice += MelodyLines[i % 4] + u'\r';
    QString Text = QStringLiteral("// generated score\r.Options\r") + BenchTitleSection() + QStringLiteral(".Voice\r")
        + Voice + QStringLiteral(".Words\r") + GenerateBenchVerses(ALines) + QStringLiteral(".Attachments\r")
        + GenerateBenchAttachments(ALines);
    if (!bVoices) return Text;
    for (int32_t i = 0; i < ALines; i += 3)
        Text += QStringLiteral("Branch@%1,1(0.00,-3.00) = True, 4, 4, 0, {(3_ 5_) 6 5 3 | 2_ 3_ 5 6 0 |}, "
                               "{啊 哦 咿 呀 哈 嘿 哟 喂}, {}, [UD], False, SubStyleNormal, Lyric, $FF000000, True\r")
                    .arg(4 * i + 1);
    return Text;
}

std::unique_ptr<TNbx4SimpleBuffer> BuildText(const QString &AText)
{
    return TNbx4SimpleBuffer::Build(AText, nullptr).Buffer;
}

int32_t PagesOfLines(int32_t ALines)
{
    return BuildText(GenerateScore(ALines))->GetPagesCount();
}

// A score of APages full pages (the most lines that still make APages pages) with a two-part
// system every third page, found once per size; with bVoices, the same lines with their temporary
// voices.
const QString &ScoreOfPages(int32_t APages, bool bVoices = false)
{
    static std::map<int32_t, QString> Cache, VoicesCache;
    if (bVoices) {
        auto It = VoicesCache.find(APages);
        if (It != VoicesCache.end()) return It->second;
        const QString &Plain = ScoreOfPages(APages);
        const int32_t Lines = int32_t(Plain.count(QStringLiteral("$\r")));
        return VoicesCache.emplace(APages, WithBenchSystems(GenerateScore(Lines, true))).first->second;
    }
    auto It = Cache.find(APages);
    if (It != Cache.end()) return It->second;
    static int32_t LinesPerPage = 0;
    if (LinesPerPage == 0) {
        const int32_t Lines = 200;
        LinesPerPage = std::max(1, Lines / std::max(1, PagesOfLines(Lines)));
    }
    // The most lines that make at most APages pages: a bracket around the estimate that widens
    // until it holds the answer, then halved, so that a large score is built a few times only.
    int32_t Low = std::max(1, APages * LinesPerPage), High = Low;
    for (int32_t Step = 1; Low > 1 && PagesOfLines(Low) > APages; Step *= 2) {
        High = Low;
        Low = std::max(1, Low - Step);
    }
    if (High == Low)
        for (int32_t Step = 1; PagesOfLines(High + 1) <= APages; Step *= 2) {
            Low = High + 1;
            High += Step + 1;
        }
    else
        --High;
    // Now PagesOfLines(Low) <= APages (or Low is 1), and the answer lies in [Low, High].
    while (Low < High) {
        const int32_t Mid = Low + (High - Low + 1) / 2;
        if (PagesOfLines(Mid) <= APages)
            Low = Mid;
        else
            High = Mid - 1;
    }
    return Cache.emplace(APages, WithBenchSystems(GenerateScore(Low))).first->second;
}

// The edit: the pitch digit of the note at the middle of the score changes to the next digit and back
// on the following call, so that the text keeps its length and every road does the same work.
struct TEdit
{
    TRkRange Range;
    QChar Digits[2];
    int32_t Page = 0;
    int32_t Count = 0;

    explicit TEdit(const TNbx4SimpleBuffer &B)
    {
        const int32_t Index = B.Basic_FindNextNote(B.Basic_GetCount() / 2);
        const TRkRange Pitches = B.GetABCTextRangeForNote_Pitches(B.Basic_GetSymbol(Index));
        const QString Text = B.GetABCText(Pitches);
        int32_t Last = Text.size() - 1;
        while (Last > 0 && !Text[Last].isDigit()) --Last;
        Range = TRkRange::Create(Pitches.StartIndex + Last, 1);
        Digits[0] = Text[Last];
        Digits[1] = QChar(u'1' + (Text[Last].unicode() - u'0') % 7);
        Page = B.GetPageIndexFromBasicIndex(Index);
    }
    void Apply(QString &AText)
    {
        TrecNbx4ABCTextReplaceItem Item;
        Item.Initialize(Range, QString(Digits[++Count % 2]));
        ABC_Text_ApplyReplaceItems(AText, {Item});
    }
};

// A page view of 1200 x 900 pixels at 96 dpi and scale 1: the pages in one column with 5 mm gaps,
// scrolled so that the page APage fills the view from 30 mm below its top edge.
struct TPageView
{
    static constexpr int32_t WidthPx = 1200, HeightPx = 900;
    static constexpr float Dpi = 96.0f, Gap = 5.0f;
    static constexpr QRgb Background = 0xFFC0C0C0u;
    QImage Image {WidthPx, HeightPx, QImage::Format_ARGB32_Premultiplied};

    void Draw(TNbx4SimpleBuffer &B, int32_t APage)
    {
        const TGPRectF Paper = Nbx4Globals().DocOptions.Param_Paper.GetPaperRect();
        B.PageRectArray_View.clear();
        for (int32_t i = 0; i < B.GetPagesCount(); ++i)
            B.PageRectArray_View.push_back(TGPRectF {Gap, Gap + i * (Paper.Height + Gap), Paper.Width, Paper.Height});
        const float MMPerPx = 25.4f / Dpi;
        const TGPRectF &Page = B.PageRectArray_View[APage];
        B.ViewPortArea = TGPRectF {0.0f, Page.Y + 30.0f, WidthPx * MMPerPx, HeightPx * MMPerPx};
        const TGPRectF &Last = B.PageRectArray_View.back();
        B.ScoreArea = TGPRectF {0.0f, 0.0f, Paper.Width + 2 * Gap, Last.GetBottom() + Gap};

        Image.fill(Background);
        QPainter Painter(&Image);
        Painter.setRenderHint(QPainter::Antialiasing);
        IGPGraphics G = std::make_shared<TGPGraphics>(&Painter, Dpi, Dpi);
        // Making it the current graphics in millimetres resets its transform: scroll afterwards.
        TNbx4CurrGraphicsGuard Current(G, true);
        G->TranslateTransform(-B.ViewPortArea.X, -B.ViewPortArea.Y);
        B.Draw_AllSymbols_ToDisplay_3();
    }

    // A view left blank means the benchmark measures nothing.
    bool HasInk() const
    {
        for (int32_t y = 0; y < Image.height(); ++y) {
            const QRgb *Line = reinterpret_cast<const QRgb *>(Image.constScanLine(y));
            for (int32_t x = 0; x < Image.width(); ++x)
                if (Line[x] != Background) return true;
        }
        return false;
    }
};

void SetPageCounters(benchmark::State &AState, int32_t APages)
{
    AState.counters["pages"] = APages;
    AState.counters["per_page"] = benchmark::Counter(
        double(APages), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Edit, compile, draw; BM_RedrawRoad_Voices on the same score with a temporary voice every third line.
void RedrawRoad(benchmark::State &AState, bool bVoices)
{
    QString Text = ScoreOfPages(int32_t(AState.range(0)), bVoices);
    auto First = BuildText(Text);
    TEdit Edit(*First);
    const int32_t Pages = First->GetPagesCount();
    First.reset();
    TPageView View;
    for (auto _ : AState) {
        Edit.Apply(Text);
        auto B = BuildText(Text);
        View.Draw(*B, std::min(Edit.Page, B->GetPagesCount() - 1));
        benchmark::DoNotOptimize(View.Image.constBits());
    }
    if (!View.HasInk()) AState.SkipWithError("the view stayed blank");
    SetPageCounters(AState, Pages);
}

void BM_RedrawRoad(benchmark::State &AState)
{
    RedrawRoad(AState, false);
}

void BM_RedrawRoad_Voices(benchmark::State &AState)
{
    RedrawRoad(AState, true);
}

void BM_Stage_StructureBuffer(benchmark::State &AState)
{
    const QString &Text = ScoreOfPages(int32_t(AState.range(0)));
    for (auto _ : AState) {
        TNbx4ABCBuffer ABC(Text);
        benchmark::DoNotOptimize(ABC.Section_Voice.Buffer.size());
    }
    SetPageCounters(AState, int32_t(AState.range(0)));
}

// The structure buffers are made outside the timing, since the score buffer may fill fields of its
// structure; freeing the buffer is timed, as the road frees the old buffer on every compile.
void BM_Stage_ScoreBuffer(benchmark::State &AState)
{
    const QString &Text = ScoreOfPages(int32_t(AState.range(0)));
    for (auto _ : AState) {
        AState.PauseTiming();
        auto ABC = std::make_shared<TNbx4ABCBuffer>(Text);
        AState.ResumeTiming();
        TNbx4SimpleBuffer B(std::move(ABC), nullptr);
        benchmark::DoNotOptimize(B.Basic_GetCount());
    }
    SetPageCounters(AState, int32_t(AState.range(0)));
}

void BM_Stage_Draw(benchmark::State &AState)
{
    auto B = BuildText(ScoreOfPages(int32_t(AState.range(0))));
    const TEdit Edit(*B);
    TPageView View;
    for (auto _ : AState) {
        View.Draw(*B, Edit.Page);
        benchmark::DoNotOptimize(View.Image.constBits());
    }
    if (qEnvironmentVariableIsSet("NBX_BENCH_VIEW_DIR"))
        View.Image.save(
            qEnvironmentVariable("NBX_BENCH_VIEW_DIR") + QStringLiteral("/view-%1.png").arg(AState.range(0)));
    if (!View.HasInk()) AState.SkipWithError("the view stayed blank");
    SetPageCounters(AState, B->GetPagesCount());
}

BENCHMARK(BM_RedrawRoad)->Arg(1)->Arg(4)->Arg(10)->Arg(20)->Arg(100)->Arg(300)->Arg(1000)->Unit(
    benchmark::kMillisecond);
BENCHMARK(BM_RedrawRoad_Voices)->Arg(4)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage_StructureBuffer)->Arg(1)->Arg(4)->Arg(20)->Arg(100)->Arg(300)->Arg(1000)->Unit(
    benchmark::kMillisecond);
BENCHMARK(BM_Stage_ScoreBuffer)->Arg(1)->Arg(4)->Arg(20)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage_Draw)->Arg(1)->Arg(4)->Arg(20)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
