#pragma once

#include <vector>

#include "core/facades/facade.h"
#include "engine/object/ref.h"

namespace tavrik {

class X_Asset;

/// The editor's selection as the assets see it: what is selected and dragged, and where a copy goes. The app installs
/// it as it starts, so that every program that links the game has it.
class TavrikSelection : public Facade<TavrikSelection> {
public:
    class IImplementation {
    public:
        virtual ~IImplementation() = default;

        /// Null when there is none.
        virtual X_Asset* SelectedAsset() = 0;
        virtual X_Asset* DraggedAsset() = 0;
        /// The others of a multiple selection.
        virtual const std::vector<Ref<X_Asset>>& AdditionallySelected() = 0;
        /// Null deselects.
        virtual void SelectAsset(X_Asset* asset) = 0;
        virtual void StartDragging(X_Asset* asset, bool startedFromInventory) = 0;
        virtual bool IsMultiSelect() = 0;
        /// The heights at which a copy of the asset goes: on top of it, or hovering as it is dragged.
        virtual float FindHeight(X_Asset& asset) = 0;
        virtual float FindHoverDragHeight(X_Asset& asset) = 0;
    };

    static X_Asset* SelectedAsset() { return Installed().SelectedAsset(); }
    static X_Asset* DraggedAsset() { return Installed().DraggedAsset(); }
    static const std::vector<Ref<X_Asset>>& AdditionallySelected() { return Installed().AdditionallySelected(); }
    static void SelectAsset(X_Asset* asset) { Installed().SelectAsset(asset); }
    static void StartDragging(X_Asset* asset, bool startedFromInventory) {
        Installed().StartDragging(asset, startedFromInventory);
    }
    static bool IsMultiSelect() { return Installed().IsMultiSelect(); }
    static float FindHeight(X_Asset& asset) { return Installed().FindHeight(asset); }
    static float FindHoverDragHeight(X_Asset& asset) { return Installed().FindHoverDragHeight(asset); }
};

}  // namespace tavrik
