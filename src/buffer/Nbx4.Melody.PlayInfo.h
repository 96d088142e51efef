#pragma once
// The play settings of the score: one record for the whole program, so that the choices of the
// play window survive closing it and every rebuild of the score.

#include <QPoint>

#include <cstdint>

struct TrecNbx4Melody_PlayInfo
{
    int32_t PartIndexOfSolo = -1; // the only part to play; -1 for all
    QPoint WindowPos_LeftTop {-1, -1}; // where the play window last stood

    // The window position keeps its value.
    void SetToDefault() { PartIndexOfSolo = -1; }
};

inline TrecNbx4Melody_PlayInfo &Melody_PlayInfo()
{
    static TrecNbx4Melody_PlayInfo AInfo;
    return AInfo;
}
