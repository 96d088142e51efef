// The object pool behind the symbols and parse records: blocks are reused per size class, never
// handed out twice at once, and stay valid across threads.

#include "MyUtils.ObjectPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace ObjectPoolTest_cpp {

#if !defined(__SANITIZE_ADDRESS__)

namespace {

// A per-thread object made before the thread's first pool use, so destroyed after the pool's own
// per-thread state has been handed over: it frees a pool block as the thread ends.
struct TLateFree
{
    void *Block = nullptr;
    std::size_t Size = 0;
    ~TLateFree()
    {
        if (Block) ObjectPool::Free(Block, Size);
    }
};

thread_local TLateFree LateFree;

} // namespace

TEST(ObjectPoolTest, BlocksAreDistinctAlignedAndReusedWithinTheirSizeClass)
{
    std::vector<void *> Blocks;
    std::set<void *> Seen;
    for (int i = 0; i < 3000; ++i) { // more than one chunk's worth
        void *P = ObjectPool::Allocate(600);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(P) % ObjectPool::kGranule, 0u);
        std::memset(P, i & 0xff, 600);
        EXPECT_TRUE(Seen.insert(P).second) << "block handed out twice";
        Blocks.push_back(P);
    }
    for (int i = 0; i < 3000; ++i) EXPECT_EQ(static_cast<unsigned char *>(Blocks[i])[599], i & 0xff);

    // 600 and 640 bytes share a class: the block freed last comes back first. 700 bytes does not.
    ObjectPool::Free(Blocks.back(), 600);
    void *Other = ObjectPool::Allocate(700);
    EXPECT_EQ(Seen.count(Other), 0u);
    EXPECT_EQ(ObjectPool::Allocate(640), Blocks.back());
    ObjectPool::Free(Other, 700);

    // Sizes past the pooled ones go to the general allocator and come back there.
    void *Large = ObjectPool::Allocate(ObjectPool::kMaxPooledSize + 1);
    std::memset(Large, 1, ObjectPool::kMaxPooledSize + 1);
    ObjectPool::Free(Large, ObjectPool::kMaxPooledSize + 1);
    for (void *P : Blocks) ObjectPool::Free(P, 600);
}

TEST(ObjectPoolTest, BlocksOutliveTheirThreadAndAnEndedThreadsFreeBlocksAreReused)
{
    constexpr std::size_t Size = ObjectPool::kMaxPooledSize - 10; // a class no other test uses
    std::vector<void *> Made;
    std::thread([&] {
        for (int i = 0; i < 50; ++i) {
            Made.push_back(ObjectPool::Allocate(Size));
            std::memset(Made.back(), 0x5a, Size);
        }
    }).join();
    // Made on a thread that has ended, still valid here, and freed here.
    for (void *P : Made) EXPECT_EQ(static_cast<unsigned char *>(P)[Size - 1], 0x5a);
    for (void *P : Made) ObjectPool::Free(P, Size);
    // This thread's own list serves the next request.
    void *Again = ObjectPool::Allocate(Size);
    EXPECT_EQ(Again, Made.back());
    ObjectPool::Free(Again, Size);

    // Blocks freed on a thread that then ends are handed to the next thread that needs its class.
    constexpr std::size_t OtherSize = ObjectPool::kMaxPooledSize - 100;
    void *Left = nullptr;
    std::thread([&] {
        Left = ObjectPool::Allocate(OtherSize);
        ObjectPool::Free(Left, OtherSize);
    }).join();
    void *Taken = nullptr;
    std::thread([&] { Taken = ObjectPool::Allocate(OtherSize); }).join();
    EXPECT_EQ(Taken, Left);
    ObjectPool::Free(Taken, OtherSize);
}

// After a document is replaced, the chunks holding nothing alive go back; a chunk with one block
// alive stays, and so does the chunk being carved. The live block keeps its bytes and the pool
// goes on handing out distinct blocks.
TEST(ObjectPoolTest, ChunksWithNothingAliveAreGivenBackAndTheOthersStay)
{
    constexpr std::size_t Size = 1000; // a class no other test uses: 255 blocks a chunk
    std::vector<void *> Blocks;
    for (int i = 0; i < 3000; ++i) Blocks.push_back(ObjectPool::Allocate(Size));
    std::memset(Blocks[0], 0x5a, Size);
    for (std::size_t i = 1; i < Blocks.size(); ++i) ObjectPool::Free(Blocks[i], Size);
    // Twelve chunks were carved: the first holds the live block, the last is still carved.
    const std::size_t Given = ObjectPool::ReleaseFreeChunks();
    EXPECT_GE(Given, 10u * 256u * 1024u);
    EXPECT_EQ(ObjectPool::ReleaseFreeChunks(), 0u) << "nothing more to give back";
    for (std::size_t i = 0; i < Size; ++i) ASSERT_EQ(static_cast<unsigned char *>(Blocks[0])[i], 0x5a);

    std::set<void *> Seen {Blocks[0]};
    std::vector<void *> Again;
    for (int i = 0; i < 3000; ++i) {
        void *P = ObjectPool::Allocate(Size);
        std::memset(P, 0x11, Size);
        EXPECT_TRUE(Seen.insert(P).second) << "block handed out twice";
        Again.push_back(P);
    }
    for (std::size_t i = 0; i < Size; ++i) ASSERT_EQ(static_cast<unsigned char *>(Blocks[0])[i], 0x5a);
    for (void *P : Again) ObjectPool::Free(P, Size);
    ObjectPool::Free(Blocks[0], Size);
    EXPECT_GE(ObjectPool::ReleaseFreeChunks(), 10u * 256u * 1024u);
}

// The room an edit needs stays: empty chunks that hold the bytes asked to keep are not given back,
// and the next release without room gives back the rest.
TEST(ObjectPoolTest, EmptyChunksHoldingTheRoomToKeepStay)
{
    constexpr std::size_t Size = 1400; // a class no other test uses: 187 blocks a chunk
    constexpr std::size_t kChunk = 256u * 1024u;
    std::vector<void *> Blocks;
    for (int i = 0; i < 187 * 8; ++i) Blocks.push_back(ObjectPool::Allocate(Size));
    for (void *P : Blocks) ObjectPool::Free(P, Size);
    const std::size_t Empty = ObjectPool::EmptyChunkBytes();
    ASSERT_GE(Empty, 6u * kChunk) << "the chunks carved for the blocks are empty";
    const std::size_t Given = ObjectPool::ReleaseFreeChunks(3u * kChunk);
    EXPECT_EQ(Given, Empty - 3u * kChunk);
    EXPECT_EQ(ObjectPool::EmptyChunkBytes(), 3u * kChunk);
    EXPECT_EQ(ObjectPool::ReleaseFreeChunks(), 3u * kChunk);
    EXPECT_EQ(ObjectPool::EmptyChunkBytes(), 0u);
}

TEST(ObjectPoolTest, ABlockFreedAfterItsThreadHandedOverGoesToTheSharedLists)
{
    constexpr std::size_t Size = ObjectPool::kMaxPooledSize - 200; // a class no other test uses
    void *Block = nullptr;
    std::thread([&] {
        LateFree.Size = Size; // made first, destroyed last
        Block = ObjectPool::Allocate(Size);
        LateFree.Block = Block;
    }).join();
    void *Taken = nullptr;
    std::thread([&] { Taken = ObjectPool::Allocate(Size); }).join();
    EXPECT_EQ(Taken, Block);
    ObjectPool::Free(Taken, Size);
}

#endif

} // namespace ObjectPoolTest_cpp
