#pragma once

#include <string>
#include <vector>

namespace tavrik::bake {

struct BakeResult {
    std::vector<std::string> baked;  ///< The sources that had changed.
    std::vector<std::string> errors;
};

/// Brings the output folder up to date: bakes what changed, on all cores, and removes what has no source any more.
/// Everything is baked again when `bakerVersion` differs from the last run's.
BakeResult Bake(const std::string& contentFolder, const std::string& outputFolder, const std::string& bakerVersion);

}  // namespace tavrik::bake
