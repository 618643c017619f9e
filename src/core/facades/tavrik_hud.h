#pragma once

#include <string>

#include "core/facades/facade.h"
#include "core/types/faction.h"
#include "core/types/gui_state.h"
#include "engine/math/vector.h"

namespace tavrik {

class HealthBarAssets;
class X_Asset;
class X_Controls;
class X_Inventory;

/// The game scene's interface as the game sees it: the HUD of a run, its timer and score, the notes to interact, and
/// the result. A part that the scene lacks is asked for with Has; the rest act on it as it is. The app installs it as
/// it starts, so that every program that links the game has it.
class TavrikHud : public Facade<TavrikHud> {
public:
    class IImplementation {
    public:
        virtual ~IImplementation() = default;

        virtual bool HasIngame() = 0;
        virtual bool HasEliminationConfirm() = 0;
        virtual bool HasKillFeed() = 0;
        virtual bool HasInteractives() = 0;

        virtual void ShowGameHUD(bool show) = 0;
        /// The bar over the asset, made for it.
        virtual HealthBarAssets* AddHealthBarAssets(X_Asset* asset) = 0;
        virtual void ShowHideInventory(bool show) = 0;
        virtual void InitInventoryUI(X_Inventory* ownerInventory) = 0;
        virtual void ResetInventoryUI(X_Inventory* ownerInventory) = 0;
        virtual void ShowDamageIndicator(Vector3 attackerPosition) = 0;
        virtual void ShowEliminationConfirm(bool isKill, const std::string& playerName, Faction faction) = 0;
        virtual void RegisterKill(X_Asset* killer, X_Asset* victim) = 0;
        virtual void ShowAddedPoinzBig(int points) = 0;

        virtual void StartTimer() = 0;
        virtual void StopTimer() = 0;
        virtual void ResumeTimer() = 0;
        /// Seconds left.
        virtual float Timer() = 0;
        virtual void SetTimer(float seconds) = 0;
        virtual bool IsTimerActive() = 0;
        /// Of the countdown, from which Timer counts down.
        virtual float TimerDuration() = 0;
        virtual void SetTimerDuration(float seconds, bool relative) = 0;
        virtual void AddScore(float amount) = 0;
        virtual void OnEndGame() = 0;

        /// Finds the scene's interface and sets its parts up.
        virtual void Initialization() = 0;
        /// Gui::ChangeSubState: the new value is recorded last.
        virtual void ChangeSubState(GuiSubstate subState, bool isInitializing) = 0;
        virtual void OnRestoreSnapshot() = 0;
        virtual void OnPlayerVotedRestart() = 0;
        /// Those of the active control scheme, if there is one.
        virtual void ShowControls(bool show) = 0;
        virtual void HideIngameLoading() = 0;
        /// The HUD's health bar follows that asset.
        virtual void InitializeHealthbar(X_Asset* asset) = 0;

        virtual void ShowTeamDeathmatch() = 0;
        virtual void HideTeamDeathmatch() = 0;
        virtual void HideTeamDeathmatchOutro() = 0;
        virtual void EndTeamDeathmatch(Faction winner, bool isCancelled) = 0;
        virtual void RefreshTeamScore() = 0;
        virtual void RefreshScoreboard() = 0;

        virtual void PauseMenuConsumeEscapeKey() = 0;
        virtual void PauseMenuPressedPausePlay() = 0;
        virtual void PauseMenuPressedReturnBackToBuildMode() = 0;

        virtual void TryInteract(X_Controls* controls) = 0;
        virtual void StopDialogue() = 0;
        /// The in-play dialogue with the partner: its panel shows and the player listens.
        virtual void StartAssetDialogue(X_Asset* partner) = 0;
        /// Ends the in-play dialogue if one runs.
        virtual void StopAssetDialogue() = 0;
        virtual bool IsDialogueShown() = 0;
        /// They show the score, and do nothing once a result is showing.
        virtual void CallVictory() = 0;
        virtual void CallFailure() = 0;
    };

    static bool HasIngame() { return Installed().HasIngame(); }
    static bool HasEliminationConfirm() { return Installed().HasEliminationConfirm(); }
    static bool HasKillFeed() { return Installed().HasKillFeed(); }
    static bool HasInteractives() { return Installed().HasInteractives(); }

    static void ShowGameHUD(bool show) { Installed().ShowGameHUD(show); }
    static HealthBarAssets* AddHealthBarAssets(X_Asset* asset) { return Installed().AddHealthBarAssets(asset); }
    static void ShowHideInventory(bool show) { Installed().ShowHideInventory(show); }
    static void InitInventoryUI(X_Inventory* ownerInventory) { Installed().InitInventoryUI(ownerInventory); }
    static void ResetInventoryUI(X_Inventory* ownerInventory) { Installed().ResetInventoryUI(ownerInventory); }
    static void ShowDamageIndicator(Vector3 attackerPosition) { Installed().ShowDamageIndicator(attackerPosition); }
    static void ShowEliminationConfirm(bool isKill, const std::string& playerName, Faction faction) {
        Installed().ShowEliminationConfirm(isKill, playerName, faction);
    }
    static void RegisterKill(X_Asset* killer, X_Asset* victim) { Installed().RegisterKill(killer, victim); }
    static void ShowAddedPoinzBig(int points) { Installed().ShowAddedPoinzBig(points); }

    static void StartTimer() { Installed().StartTimer(); }
    static void StopTimer() { Installed().StopTimer(); }
    static void ResumeTimer() { Installed().ResumeTimer(); }
    static float Timer() { return Installed().Timer(); }
    static void SetTimer(float seconds) { Installed().SetTimer(seconds); }
    static bool IsTimerActive() { return Installed().IsTimerActive(); }
    static float TimerDuration() { return Installed().TimerDuration(); }
    static void SetTimerDuration(float seconds, bool relative) { Installed().SetTimerDuration(seconds, relative); }
    static void AddScore(float amount) { Installed().AddScore(amount); }
    static void OnEndGame() { Installed().OnEndGame(); }

    static void Initialization() { Installed().Initialization(); }
    static void ChangeSubState(GuiSubstate subState, bool isInitializing = false) {
        Installed().ChangeSubState(subState, isInitializing);
    }
    static void OnRestoreSnapshot() { Installed().OnRestoreSnapshot(); }
    static void OnPlayerVotedRestart() { Installed().OnPlayerVotedRestart(); }
    static void ShowControls(bool show) { Installed().ShowControls(show); }
    static void HideIngameLoading() { Installed().HideIngameLoading(); }
    static void InitializeHealthbar(X_Asset* asset) { Installed().InitializeHealthbar(asset); }

    static void ShowTeamDeathmatch() { Installed().ShowTeamDeathmatch(); }
    static void HideTeamDeathmatch() { Installed().HideTeamDeathmatch(); }
    static void HideTeamDeathmatchOutro() { Installed().HideTeamDeathmatchOutro(); }
    static void EndTeamDeathmatch(Faction winner, bool isCancelled) {
        Installed().EndTeamDeathmatch(winner, isCancelled);
    }
    static void RefreshTeamScore() { Installed().RefreshTeamScore(); }
    static void RefreshScoreboard() { Installed().RefreshScoreboard(); }

    static void PauseMenuConsumeEscapeKey() { Installed().PauseMenuConsumeEscapeKey(); }
    static void PauseMenuPressedPausePlay() { Installed().PauseMenuPressedPausePlay(); }
    static void PauseMenuPressedReturnBackToBuildMode() { Installed().PauseMenuPressedReturnBackToBuildMode(); }

    static void TryInteract(X_Controls* controls) { Installed().TryInteract(controls); }
    static void StopDialogue() { Installed().StopDialogue(); }
    static void StartAssetDialogue(X_Asset* partner) { Installed().StartAssetDialogue(partner); }
    static void StopAssetDialogue() { Installed().StopAssetDialogue(); }
    static bool IsDialogueShown() { return Installed().IsDialogueShown(); }
    static void CallVictory() { Installed().CallVictory(); }
    static void CallFailure() { Installed().CallFailure(); }
};

}  // namespace tavrik
