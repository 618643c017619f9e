#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace tavrik {

class ResourceSet;
struct Picture;
namespace gl {
class TextureStore;
}

/// A shader reads `Red` in its first channel. `Depth` is only for targets, and is read as a shadow map.
enum class PixelFormat { Rgba, Red, Depth };
enum class TextureFilter { Nearest, Linear, Mipmapped };
enum class TextureWrap { Repeat, Clamp };

/// A picture that shaders read. Row 0 and v = 0 are at the bottom. It reaches the graphics card when it is first drawn.
class Texture {
public:
    /// All zeros.
    static std::shared_ptr<Texture> Create(int width, int height, PixelFormat format = PixelFormat::Rgba);
    static std::shared_ptr<Texture> FromPicture(const Picture& picture);
    /// From a panorama twice as wide as high, or from six squares in a row or a column: +x, -x, +y, -y, +z, -z.
    static std::shared_ptr<Texture> CubeFromPicture(const Picture& picture);
    /// For a camera or a DrawContext to draw into. What is drawn has its colours multiplied by their alpha.
    static std::shared_ptr<Texture> CreateTarget(int width, int height, PixelFormat format = PixelFormat::Rgba);
    /// A PNG or JPEG file, mipmapped and repeating, or one of "white", "dot" (a soft disc), "ring", "star" and "noise".
    /// A file's size is read at once and its pixels when they are first wanted, so that icons and skins that are never
    /// shown cost no decoding; pixels that then cannot be decoded are reported and left clear.
    static std::shared_ptr<Texture> Load(ResourceSet& set, const std::string& name);
    static const std::shared_ptr<Texture>& White();

    Texture(int width, int height, PixelFormat format);
    ~Texture();

    std::string name;
    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;

    int Width() const { return width; }
    int Height() const { return height; }
    Vector2 Size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    PixelFormat Format() const { return format; }
    bool IsTarget() const { return isTarget; }
    bool IsCube() const { return isCube; }
    /// Leaves it all zeros.
    void Resize(int newWidth, int newHeight);

    // A target has no pixels of its own to read or write: ToPicture fetches them.

    /// A place outside is wrapped or clamped.
    Color GetPixel(int x, int y) const;
    /// Bilinear.
    Color Sample(Vector2 uv) const;
    /// Rounds to the nearest level. A place outside is ignored.
    void SetPixel(int x, int y, Color color);
    void Fill(Color color);
    /// Row by row from the bottom, without padding.
    std::span<const std::uint8_t> Bytes() const {
        Decode();
        return bytes;
    }
    /// For writing whole rows, before the next drawing; it starts at `firstRow`.
    std::span<std::uint8_t> EditRows(int firstRow, int rowCount);
    std::span<std::uint8_t> EditBytes() { return EditRows(0, height); }
    /// Exchanges all its bytes for as many others, laid out as `Bytes`, rather than copying them in: for pixels made
    /// elsewhere, whose buffer then holds the old ones.
    void SwapBytes(std::vector<std::uint8_t>& others);

    /// With straight alpha. For a target this waits until the drawing is done.
    Picture ToPicture() const;
    /// This picture as a cube, made once; see CubeFromPicture.
    const Texture& AsCube() const;

private:
    friend class gl::TextureStore;

    struct Encoded;

    int BytesPerPixel() const { return format == PixelFormat::Red ? 1 : 4; }
    void Decode() const {
        if (encoded) {
            DecodeOnce();
        }
    }
    void DecodeOnce() const;

    int width = 0;
    int height = 0;
    PixelFormat format;
    bool isTarget = false;
    bool isCube = false;  ///< Its six faces then follow each other in `bytes`.
    mutable std::vector<std::uint8_t> bytes;
    /// The file that `bytes` are still to be decoded from; set before the texture is shared, never changed after.
    std::unique_ptr<Encoded> encoded;
    mutable int firstEditedRow = 0;
    mutable int editedRowsEnd = 0;
    mutable std::shared_ptr<Texture> cube;
    mutable std::unique_ptr<gl::TextureStore> store;
};

/// A target's colours are stored multiplied by their alpha: this divides them again, as `ToPicture` does. Any thread.
void StraightenAlpha(Picture& picture);

}  // namespace tavrik
