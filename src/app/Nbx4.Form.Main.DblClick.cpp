// The double click on the page view. The table chooses what it asks for from the symbol under the
// mouse, the edit mode and the modifiers; each kind of symbol then goes through its one member, which
// fills the dialog's record with the symbol's values as a change, asks the edit command whether the
// symbol can be changed, runs the dialog and applies its result with the edit kind the dialog
// returned (so its Remove button removes the symbol). The choice and its execution are apart, so the
// table can be tested without dialogs.

#include "Nbx4.Form.Main.Commands.h"
#include "Nbx4.Form.Main.TitleFonts.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Form.EditAccompMarker.h"
#include "Nbx4.Form.EditArc.h"
#include "Nbx4.Form.EditArticulation.h"
#include "Nbx4.Form.EditAttachArc.h"
#include "Nbx4.Form.EditAttachBrace.h"
#include "Nbx4.Form.EditAttachDynamic.h"
#include "Nbx4.Form.EditAttachExtend.h"
#include "Nbx4.Form.EditAttachFangZi.h"
#include "Nbx4.Form.EditAttachOften.h"
#include "Nbx4.Form.EditAttachText.h"
#include "Nbx4.Form.EditBarline.h"
#include "Nbx4.Form.EditFangZi.h"
#include "Nbx4.Form.EditMemo.h"
#include "Nbx4.Form.EditMeter.h"
#include "Nbx4.Form.EditNote.h"
#include "Nbx4.Form.EditReturn.h"
#include "Nbx4.Form.EditText.h"
#include "Nbx4.Form.EditTitleBlock.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4.Symbol.AccompMarker.h"
#include "Nbx4.Symbol.Arc.h"
#include "Nbx4.Symbol.Articulation.h"
#include "Nbx4.Symbol.Barline.h"
#include "Nbx4.Symbol.Meter.h"
#include "Nbx4.Symbol.Return.h"
#include "Nbx4.Symbol.Text.h"
#include "Rk.ScorePanel.h"

namespace {

// The double-clicked attachment's item as stored, when it is of the kind.
const TrecNbx4SectionItem_Attachments *DblClick_AttachItem(
    const TNbx4SimpleBuffer *B, int32_t AAttachIndex, TNbx4SectionAttachmentsItemType AKind)
{
    // A null buffer ends as a null item, so the callers test one pointer for both. They copy the
    // item into the dialog's record and do not keep the pointer in their lambdas.
    const TrecNbx4SectionItem_Attachments *P = B ? B->Attachments_GetPtr_FromAttachIndex(AAttachIndex) : nullptr;
    // The kind in the stored header decides, so a dialog made for one kind of attachment is never
    // filled from an item of another kind.
    return P && P->Header.aType == AKind ? P : nullptr;
}

} // namespace

// ---- The table ------------------------------------------------------------------------------------

void TFormNbx4Main::OnScorePanelEvent_PaintBoxMouseDblClick(Qt::KeyboardModifiers AShift, int32_t X, int32_t Y)
{
    // CurrBufferPos has to be filled before DblClick_Choose runs: that member takes no coordinates
    // and reads what lies under the mouse from this field.
    GetBufferPosFromDevicePos(QPoint(X, Y), CurrBufferPos);
    // A drag the presses of the double click began ends here: what follows is the double click's.
    DragInfo.SetToDefault();
    // The drag state above is reset even without a panel; only the drawn feedback needs one.
    if (FScorePanel) FScorePanel->ClearDragFeedback();
    const TrecNbx4DblClickCommand ACommand = DblClick_Choose(AShift);
    // An empty choice stops here, so the seam below is called only for double clicks that ask for
    // something.
    if (ACommand.Action == dcaNone) return;
    // When the seam is set it receives the command in place of DblClick_Execute, so this member
    // opens no dialog and edits nothing itself.
    if (DblClickSeam)
        DblClickSeam(ACommand);
    else
        DblClick_Execute(ACommand);
}

// Works only from CurrBufferPos, the edit mode, the buffer and the modifiers, and changes none of
// them. The order of the tests is the priority: a temporary voice with modifiers comes before the
// edit mode is looked at, then the page mode, then an empty place, page symbols, basic symbols and
// attached ones. An untouched R means that nothing is to be done.
TFormNbx4Main::TrecNbx4DblClickCommand TFormNbx4Main::DblClick_Choose(Qt::KeyboardModifiers AShift) const
{
    TrecNbx4DblClickCommand R;
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    if (!B) return R;
    // The tests below compare K for equality, so other flags must be masked out first. Shift
    // together with the keypad flag becomes plain Shift and still matches; Ctrl+Alt stays a
    // combination of its own and does not match a test for Ctrl.
    const Qt::KeyboardModifiers K = AShift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const auto Make = [](TNbx4DblClickAction AAction, int32_t AIndex, bool bFlag = false) {
        return TrecNbx4DblClickCommand {AAction, AIndex, bFlag};
    };
    // The call below needs somewhere to put the symbol; the choice itself uses only the index.
    TNbx4Symbol *ASymbol = nullptr;
    // The index carries both a number and the list it counts in. The same number may name a page,
    // a basic or an attached symbol, so IsPage, IsBasic or IsAttach has to be asked before the
    // number is handed to a Basic_, Attach_ or PageBuffer_ member.
    TrecNbx4SymbolBufferIndex AIndex = CurrBufferPos_GetSymbol(ASymbol);
    const int32_t I = AIndex.BufferInex;

    // Of syllables lying over each other, the one of the verse with the fewest characters.
    if (AIndex.IsAttach() && B->Attach_IsLyric(I)) {
        // A negative answer keeps the syllable that was hit. With a hit on 12, an answer of 15
        // makes the command work on 15, and an answer of -1 leaves it on 12.
        const int32_t AOverlay = B->Lyric_GetOverlayLyricWithinVerseOfLeastCharCount(I);
        if (AOverlay >= 0) AIndex.BufferInex = AOverlay;
    }
    const int32_t A = AIndex.BufferInex;

    // A temporary voice with modifiers, not while editing inside a symbol.
    if (AIndex.IsAttach() && B->Attach_IsAttachBranch(A) && !B->WithinSymbolEdit_GetEnable()) {
        // These three rows hold in every edit mode, the page mode included, because they stand
        // before the mode tests. A temporary voice with no modifier, with another combination, or
        // while a symbol is being edited inside, falls through to the dcaAttachBranch row near the
        // end, which is reached only in the standard and extend modes.
        if (K == Qt::ShiftModifier) return Make(dcaAttachBranch_StartWithinSymbolEdit, A);
        if (K == Qt::ControlModifier) return Make(dcaAttachBranch_ToggleAutoAlign, A);
        if (K == (Qt::ControlModifier | Qt::ShiftModifier)) return Make(dcaAttachBranch_CopyToInternalClipboard, A);
    }

    // In the page mode only text boxes and title blocks placed on a page answer. Notes,
    // attachments and the title area of the document give the empty command.
    if (FEditMode == emPage) {
        if (AIndex.IsPage() && B->PageBuffer_IsMemo(A)) return Make(dcaMemo, A);
        if (AIndex.IsPage() && B->PageBuffer_IsTitleBlock(A)) return Make(dcaTitleBlockAsPageSymbol, A);
        return R;
    }
    // Past this line the mode is either standard or extend, so the single flag bStandard is enough
    // to tell them apart.
    if (FEditMode != emStandard && FEditMode != emExtend) return R;
    const bool bStandard = FEditMode == emStandard;

    // No symbol was hit, but the mouse may still be on the document's title block, which is
    // recorded in CurrBufferPos and not in the index. This has to be settled first, since the code
    // after the page and basic tests takes whatever is left for an attached symbol.
    if (AIndex.IsInvalid()) {
        // Item 0 is a real title item, hence the test for zero or more. The index in this command
        // counts title items, not symbols.
        if (CurrBufferPos.TitleItemIndex >= 0) return Make(dcaEditTitleBlock, CurrBufferPos.TitleItemIndex);
        // Inside the title block but on none of its items; -1 tells Operation_EditTitleBlock so.
        if (CurrBufferPos.bAtTitleBlock) return Make(dcaEditTitleBlock, -1);
        return R;
    }
    if (AIndex.IsPage()) {
        // In the extend mode a double click on a page symbol does nothing.
        if (!bStandard) return R;
        if (B->PageBuffer_IsMemo(A)) return Make(dcaMemo, A);
        if (B->PageBuffer_IsTitleBlock(A)) return Make(dcaTitleBlockAsPageSymbol, A);
        return R;
    }
    if (AIndex.IsBasic()) {
        if (B->Basic_IsNote(A)) {
            // Notes are the only basic symbols whose row depends on the modifiers: Shift opens the
            // note's text, no modifier adds a lyric verse, and anything else, such as Ctrl or
            // Shift+Alt, is ignored.
            if (K == Qt::ShiftModifier) return Make(dcaNote, A);
            if (K == Qt::NoModifier) return Make(dcaAddLyricVerse, A);
            return R;
        }
        // From here the modifiers and the difference between standard and extend mode no longer
        // count: a Ctrl double click on a barline asks for the same dialog as a plain one.
        if (B->Basic_IsText(A)) return Make(dcaText, A);
        if (B->Basic_IsBarline(A)) return Make(dcaBarline, A);
        if (B->Basic_IsMeter(A)) return Make(dcaMeter, A);
        if (B->Basic_IsReturn(A)) return Make(dcaReturn, A);
        if (B->Basic_IsAccompMarker(A)) return Make(dcaAccompMarker, A);
        return R;
    }
    // Attached symbols.
    if (B->Attach_IsLyric(A)) return DblClick_ChooseForLyric(A, K, bStandard);
    if (B->Attach_IsArc(A)) return Make(dcaArc, A);
    // This is the FangZi symbol whose text is edited directly. The row with Attach_IsAttachFangZi
    // further down is for one stored as an attachment item and leads to another dialog and another
    // edit member.
    if (B->Attach_GetSymbolType(A) == sbstFangZi) return Make(dcaFangZi, A);
    if (B->Attach_IsArticulation(A)) return Make(dcaArticulation, A);
    if (B->Attach_IsAttachText(A)) return Make(dcaAttachText, A);
    if (B->Attach_IsAttachExtend(A)) return Make(dcaAttachExtend, A);
    if (B->Attach_IsAttachBranch(A)) return Make(dcaAttachBranch, A);
    if (B->Attach_IsAttachBrace(A)) return Make(dcaAttachBrace, A);
    if (B->Attach_IsAttachArc(A)) return Make(dcaAttachArc, A);
    if (B->Attach_IsAttachFangZi(A)) return Make(dcaAttachFangZi, A);
    if (B->Attach_IsAttachDynamic(A)) return Make(dcaAttachDynamic, A);
    if (B->Attach_IsAttachOften(A)) return Make(dcaAttachOften, A);
    // An attached symbol of a kind not listed above gives the empty command.
    return R;
}

// The result is that of the member called. What Index counts depends on the action: title items,
// basic symbols, attached symbols or page symbols. It is not checked here, so each member has to
// check it against the buffer itself.
bool TFormNbx4Main::DblClick_Execute(const TrecNbx4DblClickCommand &ACommand)
{
    const int32_t I = ACommand.Index;
    switch (ACommand.Action) {
    case dcaNone:
        return false;
    case dcaEditTitleBlock:
        return Operation_EditTitleBlock(I);
    case dcaAttachBranch_StartWithinSymbolEdit:
        return StartWithinSymbolEdit_AttachBranch(I);
    case dcaAttachBranch_ToggleAutoAlign:
        return EditAttachBranch_ToggleAutoAlign(I);
    case dcaAttachBranch_CopyToInternalClipboard:
        return Operation_CopyAttachBranchToInternalClipboard(I);
    case dcaMoveLyrics:
        // The only action for which bFlag is read; true comes from the Shift+Alt row and moves the
        // syllables back.
        return Operation_MoveLyrics(I, ACommand.bFlag);
    case dcaReformatLyricsVerseFromPos:
        return Operation_ReformatLyricsVerseFromPos_StandardMode(I);
    case dcaMergeLyric:
        return Operation_MergeLyric(I);
    case dcaAddLyricVerse:
        return Operation_AddLyricVerse(I, QString());
    case dcaEditLyricVerse:
        return DoEditLyricVerse(I);
    case dcaLyric:
        return Operation_DblClick_Lyric(I);
    case dcaNote:
        return Operation_DblClick_Note(I);
    case dcaText:
        return Operation_DblClick_Text(I);
    case dcaBarline:
        return Operation_DblClick_Barline(I);
    case dcaMeter:
        return Operation_DblClick_Meter(I);
    case dcaReturn:
        return Operation_DblClick_Return(I);
    case dcaAccompMarker:
        return Operation_DblClick_AccompMarker(I);
    case dcaArc:
        return Operation_DblClick_Arc(I);
    case dcaFangZi:
        return Operation_DblClick_FangZi(I);
    case dcaArticulation:
        return Operation_DblClick_Articulation(I);
    case dcaAttachText:
        return Operation_DblClick_AttachText(I);
    case dcaAttachExtend:
        return Operation_DblClick_AttachExtend(I);
    case dcaAttachBranch:
        return Operation_DblClick_AttachBranch(I);
    case dcaAttachBrace:
        return Operation_DblClick_AttachBrace(I);
    case dcaAttachArc:
        return Operation_DblClick_AttachArc(I);
    case dcaAttachFangZi:
        return Operation_DblClick_AttachFangZi(I);
    case dcaAttachDynamic:
        return Operation_DblClick_AttachDynamic(I);
    case dcaAttachOften:
        return Operation_DblClick_AttachOften(I);
    case dcaMemo:
        return Operation_DblClick_Memo(I);
    case dcaTitleBlockAsPageSymbol:
        return Operation_DblClick_TitleBlockAsPageSymbol(I);
    }
    // The switch has no default, so a compiler that warns about unhandled enumerators can point
    // out an action without a case. A value outside the list ends here as not done.
    return false;
}

// ---- One member per kind ----------------------------------------------------------------------------

bool TFormNbx4Main::Operation_DblClick_Barline(int32_t ABasicIndex)
{
    // The kind is asked before the symbol is fetched and cast, and each failure (no buffer,
    // another kind, another class) ends in the same null pointer.
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    const auto *ASymbol = B && B->Basic_IsBarline(ABasicIndex)
        ? dynamic_cast<const TNbx4SymbolBarline *>(B->Basic_GetSymbol(ABasicIndex))
        : nullptr;
    if (!ASymbol) return false;
    TrecNbx4FormInfo_EditBarline AInfo;
    AInfo.EditType = setChange;
    // The dialog works on the values in the record. The symbol is reached through a const pointer,
    // so the score stays as it is until the edit command applies the result.
    AInfo.Value = ASymbol->SymbolRec;
    // One lambda serves both for the question whether the edit is possible (bOnlyCalc) and for the
    // edit itself, so the two cannot follow different rules. It keeps the index and not ASymbol,
    // because an applied edit may replace the symbol.
    return Nbx4Command_ValidateAndApplyWithDialog(
        AInfo, ExecuteEditBarline, [this, ABasicIndex](const TrecNbx4FormInfo_EditBarline &AValue, bool bOnlyCalc) {
            return Operation_EditSymbol_Barline(
                AValue.EditType, ABasicIndex, TNbx4SymbolElementEditTypes_Barline(), AValue.Value, bOnlyCalc);
        });
}

bool TFormNbx4Main::Operation_DblClick_Meter(int32_t ABasicIndex)
{
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    const auto *ASymbol
        = B && B->Basic_IsMeter(ABasicIndex) ? dynamic_cast<const TNbx4SymbolMeter *>(B->Basic_GetSymbol(ABasicIndex)) : nullptr;
    // Without a meter at this index no dialog opens, and false goes back through DblClick_Execute.
    if (!ASymbol) return false;
    TrecNbx4FormInfo_EditMeter AInfo;
    AInfo.EditType = setChange;
    AInfo.Value = ASymbol->SymbolRec;
    return Nbx4Command_ValidateAndApplyWithDialog(
        AInfo, ExecuteEditMeter, [this, ABasicIndex](const TrecNbx4FormInfo_EditMeter &AValue, bool bOnlyCalc) {
            // The whole record goes back, so values the dialog leaves alone return as they were
            // read.
            return Operation_EditSymbol_Meter(AValue.EditType, ABasicIndex, AValue.Value, bOnlyCalc);
        });
}

bool TFormNbx4Main::Operation_DblClick_AccompMarker(int32_t ABasicIndex)
{
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    const auto *ASymbol = B && B->Basic_IsAccompMarker(ABasicIndex)
        ? dynamic_cast<const TNbx4SymbolAccompMarker *>(B->Basic_GetSymbol(ABasicIndex))
        : nullptr;
    // Covers a missing buffer, an index of another kind and a failed cast alike.
    if (!ASymbol) return false;
    TrecNbx4FormInfo_EditAccompMarker AInfo;
    AInfo.EditType = setChange;
    AInfo.Value = ASymbol->SymbolRec;
    return Nbx4Command_ValidateAndApplyWithDialog(AInfo, ExecuteEditAccompMarker,
        [this, ABasicIndex](const TrecNbx4FormInfo_EditAccompMarker &AValue, bool bOnlyCalc) {
            return Operation_EditSymbol_AccompMarker(AValue.EditType, ABasicIndex, AValue.Value, bOnlyCalc);
        });
}

bool TFormNbx4Main::Operation_DblClick_Articulation(int32_t AAttachIndex)
{
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    const auto *ASymbol = B && B->Attach_IsArticulation(AAttachIndex)
        ? dynamic_cast<const TNbx4SymbolArticulation *>(B->Attach_GetSymbol(AAttachIndex))
        : nullptr;
    if (!ASymbol) return false;
    TrecNbx4FormInfo_EditArticulation AInfo;
    AInfo.EditType = setChange;
    // The style index and the scale are filled in for the dialog only. Of the three values, just
    // Articulation is handed to the edit command below.
    AInfo.Value.NoteStyleIndex = ASymbol->SymbolRec.NoteStyleIndex;
    AInfo.Value.Scale = ASymbol->SymbolRec.Scale;
    AInfo.Value.Articulation = ASymbol->SymbolRec.Articulation;
    return Nbx4Command_ValidateAndApplyWithDialog(AInfo, ExecuteEditArticulation,
        [this, AAttachIndex](const TrecNbx4FormInfo_EditArticulation &AValue, bool bOnlyCalc) {
            return Operation_EditArticulation(AValue.EditType, AAttachIndex, AValue.Value.Articulation, bOnlyCalc);
        });
}

// A note's whole text in the note dialog (Shift), then changed.
bool TFormNbx4Main::Operation_DblClick_Note(int32_t ABasicIndex)
{
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    // No symbol object is needed here: both the text shown and the text written back are addressed
    // by the basic index alone.
    if (!B || !B->Basic_IsNote(ABasicIndex)) return false;
    TrecNbx4FormInfo_EditNote AInfo;
    // The defaults come first, because setting them later could overwrite the edit type and the
    // text filled in below.
    AInfo.SetToDefault();
    AInfo.EditType = setChange;
    // The dialog is given the note's ABC text from the buffer and returns text in the same field,
    // which then replaces the note as a whole.
    AInfo.Value.ABCText = B->GetABCTextFromBasicIndex(ABasicIndex);
    return Nbx4Command_ValidateAndApplyWithDialog(AInfo, ExecuteEditNote,
        [this, ABasicIndex](const TrecNbx4FormInfo_EditNote &AValue, bool bOnlyCalc) {
            return Operation_EditSymbol_Note(AValue.EditType, ABasicIndex, AValue.Value.ABCText, bOnlyCalc);
        });
}

// A text's words in the standard text dialog, then changed.
bool TFormNbx4Main::Operation_DblClick_Text(int32_t ABasicIndex)
{
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    const auto *ASymbol = B && B->Basic_IsText(ABasicIndex)
        ? dynamic_cast<const TNbx4SymbolText *>(B->Basic_GetSymbol(ABasicIndex))
        : nullptr;
    if (!ASymbol) return false;
    TrecNbx4FormInfo_EditText AInfo;
    AInfo.SetToDefault();
    AInfo.EditType = setChange;
    AInfo.Text_ABC = ASymbol->Text();
    // The preview (and the dialog's line break) measure from where the text stands in its line.
    FillEditTextPreview(ABasicIndex, AInfo);
    // The small lambda around ExecuteEditText gives the command a callable that takes the record
    // and nothing else.
    return Nbx4Command_ValidateAndApplyWithDialog(
        AInfo, [](TrecNbx4FormInfo_EditText &AEdit) { return ExecuteEditText(AEdit); },
        [this, ABasicIndex](const TrecNbx4FormInfo_EditText &AValue, bool bOnlyCalc) {
            return Operation_EditSymbol_Text(AValue.EditType, ABasicIndex, AValue.Text_ABC, bOnlyCalc);
        });
}

// A syllable in the single lyric dialog (Shift).
bool TFormNbx4Main::Operation_DblClick_Lyric(int32_t AAttachIndex)
{
    return DblClickLyric_EditSyllable(AAttachIndex);
}

// The lyric rows of the table: no modifier the verse dialog, Shift the syllable dialog; in the
// standard mode Alt moves the syllables on (with Shift back), Ctrl places the verse again from the
// syllable, Ctrl+Shift merges it with the one before.
TFormNbx4Main::TrecNbx4DblClickCommand TFormNbx4Main::DblClick_ChooseForLyric(
    int32_t ALyric, Qt::KeyboardModifiers AModifiers, bool bStandard)
{
    // Masked here as well, so that the member gives the same answer when it is called with raw
    // modifiers instead of through DblClick_Choose.
    const Qt::KeyboardModifiers K = AModifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const auto Make = [ALyric](TNbx4DblClickAction AAction, bool bFlag = false) {
        return TrecNbx4DblClickCommand {AAction, ALyric, bFlag};
    };
    if (K == Qt::NoModifier) return Make(dcaEditLyricVerse);
    if (K == Qt::ShiftModifier) return Make(dcaLyric);
    // The two rows above hold in both modes. In the extend mode every other combination ends here
    // with the empty command.
    if (!bStandard) return {};
    if (K == Qt::AltModifier) return Make(dcaMoveLyrics, false);
    // Each row compares the whole set of modifiers, so Shift+Alt cannot be taken for Alt or for
    // Shift, and the order of the rows does not matter. Ctrl+Alt matches none and gives the empty
    // command.
    if (K == (Qt::ShiftModifier | Qt::AltModifier)) return Make(dcaMoveLyrics, true);
    if (K == Qt::ControlModifier) return Make(dcaReformatLyricsVerseFromPos);
    if (K == (Qt::ControlModifier | Qt::ShiftModifier)) return Make(dcaMergeLyric);
    return {};
}

bool TFormNbx4Main::Operation_DblClick_Return(int32_t ABasicIndex)
{
    // The Return's options in the paragraph marker dialog, then changed.
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    // The cast alone settles the kind: dynamic_cast gives null both for a null pointer and for a
    // symbol of another class.
    const auto *Return = B ? dynamic_cast<const TNbx4SymbolReturn *>(B->Basic_GetSymbol(ABasicIndex)) : nullptr;
    if (!Return) return false;
    TrecNbx4FormInfo_EditReturn AInfo;
    AInfo.EditType = setChange;
    AInfo.Value = Return->SymbolRec;
    return Nbx4Command_ValidateAndApplyWithDialog(AInfo, ExecuteEditReturn,
        [this, ABasicIndex](const TrecNbx4FormInfo_EditReturn &AValue, bool bOnlyCalc) {
            return Operation_EditSymbol_Return(AValue.EditType, ABasicIndex, AValue.Value, bOnlyCalc);
        });
}

bool TFormNbx4Main::Operation_DblClick_Arc(int32_t AAttachIndex)
{
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    const auto *ASymbol
        = B && B->Attach_IsArc(AAttachIndex) ? dynamic_cast<const TNbx4SymbolArc *>(B->Attach_GetSymbol(AAttachIndex)) : nullptr;
    if (!ASymbol) return false;
    TrecNbx4FormInfo_EditArc AInfo;
    AInfo.SetToDefault();
    // The arc's own information: the parts of a wrapped arc are drawn without its tuplet number.
    AInfo.ArcABCInfo = ASymbol->ABCInfo();
    // A wrapped arc has a left and a right part with attachment indexes of their own, while the
    // array entry holds the information of the whole. If an entry has 40 as its left and 57 as its
    // right index, a double click on either part shows that entry's information. Without a
    // matching entry the symbol's own information, set above, stays.
    for (const TrecNbx4ArcInfoItem &Arc : B->ArcInfoArray)
        if (Arc.AttachIndex_Full == AAttachIndex || Arc.AttachIndex_Left == AAttachIndex || Arc.AttachIndex_Right == AAttachIndex)
            AInfo.ArcABCInfo = Arc.ABCInfo;
    return Nbx4Command_ValidateAndApplyWithDialog(
        AInfo, ExecuteEditArc, [this, AAttachIndex](const TrecNbx4FormInfo_EditArc &AValue, bool bOnlyCalc) {
            // The index is the one that was clicked, which may be that of a left or right part and
            // not that of the full arc.
            return Operation_EditArc(AValue.EditType, AAttachIndex, AValue.ArcABCInfo, bOnlyCalc);
        });
}

bool TFormNbx4Main::Operation_DblClick_FangZi(int32_t AAttachIndex)
{
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    // The same test as in the table, repeated because this member can be called with an index that
    // did not come from there.
    if (!B || B->Attach_GetSymbolType(AAttachIndex) != sbstFangZi) return false;
    TrecNbx4FormInfo_EditFangZi AInfo;
    AInfo.SetToDefault();
    AInfo.EditType = setChange;
    // The text is asked from the buffer by index, so no cast to a symbol class is needed.
    AInfo.Text_ABC = B->GetFangZiText(AAttachIndex);
    return Nbx4Command_ValidateAndApplyWithDialog(
        AInfo, ExecuteEditFangZi, [this, AAttachIndex](const TrecNbx4FormInfo_EditFangZi &AValue, bool bOnlyCalc) {
            return Operation_EditFangZi(AValue.EditType, AAttachIndex, AValue.Text_ABC, bOnlyCalc);
        });
}


bool TFormNbx4Main::Operation_DblClick_AttachBranch(int32_t AAttachIndex)
{
    return EditAttachBranch_WithDialog(AAttachIndex);
}

// The attachments: the kind's dialog on the item as stored, its host given to the text and glyph
// dialogs; a standard-mode double click changes or removes that attachment, in the extend mode the
// highlighted one.

bool TFormNbx4Main::Operation_DblClick_AttachText(int32_t AAttachIndex)
{
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    const auto *P = DblClick_AttachItem(B, AAttachIndex, satitText);
    // The order matters: P is null whenever B is, so the first test also protects the use of B in
    // the second. Both the stored item and the symbol on the view have to be of the text kind.
    if (!P || !B->Attach_IsAttachText(AAttachIndex)) return false;
    TrecNbx4FormInfo_EditAttachments AInfo;
    AInfo.Value = *P;
    // The host is the basic symbol the attachment belongs to. It is there for the dialog;
    // Nbx4Command_EditAttachmentWithDialog does not pass it on to the edit.
    AInfo.AttachTo = B->Attach_GetBasicIndex(AAttachIndex);
    // B is captured as a plain pointer and is used while the dialog runs, so the buffer object has
    // to stay alive until this call returns.
    return Nbx4Command_EditAttachmentWithDialog(
        AInfo, [B](TrecNbx4FormInfo_EditAttachments &ARecord) { return ExecuteEditAttachText(ARecord, B); },
        [this, AAttachIndex](TNbx4SymbolEditType AKind, const TrecNbx4SectionItem_Attachments &AValue, bool bOnlyCalc) {
            return Operation_EditAttachText(AKind, AAttachIndex, AValue, bOnlyCalc);
        });
}

bool TFormNbx4Main::Operation_DblClick_AttachExtend(int32_t AAttachIndex)
{
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    const auto *P = DblClick_AttachItem(B, AAttachIndex, satitExtend);
    // Unlike the text, this kind is refused without a host: a negative basic index opens no
    // dialog.
    if (!P || !B->Attach_IsAttachExtend(AAttachIndex) || B->Attach_GetBasicIndex(AAttachIndex) < 0) return false;
    TrecNbx4FormInfo_EditAttachments AInfo;
    AInfo.Value = *P;
    AInfo.AttachTo = B->Attach_GetBasicIndex(AAttachIndex);
    return Nbx4Command_EditAttachmentWithDialog(
        AInfo, [B](TrecNbx4FormInfo_EditAttachments &ARecord) { return ExecuteEditAttachExtend(ARecord, B); },
        [this, AAttachIndex](TNbx4SymbolEditType AKind, const TrecNbx4SectionItem_Attachments &AValue, bool bOnlyCalc) {
            return Operation_EditAttachExtend(AKind, AAttachIndex, AValue, bOnlyCalc);
        });
}

bool TFormNbx4Main::Operation_DblClick_AttachBrace(int32_t AAttachIndex)
{
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    const auto *P = DblClick_AttachItem(B, AAttachIndex, satitBrace);
    if (!P || !B->Attach_IsAttachBrace(AAttachIndex)) return false;
    TrecNbx4FormInfo_EditAttachments AInfo;
    AInfo.Value = *P;
    // This dialog needs neither the buffer nor the host, so its function is passed as it stands
    // and AttachTo is not filled in.
    return Nbx4Command_EditAttachmentWithDialog(AInfo, ExecuteEditAttachBrace,
        [this, AAttachIndex](TNbx4SymbolEditType AKind, const TrecNbx4SectionItem_Attachments &AValue, bool bOnlyCalc) {
            return Operation_EditAttachBrace(AKind, AAttachIndex, AValue, bOnlyCalc);
        });
}

bool TFormNbx4Main::Operation_DblClick_AttachArc(int32_t AAttachIndex)
{
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    const auto *P = DblClick_AttachItem(B, AAttachIndex, satitArc);
    // satitArc is an arc stored as an attachment item. The arc symbols with an ABCInfo go through
    // Operation_DblClick_Arc instead.
    if (!P || !B->Attach_IsAttachArc(AAttachIndex)) return false;
    TrecNbx4FormInfo_EditAttachments AInfo;
    AInfo.Value = *P;
    return Nbx4Command_EditAttachmentWithDialog(AInfo, ExecuteEditAttachArc,
        [this, AAttachIndex](TNbx4SymbolEditType AKind, const TrecNbx4SectionItem_Attachments &AValue, bool bOnlyCalc) {
            return Operation_EditAttachArc(AKind, AAttachIndex, AValue, bOnlyCalc);
        });
}

bool TFormNbx4Main::Operation_DblClick_AttachFangZi(int32_t AAttachIndex)
{
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    const auto *P = DblClick_AttachItem(B, AAttachIndex, satitFangZi);
    // Only for the item stored as an attachment; Operation_DblClick_FangZi handles the symbol of
    // type sbstFangZi.
    if (!P || !B->Attach_IsAttachFangZi(AAttachIndex)) return false;
    TrecNbx4FormInfo_EditAttachments AInfo;
    AInfo.Value = *P;
    return Nbx4Command_EditAttachmentWithDialog(AInfo, ExecuteEditAttachFangZi,
        [this, AAttachIndex](TNbx4SymbolEditType AKind, const TrecNbx4SectionItem_Attachments &AValue, bool bOnlyCalc) {
            return Operation_EditAttachFangZi(AKind, AAttachIndex, AValue, bOnlyCalc);
        });
}

bool TFormNbx4Main::Operation_DblClick_AttachDynamic(int32_t AAttachIndex)
{
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    const auto *P = DblClick_AttachItem(B, AAttachIndex, satitDynamic);
    if (!P || !B->Attach_IsAttachDynamic(AAttachIndex)) return false;
    TrecNbx4FormInfo_EditAttachments AInfo;
    // The complete item is copied, so the parts of it that the dialog does not touch come back to
    // the edit command as stored.
    AInfo.Value = *P;
    return Nbx4Command_EditAttachmentWithDialog(AInfo, ExecuteEditAttachDynamic,
        [this, AAttachIndex](TNbx4SymbolEditType AKind, const TrecNbx4SectionItem_Attachments &AValue, bool bOnlyCalc) {
            return Operation_EditAttachDynamic(AKind, AAttachIndex, AValue, bOnlyCalc);
        });
}

bool TFormNbx4Main::Operation_DblClick_AttachOften(int32_t AAttachIndex)
{
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    const auto *P = DblClick_AttachItem(B, AAttachIndex, satitOften);
    // An index whose item or symbol is of another kind ends here before a dialog is shown.
    if (!P || !B->Attach_IsAttachOften(AAttachIndex)) return false;
    TrecNbx4FormInfo_EditAttachments AInfo;
    AInfo.Value = *P;
    return Nbx4Command_EditAttachmentWithDialog(AInfo, ExecuteEditAttachOften,
        [this, AAttachIndex](TNbx4SymbolEditType AKind, const TrecNbx4SectionItem_Attachments &AValue, bool bOnlyCalc) {
            return Operation_EditAttachOften(AKind, AAttachIndex, AValue, bOnlyCalc);
        });
}

// A text box in its dialog, then changed or removed. A removed page symbol is no longer highlighted.
bool TFormNbx4Main::Operation_DblClick_Memo(int32_t APageSymbolIndex)
{
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    if (!B || !B->PageBuffer_IsMemo(APageSymbolIndex)) return false;
    const TrecNbx4SectionItem_Page *AItem = B->GetSectionItemPtr_Page(APageSymbolIndex);
    if (!AItem) return false;
    // The item then holds only a shortened text, and writing it back would lose the rest. The user
    // is sent to the text view instead. The test stands before the dialog, so such a box cannot be
    // removed this way either.
    if (AItem->IsTextCut()) {
        ShowOperationFailedHint(QStringLiteral("文本框的文字超过1000字，请在文本视图中修改."));
        return false;
    }
    TrecNbx4FormInfo_EditMemo AInfo;
    AInfo.EditType = setChange;
    AInfo.Value = *AItem;
    return Nbx4Command_ValidateAndApplyWithDialog(AInfo, ExecuteEditMemo,
        [this, APageSymbolIndex](const TrecNbx4FormInfo_EditMemo &AValue, bool bOnlyCalc) {
            // The command is built anew on each call, for the check as well as for the change.
            // Calc captures by reference, so it may run only inside ApplyCommand below, while
            // AValue and the index still exist.
            TrecNbx4Command ACommand;
            ACommand.Calc = [&](const TNbx4SimpleBuffer &ABuffer, TrecNbx4CommandEdit &AEdit) {
                TrecNbx4ABCTextReplaceItem AReplace;
                // CanEditMemo both decides and fills in the text replacement. When it refuses,
                // Calc returns before anything is added to the edit.
                if (!ABuffer.CanEditMemo(AValue.EditType, APageSymbolIndex, AValue.Value, AReplace)) return false;
                AEdit.Items.push_back(AReplace);
                // The highlight is emptied only if it is on the very symbol being removed; after a
                // change, or with another symbol highlighted, this code leaves it alone.
                if (AValue.EditType == setRemove && ABuffer.Highlight_GetPageSymbolIndex() == APageSymbolIndex)
                    AEdit.NewHighlight = TrecNbx4Highlight();
                return true;
            };
            return ApplyCommand(ACommand, bOnlyCalc);
        });
}

// A title block on a page in the title block editor (its texts and line positions), then changed
// or removed; its place, width and colour stay.
bool TFormNbx4Main::Operation_DblClick_TitleBlockAsPageSymbol(int32_t APageSymbolIndex)
{
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    if (!B || !B->PageBuffer_IsTitleBlock(APageSymbolIndex)) return false;
    const TrecNbx4SectionItem_Page *AStored = B->GetSectionItemPtr_Page(APageSymbolIndex);
    if (!AStored) return false;
    // A copy by value, because the edit lambda needs the whole item after the dialog has run and
    // should not depend on a pointer into the buffer.
    const TrecNbx4SectionItem_Page AItem = *AStored;
    TrecNbx4FormInfo_EditTitleBlock AInfo;
    AInfo.EditType = setChange;
    AInfo.Value = AItem.TitleBlock.TitleBuffer;
    // The editor steps font sizes in the fonts in use at once; on OK they are written to .Fonts.
    const TrecNbx4FontInfos AFontsBefore = Nbx4Globals().DocFontInfos;
    // Shared by the two lambdas: AExecute sets it, the edit reads it. It is still false when the
    // edit is only checked before the dialog, so that check adds no font items.
    bool bFontsAdjusted = false;
    const auto AExecute = [&bFontsAdjusted](TrecNbx4FormInfo_EditTitleBlock &ARecord) {
        bool bFontSizeAdjusted = false;
        const bool bOK = ExecuteEditTitleBlock(ARecord, bFontSizeAdjusted, true, -1);
        // Font steps count only when the dialog ends with OK: a cancelled dialog with adjusted
        // sizes gives false. Once set, the flag stays set, so a later run of the dialog without
        // font steps does not lose the earlier ones.
        bFontsAdjusted = bFontsAdjusted || (bOK && bFontSizeAdjusted);
        return bOK;
    };
    return Nbx4Command_ValidateAndApplyWithDialog(AInfo, AExecute,
        [this, APageSymbolIndex, &AItem, &AFontsBefore, &bFontsAdjusted](
            const TrecNbx4FormInfo_EditTitleBlock &AValue, bool bOnlyCalc) {
            // Starts from the stored item and replaces only the title buffer, which is what keeps
            // the place, width and colour.
            TrecNbx4SectionItem_Page ANew = AItem;
            ANew.TitleBlock.TitleBuffer = AValue.Value;
            TrecNbx4Command ACommand;
            ACommand.Calc = [&](const TNbx4SimpleBuffer &ABuffer, TrecNbx4CommandEdit &AEdit) {
                TrecNbx4ABCTextReplaceItem AReplace;
                if (!ABuffer.CanEditTitleBlockAsPageSymbol(AValue.EditType, APageSymbolIndex, ANew, AReplace))
                    return false;
                AEdit.Items.push_back(AReplace);
                // The fonts from before the dialog are compared with the ones in use now, and the
                // resulting replacements join the same edit as the block. Text and font sizes are
                // thus accepted or refused together.
                if (bFontsAdjusted) {
                    const TNbx4ABCTextReplaceItems AMore
                        = Nbx4TitleBlockFontItems(ABuffer.ABCBuffer(), AFontsBefore, Nbx4Globals().DocFontInfos);
                    AEdit.Items.insert(AEdit.Items.end(), AMore.begin(), AMore.end());
                }
                if (AValue.EditType == setRemove && ABuffer.Highlight_GetPageSymbolIndex() == APageSymbolIndex)
                    AEdit.NewHighlight = TrecNbx4Highlight();
                return true;
            };
            return ApplyCommand(ACommand, bOnlyCalc);
        });
}

// An attachment's dialog on its item as stored (double click, Enter on the highlight, the edit commands).
bool Nbx4Command_EditAttachmentWithDialog(TrecNbx4FormInfo_EditAttachments &AInfo,
    const std::function<bool(TrecNbx4FormInfo_EditAttachments &)> &AExecute,
    const std::function<bool(TNbx4SymbolEditType, const TrecNbx4SectionItem_Attachments &, bool)> &AEdit)
{
    // Set here for all attachment kinds, so the callers fill in only the item and, where the
    // dialog needs it, the host.
    AInfo.EditType = setChange;
    // The lambda takes the record apart into edit kind and item, the form the attachment edit
    // members expect. AEdit is held by reference, which is enough as long as the callable is used
    // only during this call.
    return Nbx4Command_ValidateAndApplyWithDialog(AInfo, AExecute,
        [&AEdit](const TrecNbx4FormInfo_EditAttachments &AValue, bool bOnlyCalc) {
            return AEdit(AValue.EditType, AValue.Value, bOnlyCalc);
        });
}
