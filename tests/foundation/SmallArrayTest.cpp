/*
 * Holds an array that keeps a few elements inside itself, and goes to the heap beyond that, to the
 * behaviour of std::vector. The first test runs the same statements on both containers and
 * compares the results. The others cover what such a comparison cannot show: where the elements
 * are stored, when a heap block changes hands, and which equality is used. With room for three in
 * TArray, the element counts are chosen to fall on both sides of that limit.
 */
#include "MyUtils.SmallArray.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace SmallArrayTest_cpp {

namespace {

using TArray = TRkSmallArray<int, 3>;

std::vector<int> Items(const TArray &A)
{
    return std::vector<int>(A.begin(), A.end());
}

// Every change, done to the small array and to a std::vector holding the same elements, from lists
// shorter than, as long as and longer than the room inside, so that each change is seen inside, on
// the heap and crossing over.
TEST(SmallArrayTest, ChangesDoWhatTheyDoToAVector)
{
    struct Case
    {
        std::string Name;
        std::function<void(TArray &)> OnSmall;
        std::function<void(std::vector<int> &)> OnVector;
    };
// Both lambdas name their parameter A, so one piece of text compiles for either container. The
// variadic part lets that text contain commas, as in A.insert(A.begin(), 9). Nothing is captured,
// so a row can use only A and its own locals.
#define SAME_ON_BOTH(NAME, ...)                                                                                        \
    {                                                                                                                  \
        NAME, [](TArray &A) { __VA_ARGS__; }, [](std::vector<int> &A) { __VA_ARGS__; }                                 \
    }
    // Every row also runs on an empty array, hence the guards around front, back, pop_back and
    // erase, which a vector leaves undefined there. The rows that pass the array's own element
    // check that the value survives when the elements are shifted or moved to the heap during the
    // call.
    const Case Cases[] = {
        SAME_ON_BOTH("push_back", A.push_back(7)),
        SAME_ON_BOTH("push_back of its own element", if (!A.empty()) A.push_back(A.front())),
        SAME_ON_BOTH("emplace_back twice", A.emplace_back(7); A.emplace_back(8)),
        SAME_ON_BOTH("pop_back", if (!A.empty()) A.pop_back()),
        SAME_ON_BOTH("insert at the front", A.insert(A.begin(), 9)),
        SAME_ON_BOTH("insert in the middle", A.insert(A.begin() + A.size() / 2, 9)),
        SAME_ON_BOTH("insert of its own last element", if (!A.empty()) A.insert(A.begin(), A.back())),
        SAME_ON_BOTH("insert of copies", A.insert(A.begin() + A.size() / 2, 2, 9)),
        SAME_ON_BOTH("insert of a range", const int R[] = {4, 5, 6}; A.insert(A.end(), R, R + 3)),
        SAME_ON_BOTH("insert of a list", A.insert(A.begin(), {4, 5})),
        SAME_ON_BOTH("erase the first", if (!A.empty()) A.erase(A.begin())),
        SAME_ON_BOTH("erase a run", if (A.size() >= 2) A.erase(A.begin() + 1, A.end() - 1)),
        SAME_ON_BOTH("erase nothing", A.erase(A.end(), A.end())),
        SAME_ON_BOTH("resize to 5", A.resize(5)),
        SAME_ON_BOTH("resize to 1 with a value", A.resize(1, 8)),
        SAME_ON_BOTH("resize to 6 with a value", A.resize(6, 8)),
        SAME_ON_BOTH("assign copies", A.assign(4, 2)),
        SAME_ON_BOTH("assign a list", A.assign({1, 2})),
        SAME_ON_BOTH("clear then push_back", A.clear(); A.push_back(1)),
        SAME_ON_BOTH("reserve", A.reserve(10)),
        SAME_ON_BOTH("shrink_to_fit after erase", A.erase(A.begin(), A.begin() + A.size() / 2); A.shrink_to_fit()),
        SAME_ON_BOTH(
            "write through index and back",
            if (!A.empty()) {
                A[0] = 5;
                // back() must give a reference into the array, not a copy: 10, 11 becomes 5, 12.
                A.back() += 1;
            }),
    };
#undef SAME_ON_BOTH
    for (const Case &C : Cases) {
        // 0 and 2 leave room inside, 3 fills it, and 4 and 7 start on the heap. From 3, one
        // push_back crosses over.
        for (int Count : {0, 2, 3, 4, 7}) {
            SCOPED_TRACE(C.Name + " on " + std::to_string(Count) + " elements");
            std::vector<int> Expected;
            // Elements start at 10, so they cannot be confused with the literal values the rows
            // insert, which are all below 10.
            for (int i = 0; i < Count; ++i) Expected.push_back(10 + i);
            TArray Small(Expected.begin(), Expected.end());
            C.OnSmall(Small);
            C.OnVector(Expected);
            EXPECT_EQ(Items(Small), Expected);
            EXPECT_EQ(Small.size(), Expected.size());
            EXPECT_EQ(Small.empty(), Expected.empty());
            // Only the lower bound is checked, as the two containers may grow by different steps.
            EXPECT_GE(Small.capacity(), Small.size());
        }
    }
}

TEST(SmallArrayTest, StaysInsideUpToItsRoom)
{
    TArray A {1, 2, 3};
    // Remembered while the elements are still inside, to tell later whether they have left and
    // come back.
    const int *Inside = A.data();
    EXPECT_EQ(A.capacity(), 3u);
    A.push_back(4); // now on the heap
    EXPECT_NE(A.data(), Inside);
    EXPECT_GE(A.capacity(), 4u);
    // The size has to drop to three or fewer first, or shrink_to_fit would have no room inside to
    // return to.
    A.resize(2);
    A.shrink_to_fit(); // back inside
    EXPECT_EQ(A.data(), Inside);
    // The capacity is 3, not 2, because the room inside cannot be given up.
    EXPECT_EQ(A.capacity(), 3u);
    EXPECT_EQ(Items(A), (std::vector<int> {1, 2}));
}

TEST(SmallArrayTest, CopiesAreApartAndMovesEmptyTheSource)
{
    // 2 stays inside and 5 is on the heap, so each copy and move is tried with both kinds of
    // storage.
    for (int Count : {2, 5}) {
        SCOPED_TRACE(Count);
        TArray Source;
        for (int i = 0; i < Count; ++i) Source.push_back(i);
        const std::vector<int> Expected = Items(Source);

        TArray Copy(Source);
        Copy[0] = 99;
        EXPECT_EQ(Items(Source), Expected);
        TArray Assigned {7};
        Assigned = Source;
        EXPECT_EQ(Assigned, Source);

        // Taken before the move, since afterwards Source no longer points at this block.
        const int *Block = Source.data();
        TArray Moved(std::move(Source));
        EXPECT_EQ(Items(Moved), Expected);
        EXPECT_TRUE(Source.empty()); // a moved-from array is empty, as a vector is
        // With 2 elements the storage is part of Source itself, so they have to be transferred to
        // Moved's own room and the addresses differ.
        EXPECT_EQ(Moved.data() == Block, Count > 3); // a heap block is handed over, not copied
        Source.push_back(1); // still usable
        // Four elements put the target on the heap, so the assignment has to replace a block that
        // is already there.
        TArray MoveAssigned {1, 2, 3, 4};
        MoveAssigned = std::move(Moved);
        EXPECT_EQ(Items(MoveAssigned), Expected);
        EXPECT_TRUE(Moved.empty());

        TArray Other {5};
        // For Count 5 this swaps an array stored inside with one on the heap, so exchanging
        // pointers alone would not do.
        swap(Other, MoveAssigned);
        EXPECT_EQ(Items(Other), Expected);
        EXPECT_EQ(Items(MoveAssigned), std::vector<int> {5});
    }
}

// Elements compare by their own ==, which may ignore some of their bytes.
struct TTagged
{
    int Value = 0;
    int Tag = 0; // not compared
    bool operator==(const TTagged &AOther) const { return Value == AOther.Value; }
};

TEST(SmallArrayTest, EqualityUsesTheElementsEquality)
{
    using TTaggedArray = TRkSmallArray<TTagged, 2>;
    const TTaggedArray A {{1, 0}, {2, 0}};
    // The tags differ, so a comparison of raw bytes would fail here.
    EXPECT_EQ(A, (TTaggedArray {{1, 5}, {2, 6}}));
    // A shorter array with the same beginning is not equal.
    EXPECT_NE(A, (TTaggedArray {{1, 0}}));
    EXPECT_NE(A, (TTaggedArray {{1, 0}, {3, 0}}));
    EXPECT_NE(A, (TTaggedArray {{1, 0}, {2, 0}, {2, 0}})); // the longer one on the heap
    EXPECT_EQ(TTaggedArray(), TTaggedArray {});
    // Three is one more than the room of 2, so this covers value-initialisation on the heap.
    TTaggedArray Grown(3); // value-initialised elements
    EXPECT_EQ(Grown[2].Value, 0);
    EXPECT_EQ(Grown[2].Tag, 0);
}

} // namespace

} // namespace SmallArrayTest_cpp
