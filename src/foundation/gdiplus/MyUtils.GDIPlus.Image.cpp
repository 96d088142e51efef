/*
 * Turns images into 32-bit ARGB bitmaps and rewrites the alpha of such bitmaps in place, the
 * conversion supplying the format the alpha pass insists on.
 */
#include "MyUtils.GDIPlus.Image.h"

#include <algorithm>
#include <cmath>

TGPBitmap TRkGDIPlusImage::ConvertToBmp32(const QImage &AImage)
{
    return AImage.isNull() ? TGPBitmap() : TGPBitmap(AImage.convertToFormat(QImage::Format_ARGB32));
}

bool TRkGDIPlusImage::SetGpBitmapTransparency(
    TGPBitmap &ABitmap, float ATransparency, bool bUseTransparentColor, TGPColor ATransparentColor)
{
    QImage &AImage = ABitmap.Image();
    if (AImage.isNull() || AImage.format() != QImage::Format_ARGB32) return false;
    // Despite its name this is an opacity factor: 1 keeps each alpha, 0 clears it.
    const double ACoef = std::clamp(double(ATransparency), 0.0, 1.0);
    const TGPColor AOpaqueTransparentColor = GPColor_WithAlpha(ATransparentColor, 255);
    for (int32_t Y = 0; Y < AImage.height(); Y++)
    {
        auto *ALine = reinterpret_cast<TGPColor *>(AImage.scanLine(Y));
        for (int32_t X = 0; X < AImage.width(); X++)
        {
            const TGPColor APixel = ALine[X];
            // The colour key is compared with alpha 255, so only fully opaque pixels can match it.
            const uint8_t AAlpha = (bUseTransparentColor && APixel == AOpaqueTransparentColor)
                ? 0
                : uint8_t(std::nearbyint(ACoef * GPColor_GetA(APixel)));
            ALine[X] = GPColor_WithAlpha(APixel, AAlpha);
        }
    }
    return true;
}
