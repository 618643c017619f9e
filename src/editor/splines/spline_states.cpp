/*
 * Turns presses, holds and drags into knot edits through nested states, and records the edits as
 * undo steps. Outside an edit, a press near a line selects its path; inside one, idle leads to
 * adding a knot or to a selected handle, which can then be dragged or held for removal. OnTouch
 * and Update do the work and set flags, and Transition reads those flags to pick the next state.
 * The states share the editor's hot handle, and a handle's index is used as the index of its knot,
 * so the two lists must stay in step. Undo steps work on the path's knots directly and then
 * redraw.
 */
#include "editor/splines/spline_states.h"

#include <cmath>
#include <numbers>

#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "controls/controls.h"
#include "core/config/edition.h"
#include "editor/placement/grid.h"
#include "editor/selection/select_and_drag.h"
#include "engine/input/input.h"
#include "engine/render/effects/disc_renderer.h"
#include "engine/scene/transform.h"
#include "engine/tasks/clock.h"
#include "savegames/save_game_controller.h"
#include "savegames/undo/undo_command.h"
#include "ui/game/gui.h"
#include "world/splines/x_spline.h"

namespace tavrik {

namespace {

// Undo steps keep an asset id and look the path up when they run, since it may have been removed
// or made again by then. Null means there is no such path, and the step then leaves the knots
// alone.
X_Spline* SplineOf(int assetId) {
    const Ref<X_Asset> asset = X_Assets::GetAssetById(assetId);
    return asset && asset->Spline ? asset->Spline.Get() : nullptr;
}

void AddStep(const char* key, std::function<void()> undo) {
    SaveGameController::AddUndoCommand(std::make_shared<GenericUndoCommand>(std::move(undo), key));
}

/// After an undo has changed a spline's knots.
void Redraw(X_Spline& spline) {
    if (SplineEditor* editor = SplineEditor::Instance()) {
        editor->RefreshHandles(spline);
        // A spline without a record has no line to redraw, but its knots have been changed all the
        // same.
        if (const auto record = editor->FindRecord(&spline)) {
            editor->UpdateSpline(*record);
        }
    }
}

}  // namespace

namespace SplineUndo {

void AddedKnot(const X_Spline& spline, int index) {
    const int id = spline.Asset ? spline.Asset->id : 0;
    AddStep(UndoDescriptionConstants::PathAdd, [id, index] {
        X_Spline* path = SplineOf(id);
        // The index is checked again because the path may differ by the time of the undo. A path
        // down to one knot keeps it, so this step cannot empty a path.
        if (path && index < path->Spline().Count() && path->Spline().Count() > 1) {
            path->Spline().RemoveAt(index);
            Redraw(*path);
        }
    });
}

void RemovedKnot(const X_Spline& spline, int index, Vector3 localPosition, bool chainWithDrag) {
    const int id = spline.Asset ? spline.Asset->id : 0;
    AddStep(UndoDescriptionConstants::PathRemoved, [id, index, localPosition, chainWithDrag] {
        X_Spline* path = SplineOf(id);
        // Equality is allowed because inserting at the count appends: taking knot 3 from four
        // leaves three, and 3 <= 3 puts it back at the end.
        if (path && index <= path->Spline().Count()) {
            path->Spline().Insert(index, localPosition);
            Redraw(*path);
        }
        // The knot was carried to the bin: its move goes back with it.
        if (chainWithDrag) {
            SaveGameController::Undo();
        }
    });
}

// Takes the position from before the move, in the path's own space, as the knots are stored.
void MovedKnot(const X_Spline& spline, int index, Vector3 localPosition) {
    const int id = spline.Asset ? spline.Asset->id : 0;
    AddStep(UndoDescriptionConstants::PathMoved, [id, index, localPosition] {
        X_Spline* path = SplineOf(id);
        if (path && index < path->Spline().Count()) {
            path->Spline().Set(index, localPosition);
            Redraw(*path);
        }
    });
}

// Records a change that one knot cannot describe, such as closing, opening or cutting, by keeping
// the whole knot list and the closed flag from before it. A cutOffAssetId of 0 means that no
// second path was made.
void Reshaped(const X_Spline& spline, std::vector<Vector3> knots, bool closed, int cutOffAssetId) {
    const int id = spline.Asset ? spline.Asset->id : 0;
    AddStep(UndoDescriptionConstants::PathMoved, [id, knots = std::move(knots), closed, cutOffAssetId] {
        // The cut-off part goes first, as the restored list holds its knots again and they would
        // otherwise exist in two paths.
        if (cutOffAssetId != 0) {
            X_Assets::RemoveAsset(X_Assets::GetAssetById(cutOffAssetId), false);
        }
        if (X_Spline* path = SplineOf(id)) {
            SimpleSpline before;
            before.m_Knots = knots;
            before.m_Closed = closed;
            before.CopyTo(path->Spline());
            Redraw(*path);
        }
    });
}

}  // namespace SplineUndo

// Removes the knot under the hot handle and picks the undo step that fits what the removal did.
// Returns false, with nothing changed, when no handle is hot or no path is being edited.
bool SplineEditor::RemoveSelectedKnot(bool chainWithDrag) {
    int index = -1;
    if (!m_HotHandle.IsValid() || !GetHandleIndex(m_HotHandle, index) || !IsEditing()) {
        return false;
    }
    const SplineEditorData record = m_EditingSpline;
    X_Spline& spline = *record.XSpline;
    // Read before the removal, after which this index stands for another knot or none.
    const Vector3 local = spline.Spline()[index];
    if (record.KnotCount() == 1) {
        // The path goes with its last knot, as a deleted asset.
        RemoveSplineKnot(record, index, true);
        return true;
    }
    const std::vector<Vector3> knotsBefore = spline.Spline().Knots();
    const bool wasClosed = spline.Spline().Closed();
    RemoveSplineKnot(record, index, true);
    if (wasClosed && !spline.Spline().Closed()) {
        // Removing a knot of a three-knot loop also opened it.
        SplineUndo::Reshaped(spline, knotsBefore, true);
        if (chainWithDrag) {
            SaveGameController::Undo();
        }
    } else {
        SplineUndo::RemovedKnot(spline, index, local, chainWithDrag);
    }
    return true;
}

// BaseState.

void BaseState::StartTimer() {
    m_EntryTime = Clock::UnscaledNow();
}

// Counts from the last StartTimer, so a state that measures a hold has to call it in Enter.
double BaseState::GetTimeInState() const {
    return Clock::UnscaledNow() - m_EntryTime;
}

// A finger on the screen counts as the left button, so the states need not tell mouse and touch
// apart.
bool BaseState::IsCursorPressed() {
    return Input::IsHeld(KeyCode::MouseLeft) || Input::TouchCount() > 0;
}

Vector2 BaseState::CursorPosition() {
    return Input::MousePosition();
}

bool BaseState::HasCursorMoved(Vector2 initial) const {
    // Reaching the distance exactly counts: with the default of 10, going from (100, 100) to (106,
    // 108) is a move.
    return Distance(CursorPosition(), initial) >= Owner().MinDragDistance;
}

bool EditingBaseState::IsHotHandleAnEdgeHandle() const {
    int index = -1;
    // The lone knot of a one-knot path is an edge, being both first and last. A handle that is not
    // in the list is none.
    return Owner().GetHandleIndex(HotHandle(), index) && (index == 0 || index == KnotCount() - 1);
}

// RootState and NotEditingState.

StateTransition RootState::Transition() {
    return InnerEntry<NotEditingState>();
}

StateTransition NotEditingState::Transition() {
    return Owner().IsEditing() ? Sibling<EditingState>() : StateTransition{};
}

bool NotEditingState::OnTouch() {
    SplineEditor& editor = Owner();
    SplineEditorData record;
    Vector3 position;
    int knot = 0;
    float distance = 0;
    // The nearest line must also lie within LineCheckDistance and belong to an asset, since it is
    // the asset that gets selected. The state itself changes later, when Transition sees that the
    // editor is editing.
    if (editor.GetNearestPointOnAnySplineFromMouse(record, position, knot, distance) &&
        distance < editor.LineCheckDistance && record.XSpline->Asset) {
        editor.SelectSplineAsset(record.XSpline->Asset, true);
        return true;
    }
    return false;
}

// EditingState.

void EditingState::Enter(const std::any&) {
    StartTimer();
    SplineEditor& editor = Owner();
    // This copy lets Transition notice that the editor has moved to another path, and lets Exit
    // hide the lines of the old one after that.
    m_EditingSpline = editor.CurrentSpline();
    for (const Ref<LineRenderer>& line : {m_EditingSpline.Polyline, m_EditingSpline.PolylineShaded}) {
        if (line) {
            line->sceneObject->SetActive(true);
        }
    }
    const int remembered = m_EditingSpline.LastActiveHandleIndex();
    // Made in knot order, so that handle i stands for knot i.
    for (const Vector3 knot : m_EditingSpline.XSpline->Spline().Knots()) {
        editor.CreateHandleForKnot(knot);
    }
    const auto& handles = editor.Handles();
    if (!handles.empty()) {
        // The remembered index may no longer fit. With three handles, 0 to 2 are used as they are,
        // while -1 or 5 falls back to handle 2, the last.
        const bool fits = remembered >= 0 && remembered < static_cast<int>(handles.size());
        editor.SetActiveHotHandle(handles[fits ? remembered : handles.size() - 1]);
    }
    editor.UpdateSpline(m_EditingSpline);
    editor.EditStarted();
}

void EditingState::Exit() {
    SplineEditor& editor = Owner();
    editor.RemoveAllHandles();
    editor.EditDone();
    if (m_EditingSpline.IsValid()) {
        for (const Ref<LineRenderer>& line : {m_EditingSpline.Polyline, m_EditingSpline.PolylineShaded}) {
            if (line) {
                line->sceneObject->SetActive(false);
            }
        }
        // Deselects just this path; if another asset has been selected meanwhile, that selection
        // stays.
        if (SelectAndDrag::SelectedAsset && SelectAndDrag::SelectedAsset == m_EditingSpline.XSpline->Asset) {
            SelectAndDrag::SelectAsset(nullptr);
        }
    }
}

StateTransition EditingState::Transition() {
    const SplineEditor& editor = Owner();
    if (Machine().IsInner<EditingDoneState>(*this) || !editor.IsEditing()) {
        return Sibling<NotEditingState>();
    }
    if (!(editor.CurrentSpline() == m_EditingSpline)) {
        // Enters the same state afresh, so that Exit clears the old path's handles and Enter
        // builds those of the new one.
        return Sibling<EditingState>();
    }
    return InnerEntry<EditingIdleState>();
}

// EditingIdleState.

void EditingIdleState::Enter(const std::any&) {
    StartTimer();
    // Kept because a press changes the hot handle before the next state starts, and that state
    // must know whether the pressed handle was hot already.
    m_OnEnterHotHandle = HotHandle();
}

void EditingIdleState::Exit() {
    Owner().UnsetInsertIndicatorHandle();
}

bool EditingIdleState::Update(float) {
    // Touch has no pointer hovering between presses, so there is nowhere to show the insert
    // marker.
    if (TavrikPlatform::IsMobile()) {
        return false;
    }
    Vector3 position;
    int knot = 0;
    if (Owner().CanInsertPointOnSpline(splineData(), position, knot)) {
        Owner().SetInsertIndicatorHandle(position);
    } else {
        Owner().UnsetInsertIndicatorHandle();
    }
    return false;
}

StateTransition EditingIdleState::Transition() {
    if (m_HandleSelected) {
        return Sibling<EditingSelectedState>(SelectedArguments{m_OnEnterHotHandle, m_KnotInserted});
    }
    if (m_AddRequest) {
        return Sibling<EditingAddKnotState>(m_AddPosition);
    }
    return {};
}

void EditingIdleState::SelectHandle(SplineHandle handle) {
    Owner().SetActiveHotHandle(handle);
    m_HandleSelected = true;
}

bool EditingIdleState::OnTouch() {
    SplineEditor& editor = Owner();
    // Set again below if the press hits nothing, so OnRelease can end the edit just for a press
    // that missed.
    m_CanAutoReleaseEditMode = false;
    // Tried in the order handle, line, ground. Handles lie on the line, so testing the line first
    // could insert a knot beside the one the user meant to grab.
    if (const SplineHandle handle = editor.HandleSystem().GetHandleUnderCursor(CurrentCamera());
        handle.IsValid() && std::ranges::find(editor.Handles(), handle) != editor.Handles().end()) {
        SelectHandle(handle);
        return true;
    }
    Vector3 position;
    int knot = 0;
    if (editor.CanInsertPointOnSpline(splineData(), position, knot)) {
        const SplineEditorData record = splineData();
        // The point lies after the knot found, so a press between knots 1 and 2 inserts at index 2
        // and the old knot 2 becomes knot 3.
        editor.InsertSplineKnot(record, position, knot + 1, true);
        SplineUndo::AddedKnot(*record.XSpline, knot + 1);
        m_HandleSelected = m_KnotInserted = true;
        return true;
    }
    Vector3 ground;
    if (editor.CanAddKnotAtEnd() && CurrentCamera() &&
        SplineEditorUtils::GetGroundPositionFromCursor(*CurrentCamera(), ground)) {
        // Only requested here; EditingAddKnotState adds it on release, so a press that turns into
        // a drag or a long hold adds nothing.
        m_AddRequest = true;
        m_AddPosition = ground;
        return true;
    }
    m_CanAutoReleaseEditMode = true;
    return false;
}

bool EditingIdleState::OnRelease(float travel) {
    // While a knot can still be added at an end, a press that missed keeps the edit open.
    if (m_CanAutoReleaseEditMode && travel < 2 && SplineBehaviorConstants::ExitEditModeWhenClickedOutsideOfSpline &&
        !Owner().CanAddKnotAtEnd()) {
        Owner().StopEditing();
        return true;
    }
    return false;
}

// EditingAddKnotState.

void EditingAddKnotState::Enter(const std::any& arguments) {
    StartTimer();
    m_WorldPosition = std::any_cast<Vector3>(arguments);
    m_InitialCursorPosition = CursorPosition();
}

bool EditingAddKnotState::Update(float) {
    // Waits for the release, and m_Done keeps a second update from adding the knot again.
    if (IsCursorPressed() || m_Done) {
        return false;
    }
    m_Done = true;
    const SplineEditorData record = splineData();
    if (const std::optional<int> index = Owner().AddSplineKnot(record, m_WorldPosition, true);
        index && record.IsValid()) {
        SplineUndo::AddedKnot(*record.XSpline, *index);
    }
    return false;
}

StateTransition EditingAddKnotState::Transition() {
    // With the default delay of 0.2 seconds, a tap of 0.1 adds the knot, while a hold of 0.3 goes
    // back to idle without it.
    if (m_Done || HasCursorMoved(m_InitialCursorPosition) || HasBeenInStateForTime(Owner().InteractStartDelay)) {
        return Sibling<EditingIdleState>();
    }
    return {};
}

// EditingSelectedState.

void EditingSelectedState::Enter(const std::any& arguments) {
    StartTimer();
    // The pointer form of any_cast gives null on missing arguments instead of throwing, so the
    // state can also be entered without them.
    if (const auto* given = std::any_cast<SelectedArguments>(&arguments)) {
        m_HandlePreSelection = given->preSelection;
        m_NewlyInserted = given->newlyInserted;
    }
}

StateTransition EditingSelectedState::Transition() {
    // Release counts as letting go even while the button is still down, which lets a drop on the
    // bin end the drag at once.
    const bool pressed = IsCursorPressed() && !m_Released;
    // Still being in the inner idle state means a plain click, neither dragged nor held. A click
    // on the handle that was already hot ends the edit.
    if (!pressed && Machine().IsInner<EditingSelectedIdleState>(*this) &&
        SplineBehaviorConstants::ExitEditModeWhenClickingOnActiveHotHandle && HotHandle().IsValid() &&
        HotHandle() == m_HandlePreSelection) {
        return Sibling<EditingDoneState>();
    }
    // Once the knot is gone the state ends though the cursor may still be down, so that the same
    // press does not go on to act on another knot.
    if (!pressed || Machine().IsInner<EditingSelectedRemovedState>(*this)) {
        return Sibling<EditingIdleState>();
    }
    return InnerEntry<EditingSelectedIdleState>();
}

void EditingDoneState::Enter(const std::any&) {
    StartTimer();
    Owner().StopEditing();
}

// EditingSelectedIdleState.

void EditingSelectedIdleState::Enter(const std::any&) {
    StartTimer();
    m_InitialCursorPosition = CursorPosition();
}

bool EditingSelectedIdleState::Update(float) {
    // Kept once set, so moving back towards the start does not cancel the drag.
    if (Distance(CursorPosition(), m_InitialCursorPosition) > Owner().MinDragDistance) {
        m_Drag = true;
    }
    return false;
}

StateTransition EditingSelectedIdleState::Transition() {
    if (m_Drag) {
        return Sibling<EditingSelectedDragState>();
    }
    if (HasBeenInStateForTime(Owner().InteractStartDelay)) {
        // Passes on where the press began, so small moves before and after the delay add up: 6 and
        // then 5 units the same way make 11, enough to turn the hold into a drag.
        return Sibling<EditingSelectedRemoveState>(m_InitialCursorPosition);
    }
    return {};
}

// EditingSelectedDragState.

void EditingSelectedDragState::Enter(const std::any&) {
    StartTimer();
    SplineEditor& editor = Owner();
    Gui::StartDragging();
    if (Controls::Grid) {
        Controls::Grid->StartDrag();
    }
    editor.SetMoveIndicatorHandle(HotHandle());
    // The position, index and knots are taken before the first Update moves anything, because Exit
    // builds the undo step from them.
    editor.GetHandlePosition(HotHandle(), initialDragPosition);
    editor.GetHandleIndex(HotHandle(), draggedIndex);
    knotsBefore = splineData().XSpline->Spline().Knots();
    closedBefore = splineData().Closed();
    const int count = KnotCount();
    // Either end can be dropped on the other to close the path. Closing drops the dragged knot, so
    // four knots are needed to leave a loop of three.
    if (count >= 4 && draggedIndex == 0) {
        m_SnapableHandles.push_back({splineData(), count - 1});
    } else if (count >= 4 && draggedIndex == count - 1) {
        m_SnapableHandles.push_back({splineData(), 0});
    }
}

bool EditingSelectedDragState::Update(float) {
    SplineEditor& editor = Owner();
    const Camera* camera = CurrentCamera();
    int index = -1;
    if (!camera || !editor.GetHandleIndex(HotHandle(), index) || !splineData().IsValid()) {
        return false;
    }
    const Ray3 ray = SplineEditorUtils::GetCursorCameraRay(*camera);
    std::optional<Vector3> target;
    // Chosen anew on each update, so pulling the knot away from the other end lets it go. The
    // value left at Exit decides whether the path closes.
    m_SnappedPoint = {};
    for (const SnapPoint& snap : m_SnapableHandles) {
        float t = 0;
        Vector3 point;
        // The other end wins over the ground behind it when the cursor's ray passes within Radius
        // of it.
        if (snap.IsValid() && Math3d::RayIntersectSphere(ray, {snap.Position(), editor.Radius}, t, point)) {
            target = snap.Position();
            m_SnappedPoint = snap;
            break;
        }
    }
    Vector3 ground;
    if (!target && SplineEditorUtils::GetGroundPosition(ray, ground)) {
        target = ground;
    }
    const SplineEditorData record = splineData();
    if (target) {
        const Vector3 now = editor.HandleSystem().GetHandlePosition(HotHandle());
        const Vector3 gap = Abs(*target - now);
        if (gap.x >= 1e-6f || gap.y >= 1e-6f || gap.z >= 1e-6f) {
            editor.HandleSystem().SetHandlePosition(HotHandle(), *target);
            // Handles stand in world space while knots are stored in the path's own, hence the
            // conversion.
            record.XSpline->Spline().Set(index, record.GetTransform()->InverseTransformPoint(*target));
            editor.UpdateSpline(record);
        }
    }
    editor.UpdateSpline(record);
    return false;
}

void EditingSelectedDragState::Exit() {
    SplineEditor& editor = Owner();
    editor.UnsetMoveIndicatorHandle();
    const SplineEditorData record = editor.CurrentSpline();
    bool closed = false;
    if (m_SnappedPoint.IsValid() && m_SnappedPoint.splineEditor == record && record.IsValid()) {
        int index = -1;
        editor.GetHandleIndex(HotHandle(), index);
        // The dragged knot sits exactly on the other end, so it is removed before closing;
        // otherwise the loop would hold two knots in one place.
        editor.RemoveSplineKnot(record, index, true);
        const auto& handles = editor.Handles();
        if (!handles.empty()) {
            editor.SetActiveHotHandle(m_SnappedPoint.KnotIndex != 0 ? handles.front() : handles.back());
        }
        editor.CloseSpline(record);
        closed = true;
    }
    m_SnapableHandles.clear();
    Gui::StopDragging();
    if (Controls::Grid) {
        Controls::Grid->StopDrag();
    }
    const Ref<X_Spline> spline = m_SnappedPoint.IsValid() ? m_SnappedPoint.splineEditor.XSpline : record.XSpline;
    if (!spline || draggedIndex < 0) {
        return;
    }
    // Closing changed both the knot count and the closed flag, so the whole shape is recorded; a
    // plain drag needs just the one knot's old position.
    if (closed) {
        SplineUndo::Reshaped(*spline, knotsBefore, closedBefore);
    } else {
        SplineUndo::MovedKnot(*spline, draggedIndex, spline->transform->InverseTransformPoint(initialDragPosition));
    }
}

// EditingSelectedRemoveState.

void EditingSelectedRemoveState::Enter(const std::any& arguments) {
    // The press position is required, as moving away from it is what cancels the removal.
    if (!arguments.has_value()) {
        throw std::logic_error("This Editing_Selected_Remove.OnEnter without arguments should not be called");
    }
    StartTimer();
    m_CursorMoveCancel = true;
    m_InitialCursorPosition = std::any_cast<Vector2>(arguments);
    SplineEditor& editor = Owner();
    editor.SetRemoveIndicatorHandle(HotHandle());
    startAngle = std::numbers::pi_v<float> / 2;
    if (DiscRenderer* ring = editor.RemoveProgressShape()) {
        // Equal angles make an empty ring; Update then moves the end away from the start.
        ring->startAngle = ring->endAngle = startAngle;
    }
    const auto* selected = Machine().Find<EditingSelectedState>();
    int index = -1;
    // Holding a knot that this press has just inserted will cut the path there, not merely remove
    // the knot, so its index is passed to be highlighted.
    if (selected && selected->NewlyInserted() && editor.GetHandleIndex(HotHandle(), index)) {
        editor.UpdateSpline(splineData(), index);
    }
}

bool EditingSelectedRemoveState::Update(float) {
    SplineEditor& editor = Owner();
    // Time counts from entering this state, after the start delay. With a duration of 1 second,
    // 0.25 seconds gives 0.25, and the end angle goes from pi/2 to 0, a quarter of the ring.
    const float progress = static_cast<float>(GetTimeInState() / editor.InteractionDuration);
    if (DiscRenderer* ring = editor.RemoveProgressShape()) {
        ring->endAngle = startAngle - 2 * std::numbers::pi_v<float> * std::min(progress, 1.0f);
    }
    if (progress < 1 || m_Done) {
        return false;
    }
    // Set before the checks, so a missing handle or path also ends the state instead of being
    // tried on each update.
    m_Done = true;
    int index = -1;
    const SplineEditorData record = splineData();
    if (!editor.GetHandleIndex(HotHandle(), index) || !record.IsValid()) {
        return false;
    }
    const auto* selected = Machine().Find<EditingSelectedState>();
    X_Spline& spline = *record.XSpline;
    const std::vector<Vector3> knotsBefore = spline.Spline().Knots();
    const bool closedBefore = spline.Spline().Closed();
    // A knot that was there before the press is simply removed. One inserted by this press marks a
    // cut: a loop is opened there, and an open path is split in two.
    if (!selected || !selected->NewlyInserted()) {
        editor.RemoveSelectedKnot();
    } else if (closedBefore) {
        editor.RemoveSplineKnot(record, index, true);
        // The index may be past the end after the removal: taking knot 4 from five leaves 0 to 3,
        // so 3 is used.
        editor.OpenSpline(record, std::min(index, record.KnotCount() - 1));
        // The recorded knots include the inserted one, whose own undo step lies below this one.
        SplineUndo::Reshaped(spline, knotsBefore, closedBefore);
    } else {
        const int cutOff = editor.SplitSpline(record, index);
        // The new asset's id goes with the step, so that undoing removes that path as well as
        // restoring this one.
        SplineUndo::Reshaped(spline, knotsBefore, closedBefore, cutOff);
    }
    return false;
}

StateTransition EditingSelectedRemoveState::Transition() {
    // Moving far enough from the press turns the hold into a drag.
    if (m_CursorMoveCancel && HasCursorMoved(m_InitialCursorPosition)) {
        return Sibling<EditingSelectedDragState>();
    }
    if (m_Done) {
        return Sibling<EditingSelectedRemovedState>();
    }
    return {};
}

void EditingSelectedRemoveState::Exit() {
    // Done in Exit so that the ring goes away whether the hold was finished, released or turned
    // into a drag.
    Owner().UnsetRemoveIndicatorHandle();
}

}  // namespace tavrik
