/*
 * Shows a game's branch history: the original on its own, and the later games in a scrolling list
 * that grows page by page. One query fetches the whole history into a cache when the panel opens,
 * and later pages are cut from that cache. Building the list's last cell raises the limit event,
 * which leads the panel to append the next page. The length of the controller's DataList doubles
 * as the position in the cache, so the two have to be emptied together.
 */
#include "ui/menu/game_page/game_history_panel.h"

#include "backend/graphql/queries.h"
#include "core/diagnostics/logging.h"
#include "engine/templates/fields.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/list_states.h"
#include "ui/framework/panels/transitions.h"
#include "ui/menu/cards/game_cells.h"
#include "ui/menu/cards/game_scroller_controller.h"
#include "ui/menu/game_page/game_screen.h"
#include "ui/menu/shell/main_menu_ui.h"

namespace tavrik {

namespace {

// A pure wait under the loading indicator; the entries it delays are already in the cache.
constexpr double LaterPageSeconds = 0.5;

}  // namespace

TAVRIK_REGISTER(GameBranchHistoryScrollerController);
TAVRIK_REGISTER(GameHistoryPanel);

void GameBranchHistoryScrollerController::Describe(Fields<GameBranchHistoryScrollerController>& fields) {
    using Self = GameBranchHistoryScrollerController;
    fields.Required("scroller", &Self::scroller);
    fields.Required("cellViewTemplate", &Self::cellViewTemplate);
    fields.Required("scrollerDynamicLoading", &Self::scrollerDynamicLoading);
    fields.Add("cellHeight", &Self::cellHeight);
}

void GameBranchHistoryScrollerController::LoadData(const std::vector<GameData>& games, bool clearData) {
    if (clearData) {
        ClearCellViews();
    }
    DataList.insert(DataList.end(), games.begin(), games.end());
    // Must follow every insertion: cells are given pointers into DataList, and growing the vector
    // can move its elements.
    scroller->ReloadKeepingPosition();
}

void GameBranchHistoryScrollerController::ClearCellViews() {
    DataList.clear();
    scroller->Reload();
}

Ref<ListCell> GameBranchHistoryScrollerController::GetCellView(RecyclingList& list, int dataIndex, int) {
    const auto cell = list.TakeCell(cellViewTemplate);
    cell->SetData(dataIndex, &DataList[dataIndex], {});
    // Building the last cell means that the end of the list is near or in view, so this is where
    // more entries are asked for.
    if (dataIndex == GetNumberOfCells() - 1) {
        scrollerDynamicLoading->ScrollRectLimitReached();
    }
    return cell;
}

void GameHistoryPanel::Describe(Fields<GameHistoryPanel>& fields) {
    fields.Base<UIPanel>();
    fields.Required("bodyCanvasGroup", &GameHistoryPanel::bodyCanvasGroup);
    fields.Required("status", &GameHistoryPanel::status);
    fields.Required("currentGameInfo", &GameHistoryPanel::currentGameInfo);
    fields.Required("gameBranchHistoryScrollerController", &GameHistoryPanel::gameBranchHistoryScrollerController);
    fields.Required("scrollerDynamicLoading", &GameHistoryPanel::scrollerDynamicLoading);
    fields.Add("numberOfResultsPerPage", &GameHistoryPanel::numberOfResultsPerPage);
}

void GameHistoryPanel::Init() {
    // Subscribes once however often Init is called; a second handler would run for the same event.
    if (!std::exchange(IsInit, true)) {
        scrollerDynamicLoading->ScrollRectLimitReached.Add(this, &GameHistoryPanel::OnEndScrollList);
    }
}

Task<> GameHistoryPanel::ShowRoutine() {
    TransitionScreen(Transitions::InCenter);
    state = PanelStates::Active;
    // The body stays hidden until the first page is in place, and remains so when the query fails,
    // leaving just the status.
    ShowHidePanelBody(false);
    status->Show(ListState::Loading);
    if (!co_await GetGameBranchHistory()) {
        status->Show(ListState::Failed);
        co_return;
    }
    currentGameInfo->SetUIElements(&originalGame);
    ShowNextEntries();
    status->Show(ListState::Filled);
    ShowHidePanelBody(true);
}

Task<> GameHistoryPanel::HideRoutine() {
    // Stopped before the cache is emptied: a page still waiting would otherwise resume with
    // DataList's old length as an offset into an empty cache.
    laterPage.Stop();
    cachedHistoryResult.clear();
    ShowHidePanelBody(false);
    // Leaves DataList empty for the next opening, whose first page then starts at offset zero.
    gameBranchHistoryScrollerController->ClearCellViews();
    TransitionScreen(Transitions::OutCenter);
    co_await TransitionEnd();
    co_await UIPanel::HideRoutine();
}

Task<bool> GameHistoryPanel::GetGameBranchHistory() {
    // A copy, because the page's game may change while the query runs, and this one is appended to
    // the result afterwards.
    const std::optional<GameData> game = MainMenuUI::GameScreen()->MyGameData;
    if (!game) {
        co_return false;
    }
    const GraphAnswer answer = co_await Queries::Instance()->PostQuery("getGameHistory", {{"id", game->id}});
    const GraphAnswer history = answer.At("data.getGame.branchHistory");
    if (history.IsEmpty()) {
        Logging::LogError("getGameHistory query failed: " + answer.Errors());
        co_return false;
    }
    cachedHistoryResult = history.Get<std::vector<GameData>>();
    // Splits the original off and closes the chain with the page's own game. For an answer of A, B
    // on the page of game C, originalGame becomes A and the cache B, C. Both front and erase need
    // at least one entry.
    originalGame = cachedHistoryResult.front();
    cachedHistoryResult.erase(cachedHistoryResult.begin());
    cachedHistoryResult.push_back(*game);
    co_return true;
}

void GameHistoryPanel::OnEndScrollList() {
    // One page at a time: requests that arrive during a load are dropped, including those from the
    // reload that the load itself causes. Once DataList is as long as the cache, nothing more is
    // started.
    if (!laterPage.IsRunning() && gameBranchHistoryScrollerController->DataList.size() < cachedHistoryResult.size()) {
        laterPage = LoadLaterPage();
    }
}

Task<> GameHistoryPanel::LoadLaterPage() {
    scrollerDynamicLoading->StartLoadingProcess(false);
    co_await RealSeconds(LaterPageSeconds);
    ShowNextEntries();
    scrollerDynamicLoading->EndLoadingProcess();
}

void GameHistoryPanel::ShowNextEntries() {
    // The next page starts where the list ends and is cut to what remains: with 45 entries and 20
    // per page, the calls add 20, 20 and 5. The first call also clears the list, which takes it
    // back to the top.
    const auto shown = std::ssize(gameBranchHistoryScrollerController->DataList);
    const auto first = cachedHistoryResult.begin() + shown;
    const auto count = std::min<std::ptrdiff_t>(numberOfResultsPerPage, cachedHistoryResult.end() - first);
    gameBranchHistoryScrollerController->LoadData({first, first + count}, shown == 0);
}

void GameHistoryPanel::ShowHidePanelBody(bool show) {
    // Transparency alone would leave the body reacting to the pointer, so input is switched along
    // with it.
    bodyCanvasGroup->alpha = show ? 1 : 0;
    bodyCanvasGroup->interactable = show;
    bodyCanvasGroup->blocksPointer = show;
}

}  // namespace tavrik
