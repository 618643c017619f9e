#pragma once

#include "engine/io/record_values.h"

/// Makes a struct readable and writable as JSON. List its members once, in the order of their keys, in its public part:
///
///     struct Pickup {
///         std::string slug;
///         int amount = 1;
///         Rarity rarity = Rarity::Common;
///         std::vector<Vector3> places;
///         TAVRIK_RECORD(slug, JsonKey("n", amount), AsWord(rarity), places)
///     };
///
/// A member may be a flag, number, text, enumeration, vector, rotation, colour, `DateTime`, `Guid`, `Json`, `RawJson`,
/// another record, or a std::vector, array, set, map, optional, shared_ptr or unique_ptr of those. A class with a form
/// of its own has `void WriteJson(JsonWriter&) const` and `void ReadJson(const JsonReader&)` instead.
#define TAVRIK_RECORD(...)                                       \
    template <class RecordVisitor>                               \
    void VisitMembers(RecordVisitor& recordVisitor) {            \
        recordVisitor.VisitMembers(#__VA_ARGS__, {__VA_ARGS__}); \
    }

/// The same for a struct derived from a record, whose members come first.
#define TAVRIK_DERIVED_RECORD(Base, ...)                         \
    template <class RecordVisitor>                               \
    void VisitMembers(RecordVisitor& recordVisitor) {            \
        Base::VisitMembers(recordVisitor);                       \
        recordVisitor.VisitMembers(#__VA_ARGS__, {__VA_ARGS__}); \
    }

namespace tavrik {

/// A member whose key is not its name.
inline RecordMember JsonKey(const char* key, RecordMember member) {
    member.key = key;
    return member;
}

/// An enumeration that is written by name rather than by number. Either form is always read.
inline RecordMember AsWord(RecordMember member) {
    member.asWord = true;
    return member;
}

/// An optional or pointer that is left out when empty, in either mode.
inline RecordMember OmitEmpty(RecordMember member) {
    member.omitEmpty = true;
    return member;
}

template <class T>
std::string ToJsonText(const T& value, JsonMode mode = JsonMode::Standard, Formatting formatting = Formatting::None) {
    JsonWriter writer(mode);
    writer.Write(value);
    return writer.Finish(formatting);
}

/// Overwrites what the text mentions and leaves the rest of `value` alone. Unknown keys are ignored, and so is a null
/// for a number or record. Fails with a JsonError that names `source` and the line or member.
template <class T>
void ReadJsonText(std::string_view text, T& value, JsonMode mode = JsonMode::Standard,
                  std::string_view source = "JSON") {
    JsonReader::ReadText(text, value, mode, source);
}

template <class T>
T FromJsonText(std::string_view text, JsonMode mode = JsonMode::Standard, std::string_view source = "JSON") {
    T value{};
    ReadJsonText(text, value, mode, source);
    return value;
}

template <class T>
T FromJson(const Json& json, JsonMode mode = JsonMode::Standard, std::string_view source = "JSON") {
    T value{};
    JsonReader(json, mode, source).Read(value);
    return value;
}

/// Needs json.h.
template <class T, class Tree = Json>
Tree ToJson(const T& value, JsonMode mode = JsonMode::Standard) {
    Tree (*const parse)(std::string_view, std::string_view) = ParseJson;
    return parse(ToJsonText(value, mode), "JSON");
}

}  // namespace tavrik
