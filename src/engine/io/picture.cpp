/*
 * Turns PNG and JPEG bytes into bottom-up RGBA pictures, reshapes those, and encodes them again.
 * The leading bytes choose the decoder, and the size in the header is checked before room for the
 * pixels is made. What a codec reports as a failure is thrown as an IoError with the library's own
 * message, while the codec's state sits in a unique_ptr so that a throw releases it. Cropping,
 * resizing and fitting each return a new picture; flipping works in place.
 */
#include "engine/io/picture.h"

#include <png.h>
#include <stb/stb_image_resize.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/io/files.h"
#include "engine/io/picture_size_error.h"

namespace tavrik {
namespace {

using JpegCodec = std::unique_ptr<void, decltype(&tjDestroy)>;

// The codecs see each pixel as four bytes in the order red, green, blue, alpha, so Color32 must
// keep exactly that layout, without padding.
unsigned char* PixelBytes(Picture& picture) {
    return reinterpret_cast<unsigned char*>(picture.pixels.data());
}

const unsigned char* PixelBytes(const Picture& picture) {
    return reinterpret_cast<const unsigned char*>(picture.pixels.data());
}

/// Room for an encoder's largest possible output, left unwritten: a picture of a few megabytes encodes to a tenth of
/// that or less, so that only the pages that the encoder writes are taken from the system, where filling the room
/// first took and cleared every page of it (the avatar's 1024-pixel screenshot: about 1,000 pages a save).
std::unique_ptr<char[]> WorstCaseBuffer(std::size_t size) {
    return std::make_unique_for_overwrite<char[]>(size);
}

// Takes 64-bit sides so that libpng's unsigned 32-bit ones arrive without turning negative. Zero
// passes and makes an empty picture; 8192 passes and 8193 does not.
void CheckPictureSize(std::int64_t width, std::int64_t height, std::string_view source) {
    if (width < 0 || height < 0 || width > Picture::MaxSide || height > Picture::MaxSide) {
        throw PictureSizeError(source,
                               "a picture cannot be " + std::to_string(width) + " by " + std::to_string(height));
    }
}

/// Negative, because the files hold the top row first.
int PngStride(const Picture& picture) {
    // In bytes: a picture 3 pixels wide gives -12. libpng reads the sign as "bottom row first" and
    // finds the last row itself, so callers still pass the start of the pixels.
    return -4 * picture.width;
}

Picture DecodePng(std::string_view bytes, std::string_view source) {
    png_image image{.version = PNG_IMAGE_VERSION};
    const std::unique_ptr<png_image, decltype(&png_image_free)> cleanup(&image, png_image_free);
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        throw IoError(source, image.message);
    }
    // Must come before the allocation: a header that claims 100,000 by 100,000 would otherwise ask
    // for 40 GB.
    CheckPictureSize(image.width, image.height, source);
    Picture picture(static_cast<int>(image.width), static_cast<int>(image.height));
    // Set only after the header is read, because that step fills in the file's own format. From
    // here libpng converts grey, palette and 16-bit files to four bytes a pixel.
    image.format = PNG_FORMAT_RGBA;
    // Makes libpng take 16-bit files that carry no gamma information as sRGB rather than linear,
    // which would change their brightness.
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    if (!png_image_finish_read(&image, nullptr, PixelBytes(picture), PngStride(picture), nullptr)) {
        throw IoError(source, image.message);
    }
    return picture;
}

Picture DecodeJpeg(std::string_view bytes, std::string_view source) {
    const JpegCodec codec(tjInitDecompress(), tjDestroy);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    int width = 0, height = 0, sampling = 0, colorSpace = 0;
    if (tjDecompressHeader3(codec.get(), data, bytes.size(), &width, &height, &sampling, &colorSpace) != 0) {
        throw IoError(source, tjGetErrorStr2(codec.get()));
    }
    CheckPictureSize(width, height, source);
    Picture picture(width, height);
    // The pitch of 0 means rows without gaps. JPEG has no alpha, so TurboJPEG fills it with 255.
    // Its warnings, as for data that ends early, also give a nonzero result and so fail here; the
    // scan limit refuses progressive files with an excessive number of scans.
    if (tjDecompress2(codec.get(), data, bytes.size(), PixelBytes(picture), width, 0, height, TJPF_RGBA,
                      TJFLAG_BOTTOMUP | TJFLAG_LIMITSCANS) != 0) {
        throw IoError(source, tjGetErrorStr2(codec.get()));
    }
    return picture;
}

}  // namespace

// With a zero side there are no pixels, yet both sides keep the values given: 0 by 5 is empty with
// a height of 5.
Picture::Picture(int width, int height, Color32 fill) : width(width), height(height) {
    // Has to precede the assignment below, where a negative side would convert to an enormous
    // count.
    CheckPictureSize(width, height, "picture");
    pixels.assign(static_cast<std::size_t>(width) * height, fill);
}

Color Picture::Sample(float u, float v) const {
    // NaN would pass through clamp unchanged, and converting it to int is undefined.
    if (IsEmpty() || std::isnan(u) || std::isnan(v)) {
        return Color::Clear;
    }
    // Pixel centres lie at halves, hence the shift: in a picture 4 wide, u = 0.5 gives x = 1.5,
    // midway between pixels 1 and 2, while u = 0 gives -0.5 and is clamped to pixel 0.
    const float x = std::clamp(u * width - 0.5f, 0.f, width - 1.f);
    const float y = std::clamp(v * height - 0.5f, 0.f, height - 1.f);
    const int left = static_cast<int>(x);
    const int bottom = static_cast<int>(y);
    // In the last column the right-hand neighbour is the pixel itself, so nothing is read past the
    // row; the blend between rows below does the same at the top.
    const auto alongRow = [&](int row) {
        return Lerp(Color::From(At(left, row)), Color::From(At(std::min(left + 1, width - 1), row)), x - left);
    };
    return Lerp(alongRow(bottom), alongRow(std::min(bottom + 1, height - 1)), y - bottom);
}

Picture Picture::Cropped(int x, int y, int cropWidth, int cropHeight) const {
    const int left = std::clamp(x, 0, width);
    const int bottom = std::clamp(y, 0, height);
    // The far edges are clamped between the near ones and the picture's. For a width of 10, x = -2
    // and cropWidth = 5 keep columns 0 to 2. A rectangle wholly outside, or one of negative size,
    // gives an empty picture.
    Picture part(std::clamp(x + cropWidth, left, width) - left, std::clamp(y + cropHeight, bottom, height) - bottom);
    for (int row = 0; row < part.height; ++row) {
        std::copy_n(pixels.begin() + (bottom + row) * width + left, part.width, part.pixels.begin() + row * part.width);
    }
    return part;
}

Picture Picture::Resized(int newWidth, int newHeight) const {
    if (newWidth == width && newHeight == height) {
        return *this;
    }
    Picture resized(newWidth, newHeight);
    // An empty source leaves the new picture at its transparent fill.
    if (!IsEmpty() && !resized.IsEmpty()) {
        // The zeros after the sizes mean rows without gaps. Naming channel 3 as alpha weights
        // colours by it, so that clear pixels do not tint their neighbours; the linear setting
        // filters the stored values as they are.
        stbir_resize_uint8_generic(PixelBytes(*this), width, height, 0, PixelBytes(resized), newWidth, newHeight, 0, 4,
                                   3, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_DEFAULT, STBIR_COLORSPACE_LINEAR, nullptr);
    }
    return resized;
}

Picture Picture::CoverFitted(int newWidth, int newHeight) const {
    if (IsEmpty() || newWidth <= 0 || newHeight <= 0) {
        // An empty source gives a transparent picture of the wanted size; a negative side throws
        // in the constructor.
        return {newWidth, newHeight};
    }
    // The smaller ratio is the largest cut of the right shape that still fits. From 400 by 200 to
    // 100 by 100 it is 2, so the middle 200 by 200, starting at x = 100, is kept and then halved.
    const double scale = std::min(1.0 * width / newWidth, 1.0 * height / newHeight);
    // Extreme shapes can round to nothing: fitting 1 by 1000 to 1000 by 1 gives a height of 0.001,
    // which is raised to 1.
    const int keptWidth = std::max(1, static_cast<int>(std::lround(newWidth * scale)));
    const int keptHeight = std::max(1, static_cast<int>(std::lround(newHeight * scale)));
    return Cropped((width - keptWidth) / 2, (height - keptHeight) / 2, keptWidth, keptHeight)
        .Resized(newWidth, newHeight);
}

void Picture::FlipVertically() {
    // Halving rounds down, so with 5 rows, 0 and 1 trade places with 4 and 3 and the middle one
    // stays.
    for (int row = 0; row < height / 2; ++row) {
        const auto start = pixels.begin() + row * width;
        std::swap_ranges(start, start + width, pixels.end() - (row + 1) * width);
    }
}

// Goes by the leading bytes alone, never by a file name; input shorter than a signature is
// Unknown.
PictureFormat PictureFormatOf(std::string_view bytes) {
    if (bytes.starts_with("\x89PNG\r\n\x1a\n")) {
        return PictureFormat::Png;
    }
    return bytes.starts_with("\xff\xd8\xff") ? PictureFormat::Jpeg : PictureFormat::Unknown;
}

Picture DecodePicture(std::string_view bytes, std::string_view source) {
    const PictureFormat format = PictureFormatOf(bytes);
    if (format == PictureFormat::Unknown) {
        throw IoError(source, "neither a PNG nor a JPEG picture");
    }
    return format == PictureFormat::Png ? DecodePng(bytes, source) : DecodeJpeg(bytes, source);
}

// Applies the same signature and size checks as decoding, so a size too large throws here too.
// Success says nothing about the pixel data, which may still fail to decode.
PictureSize PictureSizeOf(std::string_view bytes, std::string_view source) {
    const PictureFormat format = PictureFormatOf(bytes);
    if (format == PictureFormat::Unknown) {
        throw IoError(source, "neither a PNG nor a JPEG picture");
    }
    PictureSize size;
    if (format == PictureFormat::Png) {
        png_image image{.version = PNG_IMAGE_VERSION};
        // Reading stops at the header here, so this is what releases libpng's reading state.
        const std::unique_ptr<png_image, decltype(&png_image_free)> cleanup(&image, png_image_free);
        if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
            throw IoError(source, image.message);
        }
        CheckPictureSize(image.width, image.height, source);
        size = {static_cast<int>(image.width), static_cast<int>(image.height)};
    } else {
        const JpegCodec codec(tjInitDecompress(), tjDestroy);
        int sampling = 0, colorSpace = 0;
        if (tjDecompressHeader3(codec.get(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                                &size.width, &size.height, &sampling, &colorSpace) != 0) {
            throw IoError(source, tjGetErrorStr2(codec.get()));
        }
        CheckPictureSize(size.width, size.height, source);
    }
    return size;
}

Picture ReadPicture(const std::string& path) {
    return DecodePicture(ReadFile(path), path);
}

std::string EncodePng(const Picture& picture) {
    if (picture.IsEmpty()) {
        throw IoError("PNG", "the picture is empty");
    }
    png_image image{.version = PNG_IMAGE_VERSION,
                    .width = static_cast<png_uint_32>(picture.width),
                    .height = static_cast<png_uint_32>(picture.height),
                    .format = PNG_FORMAT_RGBA};
    // Goes in as the room available and comes back as the bytes written, which the returned string
    // relies on.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    const auto bytes = WorstCaseBuffer(size);
    if (!png_image_write_to_memory(&image, bytes.get(), &size, 0, PixelBytes(picture), PngStride(picture), nullptr)) {
        throw IoError("PNG", image.message);
    }
    return std::string(bytes.get(), size);
}

std::string EncodeJpeg(const Picture& picture, int quality) {
    if (picture.IsEmpty()) {
        throw IoError("JPEG", "the picture is empty");
    }
    const JpegCodec codec(tjInitCompress(), tjDestroy);
    // The subsampling must be the one passed to tjCompress2: the bound for 4:2:0 is too small for
    // finer chroma.
    unsigned long size = tjBufSize(picture.width, picture.height, TJSAMP_420);
    const auto bytes = WorstCaseBuffer(size);
    auto* buffer = reinterpret_cast<unsigned char*>(bytes.get());
    // Without NOREALLOC TurboJPEG could replace the buffer with one of its own, though this one
    // came from new[] and belongs to `bytes`. As with PNG, `size` returns the length in use.
    if (tjCompress2(codec.get(), PixelBytes(picture), picture.width, 0, picture.height, TJPF_RGBA, &buffer, &size,
                    TJSAMP_420, quality, TJFLAG_BOTTOMUP | TJFLAG_NOREALLOC) != 0) {
        throw IoError("JPEG", tjGetErrorStr2(codec.get()));
    }
    return std::string(bytes.get(), size);
}

}  // namespace tavrik
