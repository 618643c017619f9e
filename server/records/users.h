#pragma once

#include <string>

#include "server/store/store.h"

namespace tavrik::server {

inline const std::string UsersFolder = "uploads/users/";

/// Null when there is no such user.
Json FindUser(SqlConnection& sql, const Json& id);
/// By the name in any letter case, or else by one that looks like it.
Json FindUserByName(SqlConnection& sql, const std::string& username);
Json RequireUser(SqlConnection& sql, const std::string& id);

/// Does nothing when the user exists, and then gives false.
bool AddUser(Transaction& transaction, const std::string& id, const char* kind);
/// Remembers for a while which address made the new user. The accounts that one address makes within `burstSeconds`
/// of each other never count toward trending.
void NoteSignUp(Transaction& transaction, const std::string& id, const std::string& address, int burstSeconds);
/// Stores the name in normal form. Refuses one that is malformed, or that looks like another user's, as one in another
/// letter case or with a letter of another script that looks the same.
void SetUsername(Transaction& transaction, const std::string& id, const std::string& username);
/// Gives the names stored before names were folded their folded form; they keep their own key.
void FoldStoredUsernames(Transaction& transaction);

/// Gives everything of one user to another, and deletes the first.
void MergeUser(Transaction& transaction, const std::string& fromId, const std::string& toId);
/// Deletes the user with their games, drafts, comments, likes and sessions.
void DeleteUser(Transaction& transaction, const std::string& id);

}  // namespace tavrik::server
