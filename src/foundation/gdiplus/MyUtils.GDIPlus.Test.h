#pragma once
// Debugging outlines: a red hair pen and lines and rectangles drawn with it without smoothing.

#include "Nbx4.GDIPlus.Graphics.h"

class TRkGDIPlusTest
{
public:
    // The one opaque red hair pen.
    static const TGPPen &RedPen0();
    static void DrawTestLine(TGPGraphics *AGraphics, const TGPPointF &APt1, const TGPPointF &APt2);
    static void DrawTestRectangle(TGPGraphics *AGraphics, const TGPRectF &ARect);
};
