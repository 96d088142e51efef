// Fonts: metrics read from the font's own tables, the substitution of Windows family names, the
// "Arial" fallback, own-glyph tests without fallback fonts, and the private font collection.

#include "MyUtils.GDIPlus.Font.h"
#include "MyUtils.GDIPlus.PrivateFontCollection.h"
#include "Nbx4.GDIPlus.FontSubstitution.h"

#include "GfxTestSupport.h"

#include <QTemporaryFile>

#include <gtest/gtest.h>

namespace GPFontTest_cpp {

// The pinned font file makes the metrics exact: the same numbers must come back as raw design
// units from the family and, scaled by size over em height, from a font of that family.
TEST(GPFontMetrics, ReadFromTheFontsOwnTables)
{
    TGPPrivateFontCollection Collection;
    const IGPFontFamily Family = LoadPinnedFamily(Collection);
    ASSERT_TRUE(Family);
    EXPECT_EQ(Family->GetFamilyName(), QStringLiteral("DejaVu Sans"));
    uint16_t Em = 0, Ascent = 0, Descent = 0, LineSpacing = 0;
    ASSERT_TRUE(TRkGDIPlusFont::GetFontMetrics(Family, FontStyleRegular, Em, Ascent, Descent, LineSpacing));
    EXPECT_EQ(Em, 2048);
    EXPECT_EQ(Ascent, 1901);
    EXPECT_EQ(Descent, 483);
    // 1901 + 483 = 2384, so this font's line spacing is just ascent plus descent, with no extra
    // gap.
    EXPECT_EQ(LineSpacing, 2384);

    // In the font's unit: u = size / em height.
    const IGPFont Font = TGPFont::Create(Family, 6.0f, FontStyleRegular, UnitMillimeter);
    float WinAscent = 0, WinDescent = 0, Spacing = 0, PerUnit = 0;
    ASSERT_TRUE(TRkGDIPlusFont::GetFontMetrics(Font, WinAscent, WinDescent, Spacing, PerUnit));
    EXPECT_FLOAT_EQ(PerUnit, 6.0f / 2048);
    // 1901 design units at 6 mm per 2048 come to about 5.57 mm; the result is in the font's own
    // unit, not in pixels or points.
    EXPECT_FLOAT_EQ(WinAscent, 1901 * 6.0f / 2048);
    EXPECT_FLOAT_EQ(TRkGDIPlusFont::GetFontMetrics_WinDescent(Font), 483 * 6.0f / 2048);
    // A null font is reported in two ways: the combined call returns false, the single-value
    // getter returns 0.
    EXPECT_FALSE(TRkGDIPlusFont::GetFontMetrics(IGPFont(), WinAscent, WinDescent, Spacing, PerUnit));
    EXPECT_EQ(TRkGDIPlusFont::GetFontMetrics_WinAscent(nullptr), 0);
}

TEST(GPFontMetrics, LineSpacingFollowsGdisRule)
{
    // Liberation Sans has Arial's metrics: em 2048, Windows ascent 1854 and descent 434, and an hhea
    // line gap of 67 that lies outside the Windows height, so GDI's line spacing is 2355.
    const IGPFontFamily Family = TGPFontFamily::Create(QStringLiteral("Liberation Sans"));
    // This family comes from the system, not from the pinned file, so a machine without it skips
    // the test instead of failing.
    if (!Family) GTEST_SKIP() << "fonts-liberation2 is not installed";
    EXPECT_EQ(Family->GetEmHeight(FontStyleRegular), 2048);
    EXPECT_EQ(Family->GetCellAscent(FontStyleRegular), 1854);
    EXPECT_EQ(Family->GetCellDescent(FontStyleRegular), 434);
    // 1854 + 434 = 2288, and the whole gap of 67 is added on top: 2288 + 67 = 2355.
    EXPECT_EQ(Family->GetLineSpacing(FontStyleRegular), 2355);
}

TEST(GPFontSubstitution, WindowsNamesMapOntoDebianFonts)
{
    struct TCase
    {
        const char16_t *WindowsName;
        const char16_t *First;
    };
    // "Arial" and "arial" are both listed because the lookup must ignore case; the Chinese and
    // English names of one family must lead to the same substitute.
    const TCase Cases[] = {
        {u"宋体", u"Noto Serif CJK SC"},
        {u"黑体", u"Noto Sans CJK SC"},
        {u"微软雅黑", u"Noto Sans CJK SC"},
        {u"Microsoft YaHei", u"Noto Sans CJK SC"},
        {u"楷体", u"LXGW WenKai"},
        {u"楷体_GB2312", u"LXGW WenKai"},
        {u"仿宋", u"LXGW WenKai"},
        {u"仿宋_GB2312", u"LXGW WenKai"},
        {u"Arial", u"Liberation Sans"},
        {u"arial", u"Liberation Sans"},
        {u"Times New Roman", u"Liberation Serif"},
        {u"Courier New", u"Liberation Mono"},
        {u"Tahoma", u"DejaVu Sans"},
    };
    for (const TCase &C : Cases) {
        const QStringList Substitutes = GPFontSubstitutes(QString::fromUtf16(C.WindowsName));
        // The assertion ends the test on an empty list, since front() must not be called on one.
        ASSERT_FALSE(Substitutes.isEmpty()) << QString::fromUtf16(C.WindowsName).toStdString();
        EXPECT_EQ(Substitutes.front(), QString::fromUtf16(C.First));
    }
    // An unknown name gives an empty list here; the fallback to "Arial" belongs to CreateFont.
    EXPECT_TRUE(GPFontSubstitutes(QStringLiteral("No Such Font")).isEmpty());
}

TEST(GPFontSubstitution, FamilyKeepsTheAskedName)
{
    const IGPFontFamily YaHei = TGPFontFamily::Create(QStringLiteral("微软雅黑"));
    if (!YaHei) GTEST_SKIP() << "fonts-noto-cjk is not installed";
    EXPECT_EQ(YaHei->GetFamilyName(), QStringLiteral("微软雅黑"));
    // The family carries two names: the one asked for, and that of the installed face that stands
    // in for it.
    EXPECT_EQ(YaHei->GetFaceFamilyName(), QStringLiteral("Noto Sans CJK SC"));
    // The same name gives the same family object while it is alive.
    EXPECT_EQ(TGPFontFamily::Create(QStringLiteral("微软雅黑")).get(), YaHei.get());
    // The em height is that of the substitute face, 1000 units here, so code must not assume 2048.
    EXPECT_EQ(YaHei->GetEmHeight(FontStyleRegular), 1000);

    const IGPFont Font = TRkGDIPlusFont::CreateFont(QStringLiteral("微软雅黑"), FontStyleBold, UnitMillimeter, 3.5f);
    EXPECT_EQ(TRkGDIPlusFont::GetFamilyNameFromFont(Font), QStringLiteral("微软雅黑"));
}

TEST(GPFontCreate, UnknownFamilyFallsBackToArial)
{
    // Creating a family directly never falls back for an unknown name: it yields null, and only
    // CreateFont turns that into "Arial".
    EXPECT_EQ(TGPFontFamily::Create(QStringLiteral("No Such Font")), nullptr);
    const IGPFont Font
        = TRkGDIPlusFont::CreateFont(QStringLiteral("No Such Font"), FontStyleBold, UnitMillimeter, 4.5f);
    ASSERT_TRUE(Font);
    EXPECT_EQ(Font->GetName(), QStringLiteral("Arial"));
    // Falling back by name changes only the family; style, unit and size stay as requested, unlike
    // the null family below, which also loses its italic style.
    EXPECT_EQ(Font->GetStyle(), FontStyleBold);
    EXPECT_EQ(Font->GetUnit(), UnitMillimeter);
    EXPECT_FLOAT_EQ(Font->GetSize(), 4.5f);
    // A font that cannot be made from a family falls back in regular style.
    const IGPFont FromNull = TRkGDIPlusFont::CreateFont(IGPFontFamily(), FontStyleItalic, UnitPoint, 9);
    ASSERT_TRUE(FromNull);
    EXPECT_EQ(FromNull->GetName(), QStringLiteral("Arial"));
    EXPECT_EQ(FromNull->GetStyle(), FontStyleRegular);
}

TEST(GPFontCreate, WindowLibraryFontsConvertBothWays)
{
    QFont Window(QStringLiteral("Arial"));
    Window.setPointSize(12);
    Window.setBold(true);
    Window.setUnderline(true);
    const IGPFont Font = TRkGDIPlusFont::CreateGDIPLusFontFromGDIFont(Window);
    ASSERT_TRUE(Font);
    EXPECT_EQ(Font->GetUnit(), UnitMillimeter);
    // A point is 1/72 inch, so 12 points are 12 / 72 * 25.4 = 4.233 mm.
    EXPECT_NEAR(Font->GetSize(), 12 / 72.0 * 25.4, 1e-5);
    EXPECT_EQ(Font->GetStyle(), FontStyleBold | FontStyleUnderline);

    // Only the family is taken over from the first font; size and style are new, so the way back
    // is tested with a size that is not a whole number of points.
    const std::optional<QFont> Back = TRkGDIPlusFont::CreateGDIFontFromGDIPlusFont(
        TGPFont::Create(Font->GetFamily(), 3.5f, FontStyleItalic, UnitMillimeter));
    ASSERT_TRUE(Back.has_value());
    EXPECT_EQ(Back->pointSize(), 10); // 9.92 points rounded
    EXPECT_TRUE(Back->italic());
    EXPECT_FALSE(TRkGDIPlusFont::CreateGDIFontFromGDIPlusFont(nullptr).has_value());
    // Of the five bits set in 0x1F only the low four, bold, italic, underline and strikeout, have
    // a counterpart; bit 0x10 is dropped.
    EXPECT_EQ(TRkGDIPlusFont::GetVCLFontStylesFromGPFontStyle(0x1F), 0x0F);
}

TEST(GPFontCodePoint, OnlyTheFontsOwnGlyphsCount)
{
    TGPPrivateFontCollection Collection;
    const IGPFont Font = TGPFont::Create(LoadPinnedFamily(Collection), 6.0f, FontStyleRegular, UnitMillimeter);
    ASSERT_TRUE(Font);
    EXPECT_TRUE(TRkGDIPlusFont::CodePointExists(Font, U'A'));
    EXPECT_FALSE(TRkGDIPlusFont::CodePointExists(Font, U' ')); // no outline
    EXPECT_FALSE(TRkGDIPlusFont::CodePointExists(Font, U'我'));
    EXPECT_FALSE(TRkGDIPlusFont::CodePointExists(nullptr, U'A'));

    // An installed Latin family draws "我" through a fallback face, yet does not own it.
    const IGPFont Arial = TRkGDIPlusFont::CreateFont(QStringLiteral("Arial"), FontStyleRegular, UnitMillimeter, 6);
    // The skip comes this late so that the pinned font checks above run everywhere; the rest needs
    // a CJK font for the fallback to draw from.
    if (!TGPFontFamily::IsInstalled(QStringLiteral("Noto Sans CJK SC"))) GTEST_SKIP() << "no CJK font installed";
    EXPECT_FALSE(TRkGDIPlusFont::CodePointExists(Arial, U'我'));
    TGPGraphicsPath Drawn;
    // The non-empty path shows that the character can be drawn, so the false result above is about
    // ownership of the glyph, not about a missing outline.
    Drawn.AddString(QStringLiteral("我"), *Arial->GetFamily(), FontStyleRegular, 6, TGPPointF {}, nullptr);
    EXPECT_FALSE(Drawn.IsEmpty());
}

TEST(GPPrivateFontCollection, LoadsFontsAndReportsFailures)
{
    TRkGDIPlusPrivateFontCollection Collection;
    EXPECT_EQ(Collection.AddResouceFile(QString::fromLatin1(PinnedFontPath)), 0);
    EXPECT_EQ(Collection.FontInfoCount(), 1);
    const TRkGDIPlusPrivateFontInfoItem Item = Collection.GetFontInfoItem(0);
    EXPECT_EQ(Item.FamilyName, QStringLiteral("DejaVu Sans"));
    ASSERT_TRUE(Item.Family);
    EXPECT_TRUE(Item.Family->IsPrivate());

    // With one font loaded only index 0 is valid; -1 and 1 are its nearest neighbours on either
    // side, and both give an empty item.
    for (int32_t Index : {-1, 1}) {
        const TRkGDIPlusPrivateFontInfoItem Empty = Collection.GetFontInfoItem(Index);
        EXPECT_TRUE(Empty.FileName.isEmpty());
        EXPECT_FALSE(Empty.Family);
    }

    QTemporaryFile NotAFont;
    ASSERT_TRUE(NotAFont.open());
    NotAFont.write("this is no font");
    // The text may still sit in the write buffer, while the collection is given only the file
    // name; without the flush it could find an empty file.
    NotAFont.flush();
    EXPECT_EQ(Collection.AddResouceFile(NotAFont.fileName()), -1);
    EXPECT_EQ(Collection.AddResouceFile(QStringLiteral("NoSuchResource")), -1);
    // Neither failed call may leave an entry behind, so the count is still that of the one good
    // font.
    EXPECT_EQ(Collection.FontInfoCount(), 1);
}

} // namespace GPFontTest_cpp
