#pragma once

#include <optional>

#include "assets/model/asset_roles.h"
#include "backend/records/game_data.h"
#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class PublishLoginPanel;
class PublishSettingsPanel;
class PublishSubmitPanel;

/// Leads from a draft that has left the editor to a published game: signing in, the game's settings, and its cover.
/// Its layout is ui/publishing/publish_screen.
class PublishScreen : public UIPanel, public IInit {
public:
    static void Describe(Fields<PublishScreen>& fields);

    std::string UpdateGameId;  ///< The published game that the draft replaces, if any.
    /// The game just published for the first time, which the backend's lists may not have yet.
    std::optional<GameData> CachedPublishedGame;
    Ref<PublishLoginPanel> LoginPanel;
    Ref<PublishSettingsPanel> SettingsPanel;
    Ref<PublishSubmitPanel> SubmitPanel;

    void Init() override;
    /// Ignored while it is active.
    void ShowForGame(const std::string& updateGameId, UIPanel* previous = nullptr);
    void IsLoading(bool loading);
    void CancelPublish();

private:
    Task<> ShowRoutine() override;

    Ref<SceneObject> loadingIndicator;
};

}  // namespace tavrik
