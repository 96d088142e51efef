// Path builders and operations: bounds of each builder, frame types, bands (including bands
// thicker than their shape), combining, transforms and widening with dashes in millimetres.

#include "MyUtils.GDIPlus.Drawing.h"
#include "MyUtils.GDIPlus.Path.h"

#include "GfxTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace GDIPlusPathTest_cpp {

using P = TRkGDIPlusPath;

TEST(GDIPlusPath, BoundsOfEachBuilder)
{
    const TGPRectF R {1, 2, 10, 4};
    struct TCase
    {
        const char *Name;
        TGPGraphicsPath Path;
        TGPRectF Bounds;
    };
    // A band lies half inside and half outside its outline, so thickness 1 moves the left edge
    // from 1 to 0.5 and widens 10 to 11. The circle band reaches a radius of 2 + 0.25, hence 5 -
    // 2.25 = 2.75. In the rounded builders the type of the second argument picks the meaning: a
    // float is a corner radius, an integer a frame type. Writing 1 for 1.0f would select frame
    // type 1.
    const TCase Cases[] = {
        {"rect", P::CreateRect(R), R},
        {"ellipse", P::CreateEllispe(R), R},
        {"rounded", P::CreateRoundedRect(R, 1), R},
        {"rounded r0", P::CreateRoundedRect(R, 0), R},
        {"line vert", P::CreateLineWithThickness(TGPPointF {5, 5}, 10, 2, true), TGPRectF {4, 5, 2, 10}},
        {"line horz", P::CreateLineWithThickness(TGPPointF {5, 5}, 10, 2, false), TGPRectF {5, 4, 10, 2}},
        {"rect band", P::CreateRectWithThickness(R, 1), TGPRectF {0.5f, 1.5f, 11, 5}},
        {"ellipse band", P::CreateEllispeWithThickness(R, 1), TGPRectF {0.5f, 1.5f, 11, 5}},
        {"circle band", P::CreateCircleWithThickness(TGPPointF {5, 5}, 2, 0.5f), TGPRectF {2.75f, 2.75f, 4.5f, 4.5f}},
        {"rounded band", P::CreateRoundedRectWithThickness(R, 1.0f, 1.0f), TGPRectF {0.5f, 1.5f, 11, 5}},
        {"frame 5", P::CreateRoundedRectWithoutThickness(R, 5), TGPRectF {4, 2, 4, 4}},
        {"frame 5 band", P::CreateRoundedRectWithThickness(R, 5, 1.0f), TGPRectF {3.5f, 1.5f, 5, 5}},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Name);
        ExpectRectNear(C.Path.GetBounds(), C.Bounds, 1e-4f);
        // Alternate filling is part of what the builders promise.
        EXPECT_EQ(C.Path.GetFillMode(), FillModeAlternate);
    }
}

TEST(GDIPlusPath, FrameTypes)
{
    const TGPRectF R {0, 0, 10, 4};
    // 0 rectangle: corners filled; 1-3 rounded with radius 0.12, 0.25, 0.5 x the shorter side (4).
    EXPECT_TRUE(P::CreateRoundedRectWithoutThickness(R, 0).IsVisible(TGPPointF {0.05f, 0.05f}));
    for (int32_t Type : {1, 2, 3}) {
        // Bounds are the same for every radius, so only the corners can tell the types apart. For
        // type 2 the radius is 0.25 x 4 = 1 with the arc centre at (1, 1): Inside is 1 - 0.9 /
        // 1.414 = 0.36 and Outside 0.22, that is 0.9 and 1.1 radii from the centre.
        const float Radius = (Type == 1 ? 0.12f : Type == 2 ? 0.25f : 0.5f) * 4;
        const TGPGraphicsPath Path = P::CreateRoundedRectWithoutThickness(R, Type);
        ExpectRectNear(Path.GetBounds(), R, 1e-4f);
        // Just inside and just outside the corner arc, on its diagonal.
        const float Inside = Radius * (1 - 0.9f / std::sqrt(2.0f)), Outside = Radius * (1 - 1.1f / std::sqrt(2.0f));
        EXPECT_TRUE(Path.IsVisible(TGPPointF {Inside, Inside})) << Type;
        EXPECT_FALSE(Path.IsVisible(TGPPointF {Outside, Outside})) << Type;
    }
    // 4 ellipse, 5 circle of diameter 4 with its left edge at X + 3.
    EXPECT_FALSE(P::CreateRoundedRectWithoutThickness(R, 4).IsVisible(TGPPointF {0.3f, 0.3f}));
    // The circle is centred across the width: (10 - 4) / 2 = 3.
    ExpectRectNear(P::CreateRoundedRectWithoutThickness(R, 5).GetBounds(), TGPRectF {3, 0, 4, 4}, 1e-4f);
    // Types outside 0 to 5 give an empty path, with or without a thickness, instead of falling
    // back to a rectangle.
    for (int32_t Type : {-1, 6}) {
        EXPECT_TRUE(P::CreateRoundedRectWithoutThickness(R, Type).IsEmpty());
        EXPECT_TRUE(P::CreateRoundedRectWithThickness(R, Type, 0.5f).IsEmpty());
    }
}

TEST(GDIPlusPath, BandsFillOnlyTheBand)
{
    // The band runs from radius 1.75 to 2.25, so 2 and 2.2 are filled while 1.6, 2.4 and the
    // centre are not.
    const TGPGraphicsPath Ring = P::CreateCircleWithThickness(TGPPointF {0, 0}, 2, 0.5f);
    EXPECT_TRUE(Ring.IsVisible(TGPPointF {2, 0}));
    EXPECT_TRUE(Ring.IsVisible(TGPPointF {0, -2.2f}));
    EXPECT_FALSE(Ring.IsVisible(TGPPointF {1.6f, 0}));
    EXPECT_FALSE(Ring.IsVisible(TGPPointF {2.4f, 0}));
    EXPECT_FALSE(Ring.IsVisible(TGPPointF {0, 0}));
    // The inner outline runs the other way, so winding filling leaves the hole as well.
    TGPGraphicsPath Winding = P::CreateRoundedRectWithThickness(TGPRectF {0, 0, 10, 4}, 2, 0.5f);
    // Callers may change the fill mode, for example by combining paths, so the hole must not
    // depend on alternate filling.
    Winding.SetFillMode(FillModeWinding);
    EXPECT_FALSE(Winding.IsVisible(TGPPointF {5, 2}));
    EXPECT_TRUE(Winding.IsVisible(TGPPointF {5, 0}));
}

TEST(GDIPlusPath, BandThickerThanItsShapeIsFilledWithoutAHole)
{
    // A tiny frame with a thick line: the inner outline shrinks to nothing instead of turning
    // inside out, which would punch a hole into the middle.
    const TGPRectF Tiny {0, 0, 1, 0.6f};
    // The centre is the point that a wrong inner outline would uncover. At thickness 2 the inner
    // height would be 0.6 - 2 = -1.4.
    const TGPPointF Centre {0.5f, 0.3f};
    struct TCase
    {
        const char *Name;
        TGPGraphicsPath Path;
    };
    const TCase Cases[] = {
        {"rect", P::CreateRectWithThickness(Tiny, 2)},
        {"ellipse", P::CreateEllispeWithThickness(Tiny, 2)},
        {"rounded", P::CreateRoundedRectWithThickness(Tiny, 0.2f, 2)},
        {"circle", P::CreateCircleWithThickness(Centre, 0.3f, 2)},
        {"frame 1", P::CreateRoundedRectWithThickness(Tiny, 1, 2.0f)},
        {"frame 3", P::CreateRoundedRectWithThickness(Tiny, 3, 2.0f)},
        {"frame 4", P::CreateRoundedRectWithThickness(Tiny, 4, 2.0f)},
        {"frame 5", P::CreateRoundedRectWithThickness(Tiny, 5, 2.0f)},
    };
    for (const TCase &C : Cases) {
        EXPECT_TRUE(C.Path.IsVisible(Centre)) << C.Name;
        // A copy is switched to winding, so each shape is tested in both fill modes.
        TGPGraphicsPath Winding = C.Path;
        Winding.SetFillMode(FillModeWinding);
        EXPECT_TRUE(Winding.IsVisible(Centre)) << C.Name;
    }
}

TEST(GDIPlusPath, CombiningPaths)
{
    TGPGraphicsPath Dest;
    const TGPGraphicsPath Source = P::CreateRect(TGPRectF {0, 0, 1, 1});
    // The third argument decides the destination's fill mode: false gives winding here, and true
    // gives alternate further down.
    P::PathAdd(Dest, Source, false, false);
    EXPECT_EQ(Dest.GetFillMode(), FillModeWinding);
    P::PathTranslate(Dest, 5, 0);
    ExpectRectNear(Source.GetBounds(), TGPRectF {0, 0, 1, 1}, 0); // the destination was a copy
    P::PathAdd(Dest, TGPGraphicsPath(), true, false);
    EXPECT_EQ(Dest.GetFillMode(), FillModeWinding); // an empty source changes nothing
    P::PathAdd(Dest, Source, true, false);
    // The moved square covers x from 5 to 6 and the added one 0 to 1, together 0 to 6.
    ExpectRectNear(Dest.GetBounds(), TGPRectF {0, 0, 6, 1}, 1e-5f);
    EXPECT_EQ(Dest.GetFillMode(), FillModeAlternate);

    // Closing happens even with an empty source.
    TGPGraphicsPath Open;
    Open.AddLines({TGPPointF {0, 0}, TGPPointF {1, 0}, TGPPointF {1, 1}});
    P::Path_ReverseAndAddAndClose(Open, TGPGraphicsPath(), false);
    // After a closed figure a new line starts its own one, so its first point is a move. Had the
    // path stayed open, the line would be joined to (1, 1) and that point would be a line element.
    Open.AddLine(5, 5, 6, 6);
    EXPECT_EQ(Open.ToQPainterPath().elementAt(Open.GetPointCount() - 2).type, QPainterPath::MoveToElement);
}

TEST(GDIPlusPath, Transforms)
{
    TGPGraphicsPath Path = P::CreateRect(TGPRectF {7, 0, 1, 1});
    // Mirroring maps x to 2 x 5 - x, so the edges 7 and 8 become 3 and 2 and the left edge of the
    // result is 2.
    P::PathMirrorY(Path, 5);
    ExpectRectNear(Path.GetBounds(), TGPRectF {2, 0, 1, 1}, 1e-5f); // x = 7 maps to 3

    TGPGraphicsPath Slanted = P::CreateRect(TGPRectF {0, -10, 1, 10});
    // Each point moves right by its height above y = 0 times the tangent of the angle. At 45
    // degrees the top, 10 above, moves by 10 and widens the bounds from 1 to 11, while the
    // baseline stays.
    P::PathItalic(Slanted, 45);
    ExpectRectNear(Slanted.GetBounds(), TGPRectF {0, -10, 11, 10}, 1e-4f); // the top leans right

    TGPGraphicsPath Scaled = P::CreateRect(TGPRectF {11, 12, 1, 1});
    // The caller's bounds are updated along with the path; the checks after each call compare the
    // two, since a caller may use the bounds without measuring the path again.
    TGPRectF Bounds {11, 12, 1, 1};
    P::PathScaleAt_WithBounds(Scaled, Bounds, TGPPointF {10, 10}, 2, 3);
    ExpectRectNear(Scaled.GetBounds(), Bounds, 1e-4f);
    ExpectRectNear(Bounds, TGPRectF {12, 16, 2, 3}, 1e-5f);
    P::PathTranslate_WithBounds(Scaled, Bounds, TGPPointF {-12, -16});
    ExpectRectNear(Scaled.GetBounds(), TGPRectF {0, 0, 2, 3}, 1e-4f);
    ExpectRectNear(Bounds, TGPRectF {0, 0, 2, 3}, 1e-5f);

    TGPGraphicsPath Rotated = P::CreateRect(TGPRectF {0, 0, 2, 1});
    // On a Y-down page a quarter turn takes (x, y) to (-y, x), so the 2 x 1 rectangle comes to lie
    // from -1 to 0 across and 0 to 2 down.
    P::PathRotate(Rotated, 90);
    ExpectRectNear(Rotated.GetBounds(), TGPRectF {-1, 0, 1, 2}, 1e-5f);
    // A null matrix means no change.
    P::PathTransform(Rotated, nullptr);
    ExpectRectNear(Rotated.GetBounds(), TGPRectF {-1, 0, 1, 2}, 1e-5f);
    // Scaling is about the origin, so the left edge moves from -1 to -2 as well.
    P::PathScale(Rotated, 2, 1);
    ExpectRectNear(Rotated.GetBounds(), TGPRectF {-2, 0, 2, 2}, 1e-5f);

    TGPMatrix Turn;
    Turn.Rotate(90);
    ExpectRectNear(P::GetNewBoundsAfterTransform(TGPRectF {0, 0, 2, 1}, &Turn), TGPRectF {-1, 0, 1, 2}, 1e-5f);
    // A rectangle without width has no area to transform and gives an all-zero rectangle, not a
    // turned position.
    EXPECT_TRUE(P::GetNewBoundsAfterTransform(TGPRectF {3, 3, 0, 1}, &Turn).Equals(TGPRectF {}));

    // Operations leave empty paths empty.
    TGPGraphicsPath Empty;
    TGPRectF Untouched {1, 1, 1, 1};
    // With an empty path the bounds stay as they are too, although an offset was given.
    P::PathTranslate_WithBounds(Empty, Untouched, 5, 5);
    P::PathWiden(Empty, TGPPen(0xFF000000u, 1));
    EXPECT_TRUE(Empty.IsEmpty());
    EXPECT_TRUE(Untouched.Equals(TGPRectF {1, 1, 1, 1}));
}

TEST(GDIPlusPath, WidenKeepsThinStrokesTrueToWidth)
{
    TGPGraphicsPath Line;
    Line.AddLine(0, 0, 10, 0);
    // Half the width goes to each side, 0.1 up and down. The length stays 10 because the ends are
    // flat and add nothing.
    P::PathWiden(Line, TGPPen(0xFF000000u, 0.2f));
    ExpectRectNear(Line.GetBounds(), TGPRectF {0, -0.1f, 10, 0.2f}, 1e-4f);
}

TEST(GDIPlusPath, DashedWideningCountsMillimetresOnEveryDevice)
{
    // Dashes of 2 mm and gaps of 1 mm along a 10 mm line, whatever the resolution.
    for (float Dpi : {72.0f, 96.0f, 600.0f}) {
        TGPGraphics G(Dpi, Dpi);
        // The line, the pen width and the dashes below are all in millimetres.
        G.SetPageUnit(UnitMillimeter);
        TGPGraphicsPath Line;
        Line.AddLine(0, 0, 10, 0);
        P::PathWiden_Dashed(&G, Line, 0.5f, 2, 1);
        // Dash and gap repeat every 3 mm: filled from 0 to 2, 3 to 5, 6 to 8 and 9 to 10, where
        // the line cuts the last dash short. The samples at 1.9, 2.1, 2.9 and 3.1 pin the edges to
        // within 0.1 mm.
        for (float X : {0.1f, 1.9f, 3.1f, 4.9f, 6.5f, 9.5f})
            EXPECT_TRUE(Line.IsVisible(TGPPointF {X, 0})) << X << "@" << Dpi;
        for (float X : {2.1f, 2.9f, 5.5f, 8.5f}) EXPECT_FALSE(Line.IsVisible(TGPPointF {X, 0})) << X << "@" << Dpi;
        ExpectRectNear(Line.GetBounds(), TGPRectF {0, -0.25f, 10, 0.5f}, 1e-3f);
    }
}

TEST(GDIPlusPath, DashPenCountsInPenWidths)
{
    // Here dash and gap are multiples of the pen width, unlike PathWiden_Dashed, which takes
    // millimetres: 4 and 2 at width 0.5 equal its 2 and 1.
    const TGPPen Pen = TRkGDIPlusDrawing::CreateDashPen(0xFF000000u, 0.5f, 4, 2);
    EXPECT_EQ(Pen.GetDashStyle(), DashStyleCustom);
    ASSERT_EQ(Pen.GetDashPattern().size(), 2u);
    EXPECT_FLOAT_EQ(Pen.GetDashPattern()[0], 4);
    TGPGraphicsPath Line;
    Line.AddLine(0, 0, 10, 0);
    P::PathWiden(Line, Pen); // dashes of 4 x 0.5 = 2 mm, gaps of 1 mm
    EXPECT_TRUE(Line.IsVisible(TGPPointF {1.9f, 0}));
    // The middle of the first gap, which runs from 2 to 3 mm.
    EXPECT_FALSE(Line.IsVisible(TGPPointF {2.5f, 0}));
}

} // namespace GDIPlusPathTest_cpp
