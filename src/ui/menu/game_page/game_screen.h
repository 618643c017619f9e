#pragma once

#include <optional>

#include "assets/model/asset_roles.h"
#include "backend/records/game_data.h"
#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class GameScreenScrollerController;
class ScrollerDynamicLoading;
struct HostOptions;

/// What the game page lists below the game.
enum class GameScreenView { YouMayLikeGames, Comments, Servers };

/// The page of one published game. Its layout is `GamePage`.
class GameScreen : public UIPanel, public IInit {
public:
    static constexpr int LimitComments = 18;
    static constexpr int LimitMayLikeGames = 16;

    static void Describe(Fields<GameScreen>& fields);

    std::optional<GameData> MyGameData;  ///< None while it loads, and when the game does not exist.
    /// Set it after ShowGameScreen: once the page has loaded, it offers to share this game.
    std::optional<GameData> PendingSharePublishedGame;

    void Init() override;
    /// The record needs only its id. Back leads to the previous panel.
    void ShowGameScreen(const GameData& game, UIPanel* previous);
    void ClearEvents();
    /// Leaving the game leads back here.
    void Play(const HostOptions& hostOptions);

    void SwitchView(GameScreenView view);
    void GoBackFromServerView();
    void RefreshServerList();
    void LoadMoreData();
    /// Puts the user's new comment on top, without asking the backend again.
    void SimulatePostedCommend(const std::string& text);
    void OpenSharePublishedGamePopup(Handler<> onComplete);
    void OpenAppReviewPopup();

    bool ConsumesEscapeKey() const override { return true; }
    void ConsumeEscapeKey() override;

private:
    Task<> ShowRoutine() override;
    Task<> HideRoutine() override;
    Task<> BackRoutine() override;

    void ClearPage();
    Task<> GetDataRoutine();
    Task<> GetGameData();
    Task<> LoadFirstPages();
    Task<> GetMayLikeGamesData(bool isNewSearch);
    Task<> GetCommentsData(bool isNewSearch);
    void ShowGameDoesNotExist();

    Ref<GameScreenScrollerController> scrollerController;
    Ref<ScrollerDynamicLoading> scrollerDynamicLoading;
    Ref<SceneObject> loadingPanel;
    Ref<SceneObject> gameDoesNotExistPanel;

    std::string gameId;
    TaskHandle getDataRoutine;
    TaskHandle pageRoutine;
    bool isMayLikeGamesLoadingComplete = false;  ///< There is no further page.
    bool isCommentsLoadingComplete = false;
    int featuredOffset = 0;
    int commentsOffset = 0;
};

}  // namespace tavrik
