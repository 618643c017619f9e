/*
 * Fades the health bar and quick inventory in and out together, and places the health bar by
 * screen orientation. ShowRoutine and HideRoutine both go through FadeTo, which moves the shared
 * canvas group's alpha and keeps the panel in Transition until the target is reached. Disable
 * skips the fade, and OnSubstateChange uses it for the victory, failure and play selection states.
 */
#include "ui/game/hud/game_hud.h"

#include "assets/gameplay/combat/x_health.h"
#include "assets/model/x_asset.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/ui_rect.h"
#include "engine/ui/text/text_label.h"
#include "ui/framework/orientation/orientation_handler.h"
#include "ui/game/gui.h"
#include "ui/game/hud/inventory/quick_inventory_selection_bar.h"

namespace tavrik {

TAVRIK_REGISTER(GameHUD);

void GameHUD::Describe(Fields<GameHUD>& fields) {
    fields.Base<UIPanel>();
    fields.Add("anchoredPositionLandscape", &GameHUD::anchoredPositionLandscape);
    fields.Add("anchoredPositionPortrait", &GameHUD::anchoredPositionPortrait);
    fields.Required("playerHealthbar", &GameHUD::playerHealthbar);
    fields.Required("canvasGroup", &GameHUD::canvasGroup);
    fields.Required("healthBarRect", &GameHUD::healthBarRect);
    fields.Required("quickInventorySelectionBar", &GameHUD::quickInventorySelectionBar);
}

void GameHUD::Initialization(X_Asset* asset) {
    InitializeHealthbar(asset);
    SetAnchors();
    // Removing first keeps a single subscription when Initialization runs again for another asset.
    OrientationHandler::Instance().Changed.RemoveAll(this);
    OrientationHandler::Instance().Changed.Add(this, &GameHUD::SetAnchors);
}

void GameHUD::InitInventory(X_Inventory* inventory) {
    quickInventorySelectionBar->Initialize(inventory);
}

void GameHUD::SetAnchors() {
    healthBarRect->SetAnchoredPosition(OrientationHandler::Instance().IsPortrait() ? anchoredPositionPortrait
                                                                                   : anchoredPositionLandscape);
}

void GameHUD::OnSubstateChange() {
    using enum GuiSubstate;
    for (const GuiSubstate hiding : {EditorVictory, EditorFailure, PlaySelect, PlayVictory, PlayFailure}) {
        if (Gui::SubState == hiding) {
            Disable();
        }
    }
}

void GameHUD::Disable() {
    // A fade still running would overwrite the alpha and state set below, so both routines stop
    // first.
    CachedShowRoutine.Stop();
    CachedHideRoutine.Stop();
    state = PanelStates::Inactive;
    canvasGroup->alpha = 0;
    ShowParts(false);
}

void GameHUD::ShowParts(bool show) {
    playerHealthbar->SetActive(show);
    quickInventorySelectionBar->SetActive(show);
}

Task<> GameHUD::ShowRoutine() {
    ShowParts(true);
    playerHealthbar->SetFillValues(false);
    co_await FadeTo(1);
    state = PanelStates::Active;
}

Task<> GameHUD::HideRoutine() {
    co_await FadeTo(0);
    state = PanelStates::Inactive;
    // The parts go inactive only after the fade, or they would vanish at once.
    ShowParts(false);
}

Task<> GameHUD::FadeTo(float alpha) {
    state = PanelStates::Transition;
    // The exact comparison ends because MoveTowards stops at the target and does not overshoot.
    // The step is the frame time, so 0 to 1 takes one second, and a fade out begun at 0.4 takes
    // 0.4 seconds.
    while (canvasGroup->alpha != alpha) {
        canvasGroup->alpha = MoveTowards(canvasGroup->alpha, alpha, Clock::DeltaTime());
        co_await NextFrame();
    }
}

}  // namespace tavrik
