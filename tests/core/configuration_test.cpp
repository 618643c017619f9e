/*
 * Covers the configuration that the rest of the program reads: server addresses, shipped config
 * files, layer masks, stored preferences and logging. Much of it is reached through static
 * functions over shared state, so the tests set that state first and then ask for the result.
 */
#include "core/config/app_config.h"
#include "core/config/game_configs.h"
#include "core/config/launch_options.h"
#include "core/config/web_constants.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_layers.h"
#include "core/preferences/preference_utils.h"
#include "engine/io/files.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

using testing::HasSubstr;
using testing::Not;

TEST(WebConstantsTest, OnlyStagingUsesCustomAddressesAndTheCommandLineNamesTheRoot) {
    AppConfig& config = AppConfig::Instance();
    config.productionServerURL = "https://live.example/";
    // One address ends in a slash and the other does not, yet the paths built from them below hold
    // exactly one slash at the join.
    config.stagingServerURL = "https://staging.example";
    config.customBackendServerlessURL = "http://mine.example/graphql";
    // The custom address is already set but has no effect until the environment is Staging.
    EXPECT_EQ(WebConstants::SERVERLESS_URL(), "https://live.example/graphql");

    config.environment = WebEnvType::Staging;
    EXPECT_EQ(WebConstants::SERVERLESS_URL(), "http://mine.example/graphql");
    // The custom address replaces only the GraphQL endpoint; the REST address still comes from the
    // staging server.
    EXPECT_EQ(WebConstants::SERVERLESS_REST_URL(), "https://staging.example/express/");

    // The command line's root wins over the configured servers for item textures.
    LaunchOptions::Current().serverUrl = "http://10.0.0.2:8080";
    EXPECT_EQ(WebConstants::GetItemTextureUrl("x_hat"), "http://10.0.0.2:8080/game-item/x_hat.png");
}

TEST(GameConfigsTest, TheShippedFilesLoad) {
    EXPECT_GT(GameConfigService::GetCreatorConfig().health.Max, 1);
    EXPECT_GT(ResourceSet::App().Load<KillCamConfig>("config/kill_cam")->CameraZoomFovSpeed, 0);
    EXPECT_NE(AppInfo::Instance(), nullptr);
}

TEST(TavrikLayersTest, CharactersAreAssetsButNotSomethingToStandOn) {
    const int characters = TavrikLayers::FactionAssetLayer();
    EXPECT_TRUE(TavrikLayers::AssetLayerMask().Has(characters));
    EXPECT_TRUE(TavrikLayers::GroundAndAssetLayerMask().Has(characters));
    // Only this mask leaves characters out. The ground-and-asset mask includes them, so it cannot
    // tell ground from a character.
    EXPECT_EQ(TavrikLayers::WorldLayerMask(), LayerMask::Named({"X_Asset", "Ground"}));
}

TEST(PreferenceUtilsTest, TheSharingCheckOfThisRunOutlastsTheAnswer) {
    TavrikPreferenceUtils::SetShareDataWithThirdPartiesEnabled(true);
    TavrikPreferenceUtils::ApplyCurrentShareWithThirdPartiesLimitedLocationStatusVersion();
    EXPECT_TRUE(TavrikPreferenceUtils::IsShareDataWithThirdPartiesEnabled());
    // Storing the current version does not end the check within the same run.
    EXPECT_TRUE(TavrikPreferenceUtils::NeedsCheckForThirdPartyDataSharing());
}

TEST(LoggingTest, IsSilentUntilInitAndThenFilesAlsoWhatTheConsoleDrops) {
    const ExpectedFailures failures;
    // The choice to write a file is made before Init, and the capture also starts first, so that
    // the early message would be seen.
    TavrikLoggerPreferenceUtils::SetWriteLogsToFile(true);
    testing::internal::CaptureStderr();
    Logging::LogError("too early");
    Logging::Init();
    Logging::Log("chatter");
    Logging::Log("trouble", LogLevel::Warning);
    ReportFailure("a test", "it broke");
    const std::string console = testing::internal::GetCapturedStderr();

    EXPECT_THAT(console, AllOf(Not(HasSubstr("too early")), Not(HasSubstr("chatter")), HasSubstr("trouble")));
    // The pattern has to match the whole file, so nothing may stand before the chatter line. It
    // also shows that the file keeps the plain message which the console left out.
    EXPECT_THAT(ReadFile(JoinPath(DataFolder(), "log.txt")),
                testing::MatchesRegex(R"(\[[0-9/]{10} [0-9:]{8}\] chatter.*\] trouble.*\] a test: it broke.)"));
}

}  // namespace
}  // namespace tavrik
