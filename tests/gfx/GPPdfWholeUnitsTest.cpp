// A PDF writer of eight units per pixel takes solid fills with every point on a whole unit: the page
// must paint what the writer at its plain resolution paints (the same fills, strokes, clips and
// pictures, in the same order and colours, each point within half a fine unit), with the pens of
// the plain pixel, and in fewer bytes.

#include "Nbx4.GDIPlus.Brush.h"
#include "Nbx4.GDIPlus.Graphics.h"
#include "Nbx4.GDIPlus.Path.h"
#include "Nbx4PdfContentReader.h"

#include <QBuffer>
#include <QImage>
#include <QMarginsF>
#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

#include <algorithm>

namespace GPPdfWholeUnitsTest_cpp {

namespace {

constexpr int cPlainDpi = 1200;
constexpr int cFine = 8;

// Every kind of drawing of the layer, with world transforms and saved states in between.
void DrawScene(TGPGraphics &G)
{
    G.SetPageUnit(UnitMillimeter);
    G.SetSmoothingMode(SmoothingModeAntiAlias);
    const TGPBrush Black(0xFF000000u);
    G.FillRectangle(TGPBrush(0xFFFFFFFFu), TGPRectF {0, 0, 210, 297}); // the paper

    G.TranslateTransform(20.3137f, 30.7071f);
    G.ScaleTransform(1.37f, 1.37f);
    G.FillEllipse(Black, TGPRectF {0.11f, 0.23f, 7.77f, 5.31f});
    const TGPGraphicsState Saved = G.Save();
    G.TranslateTransform(12.345f, 3.21f);
    G.RotateTransform(17.0f);
    TGPGraphicsPath Star;
    Star.AddPolygon({{0, 0}, {4.1f, 1.3f}, {1.7f, 4.9f}, {0.3f, -2.2f}, {3.3f, 3.9f}});
    G.FillPath(TGPBrush(0x80FF0000u), Star); // translucent, rotated
    G.DrawLine(TGPPen(0xFF0000FFu, 0.35f), TGPPointF {0, 0}, TGPPointF {9.5f, 2.25f}); // a stroke after a fill
    G.Restore(Saved);
    G.FillRectangle(Black, TGPRectF {3.3f, 9.1f, 10.05f, 0.27f});

    // Pens of the plain pixel: the hair pen with dashes, a pen narrower than a pixel, a wide one.
    TGPPen Hair(0xFF008000u, 0);
    Hair.SetDashStyle(DashStyleDash);
    G.DrawRectangle(Hair, TGPRectF {1, 12, 30, 4});
    TGPPen Thin(0xFF000000u, 0.01f);
    Thin.SetDashStyle(DashStyleDot);
    G.DrawLine(Thin, TGPPointF {1, 18}, TGPPointF {31, 18.5f});
    G.DrawEllipse(TGPPen(0xFF000000u, 0.6f), TGPRectF {2, 20, 6, 3});

    // A gradient stays in world coordinates; fills after it and inside a clip.
    const TGPRectF Band {1.5f, 25.25f, 40.125f, 3.5f};
    G.FillRectangle(TGPBrush::LinearGradient(Band, 0xFF000000u, 0xFFFFFFFFu, LinearGradientModeHorizontal), Band);
    G.SetClip(TGPRectF {2, 30, 10, 10});
    G.FillEllipse(Black, TGPRectF {0, 28, 14, 14});
    G.ResetClip();
    G.ResetTransform();
    G.FillEllipse(Black, TGPRectF {150.5f, 250.25f, 3.3f, 2.2f});

    QImage Picture(4, 4, QImage::Format_ARGB32);
    Picture.fill(Qt::red);
    G.DrawImage(TGPBitmap(Picture), TGPRectF {100.3f, 200.7f, 10, 10});
}

QByteArray WritePdf(int AUnitsPerPixel)
{
    QByteArray Bytes;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter Pdf(&Buffer);
        Pdf.setResolution(cPlainDpi * AUnitsPerPixel);
        // The page from the paper's corner, as the print road sets it (margins would be rounded to
        // whole device pixels, differently at each resolution).
        Pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter Painter(&Pdf);
        for (int Page = 0; Page < 2; ++Page) {
            if (Page > 0) Pdf.newPage();
            TGPGraphics G(&Painter);
            DrawScene(G);
        }
    }
    return Bytes;
}

} // namespace

TEST(GPPdfWholeUnits, PaintsWhatThePlainResolutionPaintsInFewerBytes)
{
    const TPdfContent Plain = ReadPdfContent(WritePdf(1));
    const TPdfContent Fine = ReadPdfContent(WritePdf(cFine));
    ASSERT_EQ(Plain.Pages.size(), 2u);
    ASSERT_GE(Plain.Pages[0].size(), 12u);
    // Half a fine unit, in points.
    EXPECT_EQ(PdfContentDifference(Plain, Fine, 0.5 * 72.0 / (cPlainDpi * cFine) + 1e-6), "");

    // Solid fills (a colour, not a pattern) are written in whole numbers; the plain ones were not.
    int32_t SolidFills = 0, PlainWhole = 0;
    for (size_t Page = 0; Page < 2; ++Page)
        for (size_t i = 0; i < Fine.Pages[Page].size(); ++i) {
            const TPdfPaint &P = Fine.Pages[Page][i];
            if (!P.Op.startsWith('f') || P.Color.empty()) continue;
            EXPECT_TRUE(P.bWholeNumbers) << "page " << Page << " paint " << i;
            ++SolidFills;
            PlainWhole += Plain.Pages[Page][i].bWholeNumbers ? 1 : 0;
        }
    EXPECT_GE(SolidFills, 2 * 6);
    EXPECT_LT(PlainWhole, SolidFills);
    // The dashed hair pen kept its dashes: steps of plain pixels, not of fine units.
    const auto Hair = std::find_if(Fine.Pages[0].begin(), Fine.Pages[0].end(),
        [](const TPdfPaint &P) { return P.Op == "S" && P.LineWidth == 0 && !P.Dash.empty(); });
    ASSERT_NE(Hair, Fine.Pages[0].end());
    EXPECT_GE(Hair->Dash[0], 72.0 / cPlainDpi);
    EXPECT_LT(Fine.ContentBytes, Plain.ContentBytes);
}

} // namespace GPPdfWholeUnitsTest_cpp
