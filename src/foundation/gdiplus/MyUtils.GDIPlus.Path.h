#pragma once
// Path builders and operations for the score's symbols, all in millimetre world coordinates:
// shapes and frames (bands of a given thickness), text outlines, combining, transforming, widening,
// filling and stroking. New paths use alternate filling. An empty path stands for GDI+'s nil path:
// operations on it do nothing and fills or strokes of it draw nothing.
//
// Frame types of the framed shapes: 0 rectangle; 1, 2, 3 rounded rectangle with a corner radius of
// 0.12, 0.25, 0.5 x the shorter side; 4 ellipse filling the rectangle; 5 circle as high as the
// rectangle, centred in it horizontally. Any other value builds nothing.

#include "Nbx4.GDIPlus.Graphics.h"

#include "MyUtils.GDIPlus.Text.h"

class TRkGDIPlusPath
{
public:
    // ---- Shapes
    static TGPGraphicsPath CreateRect(const TGPRectF &ARect);
    static TGPGraphicsPath CreateEllispe(const TGPRectF &ARect);
    // Four quarter arcs joined by lines; a radius of 0 or less gives the plain rectangle.
    static TGPGraphicsPath CreateRoundedRect(const TGPRectF &ARect, float ARadius);
    // A bar centred on a line from a start point: vertical (X - t/2, Y, t, length), else (X, Y - t/2, length, t).
    static TGPGraphicsPath CreateLineWithThickness(
        const TGPPointF &AStart, float ALength, float AThickness, bool bVert);

    // ---- Bands: the outer outline plus the reversed inner one, so that alternate (and winding)
    // filling fills only the band. The inner size and radius never go below 0: a band thicker than
    // its shape becomes the filled outer shape instead of crossing itself.
    static TGPGraphicsPath CreateRectWithThickness(const TGPRectF &ARect, float AThickness);
    static TGPGraphicsPath CreateEllispeWithThickness(const TGPRectF &ARect, float AThickness);
    static TGPGraphicsPath CreateCircleWithThickness(const TGPPointF &ACenter, float ARadius, float AThickness);
    static TGPGraphicsPath CreateRoundedRectWithThickness(const TGPRectF &ARect, float ARadius, float AThickness);

    // ---- Frames by frame type
    static TGPGraphicsPath CreateRoundedRectWithoutThickness(const TGPRectF &ARect, int32_t AFrameType);
    static TGPGraphicsPath CreateRoundedRectWithThickness(const TGPRectF &ARect, int32_t AFrameType, float AThickness);

    // ---- Text outlines (the cached typographic format)
    // Laid out from the left-top of the box that TRkGDIPlusText::MeasureStringAtPos places on the point.
    static TGPGraphicsPath CreateTextPath(
        TGPGraphics *AGraphics, const IGPFont &AFont, const QString &AText, const TGPPointF &APt, TTextRectPos APos);
    // Laid out from the left-top point in the font's size and style and the given family (the font's own when null).
    static TGPGraphicsPath CreateTextPath_AtLT(
        const IGPFont &AFont, const QString &AText, const TGPPointF &APt, const IGPFontFamily &AFamily = nullptr);
    // Lines wrapped in a layout width (0: no wrapping) and aligned within their measured box; the
    // box is ABounds (at the point). With bOnlyBounds no path is built.
    static TGPGraphicsPath CreateTextPath_MultiLines(TGPGraphics *AGraphics, const IGPFont &AFont, const QString &AText,
        const TGPPointF &APt, float ALayoutWidth, TGPStringAlignment AAlignment, bool bOnlyBounds, TGPRectF &ABounds);

    // ---- Combining
    static bool PathIsEmpty(const TGPGraphicsPath &APath) { return APath.IsEmpty(); }
    // Appends the source (connecting its first figure when asked), then sets the fill mode; an
    // empty source changes nothing.
    static void PathAdd(TGPGraphicsPath &ADest, const TGPGraphicsPath &ASource, bool bAlternate, bool bConnect);
    // Appends the reversed source and closes the destination's current figure (even when the source is empty).
    static void Path_ReverseAndAddAndClose(TGPGraphicsPath &ADest, const TGPGraphicsPath &ASource, bool bConnect);

    // ---- Transforming
    static void PathTranslate(TGPGraphicsPath &APath, float ADx, float ADy);
    static void PathTranslate(TGPGraphicsPath &APath, const TGPPointF &ADelta);
    static void PathTranslate_WithBounds(TGPGraphicsPath &APath, TGPRectF &ABounds, float ADx, float ADy);
    static void PathTranslate_WithBounds(TGPGraphicsPath &APath, TGPRectF &ABounds, const TGPPointF &ADelta);
    static void PathScale(TGPGraphicsPath &APath, float ASx, float ASy);
    static void PathScaleAt(TGPGraphicsPath &APath, const TGPPointF &ACenter, float ASx, float ASy);
    static void PathScaleAt_WithBounds(
        TGPGraphicsPath &APath, TGPRectF &ABounds, const TGPPointF &ACenter, float ASx, float ASy);
    static void PathRotate(TGPGraphicsPath &APath, float ADegrees);
    // Mirror image about the vertical line x = AAxisX.
    static void PathMirrorY(TGPGraphicsPath &APath, float AAxisX);
    // Slant: x' = x - tan(angle) x y, so that points above the origin lean right.
    static void PathItalic(TGPGraphicsPath &APath, float ADegrees);
    static void PathTransform(TGPGraphicsPath &APath, const TGPMatrix *AMatrix);
    // The outline of the stroke with the pen (see TGPGraphicsPath::Widen).
    static void PathWiden(TGPGraphicsPath &APath, const TGPPen &APen);
    // Widened with a dashed pen of that thickness; dash and gap are millimetres.
    static void PathWiden_Dashed(
        TGPGraphics *AGraphics, TGPGraphicsPath &APath, float AThickness, float ASolid, float AGap);
    // Bounds of the rectangle's outline under the matrix; all zero for a rectangle without area.
    static TGPRectF GetNewBoundsAfterTransform(const TGPRectF &ARect, const TGPMatrix *AMatrix);

    // ---- Filling and stroking (nothing without graphics, path, pen or brush)
    static void PathFill(TGPGraphics *AGraphics, const TGPGraphicsPath &APath, const TGPBrush *ABrush);
    static void PathFill(TGPGraphics *AGraphics, const TGPGraphicsPath &APath, TGPColor AColor);
    static void PathFill_Rectangle(TGPGraphics *AGraphics, const TGPRectF &ARect, TGPColor AColor);
    static void PathStroke(TGPGraphics *AGraphics, const TGPGraphicsPath &APath, const TGPPen *APen);
    static void PathStroke_Solid(TGPGraphics *AGraphics, const TGPGraphicsPath &APath, float AWidth, TGPColor AColor);
    // Dash and gap are millimetres along the path, on every device.
    static void PathStroke_Dashed(
        TGPGraphics *AGraphics, const TGPGraphicsPath &APath, float AWidth, TGPColor AColor, float ASolid, float AGap);
    static void PathStroke_Rectangle(TGPGraphics *AGraphics, const TGPRectF &ARect, float AWidth, TGPColor AColor);
};
