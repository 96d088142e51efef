#pragma once
// Transposing one note's pitches: the pitch or chord pitches together with the grace pitches that
// lead into them, so that an ornament keeps leading from the right note. The score buffer and the
// temporary voice both transpose notes through this one rule.

#include "MyUtils.Range.h"
#include "Nbx4.ABC.TextReplace.h"
#include "Nbx4.Basic.Pitches.h"

#include <QString>

#include <cstdint>

// Moves every pitch of APitches (a single pitch or a chord) and of AGracePitches by AOffset
// semitones (bSemitone) or scale degrees (TrecNbx4Pitch::Transpose). All or nothing: when any one
// pitch cannot move (a rest, a drum pitch, an offset out of bounds, a result outside the octave
// range), both arrays are left as they were and the answer is False. An empty APitches is False;
// an empty AGracePitches is a note without grace notes.
bool ABC_NotePitches_Transpose(TNbx4PitchArray &APitches, TNbx4PitchArray &AGracePitches, int32_t AOffset, bool bSemitone);
// The same for a note whose grace group holds a second list (the pitches after ";"): all three
// arrays move together or none does.
bool ABC_NotePitches_Transpose(TNbx4PitchArray &APitches, TNbx4PitchArray &AGracePitches,
    TNbx4PitchArray &AGracePitches2, int32_t AOffset, bool bSemitone);

// A grace group may hold a second list of pitches after ";" ("{12;34}"). The note's record keeps only
// the first; an edit that rewrites the group reads the second from the group's text (AGraceRange,
// braces included; an invalid or empty range has none) and writes it back, moved as the first.
TNbx4PitchArray ABC_NoteGrace_SecondList(const QString &AText, const TRkRange &AGraceRange);
// "{" pitches "}", with ";" and the second list before the "}" when it is not empty; empty without
// pitches.
QString ABC_DataToText_GraceGroup(const TNbx4PitchArray &APitches, const TNbx4PitchArray &APitches2);
// The replacement of a note's grace group (AGraceRange, braces included; an empty range where a new
// group goes) by APitches as its first list, the second list kept as written; no pitches delete the
// group. False, with AItem invalid, when nothing changes, and when APitches is empty while the group
// holds a second list: an empty first list would take the second list with it, so it is refused.
bool ABC_NoteGrace_RewriteItem(const QString &AText, const TRkRange &AGraceRange, const TNbx4PitchArray &APitches,
    TrecNbx4ABCTextReplaceItem &AItem);
