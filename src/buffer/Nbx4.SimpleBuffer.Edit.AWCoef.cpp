// Advance-width coefficients as text edits: changing a symbol's coefficient by an action (set, step,
// grid, scale, add, unlock), changing a range's total while keeping its proportions, locking
// coefficients at the values the layout gave them, locking a line onto the advance-width grid, and
// unlocking them again. Every item rewrites the symbol's "{C:...}" group from a changed copy of its
// control options (CanChangeControlOptions), so the group disappears when nothing is left locked.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.Basic.DocOptions.h"
#include "MyUtils.Math.h"

namespace {

bool IsGridAction(TNbx4InlineChangeAction_AWCoef AAction)
{
    return AAction == nicaAWCoef_SetToNextGrid || AAction == nicaAWCoef_SetToPrevGrid;
}

} // namespace

// ---- One symbol ---------------------------------------------------------------------------------------

// The grid actions step from the grid line nearest the next symbol, so that the next symbol lands on
// the grid; they need a next symbol on the same line.
bool TNbx4SimpleBuffer::CanChangeAWCoef(
    int32_t ABasicIndex, TNbx4InlineChangeAction_AWCoef AAction, TrecNbx4ABCTextReplaceItem &AItem, float AValue) const
{
    AItem.SetToInvalid();
    const TNbx4Symbol *S = Basic_GetSymbol(ABasicIndex);
    const TrecNbx4SymbolControlOptions *Options = S ? S->GetControlOptionsPtr() : nullptr;
    if (!Options) return false;
    if (IsGridAction(AAction) && Basic_IsLineEnd(ABasicIndex)) return false;
    const TNbx4Symbol *Next = Basic_GetSymbol(ABasicIndex + 1);
    const float Step = GetDeltaCoef_ForInlineChangeAction(AAction, Next ? Next->Pos().X : 0.0f);
    float Coef;
    if (!InlineChangeAction_GetNewAWCoef(AAction, S->AWCoef(), AValue, Step, Coef)) return false;
    TrecNbx4SymbolControlOptions NewOptions = *Options;
    NewOptions.AWCoef.ChangeAWCoef(Coef);
    return CanChangeControlOptions(ABasicIndex, NewOptions, AItem);
}

// ---- Ranges and lines ---------------------------------------------------------------------------------

bool TNbx4SimpleBuffer::CanChangeAWCoef_Range(const TRkRange &ABasicIndexRange, TNbx4InlineChangeAction_AWCoef AAction,
    TNbx4ABCTextReplaceItems &AItems, float AValue) const
{
    AItems.clear();
    if (!Edit_RangePrecondition(ABasicIndexRange)) return false;
    switch (AAction) {
    case nicaAWCoef_SetToValue:
        return CanChangeAWCoef_Range_SetValue(ABasicIndexRange, AItems, AValue);
    case nicaAWCoef_Zoom:
        return CanChangeAWCoef_Range_Zoom(ABasicIndexRange, AItems, AValue);
    case nicaAWCoef_Delta:
        return CanChangeAWCoef_Range_Delta(ABasicIndexRange, AItems, AValue);
    case nicaAWCoef_SetToNextGrid:
    case nicaAWCoef_SetToPrevGrid: {
        // The symbol after the range goes onto the grid.
        const int32_t Last = ABasicIndexRange.GetEndIndex();
        if (Basic_IsLineEnd(Last)) return false;
        return CanChangeAWCoef_Range_Delta(
            ABasicIndexRange, AItems, _GetDelta_ForInlineChangeAction_AWCoef(Last + 1, AAction));
    }
    case nicaAWCoef_Increase_Small:
    case nicaAWCoef_Increase_Large:
    case nicaAWCoef_Decrease_Small:
    case nicaAWCoef_Decrease_Large:
        return CanChangeAWCoef_Range_Delta(ABasicIndexRange, AItems, GetDeltaCoef_ForInlineChangeAction(AAction, 0.0f));
    case nicaAWCoef_Unlock:
        // Every symbol of the range goes back to automatic spacing.
        return Edit_ForEachInRange(
            ABasicIndexRange,
            [this](int32_t I, TrecNbx4ABCTextReplaceItem &AItem) {
                return CanChangeAWCoef(I, nicaAWCoef_Unlock, AItem, 0.0f);
            },
            AItems);
    default:
        return false;
    }
}

TRkRange TNbx4SimpleBuffer::_ChangeAWCoef_GetBasicIndexRangeFromLine(int32_t ALineIndex) const
{
    if (Line_IsEmpty(ALineIndex)) return TRkRange::Invalid();
    TRkRange R = Line_GetBasicIndexRange_NoReturn(ALineIndex);
    // A closing barline's advance moves nothing on its line.
    if (!R.IsInvalidOrEmpty() && Basic_IsBarline(R.GetEndIndex())) R.Length -= 1;
    return R;
}

bool TNbx4SimpleBuffer::CanChangeAWCoef_Line(int32_t ALineIndex, TNbx4InlineChangeAction_AWCoef AAction,
    TNbx4ABCTextReplaceItems &AItems, float AValue) const
{
    AItems.clear();
    return CanChangeAWCoef_Range(_ChangeAWCoef_GetBasicIndexRangeFromLine(ALineIndex), AAction, AItems, AValue);
}

bool TNbx4SimpleBuffer::CanChangeAWCoef_Range_Delta(
    const TRkRange &ABasicIndexRange, TNbx4ABCTextReplaceItems &AItems, float AValue) const
{
    AItems.clear();
    if (!Edit_RangePrecondition(ABasicIndexRange)) return false;
    return CanChangeAWCoef_Range_SetValue(ABasicIndexRange, AItems, _GetAWCoefSum(ABasicIndexRange) + AValue);
}

bool TNbx4SimpleBuffer::CanChangeAWCoef_Range_SetValue(
    const TRkRange &ABasicIndexRange, TNbx4ABCTextReplaceItems &AItems, float AValue) const
{
    AItems.clear();
    if (!Edit_RangePrecondition(ABasicIndexRange)) return false;
    // A range without advance has no proportions to keep.
    const float Sum = _GetAWCoefSum(ABasicIndexRange);
    if (Float_IsZero(Sum, 1e-6f)) return false;
    return CanChangeAWCoef_Range_Zoom(ABasicIndexRange, AItems, AValue / Sum);
}

bool TNbx4SimpleBuffer::CanChangeAWCoef_Range_Zoom(
    const TRkRange &ABasicIndexRange, TNbx4ABCTextReplaceItems &AItems, float AValue) const
{
    return Edit_ForEachInRange(
        ABasicIndexRange,
        [this, AValue](int32_t I, TrecNbx4ABCTextReplaceItem &AItem) {
            return CanChangeAWCoef(I, nicaAWCoef_Zoom, AItem, AValue);
        },
        AItems);
}

// ---- Locking ------------------------------------------------------------------------------------------

// The symbol keeps the place it has now: its coefficient is locked at the layout's value.
bool TNbx4SimpleBuffer::CanLockAWCoef(int32_t ABasicIndex, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    const TNbx4Symbol *S = Basic_GetSymbol(ABasicIndex);
    const TrecNbx4SymbolControlOptions *Options = S ? S->GetControlOptionsPtr() : nullptr;
    if (!Options) return false;
    TrecNbx4SymbolControlOptions NewOptions = *Options;
    NewOptions.AWCoef.InitializeToLock(S->AWCoef());
    return CanChangeControlOptions(ABasicIndex, NewOptions, AItem);
}

bool TNbx4SimpleBuffer::CanLockAWCoef_Range(const TRkRange &ABasicIndexRange, TNbx4ABCTextReplaceItems &AItems) const
{
    return Edit_ForEachInRange(
        ABasicIndexRange, [this](int32_t I, TrecNbx4ABCTextReplaceItem &AItem) { return CanLockAWCoef(I, AItem); },
        AItems);
}

// The line's symbols but its closing Return and its last symbol, whose advances place nothing on it.
bool TNbx4SimpleBuffer::CanLockAWCoef_Line(int32_t ALineIndex, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!Line_CheckIndex(ALineIndex) || Line_IsEmpty(ALineIndex)) return false;
    TRkRange R = Line_GetBasicIndexRange_NoReturn(ALineIndex);
    if (R.IsInvalidOrEmpty()) return false;
    R.Length -= 1;
    return CanLockAWCoef_Range(R, AItems);
}

bool TNbx4SimpleBuffer::CanLockAWCoef_LineRange(const TRkRange &ALineRange, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (ALineRange.IsInvalidOrEmpty()) return false;
    for (int32_t Line = ALineRange.StartIndex; Line <= ALineRange.GetEndIndex(); ++Line) {
        TNbx4ABCTextReplaceItems Items;
        if (CanLockAWCoef_Line(Line, Items)) ABC_TextReplaceItems_AddRange(AItems, Items);
    }
    return !AItems.empty();
}

bool TNbx4SimpleBuffer::CanLockAWCoef_Selection(TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    TRkRange Range;
    if (!Edit_SelectionPrecondition(true, Range) || !CanLockAWCoef_Range(Range, AItems)) return false;
    NewSelection = Selection_GetNewSelectionForClear();
    return true;
}

bool TNbx4SimpleBuffer::CanLockAWCoef_SelectedLines(
    TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    if (!Highlight_IsEmpty() || !CanLockAWCoef_LineRange(Selection_GetLineRange(), AItems)) return false;
    NewSelection = Selection_GetNewSelectionForClear();
    return true;
}

// ---- Locking onto the grid ----------------------------------------------------------------------------

// Every symbol of the line ends on the nearest grid line (at least one step past its start): a
// symbol starts where the one before it now ends, so the rounding never adds up along the line. A justified paragraph would stretch the
// line off the grid again, so it is refused.
bool TNbx4SimpleBuffer::CanLockAWCoefToGrid_Line(int32_t ALineIndex, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!Line_CheckIndex(ALineIndex) || Line_GetJustifyHorz(ALineIndex)) return false;
    // The closing Return places nothing after it.
    const TRkRange R = Line_GetBasicIndexRange_NoReturn(ALineIndex);
    if (!Edit_RangePrecondition(R)) return false;
    const float Step = DocOptions_GetAWGridStep();
    if (!(Step > 0.0f)) return false;
    float X0 = Basic_GetSymbol(R.StartIndex)->Pos().X;
    for (int32_t i = R.StartIndex; i <= R.GetEndIndex(); ++i) {
        const TNbx4Symbol *S = Basic_GetSymbol(i);
        const TrecNbx4SymbolControlOptions *Options = S->GetControlOptionsPtr();
        float End = Float_RoundToStep(X0 + S->AW(), Step, 0.01f);
        // A symbol narrower than half a step would round back to its own start: a lock of 0 reads
        // as automatic spacing (and a negative one as nothing), so it takes one step instead.
        if (End - X0 < 0.5f * Step) End = Float_NextStep(X0, Step, 0.01f);
        const float Width = S->DigitSize().Width;
        if (Options && Width > 0.0f) {
            TrecNbx4SymbolControlOptions NewOptions = *Options;
            NewOptions.AWCoef.InitializeToLock((End - X0) / Width);
            TrecNbx4ABCTextReplaceItem Item;
            if (CanChangeControlOptions(i, NewOptions, Item)) ABC_TextReplaceItems_Add(AItems, Item);
        }
        X0 = End;
    }
    return true;
}

bool TNbx4SimpleBuffer::CanLockAWCoefToGrid_CaretLine(TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!Selection_IsEmpty() || !Highlight_IsEmpty()) return false;
    const int32_t Line = GetLineIndexOfCaret();
    if (Line_IsEmpty(Line)) return false;
    return CanLockAWCoefToGrid_Line(Line, AItems);
}

bool TNbx4SimpleBuffer::CanLockAWCoefToGrid_SelectedLines(
    TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    if (!Highlight_IsEmpty()) return false;
    const TRkRange Lines = Selection_GetLineRange();
    if (!Line_CheckIndex(Lines)) return false;
    for (int32_t Line = Lines.StartIndex; Line <= Lines.GetEndIndex(); ++Line)
        if (Line_GetJustifyHorz(Line)) return false;
    for (int32_t Line = Lines.StartIndex; Line <= Lines.GetEndIndex(); ++Line) {
        TNbx4ABCTextReplaceItems Items;
        if (CanLockAWCoefToGrid_Line(Line, Items)) ABC_TextReplaceItems_AddRange(AItems, Items);
    }
    NewSelection = Selection_GetNewSelectionForClear();
    return true;
}

// ---- Unlocking ----------------------------------------------------------------------------------------

bool TNbx4SimpleBuffer::CanUnlockAWCoef(
    int32_t ABasicIndex, bool bUnlockRightlineSpacing, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    const TNbx4Symbol *S = Basic_GetSymbol(ABasicIndex);
    const TrecNbx4SymbolControlOptions *Options = S ? S->GetControlOptionsPtr() : nullptr;
    if (!Options) return false;
    TrecNbx4SymbolControlOptions NewOptions = *Options;
    NewOptions.AWCoef.InitializeToAuto();
    if (bUnlockRightlineSpacing) NewOptions.AWCoef.UnlockRightLineSpacing();
    return CanChangeControlOptions(ABasicIndex, NewOptions, AItem);
}

// The _Range forms answer True when at least one symbol had something locked to unlock.
bool TNbx4SimpleBuffer::CanUnlockAWCoef_Range(const TRkRange &ABasicIndexRange, TNbx4ABCTextReplaceItems &AItems) const
{
    return Edit_ForEachInRange(
        ABasicIndexRange,
        [this](int32_t I, TrecNbx4ABCTextReplaceItem &AItem) { return CanUnlockAWCoef(I, true, AItem); }, AItems);
}

bool TNbx4SimpleBuffer::CanUnlockAWCoef_LineRange(const TRkRange &ALineRange, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    return CanUnlockAWCoef_Range(Line_GetBasicIndexRange(ALineRange), AItems);
}

bool TNbx4SimpleBuffer::CanUnlockAWCoef_CaretLine(TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!Selection_IsEmpty() || !Highlight_IsEmpty()) return false;
    const int32_t Line = GetLineIndexOfCaret();
    if (Line_IsEmpty(Line)) return false;
    // Any such line is unlocked; with nothing locked on it there is nothing to replace.
    CanUnlockAWCoef_Range(Line_GetBasicIndexRange(Line), AItems);
    return true;
}

bool TNbx4SimpleBuffer::CanUnlockAWCoef_Selection(TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    TRkRange Range;
    if (!Edit_SelectionPrecondition(false, Range)) return false;
    // Any selection is unlocked; with nothing locked in it there is nothing to replace.
    CanUnlockAWCoef_Range(Range, AItems);
    NewSelection = Selection_GetNewSelectionForClear();
    return true;
}

bool TNbx4SimpleBuffer::CanUnlockAWCoef_SelectedLines(
    TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    if (!CanUnlockAWCoef_LineRange(Selection_GetLineRange(), AItems)) return false;
    NewSelection = Selection_GetNewSelectionForClear();
    return true;
}

// ---- Barlines locked too narrow -----------------------------------------------------------------------

// A barline locked below a tenth of a digit width overlaps its neighbour; it gets automatic spacing back.
bool TNbx4SimpleBuffer::Layout_UnlockBarlineAW_WhenOverlap_Range(
    const TRkRange &ABasicIndexRange, TNbx4ABCTextReplaceItems &AItems) const
{
    return Edit_ForEachInRange(
        ABasicIndexRange,
        [this](int32_t I, TrecNbx4ABCTextReplaceItem &AItem) {
            if (!Basic_IsBarline(I)) return false;
            const TrecNbx4SymbolControlOptions *Options = Basic_GetSymbol(I)->GetControlOptionsPtr();
            if (!Options || !Options->AWCoefIsLocked() || !(Options->AWCoef.AWCoef < 0.1f)) return false;
            return CanUnlockAWCoef(I, true, AItem);
        },
        AItems);
}

bool TNbx4SimpleBuffer::Layout_UnlockBarlineAW_WhenOverlap_CaretOrSelection(
    TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    if (!Highlight_IsEmpty() || Basic_IsEmpty()) return false;
    const TRkRange Range = Selection_IsEmpty() ? TRkRange::Create(0, Basic_GetCount()) : Selection_GetBasicRange();
    if (!Layout_UnlockBarlineAW_WhenOverlap_Range(Range, AItems)) return false;
    NewSelection = Selection_GetEmpty();
    return true;
}
