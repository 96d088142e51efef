/*
 * Searches, sorts, shifts and prints lists of pitches. The search, duplicate and comparison
 * functions share SoundsSame, and the sort orders by the same MIDI note, so spelling plays no part
 * in them. The octave functions change a list only after the matching test has passed for all its
 * elements.
 */
#include "Nbx4.Basic.Pitches.h"

#include <algorithm>

namespace {

bool SoundsSame(const TrecNbx4Pitch &A, const TrecNbx4Pitch &B)
{
    return A.ToMidiNote(0) == B.ToMidiNote(0);
}

// Does no range check; callers run the matching Pitches_CanOctave test first.
void ShiftOctave(TNbx4PitchArray &APitches, int32_t ADelta)
{
    for (TrecNbx4Pitch &P : APitches) P.Octave = TNbx4Octave(P.Octave + ADelta);
}

} // namespace

int32_t Pitches_IndexOf(const TNbx4PitchArray &APitches, const TrecNbx4Pitch &APitch)
{
    for (std::size_t i = 0; i < APitches.size(); ++i)
        if (SoundsSame(APitches[i], APitch)) return int32_t(i);
    return -1;
}

int32_t Pitches_FindDuplicate(const TNbx4PitchArray &APitches)
{
    for (std::size_t i = 0; i < APitches.size(); ++i)
        for (std::size_t j = i + 1; j < APitches.size(); ++j)
            if (SoundsSame(APitches[i], APitches[j])) return int32_t(i);
    return -1;
}

bool Pitches_RemoveDuplicates(TNbx4PitchArray &APitches)
{
    bool bRemoved = false;
    // The index is searched again after each erase, because the elements behind it move down.
    // Sounds C E C E lose index 0, giving E C E, then index 0 again, giving C E.
    for (int32_t i = Pitches_FindDuplicate(APitches); i >= 0; i = Pitches_FindDuplicate(APitches)) {
        APitches.erase(APitches.begin() + i);
        bRemoved = true;
    }
    return bRemoved;
}

void Pitches_Sort(TNbx4PitchArray &APitches, bool bReverse)
{
    // Reversing swaps the comparison, not the sorted list, so equal sounds spelled differently
    // keep their order both ways.
    std::stable_sort(APitches.begin(), APitches.end(), [bReverse](const TrecNbx4Pitch &A, const TrecNbx4Pitch &B) {
        return bReverse ? A.ToMidiNote(0) > B.ToMidiNote(0) : A.ToMidiNote(0) < B.ToMidiNote(0);
    });
}

bool Pitches_SameWith(const TNbx4PitchArray &APitches, const TNbx4PitchArray &AOther)
{
    // The sizes are compared first because this form of std::equal reads AOther for the full
    // length of APitches.
    return !APitches.empty() && APitches.size() == AOther.size()
        && std::equal(APitches.begin(), APitches.end(), AOther.begin(), SoundsSame);
}

bool Pitches_IsSingle(const TNbx4PitchArray &APitches)
{
    return APitches.size() == 1;
}

bool Pitches_CanOctaveUp(const TNbx4PitchArray &APitches)
{
    // all_of is true for an empty list, hence the separate test. Octave 2 may still rise to 3.
    return !APitches.empty()
        && std::all_of(APitches.begin(), APitches.end(), [](const TrecNbx4Pitch &P) { return P.Octave < 3; });
}

bool Pitches_CanOctaveDown(const TNbx4PitchArray &APitches)
{
    // Octave -2 may still fall to -3, the lowest a shift can reach.
    return !APitches.empty()
        && std::all_of(APitches.begin(), APitches.end(), [](const TrecNbx4Pitch &P) { return P.Octave >= -2; });
}

bool Pitches_OctaveUp(TNbx4PitchArray &APitches)
{
    // All or nothing: one pitch at the limit leaves the whole chord unshifted.
    if (!Pitches_CanOctaveUp(APitches)) return false;
    ShiftOctave(APitches, 1);
    return true;
}

bool Pitches_OctaveDown(TNbx4PitchArray &APitches)
{
    if (!Pitches_CanOctaveDown(APitches)) return false;
    ShiftOctave(APitches, -1);
    return true;
}

QString Pitches_ToABCText_Plain(const TNbx4PitchArray &APitches)
{
    QString Result;
    for (const TrecNbx4Pitch &P : APitches) Result += P.ToABCText();
    return Result;
}

QString Pitches_ToABCText(const TNbx4PitchArray &APitches)
{
    if (Pitches_IsSingle(APitches)) return APitches.front().ToABCText();
    return u'[' + Pitches_ToABCText_Plain(APitches) + u']';
}

QString Pitches_ToABCText_Braces(const TNbx4PitchArray &APitches)
{
    return u'{' + Pitches_ToABCText_Plain(APitches) + u'}';
}

QString Pitches_ToABCText_WithAWCoef(const TNbx4PitchArray &APitches, float ACoef)
{
    // Three decimals with a point in any locale: 1.25 gives {C:1.250}.
    const QString Option = QStringLiteral("{C:%1}").arg(double(ACoef), 0, 'f', 3);
    QString Result;
    for (const TrecNbx4Pitch &P : APitches) Result += P.ToABCText() + Option;
    return Result;
}

std::vector<uint8_t> Pitches_ToMidiNotes(const TNbx4PitchArray &APitches, int32_t ATransposition)
{
    std::vector<uint8_t> Result;
    Result.reserve(APitches.size());
    // An invalid pitch still takes a place, so result and list share their indices.
    for (const TrecNbx4Pitch &P : APitches) Result.push_back(P.IsValid() ? P.ToMidiNote(ATransposition) : 0);
    return Result;
}

bool Pitches_WithSharp3Sharp7Flat1Flat4(const TNbx4PitchArray &APitches)
{
    return std::any_of(APitches.begin(), APitches.end(), [](const TrecNbx4Pitch &P) { return P.IncludeSharp3(); });
}
