#pragma once

#include "assets/gameplay/combat/health_bar.h"
#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class CanvasGroup;
class Image;
class QuickInventorySelectionBar;
class TextLabel;
class UiRect;
class X_Asset;
class X_Inventory;

/// The player's own state during a run: health and the quick inventory. It fades in and out over a second.
class GameHUD : public UIPanel {
public:
    static void Describe(Fields<GameHUD>& fields);

    void Initialization(X_Asset* asset);
    void InitializeHealthbar(X_Asset* asset) { playerHealthbar->Initialization(asset); }
    void InitInventory(X_Inventory* inventory);
    void OnSubstateChange();
    /// Hides it without a fade.
    void Disable();

private:
    Task<> ShowRoutine() override;
    Task<> HideRoutine() override;
    Task<> FadeTo(float alpha);
    void ShowParts(bool show);
    void SetAnchors();

    Vector2 anchoredPositionLandscape;
    Vector2 anchoredPositionPortrait;
    Ref<HealthBar> playerHealthbar;
    Ref<CanvasGroup> canvasGroup;
    Ref<UiRect> healthBarRect;
    Ref<QuickInventorySelectionBar> quickInventorySelectionBar;
};

}  // namespace tavrik
