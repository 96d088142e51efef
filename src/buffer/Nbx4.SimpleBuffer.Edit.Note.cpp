// Changes of a note that keep it in place: its octave, its accidental and its duration. Each
// rewrites only the part of the note's text that holds the property (pitches with grace, pitches,
// duration), so its arcs, articulations and attachments stay.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.ABC.DataToText.h"
#include "Nbx4.ABC.NoteTranspose.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.Pitches.h"
#include "Nbx4.Symbol.Note.DataToText.h"
#include "Nbx4.Symbol.Note.h"

#include <algorithm>

namespace {
// Gives null both for an index that is no note and for a symbol that fails the cast, so callers
// test one pointer for both cases. The result points into the buffer's own symbol: copy the record
// before changing anything in it, as CanChangeNote_Octave does.
const TrecNbx4SymbolNote *NoteRec(const TNbx4SimpleBuffer &B, int32_t AIndex)
{
    if (!B.Basic_IsNote(AIndex)) return nullptr;
    const auto *N = dynamic_cast<const TNbx4SymbolNote *>(B.Basic_GetSymbol(AIndex));
    return N ? &N->SymbolRec : nullptr;
}
} // namespace

// ---- Octave -----------------------------------------------------------------------------------------

bool TNbx4SimpleBuffer::CanChangeNote_Octave(int32_t ABasicIndex, bool bDecrease, TrecNbx4ABCTextReplaceItem &AItem) const
{
    // Done before any test, so each early False leaves an invalid item and not one from an earlier
    // call. The other edits of a single note start the same way.
    AItem.SetToInvalid();
    const TrecNbx4SymbolNote *Rec = NoteRec(*this, ABasicIndex);
    if (!Rec || Rec->IsRest() || Rec->IsDrum()) return false;
    if (bDecrease ? !Rec->CanDecreaseOctave() : !Rec->CanIncreaseOctave()) return false;
    // The grace group's list after ";" moves with the rest, or the note does not move.
    TNbx4PitchArray Grace2
        = ABC_NoteGrace_SecondList(ABCBuffer().GetABCText(), GetABCTextRangeForNote_Grace(Basic_GetSymbol(ABasicIndex)));
    // An empty second list skips the call, so a note without one is not refused here. Otherwise
    // the call shifts Grace2 itself, and the shifted list is what gets written below.
    if (!Grace2.empty() && !(bDecrease ? Pitches_OctaveDown(Grace2) : Pitches_OctaveUp(Grace2))) return false;
    // The shift is done on a copy because this method only describes a text change. The symbol in
    // the buffer keeps its old octave.
    TrecNbx4SymbolNote Moved = *Rec;
    if (bDecrease)
        Moved.DecreaseOctave();
    else
        Moved.IncreaseOctave();
    // Both texts come from the moved copy, and one item carries them, so the grace notes and the
    // main pitches cannot end up an octave apart.
    return Edit_RewriteNoteGraceAndPitches(ABasicIndex, ABC_DataToText_GraceGroup(Moved.GetGracePitches(), Grace2),
        ABC_DataToText_NotePitches(Moved), AItem);
}

// Takes finished ABC text for both parts and makes one replace item out of them. The two ranges
// are passed on untested, so a note without a grace part is left to
// ABC_NoteGraceAndPitches_ReplaceItem to handle.
bool TNbx4SimpleBuffer::Edit_RewriteNoteGraceAndPitches(
    int32_t ANote, const QString &AGraceText, const QString &APitchesText, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    if (!NoteRec(*this, ANote)) return false;
    const TNbx4Symbol *S = Basic_GetSymbol(ANote);
    return ABC_NoteGraceAndPitches_ReplaceItem(FABCBuffer->GetABCText(), GetABCTextRangeForNote_Grace(S),
        GetABCTextRangeForNote_Pitches(S), AGraceText, APitchesText, AItem);
}

// The precondition both decides whether the caret allows the edit and fills Index. The range
// checks of the octave itself are left to CanChangeNote_Octave.
bool TNbx4SimpleBuffer::CanChangeNote_Octave_Caret(bool bDecrease, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    int32_t Index = -1;
    if (!Edit_CaretPrecondition(false, Index)) return false;
    return CanChangeNote_Octave(Index, bDecrease, AItem);
}

bool TNbx4SimpleBuffer::CanChangeNote_Octave_Selection(bool bDecrease, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    TRkRange Range;
    if (!Edit_SelectionPrecondition(false, Range)) return false;
    // Each index is judged on its own by CanChangeNote_Octave, which answers False for rests, drum
    // notes and symbols that are no notes.
    return Edit_ForEachInRange(
        Range,
        [this, bDecrease](int32_t I, TrecNbx4ABCTextReplaceItem &AItem) { return CanChangeNote_Octave(I, bDecrease, AItem); },
        AItems);
}

// ---- Accidental -------------------------------------------------------------------------------------

bool TNbx4SimpleBuffer::CanChangeNote_SetAccidental(
    int32_t ANote, TNbx4Accidental NewValue, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    const TrecNbx4SymbolNote *Rec = NoteRec(*this, ANote);
    // Chords are refused because only the main pitch is read below, while the replaced range
    // covers all pitches of the note: writing one pitch there would drop the others.
    if (!Rec || Rec->IsChord() || Rec->IsRest() || Rec->IsDrum()) return false;
    const TRkRange Pitches = GetABCTextRangeForNote_Pitches(Basic_GetSymbol(ANote));
    if (!Pitches.IsValid()) return false;
    TrecNbx4Pitch P = Rec->GetMainNotePitch();
    // Only the accidental of the local copy changes, so the digit and octave are written back as
    // they were.
    P.Accidental = NewValue;
    AItem.Initialize(Pitches, ABC_DataToText_Pitch(P));
    return true;
}

bool TNbx4SimpleBuffer::CanChangeNote_SetAccidental_CaretOrSelection(
    TNbx4Accidental NewValue, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    TRkRange Range;
    if (!Edit_CaretOrSelectionPrecondition(Range)) return false;
    return CanChangeNote_SetAccidental_Range(Range, NewValue, AItems);
}

bool TNbx4SimpleBuffer::CanChangeNote_SetAccidental_Range(
    const TRkRange &ABasicIndexRange, TNbx4Accidental NewValue, TNbx4ABCTextReplaceItems &AItems) const
{
    return Edit_ForEachInRange(
        ABasicIndexRange,
        [this, NewValue](int32_t I, TrecNbx4ABCTextReplaceItem &AItem) {
            return CanChangeNote_SetAccidental(I, NewValue, AItem);
        },
        AItems);
}

// Steps the accidental through none, sharp, flat, natural and back to none. One step is chosen for
// the whole range: if the first fitting note is flat, every note that takes an accidental becomes
// natural, even one that was sharp.
bool TNbx4SimpleBuffer::CanChangeNote_ToggleAccidental_CaretOrSelection(TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    TRkRange Range;
    if (!Edit_CaretOrSelectionPrecondition(Range)) return false;
    // The first note that takes an accidental decides the next one for all.
    TNbx4Accidental Current = ssNone;
    // The end is exclusive: a start of 5 and a length of 3 visit 5, 6 and 7.
    for (int32_t I = Range.StartIndex; I < Range.StartIndex + Range.Length; ++I) {
        const TrecNbx4SymbolNote *Rec = NoteRec(*this, I);
        // The same test as in CanChangeNote_SetAccidental, so the note that decides is one the
        // edit will accept. If none is found, Current stays ssNone and sharp is asked for, but
        // each index is then refused.
        if (Rec && !Rec->IsChord() && !Rec->IsRest() && !Rec->IsDrum()) {
            Current = Rec->GetMainNotePitch().Accidental;
            break;
        }
    }
    TNbx4Accidental Next = ssNone;
    switch (Current) {
    case ssNone: Next = ssSharp; break;
    case ssSharp: Next = ssFlat; break;
    case ssFlat: Next = ssNatural; break;
    // Natural lands here, as does any accidental outside the cycle, so a repeated toggle always
    // gets back into it.
    default: Next = ssNone; break;
    }
    // The called method clears AItems and works out the range again. Nothing has changed in
    // between, so it gets the range that was searched above.
    return CanChangeNote_SetAccidental_CaretOrSelection(Next, AItems);
}

// ---- Duration ---------------------------------------------------------------------------------------

bool TNbx4SimpleBuffer::CanChangeNote_SetDuration(
    int32_t ANote, TNbx4Duration NewDuration, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    if (!NoteRec(*this, ANote)) return false;
    const TNbx4Symbol *S = Basic_GetSymbol(ANote);
    TRkRange Duration = GetABCTextRangeForNote_Duration(S);
    if (!Duration.IsValid()) {
        // No duration marks: they go right after the pitches.
        const TRkRange Pitches = GetABCTextRangeForNote_Pitches(S);
        if (!Pitches.IsValid()) return false;
        // A length of 0 turns the replacement into an insertion. With pitches at start 10 and
        // length 2, the marks go in at 12 and no character is overwritten.
        Duration = TRkRange::Create(Pitches.StartIndex + Pitches.Length, 0);
    }
    AItem.Initialize(Duration, DurationToABCText(NewDuration));
    if (AItem.IsInvalid()) return false; // a quarter note that already has no marks
    return true;
}

bool TNbx4SimpleBuffer::CanChangeNote_SetDuration_CaretOrSelection(
    TNbx4Duration NewDuration, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    TRkRange Range;
    if (!Edit_CaretOrSelectionPrecondition(Range)) return false;
    return CanChangeNote_SetDuration_Range(Range, NewDuration, AItems);
}

bool TNbx4SimpleBuffer::CanChangeNote_SetDuration_Range(
    const TRkRange &ABasicIndexRange, TNbx4Duration NewDuration, TNbx4ABCTextReplaceItems &AItems) const
{
    return Edit_ForEachInRange(
        ABasicIndexRange,
        [this, NewDuration](int32_t I, TrecNbx4ABCTextReplaceItem &AItem) {
            return CanChangeNote_SetDuration(I, NewDuration, AItem);
        },
        AItems);
}

bool TNbx4SimpleBuffer::CanChangeNote_ToggleUnderline_Caret(TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    int32_t Index = -1;
    if (!Edit_CaretPrecondition(false, Index)) return false;
    const TrecNbx4SymbolNote *Rec = NoteRec(*this, Index);
    if (!Rec) return false;
    // D is a local copy that DurationToggleUnderline changes in place. The whole duration is then
    // written again by CanChangeNote_SetDuration, so the toggle needs no text handling of its own.
    TNbx4Duration D = Rec->GetDuration();
    DurationToggleUnderline(D);
    return CanChangeNote_SetDuration(Index, D, AItem);
}

bool TNbx4SimpleBuffer::CanChangeNote_SetDuration_Caret(TNbx4Duration NewDuration, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    int32_t Index = -1;
    if (!Edit_CaretPrecondition(true, Index)) return false;
    return CanChangeNote_SetDuration(Index, NewDuration, AItem);
}

// ---- Pitch ------------------------------------------------------------------------------------------

bool TNbx4SimpleBuffer::CanChangeNote_Pitch(int32_t ANote, const TrecNbx4Pitch &NewPitch, TrecNbx4ABCTextReplaceItem &AItem) const
{
    // The list of one replaces the whole pitches part, so a chord becomes this single pitch.
    // Turning notes into drum notes relies on that.
    return CanChangeNote_Pitches(ANote, TNbx4PitchArray {NewPitch}, AItem);
}

// The last step of the pitch and chord edits, also used by the note-change commands. It replaces
// all pitches at once and tests neither their number nor their kind, so callers must apply the
// limit of 8 and the drum rules first.
bool TNbx4SimpleBuffer::CanChangeNote_Pitches(
    int32_t ANote, const TNbx4PitchArray &NewPitches, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    // An empty list is refused, since it would leave the note's text without any pitch.
    if (NewPitches.empty() || !NoteRec(*this, ANote)) return false;
    const TRkRange Pitches = GetABCTextRangeForNote_Pitches(Basic_GetSymbol(ANote));
    if (!Pitches.IsValid()) return false;
    AItem.Initialize(Pitches, ABC_DataToText_Pitches(NewPitches));
    // A change that Initialize marks as invalid is reported as False, so callers never have to
    // test the item themselves.
    return !AItem.IsInvalid();
}

bool TNbx4SimpleBuffer::CanChangeNote_Pitch_Range(
    const TRkRange &ABasicIndexRange, const TrecNbx4Pitch &NewPitch, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!Edit_RangePrecondition(ABasicIndexRange)) return false;
    return Edit_ForEachInRange(
        ABasicIndexRange,
        [this, &NewPitch](int32_t I, TrecNbx4ABCTextReplaceItem &AItem) { return CanChangeNote_Pitch(I, NewPitch, AItem); },
        AItems);
}

bool TNbx4SimpleBuffer::CanChangeNote_Pitch_Selection(
    const TrecNbx4Pitch &NewPitch, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    TRkRange Range;
    if (!Edit_SelectionPrecondition(false, Range)) return false;
    if (!CanChangeNote_Pitch_Range(Range, NewPitch, AItems)) return false;
    // Set only after success. The new selection is empty and sits at the last symbol of the range:
    // a start of 4 and a length of 3 give index 6.
    NewSelection.InitializeToEmpty(Range.StartIndex + Range.Length - 1, true);
    return true;
}

// ---- Grace and chord pitches --------------------------------------------------------------------------

bool TNbx4SimpleBuffer::CanChangeNote_AddOrRemoveGracePitch(
    int32_t ABasicIndex, const TrecNbx4Pitch &APitch, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    const TrecNbx4SymbolNote *Rec = NoteRec(*this, ABasicIndex);
    if (!Rec) return false;
    TNbx4PitchArray Grace = Rec->GetGracePitches();
    // Only the last grace pitch is compared, through a list of one, so 0 means a match. With 1 2 3
    // in place, giving 3 leaves 1 2, while giving 1 makes 1 2 3 1. Removal is tried before the
    // limit of 8, so a full list can still shrink.
    if (!Grace.empty() && Pitches_IndexOf(TNbx4PitchArray {Grace.back()}, APitch) == 0)
        Grace.pop_back();
    else if (Grace.size() >= 8)
        return false;
    else
        Grace.push_back(APitch);
    const TNbx4Symbol *S = Basic_GetSymbol(ABasicIndex);
    TRkRange Range = GetABCTextRangeForNote_Grace(S);
    if (!Range.IsValid()) {
        // No grace part yet: it goes right before the pitches.
        const TRkRange Pitches = GetABCTextRangeForNote_Pitches(S);
        if (!Pitches.IsValid()) return false;
        // The empty range at the first pitch inserts the grace part there and overwrites nothing.
        Range = TRkRange::Create(Pitches.StartIndex, 0);
    }
    // The list after ";" stays as it is.
    return ABC_NoteGrace_RewriteItem(ABCBuffer().GetABCText(), Range, Grace, AItem);
}

bool TNbx4SimpleBuffer::CanChangeNote_AddOrRemoveGracePitch_Caret(
    const TrecNbx4Pitch &APitch, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    int32_t Index = -1;
    if (!Edit_CaretPrecondition(true, Index)) return false;
    return CanChangeNote_AddOrRemoveGracePitch(Index, APitch, AItem);
}

bool TNbx4SimpleBuffer::CanChangeNote_AddOrRemoveChordPitch(
    int32_t ABasicIndex, const TrecNbx4Pitch &APitch, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    // Together with the drum test on the note below, this keeps drum pitches and normal pitches
    // from being mixed in one chord.
    if (Basic_IsEmpty() || APitch.IsDrum()) return false;
    const TrecNbx4SymbolNote *Rec = NoteRec(*this, ABasicIndex);
    if (!Rec || Rec->IsDrum()) return false;
    TNbx4PitchArray Pitches = Rec->GetPitches();
    const int32_t Found = Pitches_IndexOf(Pitches, APitch);
    // With bEnableSamePitch on, a pitch already in the chord is added once more, so this method
    // then never removes one. With it off, the method is a toggle: 1 3 5 with 3 gives 1 5, and
    // giving 3 again makes 1 5 3, as it is added at the end.
    if (Found < 0 || Nbx4Globals().DocOptions.Param_Chord.bEnableSamePitch) {
        if (Pitches.size() >= 8) return false;
        Pitches.push_back(APitch);
    } else {
        // The last pitch cannot be taken away, because a note needs at least one.
        if (Pitches.size() <= 1) return false;
        Pitches.erase(Pitches.begin() + Found);
    }
    return CanChangeNote_Pitches(ABasicIndex, Pitches, AItem);
}

bool TNbx4SimpleBuffer::CanChangeNote_AddOrRemoveChordPitch_Caret(
    const TrecNbx4Pitch &APitch, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    // The caret names a note only while nothing is selected, so any selection refuses the edit.
    if (Basic_IsEmpty() || !Selection_IsEmpty()) return false;
    return CanChangeNote_AddOrRemoveChordPitch(GetCaretEditPos(), APitch, AItem);
}
