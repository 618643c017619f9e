/*
 * Shows a dead player who killed them: after a wait the kill camera takes over the player's view,
 * turns to the killer, zooms in and gives the earlier camera back. PlayKillCamPanAndZoom prepares
 * the state and starts PanAndZoom, which goes frame by frame and asks ShouldSkip before each step.
 * It ends in StopKillCam, whether it was skipped or not. The overlay is optional, and is shown at
 * the start and hidden at the end.
 */
#include "controls/cameras/kill_cam_controller.h"

#include "assets/model/x_asset.h"
#include "assets/parts/x_asset_anatomy.h"
#include "controls/cameras/cameras.h"
#include "core/config/game_configs.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_game_settings.h"
#include "engine/math/scalar.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"

namespace tavrik {

TAVRIK_REGISTER(KillCamUI);
TAVRIK_REGISTER(KillCamController);

void KillCamUI::Describe(Fields<KillCamUI>& fields) {
    fields.Required("skipKillCamButton", &KillCamUI::skipKillCamButton);
    fields.Add("loadOutEntrance", &KillCamUI::loadOutEntrance);
    fields.Method("Skip", &KillCamUI::Skip);
}

void KillCamUI::ShowKillCamUI(X_Asset*, X_Asset*) {
    if (loadOutEntrance) {
        loadOutEntrance->SetActive(TavrikGameSettings::IsLoadOutEnabled());
    }
    sceneObject->SetActive(true);
    skipKillCamButton->sceneObject->SetActive(KillCamController::instance->KillCamConfig->ShowSkipButton);
}

void KillCamUI::HideKillCamUI() {
    sceneObject->SetActive(false);
}

void KillCamUI::Skip() {
    KillCamController::instance->SkipKillCam();
}

void KillCamController::Describe(Fields<KillCamController>& fields) {
    fields.Required("KillCamConfig", &KillCamController::KillCamConfig);
    fields.Required("KillCamera", &KillCamController::KillCamera);
    fields.Add("overlay", &KillCamController::overlay);
}

void KillCamController::PlayKillCamPanAndZoom(X_Asset* killerAsset, X_Asset* victim) {
    // A sequence still running would go on turning the same camera and end the new one early.
    StopAllRoutines();
    InitKillCam(killerAsset, victim);
    StartRoutine(PanAndZoom(victim));
}

void KillCamController::PlayKillCamDeathAnimation(X_Asset*, X_Asset*) {
    StartRoutine(WaitForDeathAnimation());
}

// Moves no camera; it only holds killCamEnded at false for the length of the animation.
Task<> KillCamController::WaitForDeathAnimation() {
    isSkipKillCam = killCamEnded = false;
    co_await Seconds(DeathAnimationDuration);
    killCamEnded = true;
    isSkipKillCam = false;
}

bool KillCamController::HasOverlay() const {
    // A missing overlay is logged, and the kill camera still plays without it.
    if (!overlay) {
        Logging::Log("[GamePlay] KillCamUI is not assigned", LogLevel::Warning);
    }
    return overlay.IsAlive();
}

void KillCamController::InitKillCam(X_Asset* killerAsset, X_Asset* victim) {
    if (HasOverlay()) {
        overlay->ShowKillCamUI(killerAsset, victim);
    }
    // Must be read before HandOver, which makes Killer the current type.
    oldCameraType = Cameras::CurrentCameraType();
    isSkipKillCam = killCamEnded = false;
    killer = killerAsset;
    KillCamera->Camera->layers = KillCamConfig->CullingMask;
    // Set anew for each kill, as the last zoom left a narrower field of view.
    KillCamera->Camera->fieldOfView = KillCamConfig->CameraDefaultFov;
}

Task<> KillCamController::PanAndZoom(Ref<X_Asset> victim) {
    const tavrik::KillCamConfig& config = *KillCamConfig;
    co_await Seconds(config.DeathAnimationWaitTime);
    for (float left = config.DeathAnimationWaitTime; left > 0 && !ShouldSkip(victim); left -= Clock::DeltaTime()) {
        co_await NextFrame();
    }
    if (!ShouldSkip(victim)) {
        HandOver();
    }
    const Ref<Camera> view = KillCamera->Camera;
    float timeout = config.CameraLookAtRotationTimeOut;
    // A killer who runs around the camera would never be caught up with.
    constexpr float LongestChase = 3;
    // Turns for the whole time-out even if the killer is already in view, then on until the angle
    // is within the threshold, but for 3 seconds at most. A time-out of 2 therefore ends after 2
    // to 5 seconds.
    while (!ShouldSkip(victim) && timeout > -LongestChase &&
           (timeout > 0 || Angle(view->transform->Forward(), CameraAimDirection(killer)) > config.RotateThreshold)) {
        timeout -= Clock::DeltaTime();
        TurnToKiller();
        co_await NextFrame();
    }
    // Lerp comes ever closer without quite arriving, so the threshold ends the loop: for a goal of
    // 20 and a threshold of 0.5, at 20.5.
    while (!ShouldSkip(victim) && view->fieldOfView > config.CameraZoomInFov + config.ZoomThreshold) {
        TurnToKiller();
        view->fieldOfView = Lerp(view->fieldOfView, config.CameraZoomInFov, ShareThisFrame(config.CameraZoomFovSpeed));
        co_await NextFrame();
    }
    StopKillCam();
}

void KillCamController::HandOver() {
    // Taken before the change, which replaces ActiveCamera. The kill camera then starts from the
    // same pose and far distance, so the picture does not jump.
    const Ref<Camera> players = Cameras::ActiveCamera;
    Cameras::ChangeCamera(CameraType::Killer);
    KillCamera->transform->SetPose(players->transform->Position(), players->transform->Rotation());
    KillCamera->Camera->farDistance = players->farDistance;
}

void KillCamController::TurnToKiller() {
    // Zero means that there is no killer to look at, and gives no direction to turn to; the camera
    // then keeps its heading.
    if (const Vector3 aim = CameraAimDirection(killer); aim != Vector3::Zero) {
        Transform& rig = *KillCamera->transform;
        rig.SetRotation(Slerp(rig.Rotation(), Quaternion::LookRotation(aim),
                              ShareThisFrame(KillCamConfig->CameraLookAtRotationSpeed)));
    }
}

void KillCamController::StopKillCam() {
    // The game may have ended meanwhile, and chosen another camera.
    if (Cameras::CurrentCameraType() == CameraType::Killer) {
        Cameras::ChangeCamera(oldCameraType);
    }
    isSkipKillCam = false;
    killCamEnded = true;
    killer = nullptr;
    if (HasOverlay()) {
        overlay->HideKillCamUI();
    }
}

void KillCamController::OnRestoreSnapshot() {
    // The sequence is stopped first, so that it cannot change the camera again. World is then
    // chosen whatever the camera was before the kill.
    StopAllRoutines();
    StopKillCam();
    Cameras::ChangeCamera(CameraType::World);
}

bool KillCamController::ShouldSkip(X_Asset* victim) const {
    // A victim who is alive again or gone ends the sequence as a skip does.
    return isSkipKillCam || !victim || !victim->IsDead();
}

Vector3 KillCamController::CameraAimDirection(X_Asset* killerAsset) const {
    if (!killerAsset || !killerAsset->Anatomy) {
        return {};
    }
    // Runs from the active camera, which after HandOver is the kill camera, to the killer's body
    // centre plus the offset. Its length is the distance, not 1.
    return killerAsset->Anatomy->bodyCenter->Position() + KillCamConfig->AimTargetOffset -
           Cameras::ActiveCamera->transform->Position();
}

}  // namespace tavrik
