#pragma once

#include <string_view>

namespace tavrik {

/// The languages on offer. Their names are what the preference stores, and name the folders of content/texts/.
enum class TavrikLocale {
    English,
    Arabic,
    French,
    German,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Polish,
    Portuguese,
    Russian,
    Spanish,
    Turkish,
    Hindi
};

/// A language's name is its English one, with a capital.
namespace LocalizationUtil {
bool IsRightToLeftLanguage(std::string_view languageName);
/// Throws for a language that is not on offer.
TavrikLocale ToTavrikLocaleEnum(std::string_view languageName);
}  // namespace LocalizationUtil

}  // namespace tavrik
