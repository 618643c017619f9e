/*
 * Checks that the server stays fair and bounded when many clients share it: limits on pictures,
 * forms, queries and password tries, deadlines for slow clients, and files that are cleaned up.
 * Tests that need tighter limits change them and call Restart, since a running server keeps those
 * it started with. Ordinary requests go through the fixture, while RawClient sends bytes by hand
 * where timing or half a request matters. Several tests compare elapsed time, so their bounds
 * leave room for a busy machine.
 */
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/io/base64.h"
#include "engine/io/files.h"
#include "engine/io/gzip.h"
#include "engine/io/hash.h"
#include "engine/io/picture.h"
#include "engine/io/text.h"
#include "server/api/form_parts.h"
#include "tests/server/server_fixture.h"

namespace tavrik::server {
namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A resize is asked for in the path itself: a JSON description with the source's bucket and key
// and the wanted size, in Base64 behind a slash.
std::string ResizePath(const std::string& key, int width, int height) {
    const Json description{{"bucket", "uploads"},
                           {"key", key},
                           {"edits", {{"resize", {{"width", width}, {"height", height}, {"fit", "cover"}}}}}};
    return "/" + ToBase64(description.dump());
}

/// A connection to the server that sends what it is given, and nothing else.
class RawClient {
public:
    explicit RawClient(int port) : socket_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // Without this limit, Receive would block the test for as long as the server kept a
        // connection open.
        const timeval patience{.tv_sec = 5, .tv_usec = 0};
        setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    }
    ~RawClient() { close(socket_); }

    // MSG_NOSIGNAL makes a write to a closed connection fail with an error. Otherwise the signal
    // it raises would end the whole test program.
    bool Send(std::string_view bytes) const { return send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL) > 0; }
    /// What the server sends until it closes the connection.
    std::string Receive() const {
        std::string received;
        char bytes[4096];
        // recv gives 0 once the server has closed and a negative count on an error or after five
        // silent seconds. Both end the loop, and what came before is returned.
        for (ssize_t count = 0; (count = recv(socket_, bytes, sizeof bytes, 0)) > 0;) {
            received.append(bytes, static_cast<size_t>(count));
        }
        return received;
    }
    /// True once the server has closed the connection.
    bool IsClosed() const {
        char byte = 0;
        // Does not wait. With nothing to read, recv gives -1 and the answer is false. A byte that
        // is waiting also gives false, and is taken from the stream, so call this only where no
        // answer is to be read later.
        return recv(socket_, &byte, 1, MSG_DONTWAIT) == 0;
    }

private:
    const int socket_;
};

}  // namespace

class ServerShared : public ServerTest {};

TEST_F(ServerShared, APictureOfTooManyPixelsIsRefusedByItsHeaderAlone) {
    limits.pictureSide = 64;
    Restart();
    const Session user = Anonymous();
    // One pixel over on one side only. Its 520 pixels are far fewer than the 4096 of a 64 by 64
    // picture, so it is the side that is limited and not the area.
    const std::string huge = EncodePng(Picture(65, 8));
    EXPECT_EQ(Upload(user, "POST", "game-draft/", GameForm("a", {{"coverPicture", huge}})).status, 400);
    EXPECT_EQ(Upload(user, "POST", "game-draft/", GameForm("b", {{"heightmap", huge}})).status, 422);
    EXPECT_EQ(Upload(user, "PATCH", "user/" + user.id, {{"profilePicture", huge}}).status, 422);
    // The refused uploads must leave no file behind, not even the parts of the form that were
    // good.
    EXPECT_EQ(StoredFileCount(), 0u);
    // Exactly 64 on both sides is still accepted.
    EXPECT_EQ(
        Upload(user, "POST", "game-draft/", GameForm("a", {{"coverPicture", EncodeJpeg(Picture(64, 64))}})).status,
        201);
}

TEST_F(ServerShared, AResizeIsKeptAndOneOfTooLargeASourceIsRefusedBeforeDecoding) {
    const Session user = Anonymous();
    const Reply draft =
        Upload(user, "POST", "game-draft/", GameForm("a", {{"coverPicture", EncodeJpeg(Picture(64, 64))}}));
    ASSERT_EQ(draft.status, 201) << draft.body;
    const std::string key = "uploads/games-drafts/" + draft.At("coverPicture").get<std::string>();
    // The count with the draft stored and no resize made yet. The checks below are relative to it.
    const size_t stored = StoredFileCount();

    const Reply first = Send("GET", ResizePath(key, 16, 8));
    ASSERT_EQ(first.status, 200) << first.body;
    EXPECT_EQ(PictureSizeOf(first.body).width, 16);
    EXPECT_EQ(StoredFileCount(), stored + 1);
    // The same request again gives the same bytes and adds no file, so the kept copy is used.
    EXPECT_EQ(Send("GET", ResizePath(key, 16, 8)).body, first.body);
    EXPECT_EQ(StoredFileCount(), stored + 1);

    // The kept copies go with their source.
    ASSERT_EQ(Upload(user, "POST", "game-draft/", GameForm("a")).status, 201);
    EXPECT_EQ(StoredFileCount(), stored);

    const Reply again =
        Upload(user, "POST", "game-draft/", GameForm("a", {{"coverPicture", EncodeJpeg(Picture(64, 64))}}));
    // The cover was accepted under the default limit, and only then is the limit lowered. No
    // resize of this cover has been made, so no kept copy can answer. The source's 64 pixels are
    // over 32, although the result would be just 16 by 8.
    limits.pictureSide = 32;
    Restart();
    const Reply refused =
        Send("GET", ResizePath("uploads/games-drafts/" + again.At("coverPicture").get<std::string>(), 16, 8));
    EXPECT_EQ(refused.status, 422) << refused.body;
}

TEST_F(ServerShared, MadeUpResetLinksAreRefusedBeforeAnyHash) {
    const auto start = Clock::now();
    for (int index = 0; index < 20; ++index) {
        const Reply reply =
            PostForm("/auth/reset?token=made-up" + std::to_string(index), {{"password", "a new password"}});
        ASSERT_EQ(reply.status, 401);
    }
    // Each hash takes tens of milliseconds and 64 MB.
    EXPECT_LT(MillisecondsSince(start), 300);
}

TEST_F(ServerShared, FailedSignInsWaitLongerAndLongerAndAreAnsweredAtOnce) {
    WithEmail("ada@example.org", "Ada");
    const Json wrong{{"email", "ada@example.org"}, {"password", "wrong password"}};
    const Json right{{"email", "ada@example.org"}, {"password", "correct horse"}};
    // The failures that are free and one more are all still answered with 401. That last one
    // starts the wait, so the next try is turned away.
    for (int index = 0; index < limits.freeSignInFailures + 1; ++index) {
        ASSERT_EQ(Post("/auth/v1/password", wrong).status, 401) << index;
    }
    const auto start = Clock::now();
    // The right password is turned away as well while the wait lasts.
    const Reply slowed = Post("/auth/v1/password", right);
    // Answered at once, not after the second that it is told to wait (an answer took 650 ms on a loaded machine).
    EXPECT_LT(MillisecondsSince(start), 900);
    EXPECT_EQ(slowed.status, 429);
    EXPECT_EQ(slowed.retryAfter, "1");
    EXPECT_EQ(slowed.At("message"), "Too many tries. Try again in 1 s.");

    // The sign-in page of player accounts says so too, and counts for the same address.
    const std::string page =
        "/v1/oauth2/auth?redirect_uri=tavrik://authentication/callback&client_id=app"
        "&response_type=code&state=abc&code_challenge_method=S256&code_challenge=x";
    // A different email, and still slowed, so the tries are not counted for each account alone.
    // The wait is 1 again, which shows that a try that was turned away does not lengthen it.
    const Reply pageSlowed = PostForm(page, {{"email", "pat@example.org"}, {"password", "a guess"}});
    EXPECT_EQ(pageSlowed.status, 429);
    EXPECT_EQ(pageSlowed.retryAfter, "1");
    EXPECT_THAT(pageSlowed.body, testing::HasSubstr("Too many tries. Try again in 1 s."));

    // Just over the one second of the wait. The wrong try that follows is answered, and doubles
    // the wait to 2 seconds. After 2.1 seconds the right password gets in.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    ASSERT_EQ(Post("/auth/v1/password", wrong).status, 401);
    EXPECT_EQ(Post("/auth/v1/password", right).retryAfter, "2");
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    EXPECT_EQ(Post("/auth/v1/password", right).status, 200);
}

TEST_F(ServerShared, ClientsThatTrickleTheirHeadersHoldNobodyUpAndAreCutAtTheDeadline) {
    limits.headerSeconds = 1;
    Restart();
    // More than there were threads to answer.
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int index = 0; index < 40; ++index) {
        slow.push_back(std::make_unique<RawClient>(server->Port()));
        // One letter is the beginning of a request, so each of these connections leaves the server
        // waiting for the rest of its headers.
        ASSERT_TRUE(slow.back()->Send("G"));
    }
    const auto start = Clock::now();
    EXPECT_EQ(Send("GET", "/robots.txt").status, 200);
    EXPECT_LT(MillisecondsSince(start), 500);

    // One byte at a time, each within any time-out between reads, is still cut when the headers' time is up.
    const RawClient trickling(server->Port());
    // The blank line that ends the headers is missing, so this never becomes a whole request. It
    // has 35 bytes, which take 3.5 seconds at one every 100 ms. With a deadline of one second the
    // cut comes after about ten.
    const std::string request = "GET /robots.txt HTTP/1.1\r\nHost: x\r\n";
    size_t sent = 0;
    // The limit of three seconds ends the loop if the server never cuts the connection, so that
    // the checks below fail and the test does not hang.
    while (sent < request.size() && !trickling.IsClosed() && MillisecondsSince(start) < 3000) {
        trickling.Send(request.substr(sent++, 1));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_LT(sent, request.size());
    EXPECT_TRUE(trickling.IsClosed());

    // A request without a body needs no length.
    const RawClient deleting(server->Port());
    deleting.Send("DELETE /analytics/v1/installations/a HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_THAT(deleting.Receive(), testing::StartsWith("HTTP/1.1 200"));
}

TEST_F(ServerShared, ABurstOfSilentConnectionsLeavesNoRequestWaitingForTheirDeadline) {
    // Connections let in faster than idle threads wake: each takes a thread until the headers' deadline, and a
    // request after them must have one of its own rather than wait for one of them to be cut.
    std::vector<std::unique_ptr<RawClient>> silent;
    for (int burst = 0; burst < 3; ++burst) {
        ASSERT_EQ(Send("GET", "/robots.txt").status, 200);
        for (int index = 0; index < 32; ++index) {
            // The connections are kept until the test ends, so each round adds 32 to those before
            // it: 32, 64, then 96 opened in all.
            silent.push_back(std::make_unique<RawClient>(server->Port()));
        }
        const auto start = Clock::now();
        EXPECT_EQ(Send("GET", "/robots.txt").status, 200);
        EXPECT_LT(MillisecondsSince(start), 2000) << burst;
    }
}

TEST_F(ServerShared, ARequestWhoseHeadAndBodyComeInOneWriteIsReadWhole) {
    const Session user = Anonymous();
    // A body shorter than what the server reads at once, and one that goes on well past it.
    for (const size_t padding : {size_t{0}, size_t{20'000}}) {
        // The padding is inside the query, where GraphQL ignores spaces, so both sizes ask the
        // same thing. The closing quote and brace come after it, so a body that was cut short
        // would not parse.
        const std::string body = Json{{"query", "{ getUserMe { id } }" + std::string(padding, ' ')}}.dump();
        const RawClient client(server->Port());
        // Head and body go out in a single send, so the server's first read may already hold part
        // of the body or all of it.
        ASSERT_TRUE(client.Send("POST /graphql HTTP/1.1\r\nHost: x\r\ntoken: " + user.token +
                                "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                                "\r\n\r\n" + body));
        const std::string answer = client.Receive();
        EXPECT_THAT(answer, testing::StartsWith("HTTP/1.1 200")) << padding;
        EXPECT_THAT(answer, testing::HasSubstr(user.id)) << padding;
    }
}

TEST_F(ServerShared, AClientThatReadsItsAnswerTooSlowlyIsCut) {
    limits.answerSeconds = 1;
    // A demand this high leaves little time for reading. About 19 MB at 100,000 KB a second takes
    // 0.19 seconds, so the 2.5 seconds of sleep below go well past both that and the one second of
    // answerSeconds.
    limits.slowestReadingKilobytes = 100'000;
    Restart();
    const Session user = Anonymous();
    // Random bytes hardly shrink, so the packed savegame stays near 18 MB. That is meant to be
    // more than the socket buffers take in, so that the server really has to wait for the reader.
    const std::string savegame = Gzip("{\"noise\": \"" + ToBase64(RandomBytes(18 << 20)) + "\"}", 1);
    const Reply draft = Upload(user, "POST", "game-draft/", GameForm("a", {{"savegame", savegame}}));
    ASSERT_EQ(draft.status, 201) << draft.body;

    const RawClient reader(server->Port());
    reader.Send("GET /uploads/games-drafts/" + draft.At("savegame").get<std::string>() +
                " HTTP/1.1\r\nHost: x\r\n\r\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    // The count includes the response's head and is still below the size of the file, so the
    // answer was cut.
    EXPECT_LT(reader.Receive().size(), savegame.size());
    // Under the same limits, a client that reads at once gets the whole file.
    EXPECT_EQ(Send("GET", "/uploads/games-drafts/" + draft.At("savegame").get<std::string>()).body.size(),
              savegame.size());
}

TEST_F(ServerShared, FilesThatNoRecordNamesAreSweptAtTheStart) {
    const Session user = Anonymous();
    ASSERT_EQ(Upload(user, "POST", "game-draft/", GameForm("a")).status, 201);
    const size_t stored = StoredFileCount();
    // Two kinds of leftovers: a stored file that no draft or game refers to, and a form that was
    // never received to its end. Both are placed by hand while the server runs, and must be gone
    // after the restart.
    WriteFile(folder + "/data/storage/uploads/games-drafts/savegame-left-by-a-stop", "x");
    WriteFile(folder + "/data/incoming/a-form-cut-short", "x");
    Restart();
    EXPECT_EQ(StoredFileCount(), stored);
    EXPECT_FALSE(FileExists(folder + "/data/incoming/a-form-cut-short"));
    // The savegame that the draft does name has to survive the sweep.
    EXPECT_EQ(Ask(user, "{ getGameDraft(id: \"a\") { savegame } }").at("savegame").get<std::string>().empty(), false);
}

TEST_F(ServerShared, ALargeFormIsReadIntoAFileAndStoredWhole) {
    const Session user = Anonymous();
    // Random text packs badly, so this part is larger than any kept in memory.
    std::string text = "{\"noise\": \"";
    // This makes 640,000 hex digits. Each carries four random bits, so packing can halve them at
    // best, to about 320,000 bytes. That is above the 262,144 asserted below.
    for (int index = 0; index < 40'000; ++index) {
        text += ToHex(RandomBytes(8));
    }
    const std::string savegame = Gzip(text + "\"}");
    ASSERT_GT(savegame.size(), 256u << 10);
    Picture noise(256, 256);
    // Two random bytes for each of 65,536 pixels give about 131,000 bytes that cannot be packed,
    // twice the size asserted below.
    for (Color32& pixel : noise.pixels) {
        pixel = {static_cast<uint8_t>(std::rand()), static_cast<uint8_t>(std::rand()), 0, 255};
    }
    const std::string heightmap = EncodePng(noise);
    ASSERT_GT(heightmap.size(), 64u << 10);
    const Reply draft =
        Upload(user, "POST", "game-draft/", GameForm("a", {{"savegame", savegame}, {"heightmap", heightmap}}));
    ASSERT_EQ(draft.status, 201) << draft.body;
    EXPECT_EQ(Send("GET", "/uploads/games-drafts/" + draft.At("savegame").get<std::string>()).body, savegame);
    EXPECT_EQ(Send("GET", "/uploads/games-drafts/" + draft.At("heightmap").get<std::string>()).body, heightmap);
    // Once the request has been answered, nothing of it may remain among the incoming files.
    EXPECT_TRUE(ListFiles(folder + "/data/incoming").empty());

    // Without its last 100 bytes the packed stream has no proper end, so it is refused although
    // everything before the cut is sound.
    const std::string damaged = savegame.substr(0, savegame.size() - 100);
    EXPECT_EQ(Upload(user, "POST", "game-draft/", GameForm("b", {{"savegame", damaged}})).status, 422);
    // A title is a plain text field, and 100,000 characters are too many for one, while the far
    // larger savegame above was accepted.
    EXPECT_EQ(Upload(user, "POST", "game/", GameForm("b", {{"title", std::string(100'000, 'x')}})).status, 413);
}

TEST_F(ServerShared, AQueryIsRefusedBeforeItRunsWhenItsRowsAndFieldsCostTooMuch) {
    const Session user = Anonymous();
    Publish(user, "One");
    std::string aliases;
    for (int index = 0; index < 95; ++index) {
        // The aliases make 95 separate fields out of one. At a limit of 1000 rows that could mean
        // 95,000 creators, each with two counts.
        aliases += "c" + std::to_string(index) + ": originalCreator { gamesCreated gamesPlayed } ";
    }
    const auto start = Clock::now();
    // Only one game exists, yet the query is refused, so the cost is reckoned from the limit asked
    // for and not from the rows found.
    const Reply costly = Try(user, "{ listGames(limit: 1000) { id " + aliases + "} }");
    EXPECT_EQ(costly.status, 400);
    EXPECT_THAT(costly.body, testing::HasSubstr("would cost"));
    EXPECT_LT(MillisecondsSince(start), 500);

    const std::string game = "id title user { id username profilePicture } isGameLikedByUser hasBranchHistory";
    // An ordinary selection at the same limit has to pass, and so does asking for it twice in one
    // document. That second case uses Try because Ask handles a single root field.
    EXPECT_EQ(Ask(user, "{ listGames(limit: 1000) { " + game + " } }").size(), 1u);
    EXPECT_EQ(
        Try(user, "{ a: listGames(limit: 1000) { " + game + " } b: listGames(limit: 1000) { " + game + " } }").status,
        200);
    // Leaving out the limit does not make the many aliases cheap enough.
    EXPECT_EQ(Try(user, "{ listGames { " + game + aliases + " } }").status, 400);
}

TEST_F(ServerShared, ALargePartIsCopiedWhenItArrivedOnAnotherFileSystem) {
    if (!FolderExists("/dev/shm")) {
        GTEST_SKIP() << "There is no second file system to try.";
    }
    // An array and not a pointer to a literal, as mkdtemp writes the final name over the X's.
    char elsewhere[] = "/dev/shm/tavrik-incoming-XXXXXX";
    ASSERT_NE(mkdtemp(elsewhere), nullptr);
    // The server is already running when its incoming folder is swapped for a link to the other
    // file system. A file cannot be renamed from one file system to another, so storing the part
    // has to fall back to copying it.
    RemoveFolder(folder + "/data/incoming");
    ASSERT_EQ(symlink(elsewhere, (folder + "/data/incoming").c_str()), 0);
    const Session user = Anonymous();
    const std::string savegame = Gzip("{\"noise\": \"" + ToHex(RandomBytes(100'000)) + "\"}");
    const Reply draft = Upload(user, "POST", "game-draft/", GameForm("a", {{"savegame", savegame}}));
    EXPECT_EQ(draft.status, 201) << draft.body;
    EXPECT_EQ(Send("GET", "/uploads/games-drafts/" + draft.At("savegame").get<std::string>()).body, savegame);
    // The fixture's folder holds just the link, so the folder behind it is removed here.
    RemoveFolder(elsewhere);
}

TEST(ServerSavegames, AStreamedCheckAgreesWithTheParserWithoutHoldingTheText) {
    const char* texts[] = {
        "{}",
        " {\"a\": [1, -2.5e+3, true, false, null, {\"b\": []}]} \n",
        "[]",
        "{} {}",
        "{\"a\" 1}",
        "{\"a\": 01}",
        "{\"a\": 1.}",
        "{\"a\": \"\\u00e9\\n\"}",
        "{\"a\": \"\\x\"}",
        "{\"a\": \"\t\"}",
        "{\"a\": \"\xc3\xa9\"}",
        "{\"a\": \"\xc3\"}",
        "{\"a\": \"\xed\xa0\x80\"}",
        "{\"a\": [1,]}",
        "{\"a\": 1,}",
        "{,}",
        "{\"a\": tru}",
        "{\"a\": [[[[]]]]}",
        "{\"a\": [[[[]]]}",
        "",
        "   ",
    };
    // The table holds no expected results. Json::accept decides, together with the rule that the
    // top level must be an object: "[]" is valid JSON but has to be refused. A new case needs only
    // its text.
    for (const char* text : texts) {
        Request request;
        request.fields["savegame"] = Gzip(text);
        bool isAccepted = true;
        try {
            FormPart(request, "savegame").CheckGzippedJsonObject("savegame", 1 << 20);
        } catch (const IoError&) {
            isAccepted = false;
        }
        const std::string trimmed = Trim(text);
        // Trimmed before looking for the brace, because spaces around the object are allowed, as
        // in the second text.
        EXPECT_EQ(isAccepted, trimmed.starts_with('{') && Json::accept(text)) << text;
    }
}

TEST_F(ServerShared, ABurstOfGuessesAtOnceIsSlowedLikeOneAfterAnother) {
    WithEmail("ada@example.org", "Ada");
    std::atomic<int> answered = 0;
    std::atomic<int> slowed = 0;
    std::vector<std::thread> guessers;
    for (int index = 0; index < 20; ++index) {
        // Each thread captures its own index by value, since the loop goes on changing it. Every
        // request makes its own HTTP client, so the threads share no connection.
        guessers.emplace_back([&, index] {
            const int status = Post("/auth/v1/password",
                                    {{"email", "ada@example.org"}, {"password", "guess " + std::to_string(index)}})
                                   .status;
            // Picks one of the two counters and raises it. Everything but 401 counts as slowed.
            ++(status == 401 ? answered : slowed);
        });
    }
    for (std::thread& guesser : guessers) {
        guesser.join();
    }
    // No more guesses may be answered than if they came one by one. If a failure were counted only
    // after its password had been checked, guesses sent together could all get through before the
    // first was counted.
    EXPECT_LE(answered, limits.freeSignInFailures + 1);
    EXPECT_EQ(answered + slowed, 20);
}

}  // namespace tavrik::server
