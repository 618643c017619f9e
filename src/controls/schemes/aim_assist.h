#pragma once

#include <optional>

#include "engine/math/quaternion.h"
#include "engine/object/ref.h"

namespace tavrik {

class ControlsInterfaceJoystick;
class X_FactionAsset;

/// While the player fires a weapon that hits at once, pulls the aim towards the nearest enemy ahead. Its scheme owns
/// it.
class AimAssist {
public:
    static constexpr float AimAssistLerpSpeed = 17;  ///< Degrees a second.
    static constexpr float MaxDistance = 40;
    static constexpr float MinimumDistanceMultiplier = 0.25f;

    static inline float AimAssistStrenght = 1;  ///< The user's setting.

    explicit AimAssist(ControlsInterfaceJoystick& controls) : controlsInterface(controls) {}
    virtual ~AimAssist() = default;

    /// After the scheme has worked out its aim.
    virtual void DoAimAssist();

protected:
    static float aimAssistSpeed() { return AimAssistLerpSpeed * AimAssistStrenght; }
    float GetAimAssistMultiplierWithDistance() const;
    /// The rotation after this frame's turn towards the goal.
    Quaternion Turned(Quaternion rotation, Quaternion goal) const;

    /// From the camera to the target's chest.
    virtual Quaternion GetAimAssistRotation(X_FactionAsset& target) const;
    virtual void RotateToAimAssistRotation() = 0;

    ControlsInterfaceJoystick& controlsInterface;
    std::optional<Quaternion> aimAssistRotation;

private:
    void CheckAimAssistLoop();
    Ref<X_FactionAsset> GetAimAssistTarget();

    Ref<X_FactionAsset> aimAssistTarget;
    float distanceToEnemy = 0;
};

class AimAssistFirstPerson : public AimAssist {
public:
    using AimAssist::AimAssist;

private:
    void RotateToAimAssistRotation() override;
};

class AimAssistThirdperson : public AimAssist {
public:
    using AimAssist::AimAssist;

private:
    void RotateToAimAssistRotation() override;
};

/// Bends the aim, and leaves the camera alone.
class AimAssistBirdview : public AimAssist {
public:
    using AimAssist::AimAssist;

    static constexpr float BirdviewAimAssistMultiplier = 0.2f;
    static constexpr float AimAssistResetSpeed = 10;

    void DoAimAssist() override;

private:
    Quaternion GetAimAssistRotation(X_FactionAsset& target) const override;
    void RotateToAimAssistRotation() override;
    void LerpBack();

    float aimAssistLerp = 0;
    float aimAssistLerpBack = 1;
    Vector3 lastAimAssistDirection;
};

}  // namespace tavrik
