#pragma once
// The beam-grouping record: the eighth-note count of each beam group of a measure, from one of
// fourteen patterns. The grouping dialog is run through the dialog runner until its form is built.

#include "Nbx4.HMI.DialogRunner.h"

#include <cstdint>
#include <vector>

// The pattern of a radio-group entry (0 .. 13); empty for any other index.
std::vector<int32_t> GetUnderlineGroupPattern(int32_t AIndex);
// The entry of a pattern: two or three counts match a row exactly, four or more all 1, 2, 3 or 4
// give 0, 1, 2 or 3; anything else 255.
int32_t FindUnderlineGroupPattern(const std::vector<int32_t> &AUnderlineGroup);

struct TrecNbx4FormInfo_SetUnderlineGroup
{
    std::vector<int32_t> AUnderlineGroup = GetUnderlineGroupPattern(0);

    void SetToDefault() { AUnderlineGroup = GetUnderlineGroupPattern(0); }
};

inline bool ExecuteSetUnderlineGroup(TrecNbx4FormInfo_SetUnderlineGroup &AInfo)
{
    return Nbx4RunDialog(AInfo);
}
