#pragma once

#include <optional>

#include "assets/model/x_power.h"
#include "core/timing/update_roles.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics_body.h"

namespace tavrik {

class MeshCollider;

/// An asset's physics body: its weight, whether it moves and can be hit, knock-back, and ways to set its speed. The
/// body stands still in the editor, and is freed in play if the asset is movable.
class X_Asset_Rigidbody : public X_Power,
                          public IRecycle,
                          public ICustomizableValues,
                          public IDead,
                          public IGrounded,
                          public IMount,
                          public ISubstateChange,
                          public ICollisionEnter,
                          public IControls,
                          public IDrag,
                          public IPlaySave {
public:
    static void Describe(Fields<X_Asset_Rigidbody>& fields);

    static constexpr float CollisionDetectionTimeOut = 15;

    float weight = 1;  ///< At the template's size.
    bool isMovable = true;
    float KnockBackMultiplier = 1;

    // The creator's choices.
    std::optional<float> CustomWeight;
    std::optional<bool> CustomIsMovable;
    bool HasHitbox = true;

    Ref<PhysicsBody> Rigidbody;
    float DefaultDrag = 0;

    void Init() override;

    /// It grows with the asset's scale.
    float Weight() const;
    /// Sets the body's mass, and stores nothing.
    void SetWeight(float mass) { Rigidbody->SetMass(mass); }
    float InitialWeight() const { return weight; }
    void SetMassToWeight() { SetWeight(Weight()); }

    bool IsMovable() const { return CustomIsMovable.value_or(isMovable); }
    void SetIsMovable(bool movable) { isMovable = movable; }
    /// Also true for a body that is frozen on all axes.
    bool IsKinematic() const;
    /// A playable asset is frozen instead, so that it goes on hearing of collisions.
    void SetKinematic(bool kinematic);
    /// Decides every SetKinematic up to the next sub-state.
    void ForceIsKinematic(bool value) { forcedKinematic = value; }
    void SetKinematicUntilAsyncInstantiationComplete();
    void SetDetectionModeUntilCollision(Detection mode);
    void SetupRigidbody();
    void SetupHitbox();
    void ForceUseHitbox(bool state);
    void SetFriction(bool frictionOn);
    void StartSleep() { Rigidbody->Sleep(); }

    /// From a strong hit until it lands, or for a moment at most.
    bool IsKnockedBack() const;
    void SetIsKnockedBack(bool knockedBack);
    void KnockBack(Vector3 dirForce);

    Vector3 Velocity() const { return Rigidbody->Velocity(); }
    void SetVelocity(Vector3 velocity) { Rigidbody->SetVelocity(velocity); }
    Vector3 VelocityXZ() const { return Velocity().WithY(0); }
    void MoveIgnoreGravity(Vector3 speed) { SetVelocity(speed); }
    // These three leave the vertical speed alone.
    void Move(Vector3 speed);
    void LerpMove(Vector3 lerpToSpeed, float lerpSpeed);
    void SetSpeedToForwardVector(Vector3 forward) { Move(forward * VelocityXZ().Length()); }
    void AddForceMove(Vector3 dirMove, ForceKind kind);

    void Recycle() override;
    void SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) override;
    void LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) override;
    void OnDead() override { SetFriction(true); }
    void OnGrounded(bool isGrounded) override;
    void OnMount() override { SetMounted(true); }
    void OnDismount() override { SetMounted(false); }
    void OnSubstateChange(GuiSubstate substate) override;
    void CollisionEnter(const Collision&) override { isCollided = true; }
    void OnStartControls(ControlsInterface*) override { ChooseDetection(); }
    void OnEndControls(ControlsInterface*) override { ChooseDetection(); }
    void OnStartDragging() override;
    void OnStopDragging() override;
    void OnPlaySave(PlaySavegameAsset& saveAsset) override;
    void OnPlayLoad(const PlaySavegameAsset& saveAsset) override;

private:
    void AddUnderWaterPart();
    void SetMounted(bool mounted);
    void ChooseDetection();
    Task<> HoldWhileAssetsArrive();
    Task<> DetectUntilSettled(Detection mode);

    Freeze defaultRigidbodyConstrains = Freeze::None;
    Ref<MeshCollider> meshCollider;
    bool isMeshColliderConvex = true;
    bool isCollided = false;
    bool isHitboxActive = true;
    std::optional<bool> isFriction;
    std::optional<bool> forcedKinematic;
    std::optional<double> lastKnockbackTime;
    TaskHandle kinematicRoutine;
    TaskHandle waitForCollisionToChangeDetectionMode;
};

/// For an asset made of several loose bodies: holds them in place until they are blown apart.
class X_RigidbodyParent : public X_Power, public IRestoreSnapshot, public IDrag {
public:
    void Init() override;
    void RestoreRigidsPositions();
    void DetachChildren(float explosionForce);

    void OnRestoreSnapshot() override { RestoreRigidsPositions(); }
    void OnStartDragging() override { RestoreRigidsPositions(); }
    void OnStopDragging() override { RestoreRigidsPositions(); }

private:
    struct Piece {
        Ref<PhysicsBody> body;
        Vector3 localPosition;
        Quaternion localRotation;
    };

    std::vector<Piece> pieces;
};

}  // namespace tavrik
