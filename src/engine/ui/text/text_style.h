#pragma once

#include <string>

namespace tavrik {

enum class FontWeight { Regular, Medium, SemiBold, Bold, Black };

/// Start and End go by each paragraph's own direction: a right-to-left one starts on the right.
enum class TextAlign { Start, Center, End, Left, Right };

/// All that decides where a text's glyphs go.
struct TextStyle {
    std::string family = "Inter";  ///< Characters that it lacks come from the system's other fonts.
    float size = 16;               ///< In points.
    FontWeight weight = FontWeight::Regular;
    float lineHeight = 1.3f;  ///< Times the size.
    TextAlign align = TextAlign::Start;
    bool wraps = true;
    int maxLines = 0;      ///< 0 for any number.
    bool ellipsis = true;  ///< What does not fit the box gives way to "…"; otherwise it runs over.
    bool plain = false;    ///< Tags are shown as they stand. For anything that a user wrote.

    bool operator==(const TextStyle&) const = default;
};

}  // namespace tavrik
