// The colour box: "Auto" first with the colour it stands for, then the listed colours; colours are
// found by red, green and blue only, a colour not listed selects nothing, and reading back gives an
// opaque colour or the automatic one.

#include "Nbx4.ColorBox.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace ColorBoxTest_cpp {

namespace {

constexpr TGPColor AutoForeground = 0xFF102030u;

} // namespace

TEST(ColorBoxTest, ListsAutoThenTheStandardAndExtendedColoursWithSwatches)
{
    TNbx4ColorBox ABox(AutoForeground);
    ASSERT_EQ(ABox.count(), 21);
    EXPECT_EQ(ABox.itemText(0), u"Auto"_qs);
    EXPECT_EQ(ABox.itemText(1), u"Black"_qs);
    EXPECT_EQ(ABox.itemText(16), u"White"_qs);
    EXPECT_EQ(ABox.itemText(17), u"Money Green"_qs);
    EXPECT_EQ(ABox.itemText(20), u"Medium Gray"_qs);
    for (int32_t I = 0; I < ABox.count(); ++I)
        EXPECT_FALSE(ABox.itemIcon(I).isNull()) << I;
    // The Auto swatch shows the colour it carries.
    const QImage ASwatch = ABox.itemIcon(0).pixmap(16, 12).toImage();
    EXPECT_EQ(ASwatch.pixel(8, 6) & 0xFFFFFFu, AutoForeground & 0xFFFFFFu);
    EXPECT_TRUE(ABox.IsAutoColor());
    EXPECT_EQ(ABox.SelectedColor(), AutoForeground);
    EXPECT_EQ(ABox.SelectedColorOrZero(), 0u);
}

TEST(ColorBoxTest, SelectsByRGBAndReadsBackOpaque)
{
    TNbx4ColorBox ABox(AutoForeground);
    QSignalSpy ASpy(&ABox, &QComboBox::currentIndexChanged);
    struct Row
    {
        TGPColor Color;
        bool bAuto;
        int32_t Index;
        TGPColor ReadBack;
    };
    const Row Rows[] = {
        {0xFFFF0000u, false, 10, 0xFFFF0000u}, // red
        {0x80FF0000u, false, 10, 0xFFFF0000u}, // half-transparent red: found by RGB, read back opaque
        {0x00A6CAF0u, false, 18, 0xFFA6CAF0u}, // sky blue without alpha
        {0xFFA0A0A4u, false, 20, 0xFFA0A0A4u}, // medium gray, the last listed colour
        {0xFF000000u, false, 1, 0xFF000000u},  // black is a listed colour, not "Auto"
        {0xFFFF0000u, true, 0, AutoForeground}, // auto wins over the colour
        {0xFF123456u, false, -1, AutoForeground}, // not listed: nothing selected, reads as Auto
        {AutoForeground, false, -1, AutoForeground}, // the Auto colour is not looked up in "Auto"
    };
    for (const Row &R : Rows) {
        EXPECT_EQ(ABox.SetColorValue(R.Color, R.bAuto), R.Index >= 0) << std::hex << R.Color;
        EXPECT_EQ(ABox.currentIndex(), R.Index) << std::hex << R.Color;
        EXPECT_EQ(ABox.SelectedColor(), R.ReadBack) << std::hex << R.Color;
        EXPECT_EQ(ABox.IsAutoColor(), R.Index <= 0);
    }
    // Filling is silent; a user's choice is not.
    EXPECT_EQ(ASpy.count(), 0);
    ABox.setCurrentIndex(13);
    EXPECT_EQ(ASpy.count(), 1);
    EXPECT_EQ(ABox.SelectedColorOrZero(), 0xFF0000FFu);
    // The last listed colour picked after a colour of its own was shown: the listed one, not the
    // box's own entry after it.
    ABox.ShowColor(0xFF123456u);
    ASSERT_EQ(ABox.count(), 22);
    EXPECT_EQ(ABox.SelectedColorOrZero(), 0xFF123456u);
    ABox.setCurrentIndex(20);
    EXPECT_EQ(ABox.currentText(), u"Medium Gray"_qs);
    EXPECT_EQ(ABox.SelectedColorOrZero(), 0xFFA0A0A4u);
}

TEST(ColorBoxTest, TheAutoColourFollowsTheOptions)
{
    TNbx4ColorBox ABox(AutoForeground);
    ABox.SetAutoColor(0xFF00FF00u);
    EXPECT_EQ(ABox.SelectedColor(), 0xFF00FF00u);
    EXPECT_EQ(ABox.itemIcon(0).pixmap(16, 12).toImage().pixel(8, 6) & 0xFFFFFFu, 0x00FF00u);
}

} // namespace ColorBoxTest_cpp
