#pragma once

#include <cstdint>
#include <optional>

#include "engine/scene/component.h"
#include "hosted/rooms/room_message.h"

namespace tavrik {

class RoomComponent;

/// Makes its object the same object on every client of the room, and carries its remote calls and its stream. It has
/// an id only when the room client made it.
class RoomView : public Component {
public:
    /// While set, the stream rests, and calls that no component can handle yet are kept for Open.
    bool IsOpening() const { return isOpening; }
    void BeginOpening() { isOpening = true; }
    void Open();

    int ViewId() const { return viewId; }
    /// Nobody while the room owns it.
    RoomPlayer Owner() const { return owner; }
    /// Who simulates it and writes its stream: the owner, or else the master.
    RoomPlayer Controller() const;
    bool IsMine() const { return Controller().IsLocal(); }
    /// By the master; nobody hands it back to the room.
    void TransferOwnership(RoomPlayer newOwner);

    void Call(const char* name, RpcTarget target, RoomPlayer receiver, std::vector<RoomValue> arguments);

private:
    friend class RoomObjects;

    void OnDestroy() override;
    /// The room components beside it, found again only after a component comes or goes.
    const std::vector<Ref<RoomComponent>>& RoomComponents();

    int viewId = 0;
    RoomPlayer owner;
    bool isOpening = false;
    std::vector<RoomMessage> heldCalls;
    std::vector<Ref<RoomComponent>> roomComponents;
    std::optional<std::uint32_t> roomComponentsVersion;
};

/// A component beside a RoomView. Its handlers are declared with RemoteCalls (remote_calls.h).
class RoomComponent : public Component {
public:
    Ref<RoomView> View() const { return GetComponent<RoomView>(); }

    template <class... Arguments>
    void Rpc(const char* name, RpcTarget target, const Arguments&... arguments) const {
        View()->Call(name, target, {}, {ToRoomValue(arguments)...});
    }
    template <class... Arguments>
    void Rpc(const char* name, RoomPlayer receiver, const Arguments&... arguments) const {
        View()->Call(name, RpcTarget::Player, receiver, {ToRoomValue(arguments)...});
    }

    /// The room client has made the object on this client, and all its components have woken.
    virtual void OnNetInstantiate() {}
    virtual void OnOwnershipTransfered() {}
    /// The components of an object write and read in their order.
    virtual void OnNetSerializeView(RoomStream&) {}
};

}  // namespace tavrik
