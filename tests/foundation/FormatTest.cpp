/*
 * Checks the functions that turn numbers and booleans into text with one fixed spelling, whatever
 * the locale. Format_Fixed takes most of the cases, because its rounding works on the decimal text
 * of a value and not on its binary form.
 */
#include "MyUtils.Format.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace FormatTest_cpp {

namespace {

// 2.675 is stored as a double slightly below that value, so rounding the stored number would give
// 2.67. The shortest text that reads back as the same double is "2.675", a tie, which goes away
// from zero to 2.68.
TEST(FormatTest, FixedDecimalsRoundTiesOfTheWrittenValueAwayFromZero)
{
    struct Case
    {
        double value;
        int decimals;
        const char *expected;
    };
    // Some rows carry into a new digit: 9.995 becomes 10.00 and 99.96 becomes 100.0.
    const Case cases[] = {
        {0.125, 2, "0.13"},
        {0.375, 2, "0.38"},
        {-0.125, 2, "-0.13"},
        {-0.375, 2, "-0.38"},
        {2.5, 0, "3"},
        {3.5, 0, "4"},
        {-2.5, 0, "-3"},
        {0.5, 0, "1"},
        {0.0, 2, "0.00"},
        {1.0, 3, "1.000"},
        {2.675, 2, "2.68"},
        {1.005, 2, "1.01"},
        {9.995, 2, "10.00"},
        {99.96, 1, "100.0"},
        {0.0049, 2, "0.00"},
        {1234567.891, 2, "1234567.89"},
        {1e-7, 3, "0.000"},
        {0.05, 1, "0.1"},
        {12.0, 1, "12.0"},
        {1.5, 2, "1.50"},
        {123456789012.0, 0, "123456789012"},
        {0.000125, 5, "0.00013"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Format_Fixed(c.value, c.decimals), QString::fromLatin1(c.expected)) << c.value << " " << c.decimals;
    }
}

TEST(FormatTest, FloatsAreJudgedByTheirOwnShortestText)
{
    // 2.675f is stored as 2.67499995..., but it was written (and reads back) as 2.675.
    EXPECT_EQ(Format_Fixed(0.125f, 2), "0.13");
    EXPECT_EQ(Format_Fixed(0.375f, 2), "0.38");
    EXPECT_EQ(Format_Fixed(2.675f, 2), "2.68");
    EXPECT_EQ(Format_Fixed(1.1f, 2), "1.10");
    EXPECT_EQ(Format_Fixed(0.1f, 3), "0.100");
    EXPECT_EQ(Format_Fixed(1.25f, 3), "1.250");
    EXPECT_EQ(Format_Fixed(1.0f / 3.0f, 2), "0.33");
}

TEST(FormatTest, NegativeZeroAndValuesRoundingToZeroHaveNoSign)
{
    EXPECT_EQ(Format_Fixed(-0.0, 2), "0.00");
    EXPECT_EQ(Format_Fixed(-0.0f, 1), "0.0");
    EXPECT_EQ(Format_Fixed(-0.001, 2), "0.00");
    EXPECT_EQ(Format_Fixed(-0.004f, 2), "0.00");
    // The sign depends on the rounded result: -0.004 becomes 0.00 without one, while -0.005 is a
    // tie that goes to -0.01 and keeps it.
    EXPECT_EQ(Format_Fixed(-0.005f, 2), "-0.01");
    EXPECT_EQ(Format_Fixed(-0.4, 0), "0");
}

TEST(FormatTest, IndependentOfTheLocale)
{
    // A default constructed QLocale takes the current default, so this keeps it for restoring
    // below. German would write 1.234,50.
    const QLocale Saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(Format_Fixed(1234.5, 2), "1234.50");
    EXPECT_EQ(Format_Int(-1234567), "-1234567");
    QLocale::setDefault(Saved);
}

TEST(FormatTest, IntegersHexAndBooleans)
{
    EXPECT_EQ(Format_Int(0), "0");
    EXPECT_EQ(Format_Int(-42), "-42");
    // The width counts digits and not the sign, so -7 with width 3 is -007. A longer number is
    // never cut.
    EXPECT_EQ(Format_Int(7, 5), "00007");
    EXPECT_EQ(Format_Int(-7, 3), "-007");
    EXPECT_EQ(Format_Int(123456, 3), "123456");
    // The smallest int64_t has no positive counterpart, so plainly negating it would overflow.
    EXPECT_EQ(Format_Int(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(Format_Hex(255), "FF");
    EXPECT_EQ(Format_Hex(0), "0");
    EXPECT_EQ(Format_Hex(0xFF00ABCDu, 8), "FF00ABCD");
    EXPECT_EQ(Format_Hex(0x80u, 8), "00000080");
    EXPECT_EQ(Format_Hex(0x41u, 4), "0041");
    EXPECT_EQ(Format_Bool(true), "True");
    EXPECT_EQ(Format_Bool(false), "False");
}

TEST(FormatTest, NonFiniteValues)
{
    EXPECT_EQ(Format_Fixed(std::numeric_limits<double>::infinity(), 2), "INF");
    EXPECT_EQ(Format_Fixed(-std::numeric_limits<float>::infinity(), 2), "-INF");
    EXPECT_EQ(Format_Fixed(std::nan(""), 2), "NAN");
}

} // namespace

} // namespace FormatTest_cpp
