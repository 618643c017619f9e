#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/ref.h"
#include "engine/tasks/task.h"

namespace tavrik {

class X_Asset;
enum class PremiumAssetType;
struct ItemSyncData;
struct PlaySavegame;

/// Keeps the player's progress in a published game, in one file for each game. It does nothing in the editor, nor for a
/// game whose play saves are off.
class PlaySavegameController {
public:
    static inline std::shared_ptr<PlaySavegame> CurrentPlaySavegame;
    /// Many times what a large game's progress takes; a larger file is no play save of ours.
    static constexpr std::int64_t MaxFileBytes = 16 << 20;

    static std::string SavegamePath();
    static void Reset() { CurrentPlaySavegame = nullptr; }
    static bool HasSavegame() { return CurrentPlaySavegame != nullptr; }
    static bool HasPurchasedAssets() { return HasSavegame(); }

    /// Makes the current game's file the current play save. One that cannot be read is put aside, and counts as none.
    static Task<std::shared_ptr<PlaySavegame>> Load();
    /// Takes the state inside the call, and gives whether it reached the disk. Nobody needs to await it.
    static Task<bool> Save();
    /// Leaves only the player's asset and the purchases in the file.
    static void Overwrite();

    static void StartAutoSaving();
    static void EndAutoSaving() { autoSaveRoutine.Stop(); }
    static void OnEndGame();

    static void AddPurchasedItemToSaveGame(X_Asset* asset, PremiumAssetType type);
    static void RemovePurchasedItemFromSaveGame(int id);
    /// The bought weapons and consumables.
    static std::vector<ItemSyncData> LoadPurchasedItemDataList();
    static void ApplyPurchasedItemsCache(PlaySavegame& newSavegame);

    /// What the saved inventories hold.
    static std::vector<std::string> DefineRequiredBundleSlugs();
    static Ref<X_Asset> GetSavedAssetInMultiplayer();

private:
    static inline TaskHandle autoSaveRoutine;
};

}  // namespace tavrik
