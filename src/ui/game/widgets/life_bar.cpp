/*
 * Shows the player's extra lives as hearts, built once from a single template and switched on or
 * off every frame. Update reads the count afresh, so nothing has to report a lost life or a change
 * of player.
 */
#include "ui/game/widgets/life_bar.h"

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/model/x_assets.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "ui/game/gui.h"

namespace tavrik {

TAVRIK_REGISTER(LifeBar);

void LifeBar::Describe(Fields<LifeBar>& fields) {
    fields.Required("heart1", &LifeBar::heart1);
}

void LifeBar::OnFirstFrame() {
    hearts = {heart1};
    while (hearts.size() < X_Health::MaxAdditionalLives) {
        hearts.push_back(Instantiate(heart1, transform));
    }
}

void LifeBar::Update() {
    const Ref<X_FactionAsset> player = X_Assets::CurrentPlayerAsset;
    const bool countsLives = Gui::IsGameplayActive() && player && player->Health && !player->Health->HasInfiniteLives;
    // Zero hides the whole row: outside gameplay, without a player or its health, and with
    // infinite lives.
    int livesLeft = countsLives ? player->Health->CurrentAdditionalLives : 0;
    for (SceneObject* heart : hearts) {
        // Counts down along the row: with 2 lives and 3 hearts the tests see 2, 1 and 0, giving
        // on, on, off.
        heart->SetActive(livesLeft-- > 0);
    }
}

}  // namespace tavrik
