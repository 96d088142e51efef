/*
 * Holds a brush as plain colours and points, and builds the Qt brush from them on request. The
 * rectangle form of a gradient only picks two corners and hands them to the point form, which
 * marks the brush as a gradient.
 */
#include "Nbx4.GDIPlus.Brush.h"

#include <QColor>
#include <QLinearGradient>

TGPBrush TGPBrush::LinearGradient(
    const TGPRectF &ARect, TGPColor AColor1, TGPColor AColor2, TGPLinearGradientMode AMode)
{
    TGPPointF P1 {ARect.GetLeft(), ARect.GetTop()};
    TGPPointF P2;
    switch (AMode) {
    case LinearGradientModeVertical:
        P2 = TGPPointF {ARect.GetLeft(), ARect.GetBottom()};
        break;
    case LinearGradientModeForwardDiagonal:
        P2 = TGPPointF {ARect.GetRight(), ARect.GetBottom()};
        break;
    case LinearGradientModeBackwardDiagonal:
        P1 = TGPPointF {ARect.GetRight(), ARect.GetTop()};
        P2 = TGPPointF {ARect.GetLeft(), ARect.GetBottom()};
        break;
    // Horizontal, and any value not listed above, runs along the top edge from left to right.
    default:
        P2 = TGPPointF {ARect.GetRight(), ARect.GetTop()};
        break;
    }
    return LinearGradient(P1, P2, AColor1, AColor2);
}

TGPBrush TGPBrush::LinearGradient(
    const TGPPointF &APoint1, const TGPPointF &APoint2, TGPColor AColor1, TGPColor AColor2)
{
    // The solid constructor sets both colours to AColor1, so the second is replaced here.
    TGPBrush Result(AColor1);
    Result.FColor2 = AColor2;
    Result.FbGradient = true;
    Result.FPoint1 = APoint1;
    Result.FPoint2 = APoint2;
    return Result;
}

void TGPBrush::GetLinearColors(TGPColor &AColor1, TGPColor &AColor2) const
{
    AColor1 = FColor1;
    AColor2 = FColor2;
}

void TGPBrush::GetLinearPoints(TGPPointF &APoint1, TGPPointF &APoint2) const
{
    APoint1 = FPoint1;
    APoint2 = FPoint2;
}

QBrush TGPBrush::ToQBrush() const
{
    // fromRgba keeps the alpha byte, which QColor's plain QRgb constructor would ignore.
    if (!FbGradient) return QBrush(QColor::fromRgba(FColor1));
    QLinearGradient Gradient(GPPointF_ToQPointF(FPoint1), GPPointF_ToQPointF(FPoint2));
    Gradient.setColorAt(0, QColor::fromRgba(FColor1));
    Gradient.setColorAt(1, QColor::fromRgba(FColor2));
    Gradient.setSpread(QGradient::RepeatSpread);
    return QBrush(Gradient);
}
