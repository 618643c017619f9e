#pragma once

#include "assets/gameplay/movement/x_move.h"

namespace tavrik {

class X_Aircraft;

/// Arcade flight on one engine speed between 0 and 1: thrust, lift and the pull of the velocity along the nose all grow
/// with it. The stick throttles and yaws; the second stick, or the arrows, pitch and roll.
class X_Fly_Aircraft : public X_Move, public ISubstateChange {
public:
    static void Describe(Fields<X_Fly_Aircraft>& fields);

    static constexpr float MAX_HEIGHT = 50;

    Vector3 throttleForce;  ///< In its own frame, at full engine speed.
    Vector3 backwardsthrottleForce;
    float yawSpeed = 7000;
    float pitchSpeed = 9000;
    float rollSpeed = 9000;
    float angularDrag = 0.02f;
    float drag = 0;
    float throttleStability = 0.02f;
    float gravityMultiplier = 0.5f;
    float engineAcceleration = 0.72f;
    float engineMaxSpeed = 1;

    float engineSpeed = 0;
    float distanceToGround = 0;
    Ref<X_Aircraft> airAsset;
    float resetTime = 0;
    float t = 0;

    void Init() override;
    void MoveWithInput(Vector2 RawInput, float speedMultiplier) override;
    void PitchRollControls(float x, float y);
    void UpdateMe() override;
    void OnSubstateChange(GuiSubstate substate) override;

    void AccelerateEngine(float seconds);
    void SlowDownEngine(float seconds);

private:
    void Throttle(float input);
    void Yaw(float input);
    void Stabilize();
    void LimitHeight();
    void AnimateEngine();
    void PlayEngineSound();
    void ProbeGround();
    void ResetRotation();
    bool IsPlayersAircraft() const;
};

}  // namespace tavrik
