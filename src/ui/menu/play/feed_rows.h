#pragma once

#include "ui/menu/cards/game_row_cell_view.h"
#include "ui/menu/play/games_provider.h"
#include "ui/menu/play/sort_by.h"

namespace tavrik {

class TextLabel;

class SeeAllButton;

enum class GameListingCategory {
    None,
    Featured,
    MostSuperLikedThisCycle,
    Multiplayer,
    Trending,
    Favorites,
    RecentlyPlayed,
    Popular,
    Newest
};

/// One row of the play screen's feed: what it asks the backend for. A subclass shows the answer.
class GamesFriendsViewController : public Component {
public:
    enum class LoadResult { Filled, Empty, Failed };

    static void Describe(Fields<GamesFriendsViewController>& fields);

    /// The row is hidden meanwhile, and stays so without entries.
    Task<LoadResult> Load();
    /// For the row of open rooms, with one record to a game.
    void OnFetchedGames(const std::vector<GameData>& games);

protected:
    virtual void Enable(bool shown) = 0;
    /// Shows the provider's entries.
    virtual void ReloadData() = 0;
    /// Whether the row of open rooms may change now.
    virtual bool UpdateMultiplayerView() { return true; }
    /// How many of the games that came are kept; 0 for all.
    virtual int EntryLimit() const { return 0; }

    /// Binds the cell to that entry.
    void Bind(CellView& cell, int index) const;
    SearchQueryParameters Query() const;

    GamesProvider gamesProvider;
    int queryLimit = 12;
    GameListingCategory ListingCategory = GameListingCategory::None;
    Ref<CellView> cellViewTemplate;
    Ref<CellView> seeAllViewTemplate;

private:
    template <class Item>
    LoadResult LoadData(const std::optional<std::vector<Item>>& values);

    QueryEnum queryEnum = QueryEnum::None;
    int offset = 0;
    bool isFeatured = false;
    bool isMultiplayer = false;
    bool isSingleplayer = false;
    bool isLikedByUser = false;
    bool isPlayedByUser = false;
    std::string title;
    std::vector<std::string> genreIds;  ///< Only for the search that "see all" opens.
    GameCardType CardType = GameCardType::GameCard;
    SortBy sortByEnum = SortBy::FeaturedPosition;
};

/// The phone's row, which scrolls sideways. Its layout is `FeedRow`.
class HorizontalScrollerController : public GamesFriendsViewController, public ListDataSource {
public:
    static void Describe(Fields<HorizontalScrollerController>& fields);

    int GetNumberOfCells() override { return gamesProvider.Count(); }
    float GetCellViewSize(int dataIndex) override;
    Ref<ListCell> GetCellView(RecyclingList& list, int dataIndex, int cellIndex) override;

private:
    void OnWake() override;
    void Enable(bool shown) override;
    void ReloadData() override;
    bool UpdateMultiplayerView() override;

    Ref<RecyclingList> scroller;  ///< Its parent is what is shown and hidden.
    Ref<SeeAllButton> seeAllButton;
    bool preloadCells = false;
    std::optional<float> cellViewSize;  ///< Without one, it goes by the kind of entry.
    float tmpScrollPosition = 0;
    /// In a row of the week's most super-liked games: the time until the week's count starts again.
    Ref<SceneObject> CategoryResetTimerContainer;
    Ref<TextLabel> CategoryResetTimerText;
    void OnEnable() override;
    Task<> ShowResetTimer();
};

/// The desktop's row, which lays all its cells out.
class StudioGamesViewController : public GamesFriendsViewController {
public:
    static void Describe(Fields<StudioGamesViewController>& fields);

private:
    void Enable(bool shown) override { root->SetActive(shown); }
    void ReloadData() override;
    int EntryLimit() const override { return queryLimit; }

    Ref<SceneObject> root;
    Ref<Transform> parent;
    std::vector<Ref<CellView>> views;
    Ref<CellView> seeAllView;
};

}  // namespace tavrik
