#include "Nbx4.Basic.Globals.h"

namespace {
std::unique_ptr<TNbx4Globals> &GlobalsHolder()
{
    static std::unique_ptr<TNbx4Globals> Holder;
    return Holder;
}
} // namespace

TNbx4Globals::TNbx4Globals()
{
    DefaultFontInfos.SetToDefault_Init();
    DocFontInfos = DefaultFontInfos;
}
TNbx4Globals::~TNbx4Globals() = default;

TNbx4Globals &Nbx4Globals()
{
    auto &Holder = GlobalsHolder();
    if (!Holder) Holder = std::make_unique<TNbx4Globals>();
    return *Holder;
}

void Nbx4Globals_Reset()
{
    GlobalsHolder() = std::make_unique<TNbx4Globals>();
}
