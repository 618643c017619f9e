/*
 * Holds the chosen look and rules of a game in the static Settings and pushes them into the
 * environment, the sun, the physics and the ground. Where the applying call takes no argument, as
 * for water, skybox or ground, the value has to be stored first. Stylize replays Settings through
 * the setters, while SetStyling feeds them a preset. OnWake must come before the light setters,
 * which reach the sun through instance without a check.
 */
#include "game/play/scene.h"

#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_transform.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "controls/cameras/cameras.h"
#include "controls/cameras/kill_cam_controller.h"
#include "core/config/scene_name.h"
#include "core/facades/tavrik_game_settings.h"
#include "core/facades/tavrik_screens.h"
#include "core/facades/tavrik_selection.h"
#include "core/sound/sound_manager.h"
#include "core/types/gui_state.h"
#include "engine/physics/physics.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/scene/loaded_scene.h"
#include "engine/templates/fields.h"
#include "game/loadouts/load_out_manager_creator.h"
#include "game/loadouts/load_out_manager_player.h"
#include "game/play/cutscene_manager.h"
#include "game/play/game_manager.h"
#include "game/scenes/scene_settings.h"
#include "world/ground/ground.h"
#include "world/ground/ground_draw.h"
#include "world/style/tavrik_skybox.h"
#include "world/style/x_style.h"

namespace tavrik {
namespace {

// Reads and writes Scene::Settings directly and holds nothing itself, so making a new one for each
// scene that wakes loses no state.
class TavrikAppGameSettings : public TavrikGameSettings::IImplementation {
public:
    bool IsFriendlyFireEnabled() override { return Scene::Settings.FriendlyFireEnabled; }
    void SetFriendlyFireEnabled(bool enabled) override { Scene::Settings.FriendlyFireEnabled = enabled; }
    // There is no separate flag for this: one weapon in the creator's data turns load-outs on, and
    // an empty list turns them off.
    bool IsLoadOutEnabled() override { return !Scene::Settings.LoadOutCreatorData.weapons.empty(); }
    float RenderingFogStart() override { return Scene::Settings.FogStart; }
    void SetRenderingFogStart(float distance) override { Scene::Settings.FogStart = distance; }
    float RenderingFogEnd() override { return Scene::Settings.FogEnd; }
    // Lasts until the next RefreshFog, which works out the end anew from the start.
    void SetRenderingFogEnd(float distance) override { Scene::Settings.FogEnd = distance; }
    float RenderingAdjustedFogStart() override { return Scene::Settings.Fog(); }
    bool IsGameScene(const LoadedScene& scene) override { return scene.Name() == SceneName::TavrikMobile(); }
};

// Fog and camera background both take this colour, so distant things fade into the same shade. It
// is white when there is no style or no skybox yet.
Color HorizonColor(const X_Style* style) {
    return style && style->CurrentSkybox ? style->CurrentSkybox->MainColor : Color::White;
}

}  // namespace

TAVRIK_REGISTER(Scene);

SceneSettings Scene::Settings;

void Scene::Describe(Fields<Scene>& fields) {
    fields.Required("cutsceneManager", &Scene::cutsceneManager);
    fields.Required("walls", &Scene::walls);
    fields.Required("sun", &Scene::sun);
}

void Scene::OnWake() {
    instance = this;
    AssetStuff = transform->Find("AssetStuff");
    TavrikGameSettings::Initialize(std::make_unique<TavrikAppGameSettings>());
    multiSelectManager = TavrikSelection::StartMultiSelect();
    gameCoverCreatorManager = TavrikScreens::GameCoverCreatorOf(*sceneObject);
    loadOutManagerCreator = GetComponent<tavrik::LoadOutManagerCreator>();
    loadOutManagerPlayer = GetComponent<tavrik::LoadOutManagerPlayer>();
}

Ref<CutsceneManager> Scene::CutsceneManager() {
    return instance ? instance->cutsceneManager : nullptr;
}

Ref<GameCoverCreatorManager> Scene::GameCoverCreatorManager() {
    return instance ? instance->gameCoverCreatorManager : nullptr;
}

Ref<KillCamController> Scene::KillCamController() {
    return tavrik::KillCamController::instance;
}

Ref<LoadOutManagerCreator> Scene::LoadOutManagerCreator() {
    return instance ? instance->loadOutManagerCreator : nullptr;
}

Ref<LoadOutManagerPlayer> Scene::LoadOutManagerPlayer() {
    return instance ? instance->loadOutManagerPlayer : nullptr;
}

Ref<MultiSelectManager> Scene::MultiSelectManager() {
    return instance ? instance->multiSelectManager : nullptr;
}

void Scene::SetLightColor(Color color) {
    Settings.CustomLightColor = color;
    instance->sun->color = color;
}

void Scene::SetLightIntensity(float intensity) {
    Settings.CustomLightIntensity = intensity;
    instance->sun->intensity = intensity;
}

void Scene::SetAmbient(const TavrikAmbient& ambient) {
    // With any other count nothing is stored or applied, so the indexing below stays in range and
    // the old ambient holds.
    if (ambient.Colors.size() != 3) {
        return;
    }
    Environment& environment = Environment::Current();
    environment.ambientSky = ambient.Colors[0];
    environment.ambientEquator = ambient.Colors[1];
    environment.ambientGround = ambient.Colors[2];
    Settings.CustomAmbient = ambient;
}

void Scene::SetGravity(float factor) {
    Settings.CustomGravity = factor;
    // Up is positive, so a factor of 1 gives -15.81 on the vertical axis, 0.5 gives -7.905, and a
    // negative factor pulls upwards.
    Physics::SetGravity({0, -GravityValue * factor, 0});
}

void Scene::SetAbyss(bool abyss) {
    // Taken before the store, since afterwards it could no longer show a change. Passing the value
    // already in force leaves the ground as it is.
    const bool wasAbyss = Settings.IsAbyss();
    Settings.CustomIsAbyss = abyss;
    if (abyss != wasAbyss) {
        Ground::StylizeGround();
    }
}

void Scene::SetBackgroundSound(const std::string& sound) {
    Settings.CustomBackgroundSound = sound;
    if (const Ref<SoundManager> sounds = SoundManager::Instance()) {
        sounds->SetBackgroundSound(sound);
    }
}

void Scene::SetGroundTexture(const std::string& texName, bool isMainTexture) {
    (isMainTexture ? Settings.CustomTopTexture : Settings.CustomSideTexture) = texName;
    const auto texture = TavrikAssetBundles::GetLoadedTextureBySlug(texName);
    isMainTexture ? Ground::SetMainTexture(texture) : Ground::SetSecondaryTexture(texture);
}

std::vector<Ref<X_Asset>> Scene::SetTerrainHeight(float newHeight) {
    const float oldHeight = Settings.TerrainHeight();
    Settings.CustomTerrainHeight = newHeight;
    if (newHeight != oldHeight) {
        Ground::Draw->GenerateGroundMesh();
    }
    std::vector<Ref<X_Asset>> lifted;
    // Only rising ground can bury an asset: going from 2 to 3 rebuilds the mesh and checks the
    // assets, while going from 3 to 2 rebuilds it and gives an empty list.
    if (newHeight > oldHeight) {
        for (const Ref<X_Asset>& asset : X_Assets::Assets.Values()) {
            if (asset && asset->Transform && asset->Transform->AdjustYPosToGround()) {
                lifted.push_back(asset);
            }
        }
    }
    return lifted;
}

void Scene::SetWater(const std::string& water) {
    Settings.CustomWater = water;
    X_Assets::StyleAsset->RefreshWater();
}

void Scene::SetSkybox(const std::string& skybox) {
    Settings.CustomSkybox = skybox;
    X_Assets::StyleAsset->SetupSkybox();
    // The fog takes its colour from the style's current skybox, so this must follow SetupSkybox,
    // or the fog would keep the former horizon.
    RefreshFog();
}

void Scene::SetWeather(const std::string& weather) {
    Settings.CustomWeatherEffect = weather;
    X_Assets::StyleAsset->SetupWeather();
}

void Scene::SetSaveGameMode(bool enabled) {
    Settings.PlaySavegameEnabled = enabled;
}

void Scene::RefreshFog() {
    const float start = Settings.Fog();
    // A start of 50 gives 50 + 5 + 20 = 75, and a start of 0 gives 5, so the end lies beyond the
    // start for any start not below zero.
    Settings.FogEnd = start + 5 + start / 2.5f;
    Environment& environment = Environment::Current();
    environment.fogStart = start;
    environment.fogEnd = Settings.FogEnd;
    environment.fogColor = HorizonColor(X_Assets::StyleAsset);
}

void Scene::Stylize(X_Style* style) {
    SetLightColor(Settings.LightColor());
    RefreshFog();
    // RefreshFog coloured the fog from X_Assets::StyleAsset, which need not be the style given
    // here.
    Environment::Current().fogColor = HorizonColor(style);
    Cameras::SetBackgroundColor(HorizonColor(style));
    // Needed on its own, as SetAbyss below is given the value already in force and so does not
    // restyle the ground.
    Ground::StylizeGround();
    SetAmbient(Settings.Ambient());
    SetLightIntensity(Settings.LightIntensity());
    SetGravity(Settings.Gravity());
    SetAbyss(Settings.IsAbyss());
    SetBackgroundSound(Settings.BackgroundSound());
}

// Takes back only the two horizon colours. Settings, light, gravity and sound stay as they were.
void Scene::Destylize() {
    Cameras::SetBackgroundColor(Color::White);
    Environment::Current().fogColor = Color::White;
}

void Scene::SetStyling(const Styling& styling) {
    CurrentStyling = std::make_shared<const Styling>(styling);
    SetAmbient(styling.Ambient);
    SetBackgroundSound(styling.BackgroundSound);
    SetGravity(styling.Gravity);
    SetAbyss(styling.IsAbyss);
    // The first texture is for the top and the second for the side. With fewer than two, neither
    // is changed.
    if (!styling.IsAbyss && styling.GroundTextures.size() >= 2) {
        SetGroundTexture(styling.GroundTextures[0], true);
        SetGroundTexture(styling.GroundTextures[1], false);
    }
    SetLightColor(styling.LightColor);
    SetLightIntensity(styling.LightIntensity);
    SetSkybox(styling.Skybox);
    SetWeather(styling.WeatherEffect);
    SetWater(styling.Water);
}

void Scene::OnStateChange() {
    if (instance) {
        for (Renderer* border : instance->walls->GetComponentsInChildren<Renderer>(Include::Inactive)) {
            border->SetEnabled(GuiPhase::State == GuiState::Editor);
        }
    }
}

void Scene::OnSubStateChange() {
    if (Ground::instance) {
        // The ground is hidden only while a game runs over an abyss, so in the editor it can still
        // be seen.
        Ground::instance->sceneObject->SetActive(!(GameManager::IsRunning() && Settings.IsAbyss()));
    }
}

void Scene::RemoveStuff() {
    if (AssetStuff) {
        for (Transform* child : AssetStuff->Children()) {
            Destroy(child->sceneObject);
        }
    }
}

}  // namespace tavrik
