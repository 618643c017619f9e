/*
 * Brings up the play screen and keeps its rows loaded. Showing the screen calls Init, which starts
 * StartUp once; that prepares the featured games, then runs LoadRows and sets IsInit. LoadRows
 * hides the categories, loads the rows one after another and sums up their results in one status.
 * A reload runs LoadRows again, after waiting for a load in progress, so that two do not work on
 * the same rows and status.
 */
#include "ui/menu/play/play_screen.h"

#include <algorithm>
#include <optional>

#include "core/diagnostics/logging.h"
#include "engagement/analytics/tavrik_analytics.h"
#include "engine/io/format.h"
#include "engine/templates/fields.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/list_states.h"
#include "ui/framework/loading/full_screen_loading.h"
#include "ui/framework/panels/transitions.h"
#include "ui/menu/play/feed_rows.h"
#include "ui/menu/play/studio_super_featured_games.h"
#include "ui/menu/play/super_featured_games.h"
#include "ui/menu/shell/main_menu_ui.h"

namespace tavrik {

TAVRIK_REGISTER(PlayScreen);

namespace {

/// A row's load; nothing, with what broke it logged, when it threw. It stands apart from the loop over the rows, as the
/// WebAssembly compiler writes an invalid rethrow for a co_await in a try in that loop.
Task<std::optional<GamesFriendsViewController::LoadResult>> LoadRow(Ref<GamesFriendsViewController> row) {
    try {
        // The await has to stay inside the try, or a failure in the row's load would pass the
        // handler by and end the loading of the remaining rows.
        co_return co_await row->Load();
    } catch (const std::exception& error) {
        Logging::LogError(error.what());
    }
    co_return std::nullopt;
}

}  // namespace

void PlayScreen::Describe(Fields<PlayScreen>& fields) {
    fields.Base<UIPanel>();
    fields.Required("scrollRect", &PlayScreen::scrollRect);
    fields.Required("categoriesCanvasGroup", &PlayScreen::categoriesCanvasGroup);
    fields.Required("status", &PlayScreen::status);
    fields.Add("superFeaturedGame", &PlayScreen::superFeaturedGame);
    fields.Add("studioSuperFeaturedGame", &PlayScreen::studioSuperFeaturedGame);
}

void PlayScreen::Init() {
    // A call during the first load or after it does nothing, so Init can be called on every show.
    if (!IsInit && !startUp.IsRunning()) {
        startUp = StartUp();
    }
}

Task<> PlayScreen::StartUp() {
    gamesFriendsViewControllers = GetComponentsInChildren<GamesFriendsViewController>();
    // Runs beside the loading and is stopped once the rows are in. Left running, it would report a
    // long wait that did not happen.
    const auto timeOutLogger = StartRoutine(LogExcessiveLoadingTime());
    status->Show(ListState::Loading);
    // The studio view is taken when it is set; otherwise superFeaturedGame has to be there.
    co_await (studioSuperFeaturedGame ? studioSuperFeaturedGame->Init() : superFeaturedGame->Init());
    co_await LoadRows();
    timeOutLogger.Stop();
    IsInit = true;
}

Task<> PlayScreen::LogExcessiveLoadingTime() {
    co_await Seconds(LoadingTimeoutLoggingSeconds);
    Logging::LogCrashReportException(
        Format("WARNING user has been waiting in loading screen while loading games for more than {0} seconds",
               LoadingTimeoutLoggingSeconds));
}

Task<> PlayScreen::LoadRows() {
    scrollRect->SetVerticalPosition(1);
    // Scrolling and pointer input are off while the rows change, and come back together with the
    // categories' visibility below.
    scrollRect->vertical = false;
    categoriesCanvasGroup->alpha = 0;
    categoriesCanvasGroup->blocksPointer = false;
    status->Show(ListState::Loading);

    using enum GamesFriendsViewController::LoadResult;
    std::vector<GamesFriendsViewController::LoadResult> results;
    for (const auto& row : gamesFriendsViewControllers) {
        if (const std::optional<GamesFriendsViewController::LoadResult> result = co_await LoadRow(row)) {
            results.push_back(*result);
            // The progress counts rows that gave a result: with 8 rows of which one threw, it ends
            // at 7 of 8.
            MainMenuUI::FullscreenLoading()->SetLoadingText("Loading Games...", static_cast<int>(results.size()),
                                                            static_cast<int>(gamesFriendsViewControllers.size()));
        }
    }

    scrollRect->vertical = true;
    categoriesCanvasGroup->alpha = 1;
    categoriesCanvasGroup->blocksPointer = true;
    // One filled row is enough to show the feed. Without one, a failure outweighs empty rows:
    // Empty, Failed, Empty shows Failed.
    status->Show(std::ranges::count(results, Filled) > 0   ? ListState::Filled
                 : std::ranges::count(results, Failed) > 0 ? ListState::Failed
                                                           : ListState::Empty);
}

Task<> PlayScreen::ShowRoutine() {
    // Reading the flag also clears it, so one request leads to one reload at most.
    if (std::exchange(ReloadDataOnNextShow, false) && IsInit) {
        Reload();
    }
    // Not awaited, so the screen appears with its loading status while the rows are still coming
    // in.
    Init();
    // Has to be checked before ActiveScreen is set below, or the transition would not play.
    if (MainMenuUI::ActiveScreen != MainMenuUI::Screens::PlayScreen) {
        TransitionScreen(Transitions::InCenter);
    }
    state = PanelStates::Active;
    MainMenuUI::ActiveScreen = MainMenuUI::Screens::PlayScreen;
    TavrikAnalytics::LogScreenViewEvent(AnalyticsScreens::GamePlayScreen);
    co_return;
}

Task<> PlayScreen::ReloadRoutine() {
    // The load in progress may have passed the row that changed.
    co_await Until([this] { return !startUp.IsRunning() && !rowsLoad.IsRunning(); });
    if (superFeaturedGame) {
        // Not awaited either, so the featured games refresh while the rows load.
        superFeaturedGame->Init();
    }
    // Kept in the member, where the wait above can see it and hold back a later reload.
    rowsLoad = LoadRows();
    co_await rowsLoad;
}

}  // namespace tavrik
