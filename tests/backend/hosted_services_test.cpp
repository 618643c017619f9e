/*
 * Runs the remote configuration and the crash log against a real local server behind a fault
 * proxy. The admin side sets what the server hands out and reads what it received, and the proxy
 * replaces or counts answers. State kept on disk is part of what is tested, so the order of
 * fetches, clock changes and new controllers within a test matters.
 */
#include "backend/cloud/remote_config_controller.h"
#include "core/config/web_constants.h"
#include "core/diagnostics/logging.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "engine/io/text.h"
#include "hosted/crash_log.h"
#include "tests/backend/test_backend.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

class HostedServices : public testing::Test, protected TestBackend {
protected:
    /// As a new launch would find it.
    static int FetchedTermsVersion() {
        // A new controller has nothing in memory, so what it knows before the fetch comes from
        // disk.
        RemoteConfigController controller;
        Await(controller.FetchDataAsync(0, 10'000));
        EXPECT_TRUE(controller.IsDataFetched());
        return controller.Config().RemoteGdprVersion;
    }
};

TEST_F(HostedServices, TheConfigurationIsKeptBetweenRunsAndAskedForAgainAfterTwelveHours) {
    admin.SetTermsVersion(3);
    EXPECT_EQ(FetchedTermsVersion(), 3);
    // No fetch happens here: the 3 can only come from what the previous controller stored.
    EXPECT_EQ(RemoteConfigController().Config().RemoteGdprVersion, 3);

    admin.SetTermsVersion(4);
    // The server already says 4, but the stored copy is younger than twelve hours and is used
    // instead.
    EXPECT_EQ(FetchedTermsVersion(), 3);
    DateTime::AdvanceClock(12 * SecondsPerHour);
    EXPECT_EQ(FetchedTermsVersion(), 4);
}

TEST_F(HostedServices, WithoutAUsableConfigurationTheAcceptedVersionStands) {
    Preferences::SetInt("GDPR_Version", 2);
    proxy.Inject("config/v1", Fault::NotJson);
    RemoteConfigController& controller = RemoteConfigController::Instance();
    Await(controller.FetchDataAsync(2, 10'000), 35);
    EXPECT_TRUE(controller.IsFetchSkipped());
    // An unreadable answer is asked for three times before the fetch is given up.
    EXPECT_EQ(proxy.Count("config/v1"), 3);
    EXPECT_EQ(RemoteConfigController::GetRemoteLastFetchStatus(), LastFetchStatus::Failure);
    EXPECT_EQ(controller.Config().RemoteGdprVersion, 2);

    // This is valid JSON with a version that is no number, so the accepted 2 is kept here too.
    proxy.Answer("config/v1", 200, R"({"gdpr_version": "soon"})");
    EXPECT_EQ(FetchedTermsVersion(), 2);
}

TEST(RemoteConfigValues, ReadFlagsInManySpellingsAndRefuseTheRest) {
    EXPECT_TRUE(RemoteConfigValue{"YES"}.BooleanValue());
    EXPECT_FALSE(RemoteConfigValue{""}.BooleanValue());
    EXPECT_THROW(RemoteConfigValue{"2"}.BooleanValue(), std::invalid_argument);
    EXPECT_THROW(RemoteConfigValue{"1.5"}.LongValue(), std::invalid_argument);
}

TEST_F(HostedServices, AFailureThatRepeatsIsReportedOnceWithWhatLedToIt) {
    CrashLog::Start(DataFolder(), WebConstants::RootURL());
    Launch();
    const std::string userId = AwaitSignIn();
    Logging::LogCrashReport("Opened the castle");
    const ExpectedFailures expected;
    for (int frame = 0; frame < 3; ++frame) {
        ReportFailure("Door.Update", "stuck");
    }

    ASSERT_TRUE(StepUntil([&] { return !admin.CrashReports().empty(); }));
    const server::ReceivedCrashReport report = admin.CrashReports().front();
    EXPECT_EQ(report.message, "Door.Update: stuck");
    EXPECT_EQ(report.userId, userId);
    EXPECT_THAT(report.log, testing::HasSubstr("Opened the castle"));
    // Splitting at the message gives one piece more than it has occurrences: 2 pieces mean it was
    // logged once, where three entries would give 4.
    EXPECT_EQ(Split(ReadFile(JoinPath(DataFolder(), CrashLog::FileName)), "Door.Update: stuck").size(), 2u);
}

}  // namespace
}  // namespace tavrik
