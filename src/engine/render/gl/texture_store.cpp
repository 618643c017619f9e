#include "engine/render/gl/texture_store.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/gl/state.h"

namespace tavrik::gl {
namespace {

struct PixelLayout {
    GLint stored;
    GLenum channels;
    GLenum type;
};

PixelLayout LayoutOf(PixelFormat format) {
    switch (format) {
        case PixelFormat::Red:
            return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
        case PixelFormat::Depth:
            return {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT};
        default:
            return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
    }
}

GLint MinifyingFilter(TextureFilter filter) {
    if (filter == TextureFilter::Mipmapped) {
        // Blending two levels doubles the cost of every lookup where the processor draws.
        return IsSoftware() ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
    }
    return filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
}

/// Whether the smaller levels are made here rather than by the graphics library. The processor's renderer makes them by
/// drawing each level from the one before with programs of its own, which it compiles again in every process and never
/// keeps (about a tenth of a second in each), and for colour pictures whose sides are powers of two its filtering
/// weighs each pair of texels exactly half and half, which this does to the same bytes.
bool MakesOwnLevels(const Texture& texture) {
    return IsSoftware() && !texture.IsTarget() && !texture.IsCube() && texture.Format() == PixelFormat::Rgba &&
           std::has_single_bit(static_cast<unsigned>(texture.Width())) &&
           std::has_single_bit(static_cast<unsigned>(texture.Height()));
}

/// The level below one of 8-bit channels, each of its texels halfway between the pairs of texels that it covers along
/// each side that is longer than one, first along the rows and then between the rows, each step rounded as the
/// renderer's filtering rounds.
std::vector<std::uint8_t> LevelBelow(std::span<const std::uint8_t> level, int width, int height, int channels) {
    const auto halfway = [](int a, int b) { return a + (((b - a) * 128 + 128) >> 8); };
    const int lowerWidth = std::max(width / 2, 1), lowerHeight = std::max(height / 2, 1);
    const int across = width > 1 ? 1 : 0, up = height > 1 ? 1 : 0;
    std::vector<std::uint8_t> lower(static_cast<std::size_t>(lowerWidth) * lowerHeight * channels);
    const auto at = [&](int x, int y, int channel) {
        return static_cast<int>(level[(static_cast<std::size_t>(y) * width + x) * channels + channel]);
    };
    for (int y = 0; y < lowerHeight; ++y) {
        const int below = y * (up + 1), above = below + up;
        for (int x = 0; x < lowerWidth; ++x) {
            const int left = x * (across + 1), right = left + across;
            for (int channel = 0; channel < channels; ++channel) {
                const int bottom = halfway(at(left, below, channel), at(right, below, channel));
                const int top = halfway(at(left, above, channel), at(right, above, channel));
                lower[(static_cast<std::size_t>(y) * lowerWidth + x) * channels + channel] =
                    static_cast<std::uint8_t>(halfway(bottom, top));
            }
        }
    }
    return lower;
}

}  // namespace

TextureStore& TextureStore::Of(const Texture& texture, int unit) {
    if (!texture.store) {
        texture.store = std::make_unique<TextureStore>();
        texture.store->kind = texture.isCube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
    }
    TextureStore& store = *texture.store;
    if (store.surface.width != texture.width || store.surface.height != texture.height) {
        store.Allocate(texture, unit);
    }
    return store;
}

void TextureStore::Bind(const Texture& texture, int unit) {
    TextureStore& store = Of(texture, unit);
    BindTexture(unit, store.kind, store.handle);
    store.SendEditedRows(texture, unit);
    store.ApplySampling(texture, unit);
}

const Surface& TextureStore::SurfaceOf(const Texture& texture) {
    return Of(texture, 0).surface;
}

void TextureStore::Allocate(const Texture& texture, int unit) {
    texture.Decode();
    const PixelLayout layout = LayoutOf(texture.format);
    const int faceCount = texture.isCube ? 6 : 1;
    BindTexture(unit, kind, handle);
    ActivateTextureUnit(unit);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int face = 0; face < faceCount; ++face) {
        const auto* pixels = texture.isTarget ? nullptr : &texture.bytes[texture.bytes.size() / faceCount * face];
        glTexImage2D(texture.isCube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + face : kind, 0, layout.stored, texture.width,
                     texture.height, 0, layout.channels, layout.type, pixels);
    }
    if (texture.isTarget) {
        AttachToFramebuffer(texture);
    }
    texture.firstEditedRow = texture.editedRowsEnd = 0;
    surface.width = texture.width;
    surface.height = texture.height;
    hasMipmaps = false;
}

void TextureStore::AttachToFramebuffer(const Texture& texture) {
    // A target that is read before it was drawn is made in the middle of another's draw.
    GLint drawnInto = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawnInto);
    surface.framebuffer = framebuffer.emplace();
    BindFramebuffer(surface.framebuffer);
    if (texture.format == PixelFormat::Depth) {
        glTexParameteri(kind, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, kind, handle, 0);
    } else {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, kind, handle, 0);
        AttachDepthBuffer(depthBuffer.emplace(), texture.width, texture.height, 0);
    }
    CheckFramebuffer();
    ClearBuffers(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, Color::Clear, std::nullopt);
    BindFramebuffer(drawnInto);
}

void TextureStore::SendEditedRows(const Texture& texture, int unit) {
    const int first = texture.firstEditedRow;
    if (first >= texture.editedRowsEnd) {
        return;
    }
    ActivateTextureUnit(unit);
    texture.Decode();
    const PixelLayout layout = LayoutOf(texture.format);
    glTexSubImage2D(kind, 0, 0, first, texture.width, texture.editedRowsEnd - first, layout.channels, layout.type,
                    &texture.bytes[static_cast<std::size_t>(first) * texture.width * texture.BytesPerPixel()]);
    texture.firstEditedRow = texture.editedRowsEnd = 0;
    hasMipmaps = false;
}

void TextureStore::SendSmallerLevels(const Texture& texture) {
    texture.Decode();
    const PixelLayout layout = LayoutOf(texture.format);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> level;
    for (int width = texture.width, height = texture.height, number = 1; width > 1 || height > 1; ++number) {
        level = LevelBelow(number == 1 ? std::span<const std::uint8_t>(texture.bytes) : level, width, height,
                           texture.BytesPerPixel());
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
        glTexImage2D(kind, number, layout.stored, width, height, 0, layout.channels, layout.type, level.data());
    }
}

void TextureStore::ApplySampling(const Texture& texture, int unit) {
    if (texture.filter == TextureFilter::Mipmapped && (!hasMipmaps || texture.isTarget)) {
        ActivateTextureUnit(unit);
        if (MakesOwnLevels(texture)) {
            SendSmallerLevels(texture);
        } else {
            glGenerateMipmap(kind);
        }
        hasMipmaps = true;
    }
    if (filter == texture.filter && wrap == texture.wrap) {
        return;
    }
    ActivateTextureUnit(unit);
    filter = texture.filter;
    wrap = texture.wrap;
    glTexParameteri(kind, GL_TEXTURE_MIN_FILTER, MinifyingFilter(texture.filter));
    glTexParameteri(kind, GL_TEXTURE_MAG_FILTER, filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR);
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
        glTexParameteri(kind, axis, wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    }
}

}  // namespace tavrik::gl
