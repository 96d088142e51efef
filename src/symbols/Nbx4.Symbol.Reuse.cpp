#include "Nbx4.Symbol.Reuse.h"

#include "Nbx4.Symbol.BuildInputs.h"

namespace {

TrecNbx4BuildInputs &LastEnvironment()
{
    static TrecNbx4BuildInputs Last;
    return Last;
}

} // namespace

void TNbx4SymbolReuse::CheckEnvironment()
{
    TrecNbx4BuildInputs Now = TrecNbx4BuildInputs::Current();
    if (Now == LastEnvironment()) return;
    LastEnvironment() = std::move(Now);
    Clear();
}

TNbx4SymbolReuseScope::TNbx4SymbolReuseScope()
{
    // A build inside a build sees the inputs of the outer one.
    if (TNbx4SymbolReuse::FDepth++ == 0 && TNbx4SymbolReuse::FAllowed) TNbx4SymbolReuse::CheckEnvironment();
}
