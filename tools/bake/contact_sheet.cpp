/*
 * Draws many small pictures into one PNG, with a text legend that names them row by row. One sheet
 * goes through the recipes and shows textures and models, the other builds a single model and
 * shows moments of its clips. Both gather labelled cells of one size and leave the layout to
 * Arrange.
 */
#include "tools/bake/contact_sheet.h"

#include <algorithm>

#include "engine/io/files.h"
#include "engine/io/format.h"
#include "engine/io/text.h"
#include "tools/bake/library/bundle.h"
#include "tools/bake/model/model_recipe.h"

namespace tavrik::bake {
namespace {

constexpr int SheetWidth = 1800;
constexpr Color SheetGround{0.16f, 0.19f, 0.28f};
constexpr int MomentsToAClip = 4;

struct SheetCell {
    std::string label;
    Canvas picture;
};

ContactSheet Arrange(const std::vector<SheetCell>& cells, int size) {
    if (cells.empty()) {
        throw RecipeError("nothing matches");
    }
    // Size must not exceed SheetWidth, or there would be no columns to divide by. At 225 there are
    // 8 columns, so 9 cells round up to 2 rows and a sheet 450 high.
    const int columns = SheetWidth / size, count = int(cells.size());
    Canvas sheet(SheetWidth, (count + columns - 1) / columns * size, SheetGround);
    std::string legend;
    for (int i = 0; i < count; ++i) {
        sheet.Paint(i % columns * size, i / columns * size, cells[i].picture);
        legend += cells[i].label + ((i + 1) % columns == 0 || i + 1 == count ? "\n" : " ");
    }
    return {sheet.ToPng(), legend};
}

}  // namespace

ContactSheet DrawAssetSheet(const std::string& contentFolder, const std::vector<std::string>& words) {
    constexpr int Size = 225;
    const Sources sources(contentFolder);
    const std::vector<Asset> assets = FindAssets(sources);
    std::vector<SheetCell> cells;
    for (const auto& [path, recipe] : sources.recipes) {
        if (!words.empty() && std::ranges::none_of(words, [&](const auto& word) { return Contains(path, word); })) {
            continue;
        }
        const auto asset = std::ranges::find(assets, path, &Asset::path);
        if (path.ends_with(".texture")) {
            const Picture picture = DecodePicture(sources.Cook(path).second);
            cells.push_back({StemOf(path), Canvas::From(picture.Resized(Size, Size))});
        } else if (path.ends_with(".model") || asset != assets.end()) {
            // A model recipe that is no library asset gets a bare Asset holding just its path, so
            // that it can be drawn too.
            const Asset shown = asset != assets.end() ? *asset : Asset{.path = path};
            if (const Model model = ModelOf(shown, sources); !model.faces.empty()) {
                cells.push_back({Format("{0}({1})", StemOf(path), model.faces.size()), DrawIcon(shown, model, Size)});
            }
        }
    }
    return Arrange(cells, Size);
}

ContactSheet DrawClipSheet(const std::string& contentFolder, const std::vector<std::string>& words) {
    constexpr int Size = 150;
    constexpr Viewpoint FromTheSide{.yaw = 55, .pitch = 10};
    const Sources sources(contentFolder);
    // Stands in for a recipe of one line, so that the named recipe is built through the ordinary
    // include.
    const Line include{"--clips", {"include", words.empty() ? "" : words.front()}};
    const Model model = BuildModel({include}, sources.cookbook);
    std::vector<SheetCell> cells;
    for (const Clip& clip : model.clips) {
        const auto chooses = [&](const std::string& word) { return clip.name.starts_with(word); };
        // The first word already named the recipe, so the choice among clips starts at the second.
        if (words.size() > 1 && std::none_of(words.begin() + 1, words.end(), chooses)) {
            continue;
        }
        for (int moment = 0; moment < MomentsToAClip; ++moment) {
            // Samples lie at 0, 1/4, 1/2 and 3/4 of the length; the end itself is not shown. Only
            // the first is labelled, and with 12 columns a row holds three clips.
            const Pose pose = clip.Sample(clip.length * float(moment) / MomentsToAClip);
            cells.push_back({moment == 0 ? clip.name : "", DrawPortrait(model.Posed(pose), Size, FromTheSide)});
        }
    }
    return Arrange(cells, Size);
}

}  // namespace tavrik::bake
