#pragma once

#include <string>

#include "multiplayer/connection/host_options.h"
#include "ui/framework/cells/cell_view.h"

namespace tavrik {

class Button;
class GameBranchingButton;
class GameLikeButton;
class GameScreenNavigationButtonGroup;
class GameSuperLikeButton;
class Image;
class MoreInfoButton;
class ShareLinkButton;
class TextLabel;
class UserCellView;
struct GameData;
struct SuperLikesOnGameChanged;

/// The top of the game page: the cover, the title and the play button.
class GameScreenHeaderCellView : public CellView {
public:
    static void Describe(Fields<GameScreenHeaderCellView>& fields);

    void SetGameData(const GameData& game);
    void ResetCell();
    void PlayGame();
    void SetHostType(int type) { hostType = static_cast<HostOptions::HostTypes>(type); }
    /// The cover has arrived, or never will.
    bool IsReady() const { return !gameId.empty() && coverLoad.IsDone(); }

private:
    Task<> LoadCover(std::string name);

    HostOptions::HostTypes hostType = HostOptions::HostTypes::RandomServer;
    Ref<Image> gameCoverPicture;
    Ref<SceneObject> coverPlaceholder;
    Ref<TextLabel> gameTitle;
    Ref<TextLabel> likes;
    Ref<TextLabel> plays;
    Ref<TextLabel> playsWord;
    Ref<SceneObject> multiplayerMark;
    std::string gameId;
    TaskHandle coverLoad;
};

/// The game's creator and description, and all that can be done with it besides playing.
class GameScreenMainCellView : public CellView {
public:
    static void Describe(Fields<GameScreenMainCellView>& fields);

    /// Does nothing for the game that it shows.
    void SetGameData(const GameData& game);
    void ResetCell();
    bool IsReady() const;

    void OpenServerList();
    void ShowBranchHistory();
    void OnClickReportGameButton();
    void ReportGame();

private:
    void OnWake() override;
    void OnSuperLikesChanged(const SuperLikesOnGameChanged& message);

    Ref<TextLabel> username;
    Ref<UserCellView> userCellView;
    Ref<TextLabel> gameDescription;
    Ref<SceneObject> reportGameButton;  ///< Not offered on the user's own games.
    Ref<GameBranchingButton> gameBranchButton;
    Ref<GameLikeButton> gameLikeButton;
    Ref<GameSuperLikeButton> gameSuperLikeButton;
    Ref<MoreInfoButton> moreInfoButton;
    Ref<GameScreenNavigationButtonGroup> subMenuNavigation;
    Ref<ShareLinkButton> shareButton;
    Ref<Button> showGameBranchHistoryButton;
    Ref<SceneObject> serverBrowserButton;
    Ref<SceneObject> originalCreator;
    Ref<TextLabel> orgCreatorUsrName;
    std::string gameId;
    std::string gameTitle;
    std::string gameSlug;
};

}  // namespace tavrik
