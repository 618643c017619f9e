/*
 * Gives the journeys through the menu their common steps: opening it, going to a page, publishing
 * games and reading them back from the server. OpenMenu comes first, as it starts the app and puts
 * the proxy between the app and the server. Waiting is done through Await, which keeps the app
 * running until a task is done, so requests and screens go on together. Publishing borrows files
 * from the sample game and therefore needs that game on the server.
 */
#include "tests/journeys/game_pages_journey.h"

#include <utility>

#include "backend/accounts/authenticator.h"
#include "backend/graphql/queries.h"
#include "backend/rest/http_request_handler.h"
#include "backend/rest/remote_get_request.h"
#include "core/config/web_constants.h"
#include "engine/io/gzip.h"
#include "engine/net/http.h"
#include "engine/platform/screen.h"
#include "ui/menu/game_page/game_screen.h"
#include "ui/menu/play/play_screen.h"
#include "ui/menu/shell/main_menu_ui.h"

namespace tavrik {

// The proxy comes in only once the menu is up. What the app asks for while starting goes straight
// to the server and is neither counted nor disturbed.
void GamePagesJourney::OpenMenu(LaunchOptions options) {
    Start(std::move(options));
    app.Until([] { return MainMenuUI::IsActive; });
    app.UntilGone("StartupCover");
    const std::string root = WebConstants::BrowserRootURL();
    proxy = std::make_unique<FaultProxy>(std::stoi(root.substr(root.rfind(':') + 1)));
    Http::MapHost(WebConstants::LocalServerHost, proxy->Port());
}

void GamePagesJourney::OpenBuildTab() {
    app.Tap("BuildTab");
    // Gives the loading sign time to come up. UntilGone would otherwise be content before the
    // loading had begun.
    app.Wait(0.5);
    app.UntilGone("LoadingDrafts");
    app.Wait(0.6);
}

// Shows the page directly, without looking for the game in the feed, so it also works for a game
// that no list contains.
void GamePagesJourney::OpenPageOf(const GameData& published) {
    MainMenuUI::GameScreen()->ShowGameScreen(published, MainMenuUI::PlayScreen().Get());
    app.UntilGone("GameLoading");
    app.Wait(0.3);
}

GameData GamePagesJourney::SampleGame() {
    SearchQueryParameters search(QueryEnum::ListGames, 1, 0);
    search.title = "Sky Steps";
    // A search that finds nothing ends in an exception from at(0), and not in an empty game that
    // would confuse later steps.
    return Await(Queries::Instance()->QueryGamesList(search)).value().at(0);
}

GameData GamePagesJourney::Publish(const std::string& title, const std::string& draftId) {
    return PublishFiles(title, draftId, {});
}

GameData GamePagesJourney::PublishOwnGame(bool isMultiplayer) {
    // Takes the game as it is at this moment, so changes to it must be made before the call. Its
    // own id serves as the draft's, which means that a second call sends the same draft id again.
    return PublishFiles(game.name, game.id, Gzip(game.ToText()), isMultiplayer);
}

GameData GamePagesJourney::PublishFiles(const std::string& title, const std::string& draftId,
                                        const std::string& savegame, bool isMultiplayer) {
    const GameData sample = SampleGame();
    // Fetches one of the sample's files and offers the same bytes under the same name for the
    // upload.
    const auto file = [&](const char* field, const std::string& name, const char* type) {
        return WebFormField::File(field, Await(RemoteGetRequest::Get(WebConstants::GAMES_URL() + name)).body, name,
                                  type);
    };
    // Static, as a new fixture is made for each test and a member would start from 0 again. The
    // numbers go on through the whole run, draft1, draft2 and so on, and only calls without a
    // draft id use one up.
    static int draftCount = 0;
    const WebForm form{savegame.empty() ? file("savegame", sample.savegame, "application/gzip")
                                        : WebFormField::File("savegame", savegame, "savegame.gz", "application/gzip"),
                       file("coverPicture", sample.coverPicture, "image/jpeg"),
                       file("heightmap", sample.heightmap, "image/png"),
                       {"title", title},
                       {"description", "Made for a test."},
                       {"genreId", sample.genreId},
                       {"isMultiplayer", isMultiplayer ? "true" : "false"},
                       {"isBranching", isMultiplayer ? "false" : "true"},
                       {"draftIdInTheDevice", draftId.empty() ? "draft" + std::to_string(++draftCount) : draftId}};
    const HttpResponse response =
        Await(HttpRequestHandler::Post(WebConstants::SERVERLESS_REST_URL() + "game/", RequestMethod::POST, form));
    // Does not end the test by itself, but puts the server's answer into the report before the
    // body is read as a game.
    EXPECT_EQ(response.statusCode, 200) << response.body;
    Await(Authenticator::GetUserMe());
    return GraphAnswer::Parse(response.body).Get<GameData>();
}

GameData GamePagesJourney::Fetch(const std::string& gameId) {
    return Await(Queries::Instance()->PostQuery("getGame", {{"id", gameId}})).Get<GameData>("data.getGame");
}

void GamePagesJourney::ScrollTo(const std::string& target, float notches) {
    constexpr int MostTurns = 100;
    // Looks before each turn, so a target already in sight moves nothing. A hundred turns with 0.2
    // seconds after each give up after some twenty seconds.
    for (int turn = 0; turn < MostTurns && !app.IsVisible(target); ++turn) {
        app.TurnWheel({Screen::Width() / 2.f, Screen::Height() / 2.f}, notches);
        app.Wait(0.2);
    }
    // Turns a miss into a failure of the test, after one more second for something that comes
    // late.
    app.Until(target, 1);
}

}  // namespace tavrik
