/*
 * Edits splines in the world: it draws them as lines, puts a draggable handle on each knot of the
 * one being edited, and inserts, removes, splits, opens and closes. Splines are registered as
 * records, and `Edit` copies one record into `m_EditingSpline`, which the state machine driven by
 * `Update` works from. Knots are stored in the spline's local space, while handles, markers and
 * picking use world space. `m_Handles` runs parallel to the edited spline's knots, so a change to
 * one must be made to the other at the same index.
 */
#include "editor/splines/spline_editor.h"

#include <algorithm>
#include <limits>

#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "controls/cameras/cameras.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_layers.h"
#include "editor/selection/select_and_drag.h"
#include "editor/splines/spline_select_and_drag_subsystem.h"
#include "editor/splines/spline_states.h"
#include "editor/terrain/terraforming_controls.h"
#include "editor/undo/asset_undo.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/effects/disc_renderer.h"
#include "engine/render/effects/line_renderer.h"
#include "engine/render/material.h"
#include "engine/scene/transform.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "savegames/save_game_controller.h"
#include "savegames/undo/undo_command.h"
#include "ui/editor/editor_buttons.h"
#include "ui/editor/splines/spline_touch_gizmos.h"
#include "ui/game/gui.h"
#include "world/effects/followers.h"
#include "world/splines/x_terrain_spline.h"

namespace tavrik {

// The record.

bool SplineEditorData::IsValid() const {
    // A record can outlive its spline, since records are copied by value. The accessors below
    // therefore check this first and fall back to 0, -1, null or the zero vector.
    return XSpline.IsAlive();
}

bool SplineEditorData::Closed() const {
    return IsValid() && XSpline->Spline().Closed();
}

int SplineEditorData::KnotCount() const {
    return IsValid() ? XSpline->Spline().Count() : 0;
}

Transform* SplineEditorData::GetTransform() const {
    return IsValid() ? XSpline->transform : nullptr;
}

int SplineEditorData::LastActiveHandleIndex() const {
    return IsValid() ? XSpline->LastActiveHandleIndex : -1;
}

void SplineEditorData::SetLastActiveHandleIndex(int index) const {
    if (IsValid()) {
        // The index is kept on the spline itself and not in the record, so every copy of the
        // record sees the same value.
        XSpline->LastActiveHandleIndex = index;
    }
}

Vector3 SplineEditorData::GetKnotPosition(int index) const {
    if (!IsValid() || index < 0 || index >= KnotCount()) {
        return Vector3::Zero;
    }
    // Knots are local, so the result is in world space. An index out of range gives the zero
    // vector, which a caller can't tell from a knot at the origin.
    return XSpline->transform->TransformPoint(XSpline->Spline()[index]);
}

// Handles.

SplineHandle SplineHandleSystem::AddHandle(SceneObject* handleTemplate, Vector3 worldPosition, float radius,
                                           Transform* parent) {
    // Without a template a bare object stands in, so the handle still has a transform to be placed
    // and picked by.
    const Ref<SceneObject> object = handleTemplate ? Instantiate(Ref(handleTemplate), Placement{.parent = parent})
                                                   : SceneObject::Create("Knot", parent);
    object->transform->SetPosition(worldPosition);
    // Ids come from a running counter and are not handed out again on removal, so a stale handle
    // finds nothing instead of another knot's object.
    const SplineHandle handle{s_HandleCounter++};
    handles[handle.m_Id] = {radius, object};
    return handle;
}

void SplineHandleSystem::RemoveHandle(SplineHandle handle) {
    if (const auto found = handles.find(handle.m_Id); found != handles.end()) {
        DestroyNow(found->second.HandleObject.Get());
        handles.erase(found);
    }
}

Transform* SplineHandleSystem::GetHandleTransform(SplineHandle handle) const {
    const auto found = handles.find(handle.m_Id);
    return found != handles.end() && found->second.HandleObject ? found->second.HandleObject->transform : nullptr;
}

Vector3 SplineHandleSystem::GetHandlePosition(SplineHandle handle) const {
    const Transform* place = GetHandleTransform(handle);
    return place ? place->Position() : Vector3::Zero;
}

void SplineHandleSystem::SetHandlePosition(SplineHandle handle, Vector3 position) {
    if (Transform* place = GetHandleTransform(handle)) {
        place->SetPosition(position);
    }
}

Sphere SplineHandleSystem::GetSphereFromData(const HandleData& data) {
    // The radius is the one given to `AddHandle`. It is independent of the object's own size, so
    // scaling the visible handle does not change how easily it is hit.
    return {data.HandleObject ? data.HandleObject->transform->Position() : Vector3::Zero, data.Radius};
}

SplineHandle SplineHandleSystem::GetHandleUnderCursor(const Camera* camera) const {
    if (!camera) {
        return {};
    }
    const Ray3 ray = SplineEditorUtils::GetCursorCameraRay(*camera);
    SplineHandle best;
    float nearest = std::numeric_limits<float>::max();
    for (const auto& [id, data] : handles) {
        float t = 0;
        Vector3 point;
        // Where spheres overlap on screen, the smallest distance along the ray wins, so the handle
        // in front is picked. With no hit the default handle is returned.
        if (data.HandleObject && Math3d::RayIntersectSphere(ray, GetSphereFromData(data), t, point) && t < nearest) {
            nearest = t;
            best = {id};
        }
    }
    return best;
}

namespace SplineEditorUtils {

Ray3 GetCursorCameraRay(const Camera& camera) {
    const Ray ray = camera.ScreenRay(Input::MousePosition());
    return {ray.origin, ray.direction};
}

bool GetGroundPosition(const Ray3& ray, Vector3& position) {
    // Ground, assets, pickups and water all count as ground here. `SnapSplineToTerrain` uses the
    // same layers, so a knot placed by the cursor and one snapped later rest on the same kinds of
    // surface.
    const LayerMask layers =
        TavrikLayers::GroundAndAssetLayerMask() | TavrikLayers::PickupLayerMask() | TavrikLayers::WaterLayerMask();
    if (const auto hit =
            Physics::Raycast({ray.Origin, ray.Direction}, 1000, Physics::Filter(layers, Physics::Triggers::Ignore))) {
        position = hit->point;
        return true;
    }
    // A miss within 1000 units still writes the position, so callers must go by the returned flag
    // and not by the vector.
    position = Vector3::Zero;
    return false;
}

bool GetGroundPositionFromCursor(const Camera& camera, Vector3& position) {
    return GetGroundPosition(GetCursorCameraRay(camera), position);
}

// Casts from the camera through the target, so the ground point found lies behind or in front of
// the target as seen on screen, not straight below it.
bool GetGroundPosition(const Camera& camera, Vector3 target, Vector3& position) {
    const Vector3 origin = camera.transform->Position();
    const Vector3 towards = target - origin;
    // A target at the camera itself has no direction to normalize, so a zero direction is passed
    // on instead.
    return GetGroundPosition(Ray3{origin, towards.Length() < 0.00001f ? Vector3::Zero : towards.Normalized()},
                             position);
}

}  // namespace SplineEditorUtils

// The editor.

TAVRIK_REGISTER(SplineEditor);

void SplineEditor::Describe(Fields<SplineEditor>& fields) {
    fields.Add("SplineSubdivision", &SplineEditor::SplineSubdivision);
    fields.Add("GroundHandle", &SplineEditor::GroundHandle);
    fields.Add("HotHandleSelector", &SplineEditor::HotHandleSelector);
    fields.Add("MoveIndicator", &SplineEditor::MoveIndicator);
    fields.Add("InsertIndicator", &SplineEditor::InsertIndicator);
    fields.Add("RemoveIndicator", &SplineEditor::RemoveIndicator);
    fields.Add("Radius", &SplineEditor::Radius);
    fields.Add("MinDragDistance", &SplineEditor::MinDragDistance);
    fields.Add("InteractionDuration", &SplineEditor::InteractionDuration);
    fields.Add("InteractStartDelay", &SplineEditor::InteractStartDelay);
    fields.Add("LineThickness", &SplineEditor::LineThickness);
    fields.Add("LineCheckDistance", &SplineEditor::LineCheckDistance);
    fields.Add("SplineColor", &SplineEditor::SplineColor);
    fields.Add("SplineRemoveColor", &SplineEditor::SplineRemoveColor);
    fields.Add("ShadedSplineColor", &SplineEditor::ShadedSplineColor);
}

void SplineEditor::OnWake() {
    m_Instance = this;
    ISplineEditing::Current = this;
    // Picking divides by this number to turn a line segment into a knot index, so it must not be
    // 0. A value of 1 becomes 2, and 50 becomes 20.
    SplineSubdivision = std::clamp(SplineSubdivision, 2, 20);
}

void SplineEditor::OnDisable() {
    // Only the current instance clears these pointers. If another editor has woken in the
    // meantime, its registration stays.
    if (m_Instance == this) {
        m_Instance = nullptr;
    }
    if (ISplineEditing::Current == this) {
        ISplineEditing::Current = nullptr;
    }
    // Undoes `Initialize`. The states are left first, while the markers and handles still exist.
    if (m_Initialized) {
        machine.ExitAll();
        // The markers may be children of handle objects, so they are destroyed before the handles
        // are cleared.
        for (Ref<SceneObject>* marker :
             {&m_HotHandleIndicator, &m_MoveIndicator, &m_InsertIndicator, &m_RemoveIndicator}) {
            DestroyNow(std::exchange(*marker, nullptr).Get());
        }
        m_SplineHandles.Clear();
        m_Handles.clear();
        if (subsystem) {
            SelectAndDrag::UnregisterSubsystem(subsystem.get());
        }
        // With this off, the next `Update` that finds a camera builds everything again.
        m_Initialized = false;
    }
    Gui::OnSwitchToEditorPlay.Remove(this, &SplineEditor::Deselect);
    TerraformingControls::TerraformingEnded.Remove(this, &SplineEditor::OnTerraformingEnded);
}

Camera* SplineEditor::CurrentCamera() {
    return Cameras::ActiveCamera.Get();
}

// Runs from `Update` once there is a camera, not from `OnWake`, because the remove marker's
// billboard needs the camera's transform.
void SplineEditor::Initialize() {
    const auto make = [this](const Ref<SceneObject>& original, const char* name) {
        const Ref<SceneObject> marker = original
                                            ? Instantiate(original, Placement{.parent = transform, .active = false})
                                            : SceneObject::Create(name, transform);
        // Markers start hidden, whether copied or made bare. They are shown by the setters further
        // down when a knot or a position calls for them.
        marker->SetActive(false);
        return marker;
    };
    m_HotHandleIndicator = make(HotHandleSelector, "Active Knot");
    m_MoveIndicator = make(MoveIndicator, "Moving Knot");
    m_InsertIndicator = make(InsertIndicator, "Insert Here");
    m_RemoveIndicator = make(RemoveIndicator, "Removing Knot");
    if (const Ref<Billboard> billboard = m_RemoveIndicator->GetComponentInChildren<Billboard>(Include::Inactive)) {
        billboard->SetCameraTransform(CurrentCamera()->transform);
    }
    // The ring in front is the one that fills.
    if (const auto rings = m_RemoveIndicator->GetComponentsInChildren<DiscRenderer>(Include::Inactive);
        !rings.empty()) {
        m_RemoveProgressShape = rings.back();
    }
    if (const Ref<EditorButtons> buttons = EditorButtons::Instance(); !TouchGizmos && buttons) {
        TouchGizmos = buttons->splineTouchGizmos;
    }
    machine.Start([] { return std::make_unique<RootState>(); }, this);
    // The machine is brought into its first settled state, with no time passing, before the
    // selection subsystem is registered and can start calling in.
    machine.ProcessTransitions();
    machine.Update(0);
    subsystem = std::make_unique<SplineSelectAndDragSubsystem>(*this);
    SelectAndDrag::RegisterSubsystem(subsystem.get());
    TerraformingControls::TerraformingEnded.Add(this, &SplineEditor::OnTerraformingEnded);
    Gui::OnSwitchToEditorPlay.Add(this, &SplineEditor::Deselect);
    // Set last. Until then `SetActiveHotHandle` returns at once, as the hot marker it needs may
    // not exist yet.
    m_Initialized = true;
}

void SplineEditor::Update() {
    if (Gui::State != GuiState::Editor || TerraformingControls::IsControlled) {
        return;
    }
    if (!m_Initialized) {
        if (!CurrentCamera()) {
            return;
        }
        Initialize();
    }
    // A test play makes the assets anew: the path edited before it is found again by its id.
    if (const int id = std::exchange(resumeAssetId, 0); id != 0 && !IsEditing()) {
        if (const Ref<X_Asset> asset = X_Assets::GetAssetById(id); asset && asset->TerrainSpline) {
            SelectSplineAsset(asset, true);
        }
    }
    // False means that the transitions did not settle. It is logged, and the update goes on with
    // the states as they are.
    if (!machine.ProcessTransitions()) {
        Logging::LogError("Infinite loop detected !!!");
    }
    float deltaTime = Clock::DeltaTime();
    // An update that returns true asks for another round in the same frame. The later rounds get a
    // time of 0, so timers in the states count the frame's time once.
    while (machine.Update(deltaTime)) {
        deltaTime = 0;
        machine.ProcessTransitions();
    }
}

bool SplineEditor::IsEditing() const {
    return m_EditingSpline.IsValid();
}

bool SplineEditor::IsDragActive() const {
    return machine.IsActive<EditingSelectedDragState>();
}

X_Spline* SplineEditor::GetEditingSpline() const {
    return m_EditingSpline.IsValid() ? m_EditingSpline.XSpline.Get() : nullptr;
}

// Returns a copy, so changing the result does not change the list. The line objects it refers to
// are still shared.
std::optional<SplineEditorData> SplineEditor::FindRecord(const X_Spline* spline) const {
    for (const SplineEditorData& record : m_Splines) {
        if (record.XSpline.Get() == spline) {
            return record;
        }
    }
    return std::nullopt;
}

void SplineEditor::Edit(X_Spline& spline) {
    if (const auto record = FindRecord(&spline)) {
        m_EditingSpline = *record;
        // The transitions run here and not in the next frame, so the states have already reacted
        // to the new spline when this returns. A spline that was not registered is ignored.
        machine.ProcessTransitions();
    }
}

void SplineEditor::SelectSplineAsset(X_Asset* asset, bool notifySelectAndDrag) {
    // The former edit ends first, even when the new asset is null. Passing null is therefore a
    // plain deselect.
    StopEditing();
    ActiveSplineAsset = asset;
    if (!asset) {
        return;
    }
    if (notifySelectAndDrag) {
        SelectAndDrag::SelectAsset(asset, false, true);
    }
    // `StopEditing` clears this field, and the selection call above leaves this class and may come
    // back into it, so the asset is set once more before its spline is looked up.
    ActiveSplineAsset = asset;
    for (const SplineEditorData& record : m_Splines) {
        // A record belongs to the asset if both share the same transform. If none matches, the
        // asset stays active for the width functions but no spline is edited.
        if (record.IsValid() && record.GetTransform() == asset->transform) {
            Edit(*record.XSpline);
            return;
        }
    }
}

void SplineEditor::StopEditing() {
    if (TouchGizmos) {
        TouchGizmos->SelectSplineHandle({});
    }
    m_EditingSpline = {};
    ActiveSplineAsset = nullptr;
    // Called after the fields are cleared, so whoever listens already sees `IsEditing` as false.
    // The handles are not removed in this method.
    EditingStopped();
}

void SplineEditor::Deselect() {
    // The id is read before the states are left, as leaving them may clear the active asset. An id
    // is kept because the object itself may be replaced; `Update` uses it to select the asset
    // again.
    resumeAssetId = ActiveSplineAsset ? ActiveSplineAsset->id : 0;
    machine.ExitAll();
}

void SplineEditor::ForceDragState(int knotIndex) {
    // Works only if the idle state is active with no state inside it, meaning that no interaction
    // is under way. Otherwise the error below is logged. An index out of range is dropped without
    // a message.
    if (auto* idle = machine.Find<EditingIdleState>(); idle && machine.InnerOf(*idle) == nullptr) {
        if (knotIndex >= 0 && knotIndex < static_cast<int>(m_Handles.size())) {
            idle->SelectHandle(m_Handles[knotIndex]);
            machine.ProcessTransitions();
        }
        return;
    }
    Logging::LogError("Can not force drag, currently not in idle state!");
}

bool SplineEditor::HandleTouch() {
    // The idle state is asked first and its answer is final. The not-editing state gets the touch
    // only when the idle state is not active, and with neither the touch is not taken.
    if (auto* idle = machine.Find<EditingIdleState>()) {
        return idle->OnTouch();
    }
    if (auto* notEditing = machine.Find<NotEditingState>()) {
        return notEditing->OnTouch();
    }
    return false;
}

bool SplineEditor::HandleTouchRelease(float travel) {
    auto* idle = machine.Find<EditingIdleState>();
    return idle && idle->OnRelease(travel);
}

// The registry.

void SplineEditor::RegisterSpline(X_Spline& spline, bool renderPolyline) {
    // Registering twice would add a second change handler and a second pair of lines, so a known
    // spline is left as it is.
    if (FindRecord(&spline)) {
        return;
    }
    spline.Spline().Changed.Add(this, [this](SimpleSpline& changed) {
        // The edited spline is passed over here. The knot methods redraw it themselves, and their
        // `updateSpline` flag lets a caller make several changes and draw once.
        if (IsEditing() && &GetEditingSpline()->Spline() == &changed) {
            return;
        }
        for (const SplineEditorData& record : m_Splines) {
            if (record.IsValid() && &record.XSpline->Spline() == &changed) {
                UpdateSpline(record);
            }
        }
    });
    SplineEditorData record{&spline};
    // Without these lines the record still works for editing and picking, while `UpdateSpline`
    // returns early because there is nothing to draw.
    if (renderPolyline) {
        const auto line = [&](const char* name, bool onTop) {
            // The lines are children of the spline, so they move along with it and can hold their
            // points in local space.
            const Ref<SceneObject> object = SceneObject::Create(name, spline.transform);
            const Ref<LineRenderer> shape = object->AddComponent<LineRenderer>();
            shape->startWidth = shape->endWidth = LineThickness * 0.1f;
            shape->isClosed = false;
            if (onTop) {
                shape->startColor = shape->endColor = ShadedSplineColor;
                shape->SetMaterial(ResourceSet::App().Load<Material>("materials/line_on_top"));
            }
            object->SetActive(false);
            return shape;
        };
        record.Polyline = line("Spline", false);
        record.PolylineShaded = line("Shaded Spline", true);
    }
    m_Splines.push_back(record);
}

void SplineEditor::UnregisterSpline(X_Spline& spline) {
    // The handler captures this editor and was added under it as owner, so this takes it off
    // before the record goes.
    spline.Spline().Changed.RemoveAll(this);
    if (m_EditingSpline.XSpline.Get() == &spline) {
        // Handles belong to the edited spline only, so they are removed just in that case, and the
        // editing state is told to let go of it.
        RemoveAllHandles();
        if (auto* editing = machine.Find<EditingState>()) {
            editing->Forget();
        }
    }
    std::erase_if(m_Splines, [&](const SplineEditorData& record) {
        if (record.XSpline.Get() != &spline) {
            return false;
        }
        // The record owns its two line objects. Erasing it alone would leave them in the scene.
        for (const Ref<LineRenderer>& line : {record.Polyline, record.PolylineShaded}) {
            if (line) {
                Destroy(line->sceneObject);
            }
        }
        return true;
    });
}

// Knots.

Vector3 SplineEditor::ToLocal(const SplineEditorData& record, Vector3 world) const {
    return record.GetTransform()->InverseTransformPoint(world);
}

// Takes a world position and stores it locally. The index is the place the new knot will have:
// with knots A B C, index 1 gives A X B C, and index 3 appends.
void SplineEditor::InsertSplineKnot(const SplineEditorData& record, Vector3 position, int index, bool updateSpline) {
    if (!record.IsValid()) {
        return;
    }
    const Vector3 local = ToLocal(record, position);
    record.XSpline->Spline().Insert(index, local);
    // The handle goes in at the same index to keep `m_Handles` in step with the knots. It also
    // becomes the hot handle.
    if (record == m_EditingSpline) {
        InsertHandleForKnot(local, index);
    }
    if (updateSpline) {
        UpdateSpline(record);
    }
}

void SplineEditor::AppendSplineKnot(const SplineEditorData& record, Vector3 position, bool updateSpline) {
    InsertSplineKnot(record, position, record.KnotCount(), updateSpline);
}

// Extends an open spline at the end where the hot handle is. With 4 knots, hot knot 0 puts the new
// one at 0 and hot knot 3 puts it at 4. Hot knot 1 or 2 gives no index, as does a closed spline,
// and nothing is added.
std::optional<int> SplineEditor::AddSplineKnot(const SplineEditorData& record, Vector3 position, bool updateSpline) {
    const int count = record.KnotCount();
    int active = -1;
    // The hot handle is looked up in the edited spline's handles, so from two knots up the choice
    // of end makes sense only when the record is the edited one. It gives -1 if there is no hot
    // handle.
    GetHandleIndex(m_HotHandle, active);
    std::optional<int> index;
    if (count == 0) {
        index = 0;
    } else if (count == 1) {
        index = 1;
    } else if (record.Closed()) {
        return std::nullopt;
    } else if (active == 0) {
        index = 0;
    } else if (active == count - 1) {
        index = count;
    }
    if (index) {
        InsertSplineKnot(record, position, *index, updateSpline);
    }
    return index;
}

void SplineEditor::RemoveSplineKnot(const SplineEditorData& record, int index, bool updateSpline) {
    if (!record.IsValid() || index < 0 || index >= record.KnotCount()) {
        return;
    }
    X_Spline& spline = *record.XSpline;
    // Read before the removal, because the check at the end compares the state before with the
    // count after.
    const bool wasClosed = spline.Spline().Closed();
    if (record.KnotCount() == 1) {
        // The asset goes: the editor's delete keeps it for undo.
        const Ref<X_Asset> asset = spline.Asset;
        // The asset is deselected before it is removed, so the selection does not hold on to it.
        SelectAndDrag::SelectAsset(nullptr);
        if (record == m_EditingSpline) {
            RemoveHandleForKnot(index);
        }
        if (asset) {
            // Undo is recorded only if the removal gave back its data. The spline still holds its
            // last knot at this point, as this branch returns before `RemoveAt`.
            if (auto removed = UndoRemoveAssetCachedData::Remove(*asset, asset->transform->Position())) {
                UndoRemoveAssetCachedData::RecordUndo({std::move(*removed)});
            }
        }
        return;
    }
    spline.Spline().RemoveAt(index);
    if (record == m_EditingSpline) {
        RemoveHandleForKnot(index);
    }
    if (updateSpline) {
        UpdateSpline(record);
    }
    // Two knots can't enclose anything, so a loop that drops from 3 knots to 2 is opened. Removing
    // knot 2 leaves only 0 and 1, hence the limit of 1 on the index.
    if (wasClosed && record.KnotCount() == 2) {
        OpenSpline(record, std::min(index, 1));
    }
}

// Opens a loop so that the knot at the index becomes the first. With A B C D and index 2 the order
// becomes C D A B, and the gap lies between B and C.
void SplineEditor::OpenSpline(const SplineEditorData& record, int index) {
    if (!record.IsValid()) {
        return;
    }
    SimpleSpline& spline = record.XSpline->Spline();
    const bool edited = record == m_EditingSpline;
    if (index < spline.Count()) {
        // Each step moves the first knot to the end, and its handle likewise, so handle and knot
        // keep the same index. An index past the end skips the turning and just opens the spline.
        for (int step = 0; step < index; ++step) {
            if (edited && !m_Handles.empty()) {
                std::rotate(m_Handles.begin(), m_Handles.begin() + 1, m_Handles.end());
            }
            const Vector3 first = spline[0];
            spline.RemoveAt(0);
            spline.Add(first);
        }
    }
    spline.SetClosed(false);
    UpdateSpline(record);
    if (edited && !m_Handles.empty()) {
        SetActiveHotHandle(m_Handles[index % m_Handles.size()]);
    }
}

void SplineEditor::CloseSpline(const SplineEditorData& record) {
    if (record.IsValid()) {
        record.XSpline->Spline().SetClosed(true);
        UpdateSpline(record);
    }
}

// Removes the knot and moves those after it to a clone of the asset. With A B C D E and index 2, C
// goes, this spline keeps A B and the clone gets D E. Returns the clone's id, or 0 if no split was
// made.
int SplineEditor::SplitSpline(const SplineEditorData& record, int index) {
    if (!record.IsValid()) {
        return 0;
    }
    RemoveSplineKnot(record, index, true);
    // After the removal, the index points at the first knot of the second half. If there is none,
    // the clone would be empty.
    if (index >= record.KnotCount()) {
        Logging::LogError(
            "Could not split the spline as we are removing the last knot. SplineEditor.SplitSpline should not have "
            "been called");
        return 0;
    }
    X_Asset* asset = record.XSpline->Asset.Get();
    const Ref<X_Asset> clone =
        asset ? X_Assets::CloneAsset(asset, record.GetKnotPosition(index), asset->slug) : nullptr;
    if (!clone || !clone->Spline) {
        return 0;
    }
    clone->IsSaved = true;
    X_Spline& fresh = *clone->Spline;
    // The clone arrives with a copy of the knots, which is emptied without notice. Its fields are
    // then filled directly and `SetDirty` is called once at the end, not for each knot.
    fresh.Spline().ClearNoNotify();
    fresh.Spline().m_Closed = false;
    SimpleSpline& old = record.XSpline->Spline();
    // The index stays put, as each removal moves the next knot into its place. The position must
    // be read before `RemoveAt`.
    while (old.Count() > index) {
        // Goes through world space because the clone has a transform of its own; the local
        // coordinates of the old spline would put the knots elsewhere.
        fresh.Spline().m_Knots.push_back(fresh.transform->InverseTransformPoint(record.GetKnotPosition(index)));
        old.RemoveAt(index);
        if (record == m_EditingSpline) {
            RemoveHandleForKnot(index);
        }
    }
    fresh.Spline().SetDirty();
    if (const auto freshRecord = FindRecord(&fresh)) {
        UpdateSpline(*freshRecord);
    }
    UpdateSpline(record);
    StopEditing();
    return clone->id;
}

// Rebuilds both lines from the spline's polyline. The highlight is a knot index whose two
// neighbouring segments get the remove colour; 0 and below highlight nothing.
void SplineEditor::UpdateSpline(const SplineEditorData& record, int highlight) {
    if (!record.Polyline || !record.IsValid()) {
        return;
    }
    const Polyline3& strip = record.XSpline->GetPolyline3();
    for (const Ref<LineRenderer>& line : {record.Polyline, record.PolylineShaded}) {
        if (!line) {
            continue;
        }
        line->points.clear();
        line->pointColors.clear();
        line->inWorldSpace = false;
        for (int i = 0; i < strip.Count(); ++i) {
            // Each segment between knots takes `SplineSubdivision` points. With 10 of them and
            // highlight 2, points 10 to 29 are coloured, which are the segments before and after
            // knot 2.
            const bool highlighted =
                highlight >= 1 && i >= SplineSubdivision * (highlight - 1) && i < SplineSubdivision * (highlight + 1);
            line->points.push_back(strip.points[i]);
            line->pointColors.push_back(highlighted ? SplineRemoveColor : SplineColor);
        }
        line->isClosed = false;
    }
}

// Makes the handles anew after knots were changed from outside the knot methods. A spline that is
// not being edited has no handles and is skipped.
void SplineEditor::RefreshHandles(const X_Spline& spline) {
    if (GetEditingSpline() != &spline) {
        return;
    }
    int active = -1;
    // Read before the handles go, since removing and creating them both move the hot handle.
    GetHandleIndex(m_HotHandle, active);
    RemoveAllHandles();
    for (const Vector3 knot : spline.Spline().Knots()) {
        CreateHandleForKnot(knot);
    }
    if (!m_Handles.empty()) {
        // Keeps the same knot hot where possible. Index 4 with only 3 knots left becomes 2, and -1
        // becomes 0.
        SetActiveHotHandle(m_Handles[std::clamp(active, 0, static_cast<int>(m_Handles.size()) - 1)]);
    }
    UpdateSpline(m_EditingSpline);
}

// Handles and markers.

void SplineEditor::CreateHandleForKnot(Vector3 localPosition) {
    InsertHandleForKnot(localPosition, static_cast<int>(m_Handles.size()));
}

void SplineEditor::InsertHandleForKnot(Vector3 localPosition, int index) {
    if (!IsEditing()) {
        return;
    }
    const Vector3 world = m_EditingSpline.GetTransform()->TransformPoint(localPosition);
    const SplineHandle handle = m_SplineHandles.AddHandle(GroundHandle, world, Radius, transform);
    // The index is clamped, so an index past the end appends instead of going outside the list.
    m_Handles.insert(m_Handles.begin() + std::clamp(index, 0, static_cast<int>(m_Handles.size())), handle);
    SetActiveHotHandle(handle);
}

void SplineEditor::RemoveHandleForKnot(int index) {
    if (index < 0 || index >= static_cast<int>(m_Handles.size())) {
        return;
    }
    const SplineHandle handle = m_Handles[index];
    // The heat passes to the previous knot, or to the next one for the first knot. This happens
    // before the erase, because `SetActiveHotHandle` looks its handle up in `m_Handles`.
    if (handle == m_HotHandle) {
        if (index > 0) {
            SetActiveHotHandle(m_Handles[index - 1]);
        } else if (index + 1 < static_cast<int>(m_Handles.size())) {
            SetActiveHotHandle(m_Handles[index + 1]);
        } else {
            UnsetActiveHotHandle();
        }
    }
    m_Handles.erase(m_Handles.begin() + index);
    // The markers may hang on it.
    for (const Ref<SceneObject>& marker : {m_HotHandleIndicator, m_MoveIndicator}) {
        // Destroying the handle object would take its children with it, so a marker is moved back
        // to the editor first. It would otherwise be lost for later knots.
        if (marker && marker->transform->Parent() == m_SplineHandles.GetHandleTransform(handle)) {
            marker->transform->SetParent(transform);
            marker->SetActive(false);
        }
    }
    m_SplineHandles.RemoveHandle(handle);
}

void SplineEditor::RemoveAllHandles() {
    // Goes through the single removal each time, so the markers are saved from every handle and
    // the last one clears the hot handle.
    while (!m_Handles.empty()) {
        RemoveHandleForKnot(0);
    }
}

void SplineEditor::SetActiveHotHandle(SplineHandle handle) {
    if (!m_Initialized) {
        return;
    }
    int index = -1;
    // The handle must be in `m_Handles` and still have its object. If either fails, the call
    // clears the hot handle, which is also the way to unset it.
    Transform* place = GetHandleIndex(handle, index) ? m_SplineHandles.GetHandleTransform(handle) : nullptr;
    if (place) {
        m_HotHandle = handle;
        m_HotHandleIndicator->transform->SetParent(place);
        // The marker keeps nothing of the pose it had on the former parent, so it sits right on
        // the knot at its normal size.
        m_HotHandleIndicator->transform->SetLocalPose(Vector3::Zero, {}, Vector3::One);
        m_HotHandleIndicator->transform->SetLocalScale(Vector3::One);
        m_HotHandleIndicator->SetActive(true);
    } else {
        m_HotHandle = {};
        m_HotHandleIndicator->transform->SetParent(transform);
        m_HotHandleIndicator->SetActive(false);
        index = -1;
    }
    if (IsEditing()) {
        // Remembers the hot knot on the spline, with -1 for none, and passes the same choice to
        // the touch gizmos.
        m_EditingSpline.SetLastActiveHandleIndex(index);
        if (TouchGizmos) {
            TouchGizmos->SelectSplineHandle(m_HotHandle);
        }
    }
}

bool SplineEditor::GetHandleIndex(SplineHandle handle, int& index) const {
    const auto found = std::ranges::find(m_Handles, handle);
    index = found == m_Handles.end() ? -1 : static_cast<int>(found - m_Handles.begin());
    return index >= 0;
}

bool SplineEditor::GetHandlePosition(SplineHandle handle, Vector3& position) const {
    if (handle.IsValid() && m_SplineHandles.GetHandleTransform(handle)) {
        position = m_SplineHandles.GetHandlePosition(handle);
        return true;
    }
    position = Vector3::Zero;
    return false;
}

// Hangs the marker on the handle so that it follows a moving knot. An unknown handle takes it back
// to the editor and hides it.
void SplineEditor::SetIndicatorHandle(SplineHandle handle, const Ref<SceneObject>& marker) {
    if (!marker) {
        return;
    }
    if (Transform* place = m_SplineHandles.GetHandleTransform(handle)) {
        marker->transform->SetParent(place);
        marker->transform->SetLocalPose(Vector3::Zero, {}, Vector3::One);
        marker->SetActive(true);
    } else {
        marker->transform->SetParent(transform);
        marker->SetActive(false);
    }
}

void SplineEditor::SetRemoveIndicatorHandle(SplineHandle handle) {
    if (m_RemoveIndicator) {
        // This marker is placed, not parented, so it does not follow the knot and is not destroyed
        // together with it.
        m_RemoveIndicator->transform->SetPosition(m_SplineHandles.GetHandlePosition(handle));
        m_RemoveIndicator->SetActive(true);
    }
}

void SplineEditor::UnsetRemoveIndicatorHandle() {
    if (m_RemoveIndicator) {
        m_RemoveIndicator->SetActive(false);
    }
}

void SplineEditor::SetInsertIndicatorHandle(Vector3 position) {
    if (m_InsertIndicator) {
        m_InsertIndicator->transform->SetPosition(position);
        m_InsertIndicator->SetActive(true);
    }
}

void SplineEditor::UnsetInsertIndicatorHandle() {
    if (m_InsertIndicator) {
        m_InsertIndicator->SetActive(false);
    }
}

// Picking.

bool SplineEditor::GetNearestPointOnSplineFromMouse(const SplineEditorData& record, Vector3& position,
                                                    int& previousKnot, float& distance) const {
    position = Vector3::Zero;
    previousKnot = 0;
    distance = 0;
    const Camera* camera = CurrentCamera();
    if (!record.IsValid() || record.KnotCount() == 0 || !camera) {
        return false;
    }
    const Polyline3& strip = record.XSpline->GetPolyline3();
    if (strip.Empty()) {
        return false;
    }
    const Matrix4& toWorld = record.GetTransform()->LocalToWorld();
    Polyline2 onScreen;
    std::vector<Vector3> world;
    for (const Vector3 point : strip.points) {
        world.push_back(toWorld.TransformPoint(point));
        const Vector3 screen = camera->WorldToScreen(world.back());
        // Behind the camera, a point would come back mirrored.
        onScreen.points.push_back(screen.z > 0 ? Vector2{screen.x, screen.y} : Vector2{1e9f, 1e9f});
    }
    const PolylinePoint nearest = ClosestPoint(onScreen, Input::MousePosition());
    if (nearest.segment < 0) {
        return false;
    }
    const int i = nearest.segment;
    // The fraction found on screen is applied to the same segment in the world. The index wraps,
    // so a segment from the last point to the first also works.
    position = Lerp(world[i], world[(i + 1) % world.size()], nearest.fraction);
    // Integer division turns line segments into knots: with a subdivision of 10, segment 23 lies
    // after knot 2.
    previousKnot = i / SplineSubdivision;
    const Ray3 ray = SplineEditorUtils::GetCursorCameraRay(*camera);
    // The distance is in world units, from the point to the cursor's ray. Unlike pixels, it can be
    // compared with `LineCheckDistance` at any zoom.
    distance = DistanceToSegment(position, ray.Origin, ray.Origin + ray.Direction * 1000);
    return true;
}

bool SplineEditor::GetNearestPointOnAnySplineFromMouse(SplineEditorData& record, Vector3& position, int& previousKnot,
                                                       float& distance) const {
    bool found = false;
    distance = std::numeric_limits<float>::max();
    for (const SplineEditorData& candidate : m_Splines) {
        Vector3 point;
        int knot = 0;
        float away = 0;
        // The outputs change only for a closer spline. If none is found, the record, position and
        // knot are left as the caller passed them, and the distance is the largest float.
        if (GetNearestPointOnSplineFromMouse(candidate, point, knot, away) && away < distance) {
            found = true;
            record = candidate;
            position = point;
            previousKnot = knot;
            distance = away;
        }
    }
    return found;
}

bool SplineEditor::CanInsertPointOnSpline(const SplineEditorData& record, Vector3& position, int& previousKnot) const {
    float distance = 0;
    // The cursor must be near the line, and there must be two knots to insert between.
    if (!GetNearestPointOnSplineFromMouse(record, position, previousKnot, distance) || distance >= LineCheckDistance ||
        record.KnotCount() < 2) {
        return false;
    }
    // Wraps for the last segment of a closed spline: with 4 knots, the one after knot 3 is knot 0.
    const int next = (previousKnot + 1) % record.KnotCount();
    // Keeps the new handle's sphere from overlapping its neighbours. With a radius of 0.5, a point
    // less than 1 unit from either knot is refused.
    if (Distance(position, record.GetKnotPosition(previousKnot)) < 2 * Radius ||
        Distance(position, record.GetKnotPosition(next)) < 2 * Radius) {
        return false;
    }
    Vector3 ground;
    // The curve may float above the ground or run below it between knots. The point is moved along
    // the line of sight, so it stays under the cursor; without a hit it remains on the curve.
    if (SplineEditorUtils::GetGroundPosition(*CurrentCamera(), position, ground)) {
        position = ground;
    }
    return true;
}

bool SplineEditor::CanAddKnotAtEnd() const {
    if (!IsEditing() || m_EditingSpline.Closed()) {
        return false;
    }
    const int count = m_EditingSpline.KnotCount();
    int active = -1;
    GetHandleIndex(m_HotHandle, active);
    // With one or two knots each is an end, so the hot handle does not matter. With 5 knots it
    // must be 0 or 4.
    return count <= 2 || (active >= 0 && (active == 0 || active == count - 1));
}

// Terrain and width.

void SplineEditor::OnTerraformingEnded() {
    // Goes through a copy of the list, because snapping changes splines and their handlers could
    // alter the list during the loop.
    for (const SplineEditorData& record : std::vector(m_Splines)) {
        if (record.IsValid() && record.XSpline->IsActiveAndEnabled()) {
            SnapSplineToTerrain(*record.XSpline);
        }
    }
    // The change handler skips the edited spline, so its handles and line are brought up to date
    // here.
    if (IsEditing()) {
        RefreshHandles(*GetEditingSpline());
    }
}

void SplineEditor::SnapSplineToTerrain(X_Spline& spline) {
    const LayerMask layers =
        TavrikLayers::GroundAndAssetLayerMask() | TavrikLayers::PickupLayerMask() | TavrikLayers::WaterLayerMask();
    for (int index = 0; index < spline.Spline().Count(); ++index) {
        const Vector3 world = spline.transform->TransformPoint(spline.Spline()[index]);
        // The ray starts 100 units above the knot, so ground that was raised over it is found too,
        // and it reaches 1900 units below. A knot with no ground in that range keeps its place.
        if (const auto hit = Physics::Raycast({world + Vector3::Up * 100, Vector3::Down}, 2000,
                                              Physics::Filter(layers, Physics::Triggers::Ignore))) {
            spline.Spline().Set(index, spline.transform->InverseTransformPoint(hit->point));
        }
    }
}

// Null when no asset is active or when the active one has no terrain spline. The two width
// functions below rely on that.
X_TerrainSpline* SplineEditor::ActiveTerrainSpline() const {
    return ActiveSplineAsset ? ActiveSplineAsset->TerrainSpline.Get() : nullptr;
}

float SplineEditor::GetCurrentScale() const {
    const X_TerrainSpline* path = ActiveTerrainSpline();
    // Without a path the neutral scale 1 is given.
    return path ? path->SplineWidth : 1;
}

void SplineEditor::ScaleSpline(float amount) {
    // The limit is the smallest float above zero, so this filters out zero and lets even tiny
    // changes through.
    if (std::abs(amount) <= std::numeric_limits<float>::denorm_min()) {
        return;
    }
    if (X_TerrainSpline* path = ActiveTerrainSpline()) {
        path->InternalModifySplineWidth(amount);
    }
}

}  // namespace tavrik
