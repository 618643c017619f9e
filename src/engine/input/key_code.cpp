/*
 * Finds a key by a lenient name, trying a few fixed short names first and then the enum's own
 * names with common additions.
 */
#include "engine/input/key_code.h"

#include "engine/io/enum_names.h"
#include "engine/io/text.h"

namespace tavrik {

std::optional<KeyCode> KeyCodeNamed(std::string_view name) {
    static constexpr std::pair<std::string_view, KeyCode> ShortNames[] = {
        {"Enter", KeyCode::Return}, {"Esc", KeyCode::Escape}, {"Ctrl", KeyCode::LeftControl}};
    for (const auto& [shortName, key] : ShortNames) {
        if (EqualsIgnoringCase(name, shortName)) {
            return key;
        }
    }
    const std::string text(name);
    // The first match wins: "1" becomes Digit1, "Up" becomes UpArrow, and "Shift" falls through to
    // LeftShift. A bare "Left" is the arrow.
    for (const std::string& fullName : {"Digit" + text, text + "Arrow", text, "Left" + text}) {
        if (const auto key = ParseEnum<KeyCode>(fullName)) {
            return key;
        }
    }
    return std::nullopt;
}

}  // namespace tavrik
