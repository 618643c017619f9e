/*
 * Turns links that reach the app into an open game page or a copy of a game among the drafts.
 * Links come from the platform while the app runs, from the launch address once consent is given,
 * and as bare values from the attribution controller. OnDeepLinkActivated sorts a URL by its form:
 * most forms yield a value for ProcessDeepLink, while parameter links go straight to
 * TryOpenDeeplink. That records the link and starts a routine, which waits for the menu before it
 * navigates. A newly activated URL stops the routine of the one before.
 */
#include "ui/menu/links/deep_link_manager.h"

#include <stdexcept>

#include "backend/graphql/queries.h"
#include "backend/web/web_utils.h"
#include "core/config/web_constants.h"
#include "core/diagnostics/logging.h"
#include "core/preferences/preference_constants.h"
#include "core/preferences/preference_utils.h"
#include "engagement/attribution/attribution_controller.h"
#include "engagement/consent/third_party_services_manager.h"
#include "engine/io/format.h"
#include "engine/io/preferences.h"
#include "engine/platform/links.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "ui/menu/build_screen/build_panel.h"
#include "ui/menu/build_screen/drafts_menu_panel.h"
#include "ui/menu/game_page/game_screen.h"
#include "ui/menu/play/play_screen.h"
#include "ui/menu/shell/first_time_user_experience.h"
#include "ui/menu/shell/main_menu_ui.h"
#include "ui/menu/shell/menu_navigation.h"

namespace tavrik {

TAVRIK_REGISTER(DeepLinkManager);

void DeepLinkManager::Describe(Fields<DeepLinkManager>& fields) {
    fields.Add("attributionLinkDomain", &DeepLinkManager::attributionLinkDomain);
}

// Searched in order, so where a URL carries the parameters of several entries, the first entry
// wins.
const std::vector<std::pair<std::string, DeepLinkManager::DeepLinkFactoryFunction>>&
DeepLinkManager::parameterDrivenDeepLinks() {
    static const std::vector<std::pair<std::string, DeepLinkFactoryFunction>> table{
        {CopyGameDeepLink::DeepLinkParameter, &CopyGameDeepLink::Create}};
    return table;
}

// The first manager to wake stays, across scenes too, and a later one destroys itself before it
// subscribes to anything. Instance is set before the kept link is opened, because opening goes
// through it.
void DeepLinkManager::OnWake() {
    if (Instance) {
        Destroy(this);
        return;
    }
    Instance = this;
    Links::Activated().Add(this, &DeepLinkManager::OnDeepLinkActivated);
    ThirdPartyServicesManager::OnConsentGiven.Add(this, &DeepLinkManager::TryOpenAppStartDeepLink);
    AttributionController::OnDeepLinkValue.Add(this, [](const std::string& value) { ProcessDeepLink(value); });
    FirstTimeUserExperiencePanel::OnHide.Add(this, [] { hasAnsweredFirstRun = true; });
    sceneObject->KeepAcrossScenes();
    // A link that came before anything took links, as one that a second start hands over early in this start, is
    // opened as though it came now.
    if (const std::string kept = Links::TakeKept(); !kept.empty()) {
        OnDeepLinkActivated(kept);
    }
}

void DeepLinkManager::OnDestroy() {
    // A duplicate that destroyed itself in OnWake also ends here, and must not clear the live
    // manager or its link.
    if (Instance == this) {
        Instance = nullptr;
        LastActivatedDeepLink = nullptr;
    }
}

// Both forms end in a slash, so that a URL whose domain merely begins with the same characters
// does not pass the starts_with test in OnDeepLinkActivated.
std::string DeepLinkManager::AttributionLinkPrefix() {
    if (WebConstants::UsesLocalServer() || !Instance || Instance->attributionLinkDomain.empty()) {
        return WebConstants::BrowserRootURL() + "l/";
    }
    return "https://" + Instance->attributionLinkDomain + "/";
}

// Runs when consent is given. The link waits only if this is the first launch and the choice is
// still open; otherwise it is opened right away.
void DeepLinkManager::TryOpenAppStartDeepLink() {
    const std::string& url = Links::LaunchAddress();
    if (url.empty()) {
        return;
    }
    // A first start asks its first-run question only after the consent: the link it was started with waits for the
    // answer rather than being lost.
    if (!IsFirstRunChoiceMade() && TavrikPreferenceUtils::IsFirstLaunch()) {
        Logging::Log("[DeepLinkManager] The launch link waits for the first-run choice: " + url, LogLevel::Debug);
        launchLinkWait = StartRoutine(OpenAfterFirstRunChoice(url));
        return;
    }
    OnDeepLinkActivated(url);
}

// The preference key covers earlier runs, and the flag covers a panel that was hidden during this
// one.
bool DeepLinkManager::IsFirstRunChoiceMade() {
    return Preferences::HasKey(TavrikPreferenceConstants::FTUEKey) || hasAnsweredFirstRun;
}

// Takes the URL by value, since the routine outlives the call that started it.
Task<> DeepLinkManager::OpenAfterFirstRunChoice(std::string url) {
    co_await Until(&DeepLinkManager::IsFirstRunChoiceMade);
    OnDeepLinkActivated(url);
}

void DeepLinkManager::OnDeepLinkActivated(const std::string& url) {
    Logging::Log("[DeepLinkManager] Opening deeplink with URL " + url, LogLevel::Debug);
    // Has to come before LastActivatedDeepLink is cleared, since it looks there for a copy that
    // still locks the menu. The stop after it keeps an older launch link from opening on top of
    // this one.
    DropPendingCopy();
    launchLinkWait.Stop();
    LastActivatedDeepLink = nullptr;
    // Authentication links are not opened here, yet by this point they have already displaced a
    // pending link.
    if (url.find(AuthenticationLinkPrefix) != std::string::npos) {
        return;
    }
    // The marker may stand anywhere in the URL, so an attribution link is recognised under another
    // domain as well. This test and the legacy one come before the parameter table, which
    // therefore sees only what they leave over. A URL that fits none of the forms is ignored.
    if (url.starts_with(AttributionLinkPrefix()) || url.find(AttributionDeepLinkMarker) != std::string::npos) {
        const std::optional<std::string> value = DeepLinkParser::GetValueFromAttributionLink(url);
        if (!value) {
            return;
        }
        Logging::Log(
            "[DeepLinkManager] AttributionSDK is not running, switching to fallback parsing, deeplink value: " + *value,
            LogLevel::Debug);
        ProcessDeepLink(*value);
    } else if (url.starts_with(LegacyGameDeeplinkScheme)) {
        const std::string value = DeepLinkParser::GetValueFromLegacyDeepLink(url);
        Logging::Log("[DeepLinkManager] Using legacy deeplink scheme, deeplink value: " + value, LogLevel::Debug);
        ProcessDeepLink(value);
    } else if (const auto parsed = HttpUtils::TryParseURLWithParameters(url)) {
        for (const auto& [parameter, factory] : parameterDrivenDeepLinks()) {
            if (parsed->parameters.contains(parameter)) {
                const std::shared_ptr<ITavrikDeepLink> link = factory(parsed->url, parsed->parameters);
                Logging::Log(std::string("[DeepLinkManager] Using parameter-driven deeplink: ") +
                                 std::string(DeepLinkTypeName(*link)),
                             LogLevel::Debug);
                Instance->TryOpenDeeplink(link);
                return;
            }
        }
    }
}

// Bare values and those taken from URLs meet here. Before the first-run choice a value is reported
// and dropped, not kept for later; the wait in TryOpenAppStartDeepLink is what spares a launch
// link from that.
void DeepLinkManager::ProcessDeepLink(const std::string& value) {
    if (!IsFirstRunChoiceMade()) {
        Logging::LogCrashReport(
            "Cannot open a game link until the First Time User Experience process has been completed or skipped.");
        return;
    }
    const std::shared_ptr<ITavrikDeepLink> link = DeepLinkParser::Parse(value);
    // A value that parses while there is no manager is dropped without a report; only a failed
    // parse is reported.
    if (link && Instance) {
        Instance->TryOpenDeeplink(link);
    } else if (!link) {
        Logging::LogCrashReportException("Could not parse Attribution deeplink with value " + value);
    }
}

// The link is recorded before its routine starts, so that DropPendingCopy and
// GetLastActivatedDeepLink can find it while the routine waits.
void DeepLinkManager::TryOpenDeeplink(std::shared_ptr<ITavrikDeepLink> link) {
    LastActivatedDeepLink = link;
    switch (link->Type()) {
        case DeepLinkType::CopyGame:
            // Locked at once, although the copy itself starts only after several waits. If a newer
            // URL arrives before the copy was executed, DropPendingCopy gives the menu back.
            MainMenuUI::LockInteraction();
            openRoutine = StartRoutine(TryOpenBuildPanel());
            break;
        case DeepLinkType::Game:
            // The cast is unchecked and relies on Type() returning Game for a GameDeepLink only.
            openRoutine = StartRoutine(TryOpenGame(std::static_pointer_cast<GameDeepLink>(link)->GameSlug));
            break;
        default:
            throw std::invalid_argument(Format("Unsupported deep link type {0}", static_cast<int>(link->Type())));
    }
}

// Stops the opening of a game as well as that of a copy, but only a copy holds the lock. With no
// link recorded, the cast gives null and the menu is left as it is.
void DeepLinkManager::DropPendingCopy() {
    // The newer link leads; a copy that the drafts have taken already goes on, and gives the menu back itself.
    openRoutine.Stop();
    const auto copy = std::dynamic_pointer_cast<CopyGameDeepLink>(LastActivatedDeepLink);
    if (copy && !copy->WasExecuted) {
        MainMenuUI::UnlockInteraction();
    }
}

// Gives null when the last link is of another type, as well as when there is none.
std::shared_ptr<ITavrikDeepLink> DeepLinkManager::GetLastActivatedDeepLink(DeepLinkType type) {
    return LastActivatedDeepLink && LastActivatedDeepLink->Type() == type ? LastActivatedDeepLink : nullptr;
}

// Fills in only the id, slug and title. The slug falls back to the one asked for and the title to
// an empty text. GetGameKey has to name the same field as the paths written out below, or the
// check would test something other than what is read.
Task<std::optional<GameData>> DeepLinkManager::GetGameData(std::string slug) {
    const GraphAnswer answer = co_await Queries::Instance()->PostQuery(GetGameKey, {{"slug", slug}});
    // A game that does not exist comes back as null, which is no game either.
    if (answer.At("data").IsEmpty() || !answer.Has(std::string("data.") + GetGameKey)) {
        Logging::LogCrashReportException("Error fetching data for game slug: " + slug + ", error:" + answer.Errors());
        co_return std::nullopt;
    }
    GameData game;
    game.id = answer.Get<std::string>("data.getGameBySlug.id");
    game.slug = answer.Find<std::string>("data.getGameBySlug.slug").value_or(slug);
    game.title = answer.Find<std::string>("data.getGameBySlug.title").value_or("");
    co_return game;
}

// Fetches the game before waiting for the menu, so a slug that leads nowhere ends here without
// touching the screens. An empty slug is reported without a request.
Task<> DeepLinkManager::TryOpenGame(std::string slug) {
    if (slug.empty()) {
        Logging::LogCrashReportException("Error while trying to open game: Game slug is null or empty");
        co_return;
    }
    const std::optional<GameData> game = co_await GetGameData(slug);
    if (!game) {
        Logging::LogCrashReportException("Can not get game data for deeplink with game slug " + slug);
        co_return;
    }
    co_await Until([] { return MainMenuUI::IsActive; });
    co_await Until(&MainMenuUI::HasPassedGates);
    MainMenuUI::GameScreen()->ShowGameScreen(*game, MainMenuUI::PlayScreen().Get());
}

// Walks the menu to the drafts one step at a time, each step waiting until the screen before it
// has settled. The lock taken in TryOpenDeeplink is not released here.
Task<> DeepLinkManager::TryOpenBuildPanel() {
    const auto log = [](const char* line) { Logging::Log(line, LogLevel::Debug); };
    co_await Until([] { return MainMenuUI::IsActive; });
    co_await Until(&MainMenuUI::HasPassedGates);
    if (MainMenuUI::OriginScreen == MainMenuUI::Screens::PlayScreen) {
        log("[DeepLinkManager] Waiting for Play Screen...");
        // Only a play screen that shows or comes in is waited for: one behind another tab never becomes active.
        const auto playScreen = MainMenuUI::PlayScreen();
        if (playScreen && !playScreen->IsInactive()) {
            co_await playScreen->TransitionEnd();
        }
    }
    log("[DeepLinkManager] Waiting for Build Screen Init...");
    const Ref<BuildPanel> buildScreen = MainMenuUI::BuildScreen();
    buildScreen->Init();
    co_await Until([buildScreen] { return !buildScreen || buildScreen->IsInit; });
    log("[DeepLinkManager] Waiting for Play Screen Display...");
    const Ref<MenuNavigationButtonGroup> navigation = MainMenuUI::MenuNavigation();
    // Selecting the tab is skipped when the build screen shows already; the waits below apply in
    // both cases.
    if (!buildScreen->IsActive()) {
        navigation->SelectButton(MenuNavigationButtonGroup::BuildTab);
    }
    // A tab that has come in by a transition stays marked as in transition: it is there once that has played.
    co_await Until([buildScreen] { return !buildScreen || !buildScreen->IsInactive(); });
    co_await buildScreen->TransitionEnd();
    log("[DeepLinkManager] Waiting for Side Navigation...");
    const Ref<SubMenuNavigationButtonGroup> tabs = buildScreen->Tabs();
    // The tabs may refuse a change for a while, so the selection waits until PreventTransition is
    // off. Without tabs there is nothing to wait for, and the drafts screen is tried directly
    // below.
    co_await Until([tabs] { return !tabs || !tabs->PreventTransition; });
    log("[DeepLinkManager] Selecting drafts tab...");
    if (tabs && tabs->SelectedButton != BuildPanel::MyGamesTab) {
        tabs->SelectButton(BuildPanel::MyGamesTab);
    } else if (BuildPanel::DraftsScreen && !BuildPanel::DraftsScreen->IsInactive()) {
        // The drafts show already, and are not shown again.
        BuildPanel::DraftsScreen->TryCopyFromDeepLink();
    }
    log("[DeepLinkManager] Done...");
}

}  // namespace tavrik
