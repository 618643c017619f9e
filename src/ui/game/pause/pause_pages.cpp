/*
 * Gives the pause pages their behaviour: what happens when one appears, how the restart label
 * reads, and the question asked before a draft is emptied. The pages do their work on being
 * enabled, so the menu only has to activate them. The restart label is also refreshed when a
 * player enters the room or a vote is reported through PauseMenu.
 */
#include "ui/game/pause/pause_pages.h"

#include "catalogue/localization/main_localization_service.h"
#include "core/diagnostics/logging.h"
#include "engine/io/format.h"
#include "engine/templates/fields.h"
#include "engine/ui/text/text_label.h"
#include "game/play/play_savegame_controller.h"
#include "game/play/scene.h"
#include "game/scenes/scene_settings.h"
#include "hosted/rooms/room_client.h"
#include "multiplayer/room/net_game.h"
#include "ui/game/dialogs/modal.h"
#include "ui/game/gui.h"

namespace tavrik {

TAVRIK_REGISTER(PauseEditor);
TAVRIK_REGISTER(PausePlay);
TAVRIK_REGISTER(WipeAssets);

void PauseEditor::OnEnable() {
    Gui::HideContextMenus();
}

void PausePlay::Describe(Fields<PausePlay>& fields) {
    fields.Required("saveButton", &PausePlay::saveButton);
    fields.Required("restartText", &PausePlay::restartText);
}

void PausePlay::OnWake() {
    RoomClient::Events().playerEntered.Add(this, &PausePlay::UpdateRestartText);
}

void PausePlay::OnEnable() {
    // The result is not awaited, so the page opens without an alert about this save.
    PlaySavegameController::Save();
    Gui::HideContextMenus();
    UpdateRestartText();
    saveButton->SetActive(Scene::Settings.PlaySavegameEnabled && Gui::IsPlayMode());
}

void PausePlay::UpdateRestartText() {
    const std::string label = Localize("Restart game");
    // The second number is a strict majority, from integer division: 2 players need 2 votes, 3
    // need 2, 4 need 3. One vote among four reads "1/3" after the label.
    const int players = RoomClient::PlayerCount();
    restartText->SetText(players <= 1 ? label
                                      : Format("{0} {1}/{2}", label, NetGame::GetRestartVoteCount(), players / 2 + 1));
}

void WipeAssets::Describe(Fields<WipeAssets>& fields) {
    fields.Required("title", &WipeAssets::title);
    fields.Required("text", &WipeAssets::text);
    fields.Required("buttonText", &WipeAssets::buttonText);
    fields.Required("secondaryButtonText", &WipeAssets::secondaryButtonText);
    fields.Method("PressedWipeAssets", &WipeAssets::PressedWipeAssets);
}

// Removes nothing itself. The modal is given the action to carry out, along with texts looked up
// at the moment of the press.
void WipeAssets::PressedWipeAssets() {
    Logging::LogCrashReport("BuildMode>PauseMenu>RemoveEverythingClick");
    Modal::ShowModal({.title = Localize(title),
                      .message = Localize(text),
                      .primaryLabel = Localize(buttonText),
                      .action = Modal::ButtonAction::WipeAssets,
                      .type = Modal::ModalType::Warning,
                      .secondaryLabel = Localize(secondaryButtonText)});
}

}  // namespace tavrik
