/*
 * Fades out scenery that stands between the active camera and the character being watched, and
 * fades it back in afterwards. Each frame Update casts a ray through Detect and uses both the new
 * set and that of the frame before to start the fades. Things whose fade still runs stay in
 * activeOccluders and are advanced there, even after they have left the ray.
 */
#include "controls/cameras/occluders.h"

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/characters/x_first_person.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_animation.h"
#include "assets/parts/x_invisible_in_play.h"
#include "controls/cameras/cameras.h"
#include "controls/cameras/kill_cam_controller.h"
#include "core/facades/tavrik_layers.h"
#include "core/facades/tavrik_object_registry.h"
#include "core/types/gui_state.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/templates/fields.h"

namespace tavrik {

namespace {

/// Whom nothing should hide. Null while no player's camera looks at anyone from outside.
X_Asset* WatchedAsset() {
    if (GuiPhase::State == GuiState::Editor || Cameras::CurrentCameraType() == CameraType::World) {
        return nullptr;
    }
    X_FactionAsset* player = TavrikObjectRegistry::CurrentPlayerAsset();
    if (player && player->FirstPerson && player->FirstPerson->IsFirstPerson) {
        return nullptr;
    }
    const Ref<KillCamController> killCam = KillCamController::instance;
    // While the kill cam runs, its killer takes the player's place. An empty killer gives null,
    // and then nothing is found to be in the way.
    return killCam && !killCam->killCamEnded ? killCam->killer.Get() : player;
}

}  // namespace

TAVRIK_REGISTER(Occluders);

void Occluders::OnWake() {
    if (!instance) {
        instance = this;
    }
}

void Occluders::ForgetAllOccluders() {
    if (instance) {
        instance->inTheWay.clear();
        instance->activeOccluders.clear();
    }
}

Occluders::Set Occluders::Detect() {
    Set found;
    const X_Asset* watched = WatchedAsset();
    if (!watched || !watched->Anatomy || !watched->Anatomy->bodyCenter) {
        return found;
    }
    const Vector3 from = watched->Anatomy->bodyCenter->Position();
    const Vector3 way = Cameras::ActiveCamera->transform->Position() - from;
    const LayerMask layers = TavrikLayers::WorldLayerMask() | TavrikLayers::OccluderCollidersLayerMask();
    // The ray runs from the body to the camera and ends there, so scenery behind the camera is not
    // hit.
    for (const CastHit& hit : Physics::RaycastAll({from, way.Normalized()}, way.Length(), layers)) {
        const Ref<X_Asset> asset = hit.collider->GetComponentInParent<X_Asset>();
        // Characters stay solid, and so does the watched asset itself. An asset without Anim has
        // nothing here that could fade. One with several colliders on the ray still enters the set
        // once.
        if (asset && asset != watched && !asset->CharacterAsset && asset->Anim &&
            !(asset->InvisibleInPlay && asset->InvisibleInPlay->IsInvisibleInPlay())) {
            found.insert(asset->Anim);
        }
    }
    return found;
}

void Occluders::Update() {
    const Set before = std::exchange(inTheWay, Detect());
    // Starting the way back in every frame holds a thing see-through for as long as it stays in the way.
    for (const auto& occluder : before) {
        if (occluder) {
            occluder->occludingPlayerAndMustBeTransparent = false;
            occluder->StartOcclusionShow();
            activeOccluders.insert(occluder);
        }
    }
    for (const auto& occluder : inTheWay) {
        if (!before.contains(occluder)) {
            occluder->occludingPlayerAndMustBeTransparent = true;
            occluder->StartOcclusionHide();
            activeOccluders.insert(occluder);
        }
    }
    // Runs before the updates, because the loop below calls through each reference without a null
    // check.
    std::erase_if(activeOccluders, [](const auto& occluder) { return !occluder || !occluder->NeedsOcclusionUpdate(); });
    for (const auto& occluder : activeOccluders) {
        occluder->UpdateOccluder();
    }
}

}  // namespace tavrik
