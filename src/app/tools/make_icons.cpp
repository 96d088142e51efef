// Draws the program's icon into the PNG files of the hicolor icon theme: <folder>/NxN/apps/numbrix.png
// for every size the program draws it in, and its picture as <folder>/scalable/apps/numbrix.svg.

#include "Nbx4.App.Icon.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication AApp(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-icons <hicolor folder>\n");
        return 2;
    }
    const QString AFolder = QString::fromLocal8Bit(argv[1]);
    for (const int ASize : Nbx4ProgramIconSizes()) {
        const QString ASubFolder = AFolder + QStringLiteral("/%1x%1/apps").arg(ASize);
        const QImage AImage = Nbx4ProgramIconImage(ASize);
        if (AImage.isNull() || !QDir().mkpath(ASubFolder)
            || !AImage.save(ASubFolder + QStringLiteral("/numbrix.png"))) {
            std::fprintf(stderr, "make-icons: cannot write the %d pixel icon\n", ASize);
            return 1;
        }
    }
    const QString AScalable = AFolder + QStringLiteral("/scalable/apps");
    QFile::remove(AScalable + QStringLiteral("/numbrix.svg"));
    if (!QDir().mkpath(AScalable)
        || !QFile::copy(QStringLiteral(":/NumbrixIcon"), AScalable + QStringLiteral("/numbrix.svg"))) {
        std::fprintf(stderr, "make-icons: cannot write the scalable icon\n");
        return 1;
    }
    return 0;
}
