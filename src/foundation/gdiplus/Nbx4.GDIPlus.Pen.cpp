/*
 * Converts the pen's settings to a QPen in two steps. ToQPenWorld makes the pen in world units,
 * and ToQPen starts from that and switches to a cosmetic pen when the stroke would be thinner than
 * a device pixel. Both take their dashes from GetEffectiveDashPattern, where an empty pattern
 * means a solid line.
 */
#include "Nbx4.GDIPlus.Pen.h"

#include <QColor>

namespace {

constexpr float MinDashEntry = 1e-4f;

Qt::PenCapStyle ToQtCap(TGPLineCap ACap)
{
    switch (ACap) {
    case LineCapSquare:
        return Qt::SquareCap;
    case LineCapRound:
        return Qt::RoundCap;
    default:
        return Qt::FlatCap; // flat, and triangle which Qt lacks
    }
}

Qt::PenJoinStyle ToQtJoin(TGPLineJoin AJoin)
{
    switch (AJoin) {
    case LineJoinBevel:
        return Qt::BevelJoin;
    case LineJoinRound:
        return Qt::RoundJoin;
    case LineJoinMiterClipped:
        return Qt::MiterJoin; // cut off at the limit
    default:
        return Qt::SvgMiterJoin; // beyond the limit the join becomes a bevel, as in GDI+
    }
}

QList<qreal> ToQtPattern(const std::vector<float> &APattern, double AFactor)
{
    QList<qreal> Result;
    Result.reserve(qsizetype(APattern.size()));
    // The minimum is applied again after scaling, since a small factor can push a valid entry
    // below it.
    for (float V : APattern) Result.append(qMax(double(V) * AFactor, double(MinDashEntry)));
    // Qt needs dash and gap in pairs.
    if (Result.size() % 2 == 1) Result.append(Result.constLast());
    return Result;
}

} // namespace

void TGPPen::SetDashPattern(const std::vector<float> &APattern)
{
    FDashPattern.clear();
    for (float V : APattern) FDashPattern.push_back(V > MinDashEntry ? V : MinDashEntry);
    // An empty pattern returns the pen to solid.
    FDashStyle = FDashPattern.empty() ? DashStyleSolid : DashStyleCustom;
}

std::vector<float> TGPPen::GetEffectiveDashPattern() const
{
    switch (FDashStyle) {
    case DashStyleDash:
        return {3, 1};
    case DashStyleDot:
        return {1, 1};
    case DashStyleDashDot:
        return {3, 1, 1, 1};
    case DashStyleDashDotDot:
        return {3, 1, 1, 1, 1, 1};
    case DashStyleCustom:
        return FDashPattern;
    default:
        return {};
    }
}

QPen TGPPen::ToQPen(double ADeviceWidth) const
{
    QPen Result = ToQPenWorld();
    if (IsHair() || ADeviceWidth < 1.0) {
        Result.setCosmetic(true);
        Result.setWidthF(0);
        const std::vector<float> Pattern = GetEffectiveDashPattern();
        if (!Pattern.empty()) {
            // Qt counts dashes in pen widths, which for this pen means pixels. A {3, 1} pattern on
            // a stroke 0.5 pixels wide therefore becomes {1.5, 0.5}; a hair pen's entries are
            // already pixels.
            const double Factor = IsHair() ? 1.0 : ADeviceWidth;
            Result.setDashPattern(ToQtPattern(Pattern, Factor));
            Result.setDashOffset(FDashOffset * Factor);
        }
    }
    return Result;
}

QPen TGPPen::ToQPenWorld() const
{
    QPen Result(QColor::fromRgba(FColor));
    Result.setWidthF(IsHair() ? 0 : FWidth);
    Result.setCapStyle(ToQtCap(FLineCap));
    Result.setJoinStyle(ToQtJoin(FLineJoin));
    Result.setMiterLimit(FMiterLimit);
    const std::vector<float> Pattern = GetEffectiveDashPattern();
    // Setting a dash offset turns a Qt pen into a custom-dashed one, so solid pens must skip this.
    if (!Pattern.empty()) {
        Result.setDashPattern(ToQtPattern(Pattern, 1.0));
        Result.setDashOffset(FDashOffset);
    }
    return Result;
}
