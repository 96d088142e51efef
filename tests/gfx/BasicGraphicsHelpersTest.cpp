// Opened fonts of the text roles, symbol-transform matrices, graphics prepared for millimetres and
// hit tests with a device-pixel tolerance.

#include "Nbx4.Basic.CachedFontInfo.h"
#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.Basic.GraphicsHelpers.h"
#include "Nbx4TestGlobals.h"

#include "GfxTestSupport.h"

#include <gtest/gtest.h>

namespace BasicGraphicsHelpersTest_cpp {

namespace {

void ExpectPoint(const TGPPointF &A, float AX, float AY)
{
    EXPECT_NEAR(A.X, AX, 1e-5f);
    EXPECT_NEAR(A.Y, AY, 1e-5f);
}

TEST(SymbolTransformMatrix, ShearThenScaleThenRotate)
{
    TrecNbx4SymbolTransform T;
    EXPECT_TRUE(SymbolTransform_GetMatrix(T).IsIdentity());

    // Scale, then a quarter turn clockwise on a Y-down page.
    T = TrecNbx4SymbolTransform {2.0f, 1.0f, 90.0f, false};
    ExpectPoint(SymbolTransform_GetMatrix(T).TransformPoint(TGPPointF {1, 0}), 0, 2);

    // Italic leans a point above the baseline to the right before it is scaled.
    T = TrecNbx4SymbolTransform {2.0f, 1.0f, 0.0f, true};
    ExpectPoint(SymbolTransform_GetMatrix(T).TransformPoint(TGPPointF {0, -1}), 0.4f, -1);

    // A mirrored stored transform negates the horizontal scale.
    TrecNbx4SymbolTransform2 T2;
    T2.Initialize(true, false, rt180, 0.0f, 1.5f, 1.0f);
    ExpectPoint(SymbolTransform2_GetMatrix(T2).TransformPoint(TGPPointF {1, 1}), 1.5f, -1);
    T2.SetToDefault();
    EXPECT_TRUE(SymbolTransform2_GetMatrix(T2).IsIdentity());
}

class GraphicsHelpersTest : public Nbx4GlobalsTest
{
};

TEST_F(GraphicsHelpersTest, PrepareForMillimetres)
{
    TGPGraphics G;
    G.SetPageUnit(UnitPixel);
    G.TranslateTransform(3.0f, 4.0f);
    PrepareGraphics_MM(G, 2.0f);
    EXPECT_EQ(G.GetPageUnit(), UnitMillimeter);
    EXPECT_FLOAT_EQ(G.GetPageScale(), 2.0f);
    EXPECT_TRUE(G.GetTransform().IsIdentity());
    EXPECT_EQ(G.GetSmoothingMode(), SmoothingModeAntiAlias);
    EXPECT_EQ(G.GetTextRenderingHint(), TextRenderingHintAntiAlias);
}

TEST_F(GraphicsHelpersTest, HitTestWithTwoDevicePixels)
{
    const TGPRectF Rect {10, 10, 5, 5};
    // Without a current graphics there is no tolerance.
    EXPECT_TRUE(PtInRect_DeviceTolerance(Rect, TGPPointF {15, 15}));
    EXPECT_FALSE(PtInRect_DeviceTolerance(Rect, TGPPointF {15.3f, 12}));

    // At 96 dpi two pixels are 0.53 mm.
    auto G = std::make_shared<TGPGraphics>(96.0f, 96.0f);
    TNbx4CurrGraphicsGuard Guard(G, true);
    EXPECT_TRUE(PtInRect_DeviceTolerance(Rect, TGPPointF {15.5f, 12}));
    EXPECT_FALSE(PtInRect_DeviceTolerance(Rect, TGPPointF {15.6f, 12}));
    EXPECT_TRUE(PtInRect_DeviceTolerance(Rect, TGPPointF {9.5f, 9.5f}));
}

TEST_F(GraphicsHelpersTest, OpenedFontSlot)
{
    TGPPrivateFontCollection Collection;
    const IGPFontFamily Family = LoadPinnedFamily(Collection);
    ASSERT_TRUE(Family);
    const IGPFont Font = TGPFont::Create(Family, 6.0f, FontStyleBold, UnitMillimeter);

    TrecNbx4CachedFontInfoItem Slot;
    EXPECT_FALSE(Slot.IsAssigned());
    Slot.Initialize(Font, QStringLiteral("dejavu sans"));
    ASSERT_TRUE(Slot.IsAssigned());
    EXPECT_EQ(Slot.FamilyName, QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(Slot.Check()); // the same family, whatever the case
    EXPECT_FLOAT_EQ(Slot.FontSizePerDesignUnit, 6.0f / 2048);
    EXPECT_FLOAT_EQ(Slot.GetHeight(), (1901 + 483) * 6.0f / 2048);
    Slot.FamilyName_Init = QStringLiteral("Other");
    EXPECT_FALSE(Slot.Check());
    Slot.Free();
    EXPECT_FALSE(Slot.IsAssigned());

    EXPECT_EQ(FontInfo_FromFont(Font), TrecNbx4FontInfo::Create(QStringLiteral("DejaVu Sans"), FontStyleBold, 6.0f));
    EXPECT_EQ(FontInfo_FromFont(nullptr), TrecNbx4FontInfo());
}

TEST_F(GraphicsHelpersTest, FontsOpenedFromDescriptions)
{
    if (!TGPFontFamily::IsInstalled(QStringLiteral("Arial"))) GTEST_SKIP() << "no font stands in for Arial";
    // A Windows name keeps its name on the opened font; a missing family falls back to "Arial".
    const IGPFont Font = FontInfo_CreateFont(TrecNbx4FontInfo::Create(QStringLiteral("Arial"), FontStyleItalic, 3.5f));
    ASSERT_TRUE(Font);
    EXPECT_EQ(FontInfo_FromFont(Font), TrecNbx4FontInfo::Create(QStringLiteral("Arial"), FontStyleItalic, 3.5f));
    EXPECT_EQ(Font->GetUnit(), UnitMillimeter);

    const IGPFont Missing
        = FontInfo_CreateFont(TrecNbx4FontInfo::Create(QStringLiteral("No Such Family 42"), FontStyleBold, 4.0f));
    ASSERT_TRUE(Missing);
    TrecNbx4CachedFontInfoItem Slot;
    Slot.Initialize(Missing, QStringLiteral("No Such Family 42"));
    EXPECT_EQ(Slot.FamilyName, QStringLiteral("Arial"));
    EXPECT_FALSE(Slot.Check());

    Nbx4Services_UseInstalledFontFamilies();
    EXPECT_TRUE(Nbx4Globals().Services.FontFamilyIsInstalled(QStringLiteral("Arial")));
    EXPECT_FALSE(Nbx4Globals().Services.FontFamilyIsInstalled(QStringLiteral("No Such Family 42")));
}

} // namespace

} // namespace BasicGraphicsHelpersTest_cpp
