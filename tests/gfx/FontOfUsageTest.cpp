// The opened font of each text role follows the document fonts; its text paths are laid out on
// the current graphics.

#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.Basic.FontOfUsage.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4TestGlobals.h"

#include <gtest/gtest.h>

namespace FontOfUsageTest_cpp {

namespace {

const QString DejaVu = QStringLiteral("DejaVu Sans");

class FontOfUsageTest : public Nbx4GlobalsTest
{
};

TEST_F(FontOfUsageTest, FontsFollowTheDocumentFonts)
{
    EXPECT_FLOAT_EQ(GetFontSizeOfUsage(fuLyric), 3.2f);
    // Compares the family asked for, not the one opened, since a default family that is not
    // installed is replaced by another.
    EXPECT_EQ(GetFontInfoPtrOfUsage(fuLyric)->FamilyName_Init, Nbx4Globals().DefaultFontInfos[fuLyric].FamilyName);

    SetFontInfoOfUsage(fuLyric, DejaVu, FontStyleBold, 4.0f);
    const IGPFont Font = GetFontOfUsage(fuLyric);
    ASSERT_TRUE(Font);
    EXPECT_EQ(Font->GetName(), DejaVu);
    EXPECT_EQ(Font->GetStyle(), FontStyleBold);
    EXPECT_EQ(Font->GetUnit(), UnitMillimeter);
    // Changes the size alone; the checks below show that the family stays and that the opened font
    // follows the new size.
    SetFontSizeOfUsage(fuLyric, 5.0f);
    EXPECT_FLOAT_EQ(GetFontSizeOfUsage(fuLyric), 5.0f);

    IGPFont Same;
    IGPFontFamily Family;
    GetFontAndFamilyOfUsage(fuLyric, Same, Family);
    ASSERT_TRUE(Family);
    EXPECT_EQ(Family->GetFamilyName(), DejaVu);
    // Compares the handles, so both calls must give the same family object and not merely the same
    // name.
    EXPECT_EQ(GetFontFamilyOfUsage(fuLyric), Family);

    const TrecNbx4CachedFontInfoItem *Slot = GetFontInfoPtrOfUsage(fuLyric);
    ASSERT_TRUE(Slot);
    EXPECT_TRUE(Slot->Check());
    // DejaVu Sans has 2048 design units to the em, so one unit is the 5 mm size divided by 2048.
    EXPECT_FLOAT_EQ(Slot->FontSizePerDesignUnit, 5.0f / 2048);

    // 3.5 mm is 9.92 points, rounded to 10 for the window library.
    SetFontInfoOfUsage(fuText, DejaVu, FontStyleItalic, 3.5f);
    const std::optional<QFont> Q = CreateGDIFontOfUsage(fuText);
    ASSERT_TRUE(Q.has_value());
    // 3.5 x 72 / 25.4 = 9.92; QFont takes whole points here.
    EXPECT_EQ(Q->pointSize(), 10);
    EXPECT_TRUE(Q->italic());
}

TEST_F(FontOfUsageTest, TextPathsOnTheCurrentGraphics)
{
    SetFontInfoOfUsage(fuText, DejaVu, FontStyleRegular, 5.0f);
    TGPGraphicsPath Path;
    // No current graphics: nothing is laid out.
    TGPRectF Box = MusicFont_GetCachedTextPath_AtLT(fuText, QStringLiteral("Do"), TGPPointF {10, 20}, Path);
    // The call must return an empty box rather than fail when there is nothing to measure on.
    EXPECT_TRUE(Box.Equals(TGPRectF {}));

    auto G = std::make_shared<TGPGraphics>();
    // From here on the same call has a graphics in millimetres to lay the text out on.
    TNbx4CurrGraphicsGuard Guard(G, true);
    Box = MusicFont_GetCachedTextPath_AtLT(fuText, QStringLiteral("Do"), TGPPointF {10, 20}, Path);
    // AtLT puts the left-top corner of the returned box exactly on the given point.
    EXPECT_FLOAT_EQ(Box.X, 10);
    EXPECT_FLOAT_EQ(Box.Y, 20);
    EXPECT_GT(Box.Width, 0);
    EXPECT_FALSE(Path.GetBounds().IsEmptyArea());

    // The path kept in the cache and one built afresh must agree, or text would shift depending on
    // which call drew it.
    const TGPRectF Same
        = MusicFont_GetTextPath_AtPos_NoCached(fuText, QStringLiteral("Do"), TGPPointF {10, 20}, rpLeftTop, Path, true);
    EXPECT_TRUE(Same.Equals(Box));
    // Scaling by 2 doubles the width of the box; the tolerance allows for float rounding.
    const TGPRectF Double = MusicFont_GetTextPath_AtPos_Scale(
        fuText, QStringLiteral("Do"), TGPPointF {10, 20}, rpLeftTop, 2.0f, 2.0f, Path);
    EXPECT_NEAR(Double.Width, 2 * Box.Width, 1e-4f);
    const TGPRectF Right
        = MusicFont_GetCachedTextPath_AtPos(fuText, QStringLiteral("Do"), TGPPointF {10, 20}, rpRightTop, Path);
    // With rpRightTop the point is the right-top corner, so the text ends at x = 10 and extends to
    // its left.
    EXPECT_NEAR(Right.GetRight(), 10, 1e-4f);
}

} // namespace

} // namespace FontOfUsageTest_cpp
