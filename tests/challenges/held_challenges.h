#pragma once

#include <vector>

#include "challenges/store/season_store.h"

namespace tavrik {

/// Puts these challenges in the store at 0, each in place of the last of its daily, weekly or seasonal kind, as a draw
/// that came out so would have.
inline void HoldChallenges(ChallengesSeasonDataWriter& writer, const std::vector<ChallengeId>& ids) {
    auto& storage = writer.Storage();
    const auto& season = writer.Season().GetChallengesSeasonConfig();
    for (const ChallengeId& id : ids) {
        if (storage.Find(id)) {
            storage.Find(id)->Progress = 0;
            continue;
        }
        const ChallengeDurationType duration = season.Find(id)->challengeDurationType;
        auto& records = storage.challengesProgressionData;
        for (auto at = records.rbegin(); at != records.rend(); ++at) {
            if (season.Find(at->ChallengeId)->challengeDurationType == duration) {
                *at = {id, 0};
                break;
            }
        }
    }
    storage.SyncCollections();
}

}  // namespace tavrik
