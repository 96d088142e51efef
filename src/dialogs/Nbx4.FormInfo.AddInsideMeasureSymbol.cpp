// The execute function of the dialog of marks across a measure, run by its stand-in until the
// form exists.

#include "Nbx4.FormInfo.AddInsideMeasureSymbol.h"

namespace {

std::function<bool(TrecNbx4FormInfo_AddInsideMeasureSymbol &)> &Execute()
{
    static std::function<bool(TrecNbx4FormInfo_AddInsideMeasureSymbol &)> AExecute;
    return AExecute;
}

} // namespace

bool ExecuteAddInsideMeasureSymbol(TrecNbx4FormInfo_AddInsideMeasureSymbol &AInfo)
{
    return Execute() && Execute()(AInfo);
}

void SetExecuteAddInsideMeasureSymbol(std::function<bool(TrecNbx4FormInfo_AddInsideMeasureSymbol &)> AExecute)
{
    Execute() = std::move(AExecute);
}
