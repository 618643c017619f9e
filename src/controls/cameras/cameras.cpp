/*
 * Finds the scene's camera rigs, keeps them in a table by CameraType and switches between them.
 * ChangeCamera ends and hides every rig, shows the chosen one, updates the static references and
 * then raises ChangedCamera. StartControls does the same and also gives the rig an asset to work
 * with, handing the underwater effect over from the old camera to the new. Initialization has to
 * run first, as the table is empty until then. In each frame the active rig is moved by a frame
 * system, between animation and late updates.
 */
#include "controls/cameras/cameras.h"

#include "controls/cameras/camera_underwater.h"
#include "controls/cameras/editor_camera.h"
#include "controls/cameras/kill_cam_controller.h"
#include "controls/cameras/player_cameras.h"
#include "controls/cameras/vehicle_cameras.h"
#include "core/types/gui_state.h"
#include "engine/audio/sound_source.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "multiplayer/avatars/creator/character_creator.h"
#include "world/effects/post/ios_post_effects.h"

namespace tavrik {

namespace {

/// After the animation, and before the late updates, which place things on the screen by the camera.
constexpr int CameraOrder = 500;

void MoveActiveRig() {
    if (Cameras::ActiveTavrikCamera && Cameras::ActiveTavrikCamera->IsActiveAndEnabled()) {
        Cameras::ActiveTavrikCamera->OnLateFrame();
    }
}

const FrameSystem moveActiveRig{FramePhase::Animation, "the camera", &MoveActiveRig, CameraOrder};

}  // namespace

TAVRIK_REGISTER(Cameras);

void Cameras::Describe(Fields<Cameras>& fields) {
    fields.Requires<CameraUnderwater>();
    fields.Add("screenshotSize", &Cameras::screenshotSize);
}

void Cameras::Initialization() {
    instance = FindComponent<Cameras>();
    // Fills the typed static reference and returns the same rig for the table. Inactive objects
    // are searched too, since all rigs but one are switched off.
    const auto find = []<class Rig>(Ref<Rig>& rig) -> Ref<TavrikCamera> {
        return rig = instance->GetComponentInChildren<Rig>(Include::Inactive);
    };
    KillCamera = KillCamController::instance ? KillCamController::instance->KillCamera : nullptr;
    // The order must be that of CameraType: Rig and CurrentCameraType convert between index and
    // type without any other check.
    instance->CamerasLookup = {find(EditorCamera),
                               find(PlayerCameraBirdview),
                               find(PlayerCameraFirstperson),
                               find(PlayerCameraThirdperson),
                               find(PlayerCameraAircraft),
                               find(PlayerCameraBoat),
                               find(PlayerCameraTank),
                               find(PlayerCameraCar),
                               KillCamera};
    for (TavrikCamera* rig : instance->CamerasLookup) {
        if (rig) {
            rig->Init();
        }
    }
    instance->underWater = instance->GetComponent<CameraUnderwater>();
    ChangeCamera(CameraType::World);
}

void Cameras::OnDestroy() {
    // The event is static and would otherwise keep its handlers after the scene is gone.
    ChangedCamera.Clear();
}

Ref<TavrikCamera> Cameras::Rig(CameraType type) {
    return instance ? instance->CamerasLookup.at(static_cast<int>(type)) : nullptr;
}

CameraType Cameras::CurrentCameraType() {
    for (std::size_t index = 0; instance && ActiveTavrikCamera && index < instance->CamerasLookup.size(); ++index) {
        if (instance->CamerasLookup[index] == ActiveTavrikCamera) {
            return static_cast<CameraType>(index);
        }
    }
    // Also the answer when there is no scene or no active rig.
    return CameraType::World;
}

void Cameras::ChangeCamera(CameraType type) {
    const Ref<TavrikCamera> rig = Rig(type);
    // A type without a rig leaves the present camera running.
    if (!rig) {
        return;
    }
    // Ends the active rig even when it is the one asked for, so choosing the same type restarts
    // it.
    DisableCameras();
    const Ref<Camera> oldCamera = ActiveCamera;
    rig->sceneObject->SetActive(true);
    ActiveCamera = rig->Camera;
    ActiveAudioListener = rig->GetComponentInChildren<SoundListener>();
    ActiveTavrikCamera = rig;
    // Raised last, so that handlers already find the new camera in the static references.
    ChangedCamera({oldCamera, ActiveCamera, type});
}

void Cameras::StartControls(CameraType type, X_Asset* asset) {
    const Ref<TavrikCamera> rig = Rig(type);
    // Must come before the change: it gives the old camera its background back. The new one is
    // watched only once its rig has started.
    instance->underWater->EndControls();
    ChangeCamera(type);
    rig->StartControls(asset);
    instance->underWater->StartControls();
    // The phone's post effects keep what the camera follows in focus.
    if (const Ref<IOSPostEffects> effects = rig->Camera ? rig->Camera->GetComponent<IOSPostEffects>() : nullptr) {
        effects->focusTransform = asset ? asset->transform : nullptr;
    }
}

void Cameras::DisableCameras() {
    if (!instance) {
        return;
    }
    for (TavrikCamera* rig : instance->CamerasLookup) {
        if (!rig) {
            continue;
        }
        // Only a rig that is in use has controls to end, and it must be asked before it is
        // switched off.
        if (rig->sceneObject->IsActiveInHierarchy()) {
            rig->EndControls();
        }
        rig->sceneObject->SetActive(false);
        // A rig that was hung on another object comes back under this one, where
        // GetComponentsInChildren finds it.
        if (!rig->transform->IsChildOf(instance->transform)) {
            rig->transform->SetParent(instance->transform);
        }
    }
}

void Cameras::OnSubstateChange() {
    if (GuiPhase::SubState == GuiSubstate::EditorActive) {
        ChangeCamera(CameraType::World);
    }
}

Vector3 Cameras::TransformDirection2D(Vector3 dir) {
    // Looking down does not tilt the result: at a yaw of 90 degrees, forward becomes right at any
    // pitch.
    return Quaternion::Euler(0, ActiveCamera->transform->EulerAngles().y, 0) * dir;
}

void Cameras::SetBackgroundColor(Color color) {
    if (!instance) {
        return;
    }
    for (TavrikCamera* rig : instance->CamerasLookup) {
        if (rig) {
            rig->Camera->background = color;
        }
    }
}

void Cameras::SetPostProcessing(bool isOn) {
    if (!instance || CharacterCreator::IsOpen()) {
        return;
    }
    // Includes inactive ones, or effects once switched off could not be found to be switched on
    // again.
    for (PostEffect* effect : instance->GetComponentsInChildren<PostEffect>(Include::Inactive)) {
        effect->sceneObject->SetActive(isOn);
    }
}

std::shared_ptr<Texture> Cameras::ScreenshotRenderTexture() {
    // Made on first use and then kept, so all callers draw into the same texture.
    if (instance && !instance->screenshotTexture) {
        const Vector2 size = instance->screenshotSize;
        instance->screenshotTexture = Texture::CreateTarget(static_cast<int>(size.x), static_cast<int>(size.y));
    }
    return instance ? instance->screenshotTexture : nullptr;
}

}  // namespace tavrik
