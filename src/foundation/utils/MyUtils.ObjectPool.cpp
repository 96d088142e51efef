#include "MyUtils.ObjectPool.h"

#include <array>
#include <atomic>
#include <mutex>
#include <new>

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

#else

namespace {

constexpr std::size_t kClassCount = kMaxPooledSize / kGranule;
constexpr std::size_t kChunkBytes = 256 * 1024;

struct TFreeBlock
{
    TFreeBlock *Next;
};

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
        T.Carve[AClass] = static_cast<char *>(::operator new(kChunkBytes, std::align_val_t(kGranule)));
        T.CarveEnd[AClass] = T.Carve[AClass] + kChunkBytes;
    }
    void *P = T.Carve[AClass];
    T.Carve[AClass] += BlockBytes;
    return P;
}

} // namespace

void *Allocate(std::size_t ASize)
{
    if (ASize == 0 || ASize > kMaxPooledSize) return ::operator new(ASize);
    const std::size_t c = ClassOf(ASize);
    TThreadPool &T = ThisThread;
    if (TFreeBlock *B = T.Heads[c]) {
        T.Heads[c] = B->Next;
        return B;
    }
    return Refill(T, c);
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

#endif

} // namespace ObjectPool
