#pragma once

#include <optional>

#include "assets/model/x_power.h"
#include "assets/vehicles/car_audio.h"
#include "controls/cameras/vehicle_cameras.h"
#include "core/timing/update_roles.h"
#include "engine/animation/curve.h"
#include "engine/scene/layer_mask.h"

namespace tavrik {

class ParticleSystem;
class PhysicsBody;
class SteadyForce;
class TrailRenderer;
class WheelCollider;
class X_VehicleAsset;
class X_VehicleCollision;
struct GameEndMessage;

enum class DriveType { AllWheelDrive, FrontWheelDrive, RearWheelDrive };
enum class EngineState { Off, Starting, Running };

/// The pedals and the wheel as the drive last heard them.
struct CarInput {
    float Gas = 0;
    float Brake = 0;
    float SteerRaw = 0;
    float Steer = 0;  ///< Shaped by the steering curve.

    void Clear() { Gas = Brake = SteerRaw = Steer = 0; }
};

struct Wheel {
    static void Describe(Fields<Wheel>& fields);

    Ref<Transform> Model;
    Ref<WheelCollider> Collider;
    Ref<TrailRenderer> Trail;  ///< Made at initialisation.

    Transform& ColliderTransform();

private:
    Ref<Transform> colliderTransform;
};

struct WheelData {
    static void Describe(Fields<WheelData>& fields);

    bool OverrideSuspensionSpringValues = true;
    float SuspensionSpring = 80000;
    float SuspensionDamper = 1000;
    bool UseDefaultForwardFrictionValues = true;
    bool UseDefaultSidewaysFrictionValues = true;
    Wheel FrontLeft;
    Wheel FrontRight;
    Wheel RearLeft;
    Wheel RearRight;
};

struct RollOverPreventionSettingsData {
    static void Describe(Fields<RollOverPreventionSettingsData>& fields);

    float DownwardForce = 1000;
    float FrontCompensationForce = 2500;
    float RearCompensationForce = 2500;
    float SidesCompensationForce = 0;
};

struct EffectSettings {
    static void Describe(Fields<EffectSettings>& fields);

    Ref<ParticleSystem> TrailSmoke;
    Ref<TrailRenderer> WheelTrailTemplate;
};

/// Drives a wheeled car over its wheel colliders: the engine, the motor and its curve, the brakes, the steering, the
/// righting of a car on its roof, anti-roll, downforce and rest. The car's control scheme feeds it.
class X_Drive_Car : public X_Power,
                    public IUpdate,
                    public IFixedUpdate,
                    public ICustomizableValues,
                    public IDead,
                    public ITakeDamage,
                    public ICarDrive {
public:
    static void Describe(Fields<X_Drive_Car>& fields);

    DriveType WheelDriveType = DriveType::AllWheelDrive;
    float MaxSpeed = 220;  ///< km/h.
    float EngineStartUpTime = 1;
    float Acceleration = 3000;  ///< The most motor torque.
    Curve AccelerationCurve{Ease::InOutSine, {}};
    float BrakePower = 2500;
    float SteerAngle = 30;
    float SteerAngleAtHighSpeed = 20;
    float HighSpeedThreshold = 90;  ///< km/h.
    Curve SteerCurve{Ease::InOutSine, {}};
    Ref<Transform> CenterOfMass;
    WheelData Wheels;
    RollOverPreventionSettingsData RollOverPreventionSettings;
    EffectSettings Effects;
    CarAudio carAudio;

    float upsideDownDotThreshold = 0.4f;
    float straightUpDotThreshold = 0.95f;
    float upsideDownRecoverySpeed = 2;
    float midAirStabilizationSpeed = 2;

    // The creator's values.
    std::optional<float> CustomMaxSpeed;
    std::optional<float> CustomAcceleration;
    std::optional<float> CustomBrakeTorque;

    float EffectiveMaxSpeed() const { return CustomMaxSpeed.value_or(MaxSpeed); }
    float EffectiveAcceleration() const { return CustomAcceleration.value_or(Acceleration); }
    float EffectiveBrakePower() const { return CustomBrakeTorque.value_or(BrakePower); }

    void Init() override;
    void UpdateMe() override;
    void FixedUpdateMe() override;
    void SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) override;
    void LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) override;
    void OnDead() override;
    void OnTakeDamage(float damage, X_Asset* damageMaker) override;

    void SetInput(float gas, float brake, float steer);
    void GetInput(float& gas, float& brake, float& steer) const;
    const CarInput& Input() const { return input; }
    void ClearInput() { input.Clear(); }
    void StandStill() { input.Clear(); }
    void StartControls();
    void SetControlsEnabled(bool enabled);
    /// For the copy of a car that another client drives: while `follows`, it keeps the inputs it is fed, runs its
    /// engine when the driver's runs, and turns its wheels and sounds as the driver's, but pushes nothing, as its place
    /// comes from the driver.
    void FollowDriver(bool follows, bool engineOn);
    bool IsFollowingDriver() const { return followsDriver; }
    void EndControls();
    void ToggleEngine();
    void StartEngine();
    void StopEngine() { SetEngineState(EngineState::Off); }
    void StopAudio() { carAudio.Stop(); }
    void SetEngineState(EngineState state);
    void CancelEngineStartRoutine();
    void ResetForce();
    void StopTheCar(const GameEndMessage&);

    bool IsEngineOff() const { return engineState == EngineState::Off; }
    bool IsEngineStarting() const { return engineState == EngineState::Starting; }
    bool IsEngineRunning() const { return engineState == EngineState::Running; }
    EngineState GetEngineState() const { return engineState; }
    float CurrentSpeedKmh() const { return currentSpeedKmh; }
    float CurrentSteerAngle() const override { return currentSteerAngle; }
    float CurrentForwardVelocity() const;
    /// The speed as a share of the top speed; 0 when that is 0.
    float CurrentSpeedLinear() const;
    bool IsAnyWheelGrounded() const { return isAnyWheelGrounded; }
    bool AreAllWheelsGrounded() const { return areAllWheelsGrounded; }
    bool IsUpsideDown() const { return isUpsideDown; }
    Vector3 Velocity() const;
    bool isDead() const;
    float EngineRPM() const { return engineRPM; }
    bool IsInReverse() const { return isInReverse; }
    bool CanControl() const { return canControl; }
    bool IsAIControlled() const { return false; }
    float CurrentMotorTorque() const { return currentMotorTorque; }

    // What the car's camera asks.
    bool IsReversing() const override { return isInReverse; }
    float LinearSpeed() const override { return CurrentSpeedLinear(); }

private:
    void OnDestroy() override;

    bool IsPlayedHere() const;
    void SetUpWheels();
    void PlaceCenterOfMass();
    void CheckGround();
    void UpdateEngine();
    void UpdateEngineRPM();
    /// A fixed step of a copy that follows its driver.
    void FollowDriverStep();
    void UpdateBrakes();
    void UpdateSteering();
    void StabilizeRotation();
    void PreventRollOver();
    void CheckSleep();
    /// Puts it to sleep at rest, at no cost until something wakes it.
    void Park();
    void Unpark();
    void SetParkedParts(bool enabled);
    /// What a parked car that nobody rides would call in vain in each frame: its own update and fixed step, its
    /// controls, and its health and death checks while nothing hurts it. The body's wake notice takes up the fixed
    /// step, which unparks it.
    void SetIdleUpdatesPaused(bool paused);
    void OnBodyWoken();
    void ShowTrails(bool show);
    Task<> EngineStartRoutine();

    float currentSpeedKmh = 0;
    float currentSteerAngle = 0;
    bool isInReverse = false;
    bool canControl = false;
    float engineRPM = 0;
    float rawEngineRPM = 0;
    float direction = 1;
    float currentMotorTorque = 0;
    EngineState engineState = EngineState::Off;
    bool isAnyWheelGrounded = false;
    bool areAllWheelsGrounded = false;
    bool isUpsideDown = false;
    bool areTrailsShown = false;
    float physicsSleepTimer = 0;
    TaskHandle engineStartRoutine;
    std::vector<Wheel*> frontWheels;
    std::vector<Wheel*> rearWheels;
    std::vector<Wheel*> allWheels;
    Ref<PhysicsBody> carRigidbody;
    Ref<SteadyForce> constantForce;
    Ref<X_VehicleCollision> collision;
    bool isParked = false;
    bool followsDriver = false;
    std::optional<Vector3> copyPosition;  ///< Where the copy was in the last step.
    LayerMask groundLayerMask;
    CarInput input;
    bool isSetUp = false;
};

}  // namespace tavrik
