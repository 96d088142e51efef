// The temporary voice commands: a voice added by its ABC code through the voice dialog, changed or
// removed through the same dialog (its double click, its highlight), made from a chord note or from
// the selection, aligned with the beats of the main voice, made the melody of the second lyric
// verse, its auto-align switched, and its melody copied into the notes clipboard.

#include "Nbx4.Form.Main.Commands.h"

#include "Nbx4.Form.EditAttachBranch.h"
#include "Nbx4.Form.OperationHint.h"
#include "Nbx4.SimpleBuffer.h"

namespace {

// A command whose computation gives a list and the highlight after it.
TrecNbx4Command HighlightItemsCommand(std::function<bool()> ACheck,
    std::function<bool(const TNbx4SimpleBuffer &, TNbx4ABCTextReplaceItems &, TrecNbx4Highlight &)> ACalc)
{
    TrecNbx4Command C;
    C.Check = std::move(ACheck);
    C.Calc = [ACalc](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        TrecNbx4Highlight AHighlight = B.Highlight_Get();
        if (!ACalc(B, AEdit.Items, AHighlight)) return false;
        AEdit.NewHighlight = AHighlight;
        return true;
    };
    return C;
}

} // namespace

// ---- Added, changed and removed through the dialog ---------------------------------------------------

bool TFormNbx4Main::Operation_AddAttachBranch_Normal(bool bShowMessage)
{
    if (bShowMessage && !ShowOperationHint(ofhtAddAttachBranch)) return false;
    TrecNbx4FormInfo_EditAttachments AInfo;
    AInfo.SetToDefaultForAddBranch();
    if (!Operation_EditAttachBranch(setAdd, -1, AInfo.Value, true, false)) return false;
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer) return false;
    ABuffer->GetInitMeterAndInitBeatPosForAddAttachBranch(
        AInfo.Value.Branch.InitMeter, AInfo.Value.Branch.InitBeatPos_8thCount);
    if (!ExecuteEditAttachBranch(AInfo)) return false;
    const TNbx4SimpleBuffer *ABefore = GetSimpleBuffer();
    if (!ABefore) return false;
    const int32_t ANewVoice = ABefore->GetNewHighlightForAddAttachments().AttachIndex;
    if (!Operation_EditAttachBranch(AInfo.EditType, -1, AInfo.Value, false, AInfo.bWithinSymbolEdit)) return false;
    // After "在线编辑" the added voice is highlighted and edited in place, with the pad.
    if (AInfo.bWithinSymbolEdit && AInfo.EditType == setAdd) StartWithinSymbolEdit_AttachBranch(ANewVoice);
    return true;
}

bool TFormNbx4Main::Operation_EditAttachBranch(TNbx4SymbolEditType AEditType, int32_t AAttachBranchForDblClick,
    const TrecNbx4SectionItem_Attachments &NewValue, bool bOnlyCalc, bool bWithinSymbolEdit)
{
    if (FEditMode != emStandard && FEditMode != emExtend) return false;
    if (bOnlyCalc && bWithinSymbolEdit) return false;
    const bool bExtend = FEditMode == emExtend;
    TrecNbx4Command ACommand;
    switch (AEditType) {
    case setChange:
    case setRemove:
        ACommand.Calc = [=](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
            TrecNbx4SectionItem_Attachments AValue = NewValue;
            TrecNbx4ABCTextReplaceItem AItem;
            if (!B.CanEditAttachBranch(AEditType, -1, AAttachBranchForDblClick, AValue, AItem)) return false;
            AEdit.Items.push_back(AItem);
            if (bExtend) AEdit.NewHighlight = AEditType == setRemove ? TrecNbx4Highlight() : B.Highlight_Get();
            return true;
        };
        break;
    case setAdd:
        ACommand.Calc = [=](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
            int32_t AHost = -1;
            if (bExtend) {
                if (B.Highlight_IsEmpty()) return false;
                AHost = B.GetBasicIndexOfHighlight();
            } else {
                if (!B.Selection_IsEmpty()) return false;
                AHost = B.GetCaretEditPos();
            }
            TrecNbx4SectionItem_Attachments AValue = NewValue;
            TrecNbx4ABCTextReplaceItem AItem;
            if (!B.CanEditAttachBranch(setAdd, AHost, -1, AValue, AItem)) return false;
            AEdit.Items.push_back(AItem);
            if (bExtend || bWithinSymbolEdit) AEdit.NewHighlight = B.GetNewHighlightForAddAttachments();
            return true;
        };
        break;
    default:
        return false;
    }
    return ApplyCommand(ACommand, bOnlyCalc);
}

// The voice's record as the document holds it, the dialog, then the dispatch with the edit kind
// the dialog returns (Remove turns the change into a removal).
bool TFormNbx4Main::EditAttachBranch_WithDialog(int32_t AAttachBranch)
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    const TrecNbx4SectionItem_Attachments *P = ABuffer ? ABuffer->Attachments_GetPtr_FromAttachIndex(AAttachBranch) : nullptr;
    if (!P || !P->IsBranch() || !ABuffer->Attach_IsAttachBranch(AAttachBranch)) return false;
    TrecNbx4FormInfo_EditAttachments AInfo;
    AInfo.EditType = setChange;
    AInfo.Value = *P;
    AInfo.AttachTo = ABuffer->Attach_GetBasicIndex(AAttachBranch);
    if (!Operation_EditAttachBranch(setChange, AAttachBranch, AInfo.Value, true, false)) return false;
    if (!ExecuteEditAttachBranch(AInfo)) return false;
    if (!Operation_EditAttachBranch(AInfo.EditType, AAttachBranch, AInfo.Value, false, AInfo.bWithinSymbolEdit))
        return false;
    // "在线编辑" goes on editing the changed voice in place.
    if (AInfo.bWithinSymbolEdit && AInfo.EditType == setChange) StartWithinSymbolEdit_AttachBranch(AAttachBranch);
    return true;
}

bool TFormNbx4Main::EditHighlight_AttachBranch()
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer || !ABuffer->Highlight_IsAttachBranch()) return false;
    return EditAttachBranch_WithDialog(ABuffer->Highlight_GetAttachIndex());
}

// ---- Voices made from the main melody ---------------------------------------------------------------

bool TFormNbx4Main::Operation_HideAndConvertToAttachBranch_Highlight()
{
    return ApplyCommand(HighlightItemsCommand([this] { return CheckHighlightChord(true); },
                            [](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Highlight &AHighlight) {
                                return B.CanHideAndAddAttachBranch_Highlight(AItems, AHighlight);
                            }),
        false);
}

bool TFormNbx4Main::Operation_ConvertSelectionToAttachBranch()
{
    if (FEditMode != emStandard) return false;
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    TrecNbx4ABCTextReplaceItem AProbe;
    TrecNbx4Selection AProbeSelection;
    // The hint tells how a selection becomes a voice; it is asked only when this one can.
    if (!ABuffer || !ABuffer->CanConvertSelection_ToAttachBranch(AProbe, AProbeSelection)) return false;
    if (!ShowOperationHint(ofhtAddLyricVerse_SelectionToAttachBranch)) return false;
    TrecNbx4Command ACommand;
    ACommand.Check = [this] { return FEditMode == emStandard; };
    ACommand.Calc = [](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        TrecNbx4ABCTextReplaceItem AItem;
        TrecNbx4Selection ASelection;
        if (!B.CanConvertSelection_ToAttachBranch(AItem, ASelection)) return false;
        AEdit.Items.push_back(AItem);
        AEdit.NewSelection = ASelection;
        return true;
    };
    return ApplyCommand(ACommand, false);
}

// ---- Aligned, second verse, auto-align, clipboard --------------------------------------------------

bool TFormNbx4Main::Operation_AlignBranch_Highlight(bool bOnlyCalc)
{
    return ApplyCommand(HighlightItemsCommand([this] { return FEditMode == emLayout; },
                            [](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Highlight &AHighlight) {
                                return B.CanAlignBranch_Highlight(AItems, AHighlight);
                            }),
        bOnlyCalc);
}

bool TFormNbx4Main::Operation_ConvertAttachBranchToMelodyOfSecondVerse_Highlight()
{
    return ApplyCommand(HighlightItemsCommand([this] { return CheckHighlightAttachments(false); },
                            [](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Highlight &AHighlight) {
                                return B.CanConvertAttachBranchToMelodyOfSecondVerse_Highlight(AItems, AHighlight);
                            }),
        false);
}

bool TFormNbx4Main::EditAttachBranch_ToggleAutoAlign(int32_t AAttachBranch)
{
    TrecNbx4Command ACommand;
    ACommand.Calc = [AAttachBranch](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        TrecNbx4ABCTextReplaceItem AItem;
        if (!B.CanEditAttachBranch_ToggleAutoAlign(AAttachBranch, AItem)) return false;
        AEdit.Items.push_back(AItem);
        return true;
    };
    return ApplyCommand(ACommand, false);
}

// Only the notes clipboard changes: no snapshot.
bool TFormNbx4Main::Operation_CopyAttachBranchToInternalClipboard(int32_t AAttachBranch)
{
    TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer || !ABuffer->Attach_IsAttachBranch(AAttachBranch)) return false;
    TrecNbx4Command ACommand;
    ACommand.bChangesDocument = false;
    ACommand.Calc = [ABuffer, AAttachBranch](const TNbx4SimpleBuffer &, TrecNbx4CommandEdit &) {
        return ABuffer->CopyAttachBranchToInternalClipboard(AAttachBranch);
    };
    return ApplyCommand(ACommand, false);
}
