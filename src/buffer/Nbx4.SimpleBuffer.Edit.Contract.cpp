// What every edit computation shares: the preconditions by which the suffix wrappers turn the
// editor state into the arguments of a family's base, and the walk of a _Range wrapper. The editor
// state is read only through the selection and highlight queries, never from the internal status
// directly, so that the wrappers agree with what the page view shows.

#include "Nbx4.SimpleBuffer.h"

// ABasicIndex becomes -1 first and takes the caret's index only after the last test, so a refusal
// leaves no stale index with the caller. The other wrappers' preconditions below treat their
// outputs the same way.
bool TNbx4SimpleBuffer::Edit_CaretPrecondition(bool bNeedEmptyHighlight, int32_t &ABasicIndex) const
{
    ABasicIndex = -1;
    if (!Selection_IsEmpty()) return false;
    if (bNeedEmptyHighlight && !Highlight_IsEmpty()) return false;
    const int32_t Index = GetCaretEditPos();
    if (!Basic_CheckIndex(Index)) return false;
    ABasicIndex = Index;
    return true;
}

bool TNbx4SimpleBuffer::Edit_SelectionPrecondition(bool bNeedEmptyHighlight, TRkRange &ARange) const
{
    ARange = TRkRange::Invalid();
    if (Selection_IsEmpty()) return false;
    if (bNeedEmptyHighlight && !Highlight_IsEmpty()) return false;
    const TRkRange Range = Selection_GetBasicRange();
    if (!Basic_CheckIndex(Range)) return false;
    ARange = Range;
    return true;
}

// Unlike its neighbours it has no switch for the highlight: any highlight refuses. An empty
// selection is not refused here, since the range query also serves the caret.
bool TNbx4SimpleBuffer::Edit_CaretOrSelectionPrecondition(TRkRange &ARange) const
{
    ARange = TRkRange::Invalid();
    if (!Highlight_IsEmpty()) return false;
    const TRkRange Range = GetBasicIndexRangeFromSelection(false);
    if (Range.IsInvalidOrEmpty() || !Basic_CheckIndex(Range)) return false;
    ARange = Range;
    return true;
}

bool TNbx4SimpleBuffer::Edit_HighlightBasicPrecondition(
    TNbx4EditBasicKindTest AKind, bool bNeedEmptySelection, int32_t &ABasicIndex) const
{
    ABasicIndex = -1;
    if (!Highlight_IsBasic()) return false;
    if (bNeedEmptySelection && !Selection_IsEmpty()) return false;
    const int32_t Index = Highlight_GetBasicIndex();
    if (!Basic_CheckIndex(Index)) return false;
    // AKind is a member function called on this buffer, and null accepts every kind. It runs after
    // the index check, so a kind test is not handed an index that failed it.
    if (AKind != nullptr && !(this->*AKind)(Index)) return false;
    ABasicIndex = Index;
    return true;
}

bool TNbx4SimpleBuffer::Edit_HighlightAttachPrecondition(
    TNbx4SymbolType AType, bool bNeedEmptySelection, int32_t &AAttachIndex) const
{
    AAttachIndex = -1;
    if (!Highlight_IsAttach()) return false;
    if (bNeedEmptySelection && !Selection_IsEmpty()) return false;
    const int32_t Index = Highlight_GetAttachIndex();
    if (!Attach_CheckIndex(Index) || Attach_GetSymbolType(Index) != AType) return false;
    AAttachIndex = Index;
    return true;
}

// The end index is inclusive: start 4 with length 3 ends at 6. Emptiness is tested first because
// an empty range has no last symbol to check.
bool TNbx4SimpleBuffer::Edit_RangePrecondition(const TRkRange &ARange) const
{
    return !ARange.IsInvalidOrEmpty() && Basic_CheckIndex(ARange.StartIndex) && Basic_CheckIndex(ARange.GetEndIndex());
}

// A symbol that ABase refuses is skipped and does not stop the walk. Success depends on the
// collected list, so one item is enough and none means false.
bool TNbx4SimpleBuffer::Edit_ForEachInRange(
    const TRkRange &ARange, const TNbx4EditItemFunc &ABase, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!Edit_RangePrecondition(ARange)) return false;
    // Items are only collected here, so each index still refers to the score before the edit.
    for (int32_t I = ARange.StartIndex; I <= ARange.GetEndIndex(); ++I) {
        TrecNbx4ABCTextReplaceItem Item;
        Item.SetToInvalid();
        if (ABase(I, Item)) ABC_TextReplaceItems_Add(AItems, Item);
    }
    return !AItems.empty();
}

bool TNbx4SimpleBuffer::Edit_ForEachInRange_Items(
    const TRkRange &ARange, const TNbx4EditItemsFunc &ABase, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!Edit_RangePrecondition(ARange)) return false;
    for (int32_t I = ARange.StartIndex; I <= ARange.GetEndIndex(); ++I) {
        // The list is fresh for each symbol, so whatever a refusing ABase left in it is dropped.
        TNbx4ABCTextReplaceItems Items;
        if (ABase(I, Items)) ABC_TextReplaceItems_AddRange(AItems, Items);
    }
    return !AItems.empty();
}
