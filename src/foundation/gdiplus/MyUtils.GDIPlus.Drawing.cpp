/*
 * Draws lines, outlines, solid fills and a grid on a graphics supplied by the caller. The
 * convenience forms build a pen and pass it to a basic form, which does nothing when the graphics
 * is null; forms without a check of their own rely on that. Methods that alter the graphics'
 * settings put them back before they return. A world-unit fill is converted to device pixels first
 * and then takes the same path as a device fill.
 */
#include "MyUtils.GDIPlus.Drawing.h"

#include "MyUtils.GDIPlus.Transform.h"
#include "MyUtils.Math.h"

namespace {

// Shared by the solid and the dashed hair pens, so both are created with the same width.
constexpr float HairWidth = -1.0f;

TGPPen DashedHairPen(TGPColor AColor)
{
    return TRkGDIPlusDrawing::CreateDashPen(AColor, HairWidth, 3, 3);
}

} // namespace

TGPPen TRkGDIPlusDrawing::CreateDashPen(TGPColor AColor, float AWidth, float ASolid, float AGap)
{
    TGPPen Pen(AColor, AWidth);
    Pen.SetDashPattern({ASolid, AGap});
    return Pen;
}

void TRkGDIPlusDrawing::DrawLine(
    TGPGraphics *AGraphics, const TGPPointF &APt1, const TGPPointF &APt2, TGPColor AColor, float AWidth)
{
    DrawLine(AGraphics, APt1, APt2, TGPPen(AColor, AWidth));
}

void TRkGDIPlusDrawing::DrawLine(
    TGPGraphics *AGraphics, const TGPPointF &APt1, const TGPPointF &APt2, const TGPPen &APen)
{
    if (AGraphics) AGraphics->DrawLine(APen, APt1, APt2);
}

void TRkGDIPlusDrawing::DrawHairLine(
    TGPGraphics *AGraphics, const TGPPointF &APt1, const TGPPointF &APt2, TGPColor AColor)
{
    if (!AGraphics) return;
    // Only the smoothing mode is changed, so it alone is kept, without saving the whole state.
    const TGPSmoothingMode Old = AGraphics->GetSmoothingMode();
    AGraphics->SetSmoothingMode(SmoothingModeNone);
    AGraphics->DrawLine(TGPPen(AColor, HairWidth), APt1, APt2);
    AGraphics->SetSmoothingMode(Old);
}

void TRkGDIPlusDrawing::DrawDashedLine(
    TGPGraphics *AGraphics, const TGPPointF &APt1, const TGPPointF &APt2, TGPColor AColor)
{
    // Unlike DrawHairLine, this leaves smoothing as the caller set it.
    if (AGraphics) AGraphics->DrawLine(DashedHairPen(AColor), APt1, APt2);
}

void TRkGDIPlusDrawing::DrawCrossDashedLine(TGPGraphics *AGraphics, const TGPPointF &ACenter, TGPColor AColor)
{
    // The arms end at fixed coordinates, not at a distance from the centre: with the centre at X
    // 900, 1900 units lie to its left and 100 to its right.
    DrawDashedLine(AGraphics, TGPPointF {-1000, ACenter.Y}, TGPPointF {1000, ACenter.Y}, AColor);
    DrawDashedLine(AGraphics, TGPPointF {ACenter.X, -1000}, TGPPointF {ACenter.X, 1000}, AColor);
}

void TRkGDIPlusDrawing::DrawRectangle(TGPGraphics *AGraphics, const TGPRectF &ARect, const TGPPen &APen)
{
    if (AGraphics) AGraphics->DrawRectangle(APen, ARect);
}

void TRkGDIPlusDrawing::DrawEllispe(TGPGraphics *AGraphics, const TGPRectF &ARect, const TGPPen &APen)
{
    if (AGraphics) AGraphics->DrawEllipse(APen, ARect);
}

void TRkGDIPlusDrawing::DrawRectangle_Dashed(
    TGPGraphics *AGraphics, const TGPRectF &ARect, float AWidth, TGPColor AColor)
{
    DrawRectangle(AGraphics, ARect, CreateDashPen(AColor, AWidth, 4 * AWidth, 2 * AWidth));
}

void TRkGDIPlusDrawing::DrawRectangle_Dashed_Hair(TGPGraphics *AGraphics, const TGPRectF &ARect, TGPColor AColor)
{
    DrawRectangle(AGraphics, ARect, DashedHairPen(AColor));
}

void TRkGDIPlusDrawing::DrawEllispe_Dashed_Hair(TGPGraphics *AGraphics, const TGPRectF &ARect, TGPColor AColor)
{
    DrawEllispe(AGraphics, ARect, DashedHairPen(AColor));
}

void TRkGDIPlusDrawing::FillRect_DeviceUnit(TGPGraphics *AGraphics, const TGPRectF &ADeviceRect, TGPColor AColor)
{
    if (!AGraphics) return;
    // The saved state must be taken before the changes below, so that Restore brings back the
    // smoothing, transform, page scale and page unit together.
    const TGPGraphicsState State = AGraphics->Save();
    AGraphics->SetSmoothingMode(SmoothingModeNone);
    // Both the world transform and the page settings must be neutral before the rectangle's
    // numbers can mean device pixels; resetting the transform alone would leave the page scale and
    // unit in force.
    AGraphics->ResetTransform();
    AGraphics->SetPageScale(1);
    AGraphics->SetPageUnit(UnitPixel);
    AGraphics->FillRectangle(TGPBrush(AColor), ADeviceRect);
    AGraphics->Restore(State);
}

void TRkGDIPlusDrawing::FillRect_WorldUnit(TGPGraphics *AGraphics, const TGPRectF &AWorldRect, TGPColor AColor)
{
    if (!AGraphics) return;
    // The conversion needs the graphics' current transforms, so it has to happen before
    // FillRect_DeviceUnit resets them. The argument is evaluated before the call, which ensures
    // this.
    FillRect_DeviceUnit(AGraphics, TRkGDIPlusTransform::WorldToDevice_Rect_GP(AGraphics, AWorldRect), AColor);
}

void TRkGDIPlusDrawing::DrawGrid(TGPGraphics *AGraphics, const TGPRectF &ARect, float ASmallGridSize,
    int32_t ASmallGridsPerLargeGrid, bool bSemiTransparent)
{
    // A step of zero would never reach the far edge and the loops would not end. Written as a
    // negation, the test also rejects NaN.
    if (!AGraphics || !(ASmallGridSize > 0)) return;
    // At least 1, to avoid dividing by zero below; with 1, every line is dark.
    const float PerLarge = float(std::max(ASmallGridsPerLargeGrid, 1));
    TGPColor Dark = 0xFF808080u, Light = 0xFFE0E0E0u;
    if (bSemiTransparent) {
        Dark = GPColor_WithAlpha(Dark, 64);
        Light = GPColor_WithAlpha(Light, 64);
    }
    const TGPPen DarkPen(Dark, 0.001f), LightPen(Light, 0.001f);
    const TGPGraphicsState State = AGraphics->Save();
    AGraphics->SetSmoothingMode(SmoothingModeNone);
    for (int32_t i = 0;; ++i) {
        // Computed from the index instead of adding up steps, so rounding errors don't accumulate
        // across a wide grid.
        const float X = ARect.GetLeft() + i * ASmallGridSize;
        // The tolerance keeps a line that belongs on the right edge from being drawn when rounding
        // puts it just short of that edge.
        if (!Float_IsLess(X, ARect.GetRight(), 0.01f)) break;
        // With a step of 5 and 4 small cells per large one, the line at offset 20 gives 20 / 5 / 4
        // = 1 and is dark, while offset 15 gives 0.75 and is light.
        const bool bDark = Float_IsInteger((X - ARect.GetLeft()) / ASmallGridSize / PerLarge, 0.01f);
        AGraphics->DrawLine(
            bDark ? DarkPen : LightPen, TGPPointF {X, ARect.GetTop()}, TGPPointF {X, ARect.GetBottom()});
    }
    // The horizontal lines come second and therefore lie over the vertical ones at the crossings,
    // even a light line over a dark one.
    for (int32_t i = 0;; ++i) {
        const float Y = ARect.GetTop() + i * ASmallGridSize;
        if (!Float_IsLess(Y, ARect.GetBottom(), 0.01f)) break;
        const bool bDark = Float_IsInteger((Y - ARect.GetTop()) / ASmallGridSize / PerLarge, 0.01f);
        AGraphics->DrawLine(
            bDark ? DarkPen : LightPen, TGPPointF {ARect.GetLeft(), Y}, TGPPointF {ARect.GetRight(), Y});
    }
    AGraphics->Restore(State);
}
