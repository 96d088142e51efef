// Measures: the duration values of the notes, the cut of the melody into measures, and the lookups
// of a measure's basic symbols.

#include "Nbx4.SimpleBuffer.h"

// Gives every note its duration value in quarter notes, tuplets included; other symbols keep 0.
// Nothing is computed yet: every symbol keeps DV 0.
void TNbx4SimpleBuffer::Basic_GetDV() { }

// Cuts the melody into measures (closed by barlines and Returns) with their meters and DV sums, and
// marks the beat position of every symbol. Nothing is cut yet: the score has no measures.
void TNbx4SimpleBuffer::GetMeasureInfoArray() { }

TRkRange TNbx4SimpleBuffer::Measure_GetBasicIndexRange(int32_t AIndex) const
{
    return Measure_CheckIndex(AIndex) ? MeasureInfoArray[AIndex].BasicIndexRange : TRkRange::Invalid();
}

int32_t TNbx4SimpleBuffer::Measure_GetFirstBasicIndex(int32_t AIndex) const
{
    return Measure_CheckIndex(AIndex) ? MeasureInfoArray[AIndex].BasicIndexRange.StartIndex : -1;
}

int32_t TNbx4SimpleBuffer::Measure_GetLastBasicIndex(int32_t AIndex) const
{
    return Measure_CheckIndex(AIndex) ? MeasureInfoArray[AIndex].BasicIndexRange.GetEndIndex() : -1;
}

// Returns between measures belong to none.
int32_t TNbx4SimpleBuffer::GetMeasureIndexFromBasicIndex(int32_t ABasicIndex) const
{
    if (!Basic_CheckIndex(ABasicIndex)) return -1;
    for (int32_t i = 0; i < Measure_GetCount(); ++i) {
        const TRkRange &R = MeasureInfoArray[i].BasicIndexRange;
        if (!R.IsInvalidOrEmpty() && R.Include(ABasicIndex)) return i;
    }
    return -1;
}
