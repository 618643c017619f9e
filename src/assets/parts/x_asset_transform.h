#pragma once

#include <optional>
#include <utility>

#include "assets/model/x_power.h"
#include "engine/math/geometry.h"
#include "engine/math/quaternion.h"
#include "savegames/records/graph_records.h"

namespace tavrik {

/// What an asset remembers of its place, turn and size, and the limits within which the creator may change them.
class X_Asset_Transform : public X_Power, public IRestoreSnapshot, public IRecycle, public IPlaySave {
public:
    static void Describe(Fields<X_Asset_Transform>& fields);

    /// The creator may make an asset this many times larger or smaller.
    static constexpr float maxScale = 3;

    bool IsScaleable = true;
    bool IsRotatable = true;
    bool IsLiftable = true;

    // As it was initialised.
    Quaternion StartRotation;
    Vector3 StartScale = Vector3::One;
    Vector3 StartLocalPosition;

    // As the creator left it.
    Vector3 InitialPosition;
    Quaternion InitialRotation;
    Vector3 CreatedScale = Vector3::One;
    Vector3 VectorMultiplier = Vector3::One;  ///< The created scale over the start scale.
    float YPosRelativeToGround = 0;

    Vector3 TargetScale = Vector3::One;  ///< Shown, or being eased towards.
    GraphGuid ParentGuid;                ///< Of the asset that it hangs below.

    void Init() override;

    float ScaleMultiplier() const { return VectorMultiplier.x; }
    float RelativeScale() const { return CreatedScale.x / StartScale.x; }
    Vector3 MaxVectorScale() const { return StartScale * maxScale; }
    Vector3 MinVectorScale() const { return StartScale / maxScale; }
    /// The largest, then the smallest.
    std::pair<Vector3, Vector3> GetScaleLimits() const { return {MaxVectorScale(), MinVectorScale()}; }
    Vector3 GetClampedScale(Vector3 scale) const;
    /// Snapping rounds down to a whole number of grid cells along the axes that `axis` marks with 1.
    Vector3 GetSnappedAndClampedScale(Vector3 axis, Vector3 scale, bool snappingEnabled);

    // The creator's scale. Outside the active editor these only store it.
    void ScaleRelatively(float scaleDelta);
    void ClampScale() { CreatedScale = GetClampedScale(CreatedScale); }
    void ClampAndSetCreatedScale() { SetCreatedScale(GetClampedScale(CreatedScale), true); }
    void ClampAndScale(Vector3 scale, Vector3 axis, bool snappingEnabled);
    void ScaleDirectly(Vector3 scale) { SetCreatedScale(scale, false); }
    virtual void SetCreatedScale(Vector3 created, bool isAnimated);
    virtual void SetTargetScale(Vector3 scale);
    void SetTargetScaleAnimated(Vector3 scale);
    void SetTargetScaleDirect(Vector3 scale);
    /// A zero target or created scale stands for the local one.
    virtual void SetScale(Vector3 localScale, Vector3 targetScale, Vector3 createdScale);
    /// Lasts until the snapshot is restored.
    void ChangeScaleIngame(Vector3 newScale, float lerpDuration);
    bool CanReset() const;
    void ResetScaleAndRotation();

    virtual void SetInitialRotation(Quaternion rotation);
    /// Keeps only its yaw.
    void Erect();
    /// Turns by that share of the way to face along `dir`. An asset's front is its -z.
    void SetTargetRotation(Vector3 dir, float lerp);
    /// Gathers small turns until they make a step of the grid, and then turns the whole selection.
    void RotateRelatively(float rotationDelta, Vector3 axis);

    Vector2 GetPositionXZ() const;
    /// Lifts it to the lowest height that the editor allows.
    void CorrectY();
    void CalculateRelativeYPosToGround(std::optional<float> terrainHeight = std::nullopt);
    /// Lifts it out of ground that has risen, and tells whether it had to.
    bool AdjustYPosToGround();
    /// A place near the origin with room for this asset; failing that, just above the origin.
    Vector3 GetFreeSpawnpoint(Vector3 origin, bool placeOnGround);

    void OnRestoreSnapshot() override;
    void Recycle() override;
    void OnPlaySave(PlaySavegameAsset& saveAsset) override;
    void OnPlayLoad(const PlaySavegameAsset& saveAsset) override;

private:
    bool MustShowTargetScale() const;
    void ShowScale(Vector3 scale);
    Task<> ScalingRoutine();
    Task<> ScaleIngameRoutine(Vector3 newScale, float duration);
    void ApplyIngameScale(Vector3 newScale);
    Vector3 ModelExtents();

    float rotationSnapping = 0;
    std::optional<Vector3> modelExtents;  ///< At a scale of 1.
    TaskHandle scalingRoutine;
    TaskHandle scaleIngameRoutine;
};

}  // namespace tavrik
