#pragma once

#include <optional>

#include "backend/records/item_data.h"
#include "engine/io/format.h"
#include "savegames/records/save_game_asset.h"
#include "savegames/records/savepoint_data.h"

// A player's progress in a published game, as docs/savegames.md describes it.
namespace tavrik {

/// A player's loadout: a creator's loadout id for each slot, the primary first.
struct LoadOutPlayerData {
    LoadOutPlayerData() = default;
    /// Slot i takes allowed id i while there is one, and the first otherwise. The allowed ids must not be empty.
    LoadOutPlayerData(int slotCount, const std::vector<int>& allowedIds);

    std::vector<int> LoadOutIds;  ///< One for each slot.

    bool IsEmpty() const { return LoadOutIds.empty(); }
    TAVRIK_RECORD(LoadOutIds)
};

/// A number of -1 leaves the game's own value.
struct PlaySavegameSceneSettings {
    float Fog = -1;
    float Gravity = -1;
    float WaterHeight = -1;
    float LightIntensity = -1;
    std::string WeatherSlug;
    TAVRIK_RECORD(Fog, Gravity, WaterHeight, LightIntensity, WeatherSlug)
};

/// Where one behaviour graph had got to.
struct GraphStatePlaySave {
    GraphGuid Guid;
    std::vector<VariableToSceneObjectReference> SceneObjectVariableReferences;
    std::string BlackboardData;
    std::string Graph;
    TAVRIK_RECORD(Guid, SceneObjectVariableReferences, BlackboardData, Graph)
};

/// A number of -1 is not customised.
struct PlaySavegameWeapon {
    std::string Slug;
    float CustomAttackDamageMultiplier = -1;
    float CustomAttackForceMultiplier = -1;
    float CustomShootingRange = -1;
    float CustomShotsPerSecond = -1;
    float CustomBuffAmount = -1;
    TAVRIK_RECORD(Slug, CustomAttackDamageMultiplier, CustomAttackForceMultiplier, CustomShootingRange,
                  CustomShotsPerSecond, CustomBuffAmount)
};

/// The state of one asset. The asset and its components fill it.
struct PlaySavegameAsset {
    int Id = 0;
    std::string Slug;
    Vector3 Pos;
    Quaternion Rot{0, 0, 0, 0};
    Vector3 Scale;
    GraphGuid ParentGuid;
    std::vector<GraphStatePlaySave> GraphPlaySaves;
    std::vector<CustomValue> Values;
    std::vector<PlaySavegameWeapon> Weapons;
    std::vector<ItemData> Inventory;
    TAVRIK_RECORD(Id, Slug, Pos, Rot, Scale, ParentGuid, GraphPlaySaves, Values, Weapons, Inventory)

    void SaveText(std::string_view name, std::string text);
    /// A flag, number, text or enumeration.
    template <class T>
    void SaveValue(std::string_view name, const T& value) {
        SaveText(name, ToText(value));
    }
    /// Without a value, the record stays as it is.
    template <class T>
    void SaveValue(std::string_view name, const std::optional<T>& value) {
        if (value) {
            SaveValue(name, *value);
        }
    }
    void RemoveValue(std::string_view name);

    /// Null when there is no such entry.
    const CustomValue* GetCustomValue(std::string_view name) const;
    bool HasValue(std::string_view name) const { return GetCustomValue(name) != nullptr; }
    // These give nothing for an entry that is missing or does not parse.
    std::optional<int> LoadInt(std::string_view name) const;
    std::optional<float> LoadFloat(std::string_view name) const;
    std::optional<bool> LoadBool(std::string_view name) const;
};

struct PlaySavegame {
    static constexpr float NoTimer = -1;

    int GameVersion = 1;  ///< The game's content version that it fits.
    int CurrentPlayerAsset = 0;
    float Score = 0;
    bool UseAvatar = false;
    float Timer = NoTimer;
    SavepointData SavePoint;
    std::vector<PlaySavegameAsset> SavegameAssets;
    std::vector<SaveGamePurchasedAsset> PurchasedAssets;
    tavrik::LoadOutPlayerData LoadOutPlayerData;
    PlaySavegameSceneSettings SceneSettings;
    TAVRIK_RECORD(GameVersion, CurrentPlayerAsset, Score, UseAvatar, Timer, SavePoint, SavegameAssets, PurchasedAssets,
                  LoadOutPlayerData, SceneSettings)
};

}  // namespace tavrik
