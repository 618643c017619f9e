/*
 * Answers questions about the machine from the environment, the C library, ICU and the kernel's
 * /proc files, or from the module's heap in a browser build. The figures are read anew at each
 * call; the one thing kept is the device type, which is Desktop until SetType changes it.
 */
#include "engine/platform/device.h"

#include <malloc.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/heap.h>
#endif
#include <sys/utsname.h>
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#define TAVRIK_SANITIZED_HEAP 1
#endif
#endif
#include <unicode/uloc.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/io/text.h"

namespace tavrik {
namespace {

constinit DeviceType deviceType = DeviceType::Desktop;

/// From a file of lines like "MemTotal:  16384 kB".
[[maybe_unused]] std::int64_t KernelFigure(const char* file, std::string_view label) {
    // For "MemTotal:  16384 kB" the number is read past the spaces and up to " kB", giving 16384 *
    // 1024 = 16777216 bytes. A missing file or label gives 0.
    std::ifstream lines(file);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(label)) {
            return std::atoll(line.c_str() + label.size()) * 1024;
        }
    }
    return 0;
}

}  // namespace

DeviceType Device::Type() {
    return deviceType;
}

void Device::SetType(DeviceType type) {
    deviceType = type;
}

std::string Device::LanguageCode() {
    // The first variable that is not empty decides, even when its value is no language:
    // "de_DE.UTF-8" gives "de", while "C" has one letter and gives "en" without a look at the
    // next.
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            const std::string_view locale = value;
            const std::string code = ToLower(locale.substr(0, locale.find_first_of("_-.@:")));
            return code.size() == 2 || code.size() == 3 ? code : "en";
        }
    }
    return "en";
}

std::string Device::LanguageName() {
    char16_t name[64];
    UErrorCode status = U_ZERO_ERROR;
    const int length = uloc_getDisplayLanguage(LanguageCode().c_str(), "en", name, std::size(name), &status);
    return U_SUCCESS(status) ? EncodeUtf8(std::u32string(name, name + length)) : "English";
}

std::string Device::OperatingSystem() {
    utsname system{};
    uname(&system);
    return std::string(system.sysname) + " " + system.release;
}

int Device::ProcessorCount() {
    return static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
}

std::int64_t Device::AllocatedMemory() {
#ifdef __EMSCRIPTEN__
    return static_cast<std::int64_t>(mallinfo().uordblks);
#elif defined(TAVRIK_SANITIZED_HEAP)
    // The sanitizer's own allocator keeps the heap, and the C library's figures stay at nothing.
    return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    // Large blocks that the C library maps apart from its heap are missing from uordblks, so
    // hblkhd adds them.
    const auto heap = mallinfo2();
    return static_cast<std::int64_t>(heap.uordblks + heap.hblkhd);
#endif
}

MemoryFigures Device::Memory() {
#ifdef __EMSCRIPTEN__
    // The page's memory is the module's heap, which grows up to what the browser allows it.
    const auto heap = static_cast<std::int64_t>(emscripten_get_heap_size());
    // What is available is the room left to grow plus the free blocks inside the heap: of at most
    // 2048 MB, a heap of 64 MB with 10 MB free leaves 1994 MB.
    const auto largest = static_cast<std::int64_t>(emscripten_get_heap_max());
    return {.allocated = AllocatedMemory(),
            .resident = heap,
            .available = largest - heap + static_cast<std::int64_t>(mallinfo().fordblks),
            .installed = largest};
#else
    return {.allocated = AllocatedMemory(),
            .resident = KernelFigure("/proc/self/status", "VmRSS:"),
            .available = KernelFigure("/proc/meminfo", "MemAvailable:"),
            .installed = KernelFigure("/proc/meminfo", "MemTotal:")};
#endif
}

}  // namespace tavrik
