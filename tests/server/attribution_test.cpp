/*
 * Drives the attribution endpoints over HTTP and compares the answers with the records that the
 * admin object reads back. Launches come first in the tests, because events and changes to an
 * installation are refused with 404 until a launch has made it known. Link clicks are tied to
 * installs by time, so one test moves the shared clock. The last test connects an installation to
 * an account through the external ids that the account reports.
 */
#include "engine/io/date_time.h"
#include "engine/io/files.h"
#include "tests/server/server_fixture.h"

namespace tavrik::server {
namespace {

constexpr const char* DevKey = "dev-key-4f1c9a";
constexpr const char* AppId = "com.tavrik.app";

class ServerAttribution : public ServerTest {
protected:
    Reply Attribution(const std::string& method, const std::string& path, const Json& body,
                      const std::string& key = DevKey) const {
        return Send(method, "/attribution/v1/" + path, body.dump(),
                    {{"Content-Type", "application/json"}, {"X-Attribution-Key", key}});
    }

    // The changes replace whole top-level fields of the default body. Passing excludedPartners as
    // ["all"] therefore drops the default [""] and does not append to it.
    Reply LaunchApp(const std::string& installation, const Json& changes = Json::object(),
                    const std::string& key = DevKey) const {
        Json body{{"installationId", installation},
                  {"appId", AppId},
                  {"customerUserId", "user-1"},
                  {"debug", false},
                  {"excludedPartners", {""}}};
        body.update(changes);
        return Attribution("POST", "launches", body, key);
    }

    std::vector<std::string> Records() const { return admin->AttributionRecords(); }
};

TEST_F(ServerAttribution, TheFirstLaunchIsTheInstallAndLaterOnesAreOpensWithWhatTheyReported) {
    const Reply install = LaunchApp("inst-1");
    ASSERT_EQ(install.status, 200) << install.body;
    EXPECT_EQ(install.At("conversion.kind"), "install");
    EXPECT_EQ(install.At("deepLink.status"), "NOT_FOUND");
    const Reply open = LaunchApp("inst-1", {{"customerUserId", "user-2"}, {"excludedPartners", {"all"}}});
    EXPECT_EQ(open.At("conversion.kind"), "open");
    EXPECT_EQ(Attribution("POST", "events", {{"installationId", "inst-1"}, {"name", "game_play"}}).status, 200);
    // The patch names just excludedPartners, so the answer must still hold user-2 from the second
    // launch: a field left out keeps its stored value.
    EXPECT_EQ(Attribution("PATCH", "installations/inst-1", {{"excludedPartners", {""}}}).At("customerUserId"),
              "user-2");
    // Records come grouped as launches, installations, events, not by time: the event was sent
    // before the patch but stands last. Launch lines keep what was reported then, while the
    // installation line shows the current state.
    EXPECT_THAT(
        Records(),
        testing::ElementsAre(
            R"(launch inst-1 app=com.tavrik.app install user="user-1" excluded=[""] debug=no deepLink=-)",
            R"(launch inst-1 app=com.tavrik.app open user="user-2" excluded=["all"] debug=no deepLink=-)",
            R"(installation inst-1 app=com.tavrik.app user="user-2" excluded=[""])", R"(event inst-1 "game_play" {})"));
}

TEST_F(ServerAttribution, RefusesAnotherKeyUnknownInstallationsAndBadInput) {
    ASSERT_EQ(LaunchApp("inst-1").status, 200);
    EXPECT_EQ(LaunchApp("inst-1", Json::object(), "another-key").status, 401);
    EXPECT_EQ(LaunchApp("inst-2", Json::object(), "").status, 401);
    EXPECT_EQ(Attribution("POST", "events", {{"installationId", "inst-1"}, {"name", "x"}}, "another-key").status, 401);
    EXPECT_EQ(Attribution("POST", "events", {{"installationId", "nobody"}, {"name", "x"}}).status, 404);
    EXPECT_EQ(Attribution("PATCH", "installations/nobody", {{"customerUserId", "u"}}).status, 404);

    // Builds 33 values, k0 to k32, which is more than one event may carry.
    Json tooMany = Json::object();
    for (int value = 0; value < 33; ++value) {
        tooMany["k" + std::to_string(value)] = "v";
    }
    const Json badEvents[] = {
        {{"installationId", "inst-1"}, {"name", "x"}, {"values", tooMany}},
        {{"installationId", "inst-1"}, {"name", "x"}, {"values", {{"n", 1}}}},
        {{"installationId", "inst-1"}, {"name", ""}},
    };
    for (const Json& event : badEvents) {
        // Integer division accepts any 4xx status, so 400 and 422 both pass.
        EXPECT_EQ(Attribution("POST", "events", event).status / 100, 4) << event.dump();
    }
    EXPECT_EQ(LaunchApp("inst/../x").status / 100, 4);
    EXPECT_EQ(LaunchApp("inst-3", {{"excludedPartners", "all"}}).status, 400);
    // The two records are the launch and the installation of inst-1. A refused request that stored
    // something, such as inst-2 or inst-3, would raise the count.
    EXPECT_EQ(Records().size(), 2);

    // The key is kept only as a digest.
    for (const std::string& file : ListFiles(folder, Listing::Recursive)) {
        EXPECT_EQ(ReadFile(file).find(DevKey), std::string::npos) << file;
    }
}

TEST_F(ServerAttribution, AnInstallFindsTheLastUnclaimedClickOfTheTenMinutesBefore) {
    // The value arrives encoded. The app link needs it decoded in its path and encoded again in
    // its query, where the ampersand must be written as &amp; inside the attribute.
    const Reply page = Send("GET", "/l/share?deep_link_value=game%2Fsky-steps&campaign=share_game");
    ASSERT_EQ(page.status, 200);
    EXPECT_THAT(page.body,
                testing::HasSubstr(
                    R"(href="tavrik://game/sky-steps?campaign=share_game&amp;deep_link_value=game%2Fsky-steps")"));
    EXPECT_EQ(Send("GET", "/l/share?campaign=x").status, 404);
    EXPECT_EQ(Send("GET", "/l/x?deep_link_value=%3Cb%3E").body.find("<b>"), std::string::npos);

    Send("GET", "/l/old?deep_link_value=game%2Fold");
    // Eleven minutes put the earlier clicks, share and old, outside the ten-minute window; the two
    // clicks below stay inside it.
    DateTime::AdvanceClock(11 * 60);
    Send("GET", "/l/new?deep_link_value=game%2Fnew");
    Send("GET", "/l/newer?deep_link_value=game%2Fnewer");
    EXPECT_EQ(LaunchApp("inst-1").At("deepLink.value"), "game/newer");
    // A second launch is an open and claims nothing, although the click on new is still free. The
    // next line proves that by giving it to inst-2.
    EXPECT_EQ(LaunchApp("inst-1").At("deepLink.status"), "NOT_FOUND");
    EXPECT_EQ(LaunchApp("inst-2").At("deepLink.value"), "game/new");
    EXPECT_EQ(LaunchApp("inst-3").At("deepLink.status"), "NOT_FOUND");
}

TEST_F(ServerAttribution, DeletingAnAccountErasesOnlyTheInstallationThatItReported) {
    const Session user = Anonymous();
    ASSERT_EQ(LaunchApp("mine").status, 200);
    ASSERT_EQ(LaunchApp("theirs").status, 200);
    // Naming another's installation without having reported it erases nothing.
    const std::string deletion = "mutation { deleteUserMe(userId: $, attributionId: $, attributionAppId: $) { id } }";
    const Session other = Anonymous();
    Ask(other, deletion, {other.id, "theirs", AppId});
    // Two launches and two installations make four records, so the deletion by the other account
    // removed none.
    EXPECT_EQ(Records().size(), 4);

    // Reporting the id as an external id is what links it to the account. Without this step the
    // deletion below would leave the records of mine in place, as it did for theirs.
    Ask(user, R"(mutation { updateUserMeExternalIds(input: {externalIds: [{idSource: "ATTRIBUTION_ID_ANDROID", )"
              R"(externalId: "mine"}]}) { user { id } } })");
    Ask(user, deletion, {user.id, "mine", AppId});
    EXPECT_THAT(Records(), testing::ElementsAre(testing::StartsWith("launch theirs "),
                                                testing::StartsWith("installation theirs ")));
    EXPECT_EQ(Attribution("POST", "events", {{"installationId", "mine"}, {"name", "x"}}).status, 404);
}

}  // namespace
}  // namespace tavrik::server
