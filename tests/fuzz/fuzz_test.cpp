/*
 * Puts each reader from FuzzTarget::All through the files stored under its name, then through its
 * seeds, read whole at first and afterwards with small random damages.
 */
#include <random>

#include "engine/io/files.h"
#include "tests/fuzz/fuzz_targets.h"
#include "tests/support/test_world.h"

namespace tavrik {

class FuzzTest : public testing::TestWithParam<FuzzTarget> {};

/// The short form of `./run fuzz`: what it once found, and a fixed series of small damages.
TEST_P(FuzzTest, SoundInputIsReadAndDamagedInputDoesNoHarm) {
    const FuzzTarget& target = GetParam();
    for (const std::string& file : ListFiles(JoinPath(ExecutableFolder(), "../found", target.name))) {
        EXPECT_NO_THROW(target.Accepts(ReadFile(file))) << file;
    }
    // The fixed seed repeats the same damages on each run of a build, so the round named in a
    // failure can be found again.
    std::mt19937 random(1);
    for (const std::string& seed : target.seeds()) {
        // Calls read and not Accepts, which would turn the refusal of a sound seed into a mere
        // false.
        EXPECT_NO_THROW(target.read(seed));
        for (int round = 0; round < 40; ++round) {
            std::string input = seed;
            // The seed must not be empty, as its size is the divisor; place then lies within the
            // input.
            const std::size_t place = random() % input.size();
            // Swaps up to three bytes for up to three bytes of the seed, so a round may overwrite,
            // insert, delete or change nothing.
            input.replace(place, random() % 4, seed, random() % seed.size(), random() % 4);
            EXPECT_NO_THROW(target.Accepts(input)) << "Round " << round;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzTest, testing::ValuesIn(FuzzTarget::All().begin(), FuzzTarget::All().end()),
                         [](const auto& test) { return test.param.name; });

void PrintTo(const FuzzTarget& target, std::ostream* stream) {
    *stream << target.name;
}

}  // namespace tavrik
