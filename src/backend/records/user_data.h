/*
 * Records of a user's account and season progress, each with the field list that its record macro
 * takes. UserData builds on Data, which supplies the id that ToText prints.
 */
#pragma once

#include <optional>

#include "backend/records/data.h"
#include "engine/io/date_time.h"

namespace tavrik {

// Both members start without a value, so progress that is not known can be told from zero points
// or a locked pass.
struct ChallengeSeasonProgression {
    std::optional<int> progression;  ///< Experience points of this season.
    std::optional<bool> passUnlocked;

    TAVRIK_RECORD(progression, passUnlocked)
};

struct UserData : Data {
    std::string createdAt;  ///< Milliseconds since 1970.
    std::string updatedAt;
    std::string email;
    std::string username;
    std::string coverPicture;
    std::string profilePicture;
    std::string languageCode;
    std::string timeZone;
    // Starts at 0 rather than empty, but the type still allows no value, so check before reading
    // the count.
    std::optional<int> gamesCreated = 0;
    std::optional<int> gamesPlayed = 0;
    std::optional<int> featuredPosition = 0;
    std::optional<int> currencyGold = 0;
    std::optional<ChallengeSeasonProgression> challengeSeasonProgression;
    std::optional<int> superLikes = 0;  ///< How many the user can give.
    std::optional<DateTime> nextFreeSuperLike = DateTime();
    std::optional<int> claimedFreeSuperLikes = 0;
    std::optional<int> claimableFreeSuperLikes = 0;

    // Names only this struct's own fields; those of Data come in through the first argument.
    TAVRIK_DERIVED_RECORD(Data, createdAt, updatedAt, email, username, coverPicture, profilePicture, languageCode,
                          timeZone, gamesCreated, gamesPlayed, featuredPosition, currencyGold,
                          challengeSeasonProgression, superLikes, nextFreeSuperLike, claimedFreeSuperLikes,
                          claimableFreeSuperLikes)

    /// Holds the e-mail address, so it is not for logs that leave the device.
    std::string ToText() const { return "User: " + username + " (id: " + id + "); eMail: '" + email + "'; "; }
};

}  // namespace tavrik
