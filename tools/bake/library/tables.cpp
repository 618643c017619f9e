/*
 * Builds the tables that describe the whole library, from the list of assets, the bundle hashes
 * and the grouping recipe. BakeTables is the entry: it makes the catalogue first, then returns the
 * tables as files keyed by path. The helpers keep no state and follow the order of the assets, so
 * that order shows in the output. Two walks follow references between assets: CollectDependencies
 * orders bundles for loading and rejects cycles, while AllNeeds flattens a list of needs and
 * accepts them. A name that cannot be resolved throws a RecipeError that says which asset asked
 * for it.
 */
#include "tools/bake/library/tables.h"

#include <algorithm>
#include <set>

#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/text.h"
#include "engine/io/zip.h"
#include "tools/bake/library/bundle.h"
#include "tools/bake/library/season.h"

namespace tavrik::bake {
namespace {

// Names the manifest of all bundles, which is stored at the path of a bundle with this name.
constexpr const char* BundleVersion = "671";
// Both the key of the grouping recipe in the sources and the name that errors give for it.
constexpr const char* CatalogueFile = "assets/library.catalogue";

using Assets = std::vector<Asset>;

// The result points into `assets`, so it holds only while that vector is unchanged. `by` is the
// asset whose list names the slug and serves only the error.
const Asset& Needed(const Assets& assets, const Asset& by, const std::string& slug) {
    const auto found = std::ranges::find(assets, slug, &Asset::slug);
    if (found == assets.end()) {
        throw RecipeError(by.place + ": it needs '" + slug + "', which is not in the library");
    }
    return *found;
}

/// All that must be loaded before `root`, each after its own dependencies.
void CollectDependencies(const Assets& assets, const Asset& root, const Asset& asset, std::set<std::string>& seen,
                         std::vector<std::string>& ordered) {
    for (const std::string& slug : asset.dependencies) {
        // Only a cycle through the root is caught here. One further down ends at the `seen` test,
        // and is reported when one of its own members is the root.
        if (slug == root.slug) {
            throw RecipeError(root.place + ": it depends on itself through " + asset.slug);
        }
        // The slug is marked before the descent and listed after it. If A needs B and C, and B
        // needs C, then C is listed first, B second, and A's own mention of C adds nothing.
        if (seen.insert(slug).second) {
            CollectDependencies(assets, root, Needed(assets, asset, slug), seen, ordered);
            ordered.push_back(slug);
        }
    }
}

std::string Manifest(const Assets& assets, const std::map<std::string, std::string>& hashes, bool onlyShipped) {
    Json bundles = Json::array();
    for (const Asset& asset : assets) {
        std::set<std::string> seen;
        std::vector<std::string> dependencies;
        // Collected before the shipped test, so that cycles and unknown slugs are found in assets
        // that this manifest leaves out too.
        CollectDependencies(assets, asset, asset, seen, dependencies);
        if (asset.isShipped || !onlyShipped) {
            // The `at` throws when a bundle has no hash, so `hashes` must cover each asset listed
            // here.
            bundles.push_back(
                {{"name", asset.slug}, {"hash", hashes.at(BundlePath(asset.slug))}, {"dependencies", dependencies}});
        }
    }
    return WriteZip({{"AssetBundleManifest.json", JsonText({{"bundles", bundles}})}});
}

/// The app reads one level of this table, so each list also holds what its entries need.
std::vector<std::string> AllNeeds(const Assets& assets, const Asset& asset, std::vector<std::string> Asset::* list) {
    // A breadth-first walk along one list: `reached` is both the queue and the record of who
    // asked. If A lists B, and B lists C and A, the result for A is B, C.
    std::vector<const Asset*> reached{&asset};
    std::vector<std::string> slugs;
    // The loop goes by index because `reached` grows inside it, which could leave an iterator
    // dangling.
    for (size_t i = 0; i < reached.size(); ++i) {
        for (const std::string& slug : reached[i]->*list) {
            // Leaving out the asset itself and the slugs already found also ends the walk when
            // needs form a circle.
            if (slug != asset.slug && std::ranges::count(slugs, slug) == 0) {
                reached.push_back(&Needed(assets, *reached[i], slug));
                slugs.push_back(slug);
            }
        }
    }
    return slugs;
}

// The two arrays run in parallel: row i of "Dependencies" belongs to slug i of "Assets". Both are
// pushed under the same test, and a texture gets a row in neither.
Json DependencyTable(const Assets& assets) {
    Json table{{"Assets", Json::array()}, {"Dependencies", Json::array()}};
    for (const Asset& asset : assets) {
        if (!asset.IsTexture()) {
            table["Assets"].push_back(asset.slug);
            table["Dependencies"].push_back(
                {{"dependenciesPlay", AllNeeds(assets, asset, &Asset::playNeeds)},
                 {"dependenciesEditor", AllNeeds(assets, asset, &Asset::editorNeeds)},
                 {"dependenciesCharacterCreator", AllNeeds(assets, asset, &Asset::avatarNeeds)}});
        }
    }
    return table;
}

/// A weapon is named by its pickup's key everywhere; one that has no pickup (the fists) gives that key its own texts.
Json AssetTexts(const Assets& assets) {
    // Gathered in a pass of its own, since a pickup may come later in the list than its weapon.
    std::set<std::string> slugs;
    for (const Asset& asset : assets) {
        slugs.insert(asset.slug);
    }
    Json items = Json::array();
    for (const Asset& asset : assets) {
        if (asset.IsTexture()) {
            continue;
        }
        items.push_back({{"key", asset.slug}, {"name", asset.title}, {"description", asset.description}});
        const std::string pickup = asset.slug + "_pickup";
        // A weapon "sword" with no asset "sword_pickup" gets a second entry under that key; where
        // the pickup exists, its own entry serves and the key is not doubled.
        if (asset.item && asset.item->categoryPrimary == "WEAPON" && !slugs.contains(pickup)) {
            items.push_back({{"key", pickup}, {"name", asset.title}, {"description", asset.description}});
        }
    }
    return {{"items", items}};
}

/// A search ranks early words higher: the tags come first, then the title's words and the categories.
Json SearchTags(const Assets& assets) {
    Json items = Json::array();
    for (const Asset& asset : assets) {
        const std::string all = Join(asset.tags, " ") + " " + asset.title + " " + Join(asset.categories, " ");
        std::vector<std::string> words;
        // Lowering the case before the split makes "Car" and "car" one word, which keeps its first
        // place. Tags "red" and "car", the title "Fast Car" and the category "VEHICLE" give "red
        // car fast vehicle".
        for (const std::string& word : Split(ToLower(all), " ", EmptyPieces::Skip)) {
            if (std::ranges::count(words, word) == 0) {
                words.push_back(word);
            }
        }
        // The same condition decides in Catalogue whether an asset becomes an element, so the two
        // lists cover the same assets.
        if (!asset.categories.empty()) {
            items.push_back({{"key", asset.slug}, {"tags", Join(words, " ")}});
        }
    }
    return {{"items", items}};
}

Json ElementEntry(const Asset& asset) {
    return {{"id", asset.slug},
            {"slug", asset.slug},
            {"title", asset.title},
            {"description", asset.description},
            {"thumbnail", asset.slug},
            {"tutorial", asset.tutorial},
            {"isEngineOwned", false},
            {"isPremium", asset.isPremium},
            {"isProAsset", !asset.pack.empty()},
            {"isClaimableWithAds", asset.isAdLocked}};
}

// The asset must have an item, since it is dereferenced unchecked; Catalogue tests for that before
// the call.
Json ItemEntry(const Asset& asset) {
    const GameItem& item = *asset.item;
    Json entry{{"id", asset.slug},
               {"status", "ACTIVE"},
               {"title", asset.title},
               {"slug", asset.slug},
               {"assetname", asset.ObjectName()},
               {"rarity", item.rarity},
               {"categoryPrimary", item.categoryPrimary},
               {"categorySecondary", item.categorySecondary},
               {"price", item.price},
               {"unlocked", !item.isLocked}};
    // The stats go in beside the fixed keys, not into an object of their own, so a stat should not
    // bear the name of one of those keys.
    entry.update(Json(item.stats));
    return entry;
}

template <class Belongs>
std::vector<std::string> SlugsWhere(const Assets& assets, Belongs belongs) {
    std::vector<std::string> slugs;
    for (const Asset& asset : assets) {
        if (belongs(asset)) {
            slugs.push_back(asset.slug);
        }
    }
    return slugs;
}

void AddGrouping(Json& catalogue, const Line& line, const Assets& assets) {
    // Checked first because the branches below index the words directly: a genre is read up to
    // words[2], the other commands up to words[3].
    if (line.words.size() < (line.Command() == "genre" ? 3 : 4)) {
        line.Fail("the line is too short");
    }
    const std::string& name = line.words[1];
    if (line.Command() == "genre") {
        catalogue["genres"].push_back({{"id", name}, {"title", line.Text(2)}});
    } else if (line.Command() == "category") {
        // Assets name a category by its NAME, words[1], but the catalogue publishes it under its
        // ID, words[2].
        const auto slugs =
            SlugsWhere(assets, [&](const Asset& asset) { return std::ranges::count(asset.categories, name); });
        catalogue["categories"].push_back({{"id", line.words[2]}, {"title", line.Text(3)}, {"elements", slugs}});
    } else if (const auto cost = ParseInt(line.words[2]); cost && line.Command() == "pack") {
        const auto slugs = SlugsWhere(assets, [&](const Asset& asset) { return asset.pack == name; });
        catalogue["packs"].push_back({{"id", name},
                                      {"name", line.Text(3)},
                                      {"localizationPrefix", "assetpack." + name},
                                      {"cost", *cost},
                                      {"coverPictures", slugs},
                                      {"elements", slugs}});
    } else if (const auto amount = ParseInt(line.words[3]); cost && amount && line.Command() == "superlikes") {
        // `cost` was declared in the condition of the pack branch and is still in scope here.
        catalogue["superLikePackages"].push_back(
            {{"id", name}, {"cost", *cost}, {"available", true}, {"superLikes", *amount}});
    } else {
        // Reached by an unknown command, and also by a pack or superlikes line whose numbers do
        // not parse.
        line.Fail(
            "expected 'category NAME ID TITLE', 'genre ID TITLE', 'pack ID COST TITLE' or "
            "'superlikes ID COST AMOUNT'");
    }
}

Json Catalogue(const Assets& assets, const Recipe& groupings, const Sources& sources) {
    Json catalogue;
    // Each list is created up front, so one that gets no entries appears as an empty array instead
    // of being absent.
    for (const char* list : {"categories", "elements", "genres", "packs", "superLikePackages", "items"}) {
        catalogue[list] = Json::array();
    }
    for (const Line& line : groupings) {
        AddGrouping(catalogue, line, assets);
    }
    // The season is optional: without its file the catalogue has no "season" key.
    if (const auto season = sources.files.find(SeasonFile); season != sources.files.end()) {
        catalogue["season"] = SeasonEntry(season->second, assets);
    }
    for (const Asset& asset : assets) {
        // Rejects a category or pack that no line declares. An empty name passes, as it stands for
        // an asset without a pack. Reading words[1] relies on AddGrouping having gone over the
        // lines before.
        const auto require = [&](const std::string& command, const std::string& name) {
            const auto declares = [&](const Line& line) { return line.Command() == command && line.words[1] == name; };
            if (!name.empty() && std::ranges::none_of(groupings, declares)) {
                throw RecipeError(asset.place + ": " + CatalogueFile + " has no " + command + " '" + name + "'");
            }
        };
        for (const std::string& category : asset.categories) {
            require("category", category);
        }
        require("pack", asset.pack);
        if (!asset.categories.empty()) {
            catalogue["elements"].push_back(ElementEntry(asset));
        }
        if (asset.item) {
            catalogue["items"].push_back(ItemEntry(asset));
        }
    }
    return catalogue;
}

}  // namespace

Files BakeTables(const Assets& assets, const Sources& sources, const std::map<std::string, std::string>& hashes) {
    // A library without groupings is treated as having an empty recipe, which works as long as no
    // asset names a category or a pack.
    const auto groupings = sources.recipes.find(CatalogueFile);
    const Json catalogue =
        Catalogue(assets, groupings == sources.recipes.end() ? Recipe{} : groupings->second, sources);
    return {{BundlePath(BundleVersion), Manifest(assets, hashes, false)},
            {JoinPath(ShippedBundles, ShippedBundles), Manifest(assets, hashes, true)},
            {"X_Asset_Dependencies.json", JsonText(DependencyTable(assets))},
            {"texts/assets/English_assets.json", JsonText(AssetTexts(assets))},
            {"texts/tags/English_asset_tags.json", JsonText(SearchTags(assets))},
            {"catalogue.json", JsonText(catalogue, Formatting::Indented)}};
}

}  // namespace tavrik::bake
