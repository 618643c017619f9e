/*
 * Looks up a language's English name in a fixed table to find a two-letter country code.
 */
#include "core/preferences/system_language_utils.h"

#include <utility>

namespace tavrik {

// The comparison is exact, including case and spacing: "ChineseSimplified" matches, but "german"
// does not. Several languages may share a country, as Basque, Catalan and Spanish all give "ES",
// so the result cannot be turned back into a language. The returned view points to a string
// literal and stays valid for the whole run.
std::string_view SystemLanguageUtils::ToCountryCode(std::string_view language) {
    // clang-format off
    static constexpr std::pair<std::string_view, std::string_view> Countries[] = {
        {"Afrikaans", "ZA"}, {"Arabic", "SA"}, {"Basque", "ES"}, {"Belarusian", "BY"}, {"Bulgarian", "BG"},
        {"Catalan", "ES"}, {"Chinese", "CN"}, {"ChineseSimplified", "CN"}, {"ChineseTraditional", "CN"},
        {"Czech", "CZ"}, {"Danish", "DK"}, {"Dutch", "NL"}, {"English", "US"}, {"Estonian", "EE"}, {"Faroese", "FO"},
        {"Finnish", "FI"}, {"French", "FR"}, {"German", "DE"}, {"Greek", "GR"}, {"Hebrew", "IL"}, {"Hungarian", "HU"},
        {"Icelandic", "IS"}, {"Indonesian", "ID"}, {"Italian", "IT"}, {"Japanese", "JP"}, {"Korean", "KR"},
        {"Latvian", "LV"}, {"Lithuanian", "LT"}, {"Norwegian", "NO"}, {"Polish", "PL"}, {"Portuguese", "PT"},
        {"Romanian", "RO"}, {"Russian", "RU"}, {"SerboCroatian", "RS"}, {"Serbian", "RS"}, {"Slovak", "SK"},
        {"Slovenian", "SI"}, {"Spanish", "ES"}, {"Swedish", "SE"}, {"Thai", "TH"}, {"Turkish", "TR"},
        {"Ukrainian", "UA"}, {"Vietnamese", "VN"}};
    // clang-format on
    for (const auto& [name, country] : Countries) {
        if (name == language) {
            return country;
        }
    }
    // English gives "US" as well, so a caller cannot tell an unknown language from English.
    return "US";
}

}  // namespace tavrik
