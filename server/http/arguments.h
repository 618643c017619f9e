#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/json_fwd.h"

namespace tavrik::server {

/// Reads the members of a JSON object that came from outside, and refuses those of the wrong kind.
/// Null counts as absent. The object must outlive this view.
class Arguments {
public:
    explicit Arguments(const Json& object) : object(&object) {}
    explicit Arguments(Json&&) = delete;

    bool Has(const std::string& name) const;

    /// Empty, false or `fallback` when absent.
    std::string Text(const std::string& name) const;
    bool Flag(const std::string& name) const;
    int64_t Number(const std::string& name, int64_t fallback = 0) const;
    Arguments Object(const std::string& name) const;
    std::vector<Arguments> Objects(const std::string& name) const;

    std::string RequiredText(const std::string& name) const;

    const Json& All() const { return *object; }

private:
    const Json* Find(const std::string& name) const;

    const Json* object;
};

/// Refuses a text that is not UTF-8, or whose number of characters is out of range.
const std::string& CheckLength(const std::string& text, const std::string& name, size_t shortest, size_t longest);

}  // namespace tavrik::server
