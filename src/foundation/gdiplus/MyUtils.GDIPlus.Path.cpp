/*
 * Builds outlines of shapes, frames and text, then transforms, widens, fills or strokes them,
 * keeping no state of its own. Builders return a new path; operations change the path passed by
 * reference or draw it on the given graphics. Plain shapes feed the band builders, which join an
 * enlarged outline and a reversed, reduced one through Band, and the frame builders choose among
 * both by frame type. Drawing ends in PathFill or PathStroke, apart from PathStroke_Rectangle.
 */
#include "MyUtils.GDIPlus.Path.h"

#include "MyUtils.GDIPlus.Drawing.h"
#include "MyUtils.GDIPlus.Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Width and height are limited separately: 10 x 3 shrunk by 2 becomes 6 x 0, moved by 2 in X and
// 1.5 in Y, so the centre stays put.
TGPRectF Shrunk(const TGPRectF &ARect, float ABy)
{
    // The inner outline of a band: never below zero size, kept centred.
    const float W = std::max(0.0f, ARect.Width - 2 * ABy);
    const float H = std::max(0.0f, ARect.Height - 2 * ABy);
    return TGPRectF {ARect.X + (ARect.Width - W) / 2, ARect.Y + (ARect.Height - H) / 2, W, H};
}

TGPRectF Grown(const TGPRectF &ARect, float ABy)
{
    TGPRectF Result = ARect;
    Result.Inflate(ABy, ABy);
    return Result;
}

// The inner outline runs against the outer one, so the winding numbers inside it cancel (1 - 1 =
// 0) and the hole stays open. Passing false keeps a line from being drawn between the two
// outlines.
TGPGraphicsPath Band(const TGPGraphicsPath &AOuter, const TGPGraphicsPath &AInner)
{
    TGPGraphicsPath Result = AOuter;
    TRkGDIPlusPath::Path_ReverseAndAddAndClose(Result, AInner, false);
    return Result;
}

// The radius of a frame type's corners; negative for the types that are not rounded rectangles.
float FrameRadius(const TGPRectF &ARect, int32_t AFrameType)
{
    // For a 20 x 10 frame the types 1, 2 and 3 give 1.2, 2.5 and 5; the last turns the short sides
    // into half circles.
    const float Shorter = std::min(ARect.Width, ARect.Height);
    switch (AFrameType) {
    case 1:
        return 0.12f * Shorter;
    case 2:
        return 0.25f * Shorter;
    case 3:
        return 0.5f * Shorter;
    default:
        return -1;
    }
}

// The height alone sets the size: a 20 x 10 rectangle at X 0 gives a square at 5, a 4 x 10 one a
// square at -3, wider than the rectangle.
TGPRectF CircleSquare(const TGPRectF &ARect)
{
    return TGPRectF {ARect.X + ARect.Width / 2 - ARect.Height / 2, ARect.Y, ARect.Height, ARect.Height};
}

// Dash and gap in units of the pen width, from lengths in millimetres. A hair pen counts its
// pattern in device pixels: the lengths are turned into pixels along X.
std::vector<float> DashPatternForLengths(TGPGraphics *AGraphics, float AWidth, float ASolid, float AGap)
{
    // A 2 mm dash and a 1 mm gap with a 0.5 mm pen give 4 and 2. A zero width has to miss this
    // division.
    if (AWidth > 0) return {ASolid / AWidth, AGap / AWidth};
    // The length of one world unit on the device; the absolute value keeps the pattern positive
    // when the transform mirrors X.
    const float PixelsPerUnit = std::fabs(TRkGDIPlusTransform::WorldToDevice_Size(AGraphics, TGPSizeF {1, 0}).Width);
    return {ASolid * PixelsPerUnit, AGap * PixelsPerUnit};
}

} // namespace

// ---- Shapes --------------------------------------------------------------------------------

TGPGraphicsPath TRkGDIPlusPath::CreateRect(const TGPRectF &ARect)
{
    TGPGraphicsPath Result;
    Result.AddRectangle(ARect);
    return Result;
}

TGPGraphicsPath TRkGDIPlusPath::CreateEllispe(const TGPRectF &ARect)
{
    TGPGraphicsPath Result;
    Result.AddEllipse(ARect);
    return Result;
}

TGPGraphicsPath TRkGDIPlusPath::CreateRoundedRect(const TGPRectF &ARect, float ARadius)
{
    if (ARadius <= 0) return CreateRect(ARect);
    // The radius is not limited here: above half the shorter side the corner squares overlap. The
    // frame types stop at half.
    const float D = 2 * ARadius;
    TGPGraphicsPath Result;
    // The arcs run clockwise from the left side. AddArc joins each to the end of the one before
    // with a straight side, so their order matters, and CloseFigure adds the left side.
    Result.AddArc(TGPRectF {ARect.GetLeft(), ARect.GetTop(), D, D}, 180, 90);
    Result.AddArc(TGPRectF {ARect.GetRight() - D, ARect.GetTop(), D, D}, 270, 90);
    Result.AddArc(TGPRectF {ARect.GetRight() - D, ARect.GetBottom() - D, D, D}, 0, 90);
    Result.AddArc(TGPRectF {ARect.GetLeft(), ARect.GetBottom() - D, D, D}, 90, 90);
    Result.CloseFigure();
    return Result;
}

TGPGraphicsPath TRkGDIPlusPath::CreateLineWithThickness(
    const TGPPointF &AStart, float ALength, float AThickness, bool bVert)
{
    if (bVert) return CreateRect(TGPRectF {AStart.X - AThickness / 2, AStart.Y, AThickness, ALength});
    return CreateRect(TGPRectF {AStart.X, AStart.Y - AThickness / 2, ALength, AThickness});
}

// ---- Bands ---------------------------------------------------------------------------------

TGPGraphicsPath TRkGDIPlusPath::CreateRectWithThickness(const TGPRectF &ARect, float AThickness)
{
    // ARect is the middle line of the band: 10 x 6 with thickness 2 gives 12 x 8 outside and 8 x 4
    // inside.
    return Band(CreateRect(Grown(ARect, AThickness / 2)), CreateRect(Shrunk(ARect, AThickness / 2)));
}

TGPGraphicsPath TRkGDIPlusPath::CreateEllispeWithThickness(const TGPRectF &ARect, float AThickness)
{
    return Band(CreateEllispe(Grown(ARect, AThickness / 2)), CreateEllispe(Shrunk(ARect, AThickness / 2)));
}

TGPGraphicsPath TRkGDIPlusPath::CreateCircleWithThickness(const TGPPointF &ACenter, float ARadius, float AThickness)
{
    // Radius 5 and thickness 2 give 6 and 4; thickness 12 gives 11 and, instead of -1, an inner
    // radius of 0.
    const float Outer = ARadius + AThickness / 2;
    const float Inner = std::max(0.0f, ARadius - AThickness / 2);
    return Band(CreateEllispe(TGPRectF {ACenter.X - Outer, ACenter.Y - Outer, 2 * Outer, 2 * Outer}),
        CreateEllispe(TGPRectF {ACenter.X - Inner, ACenter.Y - Inner, 2 * Inner, 2 * Inner}));
}

TGPGraphicsPath TRkGDIPlusPath::CreateRoundedRectWithThickness(const TGPRectF &ARect, float ARadius, float AThickness)
{
    // The radii change by the same half thickness as the sides, so inner and outer arcs share
    // their centres and the band stays equally thick round the corner, until the inner radius
    // reaches 0.
    return Band(CreateRoundedRect(Grown(ARect, AThickness / 2), ARadius + AThickness / 2),
        CreateRoundedRect(Shrunk(ARect, AThickness / 2), std::max(0.0f, ARadius - AThickness / 2)));
}

// ---- Frames --------------------------------------------------------------------------------

TGPGraphicsPath TRkGDIPlusPath::CreateRoundedRectWithoutThickness(const TGPRectF &ARect, int32_t AFrameType)
{
    switch (AFrameType) {
    case 0:
        return CreateRect(ARect);
    case 1:
    case 2:
    case 3:
        return CreateRoundedRect(ARect, FrameRadius(ARect, AFrameType));
    case 4:
        return CreateEllispe(ARect);
    case 5:
        return CreateEllispe(CircleSquare(ARect));
    default:
        return TGPGraphicsPath();
    }
}

TGPGraphicsPath TRkGDIPlusPath::CreateRoundedRectWithThickness(
    const TGPRectF &ARect, int32_t AFrameType, float AThickness)
{
    switch (AFrameType) {
    case 0:
        return CreateRectWithThickness(ARect, AThickness);
    case 1:
    case 2:
    case 3:
        // The radius comes from ARect itself, not from the grown rectangle, so the band's middle
        // line has the corners of the frame without thickness.
        return CreateRoundedRectWithThickness(ARect, FrameRadius(ARect, AFrameType), AThickness);
    case 4:
        return CreateEllispeWithThickness(ARect, AThickness);
    case 5:
        return CreateEllispeWithThickness(CircleSquare(ARect), AThickness);
    default:
        return TGPGraphicsPath();
    }
}

// ---- Text ----------------------------------------------------------------------------------

TGPGraphicsPath TRkGDIPlusPath::CreateTextPath(
    TGPGraphics *AGraphics, const IGPFont &AFont, const QString &AText, const TGPPointF &APt, TTextRectPos APos)
{
    // The null family means the font's own ascent and descent. The page unit has to match the
    // font's unit, or the box is all zero and no longer placed by APt.
    const TGPRectF Box = TRkGDIPlusText::MeasureStringAtPos(AGraphics, AText, AFont, nullptr, APos, APt);
    return CreateTextPath_AtLT(AFont, AText, Box.GetLocation());
}

TGPGraphicsPath TRkGDIPlusPath::CreateTextPath_AtLT(
    const IGPFont &AFont, const QString &AText, const TGPPointF &APt, const IGPFontFamily &AFamily)
{
    TGPGraphicsPath Result;
    if (!AFont) return Result;
    const IGPFontFamily &Family = AFamily ? AFamily : AFont->GetFamily();
    Result.AddString(
        AText, *Family, AFont->GetStyle(), AFont->GetSize(), APt, &TRkGDIPlusText::StringFormatGenericTypographic());
    return Result;
}

TGPGraphicsPath TRkGDIPlusPath::CreateTextPath_MultiLines(TGPGraphics *AGraphics, const IGPFont &AFont,
    const QString &AText, const TGPPointF &APt, float ALayoutWidth, TGPStringAlignment AAlignment, bool bOnlyBounds,
    TGPRectF &ABounds)
{
    // Cleared first, so the caller gets a zero box and not an old one when graphics or font are
    // missing.
    ABounds = TGPRectF {};
    TGPGraphicsPath Result;
    if (!AGraphics || !AFont) return Result;
    // A format of its own, because setting the alignment on the shared cached one would change
    // later measurements and text paths.
    TGPStringFormat Format;
    Format.SetAlignment(AAlignment);
    const TGPRectF Measured
        = AGraphics->MeasureString(AText, AFont.get(), TGPRectF {APt.X, APt.Y, ALayoutWidth, 0}, Format);
    // Only the measured size is taken, and the box starts at APt whatever the alignment. The text
    // is laid out again in this box, so the layout width no longer affects where lines align.
    ABounds = TGPRectF {APt.X, APt.Y, Measured.Width, Measured.Height};
    if (!bOnlyBounds)
        Result.AddString(AText, *AFont->GetFamily(), AFont->GetStyle(), AFont->GetSize(), ABounds, &Format);
    return Result;
}

// ---- Combining -----------------------------------------------------------------------------

void TRkGDIPlusPath::PathAdd(TGPGraphicsPath &ADest, const TGPGraphicsPath &ASource, bool bAlternate, bool bConnect)
{
    // Leaves before the fill mode is set, so that stays as it was too.
    if (ASource.IsEmpty()) return;
    if (ADest.IsEmpty())
        ADest = ASource;
    else
        ADest.AddPath(ASource, bConnect);
    ADest.SetFillMode(bAlternate ? FillModeAlternate : FillModeWinding);
}

void TRkGDIPlusPath::Path_ReverseAndAddAndClose(TGPGraphicsPath &ADest, const TGPGraphicsPath &ASource, bool bConnect)
{
    TGPGraphicsPath Reversed = ASource;
    Reversed.Reverse();
    ADest.AddPath(Reversed, bConnect);
    ADest.CloseFigure();
}

// ---- Transforming --------------------------------------------------------------------------

void TRkGDIPlusPath::PathTranslate(TGPGraphicsPath &APath, float ADx, float ADy)
{
    if (APath.IsEmpty()) return;
    TGPMatrix M;
    M.Translate(ADx, ADy);
    APath.Transform(M);
}

void TRkGDIPlusPath::PathTranslate(TGPGraphicsPath &APath, const TGPPointF &ADelta)
{
    PathTranslate(APath, ADelta.X, ADelta.Y);
}

void TRkGDIPlusPath::PathTranslate_WithBounds(TGPGraphicsPath &APath, TGPRectF &ABounds, float ADx, float ADy)
{
    // The bounds stay as well when the path is empty, so they are not moved alone.
    if (APath.IsEmpty()) return;
    PathTranslate(APath, ADx, ADy);
    ABounds.Offset(ADx, ADy);
}

void TRkGDIPlusPath::PathTranslate_WithBounds(TGPGraphicsPath &APath, TGPRectF &ABounds, const TGPPointF &ADelta)
{
    PathTranslate_WithBounds(APath, ABounds, ADelta.X, ADelta.Y);
}

void TRkGDIPlusPath::PathScale(TGPGraphicsPath &APath, float ASx, float ASy)
{
    if (APath.IsEmpty()) return;
    TGPMatrix M;
    M.Scale(ASx, ASy);
    APath.Transform(M);
}

void TRkGDIPlusPath::PathScaleAt(TGPGraphicsPath &APath, const TGPPointF &ACenter, float ASx, float ASy)
{
    if (APath.IsEmpty()) return;
    APath.Transform(TRkGDIPlusTransform::GetMatrix_ScaleAt(ACenter, ASx, ASy));
}

void TRkGDIPlusPath::PathScaleAt_WithBounds(
    TGPGraphicsPath &APath, TGPRectF &ABounds, const TGPPointF &ACenter, float ASx, float ASy)
{
    // PathScaleAt checks this itself; the check is repeated here to keep the bounds from being
    // scaled without a path.
    if (APath.IsEmpty()) return;
    PathScaleAt(APath, ACenter, ASx, ASy);
    ABounds = TRkGDIPlusTransform::Rect_ScaleAt(ABounds, ACenter, ASx, ASy);
}

void TRkGDIPlusPath::PathRotate(TGPGraphicsPath &APath, float ADegrees)
{
    if (APath.IsEmpty()) return;
    TGPMatrix M;
    // The turn is about the origin, clockwise for positive degrees with Y pointing down, so a
    // shape away from it travels too.
    M.Rotate(ADegrees);
    APath.Transform(M);
}

void TRkGDIPlusPath::PathMirrorY(TGPGraphicsPath &APath, float AAxisX)
{
    if (APath.IsEmpty()) return;
    // x' = 2 x AAxisX - x: with the axis at 10, 13 goes to 7 and 10 stays.
    APath.Transform(TGPMatrix(-1, 0, 0, 1, 2 * AAxisX, 0));
}

void TRkGDIPlusPath::PathItalic(TGPGraphicsPath &APath, float ADegrees)
{
    if (APath.IsEmpty()) return;
    TGPMatrix M;
    // With 45 degrees a point at y = -10 moves right by 10 and one at y = 10 left by 10. Points at
    // y = 0 stay, so text keeps its place if its baseline lies there.
    M.Shear(-std::tan(ADegrees * std::numbers::pi_v<float> / 180.0f), 0, MatrixOrderAppend);
    APath.Transform(M);
}

void TRkGDIPlusPath::PathTransform(TGPGraphicsPath &APath, const TGPMatrix *AMatrix)
{
    if (APath.IsEmpty() || !AMatrix) return;
    APath.Transform(*AMatrix);
}

// GDI+ widens pens thinner than one unit as if they were one unit wide, which a scaling trick
// worked around; the stroker here keeps any width exactly, so the path is widened directly.
void TRkGDIPlusPath::PathWiden(TGPGraphicsPath &APath, const TGPPen &APen)
{
    if (APath.IsEmpty()) return;
    APath.Widen(APen);
}

void TRkGDIPlusPath::PathWiden_Dashed(
    TGPGraphics *AGraphics, TGPGraphicsPath &APath, float AThickness, float ASolid, float AGap)
{
    if (APath.IsEmpty()) return;
    const std::vector<float> Pattern = DashPatternForLengths(AGraphics, AThickness, ASolid, AGap);
    // Only the shape of the stroke remains after widening, so the colour has no effect.
    PathWiden(APath, TRkGDIPlusDrawing::CreateDashPen(0xFF000000u, AThickness, Pattern[0], Pattern[1]));
}

TGPRectF TRkGDIPlusPath::GetNewBoundsAfterTransform(const TGPRectF &ARect, const TGPMatrix *AMatrix)
{
    if (ARect.IsEmptyArea()) return TGPRectF {};
    // The upright box around the transformed corners: a 10 x 10 square turned by 45 degrees gives
    // about 14.14 x 14.14.
    return CreateRect(ARect).GetBounds(AMatrix);
}

// ---- Filling and stroking ------------------------------------------------------------------

void TRkGDIPlusPath::PathFill(TGPGraphics *AGraphics, const TGPGraphicsPath &APath, const TGPBrush *ABrush)
{
    if (!AGraphics || APath.IsEmpty() || !ABrush) return;
    AGraphics->FillPath(*ABrush, APath);
}

void TRkGDIPlusPath::PathFill(TGPGraphics *AGraphics, const TGPGraphicsPath &APath, TGPColor AColor)
{
    const TGPBrush Brush(AColor);
    PathFill(AGraphics, APath, &Brush);
}

void TRkGDIPlusPath::PathFill_Rectangle(TGPGraphics *AGraphics, const TGPRectF &ARect, TGPColor AColor)
{
    PathFill(AGraphics, CreateRect(ARect), AColor);
}

void TRkGDIPlusPath::PathStroke(TGPGraphics *AGraphics, const TGPGraphicsPath &APath, const TGPPen *APen)
{
    if (!AGraphics || APath.IsEmpty() || !APen) return;
    AGraphics->DrawPath(*APen, APath);
}

void TRkGDIPlusPath::PathStroke_Solid(
    TGPGraphics *AGraphics, const TGPGraphicsPath &APath, float AWidth, TGPColor AColor)
{
    const TGPPen Pen(AColor, AWidth);
    PathStroke(AGraphics, APath, &Pen);
}

void TRkGDIPlusPath::PathStroke_Dashed(
    TGPGraphics *AGraphics, const TGPGraphicsPath &APath, float AWidth, TGPColor AColor, float ASolid, float AGap)
{
    // Checked here although PathStroke does so again, because a hair pen's pattern is worked out
    // from the graphics first.
    if (!AGraphics || APath.IsEmpty()) return;
    const std::vector<float> Pattern = DashPatternForLengths(AGraphics, AWidth, ASolid, AGap);
    const TGPPen Pen = TRkGDIPlusDrawing::CreateDashPen(AColor, AWidth, Pattern[0], Pattern[1]);
    PathStroke(AGraphics, APath, &Pen);
}

void TRkGDIPlusPath::PathStroke_Rectangle(TGPGraphics *AGraphics, const TGPRectF &ARect, float AWidth, TGPColor AColor)
{
    if (!AGraphics) return;
    AGraphics->DrawRectangle(TGPPen(AColor, AWidth), ARect);
}
