/*
 * Passes points to the HUD, keeps the savepoint, and ends a run when no win element of a kind is
 * left to play for. The static checks start their coroutines on instance, which OnWake sets, so
 * the component must be awake before they are called. Both coroutines wait, look at the assets
 * afresh and only then call the result.
 */
#include "assets/gameplay/rules/game_mechanics.h"

#include <algorithm>

#include "assets/gameplay/rules/x_win_when_defended.h"
#include "assets/gameplay/rules/x_win_when_passed_in_time.h"
#include "assets/model/x_assets.h"
#include "core/facades/tavrik_game_statistics.h"
#include "core/facades/tavrik_hud.h"
#include "core/types/gui_state.h"
#include "engine/templates/fields.h"
#include "game/play/faction_manager.h"
#include "game/play/game_manager.h"

namespace tavrik {
namespace {

constexpr float SecondsBeforeCheck = 0.1f;

void CallResultOfCheck(bool won) {
    // The run may have been stopped during the wait.
    if (GameManager::IsRunning()) {
        won ? TavrikHud::CallVictory() : TavrikHud::CallFailure();
    }
}

}  // namespace

TAVRIK_REGISTER(GameMechanics);

void GameMechanics::Update() {
    if (poinzInCurrentFrame > 0) {
        TavrikHud::ShowAddedPoinzBig(poinzInCurrentFrame);
    }
    poinzInCurrentFrame = 0;
}

// The score rises with each call, but the big number waits for Update. Passing 10 and 25 between
// two updates scores twice and shows one 35.
void GameMechanics::AddPlayerScoreWhenPassed(int amount) {
    PointsReceived(amount);
    poinzInCurrentFrame += amount;
}

void GameMechanics::PointsReceived(int amount) {
    TavrikHud::AddScore(static_cast<float>(amount));
    OnPointsReceived(amount);
}

void GameMechanics::RegisterSavepoint(const SavepointData& savePoint) {
    CurrentSavepoint = savePoint;
    if (GuiPhase::IsPlayMode()) {
        TavrikGameStatistics::CountPassedSavepoint();
    }
}

// An asset whose element is switched off doesn't count, although it still has the power.
bool GameMechanics::HasMoreWinWhenDefendedOfFaction(Faction faction) {
    return std::ranges::any_of(X_Assets::GetAssetsWithPower<X_WinWhenDefended>(), [&](const Ref<X_Asset>& asset) {
        return asset->GetComponentInChildren<X_WinWhenDefended>()->IsEnabled() &&
               FactionManager::FactionOf(*asset) == faction;
    });
}

Task<> GameMechanics::EndWhenNoneIsLeft(PowerTest test, bool winFail) {
    co_await Seconds(SecondsBeforeCheck);
    if (X_Assets::GetAssetsWithPower(test).empty()) {
        TavrikHud::StopTimer();
        CallResultOfCheck(winFail);
    }
}

Task<> GameMechanics::EndWhenAllArePassed(bool winFail) {
    co_await Seconds(SecondsBeforeCheck);
    // Checkpoints that are culled, or still to be made, count too.
    if (std::ranges::all_of(X_Assets::GetAssetsWithPower<X_WinWhenPassedInTime>(), [](const Ref<X_Asset>& asset) {
            return asset->GetComponentInChildren<X_WinWhenPassedInTime>()->IsPassed;
        })) {
        // With no such checkpoint at all, all_of is true and the result is called too.
        CallResultOfCheck(winFail);
    }
}

}  // namespace tavrik
