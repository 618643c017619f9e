/*
 * Turns the lobby's raw room listings into the app's own list of joinable games. A request waits
 * for the lobby and asks the client for rooms; the list that comes back raises roomsListed, which
 * rebuilds the shared rooms, filters them and raises the fetched event. Queries and the sorted
 * JSON read that shared list and ask the network for nothing. Listening starts with the first call
 * that needs it and then lasts.
 */
#include "multiplayer/connection/net_game_fetcher.h"

#include <algorithm>
#include <charconv>

#include "backend/records/game_data.h"
#include "backend/records/list_data.h"
#include "core/config/app_config.h"
#include "core/timing/routines.h"
#include "engine/io/json.h"
#include "engine/io/record.h"
#include "engine/object/immortal.h"
#include "engine/platform/lifecycle.h"
#include "hosted/rooms/room_client.h"
#include "hosted/rooms/room_link.h"

namespace tavrik {

namespace {

/// Every room that the system makes carries "C0" = 0.
constexpr const char* EveryRoomFilter = "C0 = 0";

// The pointer refers into the listing, so it must not outlive the room passed in.
const RoomValue* Find(const RoomListing& room, const std::string& key) {
    const auto found = room.properties.find(key);
    return found != room.properties.end() ? &found->second : nullptr;
}

// A property that is missing or is not a text gives an empty string.
std::string TextOf(const RoomListing& room, const std::string& key) {
    const RoomValue* value = Find(room, key);
    const auto* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : "";
}

/// A count that a room carries as a number or a text; 0 when missing or malformed.
std::string CountOf(const RoomListing& room, const std::string& key) {
    // A number is clamped at 0, so -3 gives "0". A text must be a whole non-negative number: "12"
    // is kept as it is, while "12x" and "-3" give "0".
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
    // The comparison covers the type as well as the value, so an environment sent as text never
    // matches the number.
    return env && *env == RoomValue(static_cast<int>(AppConfig::Instance().environment));
}

/// 0 for what does not fit.
int AsInt(const std::string& count) {
    // CountOf accepts values up to the range of long long, so a text such as "3000000000" passes
    // there and becomes 0 here.
    int value = 0;
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), value);
    return error == std::errc() && end == count.data() + count.size() ? value : 0;
}

// Missing properties become empty texts or "0" rather than errors. An empty gameId is what makes
// FetchRoomsFromNet drop the room afterwards.
GameRoomData RoomDataOf(const RoomListing& room) {
    GameRoomData data;
    data.id = room.name;
    data.gameId = TextOf(room, "gameId");
    data.gameTitle = TextOf(room, "gameTitle");
    data.coverPicture = TextOf(room, "coverPicture");
    data.numberOfPlays = CountOf(room, "numberOfPlays");
    data.numberOfLikes = CountOf(room, "numberOfLikes");
    data.host = TextOf(room, "host");
    data.gameUserId = TextOf(room, "gameUserId");
    data.currentPlayers = room.playerCount;
    data.maxPlayers = room.maxPlayers;
    return data;
}

// State shared by all the functions here. isListRecieved follows the connection, isActive is the
// callers' switch, and isWaitingToAsk marks a request that is still waiting for the lobby.
struct Fetching {
    Object owner;
    std::vector<GameRoomData> rooms;
    Event<> fetched;
    bool isActive = true;
    bool isListRecieved = false;
    bool isListening = false;
    bool isWaitingToAsk = false;
    std::function<bool(const std::string&)> isBlocked;
};

Fetching& State() {
    return Immortal<Fetching>();
}

void Listen() {
    Fetching& state = State();
    // The exchange sets the flag and returns its old value, so the handlers are added once however
    // often this is called.
    if (std::exchange(state.isListening, true)) {
        return;
    }
    RoomClient::Events().roomsListed.Add(&state.owner, [] {
        // The arrival is recorded even while fetching is off, because matchmaking waits for this
        // flag and reads the client's list itself.
        State().isListRecieved = true;
        NetGameFetcher::FetchGames();
    });
    RoomClient::Events().joinedLobby.Add(&state.owner, &NetGameFetcher::RequestGames);
    Lifecycle::PauseChanged().Add(&state.owner, [](bool isPaused) {
        if (!isPaused) {
            NetGameFetcher::RequestGames();
        }
    });
}

}  // namespace

const std::vector<GameRoomData>& NetGameFetcher::Rooms() {
    return State().rooms;
}

// Returns copies, so the result stays as it was when a later rebuild replaces the shared rooms.
std::vector<GameRoomData> NetGameFetcher::GetRoomListForGame(const std::string& gameId) {
    std::vector<GameRoomData> rooms;
    std::ranges::copy_if(State().rooms, std::back_inserter(rooms),
                         [&](const GameRoomData& room) { return room.gameId == gameId; });
    return rooms;
}

int NetGameFetcher::GetPlayerCountInGame(const std::string& gameId) {
    int count = 0;
    for (const GameRoomData& room : GetRoomListForGame(gameId)) {
        count += room.currentPlayers;
    }
    return count;
}

Json NetGameFetcher::LoadAndSortMultiplayerData() {
    std::vector<GameData> games;
    for (const GameRoomData& room : State().rooms) {
        // The first room of a game creates its record, and later ones only add their players.
        // Rooms of A with 3, B with 5 and A with 4 players give A 7 and B 5, so A comes first
        // after sorting.
        const auto found = std::ranges::find(games, room.gameId, &GameData::id);
        if (found != games.end()) {
            found->numberOfPlayers = found->numberOfPlayers.value_or(0) + room.currentPlayers;
            continue;
        }
        GameData game;
        game.id = room.gameId;
        game.coverPicture = room.coverPicture;
        game.numberOfLikes = AsInt(room.numberOfLikes);
        game.numberOfPlays = AsInt(room.numberOfPlays);
        game.title = room.gameTitle;
        game.numberOfPlayers = room.currentPlayers;
        games.push_back(std::move(game));
    }
    Json array = Json::array();
    for (const GameData& game : games) {
        array.push_back(ToJson(game));
    }
    return SortByNumberOfPlayers(std::move(array));
}

Json NetGameFetcher::SortByNumberOfPlayers(Json games) {
    if (!games.is_array()) {
        return Json::array();
    }
    // A record with no player count, or with one that is not an integer, sorts as 0.
    const auto playersOf = [](const Json& game) {
        const auto found = game.find(NumberOfPlayersKey);
        return found != game.end() && found->is_number_integer() ? found->get<long long>() : 0;
    };
    std::stable_sort(games.begin(), games.end(),
                     [&](const Json& left, const Json& right) { return playersOf(left) > playersOf(right); });
    return games;
}

bool NetGameFetcher::IsRoomFetchActive() {
    return State().isActive;
}

// Switching on does not ask for rooms by itself; the next request or arriving list does the work.
void NetGameFetcher::SetRoomFetchActive(bool active) {
    State().isActive = active;
    Listen();
}

bool NetGameFetcher::IsRoomListRecieved() {
    return State().isListRecieved;
}

void NetGameFetcher::ForgetRoomList() {
    State().isListRecieved = false;
    Listen();
}

Event<>& NetGameFetcher::OnFetchedGames() {
    Listen();
    return State().fetched;
}

void NetGameFetcher::RequestGames() {
    Fetching& state = State();
    // One waiting request is enough, since it will ask for the whole list once the lobby is
    // reached.
    if (state.isActive && !state.isWaitingToAsk) {
        Routines::StartRoutine(WaitForConnectionToFetchRooms());
    }
}

Task<> NetGameFetcher::WaitForConnectionToFetchRooms() {
    State().isWaitingToAsk = true;
    co_await Until([] { return RoomClient::IsConnected() && RoomClient::InsideLobby(); });
    // Cleared before asking, so that a later request can start a new wait.
    State().isWaitingToAsk = false;
    RoomClient::RequestRooms(EveryRoomFilter);
}

void NetGameFetcher::FetchGames() {
    if (State().isActive) {
        FetchRoomsFromNet();
    }
}

void NetGameFetcher::FetchRoomsFromNet() {
    Fetching& state = State();
    // The rebuild starts from nothing. If the client has no list, the rooms stay empty and no
    // event is raised.
    state.rooms.clear();
    const std::vector<RoomListing>* rooms = RoomClient::Rooms();
    if (!rooms) {
        return;
    }
    for (const RoomListing& room : *rooms) {
        if (!room.isOpen || !IsOfThisEnvironment(room)) {
            continue;
        }
        GameRoomData data = RoomDataOf(room);
        if (!data.gameId.empty()) {
            state.rooms.push_back(std::move(data));
        }
    }
    // Filtering comes before the event, so listeners never see a blocked user's room in the new
    // list.
    FilterBlockedUserContent(state.rooms);
    state.fetched();
}

void NetGameFetcher::FilterBlockedUserContent(std::vector<GameRoomData>& rooms) {
    const auto& isBlocked = State().isBlocked;
    // A room that names no creator is kept below, as there is no id to ask the filter about.
    if (rooms.empty() || !isBlocked) {
        return;
    }
    std::erase_if(rooms,
                  [&](const GameRoomData& room) { return !room.gameUserId.empty() && isBlocked(room.gameUserId); });
}

// Rooms already held are not filtered again; a new filter takes effect at the next rebuild. An
// empty function turns filtering off.
void NetGameFetcher::SetBlockedUserFilter(std::function<bool(const std::string& userId)> isBlocked) {
    State().isBlocked = std::move(isBlocked);
}

}  // namespace tavrik
