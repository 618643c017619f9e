#pragma once

#include <bit>

#include "engine/scene/scene_object.h"
#include "engine/templates/field_codec.h"

/// Makes a component or configuration class known to templates under its own name. It goes in the class's .cpp.
#define TAVRIK_REGISTER(Class) \
    [[maybe_unused]] static const bool is##Class##Registered = ::tavrik::detail::RegisterClass<Class>(#Class)

namespace tavrik {
namespace detail {

template <class T>
inline constexpr ValueType valueTypeOf{
    [](void* value, const FieldReader& reader) { FieldCodec<T>::Read(*static_cast<T*>(value), reader); },
    [](void* to, const void* from, const CloneMap& clones) {
        CopyFieldValue(*static_cast<T*>(to), *static_cast<const T*>(from), clones);
    },
    [](const void* value) { return FieldValueText(*static_cast<const T*>(value)); }};

void AddField(ClassInfo& info, const char* name, bool required, const ValueType& type,
              void* (*locate)(void*, std::ptrdiff_t), std::ptrdiff_t member);

template <class Described>
void DescribeWith(void (*describe)(Fields<Described>&), ClassInfo& info) {
    Fields<Described> fields(info);
    describe(fields);
}

/// A class without a Describe of its own has its base's.
template <class T>
void DescribeClass(ClassInfo& info) {
    if constexpr (requires { &T::Describe; }) {
        DescribeWith(&T::Describe, info);
    }
}

template <class T>
bool RegisterClass(const char* name) {
    return ClassInfo::Register(
        name, typeid(T), []() -> std::unique_ptr<Object> { return std::make_unique<T>(); }, &CastTo<T>,
        &DescribeClass<T>);
}

}  // namespace detail

/// Takes a class's one declaration of what templates may set and bind. Only declared fields are copied into a clone.
template <class T>
class Fields {
public:
    explicit Fields(ClassInfo& info) : info(info) {}

    /// Takes over what the base class declares.
    template <class Parent>
        requires std::derived_from<T, Parent> && std::derived_from<Parent, Object>
    void Base() {
        detail::DescribeClass<Parent>(info);
    }

    template <class Value, class Owner>
    void Add(const char* name, Value Owner::* member) {
        Declare<Value>(name, member, false);
    }

    /// A reference, resource or text that no template may leave empty.
    template <class Value, class Owner>
    void Required(const char* name, Value Owner::* member) {
        Declare<Value>(name, member, true);
    }

    /// An attribute that sets other, declared fields: `fields.Shorthand<float>("width", [](T& self, float width) {})`.
    template <class Value>
    void Shorthand(const char* name, std::type_identity_t<void (*)(T&, Value)> set) {
        FieldInfo& field = info.fields.emplace_back();
        field.name = name;
        field.setter = [set](void* instance, const FieldReader& reader) {
            set(Self(instance), ReadFieldValue<Value>(reader));
        };
    }

    template <class Result, class Owner>
    void Method(const char* name, Result (Owner::*method)()) {
        MethodInfo& entry = info.methods.emplace_back();
        entry.name = name;
        entry.call = [method](Object* target, void*) { (void)(static_cast<T*>(target)->*method)(); };
    }

    /// The argument is the event's, or a constant that the template gives.
    template <class Result, class Owner, class Parameter>
    void Method(const char* name, Result (Owner::*method)(Parameter)) {
        using Value = std::remove_cvref_t<Parameter>;
        MethodInfo& entry = info.methods.emplace_back();
        entry.name = name;
        entry.argumentType = &typeid(Value);
        if constexpr (requires { &FieldCodec<Value>::Read; } && !std::derived_from<Value, RefBase>) {
            entry.readArgument = [](const FieldReader& reader) -> std::shared_ptr<void> {
                return std::make_shared<Value>(ReadFieldValue<Value>(reader));
            };
        }
        entry.call = [method](Object* target, void* argument) {
            (void)(static_cast<T*>(target)->*method)(*static_cast<Value*>(argument));
        };
    }

    /// The object gets that component first, unless it has one.
    template <std::derived_from<Component> Other>
    void Requires() {
        info.requirements.push_back({&typeid(Other), &detail::CastTo<Other>});
    }

private:
    static T& Self(void* instance) {
        if constexpr (std::derived_from<T, Object>) {
            return *static_cast<T*>(static_cast<Object*>(instance));
        } else {
            return *static_cast<T*>(instance);
        }
    }

    static void* Locate(void* instance, std::ptrdiff_t member) {
        return reinterpret_cast<char*>(&Self(instance)) + member;
    }

    /// A pointer to a data member is that member's offset.
    template <class Value>
    void Declare(const char* name, Value T::* member, bool required) {
        detail::AddField(info, name, required, detail::valueTypeOf<Value>, &Locate,
                         std::bit_cast<std::ptrdiff_t>(member));
    }

    ClassInfo& info;
};

}  // namespace tavrik
