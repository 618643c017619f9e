/*
 * Brings the stored progress of a play session up to newer content by matching its assets to the
 * savegame's by id. Assets that are gone are dropped, the others move to where the savegame has
 * them, and the savepoint is refreshed last. The map holds pointers into the savegame, used only
 * during the call.
 */
#include "savegames/play/play_savegame_migration.h"

#include <algorithm>
#include <unordered_map>

#include "savegames/records/play_savegame.h"
#include "savegames/records/save_game.h"

namespace tavrik {
namespace {

using RecordsById = std::unordered_map<int, const SaveGameSceneAsset*>;

void PutAt(PlaySavegameAsset& asset, const SaveGameSceneAsset& record) {
    asset.Pos = record.position;
    asset.Rot = record.rotation;
    asset.Scale = record.scale;
}

void MigrateAssets(PlaySavegame& playSavegame, const RecordsById& records) {
    const auto isGone = [&](std::optional<int> id) { return id && !records.contains(*id); };
    // A clone also goes when the asset it was cloned from is gone. A value that is absent counts
    // as not gone.
    std::erase_if(playSavegame.SavegameAssets, [&](const PlaySavegameAsset& asset) {
        return isGone(asset.Id) || isGone(asset.LoadInt("ClonedFromId"));
    });
    for (PlaySavegameAsset& asset : playSavegame.SavegameAssets) {
        // The lookup cannot fail, since assets without a record were removed above.
        PutAt(asset, *records.at(asset.Id));
        if (isGone(asset.LoadInt("MountedOnId"))) {
            asset.RemoveValue("MountedOnId");
        }
    }
}

void MigrateCurrentSavepoint(PlaySavegame& playSavegame, const RecordsById& records) {
    const auto found = records.find(playSavegame.SavePoint.SavepointId);
    if (found == records.end()) {
        playSavegame.SavePoint = {};
        return;
    }
    const SaveGameSceneAsset& savepoint = *found->second;
    playSavegame.SavePoint = {savepoint.id, savepoint.position, savepoint.rotation, savepoint.scale};
    const auto player =
        std::ranges::find(playSavegame.SavegameAssets, playSavegame.CurrentPlayerAsset, &PlaySavegameAsset::Id);
    // Overrides the place that MigrateAssets gave the player, so it has to run after that.
    if (player != playSavegame.SavegameAssets.end()) {
        PutAt(*player, savepoint);
    }
}

}  // namespace

void PlaySavegameMigration::Migrate(int contentVersion, PlaySavegame& playSavegame, const SaveGame& savegame) {
    // Progress at 3 with content at 5 is migrated and ends at 5; a second call then returns here.
    if (playSavegame.GameVersion >= contentVersion) {
        return;
    }
    RecordsById records;
    for (const SaveGameSceneAsset& record : savegame.assetsInScene) {
        // If an id occurs twice, the first record is kept.
        records.try_emplace(record.id, &record);
    }
    playSavegame.CurrentPlayerAsset = savegame.currentPlayerAsset;
    MigrateAssets(playSavegame, records);
    MigrateCurrentSavepoint(playSavegame, records);
    playSavegame.GameVersion = contentVersion;
}

}  // namespace tavrik
