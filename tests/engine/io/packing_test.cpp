/*
 * Packs data with the engine's gzip, zip and picture writers, reads it back, and then feeds the
 * readers cut, altered or oversized input. A refused input must raise an IoError that begins with
 * the source name given by the caller, which FailsNaming checks for all formats.
 */
#include <gmock/gmock.h>

#include "engine/io/gzip.h"
#include "engine/io/picture.h"
#include "engine/io/text.h"
#include "engine/io/zip.h"

namespace tavrik {
namespace {

auto FailsNaming(const std::string& source) {
    return testing::ThrowsMessage<IoError>(testing::StartsWith(source + ": "));
}

TEST(Gzip, RefusesCutAndOversizedStreams) {
    const std::string plain(200'000, 'x');
    const std::string packed = Gzip(plain);
    // The limit is inclusive: 200,000 bytes pass at 200,000 and fail at 199,999.
    EXPECT_EQ(Gunzip(packed, "save", plain.size()), plain);
    EXPECT_EQ(Gunzip(Gzip("")), "");
    EXPECT_THAT([&] { Gunzip(packed, "save", plain.size() - 1); }, FailsNaming("save"));
    // Gzip ends with a checksum and a length, so losing even the last byte must be noticed
    // although all the data came before it.
    EXPECT_THAT([&] { Gunzip(packed.substr(0, packed.size() - 1), "save"); }, FailsNaming("save"));
}

TEST(Zip, ReadsWhatItWroteAndRefusesHostileArchives) {
    // The word "stored" must stand uncompressed in the archive, because it is replaced there
    // below.
    const std::string archive = WriteZip({{"aa/b.txt", "stored", 0}, {"empty", ""}, {"big", std::string(5000, 'x')}});
    const auto entries = ReadZip(archive);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].name, "aa/b.txt");
    EXPECT_EQ(entries[2].bytes, std::string(5000, 'x'));
    // Bytes 10 to 13 of a zip's first header hold time and date; these stand for the earliest day
    // the format can express. A fixed time lets equal entries give equal archives.
    EXPECT_EQ(archive.substr(10, 4), std::string("\0\0\x21\0", 4)) << "the entry's time must be fixed";
    EXPECT_TRUE(ReadZip(WriteZip({})).empty());

    // Both replacements keep the length, so offsets and sizes still hold: the first makes a path
    // that leaves its folder, the second breaks the checksum.
    for (const std::string& bad : {Replace(archive, "aa/", "../"), Replace(archive, "stored", "stolen"),
                                   archive.substr(0, archive.size() / 2), std::string()}) {
        EXPECT_THAT([&] { ReadZip(bad, "bundle"); }, FailsNaming("bundle"));
    }
    // The limit counts all entries together: 5000 bytes alone would fit, but the 6 of "stored"
    // come on top.
    EXPECT_THAT([&] { ReadZip(archive, "bundle", {.totalBytes = 5000}); }, FailsNaming("bundle"));
}

TEST(Pictures, PngIsLosslessAndJpegKeepsWhichWayIsUp) {
    Picture picture(32, 32, {200, 10, 30, 0});
    // The first 16 rows are blue and the rest red, so a flipped picture would show. PNG must keep
    // colour even where alpha is 0; JPEG has no alpha and reads back as 255.
    std::fill_n(picture.pixels.begin(), 32 * 16, Color32{0, 0, 255, 77});
    EXPECT_EQ(DecodePicture(EncodePng(picture)), picture);
    const Picture lossy = DecodePicture(EncodeJpeg(picture));
    EXPECT_NEAR(lossy.At(5, 2).b, 255, 8);
    EXPECT_NEAR(lossy.At(5, 30).r, 200, 8);
    EXPECT_EQ(lossy.At(5, 30).a, 255);

    for (const std::string& whole : {EncodePng(picture), EncodeJpeg(picture), std::string("GIF89a")}) {
        EXPECT_THAT([&] { DecodePicture(whole.substr(0, whole.size() / 2), "cover"); }, FailsNaming("cover"));
    }
}

TEST(Pictures, CoverFitCutsTheOverhangEvenly) {
    constexpr Color32 Green{0, 255, 0};
    Picture wide(12, 4, {255, 0, 0});
    for (int i = 0; i < 16; ++i) {
        // Fills columns 4 to 7 of all four rows; i = 6 is column 6, row 1. A square cut from the
        // middle drops four red columns on each side and keeps only green.
        wide.At(4 + i % 4, i / 4) = Green;
    }
    EXPECT_EQ(wide.CoverFitted(2, 2), Picture(2, 2, Green));
    // 4/12 of the width is the edge between red column 3 and green column 4, so the sample is half
    // of each.
    EXPECT_FLOAT_EQ(wide.Sample(4 / 12.f, 0).g, 0.5f);
}

}  // namespace
}  // namespace tavrik
