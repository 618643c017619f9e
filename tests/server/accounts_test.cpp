/*
 * Exercises the account side of the server through its requests: tokens and sessions, password
 * resets, sign-in with an exchanged code, merging of users and deletion. A player's sign-in is a
 * chain in which each reply feeds the next request: form post, redirect with a code, access token,
 * custom token, session. Later assertions in a test rely on the state that earlier requests left
 * in the server, so their order matters.
 */
#include "engine/io/base64.h"
#include "engine/io/files.h"
#include "engine/io/gzip.h"
#include "engine/io/hash.h"
#include "engine/io/text.h"
#include "tests/server/server_fixture.h"

namespace tavrik::server {

class ServerAccounts : public ServerTest {
protected:
    // The challenge is the base64url SHA-256 of the word that ExchangeCode sends by default, so
    // the two have to be changed together. The redirect goes into the query unescaped, which lets
    // a test pass its own percent codes.
    static std::string AuthorisationPath(const std::string& redirect = "tavrik://authentication/callback") {
        return "/v1/oauth2/auth?redirect_uri=" + redirect + "&client_id=app&response_type=code&state=abc" +
               "&code_challenge_method=S256&code_challenge=" + ToBase64Url(Sha256("verifier"));
    }

    // Repeats the redirect address from the reply without its query. A reply without a code sends
    // an empty one, which leaves the refusal to the server.
    Reply ExchangeCode(const Reply& redirect, const std::string& verifier = "verifier") const {
        return Post("/v1/oauth2/token", {{"grant_type", "authorization_code"},
                                         {"client_id", "app"},
                                         {"redirect_uri", Split(redirect.location, "?")[0]},
                                         {"code_verifier", verifier},
                                         {"code", QueryParameter(redirect.location, "code").value_or("")}});
    }

    std::string CustomTokenOf(const Reply& exchange) const {
        const std::string accessToken = exchange.At("access_token");
        return Send("POST", "/cloudexchange", "", {{"Authorization", "Bearer " + accessToken}}).body;
    }

    // Works once per test while the account exists, since the login is fixed and a second sign-up
    // is answered with 409.
    Session SignUpPlayer() const {
        const Reply redirect = PostForm(AuthorisationPath() + "&action=sign-up", playerLogin);
        return SessionOf(Post("/auth/v1/custom-token", {{"token", CustomTokenOf(ExchangeCode(redirect))}}));
    }

    // The receiving user makes the request; the other one is passed by token rather than by id.
    Reply Migrate(const Session& to, const Session& from, const std::string& name = "createUserMigrationV2") const {
        return Try(to, "mutation { " + name + "(input: {previousUserToken: $}) { userMigration { nextUser { id } } } }",
                   {from.token});
    }

    Reply Refresh(const Session& user) const { return Post("/auth/v1/refresh", {{"refreshToken", user.refreshToken}}); }

    const Form playerLogin{{"email", "pat@example.org"}, {"password", "long enough"}};
};

TEST_F(ServerAccounts, ForgedAndExpiredTokensAreRefusedAndASessionRenewsThem) {
    const Session user = Anonymous();
    const std::vector<std::string> own = Split(user.token, ".");
    const std::string otherClaims = Split(Anonymous().token, ".")[1];
    // In turn: no token, the user's own signature over another user's claims, a token that
    // declares no signature algorithm, and a refresh token.
    for (const std::string& token : {std::string(), own[0] + "." + otherClaims + "." + own[2],
                                     ToBase64Url(R"({"alg":"none"})") + "." + own[1] + ".", user.refreshToken}) {
        EXPECT_EQ(Try({.token = token}, "{ getUserMe { id } }").status, 401) << token;
    }
    EXPECT_EQ(Post("/auth/v1/custom-token", {{"token", user.token}}).status, 401);

    // The token outlives a restart, so what it is checked against cannot live in memory alone. At
    // 3601 seconds, one past the hour, it is refused, and the refresh token still brings a new
    // one.
    Restart();
    EXPECT_EQ(Try(user, "{ getUserMe { id } }").status, 200);
    DateTime::AdvanceClock(3601);
    EXPECT_EQ(Try(user, "{ getUserMe { id } }").status, 401);
    EXPECT_EQ(Ask(SessionOf(Refresh(user)), "{ getUserMe { id } }").at("id"), user.id);

    Post("/auth/v1/sign-out", {{"refreshToken", user.refreshToken}});
    EXPECT_EQ(Refresh(user).status, 401);
}

TEST_F(ServerAccounts, NoPasswordOrSessionSecretIsStoredAndOthersDoNotSeeTheAddress) {
    const Session user = WithEmail("ada@example.org", "Ada");
    EXPECT_EQ(Post("/auth/v1/password", {{"email", "ada@example.org"}, {"password", "wrong"}}).status, 401);
    EXPECT_EQ(Ask(user, "{ getUserMe { email } }").at("email"), "ada@example.org");
    // Names are found regardless of case, and another user gets the address as an empty string
    // rather than an error.
    EXPECT_EQ(Ask(Anonymous(), R"({ getUserByUsername(username: "aDA") { email } })").at("email"), "");
    for (const std::string& file : ListFiles(folder + "/data", Listing::Recursive)) {
        EXPECT_FALSE(Contains(ReadFile(file), "correct horse") || Contains(ReadFile(file), user.refreshToken)) << file;
    }
}

TEST_F(ServerAccounts, AResetLinkWorksOnceAndEndsOtherSessions) {
    const Session user = WithEmail("ada@example.org", "Ada");
    EXPECT_EQ(Post("/auth/v1/password-reset", {{"email", "nobody@example.org"}}).status, 404);
    ASSERT_EQ(Post("/auth/v1/password-reset", {{"email", "ADA@example.org"}}).status, 200);
    // Takes the first mail in the outbox and keeps what follows the server's address, which is the
    // path PostForm needs.
    const std::string link = Trim(Split(ReadFile(ListFiles(folder + "/data/outbox").at(0)), server->Url()).at(1));

    // A password that is too short does not use up the link: the next request succeeds with the
    // same one.
    EXPECT_THAT(PostForm(link, {{"password", "short"}}).body, testing::HasSubstr("must have 8 to"));
    EXPECT_EQ(PostForm(link, {{"password", "a new password"}}).status, 200);
    EXPECT_EQ(PostForm(link, {{"password", "yet another one"}}).status, 401);
    EXPECT_EQ(Refresh(user).status, 401);
    EXPECT_EQ(Post("/auth/v1/password", {{"email", "ada@example.org"}, {"password", "a new password"}}).status, 200);
}

TEST_F(ServerAccounts, APlayerCodeNeedsItsVerifierWorksOnceAndGoesOnlyToTheApp) {
    const Session player = SignUpPlayer();
    EXPECT_THAT(player.id, testing::StartsWith("engine:"));
    EXPECT_EQ(Ask(player, "{ getUserMe { username } }").at("username"), "");
    EXPECT_EQ(PostForm(AuthorisationPath() + "&action=sign-up", playerLogin).status, 409);

    // Refused are an outside host, one that follows a loopback address serving only as the user
    // part before the @, and a loopback address with an encoded line break.
    for (const char* foreign :
         {"http://evil.example/", "http://127.0.0.1:80@evil.example/", "http://127.0.0.1:1/%0d%0aX:1"}) {
        EXPECT_EQ(PostForm(AuthorisationPath(foreign), playerLogin).status, 400) << foreign;
    }
    // The typed address is put back into the form, so its markup characters must arrive escaped.
    const Reply wrong = PostForm(AuthorisationPath(), {{"email", "\"><script>"}, {"password", "x"}});
    EXPECT_EQ(wrong.status, 401);
    EXPECT_THAT(wrong.body, testing::HasSubstr("value=\"&quot;&gt;&lt;script&gt;\""));

    const Reply redirect = PostForm(AuthorisationPath("http://127.0.0.1:5000/back"), playerLogin);
    EXPECT_THAT(redirect.location, testing::MatchesRegex(R"(http://127.0.0.1:5000/back\?code=\w+&state=abc)"));
    // A wrong verifier leaves the code usable; a successful exchange spends it.
    EXPECT_EQ(ExchangeCode(redirect, "another verifier").status, 400);
    const Reply exchange = ExchangeCode(redirect);
    EXPECT_EQ(ExchangeCode(redirect).status, 400);
    EXPECT_EQ(SessionOf(Post("/auth/v1/custom-token", {{"token", CustomTokenOf(exchange)}})).id, player.id);

    // Posting the login here removes the account: its session and its login both fail afterwards.
    EXPECT_EQ(PostForm("/account", playerLogin).status, 200);
    EXPECT_EQ(Refresh(player).status, 401);
    EXPECT_EQ(PostForm(AuthorisationPath(), playerLogin).status, 401);
}

TEST_F(ServerAccounts, MigrationMovesEverythingKeepsTheNewerDraftAndMayBeRepeated) {
    const Session account = WithEmail("ada@example.org", "Ada");
    const Session anonymous = Anonymous();
    const std::string game = Publish(anonymous, "Mine");
    // The clock moves before each upload and the account goes first, so the anonymous user's draft
    // is the newer of the two named twin. Both users like the game, which must count as one like
    // after the merge.
    for (const Session& user : {account, anonymous}) {
        DateTime::AdvanceClock(1);
        Upload(user, "POST", "game-draft/", GameForm("twin", {{"savegame", Gzip(Json{{"by", user.id}}.dump())}}));
        Ask(user, "mutation { createGameLiked(id: $) { id } }", {game});
    }

    EXPECT_EQ(Migrate(account, anonymous).status, 200);
    EXPECT_EQ(Migrate(account, anonymous).At("data.createUserMigrationV2.userMigration.nextUser.id"), account.id);

    EXPECT_EQ(Ask(account, "{ getGame(id: $) { numberOfLikes user { username gamesCreated } } }", {game}),
              ParseJson(R"({"numberOfLikes": 1, "user": {"username": "Ada", "gamesCreated": 1}})"));
    const std::vector<std::string> drafts = Column(Ask(account, "{ listGameDraftsByUserId { savegame } }"), "savegame");
    ASSERT_EQ(drafts.size(), 1u);
    // The draft's content names its writer, which tells which of the two was kept.
    EXPECT_THAT(Gunzip(Send("GET", "/uploads/games-drafts/" + drafts[0]).body), testing::HasSubstr(anonymous.id));
    EXPECT_EQ(Refresh(anonymous).status, 401);
}

TEST_F(ServerAccounts, OnlyTheRightKindOfUserIsMigrated) {
    const Session legacy = WithEmail("ada@example.org", "Ada");
    const Session player = SignUpPlayer();
    EXPECT_EQ(Migrate(legacy, legacy).status, 403);
    EXPECT_EQ(Migrate(player, legacy).status, 403);
    EXPECT_EQ(Migrate(Anonymous(), legacy, "migrateLegacyUser").status, 403);
    // The legacy user still holds the name, whatever its case, until the migration below hands it
    // over.
    EXPECT_EQ(Try(player, R"(mutation { createUserMe(input: {username: "ada"}) { user { id } } })").status, 409);

    EXPECT_EQ(Migrate(player, legacy, "migrateLegacyUser").status, 200);
    EXPECT_EQ(Ask(player, "{ getUserMe { username } }").at("username"), "Ada");
}

TEST_F(ServerAccounts, DeletingAUserLeavesNothingOfThem) {
    const Session other = Anonymous();
    const std::string othersGame = Publish(other, "Stays");
    // Baseline for the last check: the count must return to it once the user's game, draft and
    // picture are gone.
    const size_t othersFiles = StoredFileCount();
    const Session user = Anonymous();
    Publish(user, "Goes");
    Upload(user, "POST", "game-draft/", GameForm("draft"));
    ASSERT_EQ(Upload(user, "PATCH", "user/" + user.id, {{"profilePicture", GameForm("")["heightmap"]}}).status, 200);
    Ask(user, R"(mutation { createGameLiked(id: $) { id } createGameComment(gameId: $, comment: "Hi") { id } })",
        {othersGame, othersGame});

    EXPECT_EQ(Try(user, "mutation { deleteUserMe(userId: $) { deleted } }", {other.id}).status, 403);
    // The second call has to succeed too, so a client may repeat it, although the same token is
    // refused for getUserMe afterwards.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(Ask(user, "mutation { deleteUserMe(userId: $) { deleted } }", {user.id}).at("deleted"), true);
    }
    EXPECT_EQ(Try(user, "{ getUserMe { id } }").status, 401);
    EXPECT_EQ(Ask(other, "{ listGames { title numberOfLikes } }"),
              ParseJson(R"([{"title": "Stays", "numberOfLikes": 0}])"));
    EXPECT_TRUE(Ask(other, "{ listGameCommentsByGame(gameId: $) { id } }", {othersGame}).empty());
    EXPECT_EQ(StoredFileCount(), othersFiles);
}

}  // namespace tavrik::server
