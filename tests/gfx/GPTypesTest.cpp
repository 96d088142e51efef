// Points, rectangles and colours of the layer: GDI+'s rules for empty rectangles, containment,
// intersection and union, which differ from QRectF's.

#include "Nbx4.GDIPlus.Matrix.h"

#include <gtest/gtest.h>

namespace GPTypesTest_cpp {

TEST(GPRectF, EmptyAreaUsesGdiPlusEpsilon)
{
    EXPECT_TRUE((TGPRectF {0, 0, 0, 5}).IsEmptyArea());
    EXPECT_TRUE((TGPRectF {0, 0, 5, -1}).IsEmptyArea());
    EXPECT_TRUE((TGPRectF {0, 0, 1e-7f, 5}).IsEmptyArea());
    EXPECT_FALSE((TGPRectF {0, 0, 2e-7f, 5}).IsEmptyArea());
    EXPECT_TRUE((TGPRect {0, 0, 0, 5}).IsEmptyArea());
}

TEST(GPRectF, ContainsLeftAndTopEdgesButNotRightAndBottom)
{
    const TGPRectF R {0, 0, 10, 5};
    EXPECT_TRUE(R.Contains(0.0f, 0.0f));
    EXPECT_TRUE(R.Contains(9.99f, 4.99f));
    EXPECT_FALSE(R.Contains(10.0f, 2.0f));
    EXPECT_FALSE(R.Contains(5.0f, 5.0f));
    EXPECT_TRUE(R.Contains(TGPRectF {0, 0, 10, 5}));
    EXPECT_FALSE(R.Contains(TGPRectF {1, 1, 10, 1}));
}

TEST(GPRectF, IntersectionAndUnionFollowGdiPlus)
{
    TGPRectF C;
    EXPECT_TRUE(TGPRectF::Intersect(C, TGPRectF {0, 0, 10, 10}, TGPRectF {5, 5, 10, 10}));
    EXPECT_TRUE(C.Equals(TGPRectF {5, 5, 5, 5}));
    // Touching rectangles do not intersect.
    EXPECT_FALSE(TGPRectF::Intersect(C, TGPRectF {0, 0, 10, 10}, TGPRectF {10, 0, 5, 5}));
    EXPECT_FALSE((TGPRectF {0, 0, 10, 10}).IntersectsWith(TGPRectF {10, 0, 5, 5}));
    // The union is the hull, an empty rectangle at the origin included.
    EXPECT_TRUE(TGPRectF::Union(C, TGPRectF {5, 5, 2, 2}, TGPRectF {}));
    EXPECT_TRUE(C.Equals(TGPRectF {0, 0, 7, 7}));
}

TEST(GPRectF, InflateAndOffset)
{
    TGPRectF R {1, 2, 3, 4};
    R.Inflate(1, 0.5f);
    EXPECT_TRUE(R.Equals(TGPRectF {0, 1.5f, 5, 5}));
    R.Offset(TGPPointF {1, 1});
    EXPECT_TRUE(R.Equals(TGPRectF {1, 2.5f, 5, 5}));
}

TEST(GPColor, ChannelsAndAlpha)
{
    const TGPColor C = GPColor_Make(0x80, 0x11, 0x22, 0x33);
    EXPECT_EQ(C, 0x80112233u);
    EXPECT_EQ(GPColor_GetR(C), 0x11);
    EXPECT_EQ(GPColor_GetB(C), 0x33);
    EXPECT_EQ(GPColor_WithAlpha(C, 0xFF), 0xFF112233u);
}

TEST(GPMatrix, PrependAppliesFirstAppendLast)
{
    TGPMatrix M;
    M.Scale(2, 2);
    M.Translate(10, 0, MatrixOrderPrepend); // translate first, then scale
    EXPECT_FLOAT_EQ(M.TransformPoint(TGPPointF {1, 1}).X, 22);
    TGPMatrix N;
    N.Scale(2, 2);
    N.Translate(10, 0, MatrixOrderAppend); // scale first, then translate
    EXPECT_FLOAT_EQ(N.TransformPoint(TGPPointF {1, 1}).X, 12);
}

TEST(GPMatrix, RotationIsClockwiseOnAYDownPage)
{
    TGPMatrix M;
    M.Rotate(90);
    const TGPPointF P = M.TransformPoint(TGPPointF {1, 0});
    EXPECT_NEAR(P.X, 0, 1e-6);
    EXPECT_NEAR(P.Y, 1, 1e-6); // the X axis turns towards the bottom
}

TEST(GPMatrix, ShearAndInvert)
{
    TGPMatrix M;
    M.Shear(0.5f, 0);
    EXPECT_FLOAT_EQ(M.TransformPoint(TGPPointF {0, 2}).X, 1);
    ASSERT_TRUE(M.Invert());
    EXPECT_NEAR(M.TransformPoint(TGPPointF {1, 2}).X, 0, 1e-6);
    TGPMatrix Singular(0, 0, 0, 0, 1, 1);
    EXPECT_FALSE(Singular.Invert());
    EXPECT_FLOAT_EQ(Singular.GetOffsetX(), 1);
}

} // namespace GPTypesTest_cpp
