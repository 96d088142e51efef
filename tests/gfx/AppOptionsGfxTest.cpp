/*
 * Draws page backgrounds from a tiny two-colour picture and measures part names, checking pixels
 * and widths against values worked out by hand. The background fixture saves its picture to a
 * temporary folder and points the page options at it; each test changes those options and then has
 * the bitmap drawn anew. The part-name test sets the font of its text role, makes a graphics
 * current and compares the reported width with one measured directly on that same graphics.
 */
#include "MyUtils.GDIPlus.Font.h"
#include "MyUtils.GDIPlus.Text.h"
#include "Nbx4.Basic.AppOptionsGfx.h"
#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.Basic.FontInfo.h"
#include "Nbx4.Basic.Globals.h"

#include "Nbx4TestGlobals.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace AppOptionsGfxTest_cpp {

namespace {

// A page background made from a 4 x 2 picture: red left half, blue right half.
class PageBkGndImageTest : public Nbx4GlobalsTest
{
protected:
    void SetUp() override
    {
        Nbx4GlobalsTest::SetUp();
        ASSERT_TRUE(FDir.isValid());
        QImage Picture(4, 2, QImage::Format_ARGB32);
        for (int Y = 0; Y < 2; ++Y)
            for (int X = 0; X < 4; ++X) Picture.setPixel(X, Y, X < 2 ? 0xFFFF0000 : 0xFF0000FF);
        // A name outside ASCII: the path must survive being stored in BkGndImageFile, or no
        // picture is found.
        FFile = FDir.filePath(QStringLiteral(u"背景.png"));
        ASSERT_TRUE(Picture.save(FFile));
        FPage.SetToDefault();
        FPage.BkImage.bEnableBkGndImage = true;
        CharArray_SetText(FPage.BkImage.BkGndImageFile, FFile);
    }

    // Draws into a fresh bitmap, so a null result means that CreatePageBkGndImage put nothing
    // there, not that an older picture was cleared.
    TGPBitmap Make(int32_t AWidth, int32_t AHeight)
    {
        TGPBitmap B;
        CreatePageBkGndImage(AWidth, AHeight, FPage, B);
        return B;
    }

    // QTemporaryDir deletes the folder when the fixture is destroyed, so the picture file lasts
    // exactly as long as one test.
    QTemporaryDir FDir;
    QString FFile;
    TrecNbx4ApplicationOptions_Page FPage;
};

// Colours are 0xAARRGGBB; None is a fully transparent pixel, which is what the page shows beside
// the picture.
constexpr TGPColor Red = 0xFFFF0000, Blue = 0xFF0000FF, None = 0;

TEST_F(PageBkGndImageTest, NoPictureWhenOffMissingOrInTheMultiColourMode)
{
    // The unchanged options must give a picture first; otherwise the null results below would
    // prove nothing. Each setting is put back before the next one is tried, so only one cause is
    // at work at a time.
    EXPECT_FALSE(Make(10, 10).IsNull());
    EXPECT_TRUE(Make(0, 10).IsNull());
    EXPECT_TRUE(Make(10, -1).IsNull());

    FPage.BkImage.bEnableBkGndImage = false;
    EXPECT_TRUE(Make(10, 10).IsNull());
    FPage.BkImage.bEnableBkGndImage = true;

    Nbx4Globals().RuntimeOptions.bHighlightedMode = true;
    EXPECT_TRUE(Make(10, 10).IsNull());
    Nbx4Globals().RuntimeOptions.bHighlightedMode = false;

    CharArray_SetText(FPage.BkImage.BkGndImageFile, FDir.filePath(QStringLiteral("missing.png")));
    EXPECT_TRUE(Make(10, 10).IsNull());
}

TEST_F(PageBkGndImageTest, PicturePlacedUnscaled)
{
    struct TCase
    {
        TPageBkGndBmpDrawPos Pos;
        int32_t RedX, RedY; // where the picture's left-top pixel lands on a 10 x 7 page
    };
    // The free space is 10 - 4 = 6 across and 7 - 2 = 5 down. Middle positions take half of it: 3
    // across, and 2.5 cut to 2 down.
    const TCase Cases[] = {{bbdtLefTop, 0, 0}, {bbdtLefBottom, 0, 5}, {bbdtRightTop, 6, 0}, {bbdtRightBottom, 6, 5},
        {bbdtLeftMiddle, 0, 2}, {bbdtRightMiddle, 6, 2}, {bbdtTopMiddle, 3, 0}, {bbdtBottomMiddle, 3, 5},
        {bbdtCenter, 3, 2}};
    for (const TCase &C : Cases) {
        FPage.BkImage.BkGndImageDrawPos = C.Pos;
        const TGPBitmap B = Make(10, 7);
        ASSERT_FALSE(B.IsNull());
        EXPECT_EQ(B.GetWidth(), 10);
        EXPECT_EQ(B.GetHeight(), 7);
        EXPECT_EQ(B.GetPixel(C.RedX, C.RedY), Red) << C.Pos;
        // The opposite corner of the picture, its last blue pixel, shows that it kept its size of
        // 4 x 2. The two checks after it look one pixel past the right and lower edges; where that
        // falls off the page, as at x = 10 for the right-hand positions, GetPixel has to give 0.
        EXPECT_EQ(B.GetPixel(C.RedX + 3, C.RedY + 1), Blue) << C.Pos;
        EXPECT_EQ(B.GetPixel(C.RedX + 4, C.RedY), None) << C.Pos;
        EXPECT_EQ(B.GetPixel(C.RedX, C.RedY + 2), None) << C.Pos;
    }
}

TEST_F(PageBkGndImageTest, PictureStretchedOrTiled)
{
    FPage.BkImage.BkGndImageDrawPos = bbdtStretch;
    // The colours meet at x = 20. The samples at 15 and 25 keep clear of that edge, where scaling
    // may blend them.
    TGPBitmap B = Make(40, 20);
    EXPECT_EQ(B.GetPixel(0, 0), Red);
    EXPECT_EQ(B.GetPixel(15, 19), Red);
    EXPECT_EQ(B.GetPixel(25, 10), Blue);
    EXPECT_EQ(B.GetPixel(39, 19), Blue);

    // 10 x 5 pixels take 3 columns and 3 rows of the 4 x 2 picture.
    FPage.BkImage.BkGndImageDrawPos = bbdtTitle;
    B = Make(10, 5);
    // Tiles start at x = 0, 4 and 8 and at y = 0, 2 and 4, so row 4 belongs to the third, cut-off
    // row of tiles. Each tile is red in its first two columns and blue in the next two.
    for (int32_t X : {0, 4, 8}) EXPECT_EQ(B.GetPixel(X, 4), Red) << X;
    for (int32_t X : {2, 7}) EXPECT_EQ(B.GetPixel(X, 0), Blue) << X;
}

TEST_F(PageBkGndImageTest, TransparencyAndTransparentColour)
{
    FPage.BkImage.BkGndImageDrawPos = bbdtLefTop;
    FPage.BkImage.Transparency = 0.5f; // alpha 127.5, rounded half to even
    TGPBitmap B = Make(8, 4);
    // bUseTransparency is not set here, so this relies on SetToDefault leaving it on.
    EXPECT_EQ(B.GetPixel(0, 0), 0x80FF0000u);

    FPage.BkImage.bUseTransparency = false;
    FPage.BkImage.bUseTransparentColor = true;
    FPage.BkImage.TransparentColor = 0x00FF0000; // blue, as 0x00BBGGRR
    B = Make(8, 4);
    // Red surviving proves that the byte order was converted: read as 0xAARRGGBB, the same number
    // would mean red and remove this half instead.
    EXPECT_EQ(B.GetPixel(0, 0), Red);
    EXPECT_EQ(qAlpha(B.GetPixel(3, 0)), 0);
}

TEST_F(PageBkGndImageTest, TransparentAreasOfThePictureStayTransparent)
{
    QImage Picture(4, 2, QImage::Format_ARGB32);
    Picture.fill(Qt::transparent);
    Picture.setPixel(0, 0, 0xFFFF0000);
    Picture.setPixel(1, 0, 0x800000FF);
    // Overwrites the picture from SetUp under the same path, so the page options need no new file
    // name.
    ASSERT_TRUE(Picture.save(FFile));
    FPage.BkImage.BkGndImageDrawPos = bbdtLefTop;
    FPage.BkImage.bUseTransparency = true;
    // A factor of 1 must leave the picture's own alpha alone: 0x80 stays 0x80 and 0 stays 0.
    FPage.BkImage.Transparency = 1.0f;
    const TGPBitmap B = Make(8, 4);
    EXPECT_EQ(B.GetPixel(0, 0), Red);
    EXPECT_EQ(B.GetPixel(1, 0), 0x800000FFu);
    EXPECT_EQ(GPColor_GetA(B.GetPixel(3, 1)), 0); // not opaque black
}

// ---- Part names ---------------------------------------------------------------------------

class PartNameInfoTest : public Nbx4GlobalsTest
{
};

TEST_F(PartNameInfoTest, TheWidestTrimmedLineInThePartNameFont)
{
    SetFontInfoOfUsage(fuPartName, QStringLiteral("DejaVu Sans"), FontStyleRegular, 3.2f);
    IGPGraphics G = std::make_shared<TGPGraphics>();
    // GetPartNameInfo is handed no graphics. The guard makes G the current one and sets it to
    // millimetres, the unit of the font, before Wide is measured on it.
    TNbx4CurrGraphicsGuard Guard(G, true);
    const IGPFont Font
        = TRkGDIPlusFont::CreateFont(QStringLiteral("DejaVu Sans"), FontStyleRegular, UnitMillimeter, 3.2f);
    const float Wide = TRkGDIPlusText::GetStringWidth(G.get(), QStringLiteral("Soprano II"), Font);
    // Without this, a font that measures nothing would let the width comparison pass as 0 = 0.
    ASSERT_GT(Wide, 0.0f);

    TrecNbx4ApplicationOptions O;
    CharArray_SetText(O.System.PartNameList, QStringLiteral("Alto\r\n\r\n   Soprano II   \r\nB\r\n"));
    QStringList List;
    float Width = -1.0f;
    GetPartNameInfo(O, List, Width);
    // Empty lines are dropped but the kept lines retain their blanks; only the measuring trims
    // them, so the width is that of "Soprano II" alone.
    EXPECT_EQ(List, QStringList({QStringLiteral("Alto"), QStringLiteral("   Soprano II   "), QStringLiteral("B")}));
    EXPECT_FLOAT_EQ(Width, Wide);

    // A line of blanks counts as empty. List and Width still hold the earlier results, so the call
    // must reset both.
    CharArray_SetText(O.System.PartNameList, QStringLiteral("\r\n  \r\n"));
    GetPartNameInfo(O, List, Width);
    EXPECT_TRUE(List.isEmpty());
    EXPECT_EQ(Width, 0.0f);
}

} // namespace

} // namespace AppOptionsGfxTest_cpp
