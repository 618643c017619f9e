#pragma once

#include <cstdint>
#include <string>

namespace tavrik {

struct UserId {
    std::string id;
};

/// The server's copy of a draft.
struct Draft {
    std::string remoteId;
    std::string idInTheDevice;
    UserId userId;
    std::string savegame;  ///< This and the next two are names of stored files.
    std::string coverPicture;
    std::string heightmap;       ///< May be empty.
    std::int64_t updatedAt = 0;  ///< In seconds since 1970.
    std::string gameId;          ///< The published game that it updates, if any.

    std::string ToText() const;
};

}  // namespace tavrik
