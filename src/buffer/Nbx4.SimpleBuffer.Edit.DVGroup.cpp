// Rhythm patterns as text edits: the notes of a beat stepped to the next often-used pattern of the
// catalogue, or set to a chosen pattern, by rewriting each note's duration marks. The catalogue and
// its stepping rule are the program-wide object's; the run-time options say whether the notes found
// at the caret must be plain quarters and start on a full beat.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.DVGroup.h"
#include "Nbx4.Symbol.Note.h"

// A set pattern is taken as it is: the step through the often-used patterns is made only for the
// toggle, so a pattern of a note count without often-used patterns can still be set.
bool TNbx4SimpleBuffer::CanToggleOrSetDVGroup_Range(const TRkRange &ABasicIndexRange, bool bSetDVGroup,
    bool bAllNotesMustBe4th, bool bStartAtFullBeat, const TrecNbx4DVGroupItem &ANewDVGroupItemForSet,
    TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    TNbx4UCDV UCDV = dvgiuc4th;
    TNbx4DurationArray Durations;
    TNbx4PitchArrays Pitches;
    std::vector<int32_t> Patterns;
    int32_t Own = -1;
    if (!GetDVGroupInfo_Range(
            ABasicIndexRange, bAllNotesMustBe4th, bStartAtFullBeat, UCDV, Durations, Pitches, Patterns, Own))
        return false;

    TNbx4DurationArray NewDurations;
    if (bSetDVGroup) {
        if (ANewDVGroupItemForSet.GetNoteCount() != ABasicIndexRange.Length) return false;
        NewDurations = ANewDVGroupItemForSet.ToDurationArray();
    } else {
        const TNbx4DVGroupItems &Catalogue = Nbx4Globals().DVGroupItems();
        int32_t NewIndex = -1, OldIndex = -1;
        if (!Catalogue.Toggle(UCDV, Durations, NewIndex, OldIndex, true, true) || NewIndex < 0) return false;
        NewDurations = Catalogue.GetItem(NewIndex).ToDurationArray();
    }
    if (int32_t(NewDurations.size()) != ABasicIndexRange.Length) return false;

    for (int32_t K = 0; K < ABasicIndexRange.Length; ++K) {
        const TRkRange Duration = GetABCTextRangeForNote_Duration(Basic_GetSymbol(ABasicIndexRange.StartIndex + K));
        if (!Duration.IsValid()) {
            AItems.clear();
            return false;
        }
        TrecNbx4ABCTextReplaceItem Item;
        Item.Initialize(Duration, DurationToABCText(NewDurations[K]));
        ABC_TextReplaceItems_Add(AItems, Item); // a plain quarter that stays one needs no item
    }
    return !AItems.empty();
}

bool TNbx4SimpleBuffer::CanToggleDVGroup_Caret(
    TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection, bool &bBarlineInsertted) const
{
    AItems.clear();
    bBarlineInsertted = false;
    if (Basic_IsEmpty() || !Selection_IsEmpty()) return false;
    const int32_t Left = GetCaretLeftPos();
    if (!Basic_IsNote(Left)) return false;

    // A note that has just completed its measure is followed by its barline before any regrouping:
    // the first note typed (the count restarted by the barline typed with it), or, without a count,
    // a note lengthened by dashes.
    if (Nbx4Globals().AppOptions.General.bAutoInsertBarline) {
        TNbx4ABCTextReplaceItems Barline;
        TrecNbx4Selection AfterBarline;
        if (CanAutoInsertBarline_Caret(Barline, AfterBarline)) {
            const int32_t Count = GetNoteCountTypedInRow();
            const auto *Note = dynamic_cast<const TNbx4SymbolNote *>(Basic_GetSymbol(Left));
            if (Count == 1 || (Count == 0 && Note && Note->RightlineCount() > 0)) {
                AItems = Barline;
                NewSelection = AfterBarline;
                bBarlineInsertted = true;
                return true;
            }
        }
    }

    const TrecNbx4RuntimeOptions &Options = Nbx4Globals().RuntimeOptions;
    const TRkRange Run
        = GetNoteRangeForDVGroup_from(Left, Options.bDVGroupAllNotesMustBe4th, Options.bDVGroupStartAtFullBeat);
    if (Run.IsInvalidOrEmpty()) return false;
    if (!CanToggleOrSetDVGroup_Range(Run, false, Options.bDVGroupAllNotesMustBe4th, Options.bDVGroupStartAtFullBeat,
            TrecNbx4DVGroupItem(), AItems))
        return false;
    NewSelection = Selection_Get();
    return true;
}

bool TNbx4SimpleBuffer::CanToggleDVGroup_Selection(TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (Basic_IsEmpty() || Selection_IsEmpty()) return false;
    const TRkRange Range = Selection_GetBasicRange();
    return CanToggleOrSetDVGroup_Range(
        Range, false, Nbx4Globals().RuntimeOptions.bDVGroupAllNotesMustBe4th, false, TrecNbx4DVGroupItem(), AItems);
}

bool TNbx4SimpleBuffer::CanSetDVGroup_CaretOrSelection(const TrecNbx4DVGroupItem &ANewDVGroupItemForSet,
    TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    const TrecNbx4RuntimeOptions &Options = Nbx4Globals().RuntimeOptions;
    const bool bFullBeat = Options.bDVGroupStartAtFullBeat && Selection_IsEmpty();
    const TRkRange Run = GetNoteRangeForDVGroup_CaretOrSelection(Options.bDVGroupAllNotesMustBe4th, bFullBeat);
    if (Run.IsInvalidOrEmpty()) return false;
    if (!CanToggleOrSetDVGroup_Range(
            Run, true, Options.bDVGroupAllNotesMustBe4th, bFullBeat, ANewDVGroupItemForSet, AItems))
        return false;
    NewSelection = Selection_Get();
    NewSelection.ClearToTail();
    return true;
}
