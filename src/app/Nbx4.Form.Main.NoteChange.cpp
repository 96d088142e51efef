// The note-change commands of the standard mode's keys: octave, accidental, right dot, right line
// and underline of the caret's note or the selected notes. Each is one edit and one undo snapshot.

#include "Nbx4.Form.Main.Commands.h"

#include "Nbx4.SimpleBuffer.h"

namespace {
TrecNbx4Command ItemsCommand(std::function<bool(const TNbx4SimpleBuffer &, TNbx4ABCTextReplaceItems &)> ACalc)
{
    TrecNbx4Command ACommand;
    ACommand.Calc = [ACalc](const TNbx4SimpleBuffer &ABuffer, TrecNbx4CommandEdit &AEdit) {
        return ACalc(ABuffer, AEdit.Items);
    };
    return ACommand;
}

TrecNbx4Command ItemCommand(std::function<bool(const TNbx4SimpleBuffer &, TrecNbx4ABCTextReplaceItem &)> ACalc)
{
    return ItemsCommand([ACalc](const TNbx4SimpleBuffer &ABuffer, TNbx4ABCTextReplaceItems &AItems) {
        TrecNbx4ABCTextReplaceItem AItem;
        if (!ACalc(ABuffer, AItem)) return false;
        AItems = {AItem};
        return true;
    });
}
} // namespace

bool TFormNbx4Main::Operation_ChangeNote_Octave(bool bDecrease)
{
    return ApplyCommand_CaretOrSelection(
        ItemsCommand([bDecrease](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems) {
            return B.CanChangeNote_Octave_Selection(bDecrease, AItems);
        }),
        ItemCommand([bDecrease](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem) {
            return B.CanChangeNote_Octave_Caret(bDecrease, AItem);
        }),
        false);
}

bool TFormNbx4Main::Operation_ChangeNote_ToggleAccidental_CaretOrSelection()
{
    return ApplyCommand(ItemsCommand([](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems) {
        return B.CanChangeNote_ToggleAccidental_CaretOrSelection(AItems);
    }),
        false);
}

bool TFormNbx4Main::ChangeNote_ToggleDuration_CaretOrSelection(void (*AToggle)(TNbx4Duration &))
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer || FEditMode != emStandard) return false;
    // The range's first note decides the new duration of all.
    const TRkRange ARange = ABuffer->GetBasicIndexRangeFromSelection(false);
    TNbx4Duration D = sd4th;
    if (ARange.IsValid() && ARange.Length > 0) {
        if (!ABuffer->Basic_IsNote(ARange.StartIndex)) return false;
        D = ABuffer->Basic_GetSymbol(ARange.StartIndex)->GetDuration();
    }
    AToggle(D);
    return Operation_ChangeNote_SetDuration_CaretOrSelection(D);
}

bool TFormNbx4Main::Operation_ChangeNote_SetDuration_CaretOrSelection(TNbx4Duration NewDuration)
{
    if (FEditMode != emStandard) return false;
    const bool bApplied = ApplyCommand(
        ItemsCommand([NewDuration](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems) {
            return B.CanChangeNote_SetDuration_CaretOrSelection(NewDuration, AItems);
        }),
        false);
    NotesTypedInRowCount = 0;
    return bApplied;
}

bool TFormNbx4Main::Operation_ChangeNote_SetDuration_Caret(TNbx4Duration NewDuration)
{
    if (!CheckCaretWithoutSelection(false)) return false;
    const bool bApplied = ApplyCommand(ItemCommand([NewDuration](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem) {
        return B.CanChangeNote_SetDuration_Caret(NewDuration, AItem);
    }),
        false);
    NotesTypedInRowCount = 0;
    return bApplied;
}

bool TFormNbx4Main::Operation_ChangeNote_ToggleDuration_Caret(bool bPrev, bool bDetail)
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer || FEditMode != emStandard) return false;
    const TNbx4Symbol *ASymbol = ABuffer->GetSymbolOfCaret();
    if (!ASymbol || !ASymbol->IsNote()) return false;
    TNbx4Duration D = ASymbol->GetDuration();
    DurationToggle(D, bPrev, bDetail);
    return Operation_ChangeNote_SetDuration_Caret(D);
}

bool TFormNbx4Main::Operation_ChangeNote_Pitch_Selection(const TrecNbx4Pitch &NewPitch)
{
    TrecNbx4Command ACommand;
    ACommand.Calc = [NewPitch](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        TrecNbx4Selection ASelection;
        if (!B.CanChangeNote_Pitch_Selection(NewPitch, AEdit.Items, ASelection)) return false;
        AEdit.NewSelection = ASelection;
        return true;
    };
    return ApplyCommand(ACommand, false);
}

bool TFormNbx4Main::Operation_ChangeNote_AddOrRemoveGracePitch(const TrecNbx4Pitch &APitch)
{
    if (FEditMode != emStandard) return false;
    return ApplyCommand(ItemCommand([APitch](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem) {
        return B.CanChangeNote_AddOrRemoveGracePitch_Caret(APitch, AItem);
    }),
        false);
}

bool TFormNbx4Main::Operation_ChangeNote_AddOrRemoveChordPitch(const TrecNbx4Pitch &APitch)
{
    TrecNbx4Command ACommand = ItemCommand([APitch](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem) {
        return B.CanChangeNote_AddOrRemoveChordPitch_Caret(APitch, AItem);
    });
    ACommand.SideEffects = [this] { Audition_PlayCaretSymbol(); };
    return ApplyCommand(ACommand, false);
}

bool TFormNbx4Main::Operation_ChangeNote_ToggleRightDot_CaretOrSelection()
{
    return ChangeNote_ToggleDuration_CaretOrSelection(&DurationToggleRightDot);
}

bool TFormNbx4Main::Operation_ChangeNote_ToggleRightline_CaretOrSelection()
{
    return ChangeNote_ToggleDuration_CaretOrSelection(&DurationToggleRightLine);
}

bool TFormNbx4Main::Operation_ToggleUnderline_CaretOrSelection()
{
    if (FEditMode != emStandard) return false;
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    // The selection form comes with the underline commands of selections.
    const bool bApplied = ABuffer && ABuffer->Selection_IsEmpty()
        && ApplyCommand(ItemCommand([](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem) {
               return B.CanChangeNote_ToggleUnderline_Caret(AItem);
           }),
            false);
    NotesTypedInRowCount = 0;
    return bApplied;
}
