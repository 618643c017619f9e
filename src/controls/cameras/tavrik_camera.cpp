/*
 * Gives the camera rigs their shared base: Init finds the camera and its container, StartControls
 * takes the asset to follow, and OnLateFrame keeps the camera above the terrain. For rigs that
 * follow a played asset, HasBody tells whether BodyCenter may be called.
 */
#include "controls/cameras/tavrik_camera.h"

#include <cmath>

#include "assets/model/x_asset.h"
#include "assets/parts/x_asset_anatomy.h"
#include "controls/cameras/editor_camera.h"
#include "core/config/edition.h"
#include "core/facades/tavrik_game_settings.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_game_world.h"
#include "engine/math/scalar.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(MainCamera);
TAVRIK_REGISTER(KillCamera);
TAVRIK_REGISTER(PostEffect);

float ShareThisFrame(float share, float interval) {
    // What remains of the way shrinks by the same factor in equal times. A share of 0.1 per 1/60 s
    // makes 0.19 in a frame of 1/30 s, just as two shorter frames would.
    return 1 - std::pow(1 - Clamp01(share), Clock::DeltaTime() / interval);
}

void TavrikCamera::Init() {
    if (IsInit) {
        return;
    }
    // Inactive objects count too, so a rig can be set up while its camera is switched off.
    Camera = GetComponentInChildren<tavrik::Camera>(Include::Inactive);
    LocalContainer = Camera->transform->Parent();
    IsInit = true;
}

void TavrikCamera::OnLateFrame() {
    if (TavrikGameState::IsEditorMode() || TavrikGameState::IsRunning()) {
        CamGroundCollision();
    }
}

void TavrikCamera::CamGroundCollision() {
    // Studio lifts the whole rig; otherwise only the camera rises, and the rig's own place stays
    // as it was.
    Transform& held = TavrikProduct::IsStudio() ? *transform : *Camera->transform;
    const Vector3 position = held.Position();
    const float minHeight = TavrikGameWorld::GetHeightAtWorldPosExact(position.XZ()) + groundCameraOffest;
    if (position.y < minHeight) {
        held.SetPosition(position.WithY(minHeight));
    }
}

void TavrikCamera::StartControls(X_Asset* newAsset) {
    asset = newAsset;
    if (asset && asset->Anatomy) {
        asset->Anatomy->UpdateHeightExtends();
    }
}

void PlayerCamera::StartControls(X_Asset* newAsset) {
    TavrikCamera::StartControls(newAsset);
    Camera->farDistance = TavrikGameSettings::RenderingFogEnd() + 1;
}

bool PlayerCamera::HasBody() const {
    return asset && asset->Anatomy && asset->Anatomy->bodyCenter;
}

Vector3 PlayerCamera::BodyCenter() const {
    return asset->Anatomy->bodyCenter->Position();
}

void MainCamera::CamGroundCollision() {
    if (!TavrikProduct::IsStudio() || !EditorCamera::IsFlying()) {
        TavrikCamera::CamGroundCollision();
    }
}

}  // namespace tavrik
