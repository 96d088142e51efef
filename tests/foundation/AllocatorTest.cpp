// Every program links the foundation and with it the thread-caching allocator, which must be the
// one that malloc resolves to: were the C library's found first (a link order change, a library
// dropped as unneeded), every build of the score would silently take its slower allocator.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <string>

namespace AllocatorTest_cpp {

TEST(AllocatorTest, MallocAndFreeComeFromTheThreadCachingAllocator)
{
    for (void *Function : {reinterpret_cast<void *>(&std::malloc), reinterpret_cast<void *>(&std::free)}) {
        Dl_info Info {};
        ASSERT_NE(dladdr(Function, &Info), 0);
        ASSERT_NE(Info.dli_fname, nullptr);
        EXPECT_NE(std::string(Info.dli_fname).find("tcmalloc"), std::string::npos) << Info.dli_fname;
    }
}

} // namespace AllocatorTest_cpp
