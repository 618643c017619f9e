/*
 * Forces a save and then opens an info dialog with localized texts and one button.
 */
#include "ui/editor/properties/loadouts/weapons_missing.h"

#include "catalogue/localization/main_localization_service.h"
#include "savegames/save_game_controller.h"
#include "ui/game/dialogs/modal.h"

namespace tavrik {

void ShowWeaponsMissing() {
    // Comes before the dialog, so the save has been asked for by the time "Ok" can be pressed.
    SaveGameController::ForceSave(true);
    Modal::ShowModal({.title = Localize("Oops!"),
                      .message = Localize("Check your connection and restart Tavrik"),
                      .primaryLabel = Localize("Ok"),
                      .action = Modal::ButtonAction::Oops,
                      .type = Modal::ModalType::Info});
}

}  // namespace tavrik
