#pragma once

#include "engine/io/record.h"

namespace tavrik {

/// Turns records into the JSON that services exchange, and back. Services are handed one when they are made.
/// The typed calls sit over two virtual ones that take the record with its type erased.
class ITavrikSerializer {
public:
    virtual ~ITavrikSerializer() = default;

    /// Throws a JsonError for a text that is no JSON or does not fit T.
    template <class T>
    T DeserializeObject(std::string_view serializedData) const {
        T value{};
        ReadInto(serializedData, RecordMember(value));
        return value;
    }

    template <class T>
    std::string SerializeObject(const T& value, Formatting formatting = Formatting::None) const {
        return WriteOut(RecordMember(const_cast<T&>(value)), formatting);
    }

    /// Overwrites what the text mentions and leaves the rest of the target alone.
    virtual void ReadInto(std::string_view serializedData, RecordMember target) const = 0;
    virtual std::string WriteOut(RecordMember value, Formatting formatting) const = 0;
};

/// Names as written, null for what is empty, enumerations as numbers; keys are read in any case and unknown ones
/// ignored. It has no state, so any thread may use it.
class TavrikSerializer final : public ITavrikSerializer {
public:
    /// For code that was handed none.
    static const TavrikSerializer& Instance() {
        static const TavrikSerializer instance;
        return instance;
    }

    void ReadInto(std::string_view serializedData, RecordMember target) const override;
    std::string WriteOut(RecordMember value, Formatting formatting) const override;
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
