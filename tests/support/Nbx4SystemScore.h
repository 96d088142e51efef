#pragma once
// Scores of several parts for the tests: voice lines joined into systems by braces written into
// .Attachments at the lengths the laid-out baselines ask for.

#include "Nbx4.ABC.Buffer.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.SimpleBuffer.h"

#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

// A score of voice lines (each its own paragraph) and .Attachments items under a title block with
// the given key and meters.
inline QString SystemScore(const QStringList &ALines, const QStringList &AAttachments = {},
    const QString &AKeyAndMeters = QStringLiteral("{1=C,4/4}"))
{
    QString T
        = QStringLiteral("// score\r.Options\r.Title\rKeyAndMeters = ") + AKeyAndMeters + QStringLiteral("\r.Voice\r");
    for (const QString &L : ALines) T += L + u'\r';
    T += QStringLiteral(".Words\r.Attachments\r");
    for (const QString &A : AAttachments) T += A + u'\r';
    return T;
}

inline float MainDigitHeight()
{
    return Nbx4Globals().DocOptions.Param_MainDigit.Height;
}

// A square bracket on a basic symbol, its top half a digit above that symbol's baseline (the default
// offset), long enough to cover the lines down to ALastLine of the brace-less layout.
inline QString BraceItem(const TNbx4SimpleBuffer &APlain, int32_t ABasicIndex, int32_t ALastLine,
    const QString &AStyle = QStringLiteral("ZhiKuoHao"))
{
    const float Top = APlain.Basic_GetSymbol(ABasicIndex)->Pos().Y - 0.5f * MainDigitHeight();
    const float Length = APlain.Line_GetLineBaseY(ALastLine) + 1.0f - Top;
    return QStringLiteral("Brace@@%1(-1.50,-0.50) = %2, Right, %3, []")
        .arg(ABasicIndex + 1)
        .arg(AStyle)
        .arg(double(Length), 0, 'f', 1);
}

// The brace items for the laid-out lines of APlain, from each listed line's first note down to the
// paired last line.
inline QStringList BraceItems(const TNbx4SimpleBuffer &APlain, const std::vector<std::pair<int32_t, int32_t>> &ABraces)
{
    QStringList Items;
    for (const auto &[First, Last] : ABraces) Items << BraceItem(APlain, APlain.Line_GetFirstNote(First), Last);
    return Items;
}

// The score with braces from each listed line's first note down to the paired last line.
inline std::unique_ptr<TNbx4SimpleBuffer> BuildWithBraces(const QStringList &ALines,
    const std::vector<std::pair<int32_t, int32_t>> &ABraces, const QString &AKeyAndMeters = QStringLiteral("{1=C,4/4}"))
{
    const auto Build = [](const QString &AText) {
        return std::make_unique<TNbx4SimpleBuffer>(std::make_shared<TNbx4ABCBuffer>(AText), nullptr);
    };
    const auto Plain = Build(SystemScore(ALines, {}, AKeyAndMeters));
    return Build(SystemScore(ALines, BraceItems(*Plain, ABraces), AKeyAndMeters));
}
