/*
 * Flies an aircraft through forces, torques and direct velocity changes on its rigid body, with
 * engineSpeed as the state that both halves share. MoveWithInput is the physics half, timed by the
 * fixed step: it throttles, yaws, steadies the flight and caps the height. UpdateMe is the frame
 * half: it refreshes the speed limit, shows engineSpeed through rotors, burners and sound, and
 * rights a tipped aircraft. Without a rigid body the forces are skipped, while engine speed,
 * rotors and sound still work.
 */
#include "assets/vehicles/x_fly_aircraft.h"

#include <algorithm>
#include <cmath>

#include "assets/gameplay/characters/x_controls.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "assets/parts/x_asset_sound.h"
#include "assets/vehicles/x_vehicle_asset.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_layers.h"
#include "engine/audio/sound_source.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_body.h"
#include "engine/render/effects/particle_system.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "multiplayer/sync/x_asset_networking.h"

namespace tavrik {
namespace {

constexpr float PlayerIdle = 0.4f;
constexpr float ProbeSeconds = 0.25f;
constexpr float TippedSeconds = 3;
constexpr float ResetLift = 3;
constexpr float RotorDegreesPerSecond = 1000;

}  // namespace

TAVRIK_REGISTER(X_Fly_Aircraft);

// Registers the tuning values; the running state, such as engineSpeed and the timers, is left out.
void X_Fly_Aircraft::Describe(Fields<X_Fly_Aircraft>& fields) {
    fields.Base<X_Move>();
    fields.Add("throttleForce", &X_Fly_Aircraft::throttleForce);
    fields.Add("backwardsthrottleForce", &X_Fly_Aircraft::backwardsthrottleForce);
    fields.Add("yawSpeed", &X_Fly_Aircraft::yawSpeed);
    fields.Add("pitchSpeed", &X_Fly_Aircraft::pitchSpeed);
    fields.Add("rollSpeed", &X_Fly_Aircraft::rollSpeed);
    fields.Add("angularDrag", &X_Fly_Aircraft::angularDrag);
    fields.Add("drag", &X_Fly_Aircraft::drag);
    fields.Add("throttleStability", &X_Fly_Aircraft::throttleStability);
    fields.Add("gravityMultiplier", &X_Fly_Aircraft::gravityMultiplier);
    fields.Add("engineAcceleration", &X_Fly_Aircraft::engineAcceleration);
    fields.Add("engineMaxSpeed", &X_Fly_Aircraft::engineMaxSpeed);
}

void X_Fly_Aircraft::Init() {
    if (IsInit) {
        return;
    }
    X_Move::Init();
    // When this stays null, the rotors and burners do not move and ResetRotation never rights the
    // aircraft, as both reach the vehicle anatomy through it.
    airAsset = Asset ? Ref(Asset->As<X_Aircraft>()) : nullptr;
}

bool X_Fly_Aircraft::IsPlayersAircraft() const {
    return Asset->Networking && Asset->Networking->IsPlayer;
}

void X_Fly_Aircraft::AccelerateEngine(float seconds) {
    // The maximum is tested before the gain is added, so one call may pass it and the next sets it
    // back. With the defaults, 0.5 seconds of throttle adds 0.36.
    engineSpeed = engineMaxSpeed > engineSpeed ? engineSpeed + engineAcceleration * seconds : engineMaxSpeed;
}

// Slows at half the rate of acceleration, 0.36 per second by default. The player's aircraft idles
// at 0.4 instead of stopping, and a call below that floor lifts the speed straight to it.
void X_Fly_Aircraft::SlowDownEngine(float seconds) {
    const float floor = IsPlayersAircraft() ? PlayerIdle : 0;
    engineSpeed = floor < engineSpeed ? engineSpeed - engineAcceleration * 0.5f * seconds : floor;
}

void X_Fly_Aircraft::MoveWithInput(Vector2 RawInput, float) {
    Throttle(RawInput.y);
    Yaw(RawInput.x);
    Stabilize();
    LimitHeight();
}

void X_Fly_Aircraft::Throttle(float input) {
    const float seconds = Clock::FixedStep();
    if (input > 0) {
        AccelerateEngine(seconds);
    } else if (input < 0) {
        SlowDownEngine(seconds);
    }
    PhysicsBody* body = Asset->Rigid ? Asset->Rigid->Rigidbody.Get() : nullptr;
    // Above MovementSpeed the thrust is dropped, but the engine speed has already changed, so
    // rotors and sound still answer the stick.
    if (!body || body->Velocity().Length() > MovementSpeed) {
        return;
    }
    // Forward thrust scales with engineSpeed, backward thrust does not. The minus cancels the
    // negative input: at -0.5 the force is half of backwardsthrottleForce, in that vector's own
    // direction.
    const Vector3 thrust = input > 0 ? throttleForce * engineSpeed * input : -backwardsthrottleForce * input;
    body->AddForce(Asset->transform->TransformDirection(thrust));
}

void X_Fly_Aircraft::Yaw(float input) {
    if (PhysicsBody* body = Asset->Rigid ? Asset->Rigid->Rigidbody.Get() : nullptr) {
        body->AddTorque(Asset->transform->Up() * yawSpeed * input);
    }
}

void X_Fly_Aircraft::PitchRollControls(float x, float y) {
    if (PhysicsBody* body = Asset->Rigid ? Asset->Rigid->Rigidbody.Get() : nullptr) {
        body->AddTorque(-Asset->transform->Forward() * rollSpeed * x);
        body->AddTorque(Asset->transform->Right() * pitchSpeed * y);
    }
}

void X_Fly_Aircraft::Stabilize() {
    PhysicsBody* body = Asset->Rigid ? Asset->Rigid->Rigidbody.Get() : nullptr;
    if (engineSpeed <= 0 || !body) {
        return;
    }
    const float seconds = Clock::FixedStep();
    // This blend is per call and not scaled by time: the default 0.02 takes 2% off the spin on
    // each call.
    body->SetAngularVelocity(Lerp(body->AngularVelocity(), Vector3::Zero, Clamp01(angularDrag)));
    // The nose is wherever throttleForce points, turned into world space. A force near zero has no
    // direction to normalise, so the zero vector stands in, and the blend below then slows the
    // aircraft instead of turning it.
    const Vector3 nose = throttleForce.Length() <= 1e-5f
                             ? Vector3::Zero
                             : Asset->transform->TransformDirection(throttleForce.Normalized());
    Vector3 velocity = body->Velocity();
    // Bends the flight path towards the nose while aiming for the same speed, so the aircraft goes
    // where it points rather than drifting sideways.
    velocity = Lerp(velocity, nose * velocity.Length(), Clamp01(throttleStability * engineSpeed));
    // Lift gives back part of gravity. At engineSpeed 1 and gravityMultiplier 0.5 it cancels half
    // of it; at engineSpeed 0.4 it cancels a fifth.
    velocity += Vector3::Up * (engineSpeed * seconds * std::abs(Physics::Gravity().y) * (1 - gravityMultiplier));
    velocity = Lerp(velocity, Vector3::Zero, Clamp01(seconds * drag * engineSpeed));
    body->SetVelocity(velocity);
}

void X_Fly_Aircraft::LimitHeight() {
    PhysicsBody* body = Asset->Rigid ? Asset->Rigid->Rigidbody.Get() : nullptr;
    if (!body || body->IsKinematic() || Asset->transform->Position().y <= MAX_HEIGHT) {
        return;
    }
    const Vector3 velocity = body->Velocity();
    // Above the ceiling a climb is cut to zero, while sinking and sideways motion go on. The clamp
    // needs MovementSpeed not to be negative, or its bounds would be reversed.
    body->SetVelocity(velocity.WithY(std::clamp(velocity.y, -MovementSpeed, 0.0f)));
}

void X_Fly_Aircraft::UpdateMe() {
    MovementSpeed = CustomMovementSpeed.value_or(movementSpeed);
    AnimateEngine();
    PlayEngineSound();
    const X_FactionAsset* faction = Asset->FactionAsset;
    if (faction && faction->Controls && faction->Controls->IsCurrentlyPlayedByMe) {
        ProbeGround();
        ResetRotation();
    }
    // The player's engine keeps its speed when the stick is released; other aircraft wind down
    // here each frame unless throttled, towards a floor of 0.
    if (!IsPlayersAircraft()) {
        SlowDownEngine(Clock::DeltaTime());
    }
    LimitHeight();
}

void X_Fly_Aircraft::AnimateEngine() {
    const X_Asset_Anatomy_Vehicle* anatomy = airAsset ? airAsset->anatomyVehicle.Get() : nullptr;
    if (!anatomy) {
        return;
    }
    for (const Ref<Transform>& rotor : anatomy->rotorBlades) {
        if (rotor) {
            rotor->Rotate(Quaternion::AngleAxis(engineSpeed * Clock::DeltaTime() * RotorDegreesPerSecond, Vector3::Up));
        }
    }
    for (const Ref<ParticleSystem>& burner : anatomy->afterBurners) {
        if (burner) {
            burner->transform->SetLocalScale(Vector3::One * engineSpeed);
        }
    }
}

void X_Fly_Aircraft::PlayEngineSound() {
    X_Asset_Sound* sound = Asset->Sound;
    if (!sound) {
        return;
    }
    if (engineSpeed <= 0) {
        if (sound->IsPlayingLoopedSound()) {
            sound->StopCurrentLoopedSound();
        }
        return;
    }
    if (!sound->IsPlayingLoopedSound()) {
        sound->Play("Engine", true);
    }
    // Set after a possible Play, so a loop that has just started takes the current values too.
    // Pitch runs from 0.75 towards 1 at full speed; at 0.4 it is 0.85.
    sound->SetLoopedSoundVolume(engineSpeed);
    sound->SetLoopedSoundPitch(0.75f + 0.25f * engineSpeed);
}

void X_Fly_Aircraft::ProbeGround() {
    t += Clock::DeltaTime();
    if (t <= ProbeSeconds) {
        return;
    }
    t = 0;
    const Vector3 from = Asset->Anatomy && Asset->Anatomy->bodyCenter ? Asset->Anatomy->bodyCenter->Position()
                                                                      : Asset->transform->Position();
    // A ray that hits nothing leaves the last distance in place.
    if (const auto hit = Physics::Raycast({from, Vector3::Down}, Infinity, TavrikLayers::WorldLayerMask())) {
        distanceToGround = hit->distance;
    }
}

void X_Fly_Aircraft::ResetRotation() {
    const PhysicsBody* body = Asset->Rigid ? Asset->Rigid->Rigidbody.Get() : nullptr;
    const X_Asset_Anatomy_Vehicle* anatomy = airAsset ? airAsset->anatomyVehicle.Get() : nullptr;
    // Without an anatomy the reach is 0, which no distance is below, so righting is off. With a
    // largest extent of 5 the ground must be nearer than 5.5.
    const float reach = Asset->Anatomy ? 1.1f * Asset->Anatomy->GetMaxExtents() : 0;
    // All conditions must hold without a break for TippedSeconds: one frame of moving faster,
    // rising out of reach or standing upright starts the count again.
    if (!body || !anatomy || distanceToGround >= reach || body->Velocity().Length() >= 1 || anatomy->IsUpright()) {
        resetTime = 0;
        return;
    }
    resetTime += Clock::DeltaTime();
    if (resetTime > TippedSeconds) {
        // The lift leaves room to turn upright without starting inside the ground. The identity
        // rotation also drops the old heading.
        Asset->transform->SetPose(Asset->transform->Position() + Vector3::Up * ResetLift, Quaternion::Identity);
        resetTime = 0;
    }
}

void X_Fly_Aircraft::OnSubstateChange(GuiSubstate) {
    if (!TavrikGameState::IsRunning()) {
        engineSpeed = 0;
    }
}

}  // namespace tavrik
