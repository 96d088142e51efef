// The command road: every command that edits the score checks, asks its edit computation, applies
// the answer to the text view, sets the new selection or highlight, redraws and records one undo
// snapshot, in that order. A command either goes the whole road or changes nothing.

#include "Nbx4.Form.Main.Commands.h"

#include "Nbx4.SimpleBuffer.h"
#include "Rk.ABCSynRichEdit.h"

#include <QtGlobal>

namespace {
// Whether the road can apply the answer. A computation that says yes with replacements that cannot
// be applied together, or with nothing to apply, is at fault: the command is refused and the fault
// logged. Commands that do not change the document answer no replacements at all.
bool CommandEdit_CanApply(const TrecNbx4CommandEdit &AEdit, bool bChangesDocument)
{
    if (!bChangesDocument) {
        if (AEdit.Items.empty()) return true;
        qWarning("Command refused: a command that keeps the document answered text replacements");
        return false;
    }
    if (ABC_TextReplaceItems_SortedForApply(AEdit.Items).empty()) {
        qWarning("Command refused: the computation answered no text replacement");
        return false;
    }
    if (ABC_TextReplaceItems_Overlap(AEdit.Items)) {
        qWarning("Command refused: the computation answered overlapping text replacements");
        return false;
    }
    return true;
}
} // namespace

bool TFormNbx4Main::ApplyCommand(const TrecNbx4Command &ACommand, bool bOnlyCalc)
{
    // Text typed into the text view since the last build is built first: the computation must read
    // the text its replacements go into.
    if (!bOnlyCalc && !BuildTextTypedInViewOrSayWhyNot()) return false;
    // A score that did not build is an empty stand-in: nothing may be edited in it.
    TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!FABCSynRichEdit || !ABuffer || !ABuffer->IsEditable() || !ACommand.Calc) return false;
    if (ACommand.Check && !ACommand.Check()) return false;
    TrecNbx4CommandEdit AEdit;
    if (!ACommand.Calc(*ABuffer, AEdit)) return false;
    if (!CommandEdit_CanApply(AEdit, ACommand.bChangesDocument)) return false;
    if (bOnlyCalc) return true;

    if (ACommand.bChangesDocument && !FABCSynRichEdit->ReplaceText(AEdit.Items)) {
        qWarning("Command refused: the text view did not apply the replacements");
        return false;
    }
    // The state goes into the score buffer as it is; a compile carries it into the rebuilt one.
    if (AEdit.NewSelection) SetSelection(*AEdit.NewSelection);
    if (AEdit.NewHighlight) SetHighlight(*AEdit.NewHighlight);
    if (ACommand.bChangesDocument && ACommand.BeforePaint) {
        // The snapshot is taken where the repaint hands over, just before the step: painting changes
        // no editor state, so it records what a snapshot after a first repaint would record.
        Redraw(ACommand.bScrollToCaretVisible, [&] {
            UndoRedo_AddItem();
            ACommand.BeforePaint();
        });
    } else if (ACommand.bChangesDocument) {
        Redraw(ACommand.bScrollToCaretVisible);
        UndoRedo_AddItem();
    } else
        Redraw_Fast(ACommand.bScrollToCaretVisible);
    if (ACommand.SideEffects) ACommand.SideEffects();
    return true;
}

bool TFormNbx4Main::ApplyCommand_CaretOrSelection(
    const TrecNbx4Command &ASelection, const TrecNbx4Command &ACaret, bool bOnlyCalc)
{
    return ApplyCommand(ASelection, bOnlyCalc) || ApplyCommand(ACaret, bOnlyCalc);
}

bool TFormNbx4Main::EditSymbol_Dispatch(
    TNbx4SymbolEditType AEditType, int32_t ASymbolForDblClick, const TrecNbx4SymbolEditCalcs &ACalcs, bool bOnlyCalc)
{
    TrecNbx4Command ACommand;
    switch (AEditType) {
    case setAdd:
        // At the caret: the new symbol goes to the caret's insertion index and the caret moves past it.
        if (!ACalcs.Add) return false;
        ACommand.Check = [this, &ACalcs] {
            const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
            return FEditMode == emStandard
                && (!ACalcs.bAddNeedsEmptySelectionAndHighlight
                    || (ABuffer->Selection_IsEmpty() && ABuffer->Highlight_IsEmpty()));
        };
        ACommand.Calc = [&ACalcs](const TNbx4SimpleBuffer &ABuffer, TrecNbx4CommandEdit &AEdit) {
            const int32_t AIndex = ABuffer.GetCaretRightPos();
            if (!ACalcs.Add(ABuffer, AIndex, AEdit)) return false;
            ABuffer.Lyric_FollowSymbolInsert(AIndex, ACalcs.AddedNoteCount, AEdit.Items);
            AEdit.NewSelection = ABuffer.Selection_GetNewSelectionAfterInsertSymbol();
            AEdit.NewHighlight.reset();
            return true;
        };
        ACommand.bScrollToCaretVisible = true;
        break;
    case setChange:
    case setRemove:
        if (FEditMode == emStandard && ASymbolForDblClick >= 0) {
            // The double-clicked symbol: selection and highlight stay as they are.
            if (!ACalcs.ChangeOrRemove) return false;
            ACommand.Calc = [&ACalcs, ASymbolForDblClick, AEditType](
                                const TNbx4SimpleBuffer &ABuffer, TrecNbx4CommandEdit &AEdit) {
                if (!ACalcs.ChangeOrRemove(ABuffer, ASymbolForDblClick, AEditType, AEdit)) return false;
                AEdit.NewSelection.reset();
                AEdit.NewHighlight.reset();
                return true;
            };
        } else {
            // The highlighted symbol: the computation answers the highlight after it; a removed
            // symbol leaves nothing highlighted.
            if (!ACalcs.ChangeOrRemove_Highlight) return false;
            ACommand.Calc = [&ACalcs, AEditType](const TNbx4SimpleBuffer &ABuffer, TrecNbx4CommandEdit &AEdit) {
                if (!ACalcs.ChangeOrRemove_Highlight(ABuffer, AEditType, AEdit)) return false;
                if (AEditType == setRemove) AEdit.NewHighlight = TrecNbx4Highlight();
                return true;
            };
        }
        ACommand.bScrollToCaretVisible = false;
        break;
    default:
        return false;
    }
    return ApplyCommand(ACommand, bOnlyCalc);
}

// A command whose computation gives one item and no new state.
TrecNbx4Command Nbx4Command_Item(
    std::function<bool()> ACheck, std::function<bool(const TNbx4SimpleBuffer &, TrecNbx4ABCTextReplaceItem &)> ACalc)
{
    TrecNbx4Command C;
    C.Check = std::move(ACheck);
    C.Calc = [ACalc](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        TrecNbx4ABCTextReplaceItem AItem;
        if (!ACalc(B, AItem)) return false;
        AEdit.Items.push_back(AItem);
        return true;
    };
    return C;
}

// A command whose computation gives one item and the highlight after it.
TrecNbx4Command Nbx4Command_ItemAndHighlight(std::function<bool()> ACheck,
    std::function<bool(const TNbx4SimpleBuffer &, TrecNbx4ABCTextReplaceItem &, TrecNbx4Highlight &)> ACalc)
{
    TrecNbx4Command C;
    C.Check = std::move(ACheck);
    C.Calc = [ACalc](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        TrecNbx4ABCTextReplaceItem AItem;
        TrecNbx4Highlight AHighlight = B.Highlight_Get();
        if (!ACalc(B, AItem, AHighlight)) return false;
        AEdit.Items.push_back(AItem);
        AEdit.NewHighlight = AHighlight;
        return true;
    };
    return C;
}
