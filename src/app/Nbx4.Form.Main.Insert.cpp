// The commands that put basic symbols into the melody at the caret: a typed note (with the count of
// notes typed in a row, its sound and the break of a line it made too wide), barlines, line ends and
// page breaks. Each goes the command road: one undo snapshot per applied edit.

#include "Nbx4.Form.Main.Commands.h"

#include "Nbx4.Basic.UsageInfo.h"
#include "Nbx4.Form.OperationHint.h"
#include "Nbx4.SimpleBuffer.h"

bool TFormNbx4Main::Operation_InsertSymbol_SingleNote(
    int32_t ADigit, int32_t AOctave, int32_t AAccidental, TNbx4Duration ADuration)
{
    TrecNbx4Pitch APitch;
    if (ADigit >= 0 && ADigit <= 7)
        APitch.Initialize_ToNormalPitch(TNbx4Digit(ADigit), TNbx4Octave(AOctave), AAccidental);
    else
        APitch.Initialize_ToDrumPitch(u'\0', false);
    return Operation_InsertSymbol_SingleNote(APitch, ADuration);
}

bool TFormNbx4Main::Operation_InsertSymbol_SingleNote(const TrecNbx4Pitch &APitch, TNbx4Duration ADuration)
{
    if (FEditMode != emStandard) return false;
    TrecNbx4MusicPureNote ANote;
    ANote.Initialize(APitch, ADuration);
    bool bBarlineInsertted = false;
    TrecNbx4Command ACommand;
    ACommand.bScrollToCaretVisible = true;
    ACommand.Calc = [&](const TNbx4SimpleBuffer &ABuffer, TrecNbx4CommandEdit &AEdit) {
        TrecNbx4Selection ASelection;
        if (!ABuffer.CanInsertSymbol_PureNote_Caret(ANote, AEdit.Items, ASelection, bBarlineInsertted)) return false;
        AEdit.NewSelection = ASelection;
        return true;
    };
    ACommand.SideEffects = [this] {
        IncUsageNoteCount();
        Audition_PlayCaretSymbol();
    };
    const bool bApplied = ApplyCommand(ACommand, false);
    // A refused note counts as typed as well.
    NotesTypedInRowCount = bBarlineInsertted ? 1 : NotesTypedInRowCount + 1;
    if (!bApplied) return false;

    // A line the note made too wide is broken after it, as a second edit with its own snapshot.
    TrecNbx4Command ABreak;
    ABreak.bScrollToCaretVisible = true;
    ABreak.Calc = [](const TNbx4SimpleBuffer &ABuffer, TrecNbx4CommandEdit &AEdit) {
        TrecNbx4Selection ASelection;
        if (!ABuffer.CanInsertReturnIfOverWidth(AEdit.Items, ASelection)) return false;
        AEdit.NewSelection = ASelection;
        return true;
    };
    ApplyCommand(ABreak, false);
    return true;
}

namespace {
// A command at the caret whose computation answers items and the new selection.
template <class TCalc>
TrecNbx4Command CaretInsertCommand(TCalc ACalc)
{
    TrecNbx4Command ACommand;
    ACommand.bScrollToCaretVisible = true;
    ACommand.Calc = [ACalc](const TNbx4SimpleBuffer &ABuffer, TrecNbx4CommandEdit &AEdit) {
        TrecNbx4Selection ASelection;
        if (!ACalc(ABuffer, AEdit.Items, ASelection)) return false;
        AEdit.NewSelection = ASelection;
        return true;
    };
    return ACommand;
}
} // namespace

bool TFormNbx4Main::Operation_InsertSymbol_Barline(TNbx4BarlineStyle AStyle)
{
    if (FEditMode != emStandard) return false;
    const bool bApplied = ApplyCommand(
        CaretInsertCommand([AStyle](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems,
                               TrecNbx4Selection &ASelection) { return B.CanInsertSymbol_Barline_Caret(AStyle, AItems, ASelection); }),
        false);
    NotesTypedInRowCount = 0;
    return bApplied;
}

bool TFormNbx4Main::Operation_InsertOrToggleBarline_Style()
{
    if (FEditMode != emStandard) return false;
    TrecNbx4Command ACommand = CaretInsertCommand([](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems,
                                                      TrecNbx4Selection &ASelection) {
        return B.CanInsertOrToggleBarline_Style_Caret(AItems, ASelection);
    });
    ACommand.SideEffects = [this] { Audition_AllNotesOff(false); };
    const bool bApplied = ApplyCommand(ACommand, false);
    NotesTypedInRowCount = 0;
    return bApplied;
}

bool TFormNbx4Main::Operation_InsertSymbol_Meter(const TrecNbx4Meter &AMeter)
{
    if (FEditMode != emStandard) return false;
    const bool bApplied = ApplyCommand(
        CaretInsertCommand([AMeter](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems,
                               TrecNbx4Selection &ASelection) { return B.CanInsertSymbol_Meter_Caret(AMeter, AItems, ASelection); }),
        false);
    NotesTypedInRowCount = 0;
    return bApplied;
}

bool TFormNbx4Main::Operation_InsertSymbol_AccompMarker(bool bEnd)
{
    if (FEditMode != emStandard) return false;
    const bool bApplied = ApplyCommand(
        CaretInsertCommand([bEnd](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems,
                               TrecNbx4Selection &ASelection) { return B.CanInsertSymbol_AccompMarker_Caret(bEnd, AItems, ASelection); }),
        false);
    NotesTypedInRowCount = 0;
    return bApplied;
}

bool TFormNbx4Main::Operation_InsertSymbol_Return()
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer || (FEditMode != emStandard && FEditMode != emLayout)) return false;
    // In the middle of a line, after a note, the user is asked first.
    const TrecNbx4CaretPos_Index ACaret = ABuffer->Selection_GetCaretPos();
    const int32_t AEditPos = ABuffer->GetCaretEditPos();
    const TRkRange ALine = ABuffer->Line_GetBasicIndexRange(ABuffer->GetLineIndexOfCaret());
    const bool bAtLineStart = ALine.IsValid() && !ACaret.bRight && ACaret.BasicIndex == ALine.StartIndex;
    const bool bAtLineEnd = !ALine.IsValid() || ACaret.GetRightPos() > ALine.GetEndIndex()
        || (ACaret.GetRightPos() == ALine.GetEndIndex() && ABuffer->Basic_IsReturn(ALine.GetEndIndex()));
    if (!ABuffer->Basic_IsEmpty() && !bAtLineStart && !bAtLineEnd && !ABuffer->Basic_IsBarline(AEditPos)
        && !ABuffer->Basic_IsText(AEditPos) && !ShowOperationHint(ofhtInsertReturnAfterNote))
        return false;
    return ApplyCommand(CaretInsertCommand([](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems,
                                               TrecNbx4Selection &ASelection) {
        return B.CanInsertSymbol_Return_Caret(AItems, ASelection);
    }),
        false);
}

bool TFormNbx4Main::Operation_InsertPageBreak(bool bJustifyVert)
{
    // Ctrl+Enter breaks the page in the layout mode too.
    if (FEditMode != emStandard && FEditMode != emLayout) return false;
    return ApplyCommand(CaretInsertCommand([bJustifyVert](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems,
                                               TrecNbx4Selection &ASelection) {
        return B.CanInsertSymbol_PageBreak_Caret(bJustifyVert, AItems, ASelection);
    }),
        false);
}
