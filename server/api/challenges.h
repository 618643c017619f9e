#pragma once

#include <string>

#include "engine/io/json_fwd.h"

namespace tavrik::server {

class SqlConnection;

/// The season of catalogue.json: its name, pass price, largest tier XP, increment and reward track. Null without one.
Json SeasonInForce(SqlConnection& sql);
/// {progression, passUnlocked} of the season in force; 0 and false without a row.
Json SeasonProgressOf(SqlConnection& sql, const std::string& userId);
/// Whether the piece is a reward of a level that the user's XP reaches: a premium one only with the pass.
bool MayUnlockAsReward(SqlConnection& sql, const std::string& userId, const std::string& slug);

}  // namespace tavrik::server
