/*
 * Writes values as JSON text and reads them back from a parsed tree. A record hands VisitMembers
 * its member list both as spelt and as addresses, and MemberKeys pairs the two. The writer appends
 * to a single string and tells from its last character whether a comma is due. The reader goes
 * down the tree through Child, each reader pointing back to its parent, so that a JsonError can
 * name the whole path to the value that did not fit.
 */
#include "engine/io/record_values.h"

#include <fmt/core.h>

#include <cmath>
#include <unordered_map>

#include "engine/io/date_time.h"
#include "engine/io/format.h"
#include "engine/io/guid.h"
#include "engine/io/json.h"
#include "engine/io/text.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"

namespace tavrik {
namespace {

/// Takes the next entry off a member list as it was spelt, and gives its key: "b" for "AsWord(b), c".
std::string_view TakeKey(std::string_view& names) {
    std::size_t end = 0;
    // Commas inside parentheses do not end an entry: from `JsonKey("n", amount), slug` the whole
    // call is taken first. Trimming then leaves `JsonKey("n", amount`, and what follows the last
    // space or parenthesis is "amount".
    for (int depth = 0; end < names.size() && (depth > 0 || names[end] != ','); ++end) {
        depth += (names[end] == '(') - (names[end] == ')');
    }
    std::string_view entry = names.substr(0, end);
    // The last entry has no comma after it, and remove_prefix must not go past the end.
    names.remove_prefix(std::min(end + 1, names.size()));
    entry = entry.substr(0, entry.find_last_not_of(") ") + 1);
    return entry.substr(entry.find_last_of("( ") + 1);
}

/// The keys of a member list as it was spelt, in order. A record's list is its own text, read again for every record
/// of its kind (thousands of a savegame's assets), so each thread keeps the keys of the lists that it has read, by
/// where the text lies and how long it is, and reads a list again only where another text now lies there.
class MemberKeys {
public:
    explicit MemberKeys(std::string_view names) : spelt(SpeltAs(names)) {}

    /// The key of the next member, which may name its own.
    std::string_view Next(const RecordMember& member) {
        // A list with fewer entries than members gives an empty key instead of reading out of
        // range.
        const std::string_view key = taken < spelt.keys.size() ? spelt.keys[taken] : std::string_view();
        // Counts even where the member names its own key, so that later members stay in step with
        // the list.
        ++taken;
        return member.key ? member.key : key;
    }

private:
    struct Spelt {
        std::string names;
        std::vector<std::string_view> keys;  ///< Within `names`, which stays where it is.
    };

    struct Place {
        const char* text;
        std::size_t size;
        bool operator==(const Place&) const = default;
    };
    struct PlaceHash {
        std::size_t operator()(const Place& place) const {
            return std::hash<const char*>()(place.text) ^ (place.size * 0x9E3779B97F4A7C15u);
        }
    };

    static const Spelt& SpeltAs(std::string_view names) {
        thread_local std::unordered_map<Place, Spelt, PlaceHash> known;
        // References into an unordered_map survive its growth, so a nested record may add its list
        // while an outer one still reads from this entry.
        Spelt& spelt = known[{names.data(), names.size()}];
        if (spelt.names != names || (spelt.keys.empty() && !names.empty())) {
            spelt.names = names;
            spelt.keys.clear();
            // Cuts up the kept copy, not the argument, since the keys are views and must last as
            // long as the entry. That is also why they are cleared whenever `names` is replaced.
            for (std::string_view rest = spelt.names; !rest.empty();) {
                spelt.keys.push_back(TakeKey(rest));
            }
        }
        return spelt;
    }

    const Spelt& spelt;
    std::size_t taken = 0;
};

/// Members usually come in the order they are asked for, so the search starts where the last one ended.
std::optional<std::size_t> FindMember(const Json::object_t& object, std::string_view key, std::size_t start,
                                      JsonMode mode) {
    for (std::size_t i = 0; i < object.size(); ++i) {
        // The search wraps round: with 4 members and a start of 3 it looks at 3, 0, 1, 2. The
        // start may equal the size, and an empty object never reaches the division.
        if (const std::size_t at = (start + i) % object.size(); object.data()[at].first == key) {
            return at;
        }
    }
    // Runs only after no exact match was found in the whole object, so "Id" cannot take the place
    // of an "id" further on.
    for (std::size_t at = 0; mode == JsonMode::Standard && at < object.size(); ++at) {
        if (object.data()[at].first.size() == key.size() && EqualsIgnoringCase(object.data()[at].first, key)) {
            return at;
        }
    }
    return std::nullopt;
}

/// Exact for every 64-bit integer. Services send numbers as texts too.
std::optional<long double> NumberIn(const Json& json) {
    if (json.is_number()) {
        return json.get<long double>();
    }
    if (!json.is_string()) {
        return std::nullopt;
    }
    const auto& text = json.get_ref<const std::string&>();
    // The writer sends numbers that are not finite as texts, so they are accepted as such.
    if (text == "NaN" || text == "Infinity" || text == "-Infinity") {
        return text == "NaN" ? NAN : (text[0] == '-' ? -INFINITY : INFINITY);
    }
    // Whole numbers are tried first, and unsigned after signed for the upper half of the 64-bit
    // range. Through a double, 9007199254740993 would become 9007199254740992.
    if (const auto whole = ParseInt64(text)) {
        return *whole;
    }
    if (const auto whole = ParseUInt64(text)) {
        return *whole;
    }
    return ParseDouble(text);
}

long double WholeNumberIn(const JsonReader& reader, long double lowest, long double highest) {
    const auto number = NumberIn(reader.Value());
    // 3.0 passes and 2.5 does not. NaN fails here because it equals nothing; infinity equals its
    // own floor and is stopped by the range check. A null is no number either, so it fails too.
    if (!number || *number != std::floor(*number)) {
        reader.Fail("expected a whole number");
    }
    if (*number < lowest || *number > highest) {
        reader.Fail("the number is out of range");
    }
    return *number;
}

template <class Value>
void ReadParsedText(const JsonReader& reader, Value& value, std::string_view problem) {
    // A null leaves the value as it was; anything else that is not a parsable text fails with
    // `problem`.
    if (reader.IsNull()) {
        return;
    }
    const auto parsed = reader.IsText() ? Value::Parse(reader.Value().get_ref<const std::string&>()) : std::nullopt;
    if (!parsed) {
        reader.Fail(problem);
    }
    value = *parsed;
}

}  // namespace

void JsonWriter::Token(std::string_view token) {
    // After `{"a":1` a comma is due, after `{`, `[` or `:` none. A text that itself ends in a
    // bracket causes no confusion, since its closing quote comes last.
    if (!text.empty() && text.back() != '{' && text.back() != '[' && text.back() != ':') {
        text += ',';
    }
    text += token;
}

void JsonWriter::Open(char bracket) {
    // What could not be read back must not be written.
    if (++depth > MaxJsonDepth) {
        throw JsonError("JSON", "nested too deeply");
    }
    Token({&bracket, 1});
}

void JsonWriter::Close(char bracket) {
    --depth;
    // Appended directly, because Token would put a comma before the bracket.
    text += bracket;
}

void JsonWriter::Key(std::string_view key) {
    // Noted before Leaf adds any comma, so that Absent can remove the comma together with the key.
    memberStart = text.size();
    Leaf(key);
    text += ':';
}

void JsonWriter::Absent(bool omit) {
    // `{"a":1,"b":` goes back to `{"a":1`. An element of a list follows no colon, so it becomes
    // null and the elements after it keep their positions.
    if (omit && text.ends_with(':')) {
        text.resize(memberStart);
    } else {
        Token("null");
    }
}

void JsonWriter::VisitMembers(std::string_view names, std::initializer_list<RecordMember> members) {
    // A nested record comes back here through `next.write` and moves `member`, so the outer one is
    // restored for whatever is written after it. The pointer is good only during this call, as the
    // list belongs to the caller.
    const RecordMember* outer = member;
    MemberKeys keys(names);
    for (const RecordMember& next : members) {
        member = &next;
        Key(keys.Next(next));
        next.write(*this, next.address);
    }
    member = outer;
}

std::string JsonWriter::Finish(Formatting formatting) {
    // Without formatting the text is moved out, so this must be the last call on the writer.
    // Indenting parses the finished text and prints it anew.
    return formatting == Formatting::None ? std::move(text) : JsonText(ParseJson(text), formatting);
}

void JsonWriter::Leaf(std::string_view value) {
    Token(QuoteJson(value));
}

void JsonWriter::Leaf(float value) {
    // JSON has no number for the others, so they go as texts.
    std::isfinite(value) ? Token(ToText(value)) : Leaf(ToText(value));
}

void JsonWriter::Leaf(double value) {
    std::isfinite(value) ? Token(ToText(value)) : Leaf(ToText(value));
}

void JsonWriter::Reals(std::string_view keys, std::initializer_list<float> values) {
    BeginObject();
    // Each character of `keys` is one key, so there must be at least as many values as characters.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        Key(keys.substr(i, 1));
        Leaf(values.begin()[i]);
    }
    EndObject();
}

void JsonWriter::Leaf(const Vector2& value) {
    Reals("xy", {value.x, value.y});
}

void JsonWriter::Leaf(const Vector3& value) {
    Reals("xyz", {value.x, value.y, value.z});
}

void JsonWriter::Leaf(const Vector4& value) {
    Reals("xyzw", {value.x, value.y, value.z, value.w});
}

void JsonWriter::Leaf(const Quaternion& value) {
    Reals("xyzw", {value.x, value.y, value.z, value.w});
}

void JsonWriter::Leaf(const Color& value) {
    Reals("rgba", {value.r, value.g, value.b, value.a});
}

void JsonWriter::Leaf(const DateTime& value) {
    Leaf(value.ToIso());
}

void JsonWriter::Leaf(const Guid& value) {
    Leaf(value.ToText());
}

void JsonWriter::Leaf(const RawJson& value) {
    // Parsed rather than copied, so malformed text fails here instead of spoiling the document
    // around it; its spacing is not kept.
    Tree(ParseJson(value.text));
}

void JsonWriter::Tree(const Json& value) {
    Token(JsonText(value));
}

void JsonReader::ReadText(std::string_view text, RecordMember target, JsonMode mode, std::string_view source) {
    // Parsing finishes before the target is touched, so malformed text changes nothing. A member
    // that does not fit is found later, when those before it have already been overwritten.
    const Json document = ParseJson(text, source);
    target.read(JsonReader(document, mode, source), target.address);
}

bool JsonReader::IsNull() const {
    return json.is_null();
}

bool JsonReader::IsText() const {
    return json.is_string();
}

std::string JsonReader::Path() const {
    if (!parent) {
        return std::string(name);
    }
    if (parent->json.is_array()) {
        return fmt::format("{}[{}]", parent->Path(), index);
    }
    // With the source "save", the pieces join as "save: items[2].id": a colon after the root, dots
    // further down, and an index for list elements.
    return fmt::format("{}{}{}", parent->Path(), parent->parent ? "." : ": ", name);
}

void JsonReader::Fail(std::string_view problem) const {
    throw JsonError(Path(), problem);
}

std::size_t JsonReader::ArraySize() const {
    // A null passes as an empty list, its size being 0; ObjectSize treats it likewise.
    if (!json.is_array() && !IsNull()) {
        Fail("expected a list");
    }
    return json.size();
}

std::size_t JsonReader::ObjectSize() const {
    if (!json.is_object() && !IsNull()) {
        Fail("expected an object");
    }
    return json.size();
}

JsonReader JsonReader::Child(std::size_t position) const {
    if (json.is_array()) {
        return {json[position], *this, {}, position};
    }
    // Members are reached by position because Json keeps its object as a sequence of pairs. The
    // position must be below the size.
    const auto& [key, value] = json.get_ref<const Json::object_t&>().data()[position];
    return {value, *this, key, position};
}

void JsonReader::ReadKey(RecordMember target) const {
    // Wraps the member's name as a JSON text, so that a key such as "12" can be read as a number
    // by the usual rules. Parent, name and index are kept for error paths. The root has no parent,
    // so this needs a reader made by Child.
    const Json key(name);
    target.read(JsonReader(key, *parent, name, index), target.address);
}

void JsonReader::VisitMembers(std::string_view names, std::initializer_list<RecordMember> members) const {
    // Beyond saving work, this keeps a null from reaching get_ref below, which throws on a value
    // that is not an object.
    if (ObjectSize() == 0) {
        return;
    }
    const auto& object = json.get_ref<const Json::object_t&>();
    std::size_t next = 0;
    MemberKeys keys(names);
    for (const RecordMember& member : members) {
        // The key is taken for every member, found or not, while `next` moves only on a hit.
        // Members that the object lacks keep their present values.
        if (const auto position = FindMember(object, keys.Next(member), next, mode)) {
            member.read(Child(*position), member.address);
            next = *position + 1;
        }
    }
}

std::int64_t JsonReader::Signed(std::int64_t lowest, std::int64_t highest) const {
    return static_cast<std::int64_t>(WholeNumberIn(*this, lowest, highest));
}

std::uint64_t JsonReader::Unsigned(std::uint64_t highest) const {
    return static_cast<std::uint64_t>(WholeNumberIn(*this, 0, highest));
}

int JsonReader::Enumerator(const std::vector<EnumEntry>& entries) const {
    // A text that reads as a number counts as one, so "3" and 3 give the same enumerator; other
    // texts are looked up by name.
    if (!IsText() || NumberIn(json)) {
        return static_cast<int>(Signed(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    const auto value = detail::FindEnumValue(entries, json.get_ref<const std::string&>());
    if (!value) {
        Fail("not one of the known names");
    }
    return *value;
}

void JsonReader::Leaf(bool& value) const {
    if (json.is_boolean()) {
        value = json.get<bool>();
    } else if (const auto word = IsText() ? ParseBool(json.get_ref<const std::string&>()) : std::nullopt) {
        value = *word;
    } else if (json.is_number()) {
        value = json.get<double>() != 0;
    } else if (!IsNull()) {
        Fail("expected true or false");
    }
}

void JsonReader::Leaf(float& value) const {
    // Starts from the present value, so that a null, which leaves `wide` alone, leaves the float
    // alone too.
    double wide = value;
    Leaf(wide);
    value = static_cast<float>(wide);
}

void JsonReader::Leaf(double& value) const {
    if (const auto number = NumberIn(json)) {
        value = static_cast<double>(*number);
    } else if (!IsNull()) {
        Fail("expected a number");
    }
}

void JsonReader::Leaf(std::string& value) const {
    if (json.is_structured()) {
        Fail("expected a text");
    }
    // Numbers and flags are taken as their JSON text: 12 becomes "12". Unlike with numbers, a null
    // here empties the value.
    value = IsText() ? json.get<std::string>() : (IsNull() ? "" : JsonText(json));
}

void JsonReader::Leaf(Vector2& value) const {
    // Read as a record with these keys, so {"y": 2} changes y and leaves x.
    VisitMembers("x, y", {value.x, value.y});
}

void JsonReader::Leaf(Vector3& value) const {
    VisitMembers("x, y, z", {value.x, value.y, value.z});
}

void JsonReader::Leaf(Vector4& value) const {
    VisitMembers("x, y, z, w", {value.x, value.y, value.z, value.w});
}

void JsonReader::Leaf(Quaternion& value) const {
    VisitMembers("x, y, z, w", {value.x, value.y, value.z, value.w});
}

void JsonReader::Leaf(Color& value) const {
    VisitMembers("r, g, b, a", {value.r, value.g, value.b, value.a});
}

void JsonReader::Leaf(DateTime& value) const {
    // Services give either ISO text or milliseconds since 1970.
    if (NumberIn(json)) {
        std::int64_t milliseconds = 0;
        Read(milliseconds);
        value = DateTime::FromUnixMilliseconds(milliseconds);
    } else {
        ReadParsedText(*this, value, "expected a date");
    }
}

void JsonReader::Leaf(Guid& value) const {
    ReadParsedText(*this, value, "expected a GUID");
}

void JsonReader::Leaf(RawJson& value) const {
    // Printed again from the tree in compact form, so the original spacing is lost; a null becomes
    // the text "null".
    value.text = JsonText(json);
}

void JsonReader::Leaf(Json& value) const {
    // Copies the whole subtree, which therefore outlives the document it was read from.
    value = json;
}

}  // namespace tavrik
