#pragma once
// The GDI+ bitmap over QImage: 32-bit ARGB pixels (not premultiplied, as GDI+'s PixelFormat32bppARGB)
// with a resolution in dots per inch. A value type; GDI+'s nil image is the null bitmap.

#include "Nbx4.GDIPlus.Types.h"

#include <QImage>
#include <QString>

class TGPBitmap
{
public:
    TGPBitmap() = default;
    // A transparent bitmap of that size at 96 dots per inch.
    TGPBitmap(int32_t AWidth, int32_t AHeight);
    explicit TGPBitmap(const QImage &AImage);
    // The picture of a file; null when it cannot be read.
    static TGPBitmap FromFile(const QString &AFileName);

    bool IsNull() const { return FImage.isNull(); }
    int32_t GetWidth() const { return FImage.width(); }
    int32_t GetHeight() const { return FImage.height(); }
    // Dots per inch; 96 for a picture that does not say.
    float GetHorizontalResolution() const;
    float GetVerticalResolution() const;
    void SetResolution(float ADpiX, float ADpiY);

    // Pixels; outside the bitmap GetPixel gives 0 and SetPixel does nothing.
    TGPColor GetPixel(int32_t AX, int32_t AY) const;
    void SetPixel(int32_t AX, int32_t AY, TGPColor AColor);

    const QImage &ToQImage() const { return FImage; }
    QImage &Image() { return FImage; }

private:
    QImage FImage;
};

using IGPBitmap = TGPBitmap;
using IGPImage = TGPBitmap;
