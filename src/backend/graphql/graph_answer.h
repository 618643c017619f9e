#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/io/record.h"

namespace tavrik {

/// An answer of the backend, or a part of one; cheap to copy. Paths are member names joined by dots, as in
/// `answer.Get<GameData>("data.getGame")`. A default one is "nothing": it tests false and has no members.
class GraphAnswer {
public:
    GraphAnswer() = default;
    /// Fails with a JsonError unless the text is a JSON object.
    static GraphAnswer Parse(std::string_view text);

    /// False for nothing, and for null.
    explicit operator bool() const { return value != nullptr; }
    GraphAnswer At(std::string_view path) const;
    bool Has(std::string_view path) const { return static_cast<bool>(At(path)); }
    /// True unless it is a list or object with something in it.
    bool IsEmpty() const;
    /// A list's items; none for anything else.
    std::vector<GraphAnswer> Items() const;

    /// Fails with a JsonError when the value is missing or null, or does not fit.
    template <class T>
    T Get(std::string_view path = {}) const {
        return FromJson<T>(Require(path), JsonMode::Standard, path.empty() ? "answer" : path);
    }

    /// None when the value is missing or null. One that does not fit still fails.
    template <class T>
    std::optional<T> Find(std::string_view path = {}) const {
        return Has(path) ? std::optional(Get<T>(path)) : std::nullopt;
    }

    /// The backend answered with data and no errors.
    bool Succeeded() const { return Has("data") && At("errors").IsEmpty(); }
    /// The JSON text of its errors; empty when there are none.
    std::string Errors() const { return At("errors").ToText(); }
    /// JSON text; empty for nothing.
    std::string ToText() const;

private:
    const Json& Require(std::string_view path) const;
    GraphAnswer Part(const Json& json) const;

    std::shared_ptr<const Json> value;  ///< Keeps the whole answer alive.
};

}  // namespace tavrik
