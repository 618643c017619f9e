#include <gmock/gmock.h>

#include "engine/io/picture.h"
#include "engine/render/builtin/builtin.h"
#include "engine/render/fingerprint.h"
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
    picture.At(2, 1) = {200, 0, 0, 128};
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
        for (std::size_t at = 0; at < bytes.size(); at += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes.data() + at, std::min<std::size_t>(8, bytes.size() - at));
            sum = FingerprintOf(sum, word);
        }
        EXPECT_EQ(sum, fingerprint) << name;
    }
    EXPECT_EQ(BuiltInTexture("nothing"), nullptr);
}

}  // namespace
}  // namespace tavrik
