// The commands of arcs written in the melody (slurs and ties added, extended, toggled, deleted and
// edited; tuplets of the notes just typed or of the selection; slurs fitted to the first verse), of
// the rhythm patterns stepped by their key, and of the standard voltas (the first and second endings
// written on barlines), with their keys, double clicks and the dialogs of the highlighted symbol.

#include "Nbx4.Form.Main.Commands.h"

#include "MyUtils.Windows.h"
#include "Nbx4.Basic.AppOptions.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.WindowMessages.h"
#include "Nbx4.Form.AddTupletArc.h"
#include "Nbx4.Form.EditArc.h"
#include "Nbx4.Form.EditFangZi.h"
#include "Nbx4.Form.OperationHint.h"
#include "Nbx4.KeyInput.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4.Symbol.Arc.h"

#include <QStringList>

namespace {

constexpr uint8_t cNone = 0;
constexpr uint8_t cShift = kssShift;
constexpr uint8_t cCtrl = kssCtrl;
// Function-key codes are consecutive, so F4 lies three after F1 and F6 five after it.
constexpr int32_t cKey_F4 = Nbx4VK::F1 + 3;
constexpr int32_t cKey_F6 = Nbx4VK::F1 + 5;

const QString cMsg_EditArcRefused = QStringLiteral("无法编辑折行的弧线(折行的弧线不允许有连音)!");
const QString cQuestion_RemoveArcAtEnds = QStringLiteral("只有删除选区两端的弧线才能继续操作. 是否删除？");
const QString cMsg_ArcAtEndsRemoved = QStringLiteral("选区两端的弧线已经删除. 请再次操作(快捷键是Shift+F4).");
const QStringList cMsg_CannotAddTupletArc {QStringLiteral("无法在选区两端添加多连音弧线."),
    QStringLiteral("注意：选区内部不能有非音符符号，并且弧线之间不允许重叠和交叉.")};
const QStringList cMsg_CannotAddFangZi {
    QStringLiteral("添加房子时，要求先选中房子所在的若干小节，并且房子末端对应的小节线不能是普通小节线."), QString(),
    QStringLiteral("注意：选区可以跨行，从而实现跨行的房子."), QString(), QStringLiteral("如有特殊需要，可使用特殊房子.")};

// Lines joined by CR LF, each line ended by one.
QString JoinLines(const QStringList &ALines)
{
    // Three lines give three breaks, the last one at the very end; QStringList::join, used for the
    // tuplet message, puts breaks only between lines.
    QString R;
    for (const QString &ALine : ALines) R += ALine + QStringLiteral("\r\n");
    return R;
}

// A command whose computation answers only replacements.
TrecNbx4Command ItemsCommand(std::function<bool(const TNbx4SimpleBuffer &, TNbx4ABCTextReplaceItems &)> ACalc)
{
    // The computation is copied into the command, so the command does not depend on the caller's
    // function object. Only Items is filled: a command that must also move the selection or the
    // highlight sets its own Calc instead.
    TrecNbx4Command ACommand;
    ACommand.Calc = [ACalc](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) { return ACalc(B, AEdit.Items); };
    return ACommand;
}

// The arc item of an arc symbol (whole, left or right part); null for none.
const TrecNbx4ArcInfoItem *ArcInfoOf(const TNbx4SimpleBuffer &B, int32_t AAttachIndex)
{
    // A linear search over the three indexes an arc can be known by. A negative index matches
    // nothing, even where an item holds a negative index for one of its parts. The pointer leads
    // into the buffer's own array, so use it only while that buffer is unchanged.
    for (const TrecNbx4ArcInfoItem &Arc : B.ArcInfoArray)
        if (AAttachIndex >= 0
            && (Arc.AttachIndex_Full == AAttachIndex || Arc.AttachIndex_Left == AAttachIndex
                || Arc.AttachIndex_Right == AAttachIndex))
            return &Arc;
    return nullptr;
}

// A wrapped arc is drawn in two parts that carry no tuplet number: it cannot be given one.
bool ArcTakesValue(const TNbx4SimpleBuffer &B, TNbx4SymbolEditType AEditType, int32_t AArc, const TrecNbx4ArcABCInfo &AValue)
{
    // Refuses one case: changing a wrapped arc to a non-zero tuplet number. For a wrapped arc, a
    // change with number 3 is refused and one with number 0 passes, as does a removal. An index
    // without an arc also passes here, which leaves the answer to the buffer's own edit
    // computation.
    const TrecNbx4ArcInfoItem *Arc = ArcInfoOf(B, AArc);
    return !(AEditType == setChange && Arc && Arc->bWrap && AValue.TupletNumber != 0);
}

} // namespace

// ---- Arcs from a note ---------------------------------------------------------------------------------

namespace {
// The note an arc key works on and the two computations it chooses between by the count of arcs
// ending (backward) or starting (forward) there.
using TArcFromCalc = bool (TNbx4SimpleBuffer::*)(int32_t, TNbx4ABCTextReplaceItems &) const;
using TArcHighlightCalc = bool (TNbx4SimpleBuffer::*)(TNbx4ABCTextReplaceItems &) const;
} // namespace

// Works on the note at the caret, with nothing selected. Backward counts the arcs that end on the
// note, forward those that start on it: none adds an arc, one extends that arc, two or more are
// refused because there is no single arc to extend.
static bool AddOrExtendArc_Caret(TFormNbx4Main &AForm, bool bBackward)
{
    if (AForm.EditMode() != emStandard) return false;
    // The computation captures only the direction and reads the caret and the selection from the
    // buffer it is given, not from the form.
    TrecNbx4Command ACommand = ItemsCommand([bBackward](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems) {
        if (!B.Selection_IsEmpty()) return false;
        const int32_t ANote = B.GetCaretEditPos();
        if (!B.Basic_IsNote(ANote)) return false;
        const int32_t ACount = bBackward ? B.GetArcCountEndsFrom(ANote) : B.GetArcCountStartsFrom(ANote);
        // Pointers to const member functions with one signature let both directions share the
        // choice below; the call needs the form (B.*Add)(...).
        const TArcFromCalc Add = bBackward ? &TNbx4SimpleBuffer::CanAddArc_From_Backward : &TNbx4SimpleBuffer::CanAddArc_From_Forward;
        const TArcFromCalc Extend
            = bBackward ? &TNbx4SimpleBuffer::CanExtendArc_From_Backward : &TNbx4SimpleBuffer::CanExtendArc_From_Forward;
        if (ACount == 0) return (B.*Add)(ANote, AItems);
        if (ACount == 1) return (B.*Extend)(ANote, AItems);
        return false;
    });
    return AForm.ApplyCommand(ACommand, false);
}

// The counterpart for the extend mode, where the note is the highlighted basic symbol instead of
// the one at the caret. The rule by count is the same: 0 adds, 1 extends, more is refused.
static bool AddOrExtendArc_Highlight(TFormNbx4Main &AForm, bool bBackward)
{
    if (AForm.EditMode() != emExtend) return false;
    TrecNbx4Command ACommand = ItemsCommand([bBackward](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems) {
        if (!B.Highlight_IsBasic() || !B.Highlight_IsNote()) return false;
        // This index serves the counting only; the highlight computations below take no note, just
        // the list to fill.
        const int32_t ANote = B.Highlight_GetBasicIndex();
        const int32_t ACount = bBackward ? B.GetArcCountEndsFrom(ANote) : B.GetArcCountStartsFrom(ANote);
        const TArcHighlightCalc Add = bBackward ? &TNbx4SimpleBuffer::CanAddArc_From_Highlight_Backward
                                                : &TNbx4SimpleBuffer::CanAddArc_From_Highlight_Forward;
        const TArcHighlightCalc Extend = bBackward ? &TNbx4SimpleBuffer::CanExtendArc_From_Highlight_Backward
                                                   : &TNbx4SimpleBuffer::CanExtendArc_From_Highlight_Forward;
        if (ACount == 0) return (B.*Add)(AItems);
        if (ACount == 1) return (B.*Extend)(AItems);
        return false;
    });
    return AForm.ApplyCommand(ACommand, false);
}

bool TFormNbx4Main::Operation_AddOrExtendArc_From_Caret_Backward()
{
    return AddOrExtendArc_Caret(*this, true);
}

bool TFormNbx4Main::Operation_AddOrExtendArc_From_Caret_Forward()
{
    return AddOrExtendArc_Caret(*this, false);
}

bool TFormNbx4Main::Operation_AddOrExtendArc_From_Highlight_Backward()
{
    return AddOrExtendArc_Highlight(*this, true);
}

bool TFormNbx4Main::Operation_AddOrExtendArc_From_Highlight_Forward()
{
    return AddOrExtendArc_Highlight(*this, false);
}

// ---- The arc keys -------------------------------------------------------------------------------------

static bool AddOrRemoveArc(TFormNbx4Main &AForm, bool bBackward, bool bWithTuplet, bool bOnlyCalc)
{
    // Chooses the command by edit mode and selection. The direction matters for a plain arc at the
    // caret and for a highlighted note; a tuplet at the caret and a selection have no direction,
    // so both keys do the same there.
    const TNbx4SimpleBuffer *ABuffer = AForm.GetSimpleBuffer();
    if (!ABuffer) return false;
    TrecNbx4Command ACommand;
    if (AForm.EditMode() == emStandard && ABuffer->Selection_IsEmpty()) {
        // The caret forms apply themselves, also when only asked.
        if (!bWithTuplet)
            return bBackward ? AForm.Operation_AddOrExtendArc_From_Caret_Backward()
                             : AForm.Operation_AddOrExtendArc_From_Caret_Forward();
        // A tuplet at the caret hands the present selection back as the new one, so the edit asks
        // for no other selection.
        ACommand.Calc = [](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
            if (!B.CanAddTupletArc_Caret(AEdit.Items)) return false;
            AEdit.NewSelection = B.Selection_Get();
            return true;
        };
    } else if (AForm.EditMode() == emStandard) {
        // With a selection the arc is toggled, and the buffer answers which selection is to stand
        // after the edit; it goes into the command only when the toggle is possible.
        ACommand.Calc = [bWithTuplet](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
            TrecNbx4Selection ASelection;
            if (!B.CanToggleArc_Selection(bWithTuplet, AEdit.Items, ASelection)) return false;
            AEdit.NewSelection = ASelection;
            return true;
        };
    } else if (AForm.EditMode() == emExtend) {
        return bBackward ? AForm.Operation_AddOrExtendArc_From_Highlight_Backward()
                         : AForm.Operation_AddOrExtendArc_From_Highlight_Forward();
    } else {
        return false;
    }
    // A count of exactly 1 is what makes the rhythm-pattern key offer durations for the note just
    // typed. Set to 0, the note before the caret no longer counts as just typed.
    ACommand.SideEffects = [&AForm] { AForm.NotesTypedInRowCount = 0; };
    return AForm.ApplyCommand(ACommand, bOnlyCalc);
}

bool TFormNbx4Main::Operation_AddOrRemoveArc_Backward(bool bWithTuplet, bool bOnlyCalc)
{
    return AddOrRemoveArc(*this, true, bWithTuplet, bOnlyCalc);
}

bool TFormNbx4Main::Operation_AddOrRemoveArc_Forward(bool bWithTuplet, bool bOnlyCalc)
{
    return AddOrRemoveArc(*this, false, bWithTuplet, bOnlyCalc);
}

// ---- Tuplets ------------------------------------------------------------------------------------------

bool TFormNbx4Main::Operation_AddOrRemoveTupletArc()
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer || FEditMode != emStandard) return false;
    // A selection needs the dialog, since the user gives the number and the underlines; at the
    // caret the buffer works the tuplet out alone.
    if (!ABuffer->Selection_IsEmpty()) return Operation_AddTupletArc_Selection_WithDialog();
    TrecNbx4Command ACommand;
    ACommand.Calc = [](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        if (!B.CanAddTupletArc_Caret(AEdit.Items)) return false;
        AEdit.NewSelection = B.Selection_Get();
        return true;
    };
    return ApplyCommand(ACommand, false);
}

// The dialog's number and underline count both reach the score: the result is the text the dialog
// previewed.
bool TFormNbx4Main::Operation_AddTupletArc_Selection_WithDialog()
{
    if (!CheckSelectionNotEmpty(true)) return false;
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    const TRkRange ARange = ABuffer->Selection_GetBasicRange();
    // A result of 0 or more means an arc already spans exactly the ends of the selection. It has
    // to go before a tuplet arc can take its place.
    if (ABuffer->ArcInfoArray_BasicIndexOf(ARange) >= 0) {
        // The arc between the selection's ends goes first; the user then asks again.
        if (!TRkMyUtilsWindows::MyYesNoBox(cQuestion_RemoveArcAtEnds, QStringLiteral("询问"))) return false;
        // Toggling without a tuplet takes the existing arc away. The selection it answers is
        // dropped, so the command sets none of its own.
        TrecNbx4Command ARemove = ItemsCommand([](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems) {
            TrecNbx4Selection AUnused;
            return B.CanToggleArc_Selection(false, AItems, AUnused);
        });
        if (!ApplyCommand(ARemove, false)) return false;
        ShowOperationFailedHint(cMsg_ArcAtEndsRemoved);
        // True means the old arc was removed, not that a tuplet was added: the hint just shown
        // asks for the key again, and that second call gets past this block to the dialog.
        return true;
    }
    // Tested before the dialog opens, so the user does not fill in values for a selection that
    // cannot take a tuplet arc.
    if (!ABuffer->CanAddTupletArc(ARange)) {
        ShowOperationFailedHint(cMsg_CannotAddTupletArc.join(QStringLiteral("\r\n")));
        return false;
    }
    TrecNbx4FormInfo_AddTupletArc AInfo;
    AInfo.SetToDefault();
    AInfo.ABCText = ABuffer->GetABCTextFromBasicIndexRange(ARange, true, true);
    if (!ExecuteAddTupletArc(AInfo)) return false;
    TrecNbx4Command ACommand;
    // AInfo is captured by reference, which holds because it is declared before the command and
    // outlives it. Capture it by value if the command is ever kept beyond this call.
    ACommand.Calc = [&AInfo](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        TrecNbx4Selection ASelection;
        if (!B.CanAddTupletArc_Selection(AInfo.TupletNumber, AInfo.UnderlineCount, AEdit.Items, ASelection)) return false;
        AEdit.NewSelection = ASelection;
        return true;
    };
    return ApplyCommand(ACommand, false);
}

// ---- Editing and deleting arcs ------------------------------------------------------------------------

bool TFormNbx4Main::Operation_EditArc(
    TNbx4SymbolEditType AEditType, int32_t AArcForDblClick, const TrecNbx4ArcABCInfo &NewValue, bool bOnlyCalc)
{
    TrecNbx4Command ACommand;
    // A negative index means that no arc was double-clicked, so the highlighted arc is edited;
    // outside the standard mode the highlight is used whatever the index. For example, index 4 in
    // the standard mode edits arc symbol 4, while -1 in the extend mode edits the highlight.
    if (FEditMode != emStandard || AArcForDblClick < 0) {
        ACommand.Calc = [AEditType, NewValue](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
            if (!ArcTakesValue(B, AEditType, B.Highlight_GetAttachIndex(), NewValue)) return false;
            TrecNbx4Highlight AHighlight;
            if (!B.CanEditSymbol_Arc_Highlight(AEditType, NewValue, AEdit.Items, AHighlight)) return false;
            // The edit replaces text, so the highlight has to be set anew from what the buffer
            // answers.
            AEdit.NewHighlight = AHighlight;
            return true;
        };
    } else {
        // The double-clicked arc is named by its index and leaves selection and highlight unset.
        // The wrapped-arc test comes first, so a refused value never reaches the buffer's
        // computation.
        ACommand.Calc = [AEditType, AArcForDblClick, NewValue](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
            return ArcTakesValue(B, AEditType, AArcForDblClick, NewValue)
                && B.CanEditSymbol_Arc(AEditType, AArcForDblClick, NewValue, AEdit.Items);
        };
    }
    if (ApplyCommand(ACommand, bOnlyCalc)) return true;
    ShowOperationFailedHint(cMsg_EditArcRefused);
    return false;
}

// Shifts the coefficient relative to its present value: with 0.5 stored, a Delta of -0.25 gives
// 0.25. The whole arc information is copied first, so its other values are written back as they
// were. No range is checked here.
bool TFormNbx4Main::Operation_AdjustArcVertOffsetCoef_Highlight(float Delta)
{
    TrecNbx4Command ACommand;
    ACommand.Calc = [Delta](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        // The highlight is tested before its attach index is read; anything but an arc gives null,
        // and the command is then refused.
        const TrecNbx4ArcInfoItem *Arc = B.Highlight_IsArc() ? ArcInfoOf(B, B.Highlight_GetAttachIndex()) : nullptr;
        if (!Arc) return false;
        TrecNbx4ArcABCInfo AValue = Arc->ABCInfo;
        AValue.VertOffsetCoef += Delta;
        TrecNbx4ABCTextReplaceItem AItem;
        TrecNbx4Highlight AHighlight;
        if (!B.CanSetArcABCInfo_Highlight(AValue, AItem, AHighlight)) return false;
        // This computation answers a single replacement, not a list, so it is added to the command
        // by hand.
        AEdit.Items.push_back(AItem);
        AEdit.NewHighlight = AHighlight;
        return true;
    };
    return ApplyCommand(ACommand, false);
}

bool TFormNbx4Main::Operation_DeleteArc_All()
{
    if (FEditMode != emStandard) return false;
    return ApplyCommand(
        ItemsCommand([](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems) { return B.CanDeleteArc_All(AItems); }),
        false);
}

bool TFormNbx4Main::Operation_DeleteArc_Caret()
{
    if (FEditMode != emStandard) return false;
    return ApplyCommand(ItemsCommand([](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems) {
        return B.CanDeleteArc_FromCaret(AItems);
    }),
        false);
}

bool TFormNbx4Main::Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse()
{
    // A false answer from the hint ends the command before anything is computed or changed.
    if (!ShowOperationHint(ofhtAddArcToFitLyric)) return false;
    return ApplyCommand(ItemsCommand([](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems) {
        // The buffer also reports a count; it is received only because the call requires it.
        int32_t ACount = 0;
        return B.CanAddArcToFitLyric_AllVerseIncludeFirstVerse(AItems, ACount);
    }),
        false);
}

// ---- Rhythm patterns ----------------------------------------------------------------------------------

bool TFormNbx4Main::Operation_ToggleDVGroup_Caret()
{
    if (FEditMode != emStandard) return false;
    TrecNbx4Command ACommand;
    ACommand.Calc = [](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        TrecNbx4Selection ASelection;
        // Required by the call and not used afterwards; the new selection alone is passed on.
        bool bBarlineInsertted = false;
        if (!B.CanToggleDVGroup_Caret(AEdit.Items, ASelection, bBarlineInsertted)) return false;
        AEdit.NewSelection = ASelection;
        return true;
    };
    // The edit may move the caret to another place in the score, so the view is asked to follow
    // it.
    ACommand.bScrollToCaretVisible = true;
    return ApplyCommand(ACommand, false);
}

bool TFormNbx4Main::Operation_ToggleDVGroup_Selection()
{
    if (FEditMode != emStandard) return false;
    TrecNbx4Command ACommand = ItemsCommand(
        [](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems) { return B.CanToggleDVGroup_Selection(AItems); });
    ACommand.bScrollToCaretVisible = true;
    return ApplyCommand(ACommand, false);
}

// With the option on, the key opens a menu instead: the duration menu for one note (selected, or
// just typed at the caret), else the rhythm patterns; the count of typed notes is left to the menus.
bool TFormNbx4Main::Operation_ToggleDVGroup_CaretOrSelction()
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer || FEditMode != emStandard) return false;
    if (Nbx4Globals().AppOptions.General.bPopupMenuForDVGroupShortCutKey) {
        // One selected symbol counts only if it is a note. A selected rest or barline, or two
        // selected notes, leads to the pattern menu instead.
        const TRkRange ARange = ABuffer->Selection_GetBasicRange();
        const bool bOneSelectedNote = ARange.Length == 1 && ABuffer->Basic_IsNote(ARange.StartIndex);
        // All three conditions are needed: the count alone would still hold if the caret had since
        // moved off the note or a selection had been made.
        const bool bOneTypedNote = NotesTypedInRowCount == 1 && ABuffer->Selection_IsEmpty() && ABuffer->CaretPos_IsNote();
        if (bOneSelectedNote || bOneTypedNote) {
            CreateAndPopupMenuForSetDuration_FromCaretOrSelection();
            // True reports that the menu was opened, not that a duration was chosen.
            return true;
        }
        return CreateAndPopupMenuForSetDVGroup_FromCaretOrSelection();
    }
    const bool bDone = ABuffer->Selection_IsEmpty() ? Operation_ToggleDVGroup_Caret() : Operation_ToggleDVGroup_Selection();
    // Cleared whether or not the toggle succeeded, so the next press does not take an earlier note
    // for one just typed. The menu branch above has already returned and does not come here.
    NotesTypedInRowCount = 0;
    return bDone;
}

// ---- Voltas -------------------------------------------------------------------------------------------

bool TFormNbx4Main::Operation_AddOrRemoveFangZi(bool bOnlyCalc)
{
    if (!CheckSelectionNotEmpty(true)) return false;
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    // The selection is widened to measures, because a volta is found, added and removed by the
    // measures it covers.
    const TRkRange AMeasures = ABuffer->Selection_GetMeasureRange();
    if (AMeasures.IsInvalidOrEmpty()) return false;
    const int32_t AFangZi = ABuffer->FangZiInfoArray_Find(AMeasures);
    // A volta found for these measures is removed; otherwise one is added. Pressing the key twice
    // on the same measures therefore adds and then removes it.
    if (AFangZi >= 0) {
        TrecNbx4Command ACommand;
        ACommand.Calc = [AMeasures, AFangZi](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
            if (!B.CanEditFangZi_MeasureRange(setRemove, AMeasures, AFangZi, QString(), false, AEdit.Items)) return false;
            AEdit.NewSelection = B.Selection_GetNewSelectionForClear();
            return true;
        };
        return ApplyCommand(ACommand, bOnlyCalc);
    }
    if (Operation_AddFangZi_WithDialog(bOnlyCalc)) return true;
    // Reached when the selection was refused or the final edit failed. Cancelling the dialog after
    // a valid check answers true, so the user gets no failure hint for it.
    ShowOperationFailedHint(JoinLines(cMsg_CannotAddFangZi));
    return false;
}

// A cancelled dialog answers as the validation did.
bool TFormNbx4Main::Operation_AddFangZi_WithDialog(bool bOnlyCalc)
{
    TrecNbx4FormInfo_EditFangZi AInfo;
    AInfo.SetToDefault();
    // A trial run with the default text: nothing is applied, and the dialog opens only if the
    // selection can take a volta. The index is -1 because there is no volta yet.
    const bool bValid = Operation_EditFangZi(setAdd, -1, AInfo.Text_ABC, true);
    if (!bValid || bOnlyCalc) return bValid;
    if (!ExecuteEditFangZi(AInfo)) return bValid;
    // Run again with the text from the dialog and now applied, so its own answer counts and not
    // that of the trial.
    return Operation_EditFangZi(setAdd, -1, AInfo.Text_ABC, false);
}

bool TFormNbx4Main::Operation_EditFangZi(
    TNbx4SymbolEditType AEditType, int32_t AFangZiForDblClick, const QString &NewText_ABC, bool bOnlyCalc)
{
    TrecNbx4Command ACommand;
    // The edit type and the mode together pick the target. Adding works on the selection in the
    // standard mode; changing and removing work on the highlight in the extend mode and on the
    // double-clicked volta in the standard mode. Any other pair, such as adding in the extend
    // mode, is refused.
    if (AEditType == setAdd && FEditMode == emStandard) {
        ACommand.Calc = [NewText_ABC](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
            TrecNbx4Selection ASelection;
            if (!B.CanAddFangZi_Selection(setAdd, NewText_ABC, AEdit.Items, ASelection)) return false;
            AEdit.NewSelection = ASelection;
            return true;
        };
        ACommand.bScrollToCaretVisible = true;
    } else if ((AEditType == setChange || AEditType == setRemove) && FEditMode == emExtend) {
        ACommand.Calc = [AEditType, NewText_ABC](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
            TrecNbx4Highlight AHighlight;
            if (!B.CanChangeOrRemoveFangZi_Highlight(AEditType, NewText_ABC, AEdit.Items, AHighlight)) return false;
            AEdit.NewHighlight = AHighlight;
            return true;
        };
    } else if ((AEditType == setChange || AEditType == setRemove) && FEditMode == emStandard) {
        ACommand.Calc = [AEditType, AFangZiForDblClick, NewText_ABC](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
            // The volta is named by its index here, so the measure range is passed as invalid.
            return B.CanEditFangZi_MeasureRange(AEditType, TRkRange::Invalid(), AFangZiForDblClick, NewText_ABC, false, AEdit.Items);
        };
        ACommand.bScrollToCaretVisible = true;
    } else {
        return false;
    }
    return ApplyCommand(ACommand, bOnlyCalc);
}

// ---- The dialogs of a double-clicked or highlighted arc or volta --------------------------------------

namespace {
// The arc's own information: the parts of a wrapped arc are drawn without its tuplet number.
bool ArcValueOf(const TNbx4SimpleBuffer *B, int32_t AAttachIndex, TrecNbx4ArcABCInfo &AValue)
{
    // The index must belong to an arc symbol and also have an entry in the arc array. On false,
    // AValue is left as the caller set it, which here means the dialog's defaults.
    if (!B || !B->Attach_IsArc(AAttachIndex)) return false;
    const TrecNbx4ArcInfoItem *Arc = ArcInfoOf(*B, AAttachIndex);
    if (!Arc) return false;
    AValue = Arc->ABCInfo;
    return true;
}
} // namespace

// Hands over three steps: fill the dialog's data from the highlight, show the dialog, and try or
// apply the result. A false fill means the highlight is not an arc.
bool TFormNbx4Main::EditHighlight_Arc()
{
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    TrecNbx4FormInfo_EditArc AInfo;
    AInfo.SetToDefault();
    return Nbx4Command_EditHighlightWithDialog(
        AInfo,
        [B](TrecNbx4FormInfo_EditArc &AFill) {
            return B && B->Highlight_IsAttach() && ArcValueOf(B, B->Highlight_GetAttachIndex(), AFill.ArcABCInfo);
        },
        ExecuteEditArc,
        [this](const TrecNbx4FormInfo_EditArc &AValue, bool bOnlyCalc) {
            // The -1 sends the edit to the highlighted arc and not to a double-clicked one.
            return Operation_EditArc(AValue.EditType, -1, AValue.ArcABCInfo, bOnlyCalc);
        });
}

bool TFormNbx4Main::EditHighlight_FangZi()
{
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    TrecNbx4FormInfo_EditFangZi AInfo;
    AInfo.SetToDefault();
    return Nbx4Command_EditHighlightWithDialog(
        AInfo,
        [B](TrecNbx4FormInfo_EditFangZi &AFill) {
            if (!B || !B->Highlight_IsAttach()) return false;
            const int32_t AIndex = B->Highlight_GetAttachIndex();
            // The type is tested before the text is read, since an attached symbol may be
            // something other than a volta.
            if (B->Attach_GetSymbolType(AIndex) != sbstFangZi) return false;
            AFill.Text_ABC = B->GetFangZiText(AIndex);
            return true;
        },
        ExecuteEditFangZi,
        [this](const TrecNbx4FormInfo_EditFangZi &AValue, bool bOnlyCalc) {
            return Operation_EditFangZi(AValue.EditType, -1, AValue.Text_ABC, bOnlyCalc);
        });
}

// ---- The keys -----------------------------------------------------------------------------------------

bool TFormNbx4Main::KeyDown_ArcKeys(int32_t AKey, uint8_t AShift)
{
    // Modifiers are compared for equality, so Ctrl+F4 matches none of the F4 cases. True means the
    // key was taken, even when the command itself was refused; false leaves it to the caller.
    if (AKey == cKey_F4 && AShift == cNone) {
        Operation_AddOrRemoveArc_Forward(false, false);
        return true;
    }
    if (AKey == cKey_F4 && AShift == cShift) {
        Operation_AddOrRemoveTupletArc();
        return true;
    }
    if (AKey == cKey_F4 && AShift == (cCtrl | cShift)) {
        Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse();
        return true;
    }
    if (AKey == cKey_F6 && AShift == cNone) {
        Operation_AddOrRemoveFangZi(false);
        return true;
    }
    // The comma is the backward partner of F4: it works on arcs ending at the note, F4 on arcs
    // starting there.
    if (AKey == Nbx4VK::Comma && AShift == cNone) {
        Operation_AddOrRemoveArc_Backward(false, false);
        return true;
    }
    if (AKey == Nbx4VK::Slash && AShift == cShift) {
        Operation_DeleteArc_Caret();
        return true;
    }
    // The rhythm-pattern key is handled once the key's own events are over.
    const bool bPatternKeyCandidate = AKey == Nbx4VK::Tab || AKey == Nbx4VK::CapsLock || AKey == Nbx4VK::Space
        || AKey == Nbx4VK::NumLock;
    // This test must come before the one for durations. If Tab is the pattern key, Tab posts the
    // pattern message and CapsLock falls through to the duration menu; in the other order Tab
    // would never reach the patterns. Space or NumLock that is not the pattern key ends at the
    // false below.
    if (bPatternKeyCandidate && AShift == cNone && IsDVGroupShortCutKey(AKey)) {
        PostMessage(Nbx4MsgNumber(TNbx4WindowMessage::MyMsg_SetDVGroup), 0, 0);
        return true;
    }
    // Tab or CapsLock that is not the pattern key: the duration menu, once the key's events are over.
    if ((AKey == Nbx4VK::Tab || AKey == Nbx4VK::CapsLock) && AShift == cNone) {
        PostMessage(Nbx4MsgNumber(TNbx4WindowMessage::MyMsg_SetDuration), 0, 0);
        return true;
    }
    return false;
}
