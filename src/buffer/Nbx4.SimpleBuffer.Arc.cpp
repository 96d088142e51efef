// Arcs, ties and tuplets of the melody.

#include "Nbx4.SimpleBuffer.h"

#include <algorithm>

// Collects the slurs, ties and tuplets written on the notes into ArcInfoArray. None are collected
// yet.
void TNbx4SimpleBuffer::GetArcInfoArray() { }

// Marks on every basic symbol whether an arc starts, ends or passes there. Nothing to mark while no
// arc is collected.
void TNbx4SimpleBuffer::GetCalcInfo_Arc() { }

std::vector<int32_t> TNbx4SimpleBuffer::ArcInfoArray_GetArcArray_StartsFrom(int32_t ABasicIndex) const
{
    std::vector<int32_t> R;
    if (ABasicIndex < 0) return R;
    for (int32_t i = 0; i < int32_t(ArcInfoArray.size()); ++i)
        if (ArcInfoArray[i].BasicIndexRange.StartIndex == ABasicIndex) R.push_back(i);
    std::stable_sort(R.begin(), R.end(), [this](int32_t A, int32_t B) {
        return ArcInfoArray[A].BasicIndexRange.GetEndIndex() < ArcInfoArray[B].BasicIndexRange.GetEndIndex();
    });
    return R;
}
