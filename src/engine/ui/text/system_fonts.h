#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/ui/text/text_style.h"

namespace tavrik {

/// A face in a font file.
struct FontFile {
    std::string path;
    int index = 0;
};

/// The installed font most like the family asked for, then the fallbacks in their order, of that weight and slant: one
/// with plain outlines, in a format that the shaper reads, and with the character when one is given.
std::optional<FontFile> FindSystemFont(const std::string& family, std::span<const char* const> fallbacks,
                                       FontWeight weight, bool italic, std::optional<char32_t> character);

}  // namespace tavrik
