/*
 * Fills and shows the banner for a kill or a death, with a localized caption and the other
 * player's name in their faction's colour. It has no time limit of its own and stays until
 * HideEliminationConfirm is called.
 */
#include "ui/game/play/elimination_confirm_ui.h"

#include "catalogue/localization/main_localization_service.h"
#include "engine/animation/clip_player.h"
#include "engine/templates/fields.h"
#include "engine/ui/text/text_label.h"
#include "game/play/faction_manager.h"
#include "game/play/game_manager.h"

namespace tavrik {

TAVRIK_REGISTER(EliminationConfirmUI);

void EliminationConfirmUI::Describe(Fields<EliminationConfirmUI>& fields) {
    fields.Required("typeText", &EliminationConfirmUI::typeText);
    fields.Required("playerText", &EliminationConfirmUI::playerText);
    fields.Required("anim", &EliminationConfirmUI::anim);
}

void EliminationConfirmUI::ShowEliminationConfirm(bool isKill, const std::string& playerName, Faction faction) {
    sceneObject->SetActive(true);
    typeText->SetText(Localize(isKill ? "elimination_confirm.type_kill" : "elimination_confirm.type_death"));
    // The name is no text of the game's own, so it goes through the plain setter, unlike the
    // caption.
    playerText->SetPlainText(playerName);
    playerText->color = GameManager::Factions().GetFactionColor(faction);
    anim->PlayDefault();
}

void EliminationConfirmUI::HideEliminationConfirm() {
    sceneObject->SetActive(false);
}

}  // namespace tavrik
