#pragma once
// Lines, rectangles, ellipses and a grid drawn directly on a graphics, and dashed pens. Dashed hair
// pens (the editing indicators) use the pattern 3 on, 3 off in device pixels.

#include "Nbx4.GDIPlus.Graphics.h"

class TRkGDIPlusDrawing
{
public:
    // A pen with the dash pattern (solid, gap) in units of its width.
    static TGPPen CreateDashPen(TGPColor AColor, float AWidth, float ASolid, float AGap);

    // Lines
    static void DrawLine(
        TGPGraphics *AGraphics, const TGPPointF &APt1, const TGPPointF &APt2, TGPColor AColor, float AWidth);
    static void DrawLine(TGPGraphics *AGraphics, const TGPPointF &APt1, const TGPPointF &APt2, const TGPPen &APen);
    // Without smoothing; the smoothing mode is restored after.
    static void DrawHairLine(TGPGraphics *AGraphics, const TGPPointF &APt1, const TGPPointF &APt2, TGPColor AColor);
    static void DrawDashedLine(TGPGraphics *AGraphics, const TGPPointF &APt1, const TGPPointF &APt2, TGPColor AColor);
    // Dashed lines through the centre: horizontal from X -1000 to 1000, vertical from Y -1000 to 1000.
    static void DrawCrossDashedLine(TGPGraphics *AGraphics, const TGPPointF &ACenter, TGPColor AColor);

    // Outlines
    static void DrawRectangle(TGPGraphics *AGraphics, const TGPRectF &ARect, const TGPPen &APen);
    static void DrawEllispe(TGPGraphics *AGraphics, const TGPRectF &ARect, const TGPPen &APen);
    // A pen of that width with the dash array (4 x width, 2 x width).
    static void DrawRectangle_Dashed(TGPGraphics *AGraphics, const TGPRectF &ARect, float AWidth, TGPColor AColor);
    static void DrawRectangle_Dashed_Hair(TGPGraphics *AGraphics, const TGPRectF &ARect, TGPColor AColor);
    static void DrawEllispe_Dashed_Hair(TGPGraphics *AGraphics, const TGPRectF &ARect, TGPColor AColor);

    // Fills in device pixels, whatever the graphics' transforms (state saved and restored).
    static void FillRect_DeviceUnit(TGPGraphics *AGraphics, const TGPRectF &ADeviceRect, TGPColor AColor);
    static void FillRect_WorldUnit(TGPGraphics *AGraphics, const TGPRectF &AWorldRect, TGPColor AColor);

    // A grid from the rectangle's left and top edges in steps of the small grid size, every n-th
    // line dark; no line on the right or bottom edge.
    static void DrawGrid(TGPGraphics *AGraphics, const TGPRectF &ARect, float ASmallGridSize,
        int32_t ASmallGridsPerLargeGrid, bool bSemiTransparent);
};
