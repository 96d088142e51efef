/*
 * Wraps a QImage held in ARGB32 and translates between its dots per metre and the dots per inch
 * callers use.
 */
#include "Nbx4.GDIPlus.Bitmap.h"

namespace {

constexpr double MetersPerInch = 0.0254;
constexpr float DefaultDpi = 96.0f;

float DotsPerInch(int ADotsPerMeter)
{
    // QImage stores whole dots per metre, so values come back slightly changed: 96 is stored as
    // 3780 and read as 96.012.
    return ADotsPerMeter > 0 ? float(ADotsPerMeter * MetersPerInch) : DefaultDpi;
}

} // namespace

TGPBitmap::TGPBitmap(int32_t AWidth, int32_t AHeight)
    : FImage(AWidth, AHeight, QImage::Format_ARGB32)
{
    if (FImage.isNull()) return;
    // QImage leaves new pixels uninitialised.
    FImage.fill(0);
    SetResolution(DefaultDpi, DefaultDpi);
}

TGPBitmap::TGPBitmap(const QImage &AImage)
    : FImage(AImage.isNull() ? QImage() : AImage.convertToFormat(QImage::Format_ARGB32))
{
}

TGPBitmap TGPBitmap::FromFile(const QString &AFileName)
{
    const QImage Image(AFileName);
    return Image.isNull() ? TGPBitmap() : TGPBitmap(Image);
}

float TGPBitmap::GetHorizontalResolution() const
{
    return DotsPerInch(FImage.dotsPerMeterX());
}

float TGPBitmap::GetVerticalResolution() const
{
    return DotsPerInch(FImage.dotsPerMeterY());
}

void TGPBitmap::SetResolution(float ADpiX, float ADpiY)
{
    // Written as negations so that NaN is refused too; one bad value leaves both axes unchanged.
    if (FImage.isNull() || !(ADpiX > 0) || !(ADpiY > 0)) return;
    FImage.setDotsPerMeterX(qRound(ADpiX / MetersPerInch));
    FImage.setDotsPerMeterY(qRound(ADpiY / MetersPerInch));
}

TGPColor TGPBitmap::GetPixel(int32_t AX, int32_t AY) const
{
    if (!FImage.valid(AX, AY)) return 0;
    return FImage.pixel(AX, AY);
}

void TGPBitmap::SetPixel(int32_t AX, int32_t AY, TGPColor AColor)
{
    if (FImage.valid(AX, AY)) FImage.setPixel(AX, AY, AColor);
}
