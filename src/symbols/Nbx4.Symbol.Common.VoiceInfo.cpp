#include "Nbx4.Symbol.Common.VoiceInfo.h"

void TrecNbx4ABCArcsInfo::SetToDefault()
{
    ArcStartings.clear();
    ArcEndings = 0;
}

// The reader numbers the starts of a note from the one written last (depth 0) back to the first, so
// the start of a depth is looked for at its place from the end first: a note with many starts then
// costs no search per arc.
bool TrecNbx4ABCArcsInfo::GetArcABCInfoFromDepth(int32_t AArcDepth, TrecNbx4ArcABCInfo &AArcABCInfo) const
{
    const int64_t At = int64_t(ArcStartings.size()) - 1 - AArcDepth;
    if (At >= 0 && At < int64_t(ArcStartings.size()) && ArcStartings[size_t(At)].Depth == AArcDepth) {
        AArcABCInfo = ArcStartings[size_t(At)].ABCInfo;
        return true;
    }
    for (const TrecNbx4ABCArcStartingsInfoItem &Item : ArcStartings) {
        if (Item.Depth != AArcDepth) continue;
        AArcABCInfo = Item.ABCInfo;
        return true;
    }
    AArcABCInfo.SetToDefault();
    return false;
}

void TrecNbx4ABCAttachmentsInfoWithinSectionVoice::SetToDefault()
{
    ArcInfo.SetToDefault();
    FangZiInfo.SetToDefault();
    Articulations.clear();
}

TNbx4ArticulationArray TrecNbx4ABCAttachmentsInfoWithinSectionVoice::GetArticulationArray() const
{
    TNbx4ArticulationArray Result;
    Result.reserve(Articulations.size());
    for (const TrecNbx4ArticulationInfoItem &Item : Articulations) Result.push_back(Item.Articulation);
    return Result;
}
