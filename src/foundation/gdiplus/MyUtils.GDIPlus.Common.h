#pragma once
// General GDI+ helpers: length units, colour conversions (window-library colours, hexadecimal
// texts, hue-saturation-luminance on the 0..240 scale) and a gradient fill.

#include "Nbx4.GDIPlus.Graphics.h"

#include <QString>

class TRkGDIPlusCommon
{
public:
    // Lengths
    static float MillimeterToPoint(float AMillimeter);
    static float PointToMillimeter(float APoint);
    // The factor that turns a length in AOldUnit into ANewUnit at a resolution, for pixels,
    // points and millimetres; 1 for any other pair.
    static float GetUnitConverRatio(TGPUnit AOldUnit, TGPUnit ANewUnit, float ADpi);

    // Window-library colours: R + G x 256 + B x 65536 (no alpha).
    static uint32_t GPColorToVCLColor(TGPColor AColor);
    static TGPColor VCLColorToGPColor(uint32_t AColor);

    // Hexadecimal texts: "ARGB=$xxxxxxxx" / "xxxxxxxx" with alpha, "RGB=$xxxxxx" / "xxxxxx" without
    // (upper-case digits).
    static QString GPColorToHexStr(TGPColor AColor, bool bWithAlpha, bool bWithPrefix);
    // The text read as a hexadecimal number of at most eight digits; opaque black when it does not
    // read; a value below 0x1000000 gets alpha 0xFF.
    static TGPColor HexStrToGPColor(const QString &AText);
    // "HSL=hhh,sss,lll" on the 0..240 scale.
    static QString GPColorToHSLStr(TGPColor AColor);

    // Integer RGB (0..255) <-> HSL (0..240), rounding by half the divisor before each division.
    static void RGB2HSL(int32_t AR, int32_t AG, int32_t AB, int32_t &AH, int32_t &AS, int32_t &AL);
    static void HSL2RGB(int32_t AH, int32_t AS, int32_t AL, int32_t &AR, int32_t &AG, int32_t &AB);
    static int32_t HUE2RGB(int32_t AP, int32_t AQ, int32_t AHue);

    // Fills the rectangle with a vertical gradient from the colour 10 luminance steps lighter at
    // the top edge to 20 steps darker at the bottom edge (both opaque).
    static void FillRectWithGradient(TGPGraphics *AGraphics, const TGPRectF &ARect, TGPColor AColor);
};
