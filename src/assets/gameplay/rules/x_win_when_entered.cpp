/*
 * Ends the game on trigger contacts: one rule answers the local player's own collider, the other
 * the ball. Both ignore contacts while gameplay isn't active.
 */
#include "assets/gameplay/rules/x_win_when_entered.h"

#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/model/x_assets.h"
#include "core/facades/tavrik_hud.h"
#include "core/types/gui_state.h"
#include "engine/physics/collider.h"
#include "engine/templates/fields.h"
#include "game/play/faction_manager.h"

namespace tavrik {

TAVRIK_REGISTER(X_WinWhenEntered);
TAVRIK_REGISTER(X_WinWhenEnteredBySoccerBall);
TAVRIK_REGISTER(X_WinWhenEnteredSoccerNet);

// The tests run from left to right, so a collider without a faction asset, or an asset without
// controls, gives null.
Ref<X_FactionAsset> LocalPlayerOf(const Collider& collider) {
    const Ref<X_FactionAsset> asset = collider.GetComponent<X_FactionAsset>();
    return asset && asset->Controls && asset->Controls->IsCurrentlyPlayedByMe ? asset : nullptr;
}

void X_WinWhenEntered::TriggerEnter(Collider& other) {
    if (GuiPhase::IsGameplayActive() && LocalPlayerOf(other)) {
        TavrikHud::CallVictory();
    }
}

void X_WinWhenEnteredBySoccerBall::TriggerEnter(Collider& other) {
    if (GuiPhase::IsGameplayActive() && other.sceneObject->tag == BallTag) {
        // Each client compares with its own current faction, so one goal is a failure for the
        // net's side and a victory elsewhere.
        FactionManager::FactionOf(*Asset) == X_Assets::CurrentPlayerFaction ? TavrikHud::CallFailure()
                                                                            : TavrikHud::CallVictory();
    }
}

}  // namespace tavrik
