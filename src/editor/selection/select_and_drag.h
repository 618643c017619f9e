#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "assets/parts/asset_pose.h"
#include "engine/math/geometry.h"
#include "engine/object/event.h"
#include "engine/physics/cast_hit.h"
#include "engine/scene/component.h"
#include "engine/scene/layer_mask.h"

namespace tavrik {

class SelectAndDragSubsystem;
class X_Asset;
enum class GameButton;
enum class SelectAndDragSubsystemControlState;
struct Touch;

using AssetEvent = Event<X_Asset*>;

/// Turns the pointer into selecting, dragging and adding assets in the editor. The component lies in the game scene;
/// its state is static, and a press, a drag and the selection end with that scene.
class SelectAndDrag : public Component {
public:
    static constexpr float MaxRaycastDistance = 20000;
    /// Of the screen's width, in 250ths: a touch that travels less is a tap.
    static constexpr float MAX_TOUCH_DELTA_TO_SELECT = 2;

    static inline Ref<X_Asset> SelectedAsset;
    static inline Ref<X_Asset> TouchedAsset;  ///< Under the current press.
    static inline Ref<X_Asset> LastDraggedAsset;
    static inline Ref<SelectAndDragSubsystem> LastDragHandledSubsystem;
    static inline bool IsSnappingActive = true;
    static inline bool JustCloned = false;  ///< By a double tap, whose release must not select the original again.

    // Where the asset was grabbed.
    static inline Vector3 TouchpointOnAsset;
    static inline Vector3 TouchpointToPivotOffset;
    static inline float TouchpointOnAssetGroundHeight = 0;
    static inline Vector3 InitialDraggedAssetPosition;
    static inline Vector3 IntialScreenDragOffset;

    static inline AssetEvent OnSelectAsset;
    static inline Event<> OnDragAsset;  ///< Once the asset really is being carried.
    static inline AssetEvent OnStartDrag;
    static inline AssetEvent OnStopDrag;
    static inline AssetEvent OnDoubleTap;

    bool TransformationMode = false;

    static Ref<SelectAndDrag> Instance() { return instance; }
    static void Initialization();

    /// They are asked in the order in which they came.
    static void RegisterSubsystem(SelectAndDragSubsystem* subsystem);
    static bool UnregisterSubsystem(SelectAndDragSubsystem* subsystem);

    // The selection (select_and_drag.cpp).
    /// Null, or an asset that cannot be selected, clears the selection. Unless it is for a drag, a group is dropped.
    static void SelectAsset(X_Asset* asset, bool drag = false, bool refreshToggles = true);
    /// False when there was nothing to do.
    static bool DeselectAsset();
    Task<> SelectAssetAfterInstantiation(Ref<X_Asset> asset);
    /// Alone or in the group.
    static bool IsAssetSelected(X_Asset* asset);
    /// The selected group, which moves along with a dragged asset.
    static const std::vector<Ref<X_Asset>>& AdditionallySelected();
    /// Glides the camera to where it frames the selection.
    static void Focus();
    static void OnCreatorClone(bool cloneWithNewHeight);
    static void OnCreatorDelete();
    /// A dirt path is never duplicated, and deleting takes only its selected knot.
    static bool IsSpecialCaseDirtPath(const X_Asset* asset);
    static bool IsContextAssetMainMenuOpen();
    static bool KeyboardNavigationMode();
    static bool UseOutline();
    /// Counts an edit of the draft.
    static void SaveDraft();

    // Dragging (dragging.cpp).
    /// Also for a subsystem's drag.
    static bool IsDragActive();
    static Ref<X_Asset> DraggedAsset() { return draggedAsset; }
    static void SetDraggedAsset(X_Asset* asset);
    static void StartDragging(X_Asset* asset, bool startedFromInventory);
    /// Over the bin, the assets go back to where they stood, and nothing is recorded.
    static void StopDragging();
    /// Of all that the latest drag carried.
    static const std::vector<AssetPose>& PosesBeforeDrag() { return posesBeforeDrag; }

    // The pointer (pointer_input.cpp).
    /// The nearest hit that counts as touching something. Nothing when a gizmo's handle lies on the ray.
    static std::optional<CastHit> SelectionCast(const Ray& ray, float maxDistance, LayerMask layers);
    /// The asset under the held mouse button, as the third-person camera sees it; empty inside when it is no asset.
    static std::optional<Ref<SceneObject>> TryGetClickedObject();
    /// A press on an asset. The second within a fifth of a second is a double tap.
    static void StartClick();
    static void ResetDoubleClick();

private:
    void Update() override;
    void OnDestroy() override;

    void OnPressedButton(GameButton button) { OnButton(button, true); }
    void OnButton(GameButton button, bool state);
    void OnReleasedButton(GameButton button);

    static Ref<SelectAndDragSubsystem> FirstSubsystem(const std::function<bool(SelectAndDragSubsystem&)>& test);
    static void ShowSelection(X_Asset& asset, bool drag, bool refreshToggles);
    static void ClearSelection(bool drag, bool refreshToggles);
    static void TellButtonsOfSelection(bool drag, bool refreshToggles);
    static void OnDoubleClick();

    static void NoteStartOfDrag(X_Asset& asset, bool startedFromInventory);
    static void RecordMove();
    /// Turns the pointer into targetPoint.
    static void DragPositioning();
    /// Finds the surface that the asset is over. A miss keeps the last one.
    static void GetTouchDragPosition(Vector2 pointer);
    /// The place on that surface at which no part of the asset is inside it.
    static Vector3 ClearOfSurface();
    static void DragDraggedAssetTowardsDestination();
    static void KeepAboveLiftedHeight();

    static void HandleTouches();
    static void HandleTouch(const Touch& touch);
    static void ReleaseTouch();
    static void HandleMouse();
    static void DragMouse();
    static void ReleaseMouse(float travel);
    static void Press(Vector2 pointer, LayerMask layers);
    static void Grab(Vector3 point);
    static void EndPress();
    static void AddByTap(X_Asset& original, Vector3 point);
    static void UpdateHover();
    static bool IsGizmoManipulating();
    static bool IsSubsystemIn(SelectAndDragSubsystemControlState state);
    static bool ReleaseSubsystemControl();
    static bool SubsystemTakesRelease(Vector2 pointer);

    static inline Ref<SelectAndDrag> instance;
    static inline std::vector<Ref<SelectAndDragSubsystem>> Subsystems;
    static inline bool useDesktopControls = false;
    /// Pixels that the mouse travels from its press before a drag or a box selection starts.
    static inline float mouseMoveDeadZone = 10;
    static inline bool shiftOverrideMultiSelect = false;
    static inline Ref<X_Asset> hoverAsset;
    static inline bool gizmoTookPress = false;

    static inline Ref<X_Asset> draggedAsset;
    static inline std::vector<AssetPose> posesBeforeDrag;
    static inline bool cachedStartedFromInventory = false;
    static inline std::optional<Vector3> targetPoint;
    static inline Vector3 touchpointOnGround;
    static inline Vector3 touchpointNormal;
    static inline Vector2 previousPointerPosition;

    static inline Vector2 touchpointOnScreenDown;
    static inline Vector2 touchpointOnScreen;
    static inline bool touchingOverButton = false;  ///< The current press is not the scene's, and is no tap.
    static inline std::optional<double> firstClickTime;
    static inline bool isDoubleClick = false;
    static inline bool canMultiSelect = false;
    static inline bool isMultiSelecting = false;
};

}  // namespace tavrik
