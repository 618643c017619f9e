/*
 * Copies an old savegame field by field into the current record, and turns the fixed custom fields
 * of each asset into a list of names and texts. Ids are kept as they are, so currentPlayerAsset
 * still refers to the same asset. The old record is only read.
 */
#include "savegames/old_save_game.h"

#include "engine/io/format.h"

namespace tavrik {

SaveGame SavegameConverter::ConvertToNewSaveGame(const OldSaveGame& old) {
    SaveGame savegame(old.id);
    savegame.name = old.name;
    savegame.screenshot = old.screenshot;
    savegame.inventoryAssets = old.inventoryAssets;
    savegame.assetBundleVersion = old.assetBundleVersion;
    savegame.editorCameraPosition = old.editorCameraPosition;
    savegame.editorCameraRotation = old.editorCameraRotation;
    savegame.cameraLocalPosition = old.cameraLocalPosition;
    savegame.currentPlayerAsset = old.currentPlayerAsset;
    savegame.currentStyleAsset = old.currentStyleAsset;
    savegame.originalAuthor = old.originalAuthor;
    savegame.editingAuthor = old.editingAuthor;
    savegame.isMultiplayer = old.isMultiplayer;
    savegame.playableAssetCount = old.playableAssetCount;
    for (const OldSaveGameSceneAsset& asset : old.assetsInScene) {
        savegame.assetsInScene.push_back(ConvertToNewSaveAsset(asset));
    }
    return savegame;
}

SaveGameSceneAsset SavegameConverter::ConvertToNewSaveAsset(const OldSaveGameSceneAsset& old) {
    SaveGameSceneAsset record;
    // Fills the base part in one go, in the order in which SaveGameAsset takes its values. Name,
    // assetName and slug are all strings, so swapping two of them would still compile.
    static_cast<SaveGameAsset&>(record) = {old.id, old.name, old.assetName, old.slug,
                                           GetCustomValuesFromOldSaveAsset(old)};
    record.position = old.position;
    record.rotation = old.rotation;
    record.scale = old.scale;
    record.targetScale = old.targetScale;
    record.createdScale = old.createdScale;
    record.isDead = old.isDead;
    record.isPlayable = old.isPlayable;
    record.activeControlsIndex = old.activeControlsIndex;
    record.activeSkinIndex = old.activeSkinIndex;
    record.dialogueData = old.dialogueData;
    record.savedEquipmentHolders = old.savedEquipmentHolders;
    // Children are converted by the same method, custom values included, down to assets that have
    // none.
    for (const OldSaveGameSceneAsset& child : old.savedCompositeChildren) {
        record.savedCompositeChildren.push_back(ConvertToNewSaveAsset(child));
    }
    return record;
}

std::vector<CustomValue> SavegameConverter::GetCustomValuesFromOldSaveAsset(const OldSaveGameSceneAsset& old) {
    std::vector<CustomValue> values;
    // Generic, because the fields are both ints and floats. A value of 0 is a real setting and is
    // kept; -1 adds nothing, and neither does anything below it.
    const auto add = [&](const char* name, auto value) {
        if (value > -1) {
            values.push_back({name, ToText(value)});
        }
    };
    // The names are stored in the converted savegame, so their spelling is data. Some differ from
    // the field: customHitpoints becomes "CustomMaxHitpoints", and customInterval keeps its small
    // first letter.
    add("CustomMovingDistance", old.customMovingDistance);
    add("CustomFraction", old.customFaction);
    add("CustomAdditionalLives", old.customAdditionalLives);
    add("CustomAiBehavior", old.customAiBehavior);
    add("CustomAttackPower", old.customAttackPower);
    add("CustomChargingDistance", old.customChargingDistance);
    add("CustomMaxHitpoints", old.customHitpoints);
    add("customInterval", old.customInterval);
    add("CustomJumpPower", old.customJumpPower);
    add("CustomMovementSpeed", old.customMovementSpeed);
    add("CustomShootingRange", old.customShootingDistance);
    add("customStartDelay", old.customStartDelay);
    add("CustomWeight", old.customWeight);
    return values;
}

}  // namespace tavrik
