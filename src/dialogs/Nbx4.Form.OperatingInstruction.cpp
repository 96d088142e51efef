#include "Nbx4.Form.OperatingInstruction.h"

#include "Nbx4.Resources.h"

#include <QFile>
#include <QStringDecoder>

QStringList OperatingInstruction_SplitLines(const QByteArray &ABytes)
{
    const std::optional<QStringConverter::Encoding> AEncoding = QStringConverter::encodingForData(ABytes);
    QStringDecoder ADecoder(AEncoding.value_or(QStringConverter::Utf8));
    QString AText = ADecoder.decode(ABytes);
    if (AText.startsWith(QChar(0xFEFF))) AText.remove(0, 1);
    AText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    AText.replace(u'\r', u'\n');
    if (AText.isEmpty()) return {};
    QStringList ALines = AText.split(u'\n');
    if (AText.endsWith(u'\n')) ALines.removeLast();
    return ALines;
}

QStringList LoadStringsOfOperatingInstruction()
{
    Nbx4_InitResources();
    QFile AFile(QStringLiteral(":/OperatingInstruction"));
    if (!AFile.open(QIODevice::ReadOnly)) return {};
    return OperatingInstruction_SplitLines(AFile.readAll());
}
