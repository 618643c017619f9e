#pragma once

#include <string>

namespace tavrik {

/// Names one player of the room, or nobody. It stays good after that player has left.
struct RoomPlayer {
    int ActorNumber = 0;  ///< Unique in the room; 0 for nobody.

    explicit operator bool() const { return ActorNumber != 0; }
    bool operator==(const RoomPlayer&) const = default;

    /// Written by a user: show it as plain text.
    std::string NickName() const;
    bool IsLocal() const;
    bool IsMasterClient() const;
    bool IsInRoom() const;
};

}  // namespace tavrik
