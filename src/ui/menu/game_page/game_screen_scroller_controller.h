#pragma once

#include <optional>
#include <vector>

#include "backend/records/list_data.h"
#include "engine/ui/controls/recycling_list.h"
#include "ui/menu/game_page/game_screen.h"

namespace tavrik {

class CanvasGroup;
class CreateCommentCellView;
class CreateServerCellView;
class GameCellView;
class GameScreenHeaderCellView;
class GameScreenMainCellView;
class JoinServerCellView;
class TextLabel;
class UserCommentCellView;

/// The game page's one list: the game, and below it more games, the comments or the open rooms.
class GameScreenScrollerController : public Component, public IInit, public ListDataSource {
public:
    static void Describe(Fields<GameScreenScrollerController>& fields);

    // The live ones, once the list has made them.
    Ref<GameScreenHeaderCellView> HeaderCell;
    Ref<GameScreenMainCellView> MainCell;

    void Init() override;
    /// The cover and the user's like have arrived.
    bool IsReady() const;
    GameScreenView CurrentView() const { return currentView; }
    void SetCurrentView(GameScreenView view);

    void LoadGameData(const GameData& game);
    /// These two append what they do not hold yet. An empty answer to the first page of comments says that there are
    /// none.
    void LoadMayLikeGamesData(const std::vector<GameData>& page);
    void LoadCommentsData(const std::vector<GameCommentData>& page);
    void InsertComment(GameCommentData comment);
    void LoadServersData(std::vector<GameRoomData> openRooms);
    void ClearCellViews();

    int GetNumberOfCells() override;
    float GetCellViewSize(int dataIndex) override;
    Ref<ListCell> GetCellView(RecyclingList& list, int dataIndex, int cellIndex) override;

private:
    enum class Kind { Header, Main, Games, WriteComment, Comment, CreateRoom, JoinRoom };

    void LateUpdate() override;

    Kind KindAt(int dataIndex) const;
    /// Where the height is kept of a cell that is as tall as its content; null for a row of games.
    float* MeasuredHeight(int dataIndex);
    int CardsPerRow() const;
    void ReloadView(GameScreenView view);
    void AskForMoreNearEnd(int dataIndex);

    Ref<RecyclingList> scroller;
    Ref<ScrollerDynamicLoading> scrollerDynamicLoading;
    Ref<TextLabel> barTitle;  ///< Fades in as the title scrolls away.
    Ref<GameScreenHeaderCellView> headerCellTemplate;
    Ref<GameScreenMainCellView> mainCellTemplate;
    Ref<GameCellView> gameCellTemplate;
    Ref<CreateCommentCellView> createCommentCellTemplate;
    Ref<UserCommentCellView> commentCellTemplate;
    Ref<CreateServerCellView> createServerCellTemplate;
    Ref<JoinServerCellView> joinServerCellTemplate;

    GameScreenView currentView = GameScreenView::YouMayLikeGames;
    std::optional<GameData> myGameData;
    std::vector<GameData> games;
    std::vector<GameCommentData> comments;
    bool hasCommentsAnswer = false;   ///< A failed first page is not an empty one.
    bool showsPostedComment = false;  ///< Until the list has scrolled to the user's new comment.
    std::vector<GameRoomData> rooms;
    std::map<Kind, float> fixedCellHeights;
    float listWidth = 0;
};

}  // namespace tavrik
