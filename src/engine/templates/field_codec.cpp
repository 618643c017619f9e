/*
 * Turns template text into plain values, and values back into text for inspection. The ReadPlain
 * overloads take one field each from a FieldReader, and the PlainText overloads write much the
 * same notation. Layers go by names that are loaded once from a config file and shared by reading,
 * writing and LayerMask::Named. Code that follows a Fail relies on it not coming back.
 */
#include "engine/templates/field_codec.h"

#include <fmt/core.h>

#include <array>

#include "engine/templates/fields.h"
#include "engine/templates/template_document.h"

namespace tavrik {
namespace {

/// One number stands for all.
template <std::size_t Count>
std::array<float, Count> ReadComponents(const FieldReader& reader) {
    const std::vector<float> numbers = reader.Numbers(1, Count);
    // Numbers has already refused none and more than Count, so this catches the counts between,
    // such as 2 numbers for a Vector3.
    if (numbers.size() != 1 && numbers.size() != Count) {
        reader.Fail(fmt::format("\"{}\" should be 1 or {} numbers", reader.Text(), Count));
    }
    std::array<float, Count> components;
    for (std::size_t index = 0; index < Count; ++index) {
        // With one number the remainder is always 0, so "2" becomes 2 2 2; with Count numbers it
        // is the index itself.
        components[index] = numbers[index % numbers.size()];
    }
    return components;
}

const std::array<std::string, LayerMask::LayerCount>& LayerNames() {
    // Loaded at the first use and kept. Layers that the file leaves out have an empty name here,
    // and of two entries with one number the later wins.
    static const auto names = [] {
        std::array<std::string, LayerMask::LayerCount> table;
        const TemplateScope scope{.resources = &ResourceSet::App()};
        for (const TemplateElement& layer :
             scope.resources->Load<TemplateDocument>("config/layers.xml")->root.children) {
            table[scope.Value(layer, layer.Get("number"))->Integer(0, LayerMask::LayerCount - 1)] = layer.Get("name");
        }
        return table;
    }();
    return names;
}

}  // namespace

int LayerNamed(std::string_view name) {
    // Compares with NameOfLayer, so a layer without a name is found by its digits, such as "7",
    // but one with a name only by that name.
    for (int layer = 0; layer < LayerMask::LayerCount; ++layer) {
        if (NameOfLayer(layer) == name) {
            return layer;
        }
    }
    throw std::invalid_argument(fmt::format("there is no layer \"{}\"", name));
}

std::string NameOfLayer(int layer) {
    // The mask is asked first, so that a number outside it never becomes an index into the table.
    const bool isNamed = LayerMask::All.Has(layer) && !LayerNames()[layer].empty();
    return isNamed ? LayerNames()[layer] : std::to_string(layer);
}

LayerMask LayerMask::Named(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (const std::string_view name : names) {
        mask = mask | Of(LayerNamed(name));
    }
    return mask;
}

namespace detail {

// Keeps the address of `type`, which must therefore outlive the description.
void AddField(ClassInfo& info, const char* name, bool required, const ValueType& type,
              void* (*locate)(void*, std::ptrdiff_t), std::ptrdiff_t member) {
    info.fields.push_back({.name = name, .required = required, .type = &type, .locate = locate, .member = member});
}

void ReadPlain(bool& value, const FieldReader& reader) {
    value = reader.Boolean();
}

void ReadPlain(float& value, const FieldReader& reader) {
    value = static_cast<float>(reader.Number());
}

void ReadPlain(double& value, const FieldReader& reader) {
    value = reader.Number();
}

void ReadPlain(std::string& value, const FieldReader& reader) {
    value = reader.Text();
}

void ReadPlain(Vector2& value, const FieldReader& reader) {
    value = std::bit_cast<Vector2>(ReadComponents<2>(reader));
}

void ReadPlain(Vector3& value, const FieldReader& reader) {
    value = std::bit_cast<Vector3>(ReadComponents<3>(reader));
}

void ReadPlain(Vector4& value, const FieldReader& reader) {
    value = std::bit_cast<Vector4>(ReadComponents<4>(reader));
}

void ReadPlain(Rect& value, const FieldReader& reader) {
    value = std::bit_cast<Rect>(ReadComponents<4>(reader));
}

void ReadPlain(Quaternion& value, const FieldReader& reader) {
    // Read as a Vector3 of Euler angles, so a single number fills all three: "90" means 90 90 90.
    value = Quaternion::Euler(ReadFieldValue<Vector3>(reader));
}

void ReadPlain(Color& value, const FieldReader& reader) {
    const auto color = Color::FromHex(reader.Text());
    if (!color) {
        reader.Fail(fmt::format("\"{}\" is not a colour such as #6C5CFF", reader.Text()));
    }
    value = *color;
}

void ReadPlain(LayerMask& value, const FieldReader& reader) {
    value = LayerMask::None;
    // Items apply from left to right, so "all, -water" is everything but water, while "-water,
    // all" is everything.
    for (const FieldReader& item : reader.Items()) {
        const std::string_view name = item.Text();
        if (name == "all") {
            value = LayerMask::All;
        } else if (name.starts_with('-')) {
            value = value & ~LayerMask::Named({name.substr(1)});
        } else {
            value = value | LayerMask::Named({name});
        }
    }
}

int ReadEnum(const std::vector<EnumEntry>& entries, const FieldReader& reader) {
    if (const auto value = FindEnumValue(entries, reader.Text())) {
        return *value;
    }
    std::string choices;
    for (const EnumEntry& entry : entries) {
        choices += ' ' + entry.name;
    }
    reader.Fail(fmt::format("\"{}\" is not one of{}", reader.Text(), choices));
}

std::string PlainText(bool value) {
    return value ? "true" : "false";
}

std::string PlainText(float value) {
    return fmt::format("{}", value);
}

std::string PlainText(double value) {
    return fmt::format("{}", value);
}

std::string PlainText(const std::string& value) {
    return value;
}

std::string PlainText(Vector2 value) {
    // The g format keeps six significant digits, unlike that of a lone float: 0.1234567 shows as
    // 0.123457 here.
    return fmt::format("{:g} {:g}", value.x, value.y);
}

std::string PlainText(Vector3 value) {
    return fmt::format("{} {:g}", PlainText(value.XY()), value.z);
}

std::string PlainText(Vector4 value) {
    return fmt::format("{} {:g}", PlainText(value.XYZ()), value.w);
}

std::string PlainText(Quaternion value) {
    return PlainText(value.EulerAngles());
}

std::string PlainText(Color value) {
    return '#' + value.ToHex();
}

std::string PlainText(Rect value) {
    return PlainText(std::bit_cast<Vector4>(value));
}

std::string PlainText(LayerMask value) {
    std::vector<std::string> names;
    for (int layer = 0; layer < LayerMask::LayerCount; ++layer) {
        if (value.Has(layer)) {
            names.push_back(NameOfLayer(layer));
        }
    }
    // The full mask is written as the word that ReadPlain takes for it; any other becomes a
    // comma-separated list, empty for no layers.
    return value == LayerMask::All ? "all" : FieldValueText(names);
}

std::string RecordText(const ClassInfo& description, const void* record) {
    std::vector<std::string> members;
    for (const FieldInfo& field : description.fields) {
        // Fields without a type have nothing to write them and are left out. The rest read like
        // {speed = 2, loop = true}.
        if (field.type) {
            members.push_back(field.name + " = " + field.type->toText(field.AddressIn(record)));
        }
    }
    return '{' + FieldValueText(members) + '}';
}

}  // namespace detail
}  // namespace tavrik
