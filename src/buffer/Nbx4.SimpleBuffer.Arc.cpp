// Arcs, ties and tuplets of the melody: pairing the arc starts and ends written on the notes, the
// depth of arcs that share an end symbol, their written options (tuplet number and span, vertical
// offset, arrow), whether each is a tie, the arc passage of every basic symbol, and the lookups of
// arcs by basic index.

#include "Nbx4.SimpleBuffer.h"

#include <algorithm>

// ---- Arc info -------------------------------------------------------------------------------------

void TNbx4SimpleBuffer::GetArcInfoArray()
{
    GetArcRangeArrayFromNoteABCAttachmentsInfo();
    ArcInfoArray_GetBasicIndexRange();
    ArcInfoArray_GetArcDepth();
    ArcInfoArray_GetTupletNumberAndVertOffsetCoef();
    ArcInfoArray_GetbTie();
}

// Pairs like brackets: going through the symbols in order, each arc end takes the nearest earlier
// start still open; a symbol's own starts open only after its ends were paired, so every arc ends
// after the symbol it starts at. Starts and ends without a partner are dropped. The ranges come out
// by last index ascending, those with the same last index innermost first.
void TNbx4SimpleBuffer::GetArcRangeArrayFromNoteABCAttachmentsInfo()
{
    ArcRangeArray.clear();
    std::vector<int32_t> OpenStarts; // one entry per open start, the nearest last
    for (int32_t i = 0; i < Basic_GetCount(); ++i) {
        const TrecNbx4ABCArcsInfo &Info = BasicBuffer[i]->ABCAttachmentsInfo.ArcInfo;
        for (int32_t k = 0; k < Info.ArcEndings && !OpenStarts.empty(); ++k) {
            ArcRangeArray.push_back(TRkRange::Create2(OpenStarts.back(), i));
            OpenStarts.pop_back();
        }
        OpenStarts.insert(OpenStarts.end(), Info.ArcStartings.size(), i);
    }
}

void TNbx4SimpleBuffer::ArcInfoArray_GetBasicIndexRange()
{
    ArcInfoArray.clear();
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

// The innermost (shortest) of the arcs starting at one symbol gets depth 0.
void TNbx4SimpleBuffer::ArcInfoArray_GetArcDepth_Start(std::vector<TrecNbx4ArcInfoItem> &AArray)
{
    ArcInfoArray_Sort_AccordingStartIndex(AArray);
    for (std::size_t i = 0; i < AArray.size(); ++i)
        AArray[i].Depth_Start
            = i > 0 && FirstOf(AArray[i]) == FirstOf(AArray[i - 1]) ? AArray[i - 1].Depth_Start + 1 : 0;
}

// The innermost (latest starting) of the arcs ending at one symbol gets depth 0. Leaves the array in
// the order of ArcRangeArray.
void TNbx4SimpleBuffer::ArcInfoArray_GetArcDepth_End(std::vector<TrecNbx4ArcInfoItem> &AArray)
{
    ArcInfoArray_Sort_AccordingEndIndex(AArray);
    for (std::size_t i = 0; i < AArray.size(); ++i)
        AArray[i].Depth_End = i > 0 && LastOf(AArray[i]) == LastOf(AArray[i - 1]) ? AArray[i - 1].Depth_End + 1 : 0;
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

// A tie joins at most two notes of the same sound, or two single notes within a measure where the
// first one's sharp or flat carries on to the second. Measures are cut only after the arcs, so
// "within a measure" is read here from the symbols: no barline and no Return between the two.
void TNbx4SimpleBuffer::ArcInfoArray_GetbTie()
{
    for (TrecNbx4ArcInfoItem &Item : ArcInfoArray) {
        const TRkRange &R = Item.BasicIndexRange;
        Item.bTie = false;
        if (!Basic_CheckIndex(R) || GetNoteCount(R) > 2) continue;
        const int32_t First = R.StartIndex;
        const int32_t Last = R.GetEndIndex();
        if (PitchesIsEqual(First, Last)) {
            Item.bTie = true;
            continue;
        }
        bool bWithinMeasure = true;
        for (int32_t i = First + 1; i < Last && bWithinMeasure; ++i)
            bWithinMeasure = !Basic_IsBarline(i) && !Basic_IsReturn(i);
        Item.bTie = bWithinMeasure && PitchIsSame_AccidentalWithinMeasure(First, Last);
    }
}

void TNbx4SimpleBuffer::GetCalcInfo_Arc()
{
    for (const std::unique_ptr<TNbx4Symbol> &S : BasicBuffer) S->CalcInfo.Arc.SetToDefault();
    for (const TrecNbx4ArcInfoItem &Item : ArcInfoArray) {
        const TRkRange &R = Item.BasicIndexRange;
        if (!Basic_CheckIndex(R)) continue;
        for (int32_t i = R.StartIndex; i <= R.GetEndIndex(); ++i) {
            TNbx4ArcPassTypes &Types = BasicBuffer[i]->CalcInfo.Arc.PassTypes;
            if (i == R.StartIndex)
                Types.Add(aptStart);
            else if (i == R.GetEndIndex())
                Types.Add(aptEnd);
            else
                Types.Add(aptPass);
        }
    }
}

// ---- Sorting ----------------------------------------------------------------------------------------

void TNbx4SimpleBuffer::ArcInfoArray_Sort_AccordingStartIndex(std::vector<TrecNbx4ArcInfoItem> &AArray)
{
    std::stable_sort(AArray.begin(), AArray.end(), [](const TrecNbx4ArcInfoItem &A, const TrecNbx4ArcInfoItem &B) {
        if (FirstOf(A) != FirstOf(B)) return FirstOf(A) < FirstOf(B);
        return LastOf(A) < LastOf(B);
    });
}

void TNbx4SimpleBuffer::ArcInfoArray_Sort_AccordingEndIndex(std::vector<TrecNbx4ArcInfoItem> &AArray)
{
    std::stable_sort(AArray.begin(), AArray.end(), [](const TrecNbx4ArcInfoItem &A, const TrecNbx4ArcInfoItem &B) {
        if (LastOf(A) != LastOf(B)) return LastOf(A) < LastOf(B);
        return FirstOf(A) > FirstOf(B);
    });
}

// ---- Lookups ----------------------------------------------------------------------------------------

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
