#pragma once
// Pitch lists: the pitches of a chord, of a grace group or of a selection of notes. Pitches are
// compared by sound: two pitches are the same when their MIDI notes in C are equal, so 4# and 5b
// of one octave are one pitch.

#include "MyUtils.SmallArray.h"
#include "Nbx4.Basic.Common.h"

#include <QString>

#include <cstdint>
#include <vector>

// A note has one pitch, a chord or a grace group rarely more than four: those stay inside the list.
using TNbx4PitchArray = TRkSmallArray<TrecNbx4Pitch, 4>;

// Index of the first element that sounds like APitch, -1 when none.
int32_t Pitches_IndexOf(const TNbx4PitchArray &APitches, const TrecNbx4Pitch &APitch);
// The smallest index whose pitch sounds again later in the list, -1 when all differ.
int32_t Pitches_FindDuplicate(const TNbx4PitchArray &APitches);
// Deletes repeated pitches, keeping the last of each sound; True when anything was deleted.
bool Pitches_RemoveDuplicates(TNbx4PitchArray &APitches);
// Stable sort by sound, low to high (high to low when bReverse).
void Pitches_Sort(TNbx4PitchArray &APitches, bool bReverse = false);
// Both lists non-empty, of one length, and sounding the same element by element.
bool Pitches_SameWith(const TNbx4PitchArray &APitches, const TNbx4PitchArray &AOther);
bool Pitches_IsSingle(const TNbx4PitchArray &APitches);
// Not empty and every octave below 3 (up) or at least -2 (down).
bool Pitches_CanOctaveUp(const TNbx4PitchArray &APitches);
bool Pitches_CanOctaveDown(const TNbx4PitchArray &APitches);
// Every element one octave up or down when the matching test holds; returns the test.
bool Pitches_OctaveUp(TNbx4PitchArray &APitches);
bool Pitches_OctaveDown(TNbx4PitchArray &APitches);

// The elements' texts one after the other.
QString Pitches_ToABCText_Plain(const TNbx4PitchArray &APitches);
// One pitch as it is; any other count in brackets (an empty list gives "[]").
QString Pitches_ToABCText(const TNbx4PitchArray &APitches);
// "{" + the elements' texts + "}".
QString Pitches_ToABCText_Braces(const TNbx4PitchArray &APitches);
// Every element followed by its advance-width option "{C:x.xxx}".
QString Pitches_ToABCText_WithAWCoef(const TNbx4PitchArray &APitches, float ACoef);

// One MIDI note per element in the transposition; 0 for an invalid pitch.
std::vector<uint8_t> Pitches_ToMidiNotes(const TNbx4PitchArray &APitches, int32_t ATransposition);
// Some element is written 3#, 7#, 1b or 4b.
bool Pitches_WithSharp3Sharp7Flat1Flat4(const TNbx4PitchArray &APitches);
