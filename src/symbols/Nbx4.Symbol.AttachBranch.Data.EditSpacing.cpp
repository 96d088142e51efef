// Spacing and control-option edits of a temporary voice's melody text: hide levels, advance-width
// coefficients (one symbol, a range, the whole voice) and the spacing of a note's dashes. Each ends
// in rewriting the symbol's "{C:...}" group from a changed copy of its options (the group goes when
// they all come back to their defaults). Positions are the one-line score's, whose first symbol
// stands at x = 0, so the advance-width grid is counted from the voice's start.

#include "Nbx4.Symbol.AttachBranch.Data.h"

#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Symbol.Note.h"

#include <algorithm>

namespace {

const TNbx4SymbolNote *NoteOf(const TNbx4Symbol *ASymbol)
{
    return ASymbol && ASymbol->IsNote() ? static_cast<const TNbx4SymbolNote *>(ASymbol) : nullptr;
}

} // namespace

bool TrecNbx4AttachBranchData::CanChangeControlOptions(
    int32_t ABasicIndex, const TrecNbx4SymbolControlOptions &NewValue, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    const TNbx4Symbol *S = Basic_GetSymbol(ABasicIndex);
    if (!_CanEditText() || !S) return false;
    const TRkRange Range = GetABCTextRangeForAllSymbol_ControlOptions(S);
    if (!Range.IsValid()) return false;
    AItem.Initialize(Range, NewValue.ToABCText());
    // Default options over a symbol that writes none change nothing.
    return !AItem.IsInvalid();
}

namespace {

// A copy of the symbol's options (the defaults for a kind that keeps none).
TrecNbx4SymbolControlOptions OptionsOf(const TNbx4Symbol *ASymbol)
{
    const TrecNbx4SymbolControlOptions *Options = ASymbol ? ASymbol->GetControlOptionsPtr() : nullptr;
    TrecNbx4SymbolControlOptions R;
    if (Options)
        R = *Options;
    else
        R.SetToDefault();
    return R;
}

} // namespace

bool TrecNbx4AttachBranchData::CanChangeHideLevel(
    int32_t ABasicIndex, TNbx4SymbolHideLevel AHideLevel, TrecNbx4ABCTextReplaceItem &AItem) const
{
    TrecNbx4SymbolControlOptions Options = OptionsOf(Basic_GetSymbol(ABasicIndex));
    Options.SetHideLevel(AHideLevel);
    return CanChangeControlOptions(ABasicIndex, Options, AItem);
}

bool TrecNbx4AttachBranchData::CanToggleAllBarlineHideLevel(TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!_CanEditText()) return false;
    bool bAny = false, bDecided = false;
    TNbx4SymbolHideLevel Level = shlNone;
    for (int32_t I = 0; I < Basic_GetCount(); ++I) {
        if (!Basic_IsBarline(I)) continue;
        if (!bDecided) {
            Level = Basic_GetSymbol(I)->Hided() ? shlNone : shlAll;
            bDecided = true;
        }
        bAny = true;
        if (Basic_GetSymbol(I)->HideLevel() == Level) continue;
        TrecNbx4ABCTextReplaceItem Item;
        if (CanChangeHideLevel(I, Level, Item)) ABC_TextReplaceItems_Add(AItems, Item);
    }
    return bAny;
}

// ---- Advance-width coefficients ------------------------------------------------------------------------

bool TrecNbx4AttachBranchData::CanChangeAWCoef(int32_t ABasicIndex, TNbx4InlineChangeAction_AWCoef AAction,
    float NewValue, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    const TNbx4Symbol *S = Basic_GetSymbol(ABasicIndex);
    if (!_CanEditText() || !S) return false;
    // The grid steps land the next symbol on the grid.
    const TNbx4Symbol *Next = Basic_GetSymbol(ABasicIndex + 1);
    const float Delta = GetDeltaCoef_ForInlineChangeAction(AAction, Next ? Next->Pos().X : 0.0f);
    float Coef = 0.0f;
    if (!InlineChangeAction_GetNewAWCoef(AAction, Basic_GetAWCoef_2(ABasicIndex), NewValue, Delta, Coef)) return false;
    TrecNbx4SymbolControlOptions Options = OptionsOf(S);
    Options.AWCoef.ChangeAWCoef(Coef);
    return CanChangeControlOptions(ABasicIndex, Options, AItem);
}

bool TrecNbx4AttachBranchData::CanChangeAWCoef(
    int32_t ABasicIndex, float NewValue, TrecNbx4ABCTextReplaceItem &AItem) const
{
    TrecNbx4SymbolControlOptions Options = OptionsOf(Basic_GetSymbol(ABasicIndex));
    Options.AWCoef.AWCoef = NewValue;
    return CanChangeControlOptions(ABasicIndex, Options, AItem);
}

bool TrecNbx4AttachBranchData::CanChangeAWCoefAndRightlineSpacingCoef(int32_t ABasicIndex, float NewValue_AWCoef,
    const TRightLineSpacingCoefArray &NewValue_RightlineSpacingCoef, TrecNbx4ABCTextReplaceItem &AItem) const
{
    TrecNbx4SymbolControlOptions Options = OptionsOf(Basic_GetSymbol(ABasicIndex));
    Options.AWCoef.AWCoef = NewValue_AWCoef;
    Options.AWCoef.RightLineSpacingCoefArray = NewValue_RightlineSpacingCoef;
    return CanChangeControlOptions(ABasicIndex, Options, AItem);
}

// On a dash, its spacing moves and the note's coefficient with it, so that what follows keeps its
// distance to the last dash; past the last dash, the coefficient alone moves, never nearer than one
// digit width to that dash.
bool TrecNbx4AttachBranchData::CanAdjustRightlineSpacingCoef(TNbx4InlineChangeAction_AWCoef AAction,
    int32_t ABasicIndex, int32_t ARightlineIndex, float NewSpacing, TrecNbx4ABCTextReplaceItem &AItem) const
{
    (void)NewSpacing;
    AItem.SetToInvalid();
    const TNbx4SymbolNote *Note = NoteOf(Basic_GetSymbol(ABasicIndex));
    if (!_CanEditText() || !Note || !Note->WithRightline() || ARightlineIndex < 0) return false;
    const int32_t N = Note->RightlineCount();
    TRightLineSpacingCoefArray Spacing = Note->RightLineSpacingCoefArray();
    float Coef;
    if (ARightlineIndex < N) {
        if (ARightlineIndex >= int32_t(Spacing.size())) return false;
        const float Old = Spacing[ARightlineIndex];
        const float X = Note->Pos().X + Note->GetRighlineOffsetX(ARightlineIndex);
        const float New = std::max(Old + GetDeltaCoef_ForInlineChangeAction(AAction, X), 1.0f);
        Spacing[ARightlineIndex] = New;
        Coef = Note->AWCoef() + (New - Old);
    } else {
        Coef = std::max(Note->AWCoef() + _GetDelta_ForInlineChangeAction_AWCoef(ABasicIndex + 1, AAction),
            Note->GetRighlineOffsetCoefX(N - 1) + 1.0f);
    }
    return CanChangeAWCoefAndRightlineSpacingCoef(ABasicIndex, Coef, Spacing, AItem);
}

bool TrecNbx4AttachBranchData::CanUnlockAWCoef(int32_t ABasicIndex, TrecNbx4ABCTextReplaceItem &AItem) const
{
    TrecNbx4SymbolControlOptions Options = OptionsOf(Basic_GetSymbol(ABasicIndex));
    Options.AWCoef.InitializeToAuto();
    return CanChangeControlOptions(ABasicIndex, Options, AItem);
}

bool TrecNbx4AttachBranchData::CanUnlockAWCoef_Range(
    const TRkRange &ABasicIndexRange, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!_CanEditText() || !Basic_CheckIndex(ABasicIndexRange)) return false;
    for (int32_t I = ABasicIndexRange.StartIndex; I <= ABasicIndexRange.GetEndIndex(); ++I) {
        TrecNbx4ABCTextReplaceItem Item;
        if (CanUnlockAWCoef(I, Item)) ABC_TextReplaceItems_Add(AItems, Item);
    }
    return true;
}

bool TrecNbx4AttachBranchData::CanUnlockAWCoef_All(TNbx4ABCTextReplaceItems &AItems) const
{
    return CanUnlockAWCoef_Range(TRkRange::Create(0, Basic_GetCount()), AItems);
}

bool TrecNbx4AttachBranchData::CanZoomAWCoef_All(float ZoomFactor, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!_CanEditText() || Basic_GetCount() < 2) return false;
    for (int32_t I = 0; I < Basic_GetLast(); ++I) {
        TrecNbx4ABCTextReplaceItem Item;
        if (CanChangeAWCoef(I, nicaAWCoef_Zoom, ZoomFactor, Item)) ABC_TextReplaceItems_Add(AItems, Item);
    }
    return true;
}

float TrecNbx4AttachBranchData::_GetAWCoefSum_All() const
{
    float Sum = 0.0f;
    for (int32_t I = 0; I < Basic_GetLast(); ++I) Sum += Basic_GetAWCoef_2(I);
    return Sum;
}

bool TrecNbx4AttachBranchData::CanAdjustAWCoef_All(float Delta_mm, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    const float Sum = _GetAWCoefSum_All();
    if (!_CanEditText() || !(Sum > 0.0f)) return false;
    const float Factor = std::max((DocOptions_LengthToCoefX(Delta_mm) + Sum) / Sum, 0.3f);
    return CanZoomAWCoef_All(Factor, AItems);
}

float TrecNbx4AttachBranchData::_GetDelta_ForInlineChangeAction_AWCoef(
    int32_t ABasicIndex, TNbx4InlineChangeAction_AWCoef AAction) const
{
    const TNbx4Symbol *S = Basic_GetSymbol(ABasicIndex);
    return S ? GetDeltaCoef_ForInlineChangeAction(AAction, S->Pos().X) : 0.0f;
}
