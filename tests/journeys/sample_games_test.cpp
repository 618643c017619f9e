#include <cmath>

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/movement/x_jump.h"
#include "assets/gameplay/props/traps.h"
#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "controls/cameras/cameras.h"
#include "engine/input/input_feed.h"
#include "engine/math/scalar.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "game/play/scene.h"
#include "game/scenes/scene_settings.h"
#include "tests/journeys/game_journey.h"
#include "tests/journeys/pilot.h"
#include "ui/game/gui.h"

namespace tavrik {
namespace {

/// Plays the shipped sample games to their win in the web player, with the keys and the mouse alone.
class SampleGames : public GameJourney {
protected:
    SampleGames() { Screen::SetWindowSize(1280, 720); }

    void Open(const std::string& slug) {
        Start({.edition = Edition::Web, .gameSlug = slug});
        app.Until("by Tavrik");
        app.Tap("Play");
        AwaitRun();
        app.Wait(0.5);
    }

    Pilot pilot{app, Pilot::Looking::Mouse};
};

TEST_F(SampleGames, SkyStepsIsClimbedToTheFlag) {
    Open("sky-steps");
    pilot.ClimbSkySteps();
    app.Until("You win!", 3);
}

/// One jump of a course: from the middle of a square top to the middle of the next, each with half its width, and how
/// far before the edge a jump still lands.
struct Gap {
    Vector2 from;
    float fromHalf;
    Vector2 to;
    float toHalf;
    float earliest = 1;
};

bool PlayerStands() {
    const X_FactionAsset& player = *X_Assets::CurrentPlayerAsset;
    return player.Anatomy->IsGrounded() && !player.Jump->IsJumping();
}

/// A new player turns to the next top, holds W and presses Space somewhere on the last metre of this one (on the first
/// steps, anywhere on their far half), from a stand there or from a run along it: every such jump of Sky Steps lands on
/// the next top, a step, a crumbling block or an island.
TEST_F(SampleGames, SkyStepsJumpsCarryFromAnywhereOnTheLastMetreOfATop) {
    Open("sky-steps");
    const auto blocks = X_Assets::GetAssetsBySlug("x_breakingblock", true);
    ASSERT_EQ(blocks.size(), 3u);
    const Gap gaps[] = {
        // The first steps forgive a jump taken well before their ends.
        {{0, 10.5f}, 2, {0, 15.5f}, 2, 2.5f},       {{0, 15.5f}, 2, {0, 20.5f}, 2, 2.5f},
        {{0, 20.5f}, 2, {0, 25.5f}, 2, 2.5f},       {{0, 25.5f}, 2, {0, 31.5f}, 3.25f, 2.5f},
        {{0, 31.5f}, 3.25f, {6.5f, 31.5f}, 1.5f},   {{6.5f, 31.5f}, 1.5f, {11, 31.5f}, 1.5f},
        {{11, 31.5f}, 1.5f, {15.5f, 31.5f}, 1.5f},  {{15.5f, 31.5f}, 1.5f, {22.5f, 31.5f}, 3.25f},
        {{22.5f, 31.5f}, 3.25f, {22.5f, 38.5f}, 2}, {{22.5f, 38.5f}, 2, {22.5f, 43.5f}, 2},
        {{22.5f, 43.5f}, 2, {22.5f, 48.5f}, 2},     {{22.5f, 48.5f}, 2, {22.5f, 55}, 3.6f},
    };
    // How far back from the edge, and how far to the side of the middle.
    constexpr Vector2 takeOffs[] = {{0.15f, 0}, {0.5f, 0.6f}, {1, -0.6f}, {1.7f, 0}, {2.5f, 0.3f}};
    const auto mend = [&] {
        for (const auto& block : blocks) {
            block->GetComponent<X_Trap_BrokenBlock>()->OnRestoreSnapshot();
            block->GetComponentInChildren<X_RigidbodyParent>()->OnRestoreSnapshot();
        }
    };
    // Each jump finds the blocks whole, and one that it starts from starts crumbling as it is landed on.
    const auto standOn = [&](Vector2 place) {
        // Come to rest first, or the fall to the new place carries on the way of the last run.
        app.Wait(0.5);
        mend();
        MovePlayerTo({place.x, 12, place.y});
        app.Until([] { return !PlayerStands(); }, 1);
        app.Until(PlayerStands, 3);
        mend();
        return Player().transform->Position().y;
    };
    for (const Gap& gap : gaps) {
        const Vector2 way = (gap.to - gap.from).Normalized(), side{way.y, -way.x};
        // Off the middle, where the last island has its flag.
        const float landing = standOn(gap.to - way);
        const float yaw = std::atan2(way.x, way.y) * RadiansToDegrees;
        for (const Vector2 takeOff : takeOffs) {
            if (takeOff.x > gap.earliest) {
                continue;
            }
            for (const bool running : {false, true}) {
                const Vector2 start = gap.from + way * (gap.fromHalf - takeOff.x) + side * takeOff.y;
                // A run starts from the far end of the top.
                standOn(running ? gap.from - way * (gap.fromHalf - 0.4f) + side * takeOff.y : start);
                app.Until([&] {
                    pilot.Look(yaw);
                    return std::abs(DeltaAngle(Cameras::ActiveCamera->transform->EulerAngles().y, yaw)) < 1;
                });
                Pilot::Hold(KeyCode::W, true);
                app.Until(
                    [&] {
                        pilot.Look(yaw);
                        const Vector3 now = Player().transform->Position();
                        return Dot(Vector2{now.x, now.z} - start, way) >= 0;
                    },
                    3);
                Pilot::Hold(KeyCode::Space, true);
                app.Until([] { return !X_Assets::CurrentPlayerAsset->Anatomy->IsGrounded(); }, 1);
                Pilot::Hold(KeyCode::Space, false);
                // Lets go of W on landing.
                app.Until([] { return X_Assets::CurrentPlayerAsset->Anatomy->IsGrounded(); }, 4);
                Pilot::Hold(KeyCode::W, false);
                app.Until(PlayerStands, 2);
                const Vector3 end = Player().transform->Position();
                const Vector2 past = Vector2{end.x, end.z} - gap.to;
                const auto where = testing::Message() << "from " << start.x << "," << start.y << " to " << end.x << ","
                                                      << end.y << "," << end.z;
                EXPECT_NEAR(end.y, landing, 0.3f) << where;
                // The body stands on an edge while its middle is a little beyond it.
                EXPECT_LE(std::abs(Dot(past, way)), gap.toHalf + 0.35f) << where;
                EXPECT_LE(std::abs(Dot(past, side)), gap.toHalf + 0.35f) << where;
            }
        }
    }
}

TEST_F(SampleGames, FrostDashIsRunThroughEveryRing) {
    Open("frost-dash");
    // The rings in the order of the lap, through the gaps between the saws. The power-up makes the runner fast enough
    // to pass a thin ring between two physics steps.
    pilot.RunThrough({{0, 10},
                      {2.5f, 22},
                      {0, 30},
                      {4, 52},
                      {19, 67},
                      {40, 66},
                      {54, 44},
                      {53, 33},
                      {52, 22},
                      {50.2f, 11},
                      {46, -1},
                      {30, -15},
                      {21, -15.5f},
                      {12, -15},
                      {7, -13.5f}},
                     1.2f);
    pilot.Stop();
    app.Until("You win!", 3);
}

TEST_F(SampleGames, StarfishCoveIsSearchedForAllItsStars) {
    Open("starfish-cove");
    // The beach, the pier, the trampoline up the crag, the lily pads to the islet, the lookout, the grove and the
    // bridge.
    pilot.RunThrough({{0, 3}, {-8, -12}, {-8, -24}, {-8, -12}, {-7, 11.5f}, {-12.3f, 11.5f}, {-16, 8}, {-10, 16}},
                     0.8f);
    pilot.RunThrough({{-19.5f, 22.5f}, {-25.5f, 27}, {-30, 31}, {-19.5f, 22.5f}, {-5, 20}, {4, 24}}, 0.8f);
    pilot.RunThrough({{9, 35}, {13, 17}, {16, 8}, {22, 8}, {32, 8}}, 0.8f);
    pilot.Stop();
    app.Until("You win!", 3);
}

TEST_F(SampleGames, HarvestSiegeKeepsTheCrystalWhole) {
    Open("harvest-siege");
    pilot.RunThrough({{4, 3.5f}, {-3, 3.5f}, {-3, 2.5f}});
    pilot.Use();
    pilot.Defend({0, 0, 6}, 14, 65);
    app.Until("You win!", 3);
}

TEST_F(SampleGames, CraterClashIsFoughtToEightTakedowns) {
    Open("crater-clash");
    pilot.RunTo({0, 0, -13.5f});
    pilot.Use();
    pilot.Shoot({0, 0, 0}, 30, 90);
    // The camera rises over the arena before the result shows.
    app.Until("You win!", 10);
}

TEST_F(SampleGames, EmberKeepIsCrossedToTheTrophy) {
    Open("ember-keep");
    pilot.RunTo({0, 0, 4.5f}, 0.5f);
    pilot.Use();
    pilot.RunTo({0, 0, 12});
    pilot.Stop();
    pilot.Shoot({0, 0, 14}, 9, 10);
    pilot.RunTo({0, 0, 20.5f}, 0.5f);
    pilot.Use();
    // The second gate takes the two keys of the yard.
    app.Until("TradeName", 3);
    EXPECT_TRUE(app.IsVisible("2/2"));
    app.Tap("ExchangeButton");
    app.UntilGone("TradeName", 4);
    pilot.Use();
    pilot.RunTo({0, 0, 31}, 0.6f, 10);
    pilot.Stop();
    app.Wait(1);
    ASSERT_LT(pilot.Flat(pilot.Place(), {40, 0, 7}), 2) << "The first portal leads to the gallery.";

    pilot.RunThrough({{40, 12}, {38, 17}, {38, 23}, {40, 25}});
    pilot.Stop();
    pilot.Shoot({40, 0, 28}, 6, 6);
    pilot.RunTo({40, 0, 30.5f}, 0.5f);
    pilot.Use();
    pilot.RunTo({40, 0, 38}, 0.6f, 10);
    pilot.Stop();
    app.Wait(1);
    ASSERT_LT(pilot.Flat(pilot.Place(), {8, 0, 58}), 2) << "The second portal leads to the court.";

    pilot.RunThrough({{5, 60}, {8, 62}});
    pilot.Stop();
    pilot.Shoot({8, 0, 70}, 12, 20);
    pilot.RunTo({8, 0, 76});
    pilot.Stop();
    app.Until("You win!", 10);
}

struct Template {
    std::string title;
    std::string firstEntry;  ///< Of its inventory bar.
    bool hasWater;
};

void PrintTo(const Template& chosen, std::ostream* out) {
    *out << chosen.title;
}

class Templates : public GameJourney, public testing::WithParamInterface<Template> {
protected:
    Templates() { Screen::SetWindowSize(720, 1280); }

    static int Count(const std::string& slug) {
        return static_cast<int>(std::ranges::count_if(X_Assets::GetAssetsBySlug(slug, true),
                                                      [](const Ref<X_Asset>& asset) { return asset; }));
    }
};

TEST_P(Templates, OpenInTheEditorAndTakeANewAssetIntoATestPlay) {
    const Template& chosen = GetParam();
    Start();
    app.Until("BuildTab");
    app.Tap("BuildTab");
    // The tabs take no tap while they slide in.
    app.Until("Create new game");
    app.Wait(1);
    app.Tap("TemplatesTab");
    app.Until(chosen.title);
    app.Tap(chosen.title);
    AwaitEditor();
    const int before = Count(chosen.firstEntry);
    app.Drag(app.PointOn("InventoryBar/" + chosen.firstEntry), Screen::Size() * Vector2{0.35f, 0.62f}, 0.6);
    app.Wait(1);
    ASSERT_EQ(Count(chosen.firstEntry), before + 1);
    app.Tap("Close");

    app.Tap("StartTestPlay");
    AwaitRun();
    app.Key("W", 1);
    app.Tap("StopTestPlay");
    AwaitEditor();
    EXPECT_EQ(Count(chosen.firstEntry), before + 1);
    EXPECT_EQ(Count(Scene::Settings.Water()), chosen.hasWater ? 1 : 0) << "The water stays.";
}

INSTANTIATE_TEST_SUITE_P(All, Templates,
                         testing::Values(Template{"Village Green", "x_teen_girl", true},
                                         Template{"Cloud Course", "x_platformdarkblue", false},
                                         Template{"Desert Outpost", "x_trooper", false},
                                         Template{"Castle Yard", "x_castlewall", true}),
                         [](const auto& run) {
                             std::string name = run.param.title;
                             std::erase(name, ' ');
                             return name;
                         });

}  // namespace
}  // namespace tavrik
