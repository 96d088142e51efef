#pragma once
// The drum pattern of the drum dialog read into steps, one per character: what note k of the notes
// concerned becomes. The score and a temporary voice (the dialog's preview) both follow it, so the
// preview shows exactly what the conversion writes.

#include <QString>

#include <cstdint>
#include <vector>

enum TNbx4DrumPatternAction : uint8_t
{
    dpaKeep, // " ", "/", a character outside the basic plane, and every note past the pattern's end
    dpaDrumDigit, // "X", "x" or U+0000: a plain drum digit
    dpaRest, // "0"
    dpaDrumChar // any other: a drum note of that character
};

struct TrecNbx4DrumPatternStep
{
    TNbx4DrumPatternAction Action = dpaKeep;
    char16_t Char = 0; // the drum character of dpaDrumChar
};

// One step per character (a surrogate pair is one character, which no drum note can hold).
inline std::vector<TrecNbx4DrumPatternStep> Nbx4DrumPattern_Steps(const QString &APattern)
{
    std::vector<TrecNbx4DrumPatternStep> Steps;
    for (int32_t I = 0; I < APattern.size(); ++I) {
        const QChar C = APattern[I];
        TrecNbx4DrumPatternStep Step;
        if (C.isHighSurrogate() && I + 1 < APattern.size() && APattern[I + 1].isLowSurrogate()) {
            ++I;
        } else if (C.isSurrogate() || C == u' ' || C == u'/') {
        } else if (C == u'X' || C == u'x' || C.unicode() == 0) {
            Step.Action = dpaDrumDigit;
        } else if (C == u'0') {
            Step.Action = dpaRest;
        } else {
            Step.Action = dpaDrumChar;
            Step.Char = C.unicode();
        }
        Steps.push_back(Step);
    }
    return Steps;
}
