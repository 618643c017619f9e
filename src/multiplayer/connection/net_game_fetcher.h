#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/object/event.h"

namespace tavrik {

struct GameData;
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
/// One entry a game with open rooms, full ones too: its first room's title, cover and counts, and the players of all
/// its rooms; most players first, and games with as many in the order of their first rooms.
std::vector<GameData> LoadAndSortMultiplayerData();

/// While off, as while a game loads, a list that comes raises nothing.
bool IsRoomFetchActive();
void SetRoomFetchActive(bool active);
/// Raised for each list that comes while fetching is on, and by FetchGames.
Event<>& OnFetchedGames();
/// Tells whoever listens of the list that the client has now; nothing while fetching is off.
void FetchGames();
/// Rooms made by a user whom it names are left out. The menu gives the blocked users'.
void SetBlockedUserFilter(std::function<bool(const std::string& userId)> isBlocked);

}  // namespace NetGameFetcher

}  // namespace tavrik
