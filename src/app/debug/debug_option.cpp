/*
 * Wraps typed getters and setters in conversions to and from text, so that a row can handle each
 * option alike.
 */
#include "app/debug/debug_option.h"

#include "engine/io/format.h"
#include "engine/io/text.h"
#include "engine/math/scalar.h"

namespace tavrik {

DebugOption DebugOption::Action(std::string name, std::function<void()> run) {
    return {std::move(name), Kind::Action, nullptr, [run](const std::string&) { run(); }};
}

DebugOption DebugOption::Value(std::string name, std::function<std::string()> get) {
    // Leaves set empty, so a value must not be applied.
    return {std::move(name), Kind::Value, std::move(get)};
}

DebugOption DebugOption::Flag(std::string name, std::function<bool()> get, std::function<void(bool)> set) {
    // Text that is no boolean makes value() throw; the row passes only ToText of a bool.
    return {std::move(name), Kind::Flag, [get] { return ToText(get()); },
            [set](const std::string& text) { set(ParseBool(text).value()); }};
}

DebugOption DebugOption::Number(std::string name, float lowest, float highest, std::function<float()> get,
                                std::function<void(float)> set) {
    const auto setFromText = [=](const std::string& text) {
        // With a range of 1 to 10, typing 25 sets 10.
        if (const auto number = ParseFloat(text)) {
            set(Clamp(*number, lowest, highest));
        }
    };
    return {std::move(name), Kind::Number, [get] { return ToText(get(), "0.####"); }, setFromText};
}

}  // namespace tavrik
