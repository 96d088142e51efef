#pragma once
// Transposing one note's pitches: the pitch or chord pitches together with the grace pitches that
// lead into them, so that an ornament keeps leading from the right note. The score buffer and the
// temporary voice both transpose notes through this one rule.

#include "Nbx4.Basic.Pitches.h"

#include <cstdint>

// Moves every pitch of APitches (a single pitch or a chord) and of AGracePitches by AOffset
// semitones (bSemitone) or scale degrees (TrecNbx4Pitch::Transpose). All or nothing: when any one
// pitch cannot move (a rest, a drum pitch, an offset out of bounds, a result outside the octave
// range), both arrays are left as they were and the answer is False. An empty APitches is False;
// an empty AGracePitches is a note without grace notes.
bool ABC_NotePitches_Transpose(TNbx4PitchArray &APitches, TNbx4PitchArray &AGracePitches, int32_t AOffset, bool bSemitone);
