#include "Nbx4.Form.AddGuZhengHuaZhiSymbol.h"

#include "Nbx4.HMI.DialogRunner.h"

bool ExecuteAddGuZhengHuaZhiSymbol(TrecNbx4FormInfo_AddGuZhengHuaZhiSymbol &AInfo)
{
    return Nbx4RunDialog(AInfo);
}
