#pragma once
// GDI+ brushes: a solid colour, or a linear gradient between two colours across a rectangle (or
// between two points) that repeats beyond it, as GDI+'s default tiling does.

#include "Nbx4.GDIPlus.Types.h"

#include <QBrush>

enum TGPLinearGradientMode : uint8_t
{
    LinearGradientModeHorizontal,
    LinearGradientModeVertical,
    LinearGradientModeForwardDiagonal,
    LinearGradientModeBackwardDiagonal
};

class TGPBrush
{
public:
    // Solid brush
    explicit TGPBrush(TGPColor AColor = 0xFF000000u)
        : FColor1(AColor)
        , FColor2(AColor)
    {
    }
    static TGPBrush Solid(TGPColor AColor) { return TGPBrush(AColor); }
    // Gradient from AColor1 at one edge of the rectangle to AColor2 at the opposite one.
    static TGPBrush LinearGradient(
        const TGPRectF &ARect, TGPColor AColor1, TGPColor AColor2, TGPLinearGradientMode AMode);
    // Gradient from AColor1 at APoint1 to AColor2 at APoint2.
    static TGPBrush LinearGradient(
        const TGPPointF &APoint1, const TGPPointF &APoint2, TGPColor AColor1, TGPColor AColor2);

    bool IsSolid() const { return !FbGradient; }
    // The solid colour, or the start colour of a gradient.
    TGPColor GetColor() const { return FColor1; }
    void GetLinearColors(TGPColor &AColor1, TGPColor &AColor2) const;
    void GetLinearPoints(TGPPointF &APoint1, TGPPointF &APoint2) const;

    QBrush ToQBrush() const;

private:
    TGPColor FColor1;
    TGPColor FColor2;
    bool FbGradient = false;
    TGPPointF FPoint1;
    TGPPointF FPoint2;
};
