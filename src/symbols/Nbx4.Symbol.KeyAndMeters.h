#pragma once
// A key with its meters as one path, for the key-and-meters elements of texts: the key, then each
// meter, one digit width apart, centred on one line.

#include "Nbx4.Basic.Common.h"
#include "Nbx4.GDIPlus.Path.h"

// The group with its left edge at APt.X and its centre line on APt.Y, then scaled by the
// application's key-and-meter scale. Neither a valid key nor a meter: no path, an empty box.
void SymbolKeyAndMeters_CreatePath(const TrecNbx4KeyAndMeters &AValue, const TGPPointF &APt, bool bOnlyCalc,
    TGPRectF &ABounds, TGPGraphicsPath &APath);
