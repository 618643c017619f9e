/*
 * Keeps the ids of blocked users in memory and as JSON in a text file. The constructor loads the
 * list and gives QueryHandler a hook for checking an id. Blocking and unblocking change the list,
 * save it and then notify, so listeners find the new list in place.
 */
#include "ui/account/moderation/block_user_service.h"

#include <algorithm>

#include "backend/graphql/query_handler.h"
#include "core/diagnostics/logging.h"
#include "engine/io/files.h"
#include "engine/io/format.h"
#include "engine/io/record.h"

namespace tavrik {

BlockUserService::BlockUserService() : filePath(JoinPath(DataFolder(), std::string(FileName) + ".txt")) {
    if (instance) {
        // Thrown before anything is assigned, so the first service stays in force.
        throw std::logic_error("There is already an instance of BlockUserService");
    }
    instance = this;
    LoadBlockedUserList();
    QueryHandler::isUserBlocked = [](const std::string& userId) { return instance && instance->IsUserBlocked(userId); };
}

bool BlockUserService::IsUserBlocked(const std::string& userId) const {
    return std::ranges::find(blockedUsersList, userId) != blockedUsersList.end();
}

void BlockUserService::BlockUser(const std::string& userId) {
    if (userId.empty() || IsUserBlocked(userId)) {
        Logging::Log("Cannot proceed to block " + userId +
                     ": User ID is null or already exists in the Blocked User List.");
        return;
    }
    blockedUsersList.push_back(userId);
    SaveBlockedUserList();
    OnBlockedUserListChange();
}

void BlockUserService::UnblockUser(const std::string& userId) {
    // The id is copied because the caller may pass a reference into the list itself, whose text
    // would change while the entries are being moved.
    if (std::erase(blockedUsersList, std::string(userId)) == 0) {
        Logging::Log("Cannot proceed to unblock " + userId + ": User ID is null or missing the the Blocked User List.");
        return;
    }
    SaveBlockedUserList();
    OnBlockedUserListChange();
}

void BlockUserService::LoadBlockedUserList() {
    try {
        // A missing file counts as an empty list; one that cannot be parsed is logged, and the
        // list stays empty.
        blockedUsersList = FromJsonText<std::vector<std::string>>(ReadFileIfExists(filePath).value_or("[]"));
    } catch (const std::exception& error) {
        Logging::LogCrashReportException(
            Format("Something went wrong while loading the list of blocked user: {0}", error.what()));
    }
}

void BlockUserService::SaveBlockedUserList() const {
    // A failed save is only logged, so the change still holds for this run and listeners still
    // hear of it.
    try {
        WriteFile(filePath, ToJsonText(blockedUsersList));
    } catch (const std::exception& error) {
        Logging::LogCrashReportException(
            Format("Something went wrong while saving the list of blocked user: {0}", error.what()));
    }
}

}  // namespace tavrik
