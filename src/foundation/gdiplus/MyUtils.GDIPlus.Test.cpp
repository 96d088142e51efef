/*
 * Draws red helper lines and rectangles with one shared pen; both drawing methods switch smoothing
 * off for their own drawing and put the previous mode back, so that later drawing on the same
 * graphics looks unchanged.
 */
#include "MyUtils.GDIPlus.Test.h"

const TGPPen &TRkGDIPlusTest::RedPen0()
{
    static const TGPPen Pen(0xFFFF0000u, -1.0f);
    return Pen;
}

void TRkGDIPlusTest::DrawTestLine(TGPGraphics *AGraphics, const TGPPointF &APt1, const TGPPointF &APt2)
{
    if (!AGraphics) return;
    const TGPSmoothingMode Old = AGraphics->GetSmoothingMode();
    AGraphics->SetSmoothingMode(SmoothingModeNone);
    AGraphics->DrawLine(RedPen0(), APt1, APt2);
    AGraphics->SetSmoothingMode(Old);
}

void TRkGDIPlusTest::DrawTestRectangle(TGPGraphics *AGraphics, const TGPRectF &ARect)
{
    if (!AGraphics) return;
    const TGPSmoothingMode Old = AGraphics->GetSmoothingMode();
    AGraphics->SetSmoothingMode(SmoothingModeNone);
    AGraphics->DrawRectangle(RedPen0(), ARect);
    AGraphics->SetSmoothingMode(Old);
}
