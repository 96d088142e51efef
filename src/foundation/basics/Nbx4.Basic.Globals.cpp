/*
 * Owns the program-wide object in a function-local static and publishes its address in
 * GNbx4GlobalsPtr, which the inline accessor tests before it calls Nbx4Globals_Create. The object
 * also keeps the two pattern catalogues and the pointer to the selected one.
 */
#include "Nbx4.Basic.Globals.h"

#include "Nbx4.DVGroup.h"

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

const TNbx4DVGroupItems &TNbx4Globals::DVGroupItems()
{
    if (!FDVGroupItems) DVGroupItems_Select(AppOptions.General.KeyDefine.bUseOldToggleDVGroupOrder);
    return *FDVGroupItems;
}

void TNbx4Globals::DVGroupItems_Select(bool bOldToggleOrder)
{
    // FDVGroupItems only borrows from this slot; a filled slot is not replaced, so switching
    // orders leaves earlier references valid.
    std::unique_ptr<TNbx4DVGroupItems> &Catalogue = FDVGroupCatalogues[bOldToggleOrder ? 1 : 0];
    if (!Catalogue) Catalogue = std::make_unique<TNbx4DVGroupItems>(false, bOldToggleOrder);
    FDVGroupItems = Catalogue.get();
}

TNbx4Globals *GNbx4GlobalsPtr = nullptr;

TNbx4Globals &Nbx4Globals_Create()
{
    auto &Holder = GlobalsHolder();
    if (!Holder) Holder = std::make_unique<TNbx4Globals>();
    GNbx4GlobalsPtr = Holder.get();
    return *Holder;
}

void Nbx4Globals_Reset()
{
    GNbx4GlobalsPtr = nullptr;
    // The new object is complete before the assignment destroys the old one; references taken from
    // the old one dangle afterwards.
    GlobalsHolder() = std::make_unique<TNbx4Globals>();
    GNbx4GlobalsPtr = GlobalsHolder().get();
}
