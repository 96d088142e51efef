// Grace notes and the spacing right of a note as text edits: a note's grace part set, a run of notes
// turned into the grace pitches of the note after it or into the right grace of the note before it,
// a right grace added (a text attachment right of the note), and the spacing of a note's right dots
// and right lines (dashes), which its control options hold.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.ABC.NoteTranspose.h"

#include "Nbx4.ABC.DataToText.h"
#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Symbol.Note.h"

#include <algorithm>

namespace {

// A note holds at most this many grace pitches, and a run becomes graces only up to it.
constexpr int32_t cMaxGracePitches = 8;
// The spacing before a note's first right dot, and before a right line, never goes below these.
constexpr float cMinRightDotSpacing = 0.5f;
constexpr float cMinRightlineSpacing = 1.0f;

TNbx4SymbolNote *NoteAt(const TNbx4SimpleBuffer &B, int32_t AIndex)
{
    if (!B.Basic_IsNote(AIndex)) return nullptr;
    return dynamic_cast<TNbx4SymbolNote *>(B.Basic_GetSymbol(AIndex));
}

} // namespace

// ---- Grace pitches before a note ----------------------------------------------------------------------

bool TNbx4SimpleBuffer::CanSetPitchesOfLeftGrace(
    int32_t ABasicIndex, const TNbx4PitchArray &APitches, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    const TNbx4SymbolNote *N = NoteAt(*this, ABasicIndex);
    if (!N) return false;
    TRkRange Range = GetABCTextRangeForNote_Grace(N);
    if (!Range.IsValid()) {
        // No grace part yet: it goes right before the pitches.
        const TRkRange Pitches = GetABCTextRangeForNote_Pitches(N);
        if (!Pitches.IsValid()) return false;
        Range = TRkRange::Create(Pitches.StartIndex, 0);
    }
    // The list after ";" stays with the new pitches; nothing to take off a note without graces.
    return ABC_NoteGrace_RewriteItem(ABCBuffer().GetABCText(), Range, APitches, AItem);
}

bool TNbx4SimpleBuffer::_AllIsNormalSingleNoteAndSameDuraiton(const TRkRange &ABasicIndexRange, bool bIncludingDrum,
    TNbx4PitchArray &APitches, TNbx4Duration &ADuration) const
{
    APitches.clear();
    ADuration = sdNone;
    if (!Edit_RangePrecondition(ABasicIndexRange)) return false;
    for (int32_t i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i) {
        const TNbx4SymbolNote *N = NoteAt(*this, i);
        if (!N || N->IsChord() || (N->IsDrum() && !bIncludingDrum)) return false;
        if (i == ABasicIndexRange.StartIndex)
            ADuration = N->Duration();
        else if (N->Duration() != ADuration)
            return false;
        APitches.push_back(N->GetMainNotePitch());
    }
    return true;
}

// The run's own text goes as a deleted range goes (far arc marks, attachments, verses following),
// so that no lone arc mark stays and no later verse slips onto another note; AReceiverItem, the
// grace written onto the receiving note, sits between the voice's deletions and the follow items.
bool TNbx4SimpleBuffer::_CanConvertRange_Items(
    const TRkRange &ABasicIndexRange, const TrecNbx4ABCTextReplaceItem &AReceiverItem, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (AReceiverItem.IsInvalid()) return false;
    TNbx4ABCTextReplaceItems Deletion;
    if (!CanDeleteBasicSymbol_Range(ABasicIndexRange, Deletion) || Deletion.empty()) return false;
    ABC_TextReplaceItems_AddRange(AItems, Deletion);
    ABC_TextReplaceItems_Add(AItems, AReceiverItem);
    Lyric_FollowRangeDelete(ABasicIndexRange, -GetNoteCount(ABasicIndexRange), AItems);
    return true;
}

bool TNbx4SimpleBuffer::CanConvertRangeToGrace(const TRkRange &ABasicIndexRange, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (Basic_IsEmpty() || !ABasicIndexRange.IsValid()) return false;
    TrecNbx4ABCTextReplaceItem Item;
    if (ABasicIndexRange.Length == 0) {
        // Nothing selected: the note loses its grace pitches.
        if (!CanSetPitchesOfLeftGrace(ABasicIndexRange.StartIndex, {}, Item)) return false;
        AItems.push_back(Item);
        return true;
    }
    TNbx4PitchArray Pitches;
    TNbx4Duration Duration;
    if (!_AllIsNormalSingleNoteAndSameDuraiton(ABasicIndexRange, true, Pitches, Duration)) return false;
    if (int32_t(Pitches.size()) > cMaxGracePitches) return false;
    const int32_t Receiver = ABasicIndexRange.GetEndIndex() + 1;
    if (!CanSetPitchesOfLeftGrace(Receiver, Pitches, Item)) return false;
    return _CanConvertRange_Items(ABasicIndexRange, Item, AItems);
}

bool TNbx4SimpleBuffer::CanConvertRangeToGrace_Selection(
    TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    if (Basic_IsEmpty()) return false;
    TRkRange Range = TRkRange::Create(GetCaretEditPos(), 0);
    if (!Selection_IsEmpty()) Range = Selection_GetBasicRange();
    if (!CanConvertRangeToGrace(Range, AItems)) return false;
    NewSelection = Selection_Get();
    // The receiving note moves into the place of the run's first note.
    if (Range.Length > 0) NewSelection.InitializeToEmpty(Range.StartIndex, true);
    return true;
}

// ---- Right graces -------------------------------------------------------------------------------------

bool TNbx4SimpleBuffer::CanConvertRangeToRightGrace(
    const TRkRange &ABasicIndexRange, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (Basic_IsEmpty() || !Edit_RangePrecondition(ABasicIndexRange)) return false;
    TNbx4PitchArray Pitches;
    TNbx4Duration Duration;
    if (!_AllIsNormalSingleNoteAndSameDuraiton(ABasicIndexRange, true, Pitches, Duration)) return false;
    if (int32_t(Pitches.size()) > cMaxGracePitches) return false;
    TrecNbx4ABCTextReplaceItem Item;
    if (!CanAddRightGrace(ABasicIndexRange.StartIndex - 1, Pitches, Item)) return false;
    return _CanConvertRange_Items(ABasicIndexRange, Item, AItems);
}

bool TNbx4SimpleBuffer::CanConvertSelectionToRightGrace(
    TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    TRkRange Range;
    if (!Edit_SelectionPrecondition(true, Range) || !CanConvertRangeToRightGrace(Range, AItems)) return false;
    NewSelection = Selection_Get();
    NewSelection.InitializeToEmpty(Range.StartIndex - 1, true);
    return true;
}

// The group is measured as it will be drawn, and stands a fifth of a digit right of the note's
// right edge, its middle at the offset, a digit height above the note's base.
bool TNbx4SimpleBuffer::CanAddRightGrace(
    int32_t ABasicIndex, const TNbx4PitchArray &APitches, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    TNbx4SymbolNote *N = NoteAt(*this, ABasicIndex);
    if (APitches.empty() || !N) return false;
    const float d = N->DigitSize().Width;
    if (!(d > 0.0f)) return false;
    TGPRectF GroupBounds;
    TGPGraphicsPath Path;
    CreatePath_Grace(GetCurrGraphics().get(), TGPPointF {0.0f, 0.0f}, GroupBounds, Path,
        Nbx4Globals().DocOptions.NoteMainStyle_Default, true, false, APitches);
    const float R = N->Bounds().GetRight();
    TrecNbx4SectionItem_Attachments Value;
    Value.SetToDefaultForText();
    Value.Header.HorzLocation = GetAbsHorzLocationFromBasicIndex_BarlineAndNote(ABasicIndex);
    if (!Value.Header.HorzLocation.IsValid()) return false;
    Value.Header.OffsetCoef = TGPPointF {(R + GroupBounds.Width / 2.0f) / d + 0.2f, -1.0f};
    Value.Text.InitializeToRightGrace(APitches, {});
    AItem = FABCBuffer->SectionAttachments_AddItem(Value);
    return !AItem.IsInvalid();
}

// ---- Spacing of right dots and right lines ------------------------------------------------------------

bool TNbx4SimpleBuffer::CanChangeAWCoefAndRightlineSpacingCoef(int32_t ABasicIndex,
    const TRightLineSpacingCoefArray &ARightlineSpacingCoef, TrecNbx4ABCTextReplaceItem &AItem, float AAWCoef) const
{
    AItem.SetToInvalid();
    const TNbx4Symbol *S = Basic_GetSymbol(ABasicIndex);
    const TrecNbx4SymbolControlOptions *Options = S ? S->GetControlOptionsPtr() : nullptr;
    if (!Options) return false;
    TrecNbx4SymbolControlOptions NewOptions = *Options;
    NewOptions.AWCoef.AWCoef = AAWCoef;
    NewOptions.AWCoef.RightLineSpacingCoefArray = ARightlineSpacingCoef;
    return CanChangeControlOptions(ABasicIndex, NewOptions, AItem);
}

// Locks every symbol of ARange but ASkip where it stands now, so that a justified line does not
// spread a note's change over its other symbols. With bAllOrNothing, False when one of them cannot
// be locked; else such a symbol is passed over.
bool TNbx4SimpleBuffer::_LockOthersOfLine(
    const TRkRange &ARange, int32_t ASkip, bool bAllOrNothing, TNbx4ABCTextReplaceItems &AItems) const
{
    if (ARange.IsInvalidOrEmpty()) return true;
    for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i) {
        if (i == ASkip) continue;
        TrecNbx4ABCTextReplaceItem Item;
        if (CanLockAWCoef(i, Item))
            ABC_TextReplaceItems_Add(AItems, Item);
        else if (bAllOrNothing)
            return false;
    }
    return true;
}

bool TNbx4SimpleBuffer::CanAdjustRightDotSpacingCoef(TNbx4InlineChangeAction_AWCoef AAction, int32_t ABasicIndex,
    float NewSpacing, TNbx4ABCTextReplaceItems &AItems, bool bKeepWidth) const
{
    Q_UNUSED(NewSpacing);
    AItems.clear();
    const TNbx4SymbolNote *N = NoteAt(*this, ABasicIndex);
    if (!N || !N->WithRightDot()) return false;
    const TrecNbx4SymbolControlOptions &Options = N->SymbolRec.ControlOptions;
    TRightLineSpacingCoefArray Spacing = N->RightLineSpacingCoefArray();
    // The spacing written in the options when it is locked there, else the one the layout gave;
    // both agree once it is locked.
    const float c = Options.RightLineSpacingCoefIsLocked() ? Options.AWCoef.RightLineSpacingCoefArray[0] : Spacing[0];
    const float s = GetDeltaCoef_ForInlineChangeAction(AAction, N->Pos().X + N->GetRighlineOffsetX(0));
    float n = c + s;
    if (AAction != nicaAWCoef_Unlock) n = std::max(n, cMinRightDotSpacing);
    Spacing[0] = n;
    TrecNbx4SymbolControlOptions NewOptions = Options;
    NewOptions.AWCoef.RightLineSpacingCoefArray = Spacing;
    NewOptions.AWCoef.AWCoef = bKeepWidth ? N->AWCoef() : n - c + N->AWCoef();
    TrecNbx4ABCTextReplaceItem Item;
    if (!CanChangeControlOptions(ABasicIndex, NewOptions, Item)) return false;
    ABC_TextReplaceItems_Add(AItems, Item);
    const int32_t Line = GetLineIndexFromBasicIndex(ABasicIndex);
    if (Line_GetJustifyHorz(Line)) _LockOthersOfLine(Line_GetBasicIndexRange_NoReturn(Line), ABasicIndex, false, AItems);
    return true;
}

bool TNbx4SimpleBuffer::CanAdjustRightDotSpacingCoef_Caret(
    TNbx4InlineChangeAction_AWCoef AAction, float NewValue, TNbx4ABCTextReplaceItems &AItems, bool bKeepWidth) const
{
    AItems.clear();
    int32_t Index = -1;
    if (!Edit_CaretPrecondition(true, Index) || Line_GetJustifyHorz(GetLineIndexFromBasicIndex(Index))) return false;
    return CanAdjustRightDotSpacingCoef(AAction, Index, NewValue, AItems, bKeepWidth);
}

bool TNbx4SimpleBuffer::CanAdjustRightlineSpacingCoef(TNbx4InlineChangeAction_AWCoef AAction, int32_t ABasicIndex,
    int32_t ARightlineIndex, float NewSpacing, TNbx4ABCTextReplaceItems &AItems, bool bKeepWidth) const
{
    Q_UNUSED(NewSpacing);
    AItems.clear();
    const TNbx4SymbolNote *N = NoteAt(*this, ABasicIndex);
    if (!N || N->RightlineCount() < 1 || ARightlineIndex < 0) return false;
    const int32_t Line = GetLineIndexFromBasicIndex(ABasicIndex);
    if (!Line_CheckIndex(Line)) return false;
    const int32_t Count = N->RightlineCount();
    TRightLineSpacingCoefArray Spacing = N->RightLineSpacingCoefArray();
    TrecNbx4SymbolControlOptions NewOptions = N->SymbolRec.ControlOptions;
    if (ARightlineIndex < Count) {
        const std::size_t i = std::size_t(ARightlineIndex);
        const float c = Spacing[i];
        const float s = GetDeltaCoef_ForInlineChangeAction(AAction, N->Pos().X + N->GetRighlineOffsetX(ARightlineIndex));
        const float n = std::max(c + s, cMinRightlineSpacing);
        Spacing[i] = n;
        if (bKeepWidth) {
            // The next line gives back what this one took, so the lines after it stay in place.
            if (ARightlineIndex + 1 < Count) Spacing[i + 1] -= n - c;
            NewOptions.AWCoef.AWCoef = N->AWCoef();
            if (Line_GetJustifyHorz(Line)
                && !_LockOthersOfLine(_ChangeAWCoef_GetBasicIndexRangeFromLine(Line), ABasicIndex, true, AItems)) {
                AItems.clear();
                return false;
            }
        } else {
            NewOptions.AWCoef.AWCoef = n - c + N->AWCoef();
        }
    } else {
        // Past the last right line: the room after it, by the advance-width step, never closer to
        // the next symbol than one digit past the last line.
        if (bKeepWidth) return false;
        NewOptions.AWCoef.AWCoef = std::max(N->AWCoef() + _GetDelta_ForInlineChangeAction_AWCoef(ABasicIndex + 1, AAction),
            N->GetRighlineOffsetCoefX(Count - 1) + 1.0f);
    }
    NewOptions.AWCoef.RightLineSpacingCoefArray = Spacing;
    TrecNbx4ABCTextReplaceItem Item;
    if (!CanChangeControlOptions(ABasicIndex, NewOptions, Item)) {
        AItems.clear();
        return false;
    }
    ABC_TextReplaceItems_Add(AItems, Item);
    return true;
}

bool TNbx4SimpleBuffer::CanAdjustRightlineSpacingCoef_Caret(TNbx4InlineChangeAction_AWCoef AAction,
    int32_t ARightlineIndex, float NewValue, TNbx4ABCTextReplaceItems &AItems, bool bKeepWidth) const
{
    AItems.clear();
    int32_t Index = -1;
    if (!Edit_CaretPrecondition(true, Index)) return false;
    if (!bKeepWidth && Line_GetJustifyHorz(GetLineIndexFromBasicIndex(Index))) return false;
    return CanAdjustRightlineSpacingCoef(AAction, Index, ARightlineIndex, NewValue, AItems, bKeepWidth);
}
