#pragma once

#include "tools/bake/recipe/recipe.h"

namespace tavrik::bake {

/// The season of challenges, which the server learns from the catalogue.
inline constexpr const char* SeasonFile = "config/challenges/season.xml";

/// Bytes by relative path.
using Files = std::map<std::string, std::string>;

/// The content folder as the baker sees it: every recipe, and whatever lies under assets/ and games/.
class Sources {
public:
    explicit Sources(const std::string& contentFolder);

    static bool IsRecipe(const std::string& path);
    /// Turns a .model, .texture or .sound into its file, and leaves any other as it is. The name gets the new ending.
    std::pair<std::string, std::string> Cook(const std::string& path) const;
    /// Changes whenever the file, the palette or anything that the file includes does.
    std::string Fingerprint(const std::string& path) const;

    Files files;
    std::map<std::string, Recipe> recipes;
    Cookbook cookbook;

private:
    std::map<std::string, std::string> includable;  ///< Paths by the name that `include` uses.
};

}  // namespace tavrik::bake
