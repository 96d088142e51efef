#pragma once
// The pitch picker's record: the pitches of a note's grace notes, right grace or chord to choose.
// The picker itself is run through the dialog runner until its form is built.

#include "Nbx4.Basic.Common.h"
#include "Nbx4.Basic.Pitches.h"
#include "Nbx4.HMI.DialogRunner.h"

enum TSelectPitchesMode : uint8_t
{
    spmNormal,
    spmLeftGrace,
    spmRightGrace,
    spmChord
};

struct TrecNbx4FormInfo_SelectPitches
{
    TSelectPitchesMode Mode = spmNormal;
    TrecNbx4Pitch MainPitch;
    TNbx4PitchArray OldPitches;
    TNbx4PitchArray NewPitches;

    void SetToDefault() { *this = TrecNbx4FormInfo_SelectPitches(); }
};

inline bool ExecuteSelectPitches(TrecNbx4FormInfo_SelectPitches &AInfo)
{
    return Nbx4RunDialog(AInfo);
}
