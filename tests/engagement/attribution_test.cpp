/*
 * Runs the attribution controller and its client against the test server and checks what is sent,
 * logged and stored under different consents, editions and platforms. The fixture sets the dev
 * key, launches and signs in; a test then calls Wake to create the controller, starts the SDK
 * through the consent manager or directly, and steps the world until the expected records arrive.
 * Records are lines of text whose first word is their kind. The platform is static, so tests that
 * change it put it back at their end.
 */
#include <sys/stat.h>

#include "backend/accounts/authenticator.h"
#include "core/config/app_config.h"
#include "core/config/launch_options.h"
#include "core/config/web_constants.h"
#include "core/diagnostics/logging.h"
#include "engagement/attribution/attribution_controller.h"
#include "engagement/consent/third_party_services_manager.h"
#include "engine/io/files.h"
#include "engine/io/format.h"
#include "engine/io/preferences.h"
#include "engine/io/text.h"
#include "server/store/sql_connection.h"
#include "tests/backend/test_backend.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

constexpr const char* DevKey = "attribution-dev-key-7d01";

/// The controller of the bootstrap scene over the real server, with a dev key set as a build would set it.
class Attribution : public testing::Test, protected TestBackend {
protected:
    // The log listener is added before the launch so that `logged` also holds lines written during
    // it, and the key is in the configuration before the test creates a controller.
    Attribution() {
        Logging::Init();
        Logging::ConsoleWritten().Add(&listener, [this](std::string_view line) { logged += std::string(line) + "\n"; });
        ResourceSet::App().Load<AttributionConfig>("config/attribution")->AndroidDevKey = DevKey;
        Launch();
        userId = AwaitSignIn();
    }

    void Wake() { controller = InstantiateXml("<Object><AttributionController/></Object>"); }

    std::vector<std::string> Records(const std::string& kind) {
        std::vector<std::string> lines;
        for (const std::string& line : admin.AttributionRecords()) {
            // The added space keeps a kind from matching a longer word that begins with it.
            if (line.starts_with(kind + " ")) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    bool AwaitRecords(const std::string& kind, size_t count) {
        return StepUntil([&] { return Records(kind).size() == count; }, 20);
    }

    // Reads the user's row straight from the server's database file, past the client, so it shows
    // what the server really stored.
    std::string ExternalIds() {
        server::SqlConnection sql(JoinPath(DataFolder(), "server/server.db"));
        return sql.Value("SELECT externalIds FROM users WHERE id = ?", {userId}).get<std::string>();
    }

    Object listener;
    std::string userId;
    std::string logged;
    // Members are destroyed in reverse order, so the controller goes first, while the string that
    // collects log lines still exists.
    Ref<SceneObject> controller;
};

TEST_F(Attribution, NothingIsSentBeforeConsentAndThenTheLaunchTheUserAndTheEventsArrive) {
    Wake();
    // An event sent before the start is dropped, not queued: later the third record has to be
    // game_upload, which an early game_play kept in front would push to fourth place.
    AttributionController::SendEvent("game_play");
    StepSeconds(0.5);
    EXPECT_TRUE(admin.AttributionRecords().empty());
    EXPECT_THAT(logged, testing::HasSubstr("[Attribution] Attribution is not started. Skipping send event..."));
    // Either the folder is absent or it lacks the file; no installation file may be written before
    // consent.
    EXPECT_FALSE(FolderExists(JoinPath(DataFolder(), "attribution")) &&
                 FileExists(JoinPath(DataFolder(), "attribution/installation.json")));

    // Sharing with partners was never allowed, so the launch already excludes them all.
    ThirdPartyServicesManager& consent = ThirdPartyServicesManager::Instance();
    consent.Init();
    consent.UserPassedAgeGate(false);
    consent.UserAcceptedGDPR();
    ASSERT_TRUE(AwaitRecords("launch", 1));
    const std::string installation = AttributionController::AttributionId();
    EXPECT_EQ(Records("launch")[0], Format("launch {0} app=com.tavrik.app install user=\"{1}\" excluded=[\"all\"] "
                                           "debug=no deepLink=-",
                                           installation, userId));
    EXPECT_THROW(AttributionController::StartSDK(), std::logic_error);

    for (const char* name : {"game_build", "game_play", "game_upload"}) {
        AttributionController::SendEvent(name);
    }
    ASSERT_TRUE(AwaitRecords("event", 3));
    EXPECT_EQ(Records("event")[2], "event " + installation + " \"game_upload\" {}");
    EXPECT_THAT(logged, testing::HasSubstr("[Attribution] Sending Event: game_upload Values: []"));

    // Allowing it later lifts the filter, which the next launch also carries.
    consent.ToggleShareDataWithThirdParties(true);
    // A wait that runs out is not checked here; the next line then fails and prints the records it
    // found.
    StepUntil([&] { return Contains(Join(Records("installation"), ""), R"(excluded=[""])"); }, 20);
    EXPECT_THAT(Records("installation"), testing::ElementsAre(testing::HasSubstr(R"(excluded=[""])")));
    StepUntil([&] { return Contains(ExternalIds(), installation); }, 20);
    EXPECT_THAT(ExternalIds(), testing::HasSubstr("\"ATTRIBUTION_ID_ANDROID\":\"" + installation + "\""));

    // The key goes only into the requests' header.
    EXPECT_EQ(proxy.Requests("attribution/v1")[0].headers.find(std::string("X-Attribution-Key: ") + DevKey) !=
                  std::string::npos,
              true);
    EXPECT_FALSE(Contains(logged, DevKey));
    // The data folder also holds the server's database, so this scan covers what the server stored
    // as well as the client's files.
    for (const std::string& file : ListFiles(DataFolder(), Listing::Recursive)) {
        EXPECT_FALSE(Contains(ReadFile(file), DevKey)) << file;
    }
    struct stat status{};
    ASSERT_EQ(stat(JoinPath(DataFolder(), "attribution/installation.json").c_str(), &status), 0);
    // The mask leaves only the permission bits; 0600 lets the owner alone read and write.
    EXPECT_EQ(status.st_mode & 0777, 0600);
    EXPECT_THAT(ReadFile(JoinPath(DataFolder(), "attribution/sdk.log")),
                testing::HasSubstr("[onConversionDataSuccess] {\"kind\":\"install\""));
}

TEST_F(Attribution, RefusingTheSaleOfDataStillStartsItWithEveryPartnerExcluded) {
    // The two preferences pull against each other: sharing is allowed, yet the refusal of sale
    // wins and the launch still excludes all partners.
    Preferences::SetInt("DoNotSellMyData", 1);
    Preferences::SetInt("ShareDataWithThirdParties", 1);
    AppConfig::Instance().environment = WebEnvType::Staging;
    Wake();
    ThirdPartyServicesManager& consent = ThirdPartyServicesManager::Instance();
    consent.Init();
    consent.UserPassedAgeGate(false);
    consent.UserAcceptedGDPR();
    ASSERT_TRUE(AwaitRecords("launch", 1));
    EXPECT_THAT(Records("launch")[0], testing::HasSubstr(R"(excluded=["all"] debug=yes)"));
    // The launch went out although the manager does not count its services as initialized, so one
    // must not be taken as a sign of the other.
    EXPECT_FALSE(consent.HasInitializedServices());
}

TEST_F(Attribution, StudioHasNoControllerAndItsConsentStartsNothing) {
    LaunchOptions::Current().edition = Edition::Studio;
    Wake();
    StepFrames(2);
    EXPECT_FALSE(AttributionController::instance);
    EXPECT_THAT(logged, testing::HasSubstr("[Attribution] Unsupported platform: DesktopStandalone."));
    // With no instance the static calls must still do nothing: they return without a throw, a
    // request or a folder.
    EXPECT_NO_THROW(AttributionController::StartSDK());
    AttributionController::SendEvent("game_upload");
    StepSeconds(0.5);
    EXPECT_EQ(proxy.Count("attribution/v1"), 0);
    EXPECT_FALSE(FolderExists(JoinPath(DataFolder(), "attribution")));
}

TEST_F(Attribution, TheWebPlayerNeverStartsIt) {
    LaunchOptions::Current().edition = Edition::Web;
    Wake();
    AttributionController::StartSDK();
    AttributionController::SendEvent("game_play");
    StepSeconds(0.5);
    EXPECT_THAT(logged, testing::HasSubstr("[Attribution] Unsupported platform: DesktopStandalone/WebGL. Skipping SDK "
                                           "start."));
    EXPECT_FALSE(AttributionController::isSdkRunning);
    EXPECT_EQ(proxy.Count("attribution/v1"), 0);
}

TEST_F(Attribution, AFoundLinkIsOpenedOnlyWhereTheSystemDoesNotBringIt) {
    Wake();
    std::vector<std::string> opened;
    AttributionController::OnDeepLinkValue.Add(&listener, [&](const std::string& value) { opened.push_back(value); });
    const AttributionDeepLink found{.status = AttributionDeepLink::Status::Found, .deepLinkValue = "game/sky-steps"};
    // The handler is called directly with a local link. On Android the value is logged but not
    // passed on to the listeners; after the switch to iOS below it is.
    AttributionController::instance->OnDeepLinkReceived(&found);
    EXPECT_TRUE(opened.empty());
    EXPECT_THAT(logged, testing::HasSubstr("[AttributionController] deeplink value: game/sky-steps"));

    AttributionController::platform = AttributionPlatform::IOS;
    AttributionController::instance->OnDeepLinkReceived(&found);
    EXPECT_THAT(opened, testing::ElementsAre("game/sky-steps"));
    AttributionController::instance->OnDeepLinkReceived(nullptr);
    EXPECT_THAT(logged, testing::HasSubstr("Received Attribution deeplink with null arguments"));
    const AttributionDeepLink failed{.status = AttributionDeepLink::Status::Error,
                                     .error = AttributionDeepLink::Error::Timeout};
    AttributionController::instance->OnDeepLinkReceived(&failed);
    EXPECT_THAT(logged, testing::HasSubstr("Deep link error:\nTIMEOUT"));
    // Still one: neither the null link nor the failed one reached the listeners.
    EXPECT_EQ(opened.size(), 1);

    // The wait of 60 seconds can be set only before the start; afterwards the same call throws.
    AttributionController::WaitForATTAuthorization();
    EXPECT_EQ(AttributionController::instance->Sdk().AuthorizationWaitSeconds(), 60);
    AttributionController::StartSDK();
    EXPECT_THROW(AttributionController::WaitForATTAuthorization(), std::logic_error);
    AttributionController::platform = AttributionPlatform::Android;
}

TEST_F(Attribution, TheOtherKindOfPhoneUsesItsOwnAccountAndIdSource) {
    AttributionController::platform = AttributionPlatform::IOS;
    ResourceSet::App().Load<AttributionConfig>("config/attribution")->IOSDevKey = "ios-key";
    Wake();
    // The SDK gets an id of its own on iOS, and the launch record carries that one, while the
    // controller's AppId stays the package name.
    EXPECT_EQ(AttributionController::instance->Sdk().AppId(), "id0000000000");
    EXPECT_EQ(AttributionController::AppId(), "com.tavrik.app");
    AttributionController::StartSDK();
    // The user's ids and the launch travel on their own requests, in either order.
    ASSERT_TRUE(StepUntil([&] { return Contains(ExternalIds(), "ATTRIBUTION_ID_IOS"); }, 20));
    ASSERT_TRUE(AwaitRecords("launch", 1));
    EXPECT_THAT(Records("launch"), testing::ElementsAre(testing::HasSubstr("app=id0000000000 install")));
    AttributionController::platform = AttributionPlatform::Android;
}

/// The client on its own: each way in which the launch can fail is told apart, and costs nothing but the log.
TEST_F(Attribution, EachFailureOfTheLaunchIsAnErrorOfItsKind) {
    const struct {
        Fault fault;
        const char* error;
    } cases[] = {{Fault::ServerError, "HTTP_STATUS_CODE 500"},
                 {Fault::NotJson, "UNEXPECTED"},
                 {Fault::Cut, "NETWORK"},
                 {Fault::Stall, "TIMEOUT"}};
    for (const auto& [fault, error] : cases) {
        // Healing first removes the previous fault, so a case meets only its own.
        proxy.Heal();
        proxy.Inject("attribution/v1/launches", fault);
        // Each case has its own folder, so the log checked at the end cannot hold a request from
        // an earlier case.
        const std::string folder = JoinPath(DataFolder(), error);
        AttributionSdk sdk(WebConstants::RootURL(), folder, "com.tavrik.app");
        sdk.InitSDK(DevKey, "", nullptr);
        std::optional<AttributionDeepLink> received;
        sdk.OnDeepLinkReceived.Add(&listener, [&](const AttributionDeepLink& link) { received = link; });
        sdk.StartSDK();
        // The limit of 15 seconds also has to cover the stalled request, which ends only by the
        // client's own timeout.
        ASSERT_TRUE(StepUntil([&] { return received.has_value(); }, 15)) << error;
        EXPECT_EQ(received->status, AttributionDeepLink::Status::Error);
        EXPECT_EQ(received->ErrorText(), error);
        EXPECT_THAT(ReadFile(sdk.LogPath()), testing::HasSubstr("POST launches")) << error;
    }
    proxy.Heal();
}

}  // namespace
}  // namespace tavrik
