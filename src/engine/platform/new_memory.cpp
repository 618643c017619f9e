// The program's own allocation and deallocation operators: each block is taken from the C library's heap as before, and
// its usable size is added to a count that the thread which takes or gives it back keeps, so that the program's figure
// of what it holds through `new` is a sum of a few counts, read without a walk of the heap and without a line that
// every thread writes on every call. The usable size, and not the size asked for, is what both sides count, as a
// delete that is not handed the size still finds it, so every block leaves the figure exactly where it found it.

#include <malloc.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <new>

#include "engine/platform/device.h"
#include "engine/platform/huge_pages.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVRIK_NEW_ASKS_THE_HEAP 1
#endif
#endif

namespace tavrik {
namespace held_through_new {

/// A thread's part of the figure: what it took less what it gave back, so it may be below nothing. Only its thread
/// writes it; a read sums it with the others as it stands.
struct ThreadCount {
    std::atomic<std::int64_t> bytes{0};
    ThreadCount* previous = nullptr;
    ThreadCount* next = nullptr;
    bool listed = false;
};

// Constant-initialised and trivially destroyed, so that a block taken or given back before the program's statics are
// made, or after a thread's other objects are gone, is still counted.
constinit thread_local ThreadCount threadCount;
/// A lock of the list that is never destroyed: blocks still come and go while the program's statics are destroyed.
class SpinLock {
public:
    void lock() noexcept {
        while (held.test_and_set(std::memory_order_acquire)) {
        }
    }
    void unlock() noexcept { held.clear(std::memory_order_release); }

private:
    std::atomic_flag held;
};
constinit SpinLock countsLock;
constinit ThreadCount* counts = nullptr;
/// What threads that ended had counted.
constinit std::int64_t endedBytes = 0;
constinit pthread_key_t threadEnd{};
constinit bool hasThreadEnd = false;

void Unlist(ThreadCount& count) {
    (count.previous ? count.previous->next : counts) = count.next;
    if (count.next) {
        count.next->previous = count.previous;
    }
    count.previous = count.next = nullptr;
    count.listed = false;
}

/// A thread's end folds its count into the ended threads' figure. Should a later step of the thread's end allocate
/// again, the thread is listed again and this runs once more.
void EndThread(void* countOfThread) {
    auto& count = *static_cast<ThreadCount*>(countOfThread);
    const std::lock_guard lock(countsLock);
    endedBytes += count.bytes.load(std::memory_order_relaxed);
    count.bytes.store(0, std::memory_order_relaxed);
    Unlist(count);
}

/// In a forked process only the thread that forked lives on. The others' counts go to the ended threads' figure, and
/// leave the list: their thread storage is given to the new process's next threads, which would list it once more.
void KeepOnlyForkingThread() {
    ThreadCount& own = threadCount;
    for (ThreadCount* count = counts; count; count = count->next) {
        if (count != &own) {
            endedBytes += count->bytes.load(std::memory_order_relaxed);
        }
    }
    counts = own.listed ? &own : nullptr;
    own.previous = own.next = nullptr;
    countsLock.unlock();
}

[[gnu::noinline]] void List(ThreadCount& count) {
    {
        const std::lock_guard lock(countsLock);
        if (!hasThreadEnd) {
            hasThreadEnd = pthread_key_create(&threadEnd, &EndThread) == 0;
#ifndef __EMSCRIPTEN__
            // A process forked while another thread held the lock would find it held for ever.
            pthread_atfork([] { countsLock.lock(); }, [] { countsLock.unlock(); }, &KeepOnlyForkingThread);
#endif
        }
        count.next = counts;
        if (counts) {
            counts->previous = &count;
        }
        counts = &count;
        count.listed = true;
    }
    // Outside the lock: for a key beyond the first few, the C library allocates the thread's table of them.
    if (hasThreadEnd) {
        pthread_setspecific(threadEnd, &count);
    }
}

/// The C library's usable size, read from the word before the block where that library keeps it (its size with three
/// flag bits, one of them set for a block of pages of its own), as its own call does, without the call and without its
/// look at the next block. The sanitizer's allocator keeps its blocks otherwise, and the page's library too: they are
/// asked. (Valgrind's memory checker stands in for these operators with its own, and the count stays at nothing there.)
inline std::size_t UsableSize(void* block) {
#if defined(__GLIBC__) && defined(__x86_64__) && !defined(TAVRIK_NEW_ASKS_THE_HEAP)
    // Laundered, so that the compiler does not take the word for one outside the block that it has just been given.
    asm("" : "+r"(block));
    const std::size_t header = static_cast<const std::size_t*>(block)[-1];
    constexpr std::size_t OwnPages = 2;
    return (header & ~std::size_t{7}) - (header & OwnPages ? 2 * sizeof(std::size_t) : sizeof(std::size_t));
#else
    return malloc_usable_size(block);
#endif
}

/// A plain load and store, not an atomic add: no other thread writes this count.
inline void Count(void* block, bool taken) {
    if (!block) {
        return;
    }
    ThreadCount& count = threadCount;
    if (!count.listed) [[unlikely]] {
        List(count);
    }
    const auto bytes = static_cast<std::int64_t>(UsableSize(block));
    count.bytes.store(count.bytes.load(std::memory_order_relaxed) + (taken ? bytes : -bytes),
                      std::memory_order_relaxed);
}

/// As the standard's operator: asks the new-handler for room until there is some, else throws.
template <class Take>
void* Allocate(Take take) {
    for (;;) {
        if (void* block = take()) {
            Count(block, true);
            if (HeapEnd() != heapSeenUpTo.load(std::memory_order_relaxed)) [[unlikely]] {
                AdviseHeapGrowth();
            }
            return block;
        }
        const std::new_handler handler = std::get_new_handler();
        if (!handler) {
            throw std::bad_alloc();
        }
        handler();
    }
}

void* Allocate(std::size_t size) {
    return Allocate([size] { return std::malloc(std::max<std::size_t>(size, 1)); });
}

void* Allocate(std::size_t size, std::align_val_t alignment) {
    const std::size_t align = std::max(static_cast<std::size_t>(alignment), sizeof(void*));
    return Allocate([size, align] {
        void* block = nullptr;
        return posix_memalign(&block, align, std::max<std::size_t>(size, 1)) == 0 ? block : nullptr;
    });
}

template <class... Alignment>
void* AllocateOrNull(std::size_t size, Alignment... alignment) noexcept {
    try {
        return Allocate(size, alignment...);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void Release(void* block) noexcept {
    Count(block, false);
    std::free(block);
}

}  // namespace held_through_new

std::int64_t Device::HeldThroughNew() {
    using namespace held_through_new;
    const std::lock_guard lock(countsLock);
    std::int64_t bytes = endedBytes;
    for (const ThreadCount* count = counts; count; count = count->next) {
        bytes += count->bytes.load(std::memory_order_relaxed);
    }
    return bytes;
}

}  // namespace tavrik

using tavrik::held_through_new::Allocate;
using tavrik::held_through_new::AllocateOrNull;
using tavrik::held_through_new::Release;

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return Allocate(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return Allocate(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size, alignment);
}

void operator delete(void* block) noexcept {
    Release(block);
}
void operator delete[](void* block) noexcept {
    Release(block);
}
void operator delete(void* block, std::size_t) noexcept {
    Release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    Release(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    Release(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    Release(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    Release(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    Release(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    Release(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    Release(block);
}
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    Release(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    Release(block);
}
