/*
 * Loads hand-made bundles through the real manager, with a local proxy standing in for the server,
 * and checks downloads, caching, failures and how the making of objects is spread over frames. A
 * test offers its bundles to the store, launches the manager, then either waits for a load or
 * steps frames and looks in after them. The manager is reached through static calls, so several
 * tests clear the loaded assets when they finish. The disk cache and the pace estimate are also
 * tested alone, without a server.
 */
#include <chrono>
#include <set>

#include "catalogue/bundles/asset_bundle.h"
#include "catalogue/bundles/bundle_caching.h"
#include "catalogue/bundles/making_pace.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "core/config/web_constants.h"
#include "core/types/gui_state.h"
#include "engine/io/files.h"
#include "engine/io/zip.h"
#include "engine/net/http.h"
#include "engine/scene/frame_loop.h"
#include "savegames/records/save_game.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

using Bundles = TavrikAssetBundles;
using testing::ElementsAre;

/// A store of hand-made bundles.
class BundleStore {
public:
    // Requests for the local server's host go to the proxy's port; the proxy is a member, so it is
    // already constructed when this runs.
    BundleStore() { Http::MapHost(WebConstants::LocalServerHost, proxy.Port()); }

    void Offer(const std::string& name, std::vector<std::string> dependencies = {},
               const std::string& xml = "<Object/>") {
        // For x_cart the archive holds bundle.json with {"main":"x_cart"} and the object in
        // x_cart.xml. The name goes into the JSON unescaped, so it must not contain quotes.
        OfferArchive(name, WriteZip({{"bundle.json", R"({"main":")" + name + "\"}"}, {name + ".xml", xml}}),
                     std::move(dependencies));
    }
    void OfferArchive(const std::string& name, const std::string& archive, std::vector<std::string> dependencies = {}) {
        // The second field is the archive's length in digits, so two archives of equal length get
        // the same one.
        entries.push_back({name, std::to_string(archive.size()), std::move(dependencies)});
        // The space ends the path in the HTTP request line; without it x_axe would also fit a
        // request for x_axe_pickup.
        proxy.Answer("/671/" + name + ' ', 200, archive);
    }
    /// Starts the manager, as a launch of the app does.
    void Launch() {
        // The manifest is written from the entries gathered so far, so bundles have to be offered
        // before the launch to be listed.
        proxy.Answer("/671/671", 200,
                     WriteZip({{"AssetBundleManifest.json", "{\"bundles\":" + ToJsonText(entries) + '}'}}));
        SceneObject::Create("bundles")->AddComponent<Bundles>();
    }
    int Downloads(const std::string& name) const { return proxy.Count("/671/" + name + ' '); }

    FaultProxy proxy;

private:
    std::vector<BundleManifest::Entry> entries;
};

void LoadSlugs(const std::vector<std::string>& slugs) {
    std::vector<PackItem> items;
    std::ranges::transform(slugs, std::back_inserter(items), &PackItem::WithSlug);
    Await(Bundles::LoadAllRequiredAssetBundles(items));
}

std::vector<std::string> FailedSlugs() {
    std::vector<std::string> slugs;
    std::ranges::transform(Bundles::CheckForErrorAssets(), std::back_inserter(slugs), &PackItem::slug);
    // Sorted, so that expectations don't depend on the order in which failures were noted.
    std::ranges::sort(slugs);
    return slugs;
}

}  // namespace

TEST(AssetBundles, ASharedDependencyIsDownloadedOnceAndObjectsOutliveTheirFiles) {
    BundleStore store;
    store.Offer("x_wheel", {}, "<Object tag='round'/>");
    store.Offer("x_cart", {"x_wheel"}, "<Object><Object name='Wheel' template='x_wheel'/></Object>");
    store.Offer("x_bike", {"x_wheel"});
    store.Launch();
    // Counted after the launch, so the manager's own object is in the figure and only what the
    // load makes can change it.
    const int objectsBefore = SceneObject::Count();
    LoadSlugs({"x_cart", "x_bike", "x_cart"});

    EXPECT_EQ(store.Downloads("x_wheel"), 1);
    EXPECT_EQ(store.Downloads("x_cart"), 1);
    EXPECT_FALSE(Bundles::IsAssetBundleLoaded("x_cart") || Bundles::IsAssetBundleLoaded("x_wheel"));
    // The tag is written only in x_wheel, so finding it here shows that the dependency's object
    // went into the cart, although neither bundle is loaded any more.
    EXPECT_EQ(Bundles::GetLoadedSceneObjectBySlug("x_cart")->transform->Find("Wheel")->sceneObject->tag, "round");

    Bundles::ClearLoadedAssets();
    EXPECT_EQ(SceneObject::Count(), objectsBefore);
}

TEST(AssetBundles, TheCacheServesALaterLoadUnlessItsCopyIsDamaged) {
    BundleStore store;
    store.Offer("x_cart");
    store.Launch();
    // Expected download totals by round: the first load fetches the bundle, the second finds it on
    // disk, and the third fetches it again because the files were overwritten.
    for (const int downloads : {1, 1, 2}) {
        if (downloads == 2) {
            for (const std::string& file : ListFiles(JoinPath(DataFolder(), "bundles"))) {
                WriteFile(file, "torn");
            }
        }
        // Without this the asset of the round before would still be loaded, and the round would
        // say nothing about the disk cache.
        Bundles::ClearLoadedAssets();
        LoadSlugs({"x_cart"});
        EXPECT_TRUE(Bundles::HasLoadedAsset("x_cart"));
        EXPECT_EQ(store.Downloads("x_cart"), downloads);
    }
}

TEST(AssetBundles, TheCacheKeepsWithinItsSizeAsItIsFilledRefilledAndCleared) {
    CachingDefault cache(JoinPath(DataFolder(), "kept"));
    cache.MaximumSizeBytes = 250;
    const auto kept = [&](std::vector<std::string> keys) {
        // Keeps the keys that can still be read, in the order given.
        std::erase_if(keys, [&](const std::string& key) { return !cache.Read(key); });
        return keys;
    };
    cache.Store("a", std::string(100, 'a'));
    cache.Store("b", std::string(100, 'b'));
    // Counted as an addition this would make 300 bytes, over the limit of 250; as a replacement it
    // stays at 200.
    cache.Store("b", std::string(100, 'B'));
    EXPECT_THAT(kept({"a", "b"}), ElementsAre("a", "b")) << "a bundle stored again takes no more room";
    EXPECT_EQ(cache.Read("b"), std::string(100, 'B'));
    EXPECT_EQ(cache.BytesUsed(), 200);

    cache.Store("c", std::string(100, 'c'));
    // One byte over the whole limit, so no eviction could make room for it. Before it, c had
    // brought 200 bytes to 300 and cost one of the older two; which one is left open.
    cache.Store("huge", std::string(251, 'h'));
    EXPECT_EQ(kept({"a", "b", "c", "huge"}).size(), 2);
    EXPECT_TRUE(cache.Read("c"));
    EXPECT_LE(cache.BytesUsed(), 250);

    cache.ClearCache();
    cache.Store("d", std::string(100, 'd'));
    // A byte count left over from before the clearing would put d and e past 250 and drop one of
    // them.
    cache.Store("e", std::string(100, 'e'));
    EXPECT_THAT(kept({"a", "b", "c", "d", "e"}), ElementsAre("d", "e"));
}

TEST(AssetBundles, MissingAndHostileBundlesAreReportedAndTheLoadEnds) {
    BundleStore store;
    const std::string whole = WriteZip({{"bundle.json", R"({"main":"a"})"}, {"ab/x.xml", "<Object/>"}});
    std::string escaping = whole;
    // Turns ab/x.xml into ../x.xml, a path out of the bundle's folder. A zip holds the name in
    // both the entry's header and the directory at the end, hence the loop; the length stays the
    // same, so the offsets still hold.
    for (std::size_t at; (at = escaping.find("ab/x")) != std::string::npos;) {
        escaping.replace(at, 2, "..");
    }
    // A zip's directory is at its end, so the first half has none.
    store.OfferArchive("x_cut", whole.substr(0, whole.size() / 2));
    store.OfferArchive("x_escaping", escaping);
    store.Offer("x_gone");
    store.proxy.Inject("x_gone", Fault::NotFound);
    store.Offer("x_needy", {"x_gone"});
    // These two need each other, so a loader that simply waited for dependencies would never
    // finish.
    store.Offer("x_hen", {"x_egg"});
    store.Offer("x_egg", {"x_hen"});
    store.Offer("x_malformed", {}, "<Object><Nothing/></Object>");
    store.Offer("x_sound");
    store.Launch();

    LoadSlugs({"x_cut", "x_escaping", "x_needy", "x_hen", "x_malformed", "x_sound"});
    // Only requested slugs are listed: x_gone and x_egg fail as dependencies and show up through
    // x_needy and x_hen.
    EXPECT_THAT(FailedSlugs(), ElementsAre("x_cut", "x_escaping", "x_hen", "x_malformed", "x_needy"));
    EXPECT_TRUE(Bundles::HasLoadedAsset("x_sound"));
    EXPECT_FALSE(Bundles::IsLoadingAssets());
}

TEST(AssetBundles, BundlesThatArriveTogetherAreMadeOverSeveralFramesWhileTheUserWorks) {
    // Parts enough that making one takes longer than a frame's share.
    std::string tower = "<Object>";
    for (int part = 0; part < 12000; ++part) {
        tower += "<Object name='Stone'/>";
    }
    tower += "</Object>";
    const std::vector<std::string> slugs{"x_tower1", "x_tower2", "x_tower3", "x_tower4"};
    BundleStore store;
    for (const std::string& slug : slugs) {
        store.Offer(slug, {}, tower);
    }
    store.Launch();
    std::vector<PackItem> items;
    std::ranges::transform(slugs, std::back_inserter(items), &PackItem::WithSlug);
    // Held rather than awaited, so that the frames can be stepped and looked at while it runs.
    const Task<> load = Bundles::LoadAllRequiredAssetBundles(items);
    long made = 0;
    long mostInAFrame = 0;
    EXPECT_TRUE(StepUntil([&] {
        const long now = std::ranges::count_if(slugs, &Bundles::HasLoadedAsset);
        // The rise since the last look is what was made in between; the largest rise is kept.
        mostInAFrame = std::max(mostInAFrame, now - made);
        made = now;
        return load.IsDone();
    }));
    EXPECT_EQ(made, 4);
    EXPECT_EQ(mostInAFrame, 1);
    Bundles::ClearLoadedAssets();
}

TEST(AssetBundles, ABundleThatWouldCarryAFramePastItsShareWaitsToBeTheFirstOfTheNext) {
    // Parts enough that making one takes well over a frame's share.
    std::string tower = "<Object>";
    for (int part = 0; part < 24000; ++part) {
        tower += "<Object name='Stone'/>";
    }
    tower += "</Object>";
    BundleStore store;
    std::vector<std::string> slugs;
    for (int index = 0; index < 27; ++index) {
        // Indexes 8, 17 and 26 are towers, each following eight small bundles that could share a
        // frame.
        const bool isTower = index % 9 == 8;
        slugs.push_back((isTower ? "x_tower" : "x_stone") + std::to_string(index));
        store.Offer(slugs.back(), {}, isTower ? tower : "<Object><Object name='Stone'/></Object>");
    }
    store.Launch();
    std::vector<PackItem> items;
    std::ranges::transform(slugs, std::back_inserter(items), &PackItem::WithSlug);
    const Task<> load = Bundles::LoadAllRequiredAssetBundles(items);
    std::set<std::string> made;
    std::vector<std::vector<std::string>> framesWithATower;
    EXPECT_TRUE(StepUntil([&] {
        std::vector<std::string> madeNow;
        for (const std::string& slug : slugs) {
            // The insertion succeeds only the first time a slug is seen, so madeNow holds just the
            // bundles new since the last look.
            if (Bundles::HasLoadedAsset(slug) && made.insert(slug).second) {
                madeNow.push_back(slug);
            }
        }
        if (std::ranges::any_of(madeNow, [](const std::string& slug) { return slug.starts_with("x_tower"); })) {
            framesWithATower.push_back(madeNow);
        }
        return load.IsDone();
    }));
    EXPECT_EQ(made.size(), slugs.size());
    // Three towers in three separate frames; a frame with two of them would leave fewer entries.
    ASSERT_EQ(framesWithATower.size(), 3);
    for (const std::vector<std::string>& frame : framesWithATower) {
        EXPECT_EQ(frame.size(), 1) << "a tower was made in a frame with " << frame.size() - 1 << " other bundles";
    }
    Bundles::ClearLoadedAssets();
}

TEST(AssetBundles, AMakingIsGuessedFromTheLatestMakingsOfItsKindAndAboutItsSize) {
    MakingPace pace;
    // With nothing recorded yet the guess is zero.
    EXPECT_EQ(pace.MillisecondsPerByte("x_block", 30'000), 0);
    // Blocks of 30 KB at 5 microseconds a kilobyte, and textures at a tenth of one, after a character.
    pace.Add("x_knight", 230'000, 2.76);
    for (int block = 0; block < 20; ++block) {
        pace.Add("x_block", 30'000, 0.15);
        pace.Add("textures/grass", 35'000, 0.0035);
    }
    struct Case {
        const char* bundle;
        std::size_t bytes;
        double microsecondsAKilobyte;
    };
    for (const Case& guessed : {Case{"x_ninja", 225'000, 12},  // judged by the character, the only one of its size
                                Case{"x_fence", 20'000, 5},    // and a small one by the blocks
                                Case{"textures/sand", 33'000, 0.1}}) {
        EXPECT_NEAR(pace.MillisecondsPerByte(guessed.bundle, guessed.bytes) * 1e6, guessed.microsecondsAKilobyte, 0.01)
            << guessed.bundle;
    }
    // Of no size made yet: the running mean of the models.
    EXPECT_NEAR(pace.MillisecondsPerByte("x_castle", 1'000'000) * 1e6, 5, 0.1);
    // The latest four of a size.
    for (const double milliseconds : {3.0, 3.0, 3.0, 2.0}) {
        pace.Add("x_pirate", 250'000, milliseconds);
    }
    // The pirates took 12, 12, 12 and 8 microseconds a kilobyte, which average 11. With the
    // knight's 12 still counted it would be 11.2.
    EXPECT_NEAR(pace.MillisecondsPerByte("x_robot", 224'000) * 1e6, 11, 0.01);
}

/// Whether each frame begins with input that takes longer than a frame's share.
bool longInput = false;

void TakeLongOverInput() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(9);
    // Spins instead of sleeping, so the time is really used up within the frame. With the flag off
    // it returns at once, which keeps other tests at their usual speed.
    while (longInput && std::chrono::steady_clock::now() < until) {
    }
}

const FrameSystem takeLongOverInput{FramePhase::Input, "long input of a test", &TakeLongOverInput};

TEST(AssetBundles, AFrameThatTookItsShareBeforeAnyBundleMakesOnlyOneThatHasWaited) {
    BundleStore store;
    std::vector<std::string> slugs;
    for (int index = 0; index < 12; ++index) {
        slugs.push_back("x_stone" + std::to_string(index));
        store.Offer(slugs.back(), {}, "<Object><Object name='Stone'/></Object>");
    }
    store.Launch();
    std::vector<PackItem> items;
    std::ranges::transform(slugs, std::back_inserter(items), &PackItem::WithSlug);
    const Task<> load = Bundles::LoadAllRequiredAssetBundles(items);
    // From here each frame's input phase uses up 9 ms before any bundle can be made.
    longInput = true;
    long made = 0;
    long mostInAFrame = 0;
    EXPECT_TRUE(StepUntil([&] {
        const long now = std::ranges::count_if(slugs, &Bundles::HasLoadedAsset);
        mostInAFrame = std::max(mostInAFrame, now - made);
        made = now;
        return load.IsDone();
    }));
    // The input system stays in place for the whole program, so the flag has to be lowered for the
    // tests that follow.
    longInput = false;
    EXPECT_EQ(made, 12);
    // Twelve bundles at no more than one a frame: the load slows down but still gets to its end.
    EXPECT_EQ(mostInAFrame, 1);
    Bundles::ClearLoadedAssets();
}

TEST(AssetBundles, WithoutAManifestSixRequestsAreMadeAndLoadsFail) {
    BundleStore store;
    store.Launch();
    // Set after the launch, which has just put up a good manifest for the same path.
    store.proxy.Inject("/671/671", Fault::ServerError);
    LoadSlugs({"x_cart"});
    EXPECT_EQ(store.proxy.Count("/671/671"), 6);
    EXPECT_THAT(FailedSlugs(), ElementsAre("x_cart"));
}

TEST(AssetBundles, TheEditorAndPlayNeedDifferentBundlesOfOneGame) {
    BundleStore store;
    for (const char* slug : {"x_style_all", "x_oldbow_pickup", "x_cart", "x_spare", "x_axe", "x_axe_pickup"}) {
        store.Offer(slug);
    }
    store.Launch();
    const auto game = std::make_shared<SaveGame>();
    game->assetsInScene.resize(2);
    game->assetsInScene[0].slug = "x_cart";
    // The weapon slug sits in JSON inside a custom value, next to an empty one that must not turn
    // into a bundle.
    game->assetsInScene[0].customValues = {
        {"CustomInfos", R"({"Infos":[{"Name":"Weapons","CurrentItemSlugs":["x_axe",""]}]})"}};
    // Never offered, so the manifest doesn't know it; it is reported as failed and left out of the
    // list.
    game->assetsInScene[1].slug = "x_withdrawn";
    // x_cart is in the scene as well, yet is expected once in either list.
    game->inventoryAssets = {{.slug = "x_cart"}, {.slug = "x_spare"}};
    const auto required = [&](GuiState state) {
        Await(Bundles::DefineRequiredPackItems(game, state));
        std::vector<std::string> slugs;
        std::ranges::transform(Bundles::BundlesToLoad, std::back_inserter(slugs), &PackItem::slug);
        return slugs;
    };
    // x_axe brings x_axe_pickup along in both states. The style bundle and the spare inventory
    // item are needed only here.
    EXPECT_THAT(required(GuiState::Editor), ElementsAre("x_style_all", "x_cart", "x_spare", "x_axe", "x_axe_pickup"));
    EXPECT_THAT(FailedSlugs(), ElementsAre("x_withdrawn"));
    // The second call replaces the first list instead of adding to it, and asks for the old bow's
    // pickup, which the editor does without.
    EXPECT_THAT(required(GuiState::Play), ElementsAre("x_cart", "x_oldbow_pickup", "x_axe", "x_axe_pickup"));
}

}  // namespace tavrik
