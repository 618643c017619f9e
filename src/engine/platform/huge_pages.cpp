#include "engine/platform/huge_pages.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

// The sanitizers' allocator and the page's keep the heap in their own way.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVRIK_OWN_HEAP 1
#endif
#endif
#ifdef __EMSCRIPTEN__
#define TAVRIK_OWN_HEAP 1
#endif

namespace tavrik {
#ifndef TAVRIK_OWN_HEAP
namespace {

constexpr const char* Tunables = "GLIBC_TUNABLES";
constexpr std::string_view HugePages = "glibc.malloc.hugetlb=1";
/// Set only across the new start: "-" when there were no tunables before it, else "+" and what they were.
constexpr const char* TunablesBefore = "TAVRIK_TUNABLES_BEFORE";

bool startedAgain = false;

/// "always [madvise] never": the bracketed one is the machine's.
bool HugePagesAreAskedFor() {
    std::string modes;
    std::getline(std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled"), modes);
    return modes.find("[madvise]") != std::string::npos;
}

/// Valgrind's allocator stands in for the C library's, and a program that starts again leaves valgrind behind.
bool UnderValgrind() {
    const char* preloaded = std::getenv("LD_PRELOAD");
    return preloaded && std::string_view(preloaded).find("vgpreload") != std::string_view::npos;
}

void RestoreTunables(const std::string_view before) {
    if (before.starts_with('+')) {
        setenv(Tunables, std::string(before.substr(1)).c_str(), 1);
    } else {
        unsetenv(Tunables);
    }
    unsetenv(TunablesBefore);
}

}  // namespace

void KeepHeapOnHugePages(char** argv) {
    if (const char* before = std::getenv(TunablesBefore)) {
        startedAgain = true;
        RestoreTunables(before);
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
#else
void KeepHeapOnHugePages(char**) {}

bool IsStartedAgainForHugePages() {
    return false;
}
#endif

}  // namespace tavrik
