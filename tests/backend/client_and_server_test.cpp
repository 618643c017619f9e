/*
 * Runs the app's queries, uploads and downloads against a real local server, through a proxy that
 * can spoil or lose answers. The fixture maps the app's server host to the proxy's port before the
 * first request, then signs in a fresh anonymous user and creates the query handler. Publish and
 * Upload act for whoever is signed in, so calling SignInAsNewUser in mid-test switches to a second
 * user. Tests publish first and then read the result back through the same queries that the app
 * uses.
 */
#include "backend/accounts/authenticator.h"
#include "backend/graphql/game_data_fetcher.h"
#include "backend/graphql/graph_api.h"
#include "backend/graphql/queries.h"
#include "backend/pictures/texture_urls.h"
#include "backend/rest/http_request_handler.h"
#include "backend/rest/remote_get_request.h"
#include "backend/user_token.h"
#include "core/config/web_constants.h"
#include "core/messages/message_broker.h"
#include "core/messages/messages.h"
#include "engine/io/files.h"
#include "engine/io/gzip.h"
#include "engine/io/picture.h"
#include "engine/io/text.h"
#include "engine/templates/resources.h"
#include "multiplayer/avatars/creator/avatar_save_controller.h"
#include "server/local_server.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

class ClientAndServer : public testing::Test {
protected:
    ClientAndServer() {
        Http::MapHost(WebConstants::LocalServerHost, proxy.Port());
        SignInAsNewUser();
        InstantiateXml("<Queries/>");
        queries = Queries::Instance();
    }

    // Sets the token and the user id directly, without the Authenticator's own sign-in. Other
    // fields of CurrentUser keep the values of the previous user.
    static void SignInAsNewUser() {
        const HttpResponse session = Await(HttpRequestHandler::PostAsync(
            "{}", WebConstants::RootURL() + "auth/v1/anonymous", {{"Content-Type", "application/json"}}));
        UserToken::Set(GraphAnswer::Parse(session.body).Get<std::string>("idToken"));
        Authenticator::CurrentUser.id = GraphAnswer::Parse(session.body).Get<std::string>("userId");
    }

    // The draft id is sent under two names, so that one form serves both the game and the draft
    // endpoint.
    static HttpResponse Upload(const std::string& path, const std::string& draftId, const std::string& title) {
        return Await(HttpRequestHandler::Post(
            WebConstants::SERVERLESS_REST_URL() + path, RequestMethod::POST,
            {{"idInTheDevice", draftId},
             {"draftIdInTheDevice", draftId},
             {"title", title},
             {"isBranching", "True"},
             WebFormField::File("savegame", Gzip("{}"), "savegame.gz", "application/gzip"),
             WebFormField::File("coverPicture", EncodeJpeg(Picture(8, 8)), "cover.jpg", "image/jpeg"),
             WebFormField::File("heightmap", EncodePng(Picture(4, 4)), "heightmap.png", "image/png")}));
    }

    static GameData Publish(const std::string& draftId, const std::string& title) {
        const HttpResponse response = Upload("game/", draftId, title);
        // An EXPECT is used because ASSERT cannot stand in a function that returns a value. After
        // a failure the body is still parsed, so a parse error may follow the status message.
        EXPECT_EQ(response.statusCode, 200) << response.body;
        return FromJsonText<GameData>(response.body);
    }

    // The order of these members matters: the proxy needs the port of a server that already
    // exists, and it is destroyed before that server.
    const server::LocalServer server{{.dataFolder = JoinPath(DataFolder(), "server")}};
    FaultProxy proxy{server.Port()};
    Ref<IQueryHandler> queries;
};

TEST_F(ClientAndServer, TheServerKnowsEveryFieldThatTheAppSelects) {
    // Names listed here are operations that the server is expected not to know. The comparison
    // works both ways, so an entry that the server does serve fails the test as well.
    const std::vector<std::string> notServed;
    for (const Query& operation : ResourceSet::App().Load<GraphApi>(GraphApi::ResourceName)->operations) {
        // Without its arguments an operation may be refused, but not for its selection.
        const GraphAnswer answer = GraphAnswer::Parse(Await(GraphApi::Post(operation)).body);
        const bool isUnknown =
            Contains(answer.Errors(), "has no field") || Contains(answer.Errors(), "selection of fields");
        EXPECT_EQ(isUnknown, std::ranges::count(notServed, operation.name) > 0) << operation.name << answer.Errors();
        EXPECT_FALSE(Contains(answer.Errors(), "would cost")) << operation.name << answer.Errors();
    }
}

TEST_F(ClientAndServer, APublishedGameIsListedFetchedAndDownloaded) {
    // Accents, a double space, quotes, a percent sign and a plus are characters that a missing or
    // doubled escape would change. The title has to survive the upload form, the search and the
    // answer.
    const std::string title = "Zoë's  \"maze\": 100% + more";
    const GameData game = Publish("draft", title);
    Await(queries->CreateGamePlayed(game.id));
    Await(queries->PostMutation("createGameComment", {{"comment", "Très\nbien"}, {"gameId", game.id}}));

    SearchQueryParameters search(QueryEnum::ListGamesNewest, 10, 0);
    search.title = title;
    const GameData listed = Await(queries->QueryGamesList(search)).value().at(0);
    EXPECT_EQ(listed.title, title);
    EXPECT_EQ(listed.numberOfPlays, 1);
    EXPECT_EQ(Await(queries->ListGamesByUser(10, 0, listed.user->id, "createdAt", "DESC")).value().size(), 1);
    // The last argument leaves out the game itself, and since it is the user's only one, the list
    // of 1 above becomes 0.
    EXPECT_EQ(Await(queries->ListGamesRelated(10, 0, listed.user->id, "createdAt", "DESC", game.id)).value().size(), 0);
    EXPECT_EQ(Await(queries->ListGameCommentsByGame(10, 0, game.id, "createdAt", "DESC")).value().at(0).comment,
              "Très\nbien");
    EXPECT_TRUE(Await(queries->ListSimilarGames(game.id)));
    EXPECT_TRUE(Await(queries->ListGameTemplates(10, 0)));
    EXPECT_TRUE(Await(queries->QueryUserFeaturedList(10, 0)));

    EXPECT_EQ(Gunzip(Await(RemoteGetRequest::Get(WebConstants::GAMES_URL() + listed.savegame)).body), "{}");
    const std::string coverUrl = TextureURLs::GameCoverPicture(listed.coverPicture, ImageSizes::Small);
    // The uploaded cover is 8 pixels wide, so a width of 256 shows that the address leads to a
    // resized picture and not to the upload.
    EXPECT_EQ(DecodePicture(Await(RemoteGetRequest::Get(coverUrl)).body).width, 256);
}

TEST_F(ClientAndServer, ACopyComesWithItsOriginalCreatorUnlessThatQueryFails) {
    const GameData original = Publish("first", "Original");
    SignInAsNewUser();
    // The branch is tied to the draft id "second". Publishing under that same id is what makes the
    // new game a copy of the first.
    Await(queries->PostMutation("createGameBranch", {{"gameId", original.id}, {"gameDraftIdInTheDevice", "second"}}));
    const GameData copy = Publish("second", "Copy");

    const GameData fetched = Await(GameDataFetcher::FetchGameDataBySlug(copy.slug)).Data.value();
    EXPECT_EQ(fetched.user->username, "Anonymous");
    EXPECT_EQ(fetched.originalCreator.value().id, original.user->id);

    // Losing this one query must not lose the game: the data still arrives, only without its
    // original creator.
    proxy.Inject("originalCreator", Fault::ServerError);
    EXPECT_FALSE(Await(GameDataFetcher::FetchGameDataById(copy.id)).Data.value().originalCreator);
    EXPECT_THAT(Await(GameDataFetcher::FetchGameDataBySlug("unknown")).Error.value(), testing::HasSubstr("message"));
}

TEST_F(ClientAndServer, LostAnswersLeaveOneGameAndOneDraft) {
    // Two answers are lost, so only a third attempt can bring one back. The repeated uploads carry
    // the same draft id and must end as a single game.
    proxy.Inject("POST /express/game/", Fault::LoseAnswer, 2);
    const GameData game = Publish("draft", "Once");
    EXPECT_EQ(Await(queries->ListGamesByUser(10, 0, game.user->id, "createdAt", "DESC")).value().size(), 1);

    proxy.Inject("POST /express/game-draft/", Fault::LoseAnswer, 2);
    EXPECT_EQ(Upload("game-draft/", "draft", "").statusCode, 201);
    const auto drafts = Await(queries->ListGameDraftsByUserId(10, 0, "updated_at", "DESC")).value();
    ASSERT_EQ(drafts.size(), 1);
    EXPECT_EQ(drafts[0].Get<std::string>("idInTheDevice"), "draft");
    EXPECT_TRUE(Await(queries->DeleteGameDraftsByIdInTheDevice("draft")));
    EXPECT_TRUE(Await(queries->GetGameDraftSyncStatus("draft")).value().empty());
}

// The avatar's head, a PNG sent as the JPEG field that the app has always sent, becomes the user's picture for all.
TEST_F(ClientAndServer, TheAvatarsProfilePictureBecomesTheUsersOwn) {
    // Deriving from Object lets this local listener stand as the owner of the subscription, as the
    // broker's entry expects.
    struct : Object {
        int heard = 0;
    } listener;
    MessageBroker::Instance().Subscribe<ChangedCurrentUserAvatarEvent>({&listener, [&] { ++listener.heard; }});
    // Clearing the field first means that a picture found later must come from this upload.
    Authenticator::CurrentUser.profilePicture.clear();
    Await(AvatarSaveController::UploadProfilePicture(EncodePng(Picture(256, 256, {200, 120, 40, 0}))));
    EXPECT_EQ(listener.heard, 1);
    const std::string picture = Authenticator::CurrentUser.profilePicture;
    ASSERT_FALSE(picture.empty());

    // The id and the picture are copied before the next sign-in, which overwrites the current
    // user's id. The query then asks for the first user with the second user's token.
    const std::string owner = Authenticator::CurrentUser.id;
    SignInAsNewUser();
    const GraphAnswer seen = Await(queries->PostQuery("getUser", {{"id", owner}}));
    EXPECT_EQ(seen.Find<std::string>("data.getUser.profilePicture"), picture) << "another user sees the new picture";
}

}  // namespace
}  // namespace tavrik
