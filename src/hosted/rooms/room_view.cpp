/*
 * Sends an object's remote calls and ownership changes to the room, and keeps the table of
 * declared calls that incoming ones are looked up in by name. A call made here goes through
 * RoomObjects::Handle when it must also run locally, so it meets the same permission checks as one
 * from the link. Calls that come while the view is opening wait until Open replays them.
 */
#include "hosted/rooms/room_view.h"

#include <unordered_map>

#include "engine/object/failure.h"
#include "engine/templates/fields.h"
#include "hosted/rooms/remote_calls.h"
#include "hosted/rooms/room_client.h"
#include "hosted/rooms/room_objects.h"

namespace tavrik {

TAVRIK_REGISTER(RoomView);

namespace {

// Built on first use, so calls can be declared during static initialisation, whatever the order.
std::unordered_map<std::string, std::vector<RemoteCall>>& DeclaredCalls() {
    static std::unordered_map<std::string, std::vector<RemoteCall>> calls;
    return calls;
}

}  // namespace

RemoteCalls::RemoteCalls(std::initializer_list<RemoteCall> calls) {
    for (const RemoteCall& call : calls) {
        // Calls may share a name: RoomObjects::HandleCall takes the first, in this order, whose
        // component the view has.
        DeclaredCalls()[call.name].push_back(call);
    }
}

const std::vector<RemoteCall>& RemoteCalls::Named(const std::string& name) {
    static const std::vector<RemoteCall> none;
    const auto found = DeclaredCalls().find(name);
    return found != DeclaredCalls().end() ? found->second : none;
}

void RoomView::Open() {
    // Cleared first, or a replayed call that still finds no component could be held again.
    isOpening = false;
    // Their senders were checked when they came.
    for (const RoomMessage& call : std::exchange(heldCalls, {})) {
        RoomObjects::Handle(call, RoomClient::MasterClient());
    }
}

RoomPlayer RoomView::Controller() const {
    return owner ? owner : RoomClient::MasterClient();
}

void RoomView::TransferOwnership(RoomPlayer newOwner) {
    if (viewId != 0 && RoomClient::IsMasterClient()) {
        // Sent before the local change, whose OnOwnershipTransfered handlers may send calls of
        // their own.
        RoomObjects::Transmit({.kind = RoomMessage::Kind::SetOwner, .viewId = viewId, .values = {newOwner}});
        RoomObjects::SetOwner(*this, newOwner);
    }
}

void RoomView::Call(const char* name, RpcTarget target, RoomPlayer receiver, std::vector<RoomValue> arguments) {
    if (viewId == 0 || (target == RpcTarget::Others && RoomClient::PlayerCount() < 2)) {
        return;
    }
    const RoomMessage message{
        .viewId = viewId, .name = name, .values = std::move(arguments), .target = target, .receiver = receiver};
    // Online, AllViaServer is not run here at once, as the service sends it back.
    const bool isOnlyForMe = (target == RpcTarget::MasterClient && RoomClient::IsMasterClient()) ||
                             (target == RpcTarget::Player && receiver.IsLocal()) ||
                             (target == RpcTarget::AllViaServer && RoomClient::OfflineMode());
    if (!isOnlyForMe) {
        RoomObjects::Transmit(message);
    }
    if (isOnlyForMe || target == RpcTarget::All || target == RpcTarget::AllBuffered) {
        RoomObjects::Handle(message, RoomClient::LocalPlayer());
    }
}

const std::vector<Ref<RoomComponent>>& RoomView::RoomComponents() {
    const std::uint32_t version = sceneObject->ComponentsVersion();
    if (roomComponentsVersion != version) {
        roomComponents = GetComponents<RoomComponent>();
        roomComponentsVersion = version;
    }
    return roomComponents;
}

void RoomView::OnDestroy() {
    // After DetachAll the id is 0, which matches no object of a later room.
    RoomObjects::Forget(*this);
}

}  // namespace tavrik
