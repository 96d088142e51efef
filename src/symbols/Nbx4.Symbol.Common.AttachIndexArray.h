#pragma once
// The attach indexes of one group of a basic symbol (TrecNbx4CalcInfo_AttachmentsInfoItem). Nearly
// every group holds a few (a note's syllables, one per verse; its articulations; the arcs starting
// at it), and every build makes the groups of every symbol anew: up to four are held in place, so
// they cost no allocation, in the room of a std::vector.

#include "MyUtils.SmallArray.h"

#include <cstdint>

using TNbx4AttachIndexArray = TRkSmallArray<int32_t, 4>;
