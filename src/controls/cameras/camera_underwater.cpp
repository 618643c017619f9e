/*
 * Checks after each frame's updates whether the watched camera is inside visible water, and
 * switches background and fog on the way in and out. isUnderWater marks the change, so each switch
 * happens once per dive. StartControls chooses the camera, and EndControls must come before
 * another is chosen, since the old background belongs to the old one.
 */
#include "controls/cameras/camera_underwater.h"

#include "assets/gameplay/props/x_water.h"
#include "assets/model/x_asset.h"
#include "assets/parts/x_invisible_in_play.h"
#include "controls/cameras/cameras.h"
#include "core/facades/tavrik_layers.h"
#include "core/types/gui_state.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/scene/transform.h"
#include "engine/templates/fields.h"
#include "game/play/scene.h"

namespace tavrik {

TAVRIK_REGISTER(CameraUnderwater);

void CameraUnderwater::StartControls() {
    activeCam = Cameras::ActiveCamera;
}

void CameraUnderwater::LateUpdate() {
    if (!activeCam || !activeCam->IsActiveAndEnabled() || GuiPhase::State == GuiState::MainMenu) {
        ExitWater();
        return;
    }
    // A sphere of radius 0 tests the camera's very point; triggers are asked for too.
    const auto volumes = Physics::Overlap(Physics::Volume::Sphere(activeCam->transform->Position(), 0),
                                          {TavrikLayers::WaterLayerMask(), Physics::Triggers::Hit});
    const Ref<X_Water> water = volumes.empty() ? nullptr : volumes.front()->GetComponentInParent<X_Water>();
    const Ref<X_InvisibleInPlay> invisible = water && water->Asset ? water->Asset->InvisibleInPlay : nullptr;
    // Water that is hidden in play counts as no water.
    if (volumes.empty() || (invisible && invisible->IsInvisibleInPlay())) {
        ExitWater();
    } else if (!isUnderWater) {
        EnterWater(water);
    }
}

void CameraUnderwater::EnterWater(X_Water* water) {
    isUnderWater = true;
    const Color waterColor = water && water->Asset ? water->Asset->mainColor : Color::Blue;
    // The exchange keeps the old background for ExitWater to put back.
    camBackgroundColor = std::exchange(activeCam->background, waterColor);
    activeCam->clear = CameraClear::Color;
    Environment& environment = Environment::Current();
    environment.fogColor = waterColor;
    environment.fogStart = UNDERWATER_FOG_START;
    environment.fogEnd = UNDERWATER_FOG_END;
}

void CameraUnderwater::ExitWater() {
    // Without an earlier EnterWater this does nothing, so it may be called every frame.
    if (std::exchange(isUnderWater, false) && activeCam) {
        activeCam->background = camBackgroundColor;
        activeCam->clear = CameraClear::Sky;
        Scene::RefreshFog();
    }
}

}  // namespace tavrik
