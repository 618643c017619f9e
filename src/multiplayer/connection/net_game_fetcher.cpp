#include "multiplayer/connection/net_game_fetcher.h"

#include <charconv>

#include "backend/records/list_data.h"
#include "core/config/app_config.h"
#include "hosted/rooms/room_client.h"
#include "hosted/rooms/room_link.h"

namespace tavrik {

namespace {

const RoomValue* Find(const RoomListing& room, const std::string& key) {
    const auto found = room.properties.find(key);
    return found != room.properties.end() ? &found->second : nullptr;
}

std::string TextOf(const RoomListing& room, const std::string& key) {
    const RoomValue* value = Find(room, key);
    const auto* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : "";
}

/// A count that a room carries as a number or a text; 0 when missing or malformed.
std::string CountOf(const RoomListing& room, const std::string& key) {
    const RoomValue* value = Find(room, key);
    if (const auto* number = value ? std::get_if<int>(value) : nullptr) {
        return std::to_string(std::max(*number, 0));
    }
    const std::string text = TextOf(room, key);
    long long count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    return error == std::errc() && end == text.data() + text.size() && count >= 0 ? text : "0";
}

bool IsOfThisEnvironment(const RoomListing& room) {
    const RoomValue* env = Find(room, "env");
    return env && *env == RoomValue(static_cast<int>(AppConfig::Instance().environment));
}

/// The rooms of this environment; with `onlyJoinable`, those open and not full.
std::vector<GameRoomData> Listed(bool onlyJoinable) {
    std::vector<GameRoomData> open;
    const std::vector<RoomListing>* rooms = RoomClient::Rooms();
    for (const RoomListing& room : rooms ? *rooms : std::vector<RoomListing>()) {
        const bool isJoinable = room.isOpen && room.playerCount < room.maxPlayers;
        if ((onlyJoinable && !isJoinable) || !IsOfThisEnvironment(room)) {
            continue;
        }
        GameRoomData data;
        data.id = room.name;
        data.gameId = TextOf(room, "gameId");
        data.gameTitle = TextOf(room, "gameTitle");
        data.gameUserId = TextOf(room, "gameUserId");
        data.coverPicture = TextOf(room, "coverPicture");
        data.currentPlayers = room.playerCount;
        data.maxPlayers = room.maxPlayers;
        data.numberOfPlays = CountOf(room, "numberOfPlays");
        data.numberOfLikes = CountOf(room, "numberOfLikes");
        data.host = TextOf(room, "host");
        open.push_back(std::move(data));
    }
    return open;
}

}  // namespace

std::vector<GameRoomData> NetGameFetcher::OpenRooms() {
    return Listed(true);
}

std::vector<GameRoomData> NetGameFetcher::GetRoomListForGame(const std::string& gameId) {
    std::vector<GameRoomData> rooms = OpenRooms();
    std::erase_if(rooms, [&](const GameRoomData& room) { return room.gameId != gameId; });
    return rooms;
}

int NetGameFetcher::GetPlayerCountInGame(const std::string& gameId) {
    int count = 0;
    for (const GameRoomData& room : Listed(false)) {
        count += room.gameId == gameId ? room.currentPlayers : 0;
    }
    return count;
}

}  // namespace tavrik
