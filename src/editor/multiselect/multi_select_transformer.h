#pragma once

#include <optional>
#include <vector>

#include "assets/parts/asset_pose.h"
#include "engine/object/object.h"

namespace tavrik {

class MultiSelectManager;

namespace MultiSelectConfig {

inline constexpr float LiftInputRatio = 0.03f;    ///< Units to a pixel.
inline constexpr float ScaleInputRatio = 0.006f;  ///< Of the scale factor, to a pixel.

}  // namespace MultiSelectConfig

/// Moves, turns, scales and copies the selected group. Each step is worked out from where the assets were when the
/// gizmo's input began, and one input is one undo step.
class MultiSelectTransformer : public Object {
public:
    enum class InteractionType { Move, Rotate, Scale };

    explicit MultiSelectTransformer(MultiSelectManager& manager);

    // The touch gizmos give how far the finger has come, in pixels.
    void Move(Vector2 drag);
    void Lift(float y);
    /// About the camera's right, in degrees.
    void RotateX(float angle);
    void RotateY(float angle) { RotateAloneAxis(-angle, Vector3::Up); }
    void Scale(Vector2 drag);

    // Studio's handles give changes in the world. These do not ask whether an asset may be dragged or turned.
    void MoveFromStartPosition(Vector3 offset);
    void RotateFromStartRotation(Vector3 axis, Vector3 middlePoint, float angle);
    void ScaleNonUniformly(Vector3 middlePoint, Vector3 scaleDelta, Vector3 axis, bool snappingEnabled);
    /// It names the undo step.
    void SetInteractionType(InteractionType type) { currentInteraction = type; }

    /// Puts the assets back where they were when the input began, and ends it. Nothing between inputs.
    void CancelInput();
    /// Stacks copies on top of the group, and selects them.
    void Duplicate();

private:
    struct TransformData {
        Ref<X_Asset> asset;
        AssetPose pose;
    };

    void OnGizmosInputStart(Vector2 pointer);
    void OnGizmosInputEnd();
    /// Gives where the assets were.
    std::vector<AssetPose> ReleaseAssets();
    /// Those of the input that are still there.
    const std::vector<TransformData>& Starts();

    void RotateAloneAxis(float angle, Vector3 axis);
    void Rotate(const TransformData& start, Quaternion turn, Vector3 middlePoint);
    /// The largest part of the change that every asset can follow.
    Vector3 GetScaleDifferenceMax(Vector3 scaleDelta, Vector3 axis, bool snappingEnabled);

    MultiSelectManager& manager;
    std::vector<TransformData> starts;
    Vector2 startPos;
    std::optional<Vector3> startGroundPos;
    Vector3 startMiddlePoint;
    InteractionType currentInteraction = InteractionType::Move;
    bool isCarrying = false;
    bool lockPosition = false;  ///< A second finger has ended the move.
};

}  // namespace tavrik
