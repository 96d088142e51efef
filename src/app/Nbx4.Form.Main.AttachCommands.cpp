// The attachment commands: special texts, arcs, voltas, hairpins, often-used signs, glyphs and
// braces added to the caret's note, the highlighted symbol or the selection (with their dialog, or
// with default values), changed and removed through their dialogs (the highlighted attachment, or
// the double-clicked one in the standard mode), the lines beside a note, the key and tempo changes,
// the palette's symbols, and the standard mode's keys of these commands.

#include "Nbx4.Form.Main.Commands.h"

#include "Nbx4.Form.AddGeneralLineSymbol.h"
#include "Nbx4.Form.AddGuZhengHuaZhiSymbol.h"
#include "Nbx4.Form.AddKeyChange.h"
#include "Nbx4.Form.EditAttachArc.h"
#include "Nbx4.Form.EditAttachBrace.h"
#include "Nbx4.Form.EditAttachDynamic.h"
#include "Nbx4.Form.EditAttachExtend.h"
#include "Nbx4.Form.EditAttachFangZi.h"
#include "Nbx4.Form.EditAttachOften.h"
#include "Nbx4.Form.EditAttachText.h"
#include "Nbx4.Form.EditTitleBlock.SimpleSetup.h"
#include "Nbx4.Form.GetABCTextOfAttachExtend.h"
#include "Nbx4.Form.GetABCTextOfAttachText.h"
#include "Nbx4.Form.OperationHint.h"
#include "Nbx4.KeyInput.h"
#include "Nbx4.SimpleBuffer.h"

namespace {

constexpr uint8_t cNone = 0;
// These masks are separate bits: the key handler joins them with | and compares the whole shift
// state with ==, so an extra modifier breaks the match. Ctrl+Shift+Alt+F4, for example, fits none
// of the F4 combinations.
constexpr uint8_t cShift = kssShift;
constexpr uint8_t cCtrl = kssCtrl;
constexpr uint8_t cAlt = kssAlt;
// The function keys are reached by counting up from F1, since their codes follow one another: Fn
// is F1 + (n - 1), so F4 is F1 + 3 and F7 is F1 + 6.
constexpr int32_t cKey_F4 = Nbx4VK::F1 + 3;
constexpr int32_t cKey_F5 = Nbx4VK::F1 + 4;
constexpr int32_t cKey_F6 = Nbx4VK::F1 + 5;
constexpr int32_t cKey_F7 = Nbx4VK::F1 + 6;

// The brace on a barline starts at the barline's top.
constexpr TGPPointF cBraceOffsetOnBarline {-0.52f, -2.16f};

using TNbx4AttachEditBase = bool (TNbx4SimpleBuffer::*)(TNbx4SymbolEditType, int32_t, int32_t,
    TrecNbx4SectionItem_Attachments &, TrecNbx4ABCTextReplaceItem &) const;
using TNbx4AttachEditHighlight = bool (TNbx4SimpleBuffer::*)(TNbx4SymbolEditType, TrecNbx4SectionItem_Attachments &,
    TrecNbx4ABCTextReplaceItem &, TrecNbx4Highlight &) const;

// A command whose computation gives one item and the selection after it.
TrecNbx4Command SelectionCommand(std::function<bool()> ACheck,
    std::function<bool(const TNbx4SimpleBuffer &, TrecNbx4ABCTextReplaceItem &, TrecNbx4Selection &)> ACalc)
{
    // The counterpart of the highlight commands for the standard mode: the caller supplies the
    // test and the computation, and this wrapper carries the item and the selection into the
    // command's edit.
    TrecNbx4Command C;
    C.Check = std::move(ACheck);
    // ACalc is captured by copy because the command is returned and outlives this function's
    // parameters.
    C.Calc = [ACalc](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        TrecNbx4ABCTextReplaceItem AItem;
        // The computation starts from the present selection, so one that does not touch ASelection
        // leaves the same range selected afterwards.
        TrecNbx4Selection ASelection = B.Selection_Get();
        // AEdit is filled only after the computation has succeeded; a refusal leaves it without an
        // item and without a new selection.
        if (!ACalc(B, AItem, ASelection)) return false;
        AEdit.Items.push_back(AItem);
        AEdit.NewSelection = ASelection;
        return true;
    };
    return C;
}

// Adding with a dialog: the host (the caret's symbol in the standard mode, the highlighted one in
// the extend mode) with its message, the record prepared for the host, the dialog, then the kind's
// base with setAdd. In the extend mode the new attachment becomes the highlight.
bool AddAttachWithDialog(TFormNbx4Main &AForm, TrecNbx4FormInfo_EditAttachments &AInfo,
    const std::function<void(const TNbx4SimpleBuffer &, int32_t, TrecNbx4FormInfo_EditAttachments &)> &APrepare,
    const std::function<bool(TrecNbx4FormInfo_EditAttachments &)> &AExecute, TNbx4AttachEditBase ABase)
{
    // The order matters: the host is settled before the dialog opens, so the user is not asked to
    // fill in a record that has no symbol to hang on, and the same host index is then used for the
    // preparation and for the edit.
    int32_t AHost = -1;
    if (!AForm.CheckCaretNoteOrHighlight(AHost, true)) return false;
    const TNbx4SimpleBuffer *ABuffer = AForm.GetSimpleBuffer();
    if (!ABuffer) return false;
    // Kinds that need nothing from the host pass nullptr, which makes an empty std::function;
    // calling it untested would throw std::bad_function_call.
    if (APrepare) APrepare(*ABuffer, AHost, AInfo);
    AInfo.EditType = setAdd;
    // A dialog that answers false ends the command here, before anything is computed or applied.
    if (!AExecute(AInfo)) return false;
    const bool bExtend = AForm.EditMode() == emExtend;
    TrecNbx4Command ACommand;
    // AInfo belongs to the caller and is captured by reference, so this command has to be used up
    // within the ApplyCommand call below and must not be stored for later. The host, the member
    // pointer and the mode are captured by value.
    ACommand.Calc = [&AInfo, AHost, ABase, bExtend](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        // The base takes the record by non-const reference and may alter it; working on a copy
        // keeps the dialog's record as it was, so a repeated computation starts from the same
        // values.
        TrecNbx4SectionItem_Attachments AValue = AInfo.Value;
        TrecNbx4ABCTextReplaceItem AItem;
        // An addition is located by its host, so the third argument, the index of an existing
        // attachment, is -1. Changes and removals do the reverse in EditAttach_Dispatch: host -1
        // and a real attachment index.
        if (!(B.*ABase)(setAdd, AHost, -1, AValue, AItem)) return false;
        AEdit.Items.push_back(AItem);
        // In the standard mode NewHighlight is left unset, since the caret and not a highlight
        // marks the working place there.
        if (bExtend) AEdit.NewHighlight = B.GetNewHighlightForAddAttachments();
        return true;
    };
    return AForm.ApplyCommand(ACommand, false);
}

// The text and the glyph dialogs see where the attachment will hang.
void PrepareAtHost(const TNbx4SimpleBuffer &B, int32_t AHost, TrecNbx4FormInfo_EditAttachments &AInfo)
{
    // Both values depend on the host, which is known only once AddAttachWithDialog has found it;
    // that is why they are set through the APrepare callback and not next to the defaults in the
    // calling method.
    AInfo.Value.Header.HorzLocation = B.GetAbsHorzLocationFromBasicIndex_BarlineAndNote(AHost);
    AInfo.AttachTo = AHost;
}

// The dispatch of a changed or removed attachment: the double-clicked one in the standard mode,
// else the highlighted one, whose highlight the computation answers.
bool EditAttach_Dispatch(TFormNbx4Main &AForm, TNbx4SymbolEditType AEditType, int32_t AForDblClick,
    const TrecNbx4SectionItem_Attachments &NewValue, bool bOnlyCalc, bool bIndexForm, TNbx4AttachEditBase ABase,
    TNbx4AttachEditHighlight AHighlightForm)
{
    // The caller decides between the two forms through bIndexForm and hands over both member
    // pointers, of which one is called. Both lambdas capture with [=], which copies the record
    // behind the NewValue reference, so the command does not depend on the caller's record.
    TrecNbx4Command ACommand;
    if (bIndexForm)
        ACommand.Calc = [=](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
            // A captured copy is const inside the lambda, while the base wants a record it can
            // write to, hence this second copy.
            TrecNbx4SectionItem_Attachments AValue = NewValue;
            TrecNbx4ABCTextReplaceItem AItem;
            // The attachment is found by its own index, so the host is -1. No highlight is
            // answered in this form, because the standard mode works without one.
            if (!(B.*ABase)(AEditType, -1, AForDblClick, AValue, AItem)) return false;
            AEdit.Items.push_back(AItem);
            return true;
        };
    else
        ACommand.Calc = [=](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
            TrecNbx4SectionItem_Attachments AValue = NewValue;
            TrecNbx4ABCTextReplaceItem AItem;
            // The highlight form gets no index at all: it finds the attachment from the buffer's
            // highlight and writes the highlight to show afterwards into this variable, which goes
            // into the edit only on success.
            TrecNbx4Highlight AHighlight;
            if (!(B.*AHighlightForm)(AEditType, AValue, AItem, AHighlight)) return false;
            AEdit.Items.push_back(AItem);
            AEdit.NewHighlight = AHighlight;
            return true;
        };
    return AForm.ApplyCommand(ACommand, bOnlyCalc);
}


// The item of an attachment of a kind at an attach index, or null.
const TrecNbx4SectionItem_Attachments *AttachItemOfKind(
    const TNbx4SimpleBuffer *B, int32_t AAttachIndex, TNbx4SectionAttachmentsItemType AKind)
{
    // A null buffer gives null, so callers can pass their buffer untested together with index -1.
    // The kind is compared as well, because a highlight can stand on an attachment of another
    // kind, and each dialog may open only on its own.
    const TrecNbx4SectionItem_Attachments *P = B ? B->Attachments_GetPtr_FromAttachIndex(AAttachIndex) : nullptr;
    return P && P->Header.aType == AKind ? P : nullptr;
}

} // namespace

// ---- Adding with a dialog ---------------------------------------------------------------------------

bool TFormNbx4Main::Operation_AddAttachArc_CaretOrHighlight_WithDialog()
{
    // The arc dialog starts from a full arc. Nothing in the record depends on the host, so no
    // preparation is passed; the record and its host meet first in CanEditAttachArc.
    TrecNbx4FormInfo_EditAttachments AInfo;
    AInfo.SetToDefaultForAddArc(lscsFull, false);
    return AddAttachWithDialog(*this, AInfo, nullptr, ExecuteEditAttachArc, &TNbx4SimpleBuffer::CanEditAttachArc);
}

bool TFormNbx4Main::Operation_AddAttachDynamic_CaretOrHighlight_WithDialog()
{
    // AInfo lives in this method for the whole call, which is what allows AddAttachWithDialog to
    // capture it by reference.
    TrecNbx4FormInfo_EditAttachments AInfo;
    AInfo.SetToDefaultForAddDynamic();
    return AddAttachWithDialog(
        *this, AInfo, nullptr, ExecuteEditAttachDynamic, &TNbx4SimpleBuffer::CanEditAttachDynamic);
}

bool TFormNbx4Main::Operation_AddAttachFangZi_CaretOrHighlight_WithDialog()
{
    // The starting record is a full volta of the kind afztFangZi; the half voltas without a dialog
    // are made by the methods further down, which take the continue style as a parameter.
    TrecNbx4FormInfo_EditAttachments AInfo;
    AInfo.SetToDefaultForAddFangZi(afztFangZi, lscsFull, false);
    return AddAttachWithDialog(*this, AInfo, nullptr, ExecuteEditAttachFangZi, &TNbx4SimpleBuffer::CanEditAttachFangZi);
}

bool TFormNbx4Main::Operation_AddAttachOften_CaretOrHighlight_WithDialog()
{
    TrecNbx4FormInfo_EditAttachments AInfo;
    // The defaults depend on the sign, so one has to be named even before the user chooses: the
    // dialog opens on agitoHuanQi.
    AInfo.SetToDefaultForAddOften(agitoHuanQi);
    return AddAttachWithDialog(*this, AInfo, nullptr, ExecuteEditAttachOften, &TNbx4SimpleBuffer::CanEditAttachOften);
}

bool TFormNbx4Main::Operation_AddAttachText_CaretOrHighlight_WithDialog()
{
    TrecNbx4FormInfo_EditAttachments AInfo;
    AInfo.SetToDefaultForAddText();
    // This pointer is not tested here. AddAttachWithDialog fetches the buffer itself and returns
    // on null before it runs the dialog lambda, so the lambda is reached only when there is a
    // buffer.
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    return AddAttachWithDialog(
        *this, AInfo, PrepareAtHost,
        [ABuffer](TrecNbx4FormInfo_EditAttachments &ARecord) { return ExecuteEditAttachText(ARecord, ABuffer); },
        &TNbx4SimpleBuffer::CanEditAttachText);
}

bool TFormNbx4Main::Operation_AddAttachExtend_CaretOrHighlight_WithDialog()
{
    TrecNbx4FormInfo_EditAttachments AInfo;
    AInfo.SetToDefaultForAddExtend();
    // The glyph dialog needs the buffer as a second argument, which the AExecute signature has no
    // room for; the lambda carries it. As with texts, the null test is made in AddAttachWithDialog
    // before the lambda runs.
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    return AddAttachWithDialog(
        *this, AInfo, PrepareAtHost,
        [ABuffer](TrecNbx4FormInfo_EditAttachments &ARecord) { return ExecuteEditAttachExtend(ARecord, ABuffer); },
        &TNbx4SimpleBuffer::CanEditAttachExtend);
}

bool TFormNbx4Main::Operation_AddAttachBrace_CaretOrHighlight_WithDialog()
{
    TrecNbx4FormInfo_EditAttachments AInfo;
    AInfo.SetToDefaultForAddBrace();
    // The host is unknown until AddAttachWithDialog has checked it, so the choice of offset waits
    // for this callback. On a host that is not a barline the offset from SetToDefaultForAddBrace
    // stays; in both cases the dialog opens afterwards and shows the prepared record.
    const auto APrepare = [](const TNbx4SimpleBuffer &B, int32_t AHost, TrecNbx4FormInfo_EditAttachments &ARecord) {
        if (B.Basic_IsBarline(AHost)) ARecord.Value.Header.OffsetCoef = cBraceOffsetOnBarline;
    };
    return AddAttachWithDialog(*this, AInfo, APrepare, ExecuteEditAttachBrace, &TNbx4SimpleBuffer::CanEditAttachBrace);
}

// The code picker's code becomes a special text with the defaults of a new one.
bool TFormNbx4Main::Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(int32_t InitPageIndex)
{
    TrecNbx4FormInfo_EditAttachments AInfo;
    AInfo.SetToDefaultForAddText();
    // The picker takes the place of the full dialog in AddAttachWithDialog: it fills the one field
    // it knows and leaves the others at the defaults set above. Returning false, as on a cancelled
    // picker, ends the command without an edit.
    const auto AExecute = [InitPageIndex](TrecNbx4FormInfo_EditAttachments &ARecord) {
        TrecNbx4FormInfo_GetABCTextOfAttachText APicker;
        APicker.SetToDefaultForInternalUsage();
        // The page is set after the defaults so that they cannot overwrite it. The shortcut keys
        // use this to open the same picker at different places: Ctrl+T passes 0, Ctrl+W 3, Ctrl+F
        // 5 and Ctrl+D 6.
        APicker.InitPageIndex = InitPageIndex;
        if (!ExecuteGetABCTextOfAttachText(APicker)) return false;
        // The picker returns its text in escaped form, so it has to enter through the escaped
        // setter; Operation_AddExternalSymbol_Highlight, which starts from a plain character, uses
        // the real-text setter instead.
        ARecord.Value.Text.SetABCTextFromEscapedText(APicker.ABCText);
        return true;
    };
    return AddAttachWithDialog(*this, AInfo, nullptr, AExecute, &TNbx4SimpleBuffer::CanEditAttachText);
}

// The picker's glyph becomes an extension symbol with the defaults of a new one.
bool TFormNbx4Main::Operation_AddAttachExtend_CaretOrHighlight_WithDialog_Simple(int32_t InitPageIndex)
{
    TrecNbx4FormInfo_EditAttachments AInfo;
    AInfo.SetToDefaultForAddExtend();
    const auto AExecute = [InitPageIndex](TrecNbx4FormInfo_EditAttachments &ARecord) {
        TrecNbx4FormInfo_GetABCTextOfAttachExtend APicker;
        APicker.SetToDefaultForInternalUsage();
        APicker.InitPageIndex = InitPageIndex;
        // A picker closed with success can still hold no glyph, which shows as code 0; that is
        // treated like a cancel, so no empty symbol is added.
        if (!ExecuteGetABCTextOfAttachExtend(APicker) || APicker.GetUnicode() == 0) return false;
        ARecord.Value.Extend.Initialize(char32_t(APicker.GetUnicode()), 1.0f, 1.0f, TNbx4AttachmentsOcupyTypes());
        return true;
    };
    return AddAttachWithDialog(*this, AInfo, nullptr, AExecute, &TNbx4SimpleBuffer::CanEditAttachExtend);
}

// ---- Arcs without a dialog ----------------------------------------------------------------------------

bool TFormNbx4Main::Operation_AddAttachArc_CaretOrHighlight(TNbx4LineSymbolContinueStyle AContinueStyle)
{
    // The host is checked here and not in the command, which therefore has no Check of its own.
    // AHost is final by then and can be captured by value. Unlike the highlight variant below,
    // this one answers no new highlight.
    int32_t AHost = -1;
    if (!CheckCaretNoteOrHighlight(AHost, true)) return false;
    return ApplyCommand(Nbx4Command_Item(nullptr,
                            [AHost, AContinueStyle](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem) {
                                return B.CanAddAttachArc(AHost, AContinueStyle, AItem);
                            }),
        false);
}

bool TFormNbx4Main::Operation_AddAttachArc_Highlight(TNbx4LineSymbolContinueStyle AContinueStyle, bool bOnlyCalc)
{
    // AHost joins the two halves of the command: Check writes it and the computation reads it,
    // both through a reference. So Check has to run first, and both have to run before this method
    // returns.
    int32_t AHost = -1;
    return ApplyCommand(Nbx4Command_ItemAndHighlight([this, &AHost] { return CheckHighlightBasicSymbol(AHost, true); },
                            [&AHost, AContinueStyle](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem,
                                TrecNbx4Highlight &AHighlight) {
                                if (!B.CanAddAttachArc(AHost, AContinueStyle, AItem)) return false;
                                // The computation for an arc gives only the item, so the highlight
                                // is asked for separately. This is done after the arc is accepted;
                                // a refused arc leaves the highlight variable alone.
                                AHighlight = B.GetNewHighlightForAddAttachments();
                                return true;
                            }),
        bOnlyCalc);
}

bool TFormNbx4Main::Operation_AddAttachArc_Selection(TNbx4LineSymbolContinueStyle ContinueStyle, bool bOnlyCalc)
{
    // The host is not looked up here: the buffer works out from its own selection which symbols
    // the arc spans, and gives back the selection to show after the edit.
    return ApplyCommand(SelectionCommand([this] { return FEditMode == emStandard; },
                            [ContinueStyle](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem,
                                TrecNbx4Selection &ASelection) {
                                return B.CanAddAttachArc_Selection(AItem, ASelection, ContinueStyle);
                            }),
        bOnlyCalc);
}

bool TFormNbx4Main::Operation_AddAttachArc_CaretOrSelection(TNbx4LineSymbolContinueStyle ContinueStyle)
{
    // The mode is tested first because the caret routine below also accepts a highlight in the
    // extend mode; this entry is meant for the caret or the selection alone.
    if (FEditMode != emStandard) return false;
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer) return false;
    // With nothing selected the arc hangs on the caret's symbol; with a selection it goes through
    // the selection command. A failure of one path does not fall back to the other.
    if (ABuffer->Selection_IsEmpty()) return Operation_AddAttachArc_CaretOrHighlight(ContinueStyle);
    return Operation_AddAttachArc_Selection(ContinueStyle, false);
}

// ---- Voltas without a dialog --------------------------------------------------------------------------

bool TFormNbx4Main::Operation_AddAttachFangZi_Caret(TNbx4LineSymbolContinueStyle AContinueStyle)
{
    // Caret and host are worked out inside the computation, from the buffer it is given, so
    // nothing has to be captured but the continue style.
    return ApplyCommand(Nbx4Command_Item([this] { return FEditMode == emStandard; },
                            [AContinueStyle](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem) {
                                const int32_t ACaret = B.GetCaretEditPos();
                                // The caret can stand where there is no symbol, for instance in an
                                // empty score; the index is checked before it is used to look for
                                // a host.
                                if (!B.Basic_CheckIndex(ACaret)) return false;
                                // The host need not be the caret's own symbol: the buffer chooses
                                // it, and a right half is searched for differently from the left
                                // and full styles, which both pass false. A negative answer means
                                // that no host was found, and the command is refused.
                                const int32_t AHost
                                    = B.GetAttachToFromBasicIndex_ForAddAttachFangZi(ACaret, AContinueStyle == lscsRight);
                                return AHost >= 0 && B.CanAddAttachFangZi(AHost, AContinueStyle, AItem);
                            }),
        false);
}

// A half volta reaches the line's edge by itself: its hint says so.
bool TFormNbx4Main::Operation_AddAttachFangZi_Highlight(
    TNbx4AttachFangZiType AFangZiType, TNbx4LineSymbolContinueStyle AContinueStyle)
{
    // AHost is needed only as the output argument of the check. The computation does not read it,
    // because CanAddAttachFangZi_Highlight finds the highlighted symbol itself.
    int32_t AHost = -1;
    TrecNbx4Command ACommand = Nbx4Command_ItemAndHighlight([this, &AHost] { return CheckHighlightBasicSymbol(AHost, true); },
        [AFangZiType, AContinueStyle](
            const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &AHighlight) {
            return B.CanAddAttachFangZi_Highlight(AFangZiType, AContinueStyle, AItem, AHighlight);
        });
    // The hint is attached as a side effect and not shown directly, which leaves it to
    // ApplyCommand to run it as part of the command. A full volta has both ends and gets no hint.
    if (AContinueStyle != lscsFull) ACommand.SideEffects = [] { ShowOperationHint(ofhtAttachFangZiAdded); };
    return ApplyCommand(ACommand, false);
}

bool TFormNbx4Main::Operation_AddAttachFangZi_Selection(
    TNbx4AttachFangZiType FangZiType, TNbx4LineSymbolContinueStyle ContinueStyle, bool bOnlyCalc)
{
    // The same two steps as for the highlight, with the selection deciding the extent: first the
    // command is built, then the hint is added for the half styles, since SelectionCommand itself
    // knows nothing of hints.
    TrecNbx4Command ACommand = SelectionCommand([this] { return FEditMode == emStandard; },
        [FangZiType, ContinueStyle](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Selection &ASelection) {
            return B.CanAddAttachFangZi_Selection(AItem, ASelection, FangZiType, ContinueStyle);
        });
    if (ContinueStyle != lscsFull) ACommand.SideEffects = [] { ShowOperationHint(ofhtAttachFangZiAdded); };
    return ApplyCommand(ACommand, bOnlyCalc);
}

bool TFormNbx4Main::Operation_AddAttachFangZi_CaretOrSelection(TNbx4LineSymbolContinueStyle ContinueStyle)
{
    // Only the standard mode has a caret and a selection, so other modes are refused before the
    // buffer is asked.
    if (FEditMode != emStandard) return false;
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer) return false;
    if (ABuffer->Selection_IsEmpty()) return Operation_AddAttachFangZi_Caret(ContinueStyle);
    // The kind is fixed to afztFangZi here, because the keys that lead to this method choose only
    // the continue style; other kinds go directly to the selection or highlight method.
    return Operation_AddAttachFangZi_Selection(afztFangZi, ContinueStyle, false);
}

// ---- Hairpins, often-used signs and braces without a dialog ----------------------------------------

bool TFormNbx4Main::Operation_AddAttachDynamic_Highlight(bool bJianRuo, bool bOnlyCalc)
{
    // The check demands a variable for the index it finds. The value is not used further: the
    // hairpin's place is taken from the highlight by the buffer, which also answers the new
    // highlight.
    int32_t AHost = -1;
    return ApplyCommand(Nbx4Command_ItemAndHighlight([this, &AHost] { return CheckHighlightBasicSymbol(AHost, true); },
                            [bJianRuo](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem,
                                TrecNbx4Highlight &AHighlight) {
                                return B.CanAddAttachDynamic_Highlight(bJianRuo, AItem, AHighlight);
                            }),
        bOnlyCalc);
}

bool TFormNbx4Main::Operation_AddAttachDynamic_Selection(bool bJianRuo, bool bOnlyCalc)
{
    // bJianRuo chooses between the two directions of the hairpin and is passed on unchanged; the
    // selection gives its extent.
    return ApplyCommand(SelectionCommand([this] { return FEditMode == emStandard; },
                            [bJianRuo](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem,
                                TrecNbx4Selection &ASelection) {
                                return B.CanAddAttachDynamic_Selection(bJianRuo, AItem, ASelection);
                            }),
        bOnlyCalc);
}

bool TFormNbx4Main::Operation_AddAttachOften_Highlight(TNbx4AttachmentsGroupItemType_Often AType, bool bOnlyCalc)
{
    // As with the arc, the check fills AHost and the computation reads it by reference, so the
    // order of the two is part of how this works.
    int32_t AHost = -1;
    return ApplyCommand(Nbx4Command_ItemAndHighlight([this, &AHost] { return CheckHighlightBasicSymbol(AHost, true); },
                            [&AHost, AType](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem,
                                TrecNbx4Highlight &AHighlight) {
                                // A temporary header is made just to learn the default offset of
                                // this sign, since the offset differs by type. Only OffsetCoef is
                                // taken from it; the rest is dropped.
                                TrecNbx4SectionItem_Attachments_Header ADefault;
                                ADefault.SetToDefaultForOften(AType);
                                if (!B.CanAddAttachOften(AHost, AType, ADefault.OffsetCoef, TNbx4AttachmentsOcupyTypes(), AItem))
                                    return false;
                                AHighlight = B.GetNewHighlightForAddAttachments();
                                return true;
                            }),
        bOnlyCalc);
}

// The sign's own offset stands it before its symbol; hung on the symbol left of the caret, it is
// mirrored to stand after that symbol, where the caret is.
bool TFormNbx4Main::Operation_AddAttachOften_HuanQi_Caret(bool bAddToCaretRight)
{
    // The host is left to CanAddAttachOften_Caret, which gets the same flag as the offset code.
    // Flag and offset belong together: changing one without the other would put the sign on the
    // wrong side of its symbol.
    return ApplyCommand(Nbx4Command_Item([this] { return FEditMode == emStandard; },
                            [bAddToCaretRight](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem) {
                                TrecNbx4SectionItem_Attachments_Header ADefault;
                                ADefault.SetToDefaultForOften(agitoHuanQi);
                                TGPPointF AOffset = ADefault.OffsetCoef;
                                // Only X changes its sign, Y is kept. If the default were X =
                                // -0.6, the sign hung on the left symbol would get X = 0.6, the
                                // same distance on the other side.
                                if (!bAddToCaretRight) AOffset.X = -AOffset.X;
                                return B.CanAddAttachOften_Caret(
                                    agitoHuanQi, AOffset, TNbx4AttachmentsOcupyTypes(), bAddToCaretRight, AItem);
                            }),
        false);
}

bool TFormNbx4Main::Operation_AddAttachBrace_HuaKuoHao_Highlight(bool bDirectionIsLeft)
{
    // There is no Check, so nothing is refused before the computation: the basic index of the
    // highlight goes straight to CanAddAttachBrace_HuaKuoHao, whose answer decides whether the
    // brace is possible.
    return ApplyCommand(Nbx4Command_ItemAndHighlight(nullptr,
                            [bDirectionIsLeft](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem,
                                TrecNbx4Highlight &AHighlight) {
                                if (!B.CanAddAttachBrace_HuaKuoHao(B.GetBasicIndexOfHighlight(), bDirectionIsLeft, AItem))
                                    return false;
                                AHighlight = B.GetNewHighlightForAddAttachments();
                                return true;
                            }),
        false);
}

// ---- Lines beside a note ------------------------------------------------------------------------------

bool TFormNbx4Main::Operation_AddVertWaveline_Highlight()
{
    // A note is required here, not just any basic symbol; a highlighted barline, for example, is
    // refused by the check before the buffer is asked.
    return ApplyCommand(Nbx4Command_ItemAndHighlight([this] { return CheckHighlightNote(true); },
                            [](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &AHighlight) {
                                return B.CanAddVertWaveline_Highlight(AItem, AHighlight);
                            }),
        false);
}

bool TFormNbx4Main::Operation_AddHorzWaveline_Highlight()
{
    // Built like the vertical wave line, with the same condition that a note is highlighted; place
    // and length of the line come from the buffer's computation.
    return ApplyCommand(Nbx4Command_ItemAndHighlight([this] { return CheckHighlightNote(true); },
                            [](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &AHighlight) {
                                return B.CanAddHorzWaveline_Highlight(AItem, AHighlight);
                            }),
        false);
}

bool TFormNbx4Main::Operation_AddVertLine_Highlight()
{
    // Unlike the wave lines, this line accepts any highlighted basic symbol, hence the other
    // check. The index it returns is not needed afterwards, because the buffer works from the
    // highlight.
    int32_t AHost = -1;
    return ApplyCommand(Nbx4Command_ItemAndHighlight([this, &AHost] { return CheckHighlightBasicSymbol(AHost, true); },
                            [](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &AHighlight) {
                                return B.CanAddVertLine_Highlight(AItem, AHighlight);
                            }),
        false);
}

bool TFormNbx4Main::Operation_AddGuZhengSymbol_BanQianHua_Highlight()
{
    // Also reached from the dialog below when it returns 0. The check is kept in the command
    // itself, so a direct call is as well guarded as one through the dialog.
    return ApplyCommand(Nbx4Command_ItemAndHighlight([this] { return CheckHighlightNote(true); },
                            [](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &AHighlight) {
                                return B.CanAddGuZhengSymbol_BanQianHua_Highlight(AItem, AHighlight);
                            }),
        false);
}

bool TFormNbx4Main::Operation_AddGuZhengSymbol_ZhengBanHua_Highlight()
{
    // The on-the-beat counterpart, which the dialog below chooses for a value other than 0. It
    // differs from the method above in nothing but the computation it calls.
    return ApplyCommand(Nbx4Command_ItemAndHighlight([this] { return CheckHighlightNote(true); },
                            [](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &AHighlight) {
                                return B.CanAddGuZhengSymbol_ZhengBanHua_Highlight(AItem, AHighlight);
                            }),
        false);
}

// The dialog chooses the mark played before the beat (0) or on the beat (1).
bool TFormNbx4Main::Operation_AddGuZhengSymbol_Highlight_WithDialog()
{
    // Checked before the dialog so that it does not open in vain. The method called at the end
    // makes the same check again as part of its command.
    if (!CheckHighlightNote(true)) return false;
    TrecNbx4FormInfo_AddGuZhengHuaZhiSymbol AInfo;
    AInfo.SetToDefault();
    if (!ExecuteAddGuZhengHuaZhiSymbol(AInfo)) return false;
    // The test is for 0 alone, so a further choice added to the dialog would end in the second
    // branch unless this line is extended.
    return AInfo.Value == 0 ? Operation_AddGuZhengSymbol_BanQianHua_Highlight()
                            : Operation_AddGuZhengSymbol_ZhengBanHua_Highlight();
}

// The range: the selection or the caret's symbol (standard mode), the highlighted basic symbol
// (extend mode), on one line; the dialog opens with the range's length.
bool TFormNbx4Main::Operation_AddGeneralLineStyle_CaretOrHightOrSelection_WithDialog()
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer) return false;
    TRkRange ARange;
    if (FEditMode == emStandard)
        ARange = ABuffer->GetBasicIndexRangeFromSelection(false);
    else if (FEditMode == emExtend) {
        // A highlight on an attachment instead of a basic symbol gives a negative index, and the
        // command stops before the dialog.
        const int32_t AIndex = ABuffer->Highlight_GetBasicIndex();
        if (AIndex < 0) return false;
        // A single highlighted symbol is handled as a range of one, so that the length computation
        // and the final insertion need no separate case for the extend mode.
        ARange = TRkRange::Create(AIndex, 1);
    } else
        return false;
    float ALength = 0.0f;
    // This call does two jobs: it measures the range for the dialog's starting value and refuses a
    // range that cannot carry a line, before the user is asked anything.
    if (!ABuffer->GeneralLineSymbol_GetLengthForAdd(ARange, ALength)) return false;
    TrecNbx4FormInfo_AddGeneralLineSymbol AInfo;
    AInfo.SetToDefault();
    // Set after SetToDefault, which would otherwise replace the measured length by its own value.
    AInfo.ALength = ALength;
    if (!ExecuteAddGeneralLineSymbol(AInfo)) return false;
    // Range and record are captured by value. The length used is the one in AInfo after the
    // dialog, so the user's change to the measured value counts. No Check is given, because the
    // mode was already settled when the range was chosen.
    return ApplyCommand(Nbx4Command_Item(nullptr,
                            [ARange, AInfo](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem) {
                                return B.GeneralLineSymbol_CanAdd_Range(ARange, AInfo.AType, AInfo.ALength, AInfo.AText,
                                    AInfo.ATextPos, AInfo.ARotateAngle, AItem);
                            }),
        false);
}

// ---- Key and tempo changes, a glyph in place of a symbol ---------------------------------------------

bool TFormNbx4Main::Operation_AddKeyChange_CaretOrHighlight_WithDialog()
{
    int32_t AHost = -1;
    if (!CheckCaretNoteOrHighlight(AHost, true)) return false;
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    // A key change needs a note to act on: if the search from the host finds none, as at the end
    // of a score, the command is refused before its dialog opens.
    if (!ABuffer || ABuffer->Basic_FindNextNote(AHost) < 0) return false;
    TrecNbx4FormInfo_AddKeyChange AInfo;
    AInfo.SetToDefault();
    if (!ExecuteAddKeyChange(AInfo)) return false;
    // The text is made once from the dialog's record, and the command holds just the finished
    // string and the host. Nothing in the computation depends on the dialog any more.
    const QString AText = AInfo.ToABCText();
    return ApplyCommand(Nbx4Command_Item(nullptr,
                            [AHost, AText](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem) {
                                return B.CanAddAttachText_KeyChange(AHost, AText, AItem);
                            }),
        false);
}

bool TFormNbx4Main::Operation_AddTempoChange_CaretOrHighlight_WithDialog()
{
    int32_t AHost = -1;
    // Host check, dialog and text follow the key change above, but no following note is required,
    // so a tempo change can also stand after the last one.
    if (!CheckCaretNoteOrHighlight(AHost, true)) return false;
    TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_Expression AInfo;
    AInfo.SetToDefault();
    // The dialog is shared with the title block; this flag tells it that a change within the score
    // is wanted. It has to follow SetToDefault, which sets up the whole record.
    AInfo.bForTempoChange = true;
    if (!ExecuteEditTitleBlock_SimpleSetup_Expression(AInfo)) return false;
    const QString AText = AInfo.ToABCText();
    return ApplyCommand(Nbx4Command_Item(nullptr,
                            [AHost, AText](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem) {
                                return B.CanAddAttachText_TempoChange(AHost, AText, AItem);
                            }),
        false);
}

// The glyph is centred on the symbol it replaces.
bool TFormNbx4Main::Operation_HideAndAddExtendSymbol_Highlight_WithDialog()
{
    // The host is kept by value after the check, because it is needed once more in the computation
    // to place the glyph, after the dialog has closed.
    int32_t AHost = -1;
    if (!CheckHighlightBasicSymbol(AHost, true)) return false;
    TrecNbx4FormInfo_GetABCTextOfAttachExtend APicker;
    APicker.SetToDefaultForInternalUsage();
    APicker.InitPageIndex = 0;
    if (!ExecuteGetABCTextOfAttachExtend(APicker)) return false;
    const char32_t ACode = APicker.GetUnicode();
    TrecNbx4Command ACommand;
    // The offset is computed inside the command, from the buffer that is being edited: the glyph's
    // position depends both on the hidden symbol and on the chosen code. If no offset can be
    // found, the symbol is not hidden either.
    ACommand.Calc = [AHost, ACode](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        TGPPointF AOffset;
        if (!B.GetOffsetCoefForExtendSymbolInPlace(AHost, ACode, 1.0f, 1.0f, AOffset)) return false;
        TrecNbx4Highlight AHighlight;
        // Hiding a symbol and adding a glyph is answered as a list of replacements, so AEdit.Items
        // is filled directly. The 1.0 factors must be the same here as in the offset computation
        // above, or the glyph would not sit centred on the symbol.
        if (!B.CanHideAndAddExtendSymbol_Highlight(
                AEdit.Items, AHighlight, ACode, AOffset.X, AOffset.Y, 1.0f, 1.0f, TNbx4AttachmentsOcupyTypes()))
            return false;
        AEdit.NewHighlight = AHighlight;
        return true;
    };
    return ApplyCommand(ACommand, false);
}

// ---- The palette's symbols ----------------------------------------------------------------------------

bool TFormNbx4Main::Operation_AddExtendSymbol_Highlight(const TrecNbx4SectionItem_Attachments *APAttachExtendItem, bool bOnlyCalc)
{
    // The palette may pass null or an item of another kind; both are refused before the item is
    // read as a glyph.
    if (!APAttachExtendItem || !APAttachExtendItem->IsExtend()) return false;
    // The item is copied out of the caller's pointer, so the command works on its own value and
    // not on the palette's.
    const TrecNbx4SectionItem_Attachments AValue = *APAttachExtendItem;
    return ApplyCommand(Nbx4Command_ItemAndHighlight([this] { return FEditMode == emExtend; },
                            [AValue](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem,
                                TrecNbx4Highlight &AHighlight) {
                                // The captured item is const and the buffer's method writes to the
                                // record it gets, so each computation takes a fresh copy.
                                TrecNbx4SectionItem_Attachments ANew = AValue;
                                return B.CanEditAttachExtend_Highlight(setAdd, ANew, AItem, AHighlight);
                            }),
        bOnlyCalc);
}

bool TFormNbx4Main::Operation_AddExternalSymbol_Highlight(TNbx4FontUsage FontUsage, char16_t Unicode)
{
    // Code 0 means that no character was given. The parameter is a single UTF-16 unit, so
    // characters above U+FFFF, which need two units, cannot be passed this way.
    if (Unicode == 0) return false;
    TrecNbx4SectionItem_Attachments AValue;
    AValue.SetToDefaultForText();
    // The character is taken literally through the real-text setter, so one with a meaning in ABC
    // is not read as a code.
    AValue.Text.SetABCTextFromRealText(QString(QChar(Unicode)));
    // The font is set after the defaults, which fill the whole record and would overwrite an
    // earlier choice.
    AValue.Text.FontUsage = FontUsage;
    return ApplyCommand(Nbx4Command_ItemAndHighlight([this] { return FEditMode == emExtend; },
                            [AValue](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem,
                                TrecNbx4Highlight &AHighlight) {
                                TrecNbx4SectionItem_Attachments ANew = AValue;
                                return B.CanEditAttachText_Highlight(setAdd, ANew, AItem, AHighlight);
                            }),
        false);
}

// ---- Changing and removing ----------------------------------------------------------------------------

bool TFormNbx4Main::Operation_EditAttachArc(TNbx4SymbolEditType AEditType, int32_t AAttachArcForDblClick,
    const TrecNbx4SectionItem_Attachments &NewValue, bool bOnlyCalc)
{
    // The index form needs both conditions: the standard mode and a real index. An index of 5 in
    // the standard mode edits attachment 5; an index of -1, or any index in the extend mode, goes
    // to the highlighted arc.
    return EditAttach_Dispatch(*this, AEditType, AAttachArcForDblClick, NewValue, bOnlyCalc,
        FEditMode == emStandard && AAttachArcForDblClick >= 0, &TNbx4SimpleBuffer::CanEditAttachArc,
        &TNbx4SimpleBuffer::CanEditAttachArc_Highlight);
}

bool TFormNbx4Main::Operation_EditAttachDynamic(TNbx4SymbolEditType AEditType, int32_t AAttachDynamicForDblClick,
    const TrecNbx4SectionItem_Attachments &NewValue, bool bOnlyCalc)
{
    // The index wins over the highlight only in the standard mode; the highlight dialog does not
    // come through here but uses Operation_EditAttachDynamic_Highlight.
    return EditAttach_Dispatch(*this, AEditType, AAttachDynamicForDblClick, NewValue, bOnlyCalc,
        FEditMode == emStandard && AAttachDynamicForDblClick >= 0, &TNbx4SimpleBuffer::CanEditAttachDynamic,
        &TNbx4SimpleBuffer::CanEditAttachDynamic_Highlight);
}

bool TFormNbx4Main::Operation_EditAttachFangZi(TNbx4SymbolEditType AEditType, int32_t AAttachFangZiForDblClick,
    const TrecNbx4SectionItem_Attachments &NewValue, bool bOnlyCalc)
{
    // Both member pointers have to belong to the same kind of attachment. The compiler cannot
    // notice a mix-up, because the pointers of the different kinds have the same type.
    return EditAttach_Dispatch(*this, AEditType, AAttachFangZiForDblClick, NewValue, bOnlyCalc,
        FEditMode == emStandard && AAttachFangZiForDblClick >= 0, &TNbx4SimpleBuffer::CanEditAttachFangZi,
        &TNbx4SimpleBuffer::CanEditAttachFangZi_Highlight);
}

bool TFormNbx4Main::Operation_EditAttachOften(TNbx4SymbolEditType AEditType, int32_t AAttachOftenForDblClick,
    const TrecNbx4SectionItem_Attachments &NewValue, bool bOnlyCalc)
{
    // The mode is read at the time of the call and fixed in the flag, so the form does not change
    // between building the command and applying it.
    return EditAttach_Dispatch(*this, AEditType, AAttachOftenForDblClick, NewValue, bOnlyCalc,
        FEditMode == emStandard && AAttachOftenForDblClick >= 0, &TNbx4SimpleBuffer::CanEditAttachOften,
        &TNbx4SimpleBuffer::CanEditAttachOften_Highlight);
}

bool TFormNbx4Main::Operation_EditAttachExtend(TNbx4SymbolEditType AEditType, int32_t AAttachExtendForDblClick,
    const TrecNbx4SectionItem_Attachments &NewValue, bool bOnlyCalc)
{
    // A glyph opened by its highlight passes -1 and therefore takes the highlight form in the
    // standard mode too.
    return EditAttach_Dispatch(*this, AEditType, AAttachExtendForDblClick, NewValue, bOnlyCalc,
        FEditMode == emStandard && AAttachExtendForDblClick >= 0, &TNbx4SimpleBuffer::CanEditAttachExtend,
        &TNbx4SimpleBuffer::CanEditAttachExtend_Highlight);
}

bool TFormNbx4Main::Operation_EditAttachBrace(TNbx4SymbolEditType AEditType, int32_t AAttachBraceForDblClick,
    const TrecNbx4SectionItem_Attachments &NewValue, bool bOnlyCalc)
{
    // Same rule as for the other kinds: index 0 is a valid attachment, which is why the test is >=
    // 0 and not > 0.
    return EditAttach_Dispatch(*this, AEditType, AAttachBraceForDblClick, NewValue, bOnlyCalc,
        FEditMode == emStandard && AAttachBraceForDblClick >= 0, &TNbx4SimpleBuffer::CanEditAttachBrace,
        &TNbx4SimpleBuffer::CanEditAttachBrace_Highlight);
}

// A text's index form serves only a change or removal of the double-clicked text; an addition goes
// to the highlight.
bool TFormNbx4Main::Operation_EditAttachText(TNbx4SymbolEditType AEditType, int32_t AAttachTextForDblClick,
    const TrecNbx4SectionItem_Attachments &NewValue, bool bOnlyCalc)
{
    // EditHighlight_AttachText passes the real index and not -1, so this test settles its path as
    // well: in the standard mode a change goes by the index, in the extend mode the same call goes
    // by the highlight.
    const bool bIndexForm = FEditMode == emStandard && AAttachTextForDblClick >= 0
        && (AEditType == setChange || AEditType == setRemove);
    return EditAttach_Dispatch(*this, AEditType, AAttachTextForDblClick, NewValue, bOnlyCalc, bIndexForm,
        &TNbx4SimpleBuffer::CanEditAttachText, &TNbx4SimpleBuffer::CanEditAttachText_Highlight);
}

bool TFormNbx4Main::Operation_EditAttachDynamic_Highlight(
    TNbx4SymbolEditType AEditType, const TrecNbx4SectionItem_Attachments &NewValue, bool bOnlyCalc)
{
    // With the flag false the base pointer is never called and -1 is never read; both are there
    // because the dispatcher's signature asks for them. This keeps the highlight form in every
    // mode.
    return EditAttach_Dispatch(*this, AEditType, -1, NewValue, bOnlyCalc, false, &TNbx4SimpleBuffer::CanEditAttachDynamic,
        &TNbx4SimpleBuffer::CanEditAttachDynamic_Highlight);
}

// ---- The dialog of the highlighted attachment -------------------------------------------------------

bool TFormNbx4Main::EditHighlight_AttachArc()
{
    // The pattern shared by the dialogs of the highlighted attachments: look up the item, make
    // sure of its kind, copy it into a record, and let the common helper run the dialog and call
    // back with the kind of edit, the value and the bOnlyCalc flag.
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    // The inner test avoids a call through a null buffer; -1 and null then lead to a null item and
    // to the return below.
    const auto *P = AttachItemOfKind(B, B ? B->Highlight_GetAttachIndex() : -1, satitArc);
    if (!P) return false;
    TrecNbx4FormInfo_EditAttachments AInfo;
    // The record gets its own copy of the item, so what the user changes in the dialog does not
    // touch the item P points at; the change reaches the score through the callback alone.
    AInfo.Value = *P;
    return Nbx4Command_EditAttachmentWithDialog(AInfo, ExecuteEditAttachArc,
        [this](TNbx4SymbolEditType AKind, const TrecNbx4SectionItem_Attachments &AValue, bool bOnlyCalc) {
            // The index -1 forces the highlight form, whatever the mode.
            return Operation_EditAttachArc(AKind, -1, AValue, bOnlyCalc);
        });
}

bool TFormNbx4Main::EditHighlight_AttachDynamic()
{
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    const auto *P = AttachItemOfKind(B, B ? B->Highlight_GetAttachIndex() : -1, satitDynamic);
    if (!P) return false;
    TrecNbx4FormInfo_EditAttachments AInfo;
    AInfo.Value = *P;
    return Nbx4Command_EditAttachmentWithDialog(AInfo, ExecuteEditAttachDynamic,
        [this](TNbx4SymbolEditType AKind, const TrecNbx4SectionItem_Attachments &AValue, bool bOnlyCalc) {
            // Calls the highlight variant directly, which has the same effect as passing -1 to the
            // general method as the other kinds do.
            return Operation_EditAttachDynamic_Highlight(AKind, AValue, bOnlyCalc);
        });
}

bool TFormNbx4Main::EditHighlight_AttachFangZi()
{
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    const auto *P = AttachItemOfKind(B, B ? B->Highlight_GetAttachIndex() : -1, satitFangZi);
    // A highlight on something other than a volta ends here, so a caller can try the dialogs of
    // the kinds one after another and see from the result whether one applied.
    if (!P) return false;
    TrecNbx4FormInfo_EditAttachments AInfo;
    AInfo.Value = *P;
    return Nbx4Command_EditAttachmentWithDialog(AInfo, ExecuteEditAttachFangZi,
        [this](TNbx4SymbolEditType AKind, const TrecNbx4SectionItem_Attachments &AValue, bool bOnlyCalc) {
            return Operation_EditAttachFangZi(AKind, -1, AValue, bOnlyCalc);
        });
}

bool TFormNbx4Main::EditHighlight_AttachOften()
{
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    const auto *P = AttachItemOfKind(B, B ? B->Highlight_GetAttachIndex() : -1, satitOften);
    if (!P) return false;
    TrecNbx4FormInfo_EditAttachments AInfo;
    AInfo.Value = *P;
    return Nbx4Command_EditAttachmentWithDialog(AInfo, ExecuteEditAttachOften,
        [this](TNbx4SymbolEditType AKind, const TrecNbx4SectionItem_Attachments &AValue, bool bOnlyCalc) {
            // AKind comes from the helper and decides between change and removal, so one callback
            // serves both results of the dialog.
            return Operation_EditAttachOften(AKind, -1, AValue, bOnlyCalc);
        });
}

bool TFormNbx4Main::EditHighlight_AttachText()
{
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    // The index is kept in a variable because it is needed three times: to find the item, to find
    // its host and to dispatch the edit.
    const int32_t AIndex = B ? B->Highlight_GetAttachIndex() : -1;
    const auto *P = AttachItemOfKind(B, AIndex, satitText);
    if (!P) return false;
    TrecNbx4FormInfo_EditAttachments AInfo;
    AInfo.Value = *P;
    // The text dialog also works with the symbol the text hangs on. B needs no further test: the
    // item would be null if the buffer were, and the method would have returned.
    AInfo.AttachTo = B->Attach_GetBasicIndex(AIndex);
    return Nbx4Command_EditAttachmentWithDialog(
        AInfo, [B](TrecNbx4FormInfo_EditAttachments &ARecord) { return ExecuteEditAttachText(ARecord, B); },
        [this, AIndex](TNbx4SymbolEditType AKind, const TrecNbx4SectionItem_Attachments &AValue, bool bOnlyCalc) {
            return Operation_EditAttachText(AKind, AIndex, AValue, bOnlyCalc);
        });
}

// A glyph whose host cannot be found is left alone.
bool TFormNbx4Main::EditHighlight_AttachExtend()
{
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    const int32_t AIndex = B ? B->Highlight_GetAttachIndex() : -1;
    const auto *P = AttachItemOfKind(B, AIndex, satitExtend);
    // The order of the two tests matters: a null buffer gives a null P, so B is used only when it
    // exists.
    if (!P || B->Attach_GetBasicIndex(AIndex) < 0) return false;
    TrecNbx4FormInfo_EditAttachments AInfo;
    AInfo.Value = *P;
    AInfo.AttachTo = B->Attach_GetBasicIndex(AIndex);
    return Nbx4Command_EditAttachmentWithDialog(
        AInfo, [B](TrecNbx4FormInfo_EditAttachments &ARecord) { return ExecuteEditAttachExtend(ARecord, B); },
        [this](TNbx4SymbolEditType AKind, const TrecNbx4SectionItem_Attachments &AValue, bool bOnlyCalc) {
            // The index served only to find the host for the dialog; the edit itself goes by the
            // highlight, unlike that of a text.
            return Operation_EditAttachExtend(AKind, -1, AValue, bOnlyCalc);
        });
}

bool TFormNbx4Main::EditHighlight_AttachBrace()
{
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    const auto *P = AttachItemOfKind(B, B ? B->Highlight_GetAttachIndex() : -1, satitBrace);
    if (!P) return false;
    TrecNbx4FormInfo_EditAttachments AInfo;
    AInfo.Value = *P;
    // No barline offset is applied here as it is when a brace is added: an existing brace keeps
    // the offset stored in its record.
    return Nbx4Command_EditAttachmentWithDialog(AInfo, ExecuteEditAttachBrace,
        [this](TNbx4SymbolEditType AKind, const TrecNbx4SectionItem_Attachments &AValue, bool bOnlyCalc) {
            return Operation_EditAttachBrace(AKind, -1, AValue, bOnlyCalc);
        });
}

// ---- The keys -----------------------------------------------------------------------------------------

bool TFormNbx4Main::KeyDown_AttachKeys(int32_t AKey, uint8_t AShift)
{
    // Alt gives the left half, Shift+Alt the right half and Ctrl+Alt the full arc. As in the
    // branches below that return true, the operation's own result is ignored: the key counts as
    // handled even if the arc was refused, so it does not go on to another meaning.
    if (AKey == cKey_F4 && (AShift == cAlt || AShift == (cShift | cAlt) || AShift == (cCtrl | cAlt))) {
        Operation_AddAttachArc_CaretOrSelection(AShift == cAlt ? lscsLeft : AShift == (cShift | cAlt) ? lscsRight : lscsFull);
        return true;
    }
    // Alt+F5 opens the full text dialog; the Ctrl letters further down open only the code picker
    // and take the defaults for everything else.
    if (AKey == cKey_F5 && AShift == cAlt) {
        Operation_AddAttachText_CaretOrHighlight_WithDialog();
        return true;
    }
    // The half voltas: Alt for the left one, Shift+Alt for the right one, as with the arcs on F4.
    if (AKey == cKey_F6 && (AShift == cAlt || AShift == (cShift | cAlt))) {
        Operation_AddAttachFangZi_CaretOrSelection(AShift == cAlt ? lscsLeft : lscsRight);
        return true;
    }
    // The full volta has two combinations. Shift+F6 without Alt is one of them, which has no
    // parallel among the F4 keys.
    if (AKey == cKey_F6 && (AShift == (cCtrl | cAlt) || AShift == cShift)) {
        Operation_AddAttachFangZi_CaretOrSelection(lscsFull);
        return true;
    }
    // Alt+F7 adds a glyph at the caret, or with a selection makes its lines a system (indent, brace,
    // aligned beats); Ctrl+Alt+F7 adds the part names too, Shift+Alt+F7 restores single parts. The
    // keys are taken without being reported handled.
    if (AKey == cKey_F7 && AShift == cAlt) {
        // The glyph is added only if there is a buffer and its selection is empty; a missing
        // buffer takes the other branch, like a selection.
        const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
        if (ABuffer && ABuffer->Selection_IsEmpty())
            Operation_AddAttachExtend_CaretOrHighlight_WithDialog();
        else
            DropdownMenu_BraceClick(bmiIndentThenBraceThenAlignLines, Qt::NoModifier);
        return false;
    }
    if (AKey == cKey_F7 && AShift == (cCtrl | cAlt)) {
        DropdownMenu_BraceClick(bmiIndentThenBraceAndPartNameThenAlignLines, Qt::NoModifier);
        return false;
    }
    if (AKey == cKey_F7 && AShift == (cShift | cAlt)) {
        Operation_System_RestoreToSinglePart_SelectedLines(true);
        return false;
    }
    // Ctrl has to be the only modifier. Letters are compared as capitals, because a key code names
    // the key and not the typed character. An unknown letter leaves the switch and falls through
    // to the tests below.
    if (AShift == cCtrl) {
        switch (AKey) {
        case 'T': Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(0); return true;
        case 'W': Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(3); return true;
        case 'F': Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(5); return true;
        case 'D': Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(6); return true;
        case 'Q': Operation_AddAttachExtend_CaretOrHighlight_WithDialog_Simple(8); return true;
        case 'J': Operation_AddTempoChange_CaretOrHighlight_WithDialog(); return true;
        case 'K': Operation_AddKeyChange_CaretOrHighlight_WithDialog(); return true;
        case 'L': Operation_AddGeneralLineStyle_CaretOrHightOrSelection_WithDialog(); return true;
        default: break;
        }
    }
    // False hangs the sign on the symbol left of the caret, so this key uses the mirrored offset.
    if (AKey == 'V' && AShift == cShift) {
        Operation_AddAttachOften_HuanQi_Caret(false);
        return true;
    }
    // Keys that match nothing above are reported as not handled, so the caller can look for
    // another meaning.
    return false;
}
