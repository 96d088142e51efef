/*
 * Builds the shapes of lines, arrows, waves, volta brackets, boxes and arcs as single paths to be
 * filled, together with their bounds, and draws the attached volta symbol from some of them. The
 * path functions start from an empty path and leave it empty when only bounds are asked for. Most
 * sizes derive from the digit size, with the stroke thickness as the common unit. Because the
 * parts of a figure share one fill, they are laid out to meet rather than overlap. The symbol
 * picks a function by its type and keeps the measured bounds until its record or length is set
 * again.
 */
#include "Nbx4.Symbol.AttachFangZi.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.Basic.Geometry.h"
#include "Nbx4.Basic.MusicFont.h"
#include "Nbx4.Symbol.Arc.h"
#include "Nbx4.Symbol.FangZi.h"
#include "Nbx4.Symbol.PathBounds.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float FrameThickness = 0.2f; // outlines of rectangles and ellipses
// Used only for the dashed outlines of rectangles and ellipses; dashed lines take their dash
// length from the digit width in AddDashes.
constexpr float DashSolid = 1.2f, DashGap = 0.9f;
// Dashes, dots and wave copies of one figure: a length typed into the text could otherwise ask for
// more copies than memory holds. The allowed copies are spread over the whole length.
constexpr int32_t MaxCopies = 10000;

// A count worked out in floating point, kept between ALow and MaxCopies before it becomes an integer.
int32_t CopyCount(float AValue, int32_t ALow)
{
    // Written as a negated comparison so that a NaN also ends at ALow. The upper limit is tested
    // before the cast, because converting a float too large for int32_t is undefined.
    if (!(AValue > float(ALow))) return ALow;
    return AValue >= float(MaxCopies) ? MaxCopies : int32_t(AValue);
}

float Thickness(const TGPSizeF &ADigit)
{
    return 0.07f * ADigit.Height;
}

void AddFigure(TGPGraphicsPath &APath, const TGPGraphicsPath &AFigure)
{
    TRkGDIPlusPath::PathAdd(APath, AFigure, true, false);
}

void AddRect(TGPGraphicsPath &APath, float AX, float AY, float AWidth, float AHeight)
{
    // Drops empty and negative sizes, so callers can pass a computed remainder without testing it
    // first.
    if (AWidth > 0.0f && AHeight > 0.0f) APath.AddRectangle(TGPRectF {AX, AY, AWidth, AHeight});
}

// The arrow head of a dashed or wave line: 10 T long (at most AMaxLength), 6 T high, its tip at
// (ARight, ACenterY).
void AddArrowHead(TGPGraphicsPath &APath, float ARight, float ACenterY, float AT, float AMaxLength = 1.0e30f)
{
    const float Length = std::min(10.0f * AT, AMaxLength);
    if (!(Length > 0.0f)) return;
    APath.AddPolygon({TGPPointF {ARight - Length, ACenterY - 3.0f * AT}, TGPPointF {ARight, ACenterY},
        TGPPointF {ARight - Length, ACenterY + 3.0f * AT}});
}

// Dashes of a run of length ALength from AX, centred on ACenterY.
void AddDashes(TGPGraphicsPath &APath, const TGPSizeF &ADigit, float AX, float ACenterY, float ALength, float AT)
{
    if (ALength <= 0.0f || ADigit.Width <= 0.0f) return;
    const float W = ADigit.Width;
    const float d = ALength / W;
    // d is the run measured in digit widths, and one dash is 0.6 of a width. A run no longer than
    // that becomes a single solid piece.
    if (d <= 0.6f) {
        AddRect(APath, AX, ACenterY - AT / 2.0f, ALength, AT);
        return;
    }
    // n + 2 dashes; a stretch shorter than one dash was cut above, so n is never negative here.
    const int32_t n = std::min(CopyCount(std::trunc((d - 0.6f) / 1.02f), 0), MaxCopies - 2);
    // The pitch is stretched or shrunk so that the last dash ends exactly at the end of the run.
    // For d = 5, n is trunc(4.4 / 1.02) = 4 and p is 4.4 / 5 = 0.88: six dashes start at 0, 0.88
    // and so on up to 4.4, and the last ends at 4.4 + 0.6 = 5.
    const float p = (d - 0.6f) / float(n + 1);
    for (int32_t i = 0; i <= n + 1; ++i) AddRect(APath, AX + float(i) * p * W, ACenterY - AT / 2.0f, 0.6f * W, AT);
}

// A glyph of the music font at its own proportions times AScale of the digit, its box's top-left on
// the origin; the result is its box there.
TGPRectF GlyphAtOrigin(
    TNbx4CoreFontSymbol ARow, const TGPSizeF &ADigit, float AScale, bool bOnlyCalc, TGPGraphicsPath &APath)
{
    TGPRectF Box = Nbx4MusicFont().CreatePath_CoreFont_Char(
        GetCurrGraphics().get(), CoreFontSymbolInfo(ARow), ADigit, AScale, APath, bOnlyCalc);
    // Moving the box to the origin lets callers scale the glyph horizontally without shifting its
    // left edge, and place it by a plain translation.
    SymbolPath_Translate(APath, Box, -Box.X, -Box.Y);
    return Box;
}

// The basic wave strip from (AX, ATop), ALength long.
void AddWaveStrip(TGPGraphicsPath &APath, const TGPSizeF &ADigit, float AX, float ATop, float ALength)
{
    if (ALength <= 0.0f) return;
    TGPGraphicsPath Glyph;
    const TGPRectF Box = GlyphAtOrigin(cfsWave_Horz, ADigit, 1.1f, false, Glyph);
    if (Box.Width <= 0.0f) return;
    // Uses a whole number of waves, at least one, and scales them horizontally to fill the length.
    // With a glyph 4 wide and a length of 17, k is 4 and Sx is 17 / 16 = 1.0625, so the copies
    // stand 4.25 apart and end at 17. The height is not scaled.
    const int32_t k = CopyCount(std::nearbyint(ALength / Box.Width), 1);
    const float Sx = ALength / (float(k) * Box.Width);
    TRkGDIPlusPath::PathScale(Glyph, Sx, 1.0f);
    for (int32_t i = 0; i < k; ++i) {
        // Each wave starts again from the scaled glyph, because the translation changes the path
        // it is given.
        TGPGraphicsPath Copy = Glyph;
        TRkGDIPlusPath::PathTranslate(Copy, AX + float(i) * Sx * Box.Width, ATop);
        AddFigure(APath, Copy);
    }
}

float WaveStripHeight(const TGPSizeF &ADigit)
{
    TGPGraphicsPath Unused;
    // Must use the same glyph and the same 1.1 scale as AddWaveStrip; otherwise the strip would no
    // longer be centred in the height computed from this value.
    return GlyphAtOrigin(cfsWave_Horz, ADigit, 1.1f, true, Unused).Height;
}

// An outline of the closed figure: a band 0.2 mm thick, or its dashes.
void OutlineOrFill(TGPGraphicsPath &AShape, bool bDashed, bool bFilled)
{
    if (bFilled) return;
    if (bDashed) {
        TRkGDIPlusPath::PathWiden_Dashed(GetCurrGraphics().get(), AShape, FrameThickness, DashSolid, DashGap);
        return;
    }
    // Widening replaces the shape by the area a pen of this width would cover, so the outline can
    // be filled like the other figures here.
    TGPPen Pen(0xFF000000u, FrameThickness);
    TRkGDIPlusPath::PathWiden(AShape, Pen);
}

} // namespace

void AttachFangZi_CreatePath_SolidLine(const TGPSizeF &ADigit, const TGPPointF &APt, float ALength, bool bVert,
    TNbx4SolidLineArrow AArrow, bool bOnlyCalc, TGPRectF &ABounds, TGPGraphicsPath &APath)
{
    APath = TGPGraphicsPath();
    const float T = Thickness(ADigit);
    const float X = APt.X, L = ALength;
    switch (AArrow) {
    case slaNone:
        // The point is the top-left corner in both directions. An upright line takes its thickness
        // from the digit width instead of its height, and its length runs down in Y.
        ABounds = bVert ? TGPRectF {X, APt.Y, 0.1f * ADigit.Width, L} : TGPRectF {X, APt.Y, L, T};
        if (!bOnlyCalc) AddRect(APath, ABounds.X, ABounds.Y, ABounds.Width, ABounds.Height);
        return;
    case slaDoubleSided: {
        // The head has a barb on both sides of the shaft but stands only at the right end. With a
        // digit 10 high, T is 0.7, so the head is 7 long and the box 3.5 high, with the shaft on
        // its middle line.
        ABounds = TGPRectF {X, APt.Y, L, 5.0f * T};
        const float C = ABounds.Y + ABounds.Height / 2.0f;
        if (!bOnlyCalc)
            APath.AddPolygon({TGPPointF {X, C - T / 2.0f}, TGPPointF {X + L - 10.0f * T, C - T / 2.0f},
                TGPPointF {X + L - 10.0f * T, ABounds.Y}, TGPPointF {X + L, C},
                TGPPointF {X + L - 10.0f * T, ABounds.GetBottom()}, TGPPointF {X + L - 10.0f * T, C + T / 2.0f},
                TGPPointF {X, C + T / 2.0f}});
        return;
    }
    case slaSingleSided: {
        // The shaft lies along the bottom of the box and the only barb rises above it. The upper
        // edge leaves the shaft 9 T before the tip, reaches the top 15 T before it, runs 1 T to
        // the right and slopes down to the tip.
        ABounds = TGPRectF {X, APt.Y, L, 4.25f * T};
        const float B = ABounds.GetBottom(), R = ABounds.GetRight(), Top = ABounds.Y;
        if (!bOnlyCalc)
            APath.AddPolygon({TGPPointF {X, B - T}, TGPPointF {R - 9.0f * T, B - T}, TGPPointF {R - 15.0f * T, Top},
                TGPPointF {R - 14.0f * T, Top}, TGPPointF {R, B - T}, TGPPointF {R, B}, TGPPointF {X, B}});
        return;
    }
    }
}

void AttachFangZi_CreatePath_DashedLine(const TGPSizeF &ADigit, const TGPPointF &APt, float ALength, bool bArrow,
    bool bOnlyCalc, TGPRectF &ABounds, TGPGraphicsPath &APath)
{
    APath = TGPGraphicsPath();
    const float T = Thickness(ADigit);
    ABounds = TGPRectF {APt.X, APt.Y, ALength, bArrow ? 6.0f * T : T};
    if (bOnlyCalc) return;
    const float C = ABounds.Y + ABounds.Height / 2.0f;
    if (!bArrow) {
        AddDashes(APath, ADigit, APt.X, C, ALength, T);
        return;
    }
    // The dashes stop 0.3 before the head. With a digit 10 high the head is 7 long, so a line of
    // 30 leaves 22.7 for dashes; a line shorter than the head and the gap leaves a negative run,
    // which AddDashes ignores.
    AddDashes(APath, ADigit, APt.X, C, ALength - 10.0f * T - 0.3f, T);
    // A line shorter than the head keeps the head within it.
    AddArrowHead(APath, ABounds.GetRight(), C, T, ALength);
}

void AttachFangZi_CreatePath_DottedLine(const TGPSizeF &ADigit, const TGPPointF &APt, float ALength, bool bOnlyCalc,
    TGPRectF &ABounds, TGPGraphicsPath &APath)
{
    APath = TGPGraphicsPath();
    const float Dot = 0.14f * ADigit.Height;
    ABounds = TGPRectF {APt.X, APt.Y, ALength, Dot};
    if (bOnlyCalc || ADigit.Width <= 0.0f) return;
    // Aims at one dot per half digit width and keeps at least two, so n - 1 below is never zero.
    // For a digit of 4 by 10 and a length of 20, the dots are 1.4 wide and n is 20 / 2 + 1 = 11;
    // they stand 1.86 apart, the last from 18.6 to 20.
    const int32_t n = CopyCount(std::nearbyint(ALength / (0.5f * ADigit.Width)) + 1.0f, 2);
    for (int32_t i = 0; i < n; ++i)
        APath.AddEllipse(TGPRectF {APt.X + float(i) * (ALength - Dot) / float(n - 1), APt.Y, Dot, Dot});
}

void AttachFangZi_CreatePath_WaveLine(const TGPSizeF &ADigit, const TGPPointF &APt, float ALength, bool bVert,
    bool bTrill, bool bRing, bool bArrow, bool bOnlyCalc, TGPRectF &ABounds, TGPGraphicsPath &APath)
{
    APath = TGPGraphicsPath();
    const float T = Thickness(ADigit);
    // The strip and trill heights are measured even when no path is wanted, because the box
    // depends on them.
    const float h = WaveStripHeight(ADigit);
    TGPGraphicsPath Trill;
    TGPRectF TrillBox;
    if (bTrill) TrillBox = GlyphAtOrigin(cfsChanYin, ADigit, 1.1f, bOnlyCalc, Trill);
    float Height = h;
    // The ring takes precedence over the trill, here and in the drawing below. With T = 0.7 the
    // ring asks for a height of 4.55 and an arrow for 4.2, so a figure with both is at least 4.55
    // high.
    if (bRing)
        Height = std::max(Height, 6.5f * T);
    else if (bTrill)
        Height = std::max(Height, TrillBox.Height);
    if (bArrow) Height = std::max(Height, 6.0f * T);

    // Built from the origin, then turned upright when asked and moved to the point.
    TGPRectF Box {0.0f, 0.0f, ALength, Height};
    if (!bOnlyCalc) {
        // C is the line on which the strip and the arrow head are centred; a trill moves it down
        // by a twentieth of the digit height.
        const float C = Height / 2.0f + (bTrill ? 0.05f * ADigit.Height : 0.0f);
        float Left = 0.0f, Right = 0.0f;
        if (bRing) {
            AddFigure(APath, TRkGDIPlusPath::CreateCircleWithThickness(TGPPointF {3.25f * T, 3.25f * T}, 3.25f * T, T));
            Left = 6.5f * T + 0.4f;
        } else if (bTrill) {
            AddFigure(APath, Trill);
            Left = TrillBox.Width + 0.4f;
        }
        if (bArrow) {
            AddArrowHead(APath, ALength, C, T);
            Right = 10.0f * T + 0.3f;
        }
        // The strip gets what the ring or trill on the left and the arrow on the right leave, gaps
        // included. With T = 0.7, an arrow line of 40 keeps 40 - 7.3 = 32.7 for waves. A negative
        // remainder draws none.
        AddWaveStrip(APath, ADigit, Left, C - h / 2.0f, ALength - Left - Right);
    }
    if (bVert) {
        Box = TGPRectF {0.0f, 0.0f, Height, ALength};
        TRkGDIPlusPath::PathRotate(APath, 90.0f);
        // The quarter turn takes the point (x, y) to (-y, x), so the figure lands left of the
        // origin; moving it right by the old height brings it back into the box. When only
        // measuring, the path is empty and just the swapped box matters.
        TRkGDIPlusPath::PathTranslate(APath, Box.Width, 0.0f);
    }
    SymbolPath_Translate(APath, Box, APt.X, APt.Y);
    ABounds = Box;
}

void AttachFangZi_CreatePath_FangZi(const TGPSizeF &ADigit, const TGPPointF &APt, float ALength, bool bDashed,
    bool bLeftHook, bool bRightHook, const QString &AText, TNbx4FangZiTextPos ATextPos, bool bOnlyCalc,
    TGPRectF &ABounds, TGPGraphicsPath &APath)
{
    APath = TGPGraphicsPath();
    const float T = Thickness(ADigit);
    const float K = 10.0f * T, G = 6.0f * T;
    const float X = APt.X, L = ALength;
    const float TextScale = bDashed ? 1.0f : 0.8f;
    TNbx4MusicFont &Font = Nbx4MusicFont();
    TGPGraphics *Graphics = GetCurrGraphics().get();

    float LineY = APt.Y;
    TGPRectF TextBox;
    if (!AText.isEmpty()) {
        TGPGraphicsPath Unused;
        const TGPRectF Measured = Font.GetTextPath_AtPos_Scale(
            Graphics, fuText, AText, APt, rpMiddleMiddle, TextScale, TextScale, Unused, true);
        // Measuring with the text centred on the point makes c the part of the text above its
        // centre. For a text 4 high c is 2, so the line starts 2 below APt.Y, beside the middle of
        // the text, whose top is later put at APt.Y. With K = 7 the box is then 9 high.
        const float c = APt.Y - Measured.Y;
        LineY = APt.Y + c;
        ABounds = TGPRectF {X, APt.Y, L, c + K};
        TextBox = Measured;
    } else {
        ABounds = TGPRectF {X, APt.Y, L, K};
    }
    if (bOnlyCalc) return;

    // The line stops at a hook's edge: one fill of overlapping figures would leave their common part
    // unpainted.
    auto AddHorz = [&](float AFrom, float ATo) {
        // Each hook is centred on its end of the line and so covers half a thickness inside it;
        // the line gives up exactly that part.
        if (bLeftHook) AFrom = std::max(AFrom, X + T / 2.0f);
        if (bRightHook) ATo = std::min(ATo, X + L - T / 2.0f);
        // Text near an end can leave no room for a piece of the line, and that piece is then left
        // out.
        if (ATo <= AFrom) return;
        if (bDashed)
            AddDashes(APath, ADigit, AFrom, LineY + T / 2.0f, ATo - AFrom, T);
        else
            AddRect(APath, AFrom, LineY, ATo - AFrom, T);
    };
    if (bLeftHook) AddRect(APath, X - T / 2.0f, LineY, T, K);
    if (bRightHook) AddRect(APath, X + L - T / 2.0f, LineY, T, K);
    if (AText.isEmpty()) {
        AddHorz(X, X + L);
        return;
    }
    const float tw = TextBox.Width;
    float tx = X;
    switch (ATextPos) {
    case fztpStart:
        tx = X;
        AddHorz(tx + tw + G, X + L);
        break;
    case fztpLeft:
    case fztpMiddle:
    case fztpRight: {
        const float Fraction = ATextPos == fztpLeft ? 0.25f : ATextPos == fztpMiddle ? 0.5f : 0.75f;
        // The text is centred at a quarter, half or three quarters of the length, with a gap G on
        // both sides. For L = 40 from X = 0, a text 6 wide and G = 4.2, fztpLeft puts the text at
        // 7; the line runs from 0 to 2.8 and again from 17.2 to 40.
        tx = X + L * Fraction - tw / 2.0f;
        AddHorz(X, tx - G);
        AddHorz(tx + tw + G, X + L);
        break;
    }
    case fztpEnd:
        tx = X + L - tw;
        AddHorz(X, tx - G);
        break;
    }
    TGPGraphicsPath Text;
    Font.GetTextPath_AtPos_Scale(
        Graphics, fuText, AText, TGPPointF {tx, APt.Y}, rpLeftTop, TextScale, TextScale, Text, false);
    AddFigure(APath, Text);
}

void AttachFangZi_CreatePath_RepeatNoCount(const TGPSizeF &ADigit, const TGPPointF &APt, float ALength, bool bOnlyCalc,
    TGPRectF &ABounds, TGPGraphicsPath &APath)
{
    APath = TGPGraphicsPath();
    const float T = Thickness(ADigit);
    const float W = ADigit.Width, H = ADigit.Height;
    // Its ring spacing grows with the square root of the length: nothing for a length not positive.
    ABounds = TGPRectF();
    if (!(ALength > 0.0f)) return;
    // One thickness wider than the length, so that with the upright legs inside the box their
    // centre lines are exactly ALength apart.
    ABounds = TGPRectF {APt.X, APt.Y, ALength + T, 0.885f * H};
    if (bOnlyCalc || W <= 0.0f) return;
    // The spacing is 2.5 digit widths when the length is ten widths. For W = 4 a length of 40
    // gives r = 10, which stays. A length of 10 gives 5, below 8, and is cut to 3.5; a length of
    // 250 gives 25, above 20, and is cut to 17.5. At most one cut applies, since the first only
    // makes r smaller.
    float r = 2.5f * W * std::sqrt(std::max(0.0f, ALength / W / 10.0f));
    if (r < 2.0f * W) r *= 0.7f;
    if (r > 5.0f * W) r *= 0.7f;
    const float Radius = 0.25f * H;
    // 0.285 H is the ring's radius of 0.25 H plus half its thickness, 0.035 H, so the top of the
    // ring touches the top of the box.
    const float CenterY = APt.Y + 0.285f * H;
    const float CenterX = ABounds.X + ABounds.Width / 2.0f;
    const float Bottom = ABounds.GetBottom();
    for (const float Side : {-1.0f, 1.0f}) {
        const float RingX = CenterX + Side * r / 2.0f;
        AddFigure(APath, TRkGDIPlusPath::CreateCircleWithThickness(TGPPointF {RingX, CenterY}, Radius, T));
        const float Outer = Side < 0 ? ABounds.X : ABounds.GetRight();
        // Side is -1 on the left and 1 on the right, so subtracting Side * T goes inwards on both
        // sides. The polygon is a leg from the bottom of the box with an arm turning towards the
        // ring.
        const float Inner = Outer - Side * T;
        // The arm ends at the ring's outer edge: one fill of overlapping figures would leave their
        // common part unpainted.
        const float RingEdge = RingX + Side * (Radius + T / 2.0f);
        APath.AddPolygon({TGPPointF {Outer, Bottom}, TGPPointF {Outer, CenterY - T / 2.0f},
            TGPPointF {RingEdge, CenterY - T / 2.0f}, TGPPointF {RingEdge, CenterY + T / 2.0f},
            TGPPointF {Inner, CenterY + T / 2.0f}, TGPPointF {Inner, Bottom}});
    }
}

void AttachFangZi_CreatePath_GeneralLine(TNbx4GeneralLineType AType, const TGPSizeF &ADigit, const TGPPointF &APt,
    float ALength, bool bVert, bool bLeftHook, bool bRightHook, const QString &AText, TNbx4FangZiTextPos ATextPos,
    bool bOnlyCalc, TGPRectF &ABounds, TGPGraphicsPath &APath)
{
    // Cleared before the switch, so a type that matches no case gives empty bounds and an empty
    // path.
    ABounds = TGPRectF();
    APath = TGPGraphicsPath();
    switch (AType) {
    case gltSolidLine:
        return AttachFangZi_CreatePath_SolidLine(ADigit, APt, ALength, bVert, slaNone, bOnlyCalc, ABounds, APath);
    case gltDashedLine:
        // The dashed and dotted figures have no upright form: bVert is not passed to them. The
        // solid arrows are likewise asked for with false.
        return AttachFangZi_CreatePath_DashedLine(ADigit, APt, ALength, false, bOnlyCalc, ABounds, APath);
    case gltDottedLine:
        return AttachFangZi_CreatePath_DottedLine(ADigit, APt, ALength, bOnlyCalc, ABounds, APath);
    case gltWaveline:
        return AttachFangZi_CreatePath_WaveLine(
            ADigit, APt, ALength, bVert, false, false, false, bOnlyCalc, ABounds, APath);
    case gltSolidLine_Arrow:
        return AttachFangZi_CreatePath_SolidLine(
            ADigit, APt, ALength, false, slaDoubleSided, bOnlyCalc, ABounds, APath);
    case gltDashedLine_Arrow:
        return AttachFangZi_CreatePath_DashedLine(ADigit, APt, ALength, true, bOnlyCalc, ABounds, APath);
    case gltWaveline_Arrow:
        return AttachFangZi_CreatePath_WaveLine(
            ADigit, APt, ALength, bVert, false, false, true, bOnlyCalc, ABounds, APath);
    case gltSolidLine_Arrow_SingleSide:
        return AttachFangZi_CreatePath_SolidLine(
            ADigit, APt, ALength, false, slaSingleSided, bOnlyCalc, ABounds, APath);
    case gltWaveline_tr:
        return AttachFangZi_CreatePath_WaveLine(
            ADigit, APt, ALength, bVert, true, false, false, bOnlyCalc, ABounds, APath);
    case gltWaveline_Circle:
        return AttachFangZi_CreatePath_WaveLine(
            ADigit, APt, ALength, bVert, false, true, false, bOnlyCalc, ABounds, APath);
    case gltDashedFangZi_Full:
    case gltDashedFangZi_Left:
    case gltDashedFangZi_Right:
        // The full, left and right types share one call. Which hooks appear depends on bLeftHook
        // and bRightHook alone, so the caller must set them to match the type.
        return AttachFangZi_CreatePath_FangZi(
            ADigit, APt, ALength, true, bLeftHook, bRightHook, AText, ATextPos, bOnlyCalc, ABounds, APath);
    case gltSolidFangZi_Full:
    case gltSolidFangZi_Left:
    case gltSolidFangZi_Right:
        return AttachFangZi_CreatePath_FangZi(
            ADigit, APt, ALength, false, bLeftHook, bRightHook, AText, ATextPos, bOnlyCalc, ABounds, APath);
    case gltRepeatNoCount:
        return AttachFangZi_CreatePath_RepeatNoCount(ADigit, APt, ALength, bOnlyCalc, ABounds, APath);
    }
}

namespace {
// A rectangle or an ellipse in the box at APt; nothing for an empty box. An outline is drawn inside
// the box, so that the ink stays within the bounds.
template <typename TMakeShape>
void CreatePath_BoxShape(const TGPPointF &APt, const TGPSizeF &ASize, bool bDashed, bool bFilled, bool bOnlyCalc,
    TGPRectF &ABounds, TGPGraphicsPath &APath, TMakeShape AMakeShape)
{
    APath = TGPGraphicsPath();
    ABounds = TGPRectF();
    if (ASize.Width <= 0.0f || ASize.Height <= 0.0f) return;
    ABounds = TGPRectF {APt.X, APt.Y, ASize.Width, ASize.Height};
    if (bOnlyCalc) return;
    TGPRectF Shape = ABounds;
    // An outline is centred on its shape, so the shape shrinks by half the thickness on each side.
    // A box of 10 by 5 gives a shape of 9.8 by 4.8, whose 0.2 band reaches the box edge again. A
    // filled shape needs no such margin.
    if (!bFilled) Shape.Inflate(-FrameThickness / 2.0f, -FrameThickness / 2.0f);
    APath = AMakeShape(Shape);
    OutlineOrFill(APath, bDashed, bFilled);
}
} // namespace

void AttachFangZi_CreatePath_Rectangle(const TGPPointF &APt, const TGPSizeF &ASize, bool bDashed, bool bFilled,
    bool bOnlyCalc, TGPRectF &ABounds, TGPGraphicsPath &APath)
{
    CreatePath_BoxShape(APt, ASize, bDashed, bFilled, bOnlyCalc, ABounds, APath,
        [](const TGPRectF &AShape) { return TRkGDIPlusPath::CreateRect(AShape); });
}

void AttachFangZi_CreatePath_Ellipse(const TGPPointF &APt, const TGPSizeF &ASize, bool bDashed, bool bFilled,
    bool bOnlyCalc, TGPRectF &ABounds, TGPGraphicsPath &APath)
{
    CreatePath_BoxShape(APt, ASize, bDashed, bFilled, bOnlyCalc, ABounds, APath,
        [](const TGPRectF &AShape) { return TRkGDIPlusPath::CreateEllispe(AShape); });
}

void AttachFangZi_CreatePath_Arc(
    const TGPPointF &AOffset, int32_t AStyle, float ALength, bool bOnlyCalc, TGPRectF &ABounds, TGPGraphicsPath &APath)
{
    ABounds = TGPRectF();
    APath = TGPGraphicsPath();
    if (ALength <= 0.0f) return;
    // Styles 0 to 4 are elliptical arcs and 5 to 9 flat ones, with the same five endings in the
    // same order. Style 7 is flat with ending 7 % 5 = 2, the dot. Any other number is drawn as
    // style 0.
    if (AStyle < 0 || AStyle > 9) AStyle = 0;
    static constexpr TNbx4ArcArrowStyle Arrows[] = {aasNone, aasArrow, aasDot, aasArrowAndDot, aasHorzLine};
    TrecNbx4ArcABCInfo Info;
    Info.ArrowStyle = Arrows[AStyle % 5];
    const auto Arc = TNbx4SymbolArc::Create_Full(Info, AStyle < 5 ? assEllipseFill : assFlatFill, ALength);
    // The arc must be updated before its elements and bounds are read, as both come from that
    // work.
    Arc->Update(false);
    // Its ends (arrow heads, dots, bars) may stand outside the arc's own box: the box takes in the
    // ink, measured the same way whether or not the path is wanted.
    TNbx4SymbolPathItems Items;
    for (int32_t i = 0; i < Arc->ElementsCount(); ++i) Arc->ReadElement(i).AddToSymbolPathes(Items);
    APath = SymbolPathes_ToSinglePath(Items);
    ABounds = Arc->Bounds();
    GPRectF_Merge(ABounds, APath.GetBounds(), false, false);
    // Path and box move together, so the box still encloses the ink at the offset.
    SymbolPath_Translate(APath, ABounds, AOffset.X, AOffset.Y);
    // The path was needed for the merged bounds even when only measuring; it is dropped here so
    // that the caller gets the empty path it expects.
    if (bOnlyCalc) APath = TGPGraphicsPath();
}

// ---- The attached volta -------------------------------------------------------------------------

TNbx4SymbolAttachFangZi::TNbx4SymbolAttachFangZi(const TrecNbx4SymbolAttachFangZi &ARec)
    : SymbolRec(ARec)
{
    AfterAssignSymbolRec();
}

void TNbx4SymbolAttachFangZi::CreatePathes(
    const TrecNbx4SymbolAttachFangZi &ARec, TGPRectF &ABounds, TNbx4SymbolPathItems &AItems, bool bOnlyCalc)
{
    // An unknown type leaves these empty bounds and adds no items. Items are appended to AItems
    // without clearing it, so the caller supplies an empty list.
    ABounds = TGPRectF();
    if (ARec.FangZiType == afztFangZi) {
        // The volta bracket of the voice, at the automatic height.
        TrecNbx4SymbolFangZi Volta;
        Volta.Initialize(ARec.ContinueStyle, ARec.Text_ABC, 0.0f, ARec.Length);
        TNbx4SymbolFangZi::CreatePath_FangZi(Volta, ABounds, AItems, bOnlyCalc);
        return;
    }
    const TGPSizeF Digit = ARec.GetDigitSize();
    // Figures are built from the origin, in the symbol's own coordinates.
    const TGPPointF Start {0.0f, 0.0f};
    TGPGraphicsPath Path;
    switch (ARec.FangZiType) {
    case afztRepeatNoCount:
        AttachFangZi_CreatePath_RepeatNoCount(Digit, Start, ARec.Length, bOnlyCalc, ABounds, Path);
        break;
    case afztDashedLine:
        AttachFangZi_CreatePath_DashedLine(Digit, Start, ARec.Length, false, bOnlyCalc, ABounds, Path);
        break;
    case afztLine:
        AttachFangZi_CreatePath_SolidLine(Digit, Start, ARec.Length, false, slaNone, bOnlyCalc, ABounds, Path);
        break;
    case afztWaveLine:
        AttachFangZi_CreatePath_WaveLine(
            Digit, Start, ARec.Length, false, false, false, false, bOnlyCalc, ABounds, Path);
        break;
    default:
        return;
    }
    if (!bOnlyCalc && !Path.IsEmpty()) SymbolPathes_AddFillPath(AItems, Path);
}

void TNbx4SymbolAttachFangZi::AssignSymbolRec(const TrecNbx4SymbolAttachFangZi &ARec)
{
    SymbolRec = ARec;
    // CalcBounds answers from FBounds while this flag is set, so a new record must clear it as
    // well as ask for new elements.
    bBoundsKnown = false;
    SetNeedUpdate(true);
}

void TNbx4SymbolAttachFangZi::SetLength(float AValue)
{
    SymbolRec.Length = AValue;
    // The bounds depend on the length, so they are dropped here for the same reason as in
    // AssignSymbolRec.
    bBoundsKnown = false;
    SetNeedUpdate(true);
}

TNbx4AttachmentsOcupyTypes TNbx4SymbolAttachFangZi::Ocupy() const
{
    TNbx4AttachmentsOcupyTypes Result;
    // The record keeps a single flag for both sides, so the answer is either up and down together
    // or nothing.
    if (SymbolRec.bOcupy) {
        Result.Add(atotUp);
        Result.Add(atotDown);
    }
    return Result;
}

void TNbx4SymbolAttachFangZi::SetOcupy(TNbx4AttachmentsOcupyTypes AValue)
{
    // Any non-empty set turns the flag on; setting only atotUp therefore reads back as both sides.
    SymbolRec.bOcupy = AValue.Bits != 0;
}

void TNbx4SymbolAttachFangZi::CalcBounds(TGPRectF &ABounds)
{
    if (!bBoundsKnown) {
        TNbx4SymbolPathItems Unused;
        CreatePathes(SymbolRec, FBounds, Unused, true);
        bBoundsKnown = true;
    }
    ABounds = FBounds;
}

void TNbx4SymbolAttachFangZi::CreateElements()
{
    TNbx4SymbolPathItems Items;
    // Drawing computes the same bounds as measuring, so they are stored on the way and a later
    // CalcBounds need not measure again.
    CreatePathes(SymbolRec, FBounds, Items, false);
    bBoundsKnown = true;
    AddElementsFromSymbolPathes(Items);
}
