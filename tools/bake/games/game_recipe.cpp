/*
 * Bakes a game recipe into its heightmap, cover, packed savegame and listing. A first pass reads
 * world, listing and ground lines; once the terrain is finished, a second one places assets on it.
 * Only then are players counted, the camera aimed and the cover drawn, since all of these depend
 * on what was placed. The Game object carries the savegame, terrain and loaded models through
 * these steps.
 */
#include "tools/bake/games/game_recipe.h"

#include <algorithm>

#include "core/config/constants.h"
#include "engine/io/files.h"
#include "engine/io/gzip.h"
#include "engine/io/json.h"
#include "tools/bake/games/game.h"
#include "tools/bake/library/bundle.h"

namespace tavrik::bake {
namespace {

/// Of the app build whose rules the games are made for.
constexpr int RulesVersionCode = 1416;

// Shared by BakeGame and GameFingerprint, so that both look for the same picture beside the
// recipe.
std::string OwnCoverOf(const std::string& path) {
    return JoinPath(FolderOf(path), StemOf(path) + ".jpg");
}

bool IsGenre(const std::string& id, const Sources& sources) {
    // Genres may be spread over several catalogues; one match in any of them is enough.
    return std::ranges::any_of(sources.recipes, [&](const auto& file) {
        return file.first.ends_with(".catalogue") && std::ranges::any_of(file.second, [&](const Line& line) {
                   return line.Command() == "genre" && line.words.size() > 1 && line.words[1] == id;
               });
    });
}

/// What the server lists. False for a line that is about something else.
bool ReadListing(Json& listing, const Line& line, const Sources& sources) {
    const std::string& command = line.Command();
    if (command == "title" || command == "author" || command == "about") {
        listing[command == "about" ? "description" : command] = line.Text();
    } else if (command == "genre") {
        if (!IsGenre(line.Text(), sources)) {
            line.Fail("the catalogue has no genre '" + line.Text() + "'");
        }
        listing["genreId"] = line.Text();
    } else if (command == "featured") {
        Statement statement(line, sources.cookbook);
        // 0 stands for no place in the carousel, and then the key is left out of the listing.
        if (const int place = statement.TakeCount("carousel", 0, 0, 99); place > 0) {
            listing["superFeaturedPosition"] = place;
        }
        listing["featuredPosition"] = int(statement.ToNumber(statement.TakeValue("a position")));
        statement.Finish();
    } else if (command == "template") {
        Statement statement(line, sources.cookbook);
        listing["kind"] = "template";
        // Written for templates alone. BakeGame treats a listing without this key as listed.
        listing["listed"] = !statement.TakeFlag("unlisted");
        listing["position"] = statement.TakeCount("position", 0, 0, 99);
        listing["savegameName"] = statement.TakeOption("name").value_or("");
        statement.Finish();
    } else {
        return false;
    }
    return true;
}

void ReadInventory(Game& game, const Line& line) {
    // Word 0 is the command itself. A slug may be repeated, and each mention adds an entry.
    for (size_t i = 1; i < line.words.size(); ++i) {
        const Asset& asset = game.Find(line.words[i], line);
        game.savegame.inventoryAssets.push_back({asset.slug, asset.ObjectName(), asset.title});
    }
}

/// Counts the players, and aims the editor's camera at the first.
void Complete(Game& game) {
    SaveGame& saved = game.savegame;
    // The first playable asset in scene order becomes the current player. Only assets at the top
    // level are looked at, not the children of composites.
    const auto player = std::ranges::find(saved.assetsInScene, true, &SaveGameSceneAsset::isPlayable);
    const bool hasPlayer = player != saved.assetsInScene.end();
    saved.currentPlayerAsset = hasPlayer ? player->id : 0;
    saved.playableAssetCount = int(std::ranges::count(saved.assetsInScene, true, &SaveGameSceneAsset::isPlayable));
    saved.isMultiplayer = saved.playableAssetCount > 1;
    // Without a player the camera goes to the ground at the origin, and the current player's id is
    // 0.
    saved.editorCameraPosition = hasPlayer ? player->position : Vector3{0, game.terrain.HeightAt({}), 0};
    saved.editorCameraRotation = Quaternion::Euler(32, 0, 0);
    saved.cameraLocalPosition = {0, 0, -18};
    saved.bundleVersionCode = RulesVersionCode;
    saved.assetBundleVersion = BuildAssetBundleVersion;
}

/// Where the editor's camera looks first, when the player alone would leave the rest of the game out of sight.
void AimEditorCamera(Game& game, const Line& line) {
    Statement statement(line, game.sources.cookbook);
    const float distance = statement.TakeNumber("distance", 18), yaw = statement.TakeNumber("yaw", 0);
    // Kept as text, so that a missing height, which means the ground's own at that place, differs
    // from a given 0.
    const std::optional<std::string> height = statement.TakeOption("y");
    const Vector2 place = statement.ToPair(statement.TakeValue("a place"));
    statement.Finish();
    SaveGame& saved = game.savegame;
    // Replaces the position, rotation and distance that Complete has set, so it must run after it.
    saved.editorCameraPosition = {place.x, height ? statement.ToNumber(*height) : game.terrain.HeightAt(place),
                                  place.y};
    saved.editorCameraRotation = Quaternion::Euler(32, yaw, 0);
    saved.cameraLocalPosition = {0, 0, -distance};
}

}  // namespace

void ReadWorld(Game& game, const Line& line) {
    Statement statement(line, game.sources.cookbook);
    SaveGame& saved = game.savegame;
    // The present value serves as the default, so an option that is not named changes nothing, and
    // several world lines add up.
    const auto number = [&](const char* name, float& value) { value = statement.TakeNumber(name, value); };
    const auto slug = [&](const char* name, std::string& value) {
        if (const auto given = statement.TakeOption(name)) {
            // Looking the slug up makes a misspelt one fail at its line instead of ending up in
            // the savegame.
            value = game.Find(*given, line).slug;
        }
    };
    number("height", saved.customTerrainHeight);
    number("tide", saved.customWaterHeight);
    number("fog", saved.customFogStart);
    number("gravity", saved.customGravity);
    number("light", saved.customLightIntensity);
    slug("style", saved.currentStyleAsset);
    slug("top", saved.customTopTexture);
    slug("side", saved.customSideTexture);
    slug("sky", saved.customSkybox);
    slug("weather", saved.customWeatherEffect);
    slug("water", saved.customWater);
    saved.customBackgroundSound = statement.TakeOption("sound").value_or(saved.customBackgroundSound);
    if (const auto colour = statement.TakeOption("sun")) {
        saved.customLightColor = statement.ToColor(*colour);
    }
    if (const auto colour = statement.TakeOption("shade")) {
        // From above, from the side and from below.
        const Color shade = statement.ToColor(*colour);
        // Darkening multiplies the colour, so the alpha is set back to 1 afterwards.
        saved.customAmbient.Colors = {shade, (shade * 0.92f).WithAlpha(1), (shade * 0.7f).WithAlpha(1)};
    }
    // Without the option, or with 0, the game mode stays as it was.
    if (const int eliminations = statement.TakeCount("deathmatch", 0, 0, 999); eliminations > 0) {
        saved.gameMode = GameModes::TeamDeathmatch;
        saved.teamDeathMatchEliminationCount = eliminations;
    }
    // These flags switch one way only: a later world line that leaves them out does not undo them.
    saved.customIsAbyss |= statement.TakeFlag("abyss");
    saved.friendlyFireEnabled |= statement.TakeFlag("friendlyFire");
    saved.playSavegameEnabled &= !statement.TakeFlag("noProgress");
    statement.Finish();
}

const Asset& Game::Find(const std::string& slug, const Line& line) const {
    // The result refers into the library, so it is valid only as long as the library is kept
    // unchanged.
    const auto found = std::ranges::find(library, slug, &Asset::slug);
    if (found == library.end()) {
        line.Fail("the library has no '" + slug + "'");
    }
    return *found;
}

const Model& Game::ModelFor(const std::string& slug, const Line& line) {
    // Each model is built on first use and kept by slug. A std::map leaves its elements in place
    // as it grows, so references returned earlier survive later calls.
    if (!models.contains(slug)) {
        const Asset& asset = Find(slug, line);
        if (asset.IsTexture()) {
            line.Fail("a texture cannot be placed");
        }
        models[slug] = ModelOf(asset, sources);
    }
    return models.at(slug);
}

Files BakeGame(const std::string& path, const Sources& sources, const std::vector<Asset>& library) {
    const std::string slug = StemOf(path), folder = "games/" + slug + "/";
    Game game{sources, library, SaveGame(slug)};
    game.savegame.currentStyleAsset = "x_style_all";
    game.savegame.heightmap = slug + "_heightmap.png";
    Json listing = Json::object();

    // The ground comes first, wherever its lines stand, because the assets are set on it.
    std::vector<const Line*> rest;
    for (const Line& line : sources.recipes.at(path)) {
        if (line.Command() == "world") {
            // World lines are read at once, yet heights are used only after the loop, so a world
            // line may follow the ground it concerns.
            ReadWorld(game, line);
        } else if (!ReadListing(listing, line, sources) && !game.terrain.Shape(line, sources.cookbook)) {
            // Holds pointers to the recipe's own lines, which stay in `sources` throughout.
            rest.push_back(&line);
        }
    }
    // A height of 0 or less counts as not given, and DefaultTerrainHeight is used.
    const float top = game.savegame.customTerrainHeight;
    Files files{{folder + "heightmap.png", EncodePng(game.terrain.Finish(top > 0 ? top : DefaultTerrainHeight))}};

    // Both lines are only remembered here, because they need every asset in place. If one occurs
    // twice, the last counts.
    const Line *cover = nullptr, *view = nullptr;
    for (const Line* line : rest) {
        if (line->Command() == "cover") {
            cover = line;
        } else if (line->Command() == "view") {
            view = line;
        } else if (line->Command() == "inventory") {
            ReadInventory(game, *line);
        } else if (!PlaceAssets(game, *line)) {
            line->Fail("a game has no command '" + line->Command() + "'");
        }
    }
    if (!listing.contains("title")) {
        throw RecipeError(path + ": a game needs a title");
    }
    game.savegame.name = listing["title"];
    Complete(game);
    if (view) {
        AimEditorCamera(game, *view);
    }
    // Complete has to come first, as it works out whether there is more than one player.
    listing["isMultiplayer"] = game.savegame.isMultiplayer;

    // A picture beside the recipe wins over a `cover` line. With neither, only an unlisted
    // template passes.
    if (const auto own = sources.files.find(OwnCoverOf(path)); own != sources.files.end()) {
        files[folder + "cover.jpg"] = own->second;
    } else if (cover) {
        files[folder + "cover.jpg"] = EncodeJpeg(DrawCover(game, *cover), 90);
    } else if (listing.value("listed", true)) {
        throw RecipeError(path + ": a listed game needs a cover");
    }
    files[folder + "savegame.gz"] = Gzip(game.savegame.ToText());
    files[folder + "game.json"] = listing.dump();
    return files;
}

std::string GameFingerprint(const std::string& path, const Sources& sources, const std::vector<Asset>& library) {
    std::string inputs = sources.Fingerprint(path);
    if (sources.files.contains(OwnCoverOf(path))) {
        inputs += sources.Fingerprint(OwnCoverOf(path));
    }
    for (const Asset& asset : library) {
        // Looks for the slug anywhere in the recipe's text, so part of a longer word matches too:
        // `oak` counts where just `oak_big` is named. Such a match adds an input that the game may
        // not use.
        if (sources.files.at(path).find(asset.slug) != std::string::npos) {
            inputs += sources.Fingerprint(asset.path);
        }
    }
    return inputs;
}

}  // namespace tavrik::bake
