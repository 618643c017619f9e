#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/object/object.h"

namespace tavrik {

class CloneMap;
class FieldReader;

/// How the values of one C++ type are read from a template, copied into a clone and shown.
struct ValueType {
    void (*read)(void* value, const FieldReader& reader);
    void (*copy)(void* to, const void* from, const CloneMap& clones);
    std::string (*toText)(const void* value);
};

/// One field that a template may set. An instance is an `Object*`, or the address of a plain record.
struct FieldInfo {
    std::string name;
    bool required = false;

    const ValueType* type = nullptr;
    void* (*locate)(void* instance, std::ptrdiff_t member) = nullptr;
    std::ptrdiff_t member = 0;

    /// In place of the three above, for a shorthand that is only ever written.
    std::function<void(void* instance, const FieldReader&)> setter;

    void* AddressIn(const void* instance) const { return locate(const_cast<void*>(instance), member); }
};

/// One method that a template may bind to an event.
struct MethodInfo {
    std::string name;
    /// Null when it takes no argument.
    const std::type_info* argumentType = nullptr;
    std::shared_ptr<void> (*readArgument)(const FieldReader&) = nullptr;
    std::function<void(Object* target, void* argument)> call;
};

/// What a class has declared about itself. Loading, cloning and inspection all go by it.
class ClassInfo {
public:
    using Factory = std::unique_ptr<Object> (*)();
    using Cast = void* (*)(Object*);
    using Describer = void (*)(ClassInfo&);

    /// For TAVRIK_REGISTER. The description is read on first use.
    static bool Register(const char* name, const std::type_info& type, Factory create, Cast cast, Describer describe);
    /// Null when no class has registered under that name.
    static const ClassInfo* Find(std::string_view name);
    /// A class that has not registered gets a description without fields or factory.
    static const ClassInfo& Of(const std::type_info& type);

    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;

    std::string name;
    Factory create = nullptr;
    Cast cast = nullptr;  ///< Null for an object that is not of this class or one derived from it.
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    /// A component that must be on the same object, and is added first when it is not.
    struct Requirement {
        const std::type_info* type;
        Cast cast;
    };
    std::vector<Requirement> requirements;

    /// A field that a clone copies, found at the same distance from the start of every instance.
    struct CopiedField {
        void (*copy)(void* to, const void* from, const CloneMap& clones);
        std::ptrdiff_t offset;
    };
    /// The fields with a value type, in their order, as far into the instance as `locate` finds them there: classes
    /// inherit without virtual bases, so each lies at the same offset in every instance. Worked out on first use.
    const std::vector<CopiedField>& CopiedFields(const void* instance) const;

    // What the scene has learnt about the class while running.
    mutable std::vector<int> castOffsets;
    mutable std::vector<std::uint64_t> typeSets;  ///< By TypeSet, with the top bit set once known.
    mutable unsigned idleCallbacks = 0;

private:
    ClassInfo& Described();

    Describer describe = nullptr;
    mutable std::optional<std::vector<CopiedField>> copiedFields;
};

}  // namespace tavrik
