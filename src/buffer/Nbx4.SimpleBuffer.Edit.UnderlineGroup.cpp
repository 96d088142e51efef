// Beaming the selected measures by a grouping of eighths (the 5/8 and 7/8 patterns of the grouping
// dialog, or all eighths, quarters, ...): each note's place in its measure is counted in eighths,
// and a note with underlines that reaches the end of a group ends its beam there; the others are
// joined to the next note. The grouping repeats until the measure is full.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.Symbol.Note.h"

#include <algorithm>

namespace {
constexpr float cEighthEps = 0.001f;
} // namespace

bool TNbx4SimpleBuffer::CanSetUnderlineGroup_Selection(const std::vector<int32_t> &AUnderlineGroup,
    TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    if (AUnderlineGroup.empty()
        || std::any_of(AUnderlineGroup.begin(), AUnderlineGroup.end(), [](int32_t G) { return G < 1; }))
        return false;
    TRkRange Range;
    if (!Edit_SelectionPrecondition(true, Range)) return false;
    const int32_t FirstMeasure = GetMeasureIndexFromBasicIndex(Range.StartIndex);
    const int32_t LastMeasure = GetMeasureIndexFromBasicIndex(Range.GetEndIndex());
    if (!Measure_CheckIndex(FirstMeasure) || !Measure_CheckIndex(LastMeasure)) return false;
    for (int32_t M = FirstMeasure; M <= LastMeasure; ++M) {
        const TRkRange Measure = Measure_GetBasicIndexRange(M);
        if (Measure.IsInvalidOrEmpty()) continue;
        size_t Group = 0;
        float GroupEnd = 0.0f; // in eighths from the measure's start
        for (int32_t I = Measure.StartIndex; I <= Measure.GetEndIndex(); ++I) {
            if (!Basic_IsNote(I)) continue;
            const TNbx4Symbol *S = Basic_GetSymbol(I);
            const float Start = Basic_GetDVSumWithinMeasure_Before(I) * 2.0f;
            const float End = Start + S->GetDV() * 2.0f;
            while (GroupEnd <= Start + cEighthEps) {
                GroupEnd += float(AUnderlineGroup[Group % AUnderlineGroup.size()]);
                ++Group;
            }
            const auto *Note = dynamic_cast<const TNbx4SymbolNote *>(S);
            if (!Note || !Note->WithUnderline()) continue;
            const bool bEndsGroup = End >= GroupEnd - cEighthEps;
            TrecNbx4ABCTextReplaceItem Item;
            if (CanSetUnderlineConnectType(I, bEndsGroup ? ulctAlwaysUnconnect : ulctAlwaysConnect, Item))
                ABC_TextReplaceItems_Add(AItems, Item);
        }
    }
    if (AItems.empty()) return false;
    NewSelection = Selection_Get();
    return true;
}
