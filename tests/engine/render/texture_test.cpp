/*
 * Checks textures from the file or pattern that fills them to the copy on the graphics card. The
 * tests on the card bind a texture through the store, ask the graphics library which texture that
 * bound, and read its levels back with LevelBytes. They also call the library directly, so they
 * end with ForgetState before the engine relies on its own record of bindings again.
 */
#include <GLES3/gl3.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <vector>

#include "engine/io/picture.h"
#include "engine/render/builtin/builtin.h"
#include "engine/render/fingerprint.h"
#include "engine/render/gl/state.h"
#include "engine/render/gl/texture_store.h"
#include "engine/render/texture.h"
#include "engine/templates/resources.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

TEST(TextureTest, AFileGivesItsSizeAtOnceAndItsPixelsWhenWantedAndABrokenOneIsReportedThenAndLeftClear) {
    Picture picture(64, 32);
    for (std::size_t index = 0; index < picture.pixels.size(); ++index) {
        picture.pixels[index] = {static_cast<std::uint8_t>(index * 7), static_cast<std::uint8_t>(index * 13), 30, 255};
    }
    // A half-transparent pixel must come back unchanged, which it would not if its colour were
    // multiplied by its alpha on the way.
    picture.At(2, 1) = {200, 0, 0, 128};
    // Half of the file still holds the whole header, so cut.png has a size but too few pixels.
    // odd.png does not even begin as a PNG and is refused on loading.
    const std::string png = EncodePng(picture);
    const auto set = ResourceSet::FromFiles(
        "pack", {{"good.png", png}, {"cut.png", png.substr(0, png.size() / 2)}, {"odd.png", "GIF89a"}});

    const auto good = set->Load<Texture>("good.png");
    EXPECT_EQ(good->Size(), Vector2(64, 32));
    EXPECT_EQ(good->GetPixel(2, 1).ToBytes(), (Color32{200, 0, 0, 128}));
    EXPECT_EQ(good->ToPicture(), picture);
    EXPECT_EQ(good->Bytes().size(), 64 * 32 * 4);

    ExpectedFailures failures;
    const auto cut = set->Load<Texture>("cut");
    EXPECT_TRUE(failures.messages.empty()) << "only the header is read as it loads";
    EXPECT_EQ(cut->Size(), Vector2(64, 32));
    // This is the first read of the pixels, and so the moment of the report. The broken picture
    // stays clear at its full size, and the read by Bytes below must not report it again.
    EXPECT_EQ(cut->GetPixel(0, 0), Color::Clear);
    EXPECT_EQ(cut->Bytes().size(), 64 * 32 * 4);
    ASSERT_EQ(failures.messages.size(), 1) << "reported once, however often its pixels are read";
    EXPECT_THAT(failures.messages[0], testing::HasSubstr("cut.png"));

    EXPECT_ANY_THROW(set->Load<Texture>("odd.png"));
}

TEST(TextureTest, ThePatternsThatNeedNoFileKeepEveryPixel) {
    // What each painted, taken from the patterns' first form: a faster painting must give the same bytes.
    const std::pair<const char*, std::uint64_t> painted[] = {{"white", 15536955248812316563u},
                                                             {"dot", 16797164965238985873u},
                                                             {"ring", 15952222471937489457u},
                                                             {"star", 17534447257763548963u},
                                                             {"noise", 16480637153626672400u}};
    for (const auto& [name, fingerprint] : painted) {
        const auto texture = BuiltInTexture(name);
        ASSERT_NE(texture, nullptr) << name;
        const auto bytes = texture->Bytes();
        std::uint64_t sum = 0;
        // Eight bytes are folded in at a time, and each step takes in the sum so far, so the order
        // of the pixels counts as well. A last piece shorter than 8 bytes is filled up with zeros.
        for (std::size_t at = 0; at < bytes.size(); at += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes.data() + at, std::min<std::size_t>(8, bytes.size() - at));
            sum = FingerprintOf(sum, word);
        }
        EXPECT_EQ(sum, fingerprint) << name;
    }
    EXPECT_EQ(BuiltInTexture("nothing"), nullptr);
}

/// The bytes of that level of a texture of the graphics library, of that size.
std::vector<std::uint8_t> LevelBytes(GLuint texture, int level, int width, int height) {
    // OpenGL ES cannot read a texture directly, so the level is attached to a framebuffer and read
    // from there. The width and height must be those of the level, not of the whole texture.
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Rows are written without padding, so the buffer of width * height * 4 bytes fits whatever
    // alignment was set before.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Deleting the bound framebuffer also returns the binding to the default one.
    glDeleteFramebuffers(1, &framebuffer);
    return pixels;
}

/// Each level of the texture bound to unit 0, from the first below the picture to the one of a single texel.
std::vector<std::vector<std::uint8_t>> SmallerLevels(GLuint texture, int width, int height) {
    std::vector<std::vector<std::uint8_t>> levels;
    // Sides are halved, rounded down and kept at 1 or more. 48x20 gives 24x10, 12x5, 6x2, 3x1 and
    // 1x1, and a long side goes on shrinking after the short one has reached 1.
    for (int level = 1; width > 1 || height > 1; ++level) {
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
        levels.push_back(LevelBytes(texture, level, width, height));
    }
    return levels;
}

TEST(TextureTest, AMipmappedPictureHasTheSmallerLevelsThatTheGraphicsLibraryWouldMake) {
    // A fixed seed gives the same pixels on each run, so a difference can be reproduced.
    std::mt19937 random(7);
    // Sides that are powers of two, long and short, down to one texel, and one that is not.
    for (const auto& [width, height] : {std::pair{256, 256}, {64, 16}, {1, 8}, {32, 1}, {2, 2}, {48, 20}}) {
        const auto texture = Texture::Create(width, height);
        // The filter is set before the first Bind, so that the upload already makes the smaller
        // levels.
        texture->filter = TextureFilter::Mipmapped;
        for (std::uint8_t& byte : texture->EditBytes()) {
            byte = static_cast<std::uint8_t>(random());
        }
        gl::TextureStore::Bind(*texture, 0);
        GLint made = 0;
        // The store does not hand out the name of its texture, so it is read from the binding,
        // before the library's own texture replaces it there.
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &made);

        GLuint library = 0;
        glGenTextures(1, &library);
        glBindTexture(GL_TEXTURE_2D, library);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const auto bytes = texture->Bytes();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        glGenerateMipmap(GL_TEXTURE_2D);

        // Both are read in the same way and compared byte for byte, so the rounding of the
        // averages has to match too, also where a side is odd, as in 12x5.
        const auto expected = SmallerLevels(library, width, height);
        const auto levels = SmallerLevels(static_cast<GLuint>(made), width, height);
        ASSERT_EQ(levels.size(), expected.size()) << width << "x" << height;
        for (std::size_t level = 0; level < levels.size(); ++level) {
            EXPECT_EQ(levels[level], expected[level]) << width << "x" << height << " level " << level + 1;
        }
        glDeleteTextures(1, &library);
        // The direct calls above have changed bindings behind the engine's back. Without this, the
        // next Bind could take its texture for one that is still bound.
        gl::ForgetState();
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(TextureTest, SwappedInBytesReachTheGraphicsCardAndTheOldOnesComeBack) {
    const auto texture = Texture::Create(4, 2);
    texture->Fill(Color::Black);
    // The black pixels are uploaded first, so the swap has to replace a copy that is already on
    // the card.
    gl::TextureStore::Bind(*texture, 0);
    std::vector<std::uint8_t> others(4 * 2 * 4);
    for (std::size_t index = 0; index < others.size(); ++index) {
        others[index] = static_cast<std::uint8_t>(index * 9 + 1);
    }
    // The swap overwrites others, and Bytes shows the new pixels afterwards, so both sides are
    // copied beforehand.
    const std::vector<std::uint8_t> wanted = others;
    const std::vector<std::uint8_t> old(texture->Bytes().begin(), texture->Bytes().end());

    texture->SwapBytes(others);
    EXPECT_EQ(others, old);
    EXPECT_TRUE(std::ranges::equal(texture->Bytes(), wanted));
    gl::TextureStore::Bind(*texture, 0);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(LevelBytes(static_cast<GLuint>(bound), 0, 4, 2), wanted);
    gl::ForgetState();

    // One byte fewer than the 32 needed. The refusal must come before any change, so the texture
    // keeps its bytes.
    std::vector<std::uint8_t> tooFew(4 * 2 * 4 - 1);
    EXPECT_THROW(texture->SwapBytes(tooFew), std::invalid_argument);
    EXPECT_TRUE(std::ranges::equal(texture->Bytes(), wanted));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace tavrik
