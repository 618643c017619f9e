#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace tavrik {

/// Makes a user's words safe to put between tags: they are shown as they stand.
std::string EscapeRichText(std::string_view text);

/// A text with its tags taken apart: `<b>`, `<i>`, `<u>`, `<s>`, `<color=#RRGGBB[AA]>`, `<size=20>`, `<size=80%>`,
/// `<link="id">`, each with its closing tag, and `<br>`, `<icon=name>` and `<lt>` for "<". Anything else is text.
struct RichText {
    struct Look {
        std::optional<Color> color;
        float size = 0;
        int link = -1;
        bool bold = false;
        bool italic = false;
        bool underlined = false;
        bool struck = false;
        std::string icon;  ///< The symbol that its one character stands for.

        bool operator==(const Look&) const = default;
    };

    struct Character {
        char32_t code = 0;
        int offset = 0;  ///< Of its first byte in the source.
        int look = 0;    ///< An index into `looks`.
    };

    /// Bytes that are no UTF-8 become replacement characters.
    static RichText Parse(std::string_view source, float size, bool plain);

    /// Without tags and icons.
    std::string Words() const;

    std::vector<Character> characters;
    std::vector<Look> looks;
    std::vector<std::string> links;
};

}  // namespace tavrik
