/*
 * Tests the GraphQL parser by itself, then the server's answers to whole documents. The server
 * tests cover the order of the answer, the message for each kind of bad document, the undoing of a
 * half-failed mutation and many clients at once. They use the ServerTest fixture as it is, under
 * another name.
 */
#include <thread>

#include "engine/io/text.h"
#include "server/graphql/parser.h"
#include "tests/server/server_fixture.h"

namespace tavrik::server {

using GraphQlServer = ServerTest;

TEST(GraphQlParser, ReadsEveryKindOfLiteralAndAliases) {
    const Operation operation = ParseDocument(R"(mutation named {  # a comment
        short: field( a :"x\": \u00e9", b: [1, -2.5e1 {c: SOME_ENUM}], d: null e: true) { id }
        bare(  )
    })");
    EXPECT_TRUE(operation.isMutation);
    // Stops the test here on a wrong count, since the next lines index into the selections.
    ASSERT_EQ(operation.selections.size(), 2u);
    EXPECT_EQ(operation.selections[0].key, "short");
    EXPECT_EQ(operation.selections[0].name, "field");
    EXPECT_EQ(operation.selections[0].arguments,
              ParseJson(R"({"a": "x\": é", "b": [1, -25.0, {"c": "SOME_ENUM"}], "d": null, "e": true})"));
}

TEST_F(GraphQlServer, AnswersOnlyWhatIsSelectedInTheOrderAsked) {
    const Session user = Anonymous();
    // Compares the raw body, because the order of keys is what is tested and parsed objects may
    // compare equal in any order.
    EXPECT_EQ(Try(user, "{ me: getUserMe { username gamesCreated nextFreeSuperLike } listGames { id } }").body,
              R"({"data":{"me":{"username":"","gamesCreated":0,"nextFreeSuperLike":null},"listGames":[]}})");
}

TEST_F(GraphQlServer, BadDocumentsGetA4xxThatSaysWhy) {
    const Session user = Anonymous();
    const std::pair<std::string, std::string> cases[] = {
        {"", "\"query\" is required"},
        {"{ getUserMe { id }", "line 1, column 19"},
        {"{ getUserMe { id } } {", "end of the document"},
        {"{\n getUser(id: \"open) { id } }", "line 2, column 14: a malformed text"},
        {"{ getUser(id: \"a\\", "a malformed text"},
        {"{ getUser(id: \"\xff\") { id } }", "a malformed text"},
        {"{ getUser(id: " + std::string(2000, '[') + ") { id } }", "too deeply"},
        {"{a{a{a{a{a{a{a{a{a{a{a{a}}}}}}}}}}}}", "too deeply"},
        {"mutation " + std::string(70'000, ' '), "larger than"},
        {"{ getUserMe { passwordHash } }", "User has no field \"passwordHash\""},
        {"{ getUserMe }", "needs a selection"},
        {"{ getUserMe { id { id } } }", "takes no selection"},
        {"{ getUserMe(id: 1) { id } }", "no argument \"id\""},
        {"{ getUser(id: 7) { id } }", "must be a text"},
        {"{ listGames(limit: -1) { id } }", "\"limit\" must be"},
        {"{ listGames(filters: {sortBy: \"1; DROP TABLE games\"}) { id } }", "sortBy"},
        {"{ listGameDraftsByUserId(orderBy: {column: \"(SELECT 1)\"}) { id } }", "orderBy"},
        {"{ getGame(id: \"none\") { id } }", "no such game"},
        {" mutation { deleteUserMe { deleted } }", "with POST"},
    };
    for (const auto& [document, expected] : cases) {
        const Reply reply = Try(user, document);
        EXPECT_EQ(reply.status / 100, 4) << expected;
        EXPECT_THAT(reply.At("errors").at(0).value("message", ""), testing::HasSubstr(expected));
    }
    // Here the brackets are the request body itself, so reading the JSON must cope with the depth
    // before there is any GraphQL document.
    EXPECT_EQ(Send("POST", "/graphql", std::string(100'000, '['), {{"Content-Type", "application/json"}}).status, 400);
}

TEST_F(GraphQlServer, AMutationThatFailsHalfwayChangesNothing) {
    const Session user = Anonymous();
    const std::string game = Publish(user, "Kept");
    // The deletion would succeed alone; the unknown game in the second field must undo it.
    EXPECT_EQ(Try(user, R"(mutation { deleteGame(id: $) { id } createGameLiked(id: "none") { id } })", {game}).status,
              404);
    const std::string savegame = Ask(user, "{ getGame(id: $) { savegame } }", {game}).at("savegame");
    // The savegame must still be served, so the file survives as well as the game's entry.
    EXPECT_EQ(Send("GET", "/uploads/games/" + savegame).status, 200);
}

TEST_F(GraphQlServer, ManyClientsAtOnceAreAllServedAndCounted) {
    const std::string game = Publish(Anonymous(), "Busy");
    std::vector<std::jthread> clients(24);
    for (std::jthread& client : clients) {
        client = std::jthread([&] {
            // Each thread needs its own user, as repeated likes by one user count once.
            const Session user = Anonymous();
            EXPECT_EQ(Try(user, "mutation { createGameLiked(id: $) { id } }", {game}).status, 200);
            EXPECT_EQ(Try(user, "{ listGames { id } }").status, 200);
        });
    }
    // Destroying a jthread joins it, so all 24 likes are answered before the count is read.
    clients.clear();
    EXPECT_EQ(Ask(Anonymous(), "{ getGame(id: $) { numberOfLikes } }", {game}).at("numberOfLikes"), 24);
}

}  // namespace tavrik::server
