#include "platform/HeapMemory.h"

#include <cstdlib>
#include <cstring>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOVANE_SANITIZED_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TOVANE_SANITIZED_HEAP 1
#endif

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
    // Only glibc's own allocator: under AddressSanitizer its replacement owns the heap, and
    // glibc's trim walks arenas that allocator never filled (it crashed there).
#if defined(__GLIBC__) && !defined(TOVANE_SANITIZED_HEAP)
    (void)malloc_trim(0); // answers whether anything went back; either way there is nothing to do
#endif
}

} // namespace platform
