#pragma once

#include "engine/scene/component.h"
#include "hosted/rooms/room_link.h"
#include "multiplayer/connection/host_options.h"

namespace tavrik {

/// Puts this client into a room of the game that is being loaded.
class NetMatchmaking : public Component {
public:
    static inline HostOptions CurrentHostOptions;

    /// Offline, the room is set up when this returns. After a failure the player has been told, and
    /// RoomClient::InRoom is false.
    static Task<> JoinOrCreateRoom(int playableAssetCount);
    static void CreateRoom();
    static void JoinRoomWithId(const std::string& roomName);
    static void LeaveRoom();
    /// Also ends when the room could not be had.
    static Task<> WaitForRoomSetup();
    static Task<> LeaveRoomAndCreateNewRoomRoutine();

    static std::vector<std::string> CreateCustomPropertiesInLobby();
    static RoomProperties CreateRoomCustomProperties();

private:
    void OnWake() override;

    static Task<> CreateRoomRoutine();
    static void EnterChosenRoom();
    static void FailToCreateRoom();
    /// False once the player has been told that there will be no room.
    static Task<bool> WaitForService(std::function<bool()> condition);

    static inline int currentMaxPlayerCount = 0;
    static inline bool hasFailed = false;
};

}  // namespace tavrik
