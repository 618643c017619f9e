/*
 * Plays a user's way through the age gate, the terms, signing in and moderation, and compares the
 * screen with the saved preferences and the service's own records. The fixture's helpers build on
 * one another: PassGates ends in AcceptTerms, and SignInAsAda fills the form that OpenSignIn
 * brings up. Admin works on the service's data folder from the side, to make or suspend accounts
 * and to read what arrived. Where a test needs several launches, the earlier ones run in
 * RunInChild, and the next launch finds what they saved. The tests of countries and blocked users
 * need no running app.
 */
#include "backend/accounts/authenticator.h"
#include "backend/graphql/query_handler.h"
#include "core/components/rich_text_link_opener.h"
#include "core/preferences/preference_utils.h"
#include "engagement/consent/third_party_services_manager.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "engine/io/text.h"
#include "engine/net/http.h"
#include "engine/platform/host.h"
#include "engine/platform/lifecycle.h"
#include "engine/templates/instantiate.h"
#include "engine/templates/resources.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/text/text_label.h"
#include "server/administration.h"
#include "tests/journeys/journey.h"
#include "ui/account/consent/age_gate_handlers.h"
#include "ui/account/consent/country_code_manager.h"
#include "ui/account/consent/date_picker.h"
#include "ui/account/consent/gdpr_service.h"
#include "ui/account/moderation/block_user_service.h"
#include "ui/account/moderation/moderation_notices_service.h"
#include "ui/account/sign_in/auth_screen.h"
#include "ui/game/dialogs/modal.h"
#include "ui/menu/shell/main_menu_ui.h"

namespace tavrik {

namespace {

class AccountJourney : public Journey {
protected:
    // Opens the service's folder anew at each call, so the test holds no state of the service
    // between uses.
    static server::Administration Admin() { return server::Administration(JoinPath(DataFolder(), "server")); }

    void StartInMenu() {
        Start();
        app.Until([] { return MainMenuUI::IsActive; });
        app.Wait(1);
    }

    // The age is reached by tapping Older once for each year from zero, so 16 takes sixteen taps.
    // isNewUser has to be set before Start, which is what brings up the gate.
    void PassGates(const std::string& country, int age) {
        isNewUser = true;
        Start();
        app.Until("ConfirmAge");
        app.Wait(1);
        const auto countries = MainMenuUI::AgeGateHandler()->GetComponentInChildren<Dropdown>();
        const auto& options = countries->Options();
        EXPECT_EQ(options[countries->Value()].text, "USA");
        // The index comes from a search by the text shown, so the country must be spelled as the
        // dropdown spells it.
        countries->SetValue(
            static_cast<int>(std::ranges::find(options, country, &DropdownOption::text) - options.begin()));
        for (int year = 0; year < age; ++year) {
            app.Tap("Older");
        }
        app.Tap("ConfirmAge");
        AcceptTerms();
    }

    void AcceptTerms() {
        app.Tap("AcceptTerms");
        // Waits for both the consent and the version it was given for, as later launches compare
        // that version with the service's.
        app.Until([] { return Preferences::GetInt("GDPR") == 1 && Preferences::GetInt("GDPR_Version") > 0; });
        app.Until([] { return MainMenuUI::IsActive; });
        app.Wait(1);
    }

    // Selects what is there before typing, so the new text replaces the old and a field can be
    // filled again after a mistake.
    void Fill(const std::string& field, const std::string& text) {
        app.Tap(field);
        app.Key("Ctrl+A");
        app.Type(text);
    }

    void OpenSignIn() {
        app.Tap("ProfileTab");
        app.Tap("LogInWithEmail");
    }

    // Returns right after the tap; the caller waits for the answer it expects, which may be an
    // alert.
    void SignInAsAda(const std::string& password) {
        Fill("Email", "ada@example.org");
        Fill("Password", password);
        app.Tap("SubmitLogin");
    }
};

TEST_F(AccountJourney, TheGatesAskOnceAndAgainOnlyForNewTerms) {
    RunInChild([&] {
        PassGates("Germany", 16);
        app.Tap("DeclineSharing");
        EXPECT_EQ(TavrikPreferenceUtils::GetAgeValidationStatus(), AgeGateStatus::Validated);
        EXPECT_FALSE(ThirdPartyServicesManager::Instance().IsPartnerSharingOn());
        Preferences::SetString("FTUEStyle", "None");
        // What was recorded before the consent goes out after it.
        app.Until([] {
            return std::ranges::count(Admin().AnalyticsEvents(), "GDPR_accepted", &server::ReceivedEvent::name) > 0;
        });
    });
    isNewUser = true;
    // Used twice: for the launch after the first consent, and at the end for the launch after the
    // new terms were accepted.
    const auto expectNoQuestions = [&] {
        StartInMenu();
        for (const char* answer : {"ConfirmAge", "AcceptTerms", "DeclineSharing"}) {
            EXPECT_FALSE(app.IsVisible(answer)) << answer;
        }
        // With the answers already saved, the services start without a question.
        EXPECT_TRUE(ThirdPartyServicesManager::Instance().HasInitializedServices());
    };
    RunInChild(expectNoQuestions);
    RunInChild([&] {
        // Both the new version and the later day are in place before the launch, so the app meets
        // them as it starts.
        Admin().SetTermsVersion(2);
        DateTime::AdvanceClock(SecondsPerDay);
        StartInMenu();
        EXPECT_TRUE(GDPRService::Instance()->IsVersionChanged);
        // New terms hold the services back until they are accepted, even though the older ones
        // were.
        EXPECT_FALSE(ThirdPartyServicesManager::Instance().HasInitializedServices());
        AcceptTerms();
        EXPECT_EQ(Preferences::GetInt("GDPR_Version"), 2);
    });
    expectNoQuestions();
}

TEST_F(AccountJourney, AMinorIsNotAskedAndNeverSharedWithPartners) {
    RunInChild([&] {
        // Twelve is below the age that the USA asks for; the next test passes with 13.
        PassGates("USA", 12);
        EXPECT_EQ(TavrikPreferenceUtils::GetAgeValidationStatus(), AgeGateStatus::Blocked);
        EXPECT_FALSE(app.IsVisible("DeclineSharing"));
    });
    StartInMenu();
    const auto& partners = ThirdPartyServicesManager::Instance();
    // The setting for sharing is still on, and yet partner sharing is off. The setting alone
    // therefore doesn't tell whether a player's data may go to partners.
    EXPECT_TRUE(partners.IsShareDataWithThirdPartiesEnabled());
    EXPECT_FALSE(partners.IsPartnerSharingOn());
}

TEST_F(AccountJourney, RefusingTheSaleOfDataEndsSharing) {
    PassGates("USA", 13);
    auto& partners = ThirdPartyServicesManager::Instance();
    EXPECT_TRUE(partners.IsPartnerSharingOn());
    // True means do not sell, so sharing goes off. The saved preference follows, not just the
    // manager's own answer.
    partners.ToggleDoNotSellMyData(true);
    EXPECT_FALSE(partners.IsPartnerSharingOn());
    EXPECT_FALSE(TavrikPreferenceUtils::IsShareDataWithThirdPartiesEnabled());
}

TEST_F(AccountJourney, TheWebPlayerAsksForTheAgeBeforeItsMenu) {
    isNewUser = true;
    Start({.edition = Edition::Web, .gameSlug = "sky-steps"});
    app.Until("Older");
    // A single tap makes an age of one. That is recorded as blocked, and the game's menu comes up
    // all the same.
    app.Tap("Older");
    app.Tap("ConfirmAge");
    app.Until("Menu/Play");
    EXPECT_EQ(TavrikPreferenceUtils::GetAgeValidationStatus(), AgeGateStatus::Blocked);
}

TEST_F(AccountJourney, StudioCanAskForTheTermsAloneAndKeepsTheAge) {
    StartInMenu();
    const auto gate = Instantiate(ResourceSet::App().LoadTemplate("ui/account/consent/age_gate_handler_studio"));
    // Older is never tapped here: the gate takes the two consents alone, and the age status must
    // still be Validated afterwards.
    gate->GetComponent<AbstractAgeGateHandler>()->ShowForTermsOnly();
    app.Tap("I accept the Terms of Service");
    app.Tap("I accept the Privacy Policy");
    app.Tap("ConfirmAge");
    // The saved answers are read only once the gate has gone.
    app.UntilGone("ConfirmAge");
    EXPECT_EQ(TavrikPreferenceUtils::GetAgeValidationStatus(), AgeGateStatus::Validated);
    EXPECT_EQ(TavrikPreferenceUtils::ShareWithThirdPartiesLimitedLocationStatus(), 1);
}

TEST_F(AccountJourney, TheDatePickerGivesOnlyDaysThatExist) {
    StartInMenu();
    const auto picker = Instantiate(ResourceSet::App().LoadTemplate("ui/account/consent/date_picker"),
                                    MainMenuUI::AuthScreen()->transform->Parent())
                            ->GetComponent<DatePickerController>();
    Await(picker->SetDate(DateTime::Parse("2004-01-31")));
    EXPECT_EQ(picker->GetSelectedDate(), DateTime::Parse("2004-01-31"));
    // Index 1 of the first wheel found is February. It has no 31st, so the day falls back to the
    // 29th, 2004 being a leap year.
    picker->GetComponentInChildren<DateWheelController>()->SelectIndex(1);
    EXPECT_EQ(picker->GetSelectedDate(), DateTime::Parse("2004-02-29"));
}

TEST(Countries, EveryPlaceThatMustBeAskedCanBeChosen) {
    const auto countries = CountryCodeManager::LoadCountries().data;
    for (const std::string& name : ShareWithThirdPartiesCheckResolver::OptOutCountries()) {
        // Exactly one: a name that is missing could not be chosen, and a double would leave two
        // entries for one place.
        EXPECT_EQ(std::ranges::count(countries, name, &CodeData::country_en), 1) << name;
    }
    for (const CodeData& country : countries) {
        // Flags are looked up by the country code in lower case, so a new country needs its
        // picture under that name.
        EXPECT_TRUE(ResourceSet::App().Has("Flags/" + ToLower(country.country_code) + ".png")) << country.country_en;
    }
}

TEST_F(AccountJourney, TooManyWrongPasswordsSayHowLongToWait) {
    StartInMenu();
    OpenSignIn();
    // The first six failures each bring an alert that has to be closed before the next try. The
    // seventh is answered with the time to wait.
    for (int tries = 0; tries < 6; ++tries) {
        SignInAsAda("wrong horse");
        app.Until("CloseAlert");
        app.Tap("CloseAlert");
    }
    SignInAsAda("wrong horse");
    app.Until("Too many tries. Try again in 1 s.");
}

TEST_F(AccountJourney, SigningInByEmailRecoversFromMistakesAndBringsTheNotices) {
    StartInMenu();
    Admin().CreateAccount("ada@example.org", "correct horse", "Ada");
    // The name is replaced before the first sign-in, so the notice is already waiting when Ada
    // comes in. The returned text is kept because the appeal link below must carry it.
    const std::string notice = Admin().ReplaceUsername("Ada", "Player1", "<b>Rude</b> name");
    OpenSignIn();
    SignInAsAda("wrong horse");
    app.Until("CloseAlert");
    EXPECT_TRUE(app.IsVisible("SignIn with eMail or password failed"));
    app.Tap("CloseAlert");
    app.Tap("ForgotPasswordLink");
    Fill("ResetEmail", "ada@example.org");
    app.Tap("SubmitReset");
    app.Until("BackToLogin");
    app.Tap("BackToLogin");
    SignInAsAda("correct horse");
    app.Until("You're signed in!");
    app.UntilGone("SubmitLogin");
    // Signing in brings the name the moderators chose, not the one the account was made with.
    EXPECT_EQ(Authenticator::CurrentUser.username, "Player1");

    const auto notices = ModerationNoticesService::Instance();
    EXPECT_TRUE(notices->HasUnreadModerationNotices);
    app.Tap("OpenSettings");
    app.Tap("ModerationNotices");
    // The tags are part of the label looked for, so the reason must appear as written and not as
    // bold text.
    app.Tap("<b>Rude</b> name");
    app.Until("A note from our moderators");
    Modal::Instance()->GetComponentInChildren<RichTextLinkOpener>()->OnLinkClicked(1);
    // The headless host records opened links, so the appeal can be read there. The notice is
    // escaped in the same way as in the link.
    EXPECT_TRUE(Contains(HeadlessHost::Get().openedLinks.back(), UrlEscape("Appeal - " + notice)));

    // Overlapping updates neither double the list nor make it unread again.
    notices->UpdateModerationNoticesAsync();
    Await(notices->UpdateModerationNoticesAsync());
    EXPECT_EQ(notices->ModerationNoticesList.size(), 1u);
    EXPECT_FALSE(notices->HasUnreadModerationNotices);
}

TEST_F(AccountJourney, ASuspendedAccountIsToldWhy) {
    StartInMenu();
    // The password used below is the right one, so the refusal can only come from the suspension.
    Admin().Suspend(Admin().CreateAccount("ada@example.org", "correct horse", "Ada"), "Spam");
    OpenSignIn();
    SignInAsAda("correct horse");
    app.Until("Your account is suspended");
}

TEST_F(AccountJourney, ANewPlayerChoosesAFreeName) {
    StartInMenu();
    Admin().CreateAccount("ada@example.org", "correct horse", "Ada");
    OpenSignIn();
    app.Tap("Login/SignUp");
    // Signing up goes on in a browser, which the headless host replaces by noting the link.
    app.Until([] { return !HeadlessHost::Get().openedLinks.empty(); });
    // The test takes the browser's part: it posts the form to the noted link and then fetches the
    // address in the Location header itself. After that the app asks for a name.
    const HttpResponse redirect =
        Await(Http::Send({.method = "POST",
                          .url = HeadlessHost::Get().openedLinks.back(),
                          .headers = {{"Accept", "text/html"}},
                          .form = {{"email", "pat@example.org"}, {"password", "long enough"}}}));
    Await(Http::Get(redirect.Header("Location").value()));
    app.Until("SubmitName");
    // The names are tried in one open panel, each refused for its own reason until the free one. A
    // name that only looks like a taken one counts as taken.
    for (const auto& [name, answer] : {std::pair{"Al", "The minimum length for the username is 3"},
                                       {"Ada", "This username is not available"},
                                       {"\u0410da", "This username is not available"},  // A Cyrillic A.
                                       {"Pat", "You're signed in!"}}) {
        Fill("EnterNamePanel/Username", name);
        app.Tap("SubmitName");
        app.Until(answer);
    }
    app.UntilGone("SubmitLogin");
    EXPECT_EQ(Authenticator::CurrentUser.username, "Pat");
}

TEST(BlockedUsers, AreKeptInOrderAndADamagedFileIsAnEmptyList) {
    const std::string path = JoinPath(DataFolder(), "blocked_user.txt");
    // The damaged file is there before the service starts, which must then begin with an empty
    // list.
    WriteFile(path, "{broken");
    {
        BlockUserService service;
        // The second "a" and the empty id leave no trace. Once "b" is unblocked, "a" and "c"
        // remain in the order they were blocked.
        for (const char* id : {"a", "b", "a", "", "c"}) {
            service.BlockUser(id);
        }
        service.UnblockUser("b");
    }
    EXPECT_EQ(ReadFile(path), R"(["a","c"])");
    // A second service starts from the file just written, and QueryHandler answers from its list.
    // Ids are compared with their case, so "A" is not "a".
    const BlockUserService service;
    EXPECT_TRUE(QueryHandler::isUserBlocked("a"));
    EXPECT_FALSE(QueryHandler::isUserBlocked("A"));
}

}  // namespace

}  // namespace tavrik
