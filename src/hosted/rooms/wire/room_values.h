#pragma once

#include <map>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace tavrik {

/// Names one player of the room, or nobody. It stays good after that player has left.
struct RoomPlayer {
    int ActorNumber = 0;  ///< Unique in the room, counted from 1 and never reused there; 0 for nobody.

    explicit operator bool() const { return ActorNumber != 0; }
    bool operator==(const RoomPlayer&) const = default;

    // These ask the app's room client (room_client.cpp).

    /// Written by a user: show it as plain text.
    std::string NickName() const;
    bool IsLocal() const;
    bool IsMasterClient() const;
    bool IsInRoom() const;
};

/// What a remote call, a stream or a room property can carry. An enumeration travels as its number.
using RoomValue =
    std::variant<bool, int, float, double, std::string, Vector2, Vector3, Quaternion, RoomPlayer, std::vector<int>>;

template <class T>
RoomValue ToRoomValue(const T& value) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<int>(value);
    } else {
        return value;
    }
}

enum class RpcTarget {
    All,  ///< The sender's own handler runs inside the call.
    Others,
    MasterClient,  ///< On the master, the handler runs inside the call.
    AllBuffered,   ///< As All, and also whoever joins while the object exists.
    AllViaServer,  ///< The sender too hears it from the service, so that everybody sees one order.
    Player,
};

/// What the clients of a room tell each other about one networked object.
struct RoomMessage {
    enum class Kind {
        Instantiate,  ///< `name` is the template; the values are position and rotation.
        Destroy,
        SetOwner,  ///< The one value is the new owner, or nobody for the room.
        Call,
        Stream,
    };

    Kind kind = Kind::Call;
    int viewId = 0;
    std::string name;
    std::vector<RoomValue> values;
    RpcTarget target = RpcTarget::Others;
    RoomPlayer receiver;  ///< With RpcTarget::Player.
    double sentTime = 0;  ///< On the room's clock.
};

using RoomProperties = std::map<std::string, RoomValue>;

/// A room ends when its last player leaves. What a leaving player created stays.
struct RoomOptions {
    int maxPlayers = 0;  ///< 0 for no limit.
    RoomProperties properties;
    std::vector<std::string> lobbyProperties;  ///< The keys that the lobby's list shows.
};

/// A room as the lobby lists it.
struct RoomListing {
    std::string name;
    int playerCount = 0;
    int maxPlayers = 0;
    RoomProperties properties;
    bool isOpen = true;  ///< A closed room refuses whoever comes.
};

struct RoomMember {
    RoomPlayer player;
    std::string nickName;
};

}  // namespace tavrik
