// Lines: the lookups of a line's basic symbols and of the line of a basic index.

#include "Nbx4.SimpleBuffer.h"

TRkRange TNbx4SimpleBuffer::Line_GetBasicIndexRange(int32_t ALineIndex) const
{
    return Line_CheckIndex(ALineIndex) ? LineInfoArray[ALineIndex].BasicIndexRange : TRkRange::Invalid();
}

int32_t TNbx4SimpleBuffer::Line_GetFirstBasicIndex(int32_t ALineIndex) const
{
    const TRkRange R = Line_GetBasicIndexRange(ALineIndex);
    return R.IsInvalidOrEmpty() ? -1 : R.StartIndex;
}

int32_t TNbx4SimpleBuffer::Line_GetLastBasicIndex(int32_t ALineIndex) const
{
    const TRkRange R = Line_GetBasicIndexRange(ALineIndex);
    return R.IsInvalidOrEmpty() ? -1 : R.GetEndIndex();
}

// The last line that starts at or before the index (lines run in basic order); -1 without lines.
int32_t TNbx4SimpleBuffer::GetLineIndexFromBasicIndex(int32_t ABasicIndex) const
{
    if (!Basic_CheckIndex(ABasicIndex)) return -1;
    for (int32_t i = 1; i < Line_GetCount(); ++i)
        if (LineInfoArray[i].BasicIndexRange.StartIndex > ABasicIndex) return i - 1;
    return Line_GetCount() - 1;
}
