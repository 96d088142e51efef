#pragma once
// Helpers that need a graphics or a matrix: the matrices of the symbol transforms, preparing a
// graphics for drawing in millimetres, and hit tests with a tolerance of a few device pixels.

#include "Nbx4.Basic.Common.h"
#include "Nbx4.GDIPlus.Graphics.h"
#include "Nbx4.GDIPlus.Matrix.h"

// Rotation by the angle, then the scale, then (italic) a shear of X by -0.2, each prepended: a
// point is sheared first, then scaled, then rotated.
TGPMatrix SymbolTransform_GetMatrix(const TrecNbx4SymbolTransform &ATransform);
TGPMatrix SymbolTransform2_GetMatrix(const TrecNbx4SymbolTransform2 &ATransform);

// Anti-aliased shapes and text, page unit millimetre at the page scale, world transform reset.
void PrepareGraphics_MM(TGPGraphics &AGraphics, float APageScale);

// GPRectF_ContainsPt with a tolerance of 2 device pixels of the current graphics (none without one).
bool PtInRect_DeviceTolerance(const TGPRectF &ARect, const TGPPointF &APt);
