#pragma once

#include "assets/model/asset_roles.h"
#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class CanvasGroup;
class GamesFriendsViewController;
class ListStates;
class ScrollView;
class StudioSuperFeaturedGames;
class SuperFeaturedGames;

/// The menu's first tab: the featured games over the feed's rows. IsInit is set once those have loaded.
class PlayScreen : public UIPanel, public IInit {
public:
    static constexpr int LoadingTimeoutLoggingSeconds = 30;

    static void Describe(Fields<PlayScreen>& fields);

    bool ReloadDataOnNextShow = false;

    void Init() override;

private:
    Task<> ShowRoutine() override;
    Task<> ReloadRoutine() override;
    Task<> StartUp();
    Task<> LogExcessiveLoadingTime();
    Task<> LoadRows();

    Ref<ScrollView> scrollRect;
    Ref<CanvasGroup> categoriesCanvasGroup;
    Ref<ListStates> status;
    Ref<SuperFeaturedGames> superFeaturedGame;
    Ref<StudioSuperFeaturedGames> studioSuperFeaturedGame;

    std::vector<Ref<GamesFriendsViewController>> gamesFriendsViewControllers;
    TaskHandle startUp;
    Task<> rowsLoad;
};

}  // namespace tavrik
