#pragma once

#include "hosted/rooms/room_view.h"

namespace tavrik {

/// The networked objects of the present room, and what happens to them. For the room client's own files.
class RoomObjects {
public:
    /// Makes the object here, and tells the others first, so that its own calls find it there.
    static Ref<SceneObject> Create(const std::string& templateName, Vector3 position, Quaternion rotation);
    static void DestroyForAll(RoomView& view);
    /// Acts on the message, unless its sender has no right to it.
    static void Handle(const RoomMessage& message, RoomPlayer sender);
    /// Streams that share of a pass over the objects, from where the last call stopped, so that a pass's work spreads
    /// over the frames that it takes; at most one pass a call.
    static void SendStreams(double passes);
    static void SetOwner(RoomView& view, RoomPlayer owner);
    /// Hands what the player owned back to the room.
    static void Release(RoomPlayer player);
    /// Takes every object out of the room.
    static void DetachAll();
    /// Destroys those of earlier rooms.
    static void DestroyDetached();
    static void Forget(const RoomView& view);

    /// Hands a message to the link, stamped with the room's time.
    static void Transmit(RoomMessage message) { TransmitReused(message); }
    /// The same for a message that the caller keeps to fill again (room_client.cpp).
    static void TransmitReused(RoomMessage& message);

private:
    static Ref<SceneObject> Make(const std::string& templateName, int viewId, Vector3 position, Quaternion rotation);
    static void HandleCall(RoomView& view, const RoomMessage& message, RoomPlayer sender);
    static void Serialize(RoomView& view, RoomStream& stream);
};

}  // namespace tavrik
