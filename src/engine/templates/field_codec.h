/*
 * Chooses at compile time how a field's type is read from a template, copied into a clone and
 * shown as text. ReadFieldValue, CopyFieldValue and FieldValueText use the FieldCodec
 * specialisation for the type, and the codecs of containers call them again for what they hold, so
 * a vector of optional references needs no code of its own. Plain types and enums go on to the
 * functions in `detail`, and structs go through a ClassInfo built from their Describe.
 */
#pragma once

#include <limits>
#include <optional>

#include "engine/io/enum_names.h"
#include "engine/math/color.h"
#include "engine/math/geometry.h"
#include "engine/scene/class_info.h"
#include "engine/scene/layer_mask.h"
#include "engine/templates/clone_map.h"
#include "engine/templates/resources.h"

namespace tavrik {

/// How a type is written in a template. Specialise it for a new one with
///     static void Read(T& value, const FieldReader& reader);
/// and, where needed, `static std::string ToText(const T&)` for inspection and `static void Copy(T& to, const T& from,
/// const CloneMap&)` when assignment is not enough. A struct with its own `Describe` needs none.
template <class T>
struct FieldCodec;

// A codec whose Copy does not accept these arguments is passed over silently and the value is
// assigned, so the signature must fit.
template <class T>
void CopyFieldValue(T& to, const T& from, const CloneMap& clones) {
    if constexpr (requires { FieldCodec<T>::Copy(to, from, clones); }) {
        FieldCodec<T>::Copy(to, from, clones);
    } else {
        to = from;
    }
}

template <class T>
std::string FieldValueText(const T& value) {
    if constexpr (requires { FieldCodec<T>::ToText(value); }) {
        return FieldCodec<T>::ToText(value);
    } else {
        return "...";
    }
}

template <class T>
T ReadFieldValue(const FieldReader& reader) {
    // Starts from T's default, so T must have one, and a record's fields that the template leaves
    // out keep theirs.
    T value{};
    FieldCodec<T>::Read(value, reader);
    return value;
}

/// The types whose codecs are in field_codec.cpp.
template <class T>
concept PlainFieldValue =
    std::same_as<T, bool> || std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, std::string> ||
    std::same_as<T, Vector2> || std::same_as<T, Vector3> || std::same_as<T, Vector4> || std::same_as<T, Quaternion> ||
    std::same_as<T, Color> || std::same_as<T, Rect> || std::same_as<T, LayerMask>;

namespace detail {

// One overload for each type in PlainFieldValue. The value is a non-const reference, so only the
// exact type matches, and a type added to the concept does not compile until it has its own.
void ReadPlain(bool& value, const FieldReader& reader);
void ReadPlain(float& value, const FieldReader& reader);
void ReadPlain(double& value, const FieldReader& reader);
void ReadPlain(std::string& value, const FieldReader& reader);
void ReadPlain(Vector2& value, const FieldReader& reader);
void ReadPlain(Vector3& value, const FieldReader& reader);
void ReadPlain(Vector4& value, const FieldReader& reader);
void ReadPlain(Quaternion& value, const FieldReader& reader);
void ReadPlain(Color& value, const FieldReader& reader);
void ReadPlain(Rect& value, const FieldReader& reader);
void ReadPlain(LayerMask& value, const FieldReader& reader);
// Works on names and ints, so that one function serves every enum; the codec casts the result.
int ReadEnum(const std::vector<EnumEntry>& entries, const FieldReader& reader);

std::string PlainText(bool value);
std::string PlainText(float value);
std::string PlainText(double value);
std::string PlainText(const std::string& value);
std::string PlainText(Vector2 value);
std::string PlainText(Vector3 value);
std::string PlainText(Vector4 value);
std::string PlainText(Quaternion value);
std::string PlainText(Color value);
std::string PlainText(Rect value);
std::string PlainText(LayerMask value);
std::string RecordText(const ClassInfo& description, const void* record);

}  // namespace detail

template <PlainFieldValue T>
struct FieldCodec<T> {
    static void Read(T& value, const FieldReader& reader) { detail::ReadPlain(value, reader); }
    static std::string ToText(const T& value) { return detail::PlainText(value); }
};

// Bool is excluded because it is integral too and would match the plain codec equally well, which
// is ambiguous.
template <std::integral T>
    requires(!std::same_as<T, bool>)
struct FieldCodec<T> {
    static void Read(T& value, const FieldReader& reader) {
        using Limits = std::numeric_limits<std::conditional_t<sizeof(T) < sizeof(long long), T, long long>>;
        // An unsigned 8-bit type takes 0 to 255 and refuses 256. Types as wide as long long use
        // its limits, since Integer's bounds are long long, so an unsigned 64-bit field goes up to
        // 9223372036854775807.
        value = static_cast<T>(reader.Integer(std::is_signed_v<T> ? Limits::min() : 0, Limits::max()));
    }
    static std::string ToText(T value) { return std::to_string(value); }
};

template <class T>
    requires std::is_enum_v<T>
struct FieldCodec<T> {
    static void Read(T& value, const FieldReader& reader) {
        value = static_cast<T>(detail::ReadEnum(EnumEntries<T>(), reader));
    }
    static std::string ToText(T value) { return EnumName(value); }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(Ref<T>& value, const FieldReader& reader) {
        // The inner cast only tells Reference whether an object qualifies. What comes back is an
        // Object, so a second cast finds its T part; null, from empty text, stays null.
        value = dynamic_cast<T*>(
            reader.Reference([](Object* object) -> void* { return dynamic_cast<T*>(object); }, typeid(T)));
    }
    static void Copy(Ref<T>& to, const Ref<T>& from, const CloneMap& clones) {
        to = from;
        clones.Remap(to);
    }
    static std::string ToText(const Ref<T>& value) {
        // T may be an interface that does not derive from Object, hence the cast across to reach
        // the name.
        return value ? dynamic_cast<const Object&>(*value).DebugName() : "";
    }
};

/// A resource, by name. Clones share it.
template <class T>
struct FieldCodec<std::shared_ptr<T>> {
    static void Read(std::shared_ptr<T>& value, const FieldReader& reader) {
        // Const is dropped for the lookup, so pointers to T and to const T load the same resource
        // type.
        value = reader.Text().empty() ? nullptr : reader.Resources().Load<std::remove_const_t<T>>(reader.Text());
    }
    static std::string ToText(const std::shared_ptr<T>& value) { return value ? TypeName(typeid(T)) : ""; }
};

template <class T>
struct FieldCodec<std::optional<T>> {
    static void Read(std::optional<T>& value, const FieldReader& reader) {
        // An empty attribute means no value, but an element counts as present even without text,
        // so an empty one can stand for a record of defaults.
        const bool isAbsent = !reader.isElement && reader.Text().empty();
        value = isAbsent ? std::nullopt : std::optional(ReadFieldValue<T>(reader));
    }
    static void Copy(std::optional<T>& to, const std::optional<T>& from, const CloneMap& clones) {
        // Emptied before `from` is read, so the two must be different objects. The value goes
        // through its own codec, which can redirect references inside it.
        to.reset();
        if (from) {
            CopyFieldValue(to.emplace(), *from, clones);
        }
    }
    static std::string ToText(const std::optional<T>& value) { return value ? FieldValueText<T>(*value) : ""; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(std::vector<T>& values, const FieldReader& reader) {
        values.clear();
        for (const FieldReader& item : reader.Items()) {
            values.push_back(ReadFieldValue<T>(item));
        }
    }
    static void Copy(std::vector<T>& to, const std::vector<T>& from, const CloneMap& clones) {
        to.clear();
        for (const T& original : from) {
            // Copied one by one, since assigning the whole vector would leave its references
            // pointing at the originals.
            T copy{};
            CopyFieldValue(copy, original, clones);
            to.push_back(std::move(copy));
        }
    }
    static std::string ToText(const std::vector<T>& values) {
        std::string text;
        for (const T& value : values) {
            text += (text.empty() ? "" : ", ") + FieldValueText<T>(value);
        }
        return text;
    }
};

template <class... Args>
struct FieldCodec<Event<Args...>> {
    static void Read(Event<Args...>& event, const FieldReader& reader) {
        // The closing null keeps the array from being empty, so types[0] is null for an event
        // without arguments. Of several arguments only the first one's type is passed on.
        const std::type_info* types[] = {&typeid(Args)..., nullptr};
        reader.Bind(event, types[0]);
    }
    static void Copy(EventBase& to, const EventBase& from, const CloneMap& clones) { clones.CopyEvent(to, from); }
    static std::string ToText(const EventBase& event) {
        return event.IsEmpty() ? "" : std::to_string(event.Count()) + " handlers";
    }
};

/// A plain struct that describes its fields.
template <class T>
    requires(!std::derived_from<T, Object>) && requires(Fields<T>& fields) { T::Describe(fields); }
struct FieldCodec<T> {
    static const ClassInfo& Description() {
        // Built at the first use and then kept, so reading, copying and showing this type share
        // one description.
        static const ClassInfo description = [] {
            ClassInfo info;
            info.name = TypeName(typeid(T));
            Fields<T> fields(info);
            T::Describe(fields);
            return info;
        }();
        return description;
    }
    // The record goes on as an untyped pointer, so it must be paired with the description of its
    // own type.
    static void Read(T& record, const FieldReader& reader) { reader.ReadRecord(&record, Description()); }
    static void Copy(T& to, const T& from, const CloneMap& clones) { clones.CopyFields(Description(), &to, &from); }
    static std::string ToText(const T& record) { return detail::RecordText(Description(), &record); }
};

}  // namespace tavrik
