#pragma once

#include <memory>
#include <vector>

#include "editor/undo/asset_undo.h"
#include "engine/math/geometry.h"
#include "engine/object/event.h"
#include "engine/object/object.h"

namespace tavrik {

class MultiSelectTransformer;
class X_Asset;
class X_Asset_Anatomy;
enum class GuiState;

/// Whether a group turns and scales about its middle, or each asset about its own pivot.
enum class MultiSelectPivotMode { Individual, Group };
/// Whether a group stops when its first asset reaches a limit, or each goes on to its own.
enum class MultiSelectRelativeMode { Individual, Group };

/// The group of assets that is selected in the editor, and whether it is still being drawn.
class MultiSelectManager : public Object {
public:
    static MultiSelectManager& Instance();

    MultiSelectManager();
    ~MultiSelectManager() override;

    /// For each game scene, which starts without a group.
    void Init();

    bool IsMultiSelect = false;
    bool HasFinishedSelecting = false;
    bool LockInput = false;  ///< A handle of the group is held.
    Vector2 StartPoint;
    Vector2 EndPoint;
    std::vector<int> CurrentlySelectedIds;
    std::vector<int> RemovedSelectedIds;  ///< By the last change.
    std::vector<Ref<X_Asset>> CurrentlySelectedAssets;
    std::vector<Ref<X_Asset>> RemovedSelectedAssets;

    Event<bool> OnMultiSelectToggleChanged;
    Event<Vector2, Vector2> OnUpdateSelectArea;
    Event<> OnFinishedSelecting;
    Event<const std::vector<int>&, const std::vector<int>&> OnUpdateSelected;  ///< The current and the removed ids.
    Event<MultiSelectPivotMode> OnMultiSelectPivotModeChanged;
    Event<MultiSelectRelativeMode> OnMultiSelectRelativeModeChanged;
    Event<Vector2> OnGizmosInputStartCallback;  ///< The first and the last give the pointer's position.
    Event<Vector2> OnGizmosInputCallback;       ///< How far it has come.
    Event<Vector2> OnGizmosInputEndCallback;
    Event<bool> OnSetIsTutorialMode;

    /// Either way the group is emptied. On, it also clears the single selection.
    bool SetIsMultiSelect(bool on);
    void SetCurrentSelection(std::vector<int> ids);
    void SetCurrentSelection(const std::vector<Ref<X_Asset>>& assets);
    void CleanCurrentlySelected();
    void SetUpdateSelectArea(Vector2 start, Vector2 end);
    /// A group of one becomes the single selection, and one of none turns the mode off.
    void FinishedSelecting();
    /// A whole selection at once: it turns the mode on, sets the ids and finishes.
    void SelectGroup(std::vector<int> ids);
    /// Only in the editor.
    void SelectAll();
    void OnSubStateChanged(GuiState state);
    void SetIsTutorialMode(bool isRunning) { OnSetIsTutorialMode(isRunning); }

    MultiSelectPivotMode PivotMode() const { return pivotMode; }
    void SetPivotMode(MultiSelectPivotMode mode) { OnMultiSelectPivotModeChanged(pivotMode = mode); }
    MultiSelectRelativeMode RelativeMode() const { return relativeMode; }
    void SetRelativeMode(MultiSelectRelativeMode mode) { OnMultiSelectRelativeModeChanged(relativeMode = mode); }

    bool IsSelected(const X_Asset* asset) const;
    bool LockDragForOtherFeatures() const { return IsMultiSelect && !HasFinishedSelecting; }
    /// Around their main colliders.
    Bounds GetSelectedBounds() const;
    /// Without those that have left the scene since they were selected.
    std::vector<Ref<X_Asset>> SelectedInScene() const;
    /// From the lowest point of their meshes to the highest.
    float GetAllSelectedHeight() const;
    /// Of their body centres.
    Vector3 GetMidPointOfSelectedAssets() const;
    Ref<X_Asset_Anatomy> GetTallestAnatomyAmongSelected() const;

    /// A gizmo works it between these two calls.
    MultiSelectTransformer& Transformer() { return *transformer; }
    void OnGizmosInputStart(Vector2 pointer) { OnGizmosInputStartCallback(pointer); }
    void OnGizmosInputEnd(Vector2 pointer);

    void Duplicate();
    std::vector<UndoRemoveAssetCachedData> RemoveAllSelectedAssets();

private:
    void AnnounceSelection();

    std::unique_ptr<MultiSelectTransformer> transformer;
    MultiSelectPivotMode pivotMode = MultiSelectPivotMode::Group;
    MultiSelectRelativeMode relativeMode = MultiSelectRelativeMode::Group;
};

}  // namespace tavrik
