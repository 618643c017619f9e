#pragma once

#include "assets/gameplay/movement/x_move.h"

namespace tavrik {

class CapsuleCollider;
class ControlsInterfaceJoystick;

/// Walks a character by changing its body's velocity, at up to a third of MovementSpeed in units a second. Call Move or
/// Stand once in every fixed step.
class X_Move_Character : public X_Move, public ISubstateChange, public IMount, public IStartGame {
public:
    static void Describe(Fields<X_Move_Character>& fields);

    static constexpr float MIN_CURRENTPLAYER_SPEED = 9;
    /// Of MovementSpeed to units a second.
    static constexpr float GroundSpeedShare = 1.0f / 3;

    float airControl = 0.5f;
    float stepOffset = 0.3f;  ///< The highest step that it climbs, as a share of its height.
    float turnSpeed = 12.6f;
    float SprintBuff = 0.5f;
    bool IsSprinting = false;
    float moveX = 0;  ///< The input that the animator last got.
    float moveY = 0;

    void Init() override;
    void Move(Vector3 MoveDirection, float speedMultiplier) override;
    void Stand() override;
    virtual void StartSprint();
    void EndSprint();
    /// Along the ground, unless it is knocked back.
    void CullSpeedToMaxSpeed(float maxSpeed);

    /// For the character of a player on another device.
    void SetNetWorkPlayerLayer(float posX, float posY);
    void SetAnimatorLayerWeight(float inputX, float inputY, int secondaryLayer);

    void UpdateMe() override;
    void OnSubstateChange(GuiSubstate substate) override;
    void OnMount() override { EndSprint(); }
    void OnDismount() override { EndSprint(); }
    void OnStartGame() override {}
    void OnEndGame() override { Stand(); }

private:
    void DriveOnGround(Vector3 drive);
    void DriveInAir(Vector3 drive);
    void TurnTowards(Vector3 direction);
    void StayOnGround();
    void StepOffset(Vector3 direction);
    void StopClimbing();
    void SetVerticalSpeed(float speed);
    float AirControl() const;
    bool IsJumping() const;

    // In character_gait.cpp.
    void SetAnimatorParameters();
    void SetPlayerAnimatorParameters(ControlsInterfaceJoystick& scheme);
    void ShowStride(Vector2 stride);
    void PlayFootsteps(float stepSoundSpeed);

    bool isClimbingSteps = false;
    bool hasLanded = false;  ///< It is on the ground, and not just passing close by on its way up.
    float currentSpeedFill = 0;
    Vector2 shownStride;
    Ref<CapsuleCollider> myCollider;
};

}  // namespace tavrik
