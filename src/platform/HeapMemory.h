#pragma once

namespace platform {

// Sets the C library's allocator up for a long-running client with a few dozen threads. Call it
// first thing in main(), before any thread starts. With glibc each thread that meets another in
// the allocator gets an arena of its own, up to eight per core, and every arena keeps the memory
// its thread freed: with every tab opened that was 27 to 29 arenas holding over 5 MB of free
// blocks between them. Two arenas shared by every thread (whose small blocks come from caches
// of their own first) hold what the threads free where the next allocation finds it.
// A bound set in the environment (MALLOC_ARENA_MAX, or glibc.malloc.arena_max in GLIBC_TUNABLES)
// is kept. Does nothing with another C library.
void configureProcessHeap();

// Hands the heap's free pages back to the system (glibc's malloc_trim): the top of each arena,
// and the whole pages inside free blocks. Any thread. It walks the free blocks of every arena,
// well under a millisecond on the main tabs, and the next allocations there fault their pages in
// again: call it when the program goes quiet, not in a busy path. Does nothing with another C
// library or under AddressSanitizer, whose allocator owns the heap.
void releaseFreeHeapMemory();

} // namespace platform
