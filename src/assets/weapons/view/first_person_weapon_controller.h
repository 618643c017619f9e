#pragma once

#include "engine/scene/component.h"

namespace tavrik {

class Camera;

/// A first-person view worked by the mouse alone, apart from the weapon parts: the right button raises the weapon and
/// zooms, and the left one kicks weapon and camera up.
class FirstPersonWeaponController : public Component {
public:
    static void Describe(Fields<FirstPersonWeaponController>& fields);

    bool automatic = false;
    Ref<Transform> weapon;
    Vector3 targetPositionWeapon;
    float targetFieldOfView = 20;
    float scopeDampingWeapon = 20;
    float scopeDampingCamera = 20;
    float cadence = 0.5f;        ///< Seconds between kicks.
    float recoilIntensity = 10;  ///< Degrees.
    float inertia = 20;

private:
    void OnWake() override;
    void Update() override;

    void Scope(bool on);
    void Fire(bool on);

    Ref<Camera> camera;
    Vector3 defaultPositionWeapon;
    float defaultFieldOfView = 0;
    float targetRotationOffset = 0;
    float cadenceCounter = 0;
    bool isShooting = false;
};

}  // namespace tavrik
