#include "multiplayer/connection/net_game_fetcher.h"

#include <algorithm>
#include <charconv>

#include "backend/records/game_data.h"
#include "backend/records/list_data.h"
#include "core/config/app_config.h"
#include "engine/object/immortal.h"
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

/// 0 for what does not fit.
int AsInt(const std::string& count) {
    int value = 0;
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), value);
    return error == std::errc() && end == count.data() + count.size() ? value : 0;
}

enum class Which { Joinable, Open, All };

struct Fetching {
    Object owner;
    Event<> fetched;
    bool isActive = true;
    bool isListening = false;
    std::function<bool(const std::string&)> isBlocked;
};

Fetching& State() {
    return Immortal<Fetching>();
}

void Listen() {
    Fetching& state = State();
    if (!std::exchange(state.isListening, true)) {
        RoomClient::Events().roomsListed.Add(&state.owner, [] { NetGameFetcher::FetchGames(); });
    }
}

/// The rooms of this environment, without those of blocked users.
std::vector<GameRoomData> Listed(Which which) {
    std::vector<GameRoomData> open;
    const std::vector<RoomListing>* rooms = RoomClient::Rooms();
    for (const RoomListing& room : rooms ? *rooms : std::vector<RoomListing>()) {
        const bool isShown =
            which == Which::All || (room.isOpen && (which == Which::Open || room.playerCount < room.maxPlayers));
        if (!isShown || !IsOfThisEnvironment(room)) {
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
        const auto& isBlocked = State().isBlocked;
        if (!data.gameUserId.empty() && isBlocked && isBlocked(data.gameUserId)) {
            continue;
        }
        open.push_back(std::move(data));
    }
    return open;
}

}  // namespace

std::vector<GameRoomData> NetGameFetcher::OpenRooms() {
    return Listed(Which::Joinable);
}

std::vector<GameRoomData> NetGameFetcher::GetRoomListForGame(const std::string& gameId) {
    std::vector<GameRoomData> rooms = OpenRooms();
    std::erase_if(rooms, [&](const GameRoomData& room) { return room.gameId != gameId; });
    return rooms;
}

int NetGameFetcher::GetPlayerCountInGame(const std::string& gameId) {
    int count = 0;
    for (const GameRoomData& room : Listed(Which::All)) {
        count += room.gameId == gameId ? room.currentPlayers : 0;
    }
    return count;
}

std::vector<GameData> NetGameFetcher::LoadAndSortMultiplayerData() {
    std::vector<GameData> games;
    for (const GameRoomData& room : Listed(Which::Open)) {
        if (room.gameId.empty()) {
            continue;
        }
        const auto found = std::ranges::find(games, room.gameId, &GameData::id);
        if (found != games.end()) {
            found->numberOfPlayers = found->numberOfPlayers.value_or(0) + room.currentPlayers;
            continue;
        }
        GameData game;
        game.id = room.gameId;
        game.title = room.gameTitle;
        game.coverPicture = room.coverPicture;
        game.numberOfLikes = AsInt(room.numberOfLikes);
        game.numberOfPlays = AsInt(room.numberOfPlays);
        game.numberOfPlayers = room.currentPlayers;
        game.isMultiplayer = true;
        games.push_back(std::move(game));
    }
    std::ranges::stable_sort(games, std::greater<>(),
                             [](const GameData& game) { return game.numberOfPlayers.value_or(0); });
    return games;
}

bool NetGameFetcher::IsRoomFetchActive() {
    return State().isActive;
}

void NetGameFetcher::SetRoomFetchActive(bool active) {
    State().isActive = active;
    Listen();
}

Event<>& NetGameFetcher::OnFetchedGames() {
    Listen();
    return State().fetched;
}

void NetGameFetcher::FetchGames() {
    if (State().isActive && RoomClient::Rooms()) {
        State().fetched();
    }
}

void NetGameFetcher::SetBlockedUserFilter(std::function<bool(const std::string& userId)> isBlocked) {
    State().isBlocked = std::move(isBlocked);
}

}  // namespace tavrik
