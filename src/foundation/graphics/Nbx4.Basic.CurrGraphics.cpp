/*
 * Switches the current graphics by shifting two fields of the shared document options, so a plain
 * set can be undone only one level deep. The guard nests to any depth because each instance keeps
 * its own copies of both fields.
 */
#include "Nbx4.Basic.CurrGraphics.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.GraphicsHelpers.h"

namespace {
TrecNbx4DocOptions &Options()
{
    return Nbx4Globals().DocOptions;
}
} // namespace

void SetCurrGraphics(const IGPGraphics &AGraphics)
{
    TrecNbx4DocOptions &O = Options();
    O.DestGraphics_Old = O.DestGraphics_Now;
    O.DestGraphics_Now = AGraphics;
}

void RestoreCurrGraphics()
{
    // The previous entry stays in place, so a second call in a row changes nothing.
    TrecNbx4DocOptions &O = Options();
    O.DestGraphics_Now = O.DestGraphics_Old;
}

const IGPGraphics &GetCurrGraphics()
{
    return Options().DestGraphics_Now;
}

void SetCurrGraphics_PageUnitMM(const IGPGraphics &AGraphics)
{
    if (AGraphics) PrepareGraphics_MM(*AGraphics, 1.0f);
    SetCurrGraphics(AGraphics);
}

TNbx4CurrGraphicsGuard::TNbx4CurrGraphicsGuard(const IGPGraphics &AGraphics, bool bPageUnitMM)
    : FSavedNow(Options().DestGraphics_Now)
    , FSavedOld(Options().DestGraphics_Old)
{
    if (bPageUnitMM)
        SetCurrGraphics_PageUnitMM(AGraphics);
    else
        SetCurrGraphics(AGraphics);
}

TNbx4CurrGraphicsGuard::~TNbx4CurrGraphicsGuard()
{
    TrecNbx4DocOptions &O = Options();
    O.DestGraphics_Now = FSavedNow;
    O.DestGraphics_Old = FSavedOld;
}
