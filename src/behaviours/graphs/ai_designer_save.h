#pragma once

#include <map>
#include <memory>

#include "engine/graphs/graph_module.h"

namespace tavrik {

class X_Asset;
struct SaveGame;
struct SaveGameSceneAsset;

/// Puts an asset's behaviour graphs into its savegame records, and builds them again from there.
class AiDesignerSave {
public:
    /// The authoring graphs built by restores, by GUID; modules of several assets share one.
    static inline std::map<Guid, std::shared_ptr<AuthoringGraph>> CurrentBehaviourGraphs;

    static void SaveGraph(SaveGameSceneAsset& record, SaveGame& savegame, X_Asset& asset);
    static void RestoreGraph(const SaveGameSceneAsset& record, const std::shared_ptr<const SaveGame>& savegame,
                             X_Asset& asset);
    static void ClearSerializedBehaviourState();
};

}  // namespace tavrik
