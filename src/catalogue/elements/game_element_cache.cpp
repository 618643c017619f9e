#include "catalogue/elements/game_element_cache.h"

#include "backend/accounts/authenticator.h"
#include "backend/graphql/queries.h"
#include "core/config/app_config.h"
#include "core/diagnostics/logging.h"
#include "engine/io/format.h"
#include "engine/io/text.h"
#include "ui/framework/notifications/generic_notification_panel.h"
#include "ui/framework/ui_manager.h"

namespace tavrik {
namespace {

constexpr double RetryDelaySeconds = 0.1;
constexpr double NoConnectionNoticeSeconds = 10;
constexpr int MaxRetries = 3;

template <class Record>
struct PagedList {
    std::vector<Record> items;
    bool isComplete = false;
};

template <class Record>
void AppendRecords(std::vector<Record>& records, const std::vector<GraphAnswer>& page, const std::string& operation) {
    for (const GraphAnswer& item : page) {
        try {
            records.push_back(item.Get<Record>());
        } catch (const std::exception& error) {
            Logging::LogCrashReportError(Format("Failed parsing BE response on Query {0}.", operation));
            Logging::LogCrashReportException(Format("Error when parsing Backend response. {0}", error.what()));
        }
    }
}

/// Asks page after page. A page that fails is asked for again, until the fourth failure.
template <class Record>
Task<PagedList<Record>> RequestAllPages(std::string operation, GraphArguments filter = {}) {
    co_await Until([] { return Queries::Instance().IsAlive(); });
    PagedList<Record> list;
    for (int offset = 0, failures = 0; failures <= MaxRetries && !list.isComplete;) {
        GraphArguments variables = filter;
        variables.Add({"limit", GameElementCache::RequestLimit});
        variables.Add({"offset", offset});
        const GraphAnswer answer = co_await Queries::Instance()->PostQuery(operation, variables);
        if (const GraphAnswer result = answer.At("data." + operation)) {
            const std::vector<GraphAnswer> page = result.Items();
            AppendRecords(list.items, page, operation);
            offset += static_cast<int>(page.size());
            list.isComplete = page.size() != GameElementCache::RequestLimit;
            continue;
        }
        Logging::LogCrashReport(
            answer ? Format("Unable to convert the {0} query result data to a {1}", operation, "list")
                   : Format("Unable to fetch {0} query from the BE. Already fetched: {1}", operation, offset));
        ++failures;
        co_await RealSeconds(RetryDelaySeconds);
    }
    co_return list;
}

void ShowNoConnectionNotice() {
    static bool hasLoggedError = false;
    if (std::exchange(hasLoggedError, true)) {
        return;
    }
    UiManager::OpenPanel<GenericNotificationPanel>(
        GenericNotificationData{.TitleLocaKey = "No Internet Connection",
                                .MessageLocaKey = "Check your connection and restart Tavrik",
                                .ConfirmButtonLocaKey = "Ok"},
        UiLayer::System);
    Logging::LogCrashReportException(
        "User was unable to fetch the GameElementsList from the BE after a couple of retries. User is unable to use "
        "the "
        "App! Users internet reachability: unknown");
}

}  // namespace

GameElementCache::GameElementCache() {
    if (instance) {
        throw std::logic_error("There is already an instance of GameElementCache");
    }
    instance = this;
    Authenticator::OnReceivedUserFromDB.Add(this, &GameElementCache::OnUserReceived);
}

Task<> GameElementCache::AwaitInitialization() {
    const Task<> ready = After(Until([] { return instance && instance->isInitialized; }));
    if (co_await WhenAny({ready, After(RealSeconds(NoConnectionNoticeSeconds))}) != 0) {
        ShowNoConnectionNotice();
    }
    co_await ready;
}

Task<> GameElementCache::QueryUnlockedGameElements() {
    const GraphAnswer answer = co_await Queries::Instance()->PostQuery("unlockedGameElements");
    const auto unlocked = answer.Find<std::vector<GameElement>>("data.unlockedGameElements");
    if (!unlocked) {
        Logging::LogError("unlockedGameElements api request failed " + answer.Errors());
        co_return;
    }
    if (instance) {
        instance->unlockedIds.clear();
        for (const GameElement& element : *unlocked) {
            instance->unlockedIds.insert(element.id);
        }
    }
    OnFetchUnlockedGameElementsComplete();
}

Task<std::vector<std::string>> GameElementCache::GetWeaponsSlugs() {
    const auto weapons = co_await instance->GetCachedGameElementsByCategory(AppConfig::Instance().WeaponCategoryId());
    std::vector<std::string> slugs;
    for (const GameElement& weapon : weapons.value_or(Elements{})) {
        slugs.push_back(weapon.slug);
    }
    co_return slugs;
}

Task<> GameElementCache::EnsureValidCache(bool forceRefresh) {
    Logging::Log("[GameElementCache] Ensuring valid cache...");
    if (!Authenticator::IsAuthenticationComplete) {
        Logging::Log("[GameElementCache] Skipped updating cache. Authentication not completed yet");
    } else if (isCacheUpdated && !forceRefresh) {
        Logging::Log("[GameElementCache] Cache already up to date");
    } else {
        fetch = fetch.IsRunning() ? fetch : Fetch();
        co_await fetch;
    }
}

Task<> GameElementCache::Fetch() {
    Logging::Log("[GameElementCache] Fetching game element data...");
    const auto elementRequest = RequestAllPages<GameElement>("gameElements");
    const auto fetchedCategories = co_await RequestAllPages<AssetCategory>("listGameElementCategories");
    auto fetchedElements = co_await elementRequest;
    for (GameElement& element : fetchedElements.items) {
        AddGameElement(std::move(element));
    }
    for (const AssetCategory& category : fetchedCategories.items) {
        AddCategory(category);
    }
    isCacheUpdated = fetchedElements.isComplete && fetchedCategories.isComplete;
}

void GameElementCache::AddGameElement(GameElement element) {
    const auto [entry, isNew] = indexBySlug.try_emplace(element.slug, elements.size());
    (isNew ? elements.emplace_back() : elements[entry->second]) = std::move(element);
}

void GameElementCache::AddCategory(const AssetCategory& category) {
    const auto known = std::ranges::find(categories, category.id, &AssetCategory::id);
    (known == categories.end() ? categories.emplace_back() : *known) = category;
    elementsByCategory.try_emplace(category.id);
}

void GameElementCache::Clear() {
    elements.clear();
    indexBySlug.clear();
    isInitialized = false;
}

const GameElement* GameElementCache::GetCachedGameElement(const std::string& slug) const {
    const auto found = indexBySlug.find(slug);
    return found == indexBySlug.end() ? nullptr : &elements[found->second];
}

Task<std::optional<GameElement>> GameElementCache::GetCachedGameElement(std::string slug,
                                                                        std::vector<AssetCategory> categoriesFilter) {
    Elements candidates = elements;
    if (!categoriesFilter.empty()) {
        candidates = co_await GetCachedGameElementsByCategories(categoriesFilter);
    }
    const auto found = std::ranges::find(candidates, slug, &GameElement::slug);
    co_return found == candidates.end() ? std::nullopt : std::optional(*found);
}

GameElementCache::Elements GameElementCache::GetCachedProAssets(int limit, int offset) const {
    Elements pro;
    std::ranges::copy_if(elements, std::back_inserter(pro), &GameElement::isProAsset);
    return PageOf(pro, limit, offset);
}

const AssetCategory* GameElementCache::GetCachedCategoryById(std::string_view id) const {
    const auto found = std::ranges::find(categories, id, &AssetCategory::id);
    return found == categories.end() ? nullptr : &*found;
}

const AssetCategory* GameElementCache::GetCachedCategoryByTitle(std::string_view title) const {
    const auto found = std::ranges::find(categories, title, &AssetCategory::Title);
    return found == categories.end() ? nullptr : &*found;
}

std::vector<AssetCategory> GameElementCache::GetCachedCategories(int limit, int offset) const {
    return PageOf(categories, limit, offset);
}

Task<std::optional<GameElementCache::Elements>> GameElementCache::GetCachedGameElementsByCategory(
    std::string categoryId, int limit, int offset) {
    const auto cached = elementsByCategory.find(categoryId);
    if (cached == elementsByCategory.end() || cached->second.empty()) {
        const auto fetched =
            co_await RequestAllPages<GameElement>("gameElementsByCategoryId", {{"categoryId", categoryId}});
        if (!fetched.isComplete && !fetched.items.empty()) {
            co_return PageOf(fetched.items, limit, offset);
        }
        if (!fetched.items.empty()) {
            elementsByCategory[categoryId] = fetched.items;
        }
    }
    if (!elementsByCategory.contains(categoryId)) {
        Logging::LogError("[GetCachedGameElementsByCategory] Unable to retrieve game elements from category" +
                          categoryId);
        co_return std::nullopt;
    }
    co_return PageOf(elementsByCategory[categoryId], limit, offset);
}

Task<GameElementCache::Elements> GameElementCache::GetCachedGameElementsByCategories(
    std::vector<AssetCategory> assetCategories, int limit, int offset) {
    Elements all;
    for (const AssetCategory& category : assetCategories) {
        if (elementsByCategory.contains(category.id)) {
            const auto members = co_await GetCachedGameElementsByCategory(category.id);
            std::ranges::copy(members.value_or(Elements{}), std::back_inserter(all));
        }
    }
    if (limit != 0 || offset != 0) {
        std::ranges::stable_sort(all, {}, [](const GameElement& element) { return ToLower(element.title); });
    }
    co_return PageOf(all, limit, offset);
}

}  // namespace tavrik
