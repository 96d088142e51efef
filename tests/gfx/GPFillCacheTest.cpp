// Filled shapes on raster devices are rendered once per shape, scale, colour and position within the
// pixel, then blended at their place: what that gives must match filling the path directly.

#include "Nbx4.GDIPlus.Brush.h"
#include "Nbx4.GDIPlus.Graphics.h"
#include "Nbx4.GDIPlus.Path.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace GPFillCacheTest_cpp {

namespace {

QPainterPath GlyphShape()
{
    QPainterPath Path;
    Path.addText(0, 0, QFont(QStringLiteral("DejaVu Sans"), 20), QStringLiteral("5字&"));
    return Path;
}

QImage Blank()
{
    QImage Image(400, 300, QImage::Format_ARGB32_Premultiplied);
    Image.fill(Qt::white);
    return Image;
}

// The shape at fractional positions all over the image, through the graphics layer or directly.
QImage DrawMany(const QPainterPath &AShape, QRgb AColor, bool bThroughLayer)
{
    QImage Image = Blank();
    QPainter Painter(&Image);
    Painter.setRenderHint(QPainter::Antialiasing, true);
    TGPGraphics G(&Painter);
    G.SetSmoothingMode(SmoothingModeAntiAlias);
    for (int i = 0; i < 24; ++i) {
        const QPointF At(20.0 + 61.37 * (i % 6), 40.0 + 67.81 * (i / 6));
        const QPainterPath Placed = AShape.translated(At);
        if (bThroughLayer) {
            G.FillPath(TGPBrush(AColor), TGPGraphicsPath(Placed));
        } else {
            Painter.fillPath(Placed, QColor::fromRgba(AColor));
        }
    }
    return Image;
}

long long Ink(const QImage &AImage)
{
    long long Sum = 0;
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x) Sum += 255 - qGray(AImage.pixel(x, y));
    return Sum;
}

} // namespace

TEST(GPFillCache, MatchesADirectFillWithinAFractionOfAPixel)
{
    const QPainterPath Shape = GlyphShape();
    const QImage Direct = DrawMany(Shape, 0xFF000000u, false);
    const QImage Cached = DrawMany(Shape, 0xFF000000u, true);
    int MaxDiff = 0;
    for (int y = 0; y < Direct.height(); ++y)
        for (int x = 0; x < Direct.width(); ++x)
            MaxDiff = std::max(MaxDiff, std::abs(qGray(Direct.pixel(x, y)) - qGray(Cached.pixel(x, y))));
    // Ink stays where it was (a shift below a sixteenth of a pixel changes edge pixels only a little)
    // and there is as much of it.
    EXPECT_LE(MaxDiff, 64);
    EXPECT_NEAR(double(Ink(Cached)), double(Ink(Direct)), 0.01 * double(Ink(Direct)));
}

TEST(GPFillCache, AReusedShapeDrawsAsItsFirstRenderingAndKeepsItsColour)
{
    const QPainterPath Shape = GlyphShape().translated(5000.25, 7000.5); // a shape not met before
    auto DrawOnce = [&](QRgb AColor) {
        QImage Image = Blank();
        {
            QPainter Painter(&Image);
            TGPGraphics G(&Painter);
            G.SetSmoothingMode(SmoothingModeAntiAlias);
            G.TranslateTransform(-4900.0f, -6900.0f);
            G.FillPath(TGPBrush(AColor), TGPGraphicsPath(Shape));
        }
        return Image;
    };
    const QImage First = DrawOnce(0xFF000000u);
    const QImage Again = DrawOnce(0xFF000000u);
    EXPECT_EQ(First, Again);
    EXPECT_GT(Ink(First), 0);

    const QImage Red = DrawOnce(0xFFFF0000u);
    bool bSawRed = false, bSawBlack = false;
    for (int y = 0; y < Red.height(); ++y)
        for (int x = 0; x < Red.width(); ++x) {
            const QRgb P = Red.pixel(x, y);
            if (qRed(P) == 255 && qGreen(P) < 40) bSawRed = true;
            if (qRed(P) < 40 && qGreen(P) < 40) bSawBlack = true;
        }
    EXPECT_TRUE(bSawRed);
    EXPECT_FALSE(bSawBlack);
}

// Two squares overlapping in their middle, drawn the same way round: the overlap is ink when filled
// with the winding rule and a hole when filled alternately.
TEST(GPFillCache, TheFillModeOfTheFillDecidesAlsoForPointsMetBefore)
{
    QPainterPath Squares;
    Squares.addRect(QRectF(7000.25, 9000.5, 60, 60));
    Squares.addRect(QRectF(7030.25, 9030.5, 60, 60));
    ASSERT_EQ(Squares.fillRule(), Qt::OddEvenFill);
    const TGPGraphicsPath Path(Squares);
    const QPoint Overlap(75, 75), Single(45, 45);

    auto Draw = [&](QPaintDevice &ADevice, const std::function<void(TGPGraphics &)> &AFill) {
        QPainter Painter(&ADevice);
        TGPGraphics G(&Painter);
        G.SetSmoothingMode(SmoothingModeAntiAlias);
        G.TranslateTransform(-6970.0f, -8970.0f);
        AFill(G);
    };
    auto OnImage = [&](const std::function<void(TGPGraphics &)> &AFill) {
        QImage Image = Blank();
        Draw(Image, AFill);
        return Image;
    };
    const auto Winding = [&](TGPGraphics &G) { G.FillPath(TGPBrush(0xFF000000u), Path, FillModeWinding); };
    const auto OwnMode = [&](TGPGraphics &G) { G.FillPath(TGPBrush(0xFF000000u), Path); };

    // The same points, each mode twice: the second drawing of each comes from what the first left.
    const QImage WindingFirst = OnImage(Winding);
    const QImage OwnFirst = OnImage(OwnMode);
    const QImage WindingAgain = OnImage(Winding);
    const QImage OwnAgain = OnImage(OwnMode);
    EXPECT_EQ(WindingAgain, WindingFirst);
    EXPECT_EQ(OwnAgain, OwnFirst);
    for (const QImage *Image : {&WindingFirst, &WindingAgain, &OwnFirst, &OwnAgain})
        EXPECT_EQ(qGray(Image->pixel(Single)), 0);
    EXPECT_EQ(qGray(WindingFirst.pixel(Overlap)), 0);
    EXPECT_EQ(qGray(WindingAgain.pixel(Overlap)), 0);
    EXPECT_EQ(qGray(OwnFirst.pixel(Overlap)), 255);
    EXPECT_EQ(qGray(OwnAgain.pixel(Overlap)), 255);
    // A path that holds the winding rule itself draws as the one filled with it.
    TGPGraphicsPath WindingPath(Squares);
    WindingPath.SetFillMode(FillModeWinding);
    EXPECT_EQ(OnImage([&](TGPGraphics &G) { G.FillPath(TGPBrush(0xFF000000u), WindingPath); }), WindingFirst);
    // The path keeps its own mode.
    EXPECT_EQ(Path.GetFillMode(), FillModeAlternate);

    // Devices without the cache (a recorded picture) fill with the given mode too.
    QPicture Picture;
    Draw(Picture, Winding);
    QImage Played = Blank();
    {
        QPainter Painter(&Played);
        Picture.play(&Painter);
    }
    EXPECT_EQ(qGray(Played.pixel(Overlap)), 0);
}

} // namespace GPFillCacheTest_cpp
