#include "Nbx4.Symbol.Common.VoiceInfo.h"

void TrecNbx4ABCArcsInfo::SetToDefault()
{
    ArcStartings.clear();
    ArcEndings = 0;
}

bool TrecNbx4ABCArcsInfo::GetArcABCInfoFromDepth(int32_t AArcDepth, TrecNbx4ArcABCInfo &AArcABCInfo) const
{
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
