/*
 * Stateless helpers for addresses with parameters, e-mail checks, Unix times and snake case.
 * WebParameters has no storage either: each lookup writes the launch option as a page address and
 * parses it with HttpUtils, and Get and Contains both rest on TryGet.
 */
#include "backend/web/web_utils.h"

#include <algorithm>
#include <cmath>

#include "core/config/launch_options.h"
#include "engine/io/text.h"

namespace tavrik {
namespace {

// Empty text fails, since all_of alone would accept it. Decoding first means that a letter outside
// ASCII is judged as one character, not byte by byte.
bool IsMadeOfWordCharacters(std::string_view text, std::u32string_view others) {
    return !text.empty() && std::ranges::all_of(DecodeUtf8(text), [&](char32_t character) {
        return IsLetter(character) || IsDigit(character) || character == '_' || others.find(character) != others.npos;
    });
}

}  // namespace

std::string HttpUtils::BuildUriWithParameters(std::string url,
                                              const std::vector<std::pair<std::string, std::string>>& parameters) {
    if (!Contains(url, "?")) {
        url += '?';
    }
    for (const auto& [name, value] : parameters) {
        // No "&" directly after the "?": "p" with a=1 and b=2 becomes "p?a=1&b=2", and "p?k=3"
        // with a=1 becomes "p?k=3&a=1".
        url += (url.ends_with('?') ? "" : "&") + name + '=' + value;
    }
    return url;
}

std::optional<HttpUtils::UrlWithParameters> HttpUtils::TryParseURLWithParameters(std::string_view text) {
    const std::vector<std::string> pieces = Split(text, "?", EmptyPieces::Skip);
    if (pieces.empty()) {
        return std::nullopt;
    }
    UrlWithParameters result{pieces[0]};
    // Only the piece after the first "?" is read; without one there are no parameters, and the
    // result holds just the address.
    for (const std::string& part : Split(pieces.size() > 1 ? pieces[1] : "", "&", EmptyPieces::Skip)) {
        const std::vector<std::string> fields = Split(part, "=");
        // A value is taken only when the part splits into exactly two, so "a" and "a=b=c" both
        // give a the empty text. The insertion fails for a name that is already present, which
        // ends the parse with none.
        if (!result.parameters.emplace(fields[0], fields.size() == 2 ? fields[1] : "").second) {
            return std::nullopt;
        }
    }
    return result;
}

std::optional<std::string> WebParameters::TryGet(const std::string& name) {
    const std::string& slug = LaunchOptions::Current().gameSlug;
    // The slug "abc" becomes "player?game=abc". Without a slug the text is empty and parses to
    // none, so no parameter is found.
    const auto page = HttpUtils::TryParseURLWithParameters(slug.empty() ? "" : "player?game=" + slug);
    return page && page->parameters.contains(name) ? std::optional(page->parameters.at(name)) : std::nullopt;
}

std::string WebParameters::Get(const std::string& name, const std::string& defaultValue) {
    return TryGet(name).value_or(defaultValue);
}

bool WebParameters::Contains(const std::string& name) {
    return TryGet(name).has_value();
}

bool TextValidationUtil::IsValidEmail(std::string_view text) {
    const std::vector<std::string> halves = Split(text, "@");
    if (halves.size() != 2 || !IsMadeOfWordCharacters(halves[0], U"-.")) {
        return false;
    }
    const std::vector<std::string> labels = Split(halves[1], ".");
    const int lastLength = CharacterCount(labels.back());
    // The host needs at least two labels, the last with 2 to 4 characters: "mail.info" passes,
    // "mail" and "mail.museum" do not.
    return labels.size() >= 2 && lastLength >= 2 && lastLength <= 4 &&
           std::ranges::all_of(labels, [](const std::string& label) { return IsMadeOfWordCharacters(label, U"-"); });
}

int TimeUtils::MillisecondsToMinutes(double milliseconds) {
    // 60000 gives 1 and 61000 gives 2. Narrowing to float comes before rounding up, so an excess
    // too small for a float does not add a minute.
    return static_cast<int>(std::ceil(static_cast<float>(milliseconds / 1000 / SecondsPerMinute)));
}

DateTime TimeUtils::UnixTimeToDateTime(double seconds) {
    return DateTime::FromUnixSeconds(0).AddSeconds(seconds);
}

DateTime TimeUtils::UnixTimeInMillisecondsToDateTime(double milliseconds) {
    // Divided as a double, so the fraction survives: 1500 becomes 1.5 seconds.
    return UnixTimeToDateTime(milliseconds / 1000);
}

std::int64_t TimeUtils::DateTimeToUnix(DateTime time) {
    return time.microseconds / 1'000'000;
}

std::string SnakeCaseHelper::GetSnakeCase(std::string_view text) {
    if (text.size() < 2) {
        return std::string(text);
    }
    std::string snake;
    for (const char letter : text) {
        // Every capital but a leading one gets its own underscore, so "UserID" becomes "user_i_d".
        // Text shorter than two bytes has already been returned unchanged, so "A" keeps its
        // capital.
        if (!snake.empty() && letter >= 'A' && letter <= 'Z') {
            snake += '_';
        }
        snake += letter;
    }
    return ToLower(snake);
}

}  // namespace tavrik
