// Systems: lines played together as the parts of one system.

#include "Nbx4.SimpleBuffer.h"

#include "MyUtils.Math.h"

#include <algorithm>

// Group the lines into systems, fill each system's parts and measures, and give every measure the
// meters of its system. There are no systems yet.
void TNbx4SimpleBuffer::System_GetLineRangeArray() { }
void TNbx4SimpleBuffer::System_GetLineInfoArray() { }
void TNbx4SimpleBuffer::System_GetMeasureInfoArray_Meter() { }

int32_t TNbx4SimpleBuffer::System_GetSystemLineIndexFromLineIndex(int32_t ALineIndex) const
{
    if (ALineIndex < 0) return -1;
    const int32_t N = std::min(int32_t(SystemLineRangeArray.size()), int32_t(SystemLineInfoArray.size()));
    for (int32_t i = 0; i < N; ++i)
        if (!SystemLineRangeArray[i].IsInvalidOrEmpty() && SystemLineRangeArray[i].Include(ALineIndex)) return i;
    return -1;
}

int32_t TNbx4SimpleBuffer::GetPartIndexFromLineIndex(int32_t ALineIndex) const
{
    const int32_t System = System_GetSystemLineIndexFromLineIndex(ALineIndex);
    return System < 0 ? -1 : SystemLineInfoArray[System].GetPartIndex(ALineIndex);
}

int32_t TNbx4SimpleBuffer::GetPartIndexFromBasicIndex(int32_t ABasicIndex) const
{
    return GetPartIndexFromLineIndex(GetLineIndexFromBasicIndex(ABasicIndex));
}

// The beat of the key change is the DV sum of the notes before it on its own line; in every part of
// its system the run from the line start through the note whose running sum reaches that beat lies
// before the change.
void TNbx4SimpleBuffer::System_GetKeyChangeInfo(int32_t AIndexWithKeyChange, TNbx4RangeArray &ALineLeftRanges) const
{
    ALineLeftRanges.clear();
    const int32_t Line = GetLineIndexFromBasicIndex(AIndexWithKeyChange);
    const int32_t System = System_GetSystemLineIndexFromLineIndex(Line);
    if (Line < 0 || System < 0) return;
    float Beat = 0.0f;
    for (int32_t i = Line_GetFirstBasicIndex(Line); i >= 0 && i < AIndexWithKeyChange; ++i)
        if (Basic_IsNote(i)) Beat += BasicBuffer[i]->GetDV();
    for (int32_t PartLine : SystemLineInfoArray[System].NonEmptyLineArray) {
        const TRkRange Range = Line_GetBasicIndexRange(PartLine);
        if (Range.IsInvalidOrEmpty()) continue;
        TRkRange Left = TRkRange::Create(Range.StartIndex, 0);
        float Sum = 0.0f;
        for (int32_t i = Range.StartIndex; i <= Range.GetEndIndex(); ++i) {
            if (!Basic_IsNote(i)) continue;
            Sum += BasicBuffer[i]->GetDV();
            if (Float_IsEqual(Sum, Beat, 0.01f)) {
                Left = TRkRange::Create2(Range.StartIndex, i);
                break;
            }
        }
        ALineLeftRanges.push_back(Left);
    }
}
