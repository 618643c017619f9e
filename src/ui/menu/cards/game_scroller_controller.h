#pragma once

#include "assets/model/asset_roles.h"
#include "ui/menu/cards/game_cell_view.h"

namespace tavrik {

/// Tells a list's owner when its end is reached, and shows that a page is on its way.
class ScrollerDynamicLoading : public Component {
public:
    static void Describe(Fields<ScrollerDynamicLoading>& fields);

    Event<> ScrollRectLimitReached;
    bool IsLoading = false;

    /// A new search covers the list; a further page shows the indicator.
    void StartLoadingProcess(bool isNewSearch);
    /// The cover stays a moment longer, so that it does not flicker.
    void EndLoadingProcess();
    Ref<SceneObject> SearchOverlay() const { return screenOverlay; }

private:
    void OnDisable() override;
    Task<> HideOverlaySoon();
    void ShowIndicator(bool shown);
    void ShowOverlay(bool shown);

    Ref<SceneObject> loadingIndicator;
    Ref<SceneObject> screenOverlay;
    TaskHandle endLoadingRoutine;
};

/// Fills a vertical list with rows of cards, as many to a row as fit. Its layout, with the pager, is `GameGrid`.
class GameScrollerController : public Component, public IInit, public ListDataSource {
public:
    static void Describe(Fields<GameScrollerController>& fields);

    Ref<RecyclingList> scroller;
    QueryEnum queryEnum = QueryEnum::None;  ///< This and the page size are for the owner.
    int queryLimit = 24;
    bool dynamicLoading = true;  ///< Pages are appended, instead of replacing the list.
    GameCardType CardType = GameCardType::GameCard;

    void Init() override;
    const std::vector<GameData>& DataList() const { return dataList; }
    float DefaultCellSize() const;
    void ClearCellViews();
    /// These take what the query handler gives: nothing stands for a request that failed.
    void LoadGamesData(const std::optional<std::vector<GameData>>& values, bool clearData);
    void LoadTemplatesData(const std::optional<std::vector<GameTemplateData>>& values, bool clearData);

    int GetNumberOfCells() override;
    float GetCellViewSize(int) override { return DefaultCellSize(); }
    Ref<ListCell> GetCellView(RecyclingList& list, int dataIndex, int cellIndex) override;

private:
    int NumberOfCellsPerRow() const;

    Ref<GameCellView> cellViewTemplate;
    std::optional<float> requiredSize;  ///< A row's height on the desktop, in place of what its cards need.
    std::vector<GameData> dataList;
};

}  // namespace tavrik
