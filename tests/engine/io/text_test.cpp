/*
 * Checks the text helpers against fixed strings: splitting and trimming, UTF-8 and URL handling,
 * number parsing, styled formatting, dates, and the hash, Base64 and Guid encodings. The tests
 * share no data, and most pair an ordinary input with malformed ones that have to be refused or
 * passed through as they are.
 */
#include "engine/io/text.h"

#include <gmock/gmock.h>

#include "engine/io/base64.h"
#include "engine/io/date_time.h"
#include "engine/io/format.h"
#include "engine/io/guid.h"
#include "engine/io/hash.h"
#include "engine/math/vector.h"

namespace tavrik {
namespace {

TEST(Text, SplitsTrimsAndReplaces) {
    EXPECT_THAT(Split(",a,,b", ","), testing::ElementsAre("", "a", "", "b"));
    EXPECT_THAT(Split(",a,,b", ",", EmptyPieces::Skip), testing::ElementsAre("a", "b"));
    EXPECT_EQ(Trim(" \t a b\n"), "a b");
    EXPECT_EQ(Trim("  "), "");
    // What was put in is not searched again, or replacing "a" by "aa" would not end.
    EXPECT_EQ(Replace("aXaa", "a", "aa"), "aaXaaaa");
}

TEST(Text, KnowsCharactersBeyondAscii) {
    EXPECT_EQ(ToUpper("straße é"), "STRASSE É");
    EXPECT_TRUE(ContainsIgnoringCase("Большой Замок", "замок"));
    // Counted in code points, not bytes: 1 + 3 + 4 bytes make three characters.
    EXPECT_EQ(CharacterCount("a∞🙂"), 3);
    EXPECT_EQ(FirstCharacters("a∞🙂", 2), "a∞");
    EXPECT_FALSE(IsValidUtf8("\xe2\x88"));
    EXPECT_TRUE(IsBlank("\u3000 "));
}

TEST(Text, EscapesAndReadsAddresses) {
    EXPECT_EQ(UrlEscape("a b+é/~"), "a%20b%2B%C3%A9%2F~");
    EXPECT_EQ(UrlUnescape("a+b%2B%zz%4"), "a b+%zz%4");
    // The name has to match whole, so "encode" is passed over, and the query ends at the '#'.
    EXPECT_EQ(QueryParameter("x://y?encode=1&code=a%26b#code=2", "code"), "a&b");
    EXPECT_FALSE(QueryParameter("code=1", "code"));
}

TEST(Text, ParsesOnlyWholeNumbersThatFit) {
    EXPECT_EQ(ParseInt(" +12 "), 12);
    EXPECT_EQ(ParseFloat("-1.5e2"), -150);
    // The last one is one more than a 32-bit int can hold.
    for (const char* bad : {"", "1x", "1.5", "+-1", "2147483648"}) {
        EXPECT_FALSE(ParseInt(bad)) << bad;
    }
    EXPECT_FALSE(ParseFloat("nan"));
    EXPECT_EQ(ParseBool("False"), false);
}

TEST(Format, StylesNumbers) {
    // Each case is value, style and expected text. The exact half 2.5 goes to the even 2, -0.04
    // loses its sign once it rounds to zero, and -999.999 gains a digit group by rounding.
    const std::tuple<double, const char*, const char*> cases[] = {
        {1.26, "F1", "1.3"},  {2.5, "F0", "2"},    {-0.04, "F1", "0.0"},         {1234567, "N0", "1,234,567"},
        {7, "00", "07"},      {-7, "D3", "-007"},  {0.5, "0.##", "0.5"},         {3, "0.##", "3"},
        {0.256, "P0", "26%"}, {255, "X4", "00FF"}, {-999.999, "N", "-1,000.00"}, {1.5, "0.0s", "1.5s"}};
    for (const auto& [value, style, expected] : cases) {
        EXPECT_EQ(ToText(value, style), expected) << style;
    }
}

TEST(Format, FillsPlaceholdersAndLeavesNonsenseAlone) {
    EXPECT_EQ(Format("{1} {0} {2} {3} {4}", 0.1f, "a", true, TimeZone::Local, Vector2{1, 2}),
              "a 0.1 True Local (1.00, 2.00)");
    // The doubled braces print as single ones; width 3 pads on the left, width -3 on the right,
    // after the style has made 5 into "05".
    EXPECT_EQ(Format("{{{0,3}|{0,-3:00}}}", 5), "{  5|05 }");
    // The "{0}" that comes in as an argument is not filled in again, and {1} stays because there
    // is no second argument.
    EXPECT_EQ(Format("{1} {x} {0} {", std::string("{0}")), "{1} {x} {0} {");
}

TEST(Dates, ReadAndWriteIsoAndPatterns) {
    // 14:05:09 at +02:00 is 12:05:09 UTC, and the fraction's seventh digit is below a millisecond
    // and is dropped.
    const DateTime time = DateTime::Parse("2024-02-29T14:05:09.2500001+02:00").value();
    EXPECT_EQ(time.UnixMilliseconds(), 1'709'208'309'250);
    EXPECT_EQ(time.ToIso(), "2024-02-29T12:05:09.25Z");
    EXPECT_EQ(time.ToText("ddd MMM dd, yyyy 'at' h:mm tt"), "Thu Feb 29, 2024 at 12:05 PM");
    EXPECT_EQ(time.StartOfDay().AddDays(1).ToIso(), "2024-03-01T00:00:00Z");
    EXPECT_EQ(DateTime::Parse(DateTime().ToIso()), DateTime());
    for (const char* bad : {"", "2023-02-29", "2024-1-1", "2024-01-01T25:00", "2024-01-01x"}) {
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
    }
}

TEST(Dates, TheClockCanBeAdvanced) {
    const DateTime before = DateTime::Now();
    DateTime::AdvanceClock(SecondsPerDay);
    // The tolerance leaves room for the real time that passes between the two readings.
    EXPECT_NEAR(DateTime::Now() - before, SecondsPerDay, 60);
}

TEST(Encodings, MatchKnownValues) {
    EXPECT_EQ(ToHex(Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(ToBase64("\xfb\xff"), "+/8=");
    EXPECT_EQ(ToBase64Url("\xfb\xff"), "-_8");
    EXPECT_EQ(FromBase64("+/8="), FromBase64("-_8").value());
    EXPECT_FALSE(FromBase64("a*"));
    EXPECT_EQ((Guid{0x0123456789abcdef, 0xfedcba9876543210}.ToText()), "01234567-89ab-cdef-fedc-ba9876543210");
    EXPECT_EQ((Guid{0xa, 0xb00000000000}.ToText()), "00000000-0000-000a-0000-b00000000000");
    const Guid guid = Guid::New();
    // The fixed 4 and the [89ab] are the version and variant marks of a random identifier.
    EXPECT_THAT(guid.ToText(), testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-.{12}"));
    EXPECT_EQ(Guid::Parse(guid.ToText()), guid);
    EXPECT_NE(Guid::New(), guid);
}

}  // namespace
}  // namespace tavrik
