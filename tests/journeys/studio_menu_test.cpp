/*
 * Drives the Studio menu, its age gate and the phone app's introduction to Studio through the
 * controls a user taps, and checks a few small helpers directly. Links that the app opens land in
 * HeadlessHost's openedLinks, where the tests pick them up and fetch or submit them over HTTP in
 * the browser's place. That list is shared through a whole test, so it is cleared before a tap
 * whose link is awaited. Tests that need several starts give each one its own RunInChild, and what
 * one start leaves for the next travels through the stored preferences.
 */
#include "ui/menu/studio/studio_menu.h"
#include <cstdlib>
#include <tuple>
#include "ui/studio/studio_popups.h"

#include "backend/accounts/authenticator.h"
#include "core/preferences/preference_constants.h"
#include "core/preferences/preference_utils.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "engine/io/text.h"
#include "engine/net/http.h"
#include "engine/platform/browser.h"
#include "engine/platform/host.h"
#include "engine/platform/lifecycle.h"
#include "engine/ui/controls/dropdown.h"
#include "server/administration.h"
#include "tests/journeys/journey.h"
#include "ui/account/consent/age_gate_handlers.h"
#include "ui/account/consent/age_gate_service.h"
#include "ui/account/consent/country_code_manager.h"
#include "ui/account/consent/country_selection.h"
#include "ui/account/moderation/moderation_notices_service.h"
#include "ui/menu/shell/main_menu_ui.h"

namespace tavrik {
namespace {

class StudioMenu : public Journey {
protected:
    static server::Administration Admin() { return server::Administration(JoinPath(DataFolder(), "server")); }

    void OpenMenu() {
        Start({.edition = Edition::Studio});
        app.Until([] { return MainMenuUI::IsActive; });
        app.Wait(1);
    }

    /// Signs in on the page that the side panel opened, and lets the browser come back.
    void AnswerSignInPage(const char* email, const char* password) {
        // Any entry ends this wait, so the caller has to empty openedLinks before the tap that
        // opens the page. A leftover link would be taken for the sign-in page.
        app.Until([] { return !HeadlessHost::Get().openedLinks.empty(); });
        const HttpResponse redirect = Await(Http::Send({.method = "POST",
                                                        .url = HeadlessHost::Get().openedLinks.back(),
                                                        .headers = {{"Accept", "text/html"}},
                                                        .form = {{"email", email}, {"password", password}}}));
        // A failed assertion leaves only this helper, not the calling test. The return to the app
        // is then skipped, and the test goes on to its next wait.
        ASSERT_TRUE(redirect.Header("Location"))
            << redirect.statusCode << " " << redirect.body << " " << HeadlessHost::Get().openedLinks.back();
        // The redirect is followed by hand: this request is the browser coming back to the app
        // with the answer.
        Await(Http::Get(*redirect.Header("Location")));
    }
};

// The side panel leads to the three tabs and the settings, the build screen has no remote play, a foreign answer to the
// sign-in page fails, signing up there brings the new name, and a moderation notice lights both dots.
TEST_F(StudioMenu, TheSidePanelSignsInAndShowsTheNotices) {
    OpenMenu();
    EXPECT_TRUE(app.IsVisible("SidePanel/Logo"));
    EXPECT_FALSE(app.IsVisible("TabBar"));
    app.Tap("BuildTab");
    app.Until("BuildTabs");
    // Drafts sent from Studio start on the phone, so Studio's build screen has no tab that would take them.
    EXPECT_TRUE(app.IsVisible("TemplatesTab"));
    EXPECT_FALSE(app.IsVisible("RemotePlayTab"));
    // The build screen's invitation leads to the exporter's own page, and is put away.
    app.Until("GetStartedButton");
    app.Tap("GetStartedButton");
    app.UntilGone("GetStartedButton");
    ASSERT_FALSE(HeadlessHost::Get().openedLinks.empty());
    const std::string exporter = HeadlessHost::Get().openedLinks.back();
    // Only the ending is compared, which leaves the server's address free; the request below shows
    // that the link really leads to a page.
    EXPECT_TRUE(exporter.ends_with("/game-exporter"));
    EXPECT_TRUE(Contains(Await(Http::Get(exporter)).body, "Take your game further"));
    // Without this the exporter's link would satisfy the wait after the tap on SignIn, before any
    // sign-in page was opened.
    HeadlessHost::Get().openedLinks.clear();
    app.Tap("Settings");
    app.Until("Blocked users");
    app.Wait(0.5);
    app.Tap("PlayTab");
    app.UntilGone("Blocked users");
    // Taken before there is a notice, so that the dot awaited further down can only come from the
    // notice.
    EXPECT_FALSE(app.IsVisible("Unread"));

    app.Tap("SignIn");
    app.Until([] { return !HeadlessHost::Get().openedLinks.empty(); });
    // Plays a browser that returns with a state the app did not hand out. The app has to refuse
    // the code and keep offering SignIn.
    Await(Http::Get(Browser::ReturnAddress() + "?code=stolen&state=foreign"));
    app.Until("Login failed. Please try again later");
    EXPECT_TRUE(app.IsVisible("SignIn"));

    // Drops the refused attempt's link, so that AnswerSignInPage waits for the one that SignUp
    // opens.
    HeadlessHost::Get().openedLinks.clear();
    app.Wait(4);
    app.Tap("SignUp");
    AnswerSignInPage("pat@example.org", "long enough");
    app.Until("SubmitName");
    app.Tap("EnterNamePanel/Username");
    app.Type("Pat");
    app.Tap("SubmitName");
    app.UntilGone("SubmitName");
    app.Until("User/Name");
    EXPECT_TRUE(app.IsVisible("Pat"));
    EXPECT_FALSE(app.IsVisible("SignIn"));

    // Signing out shows the buttons at once; a returning player is told that it worked.
    Await(Authenticator::LogoutAsync());
    app.Until("SignIn");
    EXPECT_FALSE(app.IsVisible("User/Name"));
    app.Wait(4);
    HeadlessHost::Get().openedLinks.clear();
    // The account has its name by now, so the same credentials lead straight to "Pat" with no name
    // panel in between.
    app.Tap("SignIn");
    AnswerSignInPage("pat@example.org", "long enough");
    app.Until("Login successful");
    app.Until("Pat");

    const auto notices = ModerationNoticesService::Instance();
    // Stands in for the service finding a notice: the flag is set first, so that it already holds
    // when the handler runs.
    notices->HasUnreadModerationNotices = true;
    notices->OnNewModerationNotice();
    app.Until("Unread");
    app.Tap("Settings");
    app.Until("UnreadNotices");
    // Checking the notices puts out the side panel's dot only; the one in the settings is expected
    // to stay.
    notices->OnModerationNoticeChecked();
    app.Wait(0.1);
    EXPECT_FALSE(app.IsVisible("Unread"));
    EXPECT_TRUE(app.IsVisible("UnreadNotices"));
    app.Tap("Quit");
    EXPECT_TRUE(Lifecycle::IsQuitRequested());
}

// The phone app tells a returning user about Studio until it is closed or followed, and then never again.
TEST_F(StudioMenu, ThePhoneAppIntroducesStudioOnce) {
    for (const char* button : {"Close", "TryItOut"}) {
        RunInChild([&] {
            // The first round stores that the introduction was seen, which would keep the panel
            // away in the second. Zero counts as unseen.
            Preferences::SetInt(TavrikPreferenceConstants::HasSeenStudioIntroduction, 0);
            Start();
            app.Until("StudioFeatureIntroductionPanel/TryItOut");
            app.Wait(0.5);
            app.Tap(std::string("StudioFeatureIntroductionPanel/") + button);
            app.UntilGone("StudioFeatureIntroductionPanel/TryItOut");
            EXPECT_TRUE(StudioFeatureUI::HasUserSeenIntroduction());
            const auto& links = HeadlessHost::Get().openedLinks;
            // Both sides must agree: after "TryItOut" the last link ends in the Studio page, after
            // "Close" there is no such link.
            EXPECT_EQ(!links.empty() && links.back().ends_with("/tavrik-studio"), std::string(button) == "TryItOut");
        });
    }
    // No reset this time, so this start finds what the last child stored.
    Start();
    app.Until([] { return MainMenuUI::IsActive; });
    app.Wait(2);
    EXPECT_FALSE(app.IsVisible("StudioFeatureIntroductionPanel/TryItOut"));
}

// Studio says at each start that it is new, until told not to.
TEST_F(StudioMenu, TheNoticeOfANewEditionComesUntilItIsToldNotTo) {
    // The order matters: "Got it" must leave the notice on for the second round, and "Don't show
    // again" then ends it for the start below.
    for (const char* answer : {"Got it", "Don't show again"}) {
        RunInChild([&] {
            // Written only while nothing is stored. Setting it in each round would hide a "Got it"
            // that wrongly turned the notice off.
            if (!Preferences::HasKey(TavrikPreferenceConstants::ShowAlphaWarning)) {
                Preferences::SetInt(TavrikPreferenceConstants::ShowAlphaWarning, 1);
            }
            OpenMenu();
            app.Until("Tavrik Studio is new");
            app.Wait(0.5);
            if (const char* picture = std::getenv("TAVRIK_NOTICE_SHOT")) {
                app.Shot(picture);
            }
            app.Tap(answer);
            app.UntilGone("Tavrik Studio is new");
        });
    }
    OpenMenu();
    app.Wait(2);
    EXPECT_FALSE(app.IsVisible("Tavrik Studio is new"));
    // The fallback is 1, so a missing key fails here: the 0 must really have been stored.
    EXPECT_EQ(Preferences::GetInt(TavrikPreferenceConstants::ShowAlphaWarning, 1), 0);
}

TEST(CustomInputField, APasteLosesItsControlCharactersButTabsAndLineBreaks) {
    // Form feed, vertical tab and byte 1 go, while tab, line feed and carriage return stay. The
    // escape \x01 ends at the "g" because that is no hex digit; a letter from a to f there would
    // become part of it.
    EXPECT_EQ(CustomInputField::Insertable("a\fb\vc\td\ne\rf\x01g"), "abc\td\ne\rfg");
    // The two bytes of "é" are negative where char is signed, and must not be mistaken for control
    // characters.
    EXPECT_EQ(CustomInputField::Insertable("caf\xc3\xa9"), "caf\xc3\xa9");
}

// Studio's age gate asks for the country, the age and both consents; the country's own limit decides.
class StudioAgeGate : public StudioMenu, public testing::WithParamInterface<std::tuple<const char*, AgeGateStatus>> {};

TEST_P(StudioAgeGate, AFourteenYearOldPassesWhereTheCountrysLimitAllows) {
    const auto [country, expected] = GetParam();
    isNewUser = true;
    Start({.edition = Edition::Studio});
    app.Until("ConfirmAge");
    app.Wait(1);
    const auto countries = MainMenuUI::AgeGateHandler()->GetComponentInChildren<Dropdown>();
    const auto& options = countries->Options();
    ASSERT_FALSE(options.empty());
    EXPECT_EQ(options.at(countries->Value()).text, "USA") << "The driven device speaks American English";
    EXPECT_TRUE(
        std::ranges::all_of(options, [](const DropdownOption& option) { return option.image.texture != nullptr; }));
    // A country that the list lacks gives its first, and that one's age.
    MainMenuUI::AgeGateHandler()->GetComponentInChildren<CountrySelection>()->SetDefaultRegion("xx");
    EXPECT_EQ(countries->Value(), 0);
    // The fallback has to reach the service too, not just the dropdown: the limit in force is that
    // of the first country loaded.
    EXPECT_EQ(AgeGateService::Instance()->MinimumAge, CountryCodeManager::LoadCountries().data.front().age_limit);
    const auto chosen = std::ranges::find(options, std::string(country), &DropdownOption::text);
    // Has to stop the test before the subtraction below, which would turn a missing country into
    // an index one past the last option.
    ASSERT_NE(chosen, options.end());
    countries->SetValue(static_cast<int>(chosen - options.begin()));
    app.Tap("Age");
    app.Type("14");
    app.Tap("Terms");
    app.Tap("Privacy");
    app.Tap("ConfirmAge");
    // The gates count as passed for a blocked player as well, so the verdict is read from the
    // stored status.
    app.Until([] { return MainMenuUI::HasPassedGates(); });
    EXPECT_EQ(TavrikPreferenceUtils::GetAgeValidationStatus(), expected);
}

// The age is 14 in both cases, so the differing results come from the country alone: Austria lets
// 14 through, Germany does not.
INSTANTIATE_TEST_SUITE_P(Countries, StudioAgeGate,
                         testing::Values(std::tuple{"Austria", AgeGateStatus::Validated},
                                         std::tuple{"Germany", AgeGateStatus::Blocked}));

TEST(StudioFeatureUI, TheIntroductionIsSeenFromAnyPositiveValueUntilReset) {
    Preferences::DeleteAll();
    EXPECT_FALSE(StudioFeatureUI::HasUserSeenIntroduction());
    // Tells "positive" from "not zero": 2 counts as seen, but -1 does not.
    for (const auto& [stored, seen] : {std::pair{2, true}, {-1, false}, {0, false}}) {
        Preferences::SetInt(TavrikPreferenceConstants::HasSeenStudioIntroduction, stored);
        EXPECT_EQ(StudioFeatureUI::HasUserSeenIntroduction(), seen) << stored;
    }
    StudioFeatureUI::UserHasSeenIntroduction();
    EXPECT_TRUE(StudioFeatureUI::HasUserSeenIntroduction());
    StudioFeatureUI::ResetIntroductionFlag();
    EXPECT_FALSE(StudioFeatureUI::HasUserSeenIntroduction());
}

TEST(ScrollMouseController, TheWheelStepFollowsTheScreensWidth) {
    // The step grows in proportion to the width, with 1080 as the width that leaves it unchanged:
    // 25 * 1920 / 1080 = 44.44.
    EXPECT_NEAR(ScrollMouseController::WheelStep(25, 1920), 44.44f, 0.01f);
    EXPECT_NEAR(ScrollMouseController::WheelStep(25, 1080), 25, 0.001f);
}

}  // namespace
}  // namespace tavrik
