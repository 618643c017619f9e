/*
 * Keeps a texture's pixels in memory and turns them into and out of files, pictures, cubes and
 * targets. A loaded texture begins with its size and the encoded file alone, and whatever needs
 * `bytes` calls Decode first, which fills them once. Pixel writes go through EditRows, which
 * widens the range of edited rows and drops the cached cube. A target keeps `bytes` empty, so
 * reading it back goes through the graphics store instead.
 */
#include "engine/render/texture.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "engine/io/picture.h"
#include "engine/object/failure.h"
#include "engine/render/builtin/builtin.h"
#include "engine/render/gl/texture_store.h"
#include "engine/templates/resources.h"

namespace tavrik {
namespace {

constexpr int CubeFaces = 6;

/// The direction through a point of a face, each coordinate -1..1 with y running down the face as it is seen.
Vector3 CubeDirection(int face, float x, float y) {
    const Vector3 directions[CubeFaces] = {{1, -y, -x}, {-1, -y, x}, {x, 1, y}, {x, -1, -y}, {x, -y, 1}, {-x, -y, -1}};
    return directions[face].Normalized();
}

/// `y` counts from the top of the face, as the graphics card wants it.
Color32 CubePixel(const Picture& picture, int size, int face, int x, int y) {
    if (picture.width == picture.height * CubeFaces) {
        // Pictures count rows from the bottom, so `y` is flipped: with faces of 4, y = 0 reads row
        // 3.
        return picture.At(face * size + x, size - 1 - y);
    }
    if (picture.height == picture.width * CubeFaces) {
        // The first face is at the top of the column: with faces of 4 in a height of 24, face 0
        // starts at row 23 and face 1 at row 19, both going down.
        return picture.At(x, picture.height - 1 - face * size - y);
    }
    // The added half aims through the pixel's centre: at size 2, x = 0 and 1 become -0.5 and 0.5.
    const Vector3 direction = CubeDirection(face, (x + 0.5f) / size * 2 - 1, (y + 0.5f) / size * 2 - 1);
    // The panorama's middle looks along +z. Along +x the angle is a quarter turn, so 0.25 + 0.5
    // samples at 0.75 of the width.
    const float around = std::atan2(direction.x, direction.z) / (2 * Pi);
    // Rounding can leave y a little beyond 1, where asin has no result, hence the clamp. Straight
    // up gives 0.5 + 0.5 = 1, the top row.
    return picture.Sample(around + 0.5f, std::asin(Clamp(direction.y, -1, 1)) / Pi + 0.5f).ToBytes();
}

Color32 WithStraightAlpha(Color32 color) {
    const auto divide = [&](int channel) {
        // Half the alpha is added so that the division rounds to nearest: 64 at alpha 128 gives
        // (16320 + 64) / 128 = 128. The cap is for a channel larger than its alpha, and alpha 0
        // must not reach the division.
        return static_cast<std::uint8_t>(color.a == 0 ? 0 : std::min((channel * 255 + color.a / 2) / color.a, 255));
    };
    return color.a == 255 ? color : Color32{divide(color.r), divide(color.g), divide(color.b), color.a};
}

}  // namespace

void StraightenAlpha(Picture& picture) {
    std::ranges::transform(picture.pixels, picture.pixels.begin(), &WithStraightAlpha);
}

// What a loaded texture holds until its pixels are wanted. `source` stays after decoding, while
// `file` is emptied.
struct Texture::Encoded {
    std::string file;
    std::string source;
    std::once_flag decoding;
};

Texture::Texture(int width, int height, PixelFormat format) : format(format) {
    Resize(width, height);
}

Texture::~Texture() = default;

std::shared_ptr<Texture> Texture::Create(int width, int height, PixelFormat format) {
    return std::make_shared<Texture>(width, height, format);
}

std::shared_ptr<Texture> Texture::FromPicture(const Picture& picture) {
    auto texture = Create(picture.width, picture.height);
    std::memcpy(texture->bytes.data(), picture.pixels.data(), texture->bytes.size());
    return texture;
}

std::shared_ptr<Texture> Texture::CubeFromPicture(const Picture& picture) {
    const auto [shorter, longer] = std::minmax(picture.width, picture.height);
    // A strip's shorter side is the face size. Otherwise a face spans a quarter of the way round,
    // rounded up: a panorama 1024 wide gives faces of 256.
    const int size = longer == shorter * CubeFaces ? shorter : (picture.width + 3) / 4;
    auto texture = Create(size, size);
    texture->isCube = true;
    texture->bytes.clear();
    for (int row = 0; row < size * CubeFaces; ++row) {
        for (int x = 0; x < size; ++x) {
            const Color32 color = CubePixel(picture, size, row / size, x, row % size);
            texture->bytes.insert(texture->bytes.end(), {color.r, color.g, color.b, color.a});
        }
    }
    return texture;
}

std::shared_ptr<Texture> Texture::CreateTarget(int width, int height, PixelFormat format) {
    // The flag has to be set before the real size is given, or Resize would allocate pixels that a
    // target never uses, about 8 MB for 1920x1080.
    auto texture = Create(1, 1, format);
    texture->isTarget = true;
    texture->Resize(width, height);
    return texture;
}

std::shared_ptr<Texture> Texture::Load(ResourceSet& set, const std::string& name) {
    if (auto pattern = BuiltInTexture(name)) {
        return pattern;
    }
    // An ending is tried only when the name itself is not in the set, and .png comes before .jpg.
    for (const char* ending : {".png", ".jpg"}) {
        if (!set.Has(name) && set.Has(name + ending)) {
            return set.Load<Texture>(name + ending);
        }
    }
    std::string file = set.Read(name);
    const PictureSize size = PictureSizeOf(file, set.Describe(name));
    if (std::min(size.width, size.height) < 1) {
        throw std::invalid_argument(fmt::format("this texture cannot be {}x{}", size.width, size.height));
    }
    // The size is set directly rather than with Resize, which would allocate the pixels that are
    // being put off here.
    auto texture = Create(1, 1);
    texture->width = size.width;
    texture->height = size.height;
    texture->bytes.clear();
    texture->editedRowsEnd = size.height;
    texture->encoded.reset(new Encoded{.file = std::move(file), .source = set.Describe(name)});
    // Without a slash, rfind gives npos and adding 1 wraps to 0, so the name is taken from its
    // start. "textures/grass.png" gives "grass".
    const std::size_t stem = name.rfind('/') + 1;
    texture->name = name.substr(stem, name.rfind('.') - stem);
    texture->filter = TextureFilter::Mipmapped;
    texture->wrap = TextureWrap::Repeat;
    return texture;
}

void Texture::DecodeOnce() const {
    // Threads that arrive during the decoding wait here until `bytes` are complete. An IoError is
    // caught inside, so a failed decoding counts as done and is reported once, not at each access.
    std::call_once(encoded->decoding, [&] {
        const auto size = static_cast<std::size_t>(width) * height * BytesPerPixel();
        try {
            const Picture picture = DecodePicture(encoded->file, encoded->source);
            if (picture.width != width || picture.height != height) {
                throw IoError(encoded->source, "the picture's size is not the one its header gave");
            }
            bytes.resize(size);
            std::memcpy(bytes.data(), picture.pixels.data(), size);
        } catch (const IoError& error) {
            ReportFailure("decoding a texture", error.what());
            bytes.assign(size, 0);
        }
        // Frees the compressed file but keeps `encoded` itself, since Decode tests that pointer on
        // every access without a lock.
        encoded->file = {};
    });
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = BuiltInTexture("white");
    return white;
}

void Texture::Resize(int newWidth, int newHeight) {
    // A pending file must be decoded now: left for later, it would overwrite the zeros written
    // below.
    Decode();
    if (std::min(newWidth, newHeight) < 1 || std::max(newWidth, newHeight) > Picture::MaxSide || isCube) {
        throw std::invalid_argument(fmt::format("this texture cannot be {}x{}", newWidth, newHeight));
    }
    width = newWidth;
    height = newHeight;
    bytes.assign(isTarget ? 0 : static_cast<std::size_t>(width) * height * BytesPerPixel(), 0);
    firstEditedRow = 0;
    editedRowsEnd = isTarget ? 0 : height;
    cube.reset();
}

Color Texture::GetPixel(int x, int y) const {
    if (isTarget) {
        throw std::logic_error("a target's pixels are read with ToPicture");
    }
    Decode();
    const auto inside = [&](int place, int size) {
        // The remainder of a negative number is negative in C++, so the size is added: at width 4,
        // place -1 becomes 3. Clamped, it becomes 0.
        return wrap == TextureWrap::Repeat ? (place % size + size) % size : std::clamp(place, 0, size - 1);
    };
    const std::uint8_t* pixel = &bytes[(inside(y, height) * width + inside(x, width)) * BytesPerPixel()];
    return Color::From(format == PixelFormat::Red ? Color32{pixel[0]}
                                                  : Color32{pixel[0], pixel[1], pixel[2], pixel[3]});
}

Color Texture::Sample(Vector2 uv) const {
    constexpr float Farthest = 1e9f;
    // Pixel centres lie at halves: at width 4, u = 0.125 falls exactly on pixel 0. The limit keeps
    // the floored values, and the neighbours at + 1, within an int.
    const Vector2 point{Clamp(uv.x * width - 0.5f, -Farthest, Farthest),
                        Clamp(uv.y * height - 0.5f, -Farthest, Farthest)};
    const int x = FloorToInt(point.x);
    const int y = FloorToInt(point.y);
    return Lerp(Lerp(GetPixel(x, y), GetPixel(x + 1, y), point.x - x),
                Lerp(GetPixel(x, y + 1), GetPixel(x + 1, y + 1), point.x - x), point.y - y);
}

void Texture::SetPixel(int x, int y, Color color) {
    if (x >= 0 && x < width && y >= 0 && y < height) {
        const Color32 channels = color.ToBytes();
        // `Red` takes just the first byte, which is the red channel.
        std::memcpy(&EditRows(y, 1)[x * BytesPerPixel()], &channels, BytesPerPixel());
    }
}

void Texture::Fill(Color color) {
    const Color32 channels = color.ToBytes();
    const std::span<std::uint8_t> all = EditBytes();
    for (std::size_t offset = 0; offset < all.size(); offset += BytesPerPixel()) {
        std::memcpy(&all[offset], &channels, BytesPerPixel());
    }
}

std::span<std::uint8_t> Texture::EditRows(int firstRow, int rowCount) {
    // Subtracting `firstRow` from the height, rather than adding the two arguments, cannot
    // overflow.
    if (isTarget || isCube || firstRow < 0 || rowCount < 0 || rowCount > height - firstRow) {
        throw std::out_of_range("these rows of the texture cannot be written");
    }
    Decode();
    // There is one range, its end exclusive, and it is empty when the start is not below the end.
    // Editing row 2 and then row 8 leaves 2 to 9, with the untouched rows between included.
    firstEditedRow = firstEditedRow < editedRowsEnd ? std::min(firstEditedRow, firstRow) : firstRow;
    editedRowsEnd = std::max(editedRowsEnd, firstRow + rowCount);
    cube.reset();
    const auto rowSize = static_cast<std::size_t>(width) * BytesPerPixel();
    return std::span(bytes).subspan(firstRow * rowSize, rowCount * rowSize);
}

void Texture::SwapBytes(std::vector<std::uint8_t>& others) {
    // Asking for the size through EditBytes also decodes a pending file, marks every row as edited
    // and refuses targets and cubes.
    if (others.size() != EditBytes().size()) {
        throw std::invalid_argument(
            fmt::format("{} bytes cannot be the pixels of a {}x{} texture", others.size(), width, height));
    }
    bytes.swap(others);
}

Picture Texture::ToPicture() const {
    if (isTarget) {
        Picture picture = gl::TextureStore::SurfaceOf(*this).ReadPixels();
        StraightenAlpha(picture);
        return picture;
    }
    Decode();
    Picture picture(width, height, Color32{});
    static_assert(sizeof(Color32) == 4);
    if (format == PixelFormat::Red) {
        std::ranges::transform(bytes.begin(), bytes.begin() + std::ssize(picture.pixels), picture.pixels.begin(),
                               [](std::uint8_t red) { return Color32{red}; });
    } else {
        // The picture's size bounds the copy, so of a cube's six faces only the first is taken.
        std::memcpy(picture.pixels.data(), bytes.data(), picture.pixels.size() * sizeof(Color32));
    }
    return picture;
}

const Texture& Texture::AsCube() const {
    // The cube is kept until EditRows or Resize drops it, so a reference to it must not be held
    // across either.
    if (!isCube && !cube) {
        cube = CubeFromPicture(ToPicture());
    }
    return isCube ? *this : *cube;
}

}  // namespace tavrik
