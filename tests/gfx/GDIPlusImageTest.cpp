#include "MyUtils.GDIPlus.Image.h"

#include <QImage>

#include <gtest/gtest.h>

namespace GDIPlusImageTest_cpp {

namespace
{
// One row of pixels: opaque red, half-transparent red, transparent, opaque blue, half-transparent blue.
TGPBitmap MakeRow()
{
    QImage AImage(5, 1, QImage::Format_ARGB32);
    const QRgb APixels[] = {0xFFFF0000, 0x80FF0000, 0x00000000, 0xFF0000FF, 0x800000FF};
    for (int32_t X = 0; X < 5; X++)
        AImage.setPixel(X, 0, APixels[X]);
    return TRkGDIPlusImage::ConvertToBmp32(AImage);
}
} // namespace

TEST(GDIPlusImageTest, TransparencyScalesEveryPixelsOwnAlpha)
{
    struct TCase
    {
        float Transparency;
        bool bUseColor;
        uint8_t Alphas[5];
    };
    const TCase ACases[] = {
        {1.0f, false, {255, 128, 0, 255, 128}}, // transparent areas stay transparent
        {0.5f, false, {128, 64, 0, 128, 64}},   // 127.5 and 64.0, rounded half to even
        {0.0f, false, {0, 0, 0, 0, 0}},
        {1.0f, true, {255, 128, 0, 0, 128}}, // only the opaque blue is the transparent colour
    };
    for (const TCase &C : ACases)
    {
        TGPBitmap ABitmap = MakeRow();
        // The transparent colour is compared as opaque whatever its own alpha.
        ASSERT_TRUE(TRkGDIPlusImage::SetGpBitmapTransparency(ABitmap, C.Transparency, C.bUseColor, 0x000000FF));
        for (int32_t X = 0; X < 5; X++)
        {
            EXPECT_EQ(GPColor_GetA(ABitmap.GetPixel(X, 0)), C.Alphas[X]) << C.Transparency << " pixel " << X;
            EXPECT_EQ(ABitmap.GetPixel(X, 0) & 0xFFFFFF, MakeRow().GetPixel(X, 0) & 0xFFFFFF);
        }
    }
}

TEST(GDIPlusImageTest, OnlyNonNullArgbBitmapsAreMadeTransparent)
{
    TGPBitmap ANull;
    EXPECT_FALSE(TRkGDIPlusImage::SetGpBitmapTransparency(ANull, 0.5f, false, 0));
    TGPBitmap ARgb = MakeRow();
    ARgb.Image() = QImage(2, 2, QImage::Format_RGB32);
    EXPECT_FALSE(TRkGDIPlusImage::SetGpBitmapTransparency(ARgb, 0.5f, false, 0));

    EXPECT_TRUE(TRkGDIPlusImage::ConvertToBmp32(QImage()).IsNull());
    QImage AIndexed(3, 2, QImage::Format_Grayscale8);
    AIndexed.fill(200);
    const TGPBitmap AConverted = TRkGDIPlusImage::ConvertToBmp32(AIndexed);
    EXPECT_EQ(AConverted.ToQImage().format(), QImage::Format_ARGB32);
    EXPECT_EQ(AConverted.GetPixel(2, 1), 0xFFC8C8C8u);
}

} // namespace GDIPlusImageTest_cpp
