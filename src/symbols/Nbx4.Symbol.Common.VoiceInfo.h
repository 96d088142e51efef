#pragma once
// What the voice text writes on a basic symbol besides the symbol itself: the arcs that start and
// end there, the volta text of a barline and the articulations of a note. The score buffer copies
// it from the parse results into every basic symbol (TNbx4Symbol::ABCAttachmentsInfo).

#include "Nbx4.ABC.VoiceNote.h"
#include "Nbx4.Basic.CommonTypes.h"

#include <QString>

#include <cstdint>

struct TrecNbx4ABCArcsInfo
{
    int32_t ArcStartCount_Copy = 0;
    int32_t ArcEndCount_Copy = 0;
    TNbx4ABCArcStartingsInfoItems ArcStartings;
    int32_t ArcEndings = 0; // arcs that end here

    // No arc starts and no arc ends; the two copied counts stay.
    void SetToDefault();
    // The options of the first start of that depth; the default options and False when none has it.
    bool GetArcABCInfoFromDepth(int32_t AArcDepth, TrecNbx4ArcABCInfo &AArcABCInfo) const;
};

struct TrecNbx4ABCFangZiInfo
{
    bool bWithFangZi = false;
    QString FangeZiText; // the volta text as written

    void Initialize(bool AbWithFangZi, const QString &AFangZiText)
    {
        bWithFangZi = AbWithFangZi;
        FangeZiText = AFangZiText;
    }
    void SetToDefault() { Initialize(false, QString()); }
};

struct TrecNbx4ABCAttachmentsInfoWithinSectionVoice
{
    TrecNbx4ABCArcsInfo ArcInfo;
    TrecNbx4ABCFangZiInfo FangZiInfo;
    TNbx4ArticulationInfoItems Articulations;

    void SetToDefault();
    // The kinds of Articulations, in order.
    TNbx4ArticulationArray GetArticulationArray() const;
};
