#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/events/pointer_listeners.h"

namespace tavrik {

class Button;
class ISearchAssetsAction;
class InputField;

/// A library's search field, which searches once the typing pauses. It sits on the field's object.
class AssetLibrarySearch : public Component, public SelectListener, public DeselectListener {
public:
    static void Describe(Fields<AssetLibrarySearch>& fields);

    void Initialize(std::shared_ptr<ISearchAssetsAction> action) { searchAssetsAction = std::move(action); }
    Task<> Search();
    /// With `notify` it counts as typing, and so leads to a search for nothing.
    void Clear(bool notify);

    /// Typing works neither the camera nor the editor's keys.
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void OnWake() override;
    void OnDisable() override { OnDeselect(); }

private:
    /// In Studio a GameElementSearch beside it searches instead.
    bool StandsAside() const;
    void OnQueryChanged();
    Task<> DelayedSearch();
    void RefreshClearButton();

    float searchDelay = 0.5f;
    Ref<InputField> searchQueryInput;
    Ref<Button> clearSearch;
    std::shared_ptr<ISearchAssetsAction> searchAssetsAction;
    TaskHandle pendingSearch;
};

}  // namespace tavrik
