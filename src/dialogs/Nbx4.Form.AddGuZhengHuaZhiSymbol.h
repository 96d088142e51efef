#pragma once
// The zither glissando dialog: the mark played before the beat ("板前花") or on the beat ("正板花").

#include <cstdint>

struct TrecNbx4FormInfo_AddGuZhengHuaZhiSymbol
{
    uint8_t Value = 0; // 0 before the beat, 1 on the beat

    void SetToDefault() { Value = 0; }
};

// True on OK, the record then holding the chosen mark.
bool ExecuteAddGuZhengHuaZhiSymbol(TrecNbx4FormInfo_AddGuZhengHuaZhiSymbol &AInfo);
