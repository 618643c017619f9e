#pragma once

#include <string>

#include "ui/framework/widgets/new_ui_canvas_group.h"

namespace tavrik {

class DamageVignette;
class DirectionalDamageIndicatorController;
class EliminationConfirmUI;
class GameHUD;
class HealthBarAssets;
class HealthbarConfig;
class InventoryScrollerController;
class KillCamLoadOutEntrance;
class KillCamUI;
class KillFeedUI;
class TextLabel;
class X_Asset;
class X_Inventory;
enum class GuiSubstate;
struct PlayerMountEvent;

/// What lies over the world during a run: the line with countdown and score, the inventory and the health bars.
class GUIIngame : public Panel {
public:
    static void Describe(Fields<GUIIngame>& fields);

    Ref<Transform> healthBars;  ///< The parent of those that float over assets.
    Ref<tavrik::GameHUD> GameHUD;
    Ref<KillFeedUI> KillFeed;
    Ref<EliminationConfirmUI> EliminationConfirm;
    Ref<tavrik::KillCamUI> KillCamUI;
    Ref<tavrik::KillCamLoadOutEntrance> KillCamLoadOutEntrance;
    Ref<DamageVignette> damageVignette;
    std::shared_ptr<HealthbarConfig> healthbarConfig;

    bool TimerActive = false;
    float timer = 0;  ///< Seconds left.
    float timerDuration = 0;
    std::string drawTime;
    bool IsShowingInventory = false;

    /// The score never goes below 0.
    void AddScore(float amount);
    /// Does nothing while the countdown runs.
    void StartTimer();
    void StopTimer();
    void PauseTimer();
    void ResumeTimer() { TimerActive = true; }
    /// For the next start.
    void SetTimerDuration(float seconds, bool relative) { timerDuration = (relative ? timerDuration : 0) + seconds; }

    void ShowHideInventory(bool show);
    void HideInventoryButton();
    void InitInventoryUI(X_Inventory* ownerInventory);
    void ResetInventoryUI(X_Inventory* ownerInventory);
    Ref<HealthBarAssets> AddHealthBarAssets(X_Asset* asset);
    void ShowDamageIndicator(Vector3 attackerPosition);
    void ShowGameHUD(bool show);

    void OnSubstateChange(GuiSubstate substate);
    void OnRestoreSnapshot();
    void OnEndGame() { ShowGameHUD(false); }

protected:
    void OnWake() override;
    void Update() override;

private:
    void DrawScoreLine();
    void CountDown();
    void OnPlayerMount(const PlayerMountEvent& event);

    Ref<SceneObject> scoreLine;
    Ref<TextLabel> scoreText;
    Ref<SceneObject> healthBarPrefab;
    Ref<CanvasGroup> inventoryCanvasGroup;
    Ref<CanvasGroup> quickInventoryCanvasGroup;
    Ref<InventoryScrollerController> inventoryScrollerController;
    Ref<DirectionalDamageIndicatorController> directionalDamageIndicatorController;
    float lastKnownScore = -1;
};

}  // namespace tavrik
