#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/config/handles_values.h"
#include "core/config/input_mapping.h"
#include "editor/handles/handle_types.h"
#include "engine/math/geometry.h"
#include "engine/object/event.h"
#include "engine/scene/component.h"

namespace tavrik {

class Camera;
class Material;
class Mesh;
class MeshRenderer;
class PositionHandle;
class RotationHandle;
class RuntimeTransformHandle;
class ScaleHandle;
class X_Asset;

/// A part of the handles that the pointer takes hold of: an arrow, a ring, a shaft or a cube. Its drawn pieces are its
/// mesh slots, each with a mesh at rest, a thicker one while highlighted and a thinner one while another part is
/// dragged.
class HandleBase : public Component {
public:
    Event<> InteractionStart;
    Event<> InteractionEnd;
    Event<float> InteractionUpdate;

    Ref<RuntimeTransformHandle> parentTransformHandle;
    Color defaultColor;
    Color highlightColor;
    std::shared_ptr<Material> material;
    Vector3 hitPoint;
    std::vector<Ref<MeshRenderer>> meshFilter;
    std::vector<std::shared_ptr<Mesh>> normal;
    std::vector<std::shared_ptr<Mesh>> highlighted;
    std::vector<std::shared_ptr<Mesh>> notHighlighted;
    float delta = 0;  ///< How far a scale part has stretched; 0 for the others.

    virtual void InitializeMaterial();
    virtual void StopHighlight();
    virtual void Highlight();
    /// Another part is being dragged.
    virtual void InactiveInteractionStart();
    virtual void InactiveInteractionFinish();
    virtual void StartInteraction(Vector3 hitPoint);
    virtual bool CanInteract(Vector3) { return true; }
    virtual void Interact(Vector3 previousPosition);
    virtual void EndInteraction();

    bool IsInteracting() const { return isInteracting; }
    void SetColor(Color color);
    static Vector3 GetVectorFromAxes(HandleAxes axes);

protected:
    void OnDisable() override { InactiveInteractionFinish(); }

    /// Takes the controller's layer, makes the material and hangs the part under the controller.
    void Attach(RuntimeTransformHandle& controller, Color color, Color highlight);
    /// A child drawn with the part's material and picked by its own shape, or by the drawn one when it has none.
    Ref<SceneObject> AddPiece(const char* name, std::shared_ptr<Mesh> drawn, std::shared_ptr<Mesh> picked = nullptr);
    /// Adds a mesh slot for the piece's renderer.
    void AddSlot(SceneObject& piece, std::shared_ptr<Mesh> rest, std::shared_ptr<Mesh> thick,
                 std::shared_ptr<Mesh> thin);
    void ShowMeshes(const std::vector<std::shared_ptr<Mesh>>& meshes);
    const std::vector<Ref<X_Asset>>& Targets() const;
    /// The first target's rotation applied to the axis when the handles are local or there is one target.
    Vector3 WorldAxis(Vector3 axis) const;
    /// The main camera's ray through the pointer.
    static Ray PointerRay();

    bool isInteracting = false;
};

/// Studio's handles around the selection: arrows to move it, rings to turn it, or shafts and cubes to scale it. Each
/// frame it sits on its targets, highlights the part under the pointer, and makes a press, hold and release of the
/// left button the start, steps and end of that part's drag. It records no undo: its owner hears its events.
class RuntimeTransformHandle : public Component {
public:
    static void Describe(Fields<RuntimeTransformHandle>& fields);
    /// On the gizmo layer; its parts come at its first frame.
    static Ref<RuntimeTransformHandle> Create(HandleType type, const HandlesValues& values,
                                              const InputMapping* inputMapping);

    HandleAxes axes = HandleAxes::XYZ;
    HandleSpace space = HandleSpace::LOCAL;
    std::optional<tavrik::InputMapping> inputMapping;
    bool snappingEnabled = true;
    float rotationSnap = 0;  ///< Degrees; 0 is none.
    float positionSnap = 1;  ///< Before the grid's cell size.
    bool autoScale = false;
    float autoScaleFactor = 1;
    Ref<Camera> handleCamera;
    HandlesValues handlesValues;
    bool disableWhenNoTarget = false;

    Event<> startedDraggingHandle;
    Event<> isDraggingHandle;
    Event<> endedDraggingHandle;
    Event<bool> OnSnappingChanged;

    HandleType type() const { return handleType; }
    void SetType(HandleType value);
    const std::vector<Ref<X_Asset>>& targets() const { return targetList; }
    void SetTargets(std::vector<Ref<X_Asset>> value);
    void SetHandleMode(HandleType value) { SetType(value); }
    void SetHandleMode(int value) { SetType(static_cast<HandleType>(value)); }
    void EnableXAxis(bool on) { SetAxisBit(HandleAxes::X, on); }
    void EnableYAxis(bool on) { SetAxisBit(HandleAxes::Y, on); }
    void EnableZAxis(bool on) { SetAxisBit(HandleAxes::Z, on); }
    void SetAxis(HandleAxes value) { axes = value; }

    bool IsInteracting() const;
    bool IsReadyToChangeRotationOrScale() const;
    void ToggleSnapping();
    /// The middle of the targets; the origin without any.
    Vector3 GetPosition() const;
    /// Around the drawn parts of the current kind; for POSITION only those of the given axes.
    Bounds GetGizmoBounds(HandleAxes included) const;
    static bool IsCameraMoving();

    static bool GetPointerDown();
    static bool PointerIsDown();
    static bool GetPointerUp();
    static Vector3 GetMousePosition();

    Ref<PositionHandle> positionHandle() const { return _positionHandle; }
    Ref<RotationHandle> rotationHandle() const { return _rotationHandle; }
    Ref<ScaleHandle> scaleHandle() const { return _scaleHandle; }
    Ref<HandleBase> DraggingHandle() const { return _draggingHandle; }
    /// The current handle's parts: the axes, and the scale handle's middle cube.
    std::vector<HandleBase*> Parts() const;

    /// One frame of the handles; the frame loop runs it before the editor's own pointer input.
    void FrameStep();

private:
    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SetAxisBit(HandleAxes axis, bool on);
    void Clear();
    void CreateHandles();
    /// The part under the pointer, and where the pointer meets it.
    std::pair<HandleBase*, Vector3> Pick() const;
    void EndDrag();

    Vector3 _previousMousePosition;
    Ref<HandleBase> _previousAxis;
    Ref<HandleBase> _draggingHandle;
    HandleType _previousType = HandleType::POSITION;
    HandleAxes _previousAxes = HandleAxes::XYZ;
    Ref<PositionHandle> _positionHandle;
    Ref<RotationHandle> _rotationHandle;
    Ref<ScaleHandle> _scaleHandle;
    std::vector<Ref<X_Asset>> targetList;
    HandleType handleType = HandleType::POSITION;
    bool _initialized = false;
};

/// Shows a move handle with no target, to look at.
class RuntimeHandleTest : public Component {
public:
    static void Describe(Fields<RuntimeHandleTest>& fields);

private:
    void OnFirstFrame() override;
};

}  // namespace tavrik
