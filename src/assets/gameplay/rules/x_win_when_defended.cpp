/*
 * Ends a run when a countdown to defend elements runs out, or when a faction loses its last one.
 * The elements in X_Assets::DefendableAssets share one HUD countdown, to which each enabled one
 * adds its defendTimer. A change of substate starts it through StartCountdown, UpdateMe watches
 * for its end, and OnDead leads to EndIfLastOfFaction. SetIsEnabled and LoadCustomizableValues go
 * through ApplyEnabled, which keeps the list, the total, the updates and the marker in step.
 */
#include "assets/gameplay/rules/x_win_when_defended.h"

#include <algorithm>

#include "assets/gameplay/combat/x_faction.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/gameplay/rules/game_mechanics.h"
#include "assets/gameplay/rules/x_victory_element_extra_ui.h"
#include "assets/model/x_assets.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_game_statistics.h"
#include "core/facades/tavrik_hud.h"
#include "core/facades/tavrik_network.h"
#include "core/timing/tavrik_runtime.h"
#include "core/types/gui_state.h"
#include "engine/templates/fields.h"
#include "game/play/cutscene_manager.h"
#include "game/play/faction_manager.h"
#include "game/play/game_manager.h"
#include "game/play/game_mode.h"
#include "game/play/play_savegame_controller.h"
#include "game/play/scene.h"
#include "game/scenes/scene_controller.h"
#include "savegames/records/play_savegame.h"
#include "savegames/records/save_game_asset.h"

namespace tavrik {
namespace {

constexpr const char* DefendTimerKey = "DefendTimer";
constexpr const char* DefendEnabledKey = "customIsEnabled";

// On a machine that isn't the host this does nothing; the host ends the game for all.
void EndDefenceAsHost(Faction winner) {
    if (TavrikNetwork::IsMasterClient()) {
        Logging::Log("The host ended the game due to no defend-able assets being left.", LogLevel::Debug);
        GameMode::EndForEveryone(GameEndTypes::Default, winner);
    }
}

// An element without an asset or without health counts as fallen, and those of the given faction
// are ignored. An empty list gives true.
bool HaveAllOthersFallen(Faction faction) {
    return std::ranges::all_of(X_Assets::DefendableAssets, [&](const auto& entry) {
        const X_Asset* asset = entry.second ? entry.second->Asset.Get() : nullptr;
        return !asset || FactionManager::FactionOf(*asset) == faction || !asset->Health || asset->Health->IsDead();
    });
}

// The local player's faction comes first, if all other elements have fallen. Otherwise the first
// living faction wins that is neither the fallen one nor neutral, and if there is none, the result
// is Neutral.
Faction WinnerOver(Faction fallen) {
    const Faction mine = X_Assets::CurrentPlayerFaction;
    if (fallen != mine && HaveAllOthersFallen(mine)) {
        return mine;
    }
    for (const Faction alive : GameManager::Factions().FactionsAlive()) {
        if (alive != fallen && alive != Faction::Neutral) {
            return alive;
        }
    }
    return Faction::Neutral;
}

}  // namespace

TAVRIK_REGISTER(X_WinWhenDefended);

void X_WinWhenDefended::Describe(Fields<X_WinWhenDefended>& fields) {
    fields.Add("isEnabled", &X_WinWhenDefended::isEnabledByDefault);
    fields.Add("defendTimer", &X_WinWhenDefended::defendTimer);
}

void X_WinWhenDefended::RefreshTimerDuration() {
    if (!TavrikHud::HasIngame()) {
        return;
    }
    float total = 0;
    for (const auto& [instanceId, element] : X_Assets::DefendableAssets) {
        total += element && element->IsEnabled() ? element->defendTimer : 0;
    }
    // A far element is made after the countdown has begun, and still adds its time; a saved countdown has it already.
    const auto& progress = PlaySavegameController::CurrentPlaySavegame;
    if (TavrikHud::IsTimerActive() && SceneController::IsAsyncInstantiationRunning &&
        (!progress || progress->Timer == PlaySavegame::NoTimer)) {
        // Adds only what is new to the time left. With 20 of 60 seconds left, a late element of 90
        // raises the total to 150 and the time left to 20 + (150 - 60) = 110. This must come
        // before SetTimerDuration, which replaces the old total of 60.
        TavrikHud::SetTimer(TavrikHud::Timer() + (total - TavrikHud::TimerDuration()));
    }
    TavrikHud::SetTimerDuration(total, false);
}

void X_WinWhenDefended::Init() {
    if (!IsInit) {
        X_Power::Init();
        RefreshSubscription();
    }
}

void X_WinWhenDefended::OnEnable() {
    X_Power::OnEnable();
    RefreshSubscription();
}

// Called from both Init and OnEnable, since the controller may not be there yet at the first of
// them. Until it is, nothing is subscribed.
void X_WinWhenDefended::RefreshSubscription() {
    if (!ParentScriptController) {
        return;
    }
    if (IsEnabled()) {
        TavrikRuntime::AddUpdateActions(ParentScriptController, this);
    } else {
        TavrikRuntime::RemoveUpdateActions(ParentScriptController, this);
    }
}

void X_WinWhenDefended::ApplyEnabled() {
    // The list comes first, because RefreshTimerDuration adds up what is in it.
    if (IsEnabled()) {
        X_Assets::AddToDefendableAssetsList(this);
    } else {
        X_Assets::RemoveFromDefendableAssetsList(this);
    }
    RefreshTimerDuration();
    RefreshSubscription();
    OnFactionChanged();
}

void X_WinWhenDefended::SetIsEnabled(bool enabled) {
    customIsEnabled = enabled;
    // Switching on a neutral element gives it to Good, so that it has a team to defend it.
    // WinnerOver never picks Neutral while another faction is alive to win.
    if (enabled && Asset->Faction && OwnFaction() == Faction::Neutral) {
        Asset->Faction->SetCustomFaction(Faction::Good);
    }
    ApplyEnabled();
}

void X_WinWhenDefended::SetDefendTimer(float seconds) {
    defendTimer = seconds;
    RefreshTimerDuration();
}

void X_WinWhenDefended::OnFactionChanged() {
    X_VictoryElementExtraUi::RefreshFor(*Asset);
}

Faction X_WinWhenDefended::OwnFaction() const {
    return FactionManager::FactionOf(*Asset);
}

void X_WinWhenDefended::OnSubstateChange(GuiSubstate) {
    if (IsEnabled()) {
        isTimerSet = false;
        // Stops a start that still waits for a cutscene, so that only the latest substate decides
        // about the timer.
        delayTimerStartRoutine.Stop();
        delayTimerStartRoutine = StartCountdown();
    }
}

Task<> X_WinWhenDefended::StartCountdown() {
    co_await Until([] { return !Scene::CutsceneManager()->IsCutsceneRunning; });
    // Read after the wait, since the run may have ended during the cutscene. In that case the
    // timer is stopped instead.
    isTimerSet = GameManager::IsRunning() && GuiPhase::IsGameplayActive();
    isTimerSet ? TavrikHud::StartTimer() : TavrikHud::StopTimer();
}

void X_WinWhenDefended::UpdateMe() {
    if (!isTimerSet || TavrikHud::Timer() > 0 || !GuiPhase::IsGameplayActive() ||
        !TavrikNetwork::IsClientInitialized()) {
        return;
    }
    // Cleared before the result is called, so this element reacts once to the end of a countdown.
    isTimerSet = false;
    TavrikHud::StopTimer();
    // The player wins if their faction still has an enabled element. If not, the host ends the
    // game with this element's faction as the winner.
    if (GameMechanics::HasMoreWinWhenDefendedOfFaction(X_Assets::CurrentPlayerFaction)) {
        TavrikHud::CallVictory();
    } else {
        EndDefenceAsHost(OwnFaction());
    }
}

void X_WinWhenDefended::OnDead() {
    if (GameManager::IsRunning() && IsEnabled()) {
        // A fallen element no longer reacts when the countdown ends.
        isTimerSet = false;
        EndIfLastOfFaction(OwnFaction());
    }
}

Task<> X_WinWhenDefended::EndIfLastOfFaction(Faction fallen) {
    co_await EndOfFrame();
    // Tested again, because the run may have ended in the rest of the frame.
    if (!GameManager::IsRunning()) {
        co_return;
    }
    // Counts each fallen element of another faction, even if that faction has more of them.
    if (fallen != X_Assets::CurrentPlayerFaction && GuiPhase::IsPlayMode()) {
        TavrikGameStatistics::CountDestroyedObjective();
    }
    if (!GameMechanics::HasMoreWinWhenDefendedOfFaction(fallen)) {
        TavrikHud::StopTimer();
        EndDefenceAsHost(WinnerOver(fallen));
    }
}

void X_WinWhenDefended::OnRemove() {
    X_Assets::RemoveFromDefendableAssetsList(this);
}

void X_WinWhenDefended::Recycle() {
    // Drops the creator's choice, so that a reused element starts from its default again.
    customIsEnabled.reset();
    defendTimer = DefaultTimer;
    isTimerSet = false;
}

void X_WinWhenDefended::OnRestoreSnapshot() {
    if (IsEnabled()) {
        X_Assets::AddToDefendableAssetsList(this);
    }
}

void X_WinWhenDefended::SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) {
    X_Asset::SaveCustomizableValue(savegameAsset, DefendTimerKey, defendTimer);
    X_Asset::SaveCustomizableValue(savegameAsset, DefendEnabledKey, customIsEnabled);
}

void X_WinWhenDefended::LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) {
    // Read before the load overwrites it. An element that was on and is loaded as off still needs
    // ApplyEnabled, to leave the list and take its time out of the total.
    const bool wasEnabled = IsEnabled();
    defendTimer = X_Asset::LoadCustomizableFloat(savegameAsset, DefendTimerKey).value_or(DefaultTimer);
    customIsEnabled = X_Asset::LoadCustomizableBool(savegameAsset, DefendEnabledKey, isEnabledByDefault);
    if (wasEnabled || IsEnabled()) {
        ApplyEnabled();
    }
}

void X_WinWhenDefended::OnPlaySave(PlaySavegameAsset& saveAsset) {
    saveAsset.SaveValue(DefendTimerKey, defendTimer);
}

void X_WinWhenDefended::OnPlayLoad(const PlaySavegameAsset& saveAsset) {
    // A save without this value keeps the present timer, whereas LoadCustomizableValues falls back
    // to DefaultTimer.
    defendTimer = saveAsset.LoadFloat(DefendTimerKey).value_or(defendTimer);
}

}  // namespace tavrik
