/*
 * Builds figures in a QPainterPath, translating GDI+'s figure rules and arc angles into Qt calls.
 * Open shapes go through MoveOrLineTo, which reads FbNewFigure to choose between joining the
 * current figure and starting another; closed shapes and strings set that flag again when they
 * finish. Operations that replace or merge the Qt path save its fill rule beforehand and put it
 * back afterwards, because the path coming out of Qt may carry a different one. Measuring with a
 * pen widens a copy, so the path itself stays unchanged.
 */
#include "Nbx4.GDIPlus.Path.h"

#include "Nbx4.GDIPlus.TextLayout.h"

#include <QPainterPathStroker>

#include <cmath>
#include <numbers>

namespace {

// The ellipse parameter (degrees, clockwise) of the point that lies at a geometric angle from the
// centre. The result stays within a quarter turn of the angle, so sweeps keep their turns.
double ParameterOfAngle(double ADegrees, double ARadiusX, double ARadiusY)
{
    if (ARadiusX == ARadiusY) return ADegrees;
    const double D = ADegrees * std::numbers::pi / 180.0;
    // On an ellipse with radii 2 and 1, the point seen at 45 degrees has the parameter atan2(2,
    // 1), about 63.4 degrees.
    const double T = std::atan2(ARadiusX * std::sin(D), ARadiusY * std::cos(D));
    // atan2 yields only one turn, so the difference is reduced to the nearest equivalent and added
    // to the full angle: 405 degrees on that ellipse gives about 423.4, not 63.4.
    return (D + std::remainder(T - D, 2 * std::numbers::pi)) * 180.0 / std::numbers::pi;
}

} // namespace

TGPGraphicsPath::TGPGraphicsPath(TGPFillMode AFillMode)
{
    SetFillMode(AFillMode);
}

TGPGraphicsPath::TGPGraphicsPath(const QPainterPath &APath)
    : FPath(APath)
{
}

TGPFillMode TGPGraphicsPath::GetFillMode() const
{
    return FPath.fillRule() == Qt::WindingFill ? FillModeWinding : FillModeAlternate;
}

// Qt gives every path it touches a data block, even when the rule does not change; an empty path
// already fills alternately, so the default path costs no allocation (symbols make many).
void TGPGraphicsPath::SetFillMode(TGPFillMode AFillMode)
{
    const Qt::FillRule Rule = AFillMode == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill;
    if (FPath.fillRule() != Rule) FPath.setFillRule(Rule);
}

TGPPointF TGPGraphicsPath::GetLastPoint() const
{
    // A path holding just a start point counts as empty too and gives the origin. After a closed
    // figure the result is that figure's start, since closing leads back to it.
    if (IsEmpty()) return TGPPointF {};
    const QPainterPath::Element E = FPath.elementAt(FPath.elementCount() - 1);
    return TGPPointF {float(E.x), float(E.y)};
}

void TGPGraphicsPath::Reset()
{
    // Clearing the Qt path also drops its fill rule, so the mode is read before and set again
    // after.
    const TGPFillMode Mode = GetFillMode();
    FPath.clear();
    SetFillMode(Mode);
    FbNewFigure = true;
}

void TGPGraphicsPath::CloseFigure()
{
    if (!IsEmpty()) FPath.closeSubpath();
    FbNewFigure = true;
}

// Rebuilds the path element by element, because Qt can close only the last figure of an existing
// path.
void TGPGraphicsPath::CloseAllFigures()
{
    QPainterPath Closed;
    Closed.setFillRule(FPath.fillRule());
    for (int i = 0; i < FPath.elementCount(); ++i) {
        const QPainterPath::Element E = FPath.elementAt(i);
        switch (E.type) {
        case QPainterPath::MoveToElement:
            // A move marks the end of the figure before it, which is closed here; the first move
            // has none before it.
            if (i > 0) Closed.closeSubpath();
            Closed.moveTo(E.x, E.y);
            break;
        case QPainterPath::LineToElement:
            Closed.lineTo(E.x, E.y);
            break;
        case QPainterPath::CurveToElement: {
            // Qt stores a cubic as three consecutive elements: this one holds the first control
            // point, the next two the second control point and the end. The index then skips those
            // two.
            const QPainterPath::Element C2 = FPath.elementAt(i + 1);
            const QPainterPath::Element End = FPath.elementAt(i + 2);
            Closed.cubicTo(E.x, E.y, C2.x, C2.y, End.x, End.y);
            i += 2;
            break;
        }
        default:
            break;
        }
    }
    // No move follows the last figure, so it is closed after the loop.
    if (!Closed.isEmpty()) Closed.closeSubpath();
    FPath = Closed;
    FbNewFigure = true;
}

void TGPGraphicsPath::MoveOrLineTo(const QPointF &APt)
{
    // The emptiness test matters even when the flag is down: AddLines with one point on an empty
    // path leaves a lone start point, and the next shape then moves away from it instead of
    // drawing a line from it.
    if (FbNewFigure || IsEmpty())
        FPath.moveTo(APt);
    else if (FPath.currentPosition() != APt)
        FPath.lineTo(APt);
    FbNewFigure = false;
}

void TGPGraphicsPath::AddLine(const TGPPointF &APt1, const TGPPointF &APt2)
{
    MoveOrLineTo(GPPointF_ToQPointF(APt1));
    FPath.lineTo(GPPointF_ToQPointF(APt2));
}

void TGPGraphicsPath::AddLines(const std::vector<TGPPointF> &APoints)
{
    if (APoints.empty()) return;
    MoveOrLineTo(GPPointF_ToQPointF(APoints.front()));
    for (std::size_t i = 1; i < APoints.size(); ++i) FPath.lineTo(GPPointF_ToQPointF(APoints[i]));
}

void TGPGraphicsPath::AddArc(const TGPRectF &ARect, float AStartAngle, float ASweepAngle)
{
    // Written as a negated comparison so that a NaN size is refused along with zero and negative
    // ones.
    if (!(ARect.Width > 0) || !(ARect.Height > 0)) return;
    const double RX = ARect.Width / 2.0, RY = ARect.Height / 2.0;
    const double CX = ARect.X + RX, CY = ARect.Y + RY;
    const double T1 = ParameterOfAngle(AStartAngle, RX, RY);
    // The end angle is converted on its own rather than the sweep, since equal geometric sweeps
    // cover different parameter ranges on different parts of an ellipse.
    double T2 = ParameterOfAngle(double(AStartAngle) + ASweepAngle, RX, RY);
    // A sweep of a full turn or more is cut to exactly one turn in its direction, so 450 degrees
    // draws the same as 360.
    if (std::fabs(ASweepAngle) >= 360.0f) T2 = T1 + (ASweepAngle > 0 ? 360.0 : -360.0);
    const double R1 = T1 * std::numbers::pi / 180.0;
    // arcTo draws a line from the current position to the arc's start. Going there first lets a
    // new figure begin at the arc instead of being tied to the previous figure or the origin.
    MoveOrLineTo(QPointF(CX + RX * std::cos(R1), CY + RY * std::sin(R1)));
    // Qt turns counter-clockwise for positive angles: negate both.
    FPath.arcTo(GPRectF_ToQRectF(ARect), -T1, -(T2 - T1));
}

void TGPGraphicsPath::AddBezier(
    const TGPPointF &APt1, const TGPPointF &APt2, const TGPPointF &APt3, const TGPPointF &APt4)
{
    MoveOrLineTo(GPPointF_ToQPointF(APt1));
    FPath.cubicTo(GPPointF_ToQPointF(APt2), GPPointF_ToQPointF(APt3), GPPointF_ToQPointF(APt4));
}

void TGPGraphicsPath::AddBeziers(const std::vector<TGPPointF> &APoints)
{
    if (APoints.size() < 4) return;
    MoveOrLineTo(GPPointF_ToQPointF(APoints.front()));
    // Only complete segments are added: with six points the first four make one curve and the last
    // two are ignored.
    for (std::size_t i = 1; i + 2 < APoints.size(); i += 3)
        FPath.cubicTo(
            GPPointF_ToQPointF(APoints[i]), GPPointF_ToQPointF(APoints[i + 1]), GPPointF_ToQPointF(APoints[i + 2]));
}

void TGPGraphicsPath::AddRectangle(const TGPRectF &ARect)
{
    // Only a size of exactly zero is refused here, whereas AddEllipse also refuses negative sizes.
    if (ARect.Width == 0 || ARect.Height == 0) return;
    AddPolygon({TGPPointF {ARect.GetLeft(), ARect.GetTop()}, TGPPointF {ARect.GetRight(), ARect.GetTop()},
        TGPPointF {ARect.GetRight(), ARect.GetBottom()}, TGPPointF {ARect.GetLeft(), ARect.GetBottom()}});
}

void TGPGraphicsPath::AddEllipse(const TGPRectF &ARect)
{
    if (!(ARect.Width > 0) || !(ARect.Height > 0)) return;
    // Without this the arc would be joined by a line to a figure that is still open.
    StartFigure();
    AddArc(ARect, 0, 360);
    CloseFigure();
}

void TGPGraphicsPath::AddPolygon(const std::vector<TGPPointF> &APoints)
{
    if (APoints.size() < 2) return;
    // Moves directly without consulting FbNewFigure, so an open figure before it stays open and
    // unconnected.
    FPath.moveTo(GPPointF_ToQPointF(APoints.front()));
    for (std::size_t i = 1; i < APoints.size(); ++i) FPath.lineTo(GPPointF_ToQPointF(APoints[i]));
    FPath.closeSubpath();
    FbNewFigure = true;
}

void TGPGraphicsPath::AddString(const QString &AText, const TGPFontFamily &AFamily, TGPFontStyle AStyle, float AEmSize,
    const TGPPointF &AOrigin, const TGPStringFormat *AFormat)
{
    AddString(AText, AFamily, AStyle, AEmSize, TGPRectF {AOrigin.X, AOrigin.Y, 0, 0}, AFormat);
}

void TGPGraphicsPath::AddString(const QString &AText, const TGPFontFamily &AFamily, TGPFontStyle AStyle, float AEmSize,
    const TGPRectF &ALayoutRect, const TGPStringFormat *AFormat)
{
    const TGPTextLayout Layout(
        AText, AFamily, AStyle, AEmSize, AFormat ? *AFormat : TGPStringFormat::GenericDefault(), ALayoutRect);
    const QPainterPath Outline = Layout.GetOutline();
    if (Outline.isEmpty()) return;
    const Qt::FillRule Rule = FPath.fillRule();
    FPath.addPath(Outline);
    FPath.setFillRule(Rule);
    FbNewFigure = true;
}

void TGPGraphicsPath::AddPath(const TGPGraphicsPath &APath, bool AConnect)
{
    if (APath.IsEmpty()) return;
    const Qt::FillRule Rule = FPath.fillRule();
    // Into an empty path of the same fill rule the other path's points come over unchanged: share
    // them (a cached text path then keeps one copy of its points and of its measured bounds).
    if (IsEmpty() && APath.FPath.fillRule() == Rule && APath.FbNewFigure) {
        // The assignment also brings the other path's fill rule, which is why the rules must match
        // first.
        FPath = APath.FPath;
        FbNewFigure = true;
        return;
    }
    if (AConnect && !FbNewFigure && !IsEmpty())
        FPath.connectPath(APath.FPath);
    else
        FPath.addPath(APath.FPath);
    FPath.setFillRule(Rule);
    // Takes over the other path's state: if its last figure is open, the next line or arc
    // continues that figure.
    FbNewFigure = APath.FbNewFigure;
}

void TGPGraphicsPath::Reverse()
{
    const Qt::FillRule Rule = FPath.fillRule();
    FPath = FPath.toReversed();
    FPath.setFillRule(Rule);
}

void TGPGraphicsPath::Transform(const TGPMatrix &AMatrix)
{
    const Qt::FillRule Rule = FPath.fillRule();
    // FbNewFigure is left alone, so an open figure can still be extended, now from its mapped end
    // point.
    FPath = AMatrix.ToQTransform().map(FPath);
    FPath.setFillRule(Rule);
}

void TGPGraphicsPath::Widen(const TGPPen &APen, const TGPMatrix *AMatrix)
{
    if (IsEmpty() || APen.IsHair()) return;
    const Qt::FillRule Rule = FPath.fillRule();
    // The matrix acts before stroking, so it does not scale the pen: a line of length 10 under a
    // scale of 3 with a pen of width 2 becomes 30 long and still 2 wide.
    const QPainterPath Source = AMatrix ? AMatrix->ToQTransform().map(FPath) : FPath;
    QPainterPathStroker Stroker(APen.ToQPenWorld());
    FPath = Stroker.createStroke(Source).simplified();
    // simplified() returns an even-odd path whatever the source used.
    FPath.setFillRule(Rule);
    FbNewFigure = true;
}

TGPRectF TGPGraphicsPath::GetBounds(const TGPMatrix *AMatrix, const TGPPen *APen) const
{
    if (IsEmpty()) return TGPRectF {};
    // A line from (0, 0) to (10, 0) with a flat-capped pen of width 2 measures 10 by 2, starting
    // at y = -1. A hair pen adds nothing and falls through to the plain bounds.
    if (APen && !APen->IsHair()) {
        TGPGraphicsPath Outline(*this);
        Outline.Widen(*APen, AMatrix);
        return GPRectF_FromQRectF(Outline.FPath.boundingRect());
    }
    const QPainterPath Source = AMatrix ? AMatrix->ToQTransform().map(FPath) : FPath;
    return GPRectF_FromQRectF(Source.boundingRect());
}
