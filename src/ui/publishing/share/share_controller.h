#pragma once

#include <optional>

#include "backend/records/game_data.h"
#include "engine/scene/component.h"

namespace tavrik {

/// A draft on its way to being published.
struct DraftInfo {
    std::string Id;
    std::string Savegame;  ///< This and the next are paths.
    std::string Heightmap;
    bool IsMultiplayer = false;
    bool HasProgressionEnabled = false;
    std::string UpdateGameId;  ///< Empty for a new game.
    bool ContainsPremiumContent = false;
    bool ContainsCustomLogic = false;

    /// Their paths.
    Task<std::vector<std::string>> Screenshots() const;
};

/// Hands the open draft over to the publish screen. It is Gui::ShareController.
class ShareController : public Component {
public:
    static inline bool IsPublishing = false;  ///< From the share until the publish screen opens.
    static inline std::optional<DraftInfo> DraftToPublish;
    static inline std::optional<GameData> CurrentGameData;

    static bool IsShareSingleplayerAllowed() { return !IsPublishing; }
    static bool IsShareMultiplayerAllowed();
    void ShareSingleplayerGame();
    /// First asks whether players' progress is to be saved.
    void ShareMultiplayerGame();
    virtual void TriggerShare(bool isSingleplayer);
    /// Fills DraftToPublish and CurrentGameData from the open draft.
    static void PrepareDraft(bool isSingleplayer);
};

}  // namespace tavrik
