/*
 * Finds a vehicle's parts at Init and uses them when it dies, stops or falls silent. Each Init
 * runs its base class first and then looks up its own parts. The later methods test those parts
 * for null, so a vehicle may lack a car controller, a tank controller or a rigidbody.
 */
#include "assets/vehicles/x_vehicle_asset.h"

#include "assets/gameplay/combat/x_health.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "assets/vehicles/tank_controller.h"
#include "assets/vehicles/x_drive_car.h"
#include "assets/vehicles/x_fly_aircraft.h"
#include "core/facades/tavrik_game_state.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/render/effects/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/templates/field_reader.h"
#include "engine/templates/fields.h"

namespace tavrik {
namespace {

constexpr float WreckPush = 500000;
constexpr float WreckPushRadius = 20;
constexpr float WreckPushLift = 2;
constexpr float WreckSpin = 1000000;

/// A random direction, or none for a draw too near the centre.
Vector3 RandomDirection() {
    // A draw of almost no length has no direction to keep, so it becomes zero instead of being
    // divided by its tiny length.
    const Vector3 draw = Random::InsideUnitSphere();
    return draw.Length() <= 1e-5f ? Vector3::Zero : draw.Normalized();
}

bool IsNearLevel(float degrees) {
    // The double fmod brings negative angles into 0 to 360 too: -5 becomes 355 and passes, 725
    // becomes 5 and passes. Exactly 10 or 350 does not.
    const float angle = std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f);
    return angle > 350 || angle < 10;
}

}  // namespace

TAVRIK_REGISTER(X_Asset_Anatomy_Vehicle);
TAVRIK_REGISTER(X_VehicleAsset);
TAVRIK_REGISTER(X_Aircraft);
TAVRIK_REGISTER(X_Tank);
TAVRIK_REGISTER(X_BoatAsset);

void X_Asset_Anatomy_Vehicle::Describe(Fields<X_Asset_Anatomy_Vehicle>& fields) {
    fields.Base<X_Asset_Anatomy>();
    fields.Add("rotorBlades", &X_Asset_Anatomy_Vehicle::rotorBlades);
    fields.Add("afterBurners", &X_Asset_Anatomy_Vehicle::afterBurners);
}

bool X_Asset_Anatomy_Vehicle::IsUpright() const {
    const Vector3 angles = transform->EulerAngles();
    return IsNearLevel(angles.x) && IsNearLevel(angles.z);
}

void X_VehicleAsset::Init() {
    if (IsInit) {
        return;
    }
    X_FactionAsset::Init();
    CarController = GetComponent<X_Drive_Car>();
    TankController = GetComponent<tavrik::TankController>();
    anatomyVehicle = Anatomy ? Ref(Anatomy->As<X_Asset_Anatomy_Vehicle>()) : nullptr;
}

// The controls go off first, so that a vehicle without a rigidbody still loses them before the
// early return.
void X_VehicleAsset::OnDead() {
    X_Asset::OnDead();
    if (CarController) {
        CarController->SetControlsEnabled(false);
    }
    if (TankController) {
        TankController->canControl = false;
    }
    if (!Rigid || !Rigid->Rigidbody) {
        return;
    }
    if (Collider) {
        Collider->SetEnabled(true);
    }
    // The body has to leave kinematic mode before the blast and the torque, since forces do not
    // move a kinematic body.
    Rigid->SetKinematic(false);
    PhysicsBody& body = *Rigid->Rigidbody;
    body.SetVelocity(Vector3::Zero);
    // The blast starts within one unit of a point just below the vehicle, so it mostly throws the
    // wreck upwards, with a random lean.
    body.AddBlast(WreckPush, transform->Position() + RandomDirection() - Vector3::Up, WreckPushRadius, WreckPushLift);
    body.AddTorque(RandomDirection() * WreckSpin);
}

Task<> X_VehicleAsset::HardstopVehicle() {
    // A wreck goes on tumbling.
    if (Health && Health->IsDead()) {
        co_return;
    }
    if (Rigid && Rigid->Rigidbody) {
        Rigid->Rigidbody->SetVelocity(Vector3::Zero);
        Rigid->Rigidbody->SetAngularVelocity(Vector3::Zero);
        Rigid->SetKinematic(true);
    }
    co_await Seconds(HARD_STOP_DELAY);
    // The rigidbody is tested again because it may have gone during the wait. If the game is no
    // longer running by then, the body stays frozen.
    if (Rigid && Rigid->Rigidbody) {
        Rigid->SetKinematic(!TavrikGameState::IsRunning());
    }
}

void X_VehicleAsset::KillEngine_Sound() {
    if (CarController) {
        CarController->StopAudio();
    }
    if (TankController) {
        TankController->KillEngine_Audio();
    }
}

void X_Aircraft::Init() {
    if (IsInit) {
        return;
    }
    X_VehicleAsset::Init();
    Fly = GetComponent<X_Fly_Aircraft>();
}

void X_Tank::Init() {
    if (IsInit) {
        return;
    }
    X_VehicleAsset::Init();
    const Ref<tavrik::Transform> wheels = transform->Find("Wheel Colliders");
    // Only a direct child will do: a match whose parent is another transform throws just as a
    // missing one does.
    if (!wheels || wheels->Parent() != transform) {
        throw ContentError("'Wheel Colliders' child game object not found on Tank!");
    }
    WheelColliders = wheels->sceneObject;
    WheelColliders->SetActive(true);
}

}  // namespace tavrik
