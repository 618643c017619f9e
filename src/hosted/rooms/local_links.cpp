/*
 * Gives the links without a service their clock, and answers the making of an offline room with a
 * report of having joined it.
 */
#include "hosted/rooms/local_links.h"

#include "engine/tasks/clock.h"
#include "hosted/rooms/room_client.h"

namespace tavrik {

double LocalLink::Time() const {
    return Clock::UnscaledNow();
}

void OfflineLink::CreateRoom(const std::string& name, const RoomOptions& options) {
    // Being the local player and the master at once, this player passes the master checks in
    // RoomClient.
    constexpr RoomPlayer Alone{1};
    RoomReports::JoinedRoom({.name = name,
                             .options = options,
                             .members = {{Alone, RoomClient::NickName()}},
                             .localPlayer = Alone,
                             .master = Alone});
}

}  // namespace tavrik
