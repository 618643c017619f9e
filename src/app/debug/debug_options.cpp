/*
 * Builds the catalogue of the debug panel: a list of categories whose options hold callbacks into
 * the app's services. Building it runs none of the actions; the callbacks look up services and
 * settings when a row is read or used, so they follow the current state. Helpers build the longer
 * categories, and DebugOptions joins them with the short ones written in place. The challenge
 * options also share static variables, which keep the chosen goal, amount and season days between
 * uses.
 */
#include "app/debug/debug_options.h"

#include <cstdlib>

#include "app/app_manager.h"
#include "app/debug/challenge_simulation.h"
#include "app/debug/debug_panel.h"
#include "backend/accounts/authenticator.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "catalogue/localization/assets_localization_service.h"
#include "catalogue/localization/main_localization_service.h"
#include "challenges/challenges_service.h"
#include "core/config/app_config.h"
#include "core/config/constants.h"
#include "core/diagnostics/logging.h"
#include "core/helpers/file_io.h"
#include "core/preferences/preference_constants.h"
#include "economy/ads/ad_service.h"
#include "engagement/analytics/engine_analytics.h"
#include "engagement/attribution/attribution_controller.h"
#include "engagement/notifications/push_notifications_manager.h"
#include "engine/io/files.h"
#include "engine/io/format.h"
#include "engine/io/preferences.h"
#include "engine/io/text.h"
#include "engine/object/failure.h"
#include "engine/physics/physics.h"
#include "engine/platform/desktop.h"
#include "engine/platform/lifecycle.h"
#include "engine/platform/links.h"
#include "engine/platform/screen.h"
#include "engine/tasks/clock.h"
#include "game/models/ui_3d_model_render_view_manager.h"
#include "savegames/cache/file_cache.h"
#include "ui/framework/text/rich_translation_text.h"
#include "ui/framework/ui_manager.h"
#include "ui/game/gui.h"
#include "ui/game/tutorial/tavrik_tutorial.h"
#include "ui/menu/links/deep_link_manager.h"
#include "ui/menu/shop/ad_panels.h"
#include "ui/menu/shop/super_likes_ui.h"
#include "ui/menu/studio/studio_menu.h"

namespace tavrik {
namespace {

using Option = DebugOption;
namespace DebugKeys = TavrikPreferenceConstants;

std::string CacheUsageText(std::int64_t usedBytes, std::int64_t maximumBytes, std::int64_t freeBytes) {
    return Format("{0:0.00} / {1:0.00} MB ({2:0.00} MB free)", FileIO::BytesToMegabytes(usedBytes),
                  FileIO::BytesToMegabytes(maximumBytes), FileIO::BytesToMegabytes(freeBytes));
}

// Writes 0 and does not delete the key. The callback keeps the bare pointer, so the key's text
// must live as long as the option; pass a constant.
Option ResetFlagOption(std::string name, const char* key) {
    return Option::Action(std::move(name), [key] { Preferences::SetInt(key, 0); });
}

// The number serves both the label and the setting, so 60 gives "Set target FPS to 60". Vertical
// sync is switched on with either rate.
Option FrameRateOption(int framesPerSecond) {
    return Option::Action(Format("Set target FPS to {0}", framesPerSecond), [framesPerSecond] {
        Screen::SetVerticalSync(true);
        Lifecycle::SetTargetFrameRate(framesPerSecond);
    });
}

DebugCategory GeneralOptions() {
    using namespace TavrikLoggerPreferenceUtils;
    // The user id is read from Authenticator::CurrentUser at each refresh or press, so both the
    // value and the copy follow a change of user.
    return {"General",
            {Option::Choice<LogLevel>("LogLevel", &LoggingLevel, &SetLoggingLevel),
             Option::Flag("WriteLogsToFile", &WriteLogsToFile, &SetWriteLogsToFile),
             Option::Value("CloudUserID", [] { return Authenticator::CurrentUser.id; }),
             Option::Action("Copy CloudUserID", [] { Clipboard::SetText(Authenticator::CurrentUser.id); }),
             Option::Action("Throw Exception",
                            [] { throw std::runtime_error("Test exception thrown via the DebugPanel"); }),
             Option::Action(
                 "Log CrashReport Exception",
                 [] { Logging::LogCrashReportException("CrashReport log exception test sent via the DebugPanel"); }),
             Option::Action("Log Tavrik LifeCycle Exception",
                            [] {
                                // Passes an exception object, where the option above passes plain
                                // text, so that both ways of reporting can be tried.
                                Logging::LogCrashReportException(
                                    TavrikLifeCycleException("TavrikLifeCycleException test sent via the DebugPanel"));
                            }),
             Option::Action("Log CrashReport message",
                            [] { Logging::LogCrashReport("CrashReport log message test sent via the DebugPanel"); }),
             Option::Action("Crash Application", &DebugUtil::CrashApplication),
             Option::Action("Log Engine Services Exception",
                            [] { ReportFailure("the debug panel", "Testing Cloud Diagnostics reports"); }),
             Option::Action("Trigger Low Memory Warning", &AppManager::DebugTriggerLowMemoryWarning),
             Option::Action("Clears all preferences", &Preferences::DeleteAll),
             Option::Action("Turn Off Physics", [] { Physics::SetSimulating(false); }),
             Option::Action("Turn On Physics", [] { Physics::SetSimulating(true); }),
             Option::Action("Disable DebugPanel Trigger", &DebugPanel::Disable),
             ResetFlagOption("Invalidate Local GDPR Version", DebugKeys::GDPRVersionKey)}};
}

DebugCategory DeepLinkOptions() {
    constexpr const char* TestGameSlug = "sky-steps";
    // The url is captured by value, because the parameter is gone by the time the option is
    // pressed.
    const auto link = [](const char* name, std::string url) {
        return Option::Action(name, [url] { Links::Activate(url); });
    };
    const std::string appLink = std::string("tavrik://game/") + TestGameSlug;
    // "%2F" is an escaped slash, so deep_link_value decodes to "game/sky-steps". In the manual
    // parsing link the whole app link is escaped too, since it is a link inside another link's
    // query and its own punctuation must not be read as part of the outer one.
    const std::string attribution =
        std::string("media_source=tavrik_share&campaign=share_game&deep_link_value=game%2F") + TestGameSlug;
    return {
        "DeepLinks",
        {Option::Action("Test Attribution Game Deeplink",
                        [] {
                            // Read at each press, relative to the program's folder, so an edited
                            // file takes effect without a restart.
                            const std::string file =
                                JoinPath(ExecutableFolder(), "../content/ui/debug/attribution_deep_link.json");
                            const std::optional<std::string> text = ReadFileIfExists(file);
                            const std::optional<AttributionDeepLink> found =
                                text ? AttributionDeepLink::FromText(*text) : std::nullopt;
                            // A missing file, a text that FromText does not accept or an absent
                            // controller each end the test without any effect.
                            if (found && AttributionController::instance) {
                                // The pointer leads to a local that ends with this callback, so
                                // the receiver may use it only during the call.
                                AttributionController::instance->OnDeepLinkReceived(&*found);
                            }
                        }),
         link("Test Legacy Game Deeplink", appLink),
         link("Test Attribution Game Deeplink (manual parsing)",
              DeepLinkManager::AttributionLinkPrefix() + "share?" + attribution + "&app_link=" + UrlEscape(appLink)),
         link("Test Attribution Fallback Game Deeplink", appLink + "?" + attribution),
         link("Copy Sky Steps", "https://tavrik.example/?copy-game=sky-steps")}};
}

DebugCategory PushNotificationOptions() {
    // The name is both the row's label and the notification's title. It is captured as a pointer,
    // which holds because the callers pass literals.
    const auto test = [](const char* name, double minutes) {
        return Option::Action(name, [name, minutes] {
            // Minutes are turned into seconds here: 5 becomes 300. The Debug type is what "Cancel
            // tests" looks for, so these can be removed without touching other types.
            PushNotificationsManager::ScheduleNotification(PushNotificationType::Debug, name,
                                                           "A reminder to test with.",
                                                           DateTime::Now().AddSeconds(minutes * SecondsPerMinute));
        });
    };
    return {
        "Push Notifications",
        {test("Test 1 min", 1), test("Test 5 min", 5),
         Option::Action("Test published game",
                        [] {
                            // "Cancel published game" finds this reminder by its game id, so
                            // "test_game_id" must stay the same in both places.
                            PushNotificationsManager::ScheduleNotification(
                                PushNotificationType::NewGamePublishedReminder, "People are playing your game",
                                "See how \"Test game\" is doing.", DateTime::Now().AddSeconds(SecondsPerMinute),
                                "test_game_id");
                        }),
         Option::Action("Cancel published game",
                        [] { PushNotificationsManager::CancelPublishedGameReminders("test_game_id"); }),
         Option::Action("Cancel tests",
                        [] { PushNotificationsManager::CancelAllNotificationsOfType(PushNotificationType::Debug); }),
         Option::Value("Pending", [] {
             // Tells "none", when there is no manager, from "0", when the manager has nothing
             // pending.
             return PushNotificationsManager::instance
                        ? std::to_string(
                              PushNotificationsManager::instance->Scheduler().GetPendingNotifications().size())
                        : std::string("none");
         })}};
}

DebugCategory AssetBundleOptions() {
    const auto usage = [] {
        return CacheUsageText(TavrikAssetBundles::CacheSpaceUsedBytes(), TavrikAssetBundles::MaximumCacheSizeBytes(),
                              TavrikAssetBundles::CacheSpaceFreeBytes());
    };
    return {
        "Asset Bundles",
        {Option::Value("Cache Usage", usage), Option::Value("Version", [] { return ToText(BuildAssetBundleVersion); }),
         Option::Action("Clear Cache", &TavrikAssetBundles::ClearCache)}};
}

DebugCategory DataCacheOptions() {
    const auto usage = [] {
        return CacheUsageText(FileCache::UsedSizeBytes(), FileCache::MaximumSizeBytes(), FileCache::FreeSpaceBytes());
    };
    // Shows two counts, not a quotient: 8 hits and 2 misses read "8/2".
    const auto statistics = [] {
        return Format("Files in cache: {0}\nHit/Miss Rate: {1}/{2}", FileCache::EntryCount(), FileCache::HitCount(),
                      FileCache::MissCount());
    };
    return {"Data Cache",
            {Option::Value("Cache Usage", usage), Option::Value("Statistics", statistics),
             Option::Action("Clear Cache", &FileCache::Clear)}};
}

DebugCategory ChallengeOptions() {
    // Bounds the amount and, times 100, the two reset times: 10,000,000 seconds, or about 115
    // days.
    constexpr float MostMessages = 100'000;
    // Static, because the callbacks outlive this function and need a variable that does too. The
    // choice also survives a rebuild of the list.
    static ChallengeGoalType goal = ChallengeGoalType::Kills;
    // Goal and amount are read when "Add Progress" is pressed and passed by value, so a later
    // change does not affect a run under way. Kills with an amount of 12 publishes 12 kill events
    // in three batches.
    static int amount = 1;
    // Asks for the service anew at each use and gives null while there is none. The reset times
    // then show 0, and what is typed for them is dropped.
    const auto season = []() -> ActiveChallengesSeasonMasterConfig* {
        return ChallengesService::Instance ? &ChallengesService::Instance->GetActiveChallengesMasterConfig() : nullptr;
    };
    // Holds the last number typed, not the season's real length, so it shows 0 until something is
    // entered.
    static int seasonDays = 0;
    return {
        "Challenges",
        {Option::Number(
             "Daily Challenge Rest Time In Seconds", 1, MostMessages * 100,
             [season] { return season() ? static_cast<float>(season()->TimeInSecondsForDailyChallengeReset()) : 0.f; },
             [season](float typed) {
                 // Checked at the time of the edit, as the service may have come or gone since the
                 // list was built.
                 if (season()) {
                     season()->SetTimeInSecondsForDailyChallengeReset(RoundToInt(typed));
                 }
             }),
         Option::Number(
             "Weekly Challenge Rest Time In Seconds", 1, MostMessages * 100,
             [season] { return season() ? static_cast<float>(season()->TimeInSecondsForWeeklyChallengeRest()) : 0.f; },
             [season](float typed) {
                 if (season()) {
                     season()->SetTimeInSecondsForWeeklyChallengeRest(RoundToInt(typed));
                 }
             }),
         Option::Number(
             "Season end date from now in days", -1000, 1000, [] { return static_cast<float>(seasonDays); },
             [season](float typed) {
                 // Kept even without a season, so the row still shows what was typed. Fractions
                 // are rounded: 2.6 becomes 3.
                 seasonDays = RoundToInt(typed);
                 if (season()) {
                     // The length goes in first, so that the end date is generated after the new
                     // value is set.
                     season()->SetSeasonLengthInDays(seasonDays);
                     season()->GenerateEndDate();
                 }
             }),
         Option::Action("Reset Daily Challenges",
                        [] {
                            // Without the service, the press does nothing.
                            if (ChallengesService::Instance) {
                                ChallengesService::Instance->CHEAT_NEW_DAILY_CHALLENGES();
                            }
                        }),
         Option::Action("Reset Weekly Challenges",
                        [] {
                            if (ChallengesService::Instance) {
                                ChallengesService::Instance->CHEAT_NEW_WEEKLY_CHALLENGES();
                            }
                        }),
         Option::Choice<ChallengeGoalType>(
             "Challenge Goal Type", [] { return goal; }, [](ChallengeGoalType chosen) { goal = chosen; }),
         Option::Number(
             "Amount", 0, MostMessages, [] { return static_cast<float>(amount); },
             [](float typed) { amount = RoundToInt(typed); }),
         Option::Action("Add Progress", [] { GiveChallengeProgress(goal, amount); }),
         Option::Action("Delete All Local Progress", [] { RemoveFolder(JoinPath(DataFolder(), "Challenges")); })}};
}

DebugCategory LocalizationOptions() {
    // Texts and assets have separate services, and both must switch to the same language. The
    // refresh comes last, so that texts are redrawn after both have changed.
    const auto setLanguage = [](TavrikLocale language) {
        MainLocalizationService::Instance().SetLanguage(language, true);
        AssetsLocalizationService::Instance().SetLanguage(language, true);
        RichTranslationText::RefreshAll();
    };
    // Reads the main service alone, so the row does not show it if the assets service is set to
    // another language elsewhere.
    const auto getLanguage = [] { return MainLocalizationService::Instance().SelectedLanguage(); };
    return {"[EXPERIMENTAL] Localization\n(Requires App restart)",
            {Option::Choice<TavrikLocale>("Language", getLanguage, setLanguage)}};
}

DebugCategory RenderingOptions() {
    const auto openModelView = [] { UiManager::OpenPanel<Debug3DModelRenderViewPanel>(UiLayer::AboveMenu); };
    const auto closeModelView = [] {
        // Pressing the option with no view open has no effect.
        if (UiManager::IsPanelOpen<Debug3DModelRenderViewPanel>()) {
            UiManager::ClosePanel<Debug3DModelRenderViewPanel>();
        }
    };
    return {"Rendering",
            {Option::Action("Enable 3D Render view", openModelView),
             Option::Action("Disable 3D Render view", closeModelView), FrameRateOption(60), FrameRateOption(30)}};
}

DebugCategory TimeOptions() {
    // In seconds: 0.005 means 200 steps a second. Number clamps to this range, so typing 0 sets
    // 0.005 and the step can't become zero or negative.
    constexpr float ShortestStep = 0.005f;
    constexpr float LongestStep = 1;
    return {"Time Settings",
            {Option::Number("Fixed Timestep", ShortestStep, LongestStep, &Clock::FixedStep, &Clock::SetFixedStep),
             Option::Number("Maximum Allowed Timestep", ShortestStep, LongestStep, &Clock::LongestFrame,
                            &Clock::SetLongestFrame)}};
}

DebugCategory TutorialOptions() {
    // Due is whatever differs from the completed value; there is no separate mark for it. A change
    // to TutorialCompletedValue would therefore make the tutorial due again for those who have
    // finished it.
    const auto isDue = [] {
        return Preferences::GetString(DebugKeys::TutorialKey) != DebugKeys::TutorialCompletedValue;
    };
    const auto setDue = [](bool due) {
        Preferences::SetString(DebugKeys::TutorialKey, due ? "" : DebugKeys::TutorialCompletedValue);
    };
    // Resets two keys, whereas the "Show Tutorial" flag changes TutorialKey alone.
    const auto forceBoth = [] {
        Preferences::SetString(DebugKeys::TutorialKey, "");
        Preferences::SetString(DebugKeys::PlayTutorialKey, "");
    };
    const auto skip = [] {
        // Needs both an existing tutorial and a running one; otherwise the press is ignored. The
        // Ref is held in a local, so the check and the call use the same object.
        if (const Ref<TavrikTutorial> tutorial = TavrikTutorial::Instance();
            tutorial && TavrikTutorialState::IsRunning) {
            tutorial->SkipTutorial(false);
        }
    };
    return {"Tutorial",
            {Option::Flag("Show Tutorial", isDue, setDue),
             Option::Action("Force Show Tutorial (Click before start/create new game)", forceBoth),
             Option::Action("Skip Tutorial", skip)}};
}

void RequestPlayRemote() {
    // Outside the editor the request is dropped without a message.
    if (Gui::State == GuiState::Editor) {
        Gui::instance->RequestPlayRemote();
    }
}

/// The anonymous user that follows gets an economy record of its own.
Task<> LogoutAndCreateEconomyUser() {
    // Awaited first, so that the economy user is created after the logout has finished and not for
    // the user who is leaving.
    co_await Authenticator::LogoutAsync();
    co_await Authenticator::CreateEconomyUserIfNotExistent();
}

std::string BranchName() {
    // Gives an empty text while there is no AppInfo, so the row can be shown regardless.
    return AppInfo::Instance() ? AppInfo::Instance()->BranchName : "";
}

}  // namespace

// Each call builds a new list, but the lists share the static challenge settings. To add a
// category, write it in place or return it from a helper, and look up services inside the
// callbacks, since they may not exist yet when the list is built.
std::vector<DebugCategory> DebugOptions() {
    return {{"Info", {Option::Value("Branch Name", &BranchName)}},
            GeneralOptions(),
            {"Remote play", {Option::Action("Request Play Remote", &RequestPlayRemote)}},
            {"Credentials", {Option::Action("Logout", &LogoutAndCreateEconomyUser)}},
            {"Engine Analytics", {Option::Value("UserID", &EngineAnalytics::UserId)}},
            DeepLinkOptions(),
            PushNotificationOptions(),
            AssetBundleOptions(),
            DataCacheOptions(),
            ChallengeOptions(),
            LocalizationOptions(),
            RenderingOptions(),
            TimeOptions(),
            TutorialOptions(),
            {"Ads",
             {Option::Action("Validate Integration",
                             [] {
                                 // Looked up at the press; without an ad service nothing happens.
                                 if (const auto ads = AdService::Instance()) {
                                     ads->ValidateAdMediationIntegration();
                                 }
                             }),
              Option::Action("Launch Test Suite",
                             [] {
                                 if (const auto ads = AdService::Instance()) {
                                     ads->LaunchAdMediationTestSuite();
                                 }
                             }),
              Option::Action("Test Rewarded Video Ad",
                             [] {
                                 // Keeps a second press from opening another popup over the first.
                                 if (!UiManager::IsPanelOpen<TestRewardedVideoAdPopup>()) {
                                     UiManager::OpenPanel<TestRewardedVideoAdPopup>(UiLayer::Overlay);
                                 }
                             })}},
            {"SuperLikes",
             {ResetFlagOption("Reset Introduction Flag", DebugKeys::HasSeenSuperLikesIntroduction),
              Option::Action("Show Feature Introduction", &SuperLikesUI::ShowFeatureIntroductionPanel)}},
            {"Tavrik Studio Feature",
             {Option::Action("Show Studio Feature Introduction", &StudioFeatureUI::ShowFeatureIntroductionPanel),
              ResetFlagOption("Reset Studio Introduction Flag", DebugKeys::HasSeenStudioIntroduction)}}};
}

void DebugUtil::CrashApplication() {
    // Ends the process by SIGABRT, with no stack unwinding, destructors or exit handlers, so work
    // not yet saved is lost. Unlike the thrown test exception, it can't be caught by a catch
    // block.
    std::abort();
}

}  // namespace tavrik
