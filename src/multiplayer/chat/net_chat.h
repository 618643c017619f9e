#pragma once

#include "hosted/rooms/room_view.h"

namespace tavrik {

/// Lines of chat between the players of a room. Each goes to everybody, its sender too.
class NetChat : public RoomComponent {
public:
    static constexpr int MaxMessageLength = 255;  ///< In UTF-16 code units.

    /// Nothing without a room object, or for an empty text.
    static void SendTextMessage(const std::string& message);
    /// What a line may carry: its first 255 UTF-16 code units, never half a character.
    static std::string Cut(std::string_view message);

    /// A line of the system's own, in rich text, in the game's chat if it has one.
    static void AddSystemLine(const std::string& line, bool show);
    /// "<b>Name</b> joined the game!": what a player did, under that player's name.
    static void AddPlayerEvent(RoomPlayer player, std::string_view textKey);

    void RpcSendTextMessage(const std::string& message, RoomPlayer player);

private:
    void OnWake() override;
    void OnDestroy() override;

    static inline Ref<NetChat> instance;
};

}  // namespace tavrik
