// The note through its dialog (added at the caret, or the highlighted or double-clicked note
// changed as score text) and transposition of the caret's note, the selection or the score.

#include "Nbx4.Form.Main.Commands.h"

#include "Nbx4.Form.EditNote.h"
#include "Nbx4.SimpleBuffer.h"

bool TFormNbx4Main::Operation_InsertNote_WithDialog()
{
    TrecNbx4FormInfo_EditNote AInfo;
    return Nbx4Command_InsertWithDialog(AInfo, ExecuteEditNote, [this](const TrecNbx4FormInfo_EditNote &AValue, bool bOnlyCalc) {
        return Operation_EditSymbol_Note(setAdd, -1, AValue.Value.ABCText, bOnlyCalc);
    });
}

bool TFormNbx4Main::Operation_EditSymbol_Note(
    TNbx4SymbolEditType AEditType, int32_t ANoteForDblClick, const QString &NewValue_ABCText, bool bOnlyCalc)
{
    // A note is never removed through its dialog. A change is of the double-clicked note in the
    // standard mode, of the highlighted one in the extend mode.
    if (AEditType == setRemove) return false;
    if (AEditType == setChange) {
        if (FEditMode == emStandard && ANoteForDblClick < 0) return false;
        if (FEditMode != emStandard && FEditMode != emExtend) return false;
    }
    TrecNbx4SymbolEditCalcs ACalcs;
    ACalcs.bAddNeedsEmptySelectionAndHighlight = false;
    ACalcs.AddedNoteCount = 1;
    ACalcs.Add = [&](const TNbx4SimpleBuffer &B, int32_t AIndex, TrecNbx4CommandEdit &AEdit) {
        return B.CanEditNote(setAdd, AIndex, NewValue_ABCText, AEdit.Items);
    };
    ACalcs.ChangeOrRemove
        = [&](const TNbx4SimpleBuffer &B, int32_t AIndex, TNbx4SymbolEditType AType, TrecNbx4CommandEdit &AEdit) {
              return B.CanEditNote(AType, AIndex, NewValue_ABCText, AEdit.Items);
          };
    ACalcs.ChangeOrRemove_Highlight = [&](const TNbx4SimpleBuffer &B, TNbx4SymbolEditType AType, TrecNbx4CommandEdit &AEdit) {
        // The highlight and the selection stay on the changed note.
        return B.Highlight_IsBasic() && B.Highlight_IsNote()
            && B.CanEditNote(AType, B.Highlight_GetBasicIndex(), NewValue_ABCText, AEdit.Items);
    };
    return EditSymbol_Dispatch(AEditType, ANoteForDblClick, ACalcs, bOnlyCalc);
}

bool TFormNbx4Main::EditHighlight_Note()
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    TrecNbx4FormInfo_EditNote AInfo;
    return Nbx4Command_EditHighlightWithDialog(
        AInfo,
        [ABuffer](TrecNbx4FormInfo_EditNote &AFill) {
            if (!ABuffer || !ABuffer->Highlight_IsBasic() || !ABuffer->Highlight_IsNote()) return false;
            AFill.SetToDefault();
            AFill.Value.ABCText = ABuffer->GetABCTextFromBasicIndex(ABuffer->Highlight_GetBasicIndex());
            return true;
        },
        ExecuteEditNote,
        [this](const TrecNbx4FormInfo_EditNote &AValue, bool bOnlyCalc) {
            return Operation_EditSymbol_Note(AValue.EditType, -1, AValue.Value.ABCText, bOnlyCalc);
        });
}

bool TFormNbx4Main::Operation_Transpose_CaretOrSelection_WithoutDialog(int32_t AOffset, bool bSemitone)
{
    if (FEditMode != emStandard) return false;
    TrecNbx4Command ACommand;
    ACommand.Calc = [AOffset, bSemitone](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        TrecNbx4Selection ASelection;
        if (!B.CanTranspose_CaretOrSelection(AOffset, bSemitone, false, AEdit.Items, ASelection)) return false;
        AEdit.NewSelection = ASelection;
        return true;
    };
    ACommand.SideEffects = [this] { Audition_PlayCaretSymbol(); };
    return ApplyCommand(ACommand, false);
}
