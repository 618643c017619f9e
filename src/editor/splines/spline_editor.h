#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/polyline.h"
#include "engine/object/event.h"
#include "engine/scene/component.h"
#include "engine/scene/state_machine.h"
#include "world/splines/simple_spline.h"
#include "world/splines/spline_editing.h"

namespace tavrik {

class Camera;
class DiscRenderer;
class LineRenderer;
class SplineSelectAndDragSubsystem;
class SplineTouchGizmos;
class X_Asset;
class X_Spline;
class X_TerrainSpline;

/// What the editor keeps of one registered spline.
struct SplineEditorData {
    Ref<X_Spline> XSpline;
    Ref<LineRenderer> Polyline;
    Ref<LineRenderer> PolylineShaded;

    bool IsValid() const;
    bool Closed() const;
    int KnotCount() const;
    Transform* GetTransform() const;
    int LastActiveHandleIndex() const;
    void SetLastActiveHandleIndex(int index) const;
    /// In the world; zero for an index that is not there.
    Vector3 GetKnotPosition(int index) const;
    bool operator==(const SplineEditorData& other) const { return XSpline == other.XSpline; }
};

/// One knot's handle while its spline is edited. Id 0 is none.
struct SplineHandle {
    static constexpr int k_InvalidId = 0;
    int m_Id = k_InvalidId;

    static SplineHandle InvalidHandle() { return {}; }
    bool IsValid() const { return m_Id != k_InvalidId; }
    bool operator==(const SplineHandle&) const = default;
};

/// The objects that show the knots, by handle. Removing a handle destroys its object at once.
class SplineHandleSystem {
public:
    struct HandleData {
        float Radius = 0;
        Ref<SceneObject> HandleObject;
    };

    SplineHandle AddHandle(SceneObject* handleTemplate, Vector3 worldPosition, float radius, Transform* parent);
    void RemoveHandle(SplineHandle handle);
    /// Forgets them all, without destroying their objects.
    void Clear() { handles.clear(); }
    Transform* GetHandleTransform(SplineHandle handle) const;
    Vector3 GetHandlePosition(SplineHandle handle) const;
    void SetHandlePosition(SplineHandle handle, Vector3 position);
    SplineHandle GetHandleUnderCursor(const Camera* camera) const;
    static Sphere GetSphereFromData(const HandleData& data);

private:
    static inline int s_HandleCounter = 1;
    std::map<int, HandleData> handles;
};

/// The queries of the pointer and the ground that the spline editor makes.
namespace SplineEditorUtils {
Ray3 GetCursorCameraRay(const Camera& camera);
/// Against the ground, assets, pickups and water, up to 1000 metres.
bool GetGroundPosition(const Ray3& ray, Vector3& position);
bool GetGroundPositionFromCursor(const Camera& camera, Vector3& position);
bool GetGroundPosition(const Camera& camera, Vector3 target, Vector3& position);
}  // namespace SplineEditorUtils

/// Draws and reshapes the scene's splines in build mode: a handle per knot of the one being edited, and knots added
/// at its ends, inserted on its line, dragged, closed into a loop, removed or cut, each as an undo step. What a press
/// means is decided by its state machine (spline_states.cpp).
class SplineEditor : public Component, public ISplineEditing {
public:
    static void Describe(Fields<SplineEditor>& fields);

    int SplineSubdivision = 6;
    Ref<SceneObject> GroundHandle;
    Ref<SceneObject> HotHandleSelector;
    Ref<SceneObject> MoveIndicator;
    Ref<SceneObject> InsertIndicator;
    Ref<SceneObject> RemoveIndicator;
    Ref<SplineTouchGizmos> TouchGizmos;
    float Radius = 2;
    float MinDragDistance = 10;
    float InteractionDuration = 1;
    float InteractStartDelay = 0.2f;
    float LineThickness = 1;
    float LineCheckDistance = 2;
    Color SplineColor{0, 0, 1, 1};
    Color SplineRemoveColor{1, 0, 0, 1};
    Color ShadedSplineColor{0, 0, 1, 0.2f};

    Event<> EditStarted;
    Event<> EditDone;
    Event<> EditingStopped;

    static SplineEditor* Instance() { return m_Instance; }

    bool IsEditing() const;
    bool IsDragActive() const;
    const SplineEditorData& CurrentSpline() const { return m_EditingSpline; }
    X_Spline* GetEditingSpline() const;
    Ref<X_Asset> ActiveSplineAsset;
    static Camera* CurrentCamera();
    std::string ToString() const { return machine.ToString(); }
    StateMachine& Machine() { return machine; }

    void Edit(X_Spline& spline);
    void SelectSplineAsset(X_Asset* asset, bool notifySelectAndDrag);
    void StopEditing();
    void Deselect();
    void ForceDragState(int knotIndex);
    bool HandleTouch();
    bool HandleTouchRelease(float travel);
    bool RemoveSelectedKnot(bool chainWithDrag = false);

    // ISplineEditing
    void RegisterSpline(X_Spline& spline, bool renderPolyline) override;
    void UnregisterSpline(X_Spline& spline) override;
    int Subdivision() const override { return SplineSubdivision; }
    const std::vector<SplineEditorData>& Splines() const { return m_Splines; }
    std::optional<SplineEditorData> FindRecord(const X_Spline* spline) const;

    // Knot operations, in world positions.
    void InsertSplineKnot(const SplineEditorData& record, Vector3 position, int index, bool updateSpline);
    void AppendSplineKnot(const SplineEditorData& record, Vector3 position, bool updateSpline);
    /// The index it was added at, or nothing.
    std::optional<int> AddSplineKnot(const SplineEditorData& record, Vector3 position, bool updateSpline);
    void RemoveSplineKnot(const SplineEditorData& record, int index, bool updateSpline);
    void OpenSpline(const SplineEditorData& record, int index);
    void CloseSpline(const SplineEditorData& record);
    /// The id of the new asset, or 0.
    int SplitSpline(const SplineEditorData& record, int index);
    void UpdateSpline(const SplineEditorData& record, int highlightedSegmentIndex = -1);
    /// Makes the handles follow the knots again, after an undo changed them.
    void RefreshHandles(const X_Spline& spline);

    // Handles and markers.
    void CreateHandleForKnot(Vector3 localPosition);
    void InsertHandleForKnot(Vector3 localPosition, int index);
    void RemoveHandleForKnot(int index);
    void RemoveAllHandles();
    void SetActiveHotHandle(SplineHandle handle);
    void UnsetActiveHotHandle() { SetActiveHotHandle(SplineHandle::InvalidHandle()); }
    SplineHandle HotHandle() const { return m_HotHandle; }
    const std::vector<SplineHandle>& Handles() const { return m_Handles; }
    bool GetHandleIndex(SplineHandle handle, int& index) const;
    bool GetHandlePosition(SplineHandle handle, Vector3& position) const;
    SplineHandleSystem& HandleSystem() { return m_SplineHandles; }
    void SetMoveIndicatorHandle(SplineHandle handle) { SetIndicatorHandle(handle, m_MoveIndicator); }
    void UnsetMoveIndicatorHandle() { SetIndicatorHandle({}, m_MoveIndicator); }
    void SetRemoveIndicatorHandle(SplineHandle handle);
    void UnsetRemoveIndicatorHandle();
    void SetInsertIndicatorHandle(Vector3 position);
    void UnsetInsertIndicatorHandle();
    /// The ring that fills while a knot is held, from its start angle to its end angle.
    DiscRenderer* RemoveProgressShape() const { return m_RemoveProgressShape; }

    // Picking.
    bool GetNearestPointOnSplineFromMouse(const SplineEditorData& record, Vector3& position, int& previousKnot,
                                          float& distance) const;
    bool GetNearestPointOnAnySplineFromMouse(SplineEditorData& record, Vector3& position, int& previousKnot,
                                             float& distance) const;
    bool CanInsertPointOnSpline(const SplineEditorData& record, Vector3& position, int& previousKnot) const;
    /// Whether a knot may be added at an end: an open spline of at most two knots, or its active knot is an end.
    bool CanAddKnotAtEnd() const;

    // Terrain and width.
    void OnTerraformingEnded();
    static void SnapSplineToTerrain(X_Spline& spline);
    float GetCurrentScale() const;
    /// One step of a width drag.
    void ScaleSpline(float amount);
    X_TerrainSpline* ActiveTerrainSpline() const;

private:
    friend class EditingState;

    void OnWake() override;
    void OnDisable() override;
    void Update() override;
    void Initialize();
    void SetIndicatorHandle(SplineHandle handle, const Ref<SceneObject>& marker);
    Vector3 ToLocal(const SplineEditorData& record, Vector3 world) const;

    static inline SplineEditor* m_Instance = nullptr;
    std::vector<SplineEditorData> m_Splines;
    std::vector<SplineHandle> m_Handles;
    SplineHandle m_HotHandle;
    SplineEditorData m_EditingSpline;
    Ref<SceneObject> m_HotHandleIndicator, m_MoveIndicator, m_InsertIndicator, m_RemoveIndicator;
    Ref<DiscRenderer> m_RemoveProgressShape;
    StateMachine machine;
    SplineHandleSystem m_SplineHandles;
    std::unique_ptr<SplineSelectAndDragSubsystem> subsystem;
    bool m_Initialized = false;
    int resumeAssetId = 0;  ///< The path that was edited when a test play began.
};

}  // namespace tavrik
