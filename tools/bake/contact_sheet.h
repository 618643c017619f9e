#pragma once

#include <string>
#include <vector>

namespace tavrik::bake {

struct ContactSheet {
    std::string png;
    std::string legend;  ///< What each row shows.
};

/// Every model and picture whose path holds one of the words; all of them without a word.
ContactSheet DrawAssetSheet(const std::string& contentFolder, const std::vector<std::string>& words);

/// Moments of each clip of the recipe named first; further words choose among the clips by the start of their names.
ContactSheet DrawClipSheet(const std::string& contentFolder, const std::vector<std::string>& words);

}  // namespace tavrik::bake
