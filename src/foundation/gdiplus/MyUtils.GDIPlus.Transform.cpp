/*
 * Converts points, sizes and rectangles between world coordinates and device pixels, and sets or
 * reads back the transforms this rests on. Towards the device, a point passes through the world
 * matrix and then through page scale times the page unit's pixel ratio; the way back undoes these
 * steps in reverse order. Rectangles are converted by their corners, and world sizes by way of a
 * rectangle at the origin. The transforms live in the graphics, so a result depends on what is set
 * there at the call; a null graphics leaves coordinates unscaled.
 */
#include "MyUtils.GDIPlus.Transform.h"

#include "MyUtils.GDIPlus.Common.h"
#include "MyUtils.Math.h"

namespace {

// Device pixels per page unit along each axis: page scale x the unit's ratio to pixels.
float PixelsPerPageUnitX(const TGPGraphics &G)
{
    return G.GetPageScale() * TRkGDIPlusCommon::GetUnitConverRatio(G.GetPageUnit(), UnitPixel, G.GetDpiX());
}

// Kept apart from the X factor because the two axes can have different resolutions.
float PixelsPerPageUnitY(const TGPGraphics &G)
{
    return G.GetPageScale() * TRkGDIPlusCommon::GetUnitConverRatio(G.GetPageUnit(), UnitPixel, G.GetDpiY());
}

} // namespace

void TRkGDIPlusTransform::SetPageTransform(TGPGraphics *AGraphics, TGPUnit AUnit, float AScale)
{
    if (!AGraphics) return;
    AGraphics->SetPageUnit(AUnit);
    AGraphics->SetPageScale(AScale);
}

void TRkGDIPlusTransform::SetWorldTransform(
    TGPGraphics *AGraphics, float AScaleX, float AScaleY, float AOffsetX, float AOffsetY)
{
    if (!AGraphics) return;
    // The reset drops the old matrix, since both calls below multiply into the current one.
    // Prepending the translation after the scale makes it act on points first, so offsets are in
    // world units: scale 2 and offset 3 take point 5 to 2 x (5 + 3) = 16.
    AGraphics->ResetTransform();
    AGraphics->ScaleTransform(AScaleX, AScaleY, MatrixOrderPrepend);
    AGraphics->TranslateTransform(AOffsetX, AOffsetY, MatrixOrderPrepend);
}

void TRkGDIPlusTransform::GetInfoFromMatrix(
    const TGPMatrix &AMatrix, float &AScaleX, float &AScaleY, float &AOffsetX, float &AOffsetY)
{
    // The matrix stores the offset already scaled, so dividing recovers the value given to
    // SetWorldTransform: a stored 6 at scale 2 gives back 3.
    AScaleX = AMatrix.GetM11();
    AScaleY = AMatrix.GetM22();
    // A matrix without scale has no meaningful offset in world units.
    AOffsetX = AScaleX != 0 ? AMatrix.GetOffsetX() / AScaleX : 0;
    AOffsetY = AScaleY != 0 ? AMatrix.GetOffsetY() / AScaleY : 0;
}

void TRkGDIPlusTransform::GetWorldTransformInfo(
    TGPGraphics *AGraphics, float &AScaleX, float &AScaleY, float &AOffsetX, float &AOffsetY)
{
    GetInfoFromMatrix(AGraphics ? AGraphics->GetTransform() : TGPMatrix(), AScaleX, AScaleY, AOffsetX, AOffsetY);
}

TGPMatrix TRkGDIPlusTransform::GetMatrix_ScaleAt(const TGPPointF &ACenter, float AZoomX, float AZoomY)
{
    TGPMatrix Result;
    // With prepending, the last call acts first: the centre moves to the origin, the zoom is
    // applied, and the centre moves back. Centre 10 and zoom 2 take 12 to 2 x (12 - 10) + 10 = 14,
    // while 10 stays put.
    Result.Translate(ACenter.X, ACenter.Y, MatrixOrderPrepend);
    Result.Scale(AZoomX, AZoomY, MatrixOrderPrepend);
    Result.Translate(-ACenter.X, -ACenter.Y, MatrixOrderPrepend);
    return Result;
}

TGPRectF TRkGDIPlusTransform::Rect_ScaleAt(const TGPRectF &ARect, const TGPPointF &ACenter, float AZoomX, float AZoomY)
{
    // Same mapping as GetMatrix_ScaleAt, worked out directly: the corner's distance from the
    // centre is multiplied by the zoom, and so are width and height.
    return TGPRectF {ACenter.X - AZoomX * (ACenter.X - ARect.X), ACenter.Y - AZoomY * (ACenter.Y - ARect.Y),
        AZoomX * ARect.Width, AZoomY * ARect.Height};
}

TGPPointF TRkGDIPlusTransform::WorldToDevice_Point(TGPGraphics *AGraphics, const TGPPointF &APt)
{
    if (!AGraphics) return APt;
    const TGPPointF P = AGraphics->GetTransform().TransformPoint(APt);
    return TGPPointF {P.X * PixelsPerPageUnitX(*AGraphics), P.Y * PixelsPerPageUnitY(*AGraphics)};
}

TGPPointF TRkGDIPlusTransform::DeviceToWorld_Point(TGPGraphics *AGraphics, const TGPPointF &APt)
{
    return DeviceToWorld_Point(AGraphics, APt.X, APt.Y);
}

TGPPointF TRkGDIPlusTransform::DeviceToWorld_Point(TGPGraphics *AGraphics, float AX, float AY)
{
    if (!AGraphics) return TGPPointF {AX, AY};
    // Undoes the page transform first, then the world offset and scale, the reverse of
    // WorldToDevice_Point. The divisions need a page scale, M11 and M22 that are not zero.
    const float PX = AX / PixelsPerPageUnitX(*AGraphics);
    const float PY = AY / PixelsPerPageUnitY(*AGraphics);
    const TGPMatrix M = AGraphics->GetTransform();
    return TGPPointF {(PX - M.GetOffsetX()) / M.GetM11(), (PY - M.GetOffsetY()) / M.GetM22()};
}

TGPRectF TRkGDIPlusTransform::WorldToDevice_Rect_GP(TGPGraphics *AGraphics, const TGPRectF &ARect)
{
    // Two opposite corners are enough because the world transform has no rotation or shear.
    const TGPPointF LT = WorldToDevice_Point(AGraphics, TGPPointF {ARect.GetLeft(), ARect.GetTop()});
    const TGPPointF RB = WorldToDevice_Point(AGraphics, TGPPointF {ARect.GetRight(), ARect.GetBottom()});
    return TGPRectF::FromLTRB(LT.X, LT.Y, RB.X, RB.Y);
}

TGPRectF TRkGDIPlusTransform::DeviceToWorld_Rect(TGPGraphics *AGraphics, const TGPRectF &ARect)
{
    const TGPPointF LT = DeviceToWorld_Point(AGraphics, ARect.GetLeft(), ARect.GetTop());
    const TGPPointF RB = DeviceToWorld_Point(AGraphics, ARect.GetRight(), ARect.GetBottom());
    return TGPRectF::FromLTRB(LT.X, LT.Y, RB.X, RB.Y);
}

QRect TRkGDIPlusTransform::WorldToDevice_Rect_VCL(TGPGraphics *AGraphics, const TGPRectF &ARect)
{
    const TGPRectF R = WorldToDevice_Rect_GP(AGraphics, ARect);
    // The right edge is not rounded by itself: left 10.4 and width 5.4 give 10 and 5, ending at
    // 15, although 15.8 would round to 16.
    return QRect(Math_Round(R.X), Math_Round(R.Y), Math_Round(R.Width), Math_Round(R.Height));
}

TGPSizeF TRkGDIPlusTransform::WorldToDevice_Size(TGPGraphics *AGraphics, const TGPSizeF &ASize)
{
    // Both corners carry the same offset, so it cancels in the difference: with scale 2 and offset
    // 3, 0 and 5 map to 6 and 16, a size of 10.
    return WorldToDevice_Rect_GP(AGraphics, TGPRectF {0, 0, ASize.Width, ASize.Height}).GetSize();
}

float TRkGDIPlusTransform::WorldToDevice_Height(TGPGraphics *AGraphics, float AHeight)
{
    return WorldToDevice_Size(AGraphics, TGPSizeF {0, AHeight}).Height;
}

TGPSizeF TRkGDIPlusTransform::DeviceToWorld_Size(TGPGraphics *AGraphics, const TGPSizeF &ASize)
{
    if (!AGraphics) return ASize;
    const TGPMatrix M = AGraphics->GetTransform();
    const float RatioX
        = TRkGDIPlusCommon::GetUnitConverRatio(UnitPixel, AGraphics->GetPageUnit(), AGraphics->GetDpiX());
    const float RatioY
        = TRkGDIPlusCommon::GetUnitConverRatio(UnitPixel, AGraphics->GetPageUnit(), AGraphics->GetDpiY());
    // A size has no position, so the matrix offset plays no part. With a pixel-to-unit ratio of
    // 0.25, world scale 2 and page scale 1, 40 pixels become 40 x 0.25 / 2 = 5.
    return TGPSizeF {ASize.Width * RatioX / M.GetM11() / AGraphics->GetPageScale(),
        ASize.Height * RatioY / M.GetM22() / AGraphics->GetPageScale()};
}

float TRkGDIPlusTransform::DeviceToWorld_Width(TGPGraphics *AGraphics, float AWidth)
{
    return DeviceToWorld_Size(AGraphics, TGPSizeF {AWidth, 0}).Width;
}
