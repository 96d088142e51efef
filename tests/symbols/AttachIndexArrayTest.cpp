// The attach-index array of a group: the same items as a std::vector given the same calls, whether
// they stay in place (up to four) or move to a block of their own; copies and moves keep them.

#include "Nbx4.Symbol.Common.AttachIndexArray.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace AttachIndexArrayTest_cpp {

namespace {

// The tests fill an array and a std::vector with the same calls and compare them through Items,
// which copies the array's range into a vector so that gtest can compare and print it. The first
// test takes one array through copy, assignment, move, reuse and clear. The order matters there:
// the copies are taken before the move empties the source. The second test checks reserve on its
// own.
std::vector<int32_t> Items(const TNbx4AttachIndexArray &A)
{
    return std::vector<int32_t>(A.begin(), A.end());
}

TEST(AttachIndexArrayTest, HoldsWhatAVectorHoldsInPlaceAndBeyond)
{
    // 4 is the last count held in place and 5 the first that needs a block; 0 covers copying and
    // moving an empty array.
    for (const int32_t Count : {0, 1, 4, 5, 9, 40}) {
        TNbx4AttachIndexArray A;
        std::vector<int32_t> Expected;
        for (int32_t i = 0; i < Count; ++i) {
            A.push_back(100 + i);
            Expected.push_back(100 + i);
        }
        EXPECT_EQ(Items(A), Expected) << Count;
        EXPECT_EQ(A.empty(), Count == 0) << Count;
        EXPECT_EQ(A.capacity() > TNbx4AttachIndexArray::InlineCapacity, Count > 4) << Count;

        const TNbx4AttachIndexArray Copy = A;
        EXPECT_EQ(Items(Copy), Expected) << Count;
        // Six items put the target in a block beforehand, so assigning must replace longer content
        // when Count is 0 to 5 and shorter content when it is 9 or 40.
        TNbx4AttachIndexArray Assigned {7, 8, 9, 10, 11, 12};
        Assigned = A;
        EXPECT_EQ(Items(Assigned), Expected) << Count;

        TNbx4AttachIndexArray Moved = std::move(A);
        EXPECT_EQ(Items(Moved), Expected) << Count;
        EXPECT_TRUE(A.empty()) << Count;
        A.push_back(1);
        EXPECT_EQ(Items(A), (std::vector<int32_t> {1})) << "usable after the move, " << Count;
        TNbx4AttachIndexArray MoveAssigned {3};
        MoveAssigned = std::move(Moved);
        EXPECT_EQ(Items(MoveAssigned), Expected) << Count;

        const std::size_t Room = MoveAssigned.capacity();
        MoveAssigned.clear();
        EXPECT_TRUE(MoveAssigned.empty()) << Count;
        EXPECT_EQ(MoveAssigned.capacity(), Room) << "clearing keeps the room, " << Count;
    }
}

TEST(AttachIndexArrayTest, ReserveKeepsTheItems)
{
    // 2 and 4 fit in place, while 6 makes the two items move to a block.
    for (const std::size_t Room : {std::size_t(2), std::size_t(4), std::size_t(6)}) {
        TNbx4AttachIndexArray A {5, 6};
        A.reserve(Room);
        EXPECT_GE(A.capacity(), Room);
        EXPECT_EQ(Items(A), (std::vector<int32_t> {5, 6})) << Room;
        A[1] = 9;
        EXPECT_EQ(A, (TNbx4AttachIndexArray {5, 9})) << Room;
    }
}

} // namespace

} // namespace AttachIndexArrayTest_cpp
