#pragma once

#include "engine/io/record.h"

namespace tavrik {

/// Turns records into the JSON that services exchange, and back. It has no state, so any thread may use it.
class TavrikSerializer {
public:
    static const TavrikSerializer& Instance() {
        static constexpr TavrikSerializer instance;
        return instance;
    }

    template <class T>
    std::string SerializeObject(const T& value, Formatting formatting = Formatting::None) const {
        return ToJsonText(value, JsonMode::Standard, formatting);
    }

    /// Throws a JsonError for a text that is no JSON or does not fit T.
    template <class T>
    T DeserializeObject(std::string_view serializedData) const {
        return FromJsonText<T>(serializedData);
    }
};

/// Records as bytes, for another copy of this program. The bytes name their type, so that no other is read from them.
namespace SerializerDeserializerExtensions {

template <class T>
std::string Serializer(const T& record) {
    return typeid(T).name() + ('\n' + ToJsonText(record));
}

/// Nothing for no bytes. Throws a JsonError for bytes that are not those of a T.
template <class T>
std::optional<T> Deserializer(std::string_view bytes) {
    if (bytes.empty()) {
        return std::nullopt;
    }
    const std::string header = typeid(T).name() + std::string("\n");
    if (!bytes.starts_with(header)) {
        throw JsonError("A peer's record", "it is of another type");
    }
    return FromJsonText<T>(bytes.substr(header.size()), JsonMode::Standard, "A peer's record");
}

}  // namespace SerializerDeserializerExtensions
}  // namespace tavrik
