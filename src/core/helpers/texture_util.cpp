/*
 * Copies and loads textures by way of a Picture in memory, and draws outlines directly on such a
 * Picture.
 */
#include "core/helpers/texture_util.h"

#include <algorithm>

#include "core/diagnostics/logging.h"
#include "engine/io/picture.h"
#include "engine/render/texture.h"

namespace tavrik {
namespace {

constexpr int OutlinesToAWidth = 48;

void PaintSquareAround(Picture& picture, int x, int y, int reach, Color32 color) {
    const int left = std::max(x - reach, 0);
    const int right = std::min(x + reach, picture.width) - 1;
    const int top = std::min(y + reach, picture.height) - 1;
    for (int row = std::max(y - reach, 0); row < top; ++row) {
        std::fill_n(&picture.At(left, row), std::max(right - left, 0), color);
    }
}

}  // namespace

// A null pointer fails the first test and is returned as it is. A texture that is no target comes
// back as the same shared object, so changes to it show in the source too.
std::shared_ptr<Texture> TextureUtil::GetReadableTexture(const std::shared_ptr<Texture>& sourceTexture) {
    return sourceTexture && sourceTexture->IsTarget() ? Clone(*sourceTexture) : sourceTexture;
}

std::shared_ptr<Texture> TextureUtil::Clone(const Texture& source) {
    return Texture::FromPicture(source.ToPicture());
}

std::shared_ptr<Texture> TextureUtil::LoadFromFile(const std::string& filePath) {
    try {
        return Texture::FromPicture(ReadPicture(filePath));
    } catch (const IoError& error) {
        // Only an IoError becomes null; any other exception reaches the caller.
        Logging::Log(error.what());
        return nullptr;
    }
}

void OutlineGenerator::GenerateOutline(Picture& screenshot, Color outlineColor) {
    // The squares go on a copy, because painted pixels in the screenshot would count as shape and
    // spread the outline further.
    Picture outline = screenshot;
    for (int y = 0; y < screenshot.height; ++y) {
        for (int x = 0; x < screenshot.width; ++x) {
            if (screenshot.At(x, y).a > 0) {
                // The division is in whole numbers: a width of 480 gives a reach of 10, and one
                // below 48 gives 0, which paints nothing.
                PaintSquareAround(outline, x, y, screenshot.width / OutlinesToAWidth, outlineColor.ToBytes());
            }
        }
    }
    // The shape's own pixels are laid back over the squares that covered them.
    std::ranges::transform(screenshot.pixels, outline.pixels, screenshot.pixels.begin(),
                           [](Color32 shape, Color32 behind) { return shape.a > 0 ? shape : behind; });
}

}  // namespace tavrik
