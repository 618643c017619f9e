/*
 * Draws a frame round the selected spline knot and turns corner drags into changes of the path's
 * width. Selecting a handle shows the frame; Update then applies pointer movement and ends the
 * drag on release, and LateUpdate places and sizes the frame from the knot's screen position.
 * Initialization has to run once the screen size is known, since it derives the pixel distances
 * that the frame's size rests on. The handle and the on flag are kept apart, so the frame can be
 * hidden without losing the selection.
 */
#include "ui/editor/splines/spline_touch_gizmos.h"

#include <algorithm>

#include "controls/cameras/cameras.h"
#include "controls/controls.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/ui_rect.h"
#include "savegames/save_game_controller.h"
#include "ui/game/gui.h"
#include "world/splines/x_terrain_spline.h"

namespace tavrik {

TAVRIK_REGISTER(SplineTouchGizmos);
TAVRIK_REGISTER(SpriteScaler);

void SplineTouchGizmos::Describe(Fields<SplineTouchGizmos>& fields) {
    fields.Add("minSpacingDistance", &SplineTouchGizmos::minSpacingDistance);
    fields.Required("scaler", &SplineTouchGizmos::m_Scaler);
    fields.Required("confirm", &SplineTouchGizmos::m_Confirm);
    fields.Required("frame", &SplineTouchGizmos::m_Frame);
    fields.Method("BeginDragTopLeft", &SplineTouchGizmos::BeginDragTopLeft);
    fields.Method("BeginDragTopRight", &SplineTouchGizmos::BeginDragTopRight);
    fields.Method("BeginDragBottomLeft", &SplineTouchGizmos::BeginDragBottomLeft);
    fields.Method("BeginDragBottomRight", &SplineTouchGizmos::BeginDragBottomRight);
    fields.Method("PointerEnterTrash", &SplineTouchGizmos::PointerEnterTrash);
    fields.Method("PointerExitTrash", &SplineTouchGizmos::PointerExitTrash);
    fields.Method("OnConfirmClick", &SplineTouchGizmos::OnConfirmClick);
}

void SplineTouchGizmos::Initialization() {
    SelectSplineHandle({});
    const Vector2 screen = Screen::Size();
    // Ties the distances to the screen's size. At 1200 by 600 the factor is 1800 / 900 = 2, so a
    // minSpacingDistance of 5 becomes 10 pixels.
    const float a = (screen.x + screen.y) / 900;
    m_TouchImageExtents = m_Scaler->GetRect().Size() / 2 * a;
    _minSpacingDistance = a * minSpacingDistance;
}

// An invalid handle deselects and hides the frame.
void SplineTouchGizmos::SelectSplineHandle(SplineHandle handle) {
    m_Handle = handle;
    Enable(handle.IsValid());
    if (handle.IsValid()) {
        m_Confirm->SetEnabled(true);
        m_Scaler->SetEnabled(true);
        m_Scaler->hitTarget = true;
    }
}

// Leaves m_Handle alone, which lets PointerExitTrash bring the frame back for the same knot.
void SplineTouchGizmos::Enable(bool on) {
    m_IsOn = on;
    m_Frame->sceneObject->SetActive(on);
}

void SplineTouchGizmos::OnConfirmClick() {
    if (SplineEditor* editor = SplineEditor::Instance()) {
        editor->StopEditing();
    }
}

float SplineTouchGizmos::FrameFactor(float width) {
    // Width 0 gives 1, width 20 gives 3, and from width 40 on the factor stays at 5.
    return std::clamp(width / 10 + 1, 1.0f, 5.0f);
}

void SplineTouchGizmos::BeginDragScaleGizmos(Vector2 alignment) {
    if (!Controls::IsOnlyLeftMouseButtonPressed()) {
        return;
    }
    SplineEditor* editor = SplineEditor::Instance();
    m_Scaling = true;
    m_DragAlignment = alignment;
    const Vector2 pointer = Input::MousePosition();
    m_StartDragMousePos = {pointer.x, pointer.y, 0};
    m_StartDragRatio = {1, 1};
    // Kept until StopDrag, which records it as the width to go back to.
    widthBeforeDrag = editor ? editor->GetCurrentScale() : 0;
}

void SplineTouchGizmos::StopDrag() {
    m_Scaling = false;
    SaveGameController::RegisterEdit();
    if (SplineEditor* editor = SplineEditor::Instance()) {
        if (X_TerrainSpline* path = editor->ActiveTerrainSpline()) {
            path->RecordWidthUndo(widthBeforeDrag);
        }
    }
}

void SplineTouchGizmos::Update() {
    SplineEditor* editor = SplineEditor::Instance();
    // The editor is tested first, so the handle list is not touched without one. A knot that has
    // left the list takes its frame with it.
    if (m_IsOn && (!editor || std::ranges::find(editor->Handles(), m_Handle) == editor->Handles().end())) {
        m_Handle = {};
        Enable(false);
    }
    if (m_Scaling && m_Handle.IsValid() && editor) {
        const Vector2 pointer = Input::MousePosition();
        // The alignment's signs make a move away from the frame's centre count as positive on each
        // axis: for the left corners, moving left widens the path.
        const float amount = ((pointer.x - m_StartDragMousePos.x) * m_StartDragRatio.x * m_DragAlignment.x +
                              (pointer.y - m_StartDragMousePos.y) * m_StartDragRatio.y * m_DragAlignment.y) *
                             static_cast<float>(Clock::DeltaTime()) * 0.5f;
        editor->ScaleSpline(amount);
        // The start moves along with the pointer, so each frame adds just the movement since the
        // last one.
        m_StartDragMousePos = {pointer.x, pointer.y, 0};
    }
    // Tested apart from the handle, so a drag whose knot has vanished still ends on release and
    // records its undo step.
    if (m_Scaling) {
        const bool released =
            Controls::UseDesktopControls() ? !Input::IsHeld(KeyCode::MouseLeft) : Input::TouchCount() == 0;
        if (released) {
            StopDrag();
        }
    }
}

Vector3 SplineTouchGizmos::GetGizmoPosition(Vector3 position, Vector2 alignment) const {
    // Half the scaled corner image plus the spacing: the least distance from the knot to a corner
    // on each axis.
    const Vector2 reach = m_TouchImageExtents + Vector2::One * _minSpacingDistance;
    return {alignment.x > 0 ? std::max(position.x, m_HandlePosition.x + reach.x)
                            : std::min(position.x, m_HandlePosition.x - reach.x),
            alignment.y > 0 ? std::max(position.y, m_HandlePosition.y + reach.y)
                            : std::min(position.y, m_HandlePosition.y - reach.y),
            position.z};
}

void SplineTouchGizmos::LateUpdate() {
    SplineEditor* editor = SplineEditor::Instance();
    Vector3 world;
    if (!m_IsOn || !editor || !Cameras::ActiveCamera || !editor->GetHandlePosition(m_Handle, world)) {
        return;
    }
    m_HandlePosition = Cameras::ActiveCamera->WorldToScreen(world);
    // A knot that is not in front of the camera hides the frame but leaves m_IsOn set, so the
    // frame returns once the knot is in view again.
    if (m_HandlePosition.z <= 0) {
        m_Frame->sceneObject->SetActive(false);
        return;
    }
    m_Frame->sceneObject->SetActive(true);
    const float s = FrameFactor(editor->GetCurrentScale());
    const auto corner = [&](Vector2 alignment) {
        const Vector3 at = GetGizmoPosition(m_HandlePosition, alignment);
        // Stretches the corner's offset from the knot. With the knot at x 100, a reach of 25 and a
        // factor of 3, the right corner lands at 175.
        return m_HandlePosition + (at - m_HandlePosition) * s;
    };
    const Vector3 topLeft = corner({-1, 1}), topRight = corner({1, 1}), bottomLeft = corner({-1, -1});
    const float canvasScale = Gui::CanvasScaleFactor();
    // The corners are in screen pixels and the rect is in canvas units: 300 pixels at a canvas
    // scale of 2 make a width of 150.
    m_Frame->GetRect().SetSize({(topRight.x - topLeft.x) / canvasScale, (topLeft.y - bottomLeft.y) / canvasScale});
    m_Frame->transform->SetPosition({m_HandlePosition.x, m_HandlePosition.y, 0});
}

void SpriteScaler::Describe(Fields<SpriteScaler>& fields) {
    fields.Add("DefaultWidth", &SpriteScaler::DefaultWidth);
    fields.Add("DefaultHeight", &SpriteScaler::DefaultHeight);
}

void SpriteScaler::OnFirstFrame() {
    const Vector2 screen = Screen::Size();
    // Each axis gets its own ratio, so proportions can change: a 2048 by 768 screen with the
    // default sizes gives 0.5 and 1.
    scale = {static_cast<float>(DefaultWidth) / screen.x, static_cast<float>(DefaultHeight) / screen.y, 1};
    transform->SetLocalScale(scale);
}

}  // namespace tavrik
