// shipped-pictures: draws the two pictures the program brings with it and that its options name by
// default, the page background "BG01.png" (a warm paper with a thin double frame) and the
// signature seal "落款1.png" (a red seal with the four characters "乐谱之印" cut in white). A tool
// for making them again; the pictures are committed in resources/image.
// Usage: shipped-pictures <output folder>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <cstdio>

namespace {

// A4 proportions at 75 pixels per inch; the page view stretches it onto the page.
QImage MakeBackground()
{
    const int W = 620, H = 877;
    QImage AImage(W, H, QImage::Format_RGB32);
    QPainter P(&AImage);
    QLinearGradient AGradient(0, 0, W, H);
    AGradient.setColorAt(0.0, QColor(0xFB, 0xF6, 0xE9));
    AGradient.setColorAt(1.0, QColor(0xF3, 0xEA, 0xD3));
    P.fillRect(AImage.rect(), AGradient);
    // Paper fibres: short faint strokes, the same every time.
    QRandomGenerator ARandom(20261215);
    for (int I = 0; I < 2500; ++I) {
        const double X = ARandom.bounded(double(W)), Y = ARandom.bounded(double(H));
        const double DX = ARandom.bounded(12.0) - 6.0, DY = ARandom.bounded(4.0) - 2.0;
        P.setPen(QPen(QColor(0x9C, 0x86, 0x5A, 10 + ARandom.bounded(14)), 1.0));
        P.drawLine(QPointF(X, Y), QPointF(X + DX, Y + DY));
    }
    P.setRenderHint(QPainter::Antialiasing);
    P.setPen(QPen(QColor(0xB8, 0x9B, 0x68, 120), 2.0));
    P.drawRect(QRectF(18, 18, W - 36, H - 36));
    P.setPen(QPen(QColor(0xB8, 0x9B, 0x68, 90), 0.8));
    P.drawRect(QRectF(24, 24, W - 48, H - 48));
    return AImage;
}

QImage MakeSeal()
{
    const int S = 200;
    QImage AImage(S, S, QImage::Format_ARGB32);
    AImage.fill(Qt::transparent);
    QPainter P(&AImage);
    P.setRenderHint(QPainter::Antialiasing);
    P.setRenderHint(QPainter::TextAntialiasing);
    const QColor ARed(0xC0, 0x1E, 0x22);
    QPainterPath ASeal;
    ASeal.addRoundedRect(QRectF(8, 8, S - 16, S - 16), 10, 10);
    P.fillPath(ASeal, ARed);
    // The characters are cut out of the red: read from the right column down, then the left.
    QFont AFont(QStringLiteral("Noto Serif CJK SC"));
    AFont.setPixelSize(72);
    AFont.setWeight(QFont::Black);
    P.setFont(AFont);
    P.setCompositionMode(QPainter::CompositionMode_Clear);
    const QString AText = QStringLiteral(u"乐谱之印");
    const QRectF ACells[4] = {{100, 18, 82, 82}, {100, 100, 82, 82}, {18, 18, 82, 82}, {18, 100, 82, 82}};
    for (int I = 0; I < 4; ++I) P.drawText(ACells[I], Qt::AlignCenter, AText.mid(I, 1));
    // Worn edges: small bites taken out of the border, the same every time.
    QRandomGenerator ARandom(1215);
    P.setPen(Qt::NoPen);
    P.setBrush(Qt::black);
    for (int I = 0; I < 60; ++I) {
        const double T = ARandom.bounded(4.0);
        const double U = 8 + ARandom.bounded(double(S - 16));
        const double V = 8 + ARandom.bounded(3.0);
        const QPointF APt = T < 1 ? QPointF(U, V)
            : T < 2               ? QPointF(U, S - V)
            : T < 3               ? QPointF(V, U)
                                  : QPointF(S - V, U);
        P.drawEllipse(APt, 1.0 + ARandom.bounded(2.0), 1.0 + ARandom.bounded(2.0));
    }
    return AImage;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication AApp(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: shipped-pictures <output folder>\n");
        return 2;
    }
    const QString AFolder = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    const bool bOk = MakeBackground().save(AFolder + QStringLiteral("BG01.png"))
        && MakeSeal().save(AFolder + QStringLiteral(u"落款1.png"));
    return bOk ? 0 : 1;
}
