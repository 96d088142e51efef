/*
 * Implements the small value types of the notation: durations, octaves, digits, accidentals,
 * pitches, meters, key signatures and symbol transforms. Most conversions go through constant
 * tables indexed by an enum value or a list position, so the order of a table's rows is part of
 * its meaning. The toggles change their argument in place along fixed cycles, and the pitch
 * transpositions report failure by returning false. The ABC text methods build on one another: a
 * note's text is its pitch text followed by its duration suffix.
 */
#include "Nbx4.Basic.Common.h"

#include "MyUtils.Format.h"
#include "MyUtils.Math.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// One row per duration. DV counts in quarter notes: each underline halves the value, each right
// dot adds half of what was added before, and each right line adds 1. A sixteenth with two dots is
// 0.25 + 0.125 + 0.0625 = 0.4375.
struct TDurationInfo
{
    float DV;
    int8_t Underlines, RightDots, RightLines;
    const char *Suffix;
};

// Indexed by TNbx4Duration.
constexpr TDurationInfo DurationTable[] = {
    {1.0f, 0, 0, 0, ""}, // sdNone
    {0.0625f, 4, 0, 0, "____"}, // sd64th
    {0.125f, 3, 0, 0, "___"}, // sd32th
    {0.1875f, 3, 1, 0, "___."}, // sd32thDot
    {0.25f, 2, 0, 0, "__"}, // sd16th
    {0.375f, 2, 1, 0, "__."}, // sd16thDot
    {0.4375f, 2, 2, 0, "__.."}, // sd16thDotDot
    {0.5f, 1, 0, 0, "_"}, // sd8th
    {0.75f, 1, 1, 0, "_."}, // sd8thDot
    {0.875f, 1, 2, 0, "_.."}, // sd8thDotDot
    {0.9375f, 1, 3, 0, "_..."}, // sd8thDotDotDot
    {1.0f, 0, 0, 0, ""}, // sd4th
    {1.5f, 0, 1, 0, "."}, // sd4thDot
    {1.75f, 0, 2, 0, ".."}, // sd4thDotDot
    {1.875f, 0, 3, 0, "..."}, // sd4thDotDotDot
    {2.0f, 0, 0, 1, "-"}, // sd2th
    {3.0f, 0, 0, 2, "--"}, // sd2thDot
    {4.0f, 0, 0, 3, "---"}, // sd1th
    {5.0f, 0, 0, 4, "----"}, // sd1thPlus1
    {6.0f, 0, 0, 5, "-----"}, // sd1thPlus2
    {7.0f, 0, 0, 6, "------"}, // sd1thPlus3
    {8.0f, 0, 0, 7, "-------"}, // sd1thPlus4
};
constexpr int32_t DurationTableCount = sizeof(DurationTable) / sizeof(DurationTable[0]);

// Gives nullptr for a value past the last row. Callers turn that into 0 or an empty text, so a bad
// duration does not read outside the table.
const TDurationInfo *DurationInfo(TNbx4Duration ADuration)
{
    return ADuration < DurationTableCount ? &DurationTable[ADuration] : nullptr;
}

// Semitones of Digit1 .. Digit7 above the tonic (the degrees of C major).
constexpr int32_t DigitSemitones[7] = {0, 2, 4, 5, 7, 9, 11};

// The row number is the index used by FromIndex, IndexOf and AllMetersList, so inserting or moving
// a row changes what an index means.
const TrecNbx4Meter StandardMeters[TrecNbx4Meter::StandardMeterCount] = {
    {0, 4},
    {1, 2},
    {2, 2},
    {3, 2},
    {1, 4},
    {2, 4},
    {3, 4},
    {4, 4},
    {5, 4},
    {6, 4},
    {7, 4},
    {1, 8},
    {2, 8},
    {3, 8},
    {4, 8},
    {5, 8},
    {6, 8},
    {7, 8},
    {9, 8},
    {12, 8},
};

// Floor division and the matching non-negative remainder.
int32_t FloorDiv(int32_t A, int32_t B)
{
    int32_t Q = A / B;
    // C++ division rounds toward zero: -2 / 7 is 0 with remainder -2. The signs differ and the
    // remainder is not 0, so the quotient drops to -1, which leaves the matching remainder 5. An
    // exact division such as -7 / 7 stays -1.
    if ((A % B != 0) && ((A < 0) != (B < 0))) --Q;
    return Q;
}

} // namespace

// ---- Durations ------------------------------------------------------------------------------

float DurationToDV(TNbx4Duration ADuration)
{
    // sdNone has a row of its own with value 1.0, so it lasts as long as a quarter note; 0 is
    // returned for values outside the table.
    const TDurationInfo *Info = DurationInfo(ADuration);
    return Info ? Info->DV : 0.0f;
}

bool DurationFromDV(float ADV, TNbx4Duration &ADuration)
{
    for (int32_t i = 0; i < DurationTableCount; ++i) {
        if (Float_IsEqual(DurationTable[i].DV, ADV, 0.001f)) {
            ADuration = static_cast<TNbx4Duration>(i);
            return ADuration != sdNone;
        }
    }
    ADuration = sdNone;
    return false;
}

QString DurationToABCText(TNbx4Duration ADuration)
{
    const TDurationInfo *Info = DurationInfo(ADuration);
    return Info ? QString::fromLatin1(Info->Suffix) : QString();
}

// All three outputs are written even for an unknown duration, which gives zeros, so callers need
// not set them first.
void DurationGetElementCounts(
    TNbx4Duration ADuration, int32_t &AUnderlineCount, int32_t &ARightDotCount, int32_t &ARightLineCount)
{
    const TDurationInfo *Info = DurationInfo(ADuration);
    AUnderlineCount = Info ? Info->Underlines : 0;
    ARightDotCount = Info ? Info->RightDots : 0;
    ARightLineCount = Info ? Info->RightLines : 0;
}

int32_t DurationGetUnderlineCount(TNbx4Duration ADuration)
{
    const TDurationInfo *Info = DurationInfo(ADuration);
    return Info ? Info->Underlines : 0;
}

int32_t DurationGetRightDotCount(TNbx4Duration ADuration)
{
    const TDurationInfo *Info = DurationInfo(ADuration);
    return Info ? Info->RightDots : 0;
}

int32_t DurationGetRightLineCount(TNbx4Duration ADuration)
{
    const TDurationInfo *Info = DurationInfo(ADuration);
    return Info ? Info->RightLines : 0;
}

bool DurationWithUnderline(TNbx4Duration ADuration)
{
    return DurationGetUnderlineCount(ADuration) > 0;
}
bool DurationWithRightDot(TNbx4Duration ADuration)
{
    return DurationGetRightDotCount(ADuration) > 0;
}
bool DurationWithRightLine(TNbx4Duration ADuration)
{
    // Tests the enum range instead of the table. This holds because the durations with dashes are
    // the last, unbroken run of values; a new one has to go inside that run.
    return ADuration >= sd2th && ADuration <= sd1thPlus4;
}
bool DurationWithRightDuration(TNbx4Duration ADuration)
{
    return DurationWithRightDot(ADuration) || DurationWithRightLine(ADuration);
}

// Gives undotted values only. A count of 0, or one beyond 4, falls back to the quarter note.
TNbx4Duration DurationFromUnderlineCount(int32_t ACount)
{
    switch (ACount) {
    case 1:
        return sd8th;
    case 2:
        return sd16th;
    case 3:
        return sd32th;
    case 4:
        return sd64th;
    default:
        return sd4th;
    }
}

void DurationSetToNone(TNbx4Duration &ADuration)
{
    ADuration = sdNone;
}

// bDetail walks through every duration in enum order and stops at both ends. The plain mode uses a
// shorter ladder. In either mode and direction, sdNone becomes sd4th first, and the step itself
// waits for the next call.
void DurationToggle(TNbx4Duration &ADuration, bool bPrev, bool bDetail)
{
    if (ADuration == sdNone) {
        ADuration = sd4th;
        return;
    }
    if (bDetail) {
        // The two tests exclude each other through bPrev, so one call cannot step up and straight
        // back down.
        if (!bPrev && ADuration < sd1thPlus4) ADuration = static_cast<TNbx4Duration>(ADuration + 1);
        if (bPrev && ADuration > sd64th) ADuration = static_cast<TNbx4Duration>(ADuration - 1);
        return;
    }
    // The plain steps go through sd32th, sd16th, sd16thDot, sd8th, sd8thDot, sd4th, sd4thDot,
    // sd2th, sd2thDot, sd1th; a value off that ladder first joins it.
    TNbx4Duration Next = ADuration, Prev = ADuration;
    // The ends of the ladder name themselves: sd32th has itself as Prev and sd1th has itself as
    // Next, so repeated steps rest there. A value between two rungs goes to the neighbour on
    // either side; sd16thDotDot (0.4375) goes down to sd16thDot (0.375) or up to sd8th (0.5).
    switch (ADuration) {
    case sd64th:
        Next = sd32th, Prev = sd32th;
        break;
    case sd32th:
    case sd32thDot:
        Next = sd16th, Prev = sd32th;
        break;
    case sd16th:
        Next = sd16thDot, Prev = sd32th;
        break;
    case sd16thDot:
        Next = sd8th, Prev = sd16th;
        break;
    case sd16thDotDot:
        Next = sd8th, Prev = sd16thDot;
        break;
    case sd8th:
        Next = sd8thDot, Prev = sd16thDot;
        break;
    case sd8thDot:
        Next = sd4th, Prev = sd8th;
        break;
    case sd8thDotDot:
    case sd8thDotDotDot:
        Next = sd4th, Prev = sd8thDot;
        break;
    case sd4th:
        Next = sd4thDot, Prev = sd8thDot;
        break;
    case sd4thDot:
        Next = sd2th, Prev = sd4th;
        break;
    case sd4thDotDot:
    case sd4thDotDotDot:
        Next = sd2th, Prev = sd4thDot;
        break;
    case sd2th:
        Next = sd2thDot, Prev = sd4thDot;
        break;
    case sd2thDot:
        Next = sd1th, Prev = sd2th;
        break;
    case sd1th:
        Next = sd1th, Prev = sd2thDot;
        break;
    // These lie above the top rung, so both directions bring them back to it.
    case sd1thPlus1:
    case sd1thPlus2:
    case sd1thPlus3:
    case sd1thPlus4:
        Next = sd1th, Prev = sd1th;
        break;
    default:
        break;
    }
    ADuration = bPrev ? Prev : Next;
}

// Cycles the dots while keeping the underlines. Eighths and quarters go through none, one, two and
// back to none; sixteenths and thirty-seconds just switch one dot on and off. Triple dots are not
// produced here but are cleared like double ones.
void DurationToggleRightDot(TNbx4Duration &ADuration)
{
    switch (ADuration) {
    // The table has no dotted sixty-fourth, so this value stays as it is.
    case sd64th:
        break;
    case sd32th:
        ADuration = sd32thDot;
        break;
    case sd32thDot:
        ADuration = sd32th;
        break;
    case sd16th:
        ADuration = sd16thDot;
        break;
    case sd16thDot:
    case sd16thDotDot:
        ADuration = sd16th;
        break;
    case sd8th:
        ADuration = sd8thDot;
        break;
    case sd8thDot:
        ADuration = sd8thDotDot;
        break;
    case sd8thDotDot:
    case sd8thDotDotDot:
        ADuration = sd8th;
        break;
    case sd4th:
        ADuration = sd4thDot;
        break;
    case sd4thDot:
        ADuration = sd4thDotDot;
        break;
    case sd4thDotDot:
    case sd4thDotDotDot:
        ADuration = sd4th;
        break;
    default:
        ADuration = sd4thDot;
        break; // sdNone and the values with dashes
    }
}

// Adds one dash per call, from sd2th with one up to sd1thPlus4 with seven, then returns to sd4th.
void DurationToggleRightLine(TNbx4Duration &ADuration)
{
    switch (ADuration) {
    case sdNone:
    case sd4th:
        ADuration = sd2th;
        break;
    case sd2th:
        ADuration = sd2thDot;
        break;
    case sd2thDot:
        ADuration = sd1th;
        break;
    case sd1th:
        ADuration = sd1thPlus1;
        break;
    case sd1thPlus1:
        ADuration = sd1thPlus2;
        break;
    case sd1thPlus2:
        ADuration = sd1thPlus3;
        break;
    case sd1thPlus3:
        ADuration = sd1thPlus4;
        break;
    // Takes sd1thPlus4 at the end of the cycle, and also values with dots or underlines, which
    // lose them here.
    default:
        ADuration = sd4th;
        break;
    }
}

// Adds an underline and keeps the dots where such a duration exists: sd4thDot, sd8thDot,
// sd16thDot, sd32thDot, then back to sd4thDot. The undotted cycle turns back after three
// underlines, so sd64th is not reached from here.
void DurationToggleUnderline(TNbx4Duration &ADuration)
{
    switch (ADuration) {
    case sd64th:
    case sd32th:
        ADuration = sd4th;
        break;
    case sd32thDot:
        ADuration = sd4thDot;
        break;
    case sd16th:
        ADuration = sd32th;
        break;
    // There is no thirty-second with two dots, so the double-dotted sixteenth loses one dot at
    // this step.
    case sd16thDot:
    case sd16thDotDot:
        ADuration = sd32thDot;
        break;
    case sd8th:
        ADuration = sd16th;
        break;
    case sd8thDot:
        ADuration = sd16thDot;
        break;
    case sd8thDotDot:
    case sd8thDotDotDot:
        ADuration = sd16thDotDot;
        break;
    case sd4th:
        ADuration = sd8th;
        break;
    case sd4thDot:
        ADuration = sd8thDot;
        break;
    case sd4thDotDot:
        ADuration = sd8thDotDot;
        break;
    case sd4thDotDotDot:
        ADuration = sd8thDotDotDot;
        break;
    default:
        ADuration = sd8th;
        break; // sdNone and the values with dashes
    }
}

// Unlike DurationToggleUnderline, this cycle includes sd64th and ignores dots: a dotted value,
// like sd64th itself, goes to sd4th.
void DurationToggleUnderline_Plain(TNbx4Duration &ADuration)
{
    switch (ADuration) {
    case sd32th:
        ADuration = sd64th;
        break;
    case sd16th:
        ADuration = sd32th;
        break;
    case sd8th:
        ADuration = sd16th;
        break;
    case sd4th:
        ADuration = sd8th;
        break;
    default:
        ADuration = sd4th;
        break;
    }
}

void DurationRemoveRightDot(TNbx4Duration &ADuration)
{
    switch (ADuration) {
    case sd32thDot:
        ADuration = sd32th;
        break;
    case sd16thDot:
    case sd16thDotDot:
        ADuration = sd16th;
        break;
    case sd8thDot:
    case sd8thDotDot:
    case sd8thDotDotDot:
        ADuration = sd8th;
        break;
    default:
        ADuration = sd4th;
        break;
    }
}

// Keeps the number of dots, so sd16thDotDot becomes sd4thDotDot. Values without an underline are
// left alone.
void DurationRemoveUnderline(TNbx4Duration &ADuration)
{
    switch (ADuration) {
    case sd64th:
    case sd32th:
    case sd16th:
    case sd8th:
        ADuration = sd4th;
        break;
    case sd32thDot:
    case sd16thDot:
    case sd8thDot:
        ADuration = sd4thDot;
        break;
    case sd16thDotDot:
    case sd8thDotDot:
        ADuration = sd4thDotDot;
        break;
    case sd8thDotDotDot:
        ADuration = sd4thDotDotDot;
        break;
    default:
        break;
    }
}

void DurationArrayAdd(TNbx4DurationArray &AArray, TNbx4Duration ADuration)
{
    AArray.push_back(ADuration);
}

// An empty array counts as not all the same, because there would be no value to hand back.
// ADuration is written only when the result is true.
bool DurationArrayAllSame(const TNbx4DurationArray &AArray, TNbx4Duration &ADuration)
{
    if (AArray.empty()) return false;
    if (std::any_of(AArray.begin(), AArray.end(), [&](TNbx4Duration D) { return D != AArray.front(); })) return false;
    ADuration = AArray.front();
    return true;
}

TNbx4DurationArray DurationArrayInvert(const TNbx4DurationArray &AArray)
{
    return TNbx4DurationArray(AArray.rbegin(), AArray.rend());
}

// Leaves out sdNone. The loop, like DurationGetCount, needs the enum values from sd64th to
// sd1thPlus4 to follow one another without gaps.
TNbx4DurationArray DurationGetAll()
{
    TNbx4DurationArray Result;
    for (int32_t i = sd64th; i <= sd1thPlus4; ++i) Result.push_back(static_cast<TNbx4Duration>(i));
    return Result;
}

int32_t DurationGetCount()
{
    return sd1thPlus4 - sd64th + 1;
}

// Indexed by TNbx4Duration like DurationTable, including the entry for sdNone, so the two lists
// have to grow together and in the same order.
const std::array<QString, 22> DurationNames = {
    QStringLiteral("无"),
    QStringLiteral("64分"),
    QStringLiteral("32分"),
    QStringLiteral("32分附点"),
    QStringLiteral("16分"),
    QStringLiteral("16分附点"),
    QStringLiteral("16分双附点"),
    QStringLiteral("8分"),
    QStringLiteral("8分附点"),
    QStringLiteral("8分双附点"),
    QStringLiteral("8分三附点"),
    QStringLiteral("4分"),
    QStringLiteral("4分附点"),
    QStringLiteral("4分双附点"),
    QStringLiteral("4分三附点"),
    QStringLiteral("2分"),
    QStringLiteral("2分附点"),
    QStringLiteral("1分(全音符)"),
    QStringLiteral("4条増时线"),
    QStringLiteral("5条増时线"),
    QStringLiteral("6条増时线"),
    QStringLiteral("7条増时线"),
};

// ---- Octaves, digits, accidentals ----------------------------------------------------------

bool OctaveCanUp(TNbx4Octave AOctave)
{
    return AOctave < 3;
}
bool OctaveCanDown(TNbx4Octave AOctave)
{
    // The test looks at the octave before the step: -2 may still go down to -3, the lowest octave,
    // just as 2 may go up to 3.
    return AOctave >= -2;
}

bool OctaveUp(TNbx4Octave &AOctave)
{
    if (!OctaveCanUp(AOctave)) return false;
    ++AOctave;
    return true;
}

bool OctaveDown(TNbx4Octave &AOctave)
{
    if (!OctaveCanDown(AOctave)) return false;
    --AOctave;
    return true;
}

int32_t OctaveGetDotCount(TNbx4Octave AOctave)
{
    return std::abs(int32_t(AOctave));
}
int32_t OctaveGetHighDotCount(TNbx4Octave AOctave)
{
    return AOctave > 0 ? AOctave : 0;
}
int32_t OctaveGetLowDotCount(TNbx4Octave AOctave)
{
    return AOctave < 0 ? -int32_t(AOctave) : 0;
}

void OctaveGetDotCounts(TNbx4Octave AOctave, int32_t &AHighCount, int32_t &ALowCount, int32_t &ATotalCount)
{
    AHighCount = OctaveGetHighDotCount(AOctave);
    ALowCount = OctaveGetLowDotCount(AOctave);
    ATotalCount = OctaveGetDotCount(AOctave);
}

QString OctaveToABCText(TNbx4Octave AOctave)
{
    // The letter is repeated once per octave: 2 gives "gg" and -1 gives "d". Octave 0 and values
    // beyond three give no text.
    if (AOctave >= 1 && AOctave <= 3) return QString(AOctave, u'g');
    if (AOctave >= -3 && AOctave <= -1) return QString(-AOctave, u'd');
    return QString();
}

bool DigitIsDrum(TNbx4Digit ADigit)
{
    return ADigit == DigitDrum;
}

QString DigitToABCText(TNbx4Digit ADigit)
{
    // Adding to the character '0' works because the digits from Digit0 to Digit7 are consecutive.
    // A rest therefore reads "0", the same text an unknown digit gets.
    if (ADigit <= Digit7) return QString(QChar(u'0' + ADigit));
    if (ADigit == DigitDrum) return QStringLiteral("X");
    return QStringLiteral("0");
}

void AccidentalToggle(TNbx4Accidental &AAccidental)
{
    switch (AAccidental) {
    case ssNone:
        AAccidental = ssSharp;
        break;
    case ssSharp:
        AAccidental = ssFlat;
        break;
    case ssFlat:
        AAccidental = ssNatural;
        break;
    default:
        AAccidental = ssNone;
        break;
    }
}

QString AccidentalToABCText(TNbx4Accidental AAccidental)
{
    switch (AAccidental) {
    case ssSharp:
        return QStringLiteral("#");
    case ssFlat:
        return QStringLiteral("b");
    case ssNatural:
        return QStringLiteral("#b");
    default:
        return QString();
    }
}

// ---- Drum pitch -----------------------------------------------------------------------------

void TrecNbx4DrumPitch::Initiallize(char16_t AChar, bool AUseCoreFont)
{
    DrumChar = AChar;
    bUseCoreFont = AUseCoreFont;
}

void TrecNbx4DrumPitch::SetToDefault()
{
    Initiallize(0, false);
}

void TrecNbx4DrumPitch::NextChar()
{
    // Stops at the top because a 16-bit character would wrap to 0, and 0 stands for "no
    // character".
    if (DrumChar != 0xFFFF) ++DrumChar;
}

void TrecNbx4DrumPitch::PrevChar()
{
    if (DrumChar != 0) --DrumChar;
}

QString TrecNbx4DrumPitch::ToABCText(bool bWithPrefix) const
{
    // The prefix is written even without a character, so that a drum note without one still reads
    // back as a drum note.
    QString Result;
    // The case of the letter carries the font choice, lower case for the core font, so it must not
    // be normalised.
    if (bWithPrefix) Result = bUseCoreFont ? QStringLiteral("x") : QStringLiteral("X");
    if (DrumChar == 0) return Result;
    // Characters in this range are written as themselves, the rest as an escape with their
    // hexadecimal code. U+4E2D goes out directly, while U+0041 is escaped; a plain letter or digit
    // there could be taken for part of the surrounding text.
    if (DrumChar >= 0x0100 && DrumChar <= 0xEFFF)
        Result += QChar(DrumChar);
    else
        Result += QStringLiteral("\\x") + Format_Hex(DrumChar, 4);
    return Result;
}

// ---- Pitch ----------------------------------------------------------------------------------

void TrecNbx4Pitch::Initialize_ToNormalPitch(TNbx4Digit ADigit, TNbx4Octave AOctave, TNbx4Accidental AAccidental)
{
    Digit = ADigit;
    Octave = AOctave;
    Accidental = AAccidental;
    DrumPitch.SetToDefault();
}

// Takes the accidental as a number: -1 flat, 1 sharp, 2 natural. Any other number means no
// accidental.
void TrecNbx4Pitch::Initialize_ToNormalPitch(TNbx4Digit ADigit, TNbx4Octave AOctave, int32_t AAccidental)
{
    TNbx4Accidental Acc = ssNone;
    switch (AAccidental) {
    case -1:
        Acc = ssFlat;
        break;
    case 1:
        Acc = ssSharp;
        break;
    case 2:
        Acc = ssNatural;
        break;
    default:
        break;
    }
    Initialize_ToNormalPitch(ADigit, AOctave, Acc);
}

void TrecNbx4Pitch::Initialize_ToDrumPitch(char16_t AChar, bool AUseCoreFont)
{
    // This call clears DrumPitch, so it has to come before the drum character is set.
    Initialize_ToNormalPitch(DigitDrum, 0, ssNone);
    DrumPitch.Initiallize(AChar, AUseCoreFont);
}

void TrecNbx4Pitch::Initialize_ToRest()
{
    Initialize_ToNormalPitch(Digit0, 0, ssNone);
}
void TrecNbx4Pitch::SetToDefault()
{
    Initialize_ToNormalPitch(Digit1, 0, ssNone);
}

TrecNbx4Pitch TrecNbx4Pitch::RemoveAccidental() const
{
    TrecNbx4Pitch Result = *this;
    Result.Accidental = ssNone;
    return Result;
}

// Tells whether the accidental lands on a neighbouring plain degree. Degrees 3 and 4, and 7 and
// the next 1, are a single semitone apart, so a sharp 3 sounds as 4 and a flat 1 as the 7 below.
bool TrecNbx4Pitch::IncludeSharp3() const
{
    if (Accidental == ssSharp) return Digit == Digit3 || Digit == Digit7;
    if (Accidental == ssFlat) return Digit == Digit1 || Digit == Digit4;
    return false;
}

bool TrecNbx4Pitch::IsSamePitchTo_AccidentalWithinMeasure(const TrecNbx4Pitch &AAnother) const
{
    // The comparison is one-sided: this pitch must carry the sharp or flat, and the accidental of
    // AAnother is not looked at. Swapping the two can change the answer.
    return (Accidental == ssSharp || Accidental == ssFlat) && Digit == AAnother.Digit && Octave == AAnother.Octave;
}

TNbx4MidiNote TrecNbx4Pitch::ToMidiNote(int32_t ATransposition) const
{
    // 0 and 127 serve as markers for a rest and a drum note, so transposition is not applied to
    // them. FromMidiNote reads the same two markers back.
    if (Digit == Digit0) return 0;
    if (Digit == DigitDrum) return 127;
    const int32_t Semitone = (Digit >= Digit1 && Digit <= Digit7) ? DigitSemitones[Digit - Digit1] : 0;
    // Digit1 in octave 0 is note 60. A sharp Digit5 in octave 1 without transposition gives 12 +
    // 60 + 7 + 1 = 80.
    int32_t Note = int32_t(Octave) * 12 + 60 + Semitone + ATransposition;
    if (Accidental == ssSharp) ++Note;
    if (Accidental == ssFlat) --Note;
    return static_cast<TNbx4MidiNote>(static_cast<uint32_t>(Note) & 0xFF);
}

bool TrecNbx4Pitch::FromMidiNote(int32_t ANote)
{
    if (ANote == 0) {
        Initialize_ToRest();
        return true;
    }
    if (ANote == 127) {
        Initialize_ToDrumPitch(0, false);
        return true;
    }
    // These limits are the seven octaves a pitch can have: Digit1 in octave -3 is 60 - 36 = 24,
    // and Digit7 in octave 3 is 60 + 36 + 11 = 107. Outside them the pitch is left unchanged.
    if (ANote < 24 || ANote > 107) return false;
    // The spelling with sharps of each semitone above C.
    static constexpr TNbx4Digit Digits[12]
        = {Digit1, Digit1, Digit2, Digit2, Digit3, Digit4, Digit4, Digit5, Digit5, Digit6, Digit6, Digit7};
    static constexpr bool Sharps[12] = {false, true, false, true, false, false, true, false, true, false, true, false};
    // Note 61 leaves 1, a sharp Digit1, and 61 / 12 - 5 = 0 is its octave.
    const int32_t Remainder = ANote % 12;
    Initialize_ToNormalPitch(
        Digits[Remainder], static_cast<TNbx4Octave>(ANote / 12 - 5), Sharps[Remainder] ? ssSharp : ssNone);
    return true;
}

bool TrecNbx4Pitch::Transpose_Semitone(int32_t AOffset)
{
    if (!IsValid() || IsDrum() || Digit == Digit0) return false;
    if (AOffset < -12 || AOffset > 12) return false;
    // Going through the note number loses the spelling: a flat Digit7 moved by 0 comes back as a
    // sharp Digit6. Rests and drums are turned away above because their numbers are markers, not
    // heights.
    return FromMidiNote(int32_t(ToMidiNote(0)) + AOffset);
}

bool TrecNbx4Pitch::Transpose_Natural(int32_t AOffset, bool bKeepAccidental)
{
    if (!IsValid() || IsDrum() || Digit == Digit0) return false;
    if (Digit < Digit1 || Digit > Digit7) return false;
    if (AOffset < -7 || AOffset > 7) return false;
    // Counts in scale degrees from Digit1. Digit2 in octave 0 moved by -3 gives K = -2 and an
    // octave shift of -1; the digit becomes Digit1 + 5, which is Digit6, in octave -1.
    const int32_t K = (Digit - Digit1) + AOffset;
    const int32_t OctaveShift = FloorDiv(K, 7);
    const int32_t NewOctave = int32_t(Octave) + OctaveShift;
    // Checked before any member is written, so a refused move leaves the pitch as it was.
    if (NewOctave < -3 || NewOctave > 3) return false;
    Digit = static_cast<TNbx4Digit>(Digit1 + (K - OctaveShift * 7));
    Octave = static_cast<TNbx4Octave>(NewOctave);
    if (!bKeepAccidental) Accidental = ssNone;
    return true;
}

bool TrecNbx4Pitch::Transpose(int32_t AOffset, bool bSemitone)
{
    // Moving by degrees through this method drops the accidental; callers that want to keep it
    // must call Transpose_Natural themselves.
    return bSemitone ? Transpose_Semitone(AOffset) : Transpose_Natural(AOffset, false);
}

// True means that this is a drum pitch, not that the character changed: at the last character it
// stays put and the result is still true.
bool TrecNbx4Pitch::DrumPitch_NextChar()
{
    if (!IsDrum()) return false;
    DrumPitch.NextChar();
    return true;
}

bool TrecNbx4Pitch::DrumPitch_PrevChar()
{
    if (!IsDrum()) return false;
    DrumPitch.PrevChar();
    return true;
}

QString TrecNbx4Pitch::ToABCText() const
{
    if (IsDrum()) return DrumPitch.ToABCText(true);
    // The order is accidental, digit, octave letters: a sharp Digit5 one octave up reads "#5g". A
    // duration suffix such as "_" is added by the note.
    return AccidentalToABCText(Accidental) + DigitToABCText(Digit) + OctaveToABCText(Octave);
}

// ---- Pure note ------------------------------------------------------------------------------

void TrecNbx4MusicPureNote::Initialize(const TrecNbx4Pitch &APitch, TNbx4Duration ADuration)
{
    Pitch = APitch;
    Duration = ADuration;
}

void TrecNbx4MusicPureNote::SetToDefault()
{
    Pitch.SetToDefault();
    Duration = sdNone;
}

void TrecNbx4MusicPureNote::SetPitch(TNbx4Digit ADigit, TNbx4Octave AOctave, int32_t AAccidental)
{
    Pitch.Initialize_ToNormalPitch(ADigit, AOctave, AAccidental);
}

QString TrecNbx4MusicPureNote::ToABCText(bool bWithDaKuoHao) const
{
    const QString Text = Pitch.ToABCText() + DurationToABCText(Duration);
    return bWithDaKuoHao ? u'{' + Text + u'}' : Text;
}

// ---- Meter ----------------------------------------------------------------------------------

TTact TTact::Initialize(int32_t AFenZi, int32_t AFenMu)
{
    return TTact {AFenZi, AFenMu};
}

void TrecNbx4Meter::Check()
{
    if (!IsValid()) SetToDefault();
}

float TrecNbx4Meter::GetFullDV() const
{
    if (FenZi <= 0 || FenMu <= 0) return 0.0f;
    // The length of a measure in quarter notes, the unit of DurationToDV: 6/8 gives 6 / 8 * 4 = 3.
    // The test above keeps a zero denominator out of this division.
    return static_cast<float>(FenZi) / static_cast<float>(FenMu) * 4.0f;
}

// The length of one beat group in quarter notes. Only eighth meters differ from 1: 6, 9 and 12
// group in threes (1.5), and 3/8 does so if the caller asks for it; otherwise a group is a single
// eighth (0.5).
float TrecNbx4Meter::GetDurationForDVGroup(bool bUCDVIs4thDotForMeter38) const
{
    if (FenMu != 8) return 1.0f;
    switch (FenZi) {
    case 6:
    case 9:
    case 12:
        return 1.5f;
    case 3:
        return bUCDVIs4thDotForMeter38 ? 1.5f : 0.5f;
    default:
        return 0.5f;
    }
}

bool TrecNbx4Meter::DurationForDVGroupIs8th(bool bUCDVIs4thDotForMeter38) const
{
    return Float_IsEqual(GetDurationForDVGroup(bUCDVIs4thDotForMeter38), 0.5f, 0.01f);
}

bool TrecNbx4Meter::DurationForDVGroupIs4th(bool bUCDVIs4thDotForMeter38) const
{
    return Float_IsEqual(GetDurationForDVGroup(bUCDVIs4thDotForMeter38), 1.0f, 0.01f);
}

bool TrecNbx4Meter::DurationForDVGroupIs4thDot(bool bUCDVIs4thDotForMeter38) const
{
    return Float_IsEqual(GetDurationForDVGroup(bUCDVIs4thDotForMeter38), 1.5f, 0.01f);
}

// Turns the group length into its enum value. The three tests cover the three lengths
// GetDurationForDVGroup can return, so the last line is just a fallback.
TNbx4UCDV TrecNbx4Meter::GetUCDV(bool bUCDVIs4thDotForMeter38) const
{
    if (DurationForDVGroupIs4th(bUCDVIs4thDotForMeter38)) return dvgiuc4th;
    if (DurationForDVGroupIs4thDot(bUCDVIs4thDotForMeter38)) return dvgiuc4thDot;
    if (DurationForDVGroupIs8th(bUCDVIs4thDotForMeter38)) return dvgiuc8th;
    return dvgiuc4th;
}

QString TrecNbx4Meter::ToABCString(bool bWithDaKuoHao) const
{
    // The free meter is always written "0/4", whatever denominator it was read with.
    const QString Text = IsFreeBeat() ? QStringLiteral("0/4") : Format_Int(FenZi) + u'/' + Format_Int(FenMu);
    return bWithDaKuoHao ? u'{' + Text + u'}' : Text;
}

TTact TrecNbx4Meter::ToTact() const
{
    // Playback divides by the denominator: the free meter and every invalid meter (such as a
    // denominator of 0 read from the text as written) play as 1/4.
    if (IsFreeBeat() || !IsValid()) return TTact::Initialize(1, 4);
    return TTact::Initialize(FenZi, FenMu);
}

// The texts keep the order of StandardMeters, so a position in this list can be passed to
// FromIndex.
QStringList TrecNbx4Meter::AllMetersList()
{
    QStringList Result;
    for (const TrecNbx4Meter &M : StandardMeters)
        Result.append(M.IsFreeBeat() ? QStringLiteral("散板") : M.ToABCString(false));
    return Result;
}

// An index outside the table, including the -1 that IndexOf returns for an unknown meter, makes
// this meter invalid instead of leaving the old value.
void TrecNbx4Meter::FromIndex(int32_t AIndex)
{
    if (AIndex >= 0 && AIndex < StandardMeterCount)
        *this = StandardMeters[AIndex];
    else
        SetToInvalid();
}

int32_t TrecNbx4Meter::IndexOf(int32_t AFenZi, int32_t AFenMu)
{
    for (int32_t i = 0; i < StandardMeterCount; ++i)
        if (StandardMeters[i].FenZi == AFenZi && StandardMeters[i].FenMu == AFenMu) return i;
    return -1;
}

// The text must match a list entry exactly. The free meter is found under its Chinese name, not as
// "0/4".
int32_t TrecNbx4Meter::IndexOf(const QString &AText)
{
    return static_cast<int32_t>(AllMetersList().indexOf(AText));
}

// ---- Key signature ----------------------------------------------------------------------------

void TrecNbx4KeySignature::SetToDefault()
{
    // MainKey counts letters from C (0) to B (6), not semitones; ToKey12 makes that conversion.
    MainKey = 0;
    Accidental = 0;
    bWithOneIs = false;
    DigitWithinOneIs = 1;
}

void TrecNbx4KeySignature::SetToInvalid()
{
    MainKey = -1;
    Accidental = 0;
    bWithOneIs = false;
    DigitWithinOneIs = 0;
}

QString TrecNbx4KeySignature::ToABCString(bool bWithDaKuoHao) const
{
    // Comes first because MainKey is used as an index below, and SetToInvalid sets it to -1.
    if (!IsValid()) return QString();
    static const char Letters[] = "CDEFGAB";
    QString Text;
    if (Accidental < 0) Text += u'b';
    if (Accidental > 0) Text += u'#';
    Text += QChar(Letters[MainKey]);
    if (bWithOneIs) {
        // A digit outside 1 to 7 is written as 1. With MainKey 6 and a flat, the full text is
        // "1=bB".
        const int32_t D = (DigitWithinOneIs >= 1 && DigitWithinOneIs <= 7) ? DigitWithinOneIs : 1;
        Text = Format_Int(D) + u'=' + Text;
    }
    return bWithDaKuoHao ? u'{' + Text + u'}' : Text;
}

// Gives the semitones from C to the key by the nearer way, between -3 and 8: keys up to flat A (8)
// count upward, while A (-3) and B (-1) count downward. An invalid key counts as C.
int32_t TrecNbx4KeySignature::ToKey12() const
{
    // Rows C .. B; columns flat, none, sharp.
    static constexpr int32_t Table[7][3]
        = {{-1, 0, 1}, {1, 2, 3}, {3, 4, 5}, {4, 5, 6}, {6, 7, 8}, {8, -3, -2}, {-2, -1, 0}};
    if (!IsValid()) return 0;
    const int32_t Column = Accidental < 0 ? 0 : (Accidental > 0 ? 2 : 1);
    return Table[MainKey][Column];
}

void TrecNbx4KeySignature::FromKey12(int32_t ASemitones)
{
    // Adding 60 below makes the sum non-negative from here on; a negative remainder would index
    // before the arrays. Smaller values leave the key unchanged.
    if (ASemitones < -60) return;
    static constexpr int32_t Keys[12] = {0, 0, 1, 2, 2, 3, 3, 4, 5, 5, 6, 6};
    static constexpr int32_t Accidentals[12] = {0, 1, 0, -1, 0, 0, 1, 0, -1, 0, -1, 0};
    // -3 gives 57 % 12 = 9, the letter A without accidental. Each semitone has one fixed spelling,
    // so a sharp G (8) comes back as a flat A. The "1=" fields are not touched.
    const int32_t I = (ASemitones + 60) % 12;
    MainKey = Keys[I];
    Accidental = Accidentals[I];
}

void TrecNbx4KeyAndMeters::SetToDefault()
{
    Key.SetToDefault();
    Meters.clear();
}

void TrecNbx4KeyAndMeters::SetToInvalid()
{
    Key.SetToInvalid();
    Meters.clear();
}

void TrecNbx4RewriteAccidentAttr::SetToDefault()
{
    Mode = rmCustom;
    Data = GetDataFromModeForRewriteAddident(rmCustom);
}

// Fills all five items with the same value. A mode other than the two named here, such as
// rmCustom, yields "no change" throughout.
TNbx4RewriteAccidentData TrecNbx4RewriteAccidentAttr::GetDataFromModeForRewriteAddident(TNbx4RewriteAccidentMode AMode)
{
    TNbx4RewriteAccidentDataItemType Item = aditNoChange;
    if (AMode == ramAllSharp) Item = aditSharp;
    if (AMode == rmAllFlat) Item = aditFlat;
    return TNbx4RewriteAccidentData {Item, Item, Item, Item, Item};
}

// ---- Symbol transforms ------------------------------------------------------------------------

bool TrecNbx4SymbolTransform::IsSame() const
{
    // A mirrored transform arrives here with a negative Sx, so it fails the first test without a
    // flag of its own.
    return Float_IsEqual(Sx, 1.0f, 0.01f) && Float_IsEqual(Sy, 1.0f, 0.01f) && Float_IsZero(RotateAngle, 0.01f)
        && !bItalic;
}

// Angle counts for rtAny alone; for the other types the type itself is the angle.
float TrecNbx4Rotate::ToAngle() const
{
    switch (aType) {
    case rt90:
        return 90.0f;
    case rt180:
        return 180.0f;
    case rt270:
        return 270.0f;
    case rtAny:
        return Angle;
    default:
        return 0.0f;
    }
}

void TrecNbx4Rotate::FromAngle(float AAngle)
{
    // Adding two full turns makes moderately negative angles positive: -90 becomes 630 and then
    // 270, stored as rt270. The next line catches angles below -720.
    float A = std::fmod(AAngle + 720.0f, 360.0f);
    if (A < 0.0f) A += 360.0f;
    // An angle just short of a full turn, such as 359.995, is treated as no rotation.
    if (Float_IsEqual(A, 360.0f, 0.01f)) A = 0.0f;
    // The fixed types are stored with angle 0, since ToAngle takes their value from the type. A
    // free angle is stored as it was passed in, so -45 stays -45 and does not become 315.
    if (Float_IsZero(A, 0.01f))
        Initialize(rtNone, 0.0f);
    else if (Float_IsEqual(A, 90.0f, 0.01f))
        Initialize(rt90, 0.0f);
    else if (Float_IsEqual(A, 180.0f, 0.01f))
        Initialize(rt180, 0.0f);
    else if (Float_IsEqual(A, 270.0f, 0.01f))
        Initialize(rt270, 0.0f);
    else
        Initialize(rtAny, AAngle);
}

QString TrecNbx4Rotate::ToABCText() const
{
    return QStringLiteral("Rotate") + Format_Int(Math_Round(ToAngle()));
}

void TrecNbx4SymbolTransform2::Initialize(
    bool AMirror, bool AItalic, TNbx4RotateType ARotateType, float AAngle, float ASx, float ASy)
{
    bMirror = AMirror;
    bItalic = AItalic;
    Rotate.Initialize(ARotateType, AAngle);
    Sx = ASx;
    Sy = ASy;
}

void TrecNbx4SymbolTransform2::SetToDefault()
{
    Initialize(false, false, rtNone, 0.0f, 1.0f, 1.0f);
}
// Keeps the type rtAny even for 90 or 180 degrees; ToAngle still returns the same number.
void TrecNbx4SymbolTransform2::FromRotateAngle(float AAngle)
{
    Initialize(false, false, rtAny, AAngle, 1.0f, 1.0f);
}

TrecNbx4SymbolTransform TrecNbx4SymbolTransform2::ToOther() const
{
    // The target has no mirror flag, so mirroring is carried by the sign of Sx.
    return TrecNbx4SymbolTransform {bMirror ? -Sx : Sx, Sy, Rotate.ToAngle(), bItalic};
}

QString TrecNbx4SymbolTransform2::ToABCText(bool bWithDaKuoHao) const
{
    // The default gives an empty text without braces, even when braces were asked for.
    if (IsDefault()) return QString();
    QString Text = Format_Fixed(Sx, 2) + QStringLiteral(", ") + Format_Fixed(Sy, 2);
    // A transform that just scales is written as two numbers. Otherwise mirror, italic and
    // rotation follow together, so the text has either two or five parts.
    const bool bOnlyScaled = !bMirror && !bItalic && Float_IsZero(Rotate.ToAngle(), 0.01f);
    if (!bOnlyScaled)
        Text += QStringLiteral(", ") + Format_Bool(bMirror) + QStringLiteral(", ") + Format_Bool(bItalic)
            + QStringLiteral(", ") + Rotate.ToABCText();
    return bWithDaKuoHao ? u'{' + Text + u'}' : Text;
}

// ---- Key names ----------------------------------------------------------------------------------

const std::array<QString, 17> KeySignatureNames = {QStringLiteral("C"), QStringLiteral("#C"), QStringLiteral("bD"),
    QStringLiteral("D"), QStringLiteral("#D"), QStringLiteral("bE"), QStringLiteral("E"), QStringLiteral("F"),
    QStringLiteral("#F"), QStringLiteral("bG"), QStringLiteral("G"), QStringLiteral("#G"), QStringLiteral("bA"),
    QStringLiteral("A"), QStringLiteral("#A"), QStringLiteral("bB"), QStringLiteral("B")};

// Indexed by semitones above C, 0 to 11. ToKey12 can return negative values, so its result has to
// be brought into this range first: -3 becomes 9, the entry "A".
const std::array<QString, 12> KeyNamesBySemitone = {QStringLiteral("C"), QStringLiteral("#C(bD)"), QStringLiteral("D"),
    QStringLiteral("#D(bE)"), QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("#F(bG)"), QStringLiteral("G"),
    QStringLiteral("#G(bA)"), QStringLiteral("A"), QStringLiteral("#A(bB)"), QStringLiteral("B")};
