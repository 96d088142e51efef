/*
 * Converts lengths between units and colours between ARGB, window-library, hexadecimal and HSL
 * forms, and paints a shaded rectangle. The HSL arithmetic is all integer, so a round trip can
 * shift a channel slightly. The gradient fill ties the two directions together: it takes a colour
 * to HSL, moves only the luminance, and converts back for each end.
 */
#include "MyUtils.GDIPlus.Common.h"

#include <QRegularExpression>

#include <algorithm>

float TRkGDIPlusCommon::MillimeterToPoint(float AMillimeter)
{
    return AMillimeter / 25.4f * 72.0f;
}

float TRkGDIPlusCommon::PointToMillimeter(float APoint)
{
    return APoint / 72.0f * 25.4f;
}

float TRkGDIPlusCommon::GetUnitConverRatio(TGPUnit AOldUnit, TGPUnit ANewUnit, float ADpi)
{
    // Only pairs with pixels depend on ADpi, which must not be zero when pixels are the old unit.
    // At 96 dpi a pixel is 0.75 points.
    switch (AOldUnit) {
    case UnitPixel:
        if (ANewUnit == UnitPoint) return 72.0f / ADpi;
        if (ANewUnit == UnitMillimeter) return 25.4f / ADpi;
        break;
    case UnitPoint:
        if (ANewUnit == UnitPixel) return ADpi / 72.0f;
        if (ANewUnit == UnitMillimeter) return 0.35277778f;
        break;
    case UnitMillimeter:
        if (ANewUnit == UnitPixel) return ADpi / 25.4f;
        if (ANewUnit == UnitPoint) return 2.8346457f;
        break;
    default:
        break;
    }
    return 1.0f;
}

uint32_t TRkGDIPlusCommon::GPColorToVCLColor(TGPColor AColor)
{
    // Red moves to the lowest byte here, while ARGB keeps it above green and blue: 0xFFFF0000
    // becomes 0x000000FF.
    return uint32_t(GPColor_GetR(AColor)) + uint32_t(GPColor_GetG(AColor)) * 256u
        + uint32_t(GPColor_GetB(AColor)) * 65536u;
}

TGPColor TRkGDIPlusCommon::VCLColorToGPColor(uint32_t AColor)
{
    // The top byte of the input is ignored and the result is always opaque.
    return GPColor_Make(0xFF, uint8_t(AColor), uint8_t(AColor >> 8), uint8_t(AColor >> 16));
}

QString TRkGDIPlusCommon::GPColorToHexStr(TGPColor AColor, bool bWithAlpha, bool bWithPrefix)
{
    if (bWithAlpha) return QString::asprintf(bWithPrefix ? "ARGB=$%.8X" : "%.8X", AColor);
    return QString::asprintf(bWithPrefix ? "RGB=$%.6X" : "%.6X", AColor & 0x00FFFFFFu);
}

TGPColor TRkGDIPlusCommon::HexStrToGPColor(const QString &AText)
{
    constexpr TGPColor Black = 0xFF000000u;
    // Read like a Pascal "$" literal: leading blanks skipped, hexadecimal digits only, 32 bits.
    const QString Digits = QString(AText).remove(QRegularExpression(QStringLiteral("^\\s+")));
    if (Digits.isEmpty()) return Black;
    uint32_t Value = 0;
    for (QChar C : Digits) {
        const char16_t U = C.unicode();
        uint32_t Digit = 0;
        if (U >= u'0' && U <= u'9')
            Digit = U - u'0';
        else if (U >= u'a' && U <= u'f')
            Digit = U - u'a' + 10;
        else if (U >= u'A' && U <= u'F')
            Digit = U - u'A' + 10;
        else
            return Black;
        // Checked before multiplying, since another digit would push the value beyond 32 bits.
        // Leading zeros don't count towards that limit.
        if (Value > 0x0FFFFFFFu) return Black;
        Value = Value * 16u + Digit;
    }
    // "FF0000" gives 0xFFFF0000. So does "00FF0000", because only the value is tested, not the
    // number of digits; an alpha of zero therefore can't be expressed.
    return Value < 0x1000000u ? (Value | 0xFF000000u) : Value;
}

QString TRkGDIPlusCommon::GPColorToHSLStr(TGPColor AColor)
{
    int32_t H = 0, S = 0, L = 0;
    RGB2HSL(GPColor_GetR(AColor), GPColor_GetG(AColor), GPColor_GetB(AColor), H, S, L);
    return QString::asprintf("HSL=%.3d,%.3d,%.3d", H, S, L);
}

void TRkGDIPlusCommon::RGB2HSL(int32_t AR, int32_t AG, int32_t AB, int32_t &AH, int32_t &AS, int32_t &AL)
{
    const int32_t Max = std::max({AR, AG, AB});
    const int32_t Min = std::min({AR, AG, AB});
    // Pure red has Max 255 and Min 0, so L is (61200 + 255) / 510 = 120.
    AL = ((Max + Min) * 240 + 255) / 510;
    // Greys must leave here, because the hue formula divides by Delta and black would also make
    // the saturation divisor zero.
    if (Max == Min) {
        AS = 0;
        AH = 160; // the hue of greys
        return;
    }
    const int32_t Delta = Max - Min;
    if (AL <= 120)
        AS = (Delta * 240 + (Max + Min) / 2) / (Max + Min);
    else
        AS = (Delta * 240 + (510 - Max - Min) / 2) / (510 - Max - Min);
    // Weighted distance of a channel from the maximum: 0 for the largest channel, 40 for the
    // smallest. The sectors are centred on red 0, green 80 and blue 160.
    auto D = [&](int32_t C) { return ((Max - C) * 40 + Delta / 2) / Delta; };
    if (AR == Max)
        AH = D(AB) - D(AG);
    else if (AG == Max)
        AH = 80 + D(AR) - D(AB);
    else
        AH = 160 + D(AG) - D(AR);
    // Magenta (255, 0, 255) counts as red-dominant and gives 0 - 40 = -40, which wraps to 200.
    if (AH < 0) AH += 240;
    if (AH > 240) AH -= 240;
}

void TRkGDIPlusCommon::HSL2RGB(int32_t AH, int32_t AS, int32_t AL, int32_t &AR, int32_t &AG, int32_t &AB)
{
    // Without saturation the hue is irrelevant. This division truncates: luminance 120 gives 127.
    if (AS == 0) {
        AR = AG = AB = AL * 255 / 240;
        return;
    }
    // Q is the highest and P the lowest channel level on the 0..240 scale. For H 0, S 240, L 120
    // they are 240 and 0, and the three lookups below return 240, 0 and 0, which is pure red.
    const int32_t Q = AL <= 120 ? (AL * (240 + AS) + 120) / 240 : AL + AS - (AL * AS + 120) / 240;
    const int32_t P = 2 * AL - Q;
    AR = (HUE2RGB(P, Q, AH + 80) * 255 + 120) / 240;
    AG = (HUE2RGB(P, Q, AH) * 255 + 120) / 240;
    AB = (HUE2RGB(P, Q, AH - 80) * 255 + 120) / 240;
}

int32_t TRkGDIPlusCommon::HUE2RGB(int32_t AP, int32_t AQ, int32_t AHue)
{
    // One wrap is enough, as a hue of 0..240 arrives shifted by at most 80 either way.
    if (AHue < 0) AHue += 240;
    if (AHue > 240) AHue -= 240;
    // Over the hue circle a channel rises from P to Q in 40 steps, holds Q until 120, falls back
    // by 160 and stays at P.
    if (AHue < 40) return AP + ((AQ - AP) * AHue + 20) / 40;
    if (AHue < 120) return AQ;
    if (AHue < 160) return AP + ((AQ - AP) * (160 - AHue) + 20) / 40;
    return AP;
}

void TRkGDIPlusCommon::FillRectWithGradient(TGPGraphics *AGraphics, const TGPRectF &ARect, TGPColor AColor)
{
    if (!AGraphics) return;
    int32_t H = 0, S = 0, L = 0;
    RGB2HSL(GPColor_GetR(AColor), GPColor_GetG(AColor), GPColor_GetB(AColor), H, S, L);
    // The luminance is clamped, so near white the lighter end saturates: L 235 gives 240 at the
    // top and 215 at the bottom.
    auto Shade = [&](int32_t ADelta) {
        int32_t R = 0, G = 0, B = 0;
        HSL2RGB(H, S, std::clamp(L + ADelta, 0, 240), R, G, B);
        return GPColor_Make(
            0xFF, uint8_t(std::clamp(R, 0, 255)), uint8_t(std::clamp(G, 0, 255)), uint8_t(std::clamp(B, 0, 255)));
    };
    const TGPBrush Brush = TGPBrush::LinearGradient(ARect, Shade(10), Shade(-20), LinearGradientModeVertical);
    AGraphics->FillRectangle(Brush, ARect);
}
