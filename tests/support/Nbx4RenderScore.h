#pragma once
// Score texts to pictures of their pages, for tests that look at what a score draws and for people
// who want to see it. Needs the program-wide object and a current graphics in millimetres (the
// BufferTest fixture gives both).

#include "Nbx4.SimpleBuffer.Draw.h"
#include "Nbx4.SimpleBuffer.h"

#include <QFile>
#include <QImage>
#include <QString>
#include <QStringDecoder>

#include <memory>

// The text of a score file, UTF-16 with a byte-order mark or UTF-8.
inline QString Nbx4ReadScoreFile(const QString &AFileName)
{
    QFile F(AFileName);
    if (!F.open(QIODevice::ReadOnly)) return QString();
    const QByteArray Data = F.readAll();
    if (Data.startsWith("\xFF\xFE") || Data.startsWith("\xFE\xFF")) {
        QStringDecoder Decode(QStringDecoder::Utf16);
        return Decode(Data);
    }
    QString Text = QString::fromUtf8(Data);
    if (Text.startsWith(QChar(0xFEFF))) Text.remove(0, 1);
    return Text;
}

// Text lines ended with LF or CRLF become the format's CR-ended lines.
inline QString Nbx4ScoreTextWithCR(QString AText)
{
    AText.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    AText.replace(u'\n', u'\r');
    return AText;
}

inline std::unique_ptr<TNbx4SimpleBuffer> Nbx4BuildScoreText(const QString &AText)
{
    return std::make_unique<TNbx4SimpleBuffer>(std::make_shared<TNbx4ABCBuffer>(Nbx4ScoreTextWithCR(AText)), nullptr);
}

// One page of a built score on white at ADpi.
inline QImage Nbx4RenderPage(TNbx4SimpleBuffer &ABuffer, int32_t APageIndex, float ADpi = 150.0f)
{
    return ABuffer.Draw_PageToImage(APageIndex, ADpi, false);
}

// Every page of a score text as "<APrefix>-<page>.png" (1-based); the count of pages written.
inline int32_t Nbx4RenderScoreToPng(const QString &AText, const QString &APrefix, float ADpi = 150.0f)
{
    auto B = Nbx4BuildScoreText(AText);
    int32_t Written = 0;
    for (int32_t p = 0; p < B->GetPagesCount(); ++p)
        if (Nbx4RenderPage(*B, p, ADpi).save(APrefix + QStringLiteral("-%1.png").arg(p + 1))) ++Written;
    return Written;
}

// Whether any pixel of the picture within a rectangle in page millimetres is darker than white.
inline bool Nbx4HasInk(const QImage &AImage, const TGPRectF &AMillimetres, float ADpi)
{
    const float k = ADpi / 25.4f;
    const int X0 = std::max(0, int(AMillimetres.X * k)), Y0 = std::max(0, int(AMillimetres.Y * k));
    const int X1 = std::min(AImage.width() - 1, int(AMillimetres.GetRight() * k));
    const int Y1 = std::min(AImage.height() - 1, int(AMillimetres.GetBottom() * k));
    for (int y = Y0; y <= Y1; ++y)
        for (int x = X0; x <= X1; ++x)
            if (qGray(AImage.pixel(x, y)) < 200) return true;
    return false;
}
