#pragma once
// The current destination graphics of the document options: the graphics that text measuring and
// path building use when they are given none. It is a stack one level deep (DestGraphics_Now and
// DestGraphics_Old of Nbx4Globals().DocOptions); TNbx4CurrGraphicsGuard sets a graphics for a
// scope and puts back exactly what was current before, also when scopes nest.

#include "Nbx4.GDIPlus.Graphics.h"

// Makes the graphics current; the current one becomes the previous one.
void SetCurrGraphics(const IGPGraphics &AGraphics);
// Makes the previous graphics current again.
void RestoreCurrGraphics();
const IGPGraphics &GetCurrGraphics();
// Prepares the graphics for drawing in millimetres at page scale 1 (anti-aliased shapes and text,
// world transform reset), then makes it current.
void SetCurrGraphics_PageUnitMM(const IGPGraphics &AGraphics);

class TNbx4CurrGraphicsGuard
{
public:
    explicit TNbx4CurrGraphicsGuard(const IGPGraphics &AGraphics, bool bPageUnitMM = false);
    ~TNbx4CurrGraphicsGuard();
    TNbx4CurrGraphicsGuard(const TNbx4CurrGraphicsGuard &) = delete;
    TNbx4CurrGraphicsGuard &operator=(const TNbx4CurrGraphicsGuard &) = delete;

private:
    IGPGraphics FSavedNow;
    IGPGraphics FSavedOld;
};
