#pragma once
// Small geometry helpers on single-precision points and rectangles (millimetres on a page unless a
// caller says otherwise). A tolerance argument is in the unit of the coordinates. Emptiness of a
// rectangle is GDI+'s: no area (see Nbx4.GDIPlus.Types.h).

#include "Nbx4.GDIPlus.Types.h"

#include <algorithm>

// ---- Single values --------------------------------------------------------------------------

void SingleInc(float &AValue, float ADelta);
void SingleMul(float &AValue, float AFactor);

// ---- Digit coefficients (of the normal-style digit of the program's document options) -------

float DigitCoefToWidth(float ACoef);
float DigitCoefToHeight(float ACoef);
TGPPointF DigitCoefToPoint(const TGPPointF &ACoef);

// ---- Rectangles -----------------------------------------------------------------------------

// Moves one vertical edge, keeping the other.
void GPRectF_SetLeft(TGPRectF &ARect, float ALeft);
void GPRectF_SetRight(TGPRectF &ARect, float ARight);
TGPPointF GPRectF_GetCenter(const TGPRectF &ARect);
TGPPointF GPRectF_GetRightBottom(const TGPRectF &ARect);

// False for an empty rectangle; otherwise all four edges count as inside, widened by ATolerance.
bool GPRectF_ContainsPt(const TGPRectF &ARect, const TGPPointF &APt, float ATolerance);
// Both the top-left and the bottom-right corner of AInner are contained.
bool GPRectF_ContainsRect(const TGPRectF &ARect, const TGPRectF &AInner, float ATolerance);
bool GPRectF_SameWith(const TGPRectF &ARect, const TGPRectF &AOther, float ATolerance);

// How far a point lies left or right of the rectangle; 0 when it is between the two edges.
float GPRectF_HorzDistanceToPt(const TGPRectF &ARect, const TGPPointF &APt);
float PointDistance(float AX1, float AY1, float AX2, float AY2);
// 0 when the rectangles intersect; the gap between them when they overlap on one axis; else the
// distance between their nearest corners.
float GPRectF_DistanceToRect(const TGPRectF &ARect, const TGPRectF &AOther);
// How far ARect reaches out of AOuter (the largest of its four overhangs, negative when it lies
// inside); 0 when either is empty.
float GPRectF_GetOutsideDistance(const TGPRectF &ARect, const TGPRectF &AOuter);

TGPRectF GPRectF_FromPoints(const TGPPointF &AP1, const TGPPointF &AP2);
bool GPRectF_IsVert(const TGPRectF &ARect); // narrower than high by more than 0.01
void GPRectF_Offset(TGPRectF &ARect, const TGPPointF &APt);
void GPRectF_OffsetNeg(TGPRectF &ARect, const TGPPointF &APt);

// Grows ATarget to take in ARect: horizontally unless bVertOnly, vertically unless bHorzOnly. An
// empty ARect, or both flags set, changes nothing. An empty target becomes ARect, collapsed onto
// ARect's centre line to a width (bVertOnly) or height (bHorzOnly) of 0.01.
// The merge runs for every attachment of every symbol in each build: the common case (a target with
// area) is inline and works on the axes it keeps only; it gives exactly the edges of GDI+'s union.
inline void GPRectF_Merge(TGPRectF &ATarget, const TGPRectF &ARect, bool bVertOnly, bool bHorzOnly);
void GPRectF_MergeIntoEmpty(TGPRectF &ATarget, const TGPRectF &ARect, bool bVertOnly, bool bHorzOnly);
// GDI+'s union: the hull of both, empty rectangles included.
TGPRectF GPRectF_GetUnion(const TGPRectF &AR1, const TGPRectF &AR2);
void GPRectF_Clear(TGPRectF &ARect);

// ---- Points ---------------------------------------------------------------------------------

TGPPointF GPPointF_Add(const TGPPointF &AP1, const TGPPointF &AP2);
TGPPointF GPPointF_Sum(const TGPPointF &AP1, const TGPPointF &AP2);
void GPPointF_Offset(TGPPointF &APt, const TGPPointF &ADelta);
void GPPointF_OffsetX(TGPPointF &APt, float ADx);
void GPPointF_OffsetY(TGPPointF &APt, float ADy);
void GPPointF_OffsetXY(TGPPointF &APt, float ADx, float ADy);
TGPPointF GPPointF_Scale(const TGPPointF &APt, float AFx, float AFy);
TGPPointF GPPointF_ScaleBySize(const TGPPointF &APt, const TGPSizeF &ASize);
// Both coordinates rounded half to even.
TGPPoint GPPointF_ToPoint(const TGPPointF &APt);

// ---- Inline definitions ---------------------------------------------------------------------

// One axis of the union: the span from the lower start to the higher end.
inline void GPRectF_MergeSpan(float &AStart, float &ALength, float AOtherStart, float AOtherLength)
{
    const float Lo = std::min(AStart, AOtherStart);
    const float Hi = std::max(AStart + ALength, AOtherStart + AOtherLength);
    AStart = Lo;
    ALength = Hi - Lo;
}

inline void GPRectF_Merge(TGPRectF &ATarget, const TGPRectF &ARect, bool bVertOnly, bool bHorzOnly)
{
    if (ARect.IsEmptyArea() || (bVertOnly && bHorzOnly)) return;
    if (ATarget.IsEmptyArea()) {
        GPRectF_MergeIntoEmpty(ATarget, ARect, bVertOnly, bHorzOnly);
        return;
    }
    if (!bVertOnly) GPRectF_MergeSpan(ATarget.X, ATarget.Width, ARect.X, ARect.Width);
    if (!bHorzOnly) GPRectF_MergeSpan(ATarget.Y, ATarget.Height, ARect.Y, ARect.Height);
}
