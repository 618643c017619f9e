/*
 * Measures the heap from outside, by the counts of Heap and Device and by the kernel's list of
 * this process's mappings. The first test takes a baseline, fills and frees many blocks and
 * compares; the second looks up the mapping of a block and reads its flags. The checks on resident
 * memory and on flags are built only with the large page heap.
 */
#include "engine/platform/heap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/device.h"

namespace tavrik {
namespace {

constexpr std::int64_t Mebibyte = 1 << 20;

TEST(Heap, CountsWhatItHandsOutAndGivesTheFreedPagesBackAtOnce) {
    constexpr std::size_t Blocks = 4096;
    constexpr std::size_t BlockBytes = 16 << 10;
    // Pages left free by earlier tests go back first, or their later return would lower the
    // resident count and hide memory that this test keeps.
    Heap::Release();
    const std::int64_t allocated = Heap::Allocated();
    const std::int64_t resident = Device::Memory().resident;
    {
        std::vector<std::unique_ptr<char[]>> blocks;
        for (std::size_t block = 0; block < Blocks; ++block) {
            blocks.push_back(std::make_unique<char[]>(BlockBytes));
            // Writing to the block makes its pages resident; memory that is merely reserved would
            // not show in the resident count.
            std::memset(blocks.back().get(), 1, BlockBytes);
        }
        // 4096 blocks of 16 KiB are exactly 64 MiB, and the allocator's own overhead can only add
        // to that.
        EXPECT_GE(Heap::Allocated() - allocated, 64 * Mebibyte);
    }
    Heap::Release();
    EXPECT_LT(Heap::Allocated() - allocated, Mebibyte);
#ifdef TAVRIK_LARGE_PAGE_HEAP
    // The sanitizers hold freed memory back on purpose, to catch its later use.
    EXPECT_LT(Device::Memory().resident - resident, 8 * Mebibyte);
#else
    (void)resident;
#endif
}

#ifdef TAVRIK_LARGE_PAGE_HEAP
/// The flags of the mapping that holds that address, as /proc/self/smaps gives them ("rd wr mr ... hg").
std::string MappingFlags(const void* address) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream maps("/proc/self/smaps");
    bool isWithin = false;
    for (std::string line; std::getline(maps, line);) {
        std::uintptr_t start = 0;
        std::uintptr_t end = 0;
        char dash = 0;
        std::istringstream range(line);
        // A mapping starts with a line such as "7f00-7f10 rw-p ...", read as two hexadecimal
        // numbers around a dash. The lines of detail below it fail this and belong to the last
        // range seen. The end address is exclusive.
        if (range >> std::hex >> start >> dash >> end && dash == '-') {
            isWithin = start <= at && at < end;
        } else if (isWithin && line.starts_with("VmFlags:")) {
            // The text after the colon starts with a space, and one is added at the end, so a
            // search for " hg " finds the flag as a whole word even in last place.
            return line.substr(8) + ' ';
        }
    }
    return "";
}

TEST(Heap, AsksTheSystemForLargePagesForSmallAndLargeBlocks) {
    if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage")) {
        GTEST_SKIP() << "this system has no large pages";
    }
    // One block is far smaller than a large page and one is bigger than 2 MiB, so both small and
    // large requests are covered.
    const auto small = std::make_unique<char[]>(48);
    const auto large = std::make_unique<char[]>(3 << 20);
    EXPECT_NE(MappingFlags(small.get()).find(" hg "), std::string::npos) << MappingFlags(small.get());
    EXPECT_NE(MappingFlags(large.get()).find(" hg "), std::string::npos) << MappingFlags(large.get());
}
#endif

}  // namespace
}  // namespace tavrik
