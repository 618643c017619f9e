/*
 * Holds the old layout as plain records and declares the one-way conversion to the current one.
 * Converting a game converts each asset in its scene, which in turn converts its custom values and
 * its children.
 */
#pragma once

#include "savegames/records/save_game.h"

// The savegames of early versions, which kept an asset's customised properties in fixed fields.
namespace tavrik {

/// A custom field of -1 is not customised.
struct OldSaveGameSceneAsset {
    int id = 0;
    std::string name, assetName, slug;
    Vector3 position;
    // All zeros is not the identity rotation, whose w is 1. The conversion passes the value on
    // unchanged.
    Quaternion rotation{0, 0, 0, 0};
    Vector3 scale, targetScale, createdScale;
    bool isDead = false, isPlayable = false;
    int activeControlsIndex = 0, activeSkinIndex = 0;
    std::vector<SaveGameEquipmentHolder> savedEquipmentHolders;
    // A vector may be declared with the type that is still being defined, which lets assets nest
    // to any depth.
    std::vector<OldSaveGameSceneAsset> savedCompositeChildren;
    DialogueData dialogueData;
    // The defaults of -1 are what the conversion tests for. With a default of 0, an untouched
    // property would come out as customised to 0.
    int customHitpoints = -1, customAdditionalLives = -1, customFaction = -1, customMovingDistance = -1;
    int customAiBehavior = -1;
    float customMovementSpeed = -1, customAttackPower = -1, customChargingDistance = -1, customShootingDistance = -1;
    float customJumpPower = -1, customWeight = -1, customInterval = -1, customStartDelay = -1;
    TAVRIK_RECORD(id, name, assetName, slug, position, rotation, scale, targetScale, createdScale, isDead, isPlayable,
                  activeControlsIndex, activeSkinIndex, savedEquipmentHolders, savedCompositeChildren, dialogueData,
                  customHitpoints, customAdditionalLives, customFaction, customMovingDistance, customAiBehavior,
                  customMovementSpeed, customAttackPower, customChargingDistance, customShootingDistance,
                  customJumpPower, customWeight, customInterval, customStartDelay)
};

struct OldSaveGame {
    std::string id, name;
    std::vector<OldSaveGameSceneAsset> assetsInScene;
    std::string screenshot;
    std::vector<SaveGameInventoryItem> inventoryAssets;
    int assetBundleVersion = 0;
    Vector3 editorCameraPosition;
    int currentPlayerAsset = 0;
    std::string currentStyleAsset;
    Quaternion editorCameraRotation;
    Vector3 cameraLocalPosition{0, 0, -12};
    std::string originalAuthor, editingAuthor;
    bool isMultiplayer = false;
    int playableAssetCount = 1;
    TAVRIK_RECORD(id, name, assetsInScene, screenshot, inventoryAssets, assetBundleVersion, editorCameraPosition,
                  currentPlayerAsset, currentStyleAsset, editorCameraRotation, cameraLocalPosition, originalAuthor,
                  editingAuthor, isMultiplayer, playableAssetCount)
};

namespace SavegameConverter {

SaveGame ConvertToNewSaveGame(const OldSaveGame& old);
// Takes the composite children along, so one call converts a whole tree.
SaveGameSceneAsset ConvertToNewSaveAsset(const OldSaveGameSceneAsset& old);
// Gives an empty list when no field is above -1. The fields of the children are not included: each
// child gets its own list.
std::vector<CustomValue> GetCustomValuesFromOldSaveAsset(const OldSaveGameSceneAsset& old);

}  // namespace SavegameConverter

}  // namespace tavrik
