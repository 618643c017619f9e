/*
 * Checks what the server hands out from its baked folder, from uploads and from the web player's
 * folder. Tests write files with Bake, BakeGame or WriteFile, restart the server where baked
 * content must be read anew, and then fetch the result through queries or plain addresses.
 * Pictures are requested through an encoded resize address, whose results for shipped icons live
 * in a bounded memory store that is also tested directly. Several tests place a file that really
 * exists where it must not be served, so that a 404 means a refusal.
 */
#include <httplib.h>
#include <regex>

#include "engine/io/base64.h"
#include "engine/io/files.h"
#include "engine/io/gzip.h"
#include "engine/io/picture.h"
#include "engine/io/text.h"
#include "server/web/shipped_resizes.h"
#include "tests/server/server_fixture.h"

namespace tavrik::server {

class ServerContent : public ServerTest {
protected:
    // The whole request travels in the address: a JSON text with bucket, key and edits, turned
    // into base64 after the slash. Any characters can thus stand in the key, including dots and
    // slashes that a plain address might treat specially.
    Reply Resized(const std::string& key, int width, int height) const {
        const Json resize{{"width", width}, {"height", height}, {"fit", "cover"}};
        return Send("GET", "/" + ToBase64(Json{{"bucket", "b"}, {"key", key}, {"edits", {{"resize", resize}}}}.dump()));
    }

    const Session user = Anonymous();
};

TEST_F(ServerContent, TheCatalogueIsPagedAndGrouped) {
    Json catalogue = ParseJson(R"({
        "categories": [{"id": "c", "title": "Nature", "elements": ["x_7", "x_3"]}],
        "packs": [{"id": "p", "name": "Pack", "cost": 5, "coverPictures": ["x_3"], "elements": ["x_3"]}],
        "items": [{"id": "i", "slug": "x_bow", "categoryPrimary": "WEAPON", "categorySecondary": "BOW"}]})");
    // Slugs run from x_0 to x_1199. Only x_1000 gets an icon, and it is the first element of the
    // page at offset 1000.
    for (int index = 0; index < 1200; ++index) {
        catalogue["elements"].push_back({{"id", std::to_string(index)}, {"slug", "x_" + std::to_string(index)}});
    }
    Bake("catalogue.json", catalogue.dump());
    Bake("icons/x_1000.png", EncodePng(Picture(4, 4)));
    Restart();

    const Json lastPage = Ask(user, "{ gameElements(limit: 500, offset: 1000) { slug thumbnail } }");
    // 1200 elements less an offset of 1000 leave 200, fewer than the limit of 500.
    ASSERT_EQ(lastPage.size(), 200u);
    EXPECT_EQ(Resized(lastPage[0].at("thumbnail"), 2, 2).status, 200);
    // The order is the category's own, x_7 before x_3, not that of the element list.
    EXPECT_THAT(Column(Ask(user, R"({ gameElementsByCategoryId(categoryId: "c") { slug } })"), "slug"),
                testing::ElementsAre("x_7", "x_3"));
    EXPECT_EQ(Ask(user, "{ assetPacks(limit: 999) { coverPictures gameElements { id } } }"),
              ParseJson(R"([{"coverPictures": ["x_3"], "gameElements": [{"id": "3"}]}])"));
    // An item baked without a price costs 0, and a category without items is an empty list and not
    // an error.
    EXPECT_EQ(Ask(user, "{ listGameItems { WEAPON { BOW { slug price } FIST { slug } } } }"),
              ParseJson(R"({"WEAPON": {"BOW": [{"slug": "x_bow", "price": 0}], "FIST": []}})"));
}

TEST_F(ServerContent, AShippedIconsResizeIsKeptInMemoryAndFollowsANewBake) {
    Bake("icons/x_lamp.png", EncodePng(Picture(8, 8, Color32{200, 10, 10, 255})));
    Restart();
    // Counted before the first resize and compared after three requests, so that a resize written
    // to storage would show.
    const size_t stored = StoredFileCount();
    const Reply first = Resized("game-elements/x_lamp", 4, 2);
    ASSERT_EQ(first.status, 200) << first.body;
    EXPECT_EQ(Resized("game-elements/x_lamp", 4, 2).body, first.body);
    EXPECT_EQ(PictureSizeOf(Resized("game-elements/x_lamp", 2, 2).body).width, 2);
    EXPECT_EQ(StoredFileCount(), stored);
    // Made once: the kept sizes no longer read the baked file.
    ASSERT_TRUE(RemoveFile(folder + "/baked/icons/x_lamp.png"));
    EXPECT_EQ(Resized("game-elements/x_lamp", 4, 2).body, first.body);
    // This size was never made, so it needs the baked file, which is gone.
    EXPECT_EQ(Resized("game-elements/x_lamp", 3, 3).status, 404);

    Bake("icons/x_lamp.png", EncodePng(Picture(8, 8, Color32{10, 10, 200, 255})));
    Restart();
    // The key and the size are the same as before. The old picture had 10 in blue and the new one
    // has 200, so a resize kept across the restart would be noticed.
    const Picture again = DecodePicture(Resized("game-elements/x_lamp", 4, 2).body);
    EXPECT_EQ(again.At(0, 0).b, 200);
}

TEST(ShippedResizes, TheOneAskedForLongestAgoGoesFirst) {
    // Two texts of four characters fit into 10 and a third does not, so one must go. Looking up a
    // makes b the one unused for longest, and b is dropped when c comes. A text of 11 characters
    // exceeds the whole limit: it is not kept, and it pushes nothing else out.
    ShippedResizes kept(10);
    kept.Keep("a", "1234");
    kept.Keep("b", "5678");
    EXPECT_EQ(kept.Find("a"), "1234");
    kept.Keep("c", "90ab");
    EXPECT_EQ(kept.Find("b"), std::nullopt);
    EXPECT_EQ(kept.Find("a"), "1234");
    EXPECT_EQ(kept.Find("c"), "90ab");
    kept.Keep("huge", "0123456789a");
    EXPECT_EQ(kept.Find("huge"), std::nullopt);
    EXPECT_EQ(kept.Find("c"), "90ab");
}

TEST_F(ServerContent, ChangedSamplesAreTakenUpAndUsersDataStays) {
    BakeGame("castle", {{"title", "Castle"}, {"author", "Mira"}, {"featuredPosition", 1}});
    BakeGame("retired", {{"title", "Retired"}});
    Restart();
    Publish(user, "Own");
    // The id and the like are taken before the game is baked again, to show below that the changed
    // sample is still the same game to its users.
    const std::string castle = Ask(user, R"({ getGameBySlug(slug: "castle") { id } })").at("id");
    Ask(user, "mutation { createGameLiked(id: $) { id } }", {castle});

    BakeGame("castle", {{"title", "Keep"}, {"author", "Mira"}, {"featuredPosition", 1}}, R"({"v":2})");
    RemoveFolder(folder + "/baked/games/retired");
    Restart();
    // Castle now carries its new title, the sample whose folder was removed is gone, and the
    // user's own game remains.
    EXPECT_THAT(Column(Ask(user, "{ listGames { title } }"), "title"), testing::ElementsAre("Own", "Keep"));
    EXPECT_THAT(Column(Ask(user, "{ listUsersByFeatured { username } }"), "username"), testing::ElementsAre("Mira"));
    const Json featured = Ask(user, "{ listGamesFeatured { numberOfLikes contentVersion savegame } }").at(0);
    EXPECT_EQ(featured.at("numberOfLikes"), 1);
    EXPECT_EQ(featured.at("contentVersion"), 1);
    // Savegames are served compressed, so the body must be unpacked before it is compared with the
    // baked text.
    EXPECT_EQ(Gunzip(Send("GET", "/uploads/games/" + featured.at("savegame").get<std::string>()).body), R"({"v":2})");

    // A game without a title stops the start, and the error must name the file so that whoever
    // bakes it can find it.
    Bake("games/castle/game.json", R"({"untitled": true})");
    EXPECT_THAT([&] { Restart(); }, testing::ThrowsMessage<IoError>(testing::HasSubstr("castle/game.json")));
}

TEST_F(ServerContent, TemplatesAreListedInOrderAndAnUnlistedOneIsServedByItsName) {
    // The unlisted template has a fixed savegame name, so it can be fetched without appearing in
    // the list.
    BakeGame("empty", {{"kind", "template"}, {"title", "Empty"}, {"listed", false}, {"savegameName", "fixed"}});
    BakeGame("arena", {{"kind", "template"}, {"title", "Arena"}, {"position", 2}});
    BakeGame("island", {{"kind", "template"}, {"title", "Island"}, {"position", 1}});
    Restart();

    const Json templates =
        Ask(user, R"({ listGameTemplates(limit: 24, offset: 0, exclude: "x") { title savegame cover } })");
    // The positions decide the order: Island has 1 and Arena 2, though Arena was baked first. The
    // check must stop the test on failure, because element 0 is read below.
    ASSERT_THAT(Column(templates, "title"), testing::ElementsAre("Island", "Arena"));
    for (const std::string& name :
         {Column(templates, "savegame")[0], std::string("fixed"), std::string("empty_heightmap.png")}) {
        EXPECT_EQ(Send("GET", "/uploads/games-templates/v2/" + name).status, 200) << name;
    }
    EXPECT_EQ(Resized("uploads/games-templates/" + Column(templates, "cover")[0], 4, 4).status, 200);
    // Templates are baked with the same helper as games but must not show up among them.
    EXPECT_TRUE(Ask(user, "{ listGames { id } }").empty());
}

TEST_F(ServerContent, NoAddressLeavesItsFolder) {
    Bake("bundles/textures/grass", "bundle");
    EXPECT_EQ(Send("GET", "/asset-bundles/Android/671/textures/grass").body, "bundle");
    // The platform part of the address does not choose the file: an empty one finds the same
    // bundle.
    EXPECT_EQ(Send("GET", "/asset-bundles//671/textures/grass").body, "bundle");
    // A real picture outside the served folders. If a path below reached it, both requests could
    // succeed, so the 404 shows that the way out is closed.
    WriteFile(folder + "/secret.png", EncodePng(Picture(1, 1)));
    // Besides steps upwards, the keys try an absolute path in the middle, a folder instead of a
    // file, an empty name, and a name of 5000 characters, longer than common file systems allow.
    for (const std::string& key :
         {std::string("asset-bundles/A/671/../../secret.png"), "asset-bundles/A/671/" + folder + "/secret.png",
          std::string("asset-bundles/A/671/textures"), std::string("asset-bundles/"),
          std::string("game-item/../../secret.png"), std::string("uploads/../../../secret.png"),
          "game-item/" + std::string(5000, 'x')}) {
        // The plain address carries the dots percent-encoded, while the resize request carries
        // them unencoded within its JSON, so both ways of decoding are tried.
        EXPECT_EQ(Send("GET", "/" + Replace(key, "..", "%2e%2e")).status, 404) << key;
        EXPECT_EQ(Resized(key, 1, 1).status, 404) << key;
    }
}

TEST_F(ServerContent, TheVideoLessonsAreServedFromTheirBakedFolderAndNothingElseIs) {
    const std::string webm = std::string("\x1A\x45\xDF\xA3", 4) + "lesson";
    Bake("tutorials/checkpoint.webm", webm);
    Bake("tutorials/notes.txt", "notes");
    const Reply lesson = Send("GET", "/tutorials/checkpoint.webm");
    EXPECT_EQ(lesson.status, 200);
    EXPECT_EQ(lesson.body, webm);
    // The first lesson was never baked. The text file was, in the same folder, and is refused all
    // the same.
    for (const char* path :
         {"/tutorials/terrain.webm", "/tutorials/notes.txt", "/tutorials/%2e%2e/bundles/x.webm", "/tutorials/"}) {
        EXPECT_EQ(Send("GET", path).status, 404) << path;
    }
}

TEST_F(ServerContent, PicturesAreCoverFittedAndAHeightmapComesBackExactly) {
    // The pixels have colour but an alpha of 0. Scaling or encoding that discards the colour of
    // transparent pixels would destroy the heights, and the single different pixel shows whether
    // positions are kept.
    Picture heightmap(256, 256, {200, 100, 50, 0});
    heightmap.At(3, 5) = {1, 2, 3, 4};
    const Reply draft = Upload(user, "POST", "game-draft/", GameForm("one", {{"heightmap", EncodePng(heightmap)}}));
    const auto key = [&](const char* field) { return "uploads/games-drafts/" + draft.At(field).get<std::string>(); };

    // The requested size equals the source's, so all four channels must come back unchanged.
    EXPECT_TRUE(DecodePicture(Resized(key("heightmap"), 256, 256).body) == heightmap);
    const Picture cover = DecodePicture(Resized(key("coverPicture"), 33, 16).body);
    EXPECT_EQ(std::pair(cover.width, cover.height), std::pair(33, 16));
    // Three different refusals: a size beyond the limit is a bad request, a savegame is no picture
    // and gives 415, and an address that does not decode gives 400.
    EXPECT_EQ(Resized(key("coverPicture"), 100'000, 16).status, 400);
    EXPECT_EQ(Resized(key("savegame"), 16, 16).status, 415);
    EXPECT_EQ(Send("GET", "/ey!!").status, 400);
}

TEST_F(ServerContent, PagesAreServedAndShowUsersTextsAsText) {
    for (const char* path :
         {"/", "/robots.txt", "/terms-of-service/", "/privacy-policy/", "/community-guidelines/", "/account",
          "/ip-policy-takedown-requests", "/third-party-notices", "/hc/en-gb/requests/new"}) {
        EXPECT_EQ(Send("GET", path).status, 200) << path;
    }
    // The title mixes markup with a placeholder in double braces. Its slug keeps just lower-case
    // words joined by hyphens, followed by a hexadecimal ending.
    const std::string slug = Ask(user, "{ getGame(id: $) { slug } }", {Publish(user, "<b>{{slug}} Bold")}).at("slug");
    EXPECT_THAT(slug, testing::MatchesRegex("b-slug-bold-[0-9a-f]+"));
    const std::string page = Send("GET", "/games/" + slug).body;
    // The markup is escaped, and the braces stay as typed: a user's text must not be filled in as
    // if it were part of the page's template.
    EXPECT_THAT(page, testing::HasSubstr("<h1>&lt;b&gt;{{slug}} Bold</h1>"));
    EXPECT_THAT(page, testing::HasSubstr("href=\"tavrik://game/" + slug + "\">Open in Tavrik</a>"));
    EXPECT_THAT(page, testing::HasSubstr("href=\"/play/?game=" + slug + "\">Play in the browser</a>"));
}

TEST_F(ServerContent, ThePagesNameAnIconThatTheServerHas) {
    const std::string page = Send("GET", "/support/").body;
    std::smatch link;
    // The pattern itself contains a bracket followed by a quote, which would end a plain raw
    // string, hence the named delimiter. The match must succeed before link[1] is read.
    ASSERT_TRUE(std::regex_search(page, link, std::regex(R"re(<link rel="icon" href="([^"]+)")re"))) << page;
    const Reply icon = Send("GET", link[1].str());
    EXPECT_EQ(icon.status, 200);
    EXPECT_EQ(icon.contentType, "image/svg+xml");
    EXPECT_THAT(icon.body, testing::StartsWith("<svg "));
}

TEST_F(ServerContent, TheWebPlayerIsServedWithItsTypesAndNothingElseOfItsFolder) {
    // Before the player's files exist the page is missing, not an error of the server.
    EXPECT_EQ(Send("GET", "/play/?game=sky-steps").status, 404);
    for (const char* name : {"tavrik.html", "tavrik.js", "tavrik.wasm", "tavrik.data", "notes.txt"}) {
        // Each file contains its own name, so a body tells which file was served.
        WriteFile(folder + "/player/" + name, name);
    }
    const std::pair<const char*, const char*> served[] = {{"/play/?game=sky-steps", "text/html; charset=utf-8"},
                                                          {"/play/tavrik.js", "text/javascript"},
                                                          {"/play/tavrik.wasm", "application/wasm"},
                                                          {"/play/tavrik.data", "application/octet-stream"}};
    for (const auto& [path, type] : served) {
        const Reply reply = Send("GET", path);
        EXPECT_EQ(reply.status, 200) << path;
        EXPECT_EQ(reply.contentType, type) << path;
    }
    EXPECT_EQ(Send("GET", "/play/?game=x").body, "tavrik.html");
    // The text file exists but is not one of the player's files, and the page itself answers at
    // /play/ and not under its file name.
    for (const char* path :
         {"/play/notes.txt", "/play/tavrik.html", "/play/../player/notes.txt", "/play/x/tavrik.js"}) {
        EXPECT_EQ(Send("GET", path).status, 404) << path;
    }
}

TEST_F(ServerContent, ABrowsersCopyOfThePlayerIsKeptUntilItIsRebuilt) {
    WriteFile(folder + "/player/tavrik.wasm", "first build");
    httplib::Client client(server->Url());
    const httplib::Result first = client.Get("/play/tavrik.wasm");
    ASSERT_TRUE(first);
    const std::string version = first->get_header_value("ETag");
    ASSERT_FALSE(version.empty());

    // Sending the known version back gives 304 with an empty body, so the browser goes on using
    // its copy.
    const httplib::Result same = client.Get("/play/tavrik.wasm", {{"If-None-Match", version}});
    ASSERT_TRUE(same);
    EXPECT_EQ(same->status, 304);
    EXPECT_EQ(same->body, "");

    // The file is replaced while the server runs, without a restart. The old version must then no
    // longer match, or browsers would keep the first build.
    WriteFile(folder + "/player/tavrik.wasm", "the second build");
    const httplib::Result rebuilt = client.Get("/play/tavrik.wasm", {{"If-None-Match", version}});
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->status, 200);
    EXPECT_EQ(rebuilt->body, "the second build");
    EXPECT_NE(rebuilt->get_header_value("ETag"), version);
}

}  // namespace tavrik::server
