/*
 * Builds and plays scenes to check the world around the player: library assets, sky, weather,
 * water, sound, culling, attack animation and the phone's camera effect. Cases fill in the game
 * record first, since building or playing starts from it, and then look at live components.
 * Several switch between the editor and a test play to see that each side leaves the other intact.
 * Style changes go through the shared scene settings and the style asset, and they are checked
 * after a short wait.
 */
#include <algorithm>

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/props/x_water.h"
#include "assets/model/x_assets.h"
#include "assets/model/x_composites.h"
#include "assets/parts/x_asset_animation.h"
#include "assets/parts/x_asset_select_and_drag.h"
#include "controls/cameras/cameras.h"
#include "engine/animation/animator.h"
#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/io/json.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/texture.h"
#include "engine/templates/resources.h"
#include "game/play/scene.h"
#include "game/scenes/scene_settings.h"
#include "tests/journeys/game_journey.h"
#include "world/effects/lightning/lightning.h"
#include "world/effects/post/ios_post_effects.h"
#include "world/style/tavrik_skybox.h"
#include "world/style/x_style.h"
#include "world/style/x_weather_effect.h"

namespace tavrik {
namespace {

using WorldJourney = GameJourney;

// Collects the clip names of sources that loop and are playing at this moment; one-shot sounds are
// left out. A clip playing on two sources is listed twice, which lets callers detect doubled
// ambience. A playing, looping source must have a clip, as it is read unchecked.
std::vector<std::string> AmbientSoundsHeard() {
    std::vector<std::string> names;
    for (const SoundSource* source : FindComponents<SoundSource>()) {
        if (source->loops && source->IsPlaying()) {
            names.push_back(source->clip->name);
        }
    }
    return names;
}

TEST_F(WorldJourney, EveryAssetOfTheLibraryCanBeBuiltWithAndPlayed) {
    PutPlayer({0, 0, -20});
    const Json elements = ParseJson(ResourceSet::App().Read("catalogue.json")).at("elements");
    for (int index = 0; const Json& element : elements) {
        // Lays the elements out 14 to a row, 9 units apart. Index 0 lands at x -63, z 0, and index
        // 15 at (1 - 7) x 9 = -54, z 9. The player at z -20 stays clear of the grid.
        Put(element.at("slug"), Vector3{index % 14 - 7.f, 0, std::floor(index / 14.f)} * 9);
        ++index;
    }
    Build();
    // The last record placed serves as the sign that the scene has loaded.
    app.Until([&] { return X_Assets::GetAssetById(game.assetsInScene.back().id).IsAlive(); });
    app.Wait(3);
    StartTestPlay();
    app.Wait(2);
    StopTestPlay();
    // After the test play each asset has to be present, active and back at its recorded position,
    // whatever it did while the game ran.
    for (const SaveGameSceneAsset& record : game.assetsInScene) {
        const Ref<X_Asset> asset = X_Assets::GetAssetById(record.id);
        ASSERT_TRUE(asset) << record.slug;
        EXPECT_TRUE(asset->sceneObject->IsActiveSelf()) << record.slug;
        EXPECT_LT(Distance(asset->transform->Position(), record.position), 0.05f) << record.slug;
    }
}

TEST_F(WorldJourney, EveryPresetFindsItsSkyWeatherAndWater) {
    // Gives the scene water; a height of 0 means none, as the end of this case shows.
    game.customWaterHeight = 1;
    Build();
    X_Style& style = *X_Assets::StyleAsset;
    for (const Styling& preset : style.PossibleStylings) {
        Scene::SetStyling(preset);
        app.Wait(0.1);
        EXPECT_EQ(style.CurrentSkybox->sceneObject->name, preset.Skybox);
        EXPECT_EQ(Environment::Current().fogColor, style.CurrentSkybox->MainColor);
        // Also proves that the effect of the preset before is gone: a preset without weather must
        // leave none, and one with weather exactly one.
        EXPECT_EQ(FindComponents<X_WeatherEffect>().size(), preset.WeatherEffect.empty() ? 0u : 1u);
        EXPECT_EQ(FindComponents<X_Water>().size(), 1u);
        EXPECT_EQ(style.CurrentWater->Asset->slug, preset.Water);
        EXPECT_THAT(AmbientSoundsHeard(), testing::ElementsAre(preset.BackgroundSound));
    }

    // The reference tells an update from a replacement: at height 3 this same water has moved, and
    // at height 0 the reference becomes empty.
    const Ref<X_Water> water = style.CurrentWater;
    Scene::Settings.CustomWaterHeight = 3;
    style.RefreshWater();
    EXPECT_EQ(water->transform->Position().y, 3);
    Scene::Settings.CustomWaterHeight = 0;
    style.RefreshWater();
    app.Wait(0.1);
    EXPECT_FALSE(water);
}

TEST_F(WorldJourney, AGameThatNamesAnUnknownSkyWeatherAndWaterStillRuns) {
    PutPlayer();
    // A character's slug, so it names a real asset that is no sky and no water. The sky still ends
    // up set, while the water stays absent.
    game.customSkybox = "x_knight";
    game.customWeatherEffect = "x_weather_frogs";
    game.customWater = "x_knight";
    game.customWaterHeight = 1;
    Play();
    EXPECT_TRUE(X_Assets::StyleAsset->CurrentSkybox);
    EXPECT_FALSE(X_Assets::StyleAsset->CurrentWater);
}

TEST_F(WorldJourney, LavaBurns) {
    PutPlayer();
    game.customWater = "x_lava";
    game.customWaterHeight = 1;
    Play();
    app.Until([&] { return Player().IsDead(); }, 10);
}

TEST_F(WorldJourney, FarAssetsSleepInPlayAndReturnForBuilding) {
    PutPlayer({-220, 0, -220});
    // The rocks stand at opposite corners. The player starts 5 units from this one and about 620
    // from the other, and later moves to within 5 units of the far one, which swaps the two
    // states.
    const int near = Put("x_rock", {-215, 0, -220}).id;
    const int far = Put("x_rock", {220, 0, 220}).id;
    const auto isActive = [](int id) { return X_Assets::GetAssetById(id)->sceneObject->IsActiveSelf(); };
    Build();
    app.Wait(1);
    StartTestPlay();
    app.Wait(1);
    EXPECT_TRUE(isActive(near));
    EXPECT_FALSE(isActive(far));
    MovePlayerTo({215, 0, 220});
    app.Wait(1);
    EXPECT_FALSE(isActive(near));
    EXPECT_TRUE(isActive(far));
    StopTestPlay();
    // Checked without a wait, so leaving the test play has to wake sleeping assets immediately.
    EXPECT_TRUE(isActive(near));
}

TEST_F(WorldJourney, OverlappingSoundAreasShareAClipAndSilenceTheBackground) {
    game.customBackgroundSound = "Birds";
    PutPlayer({-30, 0, 0});
    for (const float x : {0.f, 12.f}) {
        Put("x_soundarea", {x, 0, 0}, {{"audioClipName", "Cave"}, {"isAmbientOverride", "True"}, {"volumeLevel", "1"}});
    }
    Play();
    app.Wait(1);
    // The areas are centred at 0 and 12. The stops are in the first alone, in both, in the second
    // alone and outside. At 6 a single "Cave" must be heard, not one for each area, and at 30 the
    // background returns.
    const std::pair<float, const char*> walk[] = {{-5, "Cave"}, {6, "Cave"}, {18, "Cave"}, {30, "Birds"}};
    for (const auto& [x, sound] : walk) {
        MovePlayerTo({x, 0, 0});
        EXPECT_THAT(AmbientSoundsHeard(), testing::ElementsAre(sound)) << x;
    }
}

TEST_F(WorldJourney, AttacksAlternateAndLastAsLongAsTheirClip) {
    constexpr int ThirdPerson = 1;
    // Set on the saved record, so it has to come before the game starts.
    PutPlayer().activeControlsIndex = ThirdPerson;
    Play();
    app.Wait(1);
    const Animator& animator = *Player().Anim->animator;
    std::vector<float> variants;
    for (int punch = 0; punch < 2; ++punch) {
        Player().Attack->StartAttack();
        app.Wait(0.15);
        EXPECT_EQ(animator.CurrentState().name, "Attack");
        EXPECT_TRUE(Player().Attack->IsAttacking());
        variants.push_back(animator.GetFloat("WeaponAttackVariant"));
        // The length comes from the state now playing, so the wait adapts to either variant's
        // clip, with 0.2 to spare.
        app.Wait(animator.CurrentState().length + 0.2);
        EXPECT_FALSE(Player().Attack->IsAttacking());
    }
    // Either variant may come first, but two punches must show both.
    EXPECT_THAT(variants, testing::UnorderedElementsAre(0, 1));
}

TEST_F(WorldJourney, ADroppedCompositeComesApartAndIsDeletedWhole) {
    Put("x_cratestack", {-20, 0, 0});
    Build();
    // Counted with one stack already standing, so the final comparison also shows that deleting
    // the second stack leaves the first alone.
    const int before = X_Assets::Assets.Count();
    const Ref<X_Asset> pile = X_Assets::AddAsset(nullptr, {}, "x_cratestack");
    // Starting and stopping a drag without moving is enough to count as a drop.
    pile->X_SelectAndDrag->StartDragging();
    pile->X_SelectAndDrag->StopDragging();
    app.Wait(0.2);
    EXPECT_EQ(X_Assets::Assets.Count(), before + 4);
    const Ref<X_Asset> barrel = pile->Composites->Composites.back()->Asset;
    EXPECT_EQ(barrel->slug, "x_barrel");
    EXPECT_FALSE(barrel->transform->IsChildOf(pile->transform));
    // Removes just one part, which must take the rest of its pile with it and bring the count back
    // to the start.
    X_Assets::RemoveAsset(barrel, false);
    app.Wait(0.2);
    EXPECT_EQ(X_Assets::Assets.Count(), before);
}

TEST_F(WorldJourney, TheStormStrikesNowAndThenInATestPlay) {
    PutPlayer();
    game.customWeatherEffect = "x_weather_rain2";
    Build();
    StartTestPlay();
    const auto striking = [](const char* source) {
        const Ref<X_WeatherEffect> weather = X_Assets::StyleAsset->weatherEffect;
        // No weather yet counts as not striking, so the wait simply goes on. The named source has
        // to exist once there is weather.
        return weather && weather->transform->FindDescendant(source)->GetComponent<LightningSource>()->IsStriking();
    };
    app.Until([&] { return striking("LightningNear"); }, 60);
    app.Until([&] { return striking("LightningFar"); }, 60);
}

TEST_F(WorldJourney, ThePhonesCameraBloomsFocusedOnThePlayerInEveryShapeOfScreen) {
    PutPlayer();
    Screen::SetWindowSize(1280, 720);
    Build();
    StartTestPlay();
    // Looked up afresh at each call, because the active camera changes between test play and
    // editor.
    const auto bloom = [] { return Cameras::ActiveCamera->GetComponent<IOSPostEffects>(); };
    ASSERT_TRUE(bloom());
    EXPECT_TRUE(bloom()->IsRunning());
    EXPECT_EQ(bloom()->focusTransform, Player().transform);
    // The buffer has the shape of the camera's part of the screen, whichever way the phone is held.
    const auto shapes = [&] {
        // Compares width to height ratios and not sizes, since the buffer's longer side is fixed
        // at 1024. If the camera fills a 1280 x 720 screen, both ratios are about 1.78, and about
        // 0.56 once it is turned.
        const Vector2 buffer = bloom()->cameraRenderTexture->Size();
        const Vector2 seen = Cameras::ActiveCamera->PixelRect().Size();
        return std::pair{buffer.x / buffer.y, seen.x / seen.y};
    };
    EXPECT_EQ(std::max(bloom()->cameraRenderTexture->Width(), bloom()->cameraRenderTexture->Height()), 1024);
    EXPECT_NEAR(shapes().first, shapes().second, 0.01f);
    Screen::SetWindowSize(720, 1280);
    app.Wait(0.2);
    EXPECT_NEAR(shapes().first, shapes().second, 0.01f) << "turned upright";
    StopTestPlay();
    EXPECT_TRUE(bloom()->IsRunning()) << "the editor's camera too";
}

TEST_F(WorldJourney, StudiosCameraHasNoBloom) {
    PutPlayer();
    Build(Edition::Studio);
    // The component has to be present in Studio too, as it is read directly; it is merely not
    // running, and the camera keeps a null target.
    EXPECT_FALSE(Cameras::ActiveCamera->GetComponent<IOSPostEffects>()->IsRunning());
    EXPECT_EQ(Cameras::ActiveCamera->target, nullptr);
}

}  // namespace
}  // namespace tavrik
