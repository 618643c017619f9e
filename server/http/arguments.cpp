/*
 * Gives typed access to the members of a JSON object without copying it. The readers by kind go
 * through `Find`, which turns an absent or null member into a null pointer, and then `OfKind`,
 * which refuses a wrong kind and lets the null pointer pass, so each reader has just its own
 * default to add. `CheckLength` stands apart and judges a text already read.
 */
#include "server/http/arguments.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/io/text.h"
#include "server/http/message.h"

namespace tavrik::server {
namespace {

// `isKind` is a member function of `Json`, such as `&Json::is_string`, so one check serves all
// kinds.
const Json* OfKind(const Json* value, bool (Json::*isKind)() const noexcept, const std::string& name,
                   const char* kind) {
    if (value && !(value->*isKind)()) {
        throw Refusal(Status::BadRequest, fmt::format("\"{}\" must be {}.", name, kind));
    }
    return value;
}

}  // namespace

const Json* Arguments::Find(const std::string& name) const {
    const auto found = object->find(name);
    return found == object->end() || found->is_null() ? nullptr : &*found;
}

bool Arguments::Has(const std::string& name) const {
    return Find(name) != nullptr;
}

// An absent text and an empty one look the same here; `Has` tells them apart.
std::string Arguments::Text(const std::string& name) const {
    const Json* value = OfKind(Find(name), &Json::is_string, name, "a text");
    return value ? value->get<std::string>() : "";
}

bool Arguments::Flag(const std::string& name) const {
    const Json* value = OfKind(Find(name), &Json::is_boolean, name, "true or false");
    return value && value->get<bool>();
}

// A number written with a fraction is refused, even 3.0, which JSON holds as floating point.
int64_t Arguments::Number(const std::string& name, int64_t fallback) const {
    const Json* value = OfKind(Find(name), &Json::is_number_integer, name, "a whole number");
    return value ? value->get<int64_t>() : fallback;
}

Arguments Arguments::Object(const std::string& name) const {
    // Static because the view keeps a pointer, which would dangle if it led to a local object.
    static const Json empty = Json::object();
    const Json* value = OfKind(Find(name), &Json::is_object, name, "an object");
    return Arguments(value ? *value : empty);
}

std::vector<Arguments> Arguments::Objects(const std::string& name) const {
    std::vector<Arguments> objects;
    if (const Json* list = OfKind(Find(name), &Json::is_array, name, "a list")) {
        for (const Json& item : *list) {
            // A null item is refused, unlike a null member, which counts as absent.
            objects.emplace_back(*OfKind(&item, &Json::is_object, name, "a list of objects"));
        }
    }
    return objects;
}

std::string Arguments::RequiredText(const std::string& name) const {
    std::string text = Text(name);
    if (text.empty()) {
        throw Refusal(Status::BadRequest, fmt::format("\"{}\" is required.", name));
    }
    return text;
}

const std::string& CheckLength(const std::string& text, const std::string& name, size_t shortest, size_t longest) {
    // A NUL is valid UTF-8, so it needs a check of its own.
    if (!IsValidUtf8(text) || text.find('\0') != std::string::npos) {
        throw Refusal(Status::Unprocessable, fmt::format("\"{}\" is not valid text.", name));
    }
    const auto characters = static_cast<size_t>(CharacterCount(text));
    // Both bounds are allowed lengths.
    if (characters < shortest || characters > longest) {
        throw Refusal(Status::Unprocessable,
                      fmt::format("\"{}\" must have {} to {} characters.", name, shortest, longest));
    }
    return text;
}

}  // namespace tavrik::server
