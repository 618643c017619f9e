#include "engine/platform/heap_count.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVRIK_SANITIZED_HEAP 1
#endif
#endif

#if defined(__EMSCRIPTEN__) || defined(TAVRIK_SANITIZED_HEAP)

namespace tavrik {

std::int64_t CountedHeapBytes() {
    return -1;
}

}  // namespace tavrik

#else

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>

// The C library's own allocator under its second names. The functions below take the place of the usual names for the
// whole process (the libraries that it loads included), count what each block holds, and hand the call on.
extern "C" {
void* __libc_malloc(std::size_t size) noexcept;
void* __libc_calloc(std::size_t count, std::size_t size) noexcept;
void* __libc_realloc(void* block, std::size_t size) noexcept;
void* __libc_memalign(std::size_t alignment, std::size_t size) noexcept;
void* __libc_valloc(std::size_t size) noexcept;
void* __libc_pvalloc(std::size_t size) noexcept;
void __libc_free(void* block) noexcept;
}

namespace tavrik {
namespace {

/// Each thread adds to and takes from a count of its own (shared once there are more threads than counts), so that
/// threads that allocate at once do not contend for one cache line; a block freed on another thread than the one that
/// allocated it leaves one count high and the other as low, and the sum stays right.
constexpr unsigned Counts = 64;

struct alignas(64) Count {
    std::atomic<std::int64_t> bytes{0};
};

constinit Count counts[Counts];
constinit std::atomic<unsigned> nextCount{0};
// Set without allocating: the thread's own slot in the program's static storage for threads.
__attribute__((tls_model("initial-exec"))) constinit thread_local int ownCount = -1;

std::atomic<std::int64_t>& OwnCount() {
    if (ownCount < 0) {
        ownCount = static_cast<int>(nextCount.fetch_add(1, std::memory_order_relaxed) % Counts);
    }
    return counts[ownCount].bytes;
}

void Add(std::int64_t bytes) {
    OwnCount().fetch_add(bytes, std::memory_order_relaxed);
}

void* Counted(void* block) {
    if (block) {
        Add(static_cast<std::int64_t>(malloc_usable_size(block)));
    }
    return block;
}

}  // namespace

std::int64_t CountedHeapBytes() {
    std::int64_t sum = 0;
    for (const Count& count : counts) {
        sum += count.bytes.load(std::memory_order_relaxed);
    }
    // A block that the loader allocated before these functions took over, freed later, counts only as it goes.
    return std::max<std::int64_t>(sum, 0);
}

}  // namespace tavrik

extern "C" {

void* malloc(std::size_t size) noexcept {
    return tavrik::Counted(__libc_malloc(size));
}

void* calloc(std::size_t count, std::size_t size) noexcept {
    return tavrik::Counted(__libc_calloc(count, size));
}

void free(void* block) noexcept {
    if (block) {
        tavrik::Add(-static_cast<std::int64_t>(malloc_usable_size(block)));
        __libc_free(block);
    }
}

void* realloc(void* block, std::size_t size) noexcept {
    const auto before = static_cast<std::int64_t>(block ? malloc_usable_size(block) : 0);
    void* moved = __libc_realloc(block, size);
    if (moved) {
        tavrik::Add(static_cast<std::int64_t>(malloc_usable_size(moved)) - before);
    } else if (size == 0) {
        // A block asked to shrink to nothing is freed.
        tavrik::Add(-before);
    }
    return moved;
}

void* reallocarray(void* block, std::size_t count, std::size_t size) noexcept {
    std::size_t total = 0;
    if (__builtin_mul_overflow(count, size, &total)) {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(block, total);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
    return tavrik::Counted(__libc_memalign(alignment, size));
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    return tavrik::Counted(__libc_memalign(alignment, size));
}

int posix_memalign(void** block, std::size_t alignment, std::size_t size) noexcept {
    if (alignment == 0 || alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) {
        return EINVAL;
    }
    void* aligned = __libc_memalign(alignment, size);
    if (!aligned) {
        return ENOMEM;
    }
    *block = tavrik::Counted(aligned);
    return 0;
}

void* valloc(std::size_t size) noexcept {
    return tavrik::Counted(__libc_valloc(size));
}

void* pvalloc(std::size_t size) noexcept {
    return tavrik::Counted(__libc_pvalloc(size));
}

}  // extern "C"

#endif
