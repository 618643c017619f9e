#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/io/enum_names.h"

namespace tavrik {

/// One line of the debug panel. Whatever its kind, its value passes as text.
struct DebugOption {
    enum class Kind { Action, Value, Flag, Number, Choice };

    static DebugOption Action(std::string name, std::function<void()> run);
    static DebugOption Value(std::string name, std::function<std::string()> get);
    static DebugOption Flag(std::string name, std::function<bool()> get, std::function<void(bool)> set);
    /// What is typed is kept within the range, and ignored when it is no number.
    static DebugOption Number(std::string name, float lowest, float highest, std::function<float()> get,
                              std::function<void(float)> set);

    template <class Enum>
    static DebugOption Choice(std::string name, std::function<Enum()> get, std::function<void(Enum)> set) {
        DebugOption option{std::move(name), Kind::Choice, [get] { return EnumName(get()); },
                           [set](const std::string& text) { set(ParseEnum<Enum>(text).value()); }};
        for (const EnumEntry& entry : EnumEntries<Enum>()) {
            option.choices.push_back(entry.name);
        }
        return option;
    }

    std::string name;
    Kind kind = Kind::Action;
    std::function<std::string()> get;
    std::function<void(const std::string&)> set;  ///< An action ignores the text.
    std::vector<std::string> choices;
};

struct DebugCategory {
    std::string name;
    std::vector<DebugOption> options;
};

}  // namespace tavrik
