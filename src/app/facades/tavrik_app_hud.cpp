/*
 * Connects the TavrikHud facade to the parts of the game's interface that Gui holds. Those parts
 * come and go separately from this object, which is installed during static initialisation and
 * stores none of them. Most calls therefore use their part without a check, and callers are to ask
 * the matching Has query first. The health bar and asset dialogue calls check for themselves and
 * do nothing when their part is absent.
 */
#include <memory>

#include "assets/gameplay/combat/health_bar_assets.h"
#include "core/facades/tavrik_hud.h"
#include "ui/game/dialogues/dialogue.h"
#include "ui/game/gui.h"
#include "ui/game/hud/deathmatch/gui_team_deathmatch.h"
#include "ui/game/hud/feedback/get_poinz_overlay.h"
#include "ui/game/hud/game_hud.h"
#include "ui/game/hud/kill_feed_ui.h"
#include "ui/game/hud/notes/gui_interactives.h"
#include "ui/game/pause/pause_menu.h"
#include "ui/game/play/elimination_confirm_ui.h"
#include "ui/game/play/gui_ingame.h"
#include "ui/game/widgets/loading_widgets.h"

namespace tavrik {
namespace {

class TavrikAppHud : public TavrikHud::IImplementation {
public:
    bool HasIngame() override { return Gui::GuiIngame.IsAlive(); }
    // Covers both steps of the path that ShowEliminationConfirm follows, the in-game interface and
    // the widget within it. HasKillFeed does the same for RegisterKill.
    bool HasEliminationConfirm() override { return Gui::GuiIngame && Gui::GuiIngame->EliminationConfirm; }
    bool HasKillFeed() override { return Gui::GuiIngame && Gui::GuiIngame->KillFeed; }
    bool HasInteractives() override { return Gui::Interactives.IsAlive(); }

    void ShowGameHUD(bool show) override { Gui::GuiIngame->ShowGameHUD(show); }
    HealthBarAssets* AddHealthBarAssets(X_Asset* asset) override {
        // The caller gets a plain pointer out of the reference, which gives it no hold on the
        // health bar.
        return Gui::GuiIngame->AddHealthBarAssets(asset).Get();
    }
    void ShowHideInventory(bool show) override { Gui::GuiIngame->ShowHideInventory(show); }
    void InitInventoryUI(X_Inventory* ownerInventory) override { Gui::GuiIngame->InitInventoryUI(ownerInventory); }
    void ResetInventoryUI(X_Inventory* ownerInventory) override { Gui::GuiIngame->ResetInventoryUI(ownerInventory); }
    void ShowDamageIndicator(Vector3 attackerPosition) override {
        Gui::GuiIngame->ShowDamageIndicator(attackerPosition);
    }
    void ShowEliminationConfirm(bool isKill, const std::string& playerName, Faction faction) override {
        Gui::GuiIngame->EliminationConfirm->ShowEliminationConfirm(isKill, playerName, faction);
    }
    void RegisterKill(X_Asset* killer, X_Asset* victim) override {
        Gui::GuiIngame->KillFeed->RegisterKill(killer, victim);
    }
    // The overlay hangs directly on Gui and not on GuiIngame, so HasIngame says nothing about it.
    void ShowAddedPoinzBig(int points) override { Gui::GetPoinzOverlay->ShowAddedPoinzBig(points); }

    void StartTimer() override { Gui::GuiIngame->StartTimer(); }
    void StopTimer() override { Gui::GuiIngame->StopTimer(); }
    void ResumeTimer() override { Gui::GuiIngame->ResumeTimer(); }
    float Timer() override { return Gui::GuiIngame->timer; }
    // Writes the running value directly, while SetTimerDuration passes through a method of
    // GuiIngame that also takes the relative flag.
    void SetTimer(float seconds) override { Gui::GuiIngame->timer = seconds; }
    bool IsTimerActive() override { return Gui::GuiIngame->TimerActive; }
    float TimerDuration() override { return Gui::GuiIngame->timerDuration; }
    void SetTimerDuration(float seconds, bool relative) override {
        Gui::GuiIngame->SetTimerDuration(seconds, relative);
    }
    void AddScore(float amount) override { Gui::GuiIngame->AddScore(amount); }
    void OnEndGame() override { Gui::GuiIngame->OnEndGame(); }

    void Initialization() override { Gui::Initialization(); }
    // Goes through Gui's own function, unlike TavrikAppGameState::SetSubState, which only assigns
    // the field.
    void ChangeSubState(GuiSubstate subState, bool isInitializing) override {
        Gui::ChangeSubState(subState, isInitializing);
    }
    void OnRestoreSnapshot() override { Gui::OnRestoreSnapshot(); }
    void OnPlayerVotedRestart() override { Gui::OnPlayerVotedRestart(); }
    void ShowControls(bool show) override { Gui::ShowControls(show); }
    void HideIngameLoading() override { Gui::IngameLoading->Hide(); }
    void InitializeHealthbar(X_Asset* asset) override {
        // May be called before the in-game interface or its HUD exists; the asset is then skipped
        // and not remembered for later.
        if (Gui::GuiIngame && Gui::GuiIngame->GameHUD) {
            Gui::GuiIngame->GameHUD->InitializeHealthbar(asset);
        }
    }

    // The facade has no query for the deathmatch interface, so the caller must know that it exists
    // before using this group.
    void ShowTeamDeathmatch() override { Gui::TeamDeathmatch->Show(); }
    void HideTeamDeathmatch() override { Gui::TeamDeathmatch->Hide(); }
    // Hides just the outro panel, leaving the rest of the deathmatch interface as it is.
    void HideTeamDeathmatchOutro() override { Gui::TeamDeathmatch->OutroUIPanel->Hide(); }
    void EndTeamDeathmatch(Faction winner, bool isCancelled) override {
        Gui::TeamDeathmatch->OnEndGame(winner, isCancelled);
    }
    void RefreshTeamScore() override { Gui::TeamDeathmatch->RefreshTeamScore(); }
    void RefreshScoreboard() override { Gui::TeamDeathmatch->RefreshScoreboard(); }

    void PauseMenuConsumeEscapeKey() override { Gui::PauseMenu->ConsumeEscapeKey(); }
    void PauseMenuPressedPausePlay() override { Gui::PauseMenu->PressedPausePlay(); }
    void PauseMenuPressedReturnBackToBuildMode() override { Gui::PauseMenu->PressedReturnBackToBuildMode(); }

    void TryInteract(X_Controls* controls) override { Gui::Interactives->TryInteract(controls); }
    // Hands the stop to Gui as a whole, while StopAssetDialogue below acts only on the dialogue
    // inside DialogueIngame.
    void StopDialogue() override { Gui::StopDialogue(); }
    void StartAssetDialogue(X_Asset* partner) override {
        // Without a partner or a dialogue interface nothing happens. Otherwise the interface is
        // shown first and the dialogue started after it.
        if (partner && Gui::DialogueIngame) {
            Gui::DialogueIngame->Show();
            Gui::DialogueIngame->Dialogue->StartDialogue(*partner);
        }
    }
    void StopAssetDialogue() override {
        // Both levels are tested, so stopping is harmless when no dialogue interface was ever
        // made.
        if (Gui::DialogueIngame && Gui::DialogueIngame->Dialogue) {
            Gui::DialogueIngame->Dialogue->StopDialogue();
        }
    }
    // A missing dialogue interface counts as not shown.
    bool IsDialogueShown() override { return Gui::DialogueIngame && Gui::DialogueIngame->IsActive; }
    void CallVictory() override { Gui::CallVictory(); }
    void CallFailure() override { Gui::CallFailure(); }
};

// The game's assets reach their HUD in every program that links the app, its tests too.
[[maybe_unused]] const bool hudInstalled = [] {
    // The facade owns this object from here on. Only the object is made now; the Gui parts are
    // looked up when a call needs them.
    TavrikHud::Initialize(std::make_unique<TavrikAppHud>());
    return true;
}();

}  // namespace
}  // namespace tavrik
