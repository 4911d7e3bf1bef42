#include "platform/HeapMemory.h"

#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

namespace {

#if defined(__GLIBC__)
constexpr int kArenaCount = 2;

bool environmentBoundsArenas()
{
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    return std::getenv("MALLOC_ARENA_MAX") != nullptr
        || (tunables != nullptr && std::strstr(tunables, "glibc.malloc.arena_max") != nullptr);
}
#endif

} // namespace

void configureProcessHeap()
{
#if defined(__GLIBC__)
    if (!environmentBoundsArenas())
        (void)mallopt(M_ARENA_MAX, kArenaCount); // refused only under a replaced allocator (a sanitizer's)
#endif
}

void releaseFreeHeapMemory()
{
#if defined(__GLIBC__)
    (void)malloc_trim(0); // answers whether anything went back; either way there is nothing to do
#endif
}

} // namespace platform
