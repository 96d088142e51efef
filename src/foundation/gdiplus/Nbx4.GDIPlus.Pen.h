#pragma once
// The GDI+ pen: colour, width in world units, caps, join, miter limit and dash pattern. Defaults are
// GDI+'s, not Qt's: flat caps, miter joins with a limit of 10, solid line.
//
// A width of zero or less is the hair pen, the thinnest line the device draws (one device pixel);
// its dash pattern counts in device pixels. Any other pen counts its dash pattern in units of its
// width, as GDI+ does.

#include "Nbx4.GDIPlus.Types.h"

#include <QPen>

#include <vector>

enum TGPLineCap : uint8_t
{
    LineCapFlat,
    LineCapSquare,
    LineCapRound,
    LineCapTriangle
};
enum TGPLineJoin : uint8_t
{
    LineJoinMiter,
    LineJoinBevel,
    LineJoinRound,
    LineJoinMiterClipped
};
enum TGPDashStyle : uint8_t
{
    DashStyleSolid,
    DashStyleDash,
    DashStyleDot,
    DashStyleDashDot,
    DashStyleDashDotDot,
    DashStyleCustom
};

class TGPPen
{
public:
    explicit TGPPen(TGPColor AColor = 0xFF000000u, float AWidth = 1.0f)
        : FColor(AColor)
        , FWidth(AWidth)
    {
    }

    // Colour and width
    TGPColor GetColor() const { return FColor; }
    void SetColor(TGPColor AColor) { FColor = AColor; }
    float GetWidth() const { return FWidth; }
    void SetWidth(float AWidth) { FWidth = AWidth; }
    bool IsHair() const { return FWidth <= 0; }

    // Caps (one cap for both ends and the dashes) and joins
    TGPLineCap GetLineCap() const { return FLineCap; }
    void SetLineCap(TGPLineCap ACap) { FLineCap = ACap; }
    TGPLineJoin GetLineJoin() const { return FLineJoin; }
    void SetLineJoin(TGPLineJoin AJoin) { FLineJoin = AJoin; }
    float GetMiterLimit() const { return FMiterLimit; }
    void SetMiterLimit(float ALimit) { FMiterLimit = ALimit; }

    // Dashes. A custom pattern alternates dash and gap lengths; entries that are not positive are
    // raised to a tiny length, since a dash or gap of zero has no meaning.
    TGPDashStyle GetDashStyle() const { return FDashStyle; }
    void SetDashStyle(TGPDashStyle AStyle) { FDashStyle = AStyle; }
    const std::vector<float> &GetDashPattern() const { return FDashPattern; }
    void SetDashPattern(const std::vector<float> &APattern);
    float GetDashOffset() const { return FDashOffset; }
    void SetDashOffset(float AOffset) { FDashOffset = AOffset; }
    // The dash pattern of the style as multiples of the width; empty for a solid line.
    std::vector<float> GetEffectiveDashPattern() const;

    // The Qt pen for a stroke whose width on the device is ADeviceWidth pixels. Pens narrower than
    // one device pixel (hair pens included) become one-pixel cosmetic pens, as GDI+ draws them;
    // their dashes keep the length they would have had on the device.
    QPen ToQPen(double ADeviceWidth) const;
    // The Qt pen in world units, for outlining (QPainterPathStroker).
    QPen ToQPenWorld() const;

private:
    TGPColor FColor;
    float FWidth;
    TGPLineCap FLineCap = LineCapFlat;
    TGPLineJoin FLineJoin = LineJoinMiter;
    float FMiterLimit = 10.0f;
    TGPDashStyle FDashStyle = DashStyleSolid;
    std::vector<float> FDashPattern;
    float FDashOffset = 0;
};
