/*
 * Bakes a small library in a temporary folder and checks the files, the errors and the list of
 * what was redone. Each test starts from the same few sources, changes some with Put or Append,
 * and calls Run again on the same output. That output remembers earlier bakes, so the number and
 * order of runs within a test matter. Results are read back by unpacking bundles and parsing
 * tables.
 */
#include "tools/bake/oven.h"

#include <gmock/gmock.h>

#include "engine/io/files.h"
#include "engine/io/gzip.h"
#include "engine/io/json.h"
#include "engine/io/picture.h"
#include "engine/io/zip.h"
#include "tools/bake/sources.h"

namespace tavrik::bake {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Baking : public testing::Test {
protected:
    // The sources make four pieces of work: two assets, one sound and the library's tables. The
    // palette, the base and the wheel are just used by them.
    void SetUp() override {
        Put("assets/shared.palette", "red #FF0000");
        Put("assets/bases/prop.xml", "<Object/>");
        Put("assets/library.catalogue", "category toys id-1 Toy Box\npack gold 50 Gold Pack\nsuperlikes few 120 15");
        Put("assets/wheel.parts", "cylinder 1,1 red");
        Put("assets/x_toy_car.asset", "title Fast Car\ntags racer car\ncategory toys\nbase prop\ninclude wheel");
        Put("assets/x_cube.asset", "title Cube\nbase prop\nbox 1,2,3 red on=0");
        Put("sounds/beep.sound", "length .1\nsine");
    }
    void TearDown() override { RemoveFolder(folder); }

    void Put(const std::string& path, const std::string& text) { WriteFile(JoinPath(content, path), text); }
    void Append(const std::string& path, const std::string& text) {
        // The files are written without a final newline, so the added text needs one in front to
        // start its own line.
        AppendToFile(JoinPath(content, path), "\n" + text);
    }
    BakeResult Run(const std::string& version = "1") { return Bake(content, output, version); }
    Json ReadJson(const std::string& path) { return ParseJson(ReadFile(JoinPath(output, path))); }

    Files Unzip(const std::string& bundle) {
        Files files;
        for (const ZipEntry& entry : ReadZip(ReadFile(JoinPath(output, "bundles", bundle)))) {
            files[entry.name] = entry.bytes;
        }
        return files;
    }

    // Keyed by path, so a comparison notices missing and left-over files as well as changed bytes.
    Files Outputs() {
        Files files;
        for (const std::string& path : ListFiles(output, Listing::Recursive)) {
            files[path] = ReadFile(path);
        }
        return files;
    }

    // The other two paths are built from this one, so it must stay declared first.
    const std::string folder = CreateTemporaryFolder();
    const std::string content = JoinPath(folder, "content");
    const std::string output = JoinPath(folder, "baked");
};

TEST_F(Baking, AGameStandsOnItsTerrainAndNamesItsFaults) {
    // The hill is declared after the things that stand on it, so heights can be settled only once
    // the whole file is read. The first cube stands at the top of a hill 12 high and is raised by
    // 1, which gives 13. The row's y=7,9 sets its two cubes' heights, so the last one is at 9.
    Put("games/hill.game",
        "title Hill\ncover 0,0 8\nput x_cube 0,20 up=1 player CustomWeight=3\nrow x_cube 2 0,0 4,0 y=7,9\nhill 12 8 "
        "0,20");
    ASSERT_THAT(Run().errors, IsEmpty());
    const Json savegame = ParseJson(Gunzip(ReadFile(JoinPath(output, "games/hill/savegame.gz"))));
    const Json& assets = savegame["assetsInScene"];
    EXPECT_EQ(savegame["currentPlayerAsset"], assets[0]["id"]);
    EXPECT_EQ(assets[0]["position"]["y"], 13);
    EXPECT_EQ(assets[0]["customValues"][0]["Value"], "3");
    EXPECT_EQ(assets[2]["position"]["y"], 9);
    EXPECT_EQ(ReadPicture(JoinPath(output, "games/hill/heightmap.png")).At(128, 138).r, 255);

    Append("games/hill.game", "put x_cub 0,0");
    EXPECT_THAT(Run().errors, ElementsAre(HasSubstr("hill.game:6: the library has no 'x_cub'")));
}

TEST_F(Baking, TheEditorFirstLooksAtThePlayerOrWhereTheGameSays) {
    Put("games/hill.game", "title Hill\ncover 0,0 8\nhill 6 8 0,20\nput x_cube 3,-4 player");
    ASSERT_THAT(Run().errors, IsEmpty());
    // Reads the savegame afresh at each call, so it shows the latest bake.
    const auto camera = [&] {
        const Json savegame = ParseJson(Gunzip(ReadFile(JoinPath(output, "games/hill/savegame.gz"))));
        return std::tuple{savegame["editorCameraPosition"], savegame["cameraLocalPosition"]["z"],
                          savegame["editorCameraRotation"]};
    };
    const auto [atPlayer, distance, turn] = camera();
    EXPECT_EQ(atPlayer["x"], 3);
    EXPECT_EQ(atPlayer["z"], -4);
    // Without a view line the camera looks at the player from 18 away, stored as a negative z.
    EXPECT_EQ(distance, -18);

    Append("games/hill.game", "view 0,20 distance=30 yaw=90");
    ASSERT_THAT(Run().errors, IsEmpty());
    const auto [onTheHill, further, turned] = camera();
    EXPECT_EQ(onTheHill["z"], 20);
    // The view gives no height, so the camera takes the ground's: the hilltop at 0,20 is about 6
    // high.
    EXPECT_NEAR(onTheHill["y"].get<float>(), 6, 0.5f);
    EXPECT_EQ(further, -30);
    EXPECT_NE(turned, turn);

    Append("games/hill.game", "view 0,0 y=9 far=2");
    EXPECT_THAT(Run().errors, ElementsAre(HasSubstr("hill.game:6")));
}

TEST_F(Baking, RedoesOnlyWhatAChangeReaches) {
    EXPECT_EQ(Run().baked.size(), 4u);
    EXPECT_THAT(Run().baked, IsEmpty());
    Append("assets/wheel.parts", "box 3 red");
    // The car includes the wheel and the cube does not, so the cube is left alone.
    EXPECT_THAT(Run().baked, ElementsAre("assets/x_toy_car.asset", "the library's tables"));
    // A missing output is made again even though its source has not changed.
    RemoveFile(JoinPath(output, "sounds/beep.wav"));
    EXPECT_THAT(Run().baked, ElementsAre("sounds/beep.sound"));
    // Another version redoes all four pieces, with no source changed.
    EXPECT_EQ(Run("2").baked.size(), 4u);
}

TEST_F(Baking, AVideoIsEncodedOnceAndAgainOnlyWhenWhatItShowsChanges) {
    Put("tutorials/cube.video",
        "length 8\nisland 0,0 6\nput x_cube 0,0\ncamera 0 -8,5,-8 at=0,1,0\ncamera 4 0,3,-9 at=0,1,0\n"
        "camera 8 8,5,-8 at=0,1,0\ncaption .5 7.5 A cube, from all sides.");
    ASSERT_THAT(Run().errors, IsEmpty());
    const std::string video = ReadFile(JoinPath(output, "tutorials/cube.webm"));
    // These are the first four bytes of a Matroska file, the container WebM is based on.
    EXPECT_TRUE(video.starts_with("\x1A\x45\xDF\xA3")) << "not a Matroska file";
    EXPECT_NE(video.find("webm"), std::string::npos);
    EXPECT_LT(video.size(), 1u << 20);
    EXPECT_THAT(Run().baked, IsEmpty());
    // The video shows this cube, so it has to be encoded again. The cube is redone too, hence
    // Contains and not a full list.
    Append("assets/x_cube.asset", "box 1 red on=0");
    EXPECT_THAT(Run().baked, testing::Contains("tutorials/cube.video"));

    // Each line is added to a video that is valid without it, so the one error comes from that
    // line. The second, for example, puts a key at 3 after the one at 4.
    const std::pair<const char*, const char*> faults[] = {
        {"length 20", "lasts 8 to 12 seconds"},
        {"camera 3 0,9,0 at=0,0,0", "times must rise"},
        {"caption 5 4 Backwards", "end after it starts"},
        {"fly 1", "no command 'fly'"},
    };
    for (const auto& [line, message] : faults) {
        Put("tutorials/bad.video", "length 8\nisland 0,0 6\ncamera 0 1,1,1\ncamera 4 2,2,2\n" + std::string(line));
        EXPECT_THAT(Run().errors, ElementsAre(HasSubstr(message))) << line;
    }
    // The same video with one key left is refused, since a camera path needs two.
    Put("tutorials/bad.video", "length 8\nisland 0,0 6\ncamera 0 1,1,1");
    EXPECT_THAT(Run().errors, ElementsAre(HasSubstr("at least two camera keys")));
}

TEST_F(Baking, AnIconWearsOtherAssetsAndFollowsTheirChanges) {
    Put("assets/x_hat.asset", "title Hat\nbase prop\nbox 1 red at=0,3,0");
    Run();
    const std::string bare = ReadFile(JoinPath(output, "icons/x_cube.png"));
    Append("assets/x_cube.asset", "icon wearing=x_hat");
    ASSERT_THAT(Run().errors, IsEmpty());
    const std::string worn = ReadFile(JoinPath(output, "icons/x_cube.png"));
    EXPECT_NE(worn, bare);
    // The cube's own file stays as it is; its icon must be redone because the hat it wears has
    // grown.
    Put("assets/x_hat.asset", "title Hat\nbase prop\nbox 2 red at=0,3,0");
    EXPECT_THAT(Run().baked, testing::Contains("assets/x_cube.asset"));
    EXPECT_NE(ReadFile(JoinPath(output, "icons/x_cube.png")), worn);
    Append("assets/x_cube.asset", "icon wearing=x_nothing");
    EXPECT_THAT(Run().errors, ElementsAre(HasSubstr("x_nothing")));
}

TEST_F(Baking, EndsWithTheBytesOfACleanBakeWhateverCameBefore) {
    // These two are baked once and then removed, so whatever they left in the output has to go as
    // well.
    Put("assets/x_gone.asset", "title Gone\nbase prop\nshipped\nbox 1 red");
    Put("assets/x_cube.hum.sound", "length .1\nnoise");
    ASSERT_THAT(Run().errors, IsEmpty());
    RemoveFile(JoinPath(content, "assets/x_gone.asset"));
    RemoveFile(JoinPath(content, "assets/x_cube.hum.sound"));
    // The palette has no such colour, so this bake fails halfway through the changes.
    Put("assets/wheel.parts", "cylinder 1,1 mauve");
    EXPECT_THAT(Run().errors, ElementsAre(HasSubstr("assets/wheel.parts:1: ")));
    // A second run must report the fault again, so a failed piece may not be remembered as done.
    EXPECT_THAT(Run().errors, testing::SizeIs(1));
    Put("assets/wheel.parts", "rock 1 red");
    ASSERT_THAT(Run().errors, IsEmpty());
    const Files incremental = Outputs();

    // A bake from nothing gives the reference. Equal bytes show that neither removed sources nor
    // the failed runs left a trace.
    RemoveFolder(output);
    Run();
    EXPECT_TRUE(Outputs() == incremental);
}

TEST_F(Baking, AMovedAssetKeepsItsFiles) {
    Run();
    // The bundle is named after the asset and not its folder, so the move must not change a byte.
    const Files before = Unzip("x_cube");
    CreateFolder(JoinPath(content, "assets/blocks"));
    MoveFile(JoinPath(content, "assets/x_cube.asset"), JoinPath(content, "assets/blocks/x_cube.asset"));
    Run();
    EXPECT_TRUE(Unzip("x_cube") == before);
}

TEST_F(Baking, ABundleCompletesTheAssetsOwnTemplate) {
    // The template holds nothing but a spinner; the base, the name, the bounds and the model have
    // to be added around it.
    Put("assets/x_cube.xml", "<Object><Spinner/></Object>");
    ASSERT_THAT(Run().errors, IsEmpty());
    Files bundle = Unzip("x_cube");
    EXPECT_EQ(ParseJson(bundle["bundle.json"])["main"], "library/x_cube");
    // The box is 2 high and stands on the ground, so its centre lies at a height of 1.
    for (const char* piece : {"<Spinner", R"(template="assets/bases/prop")", R"(name="X_Cube")", R"(center="0 1 0")",
                              R"(size="1 2 3")", R"(template="library/x_cube.glb")", "<X_AIDesignerAgent"}) {
        EXPECT_THAT(bundle["library/x_cube.xml"], HasSubstr(piece));
    }
}

TEST_F(Baking, ABasesListKeepsEachOfItsEntries) {
    // The template reads a list between commas: "a b" would be one character that does not exist.
    Put("assets/x_cube.asset", "title Cube\nbase prop SupportedAssets=x_teen_boy,x_teen_girl\nbox 1,2,3 red on=0");
    ASSERT_THAT(Run().errors, IsEmpty());
    EXPECT_THAT(Unzip("x_cube")["library/x_cube.xml"], HasSubstr(R"(SupportedAssets="x_teen_boy,x_teen_girl")"));
}

TEST_F(Baking, AModelFileTakesTheRecipesPlace) {
    Run();
    // The cube's finished model is put beside the car's recipe under the car's name.
    const std::string glb = Unzip("x_cube")["library/x_cube.glb"];
    Put("assets/x_toy_car.glb", glb);
    ASSERT_THAT(Run().errors, IsEmpty());
    Files bundle = Unzip("x_toy_car");
    EXPECT_TRUE(bundle["library/x_toy_car.glb"] == glb);
    // The size is that of the cube's box, so it was measured on the model file and not taken from
    // the wheel in the recipe.
    EXPECT_THAT(bundle["library/x_toy_car.xml"], HasSubstr(R"(size="1 2 3")"));
}

TEST_F(Baking, TablesFollowDependenciesAllTheWay) {
    Put("assets/textures/tar.texture", "size 4\nfill red");
    // The car names the cube, and the cube names the texture, so the texture reaches the car's
    // lists through one step in between.
    Append("assets/x_cube.asset", "needs first play textures/tar");
    Append("assets/x_toy_car.asset", "child x_cube at=2,0,0\nneeds play x_cube\npack gold\nitem WEAPON BOW price=7");
    ASSERT_THAT(Run().errors, IsEmpty());

    const Json car = ParseJson(Unzip("671")["AssetBundleManifest.json"])["bundles"].back();
    EXPECT_EQ(car["name"], "x_toy_car");
    // The texture comes before the cube that needs it first.
    EXPECT_EQ(car["dependencies"], Json::array({"textures/tar", "x_cube"}));
    const Json needs = ReadJson("X_Asset_Dependencies.json")["Dependencies"].back();
    // This table starts with what the car names itself and goes on to what that needs in turn.
    EXPECT_EQ(needs["dependenciesPlay"], Json::array({"x_cube", "textures/tar"}));
    EXPECT_EQ(needs["dependenciesEditor"], Json::array());

    const Json catalogue = ReadJson("catalogue.json");
    EXPECT_EQ(catalogue["categories"], ParseJson(R"([{"id":"id-1","title":"Toy Box","elements":["x_toy_car"]}])"));
    // The car is the one asset with a category; the cube is not listed although the car uses it.
    EXPECT_EQ(catalogue["elements"].size(), 1u);
    EXPECT_EQ(catalogue["packs"][0]["elements"], Json::array({"x_toy_car"}));
    EXPECT_EQ(catalogue["items"][0]["price"], 7);
    EXPECT_EQ(catalogue["superLikePackages"],
              ParseJson(R"([{"id":"few","cost":120,"available":true,"superLikes":15}])"));
    // The asset's own tags come first, then the words of its title and its category. From "Fast
    // Car" only fast is added, as car is there already.
    EXPECT_EQ(ReadJson("texts/tags/English_asset_tags.json")["items"][0]["tags"], "racer car fast toys");
}

TEST_F(Baking, RefusesALibraryThatDoesNotHoldTogether) {
    // The car now needs the cube first, so the first fault below, which makes the cube need the
    // car, closes a circle.
    Append("assets/x_toy_car.asset", "needs first x_cube");
    const std::pair<const char*, const char*> faults[] = {
        {"needs first x_toy_car", "depends on itself"},
        {"needs editor x_nothing", "'x_nothing', which is not in the library"},
        {"tags a\ncategory tools", "has no category 'tools'"},
        {"base nothing", "needs a base line"},
    };
    for (const auto& [lines, message] : faults) {
        // Put replaces the whole file, so the faults do not pile up and each run reports one
        // error.
        Put("assets/x_cube.asset", std::string("title Cube\nbase prop\nbox 1 red\n") + lines);
        EXPECT_THAT(Run().errors, ElementsAre(testing::AllOf(HasSubstr("x_cube.asset:1: "), HasSubstr(message))));
    }
}

}  // namespace
}  // namespace tavrik::bake
