#pragma once
// A pool of equal blocks for the parse records that the structure buffer makes by the thousand
// (one per note) and frees all together with the buffer on the next keystroke. A freed block goes
// on a free list and serves the next record, so that making and freeing a record costs a few
// instructions instead of a general allocation and free (which, for blocks of a few hundred bytes,
// merge with their neighbours on every free).
//
// The free list belongs to the thread; a block freed on another thread than the one that made it
// joins that thread's list. Blocks come from the general allocator in chunks and are never given
// back: the pool keeps as many blocks as were ever alive at once (during a rebuild the old and the
// new structure buffer are both alive, so about twice the records of the largest score opened).

#include <cstddef>
#include <new>

template <std::size_t ABlockSize>
class TNbx4ABCRecordPool
{
public:
    static void *Allocate()
    {
        TFreeBlock *&Head = FreeList();
        if (!Head) AddChunk(Head);
        TFreeBlock *Block = Head;
        Head = Block->Next;
        return Block;
    }

    static void Release(void *APtr) noexcept
    {
        TFreeBlock *&Head = FreeList();
        auto *Block = static_cast<TFreeBlock *>(APtr);
        Block->Next = Head;
        Head = Block;
    }

private:
    struct TFreeBlock
    {
        TFreeBlock *Next;
    };

    static constexpr std::size_t BlocksPerChunk = 64;
    // Every block keeps the alignment of a general allocation.
    static constexpr std::size_t Align = alignof(std::max_align_t);
    static constexpr std::size_t Stride = (ABlockSize + Align - 1) / Align * Align;
    static_assert(Stride >= sizeof(TFreeBlock));

    static TFreeBlock *&FreeList()
    {
        thread_local TFreeBlock *Head = nullptr;
        return Head;
    }

    // Puts a new chunk's blocks on the list, in address order.
    static void AddChunk(TFreeBlock *&AHead)
    {
        auto *Chunk = static_cast<unsigned char *>(::operator new(Stride * BlocksPerChunk));
        for (std::size_t i = BlocksPerChunk; i-- > 0;) {
            auto *Block = reinterpret_cast<TFreeBlock *>(Chunk + i * Stride);
            Block->Next = AHead;
            AHead = Block;
        }
    }
};
