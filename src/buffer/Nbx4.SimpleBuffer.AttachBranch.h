#pragma once
// Layout stage "temporary voices" of the score buffer, once the main voice is placed: every temporary
// voice with auto-align on takes the main voice's spacing under it and moves its origin to where its
// first note belongs; one that cannot be aligned keeps its own spacing at horizontal offset 0. The
// stage moves the voices' symbols only: the attachment items keep the offsets their lines give.

#include "Nbx4.ABC.AttachBranch.h"

#include <cstdint>

class TNbx4SimpleBuffer;

void ProcessAutoAlign_AttachBranches(TNbx4SimpleBuffer &B);
// The spacing and origin offset (in the main symbol's digit widths) that align the temporary voice
// of an attach index with the main notes under it, and its built data; False when it is no
// temporary voice, its main symbol's measure has no note, or it has no note itself.
bool GetBranchAlignBranchInfo(const TNbx4SimpleBuffer &B, int32_t AAttachIndex,
    TrecNbx4AttachBranchAutoAlignInfo &AInfo, float &ANewOffsetCoefX, PNbx4AttachBranchData &APBranchData);
