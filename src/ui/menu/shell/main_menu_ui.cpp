/*
 * Brings the main menu from waking to usable. Init picks the mobile or studio layout, sets up the
 * screens, selects the starting tab and launches StartUp, which waits for the play screen if that
 * is the origin and, on the app's first start, for the age and terms checks before any
 * introduction. IsAppStartup, cleared when the menu is destroyed, tells that first start from a
 * return to the menu. The layout has to be chosen before the screens are used, since they are
 * reached through it.
 */
#include "ui/menu/shell/main_menu_ui.h"
#include "challenges/challenges_service.h"
#include "engagement/tutorials/tavrik_tutorial_state.h"
#include "ui/menu/challenges/challenges_ui.h"
#include "ui/menu/shop/shop_screen.h"
#include "ui/menu/studio/studio_menu.h"
#include "ui/studio/studio_popups.h"

#include "backend/accounts/authenticator.h"
#include "backend/cloud/cloud_manager.h"
#include "core/config/edition.h"
#include "core/config/web_feature_toggles_config.h"
#include "core/diagnostics/logging.h"
#include "core/preferences/preference_constants.h"
#include "core/preferences/preference_utils.h"
#include "core/preferences/settings.h"
#include "core/timing/routines.h"
#include "engagement/analytics/tavrik_analytics.h"
#include "engagement/notifications/push_notifications_manager.h"
#include "engine/io/format.h"
#include "engine/io/preferences.h"
#include "engine/platform/lifecycle.h"
#include "engine/platform/screen.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/events/pointers.h"
#include "game/play/game_manager.h"
#include "game/play/play_savegame_controller.h"
#include "multiplayer/connection/net_connect.h"
#include "multiplayer/connection/net_game_fetcher.h"
#include "savegames/drafts/drafts_metadata_controller.h"
#include "ui/account/consent/age_gate_handlers.h"
#include "ui/account/consent/age_gate_service.h"
#include "ui/account/consent/gdpr_panel.h"
#include "ui/account/consent/gdpr_service.h"
#include "ui/account/consent/share_data_with_third_parties_panel.h"
#include "ui/account/moderation/block_user_service.h"
#include "ui/account/sign_in/auth_screen.h"
#include "ui/account/sign_in/enter_name_panel.h"
#include "ui/framework/loading/full_screen_loading.h"
#include "ui/framework/notifications/popup_confirm.h"
#include "ui/framework/orientation/orientation_handler.h"
#include "ui/framework/panels/transitions.h"
#include "ui/framework/ui_manager.h"
#include "ui/menu/build_screen/build_panel.h"
#include "ui/menu/game_page/game_history_panel.h"
#include "ui/menu/game_page/game_screen.h"
#include "ui/menu/play/play_screen.h"
#include "ui/menu/profile/profile_screen.h"
#include "ui/menu/profile/public_profile_screen.h"
#include "ui/menu/search/search_screen.h"
#include "ui/menu/shell/first_time_user_experience.h"
#include "ui/menu/shell/menu_navigation.h"
#include "ui/publishing/publish_screen.h"

namespace tavrik {

namespace {

// These settings are global and applied at each menu start, so a time scale or orientation left by
// something else does not carry over.
void ApplyMenuDisplaySettings() {
    constexpr int FramesPerSecond = 60;
    if (TavrikProduct::IsStudio()) {
        Settings::SetResolution(1);
        Screen::SetFullScreen(false);
    } else {
        Screen::SetVerticalSync(false);
    }
    Lifecycle::SetTargetFrameRate(FramesPerSecond);
    Clock::SetTimeScale(1);
    OrientationHandler::Instance().SetupPortraitOrientation(true);
}

// Logs the name before the call, so the last name in the log tells at which screen a failed set-up
// stopped.
void InitMenuScreen(const char* name, IInit* screen) {
    Logging::Log(std::string("[InitScreens] ") + name, LogLevel::Debug);
    screen->Init();
}

// Screens without a tab of their own, such as a game's page, fall back to the play tab.
void SelectTabOf(MainMenuUI::Screens screen) {
    using enum MainMenuUI::Screens;
    MainMenuUI::MenuNavigation()->SelectButton(screen == BuildScreen     ? MenuNavigationButtonGroup::BuildTab
                                               : screen == ProfileScreen ? MenuNavigationButtonGroup::ProfileTab
                                                                         : MenuNavigationButtonGroup::PlayTab);
}

void AskNamelessPlayerForName() {
    if (CloudManager::IsLoggedInWithEnginePlayerLogin() && !Authenticator::HasUsername()) {
        UiManager::OpenPanel<EnterNamePanel>(UiLayer::Popup);
    }
}

/// The desktop shows none of the introductions, now or later.
void SkipIntroductions() {
    // The name is no introduction and is still asked for. The desktop path returns before
    // CheckAndShowFeatures, which does this for the others.
    AskNamelessPlayerForName();
    // Keeps a style stored earlier; otherwise it stores what is selected, which is None if nobody
    // was asked.
    FirstTimeUserExperiencePanel::StoreSelectedStyle();
    Preferences::SetInt(TavrikPreferenceConstants::HasSeenExplorePopup, 1);
    Preferences::SetInt(TavrikPreferenceConstants::HasSeenStudioIntroduction, 1);
    TavrikPreferenceUtils::MarkChallengesCheckItOutPopupShown();
    TavrikTutorialState::TutorialFinished(TutorialStepsEnum::End);
    // Outside the editor that stores only the play part; undo and saving wait for the editor part.
    Preferences::SetString(TavrikPreferenceConstants::TutorialKey, TavrikPreferenceConstants::TutorialCompletedValue);
}

/// Studio is new: it says so at each start until told not to.
void ShowExperimentalNotice() {
    UiManager::OpenPanel<GenericQuestionPopupPanel>(
        GenericQuestionPopupData{
            .title = "studio.notice.title",
            .description = "studio.notice.text",
            .confirmButtonLabel = "studio.notice.ok",
            .cancelButtonLabel = "studio.notice.dont_show",
            .onCancel = [] { Preferences::SetInt(TavrikPreferenceConstants::ShowAlphaWarning, 0); }},
        UiLayer::Popup);
}

void CheckPartnerDataSharing() {
    using namespace TavrikPreferenceUtils;
    if (TavrikProduct::IsStudio()) {
        SkipIntroductions();
        return;
    }
    if (GetAgeValidationStatus() == AgeGateStatus::Validated && ShareWithThirdPartiesLimitedLocationStatus() == -1 &&
        NeedsCheckForThirdPartyDataSharing()) {
        // The feature checks wait for this panel's close action, so their popups don't open over
        // the question. Without the panel they run directly below.
        UiManager::OpenPanel<ShareDataWithThirdPartiesPanel>(
            ShareDataWithThirdPartieData{.CloseAction = &MainMenuUI::CheckAndShowFeatures}, UiLayer::AboveMenu);
        return;
    }
    ApplyCurrentShareWithThirdPartiesLimitedLocationStatusVersion();
    MainMenuUI::CheckAndShowFeatures();
}

}  // namespace

TAVRIK_REGISTER(MainMenuMobile);
TAVRIK_REGISTER(MainMenuStudio);
TAVRIK_REGISTER(MainMenuUI);

void MainMenuBase::Describe(Fields<MainMenuBase>& fields) {
    fields.Required("menuNavigation", &MainMenuBase::menuNavigation);
    fields.Required("fullScreenLoading", &MainMenuBase::fullScreenLoading);
    fields.Required("ageGateHandler", &MainMenuBase::ageGateHandler);
    fields.Required("playScreen", &MainMenuBase::playScreen);
    fields.Required("authScreen", &MainMenuBase::authScreen);
    fields.Required("profileScreen", &MainMenuBase::profileScreen);
    fields.Required("publishScreen", &MainMenuBase::publishScreen);
    fields.Required("gameScreen", &MainMenuBase::gameScreen);
    fields.Required("publicProfileScreen", &MainMenuBase::publicProfileScreen);
    fields.Required("buildScreen", &MainMenuBase::buildScreen);
    fields.Required("searchScreen", &MainMenuBase::searchScreen);
    // Not required, since a layout may lack it; the code below tests it for null before each use.
    fields.Add("gdprPanel", &MainMenuBase::gdprPanel);
    fields.Required("popupConfirm", &MainMenuBase::popupConfirm);
    fields.Required("gameHistoryPanel", &MainMenuBase::gameHistoryPanel);
    fields.Add("sidePanelDesktopExtension", &MainMenuBase::sidePanelDesktopExtension);
}

void MainMenuUI::Describe(Fields<MainMenuUI>& fields) {
    fields.Add("mainMenuMobile", &MainMenuUI::mainMenuMobile);
    fields.Add("mainMenuStudio", &MainMenuUI::mainMenuStudio);
}

void MainMenuUI::OnWake() {
    Screen::KeepAwake(false);
    Lifecycle::PauseChanged().Add(this, [](bool isPaused) {
        // The connection may have dropped while the app was paused, so it is set up again on the
        // way back.
        if (!isPaused) {
            Routines::StartRoutine(NetConnect::ConnectRoutine());
        }
    });
    Init();
}

void MainMenuUI::OnDestroy() {
    if (const auto page = GameScreen()) {
        page->ClearEvents();
    }
    // A lock left on would keep the pointers disabled after this menu is gone.
    UnlockInteraction();
    IsActive = false;
    // A menu that loads after this counts as a return and skips the compliance checks, the
    // introductions and the start-up event.
    IsAppStartup = false;
}

void MainMenuUI::Init() {
    // IsInit turns true late in StartUp, so a second call during the wait is caught by the running
    // task instead.
    if (IsInit || startUp.IsRunning()) {
        return;
    }
    // Taken before the set-up work, so the logged duration includes it, and unscaled, so changing
    // the time scale does not distort it.
    const double startTime = Clock::UnscaledNow();
    instance = mainMenuMobile;
    // Studio prefers its own layout, and either edition falls back to the other layout if its own
    // is missing.
    if ((TavrikProduct::IsStudio() && mainMenuStudio) || !mainMenuMobile) {
        instance = mainMenuStudio;
    }
    ApplyMenuDisplaySettings();
    NetGameFetcher::SetRoomFetchActive(true);
    NetGameFetcher::SetBlockedUserFilter([](const std::string& userId) {
        // Looked up at each call and not once at set-up, so a service that appears later is used.
        // Without one, nobody counts as blocked.
        const Ref<BlockUserService> blocked = BlockUserService::Instance();
        return blocked && blocked->IsUserBlocked(userId);
    });
    PlaySavegameController::Reset();
    DraftsMetaDataController::Instance().LoadOrCreate();
    // Goes up before the screens are set up and stays until the end of StartUp, so the user
    // doesn't see them half ready.
    FullscreenLoading()->Show();
    InitScreens();
    startUp = StartUp(startTime);
}

void MainMenuUI::InitScreens() {
    InitMenuScreen("AuthScreen", instance->authScreen.Get());
    InitMenuScreen("ProfileScreen", instance->profileScreen.Get());
    InitMenuScreen("PublishScreen", instance->publishScreen.Get());
    InitMenuScreen("GameScreen", instance->gameScreen.Get());
    InitMenuScreen("BuildScreen", instance->buildScreen.Get());
    InitMenuScreen("PublicProfileScreen", instance->publicProfileScreen.Get());
    InitMenuScreen("SearchScreen", instance->searchScreen.Get());
    // Has to be ready before SelectTabOf uses it at the end of this method.
    InitMenuScreen("MenuNavigation", instance->menuNavigation.Get());
    InitMenuScreen("GameHistoryPanel", instance->gameHistoryPanel.Get());

    // Replaces any other origin, a game's page included. StartUp then has no play screen to wait
    // for.
    if (!WebFeatureTogglesService::Config().IsFeatureEnabled(Feature::PlayScreen)) {
        OriginScreen = Screens::BuildScreen;
    }
    // The play screen loads when it is first shown. A game's page waits for the scene loader's OpenActiveScreen.
    SelectTabOf(OriginScreen);
}

void MainMenuUI::OpenActiveScreen() {
    // With a game as origin but no current game, nothing is opened and the play tab that
    // InitScreens selected stays.
    if (OriginScreen != Screens::GameScreen) {
        SelectTabOf(OriginScreen);
    } else if (GameManager::CurrentGame) {
        // Just the id and the slug are filled in; the record's other fields keep their defaults.
        GameData game;
        game.id = GameManager::CurrentGame->id;
        game.slug = GameManager::CurrentGame->slug;
        GameScreen()->ShowGameScreen(game, PlayScreen().Get());
    }
    if (const auto sidePanel = SidePanelDesktopExtension()) {
        sidePanel->sceneObject->SetActive(true);
    }
}

// StartUp polls this. Just the play screen can hold it back; with a game as origin it is true at
// once.
bool MainMenuUI::IsOriginScreenInitComplete() {
    // The build screen and the profile are ready as soon as they are set up.
    return OriginScreen != Screens::PlayScreen || PlayScreen()->IsInit;
}

Task<> MainMenuUI::StartUp(double startTime) {
    co_await Until(IsOriginScreenInitComplete);
    // The splash leaves before the checks, because they wait for answers the user gives on panels.
    FullscreenLoading()->TransitionScreen(Transitions::OutSplashScreen);
    if (IsAppStartup) {
        // A failure here is logged and start-up goes on. If it escaped, StartUp would end with
        // IsInit still false and the loading screen still up.
        try {
            co_await CheckUserCompliance();
        } catch (const std::exception& error) {
            Logging::LogCrashReportException(
                Format("[{0}] Check User Compliance failed: {1}", "MainMenuUI", error.what()));
        }
        // Follows the compliance checks because the question of data sharing depends on a
        // validated age.
        CheckPartnerDataSharing();
        PushNotificationsManager::ScheduleLoginReminders();
        TavrikAnalytics::LogParameterEvent(TavrikAnalyticsEvents::AppStartupComplete,
                                           {{"duration", Clock::UnscaledNow() - startTime}});
    }
    // Set before the transition is awaited, so the menu already counts as ready while the loading
    // screen leaves.
    IsActive = true;
    IsInit = true;
    co_await FullscreenLoading()->TransitionEnd();
    FullscreenLoading()->Hide();
    // Comes after the loading screen is hidden, so that does not cover the notice. A missing
    // preference reads as 1, so the notice returns at each start until its cancel button stores 0.
    if (IsAppStartup && TavrikProduct::IsStudio() &&
        Preferences::GetInt(TavrikPreferenceConstants::ShowAlphaWarning, 1) != 0) {
        ShowExperimentalNotice();
    }
}

Task<> MainMenuUI::CheckUserCompliance() {
    // Both are needed: a completed age check without a stored region opens the gate again.
    const bool knowsAge = AgeGateService::Instance()->AgeCheckCompleted && TavrikPreferenceUtils::IsUserRegionSet();
    if (!knowsAge) {
        AgeGateHandler()->Show();
    }
    if (!GDPRService::Instance()->IsGDPRValidated()) {
        // The desktop has no panel for the terms: its age gate asks for them.
        if (GDPRPanel()) {
            GDPRPanel()->Show();
        } else if (knowsAge) {
            // Needed just when the age is known, as no gate is open then. With the age unknown,
            // the gate shown above asks for the terms as well.
            AgeGateHandler()->ShowForTermsOnly();
        }
    }
    // The panels above merely open; this is what holds StartUp until they are answered.
    co_await Until(HasPassedGates);
}

bool MainMenuUI::HasPassedGates() {
    const auto age = AgeGateService::Instance();
    const auto terms = GDPRService::Instance();
    // True at once on a return to the menu. A service that does not exist yet counts as not
    // passed, so the wait goes on.
    return !IsAppStartup || (age && age->AgeCheckCompleted && terms && terms->GDPRCheckCompleted);
}

void MainMenuUI::CheckAndShowFeatures() {
    // The name question stands apart; of the panels below at most one opens per call, by order of
    // priority. On a first launch with no style stored, the user gets the style question and none
    // of the others.
    AskNamelessPlayerForName();
    if (TavrikPreferenceUtils::IsFirstLaunch() && !FirstTimeUserExperiencePanel::IsStyleStored()) {
        UiManager::OpenPanel<FirstTimeUserExperiencePanel>(UiLayer::AboveMenu);
    } else if (ExploreCoinsPopupPanel::IsDue() && !TavrikProduct::IsStudio() &&
               !(GDPRPanel() && !GDPRPanel()->IsInactive())) {
        // Not over new terms, which are asked first.
        UiManager::OpenPanel<ExploreCoinsPopupPanel>(UiLayer::Popup);
    } else if (!TavrikProduct::IsStudio() &&
               (TavrikPreferenceUtils::IsFirstLaunch() || !StudioFeatureUI::HasUserSeenIntroduction())) {
        // A first launch leads here even if the introduction is marked as seen, provided neither
        // branch above applied.
        StudioFeatureUI::ShowFeatureIntroductionPanel();
    } else if (ChallengesService::Instance && !TavrikProduct::IsStudio() &&
               !TavrikPreferenceUtils::HasChallengesCheckItOutPopupBeenShown() &&
               !ChallengesService::Instance->GetActiveChallengesMasterConfig().IsSeasonOver()) {
        UiManager::OpenPanel<CheckoutPremiumPassUIPanel>(UiLayer::BelowPopup);
    }
}

// Someone's public profile leads back to the play screen. A game's page has no target here, so
// callers have to expect null.
Ref<UIPanel> MainMenuUI::BackTarget() {
    switch (ActiveScreen) {
        case Screens::PlayScreen:
        case Screens::PublicProfileScreen:
            return PlayScreen();
        case Screens::ProfileScreen:
            return ProfileScreen();
        case Screens::BuildScreen:
            return BuildScreen();
        case Screens::GameScreen:
            break;
    }
    return nullptr;
}

void MainMenuUI::SetInteractionLocked(bool locked) {
    // The exchange stores the new state and returns the old one, so a repeated call ends here and
    // the events fire on a change alone. Locks are not counted: one unlock undoes two locks.
    if (std::exchange(IsInteractionLocked, locked) == locked) {
        return;
    }
    // Switched before the event is raised, so listeners find the new state already in effect.
    Pointers::SetEnabled(!locked);
    Logging::Log(locked ? "[MainMenuUI] Interaction locked!" : "[MainMenuUI] Interaction unlocked!", LogLevel::Debug);
    (locked ? OnInteractionLocked : OnInteractionUnlocked)();
}

}  // namespace tavrik
