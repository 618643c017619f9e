/*
 * Drives the debug panel through the running app as a tester would, by tapping, typing and
 * waiting. Outside the production test, a test first starts the app in staging and opens the
 * panel, then works single options by name. Results are read from what the app shows, and also
 * from its messages, its log and the server's record of ad loads.
 */
#include "catalogue/localization/main_localization_service.h"
#include "core/config/app_config.h"
#include "core/diagnostics/logging.h"
#include "core/helpers/control_utils.h"
#include "core/messages/messages.h"
#include "economy/ads/ad_service.h"
#include "engine/io/files.h"
#include "engine/tasks/clock.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/text/text_label.h"
#include "server/administration.h"
#include "tests/journeys/journey.h"

namespace tavrik {
namespace {

class DebugOptionsTest : public Journey {
protected:
    void OpenInStaging() {
        // Set before Start, so the app already comes up in staging.
        AppConfig::Instance().environment = WebEnvType::Staging;
        Start();
        app.Until("DebugTrigger");
        app.Tap("DebugTrigger");
    }

    void Use(const std::string& option, const std::string& control) {
        const auto row = SceneObject::Find(option);
        // The panel is a scrolling list, so the row is brought into view before it is tapped.
        ScrollRectExtensions::SnapTo(*row->GetComponentInParent<ScrollView>(), *row->GetComponent<UiRect>());
        // The control is named by its path below the row, such as Amount/Number, because control
        // names like Run recur in many rows.
        app.Tap(option + '/' + control);
    }
};

TEST_F(DebugOptionsTest, ProductionHasNoPanel) {
    Start();
    app.Wait(5);
    // Inactive objects count too: the panel must not exist at all, not merely be hidden.
    EXPECT_FALSE(SceneObject::Find("DebugPanel", Include::Inactive));
}

TEST_F(DebugOptionsTest, ATesterEditsValuesAndSimulatesProgress) {
    OpenInStaging();
    Use("WriteLogsToFile", "Flag");
    EXPECT_TRUE(TavrikLoggerPreferenceUtils::WriteLogsToFile());

    Object season;
    std::map<std::int64_t, int> jumpsByFrame;
    // Counts the events by frame, which shows how the progress is spread over time and not just
    // its total.
    MessageBroker::Instance().Subscribe<JumpEvent>({&season, [&] { ++jumpsByFrame[Clock::FrameCount()]; }});
    Use("Amount", "Number");
    // Selects the old number so that typing replaces it instead of adding digits to it.
    app.Key("Ctrl+A");
    app.Type("12");
    app.Key("Return");
    Use("Challenge Goal Type", "Choice");
    app.Tap("Jumps");
    Use("Add Progress", "Run");
    app.Wait(0.2);
    using testing::_, testing::Pair;
    // 12 jumps arrive as 5, 5 and 2, in three separate frames. The frame numbers themselves don't
    // matter.
    EXPECT_THAT(jumpsByFrame, testing::ElementsAre(Pair(_, 5), Pair(_, 5), Pair(_, 2)));
}

TEST_F(DebugOptionsTest, EachTestLinkOpensTheTestGameButTheServicesOwnIsOnlyLogged) {
    OpenInStaging();
    std::string logged;
    // Declared after the string it writes to, so the string outlives it.
    Object listener;
    Logging::ConsoleWritten().Add(&listener, [&](std::string_view line) { logged += std::string(line) + "\n"; });
    Use("Test Attribution Game Deeplink", "Run");
    app.Wait(1);
    EXPECT_THAT(logged, testing::HasSubstr("[AttributionController] deeplink value: game/sky-steps"));
    app.Tap("CloseDebug");
    app.Wait(1);
    // The value was logged, yet with the panel out of the way no game has opened.
    EXPECT_FALSE(app.IsVisible("PlayGame"));
    for (const char* option : {"Test Legacy Game Deeplink", "Test Attribution Game Deeplink (manual parsing)",
                               "Test Attribution Fallback Game Deeplink"}) {
        // Each pass closes the panel to reach the game, so the next one has to open it again.
        if (!app.IsVisible("CloseDebug")) {
            app.Tap("DebugTrigger");
        }
        Use(option, "Run");
        app.Tap("CloseDebug");
        app.Until("PlayGame");
        app.Tap("Back");
        // Waits until the game's screen is gone; otherwise the next pass could take this PlayGame
        // for its own.
        app.UntilGone("GameScreen");
    }
}

// The ads client's stand-in fills each load with a 15-second ad, which the tester plays without a reward flow.
TEST_F(DebugOptionsTest, TheAdTesterPlaysAnAdForThePlacementTypedAndWritesEachState) {
    OpenInStaging();
    // The ad service may come up later than the panel, so the test waits for it.
    app.Until([] { return AdService::Instance() != nullptr; }, 10);
    Use("Test Rewarded Video Ad", "Run");
    app.Until("PlayAd");
    // Looks the label up at each call, since the tester is closed and opened again between the two
    // runs.
    const auto status = [] { return SceneObject::Find("AdStatus")->GetComponent<TextLabel>()->Text(); };
    EXPECT_EQ(status(), "");
    app.Tap("PlayAd");
    app.Until("CloseAd", 10);
    // A second click while the ad is open. If it counted, the text compared below would hold
    // another start.
    SceneObject::Find("PlayAd")->GetComponent<Button>()->Click();
    // One second longer than the ad, so the reward has been given before it is closed.
    app.Wait(16);
    app.Tap("CloseAd");
    app.Until([&] { return status().find("Finished") != std::string::npos; }, 10);
    // The whole text is compared, so the order of the states counts: the reward comes before the
    // close.
    EXPECT_EQ(status(),
              "[Add Info] Initiating Ad Playback\n"
              "[Add Info] Ad Loading State: Available\n"
              "[Add Info] Ad Loading State: Ready\n"
              "[Add Info] Playing ad... (Placement: DefaultRewardedVideo)\n"
              "[Add Info] Ad Playback State: Opened\n"
              "[Add Info] Ad Playback State: Rewarded\n"
              "[Add Info] Got reward! {name: DefaultRewardedVideo, reward: 1 Reward, cap: 10 in 1440 min, shown: 1}\n"
              "[Add Info] Ad Playback State: Closed\n"
              "[Add Info] Finished Ad Playback\n")
        << "a tap while it plays is ignored";
    app.Tap("BackFromAdTest");
    app.UntilGone("PlayAd");

    server::Administration admin(JoinPath(DataFolder(), "server"));
    // The first load was made before any parameters were set, so it carries an empty object.
    EXPECT_THAT(admin.AdLoads().back(), testing::HasSubstr("\"serverParameters\":{}"));
    // From here loads find no ad, which leads the second run into the failing states.
    admin.SetAdFill(false);
    AdService::Instance()->RewardedVideoAds().SetServerParameters({{"segment", "testers"}});
    Use("Test Rewarded Video Ad", "Run");
    app.Tap("PlayAd");
    // A failed load also ends with the finishing line, so the same wait serves both runs.
    app.Until([&] { return status().find("Finished") != std::string::npos; }, 10);
    EXPECT_THAT(status(), testing::HasSubstr("[Add Info] Ad Loading State: Unavailable\n[Add Info] Ad Loading State: "
                                             "LoadingFailed\n[Add Info] Error: "));
    EXPECT_FALSE(app.IsVisible("CloseAd"));
    EXPECT_THAT(admin.AdLoads().back(), testing::HasSubstr("\"serverParameters\":{\"segment\":\"testers\"}"))
        << "the load is told them";
    // The service is reached through a shared instance, so the parameters are taken off again.
    AdService::Instance()->RewardedVideoAds().ClearServerParameters();
}

constexpr const char* BuildInArabic = "\u0627\u0644\u0628\u0646\u0627\u0621";

TEST_F(DebugOptionsTest, AChosenLanguageRelabelsTheMenuAndIsKept) {
    // The language is chosen in a child run and looked for after a new Start, so it has to have
    // been stored to show up there.
    RunInChild([&] {
        OpenInStaging();
        Use("Language", "Choice");
        app.Tap("Arabic");
        EXPECT_EQ(MainLocalizationService::Instance().SelectedLanguage(), TavrikLocale::Arabic);
        app.Key("Escape");
        // The menu must change its label while the app runs, without a restart.
        app.Until(BuildInArabic, 2);
    });
    Start();
    app.Until("BuildTab");
    EXPECT_TRUE(app.IsVisible(BuildInArabic));
    // The old label must be gone, not shown beside the new one.
    EXPECT_FALSE(app.IsVisible("Build"));
}

}  // namespace
}  // namespace tavrik
