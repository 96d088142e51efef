// The core font's extension set: every glyph the symbol palette offers is drawn, unlike every
// other, and fits the palette's button; and a sheet of the groups for looking at them.

#include "Nbx4.ExtendSymbols.h"
#include "Nbx4.Resources.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace ExtendGlyphsTest_cpp {

namespace {

// The groups whose glyphs are drawn: all twelve.
const std::set<TNbx4ExtendSymbolGroupID> DrawnGroups = {esgiGeneral1, esgiGeneral2, esgiGeneral3, esgiNote1,
    esgiNote2, esgiNumber, esgiASCII, esgiFigure, esgiFolkSong1, esgiFolkSong2, esgiStaff, esgiOther};

// Glyphs of the set that the font held before the set was drawn (the text symbols, the often-used
// table and the repeat commands draw them); they are checked whatever group they stand in.
const char16_t EarlierGlyphs[] = {0xF008, 0xF00C, 0xF00D, 0xF00E, 0xF02C, 0xF040, 0xF041, 0xF042, 0xF043, 0xF044,
    0xF045, 0xF046, 0xF047, 0xF048, 0xF049, 0xF04A, 0xF04B, 0xF05E, 0xF0D4};

// Words, which may be wider than the button: the repeat commands (D.S., D.C., Fine and their kin).
// The system bracket U+F0D4 spans a system's staves and keeps its earlier height too.
const std::set<char16_t> Words = {0xF040, 0xF041, 0xF042, 0xF043, 0xF044, 0xF045, 0xF046, 0xF047, 0xF048, 0xF049,
    0xF04A, 0xF04B, 0xF0D4};

const QRawFont &CoreFont()
{
    static const QRawFont Font = [] {
        Nbx4_InitResources();
        QFile File(QStringLiteral(":/CoreTTF"));
        if (!File.open(QIODevice::ReadOnly)) return QRawFont();
        return QRawFont(File.readAll(), 1000, QFont::PreferNoHinting);
    }();
    return Font;
}

quint32 GlyphOf(char16_t ACode)
{
    const QList<quint32> Indexes = CoreFont().glyphIndexesForString(QString(QChar(ACode)));
    return Indexes.isEmpty() ? 0 : Indexes.first();
}

QPainterPath PathOf(char16_t ACode)
{
    const quint32 Index = GlyphOf(ACode);
    return Index == 0 ? QPainterPath() : CoreFont().pathForGlyph(Index);
}

// The outline as text, for telling glyphs apart.
QString OutlineKey(const QPainterPath &APath)
{
    QString Key;
    for (int i = 0; i < APath.elementCount(); ++i) {
        const QPainterPath::Element E = APath.elementAt(i);
        Key += QStringLiteral("%1:%2,%3;").arg(int(E.type)).arg(qRound(E.x)).arg(qRound(E.y));
    }
    return Key;
}

QString CodeText(char16_t ACode)
{
    return QString::number(uint32_t(ACode), 16).toUpper();
}

std::vector<char16_t> CodesToCheck()
{
    std::set<char16_t> Codes(std::begin(EarlierGlyphs), std::end(EarlierGlyphs));
    for (TNbx4ExtendSymbolGroupID G : DrawnGroups)
        for (const TrecNbx4ExtendSymbolGroupItem &Item : ExtendSymbolGroups()[G]) Codes.insert(Item.Unicode);
    return {Codes.begin(), Codes.end()};
}

} // namespace

TEST(ExtendGlyphsTest, EachGlyphIsDrawnUnlikeEveryOtherAndFitsThePaletteButton)
{
    ASSERT_TRUE(CoreFont().isValid());
    // The palette sizes glyphs so that the digit "6" takes 40 % of its 32-pixel button's width.
    const QList<QPointF> Advance = CoreFont().advancesForGlyphIndexes(QList<quint32> {GlyphOf(u'6')});
    ASSERT_EQ(Advance.size(), 1);
    const double PixelsPerUnit = 32.0 * 0.4 / Advance.first().x();

    std::map<QString, char16_t> Seen;
    const std::vector<char16_t> Codes = CodesToCheck();
    EXPECT_EQ(Codes.size(), 908u);
    for (char16_t Code : Codes) {
        SCOPED_TRACE(CodeText(Code).toStdString());
        const QPainterPath Path = PathOf(Code);
        ASSERT_FALSE(Path.isEmpty());
        const auto [It, bNew] = Seen.emplace(OutlineKey(Path), Code);
        EXPECT_TRUE(bNew) << "same outline as " << CodeText(It->second).toStdString();
        if (Words.count(Code)) continue;
        const QRectF Ink = Path.boundingRect();
        EXPECT_LE(Ink.width() * PixelsPerUnit, 32.0 + 0.01);
        EXPECT_LE(Ink.height() * PixelsPerUnit, 32.0 + 0.01);
    }
}

// A block per group with its caption; each glyph in a cell with its code point under it (an empty
// cell for a glyph the font lacks).
TEST(ExtendGlyphsTest, GlyphSheetPerGroupIsWritten)
{
    ASSERT_TRUE(CoreFont().isValid());
    const int Columns = 16, Cell = 96, Caption = 40;
    const double K = 0.06; // pixels per design unit: 1000 units in 60 pixels
    for (int G = 0; G < ExtendSymbolGroupCount; ++G) {
        const auto Group = TNbx4ExtendSymbolGroupID(G);
        const TNbx4ExtendSymbolGroup &Items = ExtendSymbolGroups()[Group];
        const int Rows = (int(Items.size()) + Columns - 1) / Columns;
        QImage Image(Columns * Cell, Caption + Rows * Cell, QImage::Format_ARGB32);
        Image.fill(Qt::white);
        QPainter P(&Image);
        P.setRenderHint(QPainter::Antialiasing);
        QFont Font;
        Font.setPixelSize(24);
        P.setFont(Font);
        P.drawText(QRect(8, 0, Image.width(), Caption), Qt::AlignVCenter, ExtendSymbolGroupCaption(Group));
        Font.setPixelSize(11);
        P.setFont(Font);
        int Inked = 0;
        for (int i = 0; i < int(Items.size()); ++i) {
            const QRect Box((i % Columns) * Cell, Caption + (i / Columns) * Cell, Cell, Cell);
            P.setPen(QColor(210, 210, 210));
            P.drawRect(Box.adjusted(0, 0, -1, -1));
            P.setPen(Qt::black);
            P.drawText(Box.adjusted(0, 0, 0, -2), Qt::AlignHCenter | Qt::AlignBottom, CodeText(Items[i].Unicode));
            QPainterPath Path = PathOf(Items[i].Unicode);
            if (Path.isEmpty()) continue;
            ++Inked;
            const QRectF Ink = Path.boundingRect();
            QTransform T;
            T.translate(Box.center().x() - Ink.center().x() * K, Box.top() + 42 - Ink.center().y() * K);
            T.scale(K, K);
            P.fillPath(T.map(Path), Qt::black);
        }
        P.end();
        if (DrawnGroups.count(Group)) EXPECT_EQ(Inked, int(Items.size()));
        const QString File = QDir::current().absoluteFilePath(QStringLiteral("ExtendGlyphs-%1.png").arg(G + 1, 2, 10, QLatin1Char('0')));
        EXPECT_TRUE(Image.save(File));
    }
}

} // namespace ExtendGlyphsTest_cpp
