#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/templates/field_reader.h"

namespace tavrik {

/// One element of a content file, as written.
struct TemplateElement {
    struct Attribute {
        std::string name;
        std::string value;
    };

    std::string tag;
    std::vector<Attribute> attributes;
    std::vector<TemplateElement> children;
    std::string text;
    const std::string* file = nullptr;
    int line = 0;

    const std::string* Find(std::string_view attribute) const;
    const std::string& Get(std::string_view attribute) const;
    [[noreturn]] void Fail(std::string_view problem) const;
};

/// A parsed XML file: `set.Load<TemplateDocument>("config/layers.xml")`.
struct TemplateDocument {
    static std::shared_ptr<TemplateDocument> Load(ResourceSet& set, const std::string& name);

    std::string file;
    TemplateElement root;
};

/// One use of a file while it is loaded: what its `$` and `#` names mean.
struct TemplateScope {
    ResourceSet* resources = nullptr;
    SceneObject* root = nullptr;
    /// Empty for one that is declared but has no value.
    std::map<std::string, std::optional<FieldReader>, std::less<>> parameters;
    /// Null for a name that the file uses twice.
    std::map<std::string, SceneObject*, std::less<>> objects;

    /// The text with its `$` names replaced. Nothing when it is just a parameter without a value.
    std::optional<FieldReader> Value(const TemplateElement& element, const std::string& text) const;
    FieldReader ElementValue(const TemplateElement& element) const;
};

/// True for "IconButton" and "ui/kit/icon_button.xml".
bool IsSameTemplateName(std::string_view tag, std::string_view file);

/// Sets the field of that name, or fails.
void SetField(const ClassInfo& description, void* instance, std::string_view name, const FieldReader& value);
void CheckRequiredFields(const ClassInfo& description, const void* instance, const TemplateElement& element);

}  // namespace tavrik
