#include "MyUtils.Memory.h"

#include "MyUtils.ObjectPool.h"

#include <algorithm>
#include <cstddef>

#if defined(NUMBRIX_TCMALLOC)
#include <gperftools/malloc_extension.h>
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

void MyUtils_ReleaseFreeMemory()
{
    // An edit builds the new score beside the old one, so the free room it needs is about what the
    // open score takes: that much stays, the rest (what a larger score before it left) goes back.
    // Without the room, the first edits after an open would take every page fresh from the system.
    const std::size_t AEmptyInPool = ObjectPool::EmptyChunkBytes();
#if defined(NUMBRIX_TCMALLOC)
    std::size_t AAllocated = 0, AFreeInHeap = 0;
    MallocExtension *AMalloc = MallocExtension::instance();
    AMalloc->GetNumericProperty("generic.current_allocated_bytes", &AAllocated);
    AMalloc->GetNumericProperty("tcmalloc.pageheap_free_bytes", &AFreeInHeap);
    const std::size_t AInUse = AAllocated > AEmptyInPool ? AAllocated - AEmptyInPool : 0;
    // The object pool's empty chunks go back to the allocator first, but for the room.
    const std::size_t AKeptInPool = AEmptyInPool - ObjectPool::ReleaseFreeChunks(AInUse);
    const std::size_t ARoomLeft = AInUse > AKeptInPool ? AInUse - AKeptInPool : 0;
    AMalloc->GetNumericProperty("tcmalloc.pageheap_free_bytes", &AFreeInHeap);
    // The thread-caching allocator keeps freed spans in its page heap; what lies beyond the room goes
    // back to the system.
    if (AFreeInHeap > ARoomLeft) AMalloc->ReleaseToSystem(AFreeInHeap - ARoomLeft);
#elif defined(__GLIBC__)
    const struct mallinfo2 AInfo = mallinfo2();
    const std::size_t AInUse
        = std::size_t(AInfo.uordblks) > AEmptyInPool ? std::size_t(AInfo.uordblks) - AEmptyInPool : 0;
    ObjectPool::ReleaseFreeChunks(AInUse);
    malloc_trim(AInUse);
#else
    ObjectPool::ReleaseFreeChunks(0);
#endif
}
