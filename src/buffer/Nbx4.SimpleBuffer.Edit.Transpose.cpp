// Transposition of notes in place: a note's pitches and the grace notes leading into it move by the
// same steps (the one rule of ABC_NotePitches_Transpose), and only the grace part and the pitches
// part of its text are rewritten, so its arcs, articulations, duration, control options and
// attachments stay. A lone drum note steps its drum character instead.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.ABC.DataToText.h"
#include "Nbx4.ABC.NoteTranspose.h"
#include "Nbx4.Symbol.Note.h"

bool TNbx4SimpleBuffer::CanTranspose(
    int32_t ANote, int32_t AOffset, bool bSemitone, bool bAllowDrumChar, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    if (!Basic_IsNote(ANote)) return false;
    const auto *Note = dynamic_cast<const TNbx4SymbolNote *>(Basic_GetSymbol(ANote));
    if (!Note) return false;
    const TrecNbx4SymbolNote &Rec = Note->SymbolRec;
    if (Rec.IsRest()) return false;
    if (Rec.IsDrum() && !Rec.IsChord()) {
        // Only a drum note written with a character has one to step; stepping below the first
        // character would leave a plain drum digit, which is no transposition.
        if (!bAllowDrumChar || !Rec.IsCharDrum()) return false;
        TrecNbx4Pitch Pitch = Rec.GetMainNotePitch();
        if (AOffset > 0)
            Pitch.DrumPitch_NextChar();
        else
            Pitch.DrumPitch_PrevChar();
        if (!Pitch.IsCharDrum() || Pitch.DrumPitch == Rec.GetMainNotePitch().DrumPitch) return false;
        return CanChangeNote_Pitch(ANote, Pitch, AItem);
    }
    TNbx4PitchArray Pitches = Rec.GetPitches();
    TNbx4PitchArray Grace = Rec.GetGracePitches();
    TNbx4PitchArray Grace2 = ABC_NoteGrace_SecondList(FABCBuffer->GetABCText(), GetABCTextRangeForNote_Grace(Note));
    if (!ABC_NotePitches_Transpose(Pitches, Grace, Grace2, AOffset, bSemitone)) return false;
    return Edit_RewriteNoteGraceAndPitches(
        ANote, ABC_DataToText_GraceGroup(Grace, Grace2), ABC_DataToText_Pitches(Pitches), AItem);
}

bool TNbx4SimpleBuffer::CanTranspose_Range(
    const TRkRange &ABasicIndexRange, int32_t AOffset, bool bSemitone, TNbx4ABCTextReplaceItems &AItems) const
{
    const bool bAllowDrumChar = ABasicIndexRange.Length == 1;
    return Edit_ForEachInRange(
        ABasicIndexRange,
        [this, AOffset, bSemitone, bAllowDrumChar](int32_t I, TrecNbx4ABCTextReplaceItem &AItem) {
            return CanTranspose(I, AOffset, bSemitone, bAllowDrumChar, AItem);
        },
        AItems);
}

bool TNbx4SimpleBuffer::CanTranspose_CaretOrSelection(int32_t AOffset, bool bSemitone, bool bAllDocWhenNoSelection,
    TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    if (!Highlight_IsEmpty() || Basic_IsEmpty()) return false;
    const TRkRange Range = GetBasicIndexRangeFromSelection(bAllDocWhenNoSelection);
    if (!CanTranspose_Range(Range, AOffset, bSemitone, AItems)) return false;
    NewSelection = Selection_Get();
    return true;
}
