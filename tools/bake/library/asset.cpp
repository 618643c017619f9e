/*
 * Turns the source files into a list of assets, in path order. FindAssets makes one from each
 * .asset file and one from each file directly in assets/textures. For the former, ReadAsset passes
 * the describing lines of the recipe to ReadDescription and takes from the rest just the child
 * assets they name, which become dependencies. A badly formed slug, a missing title or a slug used
 * twice throws RecipeError, so the slugs in a returned list are unique.
 */
#include "tools/bake/library/asset.h"

#include <algorithm>
#include <cctype>

#include "engagement/tutorials/contextual_tutorials_enum.h"
#include "engine/io/enum_names.h"
#include "engine/io/files.h"
#include "engine/io/text.h"
#include "tools/bake/model/model_recipe.h"

namespace tavrik::bake {
namespace {

// The first take stands outside the loop, so a line without names reaches TakeValue and does not
// pass as an empty list.
std::vector<std::string> TakeAllValues(Statement& statement) {
    std::vector<std::string> values{statement.TakeValue("a name")};
    while (statement.HasValue()) {
        values.push_back(statement.TakeValue("a name"));
    }
    return values;
}

// The flags are taken before TakeAllValues, which goes on until no value is left. One line can
// fill several lists: with play, editor and x_lamp, the slug goes into both playNeeds and
// editorNeeds. Further lines append.
void ReadNeeds(Asset& asset, Statement& statement) {
    const std::pair<bool, std::vector<std::string>*> lists[] = {{statement.TakeFlag("first"), &asset.dependencies},
                                                                {statement.TakeFlag("play"), &asset.playNeeds},
                                                                {statement.TakeFlag("editor"), &asset.editorNeeds},
                                                                {statement.TakeFlag("avatar"), &asset.avatarNeeds}};
    if (std::ranges::none_of(lists, [](const auto& list) { return list.first; })) {
        statement.Fail("say when they are needed: first, play, editor or avatar");
    }
    const std::vector<std::string> slugs = TakeAllValues(statement);
    for (const auto& [isNamed, list] : lists) {
        if (isNamed) {
            list->insert(list->end(), slugs.begin(), slugs.end());
        }
    }
}

GameItem ReadItem(Statement& statement) {
    constexpr int Most = 1000000;
    // Braced initialisers run from top to bottom, so the group is taken before the list.
    GameItem item{.categoryPrimary = statement.TakeValue("a group"),
                  .categorySecondary = statement.TakeValue("a list"),
                  .rarity = statement.TakeOption("rarity").value_or("COMMON"),
                  .price = statement.TakeCount("price", 0, 0, Most),
                  .isLocked = statement.TakeFlag("locked")};
    // Stores all six stats, with 0 for those not given. Unlike the price they may be negative.
    for (const char* name : {"dropRate", "statAttack", "statDefense", "statSpeed", "statJump", "statHp"}) {
        item.stats[name] = statement.TakeCount(name, 0, -Most, Most);
    }
    return item;
}

void ReadDescription(Asset& asset, const Line& line, const Cookbook& cookbook) {
    const std::string& command = line.Command();
    // Free text, so it is handled before a Statement would split it into values and options.
    if (command == "title" || command == "about") {
        (command == "title" ? asset.title : asset.description) = line.Text();
        return;
    }
    Statement statement(line, cookbook);
    if (command == "tags") {
        // Replaces the tags of an earlier line, as category does with its own list, while needs
        // adds to what is there.
        asset.tags = TakeAllValues(statement);
    } else if (command == "category") {
        asset.categories = TakeAllValues(statement);
    } else if (command == "pack") {
        asset.pack = statement.TakeValue("a name");
    } else if (command == "item") {
        asset.item = ReadItem(statement);
    } else if (command == "shipped") {
        asset.isShipped = true;
    } else if (command == "adlocked") {
        asset.isAdLocked = true;
    } else if (command == "premium") {
        asset.isPremium = true;
    } else if (command == "tutorial") {
        asset.tutorial = statement.TakeValue("a lesson's name");
        // The name is kept as text, but it has to be a value of the enum.
        if (!ParseEnum<ContextualTutorialsEnum>(asset.tutorial)) {
            statement.Fail("no lesson is called " + asset.tutorial);
        }
    } else if (command == "base") {
        asset.base = statement.TakeValue("a name");
        asset.baseAttributes = statement.TakeAllOptions();
    } else if (command == "needs") {
        ReadNeeds(asset, statement);
    } else {
        // This branch takes whatever DescribesAsset accepts and no branch above names, so a new
        // command needs a branch of its own. An omitted yaw or pitch keeps the default of
        // Viewpoint.
        asset.viewpoint = {statement.TakeNumber("yaw", Viewpoint{}.yaw),
                           statement.TakeNumber("pitch", Viewpoint{}.pitch)};
        asset.isModelOnlyAnIcon = statement.TakeFlag("only");
        asset.iconClip = statement.TakeOption("clip").value_or("");
        if (const auto wearing = statement.TakeOption("wearing")) {
            asset.iconWearing = Split(*wearing, ",", EmptyPieces::Skip);
        }
    }
    statement.Finish();
}

Asset ReadAsset(const Sources& sources, const std::string& path) {
    const Recipe& recipe = sources.recipes.at(path);
    Asset asset{.slug = StemOf(path), .path = path, .place = recipe.empty() ? path : recipe.front().place};
    for (const Line& line : recipe) {
        if (DescribesAsset(line)) {
            // A child's bundle has to be loaded before its parent's, so its slug joins the
            // dependencies, unless a line above has already put it there.
            ReadDescription(asset, line, sources.cookbook);
        } else if (line.Command() == "child" && line.words.size() > 1 &&
                   std::ranges::count(asset.dependencies, line.words[1]) == 0) {
            asset.dependencies.push_back(line.words[1]);
        }
    }
    // The paths are sorted, so those with the prefix follow one another from lower_bound on. The
    // dot keeps the files of x_lamp_post out of x_lamp. The .asset file matches as well and is
    // skipped.
    const std::string prefix = JoinPath(FolderOf(path), asset.slug + ".");
    for (auto file = sources.files.lower_bound(prefix); file != sources.files.end() && file->first.starts_with(prefix);
         ++file) {
        if (file->first != path) {
            asset.companions.push_back(file->first);
        }
    }
    if (!asset.slug.starts_with("x_") ||
        asset.slug.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos) {
        throw RecipeError(asset.place + ": an asset's file is named x_ and then small letters, digits and underscores");
    }
    if (asset.title.empty() || (!asset.categories.empty() && asset.tags.empty())) {
        throw RecipeError(asset.place + ": an asset needs a title, and tags if it is in a category");
    }
    return asset;
}

}  // namespace

std::string Asset::ObjectName() const {
    std::string name = slug;
    for (size_t i = 0; i < name.size(); ++i) {
        // Underscores stay, so x_old_lamp becomes X_Old_Lamp.
        if (i == 0 || name[i - 1] == '_') {
            name[i] = char(std::toupper(static_cast<unsigned char>(name[i])));
        }
    }
    return name;
}

std::vector<Asset> FindAssets(const Sources& sources) {
    std::vector<Asset> assets;
    std::set<std::string> slugs;
    for (const auto& [path, bytes] : sources.files) {
        if (path.ends_with(".asset")) {
            assets.push_back(ReadAsset(sources, path));
        } else if (FolderOf(path) == "assets/textures") {
            // A texture has no recipe and skips the checks of ReadAsset. Its file is its own
            // single companion, which is how the baker comes to cook it.
            assets.push_back({.slug = "textures/" + StemOf(path), .path = path, .place = path, .companions = {path}});
        } else {
            continue;
        }
        // A slug leaves out the folder, so equal file names in two folders clash. The prefix
        // textures/ keeps textures apart from .asset files, whose slugs have no slash.
        if (!slugs.insert(assets.back().slug).second) {
            throw RecipeError(assets.back().place + ": another asset is already named " + assets.back().slug);
        }
    }
    return assets;
}

}  // namespace tavrik::bake
