#pragma once

#include <cstdint>
#include <map>

#include "backend/records/cutscene_data.h"
#include "backend/records/user_avatar.h"
#include "engine/math/color.h"
#include "savegames/records/save_game_asset.h"

namespace tavrik {

/// One entry of the editor's inventory bar.
struct SaveGameInventoryItem {
    std::string slug;
    std::string assetName;
    std::string title;
    bool isEngineOwned = false;
    CustomInfos customInfos;
    TAVRIK_RECORD(slug, assetName, title, isEngineOwned, customInfos)
};

struct TavrikAmbient {
    std::vector<Color> Colors;
    TAVRIK_RECORD(Colors)
};

/// The five stats of a loadout weapon that a creator may override.
enum class LoadOutWeaponStatsType : int32_t { Attack = 0, Force = 1, Range = 2, Rate = 3, Defence = 4 };

/// One weapon of a game's loadout. A stat of -1 is not overridden: the weapon keeps its own value.
struct LoadOutWeaponData {
    static constexpr float DefaultValue = -1;

    LoadOutWeaponData() = default;
    LoadOutWeaponData(int loadOutId, std::string slug) : loadOutId(loadOutId), slug(std::move(slug)) {}

    int loadOutId = 0;
    std::string slug;  ///< Of the held weapon, without "_pickup".
    float CustomAttackDamageMultiplier = DefaultValue;
    float CustomAttackForceMultiplier = DefaultValue;
    float CustomShootingRange = DefaultValue;
    float CustomShotsPerSecond = DefaultValue;
    float CustomDefenseBuffAmount = DefaultValue;  ///< Per cent.

    /// Throws std::out_of_range for a value that is no stats type.
    float GetStats(LoadOutWeaponStatsType type) const;
    /// Ignores a value that is no stats type.
    void SetStats(LoadOutWeaponStatsType type, float value);

    bool operator==(const LoadOutWeaponData&) const = default;

    TAVRIK_RECORD(loadOutId, slug, CustomAttackDamageMultiplier, CustomAttackForceMultiplier, CustomShootingRange,
                  CustomShotsPerSecond, CustomDefenseBuffAmount)
};

/// The weapons a game's players pick from, in the order the creator added them. Loadouts are on exactly while it
/// holds one; the first stands in for an id it does not hold.
struct LoadOutCreatorData {
    std::vector<LoadOutWeaponData> weapons;

    bool operator==(const LoadOutCreatorData&) const = default;

    void AddWeapon(const LoadOutWeaponData& weapon) { weapons.push_back(weapon); }
    /// Removes the first record with that weapon's id.
    void RemoveWeapon(const LoadOutWeaponData& weapon);
    /// Throws std::out_of_range for an id it does not hold.
    LoadOutWeaponData& GetWeaponDataByLoadOutId(int loadOutId);
    const LoadOutWeaponData& GetWeaponDataByLoadOutId(int loadOutId) const;
    bool HasLoadOutId(int loadOutId) const;
    void RemoveAllLoadOuts() { weapons.clear(); }
    /// The largest stored value of each stat, from 0; so -1 never counts.
    std::map<LoadOutWeaponStatsType, float> CalculateMaxStats() const;
    /// In list order.
    std::vector<int> LoadOutIds() const;

    TAVRIK_RECORD(weapons)
};

struct ThumbnailElement {
    std::string filename;
    std::string base64encoded;
    std::string fullPath;
    TAVRIK_RECORD(filename, base64encoded, fullPath)
};

enum class GameModes { Default, TeamDeathmatch };

/// The whole stored state of one game, as docs/savegames.md describes it. It holds only values, so a copy is complete
/// and may go to a worker. A key that a stored text lacks keeps the default given here.
struct SaveGame {
    static constexpr int CurrentFormatVersion = 1;
    /// For the world's numbers: the style's own value holds.
    static constexpr float NoOverride = -1;

    SaveGame() = default;
    explicit SaveGame(const std::string& id) : id(id), screenshot(id) {}

    std::string id;
    std::string name;
    std::string fileInfo;  ///< The file it was last stored to. Not stored.
    std::vector<SaveGameSceneAsset> assetsInScene;
    std::vector<GraphData> BehaviourGraphData;
    std::vector<tavrik::AuthoringGraphData> AuthoringGraphData;
    std::string screenshot;  ///< The cover's file name, without ".jpg".
    std::string heightmap;   ///< A file name.
    std::vector<SaveGameInventoryItem> inventoryAssets;
    std::vector<CutsceneData> cutscenes;
    int bundleVersionCode = 0;
    int assetBundleVersion = 0;
    Vector3 editorCameraPosition;
    int currentPlayerAsset = 0;  ///< An asset id; 0 for none.
    std::string currentStyleAsset;
    Quaternion editorCameraRotation;
    Vector3 cameraLocalPosition{0, 0, -12};
    std::string originalAuthor;
    std::string editingAuthor;
    bool isMultiplayer = false;
    int playableAssetCount = 1;
    float customTerrainHeight = NoOverride;
    float customWaterHeight = NoOverride;
    float customFogStart = NoOverride;
    float customGravity = NoOverride;
    float customLightIntensity = NoOverride;
    std::string customTopTexture;
    std::string customSideTexture;
    std::string customSkybox;
    std::string customWeatherEffect;
    std::string customWater;
    std::string customBackgroundSound;
    bool customIsAbyss = false;
    Color customLightColor = Color::Clear;
    TavrikAmbient customAmbient;
    int timestamp = 0;  ///< Of the last store, in seconds since 1970.
    bool playSavegameEnabled = true;
    bool hasPlayableAssetsProgression = false;
    int editCounts = 0;
    bool isBranchedGame = false;
    bool friendlyFireEnabled = false;
    GameModes gameMode = GameModes::Default;
    int teamDeathMatchEliminationCount = 10;
    bool containsPremiumContent = false;
    tavrik::LoadOutCreatorData LoadOutCreatorData;
    TAVRIK_RECORD(id, name, assetsInScene, BehaviourGraphData, AuthoringGraphData, screenshot, heightmap,
                  inventoryAssets, cutscenes, bundleVersionCode, assetBundleVersion, editorCameraPosition,
                  currentPlayerAsset, currentStyleAsset, editorCameraRotation, cameraLocalPosition, originalAuthor,
                  editingAuthor, isMultiplayer, playableAssetCount, customTerrainHeight, customWaterHeight,
                  customFogStart, customGravity, customLightIntensity, customTopTexture, customSideTexture,
                  customSkybox, customWeatherEffect, customWater, customBackgroundSound, customIsAbyss,
                  customLightColor, customAmbient, timestamp, playSavegameEnabled, hasPlayableAssetsProgression,
                  editCounts, isBranchedGame, friendlyFireEnabled, gameMode, teamDeathMatchEliminationCount,
                  containsPremiumContent, LoadOutCreatorData)

    void SetFileInfo(std::string path) { fileInfo = std::move(path); }
    /// The children of composites are not searched.
    bool ContainsAsset(int assetId) const;
    /// The text of a draft file.
    std::string ToText() const;
};

}  // namespace tavrik
