#pragma once
// The GDI+ graphics path over QPainterPath, a value type: copies are cheap (implicit sharing) and
// independent, so "a clone the caller owns" is a copy, and GDI+'s nil path is the empty path.
//
// GDI+ semantics kept here:
// - Figures: lines, arcs and Béziers extend the current figure (joined to it by a straight line)
//   until StartFigure or CloseFigure begins a new one; rectangles, ellipses, polygons and strings
//   are closed figures of their own. A new figure never joins the previous one.
// - Arc angles are in degrees, measured clockwise on a Y-down page from the X axis to the point
//   of the ellipse in that direction (Qt measures counter-clockwise, in ellipse parameters).
// - Rectangles and ellipses run clockwise, ellipses starting at their rightmost point, as in GDI+;
//   a rectangle or ellipse without width or height adds nothing.
// - Fill mode alternate (even-odd) unless set to winding.

#include "Nbx4.GDIPlus.FontFamily.h"
#include "Nbx4.GDIPlus.Matrix.h"
#include "Nbx4.GDIPlus.Pen.h"
#include "Nbx4.GDIPlus.StringFormat.h"

#include <QPainterPath>

#include <vector>

enum TGPFillMode : uint8_t
{
    FillModeAlternate,
    FillModeWinding
};

class TGPGraphicsPath
{
public:
    explicit TGPGraphicsPath(TGPFillMode AFillMode = FillModeAlternate);
    explicit TGPGraphicsPath(const QPainterPath &APath);

    const QPainterPath &ToQPainterPath() const { return FPath; }
    TGPGraphicsPath Clone() const { return *this; }

    // State
    TGPFillMode GetFillMode() const;
    void SetFillMode(TGPFillMode AFillMode);
    // Number of stored points (Qt elements: a Bézier segment counts three, a closed figure one more).
    int32_t GetPointCount() const { return IsEmpty() ? 0 : int32_t(FPath.elementCount()); }
    // No figure (Qt may hold a lone start point in a path without figures).
    bool IsEmpty() const { return FPath.isEmpty(); }
    TGPPointF GetLastPoint() const;
    void Reset();

    // Figures
    void StartFigure() { FbNewFigure = true; }
    void CloseFigure();
    void CloseAllFigures();

    // Open shapes, joined to the current figure
    void AddLine(const TGPPointF &APt1, const TGPPointF &APt2);
    void AddLine(float AX1, float AY1, float AX2, float AY2) { AddLine(TGPPointF {AX1, AY1}, TGPPointF {AX2, AY2}); }
    void AddLines(const std::vector<TGPPointF> &APoints);
    void AddArc(const TGPRectF &ARect, float AStartAngle, float ASweepAngle);
    void AddBezier(const TGPPointF &APt1, const TGPPointF &APt2, const TGPPointF &APt3, const TGPPointF &APt4);
    // 1 + 3n points: a start point, then two control points and an end point per segment.
    void AddBeziers(const std::vector<TGPPointF> &APoints);

    // Closed figures
    void AddRectangle(const TGPRectF &ARect);
    void AddEllipse(const TGPRectF &ARect);
    void AddPolygon(const std::vector<TGPPointF> &APoints);
    // The outline of a text laid out from an origin, or in a layout rectangle (see
    // Nbx4.GDIPlus.TextLayout.h); AEmSize is in world units. A null format is GDI+'s default one.
    void AddString(const QString &AText, const TGPFontFamily &AFamily, TGPFontStyle AStyle, float AEmSize,
        const TGPPointF &AOrigin, const TGPStringFormat *AFormat);
    void AddString(const QString &AText, const TGPFontFamily &AFamily, TGPFontStyle AStyle, float AEmSize,
        const TGPRectF &ALayoutRect, const TGPStringFormat *AFormat);

    // Another path; with AConnect its first figure joins the current figure when that is open.
    void AddPath(const TGPGraphicsPath &APath, bool AConnect);

    // Operations
    // The order of all points reversed (figures in reverse order, each run backwards).
    void Reverse();
    void Transform(const TGPMatrix &AMatrix);
    // Replaces the path by the outline of its stroke with the pen (after the matrix, when given).
    // The outline is merged into one shape without self-overlaps, so that alternate and winding
    // filling agree. A hair pen has no width in world units: the path is left as it is.
    void Widen(const TGPPen &APen, const TGPMatrix *AMatrix = nullptr);
    // Bounds of the path (after the matrix; of its stroke outline with the pen); all zero when empty.
    TGPRectF GetBounds(const TGPMatrix *AMatrix = nullptr, const TGPPen *APen = nullptr) const;
    // The point lies inside the path under its fill mode.
    bool IsVisible(const TGPPointF &APt) const { return FPath.contains(GPPointF_ToQPointF(APt)); }

private:
    void MoveOrLineTo(const QPointF &APt);

    QPainterPath FPath;
    bool FbNewFigure = true; // the next open shape begins a new figure
};

// GDI+'s reference name for a path; here a value, and nil is the empty path.
using IGPGraphicsPath = TGPGraphicsPath;
