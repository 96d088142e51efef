#include "CoreFontTable.h"
#include "Nbx4.Resources.h"

#include <QFile>
#include <QPainterPath>
#include <QRawFont>
#include <QtEndian>
#include <gtest/gtest.h>

#include <vector>

namespace CoreFontTest_cpp {

namespace {

// At a pixel size of 1000 one pixel is one design unit. Glyphs are read by index: no shaping, no fallback.
const QRawFont &CoreFont()
{
    static const QRawFont font = [] {
        Nbx4_InitResources();
        QFile file(QStringLiteral(":/CoreTTF"));
        if (!file.open(QIODevice::ReadOnly)) return QRawFont();
        return QRawFont(file.readAll(), 1000, QFont::PreferNoHinting);
    }();
    return font;
}

quint32 GlyphOf(char16_t code)
{
    const QList<quint32> indexes = CoreFont().glyphIndexesForString(QString(QChar(code)));
    return indexes.isEmpty() ? 0 : indexes.first();
}

QPainterPath PathOf(char16_t code)
{
    return CoreFont().pathForGlyph(GlyphOf(code));
}

// Ink box with Y upward from the baseline, as the glyph table gives it.
struct InkBox
{
    double Left, Bottom, Right, Top;
};

InkBox InkOf(char16_t code)
{
    const QRectF r = PathOf(code).boundingRect();
    return {r.left(), -r.bottom(), r.right(), -r.top()};
}

int16_t ReadInt16(const QByteArray &table, int offset)
{
    return qFromBigEndian<qint16>(table.constData() + offset);
}

uint16_t ReadUInt16(const QByteArray &table, int offset)
{
    return qFromBigEndian<quint16>(table.constData() + offset);
}

void ExpectInside(char16_t code, const InkBox &cell)
{
    SCOPED_TRACE(QStringLiteral("U+%1").arg(int(code), 4, 16, QLatin1Char('0')).toStdString());
    ASSERT_NE(GlyphOf(code), 0u);
    const InkBox ink = InkOf(code);
    EXPECT_LT(ink.Left, ink.Right);
    EXPECT_GE(ink.Left, cell.Left - 1.0);
    EXPECT_LE(ink.Right, cell.Right + 1.0);
    EXPECT_GE(ink.Bottom, cell.Bottom - 1.0);
    EXPECT_LE(ink.Top, cell.Top + 1.0);
}

} // namespace

TEST(CoreFontTest, LoadsFromTheResourceUnderItsOwnFamilyName)
{
    ASSERT_TRUE(CoreFont().isValid());
    EXPECT_EQ(CoreFont().familyName(), QStringLiteral("Numbrix Core"));
}

TEST(CoreFontTest, MetricsAreOneThousandUnitsPerEmWithAscent500AndNoDescentInEveryTable)
{
    const QRawFont &font = CoreFont();
    EXPECT_DOUBLE_EQ(font.unitsPerEm(), 1000.0);
    EXPECT_DOUBLE_EQ(font.ascent(), 500.0);
    EXPECT_DOUBLE_EQ(font.descent(), 0.0);

    const QByteArray head = font.fontTable("head");
    ASSERT_GE(head.size(), 20);
    EXPECT_EQ(ReadUInt16(head, 18), 1000); // unitsPerEm

    const QByteArray hhea = font.fontTable("hhea");
    ASSERT_GE(hhea.size(), 10);
    EXPECT_EQ(ReadInt16(hhea, 4), 500); // ascender
    EXPECT_EQ(ReadInt16(hhea, 6), 0); // descender
    EXPECT_EQ(ReadInt16(hhea, 8), 0); // line gap

    const QByteArray os2 = font.fontTable("OS/2");
    ASSERT_GE(os2.size(), 78);
    EXPECT_EQ(ReadInt16(os2, 68), 500); // sTypoAscender
    EXPECT_EQ(ReadInt16(os2, 70), 0); // sTypoDescender
    EXPECT_EQ(ReadInt16(os2, 72), 0); // sTypoLineGap
    EXPECT_EQ(ReadUInt16(os2, 74), 500); // usWinAscent
    EXPECT_EQ(ReadUInt16(os2, 76), 0); // usWinDescent
}

TEST(CoreFontTest, EveryCodePointTheDrawingUsesHasAnInkedGlyph)
{
    std::vector<char16_t> codes;
    for (const CoreFontRow &row : CoreFontTable) codes.push_back(row.Unicode);
    auto addRange = [&codes](char16_t first, char16_t last) {
        for (char16_t c = first; c <= last; ++c) codes.push_back(c);
    };
    addRange(0x0021, 0x0023); // natural, sharp, flat
    addRange(0x0030, 0x0053); // four digit faces: digits 0..7 and the drum mark
    addRange(0x0054, 0x005D); // meter digits
    addRange(0x005E, 0x0067); // general digits
    addRange(0x0068, 0x006E); // key letters C D E F G A B
    addRange(0xF0A0, 0xF0A6); // key prefixes 1= .. 7=
    for (char16_t c : {0xF008, 0xF00C, 0xF00D, 0xF00E, 0xF02C, 0xF0D4}) codes.push_back(c);
    addRange(0xF700, 0xF701); // chord sharp and flat
    addRange(0xF70D, 0xF713); // chord qualities o1 .. o7
    addRange(0xF716, 0xF72A); // chord letters A .. G, Roman numerals I .. VII and i .. vii
    addRange(0xF780, 0xF7DD); // alternate character set for "!" .. "~"

    for (char16_t code : codes) {
        SCOPED_TRACE(QStringLiteral("U+%1").arg(int(code), 4, 16, QLatin1Char('0')).toStdString());
        ASSERT_NE(GlyphOf(code), 0u);
        EXPECT_FALSE(PathOf(code).isEmpty());
        EXPECT_GT(CoreFont().advancesForGlyphIndexes(QList<quint32> {GlyphOf(code)}).first().x(), 0.0);
    }
}

TEST(CoreFontTest, AlternateCharacterSetHasAnEmptySpaceWithAnAdvance)
{
    // Text drawn through the alternate set maps a space to U+F780 + 0x20 - 33.
    const quint32 glyph = GlyphOf(0xF77F);
    ASSERT_NE(glyph, 0u);
    EXPECT_TRUE(CoreFont().pathForGlyph(glyph).isEmpty());
    EXPECT_GT(CoreFont().advancesForGlyphIndexes(QList<quint32> {glyph}).first().x(), 50.0);
}

TEST(CoreFontTest, TableGlyphsFillTheirBlackBoxWithTheReferencePointOnTheOrigin)
{
    const double ascent = CoreFont().ascent();
    for (const CoreFontRow &row : CoreFontTable) {
        SCOPED_TRACE(QStringLiteral("row %1 (%2)").arg(row.Row).arg(QString::fromUtf16(row.ShortName)).toStdString());
        ASSERT_NE(GlyphOf(row.Unicode), 0u);
        // Laid out as the music font lays a glyph out: the text box's left-top at (-RefPt.X, -(ascent - RefPt.Y))
        // in a world whose Y grows downward, the baseline one ascent below the box's top.
        QPainterPath path = PathOf(row.Unicode);
        path.translate(-row.RefPt.X, -(ascent - row.RefPt.Y) + ascent);
        const QRectF got = path.boundingRect();
        const QRectF want(
            row.BlackBox.X - row.RefPt.X, row.RefPt.Y - row.BlackBox.Y, row.BlackBox.Width, row.BlackBox.Height);
        EXPECT_NEAR(got.left(), want.left(), 1.0);
        EXPECT_NEAR(got.top(), want.top(), 1.0);
        EXPECT_NEAR(got.right(), want.right(), 1.0);
        EXPECT_NEAR(got.bottom(), want.bottom(), 1.0);
    }
}

TEST(CoreFontTest, GlyphsReachedByCodePointArithmeticStayInTheirRowsBox)
{
    // Note digits of all four faces and the drum marks share row 3's cell; each digit is as tall as the cell.
    for (char16_t c = 0x0030; c <= 0x0053; ++c) {
        ExpectInside(c, {0, 0, 400, 500});
        const InkBox ink = InkOf(c);
        EXPECT_GE(ink.Top - ink.Bottom, 480.0) << "U+" << std::hex << int(c);
    }
    for (char16_t c : {0x0022, 0x0023}) ExpectInside(c, {0, -93, 200, 500}); // sharp, flat: the natural's box
    for (char16_t c = 0x0055; c <= 0x005D; ++c) ExpectInside(c, {0, 100, 400, 500}); // meter digits
    for (char16_t c = 0x005F; c <= 0x0067; ++c) ExpectInside(c, {0, 0, 400, 500}); // general digits
    for (char16_t c = 0x0069; c <= 0x006E; ++c) ExpectInside(c, {0, 0, 500, 500}); // key letters
    for (char16_t c = 0xF0A1; c <= 0xF0A6; ++c) ExpectInside(c, {0, 0, 1100, 500}); // key prefixes
}

TEST(CoreFontTest, HorizontalWaveTilesWithoutASeam)
{
    // The wave strip lays copies of Wave_Horz side by side: the band must leave the tile where it entered.
    const QPainterPath wave = PathOf(0x00B2);
    const QRectF leftEdge = wave.intersected(QPainterPath([] {
                                    QPainterPath p;
                                    p.addRect(QRectF(0.0, -1000.0, 0.5, 2000.0));
                                    return p;
                                }()))
                                .boundingRect();
    const QRectF rightEdge = wave.intersected(QPainterPath([] {
                                     QPainterPath p;
                                     p.addRect(QRectF(475.5, -1000.0, 0.5, 2000.0));
                                     return p;
                                 }()))
                                 .boundingRect();
    ASSERT_FALSE(leftEdge.isEmpty());
    ASSERT_FALSE(rightEdge.isEmpty());
    EXPECT_NEAR(leftEdge.top(), rightEdge.top(), 1.5);
    EXPECT_NEAR(leftEdge.bottom(), rightEdge.bottom(), 1.5);
}

} // namespace CoreFontTest_cpp
