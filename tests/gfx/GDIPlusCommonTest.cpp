// Unit ratios, colour conversions and the world/device transform helpers.

#include "MyUtils.GDIPlus.Common.h"
#include "MyUtils.GDIPlus.Transform.h"

#include "GfxTestSupport.h"

#include <gtest/gtest.h>

namespace GDIPlusCommonTest_cpp {

TEST(GDIPlusCommon, UnitRatios)
{
    struct TCase
    {
        TGPUnit From, To;
        float Dpi, Ratio;
    };
    // A length in From times the ratio gives the length in To. Dpi matters only where pixels take
    // part: a point is 25.4 / 72 = 0.3528 mm on any device, but 300 / 72 pixels at 300 dpi. Equal
    // units give 1, and so does the inch pair, which is not converted.
    const TCase Cases[] = {
        {UnitMillimeter, UnitMillimeter, 96, 1},
        {UnitPixel, UnitMillimeter, 96, 25.4f / 96},
        {UnitPixel, UnitPoint, 96, 72.0f / 96},
        {UnitPoint, UnitPixel, 300, 300.0f / 72},
        {UnitPoint, UnitMillimeter, 96, 0.35277778f},
        {UnitMillimeter, UnitPixel, 300, 300 / 25.4f},
        {UnitMillimeter, UnitPoint, 96, 2.8346457f},
        {UnitInch, UnitMillimeter, 96, 1},
        {UnitPixel, UnitPixel, 96, 1},
    };
    for (const TCase &C : Cases)
        EXPECT_FLOAT_EQ(TRkGDIPlusCommon::GetUnitConverRatio(C.From, C.To, C.Dpi), C.Ratio)
            << int(C.From) << "->" << int(C.To);
    EXPECT_FLOAT_EQ(TRkGDIPlusCommon::MillimeterToPoint(25.4f), 72);
    EXPECT_FLOAT_EQ(TRkGDIPlusCommon::PointToMillimeter(72), 25.4f);
}

TEST(GDIPlusCommon, WindowLibraryColours)
{
    // Window colours are 0x00BBGGRR and have no alpha. Going there drops the 0x80 and coming back
    // gives 0xFF, so a round trip loses transparency.
    EXPECT_EQ(TRkGDIPlusCommon::GPColorToVCLColor(0x80112233u), 0x332211u);
    EXPECT_EQ(TRkGDIPlusCommon::VCLColorToGPColor(0x332211u), 0xFF112233u);
}

TEST(GDIPlusCommon, HexTexts)
{
    // The first flag includes the alpha, the second the prefix. Digits come out in upper case and
    // padded to 8 or 6 places, so blue 1 without alpha is "000001".
    EXPECT_EQ(TRkGDIPlusCommon::GPColorToHexStr(0x80FF0a00u, true, true), QStringLiteral("ARGB=$80FF0A00"));
    EXPECT_EQ(TRkGDIPlusCommon::GPColorToHexStr(0x80FF0a00u, true, false), QStringLiteral("80FF0A00"));
    EXPECT_EQ(TRkGDIPlusCommon::GPColorToHexStr(0x80FF0a00u, false, true), QStringLiteral("RGB=$FF0A00"));
    EXPECT_EQ(TRkGDIPlusCommon::GPColorToHexStr(0x80000001u, false, false), QStringLiteral("000001"));

    struct TCase
    {
        const char *Text;
        TGPColor Color;
    };
    // Text that does not parse counts as 0 and so becomes opaque black by the same alpha rule.
    // "1000000" is the smallest value that keeps its own alpha, here 0x01. The "$" that
    // GPColorToHexStr writes is not accepted back.
    const TCase Cases[] = {
        {"00FF00", 0xFF00FF00u}, {"80FF0000", 0x80FF0000u}, {"ff", 0xFF0000FFu},
        {"00000000", 0xFF000000u}, // below 0x1000000: alpha added
        {"1000000", 0x01000000u}, {"xyz", 0xFF000000u}, {"", 0xFF000000u}, {"$FF", 0xFF000000u},
        {"123456789", 0xFF000000u}, // more than 32 bits
    };
    for (const TCase &C : Cases)
        EXPECT_EQ(TRkGDIPlusCommon::HexStrToGPColor(QString::fromLatin1(C.Text)), C.Color) << C.Text;
}

TEST(GDIPlusCommon, HueSaturationLuminance)
{
    struct TCase
    {
        int R, G, B, H, S, L;
    };
    // All three results run on a scale of 240: red is hue 0, green 80 and blue 160. Orange,
    // halfway from red to yellow at 40, is 20. Greys have no hue and report 160, the same as blue,
    // so only saturation 0 tells them apart.
    const TCase Cases[] = {
        {128, 128, 128, 160, 0, 120},
        {255, 0, 0, 0, 240, 120},
        {0, 255, 0, 80, 240, 120},
        {0, 0, 255, 160, 240, 120},
        {255, 255, 255, 160, 0, 240},
        {0, 0, 0, 160, 0, 0},
        {255, 128, 0, 20, 240, 120},
    };
    for (const TCase &C : Cases) {
        // Starts from -1, which no case expects, so a result that is never written shows up.
        int32_t H = -1, S = -1, L = -1;
        TRkGDIPlusCommon::RGB2HSL(C.R, C.G, C.B, H, S, L);
        EXPECT_EQ(H, C.H) << C.R << "," << C.G << "," << C.B;
        EXPECT_EQ(S, C.S) << C.R << "," << C.G << "," << C.B;
        EXPECT_EQ(L, C.L) << C.R << "," << C.G << "," << C.B;
    }
    int32_t R = 0, G = 0, B = 0;
    TRkGDIPlusCommon::HSL2RGB(160, 0, 120, R, G, B); // greys do not round-trip exactly
    // 120 x 255 / 240 = 127.5 is cut to 127, while RGB2HSL gives luminance 120 for 128.
    EXPECT_EQ(R, 127);
    EXPECT_EQ(G, 127);
    EXPECT_EQ(B, 127);
    TRkGDIPlusCommon::HSL2RGB(0, 240, 120, R, G, B);
    EXPECT_EQ(R, 255);
    EXPECT_EQ(G, 0);
    EXPECT_EQ(B, 0);
    // Full saturation at luminance 60 makes the strongest channel 120 of 240. That is 127.5 again,
    // but the coloured path rounds it up to 128.
    TRkGDIPlusCommon::HSL2RGB(80, 240, 60, R, G, B);
    EXPECT_EQ(R, 0);
    EXPECT_EQ(G, 128);
    EXPECT_EQ(B, 0);
    // -200 + 240 = 40, the end of the rising part, where the result reaches the second argument.
    EXPECT_EQ(TRkGDIPlusCommon::HUE2RGB(0, 240, -200), 240); // hue wraps into 0..240
    EXPECT_EQ(TRkGDIPlusCommon::GPColorToHSLStr(0xFF808080u), QStringLiteral("HSL=160,000,120"));
}

TEST(GDIPlusCommon, GradientFillIsLighterAtTheTop)
{
    TMMPicture Picture(10, 10);
    TRkGDIPlusCommon::FillRectWithGradient(Picture.Graphics.get(), TGPRectF {0, 0, 10, 10}, 0xFF4080C0u);
    Picture.Finish();
    // Samples close to the upper and lower edges. Both are compared with the grey value of the
    // base colour, so the fill must run from lighter than it to darker than it.
    const QRgb Top = Picture.Image.pixel(50, 1), Bottom = Picture.Image.pixel(50, 98);
    EXPECT_EQ(qAlpha(Top), 255);
    EXPECT_GT(qGray(Top), qGray(0xFF4080C0u));
    EXPECT_LT(qGray(Bottom), qGray(0xFF4080C0u));
}

TEST(GDIPlusTransform, WorldAndDeviceConvertBothWays)
{
    // 254 dpi is exactly 10 pixels per millimetre, which keeps the expected numbers round.
    TGPGraphics G(254, 254);
    TRkGDIPlusTransform::SetPageTransform(&G, UnitMillimeter, 2);
    TRkGDIPlusTransform::SetWorldTransform(&G, 1.5f, 1.5f, 10, 20);
    float SX = 0, SY = 0, OX = 0, OY = 0;
    TRkGDIPlusTransform::GetWorldTransformInfo(&G, SX, SY, OX, OY);
    EXPECT_FLOAT_EQ(SX, 1.5f);
    EXPECT_FLOAT_EQ(OX, 10);
    EXPECT_FLOAT_EQ(OY, 20);
    // Page point = 1.5 x (p + offset); device = page x 2 x 10 pixels per millimetre.
    const TGPPointF D = TRkGDIPlusTransform::WorldToDevice_Point(&G, TGPPointF {1, 2});
    // The offset is added before scaling: (1 + 10) x 1.5 x 20 = 330. Scaling first would give (1.5
    // + 10) x 20 = 230.
    EXPECT_NEAR(D.X, 1.5 * 11 * 20, 1e-3);
    EXPECT_NEAR(D.Y, 1.5 * 22 * 20, 1e-3);
    const TGPPointF W = TRkGDIPlusTransform::DeviceToWorld_Point(&G, D);
    EXPECT_NEAR(W.X, 1, 1e-5);
    EXPECT_NEAR(W.Y, 2, 1e-5);
    // The same chain as the graphics draws with.
    const QPointF Drawn = G.GetWorldToDevice().map(QPointF(1, 2));
    EXPECT_NEAR(Drawn.x(), D.X, 1e-3);

    const TGPRectF R = TRkGDIPlusTransform::WorldToDevice_Rect_GP(&G, TGPRectF {0, 0, 1, 1});
    // Sizes take the scale but not the offset: 1 x 1.5 x 20 = 30 pixels.
    EXPECT_NEAR(R.Width, 30, 1e-4);
    ExpectRectNear(TRkGDIPlusTransform::DeviceToWorld_Rect(&G, R), TGPRectF {0, 0, 1, 1}, 1e-5f);
    // Whole pixels: the left edge at 10.01 x 30 = 300.3 becomes 300 and the width of 1.03 x 30 =
    // 30.9 becomes 31.
    EXPECT_EQ(TRkGDIPlusTransform::WorldToDevice_Rect_VCL(&G, TGPRectF {0.01f, 0, 1.03f, 1}), QRect(300, 600, 31, 30));
    EXPECT_NEAR(TRkGDIPlusTransform::WorldToDevice_Height(&G, 2), 60, 1e-4);
    EXPECT_NEAR(TRkGDIPlusTransform::DeviceToWorld_Width(&G, 30), 1, 1e-5);
    const TGPSizeF S = TRkGDIPlusTransform::DeviceToWorld_Size(&G, TGPSizeF {30, 60});
    EXPECT_NEAR(S.Height, 2, 1e-5);
}

TEST(GDIPlusTransform, ScalingAboutAPoint)
{
    // Distances from the fixed point are scaled: x = 10 + 1 x 2 = 12 and y = 10 + 2 x 3 = 16. A
    // rectangle also has its size multiplied, to 2 x 3.
    const TGPMatrix M = TRkGDIPlusTransform::GetMatrix_ScaleAt(TGPPointF {10, 10}, 2, 3);
    const TGPPointF P = M.TransformPoint(TGPPointF {11, 12});
    EXPECT_FLOAT_EQ(P.X, 12);
    EXPECT_FLOAT_EQ(P.Y, 16);
    EXPECT_TRUE(TRkGDIPlusTransform::Rect_ScaleAt(TGPRectF {11, 12, 1, 1}, TGPPointF {10, 10}, 2, 3)
                    .Equals(TGPRectF {12, 16, 2, 3}));
}

} // namespace GDIPlusCommonTest_cpp
