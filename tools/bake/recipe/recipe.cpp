/*
 * Turns text into a tree of lines by indentation, and keeps the palette and the named recipes that
 * other recipes draw on. `ParseRecipe` splits each row into words and hangs deeper rows under the
 * line above them. A `Cookbook` is filled through `SetPalette` and `Add` before it is asked, and
 * its lookups hand out pointers and references into its own maps.
 */
#include "tools/bake/recipe/recipe.h"

#include <algorithm>

#include "engine/io/text.h"

namespace tavrik::bake {
namespace {

// Only a `#` that stands alone starts a comment, so `gold #FFC542 # warm` keeps two words. The
// `\r` of Windows line ends counts as a blank.
std::vector<std::string> WordsBeforeComment(std::string_view text) {
    constexpr std::string_view Blanks = " \t\r";
    std::vector<std::string> words;
    for (size_t start = text.find_first_not_of(Blanks); start != text.npos;) {
        const size_t end = text.find_first_of(Blanks, start);
        const std::string_view word = text.substr(start, end - start);
        if (word == "#") {
            break;
        }
        words.emplace_back(word);
        start = text.find_first_not_of(Blanks, end);
    }
    return words;
}

}  // namespace

std::string Line::Text(size_t first) const {
    return Join({words.begin() + long(std::min(first, words.size())), words.end()}, " ");
}

void Line::Fail(const std::string& message) const {
    throw RecipeError(place + ": " + message);
}

Recipe ParseRecipe(const std::string& file, std::string_view text) {
    struct Block {
        size_t indent;
        Recipe* lines;
    };
    Recipe recipe;
    // The blocks still open, outermost first. Each deeper one points into the last line of the one
    // before, so it has to be closed before that list grows and may move its lines.
    std::vector<Block> open{{0, &recipe}};
    for (int number = 1; !text.empty(); ++number) {
        const std::string_view row = text.substr(0, text.find('\n'));
        text.remove_prefix(std::min(text.size(), row.size() + 1));
        Line line{file + ":" + std::to_string(number), WordsBeforeComment(row)};
        if (line.words.empty()) {
            continue;
        }
        const size_t indent = row.find_first_not_of(" \t");
        // A first row that is indented has no line to belong to, so no block opens and the check
        // below refuses it.
        if (indent > open.back().indent && !open.back().lines->empty()) {
            open.push_back({indent, &open.back().lines->back().body});
        }
        // Indents of 0, 4 and then 2 close the block at 4 and arrive at 0, which isn't 2, so the
        // line fails.
        while (indent < open.back().indent) {
            open.pop_back();
        }
        if (indent != open.back().indent) {
            line.Fail("the indentation matches no line above");
        }
        open.back().lines->push_back(std::move(line));
    }
    return recipe;
}

void Cookbook::SetPalette(const Recipe& recipe) {
    for (const Line& line : recipe) {
        const auto color = Color::FromHex(line.Text());
        if (!color) {
            line.Fail("expected a name and a colour such as #FFC542");
        }
        palette[line.Command()] = *color;
    }
}

void Cookbook::Add(const std::string& name, Recipe recipe) {
    // Keeps both recipes when two share a name; `Included` fails only once a line asks for it.
    recipes.emplace(name, std::move(recipe));
}

const Color* Cookbook::FindColor(const std::string& name) const {
    const auto found = palette.find(name);
    return found == palette.end() ? nullptr : &found->second;
}

const Recipe& Cookbook::Included(const Line& include) const {
    const std::string name = include.words.size() > 1 ? include.words[1] : "";
    const size_t count = recipes.count(name);
    if (count != 1) {
        include.Fail((count == 0 ? "no recipe is named '" : "several recipes are named '") + name + "'");
    }
    return recipes.find(name)->second;
}

std::set<std::string> Cookbook::IncludesOf(const Recipe& recipe) const {
    std::set<std::string> names;
    CollectIncludes(recipe, names);
    return names;
}

void Cookbook::CollectIncludes(const Recipe& recipe, std::set<std::string>& names) const {
    for (const Line& line : recipe) {
        if (line.Command() == "include" || line.Command() == "child") {
            const Recipe& included = Included(line);
            // A name met before isn't followed again, which ends the walk when recipes include
            // each other.
            if (names.insert(line.words[1]).second) {
                CollectIncludes(included, names);
            }
        }
        CollectIncludes(line.body, names);
    }
}

}  // namespace tavrik::bake
