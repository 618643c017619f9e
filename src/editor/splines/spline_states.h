/*
 * Declares the states that a spline editor's state machine moves through, and the undo steps for
 * knots. Each state derives from BaseState and reaches the one shared editor through its machine,
 * so the hot handle and current spline are asked for when needed and not stored here. What a
 * single state needs for its own decision, such as a starting cursor position or a request flag,
 * sits in its private fields. Enter receives a std::any, by which data can be handed to a state as
 * it begins.
 */
#pragma once

#include <vector>

#include "editor/splines/spline_editor.h"

namespace tavrik {

/// What a spline editor's states share.
class BaseState : public MachineState {
public:
    // Looked up through the machine on every call. It is const yet gives a mutable editor, so a
    // const method of a state can still change what the other states see.
    SplineEditor& Owner() const { return Machine().OwnerAs<SplineEditor>(); }
    SplineHandle HotHandle() const { return Owner().HotHandle(); }
    static Camera* CurrentCamera() { return SplineEditor::CurrentCamera(); }
    double GetTimeInState() const;
    // The bound is inclusive: a state that has lasted exactly 0.5 seconds passes a check for 0.5.
    bool HasBeenInStateForTime(double seconds) const { return GetTimeInState() >= seconds; }
    static bool IsCursorPressed();
    // The caller supplies the starting point because the base keeps none. A state that watches for
    // movement holds its own m_InitialCursorPosition.
    bool HasCursorMoved(Vector2 initial) const;
    static Vector2 CursorPosition();

protected:
    // Called from Enter, as the root state does, so that the time counts from the latest entry.
    void StartTimer();
    double m_EntryTime = 0;
};

class EditingBaseState : public BaseState {
public:
    // Asks the editor at each call, so after a change of spline KnotCount() already speaks of the
    // new one. Don't hold the reference across such a change.
    const SplineEditorData& splineData() const { return Owner().CurrentSpline(); }
    int KnotCount() const { return splineData().KnotCount(); }
    bool IsHotHandleAnEdgeHandle() const;
};

/// The switches of the editor's behaviour.
namespace SplineBehaviorConstants {
// Both switches are compile-time constants: they can't be flipped at run time, and a change needs
// every source that includes this header rebuilt.
inline constexpr bool ExitEditModeWhenClickedOutsideOfSpline = true;
inline constexpr bool ExitEditModeWhenClickingOnActiveHotHandle = false;
}  // namespace SplineBehaviorConstants

class RootState : public BaseState {
public:
    std::string Name() const override { return "Root"; }
    void Enter(const std::any&) override { StartTimer(); }
    StateTransition Transition() override;
};

class NotEditingState : public BaseState {
public:
    std::string Name() const override { return "NotEditing"; }
    void Enter(const std::any&) override { StartTimer(); }
    StateTransition Transition() override;
    bool OnTouch();
};

class EditingState : public EditingBaseState {
public:
    std::string Name() const override { return "Editing"; }
    void Enter(const std::any&) override;
    void Exit() override;
    StateTransition Transition() override;
    /// Its spline has left the editor.
    void Forget() { m_EditingSpline = {}; }

private:
    // Held apart from the editor's current spline, so it doesn't change when the editor turns to
    // another one. Forget() resets it to a default value.
    SplineEditorData m_EditingSpline;
};

class EditingIdleState : public EditingBaseState {
public:
    std::string Name() const override { return "Idle"; }
    void Enter(const std::any&) override;
    void Exit() override;
    bool Update(float deltaTime) override;
    StateTransition Transition() override;
    bool OnTouch();
    bool OnRelease(float travel);
    void SelectHandle(SplineHandle handle);

private:
    SplineHandle m_OnEnterHotHandle;
    bool m_HandleSelected = false;
    bool m_AddRequest = false;
    Vector3 m_AddPosition;
    bool m_KnotInserted = false;
    bool m_CanAutoReleaseEditMode = false;
};

class EditingAddKnotState : public EditingBaseState {
public:
    std::string Name() const override { return "AddKnot"; }
    void Enter(const std::any& arguments) override;
    bool Update(float deltaTime) override;
    StateTransition Transition() override;

private:
    Vector3 m_WorldPosition;
    Vector2 m_InitialCursorPosition;
    bool m_Done = false;
};

// Meant to travel inside a std::any, which gives its content back only as the exact type put in: a
// bare SplineHandle can't be read as this struct.
struct SelectedArguments {
    SplineHandle preSelection;
    bool newlyInserted = false;
};

class EditingSelectedState : public EditingBaseState {
public:
    std::string Name() const override { return "Selected"; }
    void Enter(const std::any& arguments) override;
    StateTransition Transition() override;
    bool NewlyInserted() const { return m_NewlyInserted; }
    /// Ends the gesture at the next processing, as a release would.
    void Release() { m_Released = true; }

private:
    SplineHandle m_HandlePreSelection;
    bool m_NewlyInserted = false;
    // Release() only raises this flag and doesn't leave the state itself, so code that runs before
    // the next processing still finds the state current.
    bool m_Released = false;
};

class EditingDoneState : public EditingBaseState {
public:
    std::string Name() const override { return "Done"; }
    void Enter(const std::any&) override;
};

class EditingSelectedIdleState : public EditingBaseState {
public:
    std::string Name() const override { return "SelectedIdle"; }
    void Enter(const std::any&) override;
    bool Update(float deltaTime) override;
    StateTransition Transition() override;

private:
    bool m_Drag = false;
    Vector2 m_InitialCursorPosition;
};

class EditingSelectedDragState : public EditingBaseState {
public:
    std::string Name() const override { return "Drag"; }
    void Enter(const std::any&) override;
    bool Update(float deltaTime) override;
    void Exit() override;

private:
    // Names a knot by its spline and index and looks the position up on each call, so it follows a
    // knot that moves. IsValid() asks only about the spline; it doesn't check that the index is in
    // range.
    struct SnapPoint {
        SplineEditorData splineEditor;
        int KnotIndex = 0;
        bool IsValid() const { return splineEditor.IsValid(); }
        Vector3 Position() const { return splineEditor.GetKnotPosition(KnotIndex); }
    };

    std::vector<SnapPoint> m_SnapableHandles;
    SnapPoint m_SnappedPoint;
    Vector3 initialDragPosition;
    // Together with closedBefore this is the state that SplineUndo::Reshaped takes. The whole list
    // is needed where a drag changes more than the one knot.
    std::vector<Vector3> knotsBefore;
    bool closedBefore = false;
    // Starts at -1 because 0 is a real knot.
    int draggedIndex = -1;
};

class EditingSelectedRemoveState : public EditingBaseState {
public:
    std::string Name() const override { return "Remove"; }
    void Enter(const std::any& arguments) override;
    bool Update(float deltaTime) override;
    StateTransition Transition() override;
    void Exit() override;

private:
    Vector2 m_InitialCursorPosition;
    bool m_Done = false;
    bool m_CursorMoveCancel = false;
    float startAngle = 0;
};

// Declares no Transition, so it relies on the inherited one; the timer it starts lets its age be
// asked for.
class EditingSelectedRemovedState : public EditingBaseState {
public:
    std::string Name() const override { return "Removed"; }
    void Enter(const std::any&) override { StartTimer(); }
};

/// Undo steps of the knots, by the asset's id and the knot's index.
namespace SplineUndo {
// An index holds only if later steps are undone first. Add a knot at 2, then one at 1, and the
// first sits at 3 until the second is taken out again.
void AddedKnot(const X_Spline& spline, int index);
void RemovedKnot(const X_Spline& spline, int index, Vector3 localPosition, bool chainWithDrag);
void MovedKnot(const X_Spline& spline, int index, Vector3 localPosition);
/// Restores the knots and the flag as they were; and takes out the asset cut off, when there is one.
void Reshaped(const X_Spline& spline, std::vector<Vector3> knots, bool closed, int cutOffAssetId = 0);
}  // namespace SplineUndo

}  // namespace tavrik
