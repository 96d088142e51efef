// Arcs, ties and tuplets of the melody: pairing the arc starts and ends written on the notes, the
// depth of arcs that share an end symbol, their written options (tuplet number and span, vertical
// offset, arrow), whether each is a tie, the arc passage of every basic symbol, and the lookups of
// arcs by basic index.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.Symbol.BasicView.h"

#include <algorithm>

// ---- Arc info -------------------------------------------------------------------------------------

// ArcRangeArray was paired as the symbols were made (CreateAndAddBasicSymbols).
void TNbx4SimpleBuffer::GetArcInfoArray()
{
    ArcInfoArray_GetBasicIndexRange();
    ArcInfoArray_GetArcDepth();
    ArcInfoArray_GetTupletNumberAndVertOffsetCoef();
    ArcInfoArray_GetbTie();
}

void TNbx4SimpleBuffer::ArcInfoArray_GetBasicIndexRange()
{
    FIndex_ArcsByStart.clear();
    ArcInfoArray.clear();
    ArcInfoArray.reserve(ArcRangeArray.size());
    for (const TRkRange &Range : ArcRangeArray) {
        TrecNbx4ArcInfoItem Item;
        Item.SetToDefault();
        Item.BasicIndexRange = Range;
        ArcInfoArray.push_back(Item);
    }
}

void TNbx4SimpleBuffer::ArcInfoArray_GetArcDepth()
{
    ArcInfoArray_GetArcDepth_Start(ArcInfoArray);
    ArcInfoArray_GetArcDepth_End(ArcInfoArray);
    ArcInfoArray_UpdateStartIndex();
}

void TNbx4SimpleBuffer::ArcInfoArray_GetArcDepth_Start(std::vector<TrecNbx4ArcInfoItem> &AArray)
{
    ArcInfoArray_NumberDepth_Start(AArray);
}

// Leaves the array in the order of ArcRangeArray.
void TNbx4SimpleBuffer::ArcInfoArray_GetArcDepth_End(std::vector<TrecNbx4ArcInfoItem> &AArray)
{
    ArcInfoArray_NumberDepth_End(AArray);
}

// The parser numbers the starts written on a note outward from the note (depth 0 the innermost), as
// the depth step numbers the arcs that start there.
void TNbx4SimpleBuffer::ArcInfoArray_GetTupletNumberAndVertOffsetCoef()
{
    for (TrecNbx4ArcInfoItem &Item : ArcInfoArray) {
        const TNbx4Symbol *Start = Basic_GetSymbol(Item.BasicIndexRange.StartIndex);
        if (Start)
            Start->ABCAttachmentsInfo.ArcInfo.GetArcABCInfoFromDepth(Item.Depth_Start, Item.ABCInfo);
        else
            Item.ABCInfo.SetToDefault();
    }
}

void TNbx4SimpleBuffer::ArcInfoArray_GetbTie()
{
    const TNbx4BasicSymbolView View = Basic_View();
    for (TrecNbx4ArcInfoItem &Item : ArcInfoArray) Item.bTie = View.ArcIsTie(Item.BasicIndexRange);
}

void TNbx4SimpleBuffer::GetCalcInfo_Arc()
{
    Basic_View().GetCalcInfo_Arc(ArcInfoArray);
}

// ---- Sorting ----------------------------------------------------------------------------------------

void TNbx4SimpleBuffer::ArcInfoArray_Sort_AccordingStartIndex(std::vector<TrecNbx4ArcInfoItem> &AArray)
{
    ArcInfoArray_SortByStart(AArray);
}

void TNbx4SimpleBuffer::ArcInfoArray_Sort_AccordingEndIndex(std::vector<TrecNbx4ArcInfoItem> &AArray)
{
    ArcInfoArray_SortByEnd(AArray);
}

namespace {

int32_t FirstOf(const TrecNbx4ArcInfoItem &AItem)
{
    return AItem.BasicIndexRange.StartIndex;
}

int32_t LastOf(const TrecNbx4ArcInfoItem &AItem)
{
    return AItem.BasicIndexRange.GetEndIndex();
}

} // namespace

// ---- Lookups ----------------------------------------------------------------------------------------

// The lyrics, the melody and the rules check ask for the arcs starting at a note once per note: a
// sorted index answers each in logarithmic time instead of a scan over every arc of the score.
void TNbx4SimpleBuffer::ArcInfoArray_UpdateStartIndex()
{
    FIndex_ArcsByStart.resize(ArcInfoArray.size());
    for (int32_t i = 0; i < int32_t(ArcInfoArray.size()); ++i) FIndex_ArcsByStart[size_t(i)] = i;
    std::sort(FIndex_ArcsByStart.begin(), FIndex_ArcsByStart.end(), [this](int32_t A, int32_t B) {
        const TRkRange &RA = ArcInfoArray[size_t(A)].BasicIndexRange;
        const TRkRange &RB = ArcInfoArray[size_t(B)].BasicIndexRange;
        if (RA.StartIndex != RB.StartIndex) return RA.StartIndex < RB.StartIndex;
        if (RA.GetEndIndex() != RB.GetEndIndex()) return RA.GetEndIndex() < RB.GetEndIndex();
        return A < B;
    });
}

// The arcs that start at the index, by last index and then by place in ArcInfoArray; false when the
// index no longer fits the array (arcs added or removed since the build).
bool TNbx4SimpleBuffer::_ArcInfoArray_FindStarts(int32_t ABasicIndex, std::vector<int32_t>::const_iterator &AFirst,
    std::vector<int32_t>::const_iterator &AEnd) const
{
    if (FIndex_ArcsByStart.size() != ArcInfoArray.size()) return false;
    AFirst = std::lower_bound(FIndex_ArcsByStart.begin(), FIndex_ArcsByStart.end(), ABasicIndex,
        [this](int32_t AArc, int32_t AStart) { return ArcInfoArray[size_t(AArc)].BasicIndexRange.StartIndex < AStart; });
    AEnd = AFirst;
    while (AEnd != FIndex_ArcsByStart.end() && ArcInfoArray[size_t(*AEnd)].BasicIndexRange.StartIndex == ABasicIndex)
        ++AEnd;
    return true;
}

// Nested arcs and arcs sharing an end symbol are allowed; crossing ones and a second arc over the
// same two symbols are not.
bool TNbx4SimpleBuffer::ArcInfoArray_CanAddArc(int32_t ABasicIndex1, int32_t ABasicIndex2) const
{
    if (ABasicIndex1 < 0 || ABasicIndex2 < 0 || ABasicIndex1 == ABasicIndex2) return false;
    const TRkRange New = TRkRange::Create2(std::min(ABasicIndex1, ABasicIndex2), std::max(ABasicIndex1, ABasicIndex2));
    for (const TrecNbx4ArcInfoItem &Item : ArcInfoArray) {
        if (Item.BasicIndexRange == New || Item.BasicIndexRange.IsRealIntersect(New)) return false;
    }
    return true;
}

int32_t TNbx4SimpleBuffer::ArcInfoArray_BasicIndexOf(int32_t ABasicIndex1, int32_t ABasicIndex2) const
{
    const TRkRange R = TRkRange::Create2(std::min(ABasicIndex1, ABasicIndex2), std::max(ABasicIndex1, ABasicIndex2));
    std::vector<int32_t>::const_iterator First, End;
    if (_ArcInfoArray_FindStarts(R.StartIndex, First, End)) {
        for (auto It = First; It != End; ++It)
            if (ArcInfoArray[size_t(*It)].BasicIndexRange == R) return *It;
        return -1;
    }
    for (int32_t i = 0; i < int32_t(ArcInfoArray.size()); ++i)
        if (ArcInfoArray[i].BasicIndexRange == R) return i;
    return -1;
}

int32_t TNbx4SimpleBuffer::ArcInfoArray_BasicIndexOf(const TRkRange &ARange) const
{
    return ArcInfoArray_BasicIndexOf(ARange.StartIndex, ARange.GetEndIndex());
}

std::vector<int32_t> TNbx4SimpleBuffer::ArcInfoArray_GetArcsPassBy(int32_t ABasicIndex) const
{
    std::vector<int32_t> R;
    if (!Basic_CheckIndex(ABasicIndex)) return R;
    for (int32_t i = 0; i < int32_t(ArcInfoArray.size()); ++i) {
        const TRkRange &Range = ArcInfoArray[i].BasicIndexRange;
        if (Range.Include(ABasicIndex) && Range.GetEndIndex() != ABasicIndex) R.push_back(i);
    }
    return R;
}

std::vector<int32_t> TNbx4SimpleBuffer::ArcInfoArray_GetArcArray_StartsFrom(int32_t ABasicIndex) const
{
    std::vector<int32_t> R;
    if (ABasicIndex < 0) return R;
    std::vector<int32_t>::const_iterator First, End;
    if (_ArcInfoArray_FindStarts(ABasicIndex, First, End)) return std::vector<int32_t>(First, End);
    for (int32_t i = 0; i < int32_t(ArcInfoArray.size()); ++i)
        if (ArcInfoArray[i].BasicIndexRange.StartIndex == ABasicIndex) R.push_back(i);
    std::stable_sort(
        R.begin(), R.end(), [this](int32_t A, int32_t B) { return LastOf(ArcInfoArray[A]) < LastOf(ArcInfoArray[B]); });
    return R;
}

std::vector<int32_t> TNbx4SimpleBuffer::ArcInfoArray_GetArcArray_EndsFrom(int32_t ABasicIndex) const
{
    std::vector<int32_t> R;
    if (ABasicIndex < 0) return R;
    for (int32_t i = 0; i < int32_t(ArcInfoArray.size()); ++i)
        if (LastOf(ArcInfoArray[i]) == ABasicIndex) R.push_back(i);
    std::stable_sort(R.begin(), R.end(),
        [this](int32_t A, int32_t B) { return FirstOf(ArcInfoArray[A]) < FirstOf(ArcInfoArray[B]); });
    return R;
}

std::vector<int32_t> TNbx4SimpleBuffer::ArcInfoArray_GetArcsWithinBasicIndexRange(
    const TRkRange &ARange, bool bIncludeWrappedArc) const
{
    std::vector<int32_t> R;
    if (!Basic_CheckIndex(ARange)) return R;
    for (int32_t i = 0; i < int32_t(ArcInfoArray.size()); ++i) {
        const TrecNbx4ArcInfoItem &Item = ArcInfoArray[i];
        if (ARange.Include(Item.BasicIndexRange)
            || (bIncludeWrappedArc && Item.bWrap && ARange.IntersectsWith(Item.BasicIndexRange)))
            R.push_back(i);
    }
    return R;
}
