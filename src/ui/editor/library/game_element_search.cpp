/*
 * Runs Studio's catalogue search and feeds its results page by page to the panel above it. Typing
 * goes to Search(), which restarts a countdown; when that ends, StartSearch() either brings back
 * the plain grid or calls RunSearch(). The panel asks for further pages through `searchPager`,
 * which leads to NextPage(). `isNewSearch` decides whether the service is asked again or the kept
 * list is continued.
 */
#include "ui/editor/library/game_element_search.h"

#include <algorithm>

#include "catalogue/elements/asset_search_service.h"
#include "catalogue/elements/game_element_cache.h"
#include "core/config/edition.h"
#include "core/diagnostics/logging.h"
#include "core/messages/conditions.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "ui/editor/library/base_assets_library_panel.h"

namespace tavrik {

TAVRIK_REGISTER(GameElementSearch);

void GameElementSearch::Describe(Fields<GameElementSearch>& fields) {
    fields.Add("searchDelay", &GameElementSearch::searchDelay);
    fields.Required("inputField", &GameElementSearch::inputField);
    fields.Add("clearSearch", &GameElementSearch::clearSearch);
}

void GameElementSearch::OnWake() {
    isActiveSearch = TavrikProduct::IsStudio();
    if (!isActiveSearch) {
        SetEnabled(false);
        return;
    }
    // The results have nowhere to go without a panel, so the search then switches itself off as it
    // does outside Studio.
    library = GetComponentInParent<BaseAssetsLibraryPanel>();
    if (!library) {
        isActiveSearch = false;
        SetEnabled(false);
        return;
    }
    startSearchCountdown.onCountdownEnd.Add(this, &GameElementSearch::StartSearch);
    if (clearSearch) {
        clearSearch->onClick.Add(this, &GameElementSearch::ClearSearch);
    }
    inputField->onValueChanged.Add(this, &GameElementSearch::Search);
    // Holds a Ref and tests it at each call, so the pager answers false once this component is
    // gone.
    library->searchPager = [self = Ref<GameElementSearch>(this)] { return self && self->NextPage(); };
}

void GameElementSearch::OnDestroy() {
    // An inactive search returned from OnWake() before it added any listener, so there is nothing
    // to undo.
    if (!isActiveSearch) {
        return;
    }
    if (clearSearch) {
        clearSearch->onClick.RemoveAll(this);
    }
    if (inputField) {
        inputField->onValueChanged.RemoveAll(this);
    }
    if (library) {
        library->searchPager = nullptr;
    }
}

void GameElementSearch::Update() {
    // Drives the countdown; without this call StartSearch() would not be reached.
    startSearchCountdown.UpdateMe();
}

void GameElementSearch::OnSelect() {
    if (isActiveSearch) {
        ConditionHandler::Controls.Block(InstanceId());
        ConditionHandler::EditorCamera.Block(InstanceId());
    }
}

void GameElementSearch::OnDeselect() {
    ConditionHandler::Controls.Allow(InstanceId());
    ConditionHandler::EditorCamera.Allow(InstanceId());
}

void GameElementSearch::Search(const std::string& text) {
    isNewSearch = text != searchTerm;
    if (isNewSearch) {
        searchTerm = text;
        // A new term starts from its first page; an unchanged one keeps its place in the list.
        searchOffset = 0;
    }
    startSearchCountdown.StartCountdown(searchDelay);
}

void GameElementSearch::StartSearch() {
    // A term of one or two characters does nothing and leaves the grid as it is.
    if (searchTerm.empty()) {
        library->ReloadFirstPage();
    } else if (searchTerm.size() >= 3) {
        RunSearch();
    }
}

bool GameElementSearch::NextPage() {
    // False lets the panel load its own next page. Otherwise the answer is true even if no results
    // are left, which keeps catalogue pages from being added below the results.
    if (searchTerm.size() < 3) {
        return false;
    }
    isNewSearch = false;
    RunSearch();
    return true;
}

void GameElementSearch::RunSearch() {
    if (isNewSearch) {
        cachedSearchResultsList = SearchAssets(AssetSearchService::Instance().Search(searchTerm));
    }
    // Both bounds are clamped to the list. If the limit were 20, 45 results would give pages of
    // 20, 20 and 5, and then empty ones with the offset staying at 45.
    const int first = std::min(searchOffset, static_cast<int>(cachedSearchResultsList.size()));
    const int count = std::min(SearchLimit, static_cast<int>(cachedSearchResultsList.size()) - first);
    const std::vector<GameElement> page(cachedSearchResultsList.begin() + first,
                                        cachedSearchResultsList.begin() + first + count);
    searchOffset += count;
    // The flag is handed over and reset in one step, so the next page is added to the grid instead
    // of replacing it.
    library->ShowSearchPage(page, std::exchange(isNewSearch, false));
}

std::vector<GameElement> GameElementSearch::SearchAssets(const std::vector<std::string>& slugs) {
    std::vector<GameElement> found;
    const Ref<GameElementCache> cache = GameElementCache::Instance();
    for (const std::string& slug : slugs) {
        // Keeps the service's order and leaves out unknown slugs. Without a cache, every slug is
        // logged and the result is empty.
        if (const GameElement* element = cache ? cache->GetCachedGameElement(slug) : nullptr) {
            found.push_back(*element);
        } else {
            Logging::Log("Game element not found in the cache: " + slug, LogLevel::Error);
        }
    }
    return found;
}

void GameElementSearch::ClearSearch() {
    // Skips an empty field, which would only reload the grid.
    if (!inputField->Text().empty()) {
        ResetSearch();
    }
}

void GameElementSearch::ResetSearch() {
    searchOffset = 0;
    // Emptied before the field, so Search() sees no new term when the change event arrives, and
    // StartSearch() finds the term empty.
    searchTerm.clear();
    cachedSearchResultsList.clear();
    // The emptied field asks for a search of nothing, which brings the library's first page back.
    inputField->SetText({});
}

}  // namespace tavrik
