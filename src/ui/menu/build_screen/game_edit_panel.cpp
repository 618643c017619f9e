/*
 * Lets the user change the title, description, genre and branching of a published game, and opens
 * it as a draft or brings up the revert and delete popups for it. Every edit passes through
 * RefreshButtons, which works out what can be pressed. Submitting sends a changed copy to the
 * backend, and only a confirmed answer reaches gameData and the list on the drafts screen. One
 * update runs at a time, tracked by isUpdateRequestPending.
 */
#include "ui/menu/build_screen/game_edit_panel.h"

#include "backend/graphql/queries.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/diagnostics/logging.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/input_field.h"
#include "game/scenes/async_scene_loader.h"
#include "savegames/drafts/drafts_metadata_controller.h"
#include "ui/framework/panels/transitions.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/values/sliding_toggle.h"
#include "ui/game/dialogs/modal.h"
#include "ui/menu/build_screen/build_panel.h"
#include "ui/menu/build_screen/drafts_menu_panel.h"
#include "ui/menu/build_screen/game_popups.h"
#include "ui/menu/shell/main_menu_ui.h"

namespace tavrik {

TAVRIK_REGISTER(GameEditPanel);

void GameEditPanel::Describe(Fields<GameEditPanel>& fields) {
    fields.Base<GameSettingsPanel>();
    fields.Required("revertChangesButton", &GameEditPanel::revertChangesButton);
    fields.Required("revertPanel", &GameEditPanel::revertPanel);
    fields.Required("deletePanel", &GameEditPanel::deletePanel);
    fields.Method("ShowRevertPopup", &GameEditPanel::ShowRevertPopup);
    fields.Method("ShowDeletePopup", &GameEditPanel::ShowDeletePopup);
    fields.Method("EditGameAsDraft", &GameEditPanel::EditGameAsDraft);
}

// The check comes first because a second run would add each of the handlers below again.
void GameEditPanel::Init() {
    if (IsInit) {
        return;
    }
    GameSettingsPanel::Init();
    deletePanel->Init();
    titleInput->onValueChanged.Add(this, [this](const std::string&) { RefreshButtons(); });
    descriptionInput->onValueChanged.Add(this, [this](const std::string&) { RefreshButtons(); });
    genreDropdown->onValueChanged.Add(this, [this](int) { RefreshButtons(); });
    branchingToggle->GetToggle().onValueChanged.Add(this, [this](bool) { RefreshButtons(); });
}

// The buttons are refreshed last, since they depend on the game that the base class has just been
// given.
void GameEditPanel::ShowForGame(const std::string& editGameId) {
    GameSettingsPanel::ShowForGame(editGameId);
    TransitionScreen(Transitions::InBottom);
    state = PanelStates::Active;
    RefreshButtons();
}

Task<> GameEditPanel::BackRoutine() {
    TransitionScreen(Transitions::OutBottom);
    co_await TransitionEnd();
    if (IsInTransition()) {
        Hide();
    }
}

// While a popup is open the key does not close the panel beneath it.
void GameEditPanel::ConsumeEscapeKey() {
    if (!revertPanel->sceneObject->IsActiveSelf() && !deletePanel->sceneObject->IsActiveSelf()) {
        Back();
    }
}

// Reverting needs a local draft that was made as an update of this game. Submitting needs a real
// change and no request on its way.
void GameEditPanel::RefreshButtons() {
    revertChangesButton->SetInteractable(
        DraftsMetaDataController::Instance().GetLocalDraftByUpdateGameId(gameId).has_value());
    submitButton->SetInteractable(HasValueChanged() && !isUpdateRequestPending);
}

// Invalid input is reported even while an update is pending; valid input is then ignored without a
// message.
void GameEditPanel::OnSubmit() {
    if (!IsInputValid()) {
        Modal::ShowModal({.title = Localize("notification.error.title"),
                          .message = Localize("game.publish.error"),
                          .primaryLabel = Localize("Ok"),
                          .type = Modal::ModalType::Error});
    } else if (gameData && !isUpdateRequestPending) {
        SubmitGameSettingsChanges();
    }
}

Task<> GameEditPanel::SubmitGameSettingsChanges() {
    // Set before the wait and followed by a refresh, so the submit button is off for as long as
    // the request runs.
    isUpdateRequestPending = true;
    RefreshButtons();
    // The edits go into a copy, so a refused update leaves gameData with its old values.
    GameData changed = *gameData;
    changed.title = CurrentTitle();
    changed.description = CurrentDescription();
    // Branching is sent as false unless the age has been validated, whatever the toggle shows.
    changed.isBranching = isAgeValidated && CurrentBranchingStatus();
    changed.genreId = CurrentGameGenreId();
    const GraphAnswer answer =
        co_await Queries::Instance()->PostMutation("updateGame", {{"id", changed.id},
                                                                  {"title", changed.title},
                                                                  {"description", changed.description},
                                                                  {"isBranching", changed.isBranching},
                                                                  {"genreId", changed.genreId}});
    isUpdateRequestPending = false;
    if (answer.Has("data.updateGame")) {
        // The panel may show another game by the time the answer comes. Then gameData is left
        // alone, while the list is still renamed by the id that was sent.
        if (gameData && gameData->id == changed.id) {
            gameData = changed;
        }
        BuildPanel::DraftsScreen->RenameGameInDataList(changed.id, changed.title);
        UiManager::ShowShortAlert(Localize("build.edit.saved"), AlertNotificationTypeEnum::Success);
    } else {
        Logging::LogError("updateGame query failed: " + answer.Errors());
        UiManager::ShowShortAlert(Localize("build.edit.failed"), AlertNotificationTypeEnum::Error);
    }
    // The pending flag is cleared by now, so after a failure the same edits can be submitted
    // again.
    RefreshButtons();
}

// The popup gets the id of the published game here, not that of a draft.
void GameEditPanel::ShowRevertPopup() {
    revertPanel->DraftId = gameId;
    revertPanel->Show({}, {}, this);
}

void GameEditPanel::ShowDeletePopup() {
    deletePanel->GameId = gameId;
    deletePanel->Show({}, {}, this);
}

// Does nothing until the game's data is there. The origin is set before the load, so that leaving
// the editor leads back to the build screen.
void GameEditPanel::EditGameAsDraft() {
    if (gameData) {
        MainMenuUI::OriginScreen = MainMenuUI::Screens::BuildScreen;
        AsyncSceneLoader::UpdatePublishedGame(*gameData);
    }
}

}  // namespace tavrik
