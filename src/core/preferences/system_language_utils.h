#pragma once

#include <string_view>

namespace tavrik::SystemLanguageUtils {

/// The country to preselect for a device language, by its English name: "DE" for "German", "US" for an unknown one.
std::string_view ToCountryCode(std::string_view language);

}  // namespace tavrik::SystemLanguageUtils
