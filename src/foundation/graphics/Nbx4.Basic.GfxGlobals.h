#pragma once
// The graphics-layer part of the program-wide object (Nbx4Globals().Gfx): the program-wide objects
// that need Qt Gui. It is created on first use and goes with the program-wide object, so that
// Nbx4Globals_Reset() gives tests a fresh one too. GUI thread only.

#include "Nbx4.Basic.Globals.h"

#include <memory>

class TNbx4MusicFont;

struct TNbx4GfxGlobals
{
    // The one music font, created on first use by Nbx4MusicFont() (Nbx4.Basic.MusicFont.h).
    std::unique_ptr<TNbx4MusicFont> MusicFont;

    TNbx4GfxGlobals();
    ~TNbx4GfxGlobals();
    TNbx4GfxGlobals(const TNbx4GfxGlobals &) = delete;
    TNbx4GfxGlobals &operator=(const TNbx4GfxGlobals &) = delete;
};

// The graphics-layer part of the current program-wide object, created on first use.
TNbx4GfxGlobals &Nbx4GfxGlobals();
