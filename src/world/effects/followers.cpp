/*
 * Keeps objects posed after something else: a panel before a camera, a mark beside an asset, and a
 * billboard with a camera's rotation. Each takes its pose anew in its update and leaves it alone
 * while what it follows is unset.
 */
#include "world/effects/followers.h"

#include "assets/model/x_asset.h"
#include "controls/cameras/cameras.h"
#include "core/facades/tavrik_game_state.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(CameraUIFollower);
TAVRIK_REGISTER(PowerTargetLine);
TAVRIK_REGISTER(Billboard);

void CameraUIFollower::Describe(Fields<CameraUIFollower>& fields) {
    fields.Add("Distance", &CameraUIFollower::Distance);
}

void CameraUIFollower::OnWake() {
    // Without an active camera at this moment cameraTransform stays unset, and Update leaves the
    // object where it is.
    if (const Ref<Camera> camera = Cameras::ActiveCamera) {
        cameraTransform = camera->transform;
    }
}

void CameraUIFollower::Update() {
    if (cameraTransform && Cameras::ActiveCamera) {
        transform->SetPose(cameraTransform->Position() + cameraTransform->Forward() * Distance,
                           cameraTransform->Rotation());
    }
}

// newAsset must not be null, as its colour is read at once.
void PowerTargetLine::Initialization(X_Asset* newAsset, Vector3 newOffset, float newAngle, int mode) {
    asset = newAsset;
    offset = newOffset;
    angle = newAngle;
    localGlobal = mode;
    renderer = GetComponentInChildren<Renderer>();
    renderer->overrides.Set("_TintColor", asset->mainColor);
    IsInit = true;
}

void PowerTargetLine::LateUpdate() {
    // Also covers the time before Initialization, when renderer is unset too.
    if (!asset) {
        return;
    }
    const bool isLocal = localGlobal == LocalMode;
    const Vector3 shift = isLocal ? transform->TransformDirection(offset) : offset;
    const Quaternion rotation =
        isLocal ? asset->transform->Rotation() * Quaternion::Euler(0, angle, 0) : Quaternion::Euler(0, 180, 0);
    // The height is forced to 0, so the mark stays down when its asset rises.
    transform->SetPose((asset->transform->Position() + shift).WithY(0), rotation);
    renderer->SetEnabled(TavrikGameState::State() == GuiState::Editor);
}

void Billboard::Describe(Fields<Billboard>& fields) {
    fields.Add("cameraTransform", &Billboard::cameraTransform);
}

void Billboard::Update() {
    if (cameraTransform) {
        transform->SetRotation(cameraTransform->Rotation());
    }
}

}  // namespace tavrik
