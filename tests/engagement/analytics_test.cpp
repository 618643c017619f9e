/*
 * Checks which logged analytics events reach the server, in what form and in what order. The tests
 * set their consents through the fixture, log through TavrikAnalytics, and step the world until
 * the server holds an exact number of events. One logged event normally counts twice, as it goes
 * to the "cloud" sink and to the engine's sink, and the tests read each sink apart.
 */
#include "engagement/analytics/engine_analytics.h"
#include "engagement/analytics/tavrik_analytics.h"
#include "engine/io/preferences.h"
#include "tests/backend/test_backend.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

class Analytics : public testing::Test, protected TestBackend {
protected:
    static constexpr const char* EngineSink = "engine/production";

    Analytics() {
        Launch();
        EngineAnalytics::Initialize();
        EngineAnalytics::SetEngineAnalyticsCollectionEnabled(true);
        AwaitSignIn();
    }

    // An argument set to false withholds one consent. The hooks capture by value, as they are
    // called after this function has returned.
    static void Consent(bool isAgeKnown = true, bool areTermsAccepted = true, bool areServicesStarted = true) {
        Preferences::SetInt("AgeGateCheck", isAgeKnown ? -1 : 0);
        TavrikAnalytics::isGdprCheckCompleted = [=] { return areTermsAccepted; };
        TavrikAnalytics::hasInitializedServices = [=] { return areServicesStarted; };
    }

    std::vector<std::string> Received(const std::string& sink) {
        std::vector<std::string> events;
        for (const server::ReceivedEvent& event : admin.AnalyticsEvents()) {
            if (event.sink == sink) {
                events.push_back(event.name + event.parameters);
            }
        }
        return events;
    }

    bool AwaitEvents(size_t count) {
        return StepUntil([&] { return admin.AnalyticsEvents().size() == count; }, 60);
    }
};

TEST_F(Analytics, NothingLeavesBeforeEveryConsentAndThenAllArrivesInOrder) {
    TavrikAnalytics::LogScreenViewEvent("First");
    // Each pass lacks exactly one consent: the age for 0, the terms for 1, the services for 2.
    for (int missing = 0; missing < 3; ++missing) {
        Consent(missing != 0, missing != 1, missing != 2);
        TavrikAnalytics::LogStringEvent("held", "n", std::to_string(missing));
        StepSeconds(0.2);
    }
    EXPECT_EQ(proxy.Count("analytics/v1"), 0);

    Consent();
    TavrikAnalytics::LogScreenViewEvent("Second");
    // Five events were logged, First, three held and Second, and two sinks make ten.
    ASSERT_TRUE(AwaitEvents(10));
    EXPECT_THAT(Received("cloud"),
                testing::ElementsAre(R"(screen_view{"screenName":"First"})", R"(held{"n":"0"})", R"(held{"n":"1"})",
                                     R"(held{"n":"2"})",
                                     R"(screen_view{"screenName":"Second","cloud_previous_screen":"First"})"));
    EXPECT_EQ(Received(EngineSink), Received("cloud"));
}

TEST_F(Analytics, AGameEventCarriesTheSessionAsTextToOneSinkAndByKindToTheOther) {
    Consent();
    TavrikAnalytics::currentPlaySession = [] {
        return AnalyticsPlaySession{"s", "g", "slug", "u", "GAME_PLAY", 7, true};
    };
    // The session's gameId replaces the caller's value but keeps its place in front, and the empty
    // value is sent as an empty string.
    TavrikAnalytics::LogGameEvent("play", {{"gameId", "overwritten"}, {"missing", {}}});
    ASSERT_TRUE(AwaitEvents(2));
    const std::string start = R"(play{"gameId":"g","missing":"","gameSlug":"slug","gamePlaySessionId":"s","duration":)";
    EXPECT_EQ(Received("cloud").at(0), start + R"("7","status":"GAME_PLAY","userId":"u","withUserAvatar":"True"})");
    EXPECT_EQ(Received(EngineSink).at(0), start + R"(7.0,"status":"GAME_PLAY","userId":"u","withUserAvatar":true})");
}

TEST_F(Analytics, AnOutageAndALostAnswerNeitherDropNorDoubleAnEvent) {
    Consent();
    proxy.Inject("analytics/v1", Fault::LoseAnswer, 2);
    proxy.Inject("analytics/v1", Fault::ServerError, 2);
    std::vector<std::string> expected;
    for (int number = 0; number < 150; ++number) {
        TavrikAnalytics::LogEvent(std::to_string(number));
        expected.push_back(std::to_string(number) + "{}");
    }
    // 150 events for two sinks give 300; a dropped one would leave the count short, and a doubled
    // one would break the comparison below.
    ASSERT_TRUE(AwaitEvents(300));
    EXPECT_EQ(Received("cloud"), expected);
}

TEST_F(Analytics, OptingOutForGoodDeletesWhatWasCollectedAndSendsNoMore) {
    Consent();
    TavrikAnalytics::LogEvent("before");
    ASSERT_TRUE(AwaitEvents(2));
    EXPECT_EQ(proxy.Count(Preferences::GetString("engine.cloud_userid") + "\\\""), 1) << "the id goes to the backend";

    EngineAnalytics::DefinitiveOptOut();
    // The engine's copy is deleted and the cloud's stays, so the count falls from 2 to 1; the next
    // event then adds one instead of two.
    ASSERT_TRUE(AwaitEvents(1));
    TavrikAnalytics::LogEvent("after");
    ASSERT_TRUE(AwaitEvents(2));
    EXPECT_THAT(Received(EngineSink), testing::IsEmpty());
    EXPECT_FALSE(Preferences::HasKey("engine.cloud_userid"));
}

}  // namespace
}  // namespace tavrik
