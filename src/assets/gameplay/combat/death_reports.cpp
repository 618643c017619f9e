/*
 * Reports one death to the player's statistics, to the banner and kill feed, and to the kill cam.
 * CountInStatistics, Announce and ShowToVictim take the same victim and killer, but each does its
 * own filtering, so none relies on another having run. No state is kept here between calls.
 */
#include "assets/gameplay/combat/death_reports.h"

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/combatant.h"
#include "controls/cameras/cameras.h"
#include "controls/cameras/kill_cam_controller.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_game_events.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_game_statistics.h"
#include "core/facades/tavrik_hud.h"
#include "core/facades/tavrik_object_registry.h"
#include "multiplayer/names/x_player_name.h"

namespace tavrik::DeathReports {
namespace {

// The tests go from special to general. A killer of the player's own faction that no player holds
// matches no branch, so that death is not counted.
void CountOwnDeath(X_Asset* killer) {
    const Faction faction = Combatant::FactionOf(killer);
    if (!killer) {
        TavrikGameStatistics::CountDeathByEnvironment();
    } else if (Combatant::IsHeldByAPlayer(killer)) {
        TavrikGameStatistics::CountDeathByPlayer();
    } else if (faction == Faction::Neutral) {
        TavrikGameStatistics::CountDeathByNeutral();
    } else if (faction != TavrikObjectRegistry::CurrentPlayerFaction()) {
        TavrikGameStatistics::CountDeathByEnemy();
    }
}

void CountOwnKill(X_Asset& victim) {
    const Faction faction = Combatant::FactionOf(&victim);
    if (Combatant::IsHeldByAPlayer(&victim)) {
        TavrikGameStatistics::CountDefeatedPlayer();
    } else if (faction == Faction::Neutral) {
        TavrikGameStatistics::CountDefeatedNeutral();
    } else if (faction != TavrikObjectRegistry::CurrentPlayerFaction()) {
        TavrikGameStatistics::CountDefeatedEnemyMinion();
    }
}

void ShowBanner(X_Asset& other, bool isKill) {
    if (!TavrikHud::HasEliminationConfirm()) {
        Logging::Log("[GamePlay] EliminationConfirm is not assigned", LogLevel::Warning);
        return;
    }
    // A missing name becomes an empty string, but FactionAsset is read without a test, so the
    // caller must pass an asset that has one.
    const X_PlayerName* name = other.FactionAsset->PlayerName;
    TavrikHud::ShowEliminationConfirm(isKill, name ? name->Nickname() : "", Combatant::FactionOf(&other));
}

}  // namespace

void CountInStatistics(X_Asset& victim, X_Asset* killer) {
    if (!TavrikGameState::IsPlayMode()) {
        return;
    }
    // The victim is tested first, so a player who kills himself gets a death and not a kill as
    // well.
    if (victim.IsCurrentPlayerAsset()) {
        CountOwnDeath(killer);
    } else if (Combatant::IsLocalPlayer(killer)) {
        CountOwnKill(victim);
    }
}

void Announce(X_Asset& victim, X_Asset* killer) {
    if (killer == &victim || !Combatant::IsPlayable(killer) || !Combatant::IsPlayable(&victim)) {
        return;
    }
    const bool isKill = killer->IsCurrentPlayerAsset();
    if (isKill || victim.IsCurrentPlayerAsset()) {
        // The banner is about the other side: the victim after the player's kill, the killer after
        // the player's death.
        ShowBanner(isKill ? victim : *killer, isKill);
    }
    // An open dialogue holds back only the feed; the banner has already been handled.
    if (TavrikHud::IsDialogueShown()) {
        return;
    }
    if (!TavrikHud::HasKillFeed()) {
        Logging::Log("[GamePlay] Kill feed is not assigned", LogLevel::Warning);
        return;
    }
    TavrikHud::RegisterKill(killer, &victim);
}

void ShowToVictim(X_Asset& victim, X_Asset* killer) {
    // Leaving here for a mounted victim also skips PlayerDied below.
    if (!victim.IsCurrentPlayerAsset() || victim.IsMounted()) {
        return;
    }
    if (KillCamController* killCam = KillCamController::instance) {
        // Without a killer, after a suicide or outside the third-person camera, the death
        // animation plays instead of the pan.
        const bool showsKiller = killer != &victim && Combatant::IsPlayable(killer) &&
                                 Cameras::CurrentCameraType() == CameraType::PlayerThirdPerson;
        if (showsKiller) {
            killCam->PlayKillCamPanAndZoom(killer, &victim);
        } else {
            killCam->PlayKillCamDeathAnimation(killer, &victim);
        }
    }
    if (TavrikHud::HasIngame()) {
        TavrikHud::ShowHideInventory(false);
    }
    TavrikGameEvents::PlayerDied();
}

bool HasKillCamEnded() {
    // Without a controller there is nothing to wait for, so the kill cam counts as ended.
    return !KillCamController::instance || KillCamController::instance->killCamEnded;
}

}  // namespace tavrik::DeathReports
