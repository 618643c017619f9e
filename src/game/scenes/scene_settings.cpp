/*
 * Each look resolves to the creator's override if there is one, else to the style loaded at the
 * moment of the call, so a change of style shows at the next read. `ReadFrom` fills the overrides
 * from a savegame, and `WriteTo` puts them back, turning a missing override into a marker value.
 * The two must agree on every marker, or an override is lost or invented on the next load.
 */
#include "game/scenes/scene_settings.h"

#include "assets/model/x_assets.h"
#include "game/play/game_manager.h"
#include "world/style/x_style.h"

namespace tavrik {
namespace {

// The bundle versions from which savegames hold each override.
constexpr int WaterHeightVersion = 181;
constexpr int TerrainFogAndGravityVersion = 221;
constexpr int LightAndAbyssVersion = 229;

// Without a style the default-constructed `none` answers. It is static because a reference is
// returned, which must outlive the call.
const Styling& StyleInForce() {
    static const Styling none;
    return X_Assets::StyleAsset ? X_Assets::StyleAsset->Styling : none;
}

// An empty slug means no override, so a creator cannot choose "nothing" over a style that has
// something. Returning by value matters, as callers pass temporaries.
std::string OwnSlugOr(const std::string& own, const std::string& ofStyle) {
    return own.empty() ? ofStyle : own;
}

// Index 0 is the top and 1 the side. A style with a single texture gives an empty side slug
// instead of a read past the end.
std::string GroundTextureOfStyle(std::size_t index) {
    const auto& textures = StyleInForce().GroundTextures;
    return index < textures.size() ? textures[index] : "";
}

}  // namespace

// Only a missing override falls through to the style: a custom height of 0 is kept.
float SceneSettings::WaterHeight() const {
    return CustomWaterHeight.value_or(StyleInForce().WaterHeight);
}

float SceneSettings::LightIntensity() const {
    return CustomLightIntensity.value_or(StyleInForce().LightIntensity);
}

float SceneSettings::Gravity() const {
    return CustomGravity.value_or(StyleInForce().Gravity);
}

std::string SceneSettings::TopTexture() const {
    return OwnSlugOr(CustomTopTexture, GroundTextureOfStyle(0));
}

std::string SceneSettings::SideTexture() const {
    return OwnSlugOr(CustomSideTexture, GroundTextureOfStyle(1));
}

std::string SceneSettings::WeatherEffect() const {
    return OwnSlugOr(CustomWeatherEffect, StyleInForce().WeatherEffect);
}

std::string SceneSettings::Skybox() const {
    return OwnSlugOr(CustomSkybox, StyleInForce().Skybox);
}

std::string SceneSettings::Water() const {
    return OwnSlugOr(CustomWater, StyleInForce().Water);
}

Color SceneSettings::LightColor() const {
    return CustomLightColor.value_or(StyleInForce().LightColor);
}

TavrikAmbient SceneSettings::Ambient() const {
    return CustomAmbient.value_or(StyleInForce().Ambient);
}

bool SceneSettings::IsAbyss() const {
    return CustomIsAbyss.value_or(StyleInForce().IsAbyss);
}

std::string SceneSettings::BackgroundSound() const {
    return OwnSlugOr(CustomBackgroundSound, StyleInForce().BackgroundSound);
}

void SceneSettings::ReadFrom(const SaveGame& saveGame, bool isEditorMode) {
    // A savegame of version 200 keeps its water height (181) but not its gravity (221), whatever
    // that field holds. An empty result also clears the override left by a savegame read earlier.
    const auto since = [&]<class T>(int version, bool isSet, const T& value) {
        return isSet && saveGame.assetBundleVersion >= version ? std::optional(value) : std::nullopt;
    };
    const auto number = [&](int version, float value) { return since(version, value != SaveGame::NoOverride, value); };
    CustomTerrainHeight = number(TerrainFogAndGravityVersion, saveGame.customTerrainHeight);
    CustomWaterHeight = number(WaterHeightVersion, saveGame.customWaterHeight);
    CustomFogStart = number(TerrainFogAndGravityVersion, saveGame.customFogStart);
    CustomGravity = number(TerrainFogAndGravityVersion, saveGame.customGravity);
    CustomLightIntensity = number(LightAndAbyssVersion, saveGame.customLightIntensity);
    CustomLightColor =
        since(LightAndAbyssVersion, saveGame.customLightColor != Color::Clear, saveGame.customLightColor);
    CustomAmbient = since(LightAndAbyssVersion, !saveGame.customAmbient.Colors.empty(), saveGame.customAmbient);
    // A stored false reads as no override, so the result is either true or left to the style.
    CustomIsAbyss = since(LightAndAbyssVersion, saveGame.customIsAbyss, true);
    // Slugs need no version check, because an empty one already means none.
    CustomTopTexture = saveGame.customTopTexture;
    CustomSideTexture = saveGame.customSideTexture;
    CustomWeatherEffect = saveGame.customWeatherEffect;
    CustomSkybox = saveGame.customSkybox;
    CustomBackgroundSound = saveGame.customBackgroundSound;
    CustomWater = saveGame.customWater;

    const int build = saveGame.bundleVersionCode;
    // Builds before the switch count as having friendly fire on. Build 0 is excluded here, so for
    // it the stored flag alone decides.
    FriendlyFireEnabled = saveGame.friendlyFireEnabled || (build != 0 && build < GameManager::FriendlyFireVersion);
    // For an older build with the flag off, one playable asset is enough to enable this, while
    // three enable it only in editor mode.
    PlaySavegameEnabled = saveGame.playSavegameEnabled || (build < GameManager::PersistentMultiPlayerVersion &&
                                                           (saveGame.playableAssetCount == 1 || isEditorMode));
    NPCDropLootSupported = build >= GameManager::NPCDropVersion || isEditorMode;
    GameMode = saveGame.gameMode;
    TeamDeathMatchEliminationCount = saveGame.teamDeathMatchEliminationCount;
    LoadOutCreatorData = saveGame.LoadOutCreatorData;
}

// Leaves both version numbers to the caller, though `ReadFrom` drops overrides by them.
// `NPCDropLootSupported` is not stored, being derived from the build on reading.
void SceneSettings::WriteTo(SaveGame& saveGame) const {
    saveGame.customTerrainHeight = CustomTerrainHeight.value_or(SaveGame::NoOverride);
    saveGame.customWaterHeight = CustomWaterHeight.value_or(SaveGame::NoOverride);
    saveGame.customFogStart = CustomFogStart.value_or(SaveGame::NoOverride);
    saveGame.customGravity = CustomGravity.value_or(SaveGame::NoOverride);
    saveGame.customLightIntensity = CustomLightIntensity.value_or(SaveGame::NoOverride);
    saveGame.customLightColor = CustomLightColor.value_or(Color::Clear);
    saveGame.customAmbient = CustomAmbient.value_or(TavrikAmbient());
    saveGame.customIsAbyss = CustomIsAbyss.value_or(false);
    saveGame.customTopTexture = CustomTopTexture;
    saveGame.customSideTexture = CustomSideTexture;
    saveGame.customWeatherEffect = CustomWeatherEffect;
    saveGame.customSkybox = CustomSkybox;
    saveGame.customBackgroundSound = CustomBackgroundSound;
    saveGame.customWater = CustomWater;
    saveGame.playSavegameEnabled = PlaySavegameEnabled;
    saveGame.friendlyFireEnabled = FriendlyFireEnabled;
    saveGame.gameMode = GameMode;
    saveGame.teamDeathMatchEliminationCount = TeamDeathMatchEliminationCount;
    saveGame.LoadOutCreatorData = LoadOutCreatorData;
}

}  // namespace tavrik
