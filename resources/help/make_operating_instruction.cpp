// Turns the manual's source (UTF-8, lines ended by LF or CR LF) into the form the program reads:
// UTF-16LE text with the byte-order mark FF FE, every line ended by CR LF, the last one too.
// Usage: make_operating_instruction <source.txt> <output>

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <source.txt> <output>\n", argv[0]);
        return 2;
    }
    QFile ASource(QString::fromLocal8Bit(argv[1]));
    if (!ASource.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    QStringDecoder ADecoder(QStringDecoder::Utf8);
    QString AText = ADecoder.decode(ASource.readAll());
    if (ADecoder.hasError()) {
        std::fprintf(stderr, "%s is not valid UTF-8\n", argv[1]);
        return 1;
    }
    if (AText.startsWith(QChar(0xFEFF))) AText.remove(0, 1);
    AText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList ALines = AText.split(u'\n');
    if (!ALines.isEmpty() && ALines.last().isEmpty()) ALines.removeLast();

    QByteArray ABytes("\xFF\xFE", 2);
    for (const QString &ALine : ALines) {
        for (const QChar C : ALine + QStringLiteral("\r\n")) {
            ABytes.append(char(C.unicode() & 0xFF));
            ABytes.append(char(C.unicode() >> 8));
        }
    }
    QSaveFile AOutput(QString::fromLocal8Bit(argv[2]));
    if (!AOutput.open(QIODevice::WriteOnly) || AOutput.write(ABytes) != ABytes.size() || !AOutput.commit()) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
