#pragma once
// Records of the systems family of the score buffer (Nbx4.SimpleBuffer.System.cpp,
// .System.Brace.cpp): where a system's brace stands.

#include "Nbx4.GDIPlus.Types.h"

#include <cstdint>

// A brace's vertical extent on its page and what places it: the part above its first braced part
// (the extra line), the basic symbol it hangs on and its offset from it in digit widths and heights.
struct TrecNbx4BracePosInfo
{
    float Top = 0.0f; // mm
    float Bottom = 0.0f; // mm
    float ExtraLineLength = 0.0f; // mm
    int32_t FirstBasicIndex = -1;
    TGPPointF OffsetCoef;

    void SetToDefault() { *this = TrecNbx4BracePosInfo(); }
    float GetTotalLength() const { return Bottom - Top; }
    float GetLength() const { return GetTotalLength() - ExtraLineLength; }
    float GetExtraLineBottom() const { return Top + ExtraLineLength; }
};
