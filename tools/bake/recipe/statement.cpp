/*
 * Reads the words of a recipe line as values, flags, options, numbers, vectors and colours. The
 * constructor fills in the variables and sorts words with a `=` into options and the rest into
 * values. Each taking call removes what it returns, so that `Finish`, called last, sees only what
 * nobody used. Numbers go through a small recursive parser that marks faults with NaN, and the
 * caller's line then reports them.
 */
#include "tools/bake/recipe/statement.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

namespace tavrik::bake {
namespace {

/// Reads arithmetic with + - * / and brackets. A fault gives a result that is not a number.
struct Arithmetic {
    std::string_view rest;

    bool Skip(char sign) {
        const bool found = rest.starts_with(sign);
        rest.remove_prefix(found ? 1 : 0);
        return found;
    }

    float Factor() {
        if (Skip('-')) {
            return -Factor();
        }
        if (Skip('(')) {
            const float inner = Sum();
            return Skip(')') ? inner : NAN;
        }
        float value = NAN;
        // Where no number stands, `from_chars` doesn't advance and leaves `value` as NaN, which
        // carries through the rest of the sum.
        rest.remove_prefix(std::from_chars(rest.data(), rest.data() + rest.size(), value).ptr - rest.data());
        return value;
    }

    float Product() {
        float value = Factor();
        // Works from left to right, so 8/4/2 gives 1. `times` is false when a `/` was found.
        for (bool times; (times = Skip('*')) || Skip('/');) {
            value = times ? value * Factor() : value / Factor();
        }
        return value;
    }

    float Sum() {
        float value = Product();
        for (bool plus; (plus = Skip('+')) || Skip('-');) {
            value += plus ? Product() : -Product();
        }
        return value;
    }
};

std::optional<float> Evaluate(std::string_view text) {
    Arithmetic arithmetic{text};
    const float value = arithmetic.Sum();
    // Leftover text, as in `3px`, and endless results, as of 1/0, are refused too.
    return arithmetic.rest.empty() && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

std::string FillIn(std::string word, const Variables& variables, const Line& line) {
    for (size_t start = word.find('$'); start != word.npos; start = word.find('$', start)) {
        size_t end = start + 1;
        while (end < word.size() && std::isalnum(static_cast<unsigned char>(word[end]))) {
            ++end;
        }
        const auto found = variables.find(word.substr(start + 1, end - start - 1));
        if (found == variables.end()) {
            line.Fail("unknown variable " + word.substr(start, end - start));
        }
        // The brackets hold a sum together: with `1+2` for `$h`, `$h*2` becomes `(1+2)*2`, which
        // is 6 and not 5.
        const std::string value = Evaluate(found->second) ? "(" + found->second + ")" : found->second;
        word.replace(start, end - start, value);
        // Goes on behind the inserted text, so a `$` within a value isn't filled in again.
        start += value.size();
    }
    return word;
}

}  // namespace

Statement::Statement(const Line& line, const Cookbook& cookbook, const Variables& variables)
    : line(line), cookbook(cookbook) {
    for (size_t i = 1; i < line.words.size(); ++i) {
        // Filled in before the split, so a variable may bring a whole `name=value`. Only the first
        // `=` splits.
        const std::string word = FillIn(line.words[i], variables, line);
        if (const size_t sign = word.find('='); sign != word.npos) {
            options.emplace_back(word.substr(0, sign), word.substr(sign + 1));
        } else {
            values.push_back(word);
        }
    }
}

// Takes the first word left, even one meant as a flag. A reader that allows flags in front of its
// values has to take the flags first.
std::string Statement::TakeValue(const std::string& what) {
    if (values.empty()) {
        Fail(line.Command() + " needs " + what);
    }
    std::string value = std::move(values.front());
    values.erase(values.begin());
    return value;
}

bool Statement::TakeFlag(std::string_view name) {
    return std::erase(values, name) > 0;
}

// When an option is given twice, the first is taken and the second stays for `Finish` to refuse.
std::optional<std::string> Statement::TakeOption(std::string_view name) {
    const auto found = std::ranges::find(options, name, &Option::first);
    if (found == options.end()) {
        return std::nullopt;
    }
    std::string value = std::move(found->second);
    options.erase(found);
    return value;
}

std::vector<Statement::Option> Statement::TakeAllOptions() {
    return std::exchange(options, {});
}

float Statement::TakeNumber(std::string_view name, float fallback) {
    const auto text = TakeOption(name);
    return text ? ToNumber(*text) : fallback;
}

int Statement::TakeCount(std::string_view name, int fallback, int low, int high) {
    // Fractions are rounded before the check, and the fallback has to pass it too.
    const int count = RoundToInt(TakeNumber(name, float(fallback)));
    if (count < low || count > high) {
        Fail(std::string(name) + " must be from " + std::to_string(low) + " to " + std::to_string(high));
    }
    return count;
}

Vector2 Statement::TakePair(std::string_view name, Vector2 fallback) {
    const auto text = TakeOption(name);
    return text ? ToPair(*text) : fallback;
}

Vector3 Statement::TakeVector(std::string_view name, Vector3 fallback) {
    const auto text = TakeOption(name);
    return text ? ToVector(*text) : fallback;
}

void Statement::Finish() const {
    if (!values.empty() || !options.empty()) {
        Fail(line.Command() + " has no use for '" + (values.empty() ? options.front().first : values.front()) + "'");
    }
}

float Statement::ToNumber(std::string_view text) const {
    const auto value = Evaluate(text);
    if (!value) {
        Fail("'" + std::string(text) + "' is not a number");
    }
    return *value;
}

std::vector<float> Statement::ToNumbers(std::string_view text) const {
    std::vector<float> numbers;
    // The `<=` makes a piece even of an empty text or of what follows a last comma, and `ToNumber`
    // refuses it. So there is at least one number in the result, which `ToPair` and `ToVector`
    // rely on.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find(',', start), text.size());
        numbers.push_back(ToNumber(text.substr(start, end - start)));
        start = end + 1;
    }
    return numbers;
}

Vector2 Statement::ToPair(std::string_view text) const {
    const auto numbers = ToNumbers(text);
    if (numbers.size() > 2) {
        Fail("'" + std::string(text) + "' should be one number or two");
    }
    return {numbers.front(), numbers.back()};
}

Vector3 Statement::ToVector(std::string_view text) const {
    const auto numbers = ToNumbers(text);
    if (numbers.size() != 1 && numbers.size() != 3) {
        Fail("'" + std::string(text) + "' should be one number or three");
    }
    // The middle index is 0 for one number and 1 for three.
    return {numbers.front(), numbers[numbers.size() / 2], numbers.back()};
}

Color Statement::ToColor(std::string_view text) const {
    // Splitting at the last `*` applies factors from left to right: `red*.8*1.2` is first darkened
    // to 0.8 and then moved 0.2 of the way to white. Alpha stays as it was.
    if (const size_t star = text.rfind('*'); star != text.npos) {
        const Color color = ToColor(text.substr(0, star));
        const float factor = ToNumber(text.substr(star + 1));
        return (factor < 1 ? color * factor : Lerp(color, Color::White, factor - 1)).WithAlpha(color.a);
    }
    if (const Color* named = cookbook.FindColor(std::string(text))) {
        return *named;
    }
    const auto color = text.starts_with('#') ? Color::FromHex(text) : std::nullopt;
    if (!color) {
        Fail("'" + std::string(text) + "' is not a colour of the palette");
    }
    return *color;
}

// Unsigned numbers wrap alike on every machine. The constant added at the end keeps four zeros
// from staying 0 through each step. The top 24 bits fit a float exactly, so the result can be 0
// but stays below 1.
float Chance(int a, int b, int c, int d) {
    std::uint32_t bits = std::uint32_t(a) * 0x9E3779B1u + std::uint32_t(b) * 0x85EBCA77u +
                         std::uint32_t(c) * 0xC2B2AE3Du + std::uint32_t(d) * 0x27D4EB2Fu + 0x165667B1u;
    bits = (bits ^ bits >> 15) * 0x2C1B3C6Du;
    bits = (bits ^ bits >> 12) * 0x297A2D39u;
    return float((bits ^ bits >> 15) >> 8) / float(1 << 24);
}

}  // namespace tavrik::bake
