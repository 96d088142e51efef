// The commands that add bar numbers and marks drawn across measures: a long rest over the
// selection or the caret's measure, a bar number at the caret's measure, bar numbers on the
// selected lines by the dialog's mode and style, and the caret's measure made a long rest, free
// rest or measure repeat by its dialog. All change existing measures, so the view does not scroll.

#include "Nbx4.Form.Main.Commands.h"

#include "Nbx4.FormInfo.AddBarNumber.h"
#include "Nbx4.FormInfo.AddInsideMeasureSymbol.h"
#include "Nbx4.SimpleBuffer.h"

bool TFormNbx4Main::Operation_AddLongRest_CaretOrSelection()
{
    if (FEditMode != emStandard) return false;
    TrecNbx4Command ACommand;
    ACommand.Calc = [](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        TrecNbx4Selection ASelection;
        // The rest shows the number of measures it stands for, four as a start.
        if (!B.LongRest_CanAdd_CaretOrSelection(QStringLiteral("4"), AEdit.Items, ASelection)) return false;
        AEdit.NewSelection = ASelection;
        return true;
    };
    return ApplyCommand(ACommand, false);
}

bool TFormNbx4Main::Operation_AddBarNumber_Caret()
{
    if (!CheckCaretWithoutSelection(true)) return false;
    TrecNbx4Command ACommand;
    ACommand.Calc = [](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        TrecNbx4ABCTextReplaceItem AItem;
        if (!B.CanAddBarNumber_Caret(AItem)) return false;
        AEdit.Items.push_back(AItem);
        return true;
    };
    return ApplyCommand(ACommand, false);
}

bool TFormNbx4Main::Operation_AddBarNumber_Selection_WithDialog()
{
    if (!CheckSelectionNotEmpty(true)) return false;
    TrecNbx4FormInfo_AddBarNumber AInfo;
    AInfo.SetToDefault();
    if (!ExecuteAddBarNumber(AInfo)) return false;
    TrecNbx4Command ACommand;
    ACommand.Calc = [&AInfo](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        // Every line the selection touches, whole.
        const TRkRange ALines = B.Selection_GetLineRange();
        if (!B.Line_CheckIndex(ALines.StartIndex) || !B.Line_CheckIndex(ALines.GetEndIndex())) return false;
        return B.CanAddBarNumber_FromBasicIndexRange(B.Line_GetBasicIndexRange(ALines), AInfo.Mode, AInfo.Style, AEdit.Items);
    };
    return ApplyCommand(ACommand, false);
}

bool TFormNbx4Main::Operation_ChangeMeasureToInsideMeasureSymbol_Caret_WithDialog()
{
    if (FEditMode != emStandard || !CheckCaretWithoutSelection(true)) return false;
    TrecNbx4FormInfo_AddInsideMeasureSymbol AInfo;
    AInfo.SetToDefault();
    if (!ExecuteAddInsideMeasureSymbol(AInfo)) return false;
    TrecNbx4Command ACommand;
    ACommand.Calc = [&AInfo](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        return B.InsideMeasureSymbol_CanAdd_Caret(AInfo.AType, AInfo.AText, AEdit.Items);
    };
    return ApplyCommand(ACommand, false);
}
