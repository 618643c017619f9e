/*
 * Shows whose side the player is on and what they play as: a backdrop in the team's colour, a
 * plate with names, and the model view. All three read the current player's asset or faction from
 * X_Assets when they are told to update, so they change only when the menu calls them.
 */
#include "multiplayer/lobby/lobby_displays.h"

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/model/x_assets.h"
#include "engine/animation/tween.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"
#include "game/models/ui_3d_model_render_view_manager.h"
#include "game/play/faction_manager.h"
#include "game/play/game_manager.h"
#include "multiplayer/names/x_player_name.h"

namespace tavrik {

TAVRIK_REGISTER(CharacterSelectBackground);
TAVRIK_REGISTER(TeamDisplayElement);
TAVRIK_REGISTER(CharacterView);

void CharacterSelectBackground::Describe(Fields<CharacterSelectBackground>& fields) {
    fields.Required("teamBackgroundImage", &CharacterSelectBackground::teamBackgroundImage);
    fields.Required("teamSpotImage", &CharacterSelectBackground::teamSpotImage);
    fields.Add("particles", &CharacterSelectBackground::particles);
}

void CharacterSelectBackground::UpdateTeamColor() {
    // Read from the image, not from the last target: if a fade from white to red is cut off
    // halfway by a change to blue, the new fade starts at the pink on screen.
    const Color from = teamBackgroundImage->color;
    const Color to = GameManager::Factions().GetFactionColor(X_Assets::CurrentPlayerFaction);
    // Stops before the comparison, so that an older fade cannot carry on past a colour that is
    // already right.
    fade.Stop();
    if (from == to) {
        return;
    }
    // While inactive, the backdrop takes the colour at once and starts no routine.
    if (!IsActiveAndEnabled()) {
        Paint(to);
        return;
    }
    fade = StartRoutine(Tween(this, {.seconds = 1, .ease = Ease::Linear, .time = TimeBase::Real},
                              [this, from, to](float t) { Paint(Lerp(from, to, t)); }));
}

void CharacterSelectBackground::Paint(Color color) {
    teamBackgroundImage->color = color;
    teamSpotImage->color = color;
    for (const Ref<Image>& particle : particles) {
        particle->color = color;
    }
}

void TeamDisplayElement::Describe(Fields<TeamDisplayElement>& fields) {
    fields.Required("characterName", &TeamDisplayElement::characterName);
    fields.Required("teamName", &TeamDisplayElement::teamName);
    fields.Required("teamColorImage", &TeamDisplayElement::teamColorImage);
}

void TeamDisplayElement::UpdateTeamColor() {
    const Ref<X_FactionAsset> player = X_Assets::CurrentPlayerAsset;
    // Without an asset or a PlayerName the label is emptied, so no earlier name stays behind.
    characterName->SetPlainText(player && player->PlayerName ? player->PlayerName->Nickname() : "");
    teamName->SetText(GameManager::Factions().GetLocalizedFactionName(X_Assets::CurrentPlayerFaction));
    teamColorImage->color = GameManager::Factions().GetFactionColor(X_Assets::CurrentPlayerFaction);
}

void CharacterView::UpdateCharacterView(bool forceUpdate) {
    // Skips an asset that is already on show unless forced. With no asset, even a forced call does
    // nothing and the last model stays.
    if (!X_Assets::CurrentPlayerAsset || (!forceUpdate && currentPlayerAsset == X_Assets::CurrentPlayerAsset)) {
        return;
    }
    currentPlayerAsset = X_Assets::CurrentPlayerAsset;
    stage = Ui3DModelRenderViewManager::Instance();
    stage->Render3DModel(currentPlayerAsset->slug, Ui3DModelRenderViewManager::RenderType::CharacterOrVehicle, false);
}

void CharacterView::SetActive(bool active) {
    sceneObject->SetActive(active);
}

void CharacterView::OnDisable() {
    // Forgetting the asset makes the next update render again, which it must, as the stage is
    // cleared below. SetActive(false) on an active view leads here too.
    currentPlayerAsset = nullptr;
    if (stage) {
        stage->DisableAll();
    }
}

}  // namespace tavrik
