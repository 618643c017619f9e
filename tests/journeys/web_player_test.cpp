/*
 * Drives the web edition from its start page through whole games, checking both what the player
 * sees and what the server stored. The fixture's helpers bring a page to a running game; the cases
 * then move the player, press keys and tap labels, and wait a limited time for the text that
 * should follow. Later cases put a failing proxy between page and server, open pages whose game is
 * unknown or unnamed, and check the parsing of feature toggles on its own.
 */
#include "assets/gameplay/characters/x_faction_asset.h"
#include "controls/input/mouse_cursor_handler.h"
#include "core/config/scene_name.h"
#include "core/config/web_constants.h"
#include "core/config/web_feature_toggles_config.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/math/geometry.h"
#include "engine/net/http.h"
#include "engine/platform/host.h"
#include "engine/platform/screen.h"
#include "engine/render/environment.h"
#include "engine/scene/loaded_scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout/ui_rect.h"
#include "game/play/game_manager.h"
#include "server/store/sql_connection.h"
#include "tests/journeys/game_journey.h"
#include "tests/support/fault_proxy.h"
#include "ui/game/gui.h"

namespace tavrik {
namespace {

class WebPlayer : public GameJourney {
protected:
    static constexpr Vector3 Flag{22.5f, 10.6f, 56};

    void OpenSkySteps() {
        Start({.edition = Edition::Web, .gameSlug = "sky-steps"});
        PressPlay();
    }

    // Needs the start page to be on its way or already shown, so it serves for the first play as
    // well as after leaving a game or recovering from a server error.
    void PressPlay() {
        app.Until("by Tavrik");
        app.Tap("Play");
        AwaitRun();
    }
};

TEST_F(WebPlayer, AGameIsWonRestartedLostAndLeftInOneReportedSession) {
    OpenSkySteps();
    EXPECT_EQ(HeadlessHost::Get().title, "Sky Steps - Tavrik");
    EXPECT_TRUE(MouseCursorHandler::IsLocked());
    EXPECT_TRUE(Environment::Current().fog);
    // Taken before any movement, as the restart further down is judged by the distance to this
    // point.
    const Vector3 start = Player().transform->Position();

    app.Key("W", 2.2);
    app.Until("● 30", 1);
    MovePlayerTo(Flag);
    app.Until("You win!", 1);
    EXPECT_TRUE(app.IsVisible("Score: 30"));
    EXPECT_FALSE(MouseCursorHandler::IsLocked());

    Choose("Play again");
    AwaitRun();
    EXPECT_LT(Distance(Player().transform->Position(), start), 0.3f);
    EXPECT_EQ(GameManager::Score, 0);
    // Far below the course, so this run ends in a loss and the session holds one outcome of each
    // kind.
    MovePlayerTo({0, -20, 0});
    app.Until("Game over", 10);

    Choose("Leave");
    app.Until("by Tavrik");
    EXPECT_FALSE(LoadedScene::Find(SceneName::TavrikMobile()));

    // Reads the server's own database. The query keeps sessions with all three times set, so a
    // leave that was not reported would give zero rows, and a restart that opened a second session
    // would give two.
    server::SqlConnection records(JoinPath(DataFolder(), "server/server.db"));
    const Json sessions = records.Rows("SELECT counters FROM playSessions WHERE loadedAt AND startedAt AND endedAt");
    ASSERT_EQ(sessions.size(), 1u);
    // The column holds JSON as text, so the row's string has to be parsed a second time before its
    // counters can be read.
    const Json counters = Json::parse(sessions[0]["counters"].get<std::string>());
    EXPECT_EQ(counters["numberOfVictories"], 1);
    EXPECT_EQ(counters["numberOfDefeats"], 1);
    EXPECT_EQ(counters["numberOfRestarts"], 1);
    // Playing again is the same user's play of the same day, which counts once.
    EXPECT_EQ(records.Rows("SELECT numberOfPlays FROM games WHERE slug = 'sky-steps'")[0]["numberOfPlays"], 1);

    PressPlay();
    MovePlayerTo(Flag);
    app.Until("You win!", 1);
}

TEST_F(WebPlayer, PausingFreezesTheWorldAndRestartsOrResumesIt) {
    OpenSkySteps();
    // In mid-air, so that a world still running would show as a fall. The z of -5 matters later:
    // the restart is recognised by z coming back to about 0.
    MovePlayerTo({0, 20, -5});
    app.Key("Escape");
    app.Until("Paused", 1);
    EXPECT_FALSE(app.IsVisible("Back to building"));
    const float height = Player().transform->Position().y;
    app.Wait(1);
    EXPECT_NEAR(Player().transform->Position().y, height, 0.01f);

    app.Tap("Resume");
    EXPECT_TRUE(MouseCursorHandler::IsLocked());
    app.Wait(1);
    // The same one-second wait that left the height unchanged during the pause now has to cost
    // more than 3 units.
    EXPECT_LT(Player().transform->Position().y, height - 3);

    app.Key("Escape");
    app.Tap("Restart game");
    app.Until([] { return GameManager::GamePlaySession.numberOfRestarts == 1; }, 1);
    app.Wait(0.5);
    AwaitRun();
    EXPECT_NEAR(Player().transform->Position().z, 0, 0.1f);
    EXPECT_FALSE(Gui::IsPauseMenuOpen);
}

TEST_F(WebPlayer, InAWindowOfEitherShapeTheControlsStayOnScreenAndOffTheQuickSlots) {
    OpenSkySteps();
    GameManager::Score = 10;  // Which brings up the score line.
    // Follows the lookups without a null check, so each name must belong to an existing object
    // with a UiRect.
    const auto rectOf = [](std::string_view name) {
        return SceneObject::Find(name)->GetComponent<UiRect>()->ScreenRect();
    };
    // The first element spells out std::pair because the element type is deduced from it; the bare
    // braces of the second could not supply one.
    for (const auto [width, height] : {std::pair{720, 1280}, {1280, 720}}) {
        Screen::SetWindowSize(width, height);
        app.Wait(0.5);
        const Rect screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
        const Rect slots = rectOf("Stack");
        for (const std::string_view name : {"DesktopAbility1", "Hints", "Stack", "Health"}) {
            const Rect shown = rectOf(name);
            // Clipping to the screen leaves a rectangle unchanged only if it lies fully inside. On
            // a 720 wide screen, one spanning x 700 to 740 would be cut at 720 and compare
            // unequal.
            EXPECT_EQ(screen.Intersection(shown), shown) << name << " in " << width << "x" << height;
            // The stack is exempt here because it would be compared with itself.
            EXPECT_TRUE(name == "Stack" || !shown.Overlaps(slots)) << name << " in " << width << "x" << height;
        }
        EXPECT_FALSE(rectOf("Health").Overlaps(rectOf("ScoreLine"))) << "in " << width << "x" << height;
    }
}

TEST_F(WebPlayer, AServerOutOfReachOnTheWayBackIsOfferedAgainNotTakenForAnUnknownGame) {
    OpenSkySteps();
    const std::string root = WebConstants::BrowserRootURL();
    // Takes the port from behind the last colon: a root ending in ":8640" gives 8640, and
    // std::stoi stops at a trailing slash. A root without a port would make it throw. The proxy
    // comes in after the game has loaded, so just the way back meets the fault.
    FaultProxy proxy(std::stoi(root.substr(root.rfind(':') + 1)));
    Http::MapHost(WebConstants::LocalServerHost, proxy.Port());
    proxy.Inject("getGameBySlug", Fault::ServerError);
    app.Key("Escape");
    Choose("Leave");
    app.Until("Try again");
    EXPECT_FALSE(app.IsVisible("We couldn't find this game. It may have been removed, or its link may be wrong."));

    // The host mapping stays in place, so the retry still passes through the proxy, which must
    // live until the end of the test.
    proxy.Heal();
    app.Tap("Try again");
    app.Until("by Tavrik");
    PressPlay();
}

TEST_F(WebPlayer, AnUnknownGameEndsInAnErrorThatStays) {
    Start({.edition = Edition::Web, .gameSlug = "no-such-game"});
    app.Until("Something went wrong");
    app.Key("Escape");
    app.Wait(1);
    EXPECT_TRUE(app.IsVisible("Something went wrong"));
    EXPECT_FALSE(app.IsVisible("Fetching game elements..."));
}

// A page plays only the game of its address; one that names none has nothing to open, and shows no menu either.
TEST_F(WebPlayer, APageThatNamesNoGameEndsInTheUnknownGamesError) {
    Start({.edition = Edition::Web, .pageAddress = "http://127.0.0.1:8640/play/"});
    app.Until("We couldn't find this game. It may have been removed, or its link may be wrong.");
    EXPECT_FALSE(app.IsVisible("BuildTab"));
}

TEST_F(WebPlayer, ItsMenuWithoutThePlayScreenHasNoWayToIt) {
    // Neither a slug nor a page address is given, and that leads to the menu, unlike an address
    // that names no game.
    Start({.edition = Edition::Web});
    app.Until("CreateGame");
    EXPECT_TRUE(app.IsVisible("BuildTab"));
    EXPECT_FALSE(app.IsVisible("PlayTab"));
    app.Tap("ProfileTab");
    app.Until("OpenSettings");
    EXPECT_FALSE(app.IsVisible("PlayTab"));
}

TEST(WebFeatureToggles, OnlyTheWordTrueTurnsAFeatureOn) {
    const WebFeatureTogglesConfig& config = WebFeatureTogglesService::Config();
    // Three cases: an absent parameter is off, "TRUE" is on whatever its case, and another word
    // such as "yes" is off.
    EXPECT_FALSE(config.IsFeatureEnabledAt("?game=a", Feature::PlayScreen));
    EXPECT_TRUE(config.IsFeatureEnabledAt("?game=a&playScreen=TRUE", Feature::PlayScreen));
    EXPECT_FALSE(config.IsFeatureEnabledAt("?playScreen=yes", Feature::PlayScreen));
}

}  // namespace
}  // namespace tavrik
