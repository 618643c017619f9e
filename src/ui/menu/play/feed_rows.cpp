/*
 * Loads a feed row's entries and shows them, or hides the row when there are none. Load picks the
 * source by queryEnum and ListingCategory: featured users, open rooms or a games search. The
 * answer goes through LoadData, which shows or hides the row, fills gamesProvider and calls the
 * subclass's ReloadData. The sideways row then hands out cells as its list asks for them, while
 * the desktop row lays them all out at once, and both fill them through Bind. The row of open
 * rooms is loaded again from OnFetchedGames, unless the subclass refuses the change.
 */
#include "ui/menu/play/feed_rows.h"

#include "backend/graphql/queries.h"
#include "backend/graphql/query_handler.h"
#include "backend/records/game_data.h"
#include "economy/super_likes/super_likes_service.h"
#include "engine/io/format.h"
#include "engine/io/json.h"
#include "engine/io/record.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/text/text_label.h"
#include "multiplayer/connection/net_game_fetcher.h"
#include "ui/menu/play/see_all.h"

namespace tavrik {

TAVRIK_REGISTER(HorizontalScrollerController);
TAVRIK_REGISTER(StudioGamesViewController);

void GamesFriendsViewController::Describe(Fields<GamesFriendsViewController>& fields) {
    using Row = GamesFriendsViewController;
    fields.Add("queryEnum", &Row::queryEnum);
    fields.Add("queryLimit", &Row::queryLimit);
    fields.Add("queryOffset", &Row::offset);
    fields.Add("isFeatured", &Row::isFeatured);
    fields.Add("isMultiplayer", &Row::isMultiplayer);
    fields.Add("isSingleplayer", &Row::isSingleplayer);
    fields.Add("isLikedByUser", &Row::isLikedByUser);
    fields.Add("isPlayedByUser", &Row::isPlayedByUser);
    fields.Add("title", &Row::title);
    fields.Add("genreIds", &Row::genreIds);
    fields.Add("CardType", &Row::CardType);
    fields.Add("sortByEnum", &Row::sortByEnum);
    fields.Add("ListingCategory", &Row::ListingCategory);
    fields.Required("cellViewTemplate", &Row::cellViewTemplate);
    fields.Required("seeAllViewTemplate", &Row::seeAllViewTemplate);
}

namespace {

/// The lobby's games with open rooms, read as game records.
std::vector<GameData> GamesWithOpenRooms() {
    return FromJson<std::vector<GameData>>(NetGameFetcher::LoadAndSortMultiplayerData());
}

}  // namespace

// The values are given by position, so their order must follow the members of
// SearchQueryParameters.
SearchQueryParameters GamesFriendsViewController::Query() const {
    return {queryEnum,     queryLimit,     offset,
            isFeatured,    isMultiplayer,  isSingleplayer,
            isLikedByUser, isPlayedByUser, Queries::GetFormattedSortingQueryName(sortByEnum),
            title,         genreIds};
}

template <class Item>
GamesFriendsViewController::LoadResult GamesFriendsViewController::LoadData(
    const std::optional<std::vector<Item>>& values) {
    // No value at all means the request failed, and an empty list means it found nothing. The row
    // is hidden in both cases, but the result tells them apart for the screen's status.
    const bool hasEntries = values && !values->empty();
    Enable(hasEntries);
    if (!hasEntries) {
        return values ? LoadResult::Empty : LoadResult::Failed;
    }
    // Has to come before PopulateDataList, which copies this query into the closing "see all"
    // entry.
    gamesProvider.CategorySearchQueryParameters = Query();
    // Rows of users have neither an entry limit nor a closing "see all" entry.
    if constexpr (std::is_same_v<Item, GameData>) {
        gamesProvider.PopulateDataList(*values, EntryLimit());
    } else {
        gamesProvider.PopulateDataList(*values);
    }
    ReloadData();
    return LoadResult::Filled;
}

Task<GamesFriendsViewController::LoadResult> GamesFriendsViewController::Load() {
    Enable(false);
    if (queryEnum == QueryEnum::ListUsersByFeatured) {
        co_return LoadData(co_await Queries::Instance()->QueryUserFeaturedList(queryLimit, offset));
    }
    if (queryEnum == QueryEnum::MultiplayerRooms) {
        // The lobby's list, which follows each change.
        Event<>& fetched = NetGameFetcher::OnFetchedGames();
        // Load can run again on a reload, and dropping the earlier handler first keeps this row
        // subscribed once.
        fetched.RemoveAll(this);
        fetched.Add(this, [this] { OnFetchedGames(GamesWithOpenRooms()); });
        // The fetch is not awaited: the row is filled from the list as it stands now, and later
        // results arrive through the handler.
        NetGameFetcher::FetchGames();
        co_return LoadData(std::optional(GamesWithOpenRooms()));
    }
    if (ListingCategory == GameListingCategory::MostSuperLikedThisCycle) {
        // No request is made for this category, and the row stays hidden from the Enable(false)
        // above.
        co_return LoadResult::Empty;
    }
    SearchQueryParameters query = Query();
    // The genres are cleared in this copy alone. LoadData calls Query() afresh, so the "see all"
    // entry still carries them.
    query.genreIds.clear();
    co_return LoadData(co_await Queries::Instance()->QueryGamesList(query));
}

void GamesFriendsViewController::OnFetchedGames(const std::vector<GameData>& games) {
    // A refused list is dropped, not kept for later; the row catches up at the next event it
    // accepts. An accepted empty list hides the row.
    if (UpdateMultiplayerView()) {
        LoadData(std::optional(games));
    }
}

void GamesFriendsViewController::Bind(CellView& cell, int index) const {
    const std::any& entry = gamesProvider[index];
    // A "see all" entry is named as a game cell too, since the check is for users alone.
    cell.sceneObject->name = Format(entry.type() == typeid(UserData) ? "UserCell {0}" : "GameCell {0}", index);
    if (auto* card = cell.As<GameRowCellView>()) {
        card->CardType = CardType;
    }
    cell.SetData(index, entry);
}

void HorizontalScrollerController::Describe(Fields<HorizontalScrollerController>& fields) {
    fields.Base<GamesFriendsViewController>();
    fields.Required("scroller", &HorizontalScrollerController::scroller);
    fields.Add("seeAllButton", &HorizontalScrollerController::seeAllButton);
    fields.Add("preloadCells", &HorizontalScrollerController::preloadCells);
    fields.Add("cellViewSize", &HorizontalScrollerController::cellViewSize);
    fields.Add("CategoryResetTimerContainer", &HorizontalScrollerController::CategoryResetTimerContainer);
    fields.Add("CategoryResetTimerText", &HorizontalScrollerController::CategoryResetTimerText);
}

void HorizontalScrollerController::OnEnable() {
    // Both the container and its text must be set for the countdown to run. In rows of another
    // category the container is switched off.
    const bool isCycleRow = ListingCategory == GameListingCategory::MostSuperLikedThisCycle &&
                            CategoryResetTimerContainer && CategoryResetTimerText;
    if (CategoryResetTimerContainer) {
        CategoryResetTimerContainer->SetActive(isCycleRow);
    }
    if (isCycleRow) {
        StartRoutine(ShowResetTimer());
    }
}

Task<> HorizontalScrollerController::ShowResetTimer() {
    for (;;) {
        // The service is looked up anew on each pass, so the timer shows zero time until there is
        // one and then picks it up.
        const auto service = SuperLikesService::Instance();
        CategoryResetTimerText->SetPlainText(ToTimerString(service ? service->RemainingSuperLikesCycleResetTime() : 0));
        co_await RealSeconds(1);
    }
}

void HorizontalScrollerController::OnWake() {
    constexpr float PreloadDistance = 1000;
    if (preloadCells) {
        scroller->lookAheadBefore = scroller->lookAheadAfter = PreloadDistance;
    }
    scroller->SetDataSource(this);
    if (seeAllButton) {
        // The button gets the query once, on waking, with the row's genres included.
        seeAllButton->SetData(Query());
    }
}

void HorizontalScrollerController::Enable(bool shown) {
    scroller->transform->Parent()->sceneObject->SetActive(shown);
}

void HorizontalScrollerController::ReloadData() {
    scroller->Reload();
    // The position is set after the reload, on the new content. Taking it also resets it to 0, so
    // an ordinary load starts at the row's beginning.
    scroller->SetScrollPosition(std::exchange(tmpScrollPosition, 0.f));
}

bool HorizontalScrollerController::UpdateMultiplayerView() {
    // Changing the cells under a moving list would disturb the user's scrolling, so the update is
    // refused. A list without cells has nothing to disturb and may change. On acceptance the
    // position is noted for ReloadData: a row resting at 300 is put back at 300.
    if (scroller->IsScrolling() && scroller->CellCount() > 0) {
        return false;
    }
    tmpScrollPosition = scroller->ScrollPosition();
    return true;
}

float HorizontalScrollerController::GetCellViewSize(int dataIndex) {
    constexpr float UserWidth = 72;
    constexpr float GameWidth = 152;
    // A set size applies to all entries. Without one, a user takes 72, and a game or the "see all"
    // entry 152.
    return cellViewSize.value_or(gamesProvider[dataIndex].type() == typeid(UserData) ? UserWidth : GameWidth);
}

Ref<ListCell> HorizontalScrollerController::GetCellView(RecyclingList& list, int dataIndex, int) {
    const bool isSeeAll = gamesProvider[dataIndex].type() == typeid(SeeAllGameData);
    const auto cell = list.TakeCell(isSeeAll ? seeAllViewTemplate : cellViewTemplate);
    Bind(*cell, dataIndex);
    return cell;
}

void StudioGamesViewController::Describe(Fields<StudioGamesViewController>& fields) {
    fields.Base<GamesFriendsViewController>();
    fields.Required("root", &StudioGamesViewController::root);
    fields.Required("parent", &StudioGamesViewController::parent);
}

void StudioGamesViewController::ReloadData() {
    // Cells from an earlier load are kept for reuse. Hiding them first keeps the surplus out of
    // sight when the new list is shorter.
    for (const Ref<CellView>& view : views) {
        view->sceneObject->SetActive(false);
    }
    for (int i = 0; i < gamesProvider.Count(); ++i) {
        const bool isSeeAll = gamesProvider[i].type() == typeid(SeeAllGameData);
        // The "see all" entry comes last, so a game's index is also its index in views. With 3
        // views and 5 games, indexes 3 and 4 add views and index 5 takes seeAllView.
        if (isSeeAll && !seeAllView) {
            seeAllView = Instantiate(seeAllViewTemplate, parent.Get());
        } else if (!isSeeAll && i == std::ssize(views)) {
            views.push_back(Instantiate(cellViewTemplate, parent.Get()));
        }
        CellView& cell = isSeeAll ? *seeAllView : *views[i];
        cell.sceneObject->SetActive(true);
        // Moving each cell to the end in turn puts them in the order of the entries. Otherwise
        // views added by a later load would stand behind the existing "see all" cell.
        cell.transform->SetSiblingIndex(parent->ChildCount() - 1);
        Bind(cell, i);
    }
}

}  // namespace tavrik
