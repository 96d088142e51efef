// The command that adds, changes and removes a standard text (a text laid out among the notes)
// with the value of its dialog.

#include "Nbx4.Form.Main.Commands.h"

#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Form.EditText.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4.Symbol.Common.h"

bool TFormNbx4Main::Operation_InsertText_WithDialog()
{
    TrecNbx4FormInfo_EditText AInfo;
    AInfo.SetToDefault();
    if (!Operation_EditSymbol_Text(setAdd, -1, QString(), true)) return false;
    // The dialog shows the text where it will stand: right of the caret's symbol (one digit width
    // apart) after the line's symbols up to it, or at the line's indent at its start.
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    const int32_t AEditPos = B->GetCaretEditPos();
    const int32_t ALine = B->Basic_IsEmpty() ? -1 : B->GetLineIndexFromBasicIndex(AEditPos);
    if (B->Line_CheckIndex(ALine)) {
        const int32_t AFirst = B->Line_GetFirstBasicIndex(ALine);
        AInfo.ForPreview_FirstSymbolRefPt = B->Basic_GetSymbol(AFirst)->Pos();
        if (B->CaretPos_IsLineStart()) {
            AInfo.ForPreview_X_Left = Nbx4Globals().DocOptions.Param_Paper.MarginLeft + B->Line_GetIndent(ALine);
        } else {
            AInfo.ForPreview_X_Left = B->Basic_GetSymbol(AEditPos)->BoundsWithPos().GetRight() + DocOptions_CoefXToLength(1.0f);
            AInfo.ForPreview_ABCText_Left
                = B->GetABCTextFromBasicIndexRange(TRkRange::Create2(AFirst, AEditPos), false, false);
        }
    }
    if (!ExecuteEditText(AInfo)) return false;
    // An empty pair of quotes is no text: nothing is inserted.
    if (AInfo.Text_ABC.isEmpty()) return false;
    return Operation_EditSymbol_Text(setAdd, -1, AInfo.Text_ABC, false);
}

void TFormNbx4Main::FillEditTextPreview(int32_t AText, TrecNbx4FormInfo_EditText &AInfo) const
{
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    if (!B || !B->Basic_CheckIndex(AText)) return;
    const int32_t ALine = B->GetLineIndexFromBasicIndex(AText);
    AInfo.ForPreview_X_Left = B->Basic_GetSymbol(AText)->Pos().X;
    if (!B->Line_CheckIndex(ALine)) return;
    const int32_t AFirst = B->Line_GetFirstBasicIndex(ALine);
    AInfo.ForPreview_FirstSymbolRefPt = B->Basic_GetSymbol(AFirst)->Pos();
    AInfo.ForPreview_ABCText_Left = AFirst < AText
        ? B->GetABCTextFromBasicIndexRange(TRkRange::Create2(AFirst, AText - 1), false, false)
        : QString();
}

bool TFormNbx4Main::Operation_EditSymbol_Text(
    TNbx4SymbolEditType AEditType, int32_t ATextForDblClick, const QString &NewText_ABC, bool bOnlyCalc)
{
    TrecNbx4Command ACommand;
    // Every form ends with the caret in view; what the computation does not answer stays.
    ACommand.bScrollToCaretVisible = true;
    switch (AEditType) {
    case setAdd:
        // At the caret, in any mode.
        ACommand.Calc = [&NewText_ABC](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
            TrecNbx4Selection ASelection;
            if (!B.CanInsertSymbol_Text_Caret(NewText_ABC, AEdit.Items, ASelection)) return false;
            AEdit.NewSelection = ASelection;
            return true;
        };
        break;
    case setChange: {
        // The double-clicked text (standard mode) or the highlighted one (extend mode).
        if (FEditMode != emStandard && FEditMode != emExtend) return false;
        const bool bStandard = FEditMode == emStandard;
        ACommand.Calc = [&NewText_ABC, bStandard, ATextForDblClick](
                            const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
            int32_t AIndex = ATextForDblClick;
            if (!bStandard) {
                if (!B.Highlight_IsBasic() || !B.Highlight_IsText()) return false;
                AIndex = B.Highlight_GetBasicIndex();
            }
            TrecNbx4SymbolText AValue;
            AValue.Initialize(NewText_ABC);
            return B.CanEditSymbol_Text(setChange, AIndex, AValue, AEdit.Items);
        };
        break;
    }
    case setRemove:
        // The symbol at the caret (standard mode): back over a text the caret stands on, else forward.
        if (FEditMode != emStandard) return false;
        ACommand.Calc = [](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
            const bool bBackspace = B.Basic_IsText(B.GetCaretEditPos());
            TrecNbx4Selection ASelection;
            if (!B.CanDeleteBasicSymbol_Caret(bBackspace, AEdit.Items, ASelection)) return false;
            AEdit.NewSelection = ASelection;
            return true;
        };
        break;
    default:
        return false;
    }
    return ApplyCommand(ACommand, bOnlyCalc);
}
