#pragma once

#include <string>
#include <vector>

#include "engine/object/event.h"

namespace tavrik {

/// The users whose games, comments and rooms this device hides.
class BlockUserService : public Object {
public:
    static constexpr const char* FileName = "blocked_user";

    /// Throws while there is another.
    BlockUserService();
    /// Empty until the user is authenticated.
    static Ref<BlockUserService> Instance() { return instance; }

    Event<> OnBlockedUserListChange;

    /// Their ids, in the order they were blocked.
    const std::vector<std::string>& BlockedUsersList() const { return blockedUsersList; }
    bool IsUserBlocked(const std::string& userId) const;
    void BlockUser(const std::string& userId);
    void UnblockUser(const std::string& userId);

private:
    void LoadBlockedUserList();
    void SaveBlockedUserList() const;

    static inline Ref<BlockUserService> instance;
    std::string filePath;
    std::vector<std::string> blockedUsersList;
};

}  // namespace tavrik
