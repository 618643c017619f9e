#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/event.h"

namespace tavrik {

class ClassInfo;
class ResourceSet;
class SceneObject;
struct TemplateElement;
struct TemplateScope;

/// Content that cannot be used. The message begins with the file and, where there is one, the line.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One value as a template wrote it, in an attribute or as an element. Whatever fails here throws a ContentError.
class FieldReader {
public:
    const std::string& Text() const { return text; }
    bool Boolean() const;
    double Number() const;
    long long Integer(long long lowest, long long highest) const;
    /// Parted by spaces or commas.
    std::vector<float> Numbers(std::size_t fewest, std::size_t most) const;
    /// An element's children, or an attribute's comma-separated parts.
    std::vector<FieldReader> Items() const;
    /// Sets a record's fields from the element's attributes and children.
    void ReadRecord(void* record, const ClassInfo& description) const;

    /// The object, or its first component, that the cast accepts. Null for an empty text.
    Object* Reference(void* (*cast)(Object*), const std::type_info& wanted) const;
    /// `argumentType` is the event's first argument, or null.
    void Bind(EventBase& event, const std::type_info* argumentType) const;
    /// Where the names in this template are looked up.
    ResourceSet& Resources() const;

    [[noreturn]] void Fail(std::string_view problem) const;

    std::string text;
    const TemplateElement* element = nullptr;  ///< Where it was written.
    const TemplateScope* scope = nullptr;
    bool isElement = false;
    SceneObject* self = nullptr;  ///< The object whose field it sets.

private:
    FieldReader WithText(std::string_view part) const;
    SceneObject& ObjectAt(std::string_view path) const;
    HandlerBase Binding(const std::type_info* argumentType) const;
};

}  // namespace tavrik
