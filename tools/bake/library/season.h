#pragma once

#include "engine/io/json_fwd.h"
#include "tools/bake/library/asset.h"

namespace tavrik::bake {

/// Checks the season of challenges and gives what the server needs of it: the name, the pass price, the largest tier
/// XP, the increment and the reward track's XP and pieces. A broken rule fails with the file and line.
Json SeasonEntry(const std::string& xml, const std::vector<Asset>& assets);

}  // namespace tavrik::bake
