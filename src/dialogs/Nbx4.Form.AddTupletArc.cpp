#include "Nbx4.Form.AddTupletArc.h"

namespace {
TNbx4AddTupletArcRunner &Runner()
{
    static TNbx4AddTupletArcRunner ARunner;
    return ARunner;
}
} // namespace

void SetAddTupletArcRunner(TNbx4AddTupletArcRunner ARunner)
{
    Runner() = std::move(ARunner);
}

bool ExecuteAddTupletArc(TrecNbx4FormInfo_AddTupletArc &AInfo)
{
    return Runner() ? Runner()(AInfo) : false;
}
