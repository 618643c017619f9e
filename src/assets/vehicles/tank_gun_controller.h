#pragma once

#include "assets/model/x_power.h"
#include "core/timing/update_roles.h"
#include "engine/math/vector.h"

namespace tavrik {

class PhysicsBody;
class SoundSource;
struct TankAmmunition;

/// Marks the object on a tank's gun from which its gun camera would look.
class TankGunCamera : public Component {};

/// A tank's turret and gun: the turret turns towards the aim point and the barrel tilts to it, a shot kicks the tank
/// back, and the gun is loaded again after the reload time of the chosen shell.
class TankGunController : public X_Power, public IUpdate {
public:
    static void Describe(Fields<TankGunController>& fields);

    static constexpr float Recoil = 10000;

    Ref<Transform> gun;     ///< Turns about the tank's up axis.
    Ref<Transform> barrel;  ///< Tilts up and down on the gun.
    Ref<Transform> cannon;  ///< The gun's weapon; it is set on the barrel, where it stands.
    Ref<TankGunCamera> gunCamera;
    float turnSpeed = 60;  ///< Degrees a second.
    float tiltSpeed = 30;
    float lowestTilt = -6;  ///< Degrees; less is further down.
    float highestTilt = 20;
    bool canControl = true;
    Vector3 locatedTargetPosition;
    bool hasTarget = false;  ///< Set once the control scheme gave an aim point.
    int selectedAmmunation = 0;
    float loadingTime = 1000;  ///< Seconds since the last shot; a new tank's gun is loaded.
    Ref<SoundSource> fireSoundSource;

    void Init() override;
    void UpdateMe() override;

    const TankAmmunition& SelectedAmmunition() const;
    float reloadTime() const;
    bool reloading() const { return loadingTime < reloadTime(); }
    bool CanFire() const { return loadingTime >= reloadTime(); }
    void Fire();
    void ChangeAmmunation();
    void SetTarget(Vector3 target);

private:
    void Aim(float seconds);

    Ref<PhysicsBody> tankBody;
};

}  // namespace tavrik
