#pragma once

#include <unordered_map>
#include <unordered_set>

#include "catalogue/elements/game_element.h"
#include "engine/object/event.h"
#include "engine/tasks/task.h"

namespace tavrik {

/// Every asset that the backend offers, and the library's categories. Lists are paged as PageOf says.
class GameElementCache : public Object {
public:
    using Elements = std::vector<GameElement>;

    static constexpr int RequestLimit = 500;

    /// Empty until the app has made it, after the user is known.
    static Ref<GameElementCache> Instance() { return instance; }
    /// Ends once there is one. After ten seconds it tells the user that there is no connection, and waits on.
    static Task<> AwaitInitialization();
    static Task<std::vector<std::string>> GetWeaponsSlugs();

    /// Replaces what is unlocked with the backend's list, and then raises the event. A failure keeps what was known.
    static Task<> QueryUnlockedGameElements();
    static inline Event<> OnFetchUnlockedGameElementsComplete;
    static bool IsGameElementLocked(const GameElement& element) {
        return element.isClaimableWithAds && !(instance && instance->unlockedIds.contains(element.id));
    }
    /// A pack's element stays locked until its user has bought the pack.
    static bool IsProAssetLocked(const GameElement& element) {
        return element.isProAsset && !(instance && instance->unlockedIds.contains(element.id));
    }
    static void UnlockGameElement(const std::string& id) { instance->unlockedIds.insert(id); }

    GameElementCache();

    /// Fetches the catalogue unless all of it has arrived before. What arrives before a failure is kept.
    Task<> EnsureValidCache(bool forceRefresh = false);
    bool IsInitialized() const { return isInitialized; }
    void Clear();

    /// Null for an unknown slug. The pointer is good until the next fetch.
    const GameElement* GetCachedGameElement(const std::string& slug) const;
    /// An empty filter stands for every category.
    Task<std::optional<GameElement>> GetCachedGameElement(std::string slug,
                                                          std::vector<AssetCategory> categoriesFilter);
    Elements GetCachedGameElements(int limit = 0, int offset = 0) const { return PageOf(elements, limit, offset); }
    Elements GetCachedProAssets(int limit = 0, int offset = 0) const;

    const AssetCategory* GetCachedCategoryById(std::string_view id) const;
    /// By the title that the user sees.
    const AssetCategory* GetCachedCategoryByTitle(std::string_view title) const;
    std::vector<AssetCategory> GetCachedCategories(int limit = 0, int offset = 0) const;

    /// Fetched on first use. Nothing for a category that the backend does not know.
    Task<std::optional<Elements>> GetCachedGameElementsByCategory(std::string categoryId, int limit = 0,
                                                                  int offset = 0);
    /// One after the other; a page is cut from them in the order of their titles.
    Task<Elements> GetCachedGameElementsByCategories(std::vector<AssetCategory> assetCategories, int limit = 0,
                                                     int offset = 0);

private:
    void OnUserReceived() { EnsureValidCache(); }
    Task<> Fetch();
    void AddGameElement(GameElement element);
    void AddCategory(const AssetCategory& category);

    static inline Ref<GameElementCache> instance;

    Elements elements;
    std::unordered_map<std::string, std::size_t> indexBySlug;
    std::vector<AssetCategory> categories;
    std::unordered_map<std::string, Elements> elementsByCategory;
    std::unordered_set<std::string> unlockedIds;
    Task<> fetch;
    bool isInitialized = true;
    bool isCacheUpdated = false;
};

}  // namespace tavrik
