/*
 * Plays both sides of passing a link between two starts of the app within one process: Listen is
 * the running app, HandOver the later start. Links that are handed over arrive while frames are
 * stepped, and go to the Activated listeners or, if there are none, are kept for TakeKept.
 * Listeners and the listening state are shared by the whole process, so the tests stop listening
 * and clear the listeners before they end.
 */
#include "engine/platform/links.h"
#include "engine/io/files.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

TEST(Links, ASecondStartHandsItsLinkToTheAppOfTheSameFolder) {
    const std::string folder = JoinPath(DataFolder(), "app");
    CreateFolder(folder);
    static std::vector<std::string> received;
    Links::Activated().Add([](const std::string& link) { received.push_back(link); });

    EXPECT_FALSE(Links::HandOver(folder, "tavrik://game/sky-steps")) << "nothing listens yet";
    ASSERT_TRUE(Links::Listen(folder));
    EXPECT_TRUE(Links::HandOver(folder, "tavrik://game/sky-steps"));
    // The "/." spells the same folder differently, so apps must be matched by the folder itself
    // and not by its text.
    EXPECT_TRUE(Links::HandOver(folder + "/.", "https://tavrik.example/?copy-game=sky-steps")) << "the same folder";
    EXPECT_FALSE(Links::HandOver(DataFolder(), "tavrik://game/other")) << "another folder's app";
    EXPECT_FALSE(Links::HandOver(folder, "tavrik://game/\n"));
    // The prefix comes on top of a full MostLinkBytes, so this is too long by the prefix's length.
    EXPECT_FALSE(Links::HandOver(folder, "tavrik://game/" + std::string(Links::MostLinkBytes, 'a')));
    StepUntil([&] { return received.size() >= 2; }, 5);
    // Three more frames give a wrongly accepted link the time to arrive, which the exact
    // comparison below would then show.
    StepFrames(3);
    EXPECT_EQ(received,
              (std::vector<std::string>{"tavrik://game/sky-steps", "https://tavrik.example/?copy-game=sky-steps"}));
    Links::StopListening();
    EXPECT_FALSE(Links::HandOver(folder, "tavrik://game/sky-steps"));
    Links::Activated().Clear();
}

TEST(Links, ALinkThatComesWhileNothingListensIsKeptUntilTaken) {
    const std::string folder = JoinPath(DataFolder(), "app");
    CreateFolder(folder);
    ASSERT_TRUE(Links::Listen(folder));
    ASSERT_TRUE(Links::HandOver(folder, "tavrik://game/first"));
    ASSERT_TRUE(Links::HandOver(folder, "tavrik://game/second"));
    // Both links arrive with no listener added. There is room for one, and the second replaces the
    // first.
    StepFrames(3);
    Links::StopListening();
    // What was kept outlasts the end of listening, and taking it empties the place.
    EXPECT_EQ(Links::TakeKept(), "tavrik://game/second") << "the later link leads";
    EXPECT_EQ(Links::TakeKept(), "") << "taken once";

    static std::vector<std::string> received;
    Links::Activated().Add([](const std::string& link) { received.push_back(link); });
    // Activate calls the listeners before it returns, so no frame is stepped here.
    Links::Activate("tavrik://game/third");
    EXPECT_EQ(received, std::vector<std::string>{"tavrik://game/third"});
    EXPECT_EQ(Links::TakeKept(), "") << "a link that was heard is not kept";
    Links::Activated().Clear();
}

TEST(Links, OnlyPrintableLinksOfAtMostTwoKilobytesAreTaken) {
    EXPECT_TRUE(Links::IsAcceptable("tavrik://game/sky-steps"));
    // The limit itself is still allowed. No scheme is asked for either: a plain row of letters
    // passes.
    EXPECT_TRUE(Links::IsAcceptable(std::string(Links::MostLinkBytes, 'a')));
    EXPECT_FALSE(Links::IsAcceptable(std::string(Links::MostLinkBytes + 1, 'a')));
    EXPECT_FALSE(Links::IsAcceptable(""));
    // Control bytes are refused, and so are bytes beyond ASCII, as in the two-byte letter below.
    EXPECT_FALSE(Links::IsAcceptable("tavrik://game/\x1b[2J"));
    EXPECT_FALSE(Links::IsAcceptable("tavrik://game/\xc3\xa9"));
}

}  // namespace
}  // namespace tavrik
