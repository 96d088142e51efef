// Articulations of notes. A note's articulations are one braced group before its grace and pitches
// ("{DunYin,ZhongYin}1"); each is also an attached symbol of its own, so a highlighted articulation
// can be changed or removed. Every edit rewrites the whole group from the changed list and leaves
// the braces out when the list became empty.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.ABC.DataToText.h"
#include "Nbx4.Symbol.Articulation.h"

namespace {

// The next articulation of the one-key toggle; False where the toggle ends (no articulation).
bool NextToggledArticulation(TNbx4Articulation ACurrent, TNbx4Articulation &ANext)
{
    switch (ACurrent) {
    case mfsaBoYin: ANext = mfsaZhongYin; return true;
    case mfsaZhongYin: ANext = mfsaDunYin; return true;
    case mfsaDunYin: ANext = mfsaBaoChiYin; return true;
    case mfsaBaoChiYin: ANext = mfsaYanYin; return true;
    case mfsaYanYin: ANext = mfsaChanYin; return true;
    default: return false; // ChanYin, DunYin2, BoYin2
    }
}

} // namespace

bool TNbx4SimpleBuffer::CanEditArticulation(TNbx4SymbolEditType AEditType, int32_t ABasicIndex, int32_t AAttachIndex,
    TNbx4Articulation NewValue, TrecNbx4ABCTextReplaceItem &AItem, bool bRemoveDuplicateWhenAdd) const
{
    AItem.SetToInvalid();
    int32_t Note = -1;
    TNbx4ArticulationArray List;
    switch (AEditType) {
    case setAdd: {
        if (!Basic_IsNote(ABasicIndex)) return false;
        Note = ABasicIndex;
        List = Basic_GetSymbol(Note)->ABCAttachmentsInfo.GetArticulationArray();
        const int32_t At = ArticulationsIndexOf(List, NewValue);
        if (At < 0)
            List.push_back(NewValue);
        else if (bRemoveDuplicateWhenAdd)
            List.erase(List.begin() + At);
        else
            return false;
        break;
    }
    case setChange:
    case setRemove: {
        if (!Attach_IsArticulation(AAttachIndex)) return false;
        Note = Attach_GetBasicIndex(AAttachIndex);
        if (!Basic_IsNote(Note)) return false;
        List = Basic_GetSymbol(Note)->ABCAttachmentsInfo.GetArticulationArray();
        const auto *A = static_cast<const TNbx4SymbolArticulation *>(Attach_GetSymbol(AAttachIndex));
        const int32_t At = ArticulationsIndexOf(List, A->Articulation());
        if (At < 0) return false;
        if (AEditType == setChange)
            List[At] = NewValue;
        else
            List.erase(List.begin() + At);
        break;
    }
    default:
        return false;
    }
    const TRkRange Range = GetABCTextRangeForNote_Articulations(Basic_GetSymbol(Note));
    if (!Range.IsValid()) return false;
    AItem.Initialize(Range, ABC_DataToText_Articulations(List));
    return !AItem.IsInvalid();
}

bool TNbx4SimpleBuffer::CanAddArticulation_Caret(TNbx4Articulation NewValue, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    int32_t Index = -1;
    if (!Edit_CaretPrecondition(true, Index)) return false;
    return CanEditArticulation(setAdd, Index, -1, NewValue, AItem, false);
}

bool TNbx4SimpleBuffer::CanAddArticulation_Highlight(TNbx4Articulation NewValue, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    int32_t Index = -1;
    if (!Edit_HighlightBasicPrecondition(&TNbx4SimpleBuffer::Basic_IsNote, false, Index)) return false;
    return CanEditArticulation(setAdd, Index, -1, NewValue, AItem, false);
}

bool TNbx4SimpleBuffer::CanAddArticulation_Range(const TRkRange &ABasicIndexRange, TNbx4Articulation NewValue,
    TNbx4ABCTextReplaceItems &AItems, bool bRemoveDuplicateWhenAdd) const
{
    AItems.clear();
    if (!Highlight_IsEmpty()) return false;
    return Edit_ForEachInRange(
        ABasicIndexRange,
        [this, NewValue, bRemoveDuplicateWhenAdd](int32_t I, TrecNbx4ABCTextReplaceItem &AItem) {
            return CanEditArticulation(setAdd, I, -1, NewValue, AItem, bRemoveDuplicateWhenAdd);
        },
        AItems);
}

bool TNbx4SimpleBuffer::CanAddArticulation_CaretOrSelection(
    TNbx4Articulation NewValue, TNbx4ABCTextReplaceItems &AItems, bool bRemoveDuplicateWhenAdd) const
{
    AItems.clear();
    TRkRange Range;
    if (!Edit_CaretOrSelectionPrecondition(Range)) return false;
    return CanAddArticulation_Range(Range, NewValue, AItems, bRemoveDuplicateWhenAdd);
}

bool TNbx4SimpleBuffer::CanChangeOrRemoveArticulation_Highlight(
    TNbx4SymbolEditType AEditType, TNbx4Articulation NewValue, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    if (AEditType != setChange && AEditType != setRemove) return false;
    int32_t Attach = -1;
    if (!Edit_HighlightAttachPrecondition(sbstArticulation, false, Attach)) return false;
    return CanEditArticulation(AEditType, -1, Attach, NewValue, AItem, false);
}

bool TNbx4SimpleBuffer::CanChangeNote_ToggleArticulation(int32_t ABasicIndex, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    if (!Selection_IsEmpty() || !Basic_IsNote(ABasicIndex)) return false;
    const TNbx4Symbol *S = Basic_GetSymbol(ABasicIndex);
    const TNbx4ArticulationArray List = S->ABCAttachmentsInfo.GetArticulationArray();
    const TRkRange Range = GetABCTextRangeForNote_Articulations(S);
    if (!Range.IsValid() || List.size() > 1) return false;
    TNbx4Articulation Next = mfsaBoYin;
    if (List.size() == 1 && !NextToggledArticulation(List.front(), Next)) {
        AItem.InitializeForDelete(Range);
        return !AItem.IsInvalid();
    }
    AItem.Initialize(Range, ABC_DataToText_Articulation(Next));
    return true;
}

bool TNbx4SimpleBuffer::CanChangeNote_ToggleArticulation_Caret(TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    int32_t Index = -1;
    if (!Edit_CaretPrecondition(false, Index)) return false;
    return CanChangeNote_ToggleArticulation(Index, AItem);
}
