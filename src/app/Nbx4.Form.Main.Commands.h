#pragma once
// The command layer of the main window: what every command that edits the score hands to the one
// road it goes through (Nbx4.Form.Main.Commands.cpp), and the validate-then-apply protocol of the
// commands that open a dialog.
//
// The road of an applied command: the checks, the edit computation with an empty answer, the
// replacements into the text view, the new selection and/or highlight, the redraw, one undo
// snapshot, then the command's side effects. A check or computation that says no, or a list of
// replacements the text view refuses, ends the command with False and nothing changed.

#include "Nbx4.ABC.SectionAttachments.h"
#include "Nbx4.ABC.TextReplace.h"
#include "Nbx4.Basic.CommonTypes.h"
#include "Nbx4.Basic.Positions.h"
#include "Nbx4.Form.Main.h"

#include <functional>
#include <optional>

class TNbx4SimpleBuffer;

// What an edit computation answers to a command: the replacements, and the selection and the
// highlight to set once they are applied (unset: the rebuilt score keeps the old ones).
struct TrecNbx4CommandEdit
{
    TNbx4ABCTextReplaceItems Items;
    std::optional<TrecNbx4Selection> NewSelection;
    std::optional<TrecNbx4Highlight> NewHighlight;
};

// One command on the road.
struct TrecNbx4Command
{
    // The edit-mode test and the precondition checks (with their messages where the command asks
    // for them); none passes. Checks and computation run when validating too, so a refusal message
    // they show appears then as well.
    std::function<bool()> Check;
    // The edit computation on the score as it is; it gets an empty answer.
    std::function<bool(const TNbx4SimpleBuffer &ABuffer, TrecNbx4CommandEdit &AEdit)> Calc;
    // After commands that insert at the caret or move it; not after changes of existing symbols.
    bool bScrollToCaretVisible = false;
    // False for commands that change only the selection, the highlight or the internal clipboard:
    // no replacements, a repaint without compiling and no undo snapshot.
    bool bChangesDocument = true;
    // What the family does after an applied command (counter, audition, a closing message).
    std::function<void()> SideEffects;
    // A step on the rebuilt score after its undo snapshot and before it is painted (the in-place
    // cursor moved past what was typed): the score is painted once, with the step done, while the
    // snapshot keeps the state before it. Only for commands that change the document.
    std::function<void()> BeforePaint;
};

// The computations behind an edit-by-dialog command, one per way it is called (see
// TFormNbx4Main::EditSymbol_Dispatch).
struct TrecNbx4SymbolEditCalcs
{
    // Adds the symbol at the insertion index AIndex (the caret's right position).
    std::function<bool(const TNbx4SimpleBuffer &, int32_t AIndex, TrecNbx4CommandEdit &)> Add;
    // Changes or removes the symbol of index AIndex (the double-clicked one).
    std::function<bool(const TNbx4SimpleBuffer &, int32_t AIndex, TNbx4SymbolEditType, TrecNbx4CommandEdit &)>
        ChangeOrRemove;
    // Changes or removes the highlighted symbol; answers the highlight after it.
    std::function<bool(const TNbx4SimpleBuffer &, TNbx4SymbolEditType, TrecNbx4CommandEdit &)> ChangeOrRemove_Highlight;
    // Most kinds are added only with nothing selected and nothing highlighted.
    bool bAddNeedsEmptySelectionAndHighlight = true;
    // The notes an addition puts in (1 for a note, else 0): the lyric verses follow the addition by
    // that many notes, as they follow a symbol typed at the caret.
    int32_t AddedNoteCount = 0;
};

// ---- The dialog commands -----------------------------------------------------------------------------
// AExecute (AInfo) runs the dialog on the info record (True on OK, the record then holds the
// dialog's values); AEdit (AInfo, bOnlyCalc) is the edit command called with the record's value and
// the edit kind the record holds.

// Insert with a dialog: the record's defaults (an addition), the dialog, then the edit command. No
// validation: an insertion at the caret is always tried.
template <class TInfo, class TExecute, class TEdit>
bool Nbx4Command_InsertWithDialog(TInfo &AInfo, TExecute AExecute, TEdit AEdit)
{
    AInfo.SetToDefault();
    AInfo.EditType = setAdd;
    if (!AExecute(AInfo)) return false;
    return AEdit(AInfo, false);
}

// Validate, then apply: the edit command is first asked with the record as it comes in (the
// default or current value) and bOnlyCalc, so that no dialog opens that cannot lead anywhere; after
// OK it is called again with the dialog's values. The applying call takes the edit kind the record
// holds after the dialog: a Remove button turns a change into a removal.
template <class TInfo, class TExecute, class TEdit>
bool Nbx4Command_ValidateAndApplyWithDialog(TInfo &AInfo, TExecute AExecute, TEdit AEdit)
{
    if (!AEdit(static_cast<const TInfo &>(AInfo), true)) return false;
    if (!AExecute(AInfo)) return false;
    return AEdit(static_cast<const TInfo &>(AInfo), false);
}

// Edit the highlighted symbol: AFill (AInfo) fills the record from the highlighted symbol (False
// when there is none of the kind); the record is a change, then the protocol above.
template <class TInfo, class TFill, class TExecute, class TEdit>
bool Nbx4Command_EditHighlightWithDialog(TInfo &AInfo, TFill AFill, TExecute AExecute, TEdit AEdit)
{
    if (!AFill(AInfo)) return false;
    AInfo.EditType = setChange;
    return Nbx4Command_ValidateAndApplyWithDialog(AInfo, AExecute, AEdit);
}

// Add an attachment with a dialog: the host note is the caret's note (standard mode) or the
// highlighted one (extend mode), checked with its message; then the dialog; then the computation,
// an addition, on the road. AAdd (ABuffer, AHost, AInfo, AEdit) is that computation.
template <class TInfo, class TExecute, class TAdd>
bool Nbx4Command_AddAttachWithDialog(TFormNbx4Main &AForm, TInfo &AInfo, TExecute AExecute, TAdd AAdd)
{
    int32_t AHost = -1;
    if (!AForm.CheckCaretNoteOrHighlight(AHost, true)) return false;
    AInfo.EditType = setAdd;
    if (!AExecute(AInfo)) return false;
    TrecNbx4Command ACommand;
    ACommand.Calc = [&](const TNbx4SimpleBuffer &ABuffer, TrecNbx4CommandEdit &AEdit) {
        return AAdd(ABuffer, AHost, static_cast<const TInfo &>(AInfo), AEdit);
    };
    return AForm.ApplyCommand(ACommand, false);
}

// A command whose computation gives one item and no new state.
TrecNbx4Command Nbx4Command_Item(
    std::function<bool()> ACheck, std::function<bool(const TNbx4SimpleBuffer &, TrecNbx4ABCTextReplaceItem &)> ACalc);
// A command whose computation gives one item and the highlight after it (starting from the current one).
TrecNbx4Command Nbx4Command_ItemAndHighlight(std::function<bool()> ACheck,
    std::function<bool(const TNbx4SimpleBuffer &, TrecNbx4ABCTextReplaceItem &, TrecNbx4Highlight &)> ACalc);

// An attachment's dialog on its item as stored: the change is validated by the edit command, the
// dialog runs, then the edit command applies with the kind the dialog returned (change or remove).
bool Nbx4Command_EditAttachmentWithDialog(TrecNbx4FormInfo_EditAttachments &AInfo,
    const std::function<bool(TrecNbx4FormInfo_EditAttachments &)> &AExecute,
    const std::function<bool(TNbx4SymbolEditType, const TrecNbx4SectionItem_Attachments &, bool)> &AEdit);
