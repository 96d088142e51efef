// The path's GDI+ semantics: figures, arc angles and directions, reversing, widening, bounds.

#include "Nbx4.GDIPlus.Path.h"

#include "GfxTestSupport.h"

#include <gtest/gtest.h>

namespace GPPathTest_cpp {

namespace {

QPointF ElementAt(const TGPGraphicsPath &APath, int AIndex)
{
    const QPainterPath::Element E = APath.ToQPainterPath().elementAt(AIndex);
    return QPointF(E.x, E.y);
}

} // namespace

TEST(GPPath, ArcAnglesRunClockwise)
{
    TGPGraphicsPath Path;
    Path.AddArc(TGPRectF {0, 0, 10, 10}, 0, 90);
    EXPECT_NEAR(ElementAt(Path, 0).x(), 10, 1e-4);
    EXPECT_NEAR(ElementAt(Path, 0).y(), 5, 1e-4);
    const TGPPointF End = Path.GetLastPoint();
    EXPECT_NEAR(End.X, 5, 1e-4);
    EXPECT_NEAR(End.Y, 10, 1e-4); // 90 degrees is the bottom of the ellipse
}

TEST(GPPath, ArcAnglesAreGeometricOnEllipses)
{
    // The start point lies on the 45-degree ray from the centre, not at parameter 45.
    TGPGraphicsPath Path;
    Path.AddArc(TGPRectF {0, 0, 20, 10}, 45, 10);
    const QPointF P = ElementAt(Path, 0);
    EXPECT_NEAR(P.x() - 10, P.y() - 5, 1e-4);
    EXPECT_NEAR((P.x() - 10) * (P.x() - 10) / 100 + (P.y() - 5) * (P.y() - 5) / 25, 1, 1e-4);
}

TEST(GPPath, NewFigureDoesNotJoinThePreviousOne)
{
    TGPGraphicsPath Joined;
    Joined.AddLine(0, 0, 1, 0);
    Joined.AddLine(5, 5, 6, 5);
    EXPECT_EQ(Joined.ToQPainterPath().elementAt(2).type, QPainterPath::LineToElement);

    TGPGraphicsPath Separate;
    Separate.AddLine(0, 0, 1, 0);
    Separate.StartFigure();
    Separate.AddLine(5, 5, 6, 5);
    EXPECT_EQ(Separate.ToQPainterPath().elementAt(2).type, QPainterPath::MoveToElement);

    // Closed shapes are figures of their own: a line after a rectangle starts anew.
    TGPGraphicsPath AfterRect;
    AfterRect.AddRectangle(TGPRectF {0, 0, 1, 1});
    const int N = AfterRect.GetPointCount();
    AfterRect.AddLine(5, 5, 6, 5);
    EXPECT_EQ(AfterRect.ToQPainterPath().elementAt(N).type, QPainterPath::MoveToElement);
}

TEST(GPPath, RectanglesAndEllipsesRunClockwise)
{
    TGPGraphicsPath Rect;
    Rect.AddRectangle(TGPRectF {1, 2, 3, 4});
    EXPECT_EQ(ElementAt(Rect, 1), QPointF(4, 2));
    EXPECT_EQ(ElementAt(Rect, 2), QPointF(4, 6));

    TGPGraphicsPath Ellipse;
    Ellipse.AddEllipse(TGPRectF {0, 0, 10, 4});
    EXPECT_NEAR(ElementAt(Ellipse, 0).x(), 10, 1e-4); // starts at the rightmost point
    EXPECT_NEAR(ElementAt(Ellipse, 0).y(), 2, 1e-4);
    EXPECT_GT(ElementAt(Ellipse, 3).y(), 2); // first quarter goes down
    EXPECT_FALSE(TGPGraphicsPath().IsVisible(TGPPointF {}));

    TGPGraphicsPath Degenerate;
    Degenerate.AddRectangle(TGPRectF {0, 0, 0, 5});
    Degenerate.AddEllipse(TGPRectF {0, 0, 5, 0});
    EXPECT_TRUE(Degenerate.IsEmpty());
}

TEST(GPPath, ReverseRunsThePointsBackwards)
{
    TGPGraphicsPath Path;
    Path.AddLines({TGPPointF {0, 0}, TGPPointF {1, 0}, TGPPointF {2, 3}});
    Path.Reverse();
    EXPECT_EQ(ElementAt(Path, 0), QPointF(2, 3));
    EXPECT_EQ(ElementAt(Path, 2), QPointF(0, 0));
}

TEST(GPPath, FillModeSurvivesOperations)
{
    TGPGraphicsPath Path(FillModeWinding);
    Path.AddRectangle(TGPRectF {0, 0, 1, 1});
    TGPGraphicsPath Other;
    Other.AddRectangle(TGPRectF {2, 2, 1, 1});
    Path.AddPath(Other, false);
    Path.Reverse();
    Path.Transform(TGPMatrix(2, 0, 0, 2, 0, 0));
    EXPECT_EQ(Path.GetFillMode(), FillModeWinding);
}

TEST(GPPath, WidenMergesOverlapsSoNoHolesAppear)
{
    // Two crossing strokes: their centre is covered twice, which alternate filling of an unmerged
    // outline would leave empty.
    TGPGraphicsPath Cross;
    Cross.AddLine(0, 0, 10, 10);
    Cross.StartFigure();
    Cross.AddLine(0, 10, 10, 0);
    Cross.Widen(TGPPen(0xFF000000u, 1));
    EXPECT_EQ(Cross.GetFillMode(), FillModeAlternate);
    EXPECT_TRUE(Cross.IsVisible(TGPPointF {5, 5}));
    EXPECT_TRUE(Cross.IsVisible(TGPPointF {2, 2}));
    EXPECT_FALSE(Cross.IsVisible(TGPPointF {5, 2}));

    // A widened circle is a ring under both fill modes.
    for (TGPFillMode Mode : {FillModeAlternate, FillModeWinding}) {
        TGPGraphicsPath Circle(Mode);
        Circle.AddEllipse(TGPRectF {-10, -10, 20, 20});
        Circle.Widen(TGPPen(0xFF000000u, 2));
        EXPECT_TRUE(Circle.IsVisible(TGPPointF {10, 0}));
        EXPECT_FALSE(Circle.IsVisible(TGPPointF {0, 0})) << "fill mode " << int(Mode);
    }
}

TEST(GPPath, PensDefaultToFlatCapsAndMiterJoins)
{
    const TGPPen Pen(0xFF000000u, 2);
    TGPGraphicsPath Line;
    Line.AddLine(0, 0, 10, 0);
    ExpectRectNear(Line.GetBounds(nullptr, &Pen), TGPRectF {0, -1, 10, 2}, 1e-3f);

    TGPGraphicsPath Corner;
    Corner.AddLines({TGPPointF {0, 0}, TGPPointF {10, 0}, TGPPointF {10, 10}});
    ExpectRectNear(Corner.GetBounds(nullptr, &Pen), TGPRectF {0, -1, 11, 11}, 1e-3f);
}

TEST(GPPath, BoundsAndTransforms)
{
    TGPGraphicsPath Path;
    EXPECT_TRUE(Path.GetBounds().Equals(TGPRectF {}));
    Path.AddEllipse(TGPRectF {0, 0, 4, 2});
    ExpectRectNear(Path.GetBounds(), TGPRectF {0, 0, 4, 2}, 1e-4f);
    TGPMatrix Rotate;
    Rotate.Rotate(90);
    ExpectRectNear(Path.GetBounds(&Rotate), TGPRectF {-2, 0, 2, 4}, 1e-4f);
    // A copy is independent of the original.
    TGPGraphicsPath Copy = Path.Clone();
    Copy.Transform(TGPMatrix(1, 0, 0, 1, 5, 0));
    ExpectRectNear(Path.GetBounds(), TGPRectF {0, 0, 4, 2}, 1e-4f);
}

// A path added into an empty one comes over point for point; the two stay independent, and an
// open shape after it joins the source's last figure only when that figure was left open.
TEST(GPPath, AddedIntoAnEmptyPathEqualsTheSource)
{
    for (const bool bClosed : {true, false}) {
        TGPGraphicsPath Source;
        Source.AddEllipse(TGPRectF {0, 0, 4, 2});
        Source.AddLine(1, 1, 3, 5);
        if (bClosed) Source.CloseFigure();
        for (const TGPFillMode Mode : {FillModeAlternate, FillModeWinding}) {
            TGPGraphicsPath Into(Mode);
            Into.AddPath(Source, false);
            ASSERT_EQ(Into.GetPointCount(), Source.GetPointCount());
            for (int i = 0; i < Source.GetPointCount(); ++i) {
                EXPECT_EQ(ElementAt(Into, i), ElementAt(Source, i));
                EXPECT_EQ(Into.ToQPainterPath().elementAt(i).type, Source.ToQPainterPath().elementAt(i).type);
            }
            EXPECT_EQ(Into.GetFillMode(), Mode);
            EXPECT_TRUE(Into.GetBounds().Equals(Source.GetBounds()));
            Into.AddLine(10, 10, 12, 10);
            EXPECT_EQ(Into.ToQPainterPath().elementAt(Source.GetPointCount()).type,
                bClosed ? QPainterPath::MoveToElement : QPainterPath::LineToElement);
            EXPECT_EQ(Into.GetPointCount(), Source.GetPointCount() + 2);
        }
        ExpectRectNear(Source.GetBounds(), TGPRectF {0, 0, 4, 5}, 1e-4f);
    }
}

} // namespace GPPathTest_cpp
