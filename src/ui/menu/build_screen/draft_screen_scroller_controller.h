#pragma once

#include <optional>
#include <vector>

#include "assets/model/asset_roles.h"
#include "backend/records/game_data.h"
#include "engine/ui/controls/recycling_list.h"

namespace tavrik {

class DraftScreenCollapseCellView;
class DraftScreenCollapseCellViewDrafts;
class DraftScreenHeaderCellView;
class GameCellView;
class ScrollerDynamicLoading;

/// The list of the user's games: a header, the published games and the drafts, each of those under a heading that
/// folds it. Every change shows at once, and keeps the scroll position.
class DraftScreenScrollerController : public Component, public IInit, public ListDataSource {
public:
    static void Describe(Fields<DraftScreenScrollerController>& fields);

    void Init() override;
    /// Empties the list, and unfolds both sections.
    void Reload();
    void ReloadScroller() { scroller->ReloadKeepingPosition(); }

    /// The header and the heading of the published games.
    void LoadHeaderData();
    /// Appends the games that it does not hold yet.
    void LoadPublishedGamesData(const std::vector<GameData>& page);
    /// Adds or renews the drafts section, from the index.
    void LoadLocalDraftsData();
    void CollapsePublishedGames();
    void CollapseDrafts();

    void RenameGameInDataList(const std::string& gameId, const std::string& newTitle);
    void RemoveGameFromDataList(const std::string& gameId);
    void HandleDraftDownload(bool isOn, int gamesToLoad, int loadedGames);

    /// Nothing more will come between the published games and the drafts.
    bool IsDraftListReached() const;
    bool IsDraftListLoaded() const { return drafts.has_value(); }

    int GetNumberOfCells() override;
    float GetCellViewSize(int dataIndex) override;
    Ref<ListCell> GetCellView(RecyclingList& list, int dataIndex, int cellIndex) override;

private:
    static constexpr int HeaderCellIndex = 0;
    static constexpr int PublishGamesCollapseCellIndex = 1;

    int NumberOfGameCellsPerRow() const;
    int RowsFor(const std::vector<GameData>& games) const;
    int DraftsCollapseCellIndex() const;
    Ref<ListCell> GetHeading(RecyclingList& list, bool isDrafts);

    Ref<RecyclingList> scroller;
    Ref<ScrollerDynamicLoading> scrollerDynamicLoading;
    Ref<DraftScreenHeaderCellView> headerCellTemplate;
    Ref<DraftScreenCollapseCellView> publishedCellTemplate;
    Ref<DraftScreenCollapseCellViewDrafts> draftsCellTemplate;
    Ref<GameCellView> gameCellTemplate;
    float headerHeight = 0;
    float headingHeight = 0;

    bool hasHeader = false;
    std::vector<GameData> publishedGames;
    std::optional<std::vector<GameData>> drafts;
    bool isPublishGamesCollapsed = false;
    bool isDraftsCollapsed = false;
};

}  // namespace tavrik
