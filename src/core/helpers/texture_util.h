#pragma once

#include <memory>
#include <string>

#include "engine/math/color.h"

namespace tavrik {

class Texture;
struct Picture;

namespace TextureUtil {

/// A texture with pixels of its own: the same one, or a copy of a target. Null for null.
std::shared_ptr<Texture> GetReadableTexture(const std::shared_ptr<Texture>& sourceTexture);
std::shared_ptr<Texture> Clone(const Texture& source);
/// Null when the file is missing, or is no PNG or JPEG.
std::shared_ptr<Texture> LoadFromFile(const std::string& filePath);

}  // namespace TextureUtil

namespace OutlineGenerator {
/// Draws a band, a 48th of the picture's width thick, around whatever is not wholly clear.
void GenerateOutline(Picture& screenshot, Color outlineColor);
}  // namespace OutlineGenerator

}  // namespace tavrik
