// Temporary voice edits: the in-place edits of a voice's melody (its own data computes the items in
// the melody text, which are then moved into the document past the voice value's opening brace),
// the new in-place cursor after each, the edits of the voice's whole line (auto-align, forced
// sub-style, offset), the queries of the in-place pad, aligning a voice with the main voice, making
// a voice the melody of the second lyric verse, and new voices made from the main melody.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.ABC.DataToText.h"
#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.MusicFont.h"
#include "Nbx4.SimpleBuffer.AttachBranch.h"
#include "Nbx4.Symbol.AttachBranch.Data.h"
#include "Nbx4.Symbol.AttachBranch.h"
#include "Nbx4.Symbol.Note.h"

namespace {

// The item that single-item edits put into their output before the first check, so that a refusal
// leaves the caller nothing that could be applied.
TrecNbx4ABCTextReplaceItem InvalidItem()
{
    TrecNbx4ABCTextReplaceItem Item;
    Item.SetToInvalid();
    return Item;
}

// The voice's note at an edit position; nullptr for home or a symbol that is no note.
const TNbx4SymbolNote *NoteAt(const TrecNbx4AttachBranchData &D, int32_t AEditPos)
{
    // The symbol is asked whether it is a note before the static_cast, since the cast itself
    // checks nothing. Callers must still handle nullptr, because barlines and other symbols share
    // the same positions.
    const TNbx4Symbol *S = D.GetSymbolFromEditPos(AEditPos);
    return S && S->IsNote() ? static_cast<const TNbx4SymbolNote *>(S) : nullptr;
}

} // namespace

// ---- The voice and its melody in the document ---------------------------------------------------------

TNbx4SymbolAttachBranch *TNbx4SimpleBuffer::AttachBranch_GetSymbol(int32_t AAttachBranch) const
{
    // The attachment's kind is tested first because the cast below is unchecked. An index that is
    // no voice gives nullptr here, and the methods further down rely on that instead of testing
    // the index themselves.
    if (!Attach_IsAttachBranch(AAttachBranch)) return nullptr;
    return static_cast<TNbx4SymbolAttachBranch *>(Attach_GetSymbol(AAttachBranch));
}

// Gives the voice's parsed melody, or nullptr when the index is no voice. Nothing is said here
// about whether the melody may be edited: queries can read it, while edits also need
// AttachBranch_GetVoiceTextOffset to succeed.
PNbx4AttachBranchData TNbx4SimpleBuffer::AttachBranch_GetData(int32_t AAttachBranch) const
{
    TNbx4SymbolAttachBranch *Branch = AttachBranch_GetSymbol(AAttachBranch);
    return Branch ? Branch->GetDataPtr(false) : nullptr;
}

// The offset that moves a position in the melody text to the document: past the opening brace of
// the voice value. -1 when the value is not there, or when the melody kept is not the one written
// (cut on reading), whose positions are then not the document's.
int32_t TNbx4SimpleBuffer::AttachBranch_GetVoiceTextOffset(int32_t AAttachBranch) const
{
    TNbx4SymbolAttachBranch *Branch = AttachBranch_GetSymbol(AAttachBranch);
    if (!Branch) return -1;
    // The range is looked up on each call and not kept, since an edit anywhere before the voice
    // moves its value in the document.
    const TRkRange Range = GetABCTextRangeFromAttachmentsSymbolAndTokenType(Branch, ttAttachBranchVoice);
    if (Range.IsInvalidOrEmpty()) return -1;
    const PNbx4AttachBranchData D = Branch->GetDataPtr(false);
    // Without this check an edit of a cut melody would be computed at positions in the kept text
    // and then applied to other characters of the document.
    if (!D || !D->_CanEditText()) return -1;
    return Range.StartIndex + 1;
}

// The shared entry check of the in-place edits. Both outputs are assigned before the first return,
// so callers may pass uninitialised locals. On false AData can still be non-null, for instance
// when the melody may not be edited, so the result must be tested and not the pointer. bRefuseHome
// is for edits that need a symbol under the cursor.
bool TNbx4SimpleBuffer::_AttachBranch_Frame(
    int32_t AAttachBranch, int32_t EditPos, bool bRefuseHome, PNbx4AttachBranchData &AData, int32_t &AOffset) const
{
    AData = AttachBranch_GetData(AAttachBranch);
    AOffset = -1;
    if (!AData) return false;
    // Home is the position before the first symbol, given as a negative number; no note stands
    // there to be changed.
    if (bRefuseHome && AData->EditPosIsHome(EditPos)) return false;
    AOffset = AttachBranch_GetVoiceTextOffset(AAttachBranch);
    return AOffset >= 0;
}

// ---- Edits inside the melody --------------------------------------------------------------------------

// The common tail: an item of the melody text moved into the document.
static bool Shifted(bool bOK, int32_t AOffset, TrecNbx4ABCTextReplaceItem &AItem)
{
    // Both a refusal and a claimed success with an invalid item end here, so a true result
    // guarantees an item that can be applied.
    if (!bOK || AItem.IsInvalid()) {
        AItem = InvalidItem();
        return false;
    }
    // With the voice's opening brace at document position 200 the offset is 201, so an item that
    // starts at 7 in the melody text starts at 208 in the document. An item must pass through here
    // exactly once.
    AItem.AdjustTextStartPos(AOffset);
    return true;
}

// The list form of Shifted: an empty list counts as a refusal, and a partly filled list is dropped
// when the computation failed. All items in the list must still be in melody positions, so items
// found by document position may be added only after this call.
static bool ShiftedList(bool bOK, int32_t AOffset, TNbx4ABCTextReplaceItems &AItems)
{
    if (!bOK || AItems.empty()) {
        AItems.clear();
        return false;
    }
    ABC_TextReplaceItems_AdjustTextStartPos(AItems, AOffset);
    return true;
}

// The pattern of the edits below: reset the output, get the voice's data and offset, let the data
// compute the change in melody positions, then move the result into the document. The document
// itself is not touched; the caller gets replacements to apply.
bool TNbx4SimpleBuffer::CanEditAttachBranch_AddArc(
    int32_t AAttachBranch, int32_t EditPos, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    PNbx4AttachBranchData D;
    int32_t Offset;
    if (!_AttachBranch_Frame(AAttachBranch, EditPos, true, D, Offset)) return false;
    // AItems is both filled by the inner call and passed on by reference. The inner call has
    // finished before the body of ShiftedList runs, so the items are there when it tests them.
    return ShiftedList(D->CanAddArc_FromEditPos(EditPos, AItems), Offset, AItems);
}

bool TNbx4SimpleBuffer::CanEditAttachBranch_ExtendArc(
    int32_t AAttachBranch, int32_t EditPos, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    PNbx4AttachBranchData D;
    int32_t Offset;
    if (!_AttachBranch_Frame(AAttachBranch, EditPos, true, D, Offset)) return false;
    return ShiftedList(D->CanExtendArc_FromEditPos(EditPos, AItems), Offset, AItems);
}

bool TNbx4SimpleBuffer::CanEditAttachBranch_AddOrRemoveChordPitch(
    int32_t AAttachBranch, int32_t EditPos, const TrecNbx4Pitch &APitch, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    PNbx4AttachBranchData D;
    int32_t Offset;
    // Home is let through here, unlike in the grace pitch edit below, and the voice's data decides
    // what the position allows.
    if (!_AttachBranch_Frame(AAttachBranch, EditPos, false, D, Offset)) return false;
    return Shifted(D->CanChangeNote_AddOrRemoveChordPitch_FromEditPos(EditPos, APitch, AItem), Offset, AItem);
}

bool TNbx4SimpleBuffer::CanEditAttachBranch_AddOrRemoveGracePitch(
    int32_t AAttachBranch, int32_t EditPos, const TrecNbx4Pitch &APitch, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    PNbx4AttachBranchData D;
    int32_t Offset;
    if (!_AttachBranch_Frame(AAttachBranch, EditPos, true, D, Offset)) return false;
    return Shifted(D->CanChangeNote_AddOrRemoveGracePitch_FromEditPos(EditPos, APitch, AItem), Offset, AItem);
}

bool TNbx4SimpleBuffer::CanEditAttachBranch_ChangeOctave(
    int32_t AAttachBranch, int32_t EditPos, bool bDecrease, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    PNbx4AttachBranchData D;
    int32_t Offset;
    if (!_AttachBranch_Frame(AAttachBranch, EditPos, true, D, Offset)) return false;
    return Shifted(D->CanChangeNote_Octave_FromEditPos(EditPos, bDecrease, AItem), Offset, AItem);
}

bool TNbx4SimpleBuffer::CanEditAttachBranch_ToggleAccidental(
    int32_t AAttachBranch, int32_t EditPos, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    PNbx4AttachBranchData D;
    int32_t Offset;
    if (!_AttachBranch_Frame(AAttachBranch, EditPos, true, D, Offset)) return false;
    return Shifted(D->CanChangeNote_ToggleAccidental_FromEditPos(EditPos, AItem), Offset, AItem);
}

// The cursor goes to the changed note's last position: its first one plus its new right lines.
bool TNbx4SimpleBuffer::CanEditAttachBranch_SetDuration(int32_t AAttachBranch, int32_t EditPos,
    TNbx4Duration NewDuration, TrecNbx4ABCTextReplaceItem &AItem, int32_t &NewEditPos) const
{
    AItem = InvalidItem();
    NewEditPos = EditPos;
    PNbx4AttachBranchData D;
    int32_t Offset;
    if (!_AttachBranch_Frame(AAttachBranch, EditPos, true, D, Offset)) return false;
    // The cursor may stand on a note or on one of its right lines, so several edit positions can
    // belong to one symbol. The position is therefore turned into a symbol index first, which is
    // what CanChangeNote_SetDuration takes.
    if (!Shifted(D->CanChangeNote_SetDuration(D->GetBasicIndexFromEditPos(EditPos), NewDuration, AItem), Offset, AItem))
        return false;
    // D still holds the melody before the edit. That is enough, as the note's first position
    // depends on the symbols before it, which do not change. A note first at 3 that becomes one
    // with two right lines puts the cursor at 5.
    NewEditPos = D->GetEditPos_First_OfSameSymbol(EditPos) + DurationGetRightLineCount(NewDuration);
    return true;
}

bool TNbx4SimpleBuffer::CanEditAttachBranch_ToggleDuration(int32_t AAttachBranch, int32_t EditPos, bool bPrev,
    bool bDetail, TrecNbx4ABCTextReplaceItem &AItem, int32_t &NewEditPos) const
{
    AItem = InvalidItem();
    NewEditPos = EditPos;
    TNbx4Duration Duration = sdNone;
    // This also filters the position: home and symbols that are no notes have no duration and are
    // refused before anything is toggled.
    if (!CanEditAttachBranch_GetDuration(AAttachBranch, EditPos, Duration)) return false;
    // The duration is changed in place, and the result then goes through
    // CanEditAttachBranch_SetDuration, so both ways of changing a duration place the cursor by the
    // same rule.
    DurationToggle(Duration, bPrev, bDetail);
    return CanEditAttachBranch_SetDuration(AAttachBranch, EditPos, Duration, AItem, NewEditPos);
}

// A dot, dash or underline step of the note under the position; the cursor goes back to the note
// itself, since the note's dashes change.
bool TNbx4SimpleBuffer::_CanEditAttachBranch_DurationStep(int32_t AAttachBranch, int32_t EditPos, bool bEditPosIsRight,
    int32_t AStep, TrecNbx4ABCTextReplaceItem &AItem, int32_t &NewEditPos) const
{
    AItem = InvalidItem();
    NewEditPos = EditPos;
    PNbx4AttachBranchData D;
    int32_t Offset;
    // Home must not be refused here: with bEditPosIsRight set, a cursor at -1 addresses position
    // 0, the first symbol of the voice.
    if (!_AttachBranch_Frame(AAttachBranch, EditPos, false, D, Offset)) return false;
    const int32_t Pos = bEditPosIsRight ? EditPos + 1 : EditPos;
    int32_t Symbol = -1, Rightline = 0;
    // Splits the position into a symbol and the place within it, where 0 is the symbol itself and
    // higher values are its right lines.
    D->Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(Pos, Symbol, Rightline);
    // Refuses positions that lead to no note, including those for which Symbol stays at -1.
    if (!D->Basic_IsNote(Symbol)) return false;
    bool bOK = false;
    switch (AStep) {
    case 0: bOK = D->CanChangeNote_ToggleRightDot(Symbol, AItem); break;
    case 1: bOK = D->CanChangeNote_ToggleRightline(Symbol, AItem); break;
    default: bOK = D->CanChangeNote_ToggleUnderline(Symbol, AItem); break;
    }
    if (!Shifted(bOK, Offset, AItem)) return false;
    // Steps back over the right lines: if Pos is 5 and that is the note's second right line, the
    // cursor goes to 3, where the note itself stands. With bEditPosIsRight this counts from the
    // shifted position, not from EditPos.
    NewEditPos = Pos - Rightline;
    return true;
}

bool TNbx4SimpleBuffer::CanEditAttachBranch_ToggleRightDot(int32_t AAttachBranch, int32_t EditPos,
    bool bEditPosIsRight, TrecNbx4ABCTextReplaceItem &AItem, int32_t &NewEditPos) const
{
    return _CanEditAttachBranch_DurationStep(AAttachBranch, EditPos, bEditPosIsRight, 0, AItem, NewEditPos);
}

bool TNbx4SimpleBuffer::CanEditAttachBranch_ToggleRightline(int32_t AAttachBranch, int32_t EditPos,
    bool bEditPosIsRight, TrecNbx4ABCTextReplaceItem &AItem, int32_t &NewEditPos) const
{
    return _CanEditAttachBranch_DurationStep(AAttachBranch, EditPos, bEditPosIsRight, 1, AItem, NewEditPos);
}

bool TNbx4SimpleBuffer::CanEditAttachBranch_ToggleUnderline(int32_t AAttachBranch, int32_t EditPos,
    bool bEditPosIsRight, TrecNbx4ABCTextReplaceItem &AItem, int32_t &NewEditPos) const
{
    return _CanEditAttachBranch_DurationStep(AAttachBranch, EditPos, bEditPosIsRight, 2, AItem, NewEditPos);
}

// At home the whole voice moves, else the note under the position.
bool TNbx4SimpleBuffer::CanEditAttachBranch_Transpose(int32_t AAttachBranch, int32_t EditPos, int32_t AOffset,
    bool bSemitone, bool bEditPosIsRight, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    PNbx4AttachBranchData D;
    int32_t Offset;
    if (!_AttachBranch_Frame(AAttachBranch, EditPos, false, D, Offset)) return false;
    // The home test comes before bEditPosIsRight is looked at, so a cursor at -1 moves the whole
    // voice even when the right side is asked for. This differs from the duration steps, where the
    // same input means the first symbol.
    if (EditPos < 0)
        return ShiftedList(D->CanTranspose_Range(TRkRange::Create(0, D->Basic_GetCount()), AOffset, bSemitone, AItems),
            Offset, AItems);
    // For a single note the flag picks the symbol after the cursor: with EditPos 2 and the flag
    // set, the symbol at position 3 is transposed.
    const int32_t Note = D->GetBasicIndexFromEditPos(bEditPosIsRight ? EditPos + 1 : EditPos);
    if (!D->Basic_IsNote(Note)) return false;
    TrecNbx4ABCTextReplaceItem Item;
    // The single item is moved into the document on its own and then put into the list, so the
    // list must not go through ShiftedList as well.
    if (!Shifted(D->CanTranspose(Note, AOffset, bSemitone, Item), Offset, Item)) return false;
    AItems.push_back(Item);
    return true;
}

// The cursor stands on the new note's last position.
bool TNbx4SimpleBuffer::CanEditAttachBranch_InsertSymbol_PureNote(int32_t AAttachBranch, int32_t EditPos,
    const TrecNbx4MusicPureNote *APPureNote, TrecNbx4ABCTextReplaceItem &AItem, int32_t &NewEditPos) const
{
    AItem = InvalidItem();
    NewEditPos = EditPos;
    if (!APPureNote) return false;
    PNbx4AttachBranchData D;
    int32_t Offset;
    if (!_AttachBranch_Frame(AAttachBranch, EditPos, false, D, Offset)) return false;
    // The insert position is a place between symbols in the melody, not an edit position, so the
    // cursor has to be converted first.
    if (!Shifted(D->CanInsertSymbol_PureNote(D->EditPosToInsertPos(EditPos), APPureNote, AItem), Offset, AItem))
        return false;
    const int32_t Lines = DurationGetRightLineCount(APPureNote->Duration);
    // The new note takes one position plus one for each right line. With one right line it ends at
    // 1 when inserted at home, and at 6 when the symbol under the cursor ends at 4: 1 + 4 + 1. The
    // end of the symbol is used because the cursor may stand on an earlier position of it, and the
    // new note comes after all of them.
    NewEditPos = D->EditPosIsHome(EditPos) ? Lines : Lines + D->GetEditPos_End_OfSameSymbol(EditPos) + 1;
    return true;
}

// A barline just before the cursor changes its style and the cursor stays; a new one takes a position.
bool TNbx4SimpleBuffer::CanEditAttachBranch_InsertSymbol_Barline(
    int32_t AAttachBranch, int32_t EditPos, TrecNbx4ABCTextReplaceItem &AItem, int32_t &NewEditPos) const
{
    AItem = InvalidItem();
    NewEditPos = EditPos;
    PNbx4AttachBranchData D;
    int32_t Offset;
    if (!_AttachBranch_Frame(AAttachBranch, EditPos, false, D, Offset)) return false;
    bool bToggled = false;
    if (!Shifted(D->CanInsertOrToggleBarline(D->EditPosToInsertPos(EditPos), AItem, bToggled), Offset, AItem))
        return false;
    // Counting from the end of the symbol under the cursor, which ends at 4, say: a restyled
    // barline leaves the cursor at 4, a new one puts it at 5. bToggled is known only once the item
    // has been computed, so this must come after the call above.
    NewEditPos = D->GetEditPos_End_OfSameSymbol(EditPos) + (bToggled ? 0 : 1);
    return true;
}

bool TNbx4SimpleBuffer::CanEditAttachBranch_InsertSymbol_AccompMarker(int32_t AAttachBranch, int32_t EditPos,
    bool bRight, TrecNbx4ABCTextReplaceItem &AItem, int32_t &NewEditPos) const
{
    AItem = InvalidItem();
    NewEditPos = EditPos;
    PNbx4AttachBranchData D;
    int32_t Offset;
    if (!_AttachBranch_Frame(AAttachBranch, EditPos, false, D, Offset)) return false;
    if (!Shifted(D->CanInsertSymbol_AccompMarker(D->EditPosToInsertPos(EditPos), bRight, AItem), Offset, AItem))
        return false;
    // The marker takes a single position, so the cursor lands just after the end of the symbol it
    // stood on.
    NewEditPos = D->GetEditPos_End_OfSameSymbol(EditPos) + 1;
    return true;
}

bool TNbx4SimpleBuffer::CanEditAttachBranch_DeleteBasicSymbol(int32_t AAttachBranch, int32_t EditPos,
    bool bForBackspace, TNbx4ABCTextReplaceItems &AItems, int32_t &NewEditPos) const
{
    AItems.clear();
    NewEditPos = EditPos;
    PNbx4AttachBranchData D;
    int32_t Offset;
    if (!_AttachBranch_Frame(AAttachBranch, EditPos, false, D, Offset)) return false;
    // The new position goes into a local first, so that NewEditPos keeps the caller's position
    // when the deletion is refused after NewPos was written.
    int32_t NewPos = EditPos;
    if (!ShiftedList(D->CanDeleteBasicSymbol_FromEditPos(EditPos, bForBackspace, NewPos, AItems), Offset, AItems))
        return false;
    NewEditPos = NewPos;
    return true;
}

bool TNbx4SimpleBuffer::CanEditAttachBranch_ToggleAllBarlineHideLevel(
    int32_t AAttachBranch, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    PNbx4AttachBranchData D;
    int32_t Offset;
    // The edit covers the whole voice, so home is passed as a placeholder position and must not be
    // refused. CanEditAttachBranch_AdjustAWCoef_All and CanEditAttachBranch_UnlockAll do the same.
    if (!_AttachBranch_Frame(AAttachBranch, -1, false, D, Offset)) return false;
    return ShiftedList(D->CanToggleAllBarlineHideLevel(AItems), Offset, AItems);
}

// ---- Spacing ------------------------------------------------------------------------------------------

// Locked spacing and automatic alignment exclude each other: an aligned voice refuses.
bool TNbx4SimpleBuffer::CanEditAttachBranch_AdjustSymbolSpacing(int32_t AAttachBranch, int32_t EditPos,
    TNbx4InlineChangeAction_AWCoef AAction, float NewValue_AWCoef, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    if (CanEditAttachBranch_GetAutoAlign(AAttachBranch)) return false;
    PNbx4AttachBranchData D;
    int32_t Offset;
    if (!_AttachBranch_Frame(AAttachBranch, EditPos, false, D, Offset)) return false;
    int32_t Symbol = -1, Rightline = 0;
    D->Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(EditPos, Symbol, Rightline);
    // Must come before the symbol is fetched, as S is dereferenced without a test below.
    if (!D->Basic_CheckIndex(Symbol)) return false;
    const TNbx4Symbol *S = D->Basic_GetSymbol(Symbol);
    // A note with right lines has a spacing for the note and for its lines, so Rightline tells
    // which of them is meant. Other symbols have a single coefficient, and Rightline plays no
    // part.
    const bool bOK = S->IsNote() && S->WithRightline()
        ? D->CanAdjustRightlineSpacingCoef(AAction, Symbol, Rightline, NewValue_AWCoef, AItem)
        : D->CanChangeAWCoef(Symbol, AAction, NewValue_AWCoef, AItem);
    return Shifted(bOK, Offset, AItem);
}

bool TNbx4SimpleBuffer::CanEditAttachBranch_AdjustAWCoef_All(
    int32_t AAttachBranch, float Delta_mm, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    PNbx4AttachBranchData D;
    int32_t Offset;
    if (!_AttachBranch_Frame(AAttachBranch, -1, false, D, Offset)) return false;
    if (!ShiftedList(D->CanAdjustAWCoef_All(Delta_mm, AItems), Offset, AItems)) return false;
    TrecNbx4ABCTextReplaceItem Off;
    // Changed spacing and automatic alignment exclude each other, so alignment is switched off in
    // the same edit instead of refusing as the single-symbol edit does. This item already has
    // document positions and is added after ShiftedList; added before it, the item would be moved
    // a second time.
    if (CanEditAttachBranch_GetAutoAlign(AAttachBranch) && CanEditAttachBranch_SetAutoAlign(AAttachBranch, false, Off))
        ABC_TextReplaceItems_Add(AItems, Off);
    return true;
}

bool TNbx4SimpleBuffer::CanEditAttachBranch_UnlockAll(int32_t AAttachBranch, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    PNbx4AttachBranchData D;
    int32_t Offset;
    if (!_AttachBranch_Frame(AAttachBranch, -1, false, D, Offset)) return false;
    return ShiftedList(D->CanUnlockAWCoef_All(AItems), Offset, AItems);
}

bool TNbx4SimpleBuffer::CanEditAttachBranch_AdjustLengthAndPos(
    int32_t AAttachBranch, float LengthDelta_mm, float PosDelta_mm, TNbx4ABCTextReplaceItems &AItems) const
{
    if (!CanEditAttachBranch_AdjustAWCoef_All(AAttachBranch, LengthDelta_mm, AItems)) return false;
    TrecNbx4ABCTextReplaceItem Move;
    // The position change belongs to the attachment's header and not to the melody, so its item
    // comes in document positions and is added unshifted. When there is no move, or it is refused,
    // the length change stands alone.
    if (PosDelta_mm != 0.0f
        && Attachments_CanChangeOffsetCoef(AAttachBranch, TGPPointF {DocOptions_LengthToCoefX(PosDelta_mm), 0.0f}, Move))
        ABC_TextReplaceItems_Add(AItems, Move);
    return true;
}

// ---- Fields of the whole line -------------------------------------------------------------------------

bool TNbx4SimpleBuffer::CanEditAttachBranch_SetAutoAlign(
    int32_t AAttachBranch, bool NewValue, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    TNbx4SymbolAttachBranch *Branch = AttachBranch_GetSymbol(AAttachBranch);
    // Setting the value it already has is a refusal, so no replacement is made that would leave
    // the text unchanged. CanEditAttachBranch_ToggleAutoAlign always passes the opposite value and
    // so never fails on this test.
    if (!Branch || Branch->AutoAlign() == NewValue) return false;
    const TRkRange Range = GetABCTextRangeFromAttachmentsSymbolAndTokenType(Branch, ttAttachBranchAutoAlign);
    if (Range.IsInvalidOrEmpty()) return false;
    AItem.Initialize(Range, ABC_DataToText_Bool(NewValue));
    return true;
}

bool TNbx4SimpleBuffer::CanEditAttachBranch_ToggleAutoAlign(int32_t AAttachBranch, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    // For an index that is no voice, CanEditAttachBranch_GetAutoAlign answers false just as for an
    // unaligned voice, so the index is checked here first.
    if (!Attach_IsAttachBranch(AAttachBranch)) return false;
    return CanEditAttachBranch_SetAutoAlign(AAttachBranch, !CanEditAttachBranch_GetAutoAlign(AAttachBranch), AItem);
}

// The line is written anew from a changed copy of its item. A voice whose melody or lyrics were cut
// on reading is refused: the copy keeps only the first 1000 characters, and writing it would delete
// the rest from the document.
bool TNbx4SimpleBuffer::_CanEditAttachBranch_RewriteLine(int32_t AAttachBranch,
    const std::function<void(TrecNbx4SectionItem_Attachments &)> &AChange, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    const TrecNbx4SectionItem_Attachments *P = Attachments_GetPtr_FromAttachIndex(AAttachBranch);
    if (!P || !P->IsBranch() || !Attach_IsAttachBranch(AAttachBranch) || Attachments_IsCutOnReading(AAttachBranch))
        return false;
    // A full copy, so that the change stays out of the buffer's own item: these methods only
    // propose a replacement, and the document must still match its items if the caller drops it.
    TrecNbx4SectionItem_Attachments NewValue = *P;
    AChange(NewValue);
    // A change names the attachment and gives -1 for the host symbol; adding a voice, in
    // CanConvertRange_ToAttachBranch, does the reverse.
    return CanEditAttachBranch(setChange, -1, AAttachBranch, NewValue, AItem);
}

bool TNbx4SimpleBuffer::CanEditAttachBranch_ChangeSubStyleToForceUse(int32_t AAttachBranch,
    bool NewValue_bForceUseSubStyle, TNbx4NoteSubStyle NewValue_SubStyleToForceUse,
    TrecNbx4ABCTextReplaceItem &AItem) const
{
    return _CanEditAttachBranch_RewriteLine(
        AAttachBranch,
        [&](TrecNbx4SectionItem_Attachments &V) {
            V.Branch.bForceUseSubStyle = NewValue_bForceUseSubStyle;
            V.Branch.SubStyleToForceUse = NewValue_SubStyleToForceUse;
        },
        AItem);
}

bool TNbx4SimpleBuffer::CanEditAttachBranch_ToggleSubStyleToForceUse_BetweenAutoAndZip(
    int32_t AAttachBranch, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    bool bForce = false;
    TNbx4NoteSubStyle SubStyle = nssNormal;
    if (!CanEditAttachBranch_GetSubStyleToForceUse(AAttachBranch, bForce, SubStyle)) return false;
    // Any forced sub-style, not just nssZip, goes back to automatic; only a voice without a forced
    // one becomes zipped.
    return bForce ? CanEditAttachBranch_ChangeSubStyleToForceUse(AAttachBranch, false, nssNormal, AItem)
                  : CanEditAttachBranch_ChangeSubStyleToForceUse(AAttachBranch, true, nssZip, AItem);
}

// Offset and sub-style go into one rewrite of the line. Two separate rewrites could not be
// combined: each would replace the same text, and each would start from the old item and so carry
// the other field's old value.
bool TNbx4SimpleBuffer::CanEditAttachBranch_SetOffsetCoefAndChangeSubStyleToForceUse(int32_t AAttachBranch,
    const TGPPointF &NewOffsetCoef, TNbx4NoteSubStyle NewSubStyleToForceUse, TrecNbx4ABCTextReplaceItem &AItem) const
{
    return _CanEditAttachBranch_RewriteLine(
        AAttachBranch,
        [&](TrecNbx4SectionItem_Attachments &V) {
            V.Header.OffsetCoef = NewOffsetCoef;
            V.Branch.bForceUseSubStyle = true;
            V.Branch.SubStyleToForceUse = NewSubStyleToForceUse;
        },
        AItem);
}

// ---- Queries ------------------------------------------------------------------------------------------

bool TNbx4SimpleBuffer::CanEditAttachBranch_GetAutoAlign(int32_t AAttachBranch) const
{
    const TNbx4SymbolAttachBranch *Branch = AttachBranch_GetSymbol(AAttachBranch);
    return Branch && Branch->AutoAlign();
}

// Needs only the parsed data and no text offset, so a duration can be read even from a voice whose
// melody may not be edited. AValue is left alone on failure.
bool TNbx4SimpleBuffer::CanEditAttachBranch_GetDuration(int32_t AAttachBranch, int32_t EditPos, TNbx4Duration &AValue) const
{
    const PNbx4AttachBranchData D = AttachBranch_GetData(AAttachBranch);
    if (!D || D->EditPosIsHome(EditPos)) return false;
    const TNbx4SymbolNote *Note = NoteAt(*D, EditPos);
    if (!Note) return false;
    AValue = Note->GetDuration();
    return true;
}

bool TNbx4SimpleBuffer::CanEditAttachBranch_GetPitches(
    int32_t AAttachBranch, int32_t EditPos, TNbx4PitchArray &AValue) const
{
    const PNbx4AttachBranchData D = AttachBranch_GetData(AAttachBranch);
    if (!D || D->EditPosIsHome(EditPos)) return false;
    const TNbx4SymbolNote *Note = NoteAt(*D, EditPos);
    if (!Note) return false;
    AValue = Note->GetPitches();
    return true;
}

bool TNbx4SimpleBuffer::CanEditAttachBranch_GetSubStyleToForceUse(
    int32_t AAttachBranch, bool &bForceUseSubStyle, TNbx4NoteSubStyle &SubStyleToForceUse) const
{
    const TNbx4SymbolAttachBranch *Branch = AttachBranch_GetSymbol(AAttachBranch);
    if (!Branch) return false;
    bForceUseSubStyle = Branch->SymbolRec.bForceUseSubStyle;
    SubStyleToForceUse = Branch->SymbolRec.SubStyleToForceUse;
    return true;
}

// ---- Aligning with the main voice ---------------------------------------------------------------------

bool TNbx4SimpleBuffer::CanAlignBranch(int32_t AAttachBranch, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    // Taken directly and not through _AttachBranch_Frame, because the data pointer comes from
    // GetBranchAlignBranchInfo below.
    const int32_t Offset = AttachBranch_GetVoiceTextOffset(AAttachBranch);
    if (Offset < 0) return false;
    TrecNbx4AttachBranchAutoAlignInfo Info;
    float NewOffsetCoefX = 0.0f;
    PNbx4AttachBranchData D = nullptr;
    if (!GetBranchAlignBranchInfo(*this, AAttachBranch, Info, NewOffsetCoefX, D) || !D) return false;
    // Info.Symbols is matched with the voice's symbols by index; the shorter of the two sets the
    // limit, so neither is read past its end.
    const int32_t N = std::min(D->Basic_GetCount(), int32_t(Info.Symbols.size()));
    for (int32_t i = 0; i < N; ++i) {
        const TrecNbx4SymbolControlOptions_AWCoef &C = Info.Symbols[std::size_t(i)];
        TrecNbx4ABCTextReplaceItem Item;
        // A symbol whose right line spacing is locked gets both values in one item, as two items
        // would touch the same symbol's text. A symbol that yields no item is passed over and does
        // not stop the alignment.
        const bool bOK = C.RightLineSpacingCoefIsLocked()
            ? D->CanChangeAWCoefAndRightlineSpacingCoef(i, C.AWCoef, C.RightLineSpacingCoefArray, Item)
            : D->CanChangeAWCoef(i, C.AWCoef, Item);
        if (bOK) ABC_TextReplaceItems_Add(AItems, Item);
    }
    // Only the melody's items are in the list at this point. The offset item below already has a
    // document position, so the order of these two steps matters.
    ABC_TextReplaceItems_AdjustTextStartPos(AItems, Offset);
    TrecNbx4ABCTextReplaceItem OffsetItem;
    if (CanChangeAttachmentsOffsetCoefX(AAttachBranch, NewOffsetCoefX, OffsetItem))
        ABC_TextReplaceItems_Add(AItems, OffsetItem);
    // A voice for which neither a spacing nor the horizontal offset yields a replacement reports
    // false, so callers never get true with an empty list.
    return !AItems.empty();
}

bool TNbx4SimpleBuffer::CanAlignBranch_Highlight(TNbx4ABCTextReplaceItems &AItems, TrecNbx4Highlight &NewHighlight) const
{
    // On failure the caller gets the current highlight back unchanged; it is cleared only when
    // there are replacements to apply.
    AItems.clear();
    NewHighlight = Highlight_Get();
    if (!Highlight_IsAttachBranch() || !CanAlignBranch(Highlight_GetAttachIndex(), AItems)) return false;
    NewHighlight.Clear();
    return true;
}

// ---- The melody of the second verse -------------------------------------------------------------------

// The voice, zipped, goes between the rows of verses 1 and 2 of its line: the second verse's row
// moves down below it.
bool TNbx4SimpleBuffer::CanConvertAttachBranchToMelodyOfSecondVerse(
    int32_t AAttachBranch, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    TNbx4SymbolAttachBranch *Branch = AttachBranch_GetSymbol(AAttachBranch);
    if (!Branch) return false;
    const int32_t Host = Attach_GetBasicIndex(AAttachBranch);
    const int32_t Line = GetLineIndexFromBasicIndex(Host);
    if (!Basic_CheckIndex(Host) || !Line_CheckIndex(TRkRange::Create(Line, 1))) return false;
    const TRkRange Range = Line_GetBasicIndexRange_NoReturn(Line);
    if (!Range.IsNonEmpty()) return false;
    int32_t Lyric = -1;
    // The break below leaves only the inner loop; the test of Lyric in the outer condition ends
    // the search, so the first match in the line wins.
    for (int32_t i = Range.StartIndex; Lyric < 0 && i <= Range.GetEndIndex(); ++i)
        for (int32_t A : Basic_GetSymbol(i)->CalcInfo.AttachmentsInfo.Lyrics.AttachIndexArray) {
            const TRkRange Verses = Lyric_GetVerseNumberRangeFromAttachIndex(A);
            // Verse numbers count from 0 here, so 1 is the second verse. A lyric attachment that
            // spans several verses is passed over, since moving it would move the other verses'
            // rows too.
            if (Verses.StartIndex == 1 && Verses.Length == 1) {
                Lyric = A;
                break;
            }
        }
    if (Lyric < 0) return false;

    TrecNbx4SymbolAttachBranch Rec = Branch->SymbolRec; // zipped on a copy: the voice stays as it is
    const TGPRectF R = AttachBranch_GetBoundsOfAfterZip(Rec);
    const float V0 = LineInfoArray_Get_VertOffset(Line, 0);
    const float LyricLineSpacing = Nbx4MusicFont().GetFontInfoPtr(fuLyric)->LineSpacing;
    const float Total = Nbx4Globals().DocOptions.GetLyricTextLineTotalSpacing(LyricLineSpacing);
    // Total is the divisor below, so zero must be refused before the division.
    if (Total <= 0.0f) return false;
    // The voice goes 0.5 mm below the first verse's row; the second verse's row starts where the voice
    // ends (a syllable's ink starts well below the top of its row).
    constexpr float cGap = 0.5f;
    // T is the bottom edge wanted for the voice. With a lyric line spacing of 4, V0 at 20 and a
    // zipped height of 5.5, T is 4 + 20 + 0.5 + 5.5 = 30: the first verse's row ends at 24 and the
    // voice fills 24.5 to 30.
    const float T = LyricLineSpacing + V0 + cGap + R.Height;
    // The verse position is given in lyric rows counted from V0. With the numbers above and a
    // Total of 5 it is (30 - 20) / 5 = 2, so the second verse starts two rows down.
    if (!CanAdjustLyricVerseVertPos_WithinOneLine(Lyric, (T - V0) / Total, AItems, true)) return false;

    const TGPPointF Old = Attachments_GetOffsetCoef(AAttachBranch);
    TrecNbx4ABCTextReplaceItem Item;
    // The horizontal offset is kept, while the vertical one is replaced and not added to. T less
    // the bottom of the zipped bounds is the distance to go: with a bottom at 12 and T at 30 it is
    // 18 mm, converted to a coefficient.
    if (!CanEditAttachBranch_SetOffsetCoefAndChangeSubStyleToForceUse(
            AAttachBranch, TGPPointF {Old.X, DocOptions_LengthToCoefY(T - R.GetBottom())}, nssZip, Item)) {
        // The lyric's replacements are already in the list. They are dropped so that the second
        // verse is not moved down without a voice to fill the gap.
        AItems.clear();
        return false;
    }
    ABC_TextReplaceItems_Add(AItems, Item);
    return true;
}

bool TNbx4SimpleBuffer::CanConvertAttachBranchToMelodyOfSecondVerse_Highlight(
    TNbx4ABCTextReplaceItems &AItems, TrecNbx4Highlight &NewHighlight) const
{
    AItems.clear();
    NewHighlight = Highlight_Get();
    // The kind of highlight is not tested here: the call refuses an index that is no voice,
    // because AttachBranch_GetSymbol then gives nullptr.
    if (!CanConvertAttachBranchToMelodyOfSecondVerse(Highlight_GetAttachIndex(), AItems)) return false;
    NewHighlight.Clear();
    return true;
}

// ---- New voices from the main melody ------------------------------------------------------------------

bool TNbx4SimpleBuffer::CanConvertRange_ToAttachBranch(const TRkRange &ABasicIndexRange, int32_t ASourceIndex,
    const TGPPointF &OffsetCoef, const TrecNbx4Meter &InitMeter, int32_t InitBeatPos_8thCount,
    TNbx4AttachmentsOcupyTypes Ocupy, bool bAutoAlign, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    if (!Edit_RangePrecondition(ABasicIndexRange) || !Basic_IsNoteOrBarline(ASourceIndex)) return false;
    QString Voice = _ExtractClipBoardDataFromBasicIndexRange(ABasicIndexRange).ABCText_VoiceSection;
    // Done before the length test, so carriage returns do not count towards the limit.
    Voice.remove(u'\r');
    // A voice keeps at most 1000 characters of melody: a longer one would be stored cut.
    if (Voice.trimmed().isEmpty() || Voice.size() > TrecNbx4SymbolAttachBranch::MaxTextLength) return false;
    TrecNbx4SectionItem_Attachments Value;
    Value.SetToDefaultForBranch();
    Value.Header.OffsetCoef = OffsetCoef;
    Value.Branch.InitMeter = InitMeter;
    Value.Branch.InitBeatPos_8thCount = InitBeatPos_8thCount;
    Value.Branch.Ocupy = Ocupy;
    Value.Branch.bAutoAlign = bAutoAlign;
    Value.Branch.SetABCText_Voice(Voice);
    Value.Branch.SetABCText_Lyrics(QString());
    return CanEditAttachBranch(setAdd, ASourceIndex, -1, Value, AItem);
}

// The source is the range's first note that is no rest: a range of rests gives no voice.
bool TNbx4SimpleBuffer::CanConvertSelection_ToAttachBranch_Range(const TRkRange &ABasicIndexRange, float OffsetCoefY,
    TNbx4AttachmentsOcupyTypes Ocupy, bool bAutoAlign, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    if (!Edit_RangePrecondition(ABasicIndexRange) || !Line_IsAtSameLine_FromBasicIndexRange(ABasicIndexRange))
        return false;
    int32_t Source = -1;
    // Barlines and rests are skipped, and the loop stops at the first note found. That note
    // becomes the voice's host and also fixes the starting meter and beat position.
    for (int32_t i = ABasicIndexRange.StartIndex; Source < 0 && i <= ABasicIndexRange.GetEndIndex(); ++i)
        if (Basic_IsNote(i) && !Basic_IsNote_Rest(i)) Source = i;
    if (Source < 0) return false;
    TrecNbx4Meter Meter;
    int32_t Eighths = 0;
    GetInitMeterAndInitBeatPosForAddAttachBranch_FromBasicIndex(Source, Meter, Eighths);
    return CanConvertRange_ToAttachBranch(
        ABasicIndexRange, Source, TGPPointF {0.0f, OffsetCoefY}, Meter, Eighths, Ocupy, bAutoAlign, AItem);
}

// The selected melody as a voice above its first note, taking room above and below, aligned with
// the main voice; the selection stays.
bool TNbx4SimpleBuffer::CanConvertSelection_ToAttachBranch(
    TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Selection &NewSelection) const
{
    AItem = InvalidItem();
    NewSelection = Selection_Get();
    TRkRange Range;
    if (!Edit_SelectionPrecondition(false, Range)) return false;
    // The line's return is taken off the range before it is checked and its melody copied.
    Range = ExcludingReturnFromBasicIndexRange(Range);
    TNbx4AttachmentsOcupyTypes Ocupy;
    Ocupy.Add(atotUp);
    Ocupy.Add(atotDown);
    TrecNbx4SectionItem_Attachments Defaults;
    Defaults.SetToDefaultForBranch();
    return CanConvertSelection_ToAttachBranch_Range(Range, Defaults.Header.OffsetCoef.Y, Ocupy, true, AItem);
}

// ---- A chord note made a voice of its own -------------------------------------------------------------

bool TNbx4SimpleBuffer::CanHideAndAddAttachBranch(int32_t ANote, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!Basic_IsChord(ANote)) return false;
    TrecNbx4ABCTextReplaceItem Hide, Add;
    // The hide is only computed and not applied, so the melody copied further down is still that
    // of the visible chord.
    if (!CanChangeHideLevel(ANote, shlAll, Hide)) return false;
    TNbx4AttachmentsOcupyTypes Ocupy;
    Ocupy.Add(atotUp);
    Ocupy.Add(atotDown);
    TrecNbx4Meter Meter;
    int32_t Eighths = 0;
    GetInitMeterAndInitBeatPosForAddAttachBranch_FromBasicIndex(ANote, Meter, Eighths);
    // Offsets grow downwards: the copy is lifted by half the chord's height (less half a digit),
    // so that it stands above the hidden chord's baseline and clear of the lyrics under the line.
    const float OffsetY = 0.5f - DocOptions_LengthToCoefY(Basic_GetSymbol(ANote)->Bounds().Height / 2.0f);
    // Automatic alignment is off for this voice, unlike for one made from a selection. The items
    // stay in locals until both exist, so on a refusal AItems is still empty and the chord is not
    // hidden without its copy.
    if (!CanConvertRange_ToAttachBranch(
            TRkRange::Create(ANote, 1), ANote, TGPPointF {0.0f, OffsetY}, Meter, Eighths, Ocupy, false, Add))
        return false;
    ABC_TextReplaceItems_InitializeToTwo(AItems, Hide, Add);
    // The list must hold both replacements; with either one missing the result is a refusal.
    return AItems.size() == 2;
}

bool TNbx4SimpleBuffer::CanHideAndAddAttachBranch_Highlight(
    TNbx4ABCTextReplaceItems &AItems, TrecNbx4Highlight &NewHighlight) const
{
    AItems.clear();
    NewHighlight = Highlight_Get();
    if (!Highlight_IsBasic() || !CanHideAndAddAttachBranch(Highlight_GetBasicIndex(), AItems)) return false;
    NewHighlight.Clear();
    return true;
}
