/*
 * Pins down the small helpers for slugs, keyed maps, texts, mail links, folder copies and
 * serialized records. Most tests list inputs next to exact results, edge cases included, because
 * callers depend on details such as order, case and what happens on a repeated key.
 */
#include "core/helpers/file_io.h"
#include "core/helpers/multi_key_dictionary.h"
#include "core/helpers/string_utils.h"
#include "core/helpers/tavrik_serializer.h"
#include "core/helpers/x_asset_util.h"
#include "engine/io/files.h"
#include "engine/platform/host.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

using testing::ElementsAre;

TEST(XAssetUtilTest, SlugsBecomeNames) {
    const std::pair<const char*, const char*> names[] = {
        {"x_teen_boy", "X_Teen_Boy"}, {"a__b", "A__B"}, {"_x", "_X"}, {"", ""}, {"textures/grass_01", "grass_01"}};
    for (const auto& [slug, name] : names) {
        EXPECT_EQ(XAssetUtil::GetAssetNameFromSlug(slug), name);
    }
    // Applying it twice adds the prefix once.
    EXPECT_EQ(XAssetUtil::TextureNameToSlug(XAssetUtil::TextureNameToSlug("grass")), "textures/grass");
    EXPECT_EQ(XAssetUtil::ToNonPickupSlug("x_sword_pickup"), "x_sword");
    // Only an ending "_pickup" is cut; the same word in the middle stays.
    EXPECT_EQ(XAssetUtil::ToNonPickupSlug("x_pickup_gun"), "x_pickup_gun");
    EXPECT_EQ(XAssetUtil::FilterAssetBundleSlug("x_billboard"), "x_largebillboard");
    // The replacement is case-sensitive, so the capitalised name passes through unchanged.
    EXPECT_EQ(XAssetUtil::FilterAssetBundleSlug("X_Billboard"), "X_Billboard");
}

TEST(XAssetUtilTest, InvalidSlugsAreTakenOutInOrder) {
    std::vector<std::string> slugs{"x_a", "", "textures/", "x_b"};
    // The invalid slugs are returned while the list itself shrinks to the valid ones; both keep
    // their order.
    EXPECT_THAT(XAssetUtil::RemoveInvalidSlugs(slugs), ElementsAre("", "textures/"));
    EXPECT_THAT(slugs, ElementsAre("x_a", "x_b"));
}

TEST(MultiKeyDictionaryTest, ASubKeyBelongsToOneValue) {
    MultiKeyDictionary<int, int, char> map;
    map.TryAdd(3, 30, 'a');
    map.TryAdd(1, 10, 'b');
    map.TryAdd(2, 20, 'c');
    // A taken primary key is refused and its value stays 'b'.
    EXPECT_FALSE(map.TryAdd(1, 99, 'x'));
    // Values come in the order they were added (keys 3, 1, 2), not sorted by key.
    EXPECT_THAT(map.Values(), ElementsAre('a', 'b', 'c'));

    // This moves sub key 30 from primary 3 to primary 1, which gives up its old sub key 10.
    // Removing 3 afterwards must therefore leave 30 in place, now leading to 'b'.
    map.Associate(30, 1);
    map.Remove(3);
    EXPECT_EQ(map.AtSubKey(30), 'b');
    EXPECT_THAT(map.CloneSubKeys(), ElementsAre(30, 20));
    EXPECT_THROW(map.AtSubKey(10), std::out_of_range);
    EXPECT_THROW(map.Associate(40, 3), std::out_of_range);

    map.RemoveWithSubKey(20);
    EXPECT_THAT(map.ClonePrimaryKeys(), ElementsAre(1));

    map.TryAdd(4, 'd');
    map.TryAdd(5, 'e');
    // Taking 4 out of the middle must not disturb the order or the lookup of 5, and removing the
    // absent 6 does nothing.
    map.Remove(4);
    map.Remove(6);
    EXPECT_THAT(map.Values(), ElementsAre('b', 'e'));
    EXPECT_THAT(map.ClonePrimaryKeys(), ElementsAre(1, 5));
    map.Clear();
    map.TryAdd(1, 'f');
    EXPECT_THAT(map.Values(), ElementsAre('f'));
}

TEST(MultiKeyDictionaryTest, CountsEachTimeValuesLeaveIt) {
    MultiKeyDictionary<int, int, char> map;
    map.TryAdd(1, 10, 'a');
    map.TryAdd(2, 'b');
    EXPECT_EQ(map.Removals(), 0U);
    map.Remove(3);
    map.TryAdd(2, 'x');
    // Neither removing an absent key nor a refused add counts.
    EXPECT_EQ(map.Removals(), 0U);
    map.RemoveWithSubKey(10);
    EXPECT_EQ(map.Removals(), 1U);
    map.Remove(2);
    map.TryAdd(2, 'c');
    // Adding key 2 again does not lower the count, so a change in it still reveals that the
    // earlier value left.
    EXPECT_EQ(map.Removals(), 2U);
    map.Clear();
    EXPECT_EQ(map.Removals(), 3U);
}

TEST(StringUtilsTest, ShortensNumbersAndTexts) {
    const std::pair<std::int64_t, const char*> numbers[] = {
        {999, "999"}, {1500, "1.5K"}, {2'500'000, "2.5M"}, {1'000'000'000, "1.0B"}, {-5000, "-5000"}};
    for (const auto& [number, text] : numbers) {
        EXPECT_EQ(StringUtils::NumberFormat(number), text);
    }
    EXPECT_EQ(StringUtils::ReduceWhitespace("a  \t b\n\nc"), "a b\nc");
    // Lengths are counted in characters, not bytes: this text has 6 characters but takes 8 bytes
    // in UTF-8, so it fits and only loses its trailing space.
    EXPECT_EQ(StringUtils::EllipsifyOverflowString("Größe ", 6), "Größe");
    // Starting at character 1 skips the G, and the next three are kept before the dots.
    EXPECT_EQ(StringUtils::EllipsifyOverflowString("Größenwahn", 3, 1), "röß...");
}

TEST(SendEmailUtilsTest, TheSubjectCannotAddFieldsToTheMail) {
    SendEmailUtils::SendEmail("help@tavrik.example", "A&bcc=x", "two words");
    EXPECT_THAT(HeadlessHost::Get().openedLinks,
                ElementsAre("mailto:help@tavrik.example?subject=A%26bcc%3Dx&body=two%20words"));
}

TEST(FileIOTest, CopyingAFolderOverwritesNothing) {
    const std::string source = JoinPath(DataFolder(), "source");
    const std::string copy = JoinPath(DataFolder(), "copy");
    WriteFile(source + "/inner/file", "first");
    FileIO::CopyDirectory(source, copy, true);

    // The source is changed so that an overwrite would show in the copy.
    WriteFile(source + "/inner/file", "second");
    EXPECT_THROW(FileIO::CopyDirectory(source, copy, true), IoError);
    EXPECT_EQ(ReadFile(copy + "/inner/file"), "first");
}

struct PeerScore {
    int points = 0;
    TAVRIK_RECORD(points)
};
// It has the same fields as its base, so only the type recorded in the bytes can make the read
// below fail.
struct PeerPenalty : PeerScore {};

TEST(SerializerTest, BytesAreOnlyReadAsTheTypeThatWroteThem) {
    using SerializerDeserializerExtensions::Deserializer;
    const std::string bytes = SerializerDeserializerExtensions::Serializer(PeerScore{7});
    EXPECT_EQ(Deserializer<PeerScore>(bytes)->points, 7);
    EXPECT_FALSE(Deserializer<PeerScore>(""));
    EXPECT_THROW(Deserializer<PeerPenalty>(bytes), JsonError);
}

}  // namespace
}  // namespace tavrik
