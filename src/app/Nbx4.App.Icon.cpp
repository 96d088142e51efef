/*
 * Renders one SVG resource at a fixed list of pixel sizes and collects the pictures into a single
 * QIcon. A size that yields a null image is skipped, so a missing picture gives an empty icon.
 */
#include "Nbx4.App.Icon.h"

#include "Nbx4.Resources.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

const std::vector<int> &Nbx4ProgramIconSizes()
{
    static const std::vector<int> ASizes = {16, 22, 24, 32, 48, 64, 128, 256};
    return ASizes;
}

QImage Nbx4ProgramIconImage(int ASize)
{
    Nbx4_InitResources();
    QSvgRenderer ARenderer(QStringLiteral(":/NumbrixIcon"));
    if (!ARenderer.isValid() || ASize <= 0) return QImage();
    QImage AImage(ASize, ASize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so they are cleared before the picture is painted over
    // them.
    AImage.fill(Qt::transparent);
    QPainter APainter(&AImage);
    APainter.setRenderHint(QPainter::Antialiasing);
    ARenderer.render(&APainter, QRectF(0, 0, ASize, ASize));
    return AImage;
}

QIcon Nbx4ProgramIcon()
{
    QIcon AIcon;
    for (const int ASize : Nbx4ProgramIconSizes())
        if (const QImage AImage = Nbx4ProgramIconImage(ASize); !AImage.isNull())
            AIcon.addPixmap(QPixmap::fromImage(AImage));
    return AIcon;
}
