#include <cmath>

#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "engine/platform/screen.h"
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
