#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/io/enum_names.h"
#include "engine/io/guid.h"
#include "engine/io/json_fwd.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/object/ref.h"

namespace tavrik {

class SceneObject;

/// What a graph variable or a node's slot holds. Enumerations hold their number; `Any` takes what it is given.
enum class GraphValueType {
    Int,
    Float,
    Double,
    Bool,
    Color,
    Vector2,
    Vector3,
    Vector4,
    String,
    DataAsset,
    SceneObject,
    Object,
    Enum,
    Any
};

/// A scene object, an engine object or a data asset; these are never written into a graph's text.
struct ObjectValue {
    Ref<Object> object;
    bool operator==(const ObjectValue& other) const { return object.Get() == other.object.Get(); }
};

using GraphValue =
    std::variant<std::monostate, int, float, double, bool, Color, Vector2, Vector3, Vector4, std::string, ObjectValue>;

/// The id of the object that a value holds, also after the object's end; 0 where it holds none.
inline int HeldObjectId(const GraphValue& value) {
    const auto* held = std::get_if<ObjectValue>(&value);
    return held ? held->object.InstanceId() : 0;
}

/// Counts, over every graph, the values that held an object and were given another value: whoever found an object in
/// a value may take it that the value holds it still while the count stays the same, without reading the value. Every
/// write of a variable's or a slot's value goes through `Rewrite`, or tells the count itself.
class ObjectRewrites {
public:
    static std::uint64_t Count() { return count; }
    /// A value that held the object of id `before` holds `now`.
    static void After(int before, const GraphValue& now) {
        if (before != 0 && HeldObjectId(now) != before) {
            ++count;
        }
    }
    /// Values that may hold objects went or moved all at once, as a rebuilt blackboard's.
    static void Many() { ++count; }

private:
    static inline std::uint64_t count = 0;
};

/// Gives a variable's or a slot's value another, as ObjectRewrites counts.
inline void Rewrite(GraphValue& into, GraphValue value) {
    const int before = HeldObjectId(into);
    into = std::move(value);
    ObjectRewrites::After(before, into);
}

/// A value type and, for an enumeration, its registered name.
struct GraphType {
    GraphValueType type = GraphValueType::Any;
    std::string enumName;

    bool IsObject() const {
        return type == GraphValueType::SceneObject || type == GraphValueType::Object ||
               type == GraphValueType::DataAsset;
    }
    bool operator==(const GraphType&) const = default;
};

/// The enumerations that graphs may hold, by name.
namespace GraphEnums {
void Register(std::string name, std::vector<EnumEntry> entries);
template <class Enum>
void Register(std::string name) {
    Register(std::move(name), EnumEntries<Enum>());
}
/// Null when no enumeration has that name.
const std::vector<EnumEntry>* Find(std::string_view name);
}  // namespace GraphEnums

/// "Float", "Vector3", an enumeration's name; empty when unknown.
std::string GraphTypeName(const GraphType& type);
std::optional<GraphType> ParseGraphType(std::string_view name);

/// The empty value of a type.
GraphValue DefaultValue(const GraphType& type);
/// Numbers become text in the shortest form that reads back; non-finite ones as "NaN", "Infinity", "-Infinity".
Json ValueToJson(const GraphValue& value, const GraphType& type);
/// Fails with a JsonError where the text does not fit the type. An object reads as none.
GraphValue ValueFromJson(const Json& json, const GraphType& type);
/// The type a value of `Any` carries.
GraphType TypeOfValue(const GraphValue& value);

/// Numbers convert among themselves (an integer from a float is truncated and clamped, NaN gives 0).
std::optional<float> AsFloat(const GraphValue& value);
int AsInt(const GraphValue& value);
bool AsBool(const GraphValue& value);
Vector3 AsVector3(const GraphValue& value);
std::string AsString(const GraphValue& value);
Object* AsObject(const GraphValue& value);
/// The value's own text: numbers in the shortest form that reads back, vectors as "(x, y, z)".
std::string ValueText(const GraphValue& value);
/// Whether every number in it is finite.
bool IsFiniteValue(const GraphValue& value);
/// `value` made to fit `type`, where a number or a text can be.
GraphValue ConvertValue(const GraphValue& value, const GraphType& type);

/// 32 lower-case hexadecimal digits.
std::string GuidText(const Guid& guid);
/// Fails with a JsonError unless the text is 32 hexadecimal digits.
Guid ParseGuidText(std::string_view text);

}  // namespace tavrik
