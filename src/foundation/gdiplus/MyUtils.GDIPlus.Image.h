#pragma once
// Two operations on pictures: a picture as a 32-bit ARGB bitmap, and a bitmap made transparent
// (the page background picture's transparency).

#include "Nbx4.GDIPlus.Bitmap.h"

#include <QImage>

class TRkGDIPlusImage
{
public:
    // A new 32-bit ARGB bitmap of the picture's size holding the picture; null for no picture.
    static TGPBitmap ConvertToBmp32(const QImage &AImage);

    // Scales every pixel's alpha by the transparency (0..1): new alpha = Round(transparency x
    // alpha), so an opaque picture gets alpha Round(transparency x 255) and its transparent areas
    // stay transparent. With bUseTransparentColor, the pixels of exactly that colour (taken as
    // opaque) get alpha 0. False, and nothing changed, for a bitmap that is null or not 32-bit ARGB.
    static bool SetGpBitmapTransparency(
        TGPBitmap &ABitmap, float ATransparency, bool bUseTransparentColor, TGPColor ATransparentColor);
};
