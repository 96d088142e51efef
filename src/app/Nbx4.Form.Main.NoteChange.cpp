// The note-change commands: octave, pitch, accidental, duration, right dot, right line, underlines
// and their beaming, articulations, grace notes and chords (also by the pitch picker), transposition
// and respelling by their dialogs, drum notes and hide levels of the caret's note, the selected
// notes or the highlighted one; and the standard mode's keys for them. Each is one edit and one undo
// snapshot; a dialog's Cancel changes nothing.

#include "Nbx4.Form.Main.Commands.h"

#include "MyUtils.Windows.h"
#include "Nbx4.Form.ChangeNoteToDrum.h"
#include "Nbx4.Form.EditArticulation.h"
#include "Nbx4.Form.EditHideLevel.h"
#include "Nbx4.Form.GetABCTextOfAttachExtend.h"
#include "Nbx4.Form.SelectPitches.h"
#include "Nbx4.Form.SetUnderlineGroup.h"
#include "Nbx4.Form.SetupRewriteAccidentalAttr.h"
#include "Nbx4.Form.Transpose.h"
#include "Nbx4.KeyInput.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4.Symbol.Articulation.h"
#include "Nbx4.Symbol.Note.h"

namespace {
// Adapts a plain item computation to a command: Calc lets ACalc fill the edit's item list and
// passes its answer on, leaving NewSelection and NewHighlight alone. ACalc is copied into the
// command, so the caller's temporary lambda may die at once, but anything that lambda holds by
// reference must live until the command has been applied.
TrecNbx4Command ItemsCommand(std::function<bool(const TNbx4SimpleBuffer &, TNbx4ABCTextReplaceItems &)> ACalc)
{
    TrecNbx4Command ACommand;
    ACommand.Calc = [ACalc](const TNbx4SimpleBuffer &ABuffer, TrecNbx4CommandEdit &AEdit) {
        return ACalc(ABuffer, AEdit.Items);
    };
    return ACommand;
}

// The one-item form built on ItemsCommand. The item is computed in a local and assigned to the
// list only on success, so a refused computation leaves AItems as it was, and a successful one
// replaces the list with exactly one entry.
TrecNbx4Command ItemCommand(std::function<bool(const TNbx4SimpleBuffer &, TrecNbx4ABCTextReplaceItem &)> ACalc)
{
    return ItemsCommand([ACalc](const TNbx4SimpleBuffer &ABuffer, TNbx4ABCTextReplaceItems &AItems) {
        TrecNbx4ABCTextReplaceItem AItem;
        if (!ACalc(ABuffer, AItem)) return false;
        AItems = {AItem};
        return true;
    });
}

// A computation that also answers the selection to set after it.
TrecNbx4Command SelectionCommand(
    std::function<bool(const TNbx4SimpleBuffer &, TNbx4ABCTextReplaceItems &, TrecNbx4Selection &)> ACalc)
{
    TrecNbx4Command ACommand;
    ACommand.Calc = [ACalc](const TNbx4SimpleBuffer &ABuffer, TrecNbx4CommandEdit &AEdit) {
        // The selection is collected in a local and handed over only when ACalc succeeds. On a
        // refusal NewSelection keeps whatever value the edit came with, even if ACalc had already
        // written to ASelection.
        TrecNbx4Selection ASelection;
        if (!ACalc(ABuffer, AEdit.Items, ASelection)) return false;
        AEdit.NewSelection = ASelection;
        return true;
    };
    return ACommand;
}

// Lines of a message: a slash separates two lines, two slashes leave an empty line between them.
const QString cMsg_StandardModeOnly = QStringLiteral("此操作要求必须在标准模式下进行.");
// Shown whenever the check before the left-grace picker refuses, so a selection, another edit mode
// or a missing buffer brings up this text as well as a caret with no note at it.
const QString cMsg_LeftGrace = QStringLiteral("光标左侧不是音符.\r\n\r\n倚音依附于主音. "
                                              "所以添加倚音时先把光标定位到主音的右侧，再按F2.");
const QString cMsg_Chord = QStringLiteral("光标左侧不是音符.\r\n\r\n添加和弦时先把光标定位到主音的右侧，再按F3.");
const QString cMsg_ToggleArticulation =
    QStringLiteral("欲给某个音符添加或删除技法记号，需要先将光标定位到该音符的右侧.");
} // namespace

bool TFormNbx4Main::Operation_ChangeNote_Octave(bool bDecrease)
{
    // Both computations are handed over, the selection's first and the caret's second, and the
    // choice between them is made by ApplyCommand_CaretOrSelection. Swapping the two arguments
    // would still compile for the compiler, since both are plain commands.
    return ApplyCommand_CaretOrSelection(
        ItemsCommand([bDecrease](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems) {
            return B.CanChangeNote_Octave_Selection(bDecrease, AItems);
        }),
        ItemCommand([bDecrease](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem) {
            return B.CanChangeNote_Octave_Caret(bDecrease, AItem);
        }),
        false);
}

bool TFormNbx4Main::Operation_ChangeNote_ToggleAccidental_CaretOrSelection()
{
    // One buffer computation covers caret and selection alike, so nothing is chosen here. The
    // closing false is the only-calculate flag, which other commands pass on from their own
    // bOnlyCalc.
    return ApplyCommand(ItemsCommand([](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems) {
        return B.CanChangeNote_ToggleAccidental_CaretOrSelection(AItems);
    }),
        false);
}

// Works out one new duration and sets it on the caret's note or the selected range. AToggle sees
// only the first note: with sd4th first and something shorter after it, the result of toggling
// sd4th is what goes to the whole range, and the second note's own duration is never read.
bool TFormNbx4Main::ChangeNote_ToggleDuration_CaretOrSelection(void (*AToggle)(TNbx4Duration &))
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer || FEditMode != emStandard) return false;
    // The range's first note decides the new duration of all.
    const TRkRange ARange = ABuffer->GetBasicIndexRangeFromSelection(false);
    // This start value is toggled when the range is invalid or has length 0. The set command below
    // is still called then, and it is left to the buffer's computation to accept or refuse.
    TNbx4Duration D = sd4th;
    if (ARange.IsValid() && ARange.Length > 0) {
        // A range that begins with anything but a note refuses the whole command. It does not
        // search further along for the first note, and the test also has to pass before the
        // symbol's duration is read.
        if (!ABuffer->Basic_IsNote(ARange.StartIndex)) return false;
        D = ABuffer->Basic_GetSymbol(ARange.StartIndex)->GetDuration();
    }
    // AToggle changes the local D in place. The buffer is const here, so the score changes only
    // through the set command on the next line.
    AToggle(D);
    return Operation_ChangeNote_SetDuration_CaretOrSelection(D);
}

bool TFormNbx4Main::Operation_ChangeNote_SetDuration_CaretOrSelection(TNbx4Duration NewDuration)
{
    // Leaving here for another edit mode skips the counter reset further down. Once the mode is
    // right, the counter is reset whether or not the command applied.
    if (FEditMode != emStandard) return false;
    const bool bApplied = ApplyCommand(
        ItemsCommand([NewDuration](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems) {
            return B.CanChangeNote_SetDuration_CaretOrSelection(NewDuration, AItems);
        }),
        false);
    // Set to zero after the command has run and regardless of its result, which is why the result
    // is kept in a local first. The caret form below does the same.
    NotesTypedInRowCount = 0;
    return bApplied;
}

bool TFormNbx4Main::Operation_ChangeNote_SetDuration_Caret(TNbx4Duration NewDuration)
{
    // This check takes the place of the edit mode test in the range form. When it fails, neither
    // the command nor the counter reset takes place.
    if (!CheckCaretWithoutSelection(false)) return false;
    const bool bApplied = ApplyCommand(ItemCommand([NewDuration](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem) {
        return B.CanChangeNote_SetDuration_Caret(NewDuration, AItem);
    }),
        false);
    NotesTypedInRowCount = 0;
    return bApplied;
}

// Steps the duration of the caret's note: the present value is read, DurationToggle changes the
// copy by the two flags, and the caret form of the set command writes it back. That last call also
// resets the count of notes typed in a row.
bool TFormNbx4Main::Operation_ChangeNote_ToggleDuration_Caret(bool bPrev, bool bDetail)
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer || FEditMode != emStandard) return false;
    const TNbx4Symbol *ASymbol = ABuffer->GetSymbolOfCaret();
    // Unlike the range form, which falls back to sd4th, there is no start value here: without a
    // note at the caret there is no duration to step from, so the command ends.
    if (!ASymbol || !ASymbol->IsNote()) return false;
    TNbx4Duration D = ASymbol->GetDuration();
    DurationToggle(D, bPrev, bDetail);
    return Operation_ChangeNote_SetDuration_Caret(D);
}

bool TFormNbx4Main::Operation_ChangeNote_Pitch_Selection(const TrecNbx4Pitch &NewPitch)
{
    // Built by hand but with the same contract as SelectionCommand: the items go straight into the
    // edit, and the new selection is set only after a successful computation. NewPitch is captured
    // by value.
    TrecNbx4Command ACommand;
    ACommand.Calc = [NewPitch](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        TrecNbx4Selection ASelection;
        if (!B.CanChangeNote_Pitch_Selection(NewPitch, AEdit.Items, ASelection)) return false;
        AEdit.NewSelection = ASelection;
        return true;
    };
    return ApplyCommand(ACommand, false);
}

bool TFormNbx4Main::Operation_ChangeNote_AddOrRemoveGracePitch(const TrecNbx4Pitch &APitch)
{
    // Tested here as well as in the overload that takes numbers, so callers that already hold a
    // TrecNbx4Pitch are held to the standard mode too.
    if (FEditMode != emStandard) return false;
    return ApplyCommand(ItemCommand([APitch](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem) {
        return B.CanChangeNote_AddOrRemoveGracePitch_Caret(APitch, AItem);
    }),
        false);
}

bool TFormNbx4Main::Operation_ChangeNote_AddOrRemoveChordPitch(const TrecNbx4Pitch &APitch)
{
    TrecNbx4Command ACommand = ItemCommand([APitch](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem) {
        return B.CanChangeNote_AddOrRemoveChordPitch_Caret(APitch, AItem);
    });
    // Sounding the changed chord is attached to the command instead of being called after
    // ApplyCommand, so this method need not judge the result itself. The grace pitch command above
    // sets no such effect.
    ACommand.SideEffects = [this] { Audition_PlayCaretSymbol(); };
    return ApplyCommand(ACommand, false);
}

bool TFormNbx4Main::Operation_ChangeNote_ToggleRightDot_CaretOrSelection()
{
    // Passes only the toggle function, so the dot follows the first-note rule of the shared
    // method: one resulting duration for the whole range, not a separate toggle for each note.
    return ChangeNote_ToggleDuration_CaretOrSelection(&DurationToggleRightDot);
}

bool TFormNbx4Main::Operation_ChangeNote_ToggleRightline_CaretOrSelection()
{
    return ChangeNote_ToggleDuration_CaretOrSelection(&DurationToggleRightLine);
}

bool TFormNbx4Main::Operation_ToggleUnderline_CaretOrSelection(bool bOnlyCalc)
{
    // A wrong mode returns before the counter reset below, whereas a missing buffer only makes
    // bResult false and still lets the reset happen.
    if (FEditMode != emStandard) return false;
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    const bool bResult = ABuffer
        && (ABuffer->Selection_IsEmpty() ? Operation_ChangeNote_ToggleUnderline_Caret(bOnlyCalc)
                                         : Operation_ToggleUnderline_Selection(bOnlyCalc));
    // Counted afresh after the command, even when it only computed.
    NotesTypedInRowCount = 0;
    return bResult;
}

// ---- Accidentals, underlines and articulations ------------------------------------------------------

bool TFormNbx4Main::Operation_ChangeNote_SetAccidental_CaretOrSelection(TNbx4Accidental NewValue, bool bOnlyCalc)
{
    // bOnlyCalc goes through to ApplyCommand unchanged, so a caller can ask whether this
    // accidental could be set by the very computation that would set it.
    if (FEditMode != emStandard) return false;
    return ApplyCommand(ItemsCommand([NewValue](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems) {
        return B.CanChangeNote_SetAccidental_CaretOrSelection(NewValue, AItems);
    }),
        bOnlyCalc);
}

bool TFormNbx4Main::Operation_ChangeNote_ToggleUnderline_Caret(bool bOnlyCalc)
{
    // No mode test stands here, because the caret-or-selection command above makes it before
    // choosing this method. A direct caller gets only what the buffer's computation checks.
    return ApplyCommand(ItemCommand([](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem) {
        return B.CanChangeNote_ToggleUnderline_Caret(AItem);
    }),
        bOnlyCalc);
}

bool TFormNbx4Main::Operation_SetUnderline_CaretOrSelection(int32_t ACount)
{
    // ACount is handed to the buffer as given. The Alt+digit keys at the end of this file send 0
    // to 4, and the selection is set anew from the computation's answer.
    if (FEditMode != emStandard) return false;
    return ApplyCommand(
        SelectionCommand([ACount](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &ASel) {
            return B.CanSetUnderline_CaretOrSelection(ACount, AItems, ASel);
        }),
        false);
}

bool TFormNbx4Main::Operation_SetUnderlineConnectType(TNbx4UnderlineConnectType NewValue, bool bOnlyCalc)
{
    TrecNbx4Command ACommand = SelectionCommand(
        [NewValue](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &ASel) {
            return B.CanSetUnderlineConnectType_Selection(NewValue, AItems, ASel);
        });
    // The test for a selection travels with the command as its Check, since no dialog stands in
    // front of it. The dialog commands call the same test directly, before their window opens.
    ACommand.Check = [this] { return CheckSelectionNotEmpty(true); };
    return ApplyCommand(ACommand, bOnlyCalc);
}

bool TFormNbx4Main::Operation_SetUnderlineGroup_Selection_WithDialog()
{
    // Tested before the dialog so that nobody fills in a form that could not be applied. A
    // cancelled dialog returns below before any command exists, so it leaves no edit and no undo
    // step.
    if (!CheckSelectionNotEmpty(true)) return false;
    TrecNbx4FormInfo_SetUnderlineGroup AInfo;
    AInfo.SetToDefault();
    if (!ExecuteSetUnderlineGroup(AInfo)) return false;
    // AInfo is captured by reference and lives on this method's stack. That holds only while
    // ApplyCommand runs the computation before it returns; a command kept for later would need a
    // copy.
    return ApplyCommand(SelectionCommand([&AInfo](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems,
                                             TrecNbx4Selection &ASel) {
        return B.CanSetUnderlineGroup_Selection(AInfo.AUnderlineGroup, AItems, ASel);
    }),
        false);
}

bool TFormNbx4Main::Operation_ChangeNote_ToggleArticulation()
{
    const bool bApplied = ApplyCommand(ItemCommand([](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem) {
        return B.CanChangeNote_ToggleArticulation_Caret(AItem);
    }),
        false);
    // The hint follows any failure, whatever its cause, because ApplyCommand answers with only a
    // bool here. It tells the user where the caret has to stand.
    if (!bApplied) ShowOperationFailedHint(cMsg_ToggleArticulation);
    return bApplied;
}

bool TFormNbx4Main::Operation_AddOrRemoveArticulation(TNbx4Articulation NewValue, bool bOnlyCalc)
{
    if (FEditMode != emStandard) return false;
    return ApplyCommand(ItemsCommand([NewValue](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems) {
        return B.CanAddArticulation_CaretOrSelection(NewValue, AItems, true);
    }),
        bOnlyCalc);
}

bool TFormNbx4Main::EditHighlight_Articulation()
{
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    if (!B || !B->Highlight_IsArticulation()) return false;
    // The index is read before the dialog opens and captured by value in the callback, so the edit
    // goes to the attachment that was highlighted at the start.
    const int32_t AAttachIndex = B->Highlight_GetAttachIndex();
    const auto *ASymbol = dynamic_cast<const TNbx4SymbolArticulation *>(B->Attach_GetSymbol(AAttachIndex));
    // The cast result is tested on its own because it is null for a missing symbol and for one of
    // another class. SymbolRec must not be read in either case.
    if (!ASymbol) return false;
    TrecNbx4FormInfo_EditArticulation AInfo;
    AInfo.EditType = setChange;
    AInfo.Value = ASymbol->SymbolRec;
    // The callback takes bOnlyCalc and passes it on, so one operation serves both for trying a
    // value and for applying it, and the two cannot follow different rules. The edit type and the
    // articulation come from the dialog's value, the index from the capture.
    return Nbx4Command_ValidateAndApplyWithDialog(AInfo, ExecuteEditArticulation,
        [this, AAttachIndex](const TrecNbx4FormInfo_EditArticulation &AValue, bool bOnlyCalc) {
            return Operation_EditArticulation(AValue.EditType, AAttachIndex, AValue.Value.Articulation, bOnlyCalc);
        });
}

// ---- Grace notes and chords ---------------------------------------------------------------------------

bool TFormNbx4Main::Operation_ChangeNote_AddOrRemoveGracePitch(int32_t ADigit, int32_t AOctave, int32_t AAccidental)
{
    if (FEditMode != emStandard) return false;
    TrecNbx4Pitch APitch;
    // Digit and octave are cast to their types with no range test, so the caller must pass values
    // those types know. The accidental goes in as a plain number.
    APitch.Initialize_ToNormalPitch(TNbx4Digit(ADigit), TNbx4Octave(AOctave), AAccidental);
    return Operation_ChangeNote_AddOrRemoveGracePitch(APitch);
}

bool TFormNbx4Main::Operation_ChangeNote_AddOrRemoveChordPitch(int32_t ADigit, int32_t AOctave, int32_t AAccidental)
{
    // The mode is tested here because the pitch overload called at the end does not test it
    // itself.
    if (FEditMode != emStandard) return false;
    TrecNbx4Pitch APitch;
    APitch.Initialize_ToNormalPitch(TNbx4Digit(ADigit), TNbx4Octave(AOctave), AAccidental);
    return Operation_ChangeNote_AddOrRemoveChordPitch(APitch);
}

namespace {
// The picker on the note at the caret's edit position, then the pitches applied to it by ACalc.
bool SetPitchesWithPicker(TFormNbx4Main &AForm, TSelectPitchesMode AMode,
    const std::function<bool(const TNbx4SimpleBuffer &, int32_t, const TNbx4PitchArray &, TrecNbx4ABCTextReplaceItem &)>
        &ACalc)
{
    const TNbx4SimpleBuffer *B = AForm.GetSimpleBuffer();
    // With no buffer the index is -1, and the test of B in the next line stops the evaluation
    // before that index could be used for a lookup.
    const int32_t ANote = B ? B->GetCaretEditPos() : -1;
    const auto *ASymbol = B && B->Basic_IsNote(ANote) ? dynamic_cast<const TNbx4SymbolNote *>(B->Basic_GetSymbol(ANote)) : nullptr;
    // Returns without a message. Callers that want to explain a missing note, as the left-grace
    // and chord commands do, must test for it first.
    if (!ASymbol) return false;
    TrecNbx4FormInfo_SelectPitches AInfo;
    AInfo.SetToDefault();
    AInfo.Mode = AMode;
    AInfo.MainPitch = ASymbol->SymbolRec.GetMainNotePitch();
    // The picker starts from the note's grace pitches or from its own pitches, depending on the
    // mode. For the right grace OldPitches keeps its default, which fits a command that adds grace
    // notes instead of editing those present.
    if (AMode == spmLeftGrace)
        AInfo.OldPitches = ASymbol->SymbolRec.GetGracePitches();
    else if (AMode == spmChord)
        AInfo.OldPitches = ASymbol->SymbolRec.GetPitches();
    // The new list starts as a copy of the old one, so confirming the dialog untouched passes the
    // existing pitches on unchanged.
    AInfo.NewPitches = AInfo.OldPitches;
    if (!ExecuteSelectPitches(AInfo)) return false;
    // ANote and AInfo are captured by reference and must outlive the command, which they do as
    // long as it is computed within this call. The pitches are applied to the note found before
    // the dialog opened, in the buffer the command hands in.
    return AForm.ApplyCommand(ItemCommand([&](const TNbx4SimpleBuffer &AB, TrecNbx4ABCTextReplaceItem &AItem) {
        return ACalc(AB, ANote, AInfo.NewPitches, AItem);
    }),
        false);
}
} // namespace

bool TFormNbx4Main::Operation_SetPitchesOfLeftGrace_Caret_WithDialog()
{
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    const TNbx4Symbol *ACaretSymbol = B ? B->GetSymbolOfCaret() : nullptr;
    // The order of the tests matters: B is checked before its selection is asked, and ACaretSymbol
    // before IsNote. All the refusals share one hint.
    if (!B || FEditMode != emStandard || !B->Selection_IsEmpty() || !ACaretSymbol || !ACaretSymbol->IsNote()) {
        ShowOperationFailedHint(cMsg_LeftGrace);
        return false;
    }
    return SetPitchesWithPicker(*this, spmLeftGrace,
        [](const TNbx4SimpleBuffer &AB, int32_t ANote, const TNbx4PitchArray &APitches, TrecNbx4ABCTextReplaceItem &AItem) {
            return AB.CanSetPitchesOfLeftGrace(ANote, APitches, AItem);
        });
}

bool TFormNbx4Main::Operation_SetPitchesOfRightGrace_Caret_WithDialog()
{
    // Relies on the general caret check in place of a hint of its own. If that passes but the edit
    // position holds no note, the picker helper returns false silently.
    if (!CheckCaretWithoutSelection(true)) return false;
    return SetPitchesWithPicker(*this, spmRightGrace,
        [](const TNbx4SimpleBuffer &AB, int32_t ANote, const TNbx4PitchArray &APitches, TrecNbx4ABCTextReplaceItem &AItem) {
            return AB.CanAddRightGrace(ANote, APitches, AItem);
        });
}

bool TFormNbx4Main::Operation_SetPitchesOfChord_Caret_WithDialog()
{
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    // Asks for a note at the edit position, the same place the picker helper reads, so passing
    // this test means the helper looks at the same index.
    if (!B || FEditMode != emStandard || !B->Selection_IsEmpty() || !B->Basic_IsNote(B->GetCaretEditPos())) {
        ShowOperationFailedHint(cMsg_Chord);
        return false;
    }
    return SetPitchesWithPicker(*this, spmChord,
        [](const TNbx4SimpleBuffer &AB, int32_t ANote, const TNbx4PitchArray &APitches, TrecNbx4ABCTextReplaceItem &AItem) {
            return AB.CanSetPitchesOfChord(ANote, APitches, AItem);
        });
}

bool TFormNbx4Main::Operation_ConvertSelectionToLeftGrace()
{
    TrecNbx4Command ACommand = SelectionCommand(
        [](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &ASel) {
            return B.CanConvertRangeToGrace_Selection(AItems, ASel);
        });
    // The left conversion carries its selection test as the command's Check. The right-grace and
    // chord conversions below test the edit mode instead and leave an empty selection to the
    // buffer's computation.
    ACommand.Check = [this] { return CheckSelectionNotEmpty(true); };
    return ApplyCommand(ACommand, false);
}

bool TFormNbx4Main::Operation_ConvertSelectionToRightGrace()
{
    if (FEditMode != emStandard) return false;
    return ApplyCommand(SelectionCommand([](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems,
                                             TrecNbx4Selection &ASel) { return B.CanConvertSelectionToRightGrace(AItems, ASel); }),
        false);
}

bool TFormNbx4Main::Operation_ConvertSelectionToChord()
{
    if (FEditMode != emStandard) return false;
    return ApplyCommand(SelectionCommand([](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems,
                                             TrecNbx4Selection &ASel) { return B.CanConvertRangeToChord_Selection(AItems, ASel); }),
        false);
}

// ---- Transposition and respelling by their dialogs --------------------------------------------------------

bool TFormNbx4Main::Operation_Transpose_Selection_WithDialog_Semitone()
{
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    if (!B) return false;
    // A wrong mode is explained to the user before the dialog opens, while a missing buffer ends
    // the command silently above.
    if (FEditMode != emStandard) {
        ShowOperationFailedHint(cMsg_StandardModeOnly);
        return false;
    }
    TrecNbx4FormInfo_Transpose AInfo;
    AInfo.SetToDefault();
    AInfo.OldKey = B->GetInitKey();
    if (!ExecuteTranspose(AInfo)) return false;
    // The offset is copied out of the dialog's record so that the lambda holds a plain number by
    // value and depends on nothing from this method's stack.
    const int32_t AOffset = AInfo.Offset;
    return ApplyCommand(
        SelectionCommand([AOffset](const TNbx4SimpleBuffer &AB, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &ASel) {
            return AB.CanTranspose_Semitone_Selection(AOffset, true, AItems, ASel);
        }),
        false);
}

bool TFormNbx4Main::Operation_RewriteAccidental_Selection_WithDialog()
{
    if (!GetSimpleBuffer()) return false;
    if (FEditMode != emStandard) {
        ShowOperationFailedHint(cMsg_StandardModeOnly);
        return false;
    }
    TrecNbx4RewriteAccidentAttr AAttr;
    AAttr.SetToDefault();
    if (!ExecuteSetupRewriteAccidentalAttr(AAttr)) return false;
    // AAttr is captured by reference, so the command has to be computed before this method
    // returns. Only items are produced; no new selection is set, unlike in the transposition.
    return ApplyCommand(ItemsCommand([&AAttr](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems) {
        return B.CanChangeNote_RewriteAccidental_Selection(AAttr, AItems);
    }),
        false);
}

// ---- Drum notes and hide levels ---------------------------------------------------------------------------

bool TFormNbx4Main::Operation_ChangeToToDrum_CaretOrSelection()
{
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    if (!B || FEditMode != emStandard) return false;
    TrecNbx4FormInfo_ChangeNoteToDrum AInfo;
    AInfo.SetToDefault();
    TRkRange ARange;
    // This call is both gate and preparation: when it succeeds it has filled the beat offset and
    // the voice text the dialog gets. It must come after SetToDefault, which would otherwise
    // overwrite them.
    if (!B->GetRangeForConvertNoteToDrum(ARange, AInfo.NoteOffset_FullBeat, AInfo.ABCText_Voice)) return false;
    if (!ExecuteChangeNoteToDrum(AInfo)) return false;
    return ApplyCommand(SelectionCommand([&AInfo](const TNbx4SimpleBuffer &AB, TNbx4ABCTextReplaceItems &AItems,
                                             TrecNbx4Selection &ASel) {
        return AB.CanConvertNoteToDrum_Selection(AInfo.Value, AItems, ASel);
    }),
        false);
}

bool TFormNbx4Main::Operation_ConvertHighlightNoteToDrum_CoreFont_WithDialog()
{
    int32_t ABasicIndex = -1;
    if (!CheckHighlightBasicSymbol(ABasicIndex, true)) return false;
    TrecNbx4FormInfo_GetABCTextOfAttachExtend AInfo;
    AInfo.SetToDefaultForInternalUsage();
    AInfo.InitPageIndex = 0;
    if (!ExecuteGetABCTextOfAttachExtend(AInfo)) return false;
    // The result is a single UTF-16 unit, so only characters up to U+FFFF can be carried this way.
    const char16_t AUnicode = AInfo.GetUnicode();
    TrecNbx4Command ACommand;
    // Built by hand because none of the helpers at the top can set a new highlight. Item and
    // highlight are both collected in locals and moved into the edit only on success.
    ACommand.Calc = [AUnicode](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        TrecNbx4ABCTextReplaceItem AItem;
        TrecNbx4Highlight AHighlight;
        if (!B.CanChangeNoteToDrum_CoreFont_Highlight(AUnicode, AItem, AHighlight)) return false;
        AEdit.Items = {AItem};
        AEdit.NewHighlight = AHighlight;
        return true;
    };
    return ApplyCommand(ACommand, false);
}

bool TFormNbx4Main::Operation_ToggleHideLevel_Highlight()
{
    int32_t ABasicIndex = -1;
    // Fills ABasicIndex as well as testing it. The lambda takes the index by value, so the command
    // refers to the symbol highlighted at this moment.
    if (!CheckHighlightBasicSymbol(ABasicIndex, true)) return false;
    return ApplyCommand(ItemCommand([ABasicIndex](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem) {
        return B.CanToggleHideLevel(ABasicIndex, AItem);
    }),
        false);
}

bool TFormNbx4Main::Operation_ToggleHideLevel_Selection()
{
    TrecNbx4Command ACommand = SelectionCommand(
        [](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &ASel) {
            return B.CanChangeHideLevel_Toggle_Selection(AItems, ASel);
        });
    ACommand.Check = [this] { return CheckSelectionNotEmpty(true); };
    return ApplyCommand(ACommand, false);
}

bool TFormNbx4Main::Operation_ChangeHideLevel_Selection(TNbx4SymbolHideLevel AHideLevel)
{
    TrecNbx4Command ACommand = SelectionCommand(
        [AHideLevel](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &ASel) {
            return B.CanChangeHideLevel_Selection(AHideLevel, AItems, ASel);
        });
    ACommand.Check = [this] { return CheckSelectionNotEmpty(true); };
    return ApplyCommand(ACommand, false);
}

bool TFormNbx4Main::Operation_EditHideLevel_Selection_WithDialog()
{
    if (!CheckSelectionNotEmpty(true)) return false;
    TrecNbx4FormInfo_HideLevel AInfo;
    AInfo.SetToDefault();
    // The dialog opens on the selection's present level. This needs the selection check above to
    // have passed first.
    AInfo.Value = GetSimpleBuffer()->GetHideLevel_Selection();
    if (!ExecuteEditHideLevel(AInfo)) return false;
    // Goes through the direct command and not the buffer, so the selection is checked once more
    // there and the edit is built in one place for both the keys and the dialog.
    return Operation_ChangeHideLevel_Selection(AInfo.Value);
}

// ---- Keys ------------------------------------------------------------------------------------------------

bool TFormNbx4Main::KeyDown_NoteChangeKeys(int32_t AKey, uint8_t AShift)
{
    // The answer says whether the key was taken, not whether the command did anything: results are
    // dropped, so a refused command still uses up its key. Modifiers are compared for equality, so
    // any extra one held makes a different key.
    constexpr uint8_t cNone = 0, cShift = kssShift, cCtrl = kssCtrl, cAlt = kssAlt;
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    // A missing buffer counts as no selection. The caret commands then run and refuse by
    // themselves, so no separate test is needed here.
    const bool bNoSelection = !B || B->Selection_IsEmpty();
    if (AKey >= '0' && AKey <= '4' && AShift == cAlt) {
        // The character code becomes the count: Alt+3 gives '3' - '0' = 3, and Alt+0 gives 0.
        Operation_SetUnderline_CaretOrSelection(AKey - '0');
        return true;
    }
    // The function key codes are consecutive, so F1 + 1 is F2. In the same way F1 + 2 is F3, F1 +
    // 6 is F7 and F1 + 7 is F8.
    if (AKey == Nbx4VK::F1 + 1 && AShift == cNone) {
        if (bNoSelection)
            Operation_SetPitchesOfLeftGrace_Caret_WithDialog();
        else
            Operation_ConvertSelectionToLeftGrace();
        return true;
    }
    if (AKey == Nbx4VK::F1 + 1 && AShift == cShift) {
        if (bNoSelection)
            Operation_SetPitchesOfRightGrace_Caret_WithDialog();
        else
            Operation_ConvertSelectionToRightGrace();
        return true;
    }
    if (AKey == Nbx4VK::F1 + 2 && AShift == cNone) {
        if (bNoSelection)
            Operation_SetPitchesOfChord_Caret_WithDialog();
        else
            Operation_ConvertSelectionToChord();
        return true;
    }
    // With a selection F7 drops down the multi-part menu of the standard bar.
    if (AKey == Nbx4VK::F1 + 6 && AShift == cNone) {
        if (bNoSelection)
            Operation_ChangeNote_ToggleArticulation();
        else
            ShowToolButtonMenu(QStringLiteral("tbtnToolBarModeStandard_Buttons_MultiParts"));
        return true;
    }
    // Shift+F8 acts without reporting the key handled; nothing after it reacts to the key.
    if (AKey == Nbx4VK::F1 + 7 && AShift == cShift) {
        Operation_ChangeToToDrum_CaretOrSelection();
        return false;
    }
    if (AKey == 'H' && AShift == cCtrl) {
        Operation_ToggleHideLevel_Selection();
        return true;
    }
    if (AKey == 'H' && AShift == (cCtrl | cShift)) {
        Operation_EditHideLevel_Selection_WithDialog();
        return true;
    }
    // These keys share one modifier test. A key not listed falls out of the switch to the final
    // false, so it stays free for other handlers.
    if (AShift == (cShift | cAlt)) {
        switch (AKey) {
        case Nbx4VK::Semicolon: Operation_SetUnderlineConnectType(ulctAuto, false); return true;
        case 'K': Operation_SetUnderlineConnectType(ulctAlwaysConnect, false); return true;
        case 'L': Operation_SetUnderlineConnectType(ulctAlwaysUnconnect, false); return true;
        case Nbx4VK::Comma: Operation_ChangeHideLevel_Selection(shlNone); return true;
        case Nbx4VK::Period: Operation_ChangeHideLevel_Selection(shlAll); return true;
        case Nbx4VK::Slash: Operation_ChangeHideLevel_Selection(shlDurationExclude); return true;
        default: break;
        }
    }
    return false;
}
