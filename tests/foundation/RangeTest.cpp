/*
 * Pins down index ranges, held as a start and a length, and the vector helpers that delete, insert
 * and search by index. Results are compared field by field with literal ranges, because
 * unnormalised ones such as (7, -2) are real results that callers can meet. The lookup in ordered
 * ranges is checked against a linear scan built from the ranges' own emptiness and Include tests.
 * Some tests carry one variable through several steps, so their statements depend on order.
 */
#include "MyUtils.DynArray.h"
#include "MyUtils.Range.h"

#include <gtest/gtest.h>

namespace RangeTest_cpp {

namespace {

// The second argument is a length, not an end: R(3, 2) covers 3 and 4.
TRkRange R(int32_t s, int32_t l)
{
    return TRkRange::Create(s, l);
}

TEST(RangeTest, ClassesOfValues)
{
    struct Case
    {
        TRkRange r;
        bool valid, empty, nonEmpty, invalidOrEmpty;
    };
    // A negative start or length makes a range invalid, and an invalid range is not "empty": that
    // needs a valid start with length 0.
    const Case cases[] = {
        {R(-1, 0), false, false, false, true},
        {R(0, 0), true, true, false, true},
        {R(3, -2), false, false, false, true},
        {R(3, 2), true, false, true, false},
        {R(-5, 4), false, false, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.r.StartIndex << "," << c.r.Length);
        EXPECT_EQ(c.r.IsValid(), c.valid);
        EXPECT_EQ(c.r.IsEmpty(), c.empty);
        EXPECT_EQ(c.r.IsNonEmpty(), c.nonEmpty);
        EXPECT_EQ(c.r.IsInvalidOrEmpty(), c.invalidOrEmpty);
    }
    EXPECT_EQ(TRkRange(), R(-1, 0));
    // Create2 takes the last index inclusively, so the length is 4 - 5 + 1 = 0 here and 1 below.
    EXPECT_EQ(TRkRange::Create2(5, 4), R(5, 0));
    EXPECT_EQ(TRkRange::Create2(5, 5), R(5, 1));
    TRkRange any;
    // The two ends may come in either order: 9 and 3 give 3 to 9, seven indexes.
    any.Initialize2_Any(9, 3);
    EXPECT_EQ(any, R(3, 7));
    TRkRange e = R(4, 2);
    e.SetEndIndex(10);
    EXPECT_EQ(e, R(4, 7));
    // The first amount moves the start, the second the end: 4 - 1 = 3 and 10 + 2 = 12, so the
    // length is 10.
    e.Inflate(-1, 2);
    EXPECT_EQ(e, R(3, 10));
    EXPECT_NE(R(-1, 0), R(-2, 0)); // nothing is normalised
}

TEST(RangeTest, IntersectAndInclude)
{
    EXPECT_EQ(TRkRange::Intersect(R(0, 5), R(5, 3)), R(5, 0));
    // The later start is 7 and the earlier end 5, and the length 5 - 7 = -2 is kept as it is. Test
    // the result with IsNonEmpty, not by comparing it with (-1, 0).
    EXPECT_EQ(TRkRange::Intersect(R(0, 5), R(7, 3)), R(7, -2));
    // An invalid operand gives (-1, 0); taking the later start would have given 0.
    EXPECT_EQ(TRkRange::Intersect(R(0, 5), R(-1, 0)), R(-1, 0));
    EXPECT_EQ(TRkRange::Intersect(R(0, 5), R(3, 10)), R(3, 2));
    EXPECT_FALSE(R(0, 5).IntersectsWith(R(5, 3)));
    EXPECT_FALSE(R(0, 5).IntersectsWith(R(7, 3)));
    EXPECT_FALSE(R(0, 5).IntersectsWith(R(-1, 0)));
    EXPECT_TRUE(R(0, 5).IntersectsWith(R(4, 3)));

    EXPECT_FALSE(R(4, 0).Include(4));
    // The last index of the empty range is 4 + 0 - 1 = 3, which is why two indexes are asked for.
    EXPECT_TRUE(R(0, 10).Include(R(4, 0))); // checks indexes 4 and 3
    EXPECT_TRUE(R(0, 10).Include(9));
    EXPECT_FALSE(R(0, 10).Include(10));
    EXPECT_FALSE(R(0, 10).Include(R(8, 3)));
}

TEST(RangeTest, RealIntersect)
{
    // Each range must hold indexes the other lacks: 2 to 6 and 0 to 3 share only 2 and 3.
    EXPECT_TRUE(R(2, 5).IsRealIntersect(R(0, 4)));
    EXPECT_TRUE(R(0, 4).IsRealIntersect(R(2, 5)));
    EXPECT_FALSE(R(2, 5).IsRealIntersect(R(0, 3))); // other ends where self begins
    EXPECT_FALSE(R(0, 10).IsRealIntersect(R(2, 3))); // containment
    EXPECT_FALSE(R(2, 3).IsRealIntersect(R(2, 3))); // equal
    EXPECT_FALSE(R(2, 3).IsRealIntersect(R(2, 5))); // same first index
    EXPECT_FALSE(R(2, 3).IsRealIntersect(R(-1, 0)));
}

TEST(RangeTest, ExcludeAndMerge)
{
    TRkRange b, a;
    EXPECT_TRUE(R(0, 10).Exclude(R(3, 2), b, a));
    EXPECT_EQ(b, R(0, 3));
    EXPECT_EQ(a, R(5, 5));
    // Cutting at the very start leaves an empty but valid piece in front, not (-1, 0).
    EXPECT_TRUE(R(0, 10).Exclude(R(0, 4), b, a));
    EXPECT_EQ(b, R(0, 0));
    EXPECT_EQ(a, R(4, 6));
    // Nothing is cut, so the result is false and the whole range comes back as the front piece.
    EXPECT_FALSE(R(0, 10).Exclude(R(20, 2), b, a));
    EXPECT_EQ(b, R(0, 10));
    EXPECT_EQ(a, R(-1, 0));
    // With an invalid range to cut out, the front piece is invalid too, so after false it need not
    // hold the original range.
    EXPECT_FALSE(R(0, 10).Exclude(R(-1, 0), b, a));
    EXPECT_EQ(b, R(-1, 0));

    EXPECT_EQ(TRkRange::Merge(R(-1, 0), R(-1, 0)), R(-1, 0));
    // An empty operand is ignored, so its start 2 does not stretch the result.
    EXPECT_EQ(TRkRange::Merge(R(2, 0), R(7, 1)), R(7, 1));
    EXPECT_EQ(TRkRange::Merge(R(7, 1), R(2, 0)), R(7, 1));
    // The merged range also covers the gap: 2 to 11, though 5 to 9 are in neither operand.
    EXPECT_EQ(TRkRange::Merge(R(2, 3), R(10, 2)), R(2, 10));
    TRkRange m = R(2, 3);
    m.MyMerge(R(10, 2));
    EXPECT_EQ(m, R(2, 10));
    m = R(-1, 0);
    m.MyMerge(R(0, 0));
    EXPECT_EQ(m, R(-1, 0));
    m.MyMerge(R(4, 1));
    EXPECT_EQ(m, R(4, 1));
}

TEST(DynArrayTest, DeleteClamping)
{
    const std::vector<int32_t> five = {0, 1, 2, 3, 4};
    struct Case
    {
        int32_t index, count;
        std::vector<int32_t> expected;
    };
    // A count that is negative or too large deletes up to the end. An index outside the array
    // deletes nothing, even where index -1 with count 2 would reach element 0.
    const Case cases[] = {
        {2, 0, five},
        {5, 1, five},
        {-1, 2, five},
        {2, 100, {0, 1}},
        {1, -1, {0}},
        {1, 2, {0, 3, 4}},
        {4, 1, {0, 1, 2, 3}},
    };
    for (const auto &c : cases) {
        auto a = five;
        TArrayHelper::Delete(a, c.index, c.count);
        EXPECT_EQ(a, c.expected) << c.index << "," << c.count;
    }
}

TEST(DynArrayTest, InsertAddIndexOf)
{
    std::vector<int32_t> a;
    // A negative index is accepted while the array is empty; with elements in it, as further down,
    // the call does nothing.
    TArrayHelper::InsertRange({7, 8}, a, -7);
    EXPECT_EQ(a, (std::vector<int32_t> {7, 8}));
    a = {1, 2, 3};
    // An index past the end appends.
    TArrayHelper::InsertRange({9}, a, 99);
    EXPECT_EQ(a, (std::vector<int32_t> {1, 2, 3, 9}));
    TArrayHelper::InsertRange({5, 6}, a, 1);
    EXPECT_EQ(a, (std::vector<int32_t> {1, 5, 6, 2, 3, 9}));
    TArrayHelper::InsertRange({5}, a, -1);
    EXPECT_EQ(a.size(), 6u);
    TArrayHelper::InsertRange({}, a, 0);
    EXPECT_EQ(a.size(), 6u);

    // Add returns the index of the new element, which is the old size, 6.
    EXPECT_EQ(TArrayHelper::Add(a, 5), 6);
    TArrayHelper::AddRange(a, {});
    EXPECT_EQ(a.size(), 7u);
    // The value 5 now stands at 1 and 6, and the first one is reported.
    EXPECT_EQ(TArrayHelper::IndexOf(a, 5), 1);
    EXPECT_EQ(TArrayHelper::IndexOf({}, 5), -1);
    EXPECT_EQ(TArrayHelper::IndexOf(a, 42), -1);
}

// Ranges in walk order with gaps and an empty one: each index finds its holder, as a search from the
// start would, and gaps, the empty range and indexes outside find none.
TEST(RangeTest, IndexOfOrderedFindsTheHolderAsALinearSearchWould)
{
    // The empty range starts at 5 like the one after it, so a search by start index must not stop
    // there: index 5 belongs to the fourth range. Indexes 3, 10 and 11 lie in gaps.
    const std::vector<TRkRange> Ranges {TRkRange::Create2(0, 2), TRkRange::Create2(4, 4), TRkRange::Create(5, 0),
        TRkRange::Create2(5, 9), TRkRange::Create2(12, 20)};
    for (int32_t Index = -2; Index < 24; ++Index) {
        int32_t Linear = -1;
        for (int32_t i = 0; i < int32_t(Ranges.size()); ++i)
            if (!Ranges[i].IsInvalidOrEmpty() && Ranges[i].Include(Index)) {
                Linear = i;
                break;
            }
        EXPECT_EQ(RangeArray_IndexOfOrdered(Ranges, Index), Linear) << "index " << Index;
    }
    EXPECT_EQ(RangeArray_IndexOfOrdered({}, 0), -1);
}

} // namespace

} // namespace RangeTest_cpp
