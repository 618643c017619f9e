/*
 * Turns records into JSON and back, then holds the engine's own JSON reader against the library's
 * parser. The records declared first cover the member kinds that the Records tests write, read
 * leniently or fail on, with JsonFailure returning the message of a failed read. The Json tests
 * work on trees: IsSameTree compares them more strictly than the library does, over texts chosen
 * to reach the reader's separate ways of handling escapes, long texts and lists taken out element
 * by element.
 */
#include "engine/io/record.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "engine/io/date_time.h"
#include "engine/io/guid.h"
#include "engine/io/json.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"

namespace tavrik {
namespace {

// Written as its number unless a member asks for the word, so Unknown appears as -1.
enum class Rarity { Unknown = -1, Common, Rare };

struct Price {
    // Not zero, so a default that was kept can be told from a number that was read.
    int coins = 5;
    TAVRIK_RECORD(coins)
};

struct Thing {
    std::string id;
    TAVRIK_RECORD(id)
};

// Has one member for each way of writing: under another key, as a word, as an optional, left out
// when empty, and as a list of its own type. The members of Thing come first in the text.
struct Crate : Thing {
    Rarity rarity = Rarity::Unknown;
    Rarity spelt = Rarity::Rare;
    std::optional<int> count;
    std::optional<Price> price;
    std::shared_ptr<Price> shared;
    std::optional<std::string> note;
    std::vector<Crate> children;
    TAVRIK_DERIVED_RECORD(Thing, JsonKey("Kind", rarity), AsWord(spelt), count, price, OmitEmpty(shared), note,
                          children)
};

// Gathers values that are easily changed on their way through text. The defaulted comparison
// covers every member, so one lost bit fails the round trip.
struct Everything {
    std::uint64_t big = 0;
    std::int64_t low = 0;
    std::vector<float> reals;
    Quaternion rotation;
    Color color;
    std::map<int, std::set<std::string>> groups;
    std::map<Rarity, std::array<bool, 2>> flags;
    DateTime time;
    Guid guid;
    RawJson raw;
    Json tree;
    TAVRIK_RECORD(big, low, reals, rotation, color, groups, flags, time, guid, raw, tree)
    bool operator==(const Everything&) const = default;
};

/// A record whose member list is a text that may change, as no record's own does.
struct Renamed {
    std::string names;
    int first = 1;
    int second = 2;

    template <class Visitor>
    void VisitMembers(Visitor& visitor) {
        // Names are matched to members by position: with "alpha, beta", first becomes alpha and
        // second becomes beta.
        visitor.VisitMembers(names, {first, second});
    }
};

// Reads the text as a T in Fields mode and returns the message of the JsonError. A text that is
// read without trouble gives "no failure", so a wrong expectation shows up as a plain difference
// between two strings.
template <class T>
std::string JsonFailure(std::string_view text) {
    try {
        FromJsonText<T>(text, JsonMode::Fields, "crate.json");
    } catch (const JsonError& error) {
        return error.what();
    }
    return "no failure";
}

TEST(Records, ModesDifferInHowTheyWriteWhatIsAbsent) {
    EXPECT_EQ(ToJsonText(Crate()),
              R"({"id":"","Kind":-1,"spelt":"Rare","count":null,"price":null,"note":null,"children":[]})");
    // Fields mode writes no null here: an absent price appears with its defaults and an absent
    // note as empty text, while an absent count is left out. The empty shared member is missing in
    // both modes.
    EXPECT_EQ(ToJsonText(Crate(), JsonMode::Fields),
              R"({"id":"","Kind":-1,"spelt":"Rare","price":{"coins":5},"note":"","children":[]})");
    EXPECT_EQ(ToJsonText(Price(), JsonMode::Standard, Formatting::Indented), "{\n  \"coins\": 5\n}");
}

TEST(Records, EveryKindOfValueReadsBackExactly) {
    // The numbers sit at the edges: the largest unsigned 64-bit value, the first negative whole
    // number that a double cannot hold, the largest float, the smallest one above zero, and an
    // infinity, for which JSON has no number.
    const Everything written{.big = 18'446'744'073'709'551'615ULL,
                             .low = -9'007'199'254'740'993,
                             .reals = {0.1f, 1.f / 3, 3.4028235e38f, 1e-45f, -INFINITY},
                             .rotation = Quaternion::Euler(10, 20, 30),
                             .color = {0.1f, 0.2f, 0.3f, 0},
                             .groups = {{-3, {"a\"\\\n", "é∞", "{:"}}},
                             .flags = {{Rarity::Rare, {true, false}}},
                             .time = DateTime::Now(),
                             .guid = Guid::New(),
                             .raw = {R"({"z":[1],"a":null})"},
                             .tree = ParseJson("[1,{}]")};
    const std::string text = ToJsonText(written, JsonMode::Fields);
    // Floats are written with just enough digits to read back as the same float, so 0.1f is 0.1
    // and not the longer value it has as a double.
    EXPECT_THAT(text, testing::HasSubstr(R"("reals":[0.1,0.33333334,)"));
    EXPECT_EQ(FromJsonText<Everything>(text, JsonMode::Fields), written);
    // The way through a tree, without any text, must keep the values as well.
    EXPECT_EQ(FromJson<Everything>(ToJson(written)), written);
}

TEST(Records, AMemberListIsReadAgainWhereItsTextChanged) {
    Renamed record{"alpha, beta"};
    EXPECT_EQ(ToJsonText(record), R"({"alpha":1,"beta":2})");
    // Both words have five letters, so the text changes in place and keeps its length. Names
    // remembered by address and length alone would still say alpha.
    record.names.replace(0, 5, "gamma");
    EXPECT_EQ(ToJsonText(record), R"({"gamma":1,"beta":2})");
    record.names = "gamma";
    // With fewer names than members, the remaining member is written under an empty key.
    EXPECT_EQ(ToJsonText(record), R"({"gamma":1,"":2})");
}

TEST(Records, BrokenTextOrNumbersStillGiveAReadableFile) {
    // The byte 0xff cannot occur in UTF-8, so it is replaced by the replacement character and the
    // file stays readable.
    EXPECT_EQ(FromJsonText<Thing>(ToJsonText(Thing{"a\xff"})).id, "a\uFFFD");
    EXPECT_TRUE(std::isnan(FromJsonText<Vector3>(ToJsonText(Vector3{NAN, 0, 0})).x));
}

TEST(Records, ReadingIsLenientAboutFormButOnlyStandardModeAboutCase) {
    // Each member is slightly off: a key in the wrong case, a number for a text, an unknown
    // member, a word in lower case, a quoted number, and nulls for a number and a list.
    const char* text = R"({"ID":7,"extra":[1],"Kind":"rare","count":"12","shared":{"coins":null},"children":null})";
    const auto crate = FromJsonText<Crate>(text);
    EXPECT_EQ(crate.id, "7");
    EXPECT_EQ(crate.rarity, Rarity::Rare);
    EXPECT_EQ(crate.count, 12);
    // A null leaves the member at its default of 5.
    EXPECT_EQ(crate.shared->coins, 5);
    EXPECT_FALSE(crate.price);
    // In Fields mode "ID" does not match "id", so the member stays empty.
    EXPECT_EQ(FromJsonText<Crate>(text, JsonMode::Fields).id, "");
    EXPECT_EQ(FromJsonText<DateTime>(R"("1500")").UnixMilliseconds(), 1500);
}

TEST(Records, FailuresNameTheFileAndThePlace) {
    // The path counts from zero, so children[1] is the second child; its 1.5 cannot become an int.
    EXPECT_EQ(JsonFailure<Crate>(R"({"children":[{},{"price":{"coins":1.5}}]})"),
              "crate.json: children[1].price.coins: expected a whole number");
    // The int ends at 2,147,483,647.
    EXPECT_EQ(JsonFailure<Price>(R"({"coins":3000000000})"), "crate.json: coins: the number is out of range");
    EXPECT_EQ(JsonFailure<Price>("[]"), "crate.json: expected an object");
    EXPECT_THAT(JsonFailure<Price>("{\n\"coins\": 1,\n}"), testing::StartsWith("crate.json:3: "));
    EXPECT_THAT(JsonFailure<Price>(""), testing::StartsWith("crate.json:1: "));
    EXPECT_THAT(JsonFailure<Price>("1e999"), testing::StartsWith("crate.json:1: "));
    // The brackets are never closed either, but the depth limit is met first, long before the end
    // of the text.
    EXPECT_EQ(JsonFailure<Price>(std::string(100'000, '[')), "crate.json: nested too deeply");
}

TEST(Json, KeepsMemberOrderAndFindsPaths) {
    const Json json = ParseJson(R"({"z":1,"a":{"b":[true,{}]},"z":2})");
    // A repeated key keeps its first place and takes its last value.
    EXPECT_EQ(JsonText(json), R"({"z":2,"a":{"b":[true,{}]}})");
    EXPECT_TRUE(JsonAt(json, "a.b").is_array());
    // A path that leads on through a number gives null and does not throw.
    EXPECT_TRUE(JsonAt(json, "z.b.c").is_null());
    EXPECT_FALSE(TryParseJson("<html>"));
}

/// The same types, member order and bits of every real number, which the library's own comparison does not look at.
bool IsSameTree(const Json& one, const Json& other) {
    // Sizes must agree before the walks below, because std::equal takes no end for the second
    // range and would run past a shorter one.
    if (one.type() != other.type() || one.size() != other.size()) {
        return false;
    }
    if (one.is_object()) {
        // Walks both objects in step, so the same members in another order are a difference.
        return std::equal(one.items().begin(), one.items().end(), other.items().begin(),
                          [](auto a, auto b) { return a.key() == b.key() && IsSameTree(a.value(), b.value()); });
    }
    if (one.is_array()) {
        return std::equal(one.begin(), one.end(), other.begin(), IsSameTree);
    }
    if (one.is_number_float()) {
        // Comparing bits tells -0.0 from 0.0, which == takes as equal.
        return std::bit_cast<std::uint64_t>(one.get<double>()) == std::bit_cast<std::uint64_t>(other.get<double>());
    }
    return one == other;
}

TEST(Json, ReadsEveryFormAsTheLibraryReadsItAndRefusesWhatItRefuses) {
    // The numbers test where one kind gives way to another: 18446744073709551615 still fits an
    // unsigned 64-bit integer, one more becomes a real number, and so does -9223372036854775809.
    // 1e-320 is smaller than any normal double.
    const std::string texts[] = {
        R"({"n":[1,-2,18446744073709551615,-9223372036854775808,0,-0,1.5,-0.0,1e-7,2.5E+3,1e-320,0.1,7E2,-12e-0]})",
        R"({"whole":18446744073709551616,"negative":-9223372036854775809,"long":1.0000000000000000000000000000000000000000000000000000000000000001})",
        R"({"b":true,"c":false,"d":null,"e":{},"f":[],"g":"\"\\\/\b\f\n\r\t","":""})",
        "[\"\\u00e9\\u0000\\ud83d\\ude00\\uFFFF\\u20AC\",\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xf4\x8f\xbf\xbf\x7f\"]",
        " \n\t[ 1 , { \"x\" : [ ] , \"y\":{\"z\" :[[ ]]}} ]\r\n",
        "42",
        "-3.25",
        "\"alone\"",
        "\xef\xbb\xbf{\"after\":\"a mark\"}",
        // Escapes every few bytes, as a text that holds JSON; at the ends, beside characters of several bytes.
        R"({"module":"{\"format\":1,\"nodes\":[{\"guid\":\"a\\\\b\",\"at\":[0.5,1]}],\"é\":\"\u00e9\"}"})",
        "[\"\\n\",\"\\u00e9\xc3\xa9\\\"\xf0\x9f\x98\x80\\t\",\"\xe2\x82\xac\\ud83d\\ude00x\\\\\"]",
    };
    for (const std::string& text : texts) {
        const std::optional<Json> read = TryParseJson(text);
        ASSERT_TRUE(read) << text;
        EXPECT_TRUE(IsSameTree(*read, Json::parse(text))) << text << "\nread as " << JsonText(*read);
    }
    // Besides broken structure, these are numbers beyond a double, halves of surrogate pairs, raw
    // control characters and invalid UTF-8. For example, c0 af is an overlong slash, ed a0 80
    // encodes a surrogate, and f4 90 80 80 is one past the last code point. The last text is one
    // level too deep.
    const std::string refused[] = {
        "",
        " ",
        "01",
        "1.",
        ".5",
        "-",
        "+1",
        "1e",
        "1e+",
        "0x10",
        "1e400",
        "-1e400",
        "[1,]",
        "[1 2]",
        "[",
        "]",
        R"({"a":1,})",
        R"({"a" 1})",
        R"({a:1})",
        R"({"a":1}})",
        "[] x",
        "tru",
        "nul",
        "True",
        R"("\u12")",
        R"("\ud800")",
        R"("\udc00\ud800")",
        R"("\ud800\u0041")",
        R"("\x")",
        "\"a\tb\"",
        "\"open",
        "\"\xc0\xaf\"",
        "\"\xed\xa0\x80\"",
        "\"\xf4\x90\x80\x80\"",
        "\"\xe2\x82\"",
        "\"\x80\"",
        "\"\xf5\x80\x80\x80\"",
        "[\"\\",
        "[\"\\n\\",
        "[\"\\n\\\"",
        std::string(MaxJsonDepth + 1, '[') + std::string(MaxJsonDepth + 1, ']'),
    };
    for (const std::string& text : refused) {
        EXPECT_FALSE(TryParseJson(text)) << text;
        // Both ways of reading must refuse the same texts, one with an empty result and the other
        // by throwing.
        EXPECT_ANY_THROW(ParseJson(text)) << text;
    }
    const std::string deepest = std::string(MaxJsonDepth, '[') + std::string(MaxJsonDepth, ']');
    // The limit itself is still allowed.
    EXPECT_TRUE(TryParseJson(deepest));
}

// A text with escapes is read several bytes at a time: each kind of byte that does not stand for itself, at every place
// among them, and its end at every place too.
TEST(Json, EveryByteOfATextIsReadAsTheLibraryReadsItWhereverItStands) {
    // The last two, 7f and the tilde, are the highest one-byte characters. Neither needs an escape
    // in JSON, so they must pass unchanged.
    const std::string read[] = {"\\n",  "\\\"", "\\\\", "\\u00e9", "\\ud83d\\ude00", "\xc3\xa9", "\xf0\x9f\x98\x80",
                                "\x7f", "~"};
    const std::string refused[] = {"\t", "\x01", "\x80", "\xc3", "\\x", "\\u12g", "\xff"};
    // Moves the middle part along one byte at a time. With before = 2, after = 3 and \n in the
    // middle, the text is ["\/aa\nbbb"]; with after = 0 the closing quote follows at once.
    for (int before = 0; before < 20; ++before) {
        for (const int after : {0, 3, 9}) {
            const auto text = [&](const std::string& middle) {
                return "[\"\\/" + std::string(static_cast<std::size_t>(before), 'a') + middle +
                       std::string(static_cast<std::size_t>(after), 'b') + "\"]";
            };
            for (const std::string& middle : read) {
                const std::optional<Json> json = TryParseJson(text(middle));
                ASSERT_TRUE(json) << text(middle);
                EXPECT_EQ((*json)[0], Json::parse(text(middle))[0]) << text(middle);
            }
            for (const std::string& middle : refused) {
                EXPECT_FALSE(TryParseJson(text(middle))) << text(middle);
            }
            const std::string open = text("\\n");
            // Drops the quote and the bracket, so the input ends inside the string.
            EXPECT_FALSE(TryParseJson(open.substr(0, open.size() - 2))) << open;
        }
    }
}

// Long texts, as a savegame carries its behaviour modules, are read apart from the rest and must land where they stood.
TEST(Json, LongTextsReadAsTheLibraryReadsThemAndInTheirPlaces) {
    const std::string plain(300, 'a');
    const std::string escaped = plain + R"(\"\\\/\b\f\n\r\t)";
    // The second text mixes long and short strings and uses a long one as a key, so a string put
    // in the wrong place makes the trees differ.
    const std::string texts[] = {
        R"({"module":")" + plain + R"("})",
        R"(["short",")" + escaped + R"(",{")" + plain + R"(":")" + plain + R"(b","x":"y"},")" + escaped + R"("])",
        R"({"unicode":")" + plain + R"(\u00e9\ud83d\ude00","raw":")" + plain + "\xc3\xa9" + R"("})",
        "\xef\xbb\xbf[\"" + plain + "\"]",
    };
    for (const std::string& text : texts) {
        EXPECT_EQ(ParseJson(text), Json::parse(text)) << text;
    }
    EXPECT_EQ(ParseJson(texts[1])[2].begin().key(), plain);
    EXPECT_THAT(JsonFailure<Price>("{\n\"coins\":\"" + plain + "\t\"}"), testing::StartsWith("crate.json:2: "));
    EXPECT_THAT(JsonFailure<Price>("[\"" + plain + "\"\n,]"), testing::StartsWith("crate.json:2: "));
    EXPECT_FALSE(TryParseJson("[\"" + plain));
}

// A savegame's long list of assets is checked one asset at a time, however the text is read.
TEST(Json, ATakenListComesElementByElementOnceAndInOrderAndTheRestAsParsed) {
    const std::string plain(300, 'a');
    // Only an array under "list" directly in the outermost object is taken. A list inside an
    // element or another member, an object of that name, and a text whose root is an array all
    // stay as they are.
    const std::string texts[] = {
        R"({"list":[1,{"a":[2,3],"list":[9]},[4,[5]],"s",null],"other":[6],"o":{"list":[7]}})",
        // The quick reader gives up at the last element, and then at the first: each time the text is read again.
        R"({"list":[1,{"a":2},[3],18446744073709551616]})",
        R"({"list":[{"m":")" + plain + R"("},")" + plain + R"("],"after":1e-7})",
        "\xef\xbb\xbf{\"list\":[1,2]}",
        R"({"list":{"a":[1]}})",
        R"([{"list":[1]},[2]])",
        R"({"other":[1,2]})",
    };
    for (const std::string& text : texts) {
        Json expected = Json::parse(text);
        Json expectedElements = Json::array();
        // Builds the expected result from a full parse: the elements move out and an empty array
        // keeps their place. The first text gives five elements and leaves "list" empty, with [7]
        // still inside "o".
        if (expected.is_object() && expected.contains("list") && expected["list"].is_array()) {
            expectedElements = expected["list"];
            expected["list"] = Json::array();
        }
        Json elements = Json::array();
        // Elements are collected in the order they are handed over, so one that came twice after a
        // second reading would show here.
        const Json rest = ParseJsonTakingElements(text, "list", [&](Json& element) { elements.push_back(element); });
        EXPECT_TRUE(IsSameTree(elements, expectedElements)) << text << "\ngave " << JsonText(elements);
        EXPECT_TRUE(IsSameTree(rest, expected)) << text << "\nleft " << JsonText(rest);
    }

    // Broken after two elements: they come once, and the failure is told as ParseJson tells it.
    const std::string broken = "{\"list\":[1,\n2,]}";
    std::string told;
    try {
        ParseJson(broken, "crate.json");
    } catch (const JsonError& error) {
        told = error.what();
    }
    int handedOver = 0;
    try {
        ParseJsonTakingElements(broken, "list", [&](Json&) { ++handedOver; }, "crate.json");
        // Without this, a reader that accepted the broken text could slip through, since the
        // comparison of messages is only reached in the handler.
        ADD_FAILURE() << "read " << broken;
    } catch (const JsonError& error) {
        EXPECT_EQ(error.what(), told);
    }
    EXPECT_THAT(told, testing::StartsWith("crate.json:2: "));
    // Both elements were handed over before the failure was known, so a caller must be ready to
    // discard what it has already received.
    EXPECT_EQ(handedOver, 2);
    // An error thrown by the callback ends the reading and reaches the caller.
    EXPECT_THROW(ParseJsonTakingElements(R"({"list":[1,2]})", "list", [](Json&) { throw JsonError("x", "refused"); }),
                 JsonError);
}

}  // namespace
}  // namespace tavrik
