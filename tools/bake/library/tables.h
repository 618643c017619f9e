#pragma once

#include "tools/bake/library/asset.h"

namespace tavrik::bake {

/// What speaks of the library as a whole: the manifests, the dependency table, the texts and the server's catalogue.
/// `hashes` holds the hash of each bundle by its path.
Files BakeTables(const std::vector<Asset>& assets, const Sources& sources,
                 const std::map<std::string, std::string>& hashes);

}  // namespace tavrik::bake
