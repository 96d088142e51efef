// The commands that add, change and remove barlines, meters, accompaniment markers and the
// articulations of notes through their dialogs. Each serves three callers: a dialog adding at the
// caret, a double click in the standard mode and the highlighted symbol in the extend mode (the
// shared dispatch of the command layer), each with its kind's own rules of mode and state.

#include "Nbx4.Form.Main.Commands.h"

#include "Nbx4.Form.EditAccompMarker.h"
#include "Nbx4.Form.EditBarline.h"
#include "Nbx4.Form.EditMeter.h"
#include "Nbx4.SimpleBuffer.h"

// ---- Insert with a dialog -------------------------------------------------------------------------

bool TFormNbx4Main::Operation_InsertBarline_WithDialog()
{
    TrecNbx4FormInfo_EditBarline AInfo;
    return Nbx4Command_InsertWithDialog(AInfo, ExecuteEditBarline,
        [this](const TrecNbx4FormInfo_EditBarline &AValue, bool bOnlyCalc) {
            // The edit kind is fixed to setAdd here, whereas EditHighlight_Barline passes on the
            // kind the dialog left. The -1 says that no barline was double-clicked.
            return Operation_EditSymbol_Barline(setAdd, -1, TNbx4SymbolElementEditTypes_Barline(), AValue.Value, bOnlyCalc);
        });
}

bool TFormNbx4Main::Operation_InsertAccompMarker_WithDialog()
{
    TrecNbx4FormInfo_EditAccompMarker AInfo;
    return Nbx4Command_InsertWithDialog(AInfo, ExecuteEditAccompMarker,
        [this](const TrecNbx4FormInfo_EditAccompMarker &AValue, bool bOnlyCalc) {
            // The -1 matters in the standard mode: an index of 0 or more would take the
            // double-click branch of Operation_EditSymbol_AccompMarker instead of the one that
            // adds at the caret.
            return Operation_EditSymbol_AccompMarker(setAdd, -1, AValue.Value, bOnlyCalc);
        });
}

bool TFormNbx4Main::Operation_InsertMeter_WithDialog()
{
    // The meter's text, one blank on each side, at the caret.
    TrecNbx4FormInfo_EditMeter AInfo;
    return Nbx4Command_InsertWithDialog(
        AInfo, ExecuteEditMeter, [this](const TrecNbx4FormInfo_EditMeter &AValue, bool bOnlyCalc) {
            return Operation_EditSymbol_Meter(setAdd, -1, AValue.Value, bOnlyCalc);
        });
}

// ---- Edit by dialog -------------------------------------------------------------------------------

bool TFormNbx4Main::Operation_EditSymbol_Barline(TNbx4SymbolEditType AEditType, int32_t ABarlineForDblClick,
    TNbx4SymbolElementEditTypes_Barline SymbolElementEditType, const TrecNbx4SymbolBarline &Value, bool bOnlyCalc)
{
    // The standard mode changes only the double-clicked barline; the extend mode the highlighted one.
    if (AEditType != setAdd) {
        // With index 12 a setChange goes on, while a setRemove is refused; a setChange with index
        // -1 is refused too.
        if (FEditMode == emStandard && (AEditType != setChange || ABarlineForDblClick < 0)) return false;
        // An addition skips both tests, so its mode is not checked here.
        if (FEditMode != emStandard && FEditMode != emExtend) return false;
    }
    // The calculations capture the parameters by reference, so they must run before this method
    // returns and must not be stored for later.
    TrecNbx4SymbolEditCalcs ACalcs;
    ACalcs.Add = [&](const TNbx4SimpleBuffer &B, int32_t AIndex, TrecNbx4CommandEdit &AEdit) {
        return B.CanEditSymbol_Barline(setAdd, AIndex, SymbolElementEditType, Value, AEdit.Items);
    };
    ACalcs.ChangeOrRemove
        = [&](const TNbx4SimpleBuffer &B, int32_t AIndex, TNbx4SymbolEditType AType, TrecNbx4CommandEdit &AEdit) {
              return B.CanEditSymbol_Barline(AType, AIndex, SymbolElementEditType, Value, AEdit.Items);
          };
    // The kind of the highlight is tested before its basic index is used, so a highlight on some
    // other symbol ends the command without an edit.
    ACalcs.ChangeOrRemove_Highlight = [&](const TNbx4SimpleBuffer &B, TNbx4SymbolEditType AType, TrecNbx4CommandEdit &AEdit) {
        if (!B.Highlight_IsBasic() || !B.Highlight_IsBarline()) return false;
        if (!B.CanEditSymbol_Barline(AType, B.Highlight_GetBasicIndex(), SymbolElementEditType, Value, AEdit.Items))
            return false;
        // The highlight is emptied after a change as well as after a removal, unlike the note's,
        // which stays on the changed symbol.
        AEdit.NewHighlight = TrecNbx4Highlight();
        return true;
    };
    return EditSymbol_Dispatch(AEditType, ABarlineForDblClick, ACalcs, bOnlyCalc);
}

// The target is picked in a fixed order: the double-clicked symbol, then the caret for an
// addition, then the highlight. An index counts in the standard mode alone: index 12 with setAdd
// in the extend mode still adds at the caret.
bool TFormNbx4Main::Operation_EditSymbol_AccompMarker(TNbx4SymbolEditType AEditType, int32_t AAccompMarkerForDblClick,
    const TrecNbx4SymbolAccompMarker &Value, bool bOnlyCalc)
{
    // Other edit kinds must stop here, because the last branch below takes whatever is not an
    // addition as an edit of the highlighted marker.
    if (AEditType != setAdd && AEditType != setChange && AEditType != setRemove) return false;
    TrecNbx4Command ACommand;
    if (FEditMode == emStandard && AAccompMarkerForDblClick >= 0) {
        // The double-clicked symbol, whatever its kind for an addition; the state stays.
        ACommand.Calc = [&](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
            return B.CanEditSymbol_AccompMarker(AEditType, AAccompMarkerForDblClick, Value, AEdit.Items);
        };
        // A change or removal of the double-clicked symbol does not ask for the view to scroll to
        // the caret.
        ACommand.bScrollToCaretVisible = AEditType == setAdd;
    } else if (AEditType == setAdd) {
        // At the caret, in any mode, with nothing selected or highlighted.
        ACommand.Calc = [&](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
            if (!B.Selection_IsEmpty() || !B.Highlight_IsEmpty()) return false;
            if (!B.CanEditSymbol_AccompMarker(setAdd, B.GetCaretRightPos(), Value, AEdit.Items)) return false;
            // This comes after the marker's own edit has been accepted and works on the same item
            // list, so the lyrics and the marker are handled in one command.
            B.Lyric_FollowSymbolInsert(B.GetCaretRightPos(), 0, AEdit.Items);
            // The buffer is const here and still without the marker, so the selection for the time
            // after the insertion has to be worked out in advance.
            AEdit.NewSelection = B.Selection_GetNewSelectionAfterInsertSymbol();
            return true;
        };
        ACommand.bScrollToCaretVisible = true;
    } else {
        // The highlighted marker, in any mode; nothing is highlighted after it.
        ACommand.Calc = [&](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
            if (!B.Highlight_IsBasic() || !B.Highlight_IsAccompMarker()) return false;
            if (!B.CanEditSymbol_AccompMarker(AEditType, B.Highlight_GetBasicIndex(), Value, AEdit.Items)) return false;
            AEdit.NewHighlight = TrecNbx4Highlight();
            return true;
        };
    }
    return ApplyCommand(ACommand, bOnlyCalc);
}

bool TFormNbx4Main::Operation_EditSymbol_Meter(
    TNbx4SymbolEditType AEditType, int32_t AMeterForDblClick, const TrecNbx4SymbolMeter &NewValue, bool bOnlyCalc)
{
    // The standard mode changes only the double-clicked meter; the other modes the highlighted one.
    if (AEditType != setAdd && FEditMode == emStandard && (AEditType != setChange || AMeterForDblClick < 0)) return false;
    // Unlike the barline, the meter has no test that limits changes to the standard and extend
    // modes.
    TrecNbx4SymbolEditCalcs ACalcs;
    // A meter, like a note, may be added while something is selected or highlighted; this must be
    // set before the dispatch below.
    ACalcs.bAddNeedsEmptySelectionAndHighlight = false;
    ACalcs.Add = [&](const TNbx4SimpleBuffer &B, int32_t AIndex, TrecNbx4CommandEdit &AEdit) {
        return B.CanEditSymbol_Meter(setAdd, AIndex, NewValue, AEdit.Items);
    };
    ACalcs.ChangeOrRemove
        = [&](const TNbx4SimpleBuffer &B, int32_t AIndex, TNbx4SymbolEditType AType, TrecNbx4CommandEdit &AEdit) {
              return B.CanEditSymbol_Meter(AType, AIndex, NewValue, AEdit.Items);
          };
    // No test of the highlight's kind stands here, since the buffer's method is given no index and
    // works from the highlight itself. It also answers the highlight to use afterwards, which is
    // taken over only on success.
    ACalcs.ChangeOrRemove_Highlight = [&](const TNbx4SimpleBuffer &B, TNbx4SymbolEditType AType, TrecNbx4CommandEdit &AEdit) {
        TrecNbx4Highlight AHighlight;
        if (!B.CanEditSymbol_Meter_Highlight(AType, NewValue, AEdit.Items, AHighlight)) return false;
        AEdit.NewHighlight = AHighlight;
        return true;
    };
    return EditSymbol_Dispatch(AEditType, AMeterForDblClick, ACalcs, bOnlyCalc);
}

// The branches are tried in order: a double-clicked articulation in the standard mode, then the
// highlighted one for a change or removal, then an addition at the caret or highlight. A change in
// the standard mode with index -1 therefore falls to the highlight.
bool TFormNbx4Main::Operation_EditArticulation(
    TNbx4SymbolEditType AEditType, int32_t AArticulationForDblClick, TNbx4Articulation NewValue, bool bOnlyCalc)
{
    TrecNbx4Command ACommand;
    if (FEditMode == emStandard && AArticulationForDblClick >= 0) {
        ACommand.Calc = [&](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
            TrecNbx4ABCTextReplaceItem AItem;
            if (!B.CanEditArticulation(AEditType, -1, AArticulationForDblClick, NewValue, AItem, false)) return false;
            // The buffer fills a single replacement, which joins the command's items once the edit
            // is accepted; a refusal leaves the list as it was.
            AEdit.Items.push_back(AItem);
            return true;
        };
    } else if (AEditType == setChange || AEditType == setRemove) {
        ACommand.Calc = [&](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
            TrecNbx4ABCTextReplaceItem AItem;
            if (!B.CanChangeOrRemoveArticulation_Highlight(AEditType, NewValue, AItem)) return false;
            AEdit.Items.push_back(AItem);
            // After a removal the highlighted articulation is gone, so the highlight is emptied;
            // after a change it stays.
            if (AEditType == setRemove) AEdit.NewHighlight = TrecNbx4Highlight();
            return true;
        };
    } else if (AEditType == setAdd && (FEditMode == emStandard || FEditMode == emExtend)) {
        const bool bStandard = FEditMode == emStandard;
        // bStandard is captured by value because it ends with this block, while the calculation
        // runs later, in ApplyCommand. The parameters live until the method returns, so references
        // to them are good enough.
        ACommand.Calc = [&, bStandard](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
            TrecNbx4ABCTextReplaceItem AItem;
            const bool bDone = bStandard ? B.CanAddArticulation_Caret(NewValue, AItem)
                                         : B.CanAddArticulation_Highlight(NewValue, AItem);
            if (!bDone) return false;
            AEdit.Items.push_back(AItem);
            return true;
        };
    } else {
        // Reached by an addition outside the standard and extend modes, or by an unknown edit kind
        // without a double-clicked articulation.
        return false;
    }
    return ApplyCommand(ACommand, bOnlyCalc);
}
