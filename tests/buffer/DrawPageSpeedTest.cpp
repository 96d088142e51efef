// Drawing a page looks only at what lies on it: the shortcuts it takes must give exactly what the
// plain way gives.

#include "BufferTestSupport.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4RenderScore.h"

#include <QImage>
#include <QPainter>

#include <vector>

namespace DrawPageSpeedTest_cpp {

namespace {

// Three lines of two verses with extension lines within and across beats.
QString Song()
{
    return VoiceDoc(u"1_ 2_ 3 5 | 6_ 5_ 3 2 | $ 1_ 2_ 3 4 | 5 6 5 3 | $ 1 2 3_ 4_ | 5- 6 |"_qs)
        + u"W1: {天_} {地_} 人 和 / 春 {夏_} {秋_} {冬_} 月 亮 {星_} {星_} 云 雨 风 {雪_} 霜 露\r"
          u"W2: Hap- py birth- day | to {you_} {all_} my {friends_} here and there\r"_qs;
}

// The page drawn from its top-left corner into a picture of AWidth x AHeight pixels, as the page
// view draws: antialiased, no page options.
QImage DrawPageCorner(TNbx4SimpleBuffer &B, int32_t APage, int AWidth, int AHeight, float ADpi)
{
    QImage Image(AWidth, AHeight, QImage::Format_ARGB32_Premultiplied);
    Image.fill(Qt::white);
    QPainter Painter(&Image);
    Painter.setRenderHint(QPainter::Antialiasing);
    IGPGraphics G = std::make_shared<TGPGraphics>(&Painter, ADpi, ADpi);
    TNbx4CurrGraphicsGuard Current(G, true);
    B.Draw_AllSymbolsToPage_3(G.get(), APage, TrecNbx4DrawOptions());
    return Image;
}

} // namespace

// The joined extension lines of a line, found among the attachments of its page, are those found
// among all lyrics.
TEST_F(BufferTest, LyricExtensionLinesFromThePageAttachmentsEqualAllLyrics)
{
    const auto B = BuildScore(Song());
    ASSERT_GE(B->Line_GetCount(), 3);
    const TRkRange Run = B->Lyric_GetAttachIndexRange();
    ASSERT_TRUE(Run.IsNonEmpty());
    int32_t Total = 0;
    for (int32_t L = 0; L < B->Line_GetCount(); ++L) {
        const TRkRange Line = B->Line_GetBasicIndexRange(L);
        std::vector<int32_t> OnLine;
        for (int32_t i = 0; i < B->Attach_GetCount(); ++i)
            if (Line.Include(B->Attach_GetBasicIndex(i))) OnLine.push_back(i);
        const std::vector<TGPRectF> All = B->_UnderlineConnect_GetRectArray_Lyrics(Line);
        const std::vector<TGPRectF> Page = B->_UnderlineConnect_GetRectArray_Lyrics(Line, Run, OnLine);
        ASSERT_EQ(All.size(), Page.size()) << L;
        for (std::size_t k = 0; k < All.size(); ++k) EXPECT_TRUE(All[k].Equals(Page[k])) << L << " " << k;
        Total += int32_t(All.size());
    }
    EXPECT_GE(Total, 4);
}

// Symbols that leave no pixel in the picture are not drawn: a picture of part of the page equals
// that part of a picture of the whole page, pixel for pixel, wherever the cut runs through symbols.
TEST_F(BufferTest, PartOfAPageEqualsThatPartOfTheWholePage)
{
    QString Text = Song();
    const QString Melody = u"1_ 2_ 3 5 | 6_ 5_ 3 2 | $ 1_ 2_ 3 4 | 5 6 5 3 | $ 1 2 3_ 4_ | 5- 6 |"_qs;
    Text.replace(Melody, Melody + Melody + Melody + Melody);
    const auto B = BuildScore(Text);
    ASSERT_GE(B->Line_GetCount(), 8);
    const TGPRectF Paper = Nbx4Globals().DocOptions.Param_Paper.GetPaperRect();
    constexpr float Dpi = 96.0f;
    const int W = int(Paper.Width / 25.4f * Dpi), H = int(Paper.Height / 25.4f * Dpi);
    const QImage Whole = DrawPageCorner(*B, 0, W, H, Dpi);
    for (const QSize Part : {QSize(W / 2, H / 3), QSize(W - 7, H / 2 + 3), QSize(150, 700)}) {
        const QImage Cut = DrawPageCorner(*B, 0, Part.width(), Part.height(), Dpi);
        EXPECT_TRUE(Cut == Whole.copy(0, 0, Part.width(), Part.height())) << Part.width() << "x" << Part.height();
    }
}

} // namespace DrawPageSpeedTest_cpp
