/*
 * Turns the user's published games and drafts into one flat list of cells for a recycling list.
 * Cell 0 is the header, cell 1 the published heading, then come rows of published cards, the
 * drafts heading and rows of drafts. No index is stored: each is worked out from the two
 * collections, the fold flags and the cards that fit the current width, so a change to any of
 * these must be followed by a reload of the scroller. The drafts stay unset until they are loaded,
 * which is different from being loaded and empty. Building the last published row asks for the
 * next page.
 */
#include "ui/menu/build_screen/draft_screen_scroller_controller.h"

#include <algorithm>

#include "backend/accounts/authenticator.h"
#include "core/diagnostics/logging.h"
#include "engine/io/io_error.h"
#include "engine/templates/fields.h"
#include "savegames/drafts/draft_utils.h"
#include "savegames/drafts/drafts_metadata_controller.h"
#include "ui/menu/build_screen/draft_screen_cells.h"
#include "ui/menu/cards/game_scroller_controller.h"

namespace tavrik {

TAVRIK_REGISTER(DraftScreenScrollerController);

void DraftScreenScrollerController::Describe(Fields<DraftScreenScrollerController>& fields) {
    using Self = DraftScreenScrollerController;
    fields.Required("scroller", &Self::scroller);
    fields.Required("scrollerDynamicLoading", &Self::scrollerDynamicLoading);
    fields.Required("headerCellTemplate", &Self::headerCellTemplate);
    fields.Required("publishedCellTemplate", &Self::publishedCellTemplate);
    fields.Required("draftsCellTemplate", &Self::draftsCellTemplate);
    fields.Required("gameCellTemplate", &Self::gameCellTemplate);
    fields.Add("headerHeight", &Self::headerHeight);
    fields.Add("headingHeight", &Self::headingHeight);
}

// A second call must not subscribe again. A resize needs a reload because the width sets the cards
// per row, and with that the number of rows and the index of the drafts heading.
void DraftScreenScrollerController::Init() {
    if (!std::exchange(IsInit, true)) {
        scroller->SetDataSource(this);
        scroller->GetRect().resized.Add(this, &DraftScreenScrollerController::ReloadScroller);
    }
}

// Without hasHeader the list reports no cells at all, so it stays blank until LoadHeaderData.
void DraftScreenScrollerController::Reload() {
    hasHeader = isPublishGamesCollapsed = isDraftsCollapsed = false;
    publishedGames.clear();
    drafts.reset();
    scroller->Reload();
}

void DraftScreenScrollerController::LoadHeaderData() {
    hasHeader = true;
    ReloadScroller();
}

// Pages can overlap, for instance when a game placed first by hand turns up again in a later page,
// so ids already held are skipped. A page that brings nothing new causes no redraw.
void DraftScreenScrollerController::LoadPublishedGamesData(const std::vector<GameData>& page) {
    const std::size_t countBefore = publishedGames.size();
    for (const GameData& game : page) {
        if (std::ranges::find(publishedGames, game.id, &GameData::id) == publishedGames.end()) {
            publishedGames.push_back(game);
        }
    }
    if (publishedGames.size() > countBefore) {
        ReloadScroller();
    }
}

void DraftScreenScrollerController::LoadLocalDraftsData() {
    auto& index = DraftsMetaDataController::Instance();
    // This drops the earlier entries, so calling again renews the section instead of doubling it.
    // From here on the drafts heading exists, even with no drafts under it.
    drafts.emplace();
    for (const std::string& id : index.GetLocalUnpublishedDraftIds()) {
        const DraftMetaData entry = *index.GetLocalDraftWithId(id);
        try {
            GameData draft;
            draft.id = id;
            draft.savegame = DraftUtils::DraftFilePath(id);
            // An entry that names no height map falls back to the one under the draft's own id.
            draft.heightmap = DraftUtils::HeightMapPath(entry.HeightMap.empty() ? id : entry.HeightMap);
            draft.coverPicture = entry.CoverPicture;
            drafts->push_back(std::move(draft));
        } catch (const IoError& damage) {
            // A damaged entry costs only its own draft. It stays in the index as it is, for a later version to mend.
            Logging::LogError("A draft's entry in the index is damaged, so it is not listed: " +
                              std::string(damage.what()));
        }
    }
    ReloadScroller();
}

// Folding removes the published rows, and with them the one whose building asks for more pages.
// The drafts are therefore loaded here, or they might never follow.
void DraftScreenScrollerController::CollapsePublishedGames() {
    isPublishGamesCollapsed = !isPublishGamesCollapsed;
    LoadLocalDraftsData();
}

void DraftScreenScrollerController::CollapseDrafts() {
    isDraftsCollapsed = !isDraftsCollapsed;
    ReloadScroller();
}

// Looks only among the published games; an unknown id changes nothing and redraws nothing.
void DraftScreenScrollerController::RenameGameInDataList(const std::string& gameId, const std::string& newTitle) {
    if (const auto game = std::ranges::find(publishedGames, gameId, &GameData::id); game != publishedGames.end()) {
        game->title = newTitle;
        ReloadScroller();
    }
}

void DraftScreenScrollerController::RemoveGameFromDataList(const std::string& gameId) {
    std::erase_if(publishedGames, [&](const GameData& game) { return game.id == gameId; });
    ReloadScroller();
}

// The cast gives null when there is no cell at that index or it is of another kind, and the
// progress is then dropped.
void DraftScreenScrollerController::HandleDraftDownload(bool isOn, int gamesToLoad, int loadedGames) {
    if (auto* heading =
            dynamic_cast<DraftScreenCollapseCellViewDrafts*>(scroller->CellAt(DraftsCollapseCellIndex()).Get())) {
        heading->HandleDraftDownload(isOn, gamesToLoad, loadedGames);
    }
}

// With 24 games held and 40 created this is false until the other 16 arrive. An unknown number of
// created games counts as 0, which makes it true at once.
bool DraftScreenScrollerController::IsDraftListReached() const {
    return isPublishGamesCollapsed || std::ssize(publishedGames) >= Authenticator::CurrentUser.gamesCreated.value_or(0);
}

int DraftScreenScrollerController::NumberOfGameCellsPerRow() const {
    return GameCellView::CardsPerRow(scroller->GetRect().Width());
}

// Rounds up, so a last row may be partly filled: 7 games at 3 per row give (7 + 2) / 3 = 3 rows,
// and no games give 0.
int DraftScreenScrollerController::RowsFor(const std::vector<GameData>& games) const {
    return (static_cast<int>(games.size()) + NumberOfGameCellsPerRow() - 1) / NumberOfGameCellsPerRow();
}

// With 7 published games at 3 per row this is 1 + 1 + 3 = 5, and 2 when they are folded. It holds
// the same value before the drafts are loaded, when no cell stands there yet.
int DraftScreenScrollerController::DraftsCollapseCellIndex() const {
    return PublishGamesCollapseCellIndex + 1 + (isPublishGamesCollapsed ? 0 : RowsFor(publishedGames));
}

int DraftScreenScrollerController::GetNumberOfCells() {
    if (!hasHeader) {
        return 0;
    }
    // The index of the drafts heading equals the number of cells before it. With that index at 5
    // and 4 drafts at 3 per row, the total is 5 + 1 + 2 = 8, or 5 while the drafts are unset.
    return DraftsCollapseCellIndex() + (drafts ? 1 + (isDraftsCollapsed ? 0 : RowsFor(*drafts)) : 0);
}

float DraftScreenScrollerController::GetCellViewSize(int dataIndex) {
    if (dataIndex == HeaderCellIndex) {
        return headerHeight;
    }
    if (dataIndex == PublishGamesCollapseCellIndex || dataIndex == DraftsCollapseCellIndex()) {
        return headingHeight;
    }
    return GameCellView::DesiredHeight(scroller->GetRect().Width(), NumberOfGameCellsPerRow());
}

Ref<ListCell> DraftScreenScrollerController::GetCellView(RecyclingList& list, int dataIndex, int) {
    const int draftsHeading = DraftsCollapseCellIndex();
    if (dataIndex == HeaderCellIndex) {
        return list.TakeCell(headerCellTemplate);
    }
    if (dataIndex == PublishGamesCollapseCellIndex || dataIndex == draftsHeading) {
        return GetHeading(list, dataIndex == draftsHeading);
    }
    const bool isDrafts = dataIndex > draftsHeading;
    // Rows count from 0 below their own heading. With the drafts heading at 5, cell 4 is published
    // row 4 - 1 - 1 = 2, which at 3 per row starts at game 6, and cell 6 is drafts row 0.
    const int rowIndex = dataIndex - 1 - (isDrafts ? draftsHeading : PublishGamesCollapseCellIndex);
    const auto row = list.TakeCell(gameCellTemplate);
    row->CardType = isDrafts ? GameCardType::Drafts : GameCardType::Publish;
    row->SetData(isDrafts ? *drafts : publishedGames, rowIndex * NumberOfGameCellsPerRow(), NumberOfGameCellsPerRow());
    // This is the last published row, so the user is about to run out of loaded games.
    if (dataIndex == draftsHeading - 1) {
        scrollerDynamicLoading->ScrollRectLimitReached();
    }
    return row;
}

Ref<ListCell> DraftScreenScrollerController::GetHeading(RecyclingList& list, bool isDrafts) {
    using Self = DraftScreenScrollerController;
    // The larger number wins: the account may count games whose pages are not loaded yet, and the
    // list may hold a game that the account does not count yet.
    const int published = std::max<int>(publishedGames.size(), Authenticator::CurrentUser.gamesCreated.value_or(0));
    GameCountData section;
    section.Title = isDrafts ? DraftScreenCollapseCellViewDrafts::title : "Published";
    // The drafts may be read here because their heading is only a cell once they are set.
    section.GameCount = std::to_string(isDrafts ? static_cast<int>(drafts->size()) : published);
    const auto cell =
        list.TakeCell(isDrafts ? Ref<DraftScreenCollapseCellView>(draftsCellTemplate) : publishedCellTemplate);
    cell->SetSection(section, {this, isDrafts ? &Self::CollapseDrafts : &Self::CollapsePublishedGames});
    cell->SetCollapseImageRotation(isDrafts ? isDraftsCollapsed : isPublishGamesCollapsed);
    return cell;
}

}  // namespace tavrik
