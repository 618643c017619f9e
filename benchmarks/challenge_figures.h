#pragma once

#include <vector>

#include "challenges/store/season_store.h"

namespace tavrik {

/// Puts these challenges in the store at 0, each in place of another of its daily, weekly or seasonal kind.
void HoldChallenges(ChallengesSeasonDataWriter& writer, const std::vector<ChallengeId>& ids);

}  // namespace tavrik
