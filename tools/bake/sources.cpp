/*
 * Reads the whole content folder into memory once, then cooks and fingerprints files from that
 * copy. The constructor fills the maps, the cookbook and the table of includable names; the const
 * methods only read them, so an edit made on disk afterwards goes unseen.
 */
#include "tools/bake/sources.h"

#include "engine/io/files.h"
#include "engine/io/hash.h"
#include "tools/bake/model/gltf.h"
#include "tools/bake/model/model_recipe.h"
#include "tools/bake/sound_recipe.h"
#include "tools/bake/texture_recipe.h"

namespace tavrik::bake {
namespace {

constexpr const char* PaletteFile = "assets/shared.palette";

bool IsIncludable(const std::string& path) {
    return path.ends_with(".parts") || path.ends_with(".model") || path.ends_with(".asset");
}

}  // namespace

Sources::Sources(const std::string& contentFolder) {
    // The length of the folder with its separator, however JoinPath joins them: if "content" gives
    // "content/x", 9 characters, the prefix is 8 and the relative path starts right after the
    // slash.
    const size_t prefix = JoinPath(contentFolder, "x").size() - 1;
    for (const std::string& fullPath : ListFiles(contentFolder, Listing::Recursive)) {
        const std::string path = fullPath.substr(prefix);
        const bool isParsed = IsRecipe(path) || IsIncludable(path) || path == PaletteFile ||
                              path.ends_with(".catalogue") || path.ends_with(".game") || path.ends_with(".flags") ||
                              path.ends_with(".video");
        if (isParsed || path.starts_with("assets/") || path.starts_with("games/") || path == SeasonFile) {
            files[path] = ReadFile(fullPath);
        }
        if (isParsed) {
            recipes[path] = ParseRecipe(fullPath, files[path]);
        }
        if (IsIncludable(path)) {
            // Includable files go by their stem alone, so a stem must be unique among them.
            cookbook.Add(StemOf(path), recipes[path]);
            includable[StemOf(path)] = path;
        }
    }
    // Checked before the lookup below, because operator[] would quietly add an empty palette.
    if (!recipes.contains(PaletteFile)) {
        throw RecipeError(JoinPath(contentFolder, PaletteFile) + ": the palette is missing");
    }
    cookbook.SetPalette(recipes[PaletteFile]);
}

bool Sources::IsRecipe(const std::string& path) {
    return path.ends_with(".model") || path.ends_with(".texture") || path.ends_with(".sound");
}

// An unknown path throws std::out_of_range from `at`.
std::pair<std::string, std::string> Sources::Cook(const std::string& path) const {
    const std::string ending = ExtensionOf(path), bare = path.substr(0, path.size() - ending.size());
    if (ending == ".model") {
        return {bare + ".glb", WriteGlb(BuildModel(recipes.at(path), cookbook))};
    }
    if (ending == ".texture") {
        return {bare + ".png", PaintTexture(recipes.at(path), cookbook).ToPng()};
    }
    if (ending == ".sound") {
        return {bare + ".wav", WriteWav(MixSound(recipes.at(path), cookbook))};
    }
    return {path, files.at(path)};
}

std::string Sources::Fingerprint(const std::string& path) const {
    // The zero bytes keep path, file and palette apart, so text moving from one to the next
    // changes the hash.
    std::string all = path + '\0' + files.at(path) + '\0' + files.at(PaletteFile);
    if (IsIncludable(path)) {
        for (const std::string& name : cookbook.IncludesOf(recipes.at(path))) {
            all += '\0' + files.at(includable.at(name));
        }
    }
    return Sha256(all);
}

}  // namespace tavrik::bake
