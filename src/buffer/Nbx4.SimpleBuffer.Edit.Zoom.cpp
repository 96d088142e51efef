// The duration zoom: the notes of a range twice or half as long. Only the duration marks of each note
// are rewritten, so the symbols keep their indexes and a selection over them stays where it was.

#include "Nbx4.SimpleBuffer.h"

#include "MyUtils.Math.h"
#include "Nbx4.Symbol.Note.h"

namespace {
// The duration of length ADV quarters; sdNone (which also counts as a quarter) is never the answer.
bool DurationOfLength(float ADV, TNbx4Duration &ADuration)
{
    for (int32_t I = sd64th; I <= sd1thPlus4; ++I)
        if (Float_IsEqual(DurationToDV(TNbx4Duration(I)), ADV, 0.001f)) {
            ADuration = TNbx4Duration(I);
            return true;
        }
    return false;
}
} // namespace

bool TNbx4SimpleBuffer::CanZoomDuration_Range(
    const TRkRange &ABasicIndexRange, bool bHalve, TNbx4ABCTextReplaceItems &AItems, int32_t &AFailedNote) const
{
    AItems.clear();
    AFailedNote = -1;
    if (!Edit_RangePrecondition(ABasicIndexRange)) return false;
    for (int32_t I = ABasicIndexRange.StartIndex; I <= ABasicIndexRange.GetEndIndex(); ++I) {
        if (!Basic_IsNote(I)) continue;
        const auto *ANote = dynamic_cast<const TNbx4SymbolNote *>(Basic_GetSymbol(I));
        if (!ANote) continue;
        const float AFactor = bHalve ? 0.5f : 2.0f;
        TNbx4Duration ANew = sdNone;
        TrecNbx4ABCTextReplaceItem AItem;
        if (!DurationOfLength(DurationToDV(ANote->Duration()) * AFactor, ANew) || !CanChangeNote_SetDuration(I, ANew, AItem)) {
            AItems.clear();
            AFailedNote = I;
            return false;
        }
        ABC_TextReplaceItems_Add(AItems, AItem);
    }
    return !AItems.empty();
}
