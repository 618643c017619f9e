/*
 * Runs the command line in the test's own process against the data folder of a server that is up,
 * then asks that server over HTTP whether the change has taken effect. Commands and server meet in
 * the data folder, so no restart comes between them. Other tests cover stopping while a client
 * stays silent, and counting and forgetting analytics events.
 */
#include <arpa/inet.h>
#include <unistd.h>

#include <chrono>
#include <sstream>

#include "engine/io/text.h"
#include "server/command_line.h"
#include "tests/server/server_fixture.h"

namespace tavrik::server {

class ServerRunning : public ServerTest {
protected:
    /// Gives what was printed, after checking the exit code.
    std::string Command(std::vector<std::string> words, int expectedCode = 0, const std::string& typed = "") const {
        // Added behind the given words, so that a subcommand stays first and works on the same
        // data as the running server.
        words.insert(words.end(), {"--data", folder + "/data"});
        std::istringstream input(typed);
        std::ostringstream output;
        // The same stream is passed twice, so whatever the command writes to either comes back in
        // one text. On a wrong exit code that text is shown.
        EXPECT_EQ(RunCommandLine(words, input, output, output), expectedCode) << output.str();
        return Trim(output.str());
    }
};

TEST_F(ServerRunning, ASilentClientDoesNotHoldUpStopping) {
    // Connects but sends no request, and is closed only after the server has stopped, so the
    // connection stays open throughout the stop.
    const int silent = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address{AF_INET, htons(server->Port()), {htonl(INADDR_LOOPBACK)}};
    ASSERT_EQ(connect(silent, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(Send("GET", "/robots.txt").status, 200);

    const auto start = std::chrono::steady_clock::now();
    // Destroying the server stops it, so the time of this line is what is measured. The fixture's
    // destructor resets the pointer again, which does nothing to an empty one.
    server.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    close(silent);
}

TEST_F(ServerRunning, WrongCommandLinesAndATakenPortAreExplained) {
    using testing::HasSubstr;
    // Exit code 2 goes with a port that is no number and with a missing argument. An unknown user,
    // a version that is no number and a taken port give 1.
    EXPECT_THAT(Command({"--port", "many"}, 2), HasSubstr("The port must be"));
    EXPECT_THAT(Command({"suspend", "Ada"}, 2), HasSubstr("Expected: suspend USER REASON"));
    EXPECT_THAT(Command({"suspend", "Ada", "Spam"}, 1), HasSubstr("no such user"));
    EXPECT_THAT(Command({"terms-version", "next"}, 1), HasSubstr("whole number"));
    // The fixture's own server holds this port already, so a second one cannot listen on it.
    EXPECT_THAT(Command({"--port", std::to_string(server->Port())}, 1), HasSubstr("Cannot listen"));
}

TEST_F(ServerRunning, SubcommandsActOnARunningServer) {
    // The password is read from the typed line. Signing in with "with a space" shows that the line
    // end is dropped and the inner spaces are kept. The command prints the new id and nothing
    // else, so it can be compared as it is.
    const std::string id = Command({"create-account", "ada@example.org", "Ada"}, 0, "with a space\n");
    const Session ada =
        SessionOf(Post("/auth/v1/password", {{"email", "ada@example.org"}, {"password", "with a space"}}));
    EXPECT_EQ(ada.id, id);

    EXPECT_EQ(Send("GET", "/config/v1").At("gdpr_version"), "1");
    Command({"terms-version", "4"});
    EXPECT_EQ(Send("GET", "/config/v1").At("gdpr_version"), "4");

    // The account is named "Ada", so a user is found whatever the case of the letters. Further
    // down the same user is named by id.
    Command({"suspend", "ada", "Spam"});
    EXPECT_EQ(Ask(ada, "{ userSuspended { suspended reason } }"),
              ParseJson(R"({"suspended": true, "reason": "Spam"})"));
    // The session from before the suspension can still query, as the line above shows, but its
    // upload and its mutation are refused.
    EXPECT_EQ(Upload(ada, "POST", "game/", GameForm("one")).status, 403);
    EXPECT_EQ(Try(ada, R"(mutation { createUserMe(input: {username: "Eve"}) { user { id } } })").status, 403);
    Command({"unsuspend", id});
    EXPECT_EQ(Ask(ada, "{ userSuspended { suspended } }").at("suspended"), false);
}

TEST_F(ServerRunning, ModerationLeavesNoticesNewestFirstThatOutliveTheirSubjects) {
    const Session ada = WithEmail("ada@example.org", "Rude");
    const std::string game = Publish(ada, "Bad title");
    Ask(ada, R"(mutation { createGameComment(gameId: $, comment: "Boo") { id } })", {game});

    // The first word that the comments command prints is the id of the comment, which is what
    // remove-comment takes.
    Command({"remove-comment", Split(Command({"comments", game}), " ").at(0), "Unkind"});
    Command({"change-game", game, "title", "Fine title", "Language"});
    Command({"remove-game", game, "Stolen"});
    Command({"rename-user", "Rude", "Polite", "Name"});

    // A notice holds a copy of its subject as it was just before the action. The title change
    // therefore shows "Bad title", the later removal "Fine title", and the rename the old name
    // "Rude".
    EXPECT_EQ(
        Ask(ada, "{ moderations { field gameData { title } gameCommentData { comment } userData { username } } }"),
        ParseJson(R"([
        {"field": null, "gameData": null, "gameCommentData": null, "userData": {"username": "Rude"}},
        {"field": null, "gameData": {"title": "Fine title"}, "gameCommentData": null, "userData": null},
        {"field": "title", "gameData": {"title": "Bad title"}, "gameCommentData": null, "userData": null},
        {"field": null, "gameData": null, "gameCommentData": {"comment": "Boo"}, "userData": null}])"));
    EXPECT_EQ(Ask(ada, "{ getUserMe { username gamesCreated } }"),
              ParseJson(R"({"username": "Polite", "gamesCreated": 0})"));
    // Notices are shown to the user they concern, so a different user gets an empty list.
    EXPECT_TRUE(Ask(Anonymous(), "{ moderations { id } }").empty());
}

TEST_F(ServerRunning, AResentAnalyticsBatchCountsOnceAndAnInstallationCanBeForgotten) {
    const auto send = [&](const std::string& installation) {
        // The event's id depends on the installation alone. Both sends for "b" carry the id "b1",
        // and the second is taken for a repeat.
        const Json event{{"id", installation + "1"}, {"name", "from " + installation}, {"parameters", {{"n", 1}}}};
        Post("/analytics/v1/events",
             {{"sink", "cloud"}, {"installationId", installation}, {"events", Json::array({event})}});
    };
    send("a");
    send("b");
    send("b");
    Send("DELETE", "/analytics/v1/installations/a");
    // The whole output is compared, so one line for "b" shows both that its repeat was not counted
    // and that the events of "a" are gone.
    EXPECT_EQ(Command({"events"}), R"("cloud" "from b" {"n":1})");
}

}  // namespace tavrik::server
