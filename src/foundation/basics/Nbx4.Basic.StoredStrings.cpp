/*
 * Fits text into the fixed-size fields of stored records, as UTF-16 units or GB18030 bytes, and
 * reads the bytes back. Both cutting functions shorten at a code point boundary, so a cut field
 * never ends in half a character.
 */
#include "Nbx4.Basic.StoredStrings.h"

#include <QStringDecoder>
#include <QStringEncoder>

int32_t Nbx4CutUtf16Length(const QString &AText, int32_t AMaxChars)
{
    if (AMaxChars <= 0) return 0;
    const int32_t Len = static_cast<int32_t>(AText.size());
    // Also guards the pair test below, which reads the unit at AMaxChars.
    if (Len <= AMaxChars) return Len;
    // Cutting between the two halves of a pair would leave a lone high surrogate at the end.
    if (AText.at(AMaxChars - 1).isHighSurrogate() && AText.at(AMaxChars).isLowSurrogate()) return AMaxChars - 1;
    return AMaxChars;
}

QByteArray Nbx4AnsiEncode(const QString &AText, int32_t AMaxBytes)
{
    // Stateless makes each encode call stand alone, which the piecewise loop below relies on.
    QStringEncoder Encoder("GB18030", QStringConverter::Flag::Stateless);
    const QByteArray All = Encoder.encode(AText);
    if (All.size() <= AMaxBytes) return All;
    // Too long: add whole code points one by one while they fit.
    QByteArray Result;
    int32_t I = 0;
    const int32_t Len = static_cast<int32_t>(AText.size());
    while (I < Len) {
        const int32_t N = (AText.at(I).isHighSurrogate() && I + 1 < Len && AText.at(I + 1).isLowSurrogate()) ? 2 : 1;
        const QByteArray Piece = Encoder.encode(QStringView(AText).mid(I, N));
        // Stops at the first piece that does not fit, so the result stays a prefix. With a limit
        // of 2, "a中" gives only "a": 1 + 2 bytes exceed 2.
        if (Result.size() + Piece.size() > AMaxBytes) break;
        Result += Piece;
        I += N;
    }
    return Result;
}

QString Nbx4AnsiDecode(const char *ABytes, int32_t ACount, bool &bValid)
{
    const QByteArray Bytes(ABytes, ACount);
    QStringDecoder Decoder("GB18030", QStringConverter::Flag::Stateless);
    const QString Text = Decoder.decode(Bytes);
    bValid = !Decoder.hasError();
    if (bValid) {
        // The decoder may accept bytes that the encoder would write differently; encoding the text
        // again detects them.
        QStringEncoder Encoder("GB18030", QStringConverter::Flag::Stateless);
        bValid = Encoder.encode(Text) == Bytes;
    }
    return Text;
}
