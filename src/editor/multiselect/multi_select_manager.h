#pragma once

#include <vector>

#include "editor/undo/asset_undo.h"
#include "engine/math/geometry.h"
#include "engine/object/event.h"
#include "engine/object/object.h"

namespace tavrik {

class X_Asset;

/// The group of assets that is selected in the editor, and whether it is still being drawn.
class MultiSelectManager : public Object {
public:
    static MultiSelectManager& Instance();

    // TODO(editor): add the pivot and relative modes, the gizmo input, the transformer, the renderer, Init, SelectAll,
    // OnSubStateChanged and the remaining queries.

    bool IsMultiSelect = false;
    bool HasFinishedSelecting = false;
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

    /// Either way the group is emptied. On, it also clears the single selection.
    bool SetIsMultiSelect(bool on);
    void SetCurrentSelection(std::vector<int> ids);
    void SetCurrentSelection(const std::vector<Ref<X_Asset>>& assets);
    void CleanCurrentlySelected();
    void SetUpdateSelectArea(Vector2 start, Vector2 end);
    /// A group of one becomes the single selection, and one of none turns the mode off.
    void FinishedSelecting();

    bool IsSelected(const X_Asset* asset) const;
    bool LockDragForOtherFeatures() const { return IsMultiSelect && !HasFinishedSelecting; }
    /// Around their main colliders.
    Bounds GetSelectedBounds() const;

    void Duplicate();
    std::vector<UndoRemoveAssetCachedData> RemoveAllSelectedAssets();

private:
    void AnnounceSelection();
};

}  // namespace tavrik
