/*
 * Checks the REST helpers: uploads, JSON requests, downloads, the JSON loader that announces its
 * results, and the address, naming and email utilities. The request tests each own a fault proxy
 * and judge retries by how many requests it counted. Which failures are repeated depends on the
 * helper as well as on the status, so the expected counts differ from test to test.
 */
#include "backend/records/game_data.h"
#include "backend/rest/http_request_handler.h"
#include "backend/rest/remote_get_request.h"
#include "backend/rest/remote_json_loader.h"
#include "backend/user_token.h"
#include "backend/web/web_utils.h"
#include "engine/tasks/clock.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

TEST(RestRequests, AnUploadIsRepeatedWithTheTokenOfTheMoment) {
    FaultProxy backend;
    backend.Inject("PATCH /game", Fault::ServerError);
    UserToken::Set("old");
    // The field without a name is left out of the form, which the count of "nameless" confirms
    // below.
    const auto upload = HttpRequestHandler::Post(
        backend.Url() + "game", RequestMethod::PATCH,
        {{"", "nameless"}, {"title", "Maze"}, WebFormField::File("savegame", "bytes", "a.gz", "application/gzip")});
    // The token changes after the upload has begun: the first attempt carries the old one and the
    // fifth the new one, so it is read again for a later attempt.
    UserToken::Set("fresh");
    EXPECT_EQ(Await(upload).statusCode, 500);
    // Searching by file name also proves that the file part is sent again with each of the five
    // attempts.
    const auto requests = backend.Requests("filename=\"a.gz\"");
    ASSERT_EQ(requests.size(), 5);
    EXPECT_THAT(requests[0].headers, testing::HasSubstr("token: old"));
    EXPECT_THAT(requests[4].headers, testing::HasSubstr("token: fresh"));
    EXPECT_EQ(backend.Count("nameless"), 0);
    EXPECT_THROW(Await(HttpRequestHandler::Post("", RequestMethod::POST, {})), std::invalid_argument);
}

TEST(RestRequests, AServerOutOfSpaceIsAskedOnceLikeARefusal) {
    FaultProxy backend;
    backend.Answer("POST /game", 507, R"({"message": "The server is out of space. Try again later."})");
    const HttpResponse response =
        Await(HttpRequestHandler::Post(backend.Url() + "game", RequestMethod::POST, {{"title", "Maze"}}));
    // 507 lies in the range of server errors, yet it counts as a refusal and is not repeated.
    EXPECT_EQ(response.statusCode, 507);
    EXPECT_TRUE(response.IsRefusal());
    EXPECT_EQ(backend.Count("POST /game"), 1);
}

TEST(RestRequests, AJsonRequestIsSentOnceAndEndsWhileTheGameIsPaused) {
    FaultProxy backend;
    backend.Inject("/users", Fault::ServerError);
    // With the time scale at zero, a wait measured in game time would never end.
    Clock::SetTimeScale(0);
    EXPECT_TRUE(Await(HttpRequestHandler::PatchAsync("{}", backend.Url() + "users", {})).IsServerError());
    EXPECT_EQ(backend.Count("PATCH /users"), 1);
}

TEST(RestRequests, ADownloadOutlastsCutConnections) {
    FaultProxy backend;
    // The added parameter joins the query the address already has, so a=1 stands before b=2.
    backend.Answer("/file?a=1&b=2&", 200, "whole");
    // Four cut connections leave the fifth attempt to bring the file.
    backend.Inject("/file", Fault::Cut, 4);
    EXPECT_EQ(Await(RemoteGetRequest::Get(backend.Url() + "file?a=1", {{"b", "2"}})).body, "whole");
    EXPECT_EQ(Await(RemoteGetRequest::Get(backend.Url() + "gone")).statusCode, 404);
    EXPECT_EQ(backend.Count("/gone"), 1);
}

TEST(RestRequests, TheJsonLoaderAnnouncesEveryOutcome) {
    FaultProxy backend;
    backend.Answer("/good", 200, R"({"title":"Maze"})");
    // The answer arrives with status 200, but a list does not fit the title, so it is announced as
    // unsuccessful.
    backend.Answer("/unfit", 200, R"({"title":[]})");
    backend.Answer("/refused", 403, R"({"message":"No"})");
    // The handler captures nothing, so what it fills must be static.
    static std::vector<LoadedRemoteJsonEventArgs> heard;
    RemoteJsonLoader::LoadedRemoteJson.Add([](const LoadedRemoteJsonEventArgs& result) { heard.push_back(result); });
    for (const char* path : {"good", "unfit", "refused"}) {
        Await(RemoteJsonLoader::LoadFromRemoteJson<GameData>(backend.Url() + path, 7, RequestMethod::GET));
    }
    ASSERT_EQ(heard.size(), 3);
    EXPECT_EQ(std::any_cast<GameData>(heard[0].DeserializedObject).title, "Maze");
    EXPECT_FALSE(heard[1].Successful || heard[2].Successful);
    EXPECT_EQ(heard[2].RequesterId, 7);
}

TEST(WebUtilities, BuildAndSplitAddresses) {
    EXPECT_EQ(HttpUtils::BuildUriWithParameters("a", {{"x", "1"}, {"y", "2"}}), "a?x=1&y=2");
    // An address that already has a question mark is continued with an ampersand.
    EXPECT_EQ(HttpUtils::BuildUriWithParameters("a?k=v", {{"x", "1"}}), "a?k=v&x=1");
    const auto parsed = HttpUtils::TryParseURLWithParameters("b?x=1&y").value();
    EXPECT_EQ(parsed.url, "b");
    // A parameter without an equals sign is kept with an empty value.
    EXPECT_EQ(parsed.parameters, (std::map<std::string, std::string>{{"x", "1"}, {"y", ""}}));
    EXPECT_FALSE(HttpUtils::TryParseURLWithParameters("?"));
    EXPECT_EQ(SnakeCaseHelper::GetSnakeCase("ListGamesByUser2"), "list_games_by_user2");
}

TEST(WebUtilities, TellEmailAddresses) {
    for (const char* good : {"a.b-c@my-host.de", "zoë@mail.example.info"}) {
        EXPECT_TRUE(TextValidationUtil::IsValidEmail(good)) << good;
    }
    // The last part needs at least two letters and museum is too long, while info above is
    // accepted.
    for (const char* bad : {"", "a@b", "@b.de", "a@b.c", "a@b..de", "a@b@c.de", "a b@c.de", "a@b.museum"}) {
        EXPECT_FALSE(TextValidationUtil::IsValidEmail(bad)) << bad;
    }
}

}  // namespace
}  // namespace tavrik
