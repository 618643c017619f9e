#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/json_fwd.h"
#include "engine/object/event.h"
#include "engine/tasks/task.h"

namespace tavrik {

struct GameRoomData;

/// The open rooms of published games, as the lobby lists them.
namespace NetGameFetcher {

inline constexpr std::string_view NumberOfPlayersKey = "numberOfPlayers";

/// The open rooms of this environment, full ones too, in the order of the lobby's list, as the last rebuild left them:
/// none of another environment or of one that does not say, none without a game and none of a blocked user. Missing or
/// malformed counts are 0. While fetching is off, as while a game loads, it keeps what it held.
const std::vector<GameRoomData>& Rooms();
/// The rooms of that game, in list order.
std::vector<GameRoomData> GetRoomListForGame(const std::string& gameId);
/// Over the rooms of that game.
int GetPlayerCountInGame(const std::string& gameId);
/// One game record a game with open rooms, as JSON: its first room's title, cover and counts, and the players of all
/// its rooms; most players first, and games with as many in the order of their first rooms.
Json LoadAndSortMultiplayerData();
/// A stable sort by each element's "numberOfPlayers", highest first.
Json SortByNumberOfPlayers(Json games);

bool IsRoomFetchActive();
void SetRoomFetchActive(bool active);
/// Whether a list has come since the latest connection began.
bool IsRoomListRecieved();
/// A new connection begins: until its first list, none has come.
void ForgetRoomList();

/// Raised after each rebuild of the rooms.
Event<>& OnFetchedGames();
/// While fetching is on, asks the lobby for its rooms once the app is connected and in it. It runs on each return to
/// the app and each arrival in the lobby.
void RequestGames();
Task<> WaitForConnectionToFetchRooms();
/// While fetching is on, rebuilds the rooms from the list that the client has now. Each list that comes does so.
void FetchGames();
void FetchRoomsFromNet();

/// Removes, in place, the rooms whose creator is blocked.
void FilterBlockedUserContent(std::vector<GameRoomData>& rooms);
/// Names the blocked users. The menu gives it; without it nothing is removed.
void SetBlockedUserFilter(std::function<bool(const std::string& userId)> isBlocked);

}  // namespace NetGameFetcher

}  // namespace tavrik
