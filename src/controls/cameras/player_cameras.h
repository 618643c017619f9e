#pragma once

#include "controls/cameras/tavrik_camera.h"
#include "engine/math/quaternion.h"

namespace tavrik {

class X_Weapon;

/// Looks down on the character from above, and backs off while it is fast.
class PlayerCameraBirdview : public PlayerCamera {
public:
    static void Describe(Fields<PlayerCameraBirdview>& fields);

    void Init() override;
    void OnLateFrame() override;
    void CamGroundCollision() override;
    void Swipe(float x, float y) override;
    void StartControls(X_Asset* newAsset) override;
    void Refresh() override;
    void Teleport() override;

private:
    void Follow();
    void PlaceContainer();
    void Turn();

    float cameraHeight = 10;
    Ref<Transform> camContainerParent;
    Quaternion initialRotation;
    float offset = 0;  ///< This and the next are negative.
    float speedOffset = 0;
    float camCollisionDistance = 0;
    Vector2 oldAssetPosition;
    float rotationAngle = 0;
    float lerpedRotationAngle = 0;
    float desiredUpdownTilt = 0;
    float updownTilt = 0;
};

/// Looks through the character's eyes, and steps back to watch it die.
class PlayerCameraFirstperson : public PlayerCamera {
public:
    void OnLateFrame() override;
    void Swipe(float x, float y) override;
    void StartControls(X_Asset* newAsset) override;
};

/// Circles the character. The rig's forward axis points behind the character, as the character's own does.
class PlayerCameraThirdperson : public PlayerCamera {
public:
    static void Describe(Fields<PlayerCameraThirdperson>& fields);

    static constexpr float MaxUpDownAngle = 80;
    static constexpr float AutomaticSwipeSpeed = 2.5f;  ///< Degrees in a fixed step.
    static constexpr float CameraDampingIncrement = 0.01f;
    static constexpr float CameraDampingDecrement = 0.1f;

    /// Goes to the shoulder for a weapon that shoots, and else behind the head.
    void CheckPosRelativeToPlayer(X_Weapon* weapon);
    /// This frame's part of the turn that follows a sideways move.
    void AutomaticCameraSwipe(float horizontalSwipe);
    static float GetCameraHorizontalSwipe(float damping, float terminalSwipe);

    void OnLateFrame() override;
    void CamGroundCollision() override;
    void Swipe(float x, float y) override;
    void StartControls(X_Asset* newAsset) override;
    void Refresh() override;
    void EndControls() override;
    void Teleport() override;
    void MoveCharacter(float moveX, float moveY) override;
    void StandCharacter() override { isMoving = false; }

private:
    void OnEnable() override;
    void FixedUpdate() override;
    void OnStartSwipe() { haltAutomaticSwipe = true; }
    void OnEndSwipe();
    void Place(float pivotHeight);
    /// The container's place with nothing in the way, on this screen.
    Vector3 Offset() const;
    float PivotLift() const;

    float startTilt = 0;    ///< Degrees that it looks down at first, unless the character shoots.
    Vector3 localPosition;  ///< Of the container, with nothing in the way.
    float maxCamDistanceInCollision = 0;
    bool isShootWeapon = false;
    bool haltAutomaticSwipe = false;
    bool isMoving = false;
    float currentDamping = 0;
    float lastCameraDirectionHorizontalSwipe = 0;
};

}  // namespace tavrik
