/*
 * Carries out the steps of a library panel: fetching pages of categories, searching by tag,
 * ticking tiles and loading what is ticked. A search goes from text to slugs to catalogue
 * elements, and reaches the panel through an erase or a result event. A tap on an unticked tile
 * has to pass two lock checks before it changes the repository, and a failed check opens a panel
 * instead. The load step hands the content of its repository to CollectionAssetLoader.
 */
#include "ui/editor/library/library_actions.h"

#include <algorithm>

#include "catalogue/elements/asset_search_service.h"
#include "catalogue/elements/game_element_cache.h"
#include "core/diagnostics/logging.h"
#include "core/timing/routines.h"
#include "economy/packs/asset_pack_service.h"
#include "engagement/tutorials/tavrik_tutorial_state.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "ui/editor/inventory/inventory.h"
#include "ui/editor/library/asset_library_item.h"
#include "ui/editor/library/assets_repository.h"
#include "ui/editor/library/base_assets_library_panel.h"
#include "ui/framework/ui_manager.h"
#include "ui/menu/shop/ad_panels.h"
#include "ui/menu/shop/asset_pack_preview.h"
#include "ui/menu/shop/shop_screen.h"

namespace tavrik {

namespace {

/// In 16-bit units, of which a character of four bytes has two.
int QueryLength(std::string_view query) {
    int length = 0;
    for (const unsigned char byte : query) {
        // Continuation bytes add nothing, lead bytes from 0xF0 up add two, all others one. So "é"
        // (C3 A9) counts 1 + 0 = 1, and an emoji of four bytes 2 + 0 + 0 + 0 = 2.
        length += byte >= 0xF0 ? 2 : (byte & 0xC0) != 0x80;
    }
    return length;
}

// True means that the tap has been answered with the ad panel, and the caller must not tick the
// tile. While a tutorial runs, the lock is not looked at.
bool CheckLockedByAds(const GameElement& element) {
    if (TavrikTutorialState::IsRunning || !GameElementCache::IsGameElementLocked(element)) {
        return false;
    }
    UiManager::OpenPanel<AdsForAssetRequestPanel>(AdsForAssetUIData{.targetElement = element}, UiLayer::Popup);
    return true;
}

// The editor's buttons, which hold the library, would be drawn over the pack's screens: it steps aside until the
// preview and the shop that it may lead to are both gone, and comes back as it was, with its locks asked for again.
Task<> GiveBackWhenPackScreensClose(Ref<Transform> editor) {
    // The routine is started before the preview is opened. Without this frame's wait, the
    // condition below could find both screens closed and bring the editor back at once.
    co_await NextFrame();
    co_await Until(
        [] { return !UiManager::IsPanelOpen<ProAssetsPreviewPanel>() && !UiManager::IsPanelOpen<ShopScreen>(); });
    // The editor may be gone by the time the screens close.
    if (editor) {
        editor->sceneObject->SetActive(true);
    }
}

// A pack's element that is not bought yet opens the pack's preview at that element, where the pack is bought.
bool CheckLockedInPack(AssetLibraryItem& item) {
    if (TavrikTutorialState::IsRunning || !GameElementCache::IsProAssetLocked(item.GameElement)) {
        return false;
    }
    const auto packs = AssetPackService::Instance();
    const auto pack = packs ? packs->AssetPackCache.GetAssetPackFromGameElement(item.GameElement.slug) : std::nullopt;
    // False lets the caller go on to tick the tile, so an element for which no pack is found is
    // treated like one that is not locked.
    if (!pack) {
        return false;
    }
    const Ref<BaseAssetsLibraryPanel> library = item.GetComponentInParent<BaseAssetsLibraryPanel>();
    // It is the library's parent that is hidden, and the library and this tile with it. A tile
    // outside a library, or a library without a parent, hides nothing, and the preview opens all
    // the same.
    if (const Ref<Transform> editor = library ? library->transform->Parent() : nullptr) {
        editor->sceneObject->SetActive(false);
        Routines::StartRoutine(GiveBackWhenPackScreensClose(editor));
    }
    UiManager::OpenPanel<ProAssetsPreviewPanel>(
        ProAssetsPreviewPanelUIData{.AssetPackId = *pack, .AssetSlug = item.GameElement.slug}, UiLayer::Popup);
    return true;
}

}  // namespace

Task<std::optional<std::vector<GameElement>>> FilterAssetsByCategoryAction::Execute(const AssetCategory& category,
                                                                                    int offset, int limit) {
    // The cache takes the limit before the offset, the reverse of this signature. Both are ints,
    // so a mix-up would still compile.
    return GameElementCache::Instance()->GetCachedGameElementsByCategory(category.id, limit, offset);
}

Task<std::vector<GameElement>> FilterAssetsByCategoryAction::Execute(const std::vector<AssetCategory>& categories,
                                                                     int offset, int limit) {
    return GameElementCache::Instance()->GetCachedGameElementsByCategories(categories, limit, offset);
}

// An empty query raises the erase event, one such as "ab" raises nothing and leaves the shown
// tiles alone, and "abc" raises a result, which may be an empty list. The query is taken by value,
// so it stays alive while the coroutine is suspended.
Task<> SearchAssetsAction::Execute(std::string query) {
    if (query.empty()) {
        OnEraseSearchQuery();
    } else if (QueryLength(query) >= MinCharactersToSearch) {
        OnSearchResult(co_await GetGameElements(AssetSearchService::Instance().Search(query)));
    }
}

// Keeps the order of the slugs, not that of the catalogue, and drops slugs that are not admitted:
// {c, a, x} against the elements {a, b, c} gives {c, a}.
Task<std::vector<GameElement>> SearchAssetsAction::GetGameElements(std::vector<std::string> slugs) {
    std::vector<GameElement> admitted = GameElementCache::Instance()->GetCachedGameElements();
    if (!assetsCategoriesFilter.empty()) {
        admitted = co_await GameElementCache::Instance()->GetCachedGameElementsByCategories(assetsCategoriesFilter);
    }
    std::vector<GameElement> found;
    for (const std::string& slug : slugs) {
        if (const auto element = std::ranges::find(admitted, slug, &GameElement::slug); element != admitted.end()) {
            found.push_back(*element);
        }
    }
    co_return found;
}

void ISelectAssetAction::Dispose() {
    OnSelect.Clear();
    OnDeselect.Clear();
}

// Unticking is never held up by a lock. The events go out after the repository has changed, so
// listeners find it up to date, and they go out without a repository too.
void SelectAssetAction::Execute(AssetLibraryItem& item) {
    const GameElement& element = item.GameElement;
    if (item.IsOn) {
        Logging::LogCrashReport("BuildMode>Collection>Remove,slug=" + element.slug);
        if (loadedAssetsRepository) {
            loadedAssetsRepository->Remove(element);
        }
        OnDeselect(&item);
    } else if (!CheckLockedByAds(element) && !CheckLockedInPack(item)) {
        Logging::LogCrashReport("BuildMode>Collection>Add,slug=" + element.slug);
        if (loadedAssetsRepository) {
            loadedAssetsRepository->Add(element);
        }
        OnSelect(&item);
    }
}

// Unlike in SelectAssetAction, the repository must not be null here.
void AssetLibraryLoadAssetsAction::Execute() {
    Logging::LogCrashReport("BuildMode>Collection>AddClick");
    CollectionAssetLoader::LoadGameElements(assetsRepository->Get());
}

}  // namespace tavrik
