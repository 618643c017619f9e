#pragma once

#include <variant>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "hosted/rooms/room_player.h"

namespace tavrik {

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

/// The values that the controller of an object writes at the send rate, and that the others read in the same order.
class RoomStream {
public:
    /// For writing.
    RoomStream() = default;
    /// For reading.
    RoomStream(std::vector<RoomValue> received, double sentTime)
        : values(std::move(received)), sentTime(sentTime), isWriting(false) {}

    std::vector<RoomValue> values;
    double sentTime = 0;

    bool IsWriting() const { return isWriting; }
    void Write(RoomValue value) { values.push_back(std::move(value)); }
    /// Null at the end, or when the next value is of another type.
    template <class T>
    const T* Read() {
        return next < values.size() ? std::get_if<T>(&values[next++]) : nullptr;
    }

private:
    std::size_t next = 0;
    bool isWriting = true;
};

}  // namespace tavrik
