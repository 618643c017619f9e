/*
 * Drives a tank from its pedal and steering inputs, and keeps the engine, sounds, lights and wheel
 * models in step with it. In the fixed step, FixedUpdateMe lets Engine turn the inputs into revs,
 * direction and track torques, and then measures the wheels, so Engine works with the averages of
 * the step before. UpdateMe reads the results in each frame to pose the wheel models, mix the
 * loops and stand an overturned tank up. A tank without control that follows its driver goes
 * through FollowDriverStep instead, which derives the motion from the change of place. Init must
 * have run first, as both updates return until isSetUp is true.
 */
#include "assets/vehicles/tank_controller.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "assets/model/x_asset.h"
#include "assets/vehicles/tank_gun_controller.h"
#include "assets/vehicles/vehicle_values.h"
#include "core/facades/tavrik_audio.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_layers.h"
#include "core/preferences/settings.h"
#include "engine/audio/sound_source.h"
#include "engine/math/random.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"

namespace tavrik {
namespace {

// Seconds that reverseDelay must reach before Engine lets the brake pedal drive the tank
// backwards.
constexpr float ReverseAfter = 0.5f;
constexpr float SlowestTurnHelp = 1;  ///< Radians a second about the up axis, above which the tracks alone turn it.

// Missing wheels are neither summed nor counted, and a track without wheels gives 0 rather than a
// division by zero. The result is in km/h, as Measure fills wheelRPMToSpeed, so the
// averageWheelColliderRPM fields hold km/h too.
float Average(const std::vector<Ref<TankTrackWheel>>& wheels) {
    float sum = 0;
    int count = 0;
    for (const Ref<TankTrackWheel>& wheel : wheels) {
        if (wheel) {
            sum += wheel->wheelRPMToSpeed;
            ++count;
        }
    }
    return count ? sum / static_cast<float>(count) : 0;
}

// The middle is the element at half the size, rounded down: index 2 of five wheels, index 3 of
// six. The empty test comes first because index 0 of an empty list must not be read.
bool IsMiddleGrounded(const std::vector<Ref<TankTrackWheel>>& wheels) {
    if (wheels.empty()) {
        return false;
    }
    TankTrackWheel* middle = wheels[wheels.size() / 2];
    return middle && middle->Collider() && middle->Collider()->IsGrounded();
}

}  // namespace

TAVRIK_REGISTER(TankSettings);
TAVRIK_REGISTER(TankAmmunitionSettings);
TAVRIK_REGISTER(TankTrackWheel);
TAVRIK_REGISTER(TankController);

void TankSettings::Describe(Fields<TankSettings>& fields) {
    fields.Add("autoReset", &TankSettings::autoReset);
    fields.Add("resetSpeed", &TankSettings::resetSpeed);
    fields.Add("resetSeconds", &TankSettings::resetSeconds);
    fields.Add("resetLift", &TankSettings::resetLift);
}

// Both statics live until the program ends, so the returned reference stays valid. A failed load
// is not tried again, as the null result is kept as well.
const TankSettings& TankSettings::Get() {
    static const std::shared_ptr<TankSettings> settings = ResourceSet::App().Load<TankSettings>(Path);
    static const TankSettings fallback;
    return settings ? *settings : fallback;
}

void TankAmmunition::Describe(Fields<TankAmmunition>& fields) {
    fields.Add("name", &TankAmmunition::name);
    fields.Add("reloadTime", &TankAmmunition::reloadTime);
    fields.Add("fireSoundClip", &TankAmmunition::fireSoundClip);
    fields.Add("damageMultiplier", &TankAmmunition::damageMultiplier);
}

void TankAmmunitionSettings::Describe(Fields<TankAmmunitionSettings>& fields) {
    fields.Add("ammunitions", &TankAmmunitionSettings::ammunitions);
}

// The list returned here has at least one entry, because a file with an empty list is passed over
// for the fallback too. TankGunController::SelectedAmmunition relies on this when it clamps its
// index to size - 1.
const TankAmmunitionSettings& TankAmmunitionSettings::Get() {
    static const std::shared_ptr<TankAmmunitionSettings> settings =
        ResourceSet::App().Load<TankAmmunitionSettings>(Path);
    static const TankAmmunitionSettings fallback = [] {
        TankAmmunitionSettings plain;
        plain.ammunitions.emplace_back();
        return plain;
    }();
    return settings && !settings->ammunitions.empty() ? *settings : fallback;
}

void TankTrackWheel::Describe(Fields<TankTrackWheel>& fields) {
    fields.Add("wheelModel", &TankTrackWheel::wheelModel);
    fields.Add("wheelCollider", &TankTrackWheel::wheelCollider);
}

// The collider found on the object is kept for later calls; while there is none, each call
// searches again. Callers have to test the result for null.
WheelCollider* TankTrackWheel::Collider() {
    if (!wheelCollider) {
        wheelCollider = GetComponent<WheelCollider>();
    }
    return wheelCollider;
}

void TankTrackWheel::Measure() {
    const WheelCollider* collider = Collider();
    // Revolutions a minute, each a circumference: metres a minute, and then km/h.
    wheelRPMToSpeed = collider ? collider->Rpm() * 2 * std::numbers::pi_v<float> * collider->radius * 0.06f : 0;
}

void TankTrackWheel::ShowModel(float spin) {
    WheelCollider* collider = Collider();
    if (!collider || !wheelModel) {
        return;
    }
    Vector3 position;
    Quaternion rotation;
    collider->GetWorldPose(position, rotation);
    // One revolution a minute is 360 degrees in 60 seconds, hence the 6: 100 a minute at a spin of
    // 1 adds 12 degrees in a frame of 0.02 s. The remainder keeps the angle small, so that a long
    // drive does not wear down the float's precision.
    turned = std::fmod(turned + collider->Rpm() * 6 * spin * Clock::DeltaTime(), 360.0f);
    // Only the position comes from the collider's pose. The angle is counted separately, since
    // `spin` may make the model turn faster or slower than the collider.
    wheelModel->SetPose(position, transform->Rotation() * Quaternion::Euler(turned, 0, 0));
}

void TankController::Describe(Fields<TankController>& fields) {
    fields.Add("maxSpeed", &TankController::maxSpeed);
    fields.Add("engineTorque", &TankController::engineTorque);
    fields.Add("brakeTorque", &TankController::brakeTorque);
    fields.Add("minEngineRPM", &TankController::minEngineRPM);
    fields.Add("maxEngineRPM", &TankController::maxEngineRPM);
    fields.Add("steerTorque", &TankController::steerTorque);
    fields.Add("canControl", &TankController::canControl);
    fields.Add("minEngineSoundPitch", &TankController::minEngineSoundPitch);
    fields.Add("maxEngineSoundPitch", &TankController::maxEngineSoundPitch);
    fields.Add("minEngineSoundVolume", &TankController::minEngineSoundVolume);
    fields.Add("maxEngineSoundVolume", &TankController::maxEngineSoundVolume);
    fields.Add("trackOffset", &TankController::trackOffset);
    fields.Add("trackScrollSpeedMultiplier", &TankController::trackScrollSpeedMultiplier);
    fields.Add("engineStartUpAudioClip", &TankController::engineStartUpAudioClip);
    fields.Add("engineIdleAudioClip", &TankController::engineIdleAudioClip);
    fields.Add("engineRunningAudioClip", &TankController::engineRunningAudioClip);
    fields.Add("brakeClip", &TankController::brakeClip);
    fields.Add("wheelColliders_L", &TankController::wheelColliders_L);
    fields.Add("wheelColliders_R", &TankController::wheelColliders_R);
    fields.Add("headLights", &TankController::headLights);
    fields.Add("CustomMaxSpeed", &TankController::CustomMaxSpeed);
    fields.Add("CustomAcceleration", &TankController::CustomAcceleration);
    fields.Add("CustomBrakeTorque", &TankController::CustomBrakeTorque);
}

// Finds the tank's parts and tunes each wheel's suspension to the weight it has to carry. A second
// call does nothing.
void TankController::Init() {
    if (IsInit) {
        return;
    }
    X_Power::Init();
    body = Asset->GetComponent<PhysicsBody>();
    gunController = Asset->GetComponentInChildren<TankGunController>();
    const LayerMask ground = TavrikLayers::GroundAndAssetLayerMask();
    // The loops over the tracks, here and in the updates, use a wheel without a null test, so
    // empty entries must go before them. They must also go before the count, or each wheel's share
    // of the weight would come out too small.
    std::erase(wheelColliders_L, nullptr);
    std::erase(wheelColliders_R, nullptr);
    const float count = static_cast<float>(wheelColliders_L.size() + wheelColliders_R.size());
    for (auto* track : {&wheelColliders_L, &wheelColliders_R}) {
        for (TankTrackWheel* wheel : *track) {
            WheelCollider* collider = wheel->Collider();
            if (!collider || !body) {
                continue;
            }
            collider->groundLayers = ground;
            collider->mass = body->Mass() / 40;
            // At rest the tank's weight takes a third of each wheel's travel, critically damped.
            const float share = body->Mass() / count;
            // A tank of 20000 kg on ten wheels gives each a share of 2000 kg. With 0.3 m of
            // travel, a third is 0.1 m, so the spring is 2000 * 9.81 / 0.1 = 196200 and the damper
            // about 39600. The lower bound of 0.01 keeps a wheel without travel from dividing by
            // zero.
            const float spring = share * 9.81f / std::max(collider->suspensionDistance / 3, 0.01f);
            collider->suspensionSpring.spring = spring;
            collider->suspensionSpring.damper = 2 * std::sqrt(spring * share);
            collider->suspensionSpring.target = 1;
        }
    }
    RebuildTorqueCurve();
    // The lights take the state of the flag, whatever state they had in the scene, so that
    // ToggleHeadlights starts from what is seen.
    for (SceneObject* light : headLights) {
        if (light) {
            light->SetActive(headLightsOn);
        }
    }
    isSetUp = true;
}

// The loops are made with returnToPool off, so they have to be given back here when the tank goes.
void TankController::OnDestroy() {
    StopSources();
}

// Does nothing while the engine runs or is starting, so it may be called repeatedly, as
// FollowDriver does.
void TankController::StartEngine() {
    if (!engineRunning && !engineStarting) {
        engineStartRoutine = StartRoutine(StartEngineRoutine());
    }
}

// The engine counts as running after the first second, and Engine then sets the fuel in its next
// step. engineStarting stays true for one more second, so for that time both flags are true.
Task<> TankController::StartEngineRoutine() {
    engineRunning = false;
    engineStarting = true;
    if (const Ref<SoundSource> start = TavrikAudio::Play3DClip(
            engineStartUpAudioClip, transform->Position(),
            {.force = true, .minDistance = 5.0f, .maxDistance = 50.0f, .volumeOverride = Settings::MasterVolume()})) {
        start->sceneObject->name = "Engine Start AudioSource";
        // As a child of the tank, the start-up sound moves along with it.
        start->transform->SetParent(transform);
    }
    co_await Seconds(1);
    engineRunning = true;
    co_await Seconds(1);
    engineStarting = false;
    engineStartRoutine = {};
}

void TankController::KillEngine() {
    // The routine has to be stopped before the early return: a start still in its first second
    // would otherwise set engineRunning after the engine was killed.
    std::exchange(engineStartRoutine, {}).Stop();
    engineStarting = false;
    if (!engineRunning) {
        return;
    }
    engineRunning = false;
    fuelInput = 0;
    StopSources();
}

void TankController::StopControls() {
    canControl = false;
    if (engineRunning || engineStarting) {
        KillEngine();
    }
}

// Differs from KillEngine in that it gives the sources back even when the engine is not running,
// and takes control away as well.
void TankController::KillEngine_Audio() {
    std::exchange(engineStartRoutine, {}).Stop();
    StopSources();
    engineStarting = false;
    fuelInput = 0;
    canControl = false;
    engineRunning = false;
}

void TankController::StopSources() {
    GiveBackSound(engineIdleAudio);
    GiveBackSound(engineRunningAudio);
    GiveBackSound(brakeAudio);
}

void TankController::ToggleHeadlights() {
    SetHeadlights(!headLightsOn);
}

void TankController::SetHeadlights(bool on) {
    headLightsOn = on;
    for (SceneObject* light : headLights) {
        if (light) {
            light->SetActive(headLightsOn);
        }
    }
}

// A tank under local control only records the flag and keeps its own engine and lights. Repeated
// calls with the same state are harmless, since the lights are set only on a difference and
// StartEngine ignores a running engine.
void TankController::FollowDriver(bool follows, bool engineOn, bool lightsOn) {
    const bool wasFollowing = followsDriver;
    followsDriver = follows;
    if (canControl) {
        return;
    }
    if (follows) {
        engineOn ? StartEngine() : KillEngine();
        if (headLightsOn != lightsOn) {
            SetHeadlights(lightsOn);
        }
    } else if (wasFollowing) {
        gasInput = brakeInput = steerInput = 0;
        // Without this, following again later would measure its first step from the old place and
        // show a leap as a huge speed.
        copyPosition.reset();
        copyForward = 0;
        KillEngine();
    }
}

void TankController::FollowDriverStep() {
    const float step = Clock::FixedStep();
    const Vector3 position = transform->Position();
    // The first step has no earlier place and gives 0. After that, 0.2 m forwards in a step of
    // 0.02 s is 10 m/s.
    copyForward = copyPosition && step > 0 ? Dot(position - *copyPosition, transform->Forward()) / step : 0;
    copyPosition = position;
    for (const bool isLeft : {true, false}) {
        // A track on the outside of a turn runs faster, as the driver's does.
        const float track = copyForward + (isLeft ? steerInput : -steerInput) * std::abs(copyForward) * 0.5f;
        for (TankTrackWheel* wheel : isLeft ? wheelColliders_L : wheelColliders_R) {
            if (WheelCollider* collider = wheel->Collider()) {
                collider->motorTorque = 0;
                collider->brakeTorque = 0;
                collider->Roll(track, step);
            }
            // Measuring follows Roll, and the averages follow the measuring, because Engine takes
            // its revs from them below.
            wheel->Measure();
        }
    }
    averageWheelColliderRPM_L = Average(wheelColliders_L);
    averageWheelColliderRPM_R = Average(wheelColliders_R);
    Engine();
}

// Lines the gun and the barrel up with the hull, whichever substate comes. The gun goes first,
// since turning it later would carry along a barrel that hangs below it.
void TankController::OnSubstateChange(GuiSubstate) {
    if (gunController) {
        for (Transform* part : {gunController->gun.Get(), gunController->barrel.Get()}) {
            if (part) {
                part->SetRotation(transform->Rotation());
            }
        }
    }
}

void TankController::SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) {
    DriveValues{CustomMaxSpeed, CustomAcceleration, CustomBrakeTorque}.Save(savegameAsset);
}

// Lists the values in the same order as SaveCustomizableValues; the two must change together. A
// loaded top speed reaches the torque curve when FixedUpdateMe sees that it differs from
// orgMaxSpeed.
void TankController::LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) {
    DriveValues{CustomMaxSpeed, CustomAcceleration, CustomBrakeTorque}.Load(savegameAsset);
}

// The curve falls in a straight line from full torque at rest to none at the top speed: with 60
// km/h, half is left at 30. orgMaxSpeed records the speed the curve was built for. The small
// minimum keeps the two keys apart when the top speed is 0.
void TankController::RebuildTorqueCurve() {
    orgMaxSpeed = MaxSpeed();
    engineTorqueCurve = Curve{Ease::Linear, {{0, 1}, {std::max(orgMaxSpeed, 0.001f), 0}}};
}

// Signed and in metres a second along the tank's own forward axis, unlike `speed`, which is in
// km/h, has no sign and counts sideways and falling motion too.
float TankController::ForwardVelocity() const {
    if (followsDriver && !canControl) {
        return copyForward;
    }
    return body ? transform->InverseTransformDirection(body->Velocity()).z : 0;
}

float TankController::Pedal() const {
    // Engine and the methods that stop it set the fuel to 0 or 1, so this is a plain test for a
    // running engine.
    if (fuelInput <= 0.25f) {
        return 0;
    }
    return std::clamp(direction > 0 ? gasInput : brakeInput, 0.0f, 1.0f);
}

// Steering is added on the left and taken off on the right. Full gas with a steer of 0.5 gives 1
// (clamped from 1.5) and 0.5; without gas it gives 0.5 and -0.5, which turns the tank on the spot.
float TankController::TrackPower(bool isLeft) const {
    const float drive = Pedal() * direction;
    return std::clamp(isLeft ? steerInput + drive : drive - steerInput, -1.0f, 1.0f);
}

void TankController::FixedUpdateMe() {
    if (!isSetUp || !body) {
        return;
    }
    if (!canControl && followsDriver) {
        FollowDriverStep();
        return;
    }
    if (!canControl) {
        // Engine still runs with the inputs at 0, so that zero torques reach the colliders; a bare
        // return would leave the last ones pushing.
        gasInput = brakeInput = steerInput = 0;
        Engine();
        return;
    }
    Engine();
    // CustomMaxSpeed can change while the tank drives, so the curve is compared in each controlled
    // step and rebuilt when needed.
    if (std::abs(MaxSpeed() - orgMaxSpeed) > 1e-5f) {
        RebuildTorqueCurve();
    }
    for (auto* track : {&wheelColliders_L, &wheelColliders_R}) {
        for (TankTrackWheel* wheel : *track) {
            wheel->Measure();
        }
    }
    averageWheelColliderRPM_L = Average(wheelColliders_L);
    averageWheelColliderRPM_R = Average(wheelColliders_R);
}

void TankController::Engine() {
    const float step = Clock::FixedStep();
    const bool isCopy = followsDriver && !canControl;
    speed = (isCopy ? std::abs(copyForward) : body->Velocity().Length()) * 3.6f;
    fuelInput = engineRunning ? 1 : 0;

    const float top = MaxSpeed();
    // The sum cancels when the tracks run against each other, so turning on the spot adds no revs
    // here; they come from the steering in the target.
    const float turning = top == 0 ? 0 : std::abs(averageWheelColliderRPM_L + averageWheelColliderRPM_R) * 0.5f / top;
    const float base = minEngineRPM + (maxEngineRPM - minEngineRPM) * std::clamp(turning, 0.0f, 1.0f);
    // With the default limits, both tracks at 30 of 60 km/h give a base of 2800, and a full pedal
    // a target of 600 + 2800 = 3400. With no input the target is minEngineRPM.
    const float target = std::clamp((minEngineRPM + base) * std::clamp(Pedal() + std::abs(steerInput), 0.0f, 1.0f),
                                    minEngineRPM, maxEngineRPM);
    // The revs close a part of the gap in each step, and the random 50 either way makes them
    // waver. Without fuel the goal is 0, so the engine runs down.
    engineRPM = Lerp(engineRPM, (target + Random::Range(-50.0f, 50.0f)) * fuelInput, std::clamp(2 * step, 0.0f, 1.0f));

    const float forward = ForwardVelocity();
    // Gas always selects forwards at once. Backwards needs canGoReverseNow, which is worked out
    // further down and so takes effect one step later.
    if (gasInput > 0) {
        direction = 1;
    } else {
        direction = forward < 1 && canGoReverseNow ? -1 : 1;
    }
    if (brakeInput > 0.1f && speed < 5) {
        reverseDelay += step;
    } else if (brakeInput > 0 && forward > 1) {
        reverseDelay = 0;
    }
    canGoReverseNow = reverseDelay >= ReverseAfter;
    // A copy's place comes from its driver: it pushes nothing.
    if (!isCopy) {
        DriveTracks();
        HelpTurn();
    }
}

void TankController::DriveTracks() {
    const float curve = engineTorqueCurve.Evaluate(speed);
    // The creator's values drive the tracks, so that what the stats page shows is what the tank does.
    const float brake = std::clamp(direction > 0 ? brakeInput : gasInput, 0.0f, 1.0f) * BrakeTorque();
    for (const bool isLeft : {true, false}) {
        // With 3000 of torque, full power and a curve value of 0.5 at half the top speed, each
        // wheel gets 1500. The fuel factor also silences the steering part, which TrackPower does
        // not tie to the engine.
        const float motor = EngineTorque() * TrackPower(isLeft) * curve * fuelInput;
        for (TankTrackWheel* wheel : isLeft ? wheelColliders_L : wheelColliders_R) {
            if (WheelCollider* collider = wheel->Collider()) {
                collider->motorTorque = std::isfinite(motor) ? motor : 0;
                collider->brakeTorque = std::max(brake, 0.0f);
            }
        }
    }
}

// One track with its middle wheel on the ground is enough. The torque stops once the tank turns at
// the limit in either direction, and without fuel it is 0.
void TankController::HelpTurn() {
    if (!IsMiddleGrounded(wheelColliders_L) && !IsMiddleGrounded(wheelColliders_R)) {
        return;
    }
    const Vector3 up = transform->Up();
    if (std::abs(Dot(body->AngularVelocity(), up)) < SlowestTurnHelp) {
        body->AddTorque(up * (steerInput * steerTorque * fuelInput), ForceKind::Acceleration);
    }
}

void TankController::UpdateMe() {
    if (!isSetUp || !body) {
        return;
    }
    for (auto* track : {&wheelColliders_L, &wheelColliders_R}) {
        for (TankTrackWheel* wheel : *track) {
            wheel->ShowModel(trackScrollSpeedMultiplier);
        }
    }
    UpdateSounds();
    ResetIfOverturned();
}

// The loop starts silent and UpdateSounds raises it. It stays with the tank until StopSources
// gives it back, and may be none, so its users test it.
Ref<SoundSource> TankController::MakeLoop(const std::shared_ptr<SoundClip>& clip) {
    const Ref<SoundSource> source = TavrikAudio::Play3DClip(clip, transform->Position(),
                                                            {.force = true,
                                                             .minDistance = 5.0f,
                                                             .maxDistance = 100.0f,
                                                             .volumeOverride = 0.0f,
                                                             .returnToPool = false,
                                                             .loop = true});
    if (source) {
        source->transform->SetParent(transform);
    }
    return source;
}

void TankController::UpdateSounds() {
    if (!engineRunning) {
        return;
    }
    // The three loops are made together on the first frame after the engine has started, and again
    // after StopSources has cleared them.
    if (!engineIdleAudio && !engineRunningAudio) {
        engineIdleAudio = MakeLoop(engineIdleAudioClip);
        engineRunningAudio = MakeLoop(engineRunningAudioClip);
        brakeAudio = MakeLoop(brakeClip);
    }
    const float effort = std::clamp(Pedal() + std::abs(steerInput), 0.0f, 1.0f);
    const float revs = maxEngineRPM > minEngineRPM
                           ? std::clamp((engineRPM - minEngineRPM) / (maxEngineRPM - minEngineRPM), 0.0f, 1.0f)
                           : 0;
    const float pitch = Lerp(minEngineSoundPitch, maxEngineSoundPitch, revs);
    if (engineIdleAudio) {
        // The idle and running loops cross-fade with the effort: at 0.25 and the default volumes,
        // idle is at 0.65 and running at 0.25, before the settings are applied.
        engineIdleAudio->volume = Settings::GetVolume(Lerp(maxEngineSoundVolume, minEngineSoundVolume, effort));
        engineIdleAudio->pitch = pitch;
    }
    if (engineRunningAudio) {
        engineRunningAudio->volume = Settings::GetVolume(Lerp(minEngineSoundVolume, maxEngineSoundVolume, effort));
        engineRunningAudio->pitch = pitch;
    }
    if (brakeAudio) {
        const float braking = direction > 0 ? brakeInput : gasInput;
        // Braking is heard in proportion to the speed up to 20 km/h: a full brake at 10 km/h gives
        // half the volume, and a tank at rest is silent.
        brakeAudio->volume = Settings::GetVolume(std::clamp(braking, 0.0f, 1.0f) * std::clamp(speed / 20, 0.0f, 1.0f));
    }
}

void TankController::ResetIfOverturned() {
    const TankSettings& settings = TankSettings::Get();
    if (!settings.autoReset) {
        return;
    }
    float roll = std::fmod(transform->EulerAngles().z, 360.0f);
    // Brings the angle into 0 to 360, so that a roll of -90 becomes 270 and one range covers both
    // sides: more than 60 degrees from upright.
    roll = roll < 0 ? roll + 360 : roll;
    if (speed < settings.resetSpeed && !body->IsKinematic() && roll > 60 && roll < 300) {
        resetTime += Clock::DeltaTime();
        if (resetTime > settings.resetSeconds) {
            // Only the heading survives; roll and pitch go to 0. The lift gives the tank room to
            // come down on its tracks.
            transform->SetPose(transform->Position() + Vector3::Up * settings.resetLift,
                               Quaternion::Euler(0, transform->EulerAngles().y, 0));
            resetTime = 0;
        }
    } else {
        // The seconds must be unbroken: a single frame in which the tank is faster, kinematic or
        // upright enough starts the count again.
        resetTime = 0;
    }
}

}  // namespace tavrik
