#pragma once

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace tavrik::bake {

/// A fault in the content. Its message begins with the file and, where there is one, the line.
class RecipeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One line of a recipe, with the lines indented below it.
struct Line {
    std::string place;  ///< "file:line"
    std::vector<std::string> words;
    std::vector<Line> body;

    const std::string& Command() const { return words.front(); }
    /// The words from that one on, as one text.
    std::string Text(size_t first = 1) const;
    [[noreturn]] void Fail(const std::string& message) const;
};

using Recipe = std::vector<Line>;

Recipe ParseRecipe(const std::string& file, std::string_view text);

/// What any recipe may draw on: the palette, and other recipes by name.
class Cookbook {
public:
    /// Reads lines of a name and a hexadecimal colour.
    void SetPalette(const Recipe& recipe);
    void Add(const std::string& name, Recipe recipe);

    const Color* FindColor(const std::string& name) const;
    /// The recipe that an `include` or `child` line names.
    const Recipe& Included(const Line& include) const;
    /// The names of all that the recipe includes, directly or not.
    std::set<std::string> IncludesOf(const Recipe& recipe) const;

private:
    void CollectIncludes(const Recipe& recipe, std::set<std::string>& names) const;

    std::map<std::string, Color> palette;
    std::multimap<std::string, Recipe> recipes;
};

}  // namespace tavrik::bake
