/*
 * Turns the record of an arc, whole or broken at a line end, into filled or stroked paths with an
 * optional tuplet number, arrow, dot or end line. A record is first brought within its limits by
 * Check, then its height and thickness are worked out from its length and the style's digit
 * height; the path builders need these numbers ready. The builders draw around the origin with Y
 * growing downwards, so the top of an arc lies at minus its height. Right-hand parts are left-hand
 * ones mirrored. Finished paths go into a store shared by the arc symbols, keyed by the checked
 * record, so an equal arc can take them again.
 */
#include "Nbx4.Symbol.Arc.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Nbx4.Basic.CoreFont.h"
#include "Nbx4.Basic.Geometry.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Symbol.Meter.h"
#include "Nbx4.Symbol.Reuse.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The floor for whole arcs and for parts; with it the height formulas below work on a length of at
// least 2.
constexpr float cMinArcLength = 2.0f; // mm
// The ellipse's centre lies k times the arc's height below the line through its end points; at 0
// that line would be the long axis and the arc would be half an ellipse.
constexpr float cEllipseShapeFactor = 0.4f; // k: how much rounder than a circle the ellipse is
// At 60 degrees the shoulder's radius is twice the arc's height, since 1 - cos 60 is 0.5.
constexpr float cFlatCornerAngle = 60.0f; // degrees of each shoulder of a flat arc
// The tangent is about 0.2, so a slanted edge leans by a fifth of its height.
constexpr float cTupletNumberSlant = 11.3f; // degrees

float DegToRad(float ADegrees)
{
    return ADegrees * std::numbers::pi_v<float> / 180.0f;
}

float RadToDeg(float ARadians)
{
    return ARadians * 180.0f / std::numbers::pi_v<float>;
}

// The path moved from the origin to the start point (the symbols build at the origin itself, and
// nothing is moved then).
TGPGraphicsPath MovedTo(TGPGraphicsPath APath, const TGPPointF &AStartPt)
{
    if (AStartPt.X != 0.0f || AStartPt.Y != 0.0f) TRkGDIPlusPath::PathTranslate(APath, AStartPt);
    return APath;
}

// A box moved from the origin to the start point.
TGPRectF BoxAt(TGPRectF ABox, const TGPPointF &AStartPt)
{
    ABox.Offset(AStartPt.X, AStartPt.Y);
    return ABox;
}

// The outer hairline and the reversed inner one as one closed figure.
TGPGraphicsPath Band(TGPGraphicsPath AOuter, const TGPGraphicsPath &AInner)
{
    TRkGDIPlusPath::Path_ReverseAndAddAndClose(AOuter, AInner, true);
    return AOuter;
}

// c^(1/4) with c the length in the document's digit widths, the size of a whole arc's end marks.
float EndMarkScale(float ALength)
{
    // The document's digit width, not that of the record's own note style: the end marks do not
    // follow a change of style.
    const float dw = DocOptions_GetDigitSize().Width;
    // Guards the division below; a result of 0 shrinks the marks to nothing.
    if (dw <= 0.0f) return 0.0f;
    // The fourth root lets the marks grow much more slowly than the arc: 16 digit widths give 2,
    // 81 give 3.
    return std::pow(std::max(ALength, 0.0f) / dw, 0.25f);
}

// The ellipse through (0, 0) and (L, 0) peaking H above them, and the half angle about its top
// (degrees) at which it meets those points.
void EllipseOfArc(float ALength, float AHeight, TGPRectF &ABox, float &AHalfAngle)
{
    // With the centre k*H below the chord and b = (k+1)*H, the top comes out H above the chord,
    // and a is chosen so that the ellipse is L/2 from its axis at chord height. For L = 20 and H =
    // 4, a is 10.43, b is 5.6 and the centre lies 1.6 below the chord.
    const float k = cEllipseShapeFactor;
    const float a = (ALength / 2.0f) * (k + 1.0f) / std::sqrt(2.0f * k + 1.0f);
    const float b = (k + 1.0f) * AHeight;
    ABox = TGPRectF {ALength / 2.0f - a, -AHeight, 2.0f * a, 2.0f * b};
    // Seen from the centre, an end point is L/2 to the side and k*H up; the angle is counted from
    // the vertical. For L = 20 and H = 4 it is atan2(10, 1.6), about 80.9 degrees.
    AHalfAngle = RadToDeg(std::atan2(ALength / 2.0f, k * AHeight));
}

// The circle of the left shoulder of a flat arc (its right one is the same moved right by the
// straight part), the shoulder's width and the straight part's length.
void FlatShoulders(float ALength, float AHeight, TGPRectF &ACircleBox, float &AShoulderWidth, float &AStraight)
{
    const float Theta = DegToRad(cFlatCornerAngle);
    // A turn of Theta from the top of the circle drops by R * (1 - cos Theta), which has to equal
    // the height. For a height of 2 and a length of 20, R is 4, the shoulder 3.46 wide and the
    // straight part 13.07 long.
    const float R = AHeight / (1.0f - std::cos(Theta));
    AShoulderWidth = R * std::sin(Theta);
    // Negative when the arc is shorter than its two shoulders, about 3.46 times the height; the
    // caller that draws a whole arc tests for this.
    AStraight = ALength - 2.0f * AShoulderWidth;
    // Puts the centre at X = shoulder width and Y = R - AHeight, so the circle passes through the
    // origin and its top touches the straight part.
    ACircleBox = TGPRectF {-(R - AShoulderWidth), -AHeight, 2.0f * R, 2.0f * R};
}

} // namespace

// ---- Records ----------------------------------------------------------------------------------

void TrecNbx4SymbolArcStyle::SetToDefault()
{
    // Reads the document's default shape at the time of the call; a default changed later does not
    // reach records already set.
    Initialize(Nbx4Globals().DocOptions.Param_Arc.DefaultShape, lscsFull);
}

// Replaces the whole record, so a caller sets its own shape, length and ABC information after this
// call, as the Create functions do.
void TrecNbx4SymbolArc::SetToDefault()
{
    *this = TrecNbx4SymbolArc();
    Style.SetToDefault();
}

// Brings the record into a form the path builders can draw. Running it twice gives the same result
// as once, so GetPathes and CreateElements can call it on a record that was checked before.
void TrecNbx4SymbolArc::Check()
{
    if (IsFull()) {
        ArcLength_Full = std::max(ArcLength_Full, cMinArcLength);
        // A whole arc has no part length; clearing it makes records that differ only in a leftover
        // value equal as reuse keys.
        ArcLength_LeftOrRight = 0.0f;
        return;
    }
    // Parts are drawn flat, so an ellipse becomes the flat shape of the same kind, filled or
    // stroked. The number and the end marks belong to whole arcs and are dropped with it.
    if (Style.Shape == assEllipseFill) Style.Shape = assFlatFill;
    if (Style.Shape == assEllipseStroke) Style.Shape = assFlatStroke;
    ABCInfo.TupletNumber = 0;
    ABCInfo.ArrowStyle = aasNone;
    ArcLength_LeftOrRight = std::max(ArcLength_LeftOrRight, cMinArcLength);
    // A part counts as half of a whole arc, whatever full length was stored: a part of 15 mm gets
    // the height of a 30 mm arc.
    ArcLength_Full = 2.0f * ArcLength_LeftOrRight;
}

void TrecNbx4SymbolArc::GetArcHeightAndThicknessFromArcLength()
{
    // Has to come first: it may change both the shape and the full length, from which the height
    // and thickness are worked out.
    Check();
    TNbx4SymbolArc::GetArcHeightAndThickness(Style.Shape, NoteStyleIndex, FArcThickness, FArcHeight, ArcLength_Full);
}

// ---- Construction -----------------------------------------------------------------------------

TNbx4SymbolArc::TNbx4SymbolArc(const TrecNbx4SymbolArc &ARec)
    : SymbolRec(ARec)
{
    AfterAssignSymbolRec();
}

// The order matters: the defaults would overwrite the caller's values, and the height needs the
// shape and the length, so it is worked out last, before the symbol copies the record.
std::unique_ptr<TNbx4SymbolArc> TNbx4SymbolArc::Create_Full(
    const TrecNbx4ArcABCInfo &AABCInfo, TNbx4SymbolArcShape AShape, float AFullLength)
{
    TrecNbx4SymbolArc Rec;
    Rec.SetToDefault();
    Rec.Style.Initialize(AShape, lscsFull);
    Rec.ABCInfo = AABCInfo;
    Rec.ArcLength_Full = AFullLength;
    Rec.GetArcHeightAndThicknessFromArcLength();
    return std::make_unique<TNbx4SymbolArc>(Rec);
}

namespace {
// The left or right part of an arc broken at a line end: APartLength of its AFullLength.
std::unique_ptr<TNbx4SymbolArc> CreateArcPart(TNbx4SymbolArcShape AShape, TNbx4LineSymbolContinueStyle AContinue,
    float AVertOffsetCoef, float APartLength, float AFullLength)
{
    // Built in the same order as a whole arc. Of the ABC information a part takes just the
    // vertical offset coefficient, as Check would clear a tuplet number or an arrow.
    TrecNbx4SymbolArc Rec;
    Rec.SetToDefault();
    Rec.Style.Initialize(AShape, AContinue);
    Rec.ABCInfo.VertOffsetCoef = AVertOffsetCoef;
    Rec.ArcLength_Full = AFullLength;
    Rec.ArcLength_LeftOrRight = APartLength;
    Rec.GetArcHeightAndThicknessFromArcLength();
    return std::make_unique<TNbx4SymbolArc>(Rec);
}
} // namespace

std::unique_ptr<TNbx4SymbolArc> TNbx4SymbolArc::Create_Left(
    TNbx4SymbolArcShape AShape, float AVertOffsetCoef, float ALeftLength, float AFullLength)
{
    return CreateArcPart(AShape, lscsLeft, AVertOffsetCoef, ALeftLength, AFullLength);
}

std::unique_ptr<TNbx4SymbolArc> TNbx4SymbolArc::Create_Right(
    TNbx4SymbolArcShape AShape, float AVertOffsetCoef, float ARightLength, float AFullLength)
{
    return CreateArcPart(AShape, lscsRight, AVertOffsetCoef, ARightLength, AFullLength);
}

// Takes the record as it is, with the height and thickness it carries; unlike a change of note
// style, this does not work them out again, so ARec should have been through
// GetArcHeightAndThicknessFromArcLength.
void TNbx4SymbolArc::AssignSymbolRec(const TrecNbx4SymbolArc &ARec)
{
    SymbolRec = ARec;
    SetNeedUpdate(true);
}

// The height and thickness follow the style's digit; they are worked out again only when the style
// changes.
void TNbx4SymbolArc::NoteStyleIndexChanged(const TrecNbx4NoteStyleIndex &AValue)
{
    // An equal style leaves the height and thickness as they are, including values that came with
    // an assigned record.
    if (SymbolRec.NoteStyleIndex == AValue) return;
    SymbolRec.NoteStyleIndex = AValue;
    SymbolRec.GetArcHeightAndThicknessFromArcLength();
}

void TNbx4SymbolArc::MainStyleChanged(TNbx4NoteMainStyle AValue)
{
    if (SymbolRec.NoteStyleIndex.MainStyle == AValue) return;
    SymbolRec.NoteStyleIndex.MainStyle = AValue;
    SymbolRec.GetArcHeightAndThicknessFromArcLength();
}

void TNbx4SymbolArc::SubStyleChanged(TNbx4NoteSubStyle AValue)
{
    if (SymbolRec.NoteStyleIndex.SubStyle == AValue) return;
    SymbolRec.NoteStyleIndex.SubStyle = AValue;
    SymbolRec.GetArcHeightAndThicknessFromArcLength();
}

// ---- Shape formulas ---------------------------------------------------------------------------

void TNbx4SymbolArc::GetArcHeightAndThickness(TNbx4SymbolArcShape AShape,
    const TrecNbx4NoteStyleIndex &ANoteStyleIndex, float &AThickness, float &AHeight, float ALength)
{
    const float L = std::max(ALength, cMinArcLength);
    const float h = ANoteStyleIndex.GetDigitSize().Height;
    switch (AShape) {
    case assEllipseFill:
    case assEllipseStroke:
        // The height follows the square root of the length, so an arc four times as long is twice
        // as high. With a length of 36 and a digit height of 4 it is 0.28 * 6 * 2 = 3.36, and the
        // thickness is 0.4 filled or 0.28 stroked.
        AHeight = 0.28f * std::sqrt(L) * std::sqrt(h);
        AThickness = (AShape == assEllipseFill ? 0.1f : 0.07f) * h;
        break;
    case assFlatFill:
    case assFlatStroke:
        // The eighth root keeps flat arcs nearly equal in height: doubling the length adds about 9
        // percent. A length of 256 with a digit height of 4 gives 0.32 * 4 * 2 = 2.56.
        AHeight = 0.32f * h * std::pow(L, 0.125f);
        AThickness = 0.07f * h;
        break;
    }
}

// ---- Path builders ----------------------------------------------------------------------------

void TNbx4SymbolArc::CreatePathes_Arc_NoTuplet(
    const TrecNbx4SymbolArc &ARec, const TGPPointF &AStartPt, TNbx4SymbolPathItems &AItems)
{
    // The height and thickness are taken as stored; an ellipse drawn as a part ignores them for
    // its outline and works out its own from the part length.
    const float H = ARec.FArcHeight, T = ARec.FArcThickness;
    const bool bFill = ARec.IsFill();
    TGPGraphicsPath Path;
    switch (ARec.Style.Continue) {
    case lscsFull:
        Path = ARec.IsEllipse() ? CreatePath_Arc_Ellispe_Full_NoTuplet(AStartPt, ARec.ArcLength_Full, H, T, bFill)
                                : CreatePath_Arc_Flat_Full_NoTuplet(AStartPt, ARec.ArcLength_Full, H, T, bFill);
        break;
    case lscsLeft:
        // Through GetPathes a part arrives here flat, because Check has replaced the ellipse
        // shapes; the ellipse branch serves records passed in directly.
        Path = ARec.IsEllipse()
                   ? CreatePath_Arc_Ellispe_Left_NoTuplet(AStartPt, ARec.Style.Shape, ARec.NoteStyleIndex,
                         ARec.ArcLength_LeftOrRight)
                   : CreatePath_Arc_Flat_Left_NoTuplet(AStartPt, ARec.ArcLength_LeftOrRight, H, T, bFill);
        break;
    case lscsRight:
        Path = ARec.IsEllipse()
                   ? CreatePath_Arc_Ellispe_Right_NoTuplet(AStartPt, ARec.Style.Shape, ARec.NoteStyleIndex,
                         ARec.ArcLength_LeftOrRight)
                   : CreatePath_Arc_Flat_Right_NoTuplet(AStartPt, ARec.ArcLength_LeftOrRight, H, T, bFill);
        break;
    }
    // A filled path already holds the thickness between its two edges, while a stroked one is a
    // single line that gets its thickness from the pen.
    if (bFill)
        SymbolPathes_AddFillPath(AItems, Path);
    else
        SymbolPathes_AddSolidStrokePath(AItems, Path, T);
}

TGPGraphicsPath TNbx4SymbolArc::CreatePath_Arc_Ellispe_Hair_Full(
    const TGPPointF &AStartPt, float ALength, float AHeight)
{
    TGPRectF Box;
    float Theta = 0.0f;
    EllipseOfArc(ALength, AHeight, Box, Theta);
    TGPGraphicsPath Path;
    // Angle 270 is the top of the ellipse, and the arc runs from left to right. A half angle of
    // 80.9 starts at 189.1 and sweeps 161.8 degrees.
    Path.AddArc(BoxAt(Box, AStartPt), 270.0f - Theta, 2.0f * Theta);
    return Path;
}

TGPGraphicsPath TNbx4SymbolArc::CreatePath_Arc_Ellispe_Full_NoTuplet(
    const TGPPointF &AStartPt, float ALength, float AHeight, float AThickness, bool bFill)
{
    if (!bFill) return CreatePath_Arc_Ellispe_Hair_Full(AStartPt, ALength, AHeight);
    // Each edge is shifted by a quarter of the thickness, and its height changes by another
    // quarter. The edges thus lie half the thickness apart at the ends and the full thickness
    // apart at the top: for 0.4 that is 0.2 and 0.4.
    const float q = AThickness / 4.0f;
    const TGPGraphicsPath Outer = CreatePath_Arc_Ellispe_Hair_Full(TGPPointF {0.0f, -q}, ALength, AHeight + q);
    const TGPGraphicsPath Inner = CreatePath_Arc_Ellispe_Hair_Full(TGPPointF {0.0f, q}, ALength, AHeight - q);
    return MovedTo(Band(Outer, Inner), AStartPt);
}

TGPGraphicsPath TNbx4SymbolArc::CreatePath_Arc_Ellispe_Left_NoTuplet(
    const TGPPointF &AStartPt, TNbx4SymbolArcShape AShape, const TrecNbx4NoteStyleIndex &AStyle, float APartLength)
{
    // Draws a complete arc 1.5 mm longer than the part, with the height that belongs to this
    // longer length.
    const float L = APartLength + 1.5f;
    float H = 0.0f, T = 0.0f;
    GetArcHeightAndThickness(AShape, AStyle, T, H, L);
    return CreatePath_Arc_Ellispe_Full_NoTuplet(AStartPt, L, H, T, AShape == assEllipseFill);
}

TGPGraphicsPath TNbx4SymbolArc::CreatePath_Arc_Ellispe_Right_NoTuplet(
    const TGPPointF &AStartPt, TNbx4SymbolArcShape AShape, const TrecNbx4NoteStyleIndex &AStyle, float APartLength)
{
    // Built at the origin because the mirror axis is X 0; moving it first would throw it to the
    // other side. After the mirroring the path ends at the start point and extends to its left.
    TGPGraphicsPath Path = CreatePath_Arc_Ellispe_Left_NoTuplet(TGPPointF {}, AShape, AStyle, APartLength);
    TRkGDIPlusPath::PathMirrorY(Path, 0.0f);
    return MovedTo(Path, AStartPt);
}

TGPGraphicsPath TNbx4SymbolArc::CreatePath_Arc_Flat_Hair_Full(const TGPPointF &AStartPt, float ALength, float AHeight)
{
    TGPRectF Circle;
    float s = 0.0f, d = 0.0f;
    FlatShoulders(ALength, AHeight, Circle, s, d);
    TGPGraphicsPath Path;
    Circle = BoxAt(Circle, AStartPt);
    // With a straight part of exactly 0 the two shoulders meet at the top, and both branches would
    // give the same curve.
    if (d >= 0.0f) {
        Path.AddArc(Circle, 270.0f - cFlatCornerAngle, cFlatCornerAngle);
        Circle.Offset(d, 0.0f);
        // Joined to the left shoulder by the straight top.
        Path.AddArc(Circle, 270.0f, cFlatCornerAngle);
    } else if (AHeight > 0.0f) {
        // Too short for two shoulders: the circle through both end points and the top. Seen from
        // its centre, each end point lies twice as far from the top as the chord from the top to
        // that end point turns down from the horizontal.
        const float e = AHeight + ALength * ALength / (4.0f * AHeight);
        // For a length of 6 and a height of 2 the straight part would be -0.93. The circle's
        // diameter e is then 2 + 36 / 8 = 6.5 and f is 67.4 degrees, so the arc starts at 202.6
        // and sweeps 134.8.
        const float f = 2.0f * RadToDeg(std::atan2(2.0f * AHeight, ALength));
        Path.AddArc(BoxAt(TGPRectF {(ALength - e) / 2.0f, -AHeight, e, e}, AStartPt), 270.0f - f, 2.0f * f);
    }
    return Path;
}

TGPGraphicsPath TNbx4SymbolArc::CreatePath_Arc_Flat_Full_NoTuplet(
    const TGPPointF &AStartPt, float ALength, float AHeight, float AThickness, bool bFill)
{
    if (!bFill) return CreatePath_Arc_Flat_Hair_Full(AStartPt, ALength, AHeight);
    // Both edges keep the same height and are only shifted, so the band measures the full
    // thickness vertically at its ends as well as at the top, unlike the elliptical one.
    const TGPGraphicsPath Outer = CreatePath_Arc_Flat_Hair_Full(TGPPointF {0.0f, -AThickness / 2.0f}, ALength, AHeight);
    const TGPGraphicsPath Inner = CreatePath_Arc_Flat_Hair_Full(TGPPointF {0.0f, AThickness / 2.0f}, ALength, AHeight);
    return MovedTo(Band(Outer, Inner), AStartPt);
}

TGPGraphicsPath TNbx4SymbolArc::CreatePath_Arc_Flat_Hair_Left(
    const TGPPointF &AStartPt, float APartLength, float AHeight)
{
    TGPRectF Circle;
    float s = 0.0f, d = 0.0f;
    // Taken as the left half of a flat arc twice as long. The shoulder depends on the height
    // alone, so the doubled length affects only the straight part, which is not used here.
    FlatShoulders(2.0f * APartLength, AHeight, Circle, s, d);
    TGPGraphicsPath Path;
    Path.AddArc(BoxAt(Circle, AStartPt), 270.0f - cFlatCornerAngle, cFlatCornerAngle);
    // The straight top runs on to the part's end and stays open there, where the line of music
    // breaks.
    Path.AddLine(TGPPointF {AStartPt.X + s, AStartPt.Y - AHeight}, TGPPointF {AStartPt.X + APartLength, AStartPt.Y - AHeight});
    return Path;
}

TGPGraphicsPath TNbx4SymbolArc::CreatePath_Arc_Flat_Left_NoTuplet(
    const TGPPointF &AStartPt, float APartLength, float AHeight, float AThickness, bool bFill)
{
    if (!bFill) return CreatePath_Arc_Flat_Hair_Left(AStartPt, APartLength, AHeight);
    // The same quarter steps as in the filled ellipse: half the thickness at the outer end, the
    // full thickness along the straight top.
    const float q = AThickness / 4.0f;
    const TGPGraphicsPath Outer = CreatePath_Arc_Flat_Hair_Left(TGPPointF {0.0f, -q}, APartLength, AHeight + q);
    const TGPGraphicsPath Inner = CreatePath_Arc_Flat_Hair_Left(TGPPointF {0.0f, q}, APartLength, AHeight - q);
    return MovedTo(Band(Outer, Inner), AStartPt);
}

TGPGraphicsPath TNbx4SymbolArc::CreatePath_Arc_Flat_Right_NoTuplet(
    const TGPPointF &AStartPt, float APartLength, float AHeight, float AThickness, bool bFill)
{
    // Mirrored at the origin before it is moved, so the start point is the right-hand end of this
    // part.
    TGPGraphicsPath Path = CreatePath_Arc_Flat_Left_NoTuplet(TGPPointF {}, APartLength, AHeight, AThickness, bFill);
    TRkGDIPlusPath::PathMirrorY(Path, 0.0f);
    return MovedTo(Path, AStartPt);
}

TGPGraphicsPath TNbx4SymbolArc::CreatePath_Arc_Ellispe_Hair_LeftHalf_UseForTuplet(
    const TGPPointF &AStartPt, float AHalfLength, float AHeight)
{
    TGPRectF Box;
    float Theta = 0.0f;
    EllipseOfArc(2.0f * AHalfLength, AHeight, Box, Theta);
    TGPGraphicsPath Path;
    // Stops a fifth of the way short of the top, which leaves room for the number: with a half
    // angle of 80 it runs from 190 to 254 degrees.
    Path.AddArc(BoxAt(Box, AStartPt), 270.0f - Theta, 0.8f * Theta);
    return Path;
}

TGPGraphicsPath TNbx4SymbolArc::CreatePath_TupletNumber(
    int32_t ANumber, const TGPPointF &ALeftTop, const TGPSizeF &ADigitSize, TGPRectF &ABounds)
{
    TGPGraphicsPath Path;
    ABounds = TGPRectF();
    // A number outside 1 to 99 gives an empty path and empty bounds.
    if (ANumber < 1 || ANumber > 99) return Path;
    auto AddDigit = [&](int32_t ADigit, float ALeft) {
        // The glyph's reference point is the left-top of its box.
        TrecNbx4CoreFontSymbolInfoItem Info = CoreFontSymbolInfo(cfsMeterDigit0);
        // Relies on the font holding the digits 0 to 9 at consecutive codes, starting from the
        // meter digit 0.
        Info.Unicode = char16_t(Info.Unicode + ADigit);
        TGPGraphicsPath Glyph;
        SymbolGlyph_CreatePath(Info, ADigitSize, false, Glyph);
        TRkGDIPlusPath::PathTranslate(Glyph, ALeft, ALeftTop.Y);
        TRkGDIPlusPath::PathAdd(Path, Glyph, false, false);
    };
    int32_t Count = 1;
    if (ANumber >= 10) {
        AddDigit(ANumber / 10, ALeftTop.X);
        AddDigit(ANumber % 10, ALeftTop.X + ADigitSize.Width);
        Count = 2;
    } else {
        AddDigit(ANumber, ALeftTop.X);
    }
    // The box of the upright digits, two widths for 10 and above; it is not widened for the slant
    // that follows.
    ABounds = TGPRectF {ALeftTop.X, ALeftTop.Y, float(Count) * ADigitSize.Width, ADigitSize.Height};
    // Slanted about the number's middle line.
    const float MiddleY = ALeftTop.Y + ADigitSize.Height / 2.0f;
    TRkGDIPlusPath::PathTranslate(Path, 0.0f, -MiddleY);
    TRkGDIPlusPath::PathItalic(Path, cTupletNumberSlant);
    TRkGDIPlusPath::PathTranslate(Path, 0.0f, MiddleY);
    return Path;
}

// Draws the arc as two elliptical halves with the number in the gap between them, also when the
// record's shape is flat. Returns false, with nothing added to AItems, when the number is out of
// range or the arc is too short for it.
bool TNbx4SymbolArc::CreatePathes_Arc_Ellispe_Full_WithTuplet(const TGPPointF &AStartPt, float ALength,
    float AHeight, float AThickness, bool bFill, int32_t ATupletNumber, float ADigitWidth, TNbx4SymbolPathItems &AItems)
{
    if (ATupletNumber < 1 || ATupletNumber > 99) return false;
    const TGPSizeF D {0.6f * ADigitWidth, 0.72f * ADigitWidth};
    const float nw = ATupletNumber <= 9 ? D.Width : 2.0f * D.Width;
    // Half of what remains after the number and a margin of 0.3 digit on either side. With a digit
    // width of 2 the small digit is 1.2 wide, so a 3 on an arc of 20 leaves (20 - 1.2 - 0.72) / 2
    // = 9.04 for each half.
    const float p = (ALength - nw - 0.3f * D.Width * 2.0f) / 2.0f;
    if (p < 0.0f) return false;
    const float Axis = ALength / 2.0f;

    // The left half, and the right one its mirror about the axis.
    TGPGraphicsPath Left;
    if (bFill) {
        const float q = AThickness / 4.0f;
        Left = Band(CreatePath_Arc_Ellispe_Hair_LeftHalf_UseForTuplet(TGPPointF {0.0f, -q}, p, AHeight + q),
            CreatePath_Arc_Ellispe_Hair_LeftHalf_UseForTuplet(TGPPointF {0.0f, q}, p, AHeight - q));
    } else {
        Left = CreatePath_Arc_Ellispe_Hair_LeftHalf_UseForTuplet(TGPPointF {}, p, AHeight);
    }
    // Mirrored about the middle of the whole arc, not about the end of the half, so both gaps
    // beside the number are equal.
    TGPGraphicsPath Right = Left;
    TRkGDIPlusPath::PathMirrorY(Right, Axis);
    for (const TGPGraphicsPath &Half : {Left, Right}) {
        if (bFill)
            SymbolPathes_AddFillPath(AItems, MovedTo(Half, AStartPt));
        else
            SymbolPathes_AddSolidStrokePath(AItems, MovedTo(Half, AStartPt), AThickness);
    }

    TGPRectF NumberBounds;
    // Centres the number on the arc's middle, with half of its height above the arc's top and half
    // below.
    const TGPPointF LeftTop {AStartPt.X + Axis - nw / 2.0f, AStartPt.Y - AHeight - D.Height / 2.0f};
    SymbolPathes_AddFillPath(AItems, CreatePath_TupletNumber(ATupletNumber, LeftTop, D, NumberBounds));
    return true;
}

TGPGraphicsPath TNbx4SymbolArc::_CreateArrowPath_Fill(
    const TGPPointF &ATip, float AArmLength, float ADirection_deg, bool bFourSides)
{
    // A point ALength behind the tip, against the given direction. Direction 0 points right, and
    // as Y grows downwards a positive one points right and down.
    auto Back = [&](float AAngle_deg, float ALength) {
        const float r = DegToRad(AAngle_deg);
        return TGPPointF {ATip.X - ALength * std::cos(r), ATip.Y - ALength * std::sin(r)};
    };
    std::vector<TGPPointF> Points {Back(ADirection_deg + 22.0f, AArmLength), ATip, Back(ADirection_deg - 22.0f, AArmLength)};
    // Has to be the last point, between the two barbs, to notch the back of the arrow. The barbs
    // reach back 0.93 of the arm length along the axis and the notch only 0.6.
    if (bFourSides) Points.push_back(Back(ADirection_deg, 0.6f * AArmLength));
    TGPGraphicsPath Path;
    Path.AddPolygon(Points);
    return Path;
}

TGPGraphicsPath TNbx4SymbolArc::_CreateArrow(const TGPPointF &AStartPt, float ALength)
{
    const float dw = DocOptions_GetDigitSize().Width;
    const float c = dw > 0.0f ? ALength / dw : 0.0f;
    const float a = 1.8f * EndMarkScale(ALength);
    // The longer the arc, the flatter its arrow: at 16 digit widths the arm is 3.6 long and the
    // direction is 35 - 16 = 19 degrees.
    return _CreateArrowPath_Fill(TGPPointF {AStartPt.X + ALength, AStartPt.Y}, a, 35.0f - c, true);
}

TGPGraphicsPath TNbx4SymbolArc::_CreateDot(const TGPPointF &AStartPt, float ALength, float AHeight)
{
    // At a length of 16 digit widths the dot is 0.8 of a digit width across; it is centred on the
    // arc's top.
    const float Diameter = 0.4f * EndMarkScale(ALength) * DocOptions_GetDigitSize().Width;
    TGPGraphicsPath Path;
    Path.AddEllipse(TGPRectF {AStartPt.X + ALength / 2.0f - Diameter / 2.0f, AStartPt.Y - AHeight - Diameter / 2.0f,
        Diameter, Diameter});
    return Path;
}

TGPGraphicsPath TNbx4SymbolArc::_CreateHorzLine(const TGPPointF &AStartPt, float ALength)
{
    // Lies at the right end of the arc, reaching back to the left from it and centred on the
    // height of the end points.
    const float Length = 1.5f * EndMarkScale(ALength);
    const float t = 0.06f * DocOptions_GetDigitSize().Height;
    TGPGraphicsPath Path;
    Path.AddRectangle(TGPRectF {AStartPt.X + ALength - Length, AStartPt.Y - t / 2.0f, Length, t});
    return Path;
}

// ---- The symbol's drawing ---------------------------------------------------------------------

void TNbx4SymbolArc::GetPathes(const TrecNbx4SymbolArc &ARec, TNbx4SymbolPathItems &AItems)
{
    // Works on a copy, as the caller's record may not have been checked and must stay unchanged.
    TrecNbx4SymbolArc Rec = ARec;
    Rec.Check();
    const TGPPointF Origin;
    if (Rec.IsFull() && Rec.ABCInfo.TupletNumber != 0)
        CreatePathes_Arc_Ellispe_Full_WithTuplet(Origin, Rec.ArcLength_Full, Rec.FArcHeight, Rec.FArcThickness,
            Rec.IsFill(), Rec.ABCInfo.TupletNumber, Rec.GetDigitSize().Width, AItems);
    else
        CreatePathes_Arc_NoTuplet(Rec, Origin, AItems);
    if (!Rec.IsFull()) return;

    const float L = Rec.ArcLength_Full;
    switch (Rec.ABCInfo.ArrowStyle) {
    case aasArrow:
        SymbolPathes_AddFillPath(AItems, _CreateArrow(Origin, L));
        break;
    case aasDot:
        SymbolPathes_AddFillPath(AItems, _CreateDot(Origin, L, Rec.FArcHeight));
        break;
    case aasArrowAndDot:
        SymbolPathes_AddFillPath(AItems, _CreateArrow(Origin, L));
        SymbolPathes_AddFillPath(AItems, _CreateDot(Origin, L, Rec.FArcHeight));
        break;
    case aasHorzLine:
        SymbolPathes_AddFillPath(AItems, _CreateHorzLine(Origin, L));
        break;
    case aasNone:
        break;
    }
}

namespace {

// The whole checked record of an arc: its paths are made of nothing else besides the program-wide
// inputs that the reuse compares once per build.
struct TArcReuseKey
{
    // A record field that comes to affect the paths has to be added here and in the constructor;
    // otherwise two different arcs would be taken for the same one.
    bool bHorz = false;
    float EndX = 0.0f;
    float EndY = 0.0f;
    TrecNbx4NoteStyleIndex Style;
    int32_t TupletNumber = 0;
    int32_t Duration = 0;
    float VertOffsetCoef = 0.0f;
    TNbx4ArcArrowStyle ArrowStyle = aasNone;
    TNbx4SymbolArcShape Shape = assEllipseFill;
    TNbx4LineSymbolContinueStyle Continue = lscsFull;
    float ArcLength_Full = 0.0f;
    float ArcLength_LeftOrRight = 0.0f;
    float ArcRotateAngle_deg = 0.0f;
    float ArcHeight = 0.0f;
    float ArcThickness = 0.0f;

    explicit TArcReuseKey(const TrecNbx4SymbolArc &ARec)
        : bHorz(ARec.bHorz)
        , EndX(ARec.EndPtOffset.X)
        , EndY(ARec.EndPtOffset.Y)
        , Style(ARec.NoteStyleIndex)
        , TupletNumber(ARec.ABCInfo.TupletNumber)
        , Duration(ARec.ABCInfo.Duration)
        , VertOffsetCoef(ARec.ABCInfo.VertOffsetCoef)
        , ArrowStyle(ARec.ABCInfo.ArrowStyle)
        , Shape(ARec.Style.Shape)
        , Continue(ARec.Style.Continue)
        , ArcLength_Full(ARec.ArcLength_Full)
        , ArcLength_LeftOrRight(ARec.ArcLength_LeftOrRight)
        , ArcRotateAngle_deg(ARec.ArcRotateAngle_deg)
        , ArcHeight(ARec.FArcHeight)
        , ArcThickness(ARec.FArcThickness)
    {
    }
    // Compares the lengths and heights exactly, without a tolerance, so arcs that differ by a
    // rounding step are separate entries.
    bool operator==(const TArcReuseKey &) const = default;
};

struct TArcReuseKeyHash
{
    std::size_t operator()(const TArcReuseKey &AKey) const
    {
        // Uses part of the fields, which is enough: equal keys still get equal hashes, and arcs
        // that differ in the arrow alone share a hash and are told apart by the comparison.
        return qHashMulti(0, AKey.ArcLength_Full, AKey.ArcLength_LeftOrRight, AKey.ArcHeight, AKey.ArcThickness,
            AKey.TupletNumber, int(AKey.Shape), int(AKey.Continue), int(AKey.Style.MainStyle));
    }
};

} // namespace

// An arc made in an earlier build from the same checked record takes that build's paths.
void TNbx4SymbolArc::CreateElements()
{
    static TNbx4SymbolReuseStore<TArcReuseKey, TNbx4SymbolPathItems, TArcReuseKeyHash> Store;
    // Has to precede the key, so that records differing only in values Check replaces share one
    // entry.
    SymbolRec.Check();
    TArcReuseKey Key(SymbolRec);
    if (const TNbx4SymbolPathItems *Kept = Store.Find(Key)) {
        AddElementsFromSymbolPathes(*Kept);
        return;
    }
    TNbx4SymbolPathItems Items;
    GetPathes(SymbolRec, Items);
    // Before the items are moved into the store, which leaves this local list without its paths.
    AddElementsFromSymbolPathes(Items);
    Store.Add(std::move(Key), std::move(Items));
}

void TNbx4SymbolArc::CalcBounds(TGPRectF &ABounds)
{
    const TrecNbx4SymbolArc &Rec = SymbolRec;
    if (Rec.IsFull() && Rec.ABCInfo.TupletNumber != 0) {
        // Measuring a tuplet arc means building all its paths, so the box of elements already made
        // is taken when there are any.
        if (ElementsCount() > 0) {
            ABounds = BlackBox();
            return;
        }
        TNbx4SymbolPathItems Items;
        GetPathes(Rec, Items);
        ABounds = TGPRectF();
        for (const TrecNbx4SymbolPathItem &Item : Items) GPRectF_Merge(ABounds, Item.APath.GetBounds(), false, false);
        return;
    }
    // The upper edge of the band at its top: a height of 3 and a thickness of 0.4 give 3.2. No
    // path is needed for an arc without a number.
    const float Top = Rec.FArcHeight + Rec.FArcThickness / 2.0f;
    switch (Rec.Style.Continue) {
    case lscsFull:
        ABounds = TGPRectF {0.0f, -Top, Rec.ArcLength_Full, Top};
        break;
    case lscsLeft:
        ABounds = TGPRectF {0.0f, -Top, Rec.ArcLength_LeftOrRight, Top};
        break;
    case lscsRight:
        // A right-hand part ends at the origin, so its box lies at negative X.
        ABounds = TGPRectF {-Rec.ArcLength_LeftOrRight, -Top, Rec.ArcLength_LeftOrRight, Top};
        break;
    }
}
