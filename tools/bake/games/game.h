#pragma once

#include "savegames/records/save_game.h"
#include "tools/bake/games/terrain.h"
#include "tools/bake/library/asset.h"

namespace tavrik::bake {

/// Of a ground that names no height.
inline constexpr float DefaultTerrainHeight = 12;

/// A sample game or a template while its recipe is read.
struct Game {
    const Sources& sources;
    const std::vector<Asset>& library;
    SaveGame savegame;
    Terrain terrain;
    std::map<std::string, Model> models;  ///< Of the assets it has, by slug.
    int lastId = 0;

    /// Fails at the line for a slug that the library lacks.
    const Asset& Find(const std::string& slug, const Line& line) const;
    const Model& ModelFor(const std::string& slug, const Line& line);
};

/// Adds the assets of a `put`, `row`, `ring` or `scatter` line. False for any other.
bool PlaceAssets(Game& game, const Line& line);

/// Reads a `world` line into the savegame.
void ReadWorld(Game& game, const Line& line);

struct IslandColors {
    Color top, side, water;
};

/// The ground within the circle, on a crag that tapers away below it, and the assets that stand on it.
std::vector<Face> IslandFaces(Game& game, Vector2 centre, float radius, const IslandColors& colors, const Line& line);

/// A round piece of the game, as its `cover` line frames it.
Picture DrawCover(Game& game, const Line& line);

}  // namespace tavrik::bake
