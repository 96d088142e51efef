#pragma once
// How bar numbers are put on a run of lines at once: which measures get one (the mode) and how
// each looks (the style). The bar-number dialog fills both; the score buffer's
// CanAddBarNumber_FromBasicIndexRange writes them.

#include <cstdint>

struct TrecNbx4BarNumberMode
{
    // A number on the first measure of every line; otherwise on every EveryCount-th measure.
    bool bEveryLine = true;
    // The measures whose number is a multiple of EveryCount get one (1: every measure).
    int32_t EveryCount = 1;
    // The number of the score's first measure (0 for a score that opens with a pickup measure).
    int32_t Start = 1;

    void SetToDefault() { *this = TrecNbx4BarNumberMode(); }
};

struct TrecNbx4BarNumberStyle
{
    // The vertical offset from the symbol, in digit heights (negative: above).
    float PosYCoef = -2.0f;
    // The scale of the number, both ways.
    float ScaleXY = 1.0f;
    // The number takes room above the line, so that the line is moved down for it.
    bool bOcupy = false;
    // The frame drawn around the number, by the bar-number element's frame types.
    int32_t FrameType = 1;
    // At least this many digits, with leading zeros.
    int32_t DigitCount = 2;

    void SetToDefault() { *this = TrecNbx4BarNumberStyle(); }
};
