/*
 * Tells the recycling list of the game page which rows it has, how tall they are and what stands
 * in them. The Load methods store data as it arrives and reload the list if the current view shows
 * it; data for another view waits until that is chosen. Row indices are turned into kinds by
 * KindAt, and the counts, heights and cells all build on that. Heights are not known in advance:
 * LateUpdate measures the visible cells each frame and has the list laid out again when one
 * changed. Building a row near the end asks for more data.
 */
#include "ui/menu/game_page/game_screen_scroller_controller.h"

#include <algorithm>

#include "backend/accounts/authenticator.h"
#include "engine/templates/fields.h"
#include "engine/ui/text/text_label.h"
#include "ui/menu/cards/game_cells.h"
#include "ui/menu/cards/game_scroller_controller.h"
#include "ui/menu/game_page/comment_cells.h"
#include "ui/menu/game_page/game_screen_cells.h"

namespace tavrik {

namespace {

// The rows before these are fixed: header and main cell before the games, header and room creation
// before the rooms, and header, main cell and form before the comments. KindAt must agree with
// these numbers, as they are subtracted from a row's index to reach its record.
constexpr int FirstGameRow = 2;
constexpr int FirstRoom = 2;
constexpr int FirstComment = 3;
/// A list of comments that is no longer than this had no full page.
constexpr int MostCellsWithoutPaging = 16;
// Stands in for a row's height until LateUpdate has measured it.
constexpr float UnmeasuredHeight = 72;
constexpr float TitleFadeLength = 48;

template <class Record>
void AppendUnknown(std::vector<Record>& records, const std::vector<Record>& page) {
    // Pages fetched by offset can overlap when the backend's list shifts between two requests. A
    // record already held keeps its place and its content, and a repeat within one page is dropped
    // as well.
    for (const Record& record : page) {
        if (std::ranges::find(records, record.id, &Record::id) == records.end()) {
            records.push_back(record);
        }
    }
}

}  // namespace

TAVRIK_REGISTER(GameScreenScrollerController);

void GameScreenScrollerController::Describe(Fields<GameScreenScrollerController>& fields) {
    using Self = GameScreenScrollerController;
    fields.Required("scroller", &Self::scroller);
    fields.Required("scrollerDynamicLoading", &Self::scrollerDynamicLoading);
    fields.Required("barTitle", &Self::barTitle);
    fields.Required("headerCellTemplate", &Self::headerCellTemplate);
    fields.Required("mainCellTemplate", &Self::mainCellTemplate);
    fields.Required("gameCellTemplate", &Self::gameCellTemplate);
    fields.Required("createCommentCellTemplate", &Self::createCommentCellTemplate);
    fields.Required("commentCellTemplate", &Self::commentCellTemplate);
    fields.Required("createServerCellTemplate", &Self::createServerCellTemplate);
    fields.Required("joinServerCellTemplate", &Self::joinServerCellTemplate);
}

void GameScreenScrollerController::Init() {
    if (!std::exchange(IsInit, true)) {
        scroller->SetDataSource(this);
    }
}

bool GameScreenScrollerController::IsReady() const {
    // Both cells are null until the list has first asked for them.
    return HeaderCell && HeaderCell->IsReady() && MainCell && MainCell->IsReady();
}

void GameScreenScrollerController::SetCurrentView(GameScreenView view) {
    if (std::exchange(currentView, view) != view) {
        scroller->ReloadKeepingPosition();
    }
}

void GameScreenScrollerController::ReloadView(GameScreenView view) {
    if (view == currentView) {
        scroller->ReloadKeepingPosition();
    }
}

void GameScreenScrollerController::LoadGameData(const GameData& game) {
    myGameData = game;
    barTitle->SetPlainText(game.title);
    // Until now the list had no rows; this builds the header and main cell, which starts their
    // loads.
    scroller->Reload();
}

void GameScreenScrollerController::LoadMayLikeGamesData(const std::vector<GameData>& page) {
    if (myGameData && !page.empty()) {
        AppendUnknown(games, page);
        // The game itself can be among its own suggestions. It is taken out after each page, as a
        // later page may bring it again.
        std::erase_if(games, [this](const GameData& game) { return game.id == myGameData->id; });
        ReloadView(GameScreenView::YouMayLikeGames);
    }
}

void GameScreenScrollerController::LoadCommentsData(const std::vector<GameCommentData>& page) {
    if (!myGameData) {
        return;
    }
    // The first answer reloads the view even when it is empty, because the form then has to say
    // that there are no comments. A later empty page changes nothing on screen.
    if (const bool wasAnswered = std::exchange(hasCommentsAnswer, true); !page.empty() || !wasAnswered) {
        AppendUnknown(comments, page);
        ReloadView(GameScreenView::Comments);
    }
}

void GameScreenScrollerController::InsertComment(GameCommentData comment) {
    comments.insert(comments.begin(), std::move(comment));
    ReloadView(GameScreenView::Comments);
    // The list keeps its place, but its writer sees the new comment, below the form that it was written in.
    showsPostedComment = currentView == GameScreenView::Comments;
}

void GameScreenScrollerController::LoadServersData(std::vector<GameRoomData> openRooms) {
    // Each list of rooms replaces the last one, so closed rooms go away.
    rooms = std::move(openRooms);
    ReloadView(GameScreenView::Servers);
}

// The data goes before the reload: without a game the list has no rows, and no cell is built from
// a missing record. The two cells are reset but kept. The measured heights stay as first guesses
// for the next game, and LateUpdate corrects them.
void GameScreenScrollerController::ClearCellViews() {
    myGameData.reset();
    games.clear();
    comments.clear();
    hasCommentsAnswer = false;
    showsPostedComment = false;
    rooms.clear();
    currentView = GameScreenView::YouMayLikeGames;
    barTitle->SetPlainText("");
    if (HeaderCell) {
        HeaderCell->ResetCell();
    }
    if (MainCell) {
        MainCell->ResetCell();
    }
    scroller->Reload();
}

void GameScreenScrollerController::LateUpdate() {
    const float width = scroller->GetRect().Width();
    // The width decides how many cards fit in a row, and with it the number of game rows and their
    // height.
    if (std::exchange(listWidth, width) != width) {
        scroller->ReloadKeepingPosition();
    }
    bool hasChanged = false;
    for (const Ref<ListCell>& cell : scroller->VisibleCells()) {
        // A visible cell can still carry an index from before the data shrank. Without this test
        // such an index would reach past the end of the comments.
        if (float* height =
                cell->ListDataIndex() < GetNumberOfCells() ? MeasuredHeight(cell->ListDataIndex()) : nullptr) {
            const float wanted = cell->GetRect().PreferredSize().y;
            // The new height is stored at every pass, even when the difference is too small to
            // count. The tolerance keeps rounding from causing a new layout each frame.
            hasChanged |= std::abs(std::exchange(*height, wanted) - wanted) > 0.1f;
        }
    }
    if (hasChanged) {
        scroller->Resize();
    }
    // A posted comment has no measured height at first, so one scroll could stop at the wrong
    // place. Say it is laid out at 72 and then measured at 110: that frame counts as changed and
    // the flag stays. In the next frame nothing changes, the scroll is right and the flag falls.
    // Leaving the comments ends it too.
    if (showsPostedComment) {
        // Again once the comment's own height is known.
        scroller->BringIntoView(FirstComment);
        showsPostedComment = currentView == GameScreenView::Comments && !comments.empty() &&
                             (hasChanged || comments.front().cellSize <= 0);
    }
    // The bar's title fades in as the header scrolls away. With a header 200 high it is invisible
    // up to position 100, half visible at 124 and solid from 148.
    barTitle->color.a =
        Clamp((scroller->ScrollPosition() - fixedCellHeights[Kind::Header] / 2) / TitleFadeLength, 0, 1);
}

GameScreenScrollerController::Kind GameScreenScrollerController::KindAt(int dataIndex) const {
    if (dataIndex == 0) {
        return Kind::Header;
    }
    // Tested before row 1 is taken for the main cell, since the view of the rooms has its creation
    // row there.
    if (currentView == GameScreenView::Servers) {
        return dataIndex < FirstRoom ? Kind::CreateRoom : Kind::JoinRoom;
    }
    if (dataIndex == 1) {
        return Kind::Main;
    }
    if (currentView == GameScreenView::Comments) {
        return dataIndex < FirstComment ? Kind::WriteComment : Kind::Comment;
    }
    return Kind::Games;
}

// Must give at least 1, as GetNumberOfCells divides by it.
int GameScreenScrollerController::CardsPerRow() const {
    return GameCellView::CardsPerRow(scroller->GetRect().Width());
}

int GameScreenScrollerController::GetNumberOfCells() {
    // No rows without a game, which is what allows GetCellView to use myGameData untested.
    if (!myGameData) {
        return 0;
    }
    switch (currentView) {
        case GameScreenView::Comments:
            return FirstComment + static_cast<int>(comments.size());
        case GameScreenView::Servers:
            return FirstRoom + static_cast<int>(rooms.size());
        default:
            // Rounds up so that a last, partly filled row counts: 7 games at 3 per row give (7 +
            // 2) / 3 = 3 rows, and 5 cells with the two fixed ones.
            return FirstGameRow + (static_cast<int>(games.size()) + CardsPerRow() - 1) / CardsPerRow();
    }
}

// Each comment has its own height, while other measured rows share one per kind, so all rooms are
// equally tall. Game rows give null because their height is calculated. Use the pointer at once:
// adding or removing comments can invalidate it.
float* GameScreenScrollerController::MeasuredHeight(int dataIndex) {
    const Kind kind = KindAt(dataIndex);
    if (kind == Kind::Games) {
        return nullptr;
    }
    return kind == Kind::Comment ? &comments[dataIndex - FirstComment].cellSize : &fixedCellHeights[kind];
}

float GameScreenScrollerController::GetCellViewSize(int dataIndex) {
    if (const float* height = MeasuredHeight(dataIndex)) {
        return *height > 0 ? *height : UnmeasuredHeight;
    }
    return GameCellView::DesiredHeight(scroller->GetRect().Width(), CardsPerRow());
}

void GameScreenScrollerController::AskForMoreNearEnd(int dataIndex) {
    // The last two rows ask: of 10 cells, those at 8 and 9. Repeated calls do no harm, since
    // LoadMoreData ignores them during a load or after the last page.
    if (dataIndex >= GetNumberOfCells() - 2) {
        scrollerDynamicLoading->ScrollRectLimitReached();
    }
}

Ref<ListCell> GameScreenScrollerController::GetCellView(RecyclingList& list, int dataIndex, int) {
    const auto filled = [&](const auto& cellTemplate, std::any record) -> Ref<ListCell> {
        const auto cell = list.TakeCell(cellTemplate);
        cell->SetData(dataIndex, std::move(record));
        return cell;
    };
    switch (KindAt(dataIndex)) {
        case Kind::Header:
            // Kept in a member, as IsReady, ClearCellViews and the game page reach the cell
            // through it.
            HeaderCell = list.TakeCell(headerCellTemplate);
            HeaderCell->SetGameData(*myGameData);
            return HeaderCell;
        case Kind::Main:
            MainCell = list.TakeCell(mainCellTemplate);
            MainCell->SetGameData(*myGameData);
            return MainCell;
        case Kind::Games: {
            AskForMoreNearEnd(dataIndex);
            const auto row = list.TakeCell(gameCellTemplate);
            // The second argument is the row's first game: row 4 at 3 cards per row starts at (4 -
            // 2) * 3 = 6.
            row->SetData(games, (dataIndex - FirstGameRow) * CardsPerRow(), CardsPerRow());
            return row;
        }
        case Kind::WriteComment: {
            const auto cell = list.TakeCell(createCommentCellTemplate);
            // The form is cleared for another game but not at a mere reload, which would otherwise
            // wipe a comment that is being written.
            if (std::exchange(cell->GameId, myGameData->id) != myGameData->id) {
                cell->Clear();
            }
            cell->SetData(dataIndex, Authenticator::CurrentUser);
            // Waits for an answer, so that the page does not claim to have no comments while they
            // are still loading.
            cell->ShowNoComments(hasCommentsAnswer && comments.empty());
            return cell;
        }
        case Kind::Comment:
            // The count includes the three fixed rows: 13 comments make 16 cells and don't ask for
            // more, 14 make 17 and do.
            if (GetNumberOfCells() > MostCellsWithoutPaging) {
                AskForMoreNearEnd(dataIndex);
            }
            return filled(commentCellTemplate, comments[dataIndex - FirstComment]);
        case Kind::CreateRoom:
            return filled(createServerCellTemplate, *myGameData);
        case Kind::JoinRoom:
            return filled(joinServerCellTemplate, rooms[dataIndex - FirstRoom]);
    }
    return nullptr;
}

}  // namespace tavrik
