// Picture files of the export: each format reads back as itself with the picture's pixels (exact
// for the lossless ones, GIF's palette included), only PNG keeps transparency, and a failed write
// keeps the earlier file.

#include "MyUtils.ImageFile.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ImageFileTest_cpp {

namespace {
// A white picture with a black square, a grey and a red one, and an empty transparent corner.
QImage Sample()
{
    QImage AImage(40, 30, QImage::Format_ARGB32);
    AImage.fill(Qt::white);
    for (int Y = 10; Y < 20; ++Y)
        for (int X = 0; X < 10; ++X) {
            AImage.setPixel(X, Y, qRgb(0, 0, 0));
            AImage.setPixel(X + 10, Y, qRgb(128, 128, 128));
            AImage.setPixel(X + 20, Y, qRgb(255, 0, 0));
        }
    AImage.setPixel(39, 0, qRgba(0, 0, 0, 0));
    return AImage;
}
} // namespace

TEST(ImageFileTest, EveryFormatReadsBackAsItself)
{
    const QImage AImage = Sample();
    const std::pair<const char *, const char *> cFormats[]
        = {{"png", "png"}, {"gif", "gif"}, {"bmp", "bmp"}, {"tif", "tiff"}, {"jpg", "jpeg"}};
    for (const auto &[AFormat, AReaderFormat] : cFormats) {
        QByteArray AData;
        QString AError;
        ASSERT_TRUE(TRkMyUtilsImageFile::Encode(AImage, QString::fromLatin1(AFormat), AData, AError)) << AFormat;
        QImage ARead;
        ASSERT_TRUE(ARead.loadFromData(AData, AReaderFormat)) << AFormat;
        EXPECT_EQ(ARead.size(), AImage.size()) << AFormat;
        // Only PNG keeps the transparent pixel; the others show it opaque.
        EXPECT_EQ(qAlpha(ARead.pixel(39, 0)) == 0, QByteArray(AFormat) == "png") << AFormat;
        if (QByteArray(AFormat) == "jpg") continue; // lossy
        for (const QPoint &P : {QPoint(5, 15), QPoint(15, 15), QPoint(25, 15), QPoint(35, 5)})
            EXPECT_EQ(ARead.pixel(P) | 0xFF000000u, AImage.pixel(P)) << AFormat << " at " << P.x();
    }
    QByteArray AData;
    QString AError;
    EXPECT_FALSE(TRkMyUtilsImageFile::Encode(AImage, QStringLiteral("xyz"), AData, AError));
    EXPECT_FALSE(AError.isEmpty());
}

TEST(ImageFileTest, AFailedWriteKeepsTheEarlierFile)
{
    QTemporaryDir ADir;
    const QString AName = ADir.filePath(QStringLiteral("页.png"));
    QString AError;
    ASSERT_TRUE(TRkMyUtilsImageFile::SaveToFile(Sample(), AName, QStringLiteral("png"), AError));
    EXPECT_FALSE(TRkMyUtilsImageFile::SaveToFile(QImage(), AName, QStringLiteral("gif"), AError));
    EXPECT_FALSE(AError.isEmpty());
    EXPECT_EQ(QImage(AName).size(), QSize(40, 30));
    EXPECT_FALSE(TRkMyUtilsImageFile::SaveToFile(
        Sample(), ADir.filePath(QStringLiteral("无/页.png")), QStringLiteral("png"), AError));
}

} // namespace ImageFileTest_cpp
