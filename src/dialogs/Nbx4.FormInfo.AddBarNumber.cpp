// The bar-number dialog's execute function, run by its stand-in until the form exists.

#include "Nbx4.FormInfo.AddBarNumber.h"

namespace {

std::function<bool(TrecNbx4FormInfo_AddBarNumber &)> &Execute()
{
    static std::function<bool(TrecNbx4FormInfo_AddBarNumber &)> AExecute;
    return AExecute;
}

} // namespace

bool ExecuteAddBarNumber(TrecNbx4FormInfo_AddBarNumber &AInfo)
{
    return Execute() && Execute()(AInfo);
}

void SetExecuteAddBarNumber(std::function<bool(TrecNbx4FormInfo_AddBarNumber &)> AExecute)
{
    Execute() = std::move(AExecute);
}
