#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavrik {

/// A reader of bytes that come from other people.
struct FuzzTarget {
    static std::span<const FuzzTarget> All();

    /// Gives whether the input was accepted. Any failure other than a refusal goes on to the caller.
    bool Accepts(std::string_view input) const;

    const char* name;
    void (*read)(std::string_view input);  ///< Refuses with a runtime_error.
    std::vector<std::string> (*seeds)();   ///< Sound inputs to start from.
};

}  // namespace tavrik
