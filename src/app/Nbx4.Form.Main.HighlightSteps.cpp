// The underline toggles of the caret and the selection, the spacing unlocks of layout work, the
// tuplet number of a highlighted arc and the duration zoom. (The highlight stepping of the Tab key is
// with the other highlight keys, Nbx4.Form.Main.Caret.cpp; the font-size steps and the spacing
// presets with the option commands, Nbx4.Form.Main.DocOptions.cpp.)

#include "Nbx4.Form.Main.Commands.h"

#include "Nbx4.ABC.Buffer.h"
#include "Nbx4.Form.ZoomDuration.h"
#include "Nbx4.SimpleBuffer.h"

namespace {

const QString cMsg_StandardModeOnly = QStringLiteral("此操作要求必须在标准模式下进行.");
const QString cMsg_UnlockCaretLine = QStringLiteral(
    "欲解锁当前行的所有符号的符号间距(前进宽度)，不能有选区和高亮，并且当前行(光标所在行)不能是空的.");
const QString cMsg_UnlockSelection = QStringLiteral(
    "欲解锁若干连续符号的符号间距(前进宽度)，必须首先有选区, 并且所在段落不能两端对齐.");

// Whether applying the replacements would change the score text at all. An unlock of symbols that
// are not locked rewrites their text as it is; such an answer counts as a refusal.
bool ItemsChangeText(const TNbx4SimpleBuffer &ABuffer, const TNbx4ABCTextReplaceItems &AItems)
{
    const QString &AText = ABuffer.ABCBuffer().GetABCText();
    for (const TrecNbx4ABCTextReplaceItem &AItem : AItems)
        if (AItem.TextRange.Length != AItem.NewText.size()
            || QStringView(AText).mid(AItem.TextRange.StartIndex, AItem.TextRange.Length) != AItem.NewText)
            return true;
    return false;
}

using TSelectionCalc = std::function<bool(const TNbx4SimpleBuffer &, TNbx4ABCTextReplaceItems &, TrecNbx4Selection &)>;
using TItemsCalc = std::function<bool(const TNbx4SimpleBuffer &, TNbx4ABCTextReplaceItems &)>;

// A computation that answers the replacements and the selection to set after them; unless
// bNoChangeIsAnAnswer, an answer that changes nothing is a refusal.
TrecNbx4Command SelectionCommand(TSelectionCalc ACalc, bool bNoChangeIsAnAnswer = false)
{
    TrecNbx4Command ACommand;
    ACommand.Calc = [ACalc, bNoChangeIsAnAnswer](const TNbx4SimpleBuffer &ABuffer, TrecNbx4CommandEdit &AEdit) {
        TrecNbx4Selection ASelection;
        if (!ACalc(ABuffer, AEdit.Items, ASelection)) return false;
        if (!bNoChangeIsAnAnswer && !ItemsChangeText(ABuffer, AEdit.Items)) return false;
        AEdit.NewSelection = ASelection;
        return true;
    };
    return ACommand;
}

// The same without a selection change.
TrecNbx4Command ItemsCommand(TItemsCalc ACalc, bool bNoChangeIsAnAnswer = false)
{
    TrecNbx4Command ACommand;
    ACommand.Calc = [ACalc, bNoChangeIsAnAnswer](const TNbx4SimpleBuffer &ABuffer, TrecNbx4CommandEdit &AEdit) {
        return ACalc(ABuffer, AEdit.Items) && (bNoChangeIsAnAnswer || ItemsChangeText(ABuffer, AEdit.Items));
    };
    return ACommand;
}

// An unlock with a hint for its refusal: refused by its computation, the hint (unless only
// computing) and False. Accepted, True; the change is applied when there is one, and an unlock of
// symbols none of which is locked changes nothing, takes no undo step and says nothing.
template <class TCommandOf>
bool ApplyUnlock(TFormNbx4Main &AForm, TCommandOf ACommandOf, const QString &AHint, bool bOnlyCalc)
{
    if (AForm.ApplyCommand(ACommandOf(false), bOnlyCalc)) return true;
    const TNbx4SimpleBuffer *ABuffer = AForm.GetSimpleBuffer();
    TrecNbx4CommandEdit AEdit;
    if (ABuffer && ABuffer->IsEditable() && ACommandOf(true).Calc(*ABuffer, AEdit)) return true;
    if (!bOnlyCalc) AForm.ShowOperationFailedHint(AHint);
    return false;
}

} // namespace

// ---- Underlines ---------------------------------------------------------------------------------

bool TFormNbx4Main::Operation_ToggleUnderlineConnect_Caret()
{
    if (!CheckCaretWithoutSelection(true)) return false;
    return ApplyCommand(ItemsCommand([](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems) {
        TrecNbx4ABCTextReplaceItem AItem;
        if (!B.CanToggleUnderlineConnectType_Caret(AItem)) return false;
        AItems = {AItem};
        return true;
    }),
        false);
}

bool TFormNbx4Main::Operation_ToggleUnderline_Selection(bool bOnlyCalc)
{
    if (FEditMode != emStandard) return false;
    return ApplyCommand(
        SelectionCommand([](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &ASel) {
            return B.CanToggleUnderline_Selection(AItems, ASel);
        }),
        bOnlyCalc);
}

// ---- Spacing unlocks ----------------------------------------------------------------------------

bool TFormNbx4Main::Operation_UnlockAWCoefAndRemoveIndent_SelectedLines()
{
    if (FEditMode != emStandard && FEditMode != emLayout) return false;
    return ApplyCommand(
        SelectionCommand([](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &ASel) {
            return B.CanUnlockAWCoefAndRemoveIndent_SelectedLines(AItems, ASel);
        }),
        false);
}

bool TFormNbx4Main::Operation_UnlockAWCoef_CaretLine(bool bOnlyCalc)
{
    return ApplyUnlock(
        *this,
        [](bool bNoChangeIsAnAnswer) {
            return ItemsCommand([](const TNbx4SimpleBuffer &B,
                                    TNbx4ABCTextReplaceItems &AItems) { return B.CanUnlockAWCoef_CaretLine(AItems); },
                bNoChangeIsAnAnswer);
        },
        cMsg_UnlockCaretLine, bOnlyCalc);
}

bool TFormNbx4Main::Operation_UnlockAWCoef_Selection(bool bOnlyCalc)
{
    return ApplyUnlock(
        *this,
        [](bool bNoChangeIsAnAnswer) {
            return SelectionCommand([](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems,
                                        TrecNbx4Selection &ASel) { return B.CanUnlockAWCoef_Selection(AItems, ASel); },
                bNoChangeIsAnAnswer);
        },
        cMsg_UnlockSelection, bOnlyCalc);
}

bool TFormNbx4Main::Operation_UnlockAWCoef_SelectedLines(bool bOnlyCalc)
{
    return ApplyCommand(
        SelectionCommand([](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &ASel) {
            return B.CanUnlockAWCoef_SelectedLines(AItems, ASel);
        }),
        bOnlyCalc);
}

bool TFormNbx4Main::Operation_UnlockBarlineAW_WhenOverlap_CaretOrSelection()
{
    if (FEditMode != emStandard && FEditMode != emLayout) return false;
    return ApplyCommand(
        SelectionCommand([](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &ASel) {
            return B.Layout_UnlockBarlineAW_WhenOverlap_CaretOrSelection(AItems, ASel);
        }),
        false);
}

// ---- Arc tuplet ---------------------------------------------------------------------------------

bool TFormNbx4Main::Operation_SetArcTuplet_Highlight(int32_t ATupletNumber)
{
    TrecNbx4Command ACommand;
    ACommand.Calc = [ATupletNumber](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        if (!B.Highlight_IsArc()) return false;
        const int32_t AArc = B.Highlight_GetAttachIndex();
        for (const TrecNbx4ArcInfoItem &AInfo : B.ArcInfoArray) {
            if (AInfo.AttachIndex_Full != AArc && AInfo.AttachIndex_Left != AArc && AInfo.AttachIndex_Right != AArc)
                continue;
            TrecNbx4ArcABCInfo AValue = AInfo.ABCInfo;
            AValue.TupletNumber = ATupletNumber;
            TrecNbx4ABCTextReplaceItem AItem;
            TrecNbx4Highlight AHighlight;
            if (!B.CanSetArcABCInfo_Highlight(AValue, AItem, AHighlight)) return false;
            AEdit.Items.push_back(AItem);
            AEdit.NewHighlight = AHighlight;
            return true;
        }
        return false;
    };
    return ApplyCommand(ACommand, false);
}

// ---- Duration zoom ------------------------------------------------------------------------------

bool TFormNbx4Main::Operation_ZoomDuration_Selection_WithDialog()
{
    if (FEditMode != emStandard) {
        ShowOperationFailedHint(cMsg_StandardModeOnly);
        return false;
    }
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer || !ABuffer->IsEditable()) return false;
    TrecNbx4FormInfo_ZoomDuration AInfo;
    AInfo.SetToDefault();
    if (!ExecuteZoomDuration(AInfo)) return false;
    // The selected notes, or every note of the score when nothing is selected; the symbols keep
    // their places, so the selection stays as it is.
    int32_t AFailedNote = -1;
    TrecNbx4Command ACommand;
    ACommand.Calc = [&AInfo, &AFailedNote](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        return B.CanZoomDuration_Range(B.GetBasicIndexRangeFromSelection(true), AInfo.Value, AEdit.Items, AFailedNote);
    };
    if (ApplyCommand(ACommand, false)) return true;
    if (AFailedNote >= 0)
        ShowOperationFailedHint(AInfo.Value
                ? QStringLiteral("有的音符的时值已经不能再缩小一倍(最短为64分音符), 操作取消.")
                : QStringLiteral("有的音符的时值已经不能再扩大一倍, 操作取消."));
    return false;
}
