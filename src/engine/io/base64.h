#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavrik {

/// The standard alphabet, padded.
std::string ToBase64(std::string_view bytes);
/// With '-' and '_', unpadded.
std::string ToBase64Url(std::string_view bytes);
/// Reads either alphabet, padded or not.
std::optional<std::string> FromBase64(std::string_view text);

}  // namespace tavrik
