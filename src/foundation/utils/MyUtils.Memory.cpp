#include "MyUtils.Memory.h"

#include "MyUtils.ObjectPool.h"

#if defined(NUMBRIX_TCMALLOC)
#include <gperftools/malloc_extension.h>
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

void MyUtils_ReleaseFreeMemory()
{
    // The object pool's chunks that hold nothing alive go back to the allocator first.
    ObjectPool::ReleaseFreeChunks();
#if defined(NUMBRIX_TCMALLOC)
    // The thread-caching allocator keeps freed spans in its page heap; this hands them back.
    MallocExtension::instance()->ReleaseFreeMemory();
#elif defined(__GLIBC__)
    malloc_trim(0);
#endif
}
