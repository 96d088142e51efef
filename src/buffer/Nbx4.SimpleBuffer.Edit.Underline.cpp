// The per-symbol control options (hide level, how a note's underlines join the next note's) and the
// underlines of notes, which in this notation are their short durations. The control options are
// the "{C:...}" group after a symbol's text; every change rewrites it whole from a changed copy of
// the symbol's options, so it disappears when they all come back to their defaults.

#include "Nbx4.SimpleBuffer.h"
#include "Nbx4.SimpleBuffer.UnderlineConnect.h"

#include "Nbx4.Basic.Globals.h"

#include "Nbx4.Symbol.Note.h"

namespace {

const TNbx4SymbolNote *NoteAt(const TNbx4SimpleBuffer &B, int32_t AIndex)
{
    if (!B.Basic_IsNote(AIndex)) return nullptr;
    return dynamic_cast<const TNbx4SymbolNote *>(B.Basic_GetSymbol(AIndex));
}

} // namespace

// ---- Control options --------------------------------------------------------------------------------

bool TNbx4SimpleBuffer::CanChangeControlOptions(
    int32_t ABasicIndex, const TrecNbx4SymbolControlOptions &NewValue, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    // Only the kinds that read a "{C:...}" group get one written.
    const TNbx4Symbol *S = Basic_GetSymbol(ABasicIndex);
    if (!S || !S->GetControlOptionsPtr() || !ControlOptionsReplaceItem(S, NewValue, AItem)) return false;
    // Default options over a symbol that has none: nothing to write.
    if (AItem.IsInvalid()) return false;
    return true;
}

bool TNbx4SimpleBuffer::CanChangeHideLevel(
    int32_t ABasicIndex, TNbx4SymbolHideLevel AHideLevel, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    const TNbx4Symbol *S = Basic_GetSymbol(ABasicIndex);
    const TrecNbx4SymbolControlOptions *Options = S ? S->GetControlOptionsPtr() : nullptr;
    if (!Options) return false;
    TrecNbx4SymbolControlOptions NewOptions = *Options;
    NewOptions.SetHideLevel(AHideLevel);
    return CanChangeControlOptions(ABasicIndex, NewOptions, AItem);
}

bool TNbx4SimpleBuffer::CanChangeHideLevel_Range(
    const TRkRange &ABasicIndexRange, TNbx4SymbolHideLevel AHideLevel, TNbx4ABCTextReplaceItems &AItems) const
{
    return Edit_ForEachInRange(
        ABasicIndexRange,
        [this, AHideLevel](int32_t I, TrecNbx4ABCTextReplaceItem &AItem) {
            return CanChangeHideLevel(I, AHideLevel, AItem);
        },
        AItems);
}

bool TNbx4SimpleBuffer::CanSetUnderlineConnectType(
    int32_t ABasicIndex, TNbx4UnderlineConnectType NewValue, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    const TNbx4SymbolNote *N = NoteAt(*this, ABasicIndex);
    const TrecNbx4SymbolControlOptions *Options = N ? N->GetControlOptionsPtr() : nullptr;
    if (!Options) return false;
    TrecNbx4SymbolControlOptions NewOptions = *Options;
    NewOptions.UnderlineConnectType = NewValue;
    return CanChangeControlOptions(ABasicIndex, NewOptions, AItem);
}

bool TNbx4SimpleBuffer::CanToggleUnderlineConnectType(int32_t ABasicIndex, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    const TNbx4SymbolNote *N = NoteAt(*this, ABasicIndex);
    const TNbx4SymbolNote *Next = NoteAt(*this, ABasicIndex + 1);
    if (!N || !Next || !N->WithUnderline() || !Next->WithUnderline()) return false;
    // Joined as drawn: only automatic beaming joins underlines, within the note's line.
    const TRkRange Line = Line_GetBasicIndexRange(GetLineIndexFromBasicIndex(ABasicIndex));
    const bool bConnected = Nbx4Globals().DocOptions.bAutoBeam && Line.IsNonEmpty()
        && Nbx4UnderlineConnectsNext(*this, ABasicIndex, Line.GetEndIndex());
    return CanSetUnderlineConnectType(ABasicIndex, bConnected ? ulctAlwaysUnconnect : ulctAlwaysConnect, AItem);
}

bool TNbx4SimpleBuffer::CanToggleUnderlineConnectType_Caret(TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    int32_t Index = -1;
    if (!Edit_CaretPrecondition(false, Index)) return false;
    return CanToggleUnderlineConnectType(Index, AItem);
}

// ---- Underlines -------------------------------------------------------------------------------------

bool TNbx4SimpleBuffer::_AllIsNoteAndSameDuration(const TRkRange &ABasicIndexRange, TNbx4Duration &ADuration) const
{
    ADuration = sdNone;
    if (!Edit_RangePrecondition(ABasicIndexRange)) return false;
    for (int32_t I = ABasicIndexRange.StartIndex; I <= ABasicIndexRange.GetEndIndex(); ++I) {
        const TNbx4Symbol *S = Basic_GetSymbol(I);
        if (!S) continue;
        const TNbx4SymbolNote *N = NoteAt(*this, I);
        if (!N) return false;
        if (I == ABasicIndexRange.StartIndex)
            ADuration = N->Duration();
        else if (N->Duration() != ADuration)
            ADuration = sdNone;
    }
    return true;
}

// The notes' shared duration decides for all of them, also when something else stands among them
// (the out duration is what the walk found before it stopped); with none shared they become quarters.
bool TNbx4SimpleBuffer::CanToggleUnderline_Range(const TRkRange &ABasicIndexRange, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!Edit_RangePrecondition(ABasicIndexRange)) return false;
    TNbx4Duration D = sdNone;
    _AllIsNoteAndSameDuration(ABasicIndexRange, D);
    DurationToggleUnderline_Plain(D);
    for (int32_t I = ABasicIndexRange.StartIndex; I <= ABasicIndexRange.GetEndIndex(); ++I) {
        if (!Basic_GetSymbol(I)) break;
        TrecNbx4ABCTextReplaceItem Item;
        // A note already of that duration (a quarter without marks) needs no item.
        if (CanChangeNote_SetDuration(I, D, Item)) ABC_TextReplaceItems_Add(AItems, Item);
    }
    return !AItems.empty();
}

bool TNbx4SimpleBuffer::CanToggleUnderline_Selection(TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    NewSelection = Selection_Get();
    TRkRange Range;
    if (!Edit_SelectionPrecondition(false, Range)) return false;
    return CanToggleUnderline_Range(Range, AItems);
}

bool TNbx4SimpleBuffer::CanSetUnderline_Range(
    const TRkRange &ABasicIndexRange, int32_t ACount, TNbx4ABCTextReplaceItems &AItems) const
{
    const TNbx4Duration D = DurationFromUnderlineCount(ACount);
    return Edit_ForEachInRange(
        ABasicIndexRange,
        [this, D](int32_t I, TrecNbx4ABCTextReplaceItem &AItem) { return CanChangeNote_SetDuration(I, D, AItem); },
        AItems);
}

bool TNbx4SimpleBuffer::CanSetUnderline_CaretOrSelection(
    int32_t ACount, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    NewSelection = Selection_Get();
    TRkRange Range;
    if (!Edit_CaretOrSelectionPrecondition(Range)) return false;
    if (!CanSetUnderline_Range(Range, ACount, AItems)) return false;
    NewSelection.Clear();
    return true;
}
