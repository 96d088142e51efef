// A picture of the text elements, one row per kind (bar numbers in frames 0-17, chord names with
// frames, notes in circles, every line type, and the other elements), written as TextElements.png
// into the working folder of the test for looking at; each element's ink lies inside its bounds.

#include "SymbolKindTestSupport.h"
#include "SymbolTestSupport.h"

#include "Nbx4.Symbol.Text.h"

#include <QDir>

namespace TextPictureTest_cpp {

namespace {

// Lays out ABC text elements in rows on one page, paints them and checks the pixels against the
// bounds reported by CreatePath_Text_FromABCText. Each element is measured at the origin, then
// built again at its final place, so the stored path and bounds share page millimetres. The filled
// paths become one image, which is read only after painting has ended. A scan then assigns each
// dark pixel to the bounds around it, failing on stray ink and on elements with hardly any.
class TextPictureTest : public SymbolKindTest
{
};

struct TPlacedText
{
    QString Text;
    TGPRectF Bounds;
    TGPGraphicsPath Path;
};

// Both ends are included: 9 to 17 gives nine strings.
QStringList Row(const QString &AFormat, int32_t AFrom, int32_t ATo)
{
    QStringList R;
    for (int32_t i = AFrom; i <= ATo; ++i) R << AFormat.arg(i);
    return R;
}

TEST_F(TextPictureTest, EveryElementKindIsDrawnInsideItsBounds)
{
    const QList<QStringList> Rows = {
        Row(u"{bny:12,%1}"_qs, 0, 8),
        Row(u"{bny:12,%1}"_qs, 9, 17),
        {u"{bny:3,5}"_qs, u"{bny:3,11}"_qs, u"{bny:3,17}"_qs, u"{bny:{6,4},1}"_qs, u"{bny:{6,4},13}"_qs},
        {u"{cnn:C}"_qs, u"{cnn:Am[7]}"_qs, u"{cnn:C[maj7]}"_qs, u"{cnn:[#]F[m]}"_qs, u"{cnn:G[7,9]}"_qs,
            u"{cnn:[frame]C}"_qs, u"{cnn:[frame0]D}"_qs, u"{cnn:[frame4]E[m]}"_qs, u"{cnn:[frame5]G}"_qs},
        {u"{nwc:5}"_qs, u"{nwc:5,1}"_qs, u"{nwc:5,2}"_qs, u"{nwc:1',0}"_qs, u"{nwc:#4,1}"_qs},
        Row(u"{glh:%1,18}"_qs, 0, 5),
        Row(u"{glh:%1,18}"_qs, 6, 11),
        Row(u"{glh:%1,18,1.}"_qs, 10, 16),
        Row(u"{arc:14,%1}"_qs, 0, 9),
        {u"{J=96}"_qs, u"{J.=60}"_qs, u"{1=#F,3/4,6/8}"_qs, u"{5j}"_qs, u"{qyy:35}"_qs, u"{[135]}"_qs,
            u"{ims:0,8,3}"_qs, u"{ims:1,8,0}"_qs, u"{ims:2,8,0}"_qs},
        {u"渐慢"_qs, u"rit."_qs, u"{rct:8,5,false}"_qs, u"{rct:8,5,true}"_qs, u"{els:8,5,false,true}"_qs,
            u"{wlh:12}"_qs, u"{slv:6}"_qs, u"{sct:15,甲乙;丙丁戊}"_qs, u"{a\\nbcd}"_qs},
    };
    constexpr float PageWidth = 200.0f, RowHeight = 16.0f, Gap = 3.0f, Scale = 12.0f;
    std::vector<TPlacedText> Placed;
    for (int32_t r = 0; r < Rows.size(); ++r) {
        float X = 3.0f;
        // The middle line of the row: 8 mm for row 0, 24 mm for row 1.
        const float Y = RowHeight * (float(r) + 0.5f);
        for (const QString &Text : Rows[r]) {
            TPlacedText P {Text, {}, {}};
            CreatePath_Text_FromABCText(Text, TGPPointF {0.0f, 0.0f}, P.Path, true, P.Bounds, fuText);
            ASSERT_GT(P.Bounds.Width, 0.0f) << Text.toStdString();
            // Bounds need not start at the origin, so their offset is taken out: with X = 3 and
            // Bounds.X = -0.5 the element is placed at 3.5 and its left edge lands on 3.
            const TGPPointF At {X - P.Bounds.X, Y};
            CreatePath_Text_FromABCText(Text, At, P.Path, false, P.Bounds, fuText);
            ASSERT_FALSE(P.Path.IsEmpty()) << Text.toStdString();
            X = P.Bounds.GetRight() + Gap;
            Placed.push_back(P);
        }
        // X already includes the gap after the last element, so the row must end before 197 mm.
        EXPECT_LT(X, PageWidth) << r;
    }

    TTestPicture Picture(PageWidth, RowHeight * float(Rows.size()), Scale);
    // White replaces the transparent fill, whose red value of 0 would make IsInk take the empty
    // page for ink.
    Picture.Image.fill(0xFFFFFFFF);
    for (const TPlacedText &P : Placed) TRkGDIPlusPath::PathFill(Picture.Graphics.get(), P.Path, 0xFF000000u);
    Picture.Graphics.reset();
    Picture.Painter->end();
    Picture.Painter.reset();
    // the bounds, faint, for looking at the picture
    QImage Shown = Picture.Image.copy();
    // The marks go into the copy, so the ink test below still reads the unmarked picture. Steps of
    // 0.05 mm are 0.6 pixel, which leaves no holes in the lines.
    for (const TPlacedText &P : Placed)
        for (float X = P.Bounds.X; X < P.Bounds.GetRight(); X += 0.05f)
            for (const float Y : {P.Bounds.Y, P.Bounds.GetBottom()})
                if (Shown.valid(int(X * Scale), int(Y * Scale)))
                    Shown.setPixel(int(X * Scale), int(Y * Scale), 0xFFFF9090);
    EXPECT_TRUE(Shown.save(QDir::current().absoluteFilePath(u"TextElements.png"_qs)));

    // Black on white gives a red value below 128 where about half the pixel or more is covered;
    // fainter edge pixels are ignored.
    auto IsInk = [&](int AX, int AY) { return Picture.Image.valid(AX, AY) && qRed(Picture.Image.pixel(AX, AY)) < 128; };
    // Every inked pixel of the picture lies inside the bounds of some element, with a tolerance of
    // a few pixels for anti-aliasing and curve flattening.
    constexpr float Tol = 0.15f;
    std::vector<int32_t> InkInside(Placed.size(), 0);
    int32_t Stray = 0;
    for (int Y = 0; Y < Picture.Image.height(); ++Y)
        for (int X = 0; X < Picture.Image.width(); ++X) {
            if (!IsInk(X, Y)) continue;
            // The pixel's centre in millimetres: column 36 gives 36.5 / 12, about 3.04.
            const float Xm = (float(X) + 0.5f) / Scale, Ym = (float(Y) + 0.5f) / Scale;
            bool bInside = false;
            for (std::size_t i = 0; i < Placed.size(); ++i) {
                const TGPRectF &B = Placed[i].Bounds;
                if (Xm >= B.X - Tol && Xm <= B.GetRight() + Tol && Ym >= B.Y - Tol && Ym <= B.GetBottom() + Tol) {
                    // No break here, so a pixel where bounds overlap counts for each of those
                    // elements.
                    ++InkInside[i];
                    bInside = true;
                }
            }
            if (!bInside) {
                ++Stray;
                // Only the first four stray pixels are reported one by one; the total is checked
                // below.
                if (Stray < 5) ADD_FAILURE() << "ink outside every element at " << Xm << ", " << Ym;
            }
        }
    EXPECT_EQ(Stray, 0);
    for (std::size_t i = 0; i < Placed.size(); ++i) EXPECT_GT(InkInside[i], 10) << Placed[i].Text.toStdString();
}

} // namespace

} // namespace TextPictureTest_cpp
