#pragma once

#include "engine/io/picture.h"
#include "tools/bake/recipe/statement.h"

namespace tavrik::bake {

/// A game's ground, in metres, as its recipe shapes it.
class Terrain {
public:
    static constexpr int Cells = 256;
    static constexpr float CellSize = 2;
    static constexpr float HalfWidth = Cells * CellSize / 2;

    /// False for a line that is about something else.
    bool Shape(const Line& line, const Cookbook& cookbook);
    /// Rounds the heights to those that a heightmap with that top can hold, and gives the heightmap.
    Picture Finish(float top);
    float HeightAt(Vector2 place) const;

private:
    template <class Change>
    void ChangeEach(Change change);
    void Level(Statement& statement);
    void Roughen(Statement& statement);

    std::vector<float> heights = std::vector<float>(Cells * Cells);
};

}  // namespace tavrik::bake
