#pragma once
// The texts of a note record's pitch parts, as the voice reads them back: its pitches and its
// grace group. The edits that rewrite a note's pitches put these in place of the old parts.

#include "Nbx4.Symbol.Note.h"

#include <QString>

// The chord in brackets when the note is a chord, else its main pitch.
QString ABC_DataToText_NotePitches(const TrecNbx4SymbolNote &ANote);
// "{" + the grace pitches + "}"; empty without grace notes.
QString ABC_DataToText_NoteGrace(const TrecNbx4SymbolNote &ANote);
