/*
 * Creates the graphics layer on first request; its members are defined here, where the music font
 * type is complete for deletion.
 */
#include "Nbx4.Basic.GfxGlobals.h"

#include "Nbx4.Basic.MusicFont.h"

TNbx4GfxGlobals::TNbx4GfxGlobals() = default;
TNbx4GfxGlobals::~TNbx4GfxGlobals() = default;

TNbx4GfxGlobals &Nbx4GfxGlobals()
{
    TNbx4Globals &G = Nbx4Globals();
    if (!G.Gfx) {
        G.Gfx = std::unique_ptr<TNbx4GfxGlobals, void (*)(TNbx4GfxGlobals *)>(
            new TNbx4GfxGlobals(), [](TNbx4GfxGlobals *AGfx) { delete AGfx; });
    }
    return *G.Gfx;
}
