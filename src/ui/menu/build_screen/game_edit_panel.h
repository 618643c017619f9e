#pragma once

#include "ui/publishing/game_settings_panel.h"

namespace tavrik {

class DeleteGamePopupPanel;
class RevertPopupPanel;

/// Changes the settings of one of the user's published games, and leads to editing, reverting and deleting it.
class GameEditPanel : public GameSettingsPanel {
public:
    static void Describe(Fields<GameEditPanel>& fields);

    void Init() override;
    void ShowForGame(const std::string& editGameId) override;
    void RefreshButtons();
    void ShowRevertPopup();
    void ShowDeletePopup();
    /// Continues the draft that updates the game, if there is one.
    void EditGameAsDraft();

    void ConsumeEscapeKey() override;

private:
    void OnSubmit() override;
    void OnGameLoaded() override { RefreshButtons(); }
    Task<> BackRoutine() override;
    Task<> SubmitGameSettingsChanges();

    Ref<Button> revertChangesButton;
    Ref<RevertPopupPanel> revertPanel;
    Ref<DeleteGamePopupPanel> deletePanel;
    bool isUpdateRequestPending = false;
};

}  // namespace tavrik
