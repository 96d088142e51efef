#pragma once
// Moving and scaling a path together with its bounds. Unlike the path helpers of the GDI+ layer,
// which leave the bounds alone when the path is empty, these always move the bounds: layout that
// only measures builds no path but still needs its boxes in place.

#include "MyUtils.GDIPlus.Path.h"
#include "MyUtils.GDIPlus.Transform.h"

inline void SymbolPath_Translate(TGPGraphicsPath &APath, TGPRectF &ABounds, float ADx, float ADy)
{
    TRkGDIPlusPath::PathTranslate(APath, ADx, ADy);
    ABounds.Offset(ADx, ADy);
}

inline void SymbolPath_ScaleAt(
    TGPGraphicsPath &APath, TGPRectF &ABounds, const TGPPointF &ACenter, float ASx, float ASy)
{
    TRkGDIPlusPath::PathScaleAt(APath, ACenter, ASx, ASy);
    ABounds = TRkGDIPlusTransform::Rect_ScaleAt(ABounds, ACenter, ASx, ASy);
}
