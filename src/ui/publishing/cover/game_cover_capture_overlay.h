#pragma once

#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class Button;
class CameraFlashEffect;
class Slider;

/// Frames the cover over the scene, and takes it. It is opened on UiLayer::BelowPopup while the cover is captured.
class GameCoverCaptureOverlay : public UIPanel {
public:
    static void Describe(Fields<GameCoverCaptureOverlay>& fields);

    bool ConsumesEscapeKey() const override { return true; }
    void ConsumeEscapeKey() override;

private:
    Task<> ShowRoutine() override;
    void ToggleLockOverlay(bool locked);
    void OnValueChanged(float value);
    Task<> CaptureCover();
    void BackToPopup();

    Ref<Button> backBtn;
    Ref<Button> captureBtn;
    Ref<Slider> angleSlider;
    Ref<CameraFlashEffect> cameraFlashEffect;
};

}  // namespace tavrik
