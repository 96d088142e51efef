#pragma once
// What the play window shows of the score being played: the song information that
// TNbx4SimpleBuffer::GetSongInfo fills in (Nbx4.SimpleBuffer.Query.cpp).

#include "Nbx4.Basic.Common.h"

#include <cstdint>

struct TrecNbx4SongInfo
{
    int32_t SystemLineCount = 0;
    int32_t MaxPartCount = 0;
    int32_t MinPartCount = 0;
    int32_t NoteCount = 0;
    int32_t MeasureCount = 0;
    int32_t SystemMeasureCount = 0;
    TrecNbx4Meter InitMeter;
    int32_t InitTempo = 0;
    int32_t InitKey = 0; // semitones from C
    float TotalTime = 0.0f; // seconds

    void Clear() { *this = TrecNbx4SongInfo(); }
};

// The program's one song information record; the last GetSongInfo wrote it.
TrecNbx4SongInfo &Nbx4SongInfo();
