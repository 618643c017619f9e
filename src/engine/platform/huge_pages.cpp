#include "engine/platform/huge_pages.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>

// The sanitizers' allocator and the page's keep the heap in their own way, and the sanitizers find a function's name
// by the file that its code is mapped from.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVRIK_OWN_HEAP 1
#endif
#endif
#ifdef __EMSCRIPTEN__
#define TAVRIK_OWN_HEAP 1
#endif

#ifndef TAVRIK_OWN_HEAP
#include <link.h>
#include <sys/mman.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#ifndef MADV_COLLAPSE
#define MADV_COLLAPSE 25
#endif
#endif

namespace tavrik {

bool UnderValgrind() {
    const char* preloaded = std::getenv("LD_PRELOAD");
    return preloaded && std::string_view(preloaded).find("vgpreload") != std::string_view::npos;
}

#ifndef TAVRIK_OWN_HEAP
namespace {

constexpr const char* Tunables = "GLIBC_TUNABLES";
constexpr std::string_view HugePages = "glibc.malloc.hugetlb=1";
/// Set only across the new start: "-" when there were no tunables before it, else "+" and what they were.
constexpr const char* TunablesBefore = "TAVRIK_TUNABLES_BEFORE";

bool startedAgain = false;
bool codeOnHugePages = false;

/// "always [madvise] never": the bracketed one is the machine's.
std::string HugePageMode() {
    std::string modes;
    std::getline(std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled"), modes);
    const std::size_t open = modes.find('[');
    const std::size_t close = modes.find(']', open);
    return open == std::string::npos || close == std::string::npos ? "never" : modes.substr(open + 1, close - open - 1);
}

bool HugePagesAreAskedFor() {
    return HugePageMode() == "madvise";
}

void RestoreTunables(const std::string_view before) {
    if (before.starts_with('+')) {
        setenv(Tunables, std::string(before.substr(1)).c_str(), 1);
    } else {
        unsetenv(Tunables);
    }
    unsetenv(TunablesBefore);
}

/// Whether this start asks for huge pages for the heap's growth itself.
bool advisesHeap = false;

/// How far the heap grows at a time where this start advises it: as the C library writes the heads of its blocks into
/// what it has just taken, a 2 MB range that it has touched keeps small pages, so the heap grows by several at once.
constexpr int HeapPad = 16 << 20;
/// The blocks that the C library maps apart rather than taking from the heap, as the window's drawing context sets too:
/// setting the pad fixes the size from which it does so, which otherwise moves with the blocks that it gave back.
constexpr int MappedApart = 4 << 20;

/// The C library of 2.36 reads the machine's setting into a buffer that it does not end before it compares it, and
/// so takes it for one that it does not know unless the stack held a zero just past it at the first allocation; it
/// then neither advises its heap nor grows it by whole huge pages. The app's and the bench's first allocations find no
/// zero there. So the start that was given the tunable advises the heap's growth itself, from the heap's end as it is
/// now, where the C library did not: the heap's mapping then carries no advice yet.
void AdviseHeapFromHere() {
    if (IsHeapAdvised()) {
        return;  // The C library advises it.
    }
    advisesHeap = true;
    heapSeenUpTo.store(HeapEnd(), std::memory_order_relaxed);
    mallopt(M_TOP_PAD, HeapPad);
    mallopt(M_MMAP_THRESHOLD, MappedApart);
}

}  // namespace

std::atomic<void*> heapSeenUpTo{nullptr};

bool IsHeapAdvised() {
    std::ifstream maps("/proc/self/smaps");
    bool inHeap = false;
    for (std::string line; std::getline(maps, line);) {
        if (line.ends_with("[heap]")) {
            inHeap = true;
        } else if (inHeap && line.starts_with("VmFlags:")) {
            if ((line + " ").find(" hg ") != std::string::npos) {
                return true;
            }
            inHeap = false;
        }
    }
    return false;
}

void AdviseHeapGrowth() {
    void* const end = HeapEnd();
    void* const before = heapSeenUpTo.exchange(end, std::memory_order_relaxed);
    if (!advisesHeap || !before || end <= before) {
        return;
    }
    constexpr std::uintptr_t Page = 4096;
    const std::uintptr_t from = reinterpret_cast<std::uintptr_t>(before) & ~(Page - 1);
    const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(end) + Page - 1) & ~(Page - 1);
    madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

void KeepHeapOnHugePages(char** argv) {
    if (const char* before = std::getenv(TunablesBefore)) {
        startedAgain = true;
        RestoreTunables(before);
        AdviseHeapFromHere();
        return;
    }
    const char* tunables = std::getenv(Tunables);
    if ((tunables && std::string_view(tunables).find("glibc.malloc.hugetlb=") != std::string_view::npos) ||
        !HugePagesAreAskedFor() || UnderValgrind()) {
        return;
    }
    const std::string before = tunables ? "+" + std::string(tunables) : "-";
    const std::string wanted =
        tunables && *tunables ? std::string(tunables) + ":" + std::string(HugePages) : std::string(HugePages);
    setenv(TunablesBefore, before.c_str(), 1);
    setenv(Tunables, wanted.c_str(), 1);
    execv("/proc/self/exe", argv);
    // Not started again: this start goes on with the heap as it is.
    RestoreTunables(before);
}

bool IsStartedAgainForHugePages() {
    return startedAgain || std::getenv(TunablesBefore);
}

namespace {

constexpr std::uintptr_t HugePage = std::uintptr_t{2} << 20;

std::uintptr_t RoundDown(const std::uintptr_t address, const std::uintptr_t size) {
    return address & ~(size - 1);
}

std::uintptr_t RoundUp(const std::uintptr_t address, const std::uintptr_t size) {
    return RoundDown(address + size - 1, size);
}

/// The program's code, and the whole huge pages that may replace it.
struct Code {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    std::uintptr_t pagesStart = 0;
    std::uintptr_t pagesEnd = 0;
};

/// The first object is the program itself. Its code's last huge page may reach into the gap that the loader keeps
/// unmapped before the next segment, as the link aligns that segment on a huge page; the part of the gap that it takes
/// holds zeros.
int FindCode(dl_phdr_info* object, std::size_t, void* found) {
    Code& code = *static_cast<Code*>(found);
    std::uintptr_t next = UINTPTR_MAX;
    for (int index = 0; index < object->dlpi_phnum; ++index) {
        const ElfW(Phdr)& segment = object->dlpi_phdr[index];
        if (segment.p_type == PT_LOAD && (segment.p_flags & PF_X) && code.end == 0) {
            code.start = object->dlpi_addr + segment.p_vaddr;
            code.end = code.start + segment.p_memsz;
        }
    }
    for (int index = 0; index < object->dlpi_phnum; ++index) {
        const ElfW(Phdr)& segment = object->dlpi_phdr[index];
        const std::uintptr_t start = object->dlpi_addr + segment.p_vaddr;
        if (segment.p_type == PT_LOAD && start >= code.end) {
            next = std::min(next, start);
        }
    }
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    code.pagesStart = RoundUp(code.start, HugePage);
    code.pagesEnd = RoundUp(code.end, HugePage) <= RoundDown(next, page) ? RoundUp(code.end, HugePage)
                                                                         : RoundDown(code.end, HugePage);
    return 1;
}

}  // namespace

void KeepCodeOnHugePages() {
    const char* wanted = std::getenv("TAVRIK_CODE_ON_HUGE_PAGES");
    if (codeOnHugePages || (wanted && std::string_view(wanted) == "0") || HugePageMode() == "never" ||
        UnderValgrind()) {
        return;
    }
    Code code;
    dl_iterate_phdr(&FindCode, &code);
    if (code.pagesEnd <= code.pagesStart) {
        return;
    }
    const std::size_t size = code.pagesEnd - code.pagesStart;
    // Reserved a huge page larger, to start on one.
    void* reserved = mmap(nullptr, size + HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (reserved == MAP_FAILED) {
        return;
    }
    const auto reservedStart = reinterpret_cast<std::uintptr_t>(reserved);
    const std::uintptr_t copyStart = RoundUp(reservedStart, HugePage);
    if (copyStart > reservedStart) {
        munmap(reserved, copyStart - reservedStart);
    }
    munmap(reinterpret_cast<void*>(copyStart + size), reservedStart + HugePage - copyStart);
    auto* copy = reinterpret_cast<void*>(copyStart);
    bool isHuge = madvise(copy, size, MADV_HUGEPAGE) == 0;
    if (isHuge) {
        std::memcpy(copy, reinterpret_cast<const void*>(code.pagesStart),
                    std::min(code.end, code.pagesEnd) - code.pagesStart);
        // A kernel that cannot collapse on request says EINVAL; the pages are then huge if the faults gave them.
        isHuge = madvise(copy, size, MADV_COLLAPSE) == 0 || errno == EINVAL;
    }
    // Moved over the code, the copy is the code at the same addresses, this function's own included.
    if (!isHuge || mprotect(copy, size, PROT_READ | PROT_EXEC) != 0 ||
        mremap(copy, size, size, MREMAP_MAYMOVE | MREMAP_FIXED, reinterpret_cast<void*>(code.pagesStart)) ==
            MAP_FAILED) {
        munmap(copy, size);
        return;
    }
    codeOnHugePages = true;
}

bool IsCodeOnHugePages() {
    return codeOnHugePages;
}
#else
std::atomic<void*> heapSeenUpTo{nullptr};

bool IsHeapAdvised() {
    return false;
}

void AdviseHeapGrowth() {
    heapSeenUpTo.store(HeapEnd(), std::memory_order_relaxed);
}

void KeepHeapOnHugePages(char**) {}

bool IsStartedAgainForHugePages() {
    return false;
}

void KeepCodeOnHugePages() {}

bool IsCodeOnHugePages() {
    return false;
}
#endif

}  // namespace tavrik
