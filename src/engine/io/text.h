#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Helpers for UTF-8 text. None depends on the user's locale.
namespace tavrik {

inline constexpr std::string_view WhiteSpace = " \t\n\v\f\r";

enum class EmptyPieces { Keep, Skip };

std::vector<std::string> Split(std::string_view text, std::string_view separator,
                               EmptyPieces empty = EmptyPieces::Keep);

/// std::from_chars of a real number, in its general format, with every standard library that the app is built with.
std::from_chars_result FromChars(const char* first, const char* last, float& value);
std::from_chars_result FromChars(const char* first, const char* last, double& value);
/// And of a whole number, so that templates can call one name.
template <class Number>
    requires std::is_integral_v<Number>
std::from_chars_result FromChars(const char* first, const char* last, Number& value) {
    return std::from_chars(first, last, value);
}
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);
std::string Trim(std::string_view text, std::string_view characters = WhiteSpace);
std::string TrimStart(std::string_view text, std::string_view characters = WhiteSpace);
std::string TrimEnd(std::string_view text, std::string_view characters = WhiteSpace);
/// Every occurrence.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
bool Contains(std::string_view text, std::string_view piece);
/// Empty, or nothing but white space of any script.
bool IsBlank(std::string_view text);

std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool ContainsIgnoringCase(std::string_view text, std::string_view piece);
bool IsLetter(char32_t character);
bool IsDigit(char32_t character);
bool IsWhiteSpace(char32_t character);

/// The character at a byte offset, which is moved past it. Malformed bytes read as U+FFFD.
char32_t NextCharacter(std::string_view text, std::size_t& offset);
void AppendCharacter(std::string& text, char32_t character);
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view characters);
bool IsValidUtf8(std::string_view text);

/// What a well-formed character of several bytes needs after its first byte: `following` more bytes, the first of them
/// between `least` and `most` (which rules out overlong forms, surrogates and points past U+10FFFF), the others between
/// 0x80 and 0xBF. A byte that begins no such character needs none (`following` is 0).
struct Utf8Lead {
    int following = 0;
    int least = 0x80;
    int most = 0xBF;

    /// Whether `byte` may stand `place` bytes after the first (1 for the next one); false for any negative value.
    constexpr bool Allows(int place, int byte) const {
        return byte >= (place == 1 ? least : 0x80) && byte <= (place == 1 ? most : 0xBF);
    }
};

constexpr Utf8Lead Utf8LeadOf(unsigned char first) {
    if (first >= 0xC2 && first <= 0xDF) {
        return {1, 0x80, 0xBF};
    }
    if (first >= 0xE0 && first <= 0xEF) {
        return {2, first == 0xE0 ? 0xA0 : 0x80, first == 0xED ? 0x9F : 0xBF};
    }
    if (first >= 0xF0 && first <= 0xF4) {
        return {3, first == 0xF0 ? 0x90 : 0x80, first == 0xF4 ? 0x8F : 0xBF};
    }
    return {};
}
/// In code points.
int CharacterCount(std::string_view text);
std::string FirstCharacters(std::string_view text, int count);

/// Percent-encodes all but letters, digits and "-._~".
std::string UrlEscape(std::string_view text);
/// Also reads '+' as a space, as forms and queries write it.
std::string UrlUnescape(std::string_view text);
/// The unescaped value of a parameter in an address's query.
std::optional<std::string> QueryParameter(std::string_view url, std::string_view name);

/// These read the whole text, apart from white space around it. A number that does not fit, or is not finite, is none.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<std::uint64_t> ParseUInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
/// "true" or "false" in any case.
std::optional<bool> ParseBool(std::string_view text);

}  // namespace tavrik
