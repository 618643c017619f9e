/*
 * Checks how arguments become an edition, a window size, launch values and a link, first with
 * lines that are accepted, then with lines that must throw.
 */
#include "app/command_line.h"

#include "engine/io/text.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

TEST(CommandLine, ReadsItsOptionsAndRefusesWhatItCannotUse) {
    // Splits at spaces, so no value in these lines can hold one.
    const auto parse = [](const char* line) { return CommandLine::Parse(Split(line, " ")); };
    // A desktop is Studio's, in a wide window; the driver asks for the phone.
    EXPECT_EQ(CommandLine::Parse({}).launch.edition, Edition::Studio);
    EXPECT_EQ(CommandLine::Parse({}).width, 1280);
    EXPECT_EQ(CommandLine::Parse({}, Edition::Phone).launch.edition, Edition::Phone);
    EXPECT_EQ(CommandLine::Parse({}, Edition::Phone).height, 800);
    const CommandLine web = parse("--edition web --game castle --data here --server http://host:1");
    EXPECT_EQ(web.launch.edition, Edition::Web);
    // Three values compared as one string: castle, here and the server's address, in that order.
    EXPECT_EQ(web.launch.gameSlug + web.launch.dataFolder + web.launch.serverUrl, "castleherehttp://host:1");
    EXPECT_GT(web.width, web.height);
    EXPECT_EQ(parse("--size 1080x1920").height, 1920);
    EXPECT_EQ(web.link, "");

    // The launch link is the one argument that holds "://" and is no option's value.
    const CommandLine linked = parse("--server http://host:1 tavrik://game/sky-steps --edition phone");
    EXPECT_EQ(linked.link, "tavrik://game/sky-steps");
    EXPECT_EQ(linked.launch.serverUrl, "http://host:1");
    EXPECT_EQ(parse("https://tavrik.example/?copy-game=sky-steps").link, "https://tavrik.example/?copy-game=sky-steps");

    // Refused in turn: an unknown edition, a missing value, an option where a value belongs, a
    // zero width, a size without an x, a width of 99999, a server without a scheme, an unknown
    // option and a second link.
    for (const char* line : {"--edition tablet", "--data", "--data --edition web", "--size 0x10", "--size 450",
                             "--size 99999x10", "--server host", "--verbose", "tavrik://game/a tavrik://game/b"}) {
        EXPECT_THROW(parse(line), std::invalid_argument) << line;
    }
}

}  // namespace
}  // namespace tavrik
