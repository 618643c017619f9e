#pragma once

#include "editor/splines/spline_editor.h"
#include "engine/scene/component.h"

namespace tavrik {

class Image;

/// The frame around the active knot of a dirt path, whose corners widen and narrow the path and whose tick ends
/// editing. One corner drag is one undo step.
class SplineTouchGizmos : public Component {
public:
    static void Describe(Fields<SplineTouchGizmos>& fields);

    float minSpacingDistance = 5;

    void Initialization();
    void SelectSplineHandle(SplineHandle handle);
    void Enable(bool on);
    bool IsOn() const { return m_IsOn; }
    bool IsScaling() const { return m_Scaling; }

    void BeginDragTopLeft() { BeginDragScaleGizmos({-1, 1}); }
    void BeginDragTopRight() { BeginDragScaleGizmos({1, 1}); }
    void BeginDragBottomLeft() { BeginDragScaleGizmos({-1, -1}); }
    void BeginDragBottomRight() { BeginDragScaleGizmos({1, -1}); }
    void PointerEnterTrash() { Enable(false); }
    void PointerExitTrash() { Enable(m_Handle.IsValid()); }
    void OnConfirmClick();
    /// The factor of the frame's size, from the path's width.
    static float FrameFactor(float width);

private:
    void Update() override;
    void LateUpdate() override;
    void BeginDragScaleGizmos(Vector2 alignment);
    void StopDrag();
    Vector3 GetGizmoPosition(Vector3 position, Vector2 alignment) const;

    SplineHandle m_Handle;
    bool m_IsOn = false;
    float _minSpacingDistance = 5;
    Ref<Image> m_Scaler;
    Ref<Image> m_Confirm;
    Ref<Image> m_Frame;
    Vector3 m_HandlePosition;
    bool m_Scaling = false;
    Vector2 m_TouchImageExtents{20, 20};
    Vector2 m_StartDragRatio{1, 1};
    Vector3 m_StartDragMousePos;
    Vector2 m_DragAlignment;
    float widthBeforeDrag = 0;
};

/// Scales its object to the screen, against a reference size.
class SpriteScaler : public Component {
public:
    static void Describe(Fields<SpriteScaler>& fields);

    int DefaultWidth = 1024;
    int DefaultHeight = 768;
    Vector3 scale = Vector3::One;

private:
    void OnFirstFrame() override;
};

}  // namespace tavrik
