/*
 * Checks float comparison with a tolerance, snapping to a grid of steps, and rounding to integers.
 */
#include "MyUtils.Math.h"

#include <gtest/gtest.h>

namespace MathTest_cpp {

namespace {

TEST(MathTest, ToleranceIsStrict)
{
    // A difference equal to the tolerance is already a difference. So 0.01 is not zero, yet it is
    // not positive either, and the combined test is false as well.
    EXPECT_FALSE(Float_IsZero(0.01f, 0.01f));
    EXPECT_FALSE(Float_IsPositive(0.01f, 0.01f));
    EXPECT_FALSE(Float_IsPositiveOrZero(0.01f, 0.01f));
    EXPECT_TRUE(Float_IsPositiveOrZero(0.0099f, 0.01f));
    EXPECT_TRUE(Float_IsPositiveOrZero(0.011f, 0.01f));
    EXPECT_TRUE(Float_IsEqual(10.004f, 10.0f, 0.01f));
    // 9.995 is within 0.01 of 10 and counts as equal, so it is not less.
    EXPECT_FALSE(Float_IsLess(9.995f, 10.0f, 0.01f));
    EXPECT_TRUE(Float_IsLessOrEqual(9.995f, 10.0f, 0.01f));
    EXPECT_EQ(Float_Compare(1.0f, 1.005f, 0.01f), 0);
    EXPECT_EQ(Float_Compare(1.0f, 1.02f, 0.01f), -1);
    EXPECT_EQ(Float_Compare(1.02f, 1.0f, 0.01f), 1);
    EXPECT_TRUE(Float_IsInteger(2.995f, 0.01f));
    EXPECT_FALSE(Float_IsInteger(2.5f, 0.01f));
}

TEST(MathTest, GridMultipleAndRemainder)
{
    // The tolerance applies to the number of steps and not to the distance: 29.95 / 10 = 2.995 is
    // within 0.01 of 3, although 29.95 is 0.05 away from 30.
    EXPECT_TRUE(Float_IsMultipleOf(29.95f, 10.0f, 0.01f));
    EXPECT_FLOAT_EQ(Float_GetRemainder(29.95f, 10.0f, 0.01f), 0.0f);
    EXPECT_NEAR(Float_GetRemainder(10.5f, 1.0f, 0.01f), 0.5f, 1e-5);
    EXPECT_NEAR(Float_GetRemainder(-0.7f, 1.0f, 0.01f), -0.7f, 1e-5); // keeps the value's sign
}

TEST(MathTest, Snapping)
{
    struct Case
    {
        float value, step, next, prev, round;
    };
    // A grid line very close by is passed over: 10.95 steps on to 11.95 and 10.05 back to 9.05. A
    // value on the grid within the tolerance, such as 10.004, moves by whole steps and rounds to
    // itself. Halves go to the lower line: 10.5 to 10, -0.5 to -1.
    const Case cases[] = {
        {10.0f, 1.0f, 11.0f, 9.0f, 10.0f},
        {10.5f, 1.0f, 11.0f, 10.0f, 10.0f},
        {10.95f, 1.0f, 11.95f, 10.0f, 11.0f},
        {10.05f, 1.0f, 11.0f, 9.05f, 10.0f},
        {10.51f, 1.0f, 11.0f, 10.0f, 11.0f},
        {10.004f, 1.0f, 11.004f, 9.004f, 10.004f},
        // Negative values snap like positive ones.
        {-0.5f, 1.0f, 0.0f, -1.0f, -1.0f},
        {-0.7f, 1.0f, 0.0f, -1.0f, -1.0f},
        {-0.3f, 1.0f, 0.0f, -1.0f, 0.0f},
        {-2.0f, 0.5f, -1.5f, -2.5f, -2.0f},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " step " << c.step);
        EXPECT_NEAR(Float_NextStep(c.value, c.step, 0.01f), c.next, 1e-4);
        EXPECT_NEAR(Float_PrevStep(c.value, c.step, 0.01f), c.prev, 1e-4);
        EXPECT_NEAR(Float_RoundToStep(c.value, c.step, 0.01f), c.round, 1e-4);
    }
}

TEST(MathTest, RoundIsHalfToEven)
{
    EXPECT_EQ(Math_Round(0.5), 0);
    EXPECT_EQ(Math_Round(1.5), 2);
    EXPECT_EQ(Math_Round(2.5), 2);
    EXPECT_EQ(Math_Round(-2.5), -2);
    EXPECT_EQ(Math_Round(2.6), 3);
}

} // namespace

} // namespace MathTest_cpp
