// glyph-sheet: draws every glyph of the core music font large, with its code point under it, into a PNG,
// after a few specimen lines of numbered notation set from the font. A tool for looking at the font.
// Usage: glyph-sheet [output.png]

#include "CoreFontTable.h"
#include "Nbx4.Resources.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

const double SheetWidth = 3200.0;
const double Scale = 0.3; // pixels per design unit in the glyph grid
const double CellTop = 900.0; // design units above the baseline shown in a cell
const double CellBottom = 260; // and below it

struct Glyph
{
    char16_t Code;
    quint32 Index;
    std::optional<CoreFontRow> Row;
};

std::optional<CoreFontRow> RowOf(char16_t code)
{
    for (const CoreFontRow &row : CoreFontTable)
        if (row.Unicode == code) return row;
    return std::nullopt;
}

class Sheet
{
public:
    explicit Sheet(const QRawFont &font)
        : FFont(font)
    {
    }

    QPainterPath Path(char16_t code) const
    {
        const QList<quint32> indexes = FFont.glyphIndexesForString(QString(QChar(code)));
        return indexes.isEmpty() ? QPainterPath() : FFont.pathForGlyph(indexes.first());
    }

    // Draws the glyph with its design point (0, 0) at the pen, one design unit = k pixels.
    void Draw(QPainter &p, char16_t code, QPointF pen, double k) const
    {
        QTransform t;
        t.translate(pen.x(), pen.y());
        t.scale(k, k);
        p.fillPath(t.map(Path(code)), Qt::black);
    }

    // Draws a glyph scaled so that its black box (design units, Y upward) has the given size in pixels, with
    // its reference point on the pen; as the music font fits glyphs.
    void DrawFitted(QPainter &p, char16_t code, QRectF box, QPointF ref, QSizeF size, QPointF pen) const
    {
        QTransform t;
        t.translate(pen.x(), pen.y());
        t.scale(size.width() / box.width(), size.height() / box.height());
        t.translate(-ref.x(), ref.y());
        p.fillPath(t.map(Path(code)), Qt::black);
    }

    // A numbered note as the score draws it: digit height h pixels and width 0.8 h; dots from the circle
    // glyph, underlines as rectangles; the accidental in the natural's box, 1.2 h high, right edge 0.1 w
    // left of the digit and centred 0.8 h above the baseline.
    void Note(QPainter &p, int face, int digit, int octave, int underlines, char16_t accidental, QPointF origin,
        double h) const
    {
        const double w = 0.8 * h;
        DrawFitted(
            p, char16_t(0x30 + face * 9 + digit), QRectF(0, 500, 400, 500), QPointF(200, 0), QSizeF(w, h), origin);
        if (accidental) {
            const double ah = 1.2 * h, aw = 0.35 * ah;
            DrawFitted(p, accidental, QRectF(0, 500, 200, 593), QPointF(200, 204), QSizeF(aw, ah),
                origin + QPointF(-0.6 * w, -0.8 * h));
        }
        const double dot = 0.25 * h;
        auto disc = [&](double cy) {
            DrawFitted(
                p, 0x00B5, QRectF(0, 500, 125, 125), QPointF(62.5, 437.5), QSizeF(dot, dot), QPointF(origin.x(), cy));
        };
        for (int i = 0; i < octave; ++i) disc(origin.y() - h * (1.3 + 0.33 * i));
        for (int i = 0; i < underlines; ++i) {
            const double lw = 0.8 * w, lh = 0.07 * h, cy = origin.y() + h * (0.25 + 0.2 * i);
            p.fillRect(QRectF(origin.x() - lw / 2, cy - lh / 2, lw, lh), Qt::black);
        }
        const double low = underlines ? (underlines - 1) * 0.2 + 0.25 + 0.3 : 0.27;
        for (int i = 0; i < -octave; ++i) disc(origin.y() + h * (low + 0.33 * i));
    }

    QImage Render() const
    {
        std::vector<Glyph> glyphs;
        auto scan = [&](char16_t first, char16_t last) {
            for (char32_t c = first; c <= last; ++c) {
                const QList<quint32> idx = FFont.glyphIndexesForString(QString(QChar(char16_t(c))));
                if (!idx.isEmpty() && idx.first() != 0)
                    glyphs.push_back({char16_t(c), idx.first(), RowOf(char16_t(c))});
            }
        };
        scan(0x0020, 0x00FF);
        scan(0xF000, 0xF7FF);

        // Lay the grid out first to know the sheet's height.
        const double cellH = (CellTop + CellBottom) * Scale + 36;
        std::vector<QRectF> cells;
        double x = 0, y = 900;
        for (const Glyph &g : glyphs) {
            const QRectF ink = FFont.pathForGlyph(g.Index).boundingRect();
            const double w = std::max(150.0, (std::max(ink.right(), 0.0) - std::min(ink.left(), 0.0)) * Scale + 40);
            if (x + w > SheetWidth) {
                x = 0;
                y += cellH;
            }
            cells.emplace_back(x, y, w, cellH);
            x += w;
        }

        QImage image(int(SheetWidth), int(y + cellH + 10), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        QFont label(QStringLiteral("DejaVu Sans"));
        label.setPixelSize(14);
        p.setFont(label);

        Specimen(p);

        for (size_t i = 0; i < glyphs.size(); ++i) {
            const Glyph &g = glyphs[i];
            const QRectF c = cells[i];
            const QRectF ink = FFont.pathForGlyph(g.Index).boundingRect();
            const double ox = c.left() + 20 - std::min(ink.left(), 0.0) * Scale;
            const double oy = c.top() + CellTop * Scale;
            p.setPen(QColor(235, 235, 235));
            p.drawRect(c.adjusted(2, 2, -2, -2));
            p.setPen(QColor(200, 200, 200));
            p.drawLine(QPointF(c.left() + 4, oy), QPointF(c.right() - 4, oy));
            p.setPen(QColor(225, 225, 250));
            p.drawLine(QPointF(c.left() + 4, oy - 500 * Scale), QPointF(c.right() - 4, oy - 500 * Scale));
            if (g.Row) {
                const auto &bb = g.Row->BlackBox;
                p.setPen(QColor(120, 170, 255));
                p.drawRect(QRectF(ox + bb.X * Scale, oy - bb.Y * Scale, bb.Width * Scale, bb.Height * Scale));
            }
            Draw(p, g.Code, QPointF(ox, oy), Scale);
            if (g.Row) {
                p.setPen(Qt::NoPen);
                p.setBrush(Qt::red);
                p.drawEllipse(QPointF(ox + g.Row->RefPt.X * Scale, oy - g.Row->RefPt.Y * Scale), 3, 3);
                p.setBrush(Qt::NoBrush);
            }
            p.setPen(Qt::black);
            QString text = QStringLiteral("U+%1").arg(int(g.Code), 4, 16, QLatin1Char('0')).toUpper();
            if (g.Row) text += QStringLiteral("  #%1").arg(g.Row->Row);
            p.drawText(QRectF(c.left(), c.bottom() - 26, c.width(), 20), Qt::AlignCenter, text);
        }
        return image;
    }

private:
    void Specimen(QPainter &p) const
    {
        const double h = 100;
        // Face 0 in context: a line of notes with octave dots, underlines and accidentals.
        struct N
        {
            int Digit, Octave, Lines;
            char16_t Acc;
        };
        const N line[] = {{1, 0, 0, 0}, {2, 0, 1, 0}, {3, 0, 1, 0}, {4, 0, 2, 0x22}, {5, 0, 2, 0}, {6, 1, 0, 0},
            {7, -1, 1, 0x23}, {1, 2, 1, 0}, {0, 0, 0, 0}, {5, -2, 2, 0x21}, {8, 0, 1, 0}};
        double x = 80;
        for (const N &n : line) {
            Note(p, 0, n.Digit, n.Octave, n.Lines, n.Acc, QPointF(x, 190), h);
            x += 1.9 * 0.8 * h;
        }
        // The same line at about print size (a 3 mm digit at 300 dpi).
        const double small = 36;
        x = 1700;
        for (const N &n : line) {
            Note(p, 0, n.Digit, n.Octave, n.Lines, n.Acc, QPointF(x, 820), small);
            x += 1.9 * 0.8 * small;
        }
        // Every face: digits 0..7 and the drum mark.
        for (int face = 0; face < 4; ++face) {
            double fx = 80;
            for (int d = 0; d <= 8; ++d) {
                Note(p, face, d, 0, 0, 0, QPointF(fx, 400 + face * 150), h);
                fx += 1.35 * 0.8 * h;
            }
        }
        // Key 1=#F, a tempo mark and meters as the text symbols set them: one digit height = h.
        const double k = h / 500.0;
        const QPointF key(1700, 190);
        Draw(p, 0xF0A0, key, k);
        DrawFitted(p, 0x22, QRectF(0, 500, 200, 593), QPointF(200, 204), QSizeF(200 * k, 593 * k),
            key + QPointF(1100 * k + 200 * k, -500 * k));
        Draw(p, 0x006B, key + QPointF(1300 * k + 0.1 * 0.8 * h, 0), k);
        const QPointF tempo(1700, 340);
        Draw(p, 0x007E, tempo, k);
        for (int i = 0; i < 3; ++i)
            Draw(p, char16_t(0x005E + (i == 0 ? 1 : i == 1 ? 2 : 0)), tempo + QPointF((1100 + 400 * i) * k, 0), k);
        for (int i = 0; i < 6; ++i)
            DrawFitted(p, char16_t(0x54 + i + 2), QRectF(0, 500, 400, 400), QPointF(0, 500), QSizeF(0.8 * h, 0.7 * h),
                QPointF(1700 + i * 0.8 * h * 1.4, 470));
        const char16_t dyn[] = {0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x7B, 0x7C};
        double dx = 1700;
        for (char16_t c : dyn) {
            Draw(p, c, QPointF(dx, 700), k);
            dx += (FFont.pathForGlyph(FFont.glyphIndexesForString(QString(QChar(c))).first()).boundingRect().width()
                      + 150)
                * k;
        }
    }

    const QRawFont &FFont;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("glyph-sheet.png");

    Nbx4_InitResources();
    QFile file(QStringLiteral(":/CoreTTF"));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "glyph-sheet: the resource :/CoreTTF is missing\n");
        return 1;
    }
    const QRawFont font(file.readAll(), 1000, QFont::PreferNoHinting);
    if (!font.isValid()) {
        std::fprintf(stderr, "glyph-sheet: :/CoreTTF is not a font\n");
        return 1;
    }
    const QImage sheet = Sheet(font).Render();
    if (!sheet.save(output)) {
        std::fprintf(stderr, "glyph-sheet: cannot write %s\n", qPrintable(output));
        return 1;
    }
    std::printf("%s\n", qPrintable(output));
    return 0;
}
