/*
 * Lets the user tilt the editor camera with a slider and take the cover from that view, then
 * leaves the capture. The slider works from 0 to 1, and GameCoverCreatorManager converts that to
 * and from degrees. CaptureCover locks the buttons, flashes and waits for the picture before it
 * calls BackToPopup, which ends the capture state.
 */
#include "ui/publishing/cover/game_cover_capture_overlay.h"

#include "catalogue/localization/main_localization_service.h"
#include "controls/cameras/cameras.h"
#include "controls/cameras/editor_camera.h"
#include "core/config/edition.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "game/play/scene.h"
#include "ui/framework/ui_manager.h"
#include "ui/game/hud/feedback/camera_flash_effect.h"
#include "ui/publishing/cover/game_cover_creator_manager.h"
#include "ui/publishing/cover/publish_game_popup.h"

namespace tavrik {

TAVRIK_REGISTER(GameCoverCaptureOverlay);

void GameCoverCaptureOverlay::Describe(Fields<GameCoverCaptureOverlay>& fields) {
    using Self = GameCoverCaptureOverlay;
    fields.Base<UIPanel>();
    fields.Required("backBtn", &Self::backBtn);
    fields.Required("captureBtn", &Self::captureBtn);
    fields.Required("angleSlider", &Self::angleSlider);
    fields.Required("cameraFlashEffect", &Self::cameraFlashEffect);
    fields.Method("OnValueChanged", &Self::OnValueChanged);
    fields.Method("CaptureCover", &Self::CaptureCover);
    fields.Method("BackToPopup", &Self::BackToPopup);
}

Task<> GameCoverCaptureOverlay::ShowRoutine() {
    // CaptureCover leaves the buttons locked, so each showing has to unlock them.
    ToggleLockOverlay(false);
    // Set silently, as the value comes from the camera and need not be sent back to it. A tilt of
    // 40 degrees puts the slider at about 0.72.
    angleSlider->SetValueSilently(
        GameCoverCreatorManager::GetNormalizedTiltedValue(Cameras::EditorCamera->GetCameraTilt()));
    return UIPanel::ShowRoutine();
}

void GameCoverCaptureOverlay::ConsumeEscapeKey() {
    backBtn->Click();
}

void GameCoverCaptureOverlay::ToggleLockOverlay(bool locked) {
    backBtn->SetInteractable(!locked);
    captureBtn->SetInteractable(!locked);
}

void GameCoverCaptureOverlay::OnValueChanged(float value) {
    GameCoverCreatorManager::SetCameraTilt(value);
}

Task<> GameCoverCaptureOverlay::CaptureCover() {
    ToggleLockOverlay(true);
    cameraFlashEffect->Flash();
    // Started before the wait, so that the capture and the flash overlap. The overlay stays for
    // the whole flash even when the picture is ready sooner.
    const Task<bool> capture = Scene::GameCoverCreatorManager()->CaptureGameCover();
    co_await RealSeconds(CameraFlashEffect::FlashEffectDuration);
    const bool isCaptured = co_await capture;
    // A publish that waited for its save may have left the editor meanwhile, and closed the frame with it.
    if (!UiManager::GetLayer(*this)) {
        co_return;
    }
    if (!isCaptured) {
        UiManager::ShowAlert(Localize("game_cover.capture.failed"), 0, AlertNotificationTypeEnum::Error);
    }
    // Reached after a failed capture as well, so the user is not left with locked buttons.
    BackToPopup();
}

void GameCoverCaptureOverlay::BackToPopup() {
    Hide();
    Scene::GameCoverCreatorManager()->EndCapture();
    // Outside Studio the popup is opened anew, and its ShowRoutine picks up the picture just
    // taken.
    if (!TavrikProduct::IsStudio()) {
        UiManager::OpenPanel<PublishGamePopup>(UiLayer::BelowPopup);
    }
}

}  // namespace tavrik
