#include <fmt/format.h>

#include <functional>
#include <regex>

#include "engine/io/base64.h"
#include "engine/io/date_time.h"
#include "engine/io/files.h"
#include "engine/io/gzip.h"
#include "engine/io/picture.h"
#include "engine/io/text.h"
#include "server/auth/signer.h"
#include "server/store/sql_connection.h"
#include "tests/server/server_fixture.h"

namespace tavrik::server {
namespace {

constexpr const char* Email = "ada@example.org";
constexpr const char* GuessedPassword = "a guessed password";
// The same address as it might be typed; a page that shows what was typed shows this.
constexpr const char* TypedEmail = "ADA@example.org";

/// Who may be answered with a 2xx by a call that aims at the first user's records.
enum class Answer {
    Never,       ///< Only the first user could do it.
    OwnRecords,  ///< Another signed-in user, about their own records only.
    Anyone,      ///< Anyone, and nothing of the first user changes or shows.
};

// Not the last character: in Base64 its lowest bits may carry nothing.
std::string WithOneCharacterChanged(std::string secret) {
    char& changed = secret.at(secret.size() - 5);
    changed = changed == 'A' ? 'B' : 'A';
    return secret;
}

}  // namespace

// One user's records, with everything that hangs off them, and an intruder's every way in.
class ServerIntruders : public ServerTest {
protected:
    ServerIntruders() {
        Upload(ada, "PATCH", "user/" + ada.id, {{"profilePicture", EncodePng(Picture(4, 4))}});
        const Reply draft = Upload(ada, "POST", "game-draft/", GameForm("one"));
        secrets = {Email,
                   GuessedPassword,
                   ada.token,
                   ada.refreshToken,
                   draft.At("id"),
                   draft.At("savegame"),
                   draft.At("coverPicture"),
                   draft.At("heightmap")};
        Ask(ada, R"(mutation { requestDraftRemotePlay(id: "one") { id } })");
        Ask(ada, R"(mutation { createUserMe(input: {username: "Ada", languageCode: "ada-tongue",
                                                   timeZone: "Ada/Home"}) { user { id } } })");
        secrets.insert(secrets.end(), {"ada-tongue", "Ada/Home"});

        game = Upload(ada, "POST", "game/", GameForm("mine")).At("id");
        Ask(ada, R"(mutation { createGameComment(comment: "Mine!", gameId: $) { id } })", {game});
        Ask(ada, "mutation { createGameLiked(id: $) { id } }", {game});
        Ask(ada, "mutation { createGamePlayed(id: $) { id } }", {game});
        playSession =
            Ask(ada, "mutation { createGamePlaySession(input: {gameId: $}) { gamePlaySession { id } } }", {game})
                .at("gamePlaySession")
                .at("id");
        secrets.push_back(admin->ChangeGame(Publish(ada, "Rude"), "title", "Polite", "Mind your words"));
    }

    /// The first user's records and files, as they are stored.
    Json Snapshot() const {
        SqlConnection sql(folder + "/data/server.db");
        Json snapshot{{"users", sql.Rows("SELECT * FROM users WHERE id = ?", {ada.id})},
                      {"logins", sql.Rows("SELECT * FROM logins WHERE userId = ?", {ada.id})},
                      {"sessions", sql.Rows("SELECT * FROM grants WHERE userId = ? AND kind = 'Refresh'", {ada.id})}};
        for (const char* table :
             {"games", "drafts", "comments", "likes", "plays", "playSessions", "moderations", "branches"}) {
            snapshot[table] = sql.Rows(fmt::format("SELECT * FROM {} WHERE userId = ? ORDER BY 1", table), {ada.id});
        }
        snapshot["files"] = sql.Rows(
            "SELECT key FROM files WHERE recordId = ?1 OR recordId IN (SELECT id FROM games WHERE userId = ?1) "
            "OR recordId IN (SELECT id FROM drafts WHERE userId = ?1) ORDER BY key",
            {ada.id});
        for (Json& file : snapshot["files"]) {
            file["bytes"] = ToBase64(ReadFile(folder + "/data/storage/" + file.at("key").get<std::string>()));
        }
        return snapshot;
    }

    Reply Mutate(const Session& as, const std::string& fields) const { return Try(as, "mutation { " + fields + " }"); }

    Reply Query(const Session& as, const std::string& fields) const { return Try(as, "{ " + fields + " }"); }

    Reply SendJson(const std::string& method, const std::string& path, const Json& body,
                   const std::string& bearer = "") const {
        return Send(method, path, body.dump(),
                    {{"Content-Type", "application/json"}, {"Authorization", "Bearer " + bearer}});
    }

    /// A form whose file parts are named to climb out of their folder.
    Reply UploadNamed(const Session& as, const std::string& method, const std::string& path, const Form& fields) const {
        std::string body;
        for (const auto& [name, value] : fields) {
            body += "--b\r\nContent-Disposition: form-data; name=\"" + name + "\"; filename=\"../../../" + name +
                    "\"\r\nContent-Type: image/png\r\n\r\n" + value + "\r\n";
        }
        return Send(method, "/express/" + path, body + "--b--\r\n",
                    {{"Content-Type", "multipart/form-data; boundary=b"}, {"token", as.token}});
    }

    struct Intrusion {
        std::string call;
        Answer answer;
        std::function<Reply(const Session&)> attempt;
    };

    std::vector<Intrusion> Intrusions() const {
        const std::string picture = EncodePng(Picture(4, 4));
        const std::string forgedToken = WithOneCharacterChanged(ada.token);
        // clang-format off
        return {
            {"createUserMe, with their name", Answer::Never, [=, this](const Session& as) {
                return Mutate(as, R"(createUserMe(input: {username: "ADA"}) { user { id } })"); }},
            {"updateUserMeEmail", Answer::OwnRecords, [=, this](const Session& as) {
                return Mutate(as, R"(updateUserMeEmail(input: {email: "eve@example.org"}) { user { id } })"); }},
            {"updateUserMeGDPRVersion", Answer::OwnRecords, [=, this](const Session& as) {
                return Mutate(as, "updateUserMeGDPRVersion(input: {acceptedGdprVersion: 9}) { user { id } }"); }},
            {"updateUserMeExternalIds", Answer::OwnRecords, [=, this](const Session& as) {
                return Mutate(as, "updateUserMeExternalIds(input: {externalIds: [{idSource: \"ENGINE_ANALYTICS_ID\", "
                                  "externalId: \"x\"}]}) { user { id } }"); }},
            {"createUserMigrationV2, with a forged token of theirs", Answer::Never, [=, this](const Session& as) {
                return Try(as, "mutation { createUserMigrationV2(input: {previousUserToken: $}) { userMigration "
                               "{ id } } }", {forgedToken}); }},
            {"migrateLegacyUser, with a forged token of theirs", Answer::Never, [=, this](const Session& as) {
                return Try(as, "mutation { migrateLegacyUser(input: {previousUserToken: $}) { userMigration "
                               "{ id } } }", {forgedToken}); }},
            {"deleteUserMe, naming them", Answer::Never, [=, this](const Session& as) {
                return Try(as, "mutation { deleteUserMe(userId: $) { deleted } }", {ada.id}); }},
            {"updateGame", Answer::Never, [=, this](const Session& as) {
                return Try(as, R"(mutation { updateGame(id: $, title: "Theirs", isBranching: false) { id } })",
                           {game}); }},
            {"deleteGame", Answer::Never, [=, this](const Session& as) {
                return Try(as, "mutation { deleteGame(id: $) { deleted } }", {game}); }},
            {"createGameBranch, from their draft's id", Answer::OwnRecords, [=, this](const Session& as) {
                return Try(as, R"(mutation { createGameBranch(gameId: $, gameDraftIdInTheDevice: "one") { id } })",
                           {game}); }},
            {"deleteGameLiked", Answer::OwnRecords, [=, this](const Session& as) {
                return Try(as, "mutation { deleteGameLiked(id: $) { numberOfLikes } }", {game}); }},
            {"updateGamePlaySessionLoadingEnd", Answer::Never, [=, this](const Session& as) {
                return Try(as, "mutation { updateGamePlaySessionLoadingEnd(input: {gamePlaySessionId: $}) "
                               "{ gamePlaySession { id } } }", {playSession}); }},
            {"updateGamePlaySessionPlayingStart", Answer::Never, [=, this](const Session& as) {
                return Try(as, "mutation { updateGamePlaySessionPlayingStart(input: {gamePlaySessionId: $}) "
                               "{ gamePlaySession { id } } }", {playSession}); }},
            {"updateGamePlaySessionPlayingEnd", Answer::Never, [=, this](const Session& as) {
                return Try(as, "mutation { updateGamePlaySessionPlayingEnd(input: {gamePlaySessionId: $, "
                               "actionJumps: 99}) { earnVirtualCurrency } }", {playSession}); }},
            {"requestDraftRemotePlay", Answer::Never, [=, this](const Session& as) {
                return Mutate(as, R"(requestDraftRemotePlay(id: "one") { id })"); }},
            {"deleteGameDraftsByIdInTheDevice", Answer::OwnRecords, [=, this](const Session& as) {
                return Mutate(as, R"(deleteGameDraftsByIdInTheDevice(gameDraftIdInTheDevice: "one") { deleted })"); }},

            {"getUserMe", Answer::OwnRecords, [=, this](const Session& as) {
                return Query(as, "getUserMe { id email acceptedGdprVersion }"); }},
            {"getUser, their private fields", Answer::OwnRecords, [=, this](const Session& as) {
                return Try(as, "{ getUser(id: $) { email languageCode timeZone acceptedGdprVersion currencyGold "
                               "superLikes claimedFreeSuperLikes claimableFreeSuperLikes nextFreeSuperLike } }",
                           {ada.id}); }},
            {"getUserByUsername", Answer::OwnRecords, [=, this](const Session& as) {
                return Query(as, R"(getUserByUsername(username: "ada") { email })"); }},
            {"moderations", Answer::OwnRecords, [=, this](const Session& as) {
                return Query(as, "moderations { id reason }"); }},
            {"userSuspended", Answer::OwnRecords, [=, this](const Session& as) {
                return Query(as, "userSuspended { suspended }"); }},
            {"listGameDraftsByUserId", Answer::OwnRecords, [=, this](const Session& as) {
                return Query(as, "listGameDraftsByUserId(limit: 1000) { id savegame coverPicture heightmap }"); }},
            {"getGameDraft", Answer::OwnRecords, [=, this](const Session& as) {
                return Query(as, R"(getGameDraft(id: "one") { id savegame coverPicture heightmap })"); }},
            {"getGameDraftSyncStatus", Answer::OwnRecords, [=, this](const Session& as) {
                return Query(as, R"(getGameDraftSyncStatus(gameDraftIdsInTheDevice: "one,mine") { id savegame })"); }},
            {"latestDraftPlayRequest", Answer::OwnRecords, [=, this](const Session& as) {
                return Query(as, "latestDraftPlayRequest { id savegame }"); }},

            {"POST game-draft/, with their device id and user id", Answer::OwnRecords, [=, this](const Session& as) {
                return Upload(as, "POST", "game-draft/", GameForm("one", {{"userId", ada.id}, {"gameId", game}})); }},
            {"POST game/, with their draft id and user id", Answer::OwnRecords, [=, this](const Session& as) {
                return Upload(as, "POST", "game/", GameForm("mine", {{"userId", ada.id}})); }},
            {"PATCH game/ID", Answer::Never, [=, this](const Session& as) {
                return Upload(as, "PATCH", "game/" + game, GameForm("mine", {{"userId", ada.id}})); }},
            {"PATCH user/ID, with a climbing file name", Answer::Never, [=, this](const Session& as) {
                return UploadNamed(as, "PATCH", "user/" + ada.id, {{"profilePicture", picture}}); }},
            {"PATCH economy user", Answer::Never, [=, this](const Session& as) {
                return SendJson("PATCH", "/economy/v1/users/" + ada.id, {{"acceptedTOS", false}}, as.token); }},

            {"password sign-in", Answer::Never, [=, this](const Session&) {
                return Post("/auth/v1/password", {{"email", TypedEmail}, {"password", GuessedPassword}}); }},
            {"custom-token sign-in, with an ID token", Answer::Never, [=, this](const Session& as) {
                return Post("/auth/v1/custom-token", {{"token", as.token}}); }},
            {"refresh, with a forged refresh token", Answer::Never, [=, this](const Session&) {
                return Post("/auth/v1/refresh", {{"refreshToken", WithOneCharacterChanged(ada.refreshToken)}}); }},
            {"refresh, with an ID token", Answer::Never, [=, this](const Session&) {
                return Post("/auth/v1/refresh", {{"refreshToken", ada.token}}); }},
            {"sign-out, with a forged refresh token", Answer::Anyone, [=, this](const Session&) {
                return Post("/auth/v1/sign-out", {{"refreshToken", WithOneCharacterChanged(ada.refreshToken)}}); }},
            {"password-reset mail", Answer::Anyone, [=, this](const Session&) {
                return Post("/auth/v1/password-reset", {{"email", Email}}); }},
            {"reset page, with a forged link", Answer::Never, [=, this](const Session& as) {
                return PostForm("/auth/reset?token=" + as.token, {{"password", GuessedPassword}}); }},
            {"player sign-in page", Answer::Never, [=, this](const Session&) {
                return PostForm("/v1/oauth2/auth?redirect_uri=tavrik://authentication/callback&client_id=app"
                                "&response_type=code&state=s&code_challenge_method=S256&code_challenge=c",
                                {{"email", TypedEmail}, {"password", GuessedPassword}}); }},
            {"player sign-up page, with their address", Answer::Anyone, [=, this](const Session&) {
                return PostForm("/v1/oauth2/auth?redirect_uri=tavrik://authentication/callback&client_id=app"
                                "&response_type=code&state=s&code_challenge_method=S256&code_challenge=c"
                                "&action=sign-up", {{"email", TypedEmail}, {"password", "the intruder's own"}}); }},
            {"player code exchange, with a forged code", Answer::Never, [=, this](const Session& as) {
                return Post("/v1/oauth2/token", {{"grant_type", "authorization_code"}, {"client_id", "app"},
                                                 {"redirect_uri", "tavrik://authentication/callback"},
                                                 {"code_verifier", "v"}, {"code", as.token}}); }},
            {"player userinfo", Answer::Never, [=, this](const Session& as) {
                return SendJson("GET", "/v1/userinfo", Json::object(), as.token); }},
            {"player cloudexchange", Answer::Never, [=, this](const Session& as) {
                return SendJson("POST", "/cloudexchange", Json::object(), as.token); }},
            {"account deletion page", Answer::Never, [=, this](const Session&) {
                return PostForm("/account", {{"email", TypedEmail}, {"password", GuessedPassword}}); }},
        };
        // clang-format on
    }

    void Intrude(const std::string& intruder, const Session& as, bool isSignedIn) const {
        for (const Intrusion& intrusion : Intrusions()) {
            const Reply reply = intrusion.attempt(as);
            const bool mayBeAnswered =
                intrusion.answer == Answer::Anyone || (intrusion.answer == Answer::OwnRecords && isSignedIn);
            const int kind = reply.status / 100;
            // A new player account is answered by sending the browser back to the app.
            EXPECT_TRUE(kind == 4 || ((kind == 2 || kind == 3) && mayBeAnswered))
                << intrusion.call << " by " << intruder << " gave " << reply.status << " " << reply.body;
            for (const std::string& secret : secrets) {
                EXPECT_FALSE(Contains(reply.body, secret))
                    << intrusion.call << " by " << intruder << " showed " << secret;
            }
        }
    }

    const Session ada = WithEmail(Email, "Ada");
    std::vector<std::string> secrets;
    std::string game;
    std::string playSession;
};

TEST_F(ServerIntruders, NobodyElseChangesOrSeesAnythingOfAUser) {
    const Session other = Anonymous();
    const std::vector<std::string> own = Split(ada.token, ".");
    const std::vector<std::string> others = Split(other.token, ".");
    const std::pair<std::string, Session> intruders[] = {
        {"another user", other},
        {"no token", {}},
        {"a token with a forged signature", {.token = WithOneCharacterChanged(ada.token)}},
        {"their claims under another's signature", {.token = others[0] + "." + own[1] + "." + others[2]}},
        {"their claims unsigned", {.token = ToBase64Url(R"({"alg":"none","typ":"JWT"})") + "." + own[1] + "."}},
        {"their refresh token", {.token = ada.refreshToken}},
        {"a token that is not one", {.token = "...."}},
    };

    const Json before = Snapshot();
    testing::internal::CaptureStderr();
    for (const auto& [intruder, as] : intruders) {
        Intrude(intruder, as, intruder == "another user");
    }
    DateTime::AdvanceClock(Signer::TokenLifetimeSeconds + 1);
    Intrude("their expired token", ada, false);
    const std::string log = testing::internal::GetCapturedStderr();

    const Json after = Snapshot();
    for (const auto& [table, rows] : before.items()) {
        EXPECT_EQ(after.at(table), rows) << table;
    }
    for (const std::string& secret : {ada.token, ada.refreshToken, std::string(GuessedPassword)}) {
        EXPECT_FALSE(Contains(log, secret)) << log;
    }
    // Whatever the forms called their files, each stored name is the server's own, in its own folder.
    static const std::regex stored(R"(.*/data/(server\.db.*|outbox/reset-[\w-]+\.eml|)"
                                   R"(storage/uploads/(games|games-drafts|users)/[a-zA-Z]+-[0-9a-f]{32}))");
    for (const std::string& file : ListFiles(folder, Listing::Recursive)) {
        EXPECT_TRUE(file.starts_with(folder + "/baked/") || std::regex_match(file, stored)) << file;
    }
}

}  // namespace tavrik::server
