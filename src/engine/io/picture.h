#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/io/io_error.h"
#include "engine/math/color.h"

namespace tavrik {

/// Pixels in memory, with straight alpha. Row 0 is the bottom one.
struct Picture {
    static constexpr int MaxSide = 8192;

    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;  ///< Row after row.

    Picture() = default;
    Picture(int width, int height, Color32 fill = {0, 0, 0, 0});

    bool IsEmpty() const { return pixels.empty(); }
    Color32& At(int x, int y) { return pixels[y * width + x]; }
    Color32 At(int x, int y) const { return pixels[y * width + x]; }
    /// Blends the four pixels around a point given in 0..1, clamped at the edges.
    Color Sample(float u, float v) const;

    /// The part of that rectangle that lies within the picture.
    Picture Cropped(int x, int y, int cropWidth, int cropHeight) const;
    Picture Resized(int newWidth, int newHeight) const;
    /// Scaled to fill that size with its proportions kept, and cut evenly where it overhangs.
    Picture CoverFitted(int newWidth, int newHeight) const;
    void FlipVertically();

    bool operator==(const Picture&) const = default;
};

enum class PictureFormat { Unknown, Png, Jpeg };

PictureFormat PictureFormatOf(std::string_view bytes);
/// PNG or JPEG, whichever the bytes are. Fails with an IoError that names `source`.
Picture DecodePicture(std::string_view bytes, std::string_view source = "picture");
struct PictureSize {
    int width = 0;
    int height = 0;
};
/// What the file's header gives, without its pixels. Fails as DecodePicture does on a file that does not start as one.
PictureSize PictureSizeOf(std::string_view bytes, std::string_view source = "picture");
Picture ReadPicture(const std::string& path);
std::string EncodePng(const Picture& picture);
/// Drops alpha. Quality is 1..100.
std::string EncodeJpeg(const Picture& picture, int quality = 75);

}  // namespace tavrik
