#include "app/command_line.h"

#include "engine/io/text.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

TEST(CommandLine, ReadsItsOptionsAndRefusesWhatItCannotUse) {
    const auto parse = [](const char* line) { return CommandLine::Parse(Split(line, " ")); };
    const CommandLine web = parse("--edition web --game castle --data here --server http://host:1");
    EXPECT_EQ(web.launch.edition, Edition::Web);
    EXPECT_EQ(web.launch.gameSlug + web.launch.dataFolder + web.launch.serverUrl, "castleherehttp://host:1");
    EXPECT_GT(web.width, web.height);
    EXPECT_EQ(parse("--size 1080x1920").height, 1920);

    for (const char* line : {"--edition tablet", "--data", "--data --edition web", "--size 0x10", "--size 450",
                             "--size 99999x10", "--server host", "--verbose"}) {
        EXPECT_THROW(parse(line), std::invalid_argument) << line;
    }
}

}  // namespace
}  // namespace tavrik
