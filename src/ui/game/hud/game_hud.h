#pragma once

#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class CanvasGroup;
class Image;
class QuickInventorySelectionBar;
class TextLabel;
class UiRect;
class X_Asset;
class X_Inventory;

/// An asset's health, with a white bar that lags behind to show what was just lost.
class HealthBar : public Component {
public:
    static void Describe(Fields<HealthBar>& fields);

    Ref<X_Asset> HealthAsset;

    void Initialization(X_Asset* asset);
    void SetActive(bool active);
    void SetFillValues(bool ease);

private:
    void LateUpdate() override;

    Ref<Image> whiteBar;
    Ref<Image> healthImage;
    Ref<TextLabel> hpText;
    float lastHitPoints = -1;
};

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
