// Pictures: every path builder filled into an image, and the drawing helpers stroked, with ink
// checked where the shape lies and none elsewhere. The picture is in millimetres, 10 pixels each.

#include "MyUtils.GDIPlus.Drawing.h"
#include "MyUtils.GDIPlus.Path.h"
#include "MyUtils.GDIPlus.Test.h"
#include "MyUtils.GDIPlus.Text.h"

#include "GfxTestSupport.h"
#include "Nbx4PrintQString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace GDIPlusPictureTest_cpp {

namespace {

using P = TRkGDIPlusPath;

struct TPoints
{
    std::vector<TGPPointF> Ink;
    std::vector<TGPPointF> Blank;
};

void ExpectInk(const TMMPicture &APicture, const TPoints &APoints)
{
    for (const TGPPointF &Pt : APoints.Ink) EXPECT_TRUE(APicture.InkAt(Pt.X, Pt.Y)) << Pt.X << "," << Pt.Y;
    for (const TGPPointF &Pt : APoints.Blank) EXPECT_FALSE(APicture.InkAt(Pt.X, Pt.Y)) << Pt.X << "," << Pt.Y;
}

} // namespace

TEST(GDIPlusPicture, EveryBuilderFillsItsShape)
{
    const TGPRectF R {5, 5, 20, 10};
    struct TCase
    {
        const char *Name;
        TGPGraphicsPath Path;
        TPoints Points;
    };
    const TCase Cases[] = {
        {"rect", P::CreateRect(R), {{{5.2f, 5.2f}, {24.8f, 14.8f}, {15, 10}}, {{4.8f, 10}, {25.2f, 10}, {15, 15.2f}}}},
        {"ellipse", P::CreateEllispe(R), {{{15, 10}, {5.3f, 10}, {15, 5.3f}}, {{5.5f, 5.5f}, {24.5f, 14.5f}}}},
        {"rounded", P::CreateRoundedRect(R, 3),
            {{{15, 5.2f}, {5.2f, 10}, {6.5f, 6.5f}}, {{5.3f, 5.3f}, {24.7f, 14.7f}}}},
        {"line", P::CreateLineWithThickness(TGPPointF {5, 10}, 20, 1, false),
            {{{5.2f, 10}, {24.8f, 9.6f}}, {{15, 9.3f}, {15, 10.7f}, {25.3f, 10}}}},
        {"rect band", P::CreateRectWithThickness(R, 1),
            {{{4.7f, 10}, {5.3f, 10}, {15, 15.4f}}, {{15, 10}, {6, 10}, {4.3f, 10}}}},
        {"ellipse band", P::CreateEllispeWithThickness(R, 1), {{{5, 10}, {25, 10}, {15, 5}}, {{15, 10}, {5.5f, 5.5f}}}},
        {"circle band", P::CreateCircleWithThickness(TGPPointF {15, 10}, 4, 1),
            {{{19, 10}, {15, 6}, {11, 10}}, {{15, 10}, {17, 10}, {19.7f, 10}}}},
        {"rounded band", P::CreateRoundedRectWithThickness(R, 3.0f, 1.0f),
            {{{15, 5}, {5, 10}, {25, 10}}, {{15, 10}, {4.8f, 4.8f}}}},
        {"frame 2", P::CreateRoundedRectWithoutThickness(R, 2), {{{15, 10}, {6.5f, 6.5f}}, {{5.2f, 5.2f}}}},
        {"frame 5", P::CreateRoundedRectWithoutThickness(R, 5), {{{15, 10}, {10.3f, 10}}, {{9.7f, 10}, {20.3f, 10}}}},
        {"frame 3 band", P::CreateRoundedRectWithThickness(R, 3, 0.6f), {{{15, 5}, {5, 10}}, {{15, 10}, {5.5f, 5.5f}}}},
        {"frame 0 band thick", P::CreateRoundedRectWithThickness(TGPRectF {14, 9, 2, 2}, 0, 3.0f),
            {{{15, 10}, {12.7f, 10}}, {{12.3f, 10}, {17.7f, 10}}}},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Name);
        TMMPicture Picture(30, 20);
        TGPGraphicsPath Path = C.Path;
        Path.SetFillMode(FillModeWinding); // as symbols fill their elements
        P::PathFill(Picture.Graphics.get(), Path, 0xFF000000u);
        Picture.Finish();
        ExpectInk(Picture, C.Points);
    }
}

TEST(GDIPlusPicture, TextPathsAndStringsInkInsideTheirBox)
{
    TGPPrivateFontCollection Collection;
    const IGPFont Font = TGPFont::Create(LoadPinnedFamily(Collection), 8.0f, FontStyleRegular, UnitMillimeter);
    ASSERT_TRUE(Font);
    TMMPicture Picture(60, 20);
    TGPGraphics *G = Picture.Graphics.get();
    const TGPRectF Box = TRkGDIPlusText::MeasureStringAtPos(G, QStringLiteral("HH"), Font, nullptr, rpLeftTop, {5, 5});
    P::PathFill(G, P::CreateTextPath(G, Font, QStringLiteral("HH"), TGPPointF {5, 5}, rpLeftTop), 0xFF000000u);
    TRkGDIPlusText::DrawStringAtLT(G, QStringLiteral("HH"), Font, TGPPointF {35, 5}, 0xFF000000u, false);
    Picture.Finish();
    // The left stem of the first "H" in both, nothing above the cap height or right of the box.
    const float Baseline = 5 + 1901 * 8.0f / 2048;
    ExpectInk(Picture,
        {{{Box.X + 1.3f, Baseline - 1}, {35 + 1.3f, Baseline - 1}},
            {{Box.X + 1.3f, 5.3f}, {Box.GetRight() + 0.3f, Baseline - 1}, {35 + Box.Width + 0.3f, 10}}});
}

TEST(GDIPlusPicture, StrokesAndDashesInMillimetres)
{
    // The same dashed stroke at two resolutions shows the same millimetre pattern: 2 on, 1 off.
    for (int Scale : {1, 2}) {
        QImage Image(400 * Scale, 100 * Scale, QImage::Format_ARGB32);
        Image.fill(0);
        QPainter Painter(&Image);
        TGPGraphics G(&Painter, 254.0f * Scale, 254.0f * Scale);
        G.SetPageUnit(UnitMillimeter);
        TGPGraphicsPath Line;
        Line.AddLine(0, 5, 30, 5);
        P::PathStroke_Dashed(&G, Line, 0.6f, 0xFF000000u, 2, 1);
        Painter.end();
        auto Ink = [&](float AX) { return qAlpha(Image.pixel(int(AX * 10 * Scale), int(5 * 10 * Scale))) > 0; };
        for (float X : {0.5f, 1.5f, 3.5f, 6.5f, 27.5f}) EXPECT_TRUE(Ink(X)) << X << " x" << Scale;
        for (float X : {2.5f, 5.5f, 8.5f, 29.5f}) EXPECT_FALSE(Ink(X)) << X << " x" << Scale;
    }

    TMMPicture Picture(30, 20);
    TGPGraphics *G = Picture.Graphics.get();
    P::PathStroke_Solid(G, P::CreateRect(TGPRectF {2, 2, 10, 5}), 0.4f, 0xFF000000u);
    P::PathStroke_Rectangle(G, TGPRectF {15, 2, 10, 5}, 0.4f, 0xFF000000u);
    TRkGDIPlusDrawing::DrawHairLine(G, TGPPointF {2, 15}, TGPPointF {28, 15}, 0xFF000000u);
    Picture.Finish();
    ExpectInk(Picture, {{{2, 4}, {7, 7}, {15, 4}, {20, 2}, {10, 15}}, {{7, 4}, {20, 4}, {10, 14.5f}, {10, 15.5f}}});
}

TEST(GDIPlusPicture, HairPensDrawOnePixelWithTheirPixelPattern)
{
    TMMPicture Picture(30, 10);
    TRkGDIPlusDrawing::DrawDashedLine(Picture.Graphics.get(), TGPPointF {0, 5}, TGPPointF {30, 5}, 0xFF000000u);
    Picture.Finish();
    // One pixel high, 3 pixels on and 3 off (GDI+ puts the hair line on the pixel row it runs along).
    int Rows = 0;
    for (int Y = 45; Y <= 55; ++Y)
        Rows += qAlpha(Picture.Image.pixel(31, Y)) > 0 || qAlpha(Picture.Image.pixel(34, Y)) > 0;
    EXPECT_EQ(Rows, 1);
    int Row = 45;
    while (Row < 55 && qAlpha(Picture.Image.pixel(0, Row)) == 0 && qAlpha(Picture.Image.pixel(3, Row)) == 0) ++Row;
    QString Pattern;
    for (int X = 0; X < 12; ++X) Pattern += qAlpha(Picture.Image.pixel(X, Row)) > 0 ? u'#' : u'.';
    EXPECT_EQ(Pattern, QStringLiteral("###...###..."));
}

// The dashed outlines of previews, guides and rules-check marks, read along a straight stretch of
// each: the hair ones one pixel thick, 3 pixels on and 3 off; the rectangle of a given width that
// thick, its dashes 4 and its gaps 2 pen widths long counted in pen widths (0.5 mm: 1 mm on, 0.5 mm
// off). The runs between the first and the last one of the stretch are listed, on and off in turn.
TEST(GDIPlusPicture, DashedOutlinesKeepTheirDashes)
{
    // Along a row (bAlongX) or a column from AFrom for ALength pixels, the ink of each pixel taken
    // across AAcross pixels to either side; the thickness is the most pixels inked across at once.
    struct TStretch
    {
        bool bAlongX;
        int Line, From, Length, Across;
    };
    const auto Read = [](const QImage &AImage, const TStretch &S, int &AThickness) {
        const auto Inked = [&](int AAlong, int AAcrossAt) {
            const int X = S.bAlongX ? AAlong : AAcrossAt, Y = S.bAlongX ? AAcrossAt : AAlong;
            return AImage.valid(X, Y) && qAlpha(AImage.pixel(X, Y)) > 127;
        };
        QString Runs;
        AThickness = 0;
        int Run = 0, Count = 0;
        bool bOn = false;
        for (int i = S.From; i < S.From + S.Length; ++i) {
            int Across = 0;
            for (int a = S.Line - S.Across; a <= S.Line + S.Across; ++a) Across += Inked(i, a);
            AThickness = std::max(AThickness, Across);
            const bool bInk = Across > 0;
            if (i > S.From && bInk != bOn) {
                if (Count++ > 0) Runs += QString::number(Run) + u',';
                Run = 0;
            }
            bOn = bInk;
            ++Run;
        }
        Runs.chop(1); // the first run and the one the stretch's end cuts are never listed
        return Runs;
    };
    const TGPColor Black = 0xFF000000u;
    const struct
    {
        const char *Name;
        std::function<void(TGPGraphics *)> Draw;
        TStretch Stretch;
        int Thickness;
        const char16_t *Runs;
    } Cases[] = {
        {"a hairline rectangle, top side",
            [&](TGPGraphics *G) {
                TRkGDIPlusDrawing::DrawRectangle_Dashed_Hair(G, TGPRectF {2, 2, 20, 10}, Black);
            },
            {true, 20, 40, 40, 2}, 1, u"3,3,3,3,3,3,3,3,3,3,3,3"},
        {"a hairline ellipse, at its left end",
            [&](TGPGraphics *G) {
                TRkGDIPlusDrawing::DrawEllispe_Dashed_Hair(G, TGPRectF {2, 2, 20, 40}, Black);
            },
            {false, 20, 200, 30, 1}, 1, u"3,3,3,3,3,3,3,3"},
        {"a cross of guides, its horizontal line",
            [&](TGPGraphics *G) {
                TRkGDIPlusDrawing::DrawCrossDashedLine(G, TGPPointF {15, 20}, Black);
            },
            {true, 200, 20, 40, 2}, 1, u"3,3,3,3,3,3,3,3,3,3,3,3"},
        {"a cross of guides, its vertical line",
            [&](TGPGraphics *G) {
                TRkGDIPlusDrawing::DrawCrossDashedLine(G, TGPPointF {15, 20}, Black);
            },
            {false, 150, 60, 40, 2}, 1, u"3,3,3,3,3,3,3,3,3,3,3,3"},
        {"a rectangle with a 0.5 mm pen, top side",
            [&](TGPGraphics *G) {
                TRkGDIPlusDrawing::DrawRectangle_Dashed(G, TGPRectF {2, 2, 20, 10}, 0.5f, Black);
            },
            {true, 20, 40, 80, 6}, 5, u"5,10,5,10,5,10,5,10,5"},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Name);
        TMMPicture Picture(30, 45);
        C.Draw(Picture.Graphics.get());
        Picture.Finish();
        int Thickness = 0;
        EXPECT_EQ(Read(Picture.Image, C.Stretch, Thickness), QString::fromUtf16(C.Runs));
        EXPECT_EQ(Thickness, C.Thickness);
    }
}

TEST(GDIPlusPicture, GridLinesFromTheLeftAndTopEdges)
{
    TMMPicture Picture(12, 12);
    TRkGDIPlusDrawing::DrawGrid(Picture.Graphics.get(), TGPRectF {0, 0, 10, 10}, 1, 5, false);
    Picture.Finish();
    // Lines at 0 to 9 mm (dark at 0 and 5), none at 10; pens of 0.001 mm still draw one pixel.
    auto ColumnGray = [&](int AX) {
        int Gray = 256;
        for (int DX = -1; DX <= 1; ++DX)
            if (AX + DX >= 0 && qAlpha(Picture.Image.pixel(AX + DX, 55)) > 0)
                Gray = std::min(Gray, qGray(Picture.Image.pixel(AX + DX, 55)));
        return Gray;
    };
    for (int MM = 0; MM < 10; ++MM) {
        if (MM == 0 || MM == 5 || MM == 7) continue; // rows at those marks: skip crossings
        EXPECT_EQ(ColumnGray(MM * 10), 0xE0) << MM;
    }
    EXPECT_EQ(ColumnGray(0), 0x80);
    EXPECT_EQ(ColumnGray(50), 0x80);
    EXPECT_EQ(ColumnGray(100), 256);
    EXPECT_EQ(ColumnGray(105), 256);
}

TEST(GDIPlusPicture, FillsInDeviceAndWorldUnits)
{
    TMMPicture Picture(20, 20);
    TGPGraphics *G = Picture.Graphics.get();
    G->TranslateTransform(10, 0);
    TRkGDIPlusDrawing::FillRect_WorldUnit(G, TGPRectF {0, 0, 2, 2}, 0xFF000000u); // at 10..12 mm
    TRkGDIPlusDrawing::FillRect_DeviceUnit(G, TGPRectF {0, 150, 20, 20}, 0xFF000000u); // pixels
    // The state is back: page unit millimetres, world moved by 10.
    EXPECT_EQ(G->GetPageUnit(), UnitMillimeter);
    EXPECT_FLOAT_EQ(G->GetTransform().GetOffsetX(), 10);
    Picture.Finish();
    ExpectInk(Picture, {{{11, 1}, {1, 16}}, {{1, 1}, {9, 1}, {12.5f, 1}, {2.5f, 16}}});
}

TEST(GDIPlusPicture, EmptyPathsAndMissingToolsDrawNothing)
{
    TMMPicture Picture(10, 10);
    TGPGraphics *G = Picture.Graphics.get();
    const TGPGraphicsPath Empty;
    P::PathFill(G, Empty, 0xFF000000u);
    P::PathFill(G, P::CreateRect(TGPRectF {1, 1, 5, 5}), static_cast<const TGPBrush *>(nullptr));
    P::PathStroke(G, P::CreateRect(TGPRectF {1, 1, 5, 5}), nullptr);
    P::PathStroke_Solid(G, Empty, 1, 0xFF000000u);
    P::PathStroke_Dashed(G, Empty, 1, 0xFF000000u, 1, 1);
    P::PathFill(nullptr, P::CreateRect(TGPRectF {1, 1, 5, 5}), 0xFF000000u);
    TRkGDIPlusTest::DrawTestLine(nullptr, TGPPointF {}, TGPPointF {5, 5});
    Picture.Finish();
    EXPECT_EQ(Picture.InkCount(), 0);
}

TEST(GDIPlusPicture, SavedStatesAndClip)
{
    TMMPicture Picture(20, 10);
    TGPGraphics *G = Picture.Graphics.get();
    const TGPGraphicsState Outer = G->Save();
    G->SetClip(TGPRectF {0, 0, 5, 10});
    G->TranslateTransform(1, 0);
    const TGPGraphicsState Inner = G->Save();
    G->ScaleTransform(3, 3);
    G->Restore(Outer); // drops the inner state as well
    G->Restore(Inner); // unknown now: nothing happens
    EXPECT_TRUE(G->GetTransform().IsIdentity());
    G->FillRectangle(TGPBrush(0xFF000000u), TGPRectF {0, 0, 20, 10}); // clip gone with the state
    G->SetClip(TGPRectF {0, 0, 5, 10});
    G->FillRectangle(TGPBrush(0xFF0000FFu), TGPRectF {0, 0, 20, 10});
    Picture.Finish();
    EXPECT_EQ(Picture.Image.pixel(20, 50), 0xFF0000FFu);
    EXPECT_EQ(Picture.Image.pixel(150, 50), 0xFF000000u);
}

TEST(GDIPlusPicture, ImagesAtTheirNaturalSize)
{
    TGPBitmap Bitmap(10, 20);
    Bitmap.SetResolution(127, 127); // 2 mm x 4 mm
    for (int Y = 0; Y < 20; ++Y)
        for (int X = 0; X < 10; ++X) Bitmap.SetPixel(X, Y, 0xFF00FF00u);
    EXPECT_EQ(Bitmap.GetPixel(3, 3), 0xFF00FF00u);
    EXPECT_EQ(Bitmap.GetPixel(30, 3), 0u);
    TMMPicture Picture(10, 10);
    Picture.Graphics->DrawImage(Bitmap, 1, 1);
    Picture.Finish();
    ExpectInk(Picture, {{{1.1f, 1.1f}, {2.9f, 4.9f}}, {{3.2f, 2}, {2, 5.2f}}});
}

TEST(GDIPlusPicture, StringsWithTheirBoundsAndOnWindowCanvases)
{
    TGPPrivateFontCollection Collection;
    const IGPFont Font = TGPFont::Create(LoadPinnedFamily(Collection), 8.0f, FontStyleRegular, UnitMillimeter);
    TMMPicture Picture(40, 20);
    TRkGDIPlusText::DrawStringAtLT(
        Picture.Graphics.get(), QStringLiteral("x"), Font, TGPPointF {10, 5}, 0xFF000000u, true);
    const TGPRectF Box
        = TRkGDIPlusText::MeasureStringAtLT(Picture.Graphics.get(), QStringLiteral("x"), TGPPointF {10, 5}, Font);
    Picture.Finish();
    // Red debugging lines at the baseline and the descent line, reaching 5 mm beyond the box.
    const float Baseline = 5 + 1901 * 8.0f / 2048, DescentLine = Baseline + 483 * 8.0f / 2048;
    for (float Y : {Baseline, DescentLine}) {
        int Red = 0;
        for (int DY = -1; DY <= 1; ++DY)
            Red += Picture.Image.pixel(int(Box.GetRight() * 10) + 30, int(Y * 10) + DY) == 0xFFFF0000u;
        EXPECT_EQ(Red, 1) << Y;
    }

    QImage Window(200, 60, QImage::Format_ARGB32);
    Window.fill(0);
    QPainter Canvas(&Window);
    QFont WindowFont(QStringLiteral("DejaVu Sans"));
    WindowFont.setPixelSize(30);
    Canvas.setFont(WindowFont);
    TRkGDIPlusText::DrawStringAtLT_FromVcl(&Canvas, 0xFF0000FFu, QPoint(10, 10), QStringLiteral("HH"));
    Canvas.end();
    int Blue = 0;
    for (int Y = 0; Y < Window.height(); ++Y)
        for (int X = 0; X < Window.width(); ++X)
            Blue += qBlue(Window.pixel(X, Y)) > 0 && qAlpha(Window.pixel(X, Y)) > 0;
    EXPECT_GT(Blue, 100);
    EXPECT_EQ(qAlpha(Window.pixel(5, 5)), 0); // nothing left of and above the point
}

} // namespace GDIPlusPictureTest_cpp
