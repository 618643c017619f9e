#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/io/enum_names.h"
#include "engine/io/json_fwd.h"

// How each kind of value is read and written; record.h is the way in. Thousands of members pass through these
// templates, so they only tell kinds apart and leave the work to record_values.cpp.
namespace tavrik {

struct Color;
struct DateTime;
struct Guid;
struct Quaternion;
struct Vector2;
struct Vector3;
struct Vector4;
class JsonReader;
class JsonWriter;

enum class JsonMode {
    /// For talking to services. An empty optional or pointer is written as null; keys are read in any case.
    Standard,
    /// For savegames and other stored records, which hold no nulls: an absent text, list or record is written as a
    /// default one, and an absent number is left out. Keys must match exactly.
    Fields,
};

/// Any JSON value, kept as its text.
struct RawJson {
    std::string text = "null";

    bool operator==(const RawJson&) const = default;
};

/// One member of one record, with its type erased.
struct RecordMember {
    template <class T>
        requires(!std::is_same_v<std::remove_const_t<T>, RecordMember>)
    RecordMember(T& member);

    void* address;
    void (*write)(JsonWriter& writer, const void* address);
    void (*read)(const JsonReader& reader, void* address);
    const char* key = nullptr;
    bool asWord = false;
    bool omitEmpty = false;
};

namespace detail {

template <class T>
concept JsonRecord = requires(T& value, JsonWriter& writer) { value.VisitMembers(writer); };
template <class T>
concept JsonLeaf = std::is_same_v<T, std::string> || std::is_same_v<T, Json>;
template <class T>
concept JsonNullable = requires(T& value) { value.reset(), *value; };
template <class T>
concept JsonMap = requires { typename T::mapped_type; };
template <class T>
concept JsonList = requires(T& value) { value.begin(); };

}  // namespace detail

class JsonWriter {
public:
    explicit JsonWriter(JsonMode mode) : mode(mode) {}

    template <class T>
    void Write(const T& value);

    void BeginObject() { Open('{'); }
    void Key(std::string_view key);
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    void VisitMembers(std::string_view names, std::initializer_list<RecordMember> members);
    std::string Finish(Formatting formatting);

private:
    void Open(char bracket);
    void Close(char bracket);
    void Token(std::string_view token);
    void Absent(bool omit);

    void Leaf(std::string_view value);
    void Leaf(float value);
    void Leaf(double value);
    void Leaf(const Vector2& value);
    void Leaf(const Vector3& value);
    void Leaf(const Vector4& value);
    void Leaf(const Quaternion& value);
    void Leaf(const Color& value);
    void Leaf(const DateTime& value);
    void Leaf(const Guid& value);
    void Leaf(const RawJson& value);
    void Tree(const Json& value);
    void Reals(std::string_view keys, std::initializer_list<float> values);

    JsonMode mode;
    std::string text;
    int depth = 0;
    std::size_t memberStart = 0;           ///< Where the last key began, so that it can be taken back.
    const RecordMember* member = nullptr;  ///< The one being written.
};

/// One value within a document. It knows its place there, for error messages.
class JsonReader {
public:
    JsonReader(const Json& json, JsonMode mode, std::string_view source) : json(json), mode(mode), name(source) {}

    static void ReadText(std::string_view text, RecordMember target, JsonMode mode, std::string_view source);

    template <class T>
    void Read(T& value) const;

    const Json& Value() const { return json; }
    bool IsNull() const;
    bool IsText() const;
    [[noreturn]] void Fail(std::string_view problem) const;
    void VisitMembers(std::string_view names, std::initializer_list<RecordMember> members) const;

private:
    JsonReader(const Json& json, const JsonReader& parent, std::string_view key, std::size_t index)
        : json(json), mode(parent.mode), parent(&parent), name(key), index(index) {}

    template <class T>
    void ReadContainer(T& container) const;
    std::size_t ArraySize() const;
    std::size_t ObjectSize() const;
    JsonReader Child(std::size_t position) const;
    void ReadKey(RecordMember target) const;
    std::string Path() const;

    std::int64_t Signed(std::int64_t lowest, std::int64_t highest) const;
    std::uint64_t Unsigned(std::uint64_t highest) const;
    int Enumerator(const std::vector<EnumEntry>& entries) const;
    void Leaf(bool& value) const;
    void Leaf(float& value) const;
    void Leaf(double& value) const;
    void Leaf(std::string& value) const;
    void Leaf(Vector2& value) const;
    void Leaf(Vector3& value) const;
    void Leaf(Vector4& value) const;
    void Leaf(Quaternion& value) const;
    void Leaf(Color& value) const;
    void Leaf(DateTime& value) const;
    void Leaf(Guid& value) const;
    void Leaf(RawJson& value) const;
    void Leaf(Json& value) const;

    const Json& json;
    JsonMode mode;
    const JsonReader* parent = nullptr;
    std::string_view name;  ///< The key, or the document's source at the root.
    std::size_t index = 0;
};

template <class T>
    requires(!std::is_same_v<std::remove_const_t<T>, RecordMember>)
RecordMember::RecordMember(T& member)
    : address(&member),
      write([](JsonWriter& writer, const void* address) { writer.Write(*static_cast<const T*>(address)); }),
      read([](const JsonReader& reader, void* address) { reader.Read(*static_cast<T*>(address)); }) {}

template <class T>
void JsonWriter::Write(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        Token(value ? "true" : "false");
    } else if constexpr (std::is_integral_v<T>) {
        Token(std::to_string(value));
    } else if constexpr (std::is_enum_v<T>) {
        member && member->asWord ? Leaf(EnumName(value)) : Token(std::to_string(static_cast<int>(value)));
    } else if constexpr (std::is_same_v<T, Json>) {
        Tree(value);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        Leaf(std::string_view(value));
    } else if constexpr (requires { value.WriteJson(*this); }) {
        value.WriteJson(*this);
    } else if constexpr (detail::JsonRecord<T>) {
        BeginObject();
        const_cast<T&>(value).VisitMembers(*this);
        EndObject();
    } else if constexpr (detail::JsonNullable<T>) {
        using Inner = std::remove_cvref_t<decltype(*value)>;
        const bool omit = member && member->omitEmpty;
        if (value) {
            Write(*value);
        } else if (mode == JsonMode::Fields && !omit && (detail::JsonRecord<Inner> || detail::JsonList<Inner>)) {
            Write(Inner());
        } else {
            Absent(omit || mode == JsonMode::Fields);
        }
    } else if constexpr (detail::JsonMap<T>) {
        BeginObject();
        for (const auto& [key, item] : value) {
            if constexpr (std::is_enum_v<typename T::key_type>) {
                Key(EnumName(key));
            } else if constexpr (std::is_integral_v<typename T::key_type>) {
                Key(std::to_string(key));
            } else {
                Key(key);
            }
            Write(item);
        }
        EndObject();
    } else if constexpr (detail::JsonList<T>) {
        BeginArray();
        for (const typename T::value_type& item : value) {
            Write(item);
        }
        EndArray();
    } else {
        Leaf(value);
    }
}

template <class T>
void JsonReader::Read(T& value) const {
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        using Limits = std::numeric_limits<T>;
        if (!IsNull()) {
            value = Limits::is_signed ? static_cast<T>(Signed(Limits::min(), static_cast<std::int64_t>(Limits::max())))
                                      : static_cast<T>(Unsigned(Limits::max()));
        }
    } else if constexpr (std::is_enum_v<T>) {
        if (!IsNull()) {
            value = static_cast<T>(Enumerator(EnumEntries<T>()));
        }
    } else if constexpr (detail::JsonLeaf<T>) {
        Leaf(value);
    } else if constexpr (requires { value.ReadJson(*this); }) {
        value.ReadJson(*this);
    } else if constexpr (detail::JsonRecord<T>) {
        value.VisitMembers(*this);
    } else if constexpr (detail::JsonNullable<T>) {
        value.reset();
        if (IsNull()) {
            return;
        }
        if constexpr (requires { typename T::element_type; }) {
            value.reset(new typename T::element_type());
        } else {
            value = typename T::value_type();
        }
        Read(*value);
    } else if constexpr (detail::JsonList<T>) {
        ReadContainer(value);
    } else {
        Leaf(value);
    }
}

template <class T>
void JsonReader::ReadContainer(T& container) const {
    if constexpr (detail::JsonMap<T>) {
        container.clear();
        for (std::size_t i = 0, count = ObjectSize(); i < count; ++i) {
            typename T::key_type key{};
            Child(i).ReadKey(key);
            Child(i).Read(container[key]);
        }
    } else if constexpr (requires { container.clear(); }) {
        container.clear();
        for (std::size_t i = 0, count = ArraySize(); i < count; ++i) {
            typename T::value_type item{};
            Child(i).Read(item);
            if constexpr (requires { typename T::key_type; }) {
                container.insert(std::move(item));
            } else {
                container.push_back(std::move(item));
            }
        }
    } else {
        for (std::size_t i = 0, count = ArraySize(); i < count && i < container.size(); ++i) {
            Child(i).Read(container[i]);
        }
    }
}

}  // namespace tavrik
