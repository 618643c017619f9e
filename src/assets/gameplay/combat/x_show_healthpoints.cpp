/*
 * Creates a floating health bar on demand and forwards an asset's hits, healing, death, removal
 * and mode changes to it. Damage shows the bar only when ConcernsPlayer finds it relevant, while
 * healing shows it without that check. Bar creates the single bar held in assetHealthbar; the
 * handlers for death, substates and snapshots use that field directly, so they never create one.
 */
#include "assets/gameplay/combat/x_show_healthpoints.h"

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/combatant.h"
#include "assets/gameplay/combat/health_bar_assets.h"
#include "assets/model/x_assets.h"
#include "core/facades/tavrik_hud.h"
#include "engine/templates/fields.h"
#include "game/play/game_manager.h"

namespace tavrik {

TAVRIK_REGISTER(X_ShowHealthpoints);

HealthBarAssets* X_ShowHealthpoints::Bar() {
    // Without an ingame HUD nothing is stored, so a later call tries again.
    if (!assetHealthbar && TavrikHud::HasIngame()) {
        assetHealthbar = TavrikHud::AddHealthBarAssets(Asset);
    }
    return assetHealthbar;
}

void X_ShowHealthpoints::RefreshHealthbar(bool forceCurrentPlayer) {
    if (HealthBarAssets* bar = IsInit ? Bar() : nullptr) {
        bar->NotifyPlayerChange(forceCurrentPlayer);
    }
}

bool X_ShowHealthpoints::ConcernsPlayer(X_Asset* damageMaker) const {
    constexpr float DefendableRange = 50;
    const X_FactionAsset* player = X_Assets::CurrentPlayerAsset;
    if (!player) {
        // With no player to relate to, a hit shows unless both the target and a known dealer are
        // faction assets.
        return !Asset->FactionAsset || !damageMaker || !damageMaker->FactionAsset;
    }
    if (Asset == player || damageMaker == player) {
        return true;
    }
    const float distance = Distance(Asset->transform->Position(), player->transform->Position());
    const bool isTeammate = Asset->FactionAsset && Combatant::FactionOf(Asset) == Combatant::FactionOf(player);
    // A defendable asset 40 away qualifies, while a teammate that is not defendable has to be
    // nearer than 30.
    return (Asset->IsDefendableAsset && distance < DefendableRange) ||
           (isTeammate && distance < DisplayFriendlyHealthbarRange);
}

void X_ShowHealthpoints::OnTakeDamage(float, X_Asset* damageMaker) {
    if (HealthBarAssets* bar = ConcernsPlayer(damageMaker) ? Bar() : nullptr) {
        bar->DisplayHealth();
        bar->transform->SetAsLastSibling();
    }
}

void X_ShowHealthpoints::OnGainHealthpoints(float) {
    if (HealthBarAssets* bar = Bar()) {
        bar->DisplayHealth();
    }
}

void X_ShowHealthpoints::OnSubstateChange(GuiSubstate substate) {
    if (!assetHealthbar) {
        return;
    }
    if (substate == GuiSubstate::EditorPlay || substate == GuiSubstate::PlayPlay ||
        substate == GuiSubstate::RemotePlay) {
        assetHealthbar->ChangeAsset(Asset);
    } else {
        assetHealthbar->StopDisplaying();
    }
}

void X_ShowHealthpoints::OnDead() {
    if (assetHealthbar) {
        assetHealthbar->StopDisplaying();
    }
    // While the player is mounted, the death of its own asset leaves the HUD up.
    if (Asset->IsCurrentPlayerAsset() && !Asset->IsMounted() && TavrikHud::HasIngame()) {
        TavrikHud::ShowGameHUD(false);
    }
}

void X_ShowHealthpoints::OnSetAlive() {
    if (GameManager::IsRunning() && Asset->IsCurrentPlayerAsset() && TavrikHud::HasIngame()) {
        TavrikHud::ShowGameHUD(true);
    }
}

void X_ShowHealthpoints::OnRemove() {
    if (assetHealthbar) {
        Destroy(assetHealthbar->sceneObject);
        // OnDestroy calls this too, so clearing the reference keeps a second call from destroying
        // the bar again.
        assetHealthbar = nullptr;
    }
}

void X_ShowHealthpoints::OnRestoreSnapshot() {
    if (assetHealthbar) {
        assetHealthbar->ChangeAsset(Asset);
    }
}

}  // namespace tavrik
