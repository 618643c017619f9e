/*
 * Checks the starter library's own content, not the baking code. The assets are found once per
 * test from the source folder and then examined by slug, base and model. Adding or renaming an
 * asset can therefore fail these tests without a change in code.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "engine/io/files.h"
#include "tools/bake/library/bundle.h"

namespace tavrik::bake {
namespace {

class StarterLibrary : public testing::Test {
protected:
    // The content folder is expected beside the folder that holds the executable. sources must
    // stay declared before assets, which is built from it.
    const Sources sources{JoinPath(FolderOf(ExecutableFolder()), "content")};
    const std::vector<Asset> assets = FindAssets(sources);

    bool Has(const std::string& slug) const { return std::ranges::count(assets, slug, &Asset::slug) > 0; }
};

TEST_F(StarterLibrary, HoldsWhatTheAppAsksForByName) {
    for (const char* slug : {"x_style_all",        "x_fist",          "x_oldbow_pickup",    "x_bolt9mm",
                             "x_teen_boy",         "x_teen_girl",     "x_zombie1",          "x_checkpoint",
                             "x_capture_the_flag", "x_soccer_goal",   "x_parkour_finish",   "x_bannerevil",
                             "x_nexusevil",        "x_pylonend",      "x_startsign",        "x_goalplatform",
                             "x_banner",           "x_nexusgood",     "x_archway",          "x_radiotower",
                             "x_rocket",           "x_soccer_ball",   "x_weather_rain",     "x_weather_rain2",
                             "x_weather_snow",     "x_weather_snow2", "x_weather_sandstorm"}) {
        EXPECT_TRUE(Has(slug)) << slug;
    }
    // Fists and a tank's gun are never picked up.
    for (const Asset& asset : assets) {
        // A weapon such as x_oldbow needs x_oldbow_pickup. The pickup itself must have another
        // base, or it would need a pickup of its own.
        EXPECT_TRUE(asset.base != "weapon" || asset.slug == "x_fist" || asset.slug == "x_tankcannon" ||
                    Has(asset.slug + "_pickup"))
            << asset.slug;
    }
}

TEST_F(StarterLibrary, EveryAttackLandsAndEveryModelIsLean) {
    for (const Asset& asset : assets) {
        // A texture gets an empty model, which passes both checks below.
        const Model model = asset.IsTexture() ? Model{} : ModelOf(asset, sources);
        // A node named Hips marks a model with a body, which may have 2000 faces instead of 1000.
        EXPECT_LE(model.faces.size(), model.FindNode("Hips") ? 2000u : 1000u) << asset.slug;
        for (const Clip& clip : model.clips) {
            // The comparison works both ways: an attack clip without the event fails, and so does
            // another clip that has it.
            EXPECT_EQ(clip.name.starts_with("attack"),
                      std::ranges::count(clip.events, "TriggerAttack", &Clip::Event::name) > 0)
                << asset.slug << " " << clip.name;
        }
    }
}

}  // namespace
}  // namespace tavrik::bake
