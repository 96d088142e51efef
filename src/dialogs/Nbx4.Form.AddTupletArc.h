#pragma once
// The tuplet dialog's record and its execute function. The dialog itself (two spins and a preview
// of the selection as a tuplet) is not built yet: until it is, ExecuteAddTupletArc runs the runner
// installed for its record (tests install a stand-in) and answers Cancel without one.

#include "Nbx4.HMI.DialogRunner.h"

#include <QString>

#include <cstdint>

struct TrecNbx4FormInfo_AddTupletArc
{
    int32_t UnderlineCount = 1; // "减时线数量：" 0..4
    int32_t TupletNumber = 3; // "连音数：" 2..32
    QString ABCText; // the voice text of the selection, for the preview

    void SetToDefault() { *this = TrecNbx4FormInfo_AddTupletArc(); }
};

// True on OK, the record holding the chosen count and number.
inline bool ExecuteAddTupletArc(TrecNbx4FormInfo_AddTupletArc &AInfo)
{
    return Nbx4RunDialog(AInfo);
}
