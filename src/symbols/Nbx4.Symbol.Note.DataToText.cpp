/*
 * Chooses between a note's chord list and its main pitch, and passes pitches to the shared text
 * writers.
 */
#include "Nbx4.Symbol.Note.DataToText.h"

#include "Nbx4.ABC.DataToText.h"

QString ABC_DataToText_NotePitches(const TrecNbx4SymbolNote &ANote)
{
    return ANote.IsChord() ? ABC_DataToText_Pitches(ANote.ChordNote.Pitches) : ABC_DataToText_Pitch(ANote.GetMainNotePitch());
}

QString ABC_DataToText_NoteGrace(const TrecNbx4SymbolNote &ANote)
{
    return ABC_DataToText_GracePitches(ANote.GraceNote.Pitches);
}
