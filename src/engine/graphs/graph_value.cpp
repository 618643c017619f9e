/*
 * Turns graph values into JSON, into text and into one another, steered by a GraphType wherever
 * the held alternative alone does not say enough. Reading JSON is strict and throws a JsonError on
 * a misfit, while the As... functions and ConvertValue do not report one and fall back to a zero,
 * an empty or a default value. Enumerations travel as plain integers, and their names come from
 * one process-wide registry, which must be filled before names can be parsed or written.
 * ValueToJson and ValueFromJson mirror each other, so a change to the form of one needs the same
 * change in the other.
 */
#include "engine/graphs/graph_value.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>

#include "engine/io/json.h"
#include "engine/object/object.h"

namespace tavrik {
namespace {

// Read in both directions, by GraphTypeName and ParseGraphType. Enum has no row because its name
// is that of the registered enumeration.
constexpr std::pair<GraphValueType, const char*> TypeNames[] = {
    {GraphValueType::Int, "Int"},
    {GraphValueType::Float, "Float"},
    {GraphValueType::Double, "Double"},
    {GraphValueType::Bool, "Bool"},
    {GraphValueType::Color, "Color"},
    {GraphValueType::Vector2, "Vector2"},
    {GraphValueType::Vector3, "Vector3"},
    {GraphValueType::Vector4, "Vector4"},
    {GraphValueType::String, "String"},
    {GraphValueType::DataAsset, "DataAsset"},
    {GraphValueType::SceneObject, "SceneObject"},
    {GraphValueType::Object, "Object"},
    {GraphValueType::Any, "Any"},
};

// Built on first use, so registration works even from the initialisers of other globals. The
// transparent std::less<> lets a string_view be looked up without making a string. Map nodes stay
// in place, so a pointer from Find outlives later registrations of other names.
std::map<std::string, std::vector<EnumEntry>, std::less<>>& Enums() {
    static std::map<std::string, std::vector<EnumEntry>, std::less<>> enums;
    return enums;
}

template <class T>
std::string ShortestText(T number) {
    // The longest shortest form of a double, such as -2.2250738585072014e-308, has 24 characters,
    // so the conversion cannot run out of room and its error code is not looked at. to_chars
    // writes no terminator, hence the string made from the end pointer.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

template <class T>
Json NumberToJson(T number) {
    // JSON has no literal for non-finite numbers, so they go out as three strings that
    // NumberFromJson knows.
    if (std::isnan(number)) {
        return "NaN";
    }
    if (std::isinf(number)) {
        return number > 0 ? "Infinity" : "-Infinity";
    }
    // Widening 0.1f directly would print 0.10000000149011612; going through the text "0.1" gives
    // the double 0.1, which prints as 0.1.
    if constexpr (std::is_same_v<T, float>) {
        // The double nearest to the float's shortest text prints as that text.
        return std::stod(ShortestText(number));
    } else {
        return number;
    }
}

// Takes a JSON number or exactly one of the three names from NumberToJson, with the same case.
// Other strings, even "1", end in the JsonError.
double NumberFromJson(const Json& json) {
    if (json.is_number()) {
        return json.get<double>();
    }
    if (json.is_string()) {
        const std::string& text = json.get_ref<const std::string&>();
        if (text == "NaN") {
            return std::numeric_limits<double>::quiet_NaN();
        }
        if (text == "Infinity") {
            return std::numeric_limits<double>::infinity();
        }
        if (text == "-Infinity") {
            return -std::numeric_limits<double>::infinity();
        }
    }
    throw JsonError("graph", "A number was expected, not " + JsonText(json));
}

template <int N>
std::array<float, N> FloatsFromJson(const Json& json) {
    // The length must match exactly: a colour of three numbers is refused rather than filled up.
    if (!json.is_array() || json.size() != N) {
        throw JsonError("graph", "A list of " + std::to_string(N) + " numbers was expected, not " + JsonText(json));
    }
    std::array<float, N> numbers{};
    for (int i = 0; i < N; ++i) {
        numbers[i] = static_cast<float>(NumberFromJson(json[i]));
    }
    return numbers;
}

template <class... T>
Json FloatsToJson(T... numbers) {
    Json list = Json::array();
    (list.push_back(NumberToJson(numbers)), ...);
    return list;
}

}  // namespace

// Registering a name again replaces its entries. The vector object in the map stays the same, but
// iterators and references to its old entries do not survive.
void GraphEnums::Register(std::string name, std::vector<EnumEntry> entries) {
    Enums()[std::move(name)] = std::move(entries);
}

// The pointer leads into the registry itself, so the caller does not own it and sees a later
// registration under the same name.
const std::vector<EnumEntry>* GraphEnums::Find(std::string_view name) {
    const auto found = Enums().find(name);
    return found == Enums().end() ? nullptr : &found->second;
}

std::string GraphTypeName(const GraphType& type) {
    // The name is returned as stored, without asking whether it is registered.
    if (type.type == GraphValueType::Enum) {
        return type.enumName;
    }
    for (const auto& [value, name] : TypeNames) {
        if (value == type.type) {
            return name;
        }
    }
    return {};
}

// Built-in names are tried first, so an enumeration registered as "Color" would not be reached
// here. Enumerations must be registered before the types that name them are parsed.
std::optional<GraphType> ParseGraphType(std::string_view name) {
    for (const auto& [value, text] : TypeNames) {
        if (name == text) {
            return GraphType{value, {}};
        }
    }
    if (GraphEnums::Find(name)) {
        return GraphType{GraphValueType::Enum, std::string(name)};
    }
    return std::nullopt;
}

GraphValue DefaultValue(const GraphType& type) {
    // The type of each returned literal picks the variant's alternative: 0 gives an int, 0.f a
    // float, 0.0 a double and false a bool, so they are not interchangeable.
    switch (type.type) {
        case GraphValueType::Int:
        // An enumeration starts at 0 even when none of its entries has that number.
        case GraphValueType::Enum:
            return 0;
        case GraphValueType::Float:
            return 0.f;
        case GraphValueType::Double:
            return 0.0;
        case GraphValueType::Bool:
            return false;
        case GraphValueType::Color:
            return Color{};
        case GraphValueType::Vector2:
            return Vector2{};
        case GraphValueType::Vector3:
            return Vector3{};
        case GraphValueType::Vector4:
            return Vector4{};
        case GraphValueType::String:
            return std::string();
        case GraphValueType::DataAsset:
        case GraphValueType::SceneObject:
        case GraphValueType::Object:
            return ObjectValue{};
        case GraphValueType::Any:
            return std::monostate{};
    }
    return std::monostate{};
}

GraphType TypeOfValue(const GraphValue& value) {
    // Indexed by the variant's alternative, so the order must follow GraphValue's list, and a new
    // alternative needs its row at the same place. What the variant does not record is lost: an
    // enumeration's value comes back as Int, and a data asset or scene object as Object.
    constexpr GraphValueType ByIndex[] = {GraphValueType::Any,     GraphValueType::Int,     GraphValueType::Float,
                                          GraphValueType::Double,  GraphValueType::Bool,    GraphValueType::Color,
                                          GraphValueType::Vector2, GraphValueType::Vector3, GraphValueType::Vector4,
                                          GraphValueType::String,  GraphValueType::Object};
    return {ByIndex[value.index()], {}};
}

Json ValueToJson(const GraphValue& value, const GraphType& type) {
    // Enumerations are handled before the visit because the variant holds only their int. This is
    // the one case where `type` matters; otherwise the held alternative decides the form.
    if (type.type == GraphValueType::Enum) {
        const int number = AsInt(value);
        if (const auto* entries = GraphEnums::Find(type.enumName)) {
            // Where several entries share a number, the first one gives the name.
            for (const EnumEntry& entry : *entries) {
                if (entry.value == number) {
                    return entry.name;
                }
            }
        }
        // A number without a name, or of an unregistered enumeration, is kept as a number, which
        // ValueFromJson also accepts.
        return number;
    }
    return std::visit(
        [](const auto& held) -> Json {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
                return NumberToJson(held);
            } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
                return held;
            } else if constexpr (std::is_same_v<T, Color>) {
                return FloatsToJson(held.r, held.g, held.b, held.a);
            } else if constexpr (std::is_same_v<T, Vector2>) {
                return FloatsToJson(held.x, held.y);
            } else if constexpr (std::is_same_v<T, Vector3>) {
                return FloatsToJson(held.x, held.y, held.z);
            } else if constexpr (std::is_same_v<T, Vector4>) {
                return FloatsToJson(held.x, held.y, held.z, held.w);
            } else {
                // An object leaves only an empty JSON object behind; ValueFromJson turns it into
                // an ObjectValue without an object.
                return Json::object();
            }
        },
        value);
}

GraphValue ValueFromJson(const Json& json, const GraphType& type) {
    switch (type.type) {
        case GraphValueType::Int: {
            const double number = NumberFromJson(json);
            // The range is tested while the number is still a double, which holds both int limits
            // exactly, because casting a NaN or an out-of-range double to int is undefined. A
            // fraction passes and is truncated: 2.7 reads as 2.
            if (!std::isfinite(number) || number < std::numeric_limits<int>::min() ||
                number > std::numeric_limits<int>::max()) {
                throw JsonError("graph", "An integer was expected, not " + JsonText(json));
            }
            return static_cast<int>(number);
        }
        case GraphValueType::Float:
            return static_cast<float>(NumberFromJson(json));
        case GraphValueType::Double:
            return NumberFromJson(json);
        case GraphValueType::Bool:
            // No conversion from 0 and 1 here, unlike in AsBool.
            if (!json.is_boolean()) {
                throw JsonError("graph", "true or false was expected, not " + JsonText(json));
            }
            return json.get<bool>();
        case GraphValueType::Color: {
            const auto c = FloatsFromJson<4>(json);
            return Color{c[0], c[1], c[2], c[3]};
        }
        case GraphValueType::Vector2: {
            const auto v = FloatsFromJson<2>(json);
            return Vector2{v[0], v[1]};
        }
        case GraphValueType::Vector3: {
            const auto v = FloatsFromJson<3>(json);
            return Vector3{v[0], v[1], v[2]};
        }
        case GraphValueType::Vector4: {
            const auto v = FloatsFromJson<4>(json);
            return Vector4{v[0], v[1], v[2], v[3]};
        }
        case GraphValueType::String:
            if (!json.is_string()) {
                throw JsonError("graph", "A text was expected, not " + JsonText(json));
            }
            return json.get<std::string>();
        case GraphValueType::Enum: {
            const auto* entries = GraphEnums::Find(type.enumName);
            // A name can only be resolved while its enumeration is registered. A whole number is
            // taken without looking for it among the entries, so numbers that ValueToJson wrote
            // for lack of a name read back.
            if (json.is_string() && entries) {
                if (const auto value = detail::FindEnumValue(*entries, json.get_ref<const std::string&>())) {
                    return *value;
                }
            }
            if (json.is_number_integer()) {
                return json.get<int>();
            }
            throw JsonError("graph", "A value of " + type.enumName + " was expected, not " + JsonText(json));
        }
        case GraphValueType::DataAsset:
        case GraphValueType::SceneObject:
        case GraphValueType::Object:
            // The JSON is not looked at, so whatever stands there reads as no object.
            return ObjectValue{};
        // Any gives no hint which alternative to build, so reading it fails.
        case GraphValueType::Any:
            break;
    }
    throw JsonError("graph", "A value of no type cannot be read");
}

// Nullopt means "not a number", which lets AsBool go on to look for an object and ConvertValue put
// in 0.
std::optional<float> AsFloat(const GraphValue& value) {
    if (const auto* f = std::get_if<float>(&value)) {
        return *f;
    }
    if (const auto* i = std::get_if<int>(&value)) {
        return static_cast<float>(*i);
    }
    if (const auto* d = std::get_if<double>(&value)) {
        return static_cast<float>(*d);
    }
    if (const auto* b = std::get_if<bool>(&value)) {
        return *b ? 1.f : 0.f;
    }
    return std::nullopt;
}

int AsInt(const GraphValue& value) {
    if (const auto* i = std::get_if<int>(&value)) {
        return *i;
    }
    // Texts, vectors, colours, objects and the empty value match none of the branches and stay 0.
    double number = 0;
    if (const auto* f = std::get_if<float>(&value)) {
        number = *f;
    } else if (const auto* d = std::get_if<double>(&value)) {
        number = *d;
    } else if (const auto* b = std::get_if<bool>(&value)) {
        return *b ? 1 : 0;
    }
    // Must come before the clamp, which would let a NaN through to the cast, where the result is
    // undefined.
    if (std::isnan(number)) {
        return 0;
    }
    // Clamping first keeps the cast defined, for infinities too: 3e9 becomes 2147483647. The cast
    // then cuts towards zero, so 2.9 gives 2 and -2.9 gives -2.
    number = std::clamp(number, static_cast<double>(std::numeric_limits<int>::min()),
                        static_cast<double>(std::numeric_limits<int>::max()));
    return static_cast<int>(number);
}

// Numbers are true unless they equal 0, so NaN is true. Whatever is neither a number nor an object
// is false, including the text "true" and any vector.
bool AsBool(const GraphValue& value) {
    if (const auto* b = std::get_if<bool>(&value)) {
        return *b;
    }
    if (const auto number = AsFloat(value)) {
        return *number != 0;
    }
    return AsObject(value) != nullptr;
}

// A Vector2 gets z = 0 and a Vector4 loses its w. Other kinds, numbers and colours among them,
// give a default Vector3.
Vector3 AsVector3(const GraphValue& value) {
    if (const auto* v = std::get_if<Vector3>(&value)) {
        return *v;
    }
    if (const auto* v = std::get_if<Vector2>(&value)) {
        return {v->x, v->y, 0};
    }
    if (const auto* v = std::get_if<Vector4>(&value)) {
        return {v->x, v->y, v->z};
    }
    return {};
}

// A held text is returned as it is; the empty value becomes an empty string through ValueText.
std::string AsString(const GraphValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    return ValueText(value);
}

// Null has two causes that the caller cannot tell apart: the value holds another kind, or it is an
// ObjectValue whose reference gives null.
Object* AsObject(const GraphValue& value) {
    const auto* object = std::get_if<ObjectValue>(&value);
    return object ? object->object.Get() : nullptr;
}

std::string ValueText(const GraphValue& value) {
    return std::visit(
        [](const auto& held) -> std::string {
            using T = std::decay_t<decltype(held)>;
            // Shared by floats and by the components of vectors and colours, with the same names
            // for non-finite numbers as in JSON.
            const auto number = [](float f) {
                if (std::isnan(f)) {
                    return std::string("NaN");
                }
                if (std::isinf(f)) {
                    return std::string(f > 0 ? "Infinity" : "-Infinity");
                }
                return ShortestText(f);
            };
            if constexpr (std::is_same_v<T, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<T, float>) {
                return number(held);
            } else if constexpr (std::is_same_v<T, double>) {
                // A finite double is printed with its own digits. Only non-finite ones are
                // narrowed to float, which keeps NaN and the infinities what they are.
                return std::isfinite(held) ? ShortestText(held) : number(static_cast<float>(held));
            } else if constexpr (std::is_same_v<T, int>) {
                return std::to_string(held);
            } else if constexpr (std::is_same_v<T, bool>) {
                return held ? "True" : "False";
            } else if constexpr (std::is_same_v<T, std::string>) {
                return held;
            } else if constexpr (std::is_same_v<T, Color>) {
                return "RGBA(" + number(held.r) + ", " + number(held.g) + ", " + number(held.b) + ", " +
                       number(held.a) + ")";
            } else if constexpr (std::is_same_v<T, Vector2>) {
                return "(" + number(held.x) + ", " + number(held.y) + ")";
            } else if constexpr (std::is_same_v<T, Vector3>) {
                return "(" + number(held.x) + ", " + number(held.y) + ", " + number(held.z) + ")";
            } else if constexpr (std::is_same_v<T, Vector4>) {
                return "(" + number(held.x) + ", " + number(held.y) + ", " + number(held.z) + ", " + number(held.w) +
                       ")";
            } else {
                Object* object = held.object.Get();
                return object ? object->DebugName() : "null";
            }
        },
        value);
}

bool IsFiniteValue(const GraphValue& value) {
    return std::visit(
        [](const auto& held) {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
                return std::isfinite(held);
            } else if constexpr (std::is_same_v<T, Vector2>) {
                return std::isfinite(held.x) && std::isfinite(held.y);
            } else if constexpr (std::is_same_v<T, Vector3>) {
                return std::isfinite(held.x) && std::isfinite(held.y) && std::isfinite(held.z);
            } else if constexpr (std::is_same_v<T, Vector4>) {
                return std::isfinite(held.x) && std::isfinite(held.y) && std::isfinite(held.z) && std::isfinite(held.w);
            } else if constexpr (std::is_same_v<T, Color>) {
                return std::isfinite(held.r) && std::isfinite(held.g) && std::isfinite(held.b) && std::isfinite(held.a);
            } else {
                // Integers, booleans, texts, objects and the empty value have nothing that could
                // be non-finite.
                return true;
            }
        },
        value);
}

GraphValue ConvertValue(const GraphValue& value, const GraphType& type) {
    switch (type.type) {
        case GraphValueType::Int:
        case GraphValueType::Enum:
            return AsInt(value);
        case GraphValueType::Float:
            return AsFloat(value).value_or(0.f);
        case GraphValueType::Double:
            // A double is passed on untouched, because the way through AsFloat would round it: 0.1
            // would come back as 0.10000000149011612.
            if (const auto* d = std::get_if<double>(&value)) {
                return *d;
            }
            return static_cast<double>(AsFloat(value).value_or(0.f));
        case GraphValueType::Bool:
            return AsBool(value);
        case GraphValueType::String:
            return AsString(value);
        case GraphValueType::Vector3:
            return AsVector3(value);
        case GraphValueType::Any:
            return value;
        // Left here are Color, Vector2, Vector4 and the object types, which have no conversion of
        // their own.
        default:
            if (type.IsObject()) {
                // Any ObjectValue is kept for all three object types; the class of the object is
                // not compared with the type.
                return std::holds_alternative<ObjectValue>(value) ? value : GraphValue(ObjectValue{});
            }
            // Only the very same kind is kept, so a Vector3 asked to be a Vector2 becomes the
            // default Vector2.
            return TypeOfValue(value).type == type.type ? value : DefaultValue(type);
    }
}

std::string GuidText(const Guid& guid) {
    // Two halves of 16 digits and the terminator. Zero padding keeps the length fixed: high 1 and
    // low 255 give 0000000000000001 followed by 00000000000000ff.
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(guid.high),
                  static_cast<unsigned long long>(guid.low));
    return text;
}

Guid ParseGuidText(std::string_view text) {
    // The length is tested before Guid::Parse is asked, so no other length gets through, whatever
    // Parse itself accepts.
    const auto parsed = text.size() == 32 ? Guid::Parse(text) : std::nullopt;
    if (!parsed) {
        throw JsonError(
            "graph", "A GUID of 32 hexadecimal digits was expected, not \"" + std::string(text.substr(0, 40)) + "\"");
    }
    return *parsed;
}

}  // namespace tavrik
