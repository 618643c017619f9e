#pragma once

#include <map>

#include "editor/handles/transform_handle.h"
#include "engine/math/quaternion.h"

namespace tavrik {

/// An arrow that moves the targets along its axis, exactly or in the grid's steps.
class PositionAxis : public HandleBase {
public:
    std::vector<Vector3> startPositions;
    Vector3 axis;
    Vector3 interactionOffset;  ///< From the grab point on the axis to the middle.
    Vector3 startPosition;
    Ray raxisRay;
    Ref<SceneObject> cone;

    Ref<PositionAxis> Initialize(RuntimeTransformHandle& controller, Vector3 unitAxis, Color color, Color highlight,
                                 float distance);
    void StartInteraction(Vector3 hit) override;
    void Interact(Vector3 previousPosition) override;
    void EndInteraction() override;
    void InactiveInteractionStart() override;
    void InactiveInteractionFinish() override;

    /// How far a drag along the axis moves its targets, snapped when snapping is on.
    static Vector3 SnappedOffset(Vector3 offset, Vector3 axis, float positionSnap, float cellSize, bool snapping);

private:
    Vector3 PointOnAxis() const;
};

/// Moves the targets in the plane of two axes. The move handle makes none.
class PositionPlane : public HandleBase {
public:
    Ref<PositionPlane> Initialize(RuntimeTransformHandle& controller, Vector3 axis1, Vector3 axis2, Vector3 perp,
                                  Color color);
    void StartInteraction(Vector3 hit) override;
    void Interact(Vector3 previousPosition) override;

private:
    void Update() override;
    std::optional<Vector3> PointOnPlane() const;

    std::vector<Vector3> _startPosition;
    Vector3 _axis1;
    Vector3 _axis2;
    Vector3 _perp;
    Plane _plane;
    std::vector<Vector3> _interactionOffset;
    Ref<SceneObject> _handle;
};

class PositionHandle : public Component {
public:
    Ref<PositionHandle> Initialize(RuntimeTransformHandle& controller);
    void Destroy();
    const std::vector<Ref<PositionAxis>>& Axes() const { return _axes; }
    const std::map<HandleAxes, Ref<PositionAxis>>& AxesLookup() const { return _axesLookup; }
    /// The arrows of those axes that exist, in the order x, y, z.
    std::vector<Ref<PositionAxis>> GetAxis(HandleAxes axes) const;

private:
    Ref<RuntimeTransformHandle> _parentTransformHandle;
    std::vector<Ref<PositionAxis>> _axes;
    std::map<HandleAxes, Ref<PositionAxis>> _axesLookup;
};

/// A ring that turns the targets about its axis, in 15° steps while snapping is on, with a filled arc over the sweep.
class RotationAxis : public HandleBase {
public:
    static constexpr int degreesDivider = 45;
    static constexpr int degreesSnap = 15;

    float angleDegrees = 0;
    Ref<SceneObject> dividersRoot;

    Ref<RotationAxis> Initialize(RuntimeTransformHandle& controller, Vector3 unitAxis, Color color, Color highlight);
    void SetActive(bool on);
    void DrawArc();
    void Highlight() override;
    void StopHighlight() override;
    void StartInteraction(Vector3 hit) override;
    void Interact(Vector3 previousPosition) override;
    void EndInteraction() override;

    /// The angle that the targets turn by: the swept one, towards 0 onto a step while snapping.
    static float AppliedAngle(float swept, bool snapping);
    const std::vector<Ref<SceneObject>>& Dividers() const { return _dividers; }
    const std::shared_ptr<Mesh>& ArcMesh() const { return _arcMesh; }

private:
    void Update() override;
    void ShowDividers(bool on);
    Vector3 Centre() const;

    std::shared_ptr<Mesh> _arcMesh;
    std::shared_ptr<Material> _arcMaterial;
    Vector3 _axis;
    Vector3 _rotatedAxis;
    Plane _axisPlane;
    Vector3 _tangent;
    Vector3 _biTangent;
    Vector3 _startMiddlePoint;
    std::vector<Vector3> _startPosition;
    std::vector<Quaternion> _startRotation;
    Ref<SceneObject> _object;
    std::vector<Ref<SceneObject>> _dividers;
};

class RotationHandle : public Component {
public:
    Ref<RotationHandle> Initialize(RuntimeTransformHandle& controller);
    void SetInactiveAllBut(const RotationAxis* part);
    void SetActive();
    void Destroy();
    const std::vector<Ref<RotationAxis>>& Axes() const { return _axes; }

private:
    Ref<RuntimeTransformHandle> _parentTransformHandle;
    std::vector<Ref<RotationAxis>> _axes;
};

/// A shaft with a cube at its end that scales the targets along its axis; one shaft length of travel doubles them.
class ScaleAxis : public HandleBase {
public:
    static constexpr float SIZE = 2;

    Ref<ScaleAxis> Initialize(RuntimeTransformHandle& controller, Vector3 unitAxis, Color color, Color highlight,
                              float distance);
    void StartInteraction(Vector3 hit) override;
    void Interact(Vector3 previousPosition) override;
    void InactiveInteractionStart() override;
    void InactiveInteractionFinish() override;
    float CalculateDelta(Vector3 scaled, Vector3 startScale) const;
    /// The largest growth or the strongest shrink, the first change giving the direction.
    static float Extreme(const std::vector<float>& deltas);

private:
    void Update() override;
    Vector3 PointOnAxis() const;

    Vector3 _axis;
    Vector3 _startPosition;
    Vector3 _startHitPoint;
    std::vector<Vector3> _startScale;
    Ref<SceneObject> _shaft;
    Ref<SceneObject> _cube;
    float _distance = 0;
    Ray _raxisRay;
};

/// The middle cube, which scales along all the enabled axes by the pointer's travel right and up.
class ScaleGlobal : public HandleBase {
public:
    Ref<ScaleGlobal> Initialize(RuntimeTransformHandle& controller, Vector3 axisVector, Color color, Color highlight);
    void StartInteraction(Vector3 hit) override;
    void Interact(Vector3 previousPosition) override;
    void InactiveInteractionStart() override;
    void InactiveInteractionFinish() override;
    float CalculateDelta(const X_Asset& target, Vector3 startScale) const;

private:
    Vector3 _axis;
    std::vector<Vector3> _startScale;
    Vector3 _startPosition;
    Ref<SceneObject> _cube;
};

class ScaleHandle : public Component {
public:
    Ref<ScaleHandle> Initialize(RuntimeTransformHandle& controller);
    void OnGlobalInteractionUpdate(float value);
    void OnGlobalInteractionEnd();
    void Destroy();
    const std::vector<Ref<ScaleAxis>>& Axes() const { return _axes; }
    Ref<ScaleGlobal> Global() const { return _globalAxis; }

private:
    Ref<RuntimeTransformHandle> _parentTransformHandle;
    std::vector<Ref<ScaleAxis>> _axes;
    Ref<ScaleGlobal> _globalAxis;
};

}  // namespace tavrik
