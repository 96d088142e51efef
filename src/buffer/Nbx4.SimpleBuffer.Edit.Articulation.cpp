// Articulations of notes added, changed and removed: a note's articulations are one group "{A,B}"
// before its grace notes and pitches, and each of them is also an attached symbol of its own that
// can be highlighted. Every edit rewrites the whole group.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.ABC.DataToText.h"
#include "Nbx4.Symbol.Articulation.h"

#include <algorithm>

namespace {

// The result is a fresh array in the note's stored order, so the edits below change a copy and the
// note itself stays as it is.
TNbx4ArticulationArray ArticulationsOf(const TNbx4Symbol *ANote)
{
    TNbx4ArticulationArray AResult;
    for (const TrecNbx4ArticulationInfoItem &AItem : ANote->ABCAttachmentsInfo.Articulations)
        AResult.push_back(AItem.Articulation);
    return AResult;
}

} // namespace

// An add finds its note by ABasicIndex and ignores AAttachIndex; a change or removal starts from
// AAttachIndex and ignores ABasicIndex, so callers pass -1 for the unused one. NewValue plays no
// part in a removal. When the result is false, AItem is left invalid.
bool TNbx4SimpleBuffer::CanEditArticulation(TNbx4SymbolEditType AEditType, int32_t ABasicIndex, int32_t AAttachIndex,
    TNbx4Articulation NewValue, TrecNbx4ABCTextReplaceItem &AItem, bool bRemoveDuplicateWhenAdd) const
{
    AItem.SetToInvalid();
    int32_t ANote = -1;
    TNbx4ArticulationArray AArray;
    switch (AEditType) {
    case setAdd: {
        if (!Basic_IsNote(ABasicIndex)) return false;
        ANote = ABasicIndex;
        AArray = ArticulationsOf(Basic_GetSymbol(ANote));
        const auto AFound = std::find(AArray.begin(), AArray.end(), NewValue);
        // With A and B on the note, adding C gives A, B, C. Adding B again gives A alone if
        // bRemoveDuplicateWhenAdd is set, and otherwise fails.
        if (AFound == AArray.end())
            AArray.push_back(NewValue);
        else if (bRemoveDuplicateWhenAdd)
            AArray.erase(AFound);
        else
            return false;
        break;
    }
    case setChange:
    case setRemove: {
        const auto *ASymbol = dynamic_cast<const TNbx4SymbolArticulation *>(Attach_GetSymbol(AAttachIndex));
        if (!Attach_IsArticulation(AAttachIndex) || !ASymbol) return false;
        ANote = Attach_GetBasicIndex(AAttachIndex);
        if (!Basic_IsNote(ANote)) return false;
        AArray = ArticulationsOf(Basic_GetSymbol(ANote));
        // The highlighted symbol is matched to its entry in the note's group by value, and a
        // change overwrites that entry in place, so the order of the others is kept.
        const auto AFound = std::find(AArray.begin(), AArray.end(), ASymbol->Articulation());
        if (AFound == AArray.end()) return false;
        if (AEditType == setChange)
            *AFound = NewValue;
        else
            AArray.erase(AFound);
        break;
    }
    default:
        return false;
    }
    // A first articulation passes here too, when the note has no group yet, so the range is tested
    // for being valid, not for holding text.
    const TRkRange ARange = GetABCTextRangeForNote_Articulations(Basic_GetSymbol(ANote));
    if (!ARange.IsValid()) return false;
    // An emptied group goes with its braces.
    AItem.Initialize(ARange, ABC_DataToText_Articulations(AArray));
    if (AItem.IsInvalid()) {
        AItem.SetToInvalid();
        return false;
    }
    return true;
}

// No note test is needed here, since the add branch refuses a caret position that is not a note.
// An articulation the note already has is refused, not toggled off.
bool TNbx4SimpleBuffer::CanAddArticulation_Caret(TNbx4Articulation NewValue, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    if (!Selection_IsEmpty() || !Highlight_IsEmpty()) return false;
    return CanEditArticulation(setAdd, GetCaretEditPos(), -1, NewValue, AItem, false);
}

bool TNbx4SimpleBuffer::CanAddArticulation_Highlight(TNbx4Articulation NewValue, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    if (!Highlight_IsBasic() || !Highlight_IsNote()) return false;
    return CanEditArticulation(setAdd, Highlight_GetBasicIndex(), -1, NewValue, AItem, false);
}

bool TNbx4SimpleBuffer::CanChangeOrRemoveArticulation_Highlight(
    TNbx4SymbolEditType AEditType, TNbx4Articulation NewValue, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    // An add must be turned away here because the call below passes no basic index.
    if (AEditType == setAdd || !Highlight_IsArticulation()) return false;
    return CanEditArticulation(AEditType, -1, Highlight_GetAttachIndex(), NewValue, AItem, false);
}
