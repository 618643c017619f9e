/*
 * Shakes the active camera by moving it sideways towards random points. StartShake sets the
 * strength and speed, and LateUpdate moves the camera frame by frame, weakening the shake at each
 * point reached. Once it has died away, the offset eases back to zero and the camera is released.
 */
#include "controls/cameras/cam_shake.h"

#include <algorithm>

#include "controls/cameras/cameras.h"
#include "engine/math/random.h"
#include "engine/math/scalar.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"

namespace tavrik {

namespace {

constexpr float ShakeFieldOfView = 60;  ///< A narrower view shakes less.
constexpr float ShakeDecay = 0.8f;      ///< At each point that is reached.
constexpr float WeakestShake = 0.001f;
constexpr float ShakeArrival = 0.005f;
constexpr float ShakeSettleRate = 3;

}  // namespace

TAVRIK_REGISTER(CamShake);

void CamShake::StartShake(float magnitude) {
    if (!UseCamShake || !Cameras::ActiveCamera) {
        return;
    }
    if (activeCam && activeCam != Cameras::ActiveCamera) {
        // LateUpdate moves just one camera, so the one being left must drop its shake offset here.
        activeCam->transform->SetLocalPosition(activeCam->transform->LocalPosition() * Vector3::Forward);
    }
    activeCam = Cameras::ActiveCamera;
    const float strength = activeCam->fieldOfView / ShakeFieldOfView * Cameras::ActiveTavrikCamera->ShakeMultiplier;
    // A weaker shake does not dampen a stronger one still running. A field of view of 30 halves
    // the magnitude.
    currentMagnitude = std::max(currentMagnitude, magnitude * strength);
    currentSpeed = Random::Range(0.025f, 0.4f) / (currentMagnitude / 5.5f + 1);
}

void CamShake::LateUpdate() {
    if (!activeCam) {
        return;
    }
    // Its z is left alone, which is the zoom of the editor's camera.
    const Vector3 local = activeCam->transform->LocalPosition();
    Vector3 offset = local.WithZ(0);
    if (isShaking() && UseCamShake) {
        // Zero means that no target is chosen; arrival resets it to ask for the next.
        if (randomPos == Vector3::Zero) {
            randomPos = (Random::InsideUnitSphere() * currentMagnitude).WithZ(0);
        }
        currentSpeed = Clamp(currentSpeed - Clock::DeltaTime() / 5, 0.001f, 0.1f);
        offset = MoveTowards(offset, randomPos, currentSpeed * Clock::DeltaTime() * 60);
        if (Distance(offset, randomPos) <= ShakeArrival) {
            randomPos = {};
            // A magnitude of 1 falls to 0.8, then 0.64; the cut-off ends what would otherwise
            // shrink without end.
            currentMagnitude = currentMagnitude * ShakeDecay < WeakestShake ? 0 : currentMagnitude * ShakeDecay;
        }
    } else {
        offset = Lerp(offset, Vector3::Zero, ShakeSettleRate * Clock::DeltaTime());
    }
    activeCam->transform->SetLocalPosition(offset.WithZ(local.z));
    if (!isShaking() && offset == Vector3::Zero) {
        activeCam = nullptr;
    }
}

void CamShake::OnDestroy() {
    currentSpeed = currentMagnitude = 0;
    randomPos = {};
}

}  // namespace tavrik
