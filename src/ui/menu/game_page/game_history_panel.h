#pragma once

#include <vector>

#include "assets/model/asset_roles.h"
#include "backend/records/game_data.h"
#include "engine/ui/controls/recycling_list.h"
#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class CanvasGroup;
class CurrentGameInfo;
class GameBranchHistoryCellView;
class ListStates;
class ScrollerDynamicLoading;

/// The list of a branch history's later games.
class GameBranchHistoryScrollerController : public Component, public ListDataSource {
public:
    static void Describe(Fields<GameBranchHistoryScrollerController>& fields);

    std::vector<GameData> DataList;

    void LoadData(const std::vector<GameData>& games, bool clearData);
    void ClearCellViews();

    int GetNumberOfCells() override { return static_cast<int>(DataList.size()); }
    float GetCellViewSize(int) override { return cellHeight; }
    Ref<ListCell> GetCellView(RecyclingList& list, int dataIndex, int cellIndex) override;

private:
    Ref<RecyclingList> scroller;
    Ref<GameBranchHistoryCellView> cellViewTemplate;
    Ref<ScrollerDynamicLoading> scrollerDynamicLoading;
    float cellHeight = 0;
};

/// Shows the chain of copies that led to the game on the game page. Its layout is `GameHistoryPage`.
class GameHistoryPanel : public UIPanel, public IInit {
public:
    static void Describe(Fields<GameHistoryPanel>& fields);

    void Init() override;

private:
    Task<> ShowRoutine() override;
    Task<> HideRoutine() override;

    /// Gives whether it arrived.
    Task<bool> GetGameBranchHistory();
    void OnEndScrollList();
    Task<> LoadLaterPage();
    void ShowNextEntries();
    void ShowHidePanelBody(bool show);

    Ref<CanvasGroup> bodyCanvasGroup;
    Ref<ListStates> status;
    Ref<CurrentGameInfo> currentGameInfo;
    Ref<GameBranchHistoryScrollerController> gameBranchHistoryScrollerController;
    Ref<ScrollerDynamicLoading> scrollerDynamicLoading;
    int numberOfResultsPerPage = 20;

    GameData originalGame;
    std::vector<GameData> cachedHistoryResult;  ///< What follows the original, down to the page's own game.
    TaskHandle laterPage;
};

}  // namespace tavrik
