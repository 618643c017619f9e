#include <chrono>
#include <thread>

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/model/x_assets.h"
#include "backend/graphql/graph_answer.h"
#include "backend/rest/http_request_handler.h"
#include "backend/rest/remote_get_request.h"
#include "core/config/web_constants.h"
#include "core/types/faction.h"
#include "engine/io/gzip.h"
#include "engine/scene/transform.h"
#include "game/scenes/async_scene_loader.h"
#include "hosted/rooms/room_client.h"
#include "multiplayer/connection/host_options.h"
#include "tests/journeys/game_pages_journey.h"
#include "tools/drive/other_app.h"

namespace tavrik {
namespace {

CustomValue SideOf(Faction faction) {
    return {"CustomFraction", ToText(static_cast<int>(faction))};
}

/// A published game for two knights on opposite sides, played by this app and by another in a process of its own.
class RoomFightsJourney : public GamePagesJourney {
protected:
    RoomFightsJourney() {
        // Two blows of a sword fell this knight.
        PutPlayer({0, 0, 0}, {SideOf(Faction::Good), {"CustomMaxHitpoints", "40"}});
        PutPlayer({4, 0, 0}, {SideOf(Faction::Evil)});
        game.name = "Duel";
    }

    GameData PublishGame() { return PublishOwnGame(true); }

    /// The other player's app, joining this app's room through the web player of the game.
    static std::unique_ptr<OtherApp> Joiner(const GameData& published, const std::string& commands) {
        return std::make_unique<OtherApp>(
            std::vector<std::string>{"--server", WebConstants::BrowserRootURL(), "--edition", "web", "--game",
                                     published.slug},
            "until Servers 60\ntap Servers\nuntil Join 60\ntap Join\nuntil Select 60\ntap Select\nuntil Start 30\n"
            "tap Start\n" +
                commands);
    }

    void AwaitOther(const OtherApp& other) {
        try {
            app.Until([] { return RoomClient::PlayerCount() == 2; }, 60);
        } catch (const std::exception&) {
            FAIL() << "The other player did not come:\n" << other.Output();
        }
    }

    /// Plays on by the wall clock until the other app has run its commands, so that this app's link stays alive.
    bool PlayOnUntilFinished(OtherApp& other, double seconds) {
        bool passed = false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!(passed = other.Finished(0)) && !other.Exited() && std::chrono::steady_clock::now() < deadline) {
            app.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
        return passed;
    }
};

/// The hitpoints that the other app's `inspect` of an object last showed, if it showed them.
std::optional<float> InspectedHitpoints(const std::string& output) {
    const std::size_t at = output.rfind("CurrentHitpoints");
    float hitpoints = 0;
    if (at == std::string::npos ||
        std::sscanf(output.c_str() + output.find_first_of("-0123456789", at), "%f", &hitpoints) != 1) {
        return std::nullopt;
    }
    return hitpoints;
}

// The other knight, on the other side, strikes this app's knight standing before it twice: this app feels the first
// blow and falls to the second, and the other app sees the same knight hurt and then dead.
TEST_F(RoomFightsJourney, ABlowFromOnePlayerHurtsTheOtherOnBothAppsAndItsDeathIsSeenOnBoth) {
    OpenMenu();
    const GameData published = PublishGame();
    AsyncSceneLoader::Play(published, {});
    app.Until("Select", 30);
    ASSERT_TRUE(X_Assets::CurrentPlayerAsset);
    const std::string mine = X_Assets::CurrentPlayerAsset->sceneObject->name;
    const auto other = Joiner(published, "until Pause 30\nwait 3\nkey MouseLeft 1\nwait 1\ninspect \"" + mine +
                                             "\"\nkey MouseLeft 1\nwait 3\ninspect \"" + mine + "\"\n");
    AwaitOther(*other);
    Choose("Select");
    StartFromLobby();
    MovePlayerTo({4, 0, 1.5f});

    const Ref<X_Asset> me = X_Assets::CurrentPlayerAsset;
    ASSERT_TRUE(me && me->Health);
    const float full = me->Health->CurrentHitpoints;
    try {
        app.Until([&] { return me->Health->CurrentHitpoints < full; }, 40);
    } catch (const std::exception&) {
        FAIL() << "The other player's blow did not hurt this knight:\n" << other->Output();
    }
    EXPECT_FALSE(me->IsDead()) << "one blow took all " << full << " hitpoints";
    try {
        app.Until([&] { return me->IsDead(); }, 40);
    } catch (const std::exception&) {
        FAIL() << "The other player's blows did not kill this knight:\n" << other->Output();
    }
    app.Until("Game over", 10);

    ASSERT_TRUE(PlayOnUntilFinished(*other, 60)) << other->Output();
    const std::string output = other->Output();
    const std::size_t second = output.rfind("CurrentHitpoints");
    ASSERT_NE(second, std::string::npos) << output;
    const std::optional<float> hurt = InspectedHitpoints(output.substr(0, second));
    const std::optional<float> dead = InspectedHitpoints(output);
    ASSERT_TRUE(hurt && dead) << output;
    EXPECT_LT(*hurt, full) << "the other app saw the first blow land\n" << output;
    EXPECT_GT(*hurt, 0) << output;
    EXPECT_LE(*dead, 0) << "the other app saw this knight die\n" << output;
}

}  // namespace
}  // namespace tavrik
