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

#ifdef OBJECTPOOL_PASS_THROUGH

void *Allocate(std::size_t ASize)
{
    return ::operator new(ASize);
}

void Free(void *P, std::size_t ASize) noexcept
{
    ::operator delete(P, ASize);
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

struct TThreadPool
{
    std::array<TFreeBlock *, kClassCount> Heads {};
    // The part of each class's current chunk not handed out yet.
    std::array<char *, kClassCount> Carve {};
    std::array<char *, kClassCount> CarveEnd {};

    ~TThreadPool()
    {
        TShared &S = Shared();
        std::lock_guard<std::mutex> Guard(S.Lock);
        for (std::size_t c = 0; c < kClassCount; ++c) {
            while (TFreeBlock *B = Heads[c]) {
                Heads[c] = B->Next;
                B->Next = S.Heads[c];
                S.Heads[c] = B;
                S.Filled[c].store(true, std::memory_order_relaxed);
            }
        }
    }

    // The class's free list is empty: a block another thread left, else the next one of the chunk.
    void *Refill(std::size_t AClass)
    {
        TShared &S = Shared();
        if (S.Filled[AClass].load(std::memory_order_relaxed)) {
            std::lock_guard<std::mutex> Guard(S.Lock);
            if (TFreeBlock *B = S.Heads[AClass]) {
                S.Heads[AClass] = B->Next;
                if (S.Heads[AClass] == nullptr) S.Filled[AClass].store(false, std::memory_order_relaxed);
                return B;
            }
        }
        const std::size_t BlockBytes = BlockBytesOf(AClass);
        if (Carve[AClass] == nullptr || std::size_t(CarveEnd[AClass] - Carve[AClass]) < BlockBytes) {
            Carve[AClass] = static_cast<char *>(::operator new(kChunkBytes, std::align_val_t(kGranule)));
            CarveEnd[AClass] = Carve[AClass] + kChunkBytes;
        }
        void *P = Carve[AClass];
        Carve[AClass] += BlockBytes;
        return P;
    }
};

thread_local TThreadPool ThisThread;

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
    return T.Refill(c);
}

void Free(void *P, std::size_t ASize) noexcept
{
    if (P == nullptr) return;
    if (ASize == 0 || ASize > kMaxPooledSize) {
        ::operator delete(P, ASize);
        return;
    }
    TThreadPool &T = ThisThread;
    const std::size_t c = ClassOf(ASize);
    auto *B = static_cast<TFreeBlock *>(P);
    B->Next = T.Heads[c];
    T.Heads[c] = B;
}

#endif

} // namespace ObjectPool
