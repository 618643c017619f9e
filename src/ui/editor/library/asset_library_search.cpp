/*
 * Turns typing in a library's search field into one search after a pause, and blocks the editor's
 * controls and camera while the field is selected. A change goes through OnQueryChanged() and
 * DelayedSearch() to Search(), which runs the action handed over in Initialize() and does nothing
 * before that.
 */
#include "ui/editor/library/asset_library_search.h"

#include "core/config/edition.h"
#include "core/messages/conditions.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "ui/editor/library/game_element_search.h"
#include "ui/editor/library/library_actions.h"

namespace tavrik {

TAVRIK_REGISTER(AssetLibrarySearch);

void AssetLibrarySearch::Describe(Fields<AssetLibrarySearch>& fields) {
    fields.Add("searchDelay", &AssetLibrarySearch::searchDelay);
    fields.Required("searchQueryInput", &AssetLibrarySearch::searchQueryInput);
    fields.Required("clearSearch", &AssetLibrarySearch::clearSearch);
}

void AssetLibrarySearch::OnWake() {
    // In Studio a GameElementSearch beside it searches instead.
    if (StandsAside()) {
        return;
    }
    clearSearch->onClick.Add(this, [this] { Clear(true); });
    searchQueryInput->onValueChanged.Add(this, &AssetLibrarySearch::OnQueryChanged);
    RefreshClearButton();
}

bool AssetLibrarySearch::StandsAside() const {
    // Asked also before it wakes, as its panel may open first.
    return TavrikProduct::IsStudio() && GetComponent<GameElementSearch>();
}

void AssetLibrarySearch::OnQueryChanged() {
    RefreshClearButton();
    // A change restarts the wait. With a delay of 0.5 s, changes at 0 s and 0.3 s lead to one
    // search at 0.8 s.
    pendingSearch.Stop();
    pendingSearch = StartRoutine(DelayedSearch());
}

Task<> AssetLibrarySearch::DelayedSearch() {
    co_await Seconds(searchDelay);
    co_await Search();
}

Task<> AssetLibrarySearch::Search() {
    if (searchAssetsAction && !StandsAside()) {
        co_await searchAssetsAction->Execute(searchQueryInput->Text());
    }
}

void AssetLibrarySearch::Clear(bool notify) {
    if (StandsAside()) {
        return;
    }
    if (notify) {
        // The change event does the rest: OnQueryChanged() updates the button and starts the
        // delayed search.
        searchQueryInput->SetText({});
        return;
    }
    // A search still waiting would run after the field was emptied. The silent change raises no
    // event, so the button is refreshed by hand.
    pendingSearch.Stop();
    searchQueryInput->SetTextSilently({});
    RefreshClearButton();
}

void AssetLibrarySearch::RefreshClearButton() {
    clearSearch->sceneObject->SetActive(!searchQueryInput->Text().empty());
}

void AssetLibrarySearch::OnSelect() {
    if (StandsAside()) {
        return;
    }
    ConditionHandler::Controls.Block(InstanceId());
    ConditionHandler::EditorCamera.Block(InstanceId());
}

void AssetLibrarySearch::OnDeselect() {
    // Does not ask StandsAside() and runs on disabling too, so a block set in OnSelect() ends even
    // if the panel closes with the field selected.
    ConditionHandler::Controls.Allow(InstanceId());
    ConditionHandler::EditorCamera.Allow(InstanceId());
}

}  // namespace tavrik
