#pragma once

#include "assets/parts/asset_pose.h"
#include "engine/math/geometry.h"
#include "engine/render/in_step_with_picture.h"
#include "engine/scene/component.h"
#include "engine/ui/events/pointer_listeners.h"
#include "ui/editor/gizmos/gizmos.h"

namespace tavrik {

class Image;

/// The frame around the selected asset on a phone, with handles to scale, lift, turn and duplicate it. Presses on the
/// frame itself go on to SelectAndDrag.
class TouchGizmos : public Component,
                    public IGizmos,
                    public PointerDownListener,
                    public PointerUpListener,
                    public BeginDragListener,
                    public DragListener,
                    public EndDragListener {
public:
    static void Describe(Fields<TouchGizmos>& fields);

    void Initialization(std::shared_ptr<AssetSelectedEventHolder> holder);

    void OnAssetSelected(X_Asset* selected, bool refreshToggles) override;
    void OnAssetSelectedComplete(X_Asset*, bool) override {}
    void CacheAsset(X_Asset* target) override;
    Event<X_Asset*, bool>& ExecuteOnAssetSelected() override { return assetSelectedEventHolder->onAssetSelected; }
    bool IsManipulating() const override { return manipulation != Manipulation::None; }
    bool IsReadyToChangeRotationOrScale() const override { return false; }
    void Enable(bool on) override;
    void PointerEnterTrash() override { Enable(false); }
    void PointerExitTrash() override { Enable(true); }
    /// Around the frame and the handles that show, in pixels; nothing while the frame is hidden.
    std::optional<Rect> ScreenExtent() const;

    void BeginDragTopLeft() { BeginDragScaleGizmos({-1, 1}); }
    void BeginDragTopRight() { BeginDragScaleGizmos({1, 1}); }
    void BeginDragBottomLeft() { BeginDragScaleGizmos({-1, -1}); }
    void BeginDragBottomRight() { BeginDragScaleGizmos({1, -1}); }
    void BeginDragLift();
    void BeginDragRotateGizmosX() { Begin(Manipulation::RotatingX); }
    void BeginDragRotateGizmosY() { Begin(Manipulation::RotatingY); }
    void DuplicateAsset();

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent&) override {}
    void OnEndDrag(PointerEvent&) override { isDragging = false; }

private:
    enum class Manipulation { None, Scaling, RotatingX, RotatingY, Lifting };

    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

    void ShowHandles();
    bool Begin(Manipulation kind);
    void BeginDragScaleGizmos(Vector2 alignment);
    void Manipulate(Vector2 travel);
    void Scale(float amount);
    void Rotate(float degrees, Vector3 axis);
    void Lift(float height);
    void StopDrag();
    Rect FrameAround(Vector2 center) const;
    /// Around the middles of the faces of the asset's bounds, in pixels.
    Rect ProjectedBounds() const;

    float minSpacingDistance = 5;
    float minGizmoVisibleDistance = 1;
    Ref<Image> frame;
    InStepWithPicture<Rect> frameOnScreen;
    Ref<Image> scaler;
    Ref<Image> duplicate;
    Ref<Image> lifter;
    Ref<Image> rotationGizmoX;
    Ref<Image> rotationGizmoY;

    std::shared_ptr<AssetSelectedEventHolder> assetSelectedEventHolder;
    Ref<X_Asset> asset;
    bool isOn = false;
    bool isDragging = false;
    Manipulation manipulation = Manipulation::None;
    AssetPose startPose;
    Vector2 lastPointer;
    Vector2 scaleWeights;  ///< How much a pixel along each axis enlarges the asset.
};

/// A handle of a gizmo. It keeps its presses from the frame that it sits on.
class GizmoHandle : public Component, public PointerDownListener, public BeginDragListener, public DragListener {
public:
    static void Describe(Fields<GizmoHandle>& fields);

    Event<> onBeginDrag;

    void OnPointerDown(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent&) override { onBeginDrag(); }
    void OnDrag(PointerEvent&) override {}
};

/// Shows the gizmo of one asset or that of a group, as multi-selection is off or on.
class TouchGizmosSwitcher : public Component, public ScrollListener {
public:
    static void Describe(Fields<TouchGizmosSwitcher>& fields);

    void ToggleGizmos(bool isMultiSelect);
    /// The wheel zooms over a gizmo as it does beside it.
    void OnScroll(PointerEvent& event) override;

private:
    void OnWake() override;

    Ref<SceneObject> touchGizmos;
    Ref<SceneObject> multiSelectTouchGizmos;
};

}  // namespace tavrik
