/*
 * Drives a four-wheeled car from gas, brake and steering input through its wheel colliders, and
 * puts it to rest once it stands still unplayed. Init must run first: it finds the body and fills
 * the wheel lists, and isSetUp holds both update passes back until then. A fixed step senses the
 * ground, sets engine torque, then brakes, then looks whether the car can park; steering and
 * anti-roll forces are added only for a living car played here. A car that follows a driver and is
 * not played here takes FollowDriverStep instead, which reads its speed from its movement. Parking
 * takes the car off the update lists until the body wakes or controls start.
 */
#include "assets/vehicles/x_drive_car.h"

#include <cmath>
#include "assets/vehicles/vehicle_values.h"
#include "assets/vehicles/x_vehicle_collision.h"

#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_die.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/model/x_asset.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_layers.h"
#include "core/messages/message_broker.h"
#include "core/messages/messages.h"
#include "core/timing/tavrik_runtime.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/effects/line_renderer.h"
#include "engine/render/effects/particle_system.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "savegames/records/save_game_asset.h"

namespace tavrik {
namespace {

// Each step's torque is read from the curve at the previous torque, so a curve that starts at zero
// would never let the car move off. This floor gives the first push: 10 for an acceleration of
// 1000 at full gas.
constexpr float LowestTorqueShare = 0.01f;
constexpr float TrailRayLength = 0.35f;
constexpr float SleepCheckSeconds = 0.1f;
constexpr float RestingSpeed = 0.1f;  ///< Metres, and radians, a second.

// A whole that is zero, infinite or NaN gives 0, so an unset limit cannot spread a NaN into
// forces. The result is not held to 0..1.
float SafeShare(float value, float whole) {
    return whole == 0 || !std::isfinite(whole) ? 0 : value / whole;
}

// Drops pitch and roll. fmod keeps the sign, so a yaw of -90 is lifted to 270.
Quaternion UprightKeepingYaw(Quaternion rotation) {
    float yaw = std::fmod(rotation.EulerAngles().y, 360.0f);
    yaw = yaw < 0 ? yaw + 360 : yaw;
    return Quaternion::Euler(0, yaw, 0);
}

}  // namespace

TAVRIK_REGISTER(X_Drive_Car);

void Wheel::Describe(Fields<Wheel>& fields) {
    fields.Add("Model", &Wheel::Model);
    fields.Add("Collider", &Wheel::Collider);
}

// Looked up once and kept. Collider must be set, so PreventRollOver calls this only after testing
// it.
Transform& Wheel::ColliderTransform() {
    if (!colliderTransform) {
        colliderTransform = Collider->transform;
    }
    return *colliderTransform;
}

void WheelData::Describe(Fields<WheelData>& fields) {
    fields.Add("OverrideSuspensionSpringValues", &WheelData::OverrideSuspensionSpringValues);
    fields.Add("SuspensionSpring", &WheelData::SuspensionSpring);
    fields.Add("SuspensionDamper", &WheelData::SuspensionDamper);
    fields.Add("UseDefaultForwardFrictionValues", &WheelData::UseDefaultForwardFrictionValues);
    fields.Add("UseDefaultSidewaysFrictionValues", &WheelData::UseDefaultSidewaysFrictionValues);
    fields.Add("FrontLeft", &WheelData::FrontLeft);
    fields.Add("FrontRight", &WheelData::FrontRight);
    fields.Add("RearLeft", &WheelData::RearLeft);
    fields.Add("RearRight", &WheelData::RearRight);
}

void RollOverPreventionSettingsData::Describe(Fields<RollOverPreventionSettingsData>& fields) {
    fields.Add("DownwardForce", &RollOverPreventionSettingsData::DownwardForce);
    fields.Add("FrontCompensationForce", &RollOverPreventionSettingsData::FrontCompensationForce);
    fields.Add("RearCompensationForce", &RollOverPreventionSettingsData::RearCompensationForce);
    fields.Add("SidesCompensationForce", &RollOverPreventionSettingsData::SidesCompensationForce);
}

void EffectSettings::Describe(Fields<EffectSettings>& fields) {
    fields.Add("TrailSmoke", &EffectSettings::TrailSmoke);
    fields.Add("WheelTrailTemplate", &EffectSettings::WheelTrailTemplate);
}

void X_Drive_Car::Describe(Fields<X_Drive_Car>& fields) {
    fields.Add("WheelDriveType", &X_Drive_Car::WheelDriveType);
    fields.Add("MaxSpeed", &X_Drive_Car::MaxSpeed);
    fields.Add("EngineStartUpTime", &X_Drive_Car::EngineStartUpTime);
    fields.Add("Acceleration", &X_Drive_Car::Acceleration);
    fields.Add("AccelerationCurve", &X_Drive_Car::AccelerationCurve);
    fields.Add("BrakePower", &X_Drive_Car::BrakePower);
    fields.Add("SteerAngle", &X_Drive_Car::SteerAngle);
    fields.Add("SteerAngleAtHighSpeed", &X_Drive_Car::SteerAngleAtHighSpeed);
    fields.Add("HighSpeedThreshold", &X_Drive_Car::HighSpeedThreshold);
    fields.Add("SteerCurve", &X_Drive_Car::SteerCurve);
    fields.Add("CenterOfMass", &X_Drive_Car::CenterOfMass);
    fields.Add("Wheels", &X_Drive_Car::Wheels);
    fields.Add("RollOverPreventionSettings", &X_Drive_Car::RollOverPreventionSettings);
    fields.Add("Effects", &X_Drive_Car::Effects);
    fields.Add("carAudio", &X_Drive_Car::carAudio);
    fields.Add("CustomMaxSpeed", &X_Drive_Car::CustomMaxSpeed);
    fields.Add("CustomAcceleration", &X_Drive_Car::CustomAcceleration);
    fields.Add("CustomBrakeTorque", &X_Drive_Car::CustomBrakeTorque);
}

void X_Drive_Car::Init() {
    if (IsInit) {
        return;
    }
    X_Power::Init();
    groundLayerMask = TavrikLayers::GroundAndAssetLayerMask();
    // The lines below use the body without a check, so the asset must carry one before Init runs.
    carRigidbody = Asset->GetComponent<PhysicsBody>();
    carRigidbody->linearDamping = 0.05f;
    carRigidbody->angularDamping = 0.25f;
    carRigidbody->interpolates = true;
    // Parking removes the fixed update, so this notice is how a sleeping car hears of a push.
    carRigidbody->woken.Add(this, &X_Drive_Car::OnBodyWoken);
    constantForce = Asset->sceneObject->GetOrAddComponent<SteadyForce>();
    collision = Asset->GetComponent<X_VehicleCollision>();
    MessageBroker::Instance().Subscribe<GameEndMessage>({this, &X_Drive_Car::StopTheCar});
    PlaceCenterOfMass();
    SetUpWheels();
}

void X_Drive_Car::OnDestroy() {
    // Mirrors the subscription in Init; without it the broker would go on calling a destroyed car.
    MessageBroker::Instance().Unsubscribe<GameEndMessage>({this, &X_Drive_Car::StopTheCar});
}

// The marker's world position is turned into the asset's local space. A car played here repeats
// this in each running step, so a marker that moves takes the centre of mass along. Without a
// marker the body keeps its own.
void X_Drive_Car::PlaceCenterOfMass() {
    if (CenterOfMass) {
        carRigidbody->SetCenterOfMass(Asset->transform->InverseTransformPoint(CenterOfMass->Position()));
    }
}

void X_Drive_Car::SetUpWheels() {
    frontWheels = {&Wheels.FrontLeft, &Wheels.FrontRight};
    rearWheels = {&Wheels.RearLeft, &Wheels.RearRight};
    allWheels = {&Wheels.FrontLeft, &Wheels.FrontRight, &Wheels.RearLeft, &Wheels.RearRight};
    for (Wheel* wheel : allWheels) {
        // A wheel without a collider is passed over whole, so it gets no trail either.
        if (!wheel->Collider) {
            continue;
        }
        WheelCollider& collider = *wheel->Collider;
        collider.groundLayers = groundLayerMask;
        if (Wheels.OverrideSuspensionSpringValues) {
            collider.suspensionSpring.spring = Wheels.SuspensionSpring;
            collider.suspensionSpring.damper = Wheels.SuspensionDamper;
        }
        // The wheel's mass follows the body's: 1500 kg gives wheels of 100 kg.
        collider.mass = carRigidbody->Mass() / 15;
        collider.forceAppPointDistance = 0;
        if (Wheels.UseDefaultForwardFrictionValues) {
            // Only the shape of the friction curve is replaced; the stiffness set on the collider
            // is kept.
            collider.forwardFriction = {0.2f, 2, 2, 2, collider.forwardFriction.stiffness};
        }
        if (Wheels.UseDefaultSidewaysFrictionValues) {
            collider.sidewaysFriction = {0.25f, 2, 2, 2, collider.sidewaysFriction.stiffness};
        }
        if (Effects.WheelTrailTemplate && wheel->Model) {
            // The trail hangs on the model's parent, not on the model, so it does not spin with
            // the wheel and UpdateMe can place it in the model's own local space.
            wheel->Trail = Instantiate(Effects.WheelTrailTemplate, Placement{.parent = wheel->Model->Parent(),
                                                                             .position = Vector3::Zero,
                                                                             .rotation = Quaternion::Identity});
            wheel->Trail->emitting = false;
        }
    }
    // The template only lends its look to the wheels' trails; left on, it would be visited in every frame.
    if (Effects.WheelTrailTemplate) {
        // The copies are switched on explicitly, so they do not depend on the state the template
        // was in when it was copied.
        for (Wheel* wheel : allWheels) {
            if (wheel->Trail) {
                wheel->Trail->SetEnabled(true);
            }
        }
        Effects.WheelTrailTemplate->SetEnabled(false);
    }
    // Set last, so that no update pass or ShowTrails works on half-filled wheel lists.
    isSetUp = true;
}

// The curve is read with the size of the steering and the sign is put back afterwards, so it needs
// no negative side. If the curve gives 0.25 at 0.5, then -0.5 is stored as a Steer of -0.25 and a
// SteerRaw of -0.5.
void X_Drive_Car::SetInput(float gas, float brake, float steer) {
    input.Gas = gas;
    input.Brake = brake;
    input.SteerRaw = steer;
    const float shaped = SteerCurve.Evaluate(std::abs(steer));
    input.Steer = steer < 0 ? -shaped : shaped;
}

void X_Drive_Car::GetInput(float& gas, float& brake, float& steer) const {
    gas = input.Gas;
    brake = input.Brake;
    // Hands out the raw steering, so passing it to SetInput again does not shape it twice.
    steer = input.SteerRaw;
}

void X_Drive_Car::StartControls() {
    // Must come before driving: a parked car is off the update lists and would not react to input.
    if (isParked) {
        Unpark();
    }
    canControl = true;
    input.Clear();
}

// Unlike EndControls, this leaves the engine in its present state.
void X_Drive_Car::SetControlsEnabled(bool enabled) {
    canControl = enabled;
    if (!enabled) {
        input.Clear();
    }
}

void X_Drive_Car::FollowDriver(bool follows, bool engineOn) {
    if (follows && isParked) {
        Unpark();
    }
    if (!follows && followsDriver) {
        input.Clear();
        // A position kept from the last drive would be read as one huge jump, and so as a huge
        // speed, when following starts again.
        copyPosition.reset();
    }
    followsDriver = follows;
    // While the car is played here, its engine belongs to the local controls, and the driver's
    // engine state must not override it.
    if (IsPlayedHere()) {
        return;
    }
    // StartEngine acts only on an engine that is off, so repeated calls do not restart it.
    // Following with the engine off lands in the other branch and silences the car.
    if (follows && engineOn) {
        StartEngine();
    } else if (engineState != EngineState::Off) {
        SetEngineState(EngineState::Off);
        carAudio.Stop();
    }
}

void X_Drive_Car::FollowDriverStep() {
    const float step = Clock::FixedStep();
    const Vector3 position = Asset->transform->Position();
    // Speed is the distance covered along the car's nose since the last step: 0.2 m in 0.02 s is
    // 10 m/s, or 36 km/h. The first step has no earlier position and counts as standing; sideways
    // drift does not count.
    const float forward =
        copyPosition && step > 0 ? Dot(position - *copyPosition, Asset->transform->Forward()) / step : 0;
    copyPosition = position;
    currentSpeedKmh = std::abs(forward) * 3.6f;
    // Same rule as in UpdateEngine: gas always ends reverse, while the brake pedal starts it only
    // once the car has all but stopped rolling forward.
    if (input.Gas > 0) {
        isInReverse = false;
    } else if (input.Brake > 0 && forward <= 0.1f) {
        isInReverse = true;
    }
    direction = isInReverse ? -1 : 1;
    currentMotorTorque = 0;
    UpdateSteering();
    for (Wheel* wheel : allWheels) {
        if (wheel->Collider) {
            // The wheels must not drive or brake a car whose speed is only being observed; Roll
            // turns them at the measured speed instead.
            wheel->Collider->motorTorque = 0;
            wheel->Collider->brakeTorque = 0;
            wheel->Collider->Roll(forward, step);
        }
    }
    UpdateEngineRPM();
    carAudio.ApplyEngineSound(*this, input, engineState, true);
}

void X_Drive_Car::EndControls() {
    canControl = false;
    input.Clear();
    // Besides stopping the engine this clears the forces and cancels a start still under way,
    // which would otherwise switch the engine to running after the driver has left.
    SetEngineState(EngineState::Off);
    carAudio.Stop();
}

void X_Drive_Car::ToggleEngine() {
    if (engineState == EngineState::Running) {
        SetEngineState(EngineState::Off);
    } else if (engineState == EngineState::Off) {
        StartEngine();
    }
}

void X_Drive_Car::StartEngine() {
    // An engine that is starting is left alone too, so two start routines cannot overlap.
    if (engineState == EngineState::Off) {
        engineStartRoutine = StartRoutine(EngineStartRoutine());
    }
}

Task<> X_Drive_Car::EngineStartRoutine() {
    SetEngineState(EngineState::Starting);
    carAudio.StartEngine(Asset->transform->Position());
    co_await Seconds(EngineStartUpTime);
    carAudio.InitializeEngine(*Asset->transform);
    // Set directly, because SetEngineState would cancel the start routine, which is the one
    // running here.
    engineState = EngineState::Running;
    engineStartRoutine = {};
}

// Off also drops input and drive forces. Every state but Starting ends a pending start, so
// switching off during EngineStartUpTime keeps the engine off.
void X_Drive_Car::SetEngineState(EngineState state) {
    engineState = state;
    if (state == EngineState::Off) {
        input.Clear();
        ResetForce();
    }
    if (state != EngineState::Starting) {
        CancelEngineStartRoutine();
    }
}

void X_Drive_Car::CancelEngineStartRoutine() {
    // The handle is emptied before the routine is stopped, so the field never refers to a stopped
    // one.
    std::exchange(engineStartRoutine, {}).Stop();
}

// Can run before Init: body and steady force are tested, and the wheel list is then still empty.
// Steering angle and brake torque stay as they were.
void X_Drive_Car::ResetForce() {
    if (carRigidbody) {
        carRigidbody->SetKinematic(true);
    }
    if (constantForce) {
        constantForce->localForce = Vector3::Zero;
    }
    currentSpeedKmh = 0;
    currentMotorTorque = 0;
    for (Wheel* wheel : allWheels) {
        if (wheel->Collider) {
            wheel->Collider->motorTorque = 0;
        }
    }
}

void X_Drive_Car::StopTheCar(const GameEndMessage&) {
    for (Wheel* wheel : allWheels) {
        if (wheel->Collider) {
            // Within this class only CheckGround switches the colliders on again.
            wheel->Collider->SetEnabled(false);
        }
    }
    SetEngineState(EngineState::Off);
    input.Clear();
    ResetForce();
}

// The car itself stays parked; only its health and death checks resume. If the hit also wakes the
// body, OnBodyWoken sees to the rest.
void X_Drive_Car::OnTakeDamage(float, X_Asset*) {
    // A hit may kill it or start its healing, which its parked checks would miss.
    if (isParked) {
        if (Asset->Health) {
            Asset->Health->SetResting(false);
        }
        if (Asset->Die) {
            Asset->Die->SetResting(false);
        }
    }
}

void X_Drive_Car::OnDead() {
    // A wreck sinks away in its death check's frames, at rest or not.
    if (Asset->Die) {
        Asset->Die->SetResting(false);
    }
    canControl = false;
    input.Clear();
    SetEngineState(EngineState::Off);
    ResetForce();
}

void X_Drive_Car::SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) {
    DriveValues{CustomMaxSpeed, CustomAcceleration, CustomBrakeTorque}.Save(savegameAsset);
}

void X_Drive_Car::LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) {
    // The temporary refers to this car's three fields, so loading through it changes the car. A
    // value that comes back unset also clears the one held before.
    DriveValues{CustomMaxSpeed, CustomAcceleration, CustomBrakeTorque}.Load(savegameAsset);
}

float X_Drive_Car::CurrentForwardVelocity() const {
    // Measured along the car's own forward axis, so it is negative when rolling backwards and
    // leaves out sideways sliding.
    return carRigidbody ? Asset->transform->InverseTransformDirection(carRigidbody->Velocity()).z : 0;
}

// Share of the top speed, both in km/h: 60 of 120 gives 0.5. It can pass 1, for example downhill,
// and is 0 if the top speed is 0.
float X_Drive_Car::CurrentSpeedLinear() const {
    return SafeShare(currentSpeedKmh, EffectiveMaxSpeed());
}

Vector3 X_Drive_Car::Velocity() const {
    return carRigidbody ? carRigidbody->Velocity() : Vector3::Zero;
}

bool X_Drive_Car::isDead() const {
    return Asset && Asset->Health && Asset->Health->CurrentHitpoints <= 0;
}

bool X_Drive_Car::IsPlayedHere() const {
    const X_FactionAsset* faction = Asset ? Asset->FactionAsset.Get() : nullptr;
    return faction && faction->Controls && faction->Controls->IsCurrentlyPlayedByMe;
}

void X_Drive_Car::UpdateMe() {
    // A sleeping or unplayed car keeps its last wheel poses, but one that follows a driver is
    // drawn even while its body sleeps.
    if (!isSetUp || (!followsDriver && (carRigidbody->IsAsleep() || !IsPlayedHere()))) {
        return;
    }
    // Trails need full steering after the curve, at least 80 percent of the top speed and a wheel
    // on the ground.
    ShowTrails(isAnyWheelGrounded && std::abs(input.Steer) >= 1 && CurrentSpeedLinear() >= 0.8f);
    for (Wheel* wheel : allWheels) {
        if (!wheel->Collider || !wheel->Model) {
            continue;
        }
        Vector3 position;
        Quaternion rotation;
        wheel->Collider->GetWorldPose(position, rotation);
        wheel->Model->SetPose(position, rotation);
        if (wheel->Trail) {
            const Vector3 local = wheel->Model->LocalPosition();
            // One radius below the wheel's centre is where the tyre meets the road. Of the
            // rotation only the yaw is taken, so that the trail steers with the wheel but does not
            // roll.
            wheel->Trail->transform->SetLocalPosition(local - Vector3::Up * wheel->Collider->radius);
            wheel->Trail->transform->SetLocalRotation(Quaternion::Euler(0, wheel->Model->LocalEulerAngles().y, 0));
        }
    }
}

void X_Drive_Car::ShowTrails(bool show) {
    if (!isSetUp) {
        return;
    }
    // Compared with the present state first, so a running effect is not started again in every
    // frame.
    if (Effects.TrailSmoke && Effects.TrailSmoke->IsEmitting() != show) {
        show ? Effects.TrailSmoke->Play() : Effects.TrailSmoke->Stop();
    }
    areTrailsShown = show;
    for (Wheel* wheel : allWheels) {
        if (!wheel->Trail) {
            continue;
        }
        if (!show) {
            // The ray only switches a trail on; a wheel that finds no ground keeps its state until
            // the trails are hidden.
            wheel->Trail->emitting = false;
        } else if (Physics::Raycast({wheel->Trail->transform->Position(), Vector3::Down}, TrailRayLength,
                                    groundLayerMask)) {
            wheel->Trail->emitting = true;
        }
    }
}

void X_Drive_Car::FixedUpdateMe() {
    // A parked car at rest has nothing to do until something wakes it; its wheels keep what they found.
    if (!isSetUp || !carRigidbody) {
        return;
    }
    // Comes before the sleep test, because a following car must go on rolling its wheels and
    // engine sound even if its body sleeps.
    if (followsDriver && !IsPlayedHere()) {
        if (TavrikGameState::IsRunning()) {
            FollowDriverStep();
        }
        return;
    }
    if (carRigidbody->IsAsleep() && !IsPlayedHere()) {
        // Listed again while parked, it leaves once more: the wake notice brings it back.
        if (isParked) {
            TavrikRuntime::RemoveUpdateActions(ParentScriptController, nullptr, nullptr, this);
        }
        return;
    }
    // Reached only by a car that is awake or played here, so any parking ends now, before the
    // wheels are needed.
    if (isParked) {
        Unpark();
    }
    if (!TavrikGameState::IsRunning()) {
        input.Clear();
        // A car may still come to rest while the game is not running; the grounded flags are then
        // those of the last CheckGround.
        CheckSleep();
        return;
    }
    CheckGround();
    // A parked car's last trace of speed would push it, and so wake it, in every step.
    constantForce->localForce = areAllWheelsGrounded && !carRigidbody->IsAsleep()
                                    ? Vector3::Down * RollOverPreventionSettings.DownwardForce * CurrentSpeedLinear()
                                    : Vector3::Zero;
    // The order matters: UpdateEngine decides on reverse and refreshes the speed, which
    // UpdateBrakes and UpdateSteering then read. The downward force above still uses the speed of
    // the step before.
    if (IsPlayedHere() && !isDead()) {
        StabilizeRotation();
        UpdateEngine();
        UpdateBrakes();
        CheckSleep();
        PreventRollOver();
        UpdateSteering();
        PlaceCenterOfMass();
    } else {
        // With no input the engine gives no torque and UpdateBrakes holds the car once it is slow,
        // so an abandoned car rolls out, stops and can park.
        input.Clear();
        UpdateEngine();
        UpdateBrakes();
        CheckSleep();
    }
}

void X_Drive_Car::CheckGround() {
    const bool wasGrounded = isAnyWheelGrounded;
    if (isUpsideDown) {
        // Wheels of an overturned car are not asked, so it counts as airborne until
        // StabilizeRotation has set it upright.
        isAnyWheelGrounded = areAllWheelsGrounded = false;
    } else {
        isAnyWheelGrounded = false;
        areAllWheelsGrounded = true;
        for (Wheel* wheel : allWheels) {
            if (!wheel->Collider) {
                // With a collider missing, the car never counts as fully grounded, so it gets no
                // downward force and does not park.
                areAllWheelsGrounded = false;
                continue;
            }
            // Must come before IsGrounded: Park and StopTheCar switch the colliders off, and this
            // is where they return.
            wheel->Collider->SetEnabled(true);
            const bool grounded = wheel->Collider->IsGrounded();
            isAnyWheelGrounded = isAnyWheelGrounded || grounded;
            areAllWheelsGrounded = areAllWheelsGrounded && grounded;
        }
    }
    // Acts only in the step in which the last wheel leaves the ground. It takes away 70 percent of
    // the spin about the car's up axis, so 2 rad/s becomes 0.6, whatever the car's mass.
    if (wasGrounded && !isAnyWheelGrounded) {
        ShowTrails(false);
        const Vector3 up = Asset->transform->Up();
        const float spin = Dot(carRigidbody->AngularVelocity(), up);
        if (spin != 0) {
            carRigidbody->AddTorque(up * (-0.7f * spin), ForceKind::VelocityChange);
        }
    }
}

void X_Drive_Car::UpdateEngine() {
    const float speed = carRigidbody->Velocity().Length();
    currentSpeedKmh = speed * 3.6f;
    const float top = EffectiveAcceleration();
    // Torque builds on itself: with a top of 1000 and a present torque of 200 the curve is read at
    // 0.2, and if it gives 0.5, full pedal makes the next torque 500.
    const auto nextTorque = [&](float pedal) {
        const float share = AccelerationCurve.Evaluate(SafeShare(std::abs(currentMotorTorque), top));
        return pedal * top * std::max(share, LowestTorqueShare);
    };
    // The top speed is in km/h, so 108 cuts the torque at 30 m/s. Direction and reverse stay as
    // they were while the limit holds.
    if (speed >= EffectiveMaxSpeed() / 3.6f) {
        currentMotorTorque = 0;
    } else {
        // Gas wins if both pedals are pressed. The brake pedal turns into reverse gas only at 0.1
        // m/s forward or less; above that it brakes, in UpdateBrakes.
        if (input.Gas > 0) {
            isInReverse = false;
            currentMotorTorque = nextTorque(input.Gas);
        } else if (CurrentForwardVelocity() <= 0.1f && input.Brake > 0) {
            isInReverse = true;
            currentMotorTorque = -nextTorque(input.Brake);
        } else {
            currentMotorTorque = 0;
        }
        direction = isInReverse ? -1 : 1;
    }
    // A NaN kept here would feed itself back through the curve in every later step.
    if (!std::isfinite(currentMotorTorque)) {
        currentMotorTorque = 0;
    }
    UpdateEngineRPM();

    const auto drive = [&](const std::vector<Wheel*>& wheels, float torque) {
        for (Wheel* wheel : wheels) {
            if (wheel->Collider) {
                wheel->Collider->motorTorque = torque;
            }
        }
    };
    switch (WheelDriveType) {
        case DriveType::AllWheelDrive:
            // Four wheels at half torque push as much in sum as two driven wheels at full torque.
            drive(allWheels, currentMotorTorque / 2);
            break;
        case DriveType::FrontWheelDrive:
            drive(frontWheels, currentMotorTorque);
            break;
        case DriveType::RearWheelDrive:
            drive(rearWheels, currentMotorTorque);
            break;
        default:
            Logging::LogError("[X_Drive_Car] Invalid wheel drive type: " +
                              std::to_string(static_cast<int>(WheelDriveType)));
    }
    carAudio.ApplyEngineSound(*this, input, engineState, canControl);
}

// The speed is taken from the rear wheels, whichever wheels are driven. Multiplying by direction
// makes their turning count as positive in reverse too; with a rear collider missing it counts as
// 0.
void X_Drive_Car::UpdateEngineRPM() {
    const float step = Clock::FixedStep();
    const float most = carAudio.MaxEngineRPM();
    const float wheelTurns =
        Wheels.RearLeft.Collider && Wheels.RearRight.Collider
            ? (Wheels.RearLeft.Collider->Rpm() + Wheels.RearRight.Collider->Rpm()) * direction * 0.5f
            : 0;
    const float target = most * 1.1f * Clamp01(wheelTurns) + input.Gas;
    // Moves by at most 100 a step and may overshoot the maximum by a tenth: with a maximum of
    // 3000, reaching 3300 from rest takes 33 steps.
    rawEngineRPM = std::clamp(MoveTowards(rawEngineRPM, target, 100), 0.0f, most * 1.1f);
    // The smoothing weakens as the engine speeds up: at a step of 0.02 s the shown value closes a
    // tenth of the gap near zero, but all of it at the maximum.
    engineRPM =
        Lerp(engineRPM, rawEngineRPM, Clamp01(Lerp(5 * step, 50 * step, Clamp01(SafeShare(rawEngineRPM, most)))));
}

void X_Drive_Car::UpdateBrakes() {
    // A negative brake power is raised to 0, which also keeps the bounds of the clamps below in
    // order.
    const float most = std::max(EffectiveBrakePower(), 0.0f);
    float torque = 0;
    if (isInReverse && CurrentSpeedLinear() >= 0.1f && input.Gas > 0) {
        torque = std::clamp(most * input.Gas, 0.0f, most);
    } else if (!isInReverse && input.Brake > 0) {
        torque = std::clamp(most * input.Brake, 0.0f, most);
    } else if (input.Brake > 0 || input.Gas > 0) {
        // In reverse the brake pedal is the gas, so it must not brake as well.
        torque = 0;
    } else {
        // With no pedal pressed the car coasts, and below 5 percent of its top speed the full
        // brake holds it: under 6 km/h for a top speed of 120.
        torque = CurrentSpeedLinear() < 0.05f ? most : 0;
    }
    for (Wheel* wheel : allWheels) {
        if (wheel->Collider) {
            wheel->Collider->brakeTorque = torque;
        }
    }
}

void X_Drive_Car::UpdateSteering() {
    // The lock narrows with speed so that the car stays steerable: with 30 degrees at rest, 10 at
    // a threshold of 100 km/h and a speed of 50, it is 20, and half steering gives 10.
    const float lock = Lerp(SteerAngle, SteerAngleAtHighSpeed, SafeShare(currentSpeedKmh, HighSpeedThreshold));
    currentSteerAngle = lock * input.Steer;
    for (Wheel* wheel : frontWheels) {
        if (wheel->Collider) {
            wheel->Collider->steerAngle = currentSteerAngle;
        }
    }
}

void X_Drive_Car::StabilizeRotation() {
    if (isDead()) {
        return;
    }
    const float step = Clock::FixedStep();
    const Quaternion rotation = Asset->transform->Rotation();
    const Vector3 up = rotation * Vector3::Up;
    // The car is flagged past one threshold and released only past the other, below, so it does
    // not flicker between the two states while it is being turned.
    if (!areAllWheelsGrounded && !isUpsideDown && Dot(up, Vector3::Down) >= upsideDownDotThreshold) {
        isUpsideDown = true;
    }
    if (isUpsideDown) {
        // Each step turns the car by a share of the remaining angle towards upright with the same
        // yaw, so it rights itself on the spot without changing its heading.
        carRigidbody->TurnTo(Slerp(rotation, UprightKeepingYaw(rotation), upsideDownRecoverySpeed * step));
        if (Dot(up, Vector3::Up) >= straightUpDotThreshold) {
            isUpsideDown = false;
        }
    } else if (!isAnyWheelGrounded && Dot(up, Vector3::Up) < straightUpDotThreshold) {
        // A car in the air and not overturned is levelled the same way, at its own speed, until it
        // is nearly upright.
        carRigidbody->TurnTo(Slerp(rotation, UprightKeepingYaw(rotation), midAirStabilizationSpeed * step));
    }
}

// Works like anti-roll bars: each pair of wheels is compared by how far their springs hang out,
// and a force against the difference goes to both.
void X_Drive_Car::PreventRollOver() {
    const auto travelUsed = [](Wheel& wheel) {
        const auto hit = wheel.Collider ? wheel.Collider->GetGroundHit() : std::nullopt;
        if (!hit) {
            return 1.0f;
        }
        const float y = wheel.ColliderTransform().InverseTransformPoint(hit->point).y;
        // 0 is a fully pressed spring and 1 a fully extended one, which also stands for a wheel in
        // the air. A contact 0.45 below the wheel's mount, with a radius of 0.35 and a travel of
        // 0.2, gives 0.5.
        return SafeShare(-y - wheel.Collider->radius, wheel.Collider->suspensionDistance);
    };
    const auto push = [&](Wheel& first, Wheel& second, float force) {
        for (auto [wheel, sign] : {std::pair{&first, -1.0f}, std::pair{&second, 1.0f}}) {
            // A wheel in the air counts in the difference but is not pushed itself, as it has no
            // ground to act against.
            if (wheel->Collider && wheel->Collider->IsGrounded()) {
                Transform& place = wheel->ColliderTransform();
                carRigidbody->AddForceAt(place.Up() * (sign * force), place.Position());
            }
        }
    };
    const float frontLeft = travelUsed(Wheels.FrontLeft);
    const float frontRight = travelUsed(Wheels.FrontRight);
    const float rearLeft = travelUsed(Wheels.RearLeft);
    const float rearRight = travelUsed(Wheels.RearRight);
    const RollOverPreventionSettingsData& settings = RollOverPreventionSettings;
    // If the left spring hangs out by 0.8 and the right by 0.3, a setting of 5000 gives 2500: the
    // left corner is pulled down and the right one lifted, which levels the car.
    push(Wheels.FrontLeft, Wheels.FrontRight, (frontLeft - frontRight) * settings.FrontCompensationForce);
    push(Wheels.RearLeft, Wheels.RearRight, (rearLeft - rearRight) * settings.RearCompensationForce);
    // The same between front and rear on each side, against pitching under braking and gas.
    push(Wheels.FrontLeft, Wheels.RearLeft, (frontLeft - rearLeft) * settings.SidesCompensationForce);
    push(Wheels.FrontRight, Wheels.RearRight, (frontRight - rearRight) * settings.SidesCompensationForce);
}

void X_Drive_Car::CheckSleep() {
    physicsSleepTimer += Clock::FixedStep();
    // Steps add up until a tenth of a second has passed, so at 0.02 s the test runs in about every
    // fifth step.
    if (physicsSleepTimer < SleepCheckSeconds) {
        return;
    }
    physicsSleepTimer = 0;
    const X_FactionAsset* faction = Asset->FactionAsset;
    // Reads IsCurrentlyPlayed, not the narrower flag of IsPlayedHere, so a car played by someone
    // else is not parked under its driver.
    const bool isPlayed = faction && faction->Controls && faction->Controls->IsCurrentlyPlayed;
    const Wheel& frontLeft = Wheels.FrontLeft;
    // Only a car that has come to rest: one thrown about, by a blast or a crash, with its wheels still on the ground
    // and not yet turning, would freeze in the air.
    if (!isPlayed && !carRigidbody->IsAsleep() && areAllWheelsGrounded && frontLeft.Collider &&
        std::abs(frontLeft.Collider->Rpm()) <= 0.1f && carRigidbody->Velocity().Length() < RestingSpeed &&
        carRigidbody->AngularVelocity().Length() < RestingSpeed) {
        Park();
    }
}

void X_Drive_Car::Park() {
    // The body sleeps before the lists change, so a fixed step that still arrives ends at the
    // sleep test in FixedUpdateMe.
    carRigidbody->Sleep();
    isParked = true;
    // What a car at rest does not need stops until it wakes: the wheels until CheckGround, the rest until Unpark.
    constantForce->localForce = Vector3::Zero;
    SetParkedParts(false);
    SetIdleUpdatesPaused(true);
}

// Does not wake the body itself. The wheel colliders also stay off until CheckGround needs them.
void X_Drive_Car::Unpark() {
    isParked = false;
    SetParkedParts(true);
    SetIdleUpdatesPaused(false);
}

void X_Drive_Car::SetIdleUpdatesPaused(bool paused) {
    // The lists take the change at the end of the pass.
    const auto change = [paused](X_Power* power, IUpdate* update, IFixedUpdate* fixedUpdate) {
        // A part without a script controller is not on the lists and is passed over.
        if (power && power->ParentScriptController) {
            paused ? TavrikRuntime::RemoveUpdateActions(power->ParentScriptController, update, nullptr, fixedUpdate)
                   : TavrikRuntime::AddUpdateActions(power->ParentScriptController, update, nullptr, fixedUpdate);
        }
    };
    change(this, this, this);
    // A car that nobody drives gives its controls nothing to do.
    if (X_Controls* controls = Asset && Asset->FactionAsset ? Asset->FactionAsset->Controls.Get() : nullptr) {
        change(controls, controls, controls);
    }
    // A sleeping body cannot fall below the world, and only a hit, which OnTakeDamage answers, changes its health.
    if (X_Health* health = Asset ? Asset->Health.Get() : nullptr; health && (!paused || health->IsSettled())) {
        // When parking, health that is not settled keeps running; unparking ends the rest in
        // either case.
        health->SetResting(paused);
    }
    if (X_Die* die = Asset ? Asset->Die.Get() : nullptr) {
        die->SetResting(paused);
    }
}

void X_Drive_Car::OnBodyWoken() {
    // Within a physics step, only the fixed step is taken up; it unparks the car in the next one.
    if (isParked && ParentScriptController) {
        // The car stays marked as parked here, and the null keeps the per-frame update out until
        // Unpark lists everything again.
        TavrikRuntime::AddUpdateActions(ParentScriptController, nullptr, nullptr, this);
    }
}

void X_Drive_Car::SetParkedParts(bool enabled) {
    // Needs no test for null, as a car can be parked only after Init has fetched the force.
    constantForce->SetEnabled(enabled);
    if (collision) {
        collision->SetEnabled(enabled);
    }
    for (Wheel* wheel : allWheels) {
        if (wheel->Collider && !enabled) {
            wheel->Collider->SetEnabled(false);
        }
        if (wheel->Trail) {
            wheel->Trail->SetEnabled(enabled);
        }
    }
}

}  // namespace tavrik
