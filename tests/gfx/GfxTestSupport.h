#pragma once
// Shared pieces of the GDI+ layer tests: the pinned test font (DejaVu Sans of fonts-dejavu-core,
// loaded by file path into a private collection, so that no system substitution takes part) and
// a picture surface in millimetres at 10 pixels per millimetre.

#include "Nbx4.GDIPlus.Graphics.h"
#include "Nbx4.GDIPlus.PrivateFontCollection.h"

#include <QFile>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

inline const char *PinnedFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// DejaVu Sans as a private family. Its tables: unitsPerEm 2048, usWinAscent 1901, usWinDescent 483,
// hhea line gap 0 (line spacing 2384).
inline IGPFontFamily LoadPinnedFamily(TGPPrivateFontCollection &ACollection)
{
    QFile File(QString::fromLatin1(PinnedFontPath));
    if (!File.open(QIODevice::ReadOnly)) return nullptr;
    return ACollection.AddMemoryFont(File.readAll());
}

// A transparent picture with a graphics in millimetres, 10 pixels per millimetre (254 dpi).
struct TMMPicture
{
    static constexpr int PixelsPerMM = 10;
    QImage Image;
    std::unique_ptr<QPainter> Painter;
    std::unique_ptr<TGPGraphics> Graphics;

    TMMPicture(float AWidthMM, float AHeightMM)
        : Image(int(AWidthMM * PixelsPerMM), int(AHeightMM * PixelsPerMM), QImage::Format_ARGB32)
    {
        Image.fill(0);
        Painter = std::make_unique<QPainter>(&Image);
        Graphics = std::make_unique<TGPGraphics>(Painter.get(), 254.0f, 254.0f);
        Graphics->SetPageUnit(UnitMillimeter);
    }
    // Ends painting so that the image can be read.
    void Finish()
    {
        Graphics.reset();
        if (Painter) Painter->end();
        Painter.reset();
    }
    // The alpha at a point given in millimetres.
    int AlphaAt(float AXMM, float AYMM) const
    {
        const int X = int(std::floor(AXMM * PixelsPerMM)), Y = int(std::floor(AYMM * PixelsPerMM));
        return Image.valid(X, Y) ? qAlpha(Image.pixel(X, Y)) : 0;
    }
    bool InkAt(float AXMM, float AYMM) const { return AlphaAt(AXMM, AYMM) > 0; }
    int InkCount() const
    {
        int N = 0;
        for (int Y = 0; Y < Image.height(); ++Y)
            for (int X = 0; X < Image.width(); ++X) N += qAlpha(Image.pixel(X, Y)) > 0 ? 1 : 0;
        return N;
    }
};

inline void ExpectRectNear(const TGPRectF &AActual, const TGPRectF &AExpected, float ATolerance)
{
    EXPECT_NEAR(AActual.X, AExpected.X, ATolerance);
    EXPECT_NEAR(AActual.Y, AExpected.Y, ATolerance);
    EXPECT_NEAR(AActual.Width, AExpected.Width, ATolerance);
    EXPECT_NEAR(AActual.Height, AExpected.Height, ATolerance);
}
