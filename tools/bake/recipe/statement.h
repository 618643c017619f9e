#pragma once

#include <optional>

#include "engine/math/vector.h"
#include "tools/bake/recipe/recipe.h"

namespace tavrik::bake {

using Variables = std::map<std::string, std::string>;

/// A line with its `$variables` filled in. Its reader takes the values, `name=value` options and flags that it knows,
/// and `Finish` refuses whatever is left, so that no slip of the pen passes silently.
class Statement {
public:
    using Option = std::pair<std::string, std::string>;

    Statement(const Line& line, const Cookbook& cookbook, const Variables& variables = {});

    bool HasValue() const { return !values.empty(); }
    /// `what` names the value in the message when there is none left.
    std::string TakeValue(const std::string& what);
    bool TakeFlag(std::string_view name);
    std::optional<std::string> TakeOption(std::string_view name);
    std::vector<Option> TakeAllOptions();
    float TakeNumber(std::string_view name, float fallback);
    /// A whole number within the limits.
    int TakeCount(std::string_view name, int fallback, int low, int high);
    Vector2 TakePair(std::string_view name, Vector2 fallback);
    Vector3 TakeVector(std::string_view name, Vector3 fallback);
    void Finish() const;

    /// Numbers may be sums and products, as in `$height/2+.1`. One number stands for all of a pair or a vector.
    float ToNumber(std::string_view text) const;
    std::vector<float> ToNumbers(std::string_view text) const;
    Vector2 ToPair(std::string_view text) const;
    Vector3 ToVector(std::string_view text) const;
    /// A palette name or `#hex`; `*.8` after it darkens and `*1.2` lightens.
    Color ToColor(std::string_view text) const;

    [[noreturn]] void Fail(const std::string& message) const { line.Fail(message); }

    const Line& line;

private:
    const Cookbook& cookbook;
    std::vector<std::string> values;
    std::vector<Option> options;
};

/// Repeatable chance within 0..1: the same for the same numbers on every machine.
float Chance(int a, int b = 0, int c = 0, int d = 0);

}  // namespace tavrik::bake
