/*
 * Starts a server in a temporary folder for each test and gives the tests short ways to talk to
 * it. Requests of all kinds end in Send, which makes one HTTP call and packs the answer into a
 * Reply; sign-ins turn that into a Session whose token goes into later calls. An Administration
 * works on the same data folder beside the server, and is how accounts with an email are made.
 */
#include "tests/server/server_fixture.h"

#include <httplib.h>

#include "engine/io/files.h"
#include "engine/io/guid.h"
#include "engine/io/gzip.h"
#include "engine/io/picture.h"
#include "engine/io/text.h"

namespace tavrik::server {

Json Reply::At(const std::string& path) const {
    const Json json = ParseJson(body, body);
    // Gives a copy, as the parsed document ends with this call.
    return JsonAt(json, path);
}

ServerTest::ServerTest() : folder(CreateTemporaryFolder()) {
    // Written before the server starts, so that it finds a catalogue with the genre "race" that
    // GameForm uses.
    Bake("catalogue.json", R"({"genres": [{"id": "race", "title": "Race"}, {"id": "quest", "title": "Quest"}]})");
    Restart();
    admin = std::make_unique<Administration>(folder + "/data");
}

ServerTest::~ServerTest() {
    // The server and the administration both work in the folder, so they must be gone before it is
    // removed.
    server.reset();
    admin.reset();
    RemoveFolder(folder);
}

void ServerTest::Restart() {
    // The old server has to end first. Assigning alone would build the new one while the old still
    // had the same data folder open. The port may differ afterwards, so callers ask the server for
    // it each time. Changes to limits take effect here.
    server.reset();
    server = std::make_unique<LocalServer>(ServerSettings{.dataFolder = folder + "/data",
                                                          .bakedFolder = folder + "/baked",
                                                          .playerFolder = folder + "/player",
                                                          .limits = limits});
}

void ServerTest::Bake(const std::string& path, const std::string& bytes) const {
    WriteFile(folder + "/baked/" + path, bytes);
}

// Writes the four files of a baked game. The savegame is given as plain text and packed here.
void ServerTest::BakeGame(const std::string& slug, const Json& description, const std::string& savegame) const {
    Bake("games/" + slug + "/game.json", description.dump());
    Bake("games/" + slug + "/savegame.gz", Gzip(savegame));
    Bake("games/" + slug + "/heightmap.png", EncodePng(Picture(4, 4)));
    Bake("games/" + slug + "/cover.jpg", EncodeJpeg(Picture(8, 8)));
}

Reply ServerTest::Send(const std::string& method, const std::string& path, const std::string& body,
                       const Form& headers) const {
    httplib::Request request;
    request.method = method;
    request.path = path;
    request.body = body;
    request.headers.insert(headers.begin(), headers.end());
    httplib::Client client(server->Url());
    // Paths arrive already escaped where they need it, as in Try. Encoding them again would turn
    // the "%" of an escape into "%25".
    client.set_url_encode(false);
    client.set_read_timeout(60);
    client.set_write_timeout(60);
    const httplib::Result result = client.send(request);
    // When no answer came at all, the reply has status 0, so a check of the status fails clearly
    // and no missing result is read.
    return result ? Reply{result->status, result->body, result->get_header_value("Location"),
                          result->get_header_value("Retry-After"), result->get_header_value("Content-Type")}
                  : Reply{};
}

Reply ServerTest::Post(const std::string& path, const Json& body) const {
    return Send("POST", path, body.dump(), {{"Content-Type", "application/json"}});
}

Reply ServerTest::PostForm(const std::string& path, const Form& fields) const {
    std::string body;
    for (const auto& [name, value] : fields) {
        // Values are escaped but names are not, so names must be plain words. Each pair ends in
        // "&", the last one too.
        body += name + "=" + UrlEscape(value) + "&";
    }
    return Send("POST", path, body, {{"Content-Type", "application/x-www-form-urlencoded"}});
}

Reply ServerTest::Upload(const Session& user, const std::string& method, const std::string& path,
                         const Form& fields) const {
    std::string body;
    for (const auto& [name, value] : fields) {
        // Values go in as raw bytes, which lets pictures and packed savegames through. A value
        // that held a line starting with "--boundary" would be cut there.
        body += "--boundary\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    }
    return Send(method, "/express/" + path, body + "--boundary--\r\n",
                {{"Content-Type", "multipart/form-data; boundary=boundary"}, {"token", user.token}});
}

Reply ServerTest::Try(const Session& user, const std::string& document, const std::vector<Json>& values) const {
    // One "$" cuts the document into two pieces, and the value goes between them: "getGame(id: $)"
    // with the string x becomes "getGame(id: "x")". Too few values make at() throw. Strings,
    // numbers and booleans are written alike in JSON and GraphQL.
    const std::vector<std::string> pieces = Split(document, "$");
    std::string text = pieces.front();
    for (size_t index = 1; index < pieces.size(); ++index) {
        text += values.at(index - 1).dump() + pieces[index];
    }
    // A mutation is posted and anything else goes into the URL of a GET. The document must begin
    // with the word itself, without a space before it.
    if (text.starts_with("mutation")) {
        return Send("POST", "/graphql", Json{{"query", text}}.dump(),
                    {{"Content-Type", "application/json"}, {"token", user.token}});
    }
    return Send("GET", "/graphql?query=" + UrlEscape(text), "", {{"token", user.token}});
}

Json ServerTest::Ask(const Session& user, const std::string& document, const std::vector<Json>& values) const {
    const Reply reply = Try(user, document, values);
    if (reply.status != 200) {
        // An exception ends the test at once, which an assertion could not do in a function that
        // returns a value.
        throw std::runtime_error(document + " gave " + std::to_string(reply.status) + " " + reply.body);
    }
    // Takes the first root field only. A document with several needs Try.
    return reply.At("data").front();
}

Session ServerTest::SessionOf(const Reply& reply) const {
    EXPECT_EQ(reply.status, 200) << reply.body;
    return {reply.At("userId"), reply.At("idToken"), reply.At("refreshToken")};
}

Session ServerTest::Anonymous() const {
    return SessionOf(Post("/auth/v1/anonymous", Json::object()));
}

Session ServerTest::WithEmail(const std::string& email, const std::string& username) {
    // The account is made directly in the data, not through the server. Tests that sign in again
    // rely on this fixed password.
    admin->CreateAccount(email, "correct horse", username);
    return SessionOf(Post("/auth/v1/password", {{"email", email}, {"password", "correct horse"}}));
}

Form ServerTest::GameForm(const std::string& draftId, const Form& changes) {
    Form form = changes;
    // insert leaves keys that are already there alone, so the caller's changes win over these
    // defaults. Pass a title in changes, and "A game" is not used.
    form.insert({{"idInTheDevice", draftId},
                 {"draftIdInTheDevice", draftId},
                 {"title", "A game"},
                 {"description", "About it"},
                 {"genreId", "race"},
                 {"isMultiplayer", "False"},
                 {"isBranching", "True"},
                 {"savegame", Gzip("{}")},
                 {"coverPicture", EncodeJpeg(Picture(8, 8))},
                 {"heightmap", EncodePng(Picture(4, 4))}});
    return form;
}

std::string ServerTest::Publish(const Session& user, const std::string& title, const Form& changes) const {
    // A new id for each call, so that publishing twice makes two games. The title is set after the
    // form is built and wins over one in changes.
    Form form = GameForm(Guid::New().ToText(), changes);
    form["title"] = title;
    const Reply reply = Upload(user, "POST", "game/", form);
    EXPECT_EQ(reply.status, 200) << reply.body;
    return reply.At("id");
}

size_t ServerTest::StoredFileCount() const {
    // Counts the storage folder only. Forms still being received lie in data/incoming and are not
    // included.
    return ListFiles(folder + "/data/storage", Listing::Recursive).size();
}

std::vector<std::string> Column(const Json& list, const std::string& member) {
    std::vector<std::string> column;
    for (const Json& record : list) {
        // Throws when a record lacks the member or holds something other than a string there.
        column.push_back(record.at(member));
    }
    return column;
}

}  // namespace tavrik::server
