// The keys that move the caret and step the highlight, and the standard mode's Delete and
// Backspace. Caret moves and highlight steps change only the editor state (a repaint, no undo
// snapshot); a deletion goes the command road with its one snapshot.

#include "Nbx4.Form.Main.Commands.h"

#include "Nbx4.KeyInput.h"
#include "Nbx4.SimpleBuffer.h"
#include "Rk.ScorePanel.h"

#include <algorithm>

namespace {
constexpr uint8_t cNone = 0;
constexpr uint8_t cShift = kssShift;
constexpr uint8_t cCtrl = kssCtrl;

} // namespace

// The caret keys and the move each gives; mdNone for any other key. The layout mode also steps by
// measures with Ctrl+Left/Right and takes the page keys with any modifiers.
TNbx4MoveDirection TFormNbx4Main::CaretKeyDirection(int32_t AKey, uint8_t AShift, bool bLayoutMode)
{
    if (bLayoutMode && AKey == Nbx4VK::Next) return mdNextPage;
    if (bLayoutMode && AKey == Nbx4VK::Prior) return mdPrevPage;
    if (AShift == cNone || AShift == cShift) {
        switch (AKey) {
        case Nbx4VK::Left: return mdLeft;
        case Nbx4VK::Right: return mdRight;
        case Nbx4VK::Up: return mdUp;
        case Nbx4VK::Down: return mdDown;
        case Nbx4VK::Home: return mdLineStart;
        case Nbx4VK::End: return mdLineEnd;
        default: break;
        }
    }
    if (AShift == cCtrl || AShift == (cCtrl | cShift)) {
        if (AKey == Nbx4VK::Home) return mdDocStart;
        if (AKey == Nbx4VK::End) return mdDocEnd;
        if (bLayoutMode && AKey == Nbx4VK::Left) return mdPrevMeasure;
        if (bLayoutMode && AKey == Nbx4VK::Right) return mdNextMeasure;
    }
    if (AShift == cNone && AKey == Nbx4VK::Next) return mdNextPage;
    if (AShift == cNone && AKey == Nbx4VK::Prior) return mdPrevPage;
    return mdNone;
}

namespace {

// A command that sets a new highlight and nothing else: a repaint, no snapshot.
template <class TCalc>
TrecNbx4Command HighlightCommand(TCalc ACalc)
{
    TrecNbx4Command ACommand;
    ACommand.bChangesDocument = false;
    ACommand.Calc = [ACalc](const TNbx4SimpleBuffer &ABuffer, TrecNbx4CommandEdit &AEdit) {
        TrecNbx4Highlight AHighlight;
        if (!ACalc(ABuffer, AHighlight)) return false;
        AEdit.NewHighlight = AHighlight;
        return true;
    };
    return ACommand;
}
} // namespace

// ---- Keys ----------------------------------------------------------------------------------------------

bool TFormNbx4Main::KeyDown_StandardMode_CaretAndDeleteKeys(int32_t AKey, uint8_t AShift)
{
    if (KeyDown_CaretKeys(AKey, AShift)) return true;
    // Shift+, and Shift+. step the caret one place and take the key even where it cannot move.
    if ((AKey == Nbx4VK::Comma || AKey == Nbx4VK::Period) && AShift == cShift) {
        const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
        TrecNbx4CaretPos_Index ANewPos;
        if (ABuffer && ABuffer->CanMoveCaret(GetCaretPos(), AKey == Nbx4VK::Comma ? mdLeft : mdRight, ANewPos))
            SetupCaretPos(ANewPos, true, false);
        return true;
    }
    // Backspace removes an empty line's indent first; otherwise it deletes.
    if (AKey == Nbx4VK::Back && AShift == cNone) {
        Operation_RemoveParagraphIndentForEmptyLine_Or_Backapce();
        return true;
    }
    if (AKey == Nbx4VK::Delete && AShift == cNone) {
        Operation_Delete_StandardMode(false);
        return true;
    }
    return false;
}

bool TFormNbx4Main::KeyDown_CaretKeys(int32_t AKey, uint8_t AShift)
{
    const TNbx4MoveDirection ADirection = CaretKeyDirection(AKey, AShift, false);
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (ADirection == mdNone || !ABuffer) return false;
    TrecNbx4CaretPos_Index ANewPos;
    if (!ABuffer->CanMoveCaret(GetCaretPos(), ADirection, ANewPos)) return false;
    SetupCaretPos_ByKey(ANewPos, ADirection, (AShift & cShift) != 0);
    return true;
}

void TFormNbx4Main::SetupCaretPos_ByKey(const TrecNbx4CaretPos_Index &ANewPos, TNbx4MoveDirection ADirection, bool bExtend)
{
    TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (ADirection != mdDocStart || !FScorePanel || !ABuffer) {
        SetupCaretPos(ANewPos, true, bExtend);
        return;
    }
    // Going to the document's start shows the first page from its top (the title and the key line
    // above the first note): the view goes to the top of the desk, and the view is painted there
    // with its scroll bars whether or not the caret then needs a scroll (at the top the first note is
    // in view, so the caret alone would paint nothing and leave the old picture and bars on screen).
    FScorePanel->SetTransformInfo_Location_Y(0.0f);
    if (bExtend)
        ABuffer->InternalStatus.Selection.CaretPos_End = ANewPos;
    else
        SetCaretPos(ANewPos);
    Redraw_Fast(true);
}

// ---- Commands ------------------------------------------------------------------------------------------

bool TFormNbx4Main::Operation_Delete_StandardMode(bool bForBackspace)
{
    if (FEditMode != emStandard) return false;
    bool bBackspaceOverNote = false;
    TrecNbx4Command ACommand;
    // The view stays where it is: a deletion never scrolls to the caret.
    ACommand.bScrollToCaretVisible = false;
    ACommand.Calc = [&bBackspaceOverNote, bForBackspace](const TNbx4SimpleBuffer &ABuffer, TrecNbx4CommandEdit &AEdit) {
        TrecNbx4Selection ASelection;
        if (ABuffer.CanDeleteBasicSymbol_Selection(AEdit.Items, ASelection)) {
            AEdit.NewSelection = ASelection;
            return true;
        }
        if (!ABuffer.CanDeleteBasicSymbol_Caret(bForBackspace, AEdit.Items, ASelection)) return false;
        // Read before the edit: the caret's symbol was a note.
        bBackspaceOverNote = bForBackspace && ABuffer.CaretPos_IsNote();
        AEdit.NewSelection = ASelection;
        return true;
    };
    // A backspace over a typed note takes it off the notes typed in a row.
    ACommand.SideEffects = [this, &bBackspaceOverNote] {
        if (bBackspaceOverNote) NotesTypedInRowCount = std::max(NotesTypedInRowCount - 1, 0);
    };
    return ApplyCommand(ACommand, false);
}

bool TFormNbx4Main::Operation_MoveHighlight_BasicSymbol(bool bToLeft)
{
    const TNbx4MoveDirection ADirection = bToLeft ? mdLeft : mdRight;
    return ApplyCommand(HighlightCommand([ADirection](const TNbx4SimpleBuffer &ABuffer, TrecNbx4Highlight &AHighlight) {
        return ABuffer.CanMoveHighlight_BasicSymbol(ADirection, AHighlight);
    }),
        false);
}

bool TFormNbx4Main::Operation_ToggleHighlight_ExtendMode(bool bOnlyCalc)
{
    // Only an applied step answers True.
    if (FEditMode != emExtend || bOnlyCalc) return false;
    return ApplyCommand(HighlightCommand([](const TNbx4SimpleBuffer &ABuffer, TrecNbx4Highlight &AHighlight) {
        return ABuffer.CanToggleHighlight_BasicAndAttach(AHighlight);
    }),
        false);
}

bool TFormNbx4Main::Operation_ToggleHighlight_PageMode(bool bOnlyCalc)
{
    if (FEditMode != emPage || bOnlyCalc) return false;
    return ApplyCommand(HighlightCommand([](const TNbx4SimpleBuffer &ABuffer, TrecNbx4Highlight &AHighlight) {
        return ABuffer.CanToggleHighlight_PageSymbol(AHighlight);
    }),
        false);
}

bool TFormNbx4Main::Operation_SelectLyricForEdit(TNbx4MoveDirection ADirection)
{
    return ApplyCommand(HighlightCommand([ADirection](const TNbx4SimpleBuffer &ABuffer, TrecNbx4Highlight &AHighlight) {
        return ABuffer.CanSelectLyricToEdit_Highlight(ADirection, AHighlight);
    }),
        false);
}
