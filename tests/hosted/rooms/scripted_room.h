/*
 * Answers RoomClient's requests on the spot through RoomReports and keeps the messages the app
 * sends in a list. A test sets or reads the public fields to steer the answers and to see what was
 * asked. In the other direction, Enter, Deliver, Call and Stream report what another player does
 * and then run RoomClient::Service, so the effect is there when they return unless the message
 * queue is paused.
 */
#pragma once

#include <algorithm>

#include "engine/tasks/clock.h"
#include "hosted/rooms/room_client.h"
#include "hosted/rooms/room_link.h"

namespace tavrik {

/// A room service in memory. It keeps what the app sends, and the test plays the other players.
class ScriptedRoom : public RoomLink {
public:
    static constexpr RoomPlayer Me{2};

    // Has to come before RoomClient::Connect if that call is to reach this link. The caller shares
    // the room with the client and can go on scripting it.
    static std::shared_ptr<ScriptedRoom> Install() {
        auto room = std::make_shared<ScriptedRoom>();
        RoomClient::UseLink(room);
        return room;
    }

    // Reported when the app joins the lobby, so fill it before that.
    std::vector<RoomListing> listed;
    std::vector<std::string> joinAttempts;  ///< Each is refused.
    std::vector<std::string> listFilters;
    RoomOptions created;
    // In the order of sending. It grows until the test clears it.
    std::vector<RoomMessage> sent;
    // What the app last asked for through SetRoomOpen; it goes along with each report of a new
    // master.
    bool isOpen = true;

    RoomPlayer Enter(std::string nickName) {
        const RoomPlayer player{++lastActor};
        RoomReports::PlayerEntered({player, std::move(nickName)});
        RoomClient::Service();
        return player;
    }

    void Deliver(RoomPlayer sender, RoomMessage message) {
        // A time of zero counts as not given and becomes the present time.
        message.sentTime = message.sentTime != 0 ? message.sentTime : Time();
        RoomReports::Received(std::move(message), sender);
        RoomClient::Service();
    }
    // Turns each argument into one value, in order, and leaves the message's kind at its default.
    template <class... Arguments>
    void Call(RoomPlayer sender, int viewId, std::string name, const Arguments&... arguments) {
        Deliver(sender, {.viewId = viewId, .name = std::move(name), .values = {ToRoomValue(arguments)...}});
    }
    void Stream(RoomPlayer sender, int viewId, std::vector<RoomValue> values, double sentTime = 0) {
        Deliver(
            sender,
            {.kind = RoomMessage::Kind::Stream, .viewId = viewId, .values = std::move(values), .sentTime = sentTime});
    }

    /// Null when the app has sent no such call.
    const RoomMessage* LastCall(const std::string& name) const {
        // Searches from the back, so the latest call of that name is found. The pointer leads into
        // sent and holds only until that list changes.
        const auto found = std::ranges::find(sent.rbegin(), sent.rend(), name, &RoomMessage::name);
        return found != sent.rend() ? &*found : nullptr;
    }
    // Gives a copy of the latest values, and an empty list both when nothing was streamed and when
    // the last stream was empty.
    std::vector<RoomValue> LastStream(int viewId) const {
        const auto found = std::ranges::find_if(sent.rbegin(), sent.rend(), [viewId](const RoomMessage& message) {
            return message.kind == RoomMessage::Kind::Stream && message.viewId == viewId;
        });
        return found != sent.rend() ? found->values : std::vector<RoomValue>();
    }

    void Connect(const std::string&) override { RoomReports::Connected(); }
    void Disconnect() override {}
    void JoinLobby(const std::string&) override {
        RoomReports::JoinedLobby();
        RoomReports::RoomsListed(listed);
    }
    void RequestRooms(const std::string& filter) override { listFilters.push_back(filter); }
    // The name asked for is ignored. The room is called Scripted and starts with this client as
    // its one player.
    void CreateRoom(const std::string&, const RoomOptions& options) override {
        created = options;
        RoomReports::JoinedRoom({"Scripted", options, {{Me, RoomClient::NickName()}}, Me, Me});
    }
    void JoinRoom(const std::string& name) override {
        joinAttempts.push_back(name);
        RoomReports::JoinRoomFailed();
    }
    // Leaving is reported as Connected, the same report that answers Connect: the client is back
    // outside a room.
    void LeaveRoom() override { RoomReports::Connected(); }
    void SetNickName(const std::string&, const std::string&) override {}
    /// As the service, only from the master.
    void SetMasterClient(RoomPlayer player) override {
        if (RoomClient::IsMasterClient()) {
            RoomReports::MasterChanged(player, isOpen);
        }
    }
    void SetRoomOpen(bool open) override { isOpen = open; }
    void Send(const RoomMessage& message) override {
        sent.push_back(message);
        // Of the targets, only this one comes back from the service to its sender. The copy is
        // reported without running Service, so it waits until the client next does so.
        if (message.target == RpcTarget::AllViaServer) {
            RoomReports::Received(message, Me);
        }
    }
    // There is nothing to pump, since the reports are made within the calls themselves.
    void Service() override {}
    double Time() const override { return Clock::UnscaledNow(); }
    int Ping() const override { return 0; }

private:
    // Enter counts up before use, so the first player to come is actor 3.
    int lastActor = Me.ActorNumber;
};

}  // namespace tavrik
