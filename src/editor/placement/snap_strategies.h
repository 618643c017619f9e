#pragma once

#include <optional>
#include <vector>

#include "editor/placement/x_snapping_point.h"

namespace tavrik {

struct SnappingPointPair {
    X_SnappingPoint myPoint;
    X_SnappingPoint otherPoint;
};

/// Decides, frame by frame, which point of a moving piece holds on to which point of another.
class ISnapStrategy {
public:
    explicit ISnapStrategy(X_Asset& asset);
    virtual ~ISnapStrategy() = default;

    std::optional<SnappingPointPair> CurrentSnappingPointPair;
    Vector3 SnapToPoint;  ///< Where the asset stands when the pair's points coincide.

    /// A zero axis leaves the asset free.
    void ExecuteLateUpdate(Vector3 snappingAxis);

protected:
    virtual float SnapDistance() const = 0;
    /// Whether the current pair stays without a search.
    virtual bool Holds() const = 0;
    virtual bool Accepts(const SnappingPointPair& pair, const std::vector<X_SnappingPoint>& neighbours) const = 0;
    /// After each frame's decision.
    virtual void Note(bool searched) = 0;

    bool IsFullySnapped() const;
    /// Whether the pointer came from `pointerBefore` towards the other point, or so slowly as not to tear loose.
    bool IsMovingTowards(const SnappingPointPair& pair) const;

    Ref<X_Asset> Asset;
    Vector3 axis;
    std::optional<Vector2> pointerBefore;

private:
    std::optional<SnappingPointPair> FindNearestPair() const;

    std::vector<X_SnappingPoint> snappingPoints;
};

/// Reaches further the higher the camera is, and lets go at a flick.
class MobileSnapStrategy : public ISnapStrategy {
public:
    using ISnapStrategy::ISnapStrategy;

private:
    float SnapDistance() const override;
    bool Holds() const override;
    bool Accepts(const SnappingPointPair& pair, const std::vector<X_SnappingPoint>& neighbours) const override;
    void Note(bool searched) override;
};

/// Joins only free points that face each other, and follows the axis of a gizmo's handle.
class TavrikStudioSnapStrategy : public ISnapStrategy {
public:
    using ISnapStrategy::ISnapStrategy;

private:
    float SnapDistance() const override;
    bool Holds() const override;
    bool Accepts(const SnappingPointPair& pair, const std::vector<X_SnappingPoint>& neighbours) const override;
    void Note(bool searched) override;

    bool IsWanted(const SnappingPointPair& pair) const;
    bool IsSnappedAlongAxis() const;
    /// The point under the pointer that is as far from the camera as SnapToPoint.
    Vector3 GetScreenToWorldSnapPoint() const;

    std::optional<Vector3> startSnapWorldMouse;
};

}  // namespace tavrik
