// Drawing one page of a generated 10-page score to a picture at 150 dots per inch, the page in the
// middle and the last one, so that the cost of a page can be read off apart from the score's size.
//
// A page is ten lines of four measures of four notes in 4/4 (some with accidentals, octave marks,
// underlines, a chord and a barline of another style), each line closed by a Return.

#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.SimpleBuffer.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The score format ends every line with CR.
QString GenerateScore(int32_t ALines)
{
    static const QString Line = QStringLiteral("1 2_ 3_ #4 5 | 6 5 4 3 | [135] 2 1g b7d | 5- 0 || $");
    QString Text = QStringLiteral("// generated score\r.Options\r.Title\r.Voice\r");
    for (int32_t i = 0; i < ALines; ++i) Text += Line + u'\r';
    return Text + QStringLiteral(".Words\r");
}

// Enough lines for ten pages, however many lines a page holds.
std::unique_ptr<TNbx4SimpleBuffer> BuildTenPages()
{
    for (int32_t Lines = 100; Lines < 2000; Lines += 20) {
        auto B = std::make_unique<TNbx4SimpleBuffer>(std::make_shared<TNbx4ABCBuffer>(GenerateScore(Lines)), nullptr);
        if (B->GetPagesCount() >= 10) return B;
    }
    return nullptr;
}

void BM_DrawPageToImage(benchmark::State &AState)
{
    static std::unique_ptr<TNbx4SimpleBuffer> Buffer = BuildTenPages();
    if (!Buffer) {
        AState.SkipWithError("no ten-page score");
        return;
    }
    const int32_t Page = AState.range(0) == 0 ? Buffer->GetPagesCount() / 2 : Buffer->GetPagesCount() - 1;
    for (auto _ : AState) {
        QImage Image = Buffer->Draw_PageToImage(Page, 150.0f, true);
        benchmark::DoNotOptimize(Image.constBits());
    }
    AState.counters["pages"] = Buffer->GetPagesCount();
}

BENCHMARK(BM_DrawPageToImage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
