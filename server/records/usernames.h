#pragma once

#include <string>
#include <string_view>

namespace tavrik::server {

/// A username as it is stored, and the two forms by which it is found.
struct Username {
    std::string name;  ///< In normal form (NFKC), without white space around it.
    std::string key;   ///< In lower case: one user has it, and a lookup by name finds them first.
    std::string fold;  ///< The same for names that look alike, such as "Ada", "ADA" and one with a Cyrillic "А".
};

/// Refuses a name that is not valid text, has the wrong length once in normal form, is blank, or holds a character
/// that cannot be seen, such as a zero-width space, or that controls the text.
Username NormaliseUsername(std::string_view given);

/// The `fold` of any text, checked or not.
std::string FoldUsername(std::string_view name);

}  // namespace tavrik::server
