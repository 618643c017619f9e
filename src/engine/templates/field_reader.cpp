/*
 * Interprets the text or element of one template field as a boolean, number, list, record,
 * reference or set of event handlers. Lists and bindings cut the text up with PartsOf and give
 * each part to a reader of its own made by WithText. References and handlers reach their objects
 * through ObjectAt, through the components on an object, or by a search outwards from `self`. Text
 * that does not fit is reported through the element.
 */
#include "engine/templates/field_reader.h"

#include <fmt/core.h>

#include <charconv>
#include <map>
#include <mutex>

#include "engine/io/text.h"
#include "engine/scene/class_info.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/resources.h"
#include "engine/templates/template_document.h"

namespace tavrik {
namespace {

/// The trimmed parts that are not empty.
std::vector<std::string_view> PartsOf(std::string_view text, std::string_view separators) {
    constexpr std::string_view Blanks = " \t\r\n";
    std::vector<std::string_view> parts;
    while (!text.empty()) {
        const std::string_view part = text.substr(0, text.find_first_of(separators));
        // Skips the part and its separator; the last part has none, so its size + 1 would pass the
        // end. "a, ,b" cut at commas gives a and b.
        text.remove_prefix(std::min(text.size(), part.size() + 1));
        if (const std::size_t start = part.find_first_not_of(Blanks); start != part.npos) {
            parts.push_back(part.substr(start, part.find_last_not_of(Blanks) + 1 - start));
        }
    }
    return parts;
}

template <class Number>
bool ParseWhole(std::string_view text, Number& number) {
    // Parsing must reach the end, so "12px" is refused although it begins with a number.
    const auto [end, error] = FromChars(text.data(), text.data() + text.size(), number);
    return error == std::errc{} && end == text.data() + text.size();
}

/// Whether the component is of the class that the cast is for. A template's references and bindings ask a handful of
/// classes of every component on their way, and a dynamic cast across many roles is slow, so each class's answer is
/// remembered, as the component searches remember theirs.
bool IsOf(Component& component, ClassInfo::Cast cast) {
    static std::mutex guard;
    static std::map<ClassInfo::Cast, detail::ComponentQuery> queries;
    const detail::ComponentQuery* query = nullptr;
    {
        // Locked for the map only. A map's entries stay where they are when others are added, so
        // the pointer holds after the lock is gone.
        const std::scoped_lock lock(guard);
        query = &queries.try_emplace(cast, cast).first->second;
    }
    return detail::CastRemembered(component, *query) != nullptr;
}

Component* OwnComponent(const SceneObject& object, ClassInfo::Cast cast) {
    for (const auto& component : object.Components()) {
        if (IsOf(*component, cast)) {
            return component.get();
        }
    }
    return nullptr;
}

/// On the object, then upwards, then anywhere below the root.
Component* NearestComponent(const SceneObject& start, const SceneObject& root, ClassInfo::Cast cast) {
    for (const Transform* place = start.transform; place; place = place->Parent()) {
        if (Component* component = OwnComponent(*place->sceneObject, cast)) {
            return component;
        }
    }
    // Reached when neither the object nor an ancestor has one. Inactive objects are searched too,
    // and the first match is taken.
    for (Component* component : root.GetComponentsInChildren<Component>(Include::Inactive)) {
        if (IsOf(*component, cast)) {
            return component;
        }
    }
    return nullptr;
}

}  // namespace

void FieldReader::Fail(std::string_view problem) const {
    element->Fail(problem);
}

ResourceSet& FieldReader::Resources() const {
    return *scope->resources;
}

FieldReader FieldReader::WithText(std::string_view part) const {
    // The copy keeps `self`, the scope and the element, so a part resolves names and reports
    // failures as the whole would. It no longer counts as an element, so Items does not go into
    // the children again.
    FieldReader reader = *this;
    reader.text = part;
    reader.isElement = false;
    return reader;
}

bool FieldReader::Boolean() const {
    if (text != "true" && text != "false") {
        Fail(fmt::format("\"{}\" is neither true nor false", text));
    }
    return text == "true";
}

double FieldReader::Number() const {
    double number = 0;
    if (!ParseWhole(text, number) || std::isnan(number)) {
        Fail(fmt::format("\"{}\" is not a number", text));
    }
    return number;
}

long long FieldReader::Integer(long long lowest, long long highest) const {
    long long number = 0;
    if (!ParseWhole(text, number) || number < lowest || number > highest) {
        Fail(fmt::format("\"{}\" is not a whole number from {} to {}", text, lowest, highest));
    }
    return number;
}

std::vector<float> FieldReader::Numbers(std::size_t fewest, std::size_t most) const {
    std::vector<float> numbers;
    // Commas and blanks both separate and empty parts drop out, so "1, 2 3" gives three numbers.
    for (const std::string_view part : PartsOf(text, " ,\t\r\n")) {
        numbers.push_back(static_cast<float>(WithText(part).Number()));
    }
    if (numbers.size() < fewest || numbers.size() > most) {
        Fail(fmt::format("\"{}\" should be {} to {} numbers", text, fewest, most));
    }
    return numbers;
}

std::vector<FieldReader> FieldReader::Items() const {
    std::vector<FieldReader> items;
    // Children come before text; an element without any falls back to its comma-separated text.
    if (isElement && !element->children.empty()) {
        for (const TemplateElement& child : element->children) {
            items.push_back(scope->ElementValue(child));
            // Handed on, so that "." and bindings inside the child start from the same object.
            items.back().self = self;
        }
        return items;
    }
    for (const std::string_view part : PartsOf(text, ",")) {
        items.push_back(WithText(part));
    }
    return items;
}

void FieldReader::ReadRecord(void* record, const ClassInfo& description) const {
    if (!isElement) {
        Fail(fmt::format("a {} is written as an element, not as an attribute", description.name));
    }
    const auto set = [&](std::string_view name, FieldReader value) {
        value.self = self;
        SetField(description, record, name, value);
    };
    for (const auto& attribute : element->attributes) {
        // An attribute for which the scope yields no value is passed over, and its field is not
        // set.
        if (const auto value = scope->Value(*element, attribute.value)) {
            set(attribute.name, *value);
        }
    }
    for (const TemplateElement& child : element->children) {
        set(child.tag, scope->ElementValue(child));
    }
    CheckRequiredFields(description, record, *element);
}

SceneObject& FieldReader::ObjectAt(std::string_view path) const {
    if (!scope->root) {
        Fail("there are no objects here to refer to");
    }
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    Transform* found = nullptr;
    // A null entry stands for a name that several objects share. Such a name is looked for below
    // `self`, an unlisted one below the root, and a name with one object gives it directly.
    if (const auto named = scope->objects.find(name); named == scope->objects.end()) {
        found = scope->root->transform->FindDescendant(name);
    } else if (named->second) {
        found = named->second->transform;
    } else if (!self || !(found = self->transform->FindDescendant(name))) {
        Fail(fmt::format("several objects are named \"{}\", and none is below this one", name));
    }
    if (found && slash != path.npos) {
        // For "Door/Panel/Knob", Door is found as above and Panel/Knob is followed from there.
        found = found->Find(path.substr(slash + 1));
    }
    if (!found) {
        Fail(fmt::format("there is no object \"{}\"", path));
    }
    return *found->sceneObject;
}

Object* FieldReader::Reference(void* (*cast)(Object*), const std::type_info& wanted) const {
    if (text.empty()) {
        return nullptr;
    }
    // "." is the object itself, "#Door" an object in this tree, and other text the name of a
    // template.
    SceneObject& object = text == "." && self     ? *self
                          : text.starts_with('#') ? ObjectAt(std::string_view(text).substr(1))
                                                  : *Resources().LoadTemplate(text);
    if (cast(&object)) {
        return &object;
    }
    // A component goes before the transform where both would do.
    Object* component = OwnComponent(object, cast);
    if (!component && !cast(object.transform)) {
        Fail(fmt::format("\"{}\" has no {}", text, TypeName(wanted)));
    }
    return component ? component : object.transform;
}

void FieldReader::Bind(EventBase& event, const std::type_info* argumentType) const {
    // All handlers are made before the event is touched, so a failure in the second leaves it as
    // it was.
    std::vector<HandlerBase> handlers;
    for (const std::string_view part : PartsOf(text, ";")) {
        handlers.push_back(WithText(part).Binding(argumentType));
    }
    event.ReplaceBoundHandlers(handlers);
}

HandlerBase FieldReader::Binding(const std::type_info* argumentType) const {
    const std::string_view whole = text;
    const std::size_t open = whole.ends_with(')') ? whole.find('(') : whole.npos;
    const std::string_view call = whole.substr(0, open);
    // For "#Door/Panel.Animator.Play(0.5)" the last dot of the call splits off Play, and the last
    // dot of the receiver splits the path Door/Panel from the class Animator. The dot in 0.5 does
    // not interfere, as the brackets are already cut off.
    const std::size_t methodDot = call.rfind('.');
    if (methodDot == call.npos || !self) {
        Fail(fmt::format("\"{}\" should read Class.Method, on a scene object", text));
    }
    const std::string_view receiver = call.substr(0, methodDot);
    const std::size_t classDot = receiver.starts_with('#') ? receiver.rfind('.') : receiver.npos;
    // Without a path classDot is npos, and npos + 1 wraps to 0, so the whole receiver is the class
    // name.
    const std::string_view className = receiver.substr(classDot + 1);
    const ClassInfo* named = ClassInfo::Find(className);
    if (!named) {
        Fail(fmt::format("there is no class \"{}\"", className));
    }
    Component* target = classDot == receiver.npos
                            ? NearestComponent(*self, *scope->root, named->cast)
                            : OwnComponent(ObjectAt(receiver.substr(1, classDot - 1)), named->cast);
    if (!target) {
        Fail(fmt::format("there is no {} for \"{}\"", className, text));
    }
    const MethodInfo* method = named->FindMethod(call.substr(methodDot + 1));
    if (!method) {
        Fail(fmt::format("{} has no method \"{}\"", className, call.substr(methodDot + 1)));
    }

    std::shared_ptr<void> constant;
    if (open != whole.npos && method->readArgument) {
        // Takes what is between the brackets: "A.B(12)" has 7 characters and its bracket at 3, so
        // 7 - 3 - 2 = 2 characters from 4 on.
        constant = method->readArgument(WithText(whole.substr(open + 1, whole.size() - open - 2)));
    } else if (open != whole.npos ||
               (method->argumentType && (!argumentType || *argumentType != *method->argumentType))) {
        // Either brackets, even empty ones, were given to a method that reads no argument from
        // text, or the event's first argument is not exactly the type that the method takes.
        Fail(fmt::format("the argument does not suit \"{}\"", text));
    }
    // Copies of the handler share the constant, which lives as long as they do. Without one,
    // arguments[0] is read even for a method that takes nothing, so the array needs at least one
    // entry.
    return HandlerBase::Bound(*target, [method, constant](Object* owner, void** arguments) {
        method->call(owner, constant ? constant.get() : arguments[0]);
    });
}

}  // namespace tavrik
