#pragma once

#include <optional>
#include <string>

#include "savegames/records/save_game.h"

namespace tavrik {

/// The look and the rules of the game in the scene; `Scene::Settings` is the one in force. Each look is the creator's
/// own where there is one, else the style's.
class SceneSettings {
public:
    static constexpr float DefaultTerrainHeight = 12;

    float FogStart = 50;
    float FogEnd = 75;

    std::optional<float> CustomTerrainHeight;
    std::optional<float> CustomWaterHeight;
    std::optional<float> CustomFogStart;
    std::optional<float> CustomGravity;  ///< A factor.
    std::optional<float> CustomLightIntensity;
    std::string CustomTopTexture;  ///< An empty slug is none.
    std::string CustomSideTexture;
    std::string CustomWeatherEffect;
    std::string CustomSkybox;
    std::string CustomWater;
    std::optional<Color> CustomLightColor;
    std::optional<TavrikAmbient> CustomAmbient;
    std::optional<bool> CustomIsAbyss;
    std::string CustomBackgroundSound;

    bool PlaySavegameEnabled = false;
    bool FriendlyFireEnabled = false;
    GameModes GameMode = GameModes::Default;
    int TeamDeathMatchEliminationCount = 0;
    bool NPCDropLootSupported = false;
    tavrik::LoadOutCreatorData LoadOutCreatorData;

    float TerrainHeight() const { return CustomTerrainHeight.value_or(DefaultTerrainHeight); }
    float Fog() const { return CustomFogStart.value_or(FogStart); }
    float WaterHeight() const;
    float LightIntensity() const;
    float Gravity() const;
    std::string TopTexture() const;
    std::string SideTexture() const;
    std::string WeatherEffect() const;
    std::string Skybox() const;
    std::string Water() const;
    Color LightColor() const;
    TavrikAmbient Ambient() const;
    bool IsAbyss() const;
    std::string BackgroundSound() const;

    /// Takes what the app that wrote the savegame could store.
    void ReadFrom(const SaveGame& saveGame, bool isEditorMode);
    void WriteTo(SaveGame& saveGame) const;
};

}  // namespace tavrik
