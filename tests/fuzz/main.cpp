// tavrik-fuzz TARGET CORPUS [the fuzzer's options]

#include <algorithm>
#include <cstdio>

#include "engine/io/files.h"
#include "tests/fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerRunDriver(int* argc, char*** argv, int (*run)(const std::uint8_t*, std::size_t));

int main(int argc, char** argv) {
    using namespace tavrik;
    const auto targets = FuzzTarget::All();
    static const auto target = std::ranges::find(targets, std::string_view(argc > 2 ? argv[1] : ""), &FuzzTarget::name);
    if (target == targets.end()) {
        std::fputs("Name a target:\n", stderr);
        for (const FuzzTarget& known : targets) {
            std::fprintf(stderr, "  %s\n", known.name);
        }
        return 2;
    }
    int number = 0;
    for (const std::string& seed : target->seeds()) {
        WriteFile(JoinPath(argv[2], "seed" + std::to_string(++number)), seed);
    }
    argv[1] = argv[0];
    --argc;
    ++argv;
    return LLVMFuzzerRunDriver(&argc, &argv, [](const std::uint8_t* bytes, std::size_t size) {
        target->Accepts({reinterpret_cast<const char*>(bytes), size});
        return 0;
    });
}

/// The app keeps what it has loaded until it ends, so leaks are left to the tests.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
