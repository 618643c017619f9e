/*
 * Drives a running server through its form uploads, GraphQL queries and served files, and checks
 * what games, drafts, play requests, lists, branches and comments look like afterwards. A test
 * writes through Upload, Publish or Ask, then reads the outcome back as a list, a status, a served
 * file or the count of stored files. Time passes by DateTime::AdvanceClock, so expiry and trends
 * need no waiting. One test leaves that path and opens the database itself to ask for query plans.
 */
#include <sys/stat.h>

#include "engine/io/date_time.h"
#include "engine/io/gzip.h"
#include "engine/io/text.h"
#include "server/api/game_lists.h"
#include "tests/server/server_fixture.h"

namespace tavrik::server {

// GoogleTest builds the fixture anew for each test, so both sessions are new users there. They are
// made after the ServerTest base, whose Anonymous() they call.
class ServerGames : public ServerTest {
protected:
    // Asks as "user", so lists that depend on the viewer show that user's likes and plays. Without
    // arguments it sends "listGames() { title }", which relies on the parser taking empty
    // brackets. An empty list gives "".
    std::string Titles(const std::string& list, const std::string& arguments = "") const {
        return Join(Column(Ask(user, "{ " + list + "(" + arguments + ") { title } }"), "title"), ",");
    }

    const Session user = Anonymous();
    const Session stranger = Anonymous();
};

TEST_F(ServerGames, ADraftIsReplacedByItsDeviceIdAndBothAnswersGiveTheSameTime) {
    Upload(user, "POST", "game-draft/", GameForm("one"));
    // The same device id "one" makes this a replacement. The form also names the stranger as
    // userId, yet the draft must stay with the session that sent it.
    const Reply reply = Upload(user, "POST", "game-draft/",
                               GameForm("one", {{"savegame", Gzip(R"({"v":2})")}, {"userId", stranger.id}}));
    ASSERT_EQ(reply.status, 201);
    EXPECT_EQ(reply.At("userId"), user.id);
    // The cover is the same in both forms and only the savegame differs, so an old savegame left
    // behind would make the count 4.
    EXPECT_EQ(StoredFileCount(), 3u);

    const Json drafts =
        Ask(user, R"({ listGameDraftsByUserId(limit: 1000, orderBy: {column: "updated_at", order: "DESC"})
                                       { userId { id } gameId savegame updatedAt } })");
    const std::string uploadedAt = reply.At("updatedAt");
    // The upload answers with a date text and GraphQL with Unix milliseconds as a text, so one is
    // converted before comparing. The array holds a single draft, which shows that the first was
    // not kept beside it.
    EXPECT_EQ(drafts, Json::array({{{"userId", {{"id", user.id}}},
                                    {"gameId", nullptr},
                                    {"savegame", reply.At("savegame")},
                                    {"updatedAt", std::to_string(DateTime::Parse(uploadedAt)->UnixMilliseconds())}}}));
    // The empty query string "?&" must not become part of the file name.
    EXPECT_EQ(Gunzip(Send("GET", "/uploads/games-drafts/" + Column(drafts, "savegame").at(0) + "?&").body),
              R"({"v":2})");

    const std::string deletion =
        R"(mutation { deleteGameDraftsByIdInTheDevice(gameDraftIdInTheDevice: "one") { deleted } })";
    // A device id is looked up among the asker's own drafts: the stranger's "one" finds nothing
    // and gives null, and the stranger's deletion leaves all three files.
    EXPECT_TRUE(Ask(stranger, R"({ getGameDraft(id: "one") { id } })").is_null());
    Ask(stranger, deletion);
    EXPECT_EQ(StoredFileCount(), 3u);
    Ask(user, deletion);
    EXPECT_EQ(StoredFileCount(), 0u);
}

// The cover's name tells its bytes, so a new upload of the draft with the same cover leaves the file as it was.
TEST_F(ServerGames, ADraftsUnchangedCoverIsKeptAndItsNewSavegamePlaced) {
    // A file written anew and renamed over the old one has the same name but another inode, so
    // equal inodes show more than equal names do.
    const auto inodeOf = [&](const Json& name) {
        struct stat status{};
        EXPECT_EQ(stat((folder + "/data/storage/uploads/games-drafts/" + name.get<std::string>()).c_str(), &status), 0)
            << name;
        return status.st_ino;
    };
    const Reply first = Upload(user, "POST", "game-draft/", GameForm("one"));
    const ino_t cover = inodeOf(first.At("coverPicture"));
    const Reply second = Upload(user, "POST", "game-draft/", GameForm("one", {{"savegame", Gzip(R"({"v":2})")}}));
    ASSERT_EQ(second.status, 201);
    EXPECT_EQ(second.At("coverPicture"), first.At("coverPicture"));
    EXPECT_EQ(inodeOf(second.At("coverPicture")), cover);
    EXPECT_NE(second.At("savegame"), first.At("savegame"));
    EXPECT_EQ(Gunzip(Send("GET", "/uploads/games-drafts/" + second.At("savegame").get<std::string>()).body),
              R"({"v":2})");
    EXPECT_EQ(StoredFileCount(), 3u);
}

TEST_F(ServerGames, APlayRequestIsSeenByItsUserUntilItExpires) {
    Upload(user, "POST", "game-draft/", GameForm("one"));
    Ask(user, R"(mutation { requestDraftRemotePlay(id: "one") { id } })");
    const std::string latest = "{ latestDraftPlayRequest { idInTheDevice } }";
    EXPECT_EQ(Ask(user, latest).at("idInTheDevice"), "one");
    EXPECT_TRUE(Ask(stranger, latest).is_null());
    // The clock moves in seconds. Past its expiry the request reads as null, the same answer that
    // the stranger got.
    DateTime::AdvanceClock(121);
    EXPECT_TRUE(Ask(user, latest).is_null());
}

TEST_F(ServerGames, BadUploadsStoreNothingAndOnlyACoverGives400) {
    // Each case spoils one field of an otherwise good form. The savegames fail at different
    // depths: not gzip at all, gzip of a list where an object is needed, gzip cut off before its
    // end, and 33 MiB of text, which is refused for its size with 413.
    const std::tuple<std::string, std::string, int> cases[] = {
        {"coverPicture", "not a picture", 400},
        {"savegame", "{}", 422},
        {"savegame", Gzip("[]"), 422},
        {"savegame", Gzip("{}").substr(0, 15), 422},
        {"savegame", std::string(33 << 20, 'x'), 413},
        {"heightmap", "not a picture", 422},
        {"title", "", 422},
        {"title", "\xff\xfe", 422},
        {"genreId", "unknown", 422},
        {"isMultiplayer", "perhaps", 422},
        {"draftIdInTheDevice", "../../x", 422},
    };
    for (const auto& [field, value, status] : cases) {
        const Reply reply = Upload(user, "POST", "game/", GameForm("one", {{field, value}}));
        EXPECT_EQ(reply.status, status) << field;
        EXPECT_TRUE(reply.At("message").is_string());
    }
    // An empty session stands for no login, so even a good form is refused.
    EXPECT_EQ(Upload({}, "POST", "game/", GameForm("one")).status, 401);
    EXPECT_EQ(Titles("listGames"), "");
    // The forms with a bad title or genre carried good files too, so zero also means that a late
    // refusal leaves none of them behind.
    EXPECT_EQ(StoredFileCount(), 0u);
}

TEST_F(ServerGames, ResentUploadsMakeOneGameAndOneVersion) {
    const Reply first = Upload(user, "POST", "game/", GameForm("one"));
    const Reply again = Upload(user, "POST", "game/", GameForm("one"));
    const std::string id = first.At("id");
    EXPECT_EQ(again.At("id"), id);
    EXPECT_EQ(again.At("contentVersion"), 0);
    EXPECT_EQ(again.At("user.id"), user.id);

    // Returns the content version after the update. The same savegame sent twice gives 1 and 1,
    // and a different one then gives 2.
    const auto update = [&](const std::string& savegame) {
        return Upload(user, "PATCH", "game/" + id, GameForm("two", {{"savegame", Gzip(savegame)}}))
            .At("contentVersion");
    };
    const std::string firstSavegame = "/uploads/games/" + first.At("savegame").get<std::string>();
    EXPECT_EQ(update(R"({"v":1})"), 1);
    EXPECT_EQ(update(R"({"v":1})"), 1);
    // The first savegame outlives one replacement: it is still served at version 1 and gone at
    // version 2.
    EXPECT_EQ(Send("GET", firstSavegame).status, 200);
    EXPECT_EQ(update(R"({"v":2})"), 2);
    EXPECT_EQ(Send("GET", firstSavegame).status, 404);
}

TEST_F(ServerGames, OnlyTheOwnerChangesAnything) {
    const std::string id = Publish(user, "Mine");
    const std::string session =
        Ask(user, "mutation { createGamePlaySession(input: {gameId: $}) { gamePlaySession { id } } }", {id})
            .at("gamePlaySession")
            .at("id");
    const std::string end =
        "mutation { updateGamePlaySessionPlayingEnd(input: {gamePlaySessionId: $, actionJumps: 3}) { "
        "earnVirtualCurrency } }";
    const auto acceptTerms = [&](const Session& as) {
        return Send("PATCH", "/economy/v1/users/" + user.id, R"({"acceptedTOS":true})",
                    {{"Authorization", "Bearer " + as.token}});
    };
    // The stranger must go first, because the owner's round ends by deleting the game.
    for (const Session& as : {stranger, user}) {
        const bool isOwner = as.id == user.id;
        // A braced list is evaluated from left to right, so the deletion comes after the requests
        // that need the game. The stranger's form names the owner as userId, which must not help.
        for (const Reply& reply :
             {Upload(as, "PATCH", "game/" + id, GameForm("two", {{"userId", user.id}})),
              Upload(as, "PATCH", "user/" + user.id, {{"profilePicture", GameForm("")["heightmap"]}}),
              Try(as, R"(mutation { updateGame(id: $, title: "Theirs") { id } })", {id}), Try(as, end, {session}),
              acceptTerms(as), Try(as, "mutation { deleteGame(id: $) { id } }", {id})}) {
            EXPECT_EQ(reply.status / 100, isOwner ? 2 : 4) << reply.body;
        }
        // After the stranger's round the title is still "Mine", so the refused requests changed
        // nothing that the list shows.
        EXPECT_EQ(Titles("listGames"), isOwner ? "" : "Mine");
    }
}

TEST_F(ServerGames, ListsFilterSortAndPage) {
    const std::string castle = Publish(user, "Château Run", {{"genreId", "quest"}});
    const std::string kart = Publish(stranger, "Kart \"100%\"", {{"isMultiplayer", "True"}});
    const std::string maze = Publish(user, "Maze");
    // The clock moves one second before each act, so no two share a time and the played list has
    // one right order: the kart game, played last, comes first.
    const auto act = [&](const char* name, const std::string& game) {
        DateTime::AdvanceClock(1);
        Ask(user, "mutation { " + std::string(name) + "(id: $) { id } }", {game});
    };
    act("createGameLiked", kart);
    act("createGameLiked", kart);
    act("createGameLiked", maze);
    act("deleteGameLiked", maze);
    act("createGamePlayed", castle);
    act("createGamePlayed", kart);

    // The second like of the kart game counts for nothing and Maze's like is taken back. That
    // leaves a like and a play, then a play, then nothing.
    EXPECT_EQ(Titles("listGamesPopular"), "Kart \"100%\",Château Run,Maze");
    EXPECT_EQ(Titles("listGamesNewest", "limit: 1, offset: 2"), "Château Run");
    EXPECT_EQ(Titles("listGamesPlayedByUser"), "Kart \"100%\",Château Run");
    EXPECT_EQ(Titles("listGamesFeatured"), "");
    EXPECT_EQ(Titles("listGamesByUser", "userId: \"" + user.id + R"(", orderBy: {column: "created_at", order: "ASC"})"),
              "Château Run,Maze");
    // Maze and the kart game keep the form's own genre while the castle has "quest". Maze itself
    // is left out, so one title remains.
    EXPECT_EQ(Titles("listSimilarGames", "gameId: \"" + maze + "\""), "Kart \"100%\"");
    // Empty texts and a false isFeatured don't narrow the list. Title search ignores case, also
    // for "Â", finds parts of words, and takes a quote mark or "%" as a plain character: "%" finds
    // one title, not all three.
    const std::pair<std::string, std::string> filters[] = {
        {R"(isFeatured: false, title: "", genreId: "", sortBy: "none")", "Maze,Kart \"100%\",Château Run"},
        {R"(title: "CHÂT")", "Château Run"},
        {R"(title: "t \"100%")", "Kart \"100%\""},
        {R"(title: "%")", "Kart \"100%\""},
        {R"(title: "mA")", "Maze"},
        {R"(genreId: "race", isSingleplayer: true)", "Maze"},
        {R"(isLikedByUser: true, isPlayedByUser: true, isMultiplayer: true)", "Kart \"100%\""},
    };
    for (const auto& [filter, expected] : filters) {
        EXPECT_EQ(Titles("listGames", "filters: {" + filter + "}"), expected) << filter;
    }
    EXPECT_EQ(Ask(user, "{ getGameLikedByUser(gameId: $) { isGameLikedByUser numberOfLikes } }", {kart}),
              ParseJson(R"({"isGameLikedByUser": true, "numberOfLikes": 1})"));

    // Search must follow a rename: the old title stops matching, and a piece from inside the new
    // one is found.
    Ask(user, R"(mutation { updateGame(id: $, title: "Labyrinth") { id } })", {maze});
    EXPECT_EQ(Titles("listGames", R"(filters: {title: "maze"})"), "");
    EXPECT_EQ(Titles("listGames", R"(filters: {title: "rinth"})"), "Labyrinth");
}

TEST_F(ServerGames, OneFreshPlayOutrendsAnOldLike) {
    const std::string fresh = Publish(user, "Fresh");
    // "Old" is published after "Fresh", so sorting by newest would put it first. Only the later
    // play can turn the order round.
    Ask(user, "mutation { createGameLiked(id: $) { id } }", {Publish(user, "Old")});
    DateTime::AdvanceClock(7 * SecondsPerDay);
    const Session later = Anonymous();
    Ask(later, "mutation { createGamePlayed(id: $) { id } }", {fresh});
    EXPECT_THAT(Column(Ask(later, "{ listGamesTrending { title } }"), "title"), testing::ElementsAre("Fresh", "Old"));
}

TEST_F(ServerGames, EveryFeedAndSearchGoesThroughAnIndex) {
    SqlConnection sql(folder + "/data/server.db");
    // Joins the steps of SQLite's plan for the list's query. The values 10 and 0 are added after
    // the query's own.
    const auto planOf = [&](const GameFilters& filters) {
        SqlQuery query = GameListQuery(filters, user.id);
        query.values.insert(query.values.end(), {10, 0});
        return Join(Column(sql.Rows("EXPLAIN QUERY PLAN " + query.text, query.values), "detail"), ";") + ";";
    };
    using testing::HasSubstr, testing::Not;
    for (const char* sortBy : {"none", "featuredPosition", "superFeaturedPosition", "trendingScore", "popularityScore",
                               "createdAt", "updatedAt", "superLikes", "superLikesThisCycle"}) {
        // SQLite reports a temporary B-tree when it has to sort the rows itself. Without one, an
        // index already yields them in order.
        EXPECT_THAT(planOf({.sortBy = sortBy}), Not(HasSubstr("TEMP B-TREE"))) << sortBy;
    }
    for (const char* sortBy : {"none", "trendingScore", "popularityScore"}) {
        EXPECT_THAT(planOf({.genreId = "race", .sortBy = sortBy}), Not(HasSubstr("TEMP B-TREE"))) << sortBy;
    }
    for (const GameFilters& filters : {GameFilters{.isFeatured = true, .sortBy = "featuredPosition"},
                                       {.isSuperFeatured = true, .sortBy = "superFeaturedPosition"},
                                       {.isLikedByUser = true},
                                       {.isPlayedByUser = true},
                                       {.genreId = "race"},
                                       {.title = "castle"}}) {
        // "SCAN games" also matches a walk along a whole index, so these filters must narrow the
        // games by a search.
        EXPECT_THAT(planOf(filters), Not(HasSubstr("SCAN games")));
    }
}

TEST_F(ServerGames, ACopyKnowsItsAncestorsEvenWhenOneIsDeleted) {
    // The branch is noted twice, as a resend would do, and must count once. It is tied to the game
    // by the device id, so it has to come before Publish sends that same id.
    const auto copy = [&](const std::string& original, const std::string& name) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            Ask(stranger, "mutation { createGameBranch(gameId: $, gameDraftIdInTheDevice: $) { id } }",
                {original, name});
        }
        return Publish(stranger, name, {{"draftIdInTheDevice", name}});
    };
    const std::string second = copy(Publish(user, "first"), "second");
    const std::string third = copy(second, "third");
    // The original creator is checked on each call, so it must still be the first game's owner
    // once the middle game is gone.
    const auto history = [&] {
        const Json game = Ask(user, "{ getGame(id: $) { originalCreator { id } branchHistory { title } } }", {third});
        EXPECT_EQ(JsonAt(game, "originalCreator.id"), user.id);
        return Join(Column(game.at("branchHistory"), "title"), ",");
    };
    EXPECT_EQ(history(), "first,second");
    Ask(stranger, "mutation { deleteGame(id: $) { id } }", {second});
    EXPECT_EQ(history(), "first");

    const std::string closed = Publish(user, "closed", {{"isBranching", "False"}});
    EXPECT_EQ(Try(stranger, R"(mutation { createGameBranch(gameId: $, gameDraftIdInTheDevice: "x") { id } })", {closed})
                  .status,
              403);
}

TEST_F(ServerGames, CommentsPageNewestFirstAndAResendIsNotASecondOne) {
    const std::string game = Publish(user, "Talked about");
    for (const char* text : {"one", "two", "two", "trés"}) {
        Ask(stranger, "mutation { createGameComment(gameId: $, comment: $) { id } }", {game, text});
    }
    const std::string page = R"({ listGameCommentsByGame(gameId: $, limit: 2, offset: $,
                                                         orderBy: {column: "created_at", order: "DESC"}) { comment } })";
    EXPECT_THAT(Column(Ask(user, page, {game, 0}), "comment"), testing::ElementsAre("trés", "two"));
    // Four sends make three comments. If the repeated "two" were stored again, this page would
    // hold "two" and "one".
    EXPECT_THAT(Column(Ask(user, page, {game, 2}), "comment"), testing::ElementsAre("one"));
}

}  // namespace tavrik::server
