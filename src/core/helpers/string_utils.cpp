/*
 * Turns numbers and texts into the form in which they are displayed, and hands mail links to the
 * desktop. Each function works on its arguments alone, and lengths are counted in characters
 * rather than UTF-8 bytes.
 */
#include "core/helpers/string_utils.h"

#include <algorithm>

#include "engine/io/format.h"
#include "engine/io/text.h"
#include "engine/platform/desktop.h"

namespace tavrik {

std::string StringUtils::NumberFormat(std::int64_t value, bool withSuffix) {
    static constexpr std::pair<std::int64_t, const char*> Units[] = {
        {1'000'000'000, "B"}, {1'000'000, "M"}, {1'000, "K"}};
    // The units run from large to small and the first that fits wins: 1,500,000 stops at M and
    // gives "1.5M". Values below 1,000, negative ones included, match no unit and keep their plain
    // digits.
    for (const auto& [unit, suffix] : Units) {
        if (value >= unit) {
            return Format("{0:F1}{1}", static_cast<double>(value) / static_cast<double>(unit),
                          withSuffix ? suffix : "");
        }
    }
    return ToText(value);
}

std::string StringUtils::BoldNumberFormat(std::int64_t value, bool withSuffix) {
    return "<b>" + NumberFormat(value, withSuffix) + "</b>";
}

std::string StringUtils::ReduceWhitespace(std::string_view value) {
    std::u32string characters = DecodeUtf8(value);
    // Decoded first, so that a white space of several bytes is compared whole.
    const auto dropped = std::ranges::unique(
        characters, [](char32_t kept, char32_t next) { return IsWhiteSpace(kept) && IsWhiteSpace(next); });
    characters.erase(dropped.begin(), dropped.end());
    return EncodeUtf8(characters);
}

std::string StringUtils::EllipsifyOverflowString(std::string_view sourceString, int length, int startIndex) {
    const std::string trimmed = TrimEnd(sourceString);
    if (length >= CharacterCount(sourceString)) {
        return trimmed;
    }
    // The skipped part's size in bytes is where the rest begins: "Hello world" with length 5 and
    // startIndex 6 gives "world...".
    const std::string rest = trimmed.substr(FirstCharacters(trimmed, startIndex).size());
    return FirstCharacters(rest, length) + "...";
}

void SendEmailUtils::SendEmail(std::string_view email, std::string_view subject, std::string_view body) {
    OpenLink(Format("mailto:{0}?subject={1}&body={2}", email, UrlEscape(subject), UrlEscape(body)));
}

}  // namespace tavrik
