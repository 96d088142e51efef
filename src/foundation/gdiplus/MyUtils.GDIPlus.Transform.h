#pragma once
// Conversions between world coordinates (the score, in millimetres) and device pixels through a
// graphics' world transform and page transform. The world transform is kept to scale and offset
// only (M11 = scale X, M22 = scale Y, DX, DY), so the conversions read just those elements.

#include "Nbx4.GDIPlus.Graphics.h"

#include <QRect>

class TRkGDIPlusTransform
{
public:
    // Page unit, then page scale.
    static void SetPageTransform(TGPGraphics *AGraphics, TGPUnit AUnit, float AScale);
    // World point p maps to page point scale x (p + offset).
    static void SetWorldTransform(TGPGraphics *AGraphics, float AScaleX, float AScaleY, float AOffsetX, float AOffsetY);
    static void GetInfoFromMatrix(
        const TGPMatrix &AMatrix, float &AScaleX, float &AScaleY, float &AOffsetX, float &AOffsetY);
    static void GetWorldTransformInfo(
        TGPGraphics *AGraphics, float &AScaleX, float &AScaleY, float &AOffsetX, float &AOffsetY);

    // Scaling about a point
    static TGPMatrix GetMatrix_ScaleAt(const TGPPointF &ACenter, float AZoomX, float AZoomY);
    static TGPRectF Rect_ScaleAt(const TGPRectF &ARect, const TGPPointF &ACenter, float AZoomX, float AZoomY);

    // World <-> device
    static TGPPointF WorldToDevice_Point(TGPGraphics *AGraphics, const TGPPointF &APt);
    static TGPPointF DeviceToWorld_Point(TGPGraphics *AGraphics, const TGPPointF &APt);
    static TGPPointF DeviceToWorld_Point(TGPGraphics *AGraphics, float AX, float AY);
    static TGPRectF WorldToDevice_Rect_GP(TGPGraphics *AGraphics, const TGPRectF &ARect);
    static TGPRectF DeviceToWorld_Rect(TGPGraphics *AGraphics, const TGPRectF &ARect);
    // Left, top, width and height each rounded to whole pixels.
    static QRect WorldToDevice_Rect_VCL(TGPGraphics *AGraphics, const TGPRectF &ARect);
    static TGPSizeF WorldToDevice_Size(TGPGraphics *AGraphics, const TGPSizeF &ASize);
    static float WorldToDevice_Height(TGPGraphics *AGraphics, float AHeight);
    static TGPSizeF DeviceToWorld_Size(TGPGraphics *AGraphics, const TGPSizeF &ASize);
    static float DeviceToWorld_Width(TGPGraphics *AGraphics, float AWidth);
};
