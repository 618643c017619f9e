/*
 * Checks that the heap and the program's code get onto huge pages when the system allows it, and
 * that they stay put when told to. The heap is tested from outside: Probe starts this program
 * again with chosen tunables, the disabled probe test in that child writes what it found to a
 * file, and Probe compares process ids and returns the rest. The code is tested in this process,
 * by looking up the mapping that holds a function before and after the move. What is expected
 * depends on the system's huge page mode.
 */
#include "engine/platform/huge_pages.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/io/files.h"

extern char** environ;

namespace tavrik {
namespace {

// Names the environment variable through which Probe tells its child where to write the report.
constexpr const char* ProbeFile = "TAVRIK_HEAP_PROBE";

// Tells an unset variable, "(none)", from one set to nothing, "=".
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string("=") + value : "(none)";
}

/// The program whose start is tested, run by the tests below as one of its own: it is this program, started again.
TEST(HugeHeapProbe, DISABLED_WritesWhatItFound) {
    std::ifstream line("/proc/self/cmdline");
    std::vector<std::string> words;
    // The kernel separates the arguments with zero bytes. They are passed on in full, because a
    // program started again without its filter would not run this test again.
    for (std::string word; std::getline(line, word, '\0');) {
        words.push_back(word);
    }
    std::vector<char*> argv;
    for (std::string& word : words) {
        // Points into the strings of words, which must not change or grow from here on.
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    KeepHeapOnHugePages(argv.data());
    // Enough small blocks that the heap grows past its first pages.
    std::vector<std::unique_ptr<char[]>> blocks;
    // About 16 MB in blocks of 4,000 bytes, kept alive until the report is written. The
    // parentheses fill each block with zeros, so its memory is really touched.
    for (int block = 0; block < 4096; ++block) {
        blocks.emplace_back(new char[4000]());
    }
    // Needs the variable that Probe sets, which is why the test is disabled in ordinary runs. The
    // temporary stream is closed at the end of the statement, so the report is complete before the
    // process exits.
    std::ofstream(std::getenv(ProbeFile))
        << "tunables" << Variable("GLIBC_TUNABLES") << " before" << Variable("TAVRIK_TUNABLES_BEFORE")
        << " pid=" << getpid() << " advised=" << IsHeapAdvised();
}

/// What the probe found when started with these tunables, and whether it stayed the process that was started.
std::string Probe(const char* tunables) {
    const std::string found = JoinPath(DataFolder(), "found");
    const std::string temporary = JoinPath(DataFolder(), "tmp");
    CreateFolder(temporary);
    std::vector<std::string> variables{std::string(ProbeFile) + "=" + found, "TMPDIR=" + temporary};
    if (tunables) {
        variables.push_back(std::string("GLIBC_TUNABLES=") + tunables);
    }
    // The rest of the environment is passed on, without the two variables chosen here: this
    // process's own tunables would otherwise decide a case that means to have none.
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view each(*variable);
        if (!each.starts_with("GLIBC_TUNABLES=") && !each.starts_with("TMPDIR=")) {
            variables.emplace_back(each);
        }
    }
    std::vector<char*> environment;
    // Pointers are taken only now that the list is complete, as adding to it could move the
    // strings.
    for (std::string& variable : variables) {
        environment.push_back(variable.data());
    }
    environment.push_back(nullptr);
    // The filter picks the probe alone, and without the last option the disabled test would be
    // skipped and no report written.
    const char* arguments[] = {"engine-tests", "--gtest_filter=HugeHeapProbe.*", "--gtest_also_run_disabled_tests",
                               nullptr};
    pid_t child = 0;
    EXPECT_EQ(
        posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, const_cast<char**>(arguments), environment.data()), 0);
    int status = 1;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    // A status of 0 means that the child ended normally and its test passed.
    EXPECT_EQ(status, 0);
    const std::string report = FileExists(found) ? ReadFile(found) : "nothing";
    // Replacing a program in place keeps its process id, while handing over to a new process would
    // change it. The id is then cut out, as it differs from run to run: "before(none) pid=42
    // advised=1" becomes "before(none) advised=1".
    const std::string pid = " pid=" + std::to_string(child);
    const std::size_t at = report.find(pid);
    EXPECT_NE(at, std::string::npos) << report;
    return at == std::string::npos ? report : report.substr(0, at) + report.substr(at + pid.size());
}

TEST(HugeHeap, StartsAgainOnHugePagesAndLeavesTheEnvironmentAsItWas) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the sanitizer's allocator keeps the heap";
#endif
#endif
    std::string modes;
    std::getline(std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled"), modes);
    // Where the machine gives huge pages to all memory or to none, nothing is asked for.
    const std::string asked = modes.find("[madvise]") != std::string::npos ? "1" : "0";
    struct Case {
        // Null leaves the tunables unset in the child.
        const char* given;
        std::string found;
    };
    // Each case expects the tunables exactly as given and no helper variable left over, so a
    // restart must not show in the environment that the program sees.
    const Case cases[] = {
        {nullptr, "tunables(none) before(none) advised=" + asked},
        {"glibc.malloc.arena_max=2", "tunables=glibc.malloc.arena_max=2 before(none) advised=" + asked},
        // Set by hand, it is the user's.
        {"glibc.malloc.hugetlb=0", "tunables=glibc.malloc.hugetlb=0 before(none) advised=0"},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(Probe(each.given), each.found) << (each.given ? each.given : "no tunables");
    }
}

}  // namespace
}  // namespace tavrik

namespace tavrik {
namespace {

/// The mapping that holds an address: its first address, whether it is mapped from a file, and its huge pages.
struct Mapping {
    std::uintptr_t start = 0;
    bool isFile = false;
    long hugeKilobytes = 0;
};

Mapping MappingOf(const void* address) {
    const auto wanted = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream maps("/proc/self/smaps");
    Mapping found;
    bool isIt = false;
    for (std::string line; std::getline(maps, line);) {
        std::istringstream words(line);
        std::string range, permissions, offset, device, inode;
        // A mapping's first line has a dash in its first word, before any space; the lines of
        // detail, such as "AnonHugePages: 2048 kB", do not. Inode 0 means that no file is behind
        // the mapping.
        if (line.find('-') < line.find(' ') && words >> range >> permissions >> offset >> device >> inode) {
            const std::uintptr_t start = std::stoull(range.substr(0, range.find('-')), nullptr, 16);
            const std::uintptr_t end = std::stoull(range.substr(range.find('-') + 1), nullptr, 16);
            isIt = wanted >= start && wanted < end;
            if (isIt) {
                found = {start, inode != "0", 0};
            }
        } else if (isIt && line.starts_with("AnonHugePages:")) {
            // Counts only while the last range seen is the wanted one. The number is read past the
            // leading spaces and ends before "kB".
            found.hugeKilobytes = std::stol(line.substr(line.find(':') + 1));
        }
    }
    return found;
}

// Kept out of line so that it has code of its own at an address to look up, and a frame that the
// unwinder must pass.
[[gnu::noinline]] void Throw() {
    throw std::runtime_error("thrown");
}

TEST(HugeCode, MovesTheCodeOntoHugePagesUnlessToldNot) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the sanitizers name functions by the file that their code is mapped from";
#endif
#endif
    const auto* code = reinterpret_cast<const void*>(&Throw);
    // The refusal is tested first, while the code is still mapped from its file; nothing here
    // moves it back once it has moved.
    setenv("TAVRIK_CODE_ON_HUGE_PAGES", "0", 1);
    KeepCodeOnHugePages();
    EXPECT_FALSE(IsCodeOnHugePages());
    EXPECT_TRUE(MappingOf(code).isFile);

    unsetenv("TAVRIK_CODE_ON_HUGE_PAGES");
    KeepCodeOnHugePages();
    std::string modes;
    std::getline(std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled"), modes);
    if (modes.find("[never]") != std::string::npos) {
        EXPECT_FALSE(IsCodeOnHugePages());
        EXPECT_TRUE(MappingOf(code).isFile);
        return;
    }
    ASSERT_TRUE(IsCodeOnHugePages());
    const Mapping moved = MappingOf(code);
    EXPECT_FALSE(moved.isFile);
    // At least 2048 kB, one huge page of 2 MiB, shows that the kernel really gave huge pages and
    // did not just take the advice.
    EXPECT_GE(moved.hugeKilobytes, 2048);
    // The code runs where it ran, and the unwinder still finds its frames by their addresses.
    EXPECT_THROW(Throw(), std::runtime_error);
    // A second call must leave the code where the first one put it.
    KeepCodeOnHugePages();
    EXPECT_EQ(MappingOf(code).start, moved.start);
}

}  // namespace
}  // namespace tavrik
