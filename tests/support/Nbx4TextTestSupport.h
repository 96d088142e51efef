#pragma once
// Small helpers of the tests over score texts: texts written as char16_t literals, and whole-text
// and plain ranges.

#include "MyUtils.Range.h"
#include "Nbx4PrintQString.h"

#include <QByteArray>
#include <QChar>
#include <QString>

#include <cstdint>
#include <initializer_list>

inline QString Q(const char16_t *AText)
{
    return QString::fromUtf16(AText);
}

// A score text: every line ends with CR, as inside the program.
inline QString Doc(std::initializer_list<const char16_t *> ALines)
{
    QString T;
    for (const char16_t *L : ALines) T += Q(L) + QChar(u'\r');
    return T;
}

// The bytes of a score file holding AText (lines ended by CR): the UTF-16LE mark, then the text
// with CR LF line ends, as the program writes it.
inline QByteArray Utf16FileBytes(const QString &AText)
{
    QString AOnDisk = AText;
    AOnDisk.replace(u'\r', QStringLiteral("\r\n"));
    QByteArray ABytes("\xFF\xFE", 2);
    ABytes.append(reinterpret_cast<const char *>(AOnDisk.utf16()), AOnDisk.size() * 2);
    return ABytes;
}

inline TRkRange R(int32_t AStart, int32_t ALength)
{
    return TRkRange::Create(AStart, ALength);
}

inline TRkRange Whole(const QString &AText)
{
    return TRkRange::Create(0, static_cast<int32_t>(AText.size()));
}
