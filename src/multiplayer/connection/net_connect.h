#pragma once

#include "engine/scene/component.h"

namespace tavrik {

/// Keeps the app attached to the room service and its lobby, makes the room object, and tells a player in a game when
/// the connection is lost.
class NetConnect : public Component {
public:
    static constexpr const char* NetConnectVersion = "2.81.0";
    static constexpr const char* TavrikLobby = "TavrikLobby";
    /// Seconds within which the player's asset must have become this client's.
    static constexpr float JoinRoomTimeOut = 5;

    /// One attempt, unless connected, connecting or offline. It ends in the lobby, or when offline mode begins.
    static Task<> ConnectRoutine();
    /// Offline mode holds when this returns.
    static void StartOfflineMode();
    static void Disconnect();
    static void CallConnectionFail();
    /// The dialog "Oops!" with that localized message, whose button leads to the main menu.
    static void ShowFailure(const char* messageKey);
    static std::string GetConnectionInfoText();

    static constexpr const char* DisconnectedKey =
        "Disconnected from game. Check your internet connection and try again.";

private:
    void OnWake() override;
    void OnFirstFrame() override;

    static void OnJoinedRoom();
};

}  // namespace tavrik
