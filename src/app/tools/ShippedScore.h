#pragma once
// Reading a shipped score file in the build's tools.

#include <QFile>
#include <QString>
#include <QStringDecoder>

// The shipped score files are UTF-16LE with a byte-order mark and CR LF line ends; the score
// buffer wants one CR per line end.
inline bool ReadShippedScore(const QString &AFileName, QString &AText)
{
    QFile F(AFileName);
    if (!F.open(QIODevice::ReadOnly)) return false;
    const QByteArray ABytes = F.readAll();
    if (!ABytes.startsWith("\xFF\xFE") || ABytes.size() % 2 != 0) return false;
    QStringDecoder ADecoder(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless);
    AText = ADecoder.decode(QByteArrayView(ABytes).sliced(2));
    if (ADecoder.hasError()) return false;
    AText.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    AText.replace(u'\n', u'\r');
    return true;
}
