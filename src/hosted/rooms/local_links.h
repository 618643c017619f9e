#pragma once

#include "hosted/rooms/room_link.h"

namespace tavrik {

/// What the links without a service share: nobody hears them, and their clock is the app's.
class LocalLink : public RoomLink {
public:
    void SetNickName(const std::string&, const std::string&) override {}
    void SetMasterClient(RoomPlayer) override {}
    void Send(const RoomMessage&) override {}
    double Time() const override;
    int Ping() const override { return 0; }
};

/// The link of offline mode. A room is made inside the call, and nobody else ever enters it.
class OfflineLink : public LocalLink {
public:
    void Connect(const std::string&) override { RoomReports::Connected(); }
    void Disconnect() override {}
    void JoinLobby(const std::string&) override {}
    void CreateRoom(const std::string& name, const RoomOptions& options) override;
    void JoinRoom(const std::string&) override { RoomReports::JoinRoomFailed(); }
    void LeaveRoom() override { RoomReports::Connected(); }
    void Service() override {}
};

}  // namespace tavrik
