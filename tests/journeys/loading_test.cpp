/*
 * Loads games through the real loading path and checks what is in the scene afterwards. One test
 * samples the loading bar and the arriving assets while it waits, one leaves a game after a
 * savepoint and plays it again, and one loads records with impossible indices. All of them fill
 * the fixture's game with Put and PutPlayer before loading, since the load works from those
 * records.
 */
#include <algorithm>
#include <map>

#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/gameplay/items/x_inventory.h"
#include "assets/model/x_assets.h"
#include "engine/tasks/clock.h"
#include "game/play/game_manager.h"
#include "game/scenes/async_scene_loader.h"
#include "game/scenes/scene_controller.h"
#include "hosted/rooms/room_client.h"
#include "multiplayer/connection/host_options.h"
#include "tests/journeys/game_journey.h"
#include "ui/framework/loading/loading_screen.h"
#include "ui/game/gui.h"

namespace tavrik {
namespace {

class Loading : public GameJourney {};

TEST_F(Loading, AGreatGameShowsItsBarAndThenBringsItsFarAssetsNearestFirst) {
    PutPlayer();
    // On rings about the player, but put in no order of distance.
    for (int ring = 0; ring < 12; ++ring) {
        // As 7 and 12 share no factor, the twelve rings take twelve different radii from 8 to
        // 112.5. Ring 0 lies at 8, ring 1 at 74.5 and ring 2 at 27, so the order of the records
        // says nothing about distance.
        const float radius = 8.0f + static_cast<float>((ring * 7) % 12) * 9.5f;
        for (int step = 0; step < 24; ++step) {
            const float angle = static_cast<float>(step) * 15.0f + static_cast<float>(ring) * 3.0f;
            Put(step % 2 ? "x_crate" : "x_oak", Quaternion::Euler(0, angle, 0) * Vector3{0, 0, radius});
        }
    }
    // Keyed by asset id, so that an asset met in the scene can be traced back to the record it
    // came from.
    std::map<int, float> distanceOf;
    for (const SaveGameSceneAsset& record : game.assetsInScene) {
        distanceOf[record.id] = record.position.Length();
    }

    std::vector<float> fills;
    std::vector<std::vector<float>> arrivals;
    std::map<int, bool> seen;
    // Runs on every check of the wait below. A fill is noted when it differs from the last one,
    // and an asset in the frame where it is first met, because the exchange marks it as seen.
    // Frames that bring nothing new are left out, so arrivals holds batches and not every frame.
    const auto watch = [&] {
        if (LoadingScreen::IsVisible() && (fills.empty() || fills.back() != LoadingScreen::LoadingFill)) {
            fills.push_back(LoadingScreen::LoadingFill);
        }
        std::vector<float> frame;
        for (const X_Asset* asset : X_Assets::Assets.Values()) {
            if (distanceOf.contains(asset->id) && !std::exchange(seen[asset->id], true)) {
                frame.push_back(distanceOf[asset->id]);
            }
        }
        if (!frame.empty()) {
            arrivals.push_back(frame);
        }
    };
    LoadPublished();
    app.Until("Test game");
    // The sampling sits inside the condition because the bar and the batches can't be read back
    // once loading is over. The sizes may be compared because seen gains entries just for ids that
    // distanceOf holds.
    app.Until([&] {
        watch();
        return GameManager::IsRunning() && !LoadingScreen::IsVisible() &&
               !SceneController::IsAsyncInstantiationRunning && seen.size() == distanceOf.size();
    });

    for (const float step : {0.65f, 0.75f, 0.9f, 1.0f}) {
        EXPECT_NE(std::ranges::find(fills, step), fills.end()) << step;
    }
    // The bar may pause but must not run backwards.
    EXPECT_TRUE(std::ranges::is_sorted(fills));

    // The first frame brings all that is near, and the first of each kind; then two a frame, nearest first.
    ASSERT_GT(arrivals.size(), 2u);
    // The limit of 27.5 falls between the radii 27 and 36.5, so three rings of 24 count as near.
    // Exact comparison of floats works here, as both sides are copies from distanceOf.
    EXPECT_TRUE(std::ranges::all_of(distanceOf, [&](const auto& entry) {
        return entry.second >= 27.5f || std::ranges::count(arrivals.front(), entry.second) > 0;
    }));
    std::vector<float> far;
    std::size_t mostInAFrame = 0;
    // The first batch is left out, as the first of a kind may be far away and would break the
    // order.
    for (auto frame = arrivals.begin() + 1; frame != arrivals.end(); ++frame) {
        mostInAFrame = std::max(mostInAFrame, frame->size());
        far.insert(far.end(), frame->begin(), frame->end());
    }
    EXPECT_EQ(mostInAFrame, 2u);
    EXPECT_GT(far.size(), 100u);
    EXPECT_TRUE(std::ranges::all_of(far, [](float distance) { return distance >= 27.5f; }));
    EXPECT_TRUE(std::ranges::is_sorted(far));
}

TEST_F(Loading, AFarEnemyKilledBeforeASavepointStaysDeadWithTheScoreAndTheInventory) {
    PutPlayer();
    Put("x_coin", {0, 0, 3});
    Put("x_coin", {2, 0, 3}, {{"IsInventoryAsset", "1"}, {"IsUsable", "True"}});
    Put("x_savepoint", {0, 0, 6});
    // The first of a kind comes at once, whatever its distance; the second is far, behind the player.
    Put("x_skeleton", {-26, 0, -8});
    const int far = Put("x_skeleton", {0, 0, -70}).id;
    // Dead can mean missing, inactive or out of health. The order matters, as the later tests read
    // through the reference.
    const auto isFarOneDead = [&] {
        const Ref<X_Asset> enemy = X_Assets::GetAssetById(far);
        return !enemy || !enemy->sceneObject->IsActiveInHierarchy() || enemy->Health->IsDead();
    };
    const auto carries = [&] { return !Player().Inventory->ItemDataList().empty(); };
    Play();
    // Before it arrives, the far skeleton would pass for dead, since a missing asset counts as
    // such.
    app.Until([&] { return static_cast<bool>(X_Assets::GetAssetById(far)); });
    EXPECT_FALSE(isFarOneDead());

    MovePlayerTo({0, 0, 3});
    MovePlayerTo({2, 0, 3});
    app.Until(carries, 1);
    X_Assets::GetAssetById(far)->Health->TakeDamage(10000, 0, {}, &Player(), false);
    app.Until(isFarOneDead, 3);
    // The savepoint is reached last, so that the coins and the kill come before it.
    MovePlayerTo({0, 0, 6});
    app.Wait(6);
    const float score = GameManager::Score;
    ASSERT_GT(score, 0);

    // The second play gets a copy of the same game under the same id. What was earned in the first
    // run has to come back from the savepoint.
    AsyncSceneLoader::BackToMenu();
    app.Until([] { return !GameManager::IsActiveInScene() && !LoadingScreen::IsVisible(); });
    GameData published;
    published.id = published.slug = game.id;
    published.title = game.name;
    AsyncSceneLoader::Play(published, {}, std::make_shared<SaveGame>(game));
    AwaitRun();
    app.Until([] { return !SceneController::IsAsyncInstantiationRunning; });
    app.Wait(0.5);
    EXPECT_EQ(GameManager::Score, score);
    EXPECT_TRUE(carries());
    EXPECT_TRUE(isFarOneDead());
    // The player must stand by the savepoint and not at the start, which is 6 away.
    EXPECT_LT(Distance(Player().transform->Position(), {0, 0, 6}), 1.5f);
}

// One index lies beyond the end and one below zero, and the crate refers to equipment that the
// game doesn't hold. The run must begin all the same, with usable controls, the clock at normal
// speed and room messages flowing.
TEST_F(Loading, ADownloadedGameWithIndicesOutOfRangeStillRuns) {
    PutPlayer().activeControlsIndex = 7;
    Put("x_skeleton", {4, 0, 4}).activeControlsIndex = -3;
    Put("x_crate", {-4, 0, 4}).savedEquipmentHolders = {{{999}}, {{5, 6}}};
    Play();
    EXPECT_TRUE(Player().Controls->ActiveControls);
    EXPECT_EQ(Clock::TimeScale(), 1);
    EXPECT_TRUE(RoomClient::IsMessageQueueRunning());
}

}  // namespace
}  // namespace tavrik
