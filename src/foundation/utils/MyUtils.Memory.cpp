#include "MyUtils.Memory.h"

#include "MyUtils.ObjectPool.h"

#include <cstddef>

#if defined(NUMBRIX_TCMALLOC)
#include <gperftools/malloc_extension.h>
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// The object pool's empty chunks count as free memory, not in use: they go back to the allocator,
// but for as many as the memory in use (AAllocated less those chunks) takes. AInUse gets that
// memory; returns the bytes the pool keeps.
std::size_t ReleasePoolChunks(std::size_t AAllocated, std::size_t &AInUse)
{
    std::size_t AEmptyInPool = 0;
    AInUse = AAllocated;
    const std::size_t AGivenBack = ObjectPool::ReleaseFreeChunks([&](std::size_t AEmpty) {
        AEmptyInPool = AEmpty;
        AInUse = AAllocated > AEmpty ? AAllocated - AEmpty : 0;
        return AInUse;
    });
    return AEmptyInPool - AGivenBack;
}

} // namespace

void MyUtils_ReleaseFreeMemory()
{
    // An edit builds the new score beside the old one, so the free room it needs is about what the
    // open score takes: that much stays, the rest (what a larger score before it left) goes back.
    // Without the room, the first edits after an open would take every page fresh from the system
    // (bench-editor-road's BM_FirstKeyAfterReplace: the first digit typed into 300 pages opened after
    // 1000 takes about 720 ms instead of 400 ms).
    std::size_t AInUse = 0;
#if defined(NUMBRIX_TCMALLOC)
    std::size_t AAllocated = 0, AFreeInHeap = 0;
    MallocExtension *AMalloc = MallocExtension::instance();
    AMalloc->GetNumericProperty("generic.current_allocated_bytes", &AAllocated);
    const std::size_t AKeptInPool = ReleasePoolChunks(AAllocated, AInUse);
    const std::size_t ARoomLeft = AInUse > AKeptInPool ? AInUse - AKeptInPool : 0;
    AMalloc->GetNumericProperty("tcmalloc.pageheap_free_bytes", &AFreeInHeap);
    // The thread-caching allocator keeps freed spans in its page heap; what lies beyond the room goes
    // back to the system.
    if (AFreeInHeap > ARoomLeft) AMalloc->ReleaseToSystem(AFreeInHeap - ARoomLeft);
#elif defined(__GLIBC__)
    ReleasePoolChunks(mallinfo2().uordblks, AInUse);
    malloc_trim(AInUse);
#else
    ReleasePoolChunks(0, AInUse);
#endif
}
