#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/ref.h"
#include "savegames/undo/undo_command.h"

namespace tavrik {

class X_Asset;
struct SaveGame;
struct SaveGameSceneAsset;

/// A step that takes a newly placed asset out again.
void AddPlacementUndo(const X_Asset& asset);
/// What an undo has put back: one alone, and several as a group.
void SelectRestoredAssets(std::vector<Ref<X_Asset>> assets);

/// What it takes to bring a deleted asset back as it was.
class UndoRemoveAssetCachedData {
public:
    /// Deletes the asset, or the composite that it is part of; it will come back at that position. Nothing when it is
    /// not in the scene, or may not be deleted now.
    static std::optional<UndoRemoveAssetCachedData> Remove(X_Asset& asset, Vector3 position);
    /// Deletes one asset as an undo step.
    static void Delete(X_Asset& asset);
    /// Counts the edit and, unless the list is empty, adds one step that brings them all back and selects them.
    static void RecordUndo(std::vector<UndoRemoveAssetCachedData> removed);

    /// Empty when its template is no longer loaded.
    Ref<X_Asset> Restore() const;

    std::string Name;
    std::string Slug;
    int Id = 0;

private:
    explicit UndoRemoveAssetCachedData(X_Asset& asset);

    std::shared_ptr<const SaveGameSceneAsset> record;
    std::shared_ptr<const SaveGame> graphs;  ///< Its behaviour graphs, as the savegame would hold them.
    std::vector<UndoRemoveAssetCachedData> stacked;
    bool wasPlayer = false;
};

}  // namespace tavrik
