// The attachment commands without a dialog that change what is there: the keyboard steps on a
// highlighted attachment or page symbol, the length actions on a line-like attachment, all of one
// symbol's attachments moved or removed, the quick value steps of special texts, glyphs and tuplet
// numbers, and the clean-up of signs that stand too far from their symbol. Each applied command is
// one undo step; a refusal changes nothing and says nothing.

#include "Nbx4.Form.Main.Commands.h"

#include "MyUtils.Windows.h"
#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.SimpleBuffer.h"

namespace {

using TOneItemCalc = std::function<bool(const TNbx4SimpleBuffer &, TrecNbx4ABCTextReplaceItem &)>;
using TItemsCalc = std::function<bool(const TNbx4SimpleBuffer &, TNbx4ABCTextReplaceItems &)>;

// Wraps a calculation that yields exactly one replacement into a command. ACheck may be nullptr,
// which leaves C.Check empty: the command then has no precondition of its own and ACalc alone
// decides whether it can run.
TrecNbx4Command OneItemCommand(std::function<bool()> ACheck, TOneItemCalc ACalc)
{
    TrecNbx4Command C;
    C.Check = std::move(ACheck);
    // ACalc is captured by copy because the command outlives this function's parameters. Capturing
    // it by reference would leave the returned command holding a dead object.
    C.Calc = [ACalc](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        TrecNbx4ABCTextReplaceItem AItem;
        // The item is pushed only after success, so a refusing calculation that had already filled
        // part of AItem leaves the edit's list as it was.
        if (!ACalc(B, AItem)) return false;
        AEdit.Items.push_back(AItem);
        return true;
    };
    return C;
}

// Counterpart of OneItemCommand for calculations that may touch several places at once. ACalc
// writes straight into AEdit.Items, so here the calculation itself answers for what stands in the
// list.
TrecNbx4Command ItemsCommand(std::function<bool()> ACheck, TItemsCalc ACalc)
{
    TrecNbx4Command C;
    C.Check = std::move(ACheck);
    C.Calc = [ACalc](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) { return ACalc(B, AEdit.Items); };
    return C;
}

} // namespace

// ---- Keyboard steps ---------------------------------------------------------------------------------

bool TFormNbx4Main::Operation_InlineEditAttachArc(TNbx4InlineChangeAction Action)
{
    // No mode is tested here: the check is nullptr, and the buffer's
    // CanInlineEditAttachArc_Highlight decides from the highlight whether Action applies. The
    // final false is ApplyCommand's bOnlyCalc, so a step that can be computed is also applied. The
    // steps below for the other attachment kinds work the same way.
    return ApplyCommand(OneItemCommand(nullptr,
                            [Action](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &I) {
                                return B.CanInlineEditAttachArc_Highlight(Action, I);
                            }),
        false);
}

bool TFormNbx4Main::Operation_InlineEditAttachDynamic(TNbx4InlineChangeAction Action)
{
    return ApplyCommand(OneItemCommand(nullptr,
                            [Action](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &I) {
                                return B.CanInlineEditAttachDynamic_Highlight(Action, I);
                            }),
        false);
}

bool TFormNbx4Main::Operation_InlineEditAttachFangZi(TNbx4InlineChangeAction Action)
{
    return ApplyCommand(OneItemCommand(nullptr,
                            [Action](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &I) {
                                return B.CanInlineEditAttachFangZi_Highlight(Action, I);
                            }),
        false);
}

bool TFormNbx4Main::Operation_InlineEditAttachOften(TNbx4InlineChangeAction Action)
{
    return ApplyCommand(OneItemCommand(nullptr,
                            [Action](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &I) {
                                return B.CanInlineEditAttachOften_Highlight(Action, I);
                            }),
        false);
}

bool TFormNbx4Main::Operation_InlineEditAttachText(TNbx4InlineChangeAction Action)
{
    return ApplyCommand(OneItemCommand(nullptr,
                            [Action](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &I) {
                                return B.CanInlineEditAttachText_Highlight(Action, I);
                            }),
        false);
}

bool TFormNbx4Main::Operation_InlineEditAttachExtend(TNbx4InlineChangeAction Action)
{
    return ApplyCommand(OneItemCommand(nullptr,
                            [Action](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &I) {
                                return B.CanInlineEditAttachExtend_Highlight(Action, I);
                            }),
        false);
}

bool TFormNbx4Main::Operation_InlineEditAttachBrace(TNbx4InlineChangeAction Action)
{
    return ApplyCommand(OneItemCommand(nullptr,
                            [Action](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &I) {
                                return B.CanInlineEditAttachBrace_Highlight(Action, I);
                            }),
        false);
}

bool TFormNbx4Main::Operation_InlineEditAttachBranch(TNbx4InlineChangeAction Action)
{
    return ApplyCommand(OneItemCommand(nullptr,
                            [Action](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &I) {
                                return B.CanInlineEditAttachBranch_Highlight(Action, I);
                            }),
        false);
}

// Works on a page symbol instead of an attachment, but tests the page mode no more than the steps
// above test the extend mode. The buffer's answer for the current highlight is the only gate.
bool TFormNbx4Main::Operation_InlineEditPageSymbol(TNbx4InlineChangeAction Action)
{
    return ApplyCommand(OneItemCommand(nullptr,
                            [Action](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &I) {
                                return B.CanInlineEditPageSymbol_Highlight(Action, I);
                            }),
        false);
}

// ---- Lengths, and one symbol's attachments -------------------------------------------------------------

bool TFormNbx4Main::Operation_ResizeLineSymbol_Highlight(TNbx4InlineChangeAction Action)
{
    // The condition is split in two: the edit mode belongs to the form and is tested in Check,
    // while the highlight belongs to the buffer and is tested inside the calculation.
    return ApplyCommand(ItemsCommand([this] { return FEditMode == emExtend; },
                            [Action](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems) {
                                // Asked before the index is read, so that CanResizeLineSymbol is
                                // not called with an index taken from a highlighted note, lyric or
                                // empty highlight.
                                if (!B.Highlight_IsAttach()) return false;
                                return B.CanResizeLineSymbol(B.Highlight_GetAttachIndex(), Action, AItems);
                            }),
        false);
}

// Check finds the highlighted symbol and writes its index to ABasic; the calculation then reads it
// through the same reference. This relies on Check running before Calc, and on ApplyCommand
// finishing with both before this method returns, since ABasic is a local. Unlike the steps that
// test only the mode, a failed check here shows the message that asks for a highlighted symbol.
bool TFormNbx4Main::Operation_AttachmentsOfSingleBasicSymbol_Move_Highlight(bool bVert, bool bDecrease, bool bCoase)
{
    int32_t ABasic = -1;
    // Only the two Increase actions are asked for their size and the sign is put on afterwards, so
    // a step back is exactly as long as a step forward.
    float AStep = GetDeltaCoef_ForInlineChangeAction(bCoase ? nicaAWCoef_Increase_Large : nicaAWCoef_Increase_Small, 0.0f);
    if (bDecrease) AStep = -AStep;
    // The move runs along one axis only. If the step is 0.5, bVert with bDecrease gives {0.0,
    // -0.5}, and a horizontal increase gives {0.5, 0.0}.
    const TGPPointF ADelta = bVert ? TGPPointF {0.0f, AStep} : TGPPointF {AStep, 0.0f};
    return ApplyCommand(ItemsCommand([this, &ABasic] { return CheckHighlightBasicSymbol(ABasic, true); },
                            [&ABasic, ADelta](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems) {
                                return B.AttachmentsOfSingleBasicSymbol_CanMove(ABasic, ADelta, AItems);
                            }),
        false);
}

// ABasic travels from Check to the calculation by reference, as in the move above, and a missing
// highlight is explained to the user in the same way.
bool TFormNbx4Main::Operation_AttachmentsOfSingleBasicSymbol_Remove_Highlight()
{
    int32_t ABasic = -1;
    return ApplyCommand(ItemsCommand([this, &ABasic] { return CheckHighlightBasicSymbol(ABasic, true); },
                            [&ABasic](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems) {
                                return B.AttachmentsOfSingleBasicSymbol_CanRemove(ABasic, AItems);
                            }),
        false);
}

// ---- Value steps --------------------------------------------------------------------------------------

bool TFormNbx4Main::Operation_EditAttachExtend_ChangeFirstChar(bool bPrevChar, bool bOnlyCalc)
{
    // bOnlyCalc is handed on to ApplyCommand, so a caller can ask whether the step is possible
    // without changing the score. The other value steps have no such parameter and are applied
    // whenever they can be computed.
    return ApplyCommand(OneItemCommand(nullptr,
                            [bPrevChar](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &I) {
                                return B.CanEditAttachExtend_ChangeFirstChar_Highlight(bPrevChar, I);
                            }),
        bOnlyCalc);
}

bool TFormNbx4Main::Operation_ChangeAttachText_BarNumber_Highlight(bool bDecrease)
{
    // The form tests only the mode; whether the highlighted text is of the right kind is left to
    // the buffer's method. The chord name, normal text, circled note and pure note steps below
    // share this division.
    return ApplyCommand(OneItemCommand([this] { return FEditMode == emExtend; },
                            [bDecrease](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &I) {
                                return B.CanChangeAttachText_BarNumber_Highlight(bDecrease, I);
                            }),
        false);
}

bool TFormNbx4Main::Operation_ChangeAttachText_ChordName_Highlight(bool bDecrease)
{
    return ApplyCommand(OneItemCommand([this] { return FEditMode == emExtend; },
                            [bDecrease](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &I) {
                                return B.CanChangeAttachText_ChordName_Highlight(bDecrease, I);
                            }),
        false);
}

// Acts on the highlighted text like its neighbours, although its own name lacks their suffix.
bool TFormNbx4Main::Operation_ChangeAttachText_NormalText_ChangeFirstChar(bool bDecrease)
{
    return ApplyCommand(OneItemCommand([this] { return FEditMode == emExtend; },
                            [bDecrease](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &I) {
                                return B.CanChangeAttachText_NormalText_ChangeFirstChar_Highlight(bDecrease, I);
                            }),
        false);
}

bool TFormNbx4Main::Operation_ChangeAttachText_NoteWithCircle_Highlight(bool bDecrease)
{
    return ApplyCommand(OneItemCommand([this] { return FEditMode == emExtend; },
                            [bDecrease](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &I) {
                                return B.CanChangeAttachText_NoteWithCircle_Highlight(bDecrease, I);
                            }),
        false);
}

bool TFormNbx4Main::Operation_ChangeAttachText_PureNote_Highlight(bool bDecrease)
{
    return ApplyCommand(OneItemCommand([this] { return FEditMode == emExtend; },
                            [bDecrease](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &I) {
                                return B.CanChangeAttachText_PureNote_Highlight(bDecrease, I);
                            }),
        false);
}

// A chord of one note steps as a plain note text does: its pitch one scale degree down or up, the
// accidental dropped, the text still a chord with its style. (The plain-note step alone refuses a
// chord text, so the command would never do anything.) Any other text takes the plain-note step.
bool TFormNbx4Main::Operation_ChangeAttachText_Chord_SingleNote_Highlight(bool bDecrease)
{
    return ApplyCommand(OneItemCommand([this] { return FEditMode == emExtend; },
                            [bDecrease](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &I) {
                                // A highlight that is not an attachment becomes -1, which then
                                // goes through the same single-note test as a real index instead
                                // of needing a branch of its own.
                                const int32_t A = B.Highlight_IsAttach() ? B.Highlight_GetAttachIndex() : -1;
                                TrecNbx4Pitch APitch;
                                TNbx4NoteSubStyle ASubStyle = nssZip;
                                // On success this also fills APitch, the value that is stepped
                                // below. On failure the plain-note step makes its own decision, so
                                // this method refuses only what that step refuses too.
                                if (!B.Attach_IsAttachText_Chord_SingleNote(A, APitch, ASubStyle))
                                    return B.CanChangeAttachText_PureNote_Highlight(bDecrease, I);
                                const TrecNbx4SectionItem_Attachments *P = B.Attachments_GetPtr_FromAttachIndex(A);
                                if (!P) return false;
                                // The adjustment changes APitch in place and must come before
                                // ToABCText, which writes the new pitch. If it answers False, the
                                // whole step is refused before any text is built.
                                if (!(bDecrease ? APitch.Adjust_Natural_1th_Down() : APitch.Adjust_Natural_1th_Up()))
                                    return false;
                                // The pitch list is the text's first bracket.
                                QString AText = P->Text.GetABCText();
                                // The search for the closing bracket starts behind the opening
                                // one, so a stray ] earlier in the text is not taken. For [C]m the
                                // positions are 0 and 2, so one character from position 1 is
                                // replaced; if the new pitch writes D, the result is [D]m.
                                const qsizetype AOpen = AText.indexOf(u'['), AClose = AText.indexOf(u']', AOpen + 1);
                                // Without an opening bracket AOpen is -1 and the second search
                                // starts at 0, where it may still find a ]. Both positions are
                                // therefore tested before the replacement.
                                if (AOpen < 0 || AClose < 0) return false;
                                AText.replace(AOpen + 1, AClose - AOpen - 1, APitch.ToABCText());
                                // A full copy of the attachment, so that everything except the
                                // text keeps its value. P points at the buffer's own record and is
                                // only read; the change reaches the score through the replace item
                                // I.
                                TrecNbx4SectionItem_Attachments AValue = *P;
                                AValue.Text.SetABCTextFromEscapedText(AText);
                                return B.CanEditAttachText(setChange, -1, A, AValue, I);
                            }),
        false);
}

// Built by hand because the step answers a new highlight along with its item, and OneItemCommand
// has no way to pass one on.
bool TFormNbx4Main::Operation_SetAttachArcTuplet_Highlight(int32_t NewValue)
{
    TrecNbx4Command C;
    C.Check = [this] { return FEditMode == emExtend; };
    C.Calc = [NewValue](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        TrecNbx4ABCTextReplaceItem AItem;
        // Starts as the present highlight, so whatever the calculation leaves alone is carried
        // over into NewHighlight.
        TrecNbx4Highlight AHighlight = B.Highlight_Get();
        if (!B.CanChangeAttachArc_TupletNumber_Highlight(NewValue, AItem, AHighlight)) return false;
        AEdit.Items.push_back(AItem);
        AEdit.NewHighlight = AHighlight;
        return true;
    };
    return ApplyCommand(C, false);
}

// ---- Clean-up ---------------------------------------------------------------------------------------

bool TFormNbx4Main::Operation_CheckAllAttachments_TooFar()
{
    // Shared by reference between the calculation, which counts the corrected signs, and
    // SideEffects, which reports them. It must therefore live until ApplyCommand has returned.
    int32_t ACount = 0;
    TrecNbx4Command C = ItemsCommand(nullptr, [&ACount](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems) {
        return B.CheckAllAttachments_TooFar(AItems, ACount);
    });
    // The report sits in SideEffects and not in the calculation, so that working out the edit
    // opens no message box. A count of 0 stays silent.
    C.SideEffects = [&ACount] {
        if (ACount > 0)
            TRkMyUtilsWindows::MyShowMessage(
                QStringLiteral("发现并修正了%1个偏离太远的Attachments符号.").arg(ACount));
    };
    return ApplyCommand(C, false);
}
