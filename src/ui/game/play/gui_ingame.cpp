/*
 * Runs the overlay of a game in progress: countdown and score, inventory, health bars, damage
 * indicators and HUD. While the game runs, Update moves the countdown on and redraws the score
 * line when time is left or the score has moved. The score itself lives in GameManager; this class
 * keeps only the value it last drew. OnSubstateChange and OnRestoreSnapshot bring the parts back
 * in line when the game's state changes.
 */
#include "ui/game/play/gui_ingame.h"

#include <algorithm>
#include <cmath>

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/health_bar_assets.h"
#include "assets/model/x_asset_event_listener.h"
#include "assets/model/x_assets.h"
#include "controls/cameras/kill_cam_controller.h"
#include "controls/controls.h"
#include "controls/input/mouse_cursor_handler.h"
#include "controls/schemes/controls_interface_joystick.h"
#include "controls/schemes/gameplay_controls.h"
#include "controls/widgets/inventory_widgets.h"
#include "core/messages/messages.h"
#include "engagement/analytics/tavrik_analytics.h"
#include "engine/io/format.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/text/text_label.h"
#include "game/play/cutscene_manager.h"
#include "game/play/game_manager.h"
#include "game/play/scene.h"
#include "game/scenes/scene_settings.h"
#include "ui/game/gui.h"
#include "ui/game/hud/deathmatch/gui_team_deathmatch.h"
#include "ui/game/hud/feedback/damage_indicators.h"
#include "ui/game/hud/game_hud.h"
#include "ui/game/hud/inventory/inventory_cells.h"
#include "ui/game/hud/kill_feed_ui.h"
#include "ui/game/play/elimination_confirm_ui.h"

namespace tavrik {
namespace {

// Hides a group by its transparency and input flags, and leaves its object active. Both inventory
// groups are optional in a layout, hence the null check.
void SetGroupUsable(CanvasGroup* group, bool usable) {
    if (group) {
        group->alpha = usable ? 1 : 0;
        group->interactable = group->blocksPointer = usable;
    }
}

}  // namespace

TAVRIK_REGISTER(GUIIngame);

void GUIIngame::Describe(Fields<GUIIngame>& fields) {
    fields.Base<Panel>();
    fields.Method("HideInventoryButton", &GUIIngame::HideInventoryButton);
    fields.Required("scoreLine", &GUIIngame::scoreLine);
    fields.Required("scoreText", &GUIIngame::scoreText);
    fields.Required("healthBars", &GUIIngame::healthBars);
    fields.Required("EliminationConfirm", &GUIIngame::EliminationConfirm);
    fields.Add("healthBarPrefab", &GUIIngame::healthBarPrefab);
    fields.Add("KillCamUI", &GUIIngame::KillCamUI);
    fields.Add("inventoryCanvasGroup", &GUIIngame::inventoryCanvasGroup);
    fields.Add("quickInventoryCanvasGroup", &GUIIngame::quickInventoryCanvasGroup);
    fields.Required("GameHUD", &GUIIngame::GameHUD);
    fields.Required("KillFeed", &GUIIngame::KillFeed);
    fields.Required("damageVignette", &GUIIngame::damageVignette);
    fields.Required("directionalDamageIndicatorController", &GUIIngame::directionalDamageIndicatorController);
    fields.Required("inventoryScrollerController", &GUIIngame::inventoryScrollerController);
}

void GUIIngame::OnWake() {
    Panel::OnWake();
    KillFeed->Init();
    MessageBroker::Instance().Subscribe<PlayerMountEvent>({this, &GUIIngame::OnPlayerMount});
}

void GUIIngame::Update() {
    if (!GameManager::IsRunning()) {
        return;
    }
    CountDown();
    // The score is compared with the one last drawn, so small steps add up: 0.06 draws nothing, a
    // second 0.06 makes 0.12 and does. As lastKnownScore starts at -1, a first score of 0 counts
    // as a change too.
    if (timer > 0 || std::abs(GameManager::Score - lastKnownScore) > 0.1f) {
        DrawScoreLine();
    }
}

// Joins the parts that are there: 65 seconds and a score of 30 give "1:05 | ● 30", and a score of
// 0 leaves "1:05" without the divider. With neither part the line is hidden.
void GUIIngame::DrawScoreLine() {
    lastKnownScore = GameManager::Score;
    const std::string time = timer > 0 ? drawTime : "";
    const std::string score = lastKnownScore > 0 ? Format("● {0}", lastKnownScore) : "";
    // A team deathmatch shows the teams' tallies in its place.
    scoreLine->SetActive(Gui::IsGameplayActive() && Scene::Settings.GameMode != GameModes::TeamDeathmatch &&
                         (!time.empty() || !score.empty()));
    scoreText->SetText(time + (time.empty() || score.empty() ? "" : " | ") + score);
}

void GUIIngame::CountDown() {
    if (!TimerActive) {
        return;
    }
    timer -= Clock::DeltaTime();
    // A duration of zero or less ends the countdown on its first frame. The early return keeps the
    // text that StopTimer has just cleared from being written again.
    if (timerDuration <= 0 || timer <= 0) {
        StopTimer();
        return;
    }
    // Fractions are cut off, so 65.9 seconds show as 1:05, and the last second shows as 0:00.
    const int seconds = static_cast<int>(timer);
    drawTime = Format("{0}:{1:00}", seconds / 60, seconds % 60);
}

// Only the stored score changes here, and Update notices the difference and redraws. A score of 3
// with an amount of -5 ends at 0.
void GUIIngame::AddScore(float amount) {
    GameManager::Score = std::max(GameManager::Score + amount, 0.f);
}

// Refills the timer whenever it is not running, so after PauseTimer this starts over from the full
// duration, while ResumeTimer goes on with the seconds left.
void GUIIngame::StartTimer() {
    if (!std::exchange(TimerActive, true)) {
        timer = timerDuration;
    }
}

void GUIIngame::StopTimer() {
    timer = 0;
    PauseTimer();
}

// Keeps the seconds left but clears their text, so the countdown vanishes while paused. CountDown
// writes the text anew once the timer is resumed.
void GUIIngame::PauseTimer() {
    TimerActive = false;
    drawTime.clear();
    DrawScoreLine();
}

void GUIIngame::ShowHideInventory(bool show) {
    // Acts only on a real change. OnSubstateChange often asks to hide an inventory that is already
    // hidden, and without this check each such call would lock the cursor and tell the listener
    // again.
    if (std::exchange(IsShowingInventory, show) == show) {
        return;
    }
    SetGroupUsable(inventoryCanvasGroup, show);
    Gui::TeamDeathmatch->ShowHideHeaderWidget(!show);
    if (show) {
        TavrikAnalytics::LogEvent(TavrikAnalyticsEvents::InventoryOpened);
        MouseCursorHandler::Unlock();
        X_AssetEventListener::OnOpenInventory();
    } else {
        MouseCursorHandler::Lock();
        X_AssetEventListener::OnCloseInventory();
    }
}

// The toggle belongs to the joystick scheme; under another scheme only the listener is told.
void GUIIngame::HideInventoryButton() {
    const auto scheme = Controls::GameplayControls->activeControlsInterface.As<ControlsInterfaceJoystick>();
    if (scheme && scheme->InventoryToggle) {
        scheme->InventoryToggle->Toggle->SetOn(false);
    }
    X_AssetEventListener::OnCloseInventory();
}

void GUIIngame::InitInventoryUI(X_Inventory* ownerInventory) {
    ResetInventoryUI(ownerInventory);
    GameHUD->InitInventory(ownerInventory);
}

void GUIIngame::ResetInventoryUI(X_Inventory* ownerInventory) {
    inventoryScrollerController->InitInventoryScroller(ownerInventory);
}

// Mounting takes away the quick inventory alone; the full inventory and its flag stay as they are.
void GUIIngame::OnPlayerMount(const PlayerMountEvent& event) {
    SetGroupUsable(quickInventoryCanvasGroup, !event.Mounted);
}

Ref<HealthBarAssets> GUIIngame::AddHealthBarAssets(X_Asset* asset) {
    const Ref<HealthBarAssets> bar = Instantiate(healthBarPrefab, healthBars)->GetComponent<HealthBarAssets>();
    bar->Initialization(asset);
    return bar;
}

void GUIIngame::ShowDamageIndicator(Vector3 attackerPosition) {
    directionalDamageIndicatorController->Indicate(attackerPosition);
}

void GUIIngame::ShowGameHUD(bool show) {
    show ? GameHUD->Show() : GameHUD->Hide();
}

// The score line is redrawn first, as its visibility depends on whether gameplay is active.
// Publishing and taking a screenshot leave the inventory as it is, while the other substates
// outside gameplay close it. A running cutscene keeps the HUD hidden.
void GUIIngame::OnSubstateChange(GuiSubstate substate) {
    DrawScoreLine();
    if (Gui::IsGameplayActive()) {
        GameHUD->Initialization(X_Assets::CurrentPlayerAsset);
        ShowGameHUD(!Scene::CutsceneManager()->IsCutsceneRunning);
    } else if (substate != GuiSubstate::EditorPublish && substate != GuiSubstate::EditorScreenshot) {
        ShowHideInventory(false);
    }
    GameHUD->OnSubstateChange();
}

void GUIIngame::OnRestoreSnapshot() {
    // The score is reset before StopTimer, which redraws the line: with no score and no time left,
    // the line disappears at once.
    GameManager::Score = 0;
    StopTimer();
    KillFeed->ResetKillFeed();
    GameHUD->Disable();
    EliminationConfirm->HideEliminationConfirm();
}

}  // namespace tavrik
