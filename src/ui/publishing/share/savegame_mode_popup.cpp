/*
 * Turns the creator's choice about saved progress into a new snapshot of the draft and then starts
 * the share. ShowRoutine sets the toggle from the current snapshot and Scene::Settings, and
 * HideAndPublish reads it back, stores a copied savegame and hands over to
 * ShareController::TriggerShare. ShareController::IsPublishing, which TriggerShare sets, makes a
 * second press return without effect.
 */
#include "ui/publishing/share/savegame_mode_popup.h"

#include "assets/model/x_assets.h"
#include "engine/templates/fields.h"
#include "game/play/scene.h"
#include "game/scenes/scene_settings.h"
#include "savegames/records/save_game.h"
#include "savegames/save_game_controller.h"
#include "ui/framework/values/sliding_toggle.h"
#include "ui/game/gui.h"
#include "ui/publishing/share/share_controller.h"

namespace tavrik {

TAVRIK_REGISTER(SavegameModePopup);

void SavegameModePopup::Describe(Fields<SavegameModePopup>& fields) {
    fields.Base<AnimatedPanel>();
    fields.Required("premiumContentInfo", &SavegameModePopup::premiumContentInfo);
    fields.Required("saveGameToggle", &SavegameModePopup::saveGameToggle);
    fields.Method("HideAndPublish", &SavegameModePopup::HideAndPublish);
}

Task<> SavegameModePopup::ShowRoutine() {
    // What players have paid for must not be lost.
    const bool isPremium = SaveGameController::CurrentSnapshot->SaveGame->containsPremiumContent;
    premiumContentInfo->SetActive(isPremium);
    saveGameToggle->GetToggle().SetInteractable(!isPremium);
    // Premium content turns the toggle on even if PlaySavegameEnabled is false; without such
    // content the toggle shows the stored setting and stays free to change.
    saveGameToggle->SetToggle(isPremium || Scene::Settings.PlaySavegameEnabled, false);
    return AnimatedPanel::ShowRoutine();
}

void SavegameModePopup::HideAndPublish() {
    if (ShareController::IsPublishing) {
        return;
    }
    // The snapshot's savegame may still be on its way to the disk, so the choice goes into a new snapshot.
    const std::shared_ptr<Snapshot> current = SaveGameController::CurrentSnapshot;
    const auto savegame = std::make_shared<SaveGame>(*current->SaveGame);
    // Assigned from right to left: the toggle's state goes into Scene::Settings first and from
    // there into the copy, so the scene and the stored savegame agree.
    savegame->playSavegameEnabled = Scene::Settings.PlaySavegameEnabled = saveGameToggle->GetToggle().IsOn();
    SaveGameController::AddSnapshot(std::make_shared<Snapshot>(Snapshot{savegame, current->Heightmap}));
    SaveGameController::StoreSaveGame(savegame, false);
    Hide();
    Gui::ShareController->TriggerShare(X_Assets::Assets.Count() < 2);
}

}  // namespace tavrik
