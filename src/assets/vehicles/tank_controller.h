#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/model/x_power.h"
#include "core/timing/update_roles.h"
#include "engine/animation/curve.h"
#include "engine/templates/resources.h"

namespace tavrik {

class PhysicsBody;
class SoundClip;
class SoundSource;
class TankGunController;
class WheelCollider;

/// What all tanks share: whether one that lies on its side or roof stands itself up again.
class TankSettings : public ConfigAsset {
public:
    static void Describe(Fields<TankSettings>& fields);
    static constexpr const char* Path = "config/tank_settings";

    bool autoReset = true;
    float resetSpeed = 5;  ///< km/h; slower than this it may be reset.
    float resetSeconds = 3;
    float resetLift = 3;

    /// Loaded once; the defaults above without the file.
    static const TankSettings& Get();
};

/// One kind of shell that a tank's gun fires.
struct TankAmmunition {
    static void Describe(Fields<TankAmmunition>& fields);

    std::string name;  ///< A text key.
    float reloadTime = 2;
    std::shared_ptr<SoundClip> fireSoundClip;
    float damageMultiplier = 1;
};

/// The kinds of shell of all tanks, in the order that Ammunition steps through them.
class TankAmmunitionSettings : public ConfigAsset {
public:
    static void Describe(Fields<TankAmmunitionSettings>& fields);
    static constexpr const char* Path = "config/tank_ammunition";

    std::vector<TankAmmunition> ammunitions;

    /// Loaded once; one plain kind without the file.
    static const TankAmmunitionSettings& Get();
};

/// A wheel of a track: the wheel collider on its object, and the wheel model that follows it.
class TankTrackWheel : public Component {
public:
    static void Describe(Fields<TankTrackWheel>& fields);

    Ref<Transform> wheelModel;
    Ref<WheelCollider> wheelCollider;  ///< On the same object when not given.
    float wheelRPMToSpeed = 0;         ///< The speed of the tread over the ground, in km/h; updated in each fixed step.

    WheelCollider* Collider();
    void Measure();
    /// Puts the model where the collider's wheel is, turned `spin` times as fast.
    void ShowModel(float spin);

private:
    float turned = 0;
};

/// Drives a tank on two tracks of wheel colliders: each track gets power, the two against each other to turn, and a
/// grounded tank is helped round by a torque about its up axis. It reverses only after the brake was held at a stop
/// for half a second, starts its engine in one second, and stands itself up when it lies on its side.
class TankController : public X_Power,
                       public IUpdate,
                       public IFixedUpdate,
                       public ISubstateChange,
                       public ICustomizableValues,
                       public IDead {
public:
    static void Describe(Fields<TankController>& fields);

    float maxSpeed = 60;  ///< km/h, where the torque curve reaches 0.
    float engineTorque = 3000;
    float brakeTorque = 2500;
    float minEngineRPM = 600;
    float maxEngineRPM = 5000;
    float steerTorque = 5;
    bool canControl = true;
    float minEngineSoundPitch = 0.5f;
    float maxEngineSoundPitch = 1.15f;
    float minEngineSoundVolume = 0.05f;
    float maxEngineSoundVolume = 0.85f;
    float trackOffset = 0.025f;
    float trackScrollSpeedMultiplier = 1;

    std::shared_ptr<SoundClip> engineStartUpAudioClip;
    std::shared_ptr<SoundClip> engineIdleAudioClip;
    std::shared_ptr<SoundClip> engineRunningAudioClip;
    std::shared_ptr<SoundClip> brakeClip;

    // The creator's values.
    std::optional<float> CustomMaxSpeed;
    std::optional<float> CustomAcceleration;
    std::optional<float> CustomBrakeTorque;

    float MaxSpeed() const { return CustomMaxSpeed.value_or(maxSpeed); }
    float EngineTorque() const { return CustomAcceleration.value_or(engineTorque); }
    float BrakeTorque() const { return CustomBrakeTorque.value_or(brakeTorque); }

    // Run-time state.
    bool engineRunning = false;
    bool engineStarting = false;
    bool externalController = false;
    bool canGoReverseNow = false;
    float reverseDelay = 0;
    float resetTime = 0;
    std::vector<Ref<TankTrackWheel>> wheelColliders_L;
    std::vector<Ref<TankTrackWheel>> wheelColliders_R;
    float averageWheelColliderRPM_L = 0;
    float averageWheelColliderRPM_R = 0;
    Curve engineTorqueCurve;
    float orgMaxSpeed = 60;
    float speed = 0;  ///< km/h.
    float engineRPM = 0;
    float gasInput = 0;
    float brakeInput = 0;
    float steerInput = 0;
    float fuelInput = 0;
    float direction = 1;
    Ref<TankGunController> gunController;
    Ref<SoundSource> engineIdleAudio;
    Ref<SoundSource> engineRunningAudio;
    Ref<SoundSource> brakeAudio;
    bool headLightsOn = false;
    std::vector<Ref<SceneObject>> headLights;

    void Init() override;
    void UpdateMe() override;
    void FixedUpdateMe() override;
    void OnSubstateChange(GuiSubstate substate) override;
    void SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) override;
    void LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) override;
    void OnDead() override { canControl = false; }

    void StartEngine();
    void KillEngine();
    void SetEngine(bool state) { state ? StartEngine() : KillEngine(); }
    void StartControls() { canControl = true; }
    void StopControls();
    void KillEngine_Audio();
    void ToggleHeadlights();
    void SetHeadlights(bool on);
    /// For the copy of a tank that another client drives: while `follows`, it keeps the inputs it is fed, runs its
    /// engine and lights as the driver's, and turns its wheels and sounds as the driver's, but pushes nothing, as its
    /// place comes from the driver.
    void FollowDriver(bool follows, bool engineOn, bool lightsOn);
    bool IsFollowingDriver() const { return followsDriver; }

    /// The engine's pedal: gas going forwards, the brake going backwards; nothing without fuel.
    float Pedal() const;
    /// The power of one track, from -1 to 1.
    float TrackPower(bool isLeft) const;

private:
    void OnDestroy() override;

    Task<> StartEngineRoutine();
    void RebuildTorqueCurve();
    void Engine();
    /// A fixed step of a copy that follows its driver.
    void FollowDriverStep();
    void DriveTracks();
    void HelpTurn();
    void UpdateSounds();
    void ResetIfOverturned();
    void StopSources();
    Ref<SoundSource> MakeLoop(const std::shared_ptr<SoundClip>& clip);
    float ForwardVelocity() const;

    Ref<PhysicsBody> body;
    TaskHandle engineStartRoutine;
    bool isSetUp = false;
    bool followsDriver = false;
    std::optional<Vector3> copyPosition;  ///< Where the copy was in the last step.
    float copyForward = 0;                ///< Its speed forwards then, in metres a second.
};

}  // namespace tavrik
