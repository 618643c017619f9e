#pragma once

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/parts/x_asset_anatomy.h"

namespace tavrik {

class ParticleSystem;
class X_Drive_Car;
class X_Fly_Aircraft;
class TankController;

/// A body that carries a driver and turns their attention to a wheel, a throttle or a stick.
class X_Asset_Anatomy_Vehicle : public X_Asset_Anatomy {
public:
    static void Describe(Fields<X_Asset_Anatomy_Vehicle>& fields);

    std::vector<Ref<Transform>> rotorBlades;        ///< Spun by the engine.
    std::vector<Ref<ParticleSystem>> afterBurners;  ///< Scaled by the engine.

    /// Pitch and roll both within 10 degrees of level.
    bool IsUpright() const;
};

/// What can be driven or flown: a car, a tank or an aircraft. It switches its drive off and throws its wreck about
/// when it dies, and can be brought to a stop.
class X_VehicleAsset : public X_FactionAsset {
public:
    static constexpr float HARD_STOP_DELAY = 0.5f;

    Ref<X_Asset_Anatomy_Vehicle> anatomyVehicle;
    Ref<X_Drive_Car> CarController;
    Ref<tavrik::TankController> TankController;

    void Init() override;
    void OnDead() override;
    /// Freezes a living vehicle, and lets it go again half a second later while a game runs.
    Task<> HardstopVehicle();
    /// The engine's sounds, when the rider gets out.
    void KillEngine_Sound();
};

class X_Aircraft : public X_VehicleAsset {
public:
    Ref<X_Fly_Aircraft> Fly;

    void Init() override;
};

/// A tank on two tracks of wheel colliders, which hang below its child "Wheel Colliders".
class X_Tank : public X_VehicleAsset {
public:
    Ref<SceneObject> WheelColliders;

    void Init() override;
};

/// A boat floats and drives by its own powers; as an asset it is only a faction asset.
class X_BoatAsset : public X_FactionAsset {};

}  // namespace tavrik
