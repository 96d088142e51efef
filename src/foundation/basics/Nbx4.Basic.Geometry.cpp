/*
 * Geometry helpers for laying out and hit-testing score symbols, working on float points and
 * rectangles stored as a corner plus width and height. Most are plain arithmetic on their
 * arguments, and those that modify do so in place through the reference. The digit coefficient
 * functions differ: they read the digit size from the document options on each call, so their
 * results hold only as long as that size does.
 */
#include "Nbx4.Basic.Geometry.h"

#include "MyUtils.Math.h"
#include "Nbx4.Basic.DocOptions.h"

#include <algorithm>
#include <cmath>

// ---- Single values --------------------------------------------------------------------------

void SingleInc(float &AValue, float ADelta)
{
    AValue += ADelta;
}

void SingleMul(float &AValue, float AFactor)
{
    AValue *= AFactor;
}

// ---- Digit coefficients ---------------------------------------------------------------------

float DigitCoefToWidth(float ACoef)
{
    // A coefficient counts digit widths: with digits 2.0 wide, 1.5 gives 3.0.
    return ACoef * DocOptions_GetNormalStyleDigitSize().Width;
}

float DigitCoefToHeight(float ACoef)
{
    return ACoef * DocOptions_GetNormalStyleDigitSize().Height;
}

TGPPointF DigitCoefToPoint(const TGPPointF &ACoef)
{
    // Fetched once so that both axes are scaled by the same size.
    const TGPSizeF Size = DocOptions_GetNormalStyleDigitSize();
    return TGPPointF {ACoef.X * Size.Width, ACoef.Y * Size.Height};
}

// ---- Rectangles -----------------------------------------------------------------------------

void GPRectF_SetLeft(TGPRectF &ARect, float ALeft)
{
    // The right edge must be read before X changes, since it is derived from X and Width. Moving
    // the left of a rectangle at X 10, width 20, to 15 keeps the right at 30 and makes the width
    // 15.
    const float Right = ARect.GetRight();
    ARect.X = ALeft;
    ARect.Width = Right - ALeft;
}

void GPRectF_SetRight(TGPRectF &ARect, float ARight)
{
    // The left edge stays put; a right edge to the left of X gives a negative width, as nothing is
    // clamped.
    ARect.Width = ARight - ARect.X;
}

TGPPointF GPRectF_GetCenter(const TGPRectF &ARect)
{
    return TGPPointF {ARect.X + ARect.Width / 2.0f, ARect.Y + ARect.Height / 2.0f};
}

TGPPointF GPRectF_GetRightBottom(const TGPRectF &ARect)
{
    return TGPPointF {ARect.GetRight(), ARect.GetBottom()};
}

bool GPRectF_ContainsPt(const TGPRectF &ARect, const TGPPointF &APt, float ATolerance)
{
    // An empty rectangle contains nothing, however large the tolerance.
    if (ARect.IsEmptyArea()) return false;
    // Inclusive on every edge: a point on the right or bottom edge counts too, unlike GDI+'s own test.
    return APt.X >= ARect.GetLeft() - ATolerance && APt.X <= ARect.GetRight() + ATolerance
        && APt.Y >= ARect.GetTop() - ATolerance && APt.Y <= ARect.GetBottom() + ATolerance;
}

bool GPRectF_ContainsRect(const TGPRectF &ARect, const TGPRectF &AInner, float ATolerance)
{
    // Two opposite corners are enough for an upright rectangle. Only the outer one is tested for
    // emptiness, so an inner one of zero size can still be contained.
    return GPRectF_ContainsPt(ARect, AInner.GetLocation(), ATolerance)
        && GPRectF_ContainsPt(ARect, GPRectF_GetRightBottom(AInner), ATolerance);
}

bool GPRectF_SameWith(const TGPRectF &ARect, const TGPRectF &AOther, float ATolerance)
{
    // Position and size are compared separately, so the right or bottom edges may differ by up to
    // about twice the tolerance.
    return Float_IsEqual(ARect.X, AOther.X, ATolerance) && Float_IsEqual(ARect.Y, AOther.Y, ATolerance)
        && Float_IsEqual(ARect.Width, AOther.Width, ATolerance)
        && Float_IsEqual(ARect.Height, AOther.Height, ATolerance);
}

float GPRectF_HorzDistanceToPt(const TGPRectF &ARect, const TGPPointF &APt)
{
    // Y plays no part: a point far above or below but within the horizontal span has distance 0.
    if (APt.X < ARect.GetLeft()) return ARect.GetLeft() - APt.X;
    if (APt.X > ARect.GetRight()) return APt.X - ARect.GetRight();
    return 0.0f;
}

float PointDistance(float AX1, float AY1, float AX2, float AY2)
{
    const float Dx = AX2 - AX1;
    const float Dy = AY2 - AY1;
    return std::sqrt(Dx * Dx + Dy * Dy);
}

float GPRectF_DistanceToRect(const TGPRectF &ARect, const TGPRectF &AOther)
{
    if (ARect.IntersectsWith(AOther)) return 0.0f;
    // Strict comparisons, so rectangles that merely share an edge coordinate do not overlap on
    // that axis.
    const bool bHorzOverlap = ARect.GetLeft() < AOther.GetRight() && AOther.GetLeft() < ARect.GetRight();
    const bool bVertOverlap = ARect.GetTop() < AOther.GetBottom() && AOther.GetTop() < ARect.GetBottom();
    // The gap on each axis (0 where the two overlap or touch).
    const float Dx = std::max({0.0f, AOther.GetLeft() - ARect.GetRight(), ARect.GetLeft() - AOther.GetRight()});
    const float Dy = std::max({0.0f, AOther.GetTop() - ARect.GetBottom(), ARect.GetTop() - AOther.GetBottom()});
    if (bHorzOverlap) return Dy;
    if (bVertOverlap) return Dx;
    // Here the rectangles lie diagonally to each other and the distance runs between the nearest
    // corners: gaps of 3 and 4 give 5.
    return PointDistance(0.0f, 0.0f, Dx, Dy);
}

float GPRectF_GetOutsideDistance(const TGPRectF &ARect, const TGPRectF &AOuter)
{
    if (ARect.IsEmptyArea() || AOuter.IsEmptyArea()) return 0.0f;
    // The largest overshoot past any one side, not a diagonal distance. It is negative when the
    // rectangle lies wholly inside: with a nearest margin of 1 the result is -1.
    return std::max({AOuter.GetLeft() - ARect.GetLeft(), ARect.GetRight() - AOuter.GetRight(),
        AOuter.GetTop() - ARect.GetTop(), ARect.GetBottom() - AOuter.GetBottom()});
}

TGPRectF GPRectF_FromPoints(const TGPPointF &AP1, const TGPPointF &AP2)
{
    // The points may be any two opposite corners in either order; the result never has a negative
    // width or height.
    return TGPRectF::FromLTRB(
        std::min(AP1.X, AP2.X), std::min(AP1.Y, AP2.Y), std::max(AP1.X, AP2.X), std::max(AP1.Y, AP2.Y));
}

bool GPRectF_IsVert(const TGPRectF &ARect)
{
    // The 0.01 margin keeps squares and near-squares from counting as vertical: 10 by 10.005 does
    // not.
    return ARect.Width < ARect.Height - 0.01f;
}

void GPRectF_Offset(TGPRectF &ARect, const TGPPointF &APt)
{
    ARect.Offset(APt.X, APt.Y);
}

void GPRectF_OffsetNeg(TGPRectF &ARect, const TGPPointF &APt)
{
    ARect.Offset(-APt.X, -APt.Y);
}

// An empty target becomes ARect, collapsed onto ARect's centre line on the axis it leaves out.
void GPRectF_MergeIntoEmpty(TGPRectF &ATarget, const TGPRectF &ARect, bool bVertOnly, bool bHorzOnly)
{
    // A thin sliver instead of zero, so the collapsed rectangle still has some area.
    constexpr float cCollapsed = 0.01f;
    ATarget = ARect;
    const TGPPointF Center = GPRectF_GetCenter(ARect);
    // Keeps the vertical extent only: X 10 with width 20 becomes X 19.995 with width 0.01. With
    // both flags set, a 0.01 square at the centre remains.
    if (bVertOnly) {
        ATarget.X = Center.X - cCollapsed / 2.0f;
        ATarget.Width = cCollapsed;
    }
    if (bHorzOnly) {
        ATarget.Y = Center.Y - cCollapsed / 2.0f;
        ATarget.Height = cCollapsed;
    }
}

TGPRectF GPRectF_GetUnion(const TGPRectF &AR1, const TGPRectF &AR2)
{
    TGPRectF R;
    TGPRectF::Union(R, AR1, AR2);
    return R;
}

void GPRectF_Clear(TGPRectF &ARect)
{
    ARect = TGPRectF {};
}

// ---- Points ---------------------------------------------------------------------------------

TGPPointF GPPointF_Add(const TGPPointF &AP1, const TGPPointF &AP2)
{
    return TGPPointF {AP1.X + AP2.X, AP1.Y + AP2.Y};
}

TGPPointF GPPointF_Sum(const TGPPointF &AP1, const TGPPointF &AP2)
{
    return GPPointF_Add(AP1, AP2);
}

void GPPointF_Offset(TGPPointF &APt, const TGPPointF &ADelta)
{
    APt.X += ADelta.X;
    APt.Y += ADelta.Y;
}

void GPPointF_OffsetX(TGPPointF &APt, float ADx)
{
    APt.X += ADx;
}

void GPPointF_OffsetY(TGPPointF &APt, float ADy)
{
    APt.Y += ADy;
}

void GPPointF_OffsetXY(TGPPointF &APt, float ADx, float ADy)
{
    APt.X += ADx;
    APt.Y += ADy;
}

TGPPointF GPPointF_Scale(const TGPPointF &APt, float AFx, float AFy)
{
    return TGPPointF {APt.X * AFx, APt.Y * AFy};
}

TGPPointF GPPointF_ScaleBySize(const TGPPointF &APt, const TGPSizeF &ASize)
{
    // The size serves as a pair of factors: (0.5, 2) scaled by a size of 4 by 6 gives (2, 12).
    return GPPointF_Scale(APt, ASize.Width, ASize.Height);
}

TGPPoint GPPointF_ToPoint(const TGPPointF &APt)
{
    return TGPPoint {Math_Round(APt.X), Math_Round(APt.Y)};
}
