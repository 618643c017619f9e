#pragma once

#include <optional>
#include <vector>

#include "editor/handles/handle_types.h"
#include "engine/math/geometry.h"
#include "engine/scene/component.h"
#include "ui/editor/gizmos/gizmos.h"

namespace tavrik {

class Button;
class Camera;
class ExtendedGizmo;
class GizmoContextualSubMenu;
class HandleToggle;
class Renderer;
class Toggle;
class UiRect;

/// Studio's small toolbar that floats under the selection in build mode: free dragging, the three kinds of handles,
/// duplicate and reset, and the group's own controls. It keeps the handles to what the asset allows, and makes the key
/// that suspends snapping do so.
class SelectedObjectViewController : public Component {
public:
    static void Describe(Fields<SelectedObjectViewController>& fields);

    Ref<SceneObject> topBarOptions;
    Ref<SceneObject> gizmoRoot;
    Ref<GizmoContextualSubMenu> gizmoContextMenu;
    Ref<Toggle> freeTransformToggle;
    std::vector<Ref<HandleToggle>> handleToggles;
    Ref<Button> duplicateHandle;
    Ref<Transform> fixedGizmoPosition;
    Ref<Button> resetHandle;
    std::vector<Ref<SceneObject>> multiselectObjects;
    Vector2 additionalGizmoPositionOffset{0, 1};
    bool showGizmosAboveSelection = true;

    bool Active() const;
    Ref<Camera> MainCamera();
    void ChangeControl(GizmosType gizmosType, HandleType handleType);
    void DuplicateAsset();
    void ResetScaleAndRotation();

    static bool AssetsAreSelected();
    bool InsideCameraFrustum(const Renderer& renderer);
    Vector3 GetFixedPosition();
    /// Straight below the asset's outline on the screen: the centre's x and depth, the lowest y of its box's corners.
    static Vector3 GetFixedScreenPointUnderAsset(const Camera& camera, const Bounds& bounds, Vector3 centre);
    /// How far the toolbar must move to lie within the screen and above the inventory bar.
    bool CheckIfOffScreen(Vector2& offScreenAmount);
    Rect GetCombinedGizmoRect();
    /// Where the toolbar stands on the screen, while it shows.
    std::optional<Rect> ShownRect();
    void PrepareForNewSelected(X_Asset* asset);
    static bool IsSpecialCaseDirtPath(const X_Asset* asset);
    void SetEnableForAllHandles(bool on);
    void UpdateMultiselect();

private:
    Task<> OnFirstFrameRoutine();
    void OnFirstFrame() override;
    void OnDestroy() override;
    void Update() override;

    void OnStartDragAsset(X_Asset*);
    void OnStopDragAsset(X_Asset*);
    void OnAssetSelected(X_Asset* selectedAsset, bool refreshToggles);
    void OnUpdateSelected() { UpdateMultiselect(); }
    void OnFinishedSelecting() { UpdateMultiselect(); }
    /// The key that suspends snapping flips it at its press and back at its release.
    void CheckSnapHotkey();

    Ref<UiRect> gizmoRectTransform;
    Ref<UiRect> gizmoContextMenuRectTransform;
    ExtendedGizmo* extendedGizmo = nullptr;
    Ref<Camera> mainCam;
    bool registered = false;
};

}  // namespace tavrik
