#include "engine/io/json.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <unordered_map>

#include "engine/io/text.h"

namespace tavrik {
namespace {

/// Texts that the reader copies itself, by their place among all the texts and names of a JSON text. The library's
/// lexer takes each character of a text through several calls, and a savegame carries every behaviour module as a text
/// of some kilobytes, which then took most of its reading.
struct LongTexts {
    /// Shorter ones are left to the library, as are those with other characters than printable ASCII and escapes other
    /// than of one character, which read the same either way.
    static constexpr std::size_t Least = 256;

    /// The JSON text with each such text emptied.
    std::string shortened;
    std::vector<std::pair<std::size_t, std::string>> texts;
    std::size_t next = 0;
};

char Unescaped(char escape) {
    switch (escape) {
        case '"':
        case '\\':
        case '/':
            return escape;
        case 'b':
            return '\b';
        case 'f':
            return '\f';
        case 'n':
            return '\n';
        case 'r':
            return '\r';
        case 't':
            return '\t';
        default:
            return 0;
    }
}

/// Whether every byte is printable ASCII; looked at all together, which is quick.
bool IsPrintableAscii(std::string_view part) {
    bool outside = false;
    for (const char byte : part) {
        outside |= static_cast<unsigned char>(byte) < 0x20 || static_cast<unsigned char>(byte) >= 0x80;
    }
    return !outside;
}

/// The text between the quotes of a string, if it holds printable ASCII and one-character escapes only.
std::optional<std::string> PlainText(std::string_view inside) {
    if (!IsPrintableAscii(inside)) {
        return std::nullopt;
    }
    std::string text;
    text.reserve(inside.size());
    for (std::size_t from = 0; from < inside.size();) {
        const std::size_t escape = std::min(inside.find('\\', from), inside.size());
        text.append(inside.substr(from, escape - from));
        if (escape < inside.size()) {
            const char unescaped = escape + 1 < inside.size() ? Unescaped(inside[escape + 1]) : 0;
            if (unescaped == 0) {
                return std::nullopt;
            }
            text.push_back(unescaped);
        }
        from = escape + 2;
    }
    return text;
}

/// Each string of the text is found by its quotes: outside a string a quote can only begin one, and within it only a
/// quote after an even number of backslashes ends it. What does not end, or is no JSON, is left as it is, and the
/// library finds the problem.
LongTexts FindLongTexts(std::string_view text) {
    LongTexts found;
    std::size_t count = 0;
    std::size_t copied = 0;
    for (std::size_t open = text.find('"'); open != text.npos; open = text.find('"', open)) {
        std::size_t close = open;
        std::size_t backslashes = 0;
        do {
            close = text.find('"', close + 1);
            if (close == text.npos) {
                open = close;
                break;
            }
            // The string's own opening quote ends the count.
            for (backslashes = 0; text[close - 1 - backslashes] == '\\'; ++backslashes) {
            }
        } while (backslashes % 2 == 1);
        if (close == text.npos) {
            break;
        }
        if (close - open - 1 >= LongTexts::Least) {
            if (std::optional<std::string> plain = PlainText(text.substr(open + 1, close - open - 1))) {
                if (found.texts.empty()) {
                    found.shortened.reserve(text.size());
                }
                found.texts.emplace_back(count, std::move(*plain));
                found.shortened.append(text.substr(copied, open + 1 - copied));
                copied = close;
            }
        }
        ++count;
        open = close + 1;
    }
    if (!found.texts.empty()) {
        found.shortened.append(text.substr(copied));
    }
    return found;
}

/// The elements of one array member of the top-level object, handed over as they are read. A reading that gives up
/// and the next of the same text read the same first elements, so the next skips those already handed over.
struct TakenElements {
    std::string_view list;
    const std::function<void(Json&)>& take;
    std::size_t handedOver = 0;
    std::size_t read = 0;
};

/// Builds the tree from the parser's events. The library's own builder has no depth limit, and copies an ordered
/// object's whole content each time the object grows.
class JsonTreeBuilder final : public nlohmann::json_sax<Json> {
public:
    explicit JsonTreeBuilder(LongTexts* longTexts = nullptr, TakenElements* taken = nullptr)
        : longTexts(longTexts), taken(taken) {
        if (taken) {
            taken->read = 0;
        }
    }

    std::string problem;
    std::optional<std::size_t> problemOffset;

    Json TakeResult() { return std::move(values.back()); }

    bool null() override { return Add(nullptr); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(std::int64_t value) override { return Add(value); }
    bool number_unsigned(std::uint64_t value) override { return Add(value); }
    bool number_float(double value, const std::string&) override { return Add(value); }
    bool string(std::string& value) override { return Add(Text(value)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override {
        if (taken && starts.empty()) [[unlikely]] {
            isTopObject = true;
        }
        return Open();
    }
    bool start_array(std::size_t) override {
        if (taken) [[unlikely]] {
            NoteTakenList();
        }
        return Open();
    }

    bool key(std::string& name) override {
        keys.push_back(Text(name));
        return true;
    }

    bool end_array() override {
        if (isInTakenList && starts.size() == 2) [[unlikely]] {
            isInTakenList = false;
        }
        const auto first = values.begin() + Close();
        Json::array_t array(std::make_move_iterator(first), std::make_move_iterator(values.end()));
        values.erase(first, values.end());
        return Add(std::move(array));
    }

    bool end_object() override {
        constexpr std::size_t MostKeysToScan = 64;
        const std::size_t first = Close();
        const std::size_t count = values.size() - first;
        Json::object_t object;
        object.reserve(count);
        std::unordered_map<std::string, bool> seen;
        for (std::size_t i = 0; i < count; ++i) {
            std::string& name = keys[keys.size() - count + i];
            Json& value = values[first + i];
            if (count > MostKeysToScan) {
                if (seen.emplace(name, true).second) {
                    object.emplace_back(std::move(name), std::move(value));
                } else {
                    object[name] = std::move(value);
                }
                continue;
            }
            // A key given twice keeps its first place and its last value.
            const auto same =
                std::ranges::find(object, name, [](const auto& member) -> const std::string& { return member.first; });
            if (same == object.end()) {
                object.emplace_back(std::move(name), std::move(value));
            } else {
                same->second = std::move(value);
            }
        }
        keys.resize(keys.size() - count);
        values.resize(first);
        return Add(std::move(object));
    }

    bool parse_error(std::size_t offset, const std::string&, const Json::exception& error) override {
        // The library's message starts with its own code and position, and ends by quoting input, which may be secret.
        const std::string_view message = error.what();
        const std::size_t dash = message.find(" - ");
        problem = dash == message.npos ? "malformed JSON" : Split(message.substr(dash + 3), "; last read")[0];
        problemOffset = offset;
        return false;
    }

private:
    /// The text as the library read it, or the long one that the reader copied in its place.
    std::string Text(std::string& read) {
        const std::size_t place = texts++;
        if (longTexts && longTexts->next < longTexts->texts.size() &&
            longTexts->texts[longTexts->next].first == place) {
            return std::move(longTexts->texts[longTexts->next++].second);
        }
        return std::move(read);
    }

    bool Add(Json value) {
        if (isInTakenList && starts.size() == 2) [[unlikely]] {
            HandOver(value);
            return true;
        }
        values.push_back(std::move(value));
        return true;
    }

    // Apart from the building of every tree, which they would slow.
    [[gnu::noinline]] void NoteTakenList() {
        isTopObject = isTopObject && !starts.empty();
        isInTakenList = isInTakenList || (isTopObject && starts.size() == 1 && keys.back() == taken->list);
    }

    [[gnu::noinline]] void HandOver(Json& element) {
        if (taken->read++ >= taken->handedOver) {
            ++taken->handedOver;
            taken->take(element);
        }
    }

    bool Open() {
        starts.push_back(values.size());
        if (starts.size() > MaxJsonDepth) {
            problem = "nested too deeply";
        }
        return problem.empty();
    }

    std::ptrdiff_t Close() {
        const std::size_t start = starts.back();
        starts.pop_back();
        return static_cast<std::ptrdiff_t>(start);
    }

    std::vector<Json> values;
    std::vector<std::string> keys;
    std::vector<std::size_t> starts;
    LongTexts* longTexts;
    std::size_t texts = 0;
    TakenElements* taken;
    /// Whether the top-level value is an object.
    bool isTopObject = false;
    /// Whether the innermost open value is that object's list whose elements are taken.
    bool isInTakenList = false;
};

/// The bytes that stand for themselves within a JSON text: a character of ASCII that is neither a control, a quote nor
/// a backslash. A table, as every byte of every text of a savegame is asked.
constexpr auto PlainInText = [] {
    std::array<bool, 256> plain{};
    for (int byte = 0x20; byte < 0x80; ++byte) {
        plain[byte] = byte != '"' && byte != '\\';
    }
    return plain;
}();

/// Reads JSON as programs write it into the same events as the library's parser, several times faster: its lexer takes
/// each character through several calls, and a savegame's few megabytes took most of a game's opening. It gives up on
/// what it does not read exactly as the library does (a byte order mark, a whole number too large for 64 bits) and on
/// any problem; the library then reads the whole text again, so what is accepted and what is reported stay its own.
class QuickReader {
public:
    QuickReader(std::string_view text, JsonTreeBuilder& builder)
        : at(text.data()), end(text.data() + text.size()), builder(builder) {}

    bool Read() {
        if (at != end && static_cast<unsigned char>(*at) == 0xEF) {
            return false;
        }
        SkipSpace();
        if (!Value()) {
            return false;
        }
        SkipSpace();
        return at == end;
    }

private:
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    void SkipSpace() {
        while (at != end && (*at == ' ' || *at == '\n' || *at == '\r' || *at == '\t')) {
            ++at;
        }
    }

    bool Value() {
        if (at == end) {
            return false;
        }
        switch (*at) {
            case '{':
                return Object();
            case '[':
                return Array();
            case '"':
                return String() && builder.string(text);
            case 't':
                return Word("true") && builder.boolean(true);
            case 'f':
                return Word("false") && builder.boolean(false);
            case 'n':
                return Word("null") && builder.null();
            default:
                return Number();
        }
    }

    bool Word(std::string_view word) {
        if (static_cast<std::size_t>(end - at) < word.size() || std::string_view(at, word.size()) != word) {
            return false;
        }
        at += word.size();
        return true;
    }

    /// After the opening bracket or brace: whether the list ends at once, or else its next member follows.
    bool IsEmpty(char closing) {
        ++at;
        SkipSpace();
        if (at != end && *at == closing) {
            ++at;
            return true;
        }
        return false;
    }

    /// After a member: whether another follows, and whether the list goes on well.
    bool Next(char closing, bool& isDone) {
        SkipSpace();
        if (at == end || (*at != ',' && *at != closing)) {
            return false;
        }
        isDone = *at++ == closing;
        SkipSpace();
        return true;
    }

    bool Object() {
        if (!builder.start_object(std::size_t(-1))) {
            return false;
        }
        if (IsEmpty('}')) {
            return builder.end_object();
        }
        for (bool isDone = false; !isDone;) {
            if (at == end || *at != '"' || !String() || !builder.key(text)) {
                return false;
            }
            SkipSpace();
            if (at == end || *at++ != ':') {
                return false;
            }
            SkipSpace();
            if (!Value() || !Next('}', isDone)) {
                return false;
            }
        }
        return builder.end_object();
    }

    bool Array() {
        if (!builder.start_array(std::size_t(-1))) {
            return false;
        }
        if (IsEmpty(']')) {
            return builder.end_array();
        }
        for (bool isDone = false; !isDone;) {
            if (!Value() || !Next(']', isDone)) {
                return false;
            }
        }
        return builder.end_array();
    }

    /// From the opening quote, into `text`.
    bool String() {
        ++at;
        const char* from = at;
        while (at != end && PlainInText[static_cast<unsigned char>(*at)]) {
            ++at;
        }
        if (at != end && *at == '"') {
            text.assign(from, at);
            ++at;
            return true;
        }
        return Unescape(from);
    }

    /// The rest of a text that begins at `from`, from its first byte that does not stand for itself. What it reads as
    /// is written through a pointer into room made once, eight bytes at a time where they stand for themselves: a
    /// behaviour module within a savegame escapes a quote every few bytes, and appending each run between them took
    /// most of its reading. The room is the text's length within its quotes, as no escape and no character of several
    /// bytes reads longer than it is written; the closing quote is the first that no backslash escapes, where the
    /// reading stops too, since no escape that it reads takes a quote.
    bool Unescape(const char* from) {
        const char* close = at;
        while (true) {
            while (end - close >= 8) {
                if (const std::uint64_t found = QuotesOrBackslashes(EightAt(close))) {
                    close += std::countr_zero(found) / 8;
                    break;
                }
                close += 8;
            }
            if (close == end) {
                return false;
            }
            if (*close == '"') {
                break;
            }
            if (*close == '\\') {
                if (end - close < 2) {
                    return false;
                }
                ++close;
            }
            ++close;
        }
        text.resize(static_cast<std::size_t>(close - from));
        char* out = std::copy(from, at, text.data());
        // Local, as every byte written might otherwise be taken to change the reader's own place.
        const char* in = at;
        while (in < close) {
            // What is written of the eight bytes beyond the first that does not stand for itself is written over
            // next: the room ends no sooner than the text read.
            while (close - in >= 8) {
                const std::uint64_t word = EightAt(in);
                std::memcpy(out, &word, 8);
                const std::uint64_t found = NotPlain(word);
                if (!found) {
                    in += 8;
                    out += 8;
                    continue;
                }
                const int plain = std::countr_zero(found) / 8;
                in += plain;
                out += plain;
                // A quote or a backslash, escaped: most of what a text that holds JSON escapes.
                if (in[0] != '\\' || (in[1] != '"' && in[1] != '\\')) {
                    break;
                }
                *out++ = in[1];
                in += 2;
            }
            if (in == close) {
                break;
            }
            const auto byte = static_cast<unsigned char>(*in);
            if (PlainInText[byte]) {
                *out++ = *in++;
                continue;
            }
            // A quote or a backslash, escaped: most of what a text that holds JSON escapes.
            if (byte == '\\' && (in[1] == '"' || in[1] == '\\')) {
                *out++ = in[1];
                in += 2;
                continue;
            }
            at = in;
            out = byte < 0x20 ? nullptr : byte == '\\' ? Escape(out) : Utf8(out);
            if (!out) {
                return false;
            }
            in = at;
        }
        if (in != close) {
            return false;
        }
        text.resize(static_cast<std::size_t>(out - text.data()));
        at = close + 1;
        return true;
    }

    static_assert(std::endian::native == std::endian::little);

    static std::uint64_t EightAt(const char* bytes) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes, 8);
        return word;
    }

    static constexpr std::uint64_t EachByte(std::uint8_t byte) { return 0x0101010101010101ULL * byte; }

    /// The top bit of each byte that is zero, and maybe of some after the first: which comes first is exact.
    static std::uint64_t ZeroBytes(std::uint64_t word) { return (word - EachByte(1)) & ~word & EachByte(0x80); }

    static std::uint64_t QuotesOrBackslashes(std::uint64_t word) {
        return ZeroBytes(word ^ EachByte('"')) | ZeroBytes(word ^ EachByte('\\'));
    }

    /// As PlainInText, for eight bytes in the order they stand (the machine's order is little-endian): the top bit of
    /// each byte that is not plain, and maybe of some after the first.
    static std::uint64_t NotPlain(std::uint64_t word) {
        const std::uint64_t control = (word - EachByte(0x20)) & ~word & EachByte(0x80);
        return control | (word & EachByte(0x80)) | QuotesOrBackslashes(word);
    }

    /// Each of these writes what it reads at `out` and gives where it ends, or null.
    char* Escape(char* out) {
        ++at;
        if (at == end) {
            return nullptr;
        }
        const char escape = *at++;
        if (escape == 'u') {
            return Unicode(out);
        }
        const char unescaped = Unescaped(escape);
        if (unescaped == 0) {
            return nullptr;
        }
        *out++ = unescaped;
        return out;
    }

    bool Hex(unsigned& value) {
        if (end - at < 4) {
            return false;
        }
        value = 0;
        for (int digit = 0; digit < 4; ++digit) {
            const char c = *at++;
            const int part = IsDigit(c)               ? c - '0'
                             : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                             : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                      : -1;
            if (part < 0) {
                return false;
            }
            value = value * 16 + static_cast<unsigned>(part);
        }
        return true;
    }

    /// After `\u`: a code point, or a pair of surrogates that make one.
    char* Unicode(char* out) {
        unsigned point = 0;
        if (!Hex(point) || (point >= 0xDC00 && point <= 0xDFFF)) {
            return nullptr;
        }
        if (point >= 0xD800 && point <= 0xDBFF) {
            unsigned low = 0;
            if (end - at < 2 || at[0] != '\\' || at[1] != 'u') {
                return nullptr;
            }
            at += 2;
            if (!Hex(low) || low < 0xDC00 || low > 0xDFFF) {
                return nullptr;
            }
            point = 0x10000 + ((point - 0xD800) << 10) + (low - 0xDC00);
        }
        const auto add = [&](unsigned bits) { *out++ = static_cast<char>(bits); };
        if (point < 0x80) {
            add(point);
        } else if (point < 0x800) {
            add(0xC0 | point >> 6);
            add(0x80 | (point & 0x3F));
        } else if (point < 0x10000) {
            add(0xE0 | point >> 12);
            add(0x80 | (point >> 6 & 0x3F));
            add(0x80 | (point & 0x3F));
        } else {
            add(0xF0 | point >> 18);
            add(0x80 | (point >> 12 & 0x3F));
            add(0x80 | (point >> 6 & 0x3F));
            add(0x80 | (point & 0x3F));
        }
        return out;
    }

    /// A character of several bytes, well formed: no overlong form, surrogate or point past U+10FFFF.
    char* Utf8(char* out) {
        const Utf8Lead lead = Utf8LeadOf(static_cast<unsigned char>(*at));
        const int following = lead.following;
        if (following == 0 || end - at <= following) {
            return nullptr;
        }
        for (int place = 1; place <= following; ++place) {
            if (!lead.Allows(place, static_cast<unsigned char>(at[place]))) {
                return nullptr;
            }
        }
        out = std::copy(at, at + following + 1, out);
        at += following + 1;
        return out;
    }

    bool Digits() {
        if (at == end || !IsDigit(*at)) {
            return false;
        }
        while (at != end && IsDigit(*at)) {
            ++at;
        }
        return true;
    }

    /// Whole numbers as the library's 64-bit ones, the rest as its strtod reads them in the "C" locale.
    bool Number() {
        const char* start = at;
        if (*at == '-') {
            ++at;
        }
        if (at != end && *at == '0') {
            ++at;
        } else if (!Digits()) {
            return false;
        }
        bool isWhole = true;
        if (at != end && *at == '.') {
            ++at;
            isWhole = false;
            if (!Digits()) {
                return false;
            }
        }
        if (at != end && (*at == 'e' || *at == 'E')) {
            ++at;
            isWhole = false;
            if (at != end && (*at == '+' || *at == '-')) {
                ++at;
            }
            if (!Digits()) {
                return false;
            }
        }
        if (isWhole && *start == '-') {
            std::int64_t value = 0;
            const auto read = std::from_chars(start, at, value);
            return read.ec == std::errc() && read.ptr == at && builder.number_integer(value);
        }
        if (isWhole) {
            std::uint64_t value = 0;
            const auto read = std::from_chars(start, at, value);
            return read.ec == std::errc() && read.ptr == at && builder.number_unsigned(value);
        }
        constexpr std::ptrdiff_t LongestReal = 63;
        if (at - start > LongestReal) {
            return false;
        }
        char copy[LongestReal + 1];
        std::copy(start, at, copy);
        copy[at - start] = 0;
        char* stop = nullptr;
        const double value = std::strtod(copy, &stop);
        return stop == copy + (at - start) && std::isfinite(value) && builder.number_float(value, unused);
    }

    const char* at;
    const char* end;
    JsonTreeBuilder& builder;
    std::string text;
    const std::string unused;
};

/// Quickly, when it reads so.
std::optional<Json> TryQuickly(std::string_view text, TakenElements* taken = nullptr) {
    JsonTreeBuilder builder(nullptr, taken);
    if (!QuickReader(text, builder).Read()) {
        return std::nullopt;
    }
    return std::optional<Json>(std::in_place, builder.TakeResult());
}

/// Through the long texts first; when that fails, the whole text again, so that the problem is told as it stands there.
std::optional<Json> TryLongTextsFirst(std::string_view text, TakenElements* taken = nullptr) {
    LongTexts longTexts = FindLongTexts(text);
    if (longTexts.texts.empty()) {
        return std::nullopt;
    }
    JsonTreeBuilder builder(&longTexts, taken);
    if (!Json::sax_parse(longTexts.shortened, &builder)) {
        return std::nullopt;
    }
    return std::optional<Json>(std::in_place, builder.TakeResult());
}

Json Parse(std::string_view text, std::string_view source, TakenElements* taken) {
    if (std::optional<Json> json = TryQuickly(text, taken)) {
        return std::move(*json);
    }
    if (std::optional<Json> json = TryLongTextsFirst(text, taken)) {
        return std::move(*json);
    }
    JsonTreeBuilder builder(nullptr, taken);
    if (Json::sax_parse(text, &builder)) {
        return builder.TakeResult();
    }
    if (!builder.problemOffset) {
        throw JsonError(source, builder.problem);
    }
    const auto line =
        1 + std::ranges::count(text.substr(0, std::max<std::size_t>(*builder.problemOffset, 1) - 1), '\n');
    throw JsonError(fmt::format("{}:{}", source, line), builder.problem);
}

}  // namespace

Json ParseJson(std::string_view text, std::string_view source) {
    return Parse(text, source, nullptr);
}

Json ParseJsonTakingElements(std::string_view text, std::string_view list, const std::function<void(Json&)>& take,
                             std::string_view source) {
    TakenElements taken{.list = list, .take = take};
    return Parse(text, source, &taken);
}

std::optional<Json> TryParseJson(std::string_view text) {
    if (std::optional<Json> json = TryQuickly(text)) {
        return json;
    }
    if (std::optional<Json> json = TryLongTextsFirst(text)) {
        return json;
    }
    JsonTreeBuilder builder;
    if (!Json::sax_parse(text, &builder)) {
        return std::nullopt;
    }
    return std::optional<Json>(std::in_place, builder.TakeResult());
}

std::string JsonText(const Json& json, Formatting formatting) {
    return json.dump(formatting == Formatting::Indented ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

std::string QuoteJson(std::string_view text) {
    const auto isPlain = [](unsigned char byte) { return byte >= ' ' && byte < 0x80 && byte != '"' && byte != '\\'; };
    return std::ranges::all_of(text, isPlain) ? '"' + std::string(text) + '"' : JsonText(Json(text));
}

const Json& JsonAt(const Json& json, std::string_view path) {
    static const Json nothing;
    const Json* value = &json;
    for (const std::string& name : Split(path, ".", EmptyPieces::Skip)) {
        const auto member = value->find(name);
        if (member == value->end()) {
            return nothing;
        }
        value = &*member;
    }
    return *value;
}

}  // namespace tavrik
