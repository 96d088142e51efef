/*
 * Checks the rectangle and point helpers: containment, distances, merging, moving edges and
 * scaling. Rectangles are stored as a corner with width and height, so the right edge is X + Width
 * and the bottom is Y + Height. Most tests run a table of cases built with the short makers R and
 * P, and ExpectRect compares the results field by field. The digit test at the end needs the
 * global fixture, as its sizes depend on the default digit.
 */
#include "Nbx4.Basic.Geometry.h"
#include "Nbx4TestGlobals.h"

#include <gtest/gtest.h>

namespace GeometryTest_cpp {

namespace {

TGPRectF R(float X, float Y, float W, float H)
{
    return TGPRectF {X, Y, W, H};
}

TGPPointF P(float X, float Y)
{
    return TGPPointF {X, Y};
}

// Comparing each field separately makes a failure name the one that differs.
void ExpectRect(const TGPRectF &A, const TGPRectF &B)
{
    EXPECT_FLOAT_EQ(A.X, B.X);
    EXPECT_FLOAT_EQ(A.Y, B.Y);
    EXPECT_FLOAT_EQ(A.Width, B.Width);
    EXPECT_FLOAT_EQ(A.Height, B.Height);
}

TEST(Geometry, ContainsPointInclusiveWithTolerance)
{
    struct Row
    {
        TGPRectF Rect;
        TGPPointF Pt;
        // Widens the rectangle on every side: with 1 the point 10.5 lies within 10 + 1, but -1.5
        // lies beyond 0 - 1.
        float Tol;
        bool bIn;
    };
    const Row Rows[] = {
        {R(0, 0, 10, 10), P(10, 10), 0, true}, // right and bottom edges count
        {R(0, 0, 10, 10), P(0, 0), 0, true}, {R(0, 0, 10, 10), P(10.5f, 5), 0, false},
        {R(0, 0, 10, 10), P(10.5f, 5), 1, true}, {R(0, 0, 10, 10), P(-1.5f, 5), 1, false},
        {R(0, 0, 0, 10), P(0, 5), 5, false}, // an empty rectangle holds nothing
    };
    for (const Row &X : Rows) EXPECT_EQ(GPRectF_ContainsPt(X.Rect, X.Pt, X.Tol), X.bIn);

    EXPECT_TRUE(GPRectF_ContainsRect(R(0, 0, 10, 10), R(0, 0, 10, 10), 0));
    // The inner right edge is 5 + 6 = 11, one past the outer edge, so it fits only with a
    // tolerance of 1.
    EXPECT_FALSE(GPRectF_ContainsRect(R(0, 0, 10, 10), R(5, 5, 6, 1), 0));
    EXPECT_TRUE(GPRectF_ContainsRect(R(0, 0, 10, 10), R(5, 5, 6, 1), 1));
}

TEST(Geometry, Distances)
{
    struct Row
    {
        TGPRectF A, B;
        float Distance;
    };
    // The first row leaves gaps of 13 - 10 = 3 and 14 - 10 = 4, and the straight distance is 5.
    // The last row swaps the two rectangles and must give the same.
    const Row Rows[] = {
        {R(0, 0, 10, 10), R(13, 14, 5, 5), 5}, // nearest corners (10, 10) and (13, 14)
        {R(0, 0, 10, 10), R(5, 5, 10, 10), 0}, // intersecting
        {R(0, 0, 10, 10), R(2, 13, 5, 5), 3}, // overlapping horizontally: the vertical gap
        {R(0, 0, 10, 10), R(14, 2, 5, 5), 4}, // overlapping vertically: the horizontal gap
        {R(0, 0, 10, 10), R(10, 2, 5, 5), 0}, // touching
        {R(13, 14, 5, 5), R(0, 0, 10, 10), 5},
    };
    for (const Row &X : Rows) EXPECT_FLOAT_EQ(GPRectF_DistanceToRect(X.A, X.B), X.Distance);

    // Only X matters here; 50 is far below the rectangle and adds nothing.
    EXPECT_FLOAT_EQ(GPRectF_HorzDistanceToPt(R(0, 0, 10, 10), P(-3, 50)), 3);
    EXPECT_FLOAT_EQ(GPRectF_HorzDistanceToPt(R(0, 0, 10, 10), P(12, 50)), 2);
    EXPECT_FLOAT_EQ(GPRectF_HorzDistanceToPt(R(0, 0, 10, 10), P(4, 50)), 0);

    // The result is how far the first rectangle sticks out of the second, and is negative while it
    // stays inside. Here the gaps are 2, 2, 3 and 3, so the smallest gives -2.
    EXPECT_FLOAT_EQ(GPRectF_GetOutsideDistance(R(2, 2, 5, 5), R(0, 0, 10, 10)), -2);
    EXPECT_FLOAT_EQ(GPRectF_GetOutsideDistance(R(2, -3, 5, 5), R(0, 0, 10, 10)), 3);
    // The right edge is 2 + 12 = 14, which is 4 past the outer edge. An empty rectangle, as in the
    // next case, gives 0.
    EXPECT_FLOAT_EQ(GPRectF_GetOutsideDistance(R(2, 2, 12, 5), R(0, 0, 10, 10)), 4);
    EXPECT_FLOAT_EQ(GPRectF_GetOutsideDistance(R(2, 2, 0, 5), R(0, 0, 10, 10)), 0);
}

TEST(Geometry, Merge)
{
    struct Row
    {
        TGPRectF Target, Other;
        // bVertOnly lets only Y and Height grow, bHorzOnly only X and Width. With both set a
        // target that is not empty stays as it is.
        bool bVertOnly, bHorzOnly;
        TGPRectF Result;
    };
    // For the collapsed rows the centre is 4 + 2 / 2 = 5, and a width of 0.01 around it starts at
    // 4.995.
    const Row Rows[] = {
        {R(0, 0, 2, 2), R(5, 5, 1, 1), false, false, R(0, 0, 6, 6)},
        {R(0, 0, 2, 2), R(5, 5, 1, 1), true, false, R(0, 0, 2, 6)},
        {R(0, 0, 2, 2), R(5, 5, 1, 1), false, true, R(0, 0, 6, 2)},
        {R(0, 0, 2, 2), R(5, 5, 1, 1), true, true, R(0, 0, 2, 2)},
        {R(0, 0, 2, 2), R(5, 5, 0, 1), false, false, R(0, 0, 2, 2)}, // an empty rectangle adds nothing
        {R(0, 0, 0, 0), R(4, 6, 2, 2), false, false, R(4, 6, 2, 2)},
        // An empty target takes the rectangle collapsed onto its centre line.
        {R(0, 0, 0, 0), R(4, 6, 2, 2), true, false, R(4.995f, 6, 0.01f, 2)},
        {R(0, 0, 0, 0), R(4, 6, 2, 2), false, true, R(4, 6.995f, 2, 0.01f)},
    };
    for (const Row &X : Rows) {
        // The merge changes its first argument, and the row is const, so it works on a copy.
        TGPRectF T = X.Target;
        GPRectF_Merge(T, X.Other, X.bVertOnly, X.bHorzOnly);
        ExpectRect(T, X.Result);
    }
    // GDI+'s union takes empty rectangles in.
    ExpectRect(GPRectF_GetUnion(R(0, 0, 0, 0), R(4, 6, 2, 2)), R(0, 0, 6, 8));
}

TEST(Geometry, EdgesAndPoints)
{
    TGPRectF A = R(2, 3, 10, 4);
    // The opposite edge stays in place: the right edge is 2 + 10 = 12, so a left edge of 4 leaves
    // a width of 8. Setting the right edge to 20 then gives 16.
    GPRectF_SetLeft(A, 4);
    ExpectRect(A, R(4, 3, 8, 4));
    GPRectF_SetRight(A, 20);
    ExpectRect(A, R(4, 3, 16, 4));
    EXPECT_FLOAT_EQ(GPRectF_GetCenter(A).X, 12);
    EXPECT_FLOAT_EQ(GPRectF_GetRightBottom(A).Y, 7);
    GPRectF_Offset(A, P(1, 1));
    GPRectF_OffsetNeg(A, P(0, 2));
    ExpectRect(A, R(5, 2, 16, 4));
    EXPECT_FALSE(GPRectF_IsVert(A));
    EXPECT_TRUE(GPRectF_IsVert(R(0, 0, 1, 2)));
    // The height exceeds the width by only 0.005, which is too little to count as vertical.
    EXPECT_FALSE(GPRectF_IsVert(R(0, 0, 1.995f, 2)));
    // The points may be any two opposite corners; the smaller X and Y become the position.
    ExpectRect(GPRectF_FromPoints(P(5, 1), P(2, 4)), R(2, 1, 3, 3));
    EXPECT_TRUE(GPRectF_SameWith(R(0, 0, 1, 1), R(0.005f, 0, 1, 1.005f), 0.01f));
    EXPECT_FALSE(GPRectF_SameWith(R(0, 0, 1, 1), R(0.02f, 0, 1, 1), 0.01f));
    GPRectF_Clear(A);
    ExpectRect(A, R(0, 0, 0, 0));

    TGPPointF Q = GPPointF_Sum(P(1, 2), P(3, 4));
    GPPointF_OffsetXY(Q, 1, -1);
    GPPointF_OffsetX(Q, 1);
    GPPointF_OffsetY(Q, 1);
    EXPECT_FLOAT_EQ(Q.X, 6);
    EXPECT_FLOAT_EQ(Q.Y, 6);
    const TGPPointF S = GPPointF_ScaleBySize(Q, TGPSizeF {0.5f, 2});
    EXPECT_FLOAT_EQ(S.X, 3);
    EXPECT_FLOAT_EQ(S.Y, 12);
    const TGPPoint I = GPPointF_ToPoint(P(2.5f, -3.5f));
    EXPECT_EQ(I.X, 2); // half to even
    EXPECT_EQ(I.Y, -4);
    EXPECT_FLOAT_EQ(PointDistance(0, 0, 3, 4), 5);
}

// A fixture of its own, since googletest does not allow TEST and TEST_F in one suite.
class GeometryDigitTest : public Nbx4GlobalsTest
{
};

TEST_F(GeometryDigitTest, DigitCoefficientsUseTheNormalDigit)
{
    // The default digit is 3.0 mm high with a width ratio of 0.8.
    EXPECT_FLOAT_EQ(DigitCoefToWidth(2.0f), 4.8f);
    // Heights scale by 3.0 alone, widths by 3.0 * 0.8 = 2.4, and a negative coefficient keeps its
    // sign.
    EXPECT_FLOAT_EQ(DigitCoefToHeight(-0.5f), -1.5f);
    const TGPPointF Pt = DigitCoefToPoint(P(1, 1));
    EXPECT_FLOAT_EQ(Pt.X, 2.4f);
    EXPECT_FLOAT_EQ(Pt.Y, 3.0f);
}

} // namespace

} // namespace GeometryTest_cpp
