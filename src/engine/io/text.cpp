#include "engine/io/text.h"

#include <fmt/core.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace tavrik {
namespace {

constexpr char32_t ReplacementCharacter = 0xfffd;

icu::UnicodeString ToIcu(std::string_view text) {
    return icu::UnicodeString::fromUTF8(text);
}

std::string FromIcu(const icu::UnicodeString& text) {
    std::string result;
    return text.toUTF8String(result);
}

bool IsAscii(std::string_view text) {
    return std::ranges::all_of(text, [](unsigned char byte) { return byte < 0x80; });
}

char AsciiLower(char letter) {
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    const std::string digits = Trim(text);
    const char* start = digits.data() + (digits.starts_with('+') && !digits.starts_with("+-") ? 1 : 0);
    const char* end = digits.data() + digits.size();
    Number value{};
    const auto result = FromChars(start, end, value);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 200000
// This standard library reads only whole numbers from characters. strtod reads the rest as from_chars would: the app
// never leaves the "C" locale, and what from_chars refuses (space, a plus sign, hexadecimal) is refused first.
template <class Number>
std::from_chars_result ReadReal(const char* first, const char* last, Number& value) {
    std::string copy(first, last);
    copy.resize(std::min(copy.size(), copy.find_first_of("xX")));
    const char lead = copy.empty() ? ' ' : copy[0];
    if (lead == '+' || std::isspace(static_cast<unsigned char>(lead))) {
        return {first, std::errc::invalid_argument};
    }
    errno = 0;
    char* end = nullptr;
    const double parsed = std::strtod(copy.c_str(), &end);
    const char* stop = first + (end - copy.c_str());
    if (stop == first) {
        return {first, std::errc::invalid_argument};
    }
    const bool isTooLarge =
        errno == ERANGE || (std::isfinite(parsed) && std::abs(parsed) > std::numeric_limits<Number>::max());
    if (isTooLarge) {
        return {stop, std::errc::result_out_of_range};
    }
    value = static_cast<Number>(parsed);
    return {stop, std::errc{}};
}
#else
template <class Number>
std::from_chars_result ReadReal(const char* first, const char* last, Number& value) {
    return std::from_chars(first, last, value);
}
#endif

}  // namespace

std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return ReadReal(first, last, value);
}

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return ReadReal(first, last, value);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyPieces empty) {
    std::vector<std::string> pieces;
    while (true) {
        const std::size_t end = separator.empty() ? text.npos : text.find(separator);
        if (const std::string_view piece = text.substr(0, end); !piece.empty() || empty == EmptyPieces::Keep) {
            pieces.emplace_back(piece);
        }
        if (end == text.npos) {
            return pieces;
        }
        text.remove_prefix(end + separator.size());
    }
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string text;
    for (const std::string& piece : pieces) {
        text.append(&piece == &pieces.front() ? "" : separator).append(piece);
    }
    return text;
}

std::string Trim(std::string_view text, std::string_view characters) {
    return TrimStart(text.substr(0, text.find_last_not_of(characters) + 1), characters);
}

std::string TrimStart(std::string_view text, std::string_view characters) {
    return std::string(text.substr(std::min(text.find_first_not_of(characters), text.size())));
}

std::string TrimEnd(std::string_view text, std::string_view characters) {
    return std::string(text.substr(0, text.find_last_not_of(characters) + 1));
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    return Join(Split(text, from), to);
}

bool Contains(std::string_view text, std::string_view piece) {
    return text.find(piece) != text.npos;
}

bool IsBlank(std::string_view text) {
    return std::ranges::all_of(DecodeUtf8(text), IsWhiteSpace);
}

std::string ToUpper(std::string_view text) {
    return FromIcu(ToIcu(text).toUpper(icu::Locale::getRoot()));
}

std::string ToLower(std::string_view text) {
    return FromIcu(ToIcu(text).toLower(icu::Locale::getRoot()));
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (IsAscii(a) && IsAscii(b)) {
        return std::ranges::equal(a, b, {}, AsciiLower, AsciiLower);
    }
    return ToIcu(a).foldCase() == ToIcu(b).foldCase();
}

bool ContainsIgnoringCase(std::string_view text, std::string_view piece) {
    return Contains(FromIcu(ToIcu(text).foldCase()), FromIcu(ToIcu(piece).foldCase()));
}

bool IsLetter(char32_t character) {
    return u_isalpha(static_cast<UChar32>(character));
}

bool IsDigit(char32_t character) {
    return u_isdigit(static_cast<UChar32>(character));
}

bool IsWhiteSpace(char32_t character) {
    return u_isUWhiteSpace(static_cast<UChar32>(character));
}

char32_t NextCharacter(std::string_view text, std::size_t& offset) {
    UChar32 character = 0;
    U8_NEXT_OR_FFFD(text.data(), offset, text.size(), character);
    return character;
}

void AppendCharacter(std::string& text, char32_t character) {
    const char32_t valid = character > UCHAR_MAX_VALUE || U_IS_SURROGATE(character) ? ReplacementCharacter : character;
    char bytes[U8_MAX_LENGTH];
    int length = 0;
    U8_APPEND_UNSAFE(bytes, length, valid);
    text.append(bytes, length);
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string characters;
    for (std::size_t offset = 0; offset < text.size();) {
        characters += NextCharacter(text, offset);
    }
    return characters;
}

std::string EncodeUtf8(std::u32string_view characters) {
    std::string text;
    for (const char32_t character : characters) {
        AppendCharacter(text, character);
    }
    return text;
}

bool IsValidUtf8(std::string_view text) {
    return IsAscii(text) || EncodeUtf8(DecodeUtf8(text)) == text;
}

int CharacterCount(std::string_view text) {
    return static_cast<int>(DecodeUtf8(text).size());
}

std::string FirstCharacters(std::string_view text, int count) {
    std::size_t offset = 0;
    for (; count > 0 && offset < text.size(); --count) {
        NextCharacter(text, offset);
    }
    return std::string(text.substr(0, offset));
}

std::string UrlEscape(std::string_view text) {
    std::string escaped;
    for (const unsigned char byte : text) {
        if ((byte < 0x80 && u_isalnum(byte)) || byte == '-' || byte == '.' || byte == '_' || byte == '~') {
            escaped += static_cast<char>(byte);
        } else {
            escaped += fmt::format("%{:02X}", byte);
        }
    }
    return escaped;
}

std::string UrlUnescape(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char* digits = text.data() + i + 1;
        unsigned char byte = 0;
        if (text[i] == '%' && i + 2 < text.size() && std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
            plain += static_cast<char>(byte);
            i += 2;
        } else {
            plain += text[i] == '+' ? ' ' : text[i];
        }
    }
    return plain;
}

std::optional<std::string> QueryParameter(std::string_view url, std::string_view name) {
    url = url.substr(0, url.find('#'));
    const std::size_t start = url.find('?');
    for (const std::string& pair : Split(start == url.npos ? "" : url.substr(start + 1), "&", EmptyPieces::Skip)) {
        const std::size_t equals = pair.find('=');
        if (UrlUnescape(pair.substr(0, equals)) == name) {
            return equals == pair.npos ? "" : UrlUnescape(pair.substr(equals + 1));
        }
    }
    return std::nullopt;
}

std::optional<int> ParseInt(std::string_view text) {
    return ParseNumber<int>(text);
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
    return ParseNumber<std::int64_t>(text);
}

std::optional<std::uint64_t> ParseUInt64(std::string_view text) {
    return ParseNumber<std::uint64_t>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    return ParseNumber<float>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    return ParseNumber<double>(text);
}

std::optional<bool> ParseBool(std::string_view text) {
    const std::string word = ToLower(Trim(text));
    return word == "true" || word == "false" ? std::optional(word == "true") : std::nullopt;
}

}  // namespace tavrik
