#pragma once

#include "tools/bake/model/model.h"
#include "tools/bake/recipe/statement.h"

namespace tavrik::bake {

/// Passes over the lines that describe an asset, so an asset's file is also its model's recipe.
Model BuildModel(const Recipe& recipe, const Cookbook& cookbook);

/// True for the commands that describe an asset and are no part of its model.
bool DescribesAsset(const Line& line);

}  // namespace tavrik::bake
