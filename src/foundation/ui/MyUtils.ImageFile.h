#pragma once
// Picture files of the export: a picture encoded as png, jpg, bmp or tif by Qt's image writers (tif
// by Qt's TIFF plugin) and as gif by giflib, reduced to at most 256 colours; written whole or not at
// all.

#include <QByteArray>
#include <QString>

class QImage;

class TRkMyUtilsImageFile
{
public:
    // The file's bytes in the format named by its extension ("png", "jpg", "bmp", "tif", "gif",
    // ignoring case). Only png keeps the picture's alpha; the others get an opaque picture. The
    // picture's resolution goes into the formats that store one. False, with the reason in AError,
    // for an unknown format or a writer that fails.
    static bool Encode(const QImage &AImage, const QString &AFormat, QByteArray &AData, QString &AError);
    // The picture as a GIF file: one frame of the picture's size, its colours reduced to a palette
    // of at most 256 (exact when the picture holds no more than that).
    static bool EncodeGif(const QImage &AImage, QByteArray &AData, QString &AError);
    // Encodes, then writes the file atomically: when anything fails, an earlier file of that name
    // stays as it was and AError says why.
    static bool SaveToFile(const QImage &AImage, const QString &AFileName, const QString &AFormat, QString &AError);
    // Writes the bytes atomically (the same rule); the reason of a failure in AError.
    static bool WriteFileAtomically(const QString &AFileName, const QByteArray &AData, QString &AError);
};
