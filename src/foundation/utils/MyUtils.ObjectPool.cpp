#include "MyUtils.ObjectPool.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <unordered_map>

// Under the address sanitizer every block goes to the general allocator, so that the sanitizer
// still sees each object's life.
#if defined(__SANITIZE_ADDRESS__)
#define OBJECTPOOL_PASS_THROUGH 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OBJECTPOOL_PASS_THROUGH 1
#endif
#endif

namespace ObjectPool {

namespace {

// A block the pool does not keep goes back to the general allocator, with its size where the
// compiler offers sized deallocation (clang before 19 only with -fsized-deallocation).
inline void DeleteUnpooled(void *P, [[maybe_unused]] std::size_t ASize) noexcept
{
#if defined(__cpp_sized_deallocation)
    ::operator delete(P, ASize);
#else
    ::operator delete(P);
#endif
}

} // namespace

#ifdef OBJECTPOOL_PASS_THROUGH

void *Allocate(std::size_t ASize)
{
    return ::operator new(ASize);
}

void Free(void *P, std::size_t ASize) noexcept
{
    DeleteUnpooled(P, ASize);
}

std::size_t ReleaseFreeChunks(const std::function<std::size_t(std::size_t)> &)
{
    return 0;
}

std::size_t EmptyChunkBytes()
{
    return 0;
}

#else

namespace {

constexpr std::size_t kClassCount = kMaxPooledSize / kGranule;
constexpr std::size_t kChunkBytes = 256 * 1024;

struct TFreeBlock
{
    TFreeBlock *Next;
};

// A chunk starts at a multiple of its size with this header, so that a block finds its chunk from
// its address: how many of its blocks were carved, and the thread that carves it. Whether any of
// them is alive is told by the free lists (ReleaseFreeChunks), not counted at every allocation.
struct TChunk
{
    int32_t Carved = 0;
    const void *Owner = nullptr;
};
constexpr std::size_t kHeaderBytes = kGranule;
static_assert(sizeof(TChunk) <= kHeaderBytes);

TChunk *ChunkOf(const void *P)
{
    return reinterpret_cast<TChunk *>(reinterpret_cast<std::uintptr_t>(P) & ~std::uintptr_t(kChunkBytes - 1));
}

// Free blocks handed over by threads that ended, per size class.
struct TShared
{
    std::mutex Lock;
    std::array<TFreeBlock *, kClassCount> Heads {};
    // Whether the class's list may hold blocks; read without the lock, so that carving a new
    // chunk's blocks does not take it for every block.
    std::array<std::atomic<bool>, kClassCount> Filled {};
};

TShared &Shared()
{
    static TShared *S = new TShared; // lives as long as the process, like the chunks
    return *S;
}

std::size_t ClassOf(std::size_t ASize)
{
    return (ASize + kGranule - 1) / kGranule - 1;
}

std::size_t BlockBytesOf(std::size_t AClass)
{
    return (AClass + 1) * kGranule;
}

void PushShared(std::size_t AClass, TFreeBlock *ABlock)
{
    TShared &S = Shared();
    std::lock_guard<std::mutex> Guard(S.Lock);
    ABlock->Next = S.Heads[AClass];
    S.Heads[AClass] = ABlock;
    S.Filled[AClass].store(true, std::memory_order_relaxed);
}

TFreeBlock *PopShared(std::size_t AClass)
{
    TShared &S = Shared();
    if (!S.Filled[AClass].load(std::memory_order_relaxed)) return nullptr;
    std::lock_guard<std::mutex> Guard(S.Lock);
    TFreeBlock *B = S.Heads[AClass];
    if (B) S.Heads[AClass] = B->Next;
    if (!S.Heads[AClass]) S.Filled[AClass].store(false, std::memory_order_relaxed);
    return B;
}

// A thread's own free lists and the uncarved rest of its current chunk per class. It has no
// destructor, so that it stays usable to the very end of the thread: objects destroyed late (those
// of static storage, say) still free their blocks through it.
struct TThreadPool
{
    std::array<TFreeBlock *, kClassCount> Heads;
    std::array<char *, kClassCount> Carve;
    std::array<char *, kClassCount> CarveEnd;
    bool bEnded; // the thread's lists went to the shared ones; its frees go there too
    bool bWatched; // TThreadEnd is armed for this thread
};

thread_local TThreadPool ThisThread {};

// At the end of a thread, hands its free blocks to the shared lists for other threads to use.
struct TThreadEnd
{
    ~TThreadEnd()
    {
        TThreadPool &T = ThisThread;
        T.bEnded = true;
        for (std::size_t c = 0; c < kClassCount; ++c)
            while (TFreeBlock *B = T.Heads[c]) {
                T.Heads[c] = B->Next;
                PushShared(c, B);
            }
    }
    bool bArmed = false;
};

thread_local TThreadEnd ThisThreadEnd;

// Arms TThreadEnd for this thread, once, and never again once the thread's lists were handed over.
void WatchThisThread(TThreadPool &T)
{
    if (T.bWatched || T.bEnded) return;
    T.bWatched = true;
    ThisThreadEnd.bArmed = true; // constructs it, so that its destructor runs when the thread ends
}

// The class's free list is empty: a block another thread left, else the next one of the chunk.
void *Refill(TThreadPool &T, std::size_t AClass)
{
    WatchThisThread(T);
    if (TFreeBlock *B = PopShared(AClass)) return B;
    const std::size_t BlockBytes = BlockBytesOf(AClass);
    if (T.Carve[AClass] == nullptr || std::size_t(T.CarveEnd[AClass] - T.Carve[AClass]) < BlockBytes) {
        char *AChunk = static_cast<char *>(::operator new(kChunkBytes, std::align_val_t(kChunkBytes)));
        (new (AChunk) TChunk)->Owner = &T;
        T.Carve[AClass] = AChunk + kHeaderBytes;
        T.CarveEnd[AClass] = AChunk + kChunkBytes;
    }
    void *P = T.Carve[AClass];
    T.Carve[AClass] += BlockBytes;
    ++ChunkOf(P)->Carved;
    return P;
}

} // namespace

void *Allocate(std::size_t ASize)
{
    if (ASize == 0 || ASize > kMaxPooledSize) return ::operator new(ASize);
    const std::size_t c = ClassOf(ASize);
    TThreadPool &T = ThisThread;
    void *P = T.Heads[c];
    if (P)
        T.Heads[c] = T.Heads[c]->Next;
    else
        P = Refill(T, c);
    return P;
}

void Free(void *P, std::size_t ASize) noexcept
{
    if (P == nullptr) return;
    if (ASize == 0 || ASize > kMaxPooledSize) {
        DeleteUnpooled(P, ASize);
        return;
    }
    TThreadPool &T = ThisThread;
    const std::size_t c = ClassOf(ASize);
    auto *B = static_cast<TFreeBlock *>(P);
    if (T.bEnded) {
        PushShared(c, B);
        return;
    }
    WatchThisThread(T);
    B->Next = T.Heads[c];
    T.Heads[c] = B;
}

namespace {

// The chunks of this thread whose carved blocks all lie free in this thread's lists or the shared
// ones: they hold nothing alive (a live block is on no list) and no other thread can reach them (a
// block another thread freed lies on that thread's list, where it is not counted). The chunks this thread is still
// carving are not among them. The caller holds the shared lists' lock.
std::unordered_map<TChunk *, int32_t> EmptyChunks(TThreadPool &T, TShared &S)
{
    std::unordered_map<TChunk *, int32_t> AFree;
    const auto Count = [&AFree, &T](TFreeBlock *AHead) {
        for (TFreeBlock *B = AHead; B; B = B->Next)
            if (TChunk *C = ChunkOf(B); C->Owner == &T) ++AFree[C];
    };
    for (std::size_t c = 0; c < kClassCount; ++c) {
        Count(T.Heads[c]);
        Count(S.Heads[c]);
    }
    for (std::size_t c = 0; c < kClassCount; ++c)
        if (T.Carve[c]) AFree.erase(ChunkOf(T.Carve[c] - 1));
    std::erase_if(AFree, [](const auto &AItem) { return AItem.second != AItem.first->Carved; });
    return AFree;
}

} // namespace

std::size_t EmptyChunkBytes()
{
    TThreadPool &T = ThisThread;
    if (T.bEnded) return 0;
    TShared &S = Shared();
    std::lock_guard<std::mutex> Guard(S.Lock);
    return EmptyChunks(T, S).size() * kChunkBytes;
}

// The empty chunks' blocks leave the lists and the chunks go back to the general allocator, but for
// as many as hold the bytes AKeepBytesFor gives.
std::size_t ReleaseFreeChunks(const std::function<std::size_t(std::size_t)> &AKeepBytesFor)
{
    TThreadPool &T = ThisThread;
    if (T.bEnded) return 0;
    TShared &S = Shared();
    std::lock_guard<std::mutex> Guard(S.Lock);
    std::unordered_map<TChunk *, int32_t> AFree = EmptyChunks(T, S);
    std::size_t AKeepBytes = AKeepBytesFor(AFree.size() * kChunkBytes);
    for (auto It = AFree.begin(); It != AFree.end() && AKeepBytes >= kChunkBytes; AKeepBytes -= kChunkBytes)
        It = AFree.erase(It);
    if (AFree.empty()) return 0;
    const auto Unlink = [&AFree](TFreeBlock *&AHead) {
        for (TFreeBlock **Link = &AHead; *Link;)
            if (AFree.count(ChunkOf(*Link)))
                *Link = (*Link)->Next;
            else
                Link = &(*Link)->Next;
    };
    for (std::size_t c = 0; c < kClassCount; ++c) {
        Unlink(T.Heads[c]);
        Unlink(S.Heads[c]);
        S.Filled[c].store(S.Heads[c] != nullptr, std::memory_order_relaxed);
    }
    for (const auto &AItem : AFree) {
        AItem.first->~TChunk();
        ::operator delete(static_cast<void *>(AItem.first), kChunkBytes, std::align_val_t(kChunkBytes));
    }
    return AFree.size() * kChunkBytes;
}

#endif

std::size_t ReleaseFreeChunks(std::size_t AKeepBytes)
{
    return ReleaseFreeChunks([AKeepBytes](std::size_t) { return AKeepBytes; });
}

} // namespace ObjectPool
