#pragma once
// The play settings of the score: one record for the whole program, so that the choices of the
// play window survive closing it and every rebuild of the score.

#include "MidiFile.h"

#include <QPoint>

#include <cstdint>
#include <vector>

// What is played: the whole score, from the caret to the end, or the selection.
enum TNbx4MelodyPlayRange : uint8_t
{
    mprWhole,
    mprFromCaret,
    mprSelection
};

// The repeat the player takes: basic indexes of the start-repeat barline (-1: from the start),
// of the barline where the first ending begins, and of the end-repeat barlines after the start.
struct TrecNbx4RepeatInfo
{
    int32_t FirstBarline_RepeatStart = -1;
    int32_t FirstFangZiBarline_Start = -1;
    std::vector<int32_t> BarlineArray_RepeatEnd;

    void SetToDefault() { *this = TrecNbx4RepeatInfo(); }
    void SetToInvalid() { SetToDefault(); }
    // A first ending between the start and the first end-repeat barline: only then are jumps made,
    // so a repeat without endings plays once.
    bool IsValid() const
    {
        return FirstFangZiBarline_Start >= 0 && !BarlineArray_RepeatEnd.empty()
            && FirstBarline_RepeatStart < FirstFangZiBarline_Start
            && FirstFangZiBarline_Start < BarlineArray_RepeatEnd.front();
    }
};

struct TrecNbx4Melody_PlayInfo
{
    TMidiBufferInitStatus InitStatus; // only its voices are taken when the score is played
    int32_t PartIndexOfSolo = -1; // the only part to play; -1 for all
    TNbx4MelodyPlayRange PlayRange = mprWhole;
    TrecNbx4RepeatInfo RepeatInfo; // filled each time the score is played
    QPoint WindowPos_LeftTop {0, 0}; // where the play window last stood; (0, 0) before its first closing

    // The window position keeps its value.
    void SetToDefault()
    {
        InitStatus.SetToDefault();
        PartIndexOfSolo = -1;
        PlayRange = mprWhole;
        RepeatInfo.SetToDefault();
    }
};

inline TrecNbx4Melody_PlayInfo &Melody_PlayInfo()
{
    static TrecNbx4Melody_PlayInfo AInfo;
    return AInfo;
}
