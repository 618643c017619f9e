/*
 * Answers questions about a language given by its English name: its writing direction and its
 * TavrikLocale.
 */
#include "core/preferences/tavrik_locale.h"

#include <algorithm>
#include <stdexcept>

#include "engine/io/format.h"

namespace tavrik {

// Matches whole names exactly. The list reaches beyond the languages on offer, of which only
// Arabic is in it.
bool LocalizationUtil::IsRightToLeftLanguage(std::string_view languageName) {
    static constexpr std::string_view RightToLeft[] = {"Arabic", "Hebrew",  "Persian",   "Farsi",   "Urdu", "Kurdish",
                                                       "Sorani", "Dhivehi", "Maldivian", "Aramaic", "Azeri"};
    return std::ranges::count(RightToLeft, languageName) > 0;
}

TavrikLocale LocalizationUtil::ToTavrikLocaleEnum(std::string_view languageName) {
    const auto locale = ParseEnum<TavrikLocale>(languageName);
    return locale ? *locale : throw std::invalid_argument(Format("There is no language \"{0}\"", languageName));
}

}  // namespace tavrik
