/*
 * Reads XML content files into TemplateElements that remember their file and line, and replaces
 * the $ names in their values. TemplateDocument::Load parses and converts a whole file; Value and
 * ElementValue are called later, with the scope of one use of that file. A name is looked up among
 * the scope's parameters first and then among the theme's constants. SetField writes the resulting
 * FieldReader into an object, and CheckRequiredFields looks for what stayed empty. An element's
 * Fail throws ContentError with file and line in front of the message.
 */
#include "engine/templates/template_document.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <pugixml.hpp>

#include "engine/scene/class_info.h"
#include "engine/templates/resources.h"

namespace tavrik {
namespace {

constexpr int DeepestElement = 64;
constexpr std::size_t LongestValue = 1 << 20;
constexpr const char* ThemeFile = "ui/theme.xml";

/// Turns offsets, asked in rising order, into line numbers.
class LineCounter {
public:
    explicit LineCounter(std::string_view text) : text(text) {}

    int LineAt(std::ptrdiff_t offset) {
        const std::size_t end = std::clamp<std::ptrdiff_t>(offset, counted, std::ssize(text));
        line += static_cast<int>(std::ranges::count(text.substr(counted, end - counted), '\n'));
        counted = static_cast<std::ptrdiff_t>(end);
        return line;
    }

private:
    std::string_view text;
    std::ptrdiff_t counted = 0;
    int line = 1;
};

// Goes through the elements in the order they are written, as LineCounter needs. Each element
// keeps a pointer to file, so that string has to outlive the whole tree.
TemplateElement ConvertElement(pugi::xml_node node, const std::string& file, LineCounter& lines, int depth) {
    TemplateElement element{
        .tag = node.name(), .text = node.text().get(), .file = &file, .line = lines.LineAt(node.offset_debug())};
    if (depth > DeepestElement) {
        element.Fail("the elements are nested too deeply");
    }
    for (const pugi::xml_attribute attribute : node.attributes()) {
        // pugixml accepts a repeated attribute, and Find would see only the first.
        if (element.Find(attribute.name())) {
            element.Fail(fmt::format("\"{}\" is given twice", attribute.name()));
        }
        element.attributes.push_back({attribute.name(), attribute.value()});
    }
    for (const pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element) {
            element.children.push_back(ConvertElement(child, file, lines, depth + 1));
        }
    }
    return element;
}

/// Replaces each `$name` and `${name}` by what `lookUp` gives. A name in braces may hold a `$name` itself.
template <class LookUp>
std::string Substitute(const TemplateElement& element, std::string_view text, LookUp lookUp) {
    // The parameter is unsigned because isalnum is undefined for negative values, which UTF-8
    // bytes have where char is signed.
    const auto isNameLetter = [](unsigned char letter) { return std::isalnum(letter) || letter == '_'; };
    std::string result;
    for (std::size_t sign = text.find('$'); sign != text.npos; sign = text.find('$')) {
        result += text.substr(0, sign);
        text.remove_prefix(sign + 1);
        if (text.starts_with('$')) {
            result += '$';
            text.remove_prefix(1);
        } else if (const std::size_t close = text.find('}'); text.starts_with('{') && close != text.npos) {
            // For ${icon_$size} with size being big, the inner call gives icon_big, which is then
            // looked up. The first closing brace ends the name, so a braced name cannot hold
            // another braced one.
            result += lookUp(Substitute(element, text.substr(1, close - 1), lookUp));
            text.remove_prefix(close + 1);
        } else {
            const std::size_t length = std::ranges::find_if_not(text, isNameLetter) - text.begin();
            result += lookUp(text.substr(0, length));
            text.remove_prefix(length);
        }
        // Checked after each replacement, since constants built from one another can double in
        // length at each step.
        if (result.size() > LongestValue) {
            element.Fail("a value is too long");
        }
    }
    return result += text;
}

struct ThemeConstants {
    static std::shared_ptr<ThemeConstants> Load(ResourceSet& set, const std::string& name) {
        auto constants = std::make_shared<ThemeConstants>();
        // Without a theme file the set stays empty, and only a value that uses a constant fails.
        if (set.Has(name)) {
            constants->Collect(set.Load<TemplateDocument>(name)->root);
        }
        return constants;
    }

    void Collect(const TemplateElement& element) {
        if (element.tag == "Constant") {
            // Runs in document order, so a constant may use those above it, and a later one of the
            // same name takes the place of the earlier.
            values[element.Get("name")] =
                Substitute(element, element.Get("value"), [&](std::string_view name) { return Get(element, name); });
        }
        for (const TemplateElement& child : element.children) {
            Collect(child);
        }
    }

    const std::string& Get(const TemplateElement& user, std::string_view name) const {
        const auto found = values.find(name);
        if (found == values.end()) {
            user.Fail(fmt::format("\"${}\" is neither a parameter nor a constant of the theme", name));
        }
        return found->second;
    }

    std::map<std::string, std::string, std::less<>> values;
};

}  // namespace

const std::string* TemplateElement::Find(std::string_view attribute) const {
    const auto found = std::ranges::find(attributes, attribute, &Attribute::name);
    return found == attributes.end() ? nullptr : &found->value;
}

const std::string& TemplateElement::Get(std::string_view attribute) const {
    const std::string* value = Find(attribute);
    if (!value) {
        Fail(fmt::format("<{}> needs the attribute \"{}\"", tag, attribute));
    }
    return *value;
}

void TemplateElement::Fail(std::string_view problem) const {
    throw ContentError(fmt::format("{}:{}: {}", *file, line, problem));
}

std::shared_ptr<TemplateDocument> TemplateDocument::Load(ResourceSet& set, const std::string& name) {
    auto document = std::make_shared<TemplateDocument>();
    // Has to be set before the conversion, as the elements point to this string.
    document->file = set.Describe(name);
    const std::string text = set.Read(name);
    LineCounter lines(text);
    pugi::xml_document xml;
    const auto result = xml.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        throw ContentError(fmt::format("{}:{}: {}", document->file, lines.LineAt(result.offset), result.description()));
    }
    document->root = ConvertElement(xml.document_element(), document->file, lines, 0);
    return document;
}

std::optional<FieldReader> TemplateScope::Value(const TemplateElement& element, const std::string& text) const {
    // A value that is passed on whole keeps the place where it was written, and the names that hold there.
    if (text.starts_with('$')) {
        // With title declared but not given, $title yields nothing, and an attribute drops out.
        // ${title} does not match here and goes through Substitute, where a parameter without a
        // value is an error.
        if (const auto whole = parameters.find(std::string_view(text).substr(1)); whole != parameters.end()) {
            return whole->second;
        }
    }
    FieldReader reader;
    reader.element = &element;
    reader.scope = this;
    reader.text = Substitute(element, text, [&](std::string_view name) -> const std::string& {
        const auto parameter = parameters.find(name);
        if (parameter == parameters.end()) {
            return resources->Load<ThemeConstants>(ThemeFile)->Get(element, name);
        }
        if (!parameter->second) {
            element.Fail(fmt::format("the parameter \"{}\" was not given", name));
        }
        return parameter->second->text;
    });
    return reader;
}

FieldReader TemplateScope::ElementValue(const TemplateElement& element) const {
    const std::string* attribute = element.Find("value");
    FieldReader reader;
    // Unlike Value, this turns a parameter without a value into empty text. Only the text is taken
    // over: element and scope are set to this place, even when the text was written elsewhere.
    reader.text = Value(element, attribute ? *attribute : element.text).value_or(reader).text;
    reader.element = &element;
    reader.scope = this;
    reader.isElement = true;
    return reader;
}

void SetField(const ClassInfo& description, void* instance, std::string_view name, const FieldReader& value) {
    const FieldInfo* field = description.FindField(name);
    if (!field) {
        value.Fail(fmt::format("{} has no field \"{}\"", description.name, name));
    }
    try {
        if (field->setter) {
            field->setter(instance, value);
        } else {
            field->type->read(field->AddressIn(instance), value);
        }
    } catch (const std::exception& error) {
        // A failure from another file, or from none, also says where that was asked for.
        if (std::string_view(error.what()).starts_with(*value.element->file + ':')) {
            // The message already starts with this file, so wrapping it would give the place
            // twice.
            throw;
        }
        value.Fail(fmt::format("{}.{}: {}", description.name, name, error.what()));
    }
}

void CheckRequiredFields(const ClassInfo& description, const void* instance, const TemplateElement& element) {
    for (const FieldInfo& field : description.fields) {
        // Goes by the text form of the value, so a field that was set to something with empty text
        // fails like one that was not set.
        if (field.required && field.type->toText(field.AddressIn(instance)).empty()) {
            element.Fail(fmt::format("{} needs its field \"{}\"", description.name, field.name));
        }
    }
}

}  // namespace tavrik
