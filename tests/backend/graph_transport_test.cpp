/*
 * Checks how GraphQL text is read and rendered, then how requests fare when the token is late or
 * the server fails or refuses. The document tests build a catalogue from a string and need no
 * server. The others share a fixture in which a fault proxy answers for the local server and
 * counts requests, while a callback counts reported network errors. Start comes first, as it
 * creates the handler the tests post through.
 */
#include "backend/graphql/graph_api.h"
#include "backend/graphql/queries.h"
#include "backend/user_token.h"
#include "core/config/launch_options.h"
#include "core/config/web_constants.h"
#include "engine/io/text.h"
#include "engine/templates/resources.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

std::shared_ptr<GraphApi> CatalogueOf(const std::string& text) {
    return ResourceSet::FromFiles("test", {{"api.graphql", text}})->Load<GraphApi>("api.graphql");
}

TEST(GraphDocuments, ExpandFragmentsAndCloseEveryLevel) {
    // The remark ends at the newline, so the mutation after it is still read. The fragment's
    // nested levels must each be closed before d follows inside root.
    const auto api =
        CatalogueOf("fragment F on T { a { b { c } } } # a remark\nmutation make { root { ...F d { e } } }");
    Query query = *api->GetQueryByName("make", Query::Type::Mutation);
    EXPECT_EQ(query.CompactQuery(), "{ root{ a{ b{ c } } d{ e } } }");
    query.fields = {{"id"}};
    EXPECT_EQ(query.CompleteQuery(), "mutation make{\n    root{\n        id\n    }\n}");
    EXPECT_FALSE(api->GetQueryByName("make", Query::Type::Query));
    EXPECT_THAT([] { CatalogueOf("\nquery q { root { ...Missing } }"); },
                testing::ThrowsMessage<ContentError>(testing::HasSubstr("api.graphql:2: unknown fragment")));
}

TEST(GraphDocuments, TextsStayQuotedAndWholeWhileNamesAndEnumerationsGoBare) {
    Query query{.queryString = "root"};
    // The title holds two spaces, quotes, a colon and a backslash, so squeezing whitespace or
    // unquoting names must not reach inside a text.
    query.SetArgs({{"title", "a  \"b\": \\"},
                   {"ids", std::vector<GraphArguments>{{{"source", QueryEnum::GetGame}}}},
                   {"input", {{"none", std::optional<int>()}}}});
    EXPECT_EQ(query.CompactQuery(),
              R"({ root(  title :"a  \"b\": \\", ids :[{ source :GetGame}], input :{ none :null} ) })");
}

class GraphTransport : public testing::Test {
protected:
    GraphTransport() {
        Http::MapHost(WebConstants::LocalServerHost, backend.Port());
        QueryHandler::OnNetworkError.Add(&owner, [this] { ++networkErrors; });
    }

    // The token is set before the handler exists; an empty one starts it without a token.
    IQueryHandler& Start(const std::string& token = "secret") {
        UserToken::Set(token);
        InstantiateXml("<Queries/>");
        return *Queries::Instance();
    }

    FaultProxy backend;
    Object owner;
    int networkErrors = 0;
};

TEST_F(GraphTransport, NothingIsSentBeforeATokenAndItsLatenessIsReportedOnce) {
    backend.Answer("getGameGenres", 200, R"({"data":{"getGameGenres":[]}})");
    const auto genres = Start("").PostQuery("getGameGenres");
    // Ten seconds without a token send nothing and report one error, yet the request stays pending
    // and goes out once a token is set.
    StepSeconds(10);
    EXPECT_EQ(backend.Count(), 0);
    EXPECT_EQ(networkErrors, 1);
    UserToken::Set("late");
    EXPECT_TRUE(Await(genres).Succeeded());
    EXPECT_THAT(backend.Requests("GET /graphql?query={ getGameGenres{").at(0).headers,
                testing::HasSubstr("token: late"));
}

TEST_F(GraphTransport, OnlyRefusalsAndAnswersEndTheAttemptsEarly) {
    IQueryHandler& handler = Start();
    // Each fault is paired with the requests it should cause: a server error or cut connection is
    // tried five times, a missing page or unreadable body once.
    const std::pair<Fault, int> cases[] = {
        {Fault::ServerError, 5}, {Fault::Cut, 5}, {Fault::NotFound, 1}, {Fault::NotJson, 1}};
    for (const auto& [fault, requests] : cases) {
        const int before = backend.Count();
        backend.Inject("deleteGame", fault);
        EXPECT_FALSE(Await(handler.PostMutation("deleteGame", {{"id", "7"}})));
        EXPECT_EQ(backend.Count("POST /graphql") - before, requests) << EnumName(fault);
        // Five attempts still make one report. The exchange also zeroes the counter for the next
        // case.
        EXPECT_EQ(std::exchange(networkErrors, 0), 1);
    }
    EXPECT_THROW(Await(handler.PostQuery("deleteGame")), std::invalid_argument);
}

TEST_F(GraphTransport, ARefusalIsNeverTakenForSuccess) {
    IQueryHandler& handler = Start();
    backend.Answer("/graphql", 403, R"({"data":null,"errors":[{"message":"No"}]})");
    EXPECT_EQ(Await(handler.PostQuery("getUserMe")).Errors(), R"([{"message":"No"}])");
    EXPECT_FALSE(Await(handler.DeleteGameDraftsByIdInTheDevice("draft")));
    // The two calls above report nothing; the four below report one error each, which makes 4.
    EXPECT_EQ(networkErrors, 0);
    EXPECT_FALSE(Await(handler.UnlockAvatarItem("hat")));
    EXPECT_FALSE(Await(handler.BuyChallengesSeasonPass()));
    EXPECT_FALSE(Await(handler.AddChallengeSeasonProgression(5)).success);
    EXPECT_FALSE(Await(handler.ListSimilarGames("7")));
    EXPECT_EQ(networkErrors, 4);

    // Status 200 with an empty object in place of the list counts as a failure, so the result
    // holds no value.
    backend.Answer("/graphql", 200, R"({"data":{"listGameDraftsByUserId":{}}})");
    EXPECT_FALSE(Await(handler.ListGameDraftsByUserId(10, 0, "updated_at", "DESC"))) << "must not read as no drafts";
}

TEST_F(GraphTransport, ListsLeaveOutBlockedUsers) {
    IQueryHandler& handler = Start();
    QueryHandler::isUserBlocked = [](const std::string& id) { return id == "rude"; };
    backend.Answer("/graphql", 200, R"({"data":{"listUsersByFeatured":[{"id":"rude"}],
        "listGamesNewest":[{"id":"1","user":{"id":"rude"}},{"id":"2","user":{"id":"kind"}}]}})");
    EXPECT_THAT(Await(handler.QueryGamesList({QueryEnum::ListGamesNewest, 10, 0})).value(),
                testing::ElementsAre(testing::Field(&GameData::id, "2")));
    // With the one featured user blocked, the result still has a value, an empty list.
    EXPECT_TRUE(Await(handler.QueryUserFeaturedList(10, 0)).value().empty());
}

TEST_F(GraphTransport, TheStudioReportsAStalledHostAfterThreeSeconds) {
    LaunchOptions::Current().edition = Edition::Studio;
    backend.Inject("/robots.txt", Fault::Stall);
    Start();
    // Readings at 2.5 and 3.5 seconds bracket the limit of three.
    StepSeconds(2.5);
    EXPECT_EQ(networkErrors, 0);
    StepSeconds(1);
    EXPECT_EQ(networkErrors, 1);
}

}  // namespace
}  // namespace tavrik
