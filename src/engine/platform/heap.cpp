#include "engine/platform/heap.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#define TAVRIK_SANITIZED_HEAP 1
#endif
#endif
#ifdef __EMSCRIPTEN__
#include <malloc.h>
#elif defined(TAVRIK_LARGE_PAGE_HEAP)
#include <jemalloc/jemalloc.h>
#endif

#include <cstddef>

#ifdef TAVRIK_LARGE_PAGE_HEAP
// Read by the allocator as it starts, before the first allocation.
// - thp:always asks for large pages for all the heap: the records that a frame visits (an asset's transform, body,
//   colliders, graph module and nodes) lie scattered over many pages, and on small pages much of a frame went in
//   misses of the processor's address cache.
// - narenas:1: one arena that all threads share, each with a small cache of its own, and not one for each of up to
//   four times as many threads as processors: with one each for the workers, the drawing threads and the local
//   server's, that game's peak was 450 MB on large pages against 310.
// - Large pages everywhere raised the peak of a 2,000-asset game by about 20 MB (to some 310 against 290). Three more
//   keep it at that of small pages, at the price of most of the large pages, which the system now gives only to the
//   ranges big enough to hold them (some 15 MB of a game's 120):
//   - retain:false: an address range whose pages are all free is handed back whole, not kept for later;
//   - oversize_threshold:1048576: blocks of 1 MB and more come from an arena of their own, which gives their pages
//     back as soon as they are freed;
//   - dirty_decay_ms:1000: other freed pages go back within about a second, not ten. Not at once: the software
//     rasteriser and the cover's capture take and free megabytes in each frame, and paging them in again each time
//     took the frame of a save from about 13 ms to 18.
extern "C" const char* malloc_conf = "thp:always,narenas:1,retain:false,oversize_threshold:1048576,dirty_decay_ms:1000";
#endif

namespace tavrik::Heap {

std::int64_t Allocated() {
#if defined(TAVRIK_SANITIZED_HEAP)
    // The sanitizer's own allocator keeps the heap, and the C library's figures stay at nothing.
    return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#elif defined(TAVRIK_LARGE_PAGE_HEAP)
    // The figures are those of the last "epoch"; writing it takes new ones. What a thread keeps at hand to allocate
    // again counts as allocated until it is flushed.
    std::uint64_t epoch = 1;
    std::size_t length = sizeof epoch;
    mallctl("epoch", &epoch, &length, &epoch, sizeof epoch);
    std::size_t allocated = 0;
    length = sizeof allocated;
    return mallctl("stats.allocated", &allocated, &length, nullptr, 0) == 0 ? static_cast<std::int64_t>(allocated) : 0;
#elif defined(__EMSCRIPTEN__)
    return static_cast<std::int64_t>(mallinfo().uordblks);
#endif
}

void Release() {
#if defined(TAVRIK_LARGE_PAGE_HEAP) && !defined(TAVRIK_SANITIZED_HEAP)
    static_assert(MALLCTL_ARENAS_ALL == 4096);
    mallctl("thread.tcache.flush", nullptr, nullptr, nullptr, 0);
    mallctl("arena.4096.purge", nullptr, nullptr, nullptr, 0);
#endif
}

}  // namespace tavrik::Heap
