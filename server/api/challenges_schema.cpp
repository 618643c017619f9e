/*
 * Keeps each user's XP and pass for the current season and decides which rewards they open. The
 * season itself is a catalogue record, while progress is a row keyed by user and season name. Both
 * mutations first require a user and a season, make sure the row exists, and then update it.
 * MayUnlockAsReward combines the season's track with that progress for the item unlock in the
 * catalogue schema.
 */
#include <algorithm>

#include "server/api/api.h"
#include "server/api/challenges.h"
#include "server/backend.h"
#include "server/economy/ledger.h"
#include "server/http/arguments.h"
#include "server/records/users.h"

namespace tavrik::server {

// If several seasons are stored, the one with the lowest position is in force. Callers must handle
// null.
Json SeasonInForce(SqlConnection& sql) {
    const Json row = sql.Row("SELECT record FROM catalogue WHERE list = 'season' ORDER BY position LIMIT 1");
    return row.is_null() ? row : Json::parse(row.at("record").get_ref<const std::string&>());
}

Json SeasonProgressOf(SqlConnection& sql, const std::string& userId) {
    const Json season = SeasonInForce(sql);
    if (season.is_null()) {
        return {{"progression", 0}, {"passUnlocked", false}};
    }
    // The season's name is part of the key, so a season with a new name starts everyone at 0 XP
    // without the pass, and older rows stay untouched.
    const Json row = sql.Row("SELECT progression, passUnlocked FROM seasonProgress WHERE userId = ? AND season = ?",
                             {userId, season.at("name")});
    if (row.is_null()) {
        return {{"progression", 0}, {"passUnlocked", false}};
    }
    return {{"progression", row.at("progression")}, {"passUnlocked", row.at("passUnlocked").get<int64_t>() != 0}};
}

bool MayUnlockAsReward(SqlConnection& sql, const std::string& userId, const std::string& slug) {
    const Json season = SeasonInForce(sql);
    if (season.is_null()) {
        return false;
    }
    const Json progress = SeasonProgressOf(sql, userId);
    const int64_t xp = progress.at("progression").get<int64_t>();
    const bool pass = progress.at("passUnlocked").get<bool>();
    for (const Json& level : season.value("track", Json::array())) {
        // Stopping at the first level out of reach relies on the track being sorted by rising
        // xpToReach. With levels at 0, 100 and 250 and 120 XP, the first two are searched and the
        // third ends the loop. A level without xpToReach counts as 0.
        if (level.value("xpToReach", int64_t{0}) > xp) {
            break;
        }
        // A side that the level lacks reads as an empty list and holds nothing.
        const auto holds = [&](const char* side) {
            const Json slugs = level.value(side, Json::array());
            return std::ranges::find(slugs, Json(slug)) != slugs.end();
        };
        if (holds("free") || (pass && holds("premium"))) {
            return true;
        }
    }
    return false;
}

namespace {

// The user is checked before the season is read. The result is never null, so callers may read its
// fields directly.
Json RequireSeason(Call& call) {
    call.RequireUser();
    Json season = SeasonInForce(call.sql);
    if (season.is_null()) {
        throw Refusal(Status::NotFound, "There is no season in force.");
    }
    return season;
}

// An UPDATE on a missing row changes nothing and reports no error, so this must run before one. OR
// IGNORE skips an insert that a uniqueness constraint rejects, which leaves stored progress as it
// is.
void EnsureRow(Call& call, const Json& season) {
    call.sql.Run("INSERT OR IGNORE INTO seasonProgress VALUES (?, ?, 0, 0)", {call.userId, season.at("name")});
}

// One tier's XP at a time: a whole number from 1 to the season's largest tier XP.
Json AddChallengeSeasonProgression(Call& call, const Arguments& arguments) {
    const Json season = RequireSeason(call);
    const Json* given = arguments.All().contains("progression") ? &arguments.All().at("progression") : nullptr;
    const int64_t largest = season.value("largestTierXp", int64_t{0});
    // The tests run in order: present, integer, then range, so get is only called on an integer.
    // With a largest tier of 50, the values 1 and 50 pass, while 0, 51, 2.5 and "5" are refused. A
    // season without largestTierXp refuses every value.
    if (!given || !given->is_number_integer() || given->get<int64_t>() < 1 || given->get<int64_t>() > largest) {
        throw Refusal(Status::Unprocessable, "The progression must be a whole number from 1 to the largest tier's XP.");
    }
    EnsureRow(call, season);
    // The addition is done in SQL on the stored value, and the total is then read back for the
    // answer.
    call.sql.Run("UPDATE seasonProgress SET progression = progression + ? WHERE userId = ? AND season = ?",
                 {given->get<int64_t>(), call.userId, season.at("name")});
    return {{"progression", SeasonProgressOf(call.sql, call.userId).at("progression")}};
}

// The price is the server's own; the coins go in the same transaction as the pass.
Json BuyChallengeSeasonPass(Call& call, const Arguments&) {
    const Json season = RequireSeason(call);
    // A repeat returns before the ledger is touched, so the pass is paid for once.
    if (SeasonProgressOf(call.sql, call.userId).at("passUnlocked").get<bool>()) {
        return {{"passUnlocked", true}};
    }
    const int64_t price = season.value("passPrice", int64_t{0});
    Ledger ledger(call.sql, call.now);
    ledger.OpenWallet(call.userId);
    // A price of 0 skips the spend and still gives the pass.
    if (price > 0 && !ledger.Spend(call.userId, StoreAccount, price, "season-pass", season.at("name"))) {
        throw Refusal(Status::Unprocessable, "There are too few coins for the pass.");
    }
    EnsureRow(call, season);
    call.sql.Run("UPDATE seasonProgress SET passUnlocked = 1 WHERE userId = ? AND season = ?",
                 {call.userId, season.at("name")});
    return {{"passUnlocked", true}};
}

}  // namespace

void AddChallengesSchema(Schema& schema) {
    schema.AddType("ChallengeProgressPayload", "progression:Int");
    schema.AddType("SeasonPassPayload", "passUnlocked:Boolean");
    schema.AddMutation("addChallengeSeasonProgression", "progression", "ChallengeProgressPayload",
                       AddChallengeSeasonProgression);
    schema.AddMutation("buyChallengeSeasonPass", "", "SeasonPassPayload", BuyChallengeSeasonPass);
}

}  // namespace tavrik::server
