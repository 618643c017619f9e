#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>

#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/math/geometry.h"
#include "server/local_server.h"
#include "tools/web/player_page.h"

// The web player in a real browser, served by the server as users get it. They run when the page is built, and always
// under CI, which builds it.
namespace tavrik {
namespace {

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

class PlayerPageInABrowser : public testing::Test {
protected:
    void SetUp() override {
        const bool required = std::getenv("CI") != nullptr;
        if (PlayerPage::BuiltFolder().empty() || HeadlessBrowser::Executable().empty()) {
            if (required) {
                FAIL() << "The web player and chromium are needed here: ./run web builds the page.";
            }
            GTEST_SKIP() << "The web player is not built (./run web), or there is no chromium.";
        }
        server = std::make_unique<server::LocalServer>(server::ServerSettings{
            .dataFolder = JoinPath(DataFolder(), "server"), .playerFolder = PlayerPage::BuiltFolder()});
        page.emplace();
    }

    void TearDown() override {
        if (page && HasFailure()) {
            page->browser.Screenshot(JoinPath(ExecutableFolder(), "web-page-failed.png"));
            std::fprintf(stderr, "The page's log:\n%s", Lines(page->browser.Log()).c_str());
        }
    }

    std::unique_ptr<server::LocalServer> server;
    std::optional<PlayerPage> page;
};

TEST_F(PlayerPageInABrowser, PlayAndHoldingForwardMoveThePlayer) {
    page->Open(server->Url(), "sky-steps");
    // A new visitor says how old they are first.
    ASSERT_TRUE(page->Until("ConfirmAge", 60));
    page->Tap("AgeSlider");
    page->Tap("ConfirmAge");
    ASSERT_TRUE(page->Until("by Tavrik", 30));
    EXPECT_TRUE(page->browser.WaitFor("document.title === 'Sky Steps - Tavrik'", 10));
    // The headless browser draws on the processor, which the page sees through the driver's name.
    EXPECT_EQ(page->browser.Evaluate("Module.ccall('TavrikDrawsInSoftware', 'number', [], [])"), 1);
    page->Tap("Play");
    // The character is placed, and lands on its feet.
    std::optional<Vector3> start;
    for (int tries = 0; tries < 240; ++tries) {
        const std::optional<Vector3> now = page->Player();
        if (now && start && Distance(*now, *start) < 0.01f) {
            break;
        }
        start = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    ASSERT_TRUE(start) << page->List();
    page->HoldKey("KeyW", 1);
    const std::optional<Vector3> moved = page->Player();
    ASSERT_TRUE(moved);
    EXPECT_GT(Distance(Vector2{moved->x, moved->z}, Vector2{start->x, start->z}), 0.5f) << page->List();
    EXPECT_EQ(Lines(page->browser.Errors()), "");
    // The app's own log reaches the page's console: here, that the visitor was signed in anonymously.
    EXPECT_THAT(Lines(page->browser.Log()), testing::HasSubstr("[Authenticator] Anonymous Authentication completed"));
}

// An address that names no game shows the same error, not the app's menu.
TEST_F(PlayerPageInABrowser, AnUnknownGameShowsTheWebPlayersError) {
    for (const char* address : {"/play/?game=no-such-game", "/play/"}) {
        SCOPED_TRACE(address);
        page->browser.Open(server->Url() + address);
        ASSERT_TRUE(page->browser.WaitFor("location.href === " + Json(server->Url() + address).dump(), 30));
        ASSERT_TRUE(page->Until("Something went wrong", 60)) << page->List();
        EXPECT_TRUE(page->Until("We couldn't find this game. It may have been removed, or its link may be wrong.", 0));
        EXPECT_FALSE(page->Until("Play", 0));
        EXPECT_FALSE(page->Until("BuildTab", 0));
    }
    EXPECT_EQ(Lines(page->browser.Errors()), "");
}

}  // namespace
}  // namespace tavrik
