/*
 * Runs races through checkpoints. A checkpoint notes on which side the local player's asset enters
 * its trigger and counts as passed when that asset leaves on the other side, while a score gate
 * takes any exit. Meanwhile the race timer drains the score by a point about every tenth of a
 * second, and at 0 it ends the game or kills the player's asset.
 */
#include "assets/gameplay/rules/x_win_when_passed_in_time.h"

#include <algorithm>

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_die.h"
#include "assets/gameplay/rules/game_mechanics.h"
#include "assets/gameplay/rules/x_win_when_entered.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_animation.h"
#include "core/facades/tavrik_game_statistics.h"
#include "core/facades/tavrik_hud.h"
#include "core/facades/tavrik_network.h"
#include "core/types/gui_state.h"
#include "engine/physics/collider.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "game/play/game_manager.h"

namespace tavrik {
namespace {

constexpr int PointsForPassing = 200;
constexpr float RaceStartScore = 100;
constexpr float SecondsPerRacePoint = 0.1f;

void CountCheckpoint() {
    if (GuiPhase::IsPlayMode()) {
        TavrikGameStatistics::CountPassedCheckpoint();
    }
}

}  // namespace

TAVRIK_REGISTER(X_WinWhenPassedInTime);
TAVRIK_REGISTER(X_ScoreWhenPassed);
TAVRIK_REGISTER(X_FailWithTimer);

// The sign of the dot product with the forward axis picks the side: for a gate at the origin
// facing +z, an asset at z = 5 gives -1, and one at z = -5 or exactly 0 gives 1.
int X_WinWhenPassedInTime::CheckInFrontOrBehindOf(const Transform& other) const {
    return Dot(other.Position() - transform->Position(), transform->Forward()) > 0 ? -1 : 1;
}

void X_WinWhenPassedInTime::TriggerEnter(Collider& other) {
    if (!IsPassed && LocalPlayerOf(other)) {
        carInFrontOrBehind = CheckInFrontOrBehindOf(*other.transform);
    }
}

void X_WinWhenPassedInTime::TriggerExit(Collider& other) {
    if (!IsPassed && LocalPlayerOf(other) && CheckInFrontOrBehindOf(*other.transform) != carInFrontOrBehind) {
        Passed();
    }
}

void X_WinWhenPassedInTime::Passed() {
    IsPassed = true;
    if (!GuiPhase::IsGameplayActive()) {
        return;
    }
    GameMechanics::CheckMoreAssetsNotPassedYetBeforeWinFail(true);
    if (Asset->Anim) {
        Asset->Anim->SwitchModel(Asset->Anim->modelActivated);
    }
    GameMechanics::AddPlayerScoreWhenPassed(PointsForPassing);
    CountCheckpoint();
}

void X_WinWhenPassedInTime::CallVictory() {
    TavrikHud::CallVictory();
}

void X_ScoreWhenPassed::TriggerExit(Collider& other) {
    if (LocalPlayerOf(other)) {
        Passed();
        CountCheckpoint();
    }
}

void X_ScoreWhenPassed::Passed() {
    // The phase test comes first, so a pass outside active gameplay doesn't use up the flag.
    if (!GuiPhase::IsGameplayActive() || std::exchange(passed, true)) {
        return;
    }
    if (Asset->Anim) {
        Asset->Anim->SwitchModel(Asset->Anim->modelDead);
    }
    GameMechanics::AddPlayerScoreWhenPassed(PointsForPassing);
}

void X_FailWithTimer::OnSubstateChange(GuiSubstate) {
    useTimer = Asset->IsCurrentPlayerAsset() && GameManager::IsRunning() &&
               !X_Assets::GetAssetsWithPower<X_WinWhenPassedInTime>().empty();
    if (!useTimer) {
        return;
    }
    if (GuiPhase::IsGameplayActive()) {
        // Lifts a low score to the start value: 30 becomes 100, but 250 stays.
        GameManager::Score = std::max(GameManager::Score, RaceStartScore);
        TavrikHud::StartTimer();
    } else {
        TavrikHud::StopTimer();
    }
}

void X_FailWithTimer::UpdateMe() {
    // An open pause menu stops the drain offline only; online it goes on.
    if (useTimer && GuiPhase::IsGameplayActive() && !(GuiPhase::IsPauseMenuOpen && TavrikNetwork::OfflineMode())) {
        CountSeconds();
    }
}

void X_FailWithTimer::CountSeconds() {
    seconds += Clock::DeltaTime();
    if (seconds >= SecondsPerRacePoint) {
        // The excess is dropped, so a frame of 0.25 s costs one point, not two.
        seconds = 0;
        TavrikHud::AddScore(-1);
        CheckFail();
    }
}

void X_FailWithTimer::CheckFail() {
    if (GameManager::Score > 0) {
        return;
    }
    TavrikHud::StopTimer();
    // While the score stays at 0, this is reached again at each drained point, so the online
    // branch tests IsDead to avoid a second death.
    if (TavrikNetwork::OfflineMode()) {
        TavrikHud::CallFailure();
    } else if (Asset->Die && !Asset->Die->IsDead) {
        Asset->Die->Die(nullptr, true);
    }
}

}  // namespace tavrik
