#include <cmath>

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_faction.h"
#include "assets/gameplay/movement/x_jump.h"
#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_anatomy.h"
#include "controls/cameras/cameras.h"
#include "engine/input/input_feed.h"
#include "engine/math/scalar.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/frame_loop.h"
#include "game/play/game_manager.h"
#include "game/play/scene.h"
#include "game/scenes/scene_settings.h"
#include "tests/journeys/game_journey.h"
#include "ui/game/gui.h"

namespace tavrik {
namespace {

/// Plays the shipped sample games to their win in the web player, with the keys and the mouse alone. The pilot looks
/// where the player stands, as a person looks at the screen, and steers with the mouse.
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

    Vector3 Place() { return Player().transform->Position(); }
    static float ViewYaw() { return Cameras::ActiveCamera->transform->EulerAngles().y; }

    static void Hold(KeyCode key, bool down) {
        if (down) {
            InputFeed::Press(key);
        } else {
            InputFeed::Release(key);
        }
    }

    /// Turns the view by the mouse towards a yaw, a part of the way in each frame.
    void Look(float yaw) {
        const float error = DeltaAngle(ViewYaw(), yaw);
        InputFeed::MoveMouseBy({std::clamp(error * PixelsPerDegree * 0.6f, -120.f, 120.f), 0});
    }

    /// Turns the view, yaw and pitch, towards a point, as the cross hair is moved onto a target.
    void Aim(Vector3 point) {
        Look(YawTo(Cameras::ActiveCamera->transform->Position(), point));
        const Vector3 eye = Cameras::ActiveCamera->transform->Position();
        const float pitch = -std::atan2(point.y - eye.y, Flat(eye, point)) * RadiansToDegrees;
        const float error = DeltaAngle(Cameras::ActiveCamera->transform->EulerAngles().x, pitch);
        InputFeed::MoveMouseBy({0, std::clamp(-error * PixelsPerDegree * 0.6f, -120.f, 120.f)});
    }
    static bool IsAimedAt(Vector3 point) {
        const Transform& eye = *Cameras::ActiveCamera->transform;
        return Dot((point - eye.Position()).Normalized(), eye.Forward()) > std::cos(2.5f * DegreesToRadians);
    }

    /// For that long, shoots at whatever foe comes within reach of the post, and goes near the post otherwise.
    void Shoot(Vector3 post, float reach, double seconds) {
        int frames = static_cast<int>(seconds / FrameLoop::UsualFrame);
        app.Until(
            [&] {
                const Ref<X_FactionAsset> foe = NearestFoe(post, reach);
                bool fires = false;
                if (foe) {
                    const Vector3 chest = foe->transform->Position() + Vector3::Up * 1.1f;
                    Aim(chest);
                    fires = IsAimedAt(chest);
                    Hold(KeyCode::W, Flat(Place(), chest) > 10);
                } else {
                    Look(YawTo(Place(), post));
                    Hold(KeyCode::W, Flat(Place(), post) > 2);
                }
                Hold(KeyCode::MouseLeft, fires);
                return --frames <= 0 || !GameManager::IsRunning();
            },
            seconds + 1);
        Hold(KeyCode::MouseLeft, false);
        Hold(KeyCode::W, false);
    }

    static float YawTo(Vector3 from, Vector3 to) { return std::atan2(to.x - from.x, to.z - from.z) * RadiansToDegrees; }
    static float Flat(Vector3 from, Vector3 to) { return Vector2{to.x - from.x, to.z - from.z}.Length(); }

    /// Runs until the player stands within reach of the point, seen from above.
    void RunTo(Vector3 point, float within = 0.6f, double mostSeconds = 15) {
        Hold(KeyCode::W, true);
        Steer(point, within, mostSeconds);
    }
    void RunThrough(std::initializer_list<Vector2> points, float within = 0.6f) {
        for (const Vector2 point : points) {
            RunTo({point.x, 0, point.y}, within, 20);
        }
    }

    /// Stops, and uses what is at hand: a pickup, a door.
    void Use() {
        Stop();
        app.Key("E", 0.1);
        app.Wait(1.5);
    }

    /// Jumps from a run once the point is as far as a jump carries, and runs on once landed. The run goes on until
    /// Stop, so that each jump of a row starts at full speed.
    void JumpTo(Vector3 point, float reach = 4.3f) {
        Hold(KeyCode::W, true);
        Steer(point, reach, 15);
        const float before = Place().y;
        Hold(KeyCode::Space, true);
        // In the air the view keeps the line of the jump, which passes over the point.
        const float line = YawTo(Place(), point);
        app.Until(
            [&] {
                Look(line);
                return Place().y > before + 0.05f;
            },
            0.3);
        Hold(KeyCode::Space, false);
        app.Until(
            [&] {
                Look(line);
                return (Player().Anatomy->IsGrounded() && !Player().Jump->IsJumping()) || !GameManager::IsRunning();
            },
            4);
    }

    void Stop() {
        Hold(KeyCode::W, false);
        Settle();
    }

    /// Whoever is stuck against a tree or a wall steps aside and hops, as a person would.
    void Steer(Vector3 point, float within, double mostSeconds) {
        Vector3 lastPlace = Place();
        int framesStuck = 0;
        int framesAside = 0;
        app.Until(
            [&] {
                Look(YawTo(Place(), point));
                if (framesAside > 0 && --framesAside == 0) {
                    Hold(KeyCode::D, false);
                    Hold(KeyCode::Space, false);
                }
                framesStuck = Flat(Place(), std::exchange(lastPlace, Place())) < 0.01f ? framesStuck + 1 : 0;
                if (framesStuck > 20 && framesAside == 0) {
                    Hold(KeyCode::D, true);
                    Hold(KeyCode::Space, true);
                    framesAside = 25;
                    framesStuck = 0;
                }
                return Flat(Place(), point) < within || !GameManager::IsRunning();
            },
            mostSeconds);
        Hold(KeyCode::D, false);
        Hold(KeyCode::Space, false);
    }

    /// Until the player stands on something and could jump again.
    void Settle() {
        app.Until(
            [&] {
                return (Player().Anatomy->IsGrounded() && !Player().Jump->IsJumping()) || !GameManager::IsRunning();
            },
            4);
    }

    /// The nearest living character of another side than the player's, within reach of a place.
    Ref<X_FactionAsset> NearestFoe(Vector3 around, float reach) {
        Ref<X_FactionAsset> nearest;
        for (const auto& [id, asset] : X_Assets::FactionAssets) {
            if (asset && asset->IsActiveAndEnabled() && !asset->IsDead() && asset->Faction &&
                asset->Faction->Faction() != Faction::Good && asset->Faction->Faction() != Faction::Neutral &&
                Flat(asset->transform->Position(), around) < reach &&
                (!nearest ||
                 Flat(asset->transform->Position(), Place()) < Flat(nearest->transform->Position(), Place()))) {
                nearest = asset;
            }
        }
        return nearest;
    }

    /// For that long, goes for whatever foe comes within reach of the post and strikes it when near enough; with
    /// no foe about, goes back to the post.
    void Defend(Vector3 post, float reach, double seconds, float strikingDistance = 1.8f) {
        int frames = static_cast<int>(seconds / FrameLoop::UsualFrame);
        int frame = 0;
        app.Until(
            [&] {
                const Ref<X_FactionAsset> foe = NearestFoe(post, reach);
                const Vector3 goal = foe ? foe->transform->Position() : post;
                const float distance = Flat(Place(), goal);
                if (distance > 0.6f) {
                    Look(YawTo(Place(), goal));
                }
                Hold(KeyCode::W, distance > (foe ? strikingDistance : 1.f));
                const bool strikes = foe && distance < strikingDistance + 0.5f && ++frame % 12 < 6;
                Hold(KeyCode::MouseLeft, strikes);
                return --frames <= 0 || !GameManager::IsRunning();
            },
            seconds + 1);
        Hold(KeyCode::MouseLeft, false);
        Hold(KeyCode::W, false);
    }

    static constexpr float PixelsPerDegree = 10;
};

TEST_F(SampleGames, SkyStepsIsClimbedToTheFlag) {
    Open("sky-steps");
    for (const float z : {10.5f, 15.5f, 20.5f, 25.5f, 30.5f}) {
        JumpTo({0, 0, z});
    }
    RunTo({0, 0, 31.5f});
    for (const float x : {6.5f, 11.f, 15.5f, 20.5f}) {
        JumpTo({x, 0, 31.5f});
    }
    RunTo({22.5f, 0, 32});
    RunTo({22.5f, 0, 34});
    for (const float z : {38.5f, 43.5f, 48.5f, 53.f}) {
        JumpTo({22.5f, 0, z});
    }
    RunTo({22.5f, 0, 56}, 0.5f);
    Stop();
    app.Until("You win!", 3);
}

TEST_F(SampleGames, FrostDashIsRunThroughEveryRing) {
    Open("frost-dash");
    // The rings in the order of the lap, through the gaps between the saws. The power-up makes the runner fast enough
    // to pass a thin ring between two physics steps.
    RunThrough({{0, 10},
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
    Stop();
    app.Until("You win!", 3);
}

TEST_F(SampleGames, StarfishCoveIsSearchedForAllItsStars) {
    Open("starfish-cove");
    // The beach, the pier, the trampoline up the crag, the lily pads to the islet, the lookout, the grove and the
    // bridge.
    RunThrough({{0, 3}, {-8, -12}, {-8, -24}, {-8, -12}, {-7, 11.5f}, {-12.3f, 11.5f}, {-16, 8}, {-10, 16}}, 0.8f);
    RunThrough({{-19.5f, 22.5f}, {-25.5f, 27}, {-30, 31}, {-19.5f, 22.5f}, {-5, 20}, {4, 24}}, 0.8f);
    RunThrough({{9, 35}, {13, 17}, {16, 8}, {22, 8}, {32, 8}}, 0.8f);
    Stop();
    app.Until("You win!", 3);
}

TEST_F(SampleGames, HarvestSiegeKeepsTheCrystalWhole) {
    Open("harvest-siege");
    RunThrough({{4, 3.5f}, {-3, 3.5f}, {-3, 2.5f}});
    Use();
    Defend({0, 0, 6}, 14, 65);
    app.Until("You win!", 3);
}

TEST_F(SampleGames, CraterClashIsFoughtToEightTakedowns) {
    Open("crater-clash");
    RunTo({0, 0, -13.5f});
    Use();
    Shoot({0, 0, 0}, 30, 90);
    // The camera rises over the arena before the result shows.
    app.Until("You win!", 10);
}

TEST_F(SampleGames, EmberKeepIsCrossedToTheTrophy) {
    Open("ember-keep");
    RunTo({0, 0, 4.5f}, 0.5f);
    Use();
    RunTo({0, 0, 12});
    Stop();
    Shoot({0, 0, 14}, 9, 10);
    RunTo({0, 0, 20.5f}, 0.5f);
    Use();
    RunTo({0, 0, 31}, 0.6f, 10);
    Stop();
    app.Wait(1);
    ASSERT_LT(Flat(Place(), {40, 0, 7}), 2) << "The first portal leads to the gallery.";

    RunThrough({{40, 12}, {38, 17}, {38, 23}, {40, 25}});
    Stop();
    Shoot({40, 0, 28}, 6, 6);
    RunTo({40, 0, 30.5f}, 0.5f);
    Use();
    RunTo({40, 0, 38}, 0.6f, 10);
    Stop();
    app.Wait(1);
    ASSERT_LT(Flat(Place(), {8, 0, 58}), 2) << "The second portal leads to the court.";

    RunThrough({{5, 60}, {8, 62}});
    Stop();
    Shoot({8, 0, 70}, 12, 20);
    RunTo({8, 0, 76});
    Stop();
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
