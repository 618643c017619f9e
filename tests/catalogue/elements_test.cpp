/*
 * Tests the element cache against scripted pages, the tag search against a small table, and then
 * the whole catalogue after an application start. The cache test drives the requests through a
 * proxy that first fails them and then answers with pages from ElementPage. The journey test waits
 * for the packs, the elements and the item list in turn before it checks that weapons, icons and
 * listed elements can be loaded.
 */
#include "backend/pictures/texture_urls.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "catalogue/elements/asset_search_service.h"
#include "catalogue/elements/custom_item_list.h"
#include "catalogue/elements/game_element_cache.h"
#include "catalogue/elements/game_genre_manager.h"
#include "core/helpers/x_asset_util.h"
#include "economy/packs/asset_pack_service.h"
#include "engine/io/files.h"
#include "engine/net/http.h"
#include "engine/templates/resources.h"
#include "tests/backend/test_backend.h"
#include "tests/journeys/journey.h"

namespace tavrik {
namespace {

std::string ElementPage(int first, int count) {
    std::vector<GameElement> page(count);
    for (GameElement& element : page) {
        element.slug = "x_" + std::to_string(first++);
        // The slug line has already advanced first, so first == 1 holds for x_0, not x_1. That
        // element gets a tutorial name the enum does not know. The inner quotes belong to the
        // value, which is JSON text itself.
        element.tutorial.text = first == 1 ? "\"FromTheFuture\"" : "\"Checkpoint\"";
    }
    return R"({"data":{"gameElements":)" + ToJsonText(page) + "}}";
}

}  // namespace

TEST(GameElementCache, ReadsEveryPageAndAsksAgainAfterAFailure) {
    TestBackend backend;
    backend.Launch();
    backend.AwaitSignIn();
    GameElementCache cache;
    backend.proxy.Inject("gameElements(", Fault::NotFound);
    // Both calls overlap, and the expected count covers the requests of the two together.
    Await(WhenAll({cache.EnsureValidCache(), cache.EnsureValidCache()}));
    EXPECT_EQ(backend.proxy.Count("gameElements("), 4);
    EXPECT_TRUE(cache.GetCachedGameElements().empty());
    // Taken after the failure, to show later that loading the elements leaves the categories as
    // they were.
    const std::size_t categoryCount = cache.GetCachedCategories().size();

    // The pages hold 200 + 500 + 500 = 1200 elements and are queued from the highest slugs to the
    // lowest, yet x_1199 must end up last in the cache.
    for (const auto [first, count] : {std::pair{1000, 200}, {500, 500}, {0, 500}}) {
        backend.proxy.Answer("gameElements(", 200, ElementPage(first, count), 1);
    }
    Await(cache.EnsureValidCache());
    EXPECT_EQ(cache.GetCachedGameElements().size(), 1200u);
    // Ten elements are asked for from offset 1195, but only x_1195 to x_1199 remain, so the range
    // is cut at the end.
    EXPECT_EQ(cache.GetCachedGameElements(10, 1195).back().slug, "x_1199");
    EXPECT_EQ(cache.GetCachedGameElement("x_0")->Tutorial(), ContextualTutorialsEnum::Default);
    EXPECT_EQ(cache.GetCachedGameElement("x_1")->Tutorial(), ContextualTutorialsEnum::Checkpoint);
    EXPECT_EQ(cache.GetCachedCategories().size(), categoryCount);
}

TEST(AssetSearch, RanksByHitsAndOnlyForgivesTyposWhenNothingMatches) {
    const auto files = ResourceSet::FromFiles("test", {{"texts/tags/English_asset_tags.json", R"({"items":[
        {"key":"x_bush","tags":"green plant"}, {"key":"x_oak","tags":"tree plant green"},
        {"key":"x_fern","tags":"plant ox"}]})"}});
    const AssetSearchService search(*files);
    // Each item has one hit, so the hit count cannot settle the order; x_fern comes first although
    // it is listed last.
    EXPECT_THAT(search.Search("PLANT"), testing::ElementsAre("x_fern", "x_bush", "x_oak"));
    // x_oak matches both words and the others one.
    EXPECT_EQ(search.Search("plant tree").front(), "x_oak");
    // One letter away from "tree", which is accepted because no tag matches exactly.
    EXPECT_THAT(search.Search("trze"), testing::ElementsAre("x_oak"));
    // "ox" matches x_fern exactly, which turns typo matching off for the whole query and keeps
    // x_oak out.
    EXPECT_THAT(search.Search("ox trze"), testing::ElementsAre("x_fern"));
    // One letter away from "ox", but so short a word gets no typo matching.
    EXPECT_THAT(search.Search("ax"), testing::IsEmpty());
}

TEST_F(Journey, TheCatalogueArrivesAtStartAndEveryListedAssetLoads) {
    // The broken status file has to be there before Start, so that the packs initialize in spite
    // of it.
    WriteFile(AssetPackStatusSerializer::FilePath(), "{torn");
    Start();
    Await(AssetPackService::AwaitInitialization());
    const auto catalogue = GameElementCache::Instance();
    Await(catalogue->EnsureValidCache());
    Await(CustomItemList::Instance->EnsureDataIsLoaded());
    EXPECT_FALSE(CustomItemList::GameItemsLookupTable.empty());
    EXPECT_FALSE(Await(GameGenreManager::Instance().GetAllGenres()).empty());
    const std::vector<std::string> weapons = Await(GameElementCache::GetWeaponsSlugs());
    EXPECT_THAT(weapons, testing::Contains("x_oldbow_pickup"));
    for (const std::string& slug : weapons) {
        // The weapon menus and the loadouts load both: the held weapon and the pickup that places it.
        EXPECT_TRUE(TavrikAssetBundles::IsAssetBundleInManifest(XAssetUtil::CleanSlug(slug))) << slug;
        EXPECT_TRUE(TavrikAssetBundles::IsAssetBundleInManifest(XAssetUtil::ToPickupSlug(XAssetUtil::CleanSlug(slug))))
            << slug;
    }
    EXPECT_TRUE(Await(Http::Get(WebConstants::GetResizedGameElementIconURL(ImageSizes::Small, "x_zombie1"))).IsValid());

    const auto elements = catalogue->GetCachedGameElements();
    EXPECT_GE(elements.size(), 120u);
    // The awaited list holds just the elements that failed, so each gets its own failure with its
    // slug.
    for (const PackItem& failed : Await(TavrikAssetBundles::LoadAssetBundlesForGameElements(elements), 200)) {
        ADD_FAILURE() << failed.slug << " did not load";
    }
}

}  // namespace tavrik
