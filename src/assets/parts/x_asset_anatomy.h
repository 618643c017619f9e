#pragma once

#include <optional>

#include "assets/model/x_power.h"
#include "core/timing/update_roles.h"
#include "engine/math/geometry.h"
#include "engine/math/quaternion.h"

namespace tavrik {

class X_EquipmentHolder;
class X_IsGrounded;

/// Bends a character's upper body up and down to where it aims, on top of what its clips do.
class X_BackBone : public X_Power, public ILateUpdate {
public:
    static void Describe(Fields<X_BackBone>& fields);

    std::string boneName;           ///< A descendant to bend; without one, its own object.
    Vector3 backboneRotationShift;  ///< Euler degrees.
    Ref<Transform> bone;

    void Init() override;
    void LateUpdateMe() override;

private:
    float AimPitch() const;
    /// An asset that never turns, such as a turret, swivels this bone instead.
    float AimYaw();

    float shownYaw = 0;

    Quaternion unbent;
    std::optional<Quaternion> bent;
};

/// Where an asset's body is and how large, by its colliders. Bounds are in the world, and "extents" are half sizes.
class X_Asset_Anatomy : public X_Power, public ISubstateChange, public IRestoreSnapshot, public IDrag {
public:
    static void Describe(Fields<X_Asset_Anatomy>& fields);

    Ref<Transform> bodyCenter;  ///< Moved to the middle of the solid bounds at initialisation.
    // These may be empty. Those that the template leaves so are taken from the model's points, where it has them.
    Ref<Transform> rotationBody;
    Ref<Transform> head;
    Ref<Transform> face;
    Ref<Transform> eyes;
    Ref<Transform> leftHand;
    Ref<Transform> rightHand;
    Ref<Transform> spawnPosition;
    Ref<Transform> lootReleasePosition;

    Ref<X_IsGrounded> isGrounded;
    Ref<X_BackBone> BackBone;
    std::vector<Ref<X_EquipmentHolder>> allEquipmentHolders;
    float dropShadowSize = 0;
    float CachedAssetHeightExtends = 0;
    Vector3 extents;  ///< Of the solid bounds, as last measured.

    void Init() override;

    /// True without a ground detector.
    bool IsGrounded() const;
    void SetIsGrounded(bool grounded);
    Vector3 GroundedNormal() const;
    /// Whether it needs a ground detector.
    bool useIsGrounded() const;
    bool IsUprightGrounded() const;

    /// Also for a disabled collider.
    static Bounds GetWorldBounds(Collider& collider);
    /// The main collider counts even when it is a trigger.
    Bounds GetBounds(bool includeTriggers = false) const;
    Vector3 GetBoundCenter() const { return GetBounds().center; }
    Vector3 GetExtents() const { return GetBounds().extents; }
    float GetMaxExtents() const;
    float GetMaxWidthExtents() const;
    float GetMaxBoundsSize() const { return GetMaxExtents() * 2; }
    float GetHeightExtents();
    Vector3 GetUpperCenterBound(float offset = 0);
    Vector3 GetLowerCenterBound(float offset = 0);
    float GetBoundsMagnitude() const;
    /// The gap between the two; negative when they overlap, and infinite without another.
    float GetBoundsDistance(X_Asset* other);

    float GetCachedMaxWidthBounds();
    void SetCachedMaxWidthBounds() { cachedMaxWidthBounds = GetMaxWidthExtents(); }
    void SetCachedMaxWidthBounds(float halfWidth) { cachedMaxWidthBounds = halfWidth; }
    void SetHeightExtends(float halfHeight) { CachedAssetHeightExtends = halfHeight; }
    void UpdateHeightExtends();

    Ref<Transform> GetEyes() const;
    Vector2 GetScreenPosition() const;
    void SetBackBoneRotation(Quaternion rotation);
    void StopDraggingAndTryToEquip();

    void OnSubstateChange(GuiSubstate substate) override;
    void OnRestoreSnapshot() override;
    void OnStartDragging() override;
    void OnStopDragging() override;

protected:
    void OnEnable() override;

private:
    void FindBodyPoints();
    void MeasureIfNeeded();

    std::optional<float> cachedMaxWidthBounds;
};

}  // namespace tavrik
