/*
 * Makes a pickup an objective: setting it up marks it as winning and keeps it out of the
 * inventory, and its effect runs the win check over this power.
 */
#include "assets/gameplay/rules/x_win_when_picked_up_all.h"

#include "assets/gameplay/pickups/x_get_picked_up.h"
#include "assets/gameplay/rules/game_mechanics.h"
#include "assets/model/x_asset.h"
#include "core/facades/tavrik_game_statistics.h"
#include "core/types/gui_state.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(X_WinWhenPickedUpAll);

void X_WinWhenPickedUpAll::Init() {
    if (IsInit) {
        return;
    }
    X_PickupEffect::Init();
    if (const Ref<X_GetPickedUp> pickup = GetComponent<X_GetPickedUp>()) {
        pickup->IsInventoryAsset = false;
        pickup->IsWinningAsset = true;
    }
}

bool X_WinWhenPickedUpAll::IsPickable(X_Asset* picker) {
    return picker && picker->IsCurrentPlayerAsset();
}

void X_WinWhenPickedUpAll::DoEffect(X_Asset* picker) {
    // The statistic needs the current player's asset and play mode, but the check below runs for
    // any picker, null included.
    if (IsPickable(picker) && GuiPhase::IsPlayMode()) {
        TavrikGameStatistics::CountCollectedObjective();
    }
    GameMechanics::CheckMoreAssetsWithPowerBeforeWinFail<X_WinWhenPickedUpAll>(true);
}

}  // namespace tavrik
