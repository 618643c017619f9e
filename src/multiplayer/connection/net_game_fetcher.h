#pragma once

#include <string>
#include <vector>

namespace tavrik {

struct GameRoomData;
struct RoomListing;

/// The open rooms of published games, as the lobby lists them.
namespace NetGameFetcher {

/// The rooms that can be joined. Nothing for a room of another environment, or one that does not say; missing or
/// malformed counts are 0.
std::vector<GameRoomData> OpenRooms();
std::vector<GameRoomData> GetRoomListForGame(const std::string& gameId);
/// In all its rooms, full and closed ones too.
int GetPlayerCountInGame(const std::string& gameId);

}  // namespace NetGameFetcher

}  // namespace tavrik
