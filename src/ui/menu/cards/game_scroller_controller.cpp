/*
 * Turns a flat vector of games into rows of cards for a recycling list, and reports when the last
 * full row is built. The load methods fill the vector and reload the list, which then calls back
 * for the row count, the row height and each cell. Rows are derived from the list's current width,
 * so nothing about them is stored. The pager is a separate component on the same object: it raises
 * the event, while its owner brackets a request with StartLoadingProcess and EndLoadingProcess.
 */
#include "ui/menu/cards/game_scroller_controller.h"

#include "core/config/edition.h"
#include "engine/io/format.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(ScrollerDynamicLoading);
TAVRIK_REGISTER(GameScrollerController);

void ScrollerDynamicLoading::Describe(Fields<ScrollerDynamicLoading>& fields) {
    fields.Add("loadingIndicator", &ScrollerDynamicLoading::loadingIndicator);
    fields.Add("screenOverlay", &ScrollerDynamicLoading::screenOverlay);
}

// The pending hide is stopped first, even during a load, so that the end of an earlier load cannot
// uncover the list in the middle of this one.
void ScrollerDynamicLoading::StartLoadingProcess(bool isNewSearch) {
    endLoadingRoutine.Stop();
    if (!std::exchange(IsLoading, true)) {
        ShowIndicator(!isNewSearch);
        ShowOverlay(isNewSearch);
    }
}

void ScrollerDynamicLoading::EndLoadingProcess() {
    IsLoading = false;
    ShowIndicator(false);
    endLoadingRoutine.Stop();
    endLoadingRoutine = HideOverlaySoon();
}

Task<> ScrollerDynamicLoading::HideOverlaySoon() {
    constexpr float MinimumLoadingDelay = 0.5f;
    co_await Seconds(MinimumLoadingDelay);
    ShowOverlay(false);
}

// Clears the flag as well as the visuals: left set, it would make the next StartLoadingProcess
// show nothing.
void ScrollerDynamicLoading::OnDisable() {
    IsLoading = false;
    ShowIndicator(false);
    ShowOverlay(false);
}

void ScrollerDynamicLoading::ShowIndicator(bool shown) {
    if (loadingIndicator) {
        loadingIndicator->SetActive(shown);
    }
}

void ScrollerDynamicLoading::ShowOverlay(bool shown) {
    if (screenOverlay) {
        screenOverlay->SetActive(shown);
    }
}

void GameScrollerController::Describe(Fields<GameScrollerController>& fields) {
    fields.Required("scroller", &GameScrollerController::scroller);
    fields.Required("cellViewTemplate", &GameScrollerController::cellViewTemplate);
    fields.Add("requiredSize", &GameScrollerController::requiredSize);
    fields.Add("queryEnum", &GameScrollerController::queryEnum);
    fields.Add("queryLimit", &GameScrollerController::queryLimit);
    fields.Add("dynamicLoading", &GameScrollerController::dynamicLoading);
    fields.Add("CardType", &GameScrollerController::CardType);
}

void GameScrollerController::Init() {
    // LoadGamesData calls this too, so data may arrive before the usual Init. The flag keeps the
    // resize handler from being added twice.
    if (!std::exchange(IsInit, true)) {
        scroller->SetDataSource(this);
        scroller->GetRect().resized.Add(scroller, &RecyclingList::ReloadKeepingPosition);
    }
}

int GameScrollerController::NumberOfCellsPerRow() const {
    return GameCellView::CardsPerRow(scroller->GetRect().Width());
}

float GameScrollerController::DefaultCellSize() const {
    return requiredSize && TavrikProduct::IsStudio()
               ? *requiredSize
               : GameCellView::DesiredHeight(scroller->GetRect().Width(), NumberOfCellsPerRow());
}

// Rounds up, so a partly filled row counts: 25 cards at 4 per row give (25 + 3) / 4 = 7 rows, and
// no cards give 0.
int GameScrollerController::GetNumberOfCells() {
    const int perRow = NumberOfCellsPerRow();
    return (static_cast<int>(dataList.size()) + perRow - 1) / perRow;
}

Ref<ListCell> GameScrollerController::GetCellView(RecyclingList& list, int dataIndex, int) {
    const int perRow = NumberOfCellsPerRow();
    const int first = dataIndex * perRow;
    const auto cell = list.TakeCell(cellViewTemplate);
    cell->sceneObject->name = Format("Cell {0} to {1}", first, first + perRow - 1);
    cell->CardType = CardType;
    cell->SetData(dataList, first, perRow);

    // Only a full last row may have more after it.
    const bool isLastRow = first + perRow == std::ssize(dataList);
    const int numberOfCellPerPage = CeilToInt(list.ViewportLength() / DefaultCellSize());
    const auto pager = GetComponent<ScrollerDynamicLoading>();
    // The event is raised during the building of a cell, and again each time this row is built,
    // whatever IsLoading says.
    if (isLastRow && first >= numberOfCellPerPage && dynamicLoading && pager) {
        pager->ScrollRectLimitReached();
    }
    return cell;
}

void GameScrollerController::ClearCellViews() {
    dataList.clear();
    scroller->Reload();
}

void GameScrollerController::LoadGamesData(const std::optional<std::vector<GameData>>& values, bool clearData) {
    Init();
    if (clearData || !dynamicLoading) {
        ClearCellViews();
    }
    // A failed or empty result adds nothing, but the list has by then been cleared if that was
    // asked for.
    if (values && !values->empty()) {
        dataList.insert(dataList.end(), values->begin(), values->end());
        scroller->ReloadKeepingPosition();
    }
}

void GameScrollerController::LoadTemplatesData(const std::optional<std::vector<GameTemplateData>>& values,
                                               bool clearData) {
    // Unlike in LoadGamesData, a failed request leaves the list as it was, even with clearData.
    if (!values) {
        return;
    }
    std::vector<GameData> games;
    for (const GameTemplateData& gameTemplate : *values) {
        // Only these five fields are filled; the rest of the record keeps its defaults.
        GameData& game = games.emplace_back();
        game.id = gameTemplate.id;
        game.title = gameTemplate.title;
        game.savegame = gameTemplate.savegame;
        game.heightmap = gameTemplate.heightmap;
        game.coverPicture = gameTemplate.cover;
    }
    LoadGamesData(games, clearData);
}

}  // namespace tavrik
