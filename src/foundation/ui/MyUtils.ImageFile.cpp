/*
 * Turns a picture into the bytes of a picture file in memory and then puts those bytes on disk.
 * SaveToFile chains the two halves: Encode picks giflib for gif and a Qt image writer for the
 * other known formats, and WriteFileAtomically runs only when the encoding succeeded. Failures
 * come back as false with a text in the caller's AError, and a failed encoding leaves the byte
 * array empty. No state is kept between calls.
 */
#include "MyUtils.ImageFile.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

#include <gif_lib.h>

#include <algorithm>
#include <vector>

namespace {
// giflib's output function: appends to the QByteArray kept in the file's user data.
int AppendToByteArray(GifFileType *AGif, const GifByteType *ABytes, int ACount)
{
    static_cast<QByteArray *>(AGif->UserData)->append(reinterpret_cast<const char *>(ABytes), ACount);
    // giflib compares this count with the one it asked for, so returning less would count as a
    // write error.
    return ACount;
}

QString GifErrorText(int AError)
{
    // GifErrorString gives null for a code it does not know, hence the numbered fallback.
    const char *AText = GifErrorString(AError);
    return AText ? QString::fromLatin1(AText) : QStringLiteral("GIF error %1").arg(AError);
}
} // namespace

bool TRkMyUtilsImageFile::EncodeGif(const QImage &AImage, QByteArray &AData, QString &AError)
{
    AData.clear();
    if (AImage.isNull()) {
        AError = QStringLiteral("empty picture");
        return false;
    }
    // Qt keeps the exact colours when there are no more than 256, else it dithers onto a palette.
    const QImage AIndexed
        = AImage.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8, Qt::AutoColor);
    const QList<QRgb> AColors = AIndexed.colorTable();
    // A GIF palette has a power of two of entries, at least 2.
    int ABits = 1;
    while ((1 << ABits) < AColors.size()) ++ABits;
    // The palette is padded with black up to the power of two: 5 colours give ABits 3 and 8
    // entries, the last three unused by any pixel.
    std::vector<GifColorType> APalette(size_t(1) << ABits, GifColorType {0, 0, 0});
    for (qsizetype I = 0; I < AColors.size(); ++I)
        APalette[size_t(I)] = GifColorType {
            GifByteType(qRed(AColors[I])), GifByteType(qGreen(AColors[I])), GifByteType(qBlue(AColors[I]))};

    int AErrorCode = 0;
    GifFileType *AGif = EGifOpen(&AData, &AppendToByteArray, &AErrorCode);
    if (!AGif) {
        AError = GifErrorText(AErrorCode);
        return false;
    }
    ColorMapObject *AMap = GifMakeMapObject(int(APalette.size()), APalette.data());
    bool bOk = AMap && EGifPutScreenDesc(AGif, AIndexed.width(), AIndexed.height(), ABits, 0, AMap) == GIF_OK
        && EGifPutImageDesc(AGif, 0, 0, AIndexed.width(), AIndexed.height(), false, nullptr) == GIF_OK;
    // EGifPutLine takes a writable line and masks its pixels in place, so each row is copied out
    // of the read-only scan line first.
    std::vector<GifPixelType> ALine(size_t(AIndexed.width()));
    for (int Y = 0; bOk && Y < AIndexed.height(); ++Y) {
        const uchar *ARow = AIndexed.constScanLine(Y);
        std::copy(ARow, ARow + AIndexed.width(), ALine.begin());
        bOk = EGifPutLine(AGif, ALine.data(), AIndexed.width()) == GIF_OK;
    }
    // The error has to be read here, since closing the file frees AGif.
    if (!bOk) AErrorCode = AGif->Error;
    // The screen descriptor holds its own copy of the map, so this one is still ours to free.
    GifFreeMapObject(AMap);
    int ACloseError = 0;
    // Closing writes the trailer and can itself fail; it runs after an error too, to free AGif,
    // but then the earlier error is the one kept.
    if (EGifCloseFile(AGif, &ACloseError) != GIF_OK && bOk) {
        bOk = false;
        AErrorCode = ACloseError;
    }
    if (!bOk) {
        AError = GifErrorText(AErrorCode);
        AData.clear();
    }
    return bOk;
}

bool TRkMyUtilsImageFile::Encode(const QImage &AImage, const QString &AFormat, QByteArray &AData, QString &AError)
{
    const QString AKind = AFormat.toLower();
    // Qt reads gif but has no writer for it.
    if (AKind == QStringLiteral("gif")) return EncodeGif(AImage, AData, AError);
    static const QStringList cQtFormats {
        QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("bmp"), QStringLiteral("tif")};
    // Only these exact names pass: "JPG" is accepted through the lower-casing, "jpeg" and "tiff"
    // are refused.
    if (!cQtFormats.contains(AKind)) {
        AError = QStringLiteral("unknown picture format: %1").arg(AFormat);
        return false;
    }
    AData.clear();
    QBuffer ABuffer(&AData);
    ABuffer.open(QIODevice::WriteOnly);
    QImageWriter AWriter(&ABuffer, AKind == QStringLiteral("tif") ? QByteArray("tiff") : AKind.toLatin1());
    if (AKind == QStringLiteral("jpg")) AWriter.setQuality(90);
    if (AKind == QStringLiteral("tif")) AWriter.setCompression(1); // lossless LZW
    const QImage APicture = AKind == QStringLiteral("png") ? AImage : AImage.convertToFormat(QImage::Format_RGB32);
    if (!AWriter.write(APicture)) {
        AError = AWriter.errorString();
        AData.clear();
        return false;
    }
    return true;
}

bool TRkMyUtilsImageFile::WriteFileAtomically(const QString &AFileName, const QByteArray &AData, QString &AError)
{
    QSaveFile AFile(AFileName);
    // QSaveFile writes to a temporary file that replaces the target only in commit(); leaving on a
    // short write or an error drops it.
    if (AFile.open(QIODevice::WriteOnly) && AFile.write(AData) == AData.size() && AFile.commit()) return true;
    AError = AFile.errorString();
    return false;
}

bool TRkMyUtilsImageFile::SaveToFile(
    const QImage &AImage, const QString &AFileName, const QString &AFormat, QString &AError)
{
    QByteArray AData;
    return Encode(AImage, AFormat, AData, AError) && WriteFileAtomically(AFileName, AData, AError);
}
