/*
 * Feeds room listings to NetGameFetcher and checks which rooms it keeps, how it sums them up by
 * game, and when it asks the lobby for a new list. RoomsListed hands in a listing, and
 * RoomClient::Service delivers it, so the results are read after that call. The fetcher's state is
 * static: the switch for fetching, the blocked-user filter and the received list carry over from
 * test to test, so each test sets what it needs and puts back what would disturb the next.
 */
#include <gtest/gtest.h>

#include "backend/records/game_data.h"
#include "backend/records/list_data.h"
#include "core/config/app_config.h"
#include "engine/io/json.h"
#include "engine/platform/lifecycle.h"
#include "engine/scene/frame_loop.h"
#include "hosted/rooms/room_client.h"
#include "hosted/rooms/room_link.h"
#include "multiplayer/connection/net_game_fetcher.h"
#include "tests/hosted/rooms/scripted_room.h"

namespace tavrik {
namespace {

RoomValue ThisEnvironment() {
    return static_cast<int>(AppConfig::Instance().environment);
}

// Picks an environment that surely differs from the current one: Production if this is Staging,
// and Staging in any other case.
RoomValue OtherEnvironment() {
    return static_cast<int>(AppConfig::Instance().environment == WebEnvType::Staging ? WebEnvType::Production
                                                                                     : WebEnvType::Staging);
}

std::vector<std::string> IdsOf(const std::vector<GameRoomData>& rooms) {
    std::vector<std::string> ids;
    for (const GameRoomData& room : rooms) {
        ids.push_back(room.id);
    }
    return ids;
}

TEST(NetGameFetcher, KeepsTheOpenRoomsOfThisEnvironmentThatNameAGameAndCountsTheirPlayers) {
    const RoomValue env = ThisEnvironment();
    NetGameFetcher::SetRoomFetchActive(true);
    NetGameFetcher::ForgetRoomList();
    // Each room tests one rule. Full stays although 2 of 2 seats are taken; Closed goes for its
    // last field, NoEnv and OtherEnv for their environment, and NoGame for its missing gameId.
    // Other stays in the whole list but not in the list for game g.
    RoomReports::RoomsListed({
        {"Open",
         1,
         2,
         {{"gameId", std::string("g")},
          {"env", env},
          {"host", std::string("Alice")},
          {"numberOfPlays", std::string("12x")},
          {"numberOfLikes", 4},
          {"gameUserId", std::string()}}},
        {"Full", 2, 2, {{"gameId", std::string("g")}, {"env", env}}},
        {"Closed", 1, 4, {{"gameId", std::string("g")}, {"env", env}}, false},
        {"NoEnv", 1, 2, {{"gameId", std::string("g")}}},
        {"OtherEnv", 1, 2, {{"gameId", std::string("g")}, {"env", OtherEnvironment()}}},
        {"NoGame", 1, 2, {{"env", env}}},
        {"Other", 1, 2, {{"gameId", std::string("h")}, {"env", env}}},
    });
    RoomClient::Service();

    EXPECT_TRUE(NetGameFetcher::IsRoomListRecieved());
    EXPECT_EQ(IdsOf(NetGameFetcher::Rooms()), (std::vector<std::string>{"Open", "Full", "Other"}));
    const std::vector<GameRoomData> rooms = NetGameFetcher::GetRoomListForGame("g");
    ASSERT_EQ(IdsOf(rooms), (std::vector<std::string>{"Open", "Full"}));
    EXPECT_EQ(rooms[0].host, "Alice");
    // Text that is no whole number counts as 0, so "12x" gives "0", while the integer 4 becomes
    // the text "4".
    EXPECT_EQ(rooms[0].numberOfPlays, "0");
    EXPECT_EQ(rooms[0].numberOfLikes, "4");
    // One player in Open and two in Full make 3; the closed room would have made it 4.
    EXPECT_EQ(NetGameFetcher::GetPlayerCountInGame("g"), 3) << "the closed room's player is not counted";

    NetGameFetcher::ForgetRoomList();
    EXPECT_FALSE(NetGameFetcher::IsRoomListRecieved());
}

TEST(NetGameFetcher, PlayingNowSumsEachGamesRoomsMostPlayersFirstWithoutBlockedUsersAndHearsOnlyWhileOn) {
    const RoomValue env = ThisEnvironment();
    const auto room = [&](std::string name, int players, std::string game, std::string user = {}) {
        return RoomListing{std::move(name),
                           players,
                           8,
                           {{"gameId", std::move(game)},
                            {"env", env},
                            {"gameTitle", std::string("T")},
                            {"numberOfLikes", 7},
                            {"gameUserId", std::move(user)}}};
    };
    int heard = 0;
    Object listener;
    NetGameFetcher::OnFetchedGames().Add(&listener, [&] { ++heard; });
    NetGameFetcher::SetRoomFetchActive(true);
    NetGameFetcher::SetBlockedUserFilter([](const std::string& user) { return user == "troll"; });
    // The rooms of game A are spread out on purpose, so they have to be brought together by game.
    // B and C both have 5 players, and the blocked user's room has 9, which would otherwise put it
    // first.
    RoomReports::RoomsListed({room("a1", 1, "A"), room("b1", 5, "B"), room("a2", 2, "A"), room("c1", 5, "C"),
                              room("a3", 3, "A"), room("t1", 9, "T", "troll")});
    RoomClient::Service();
    EXPECT_EQ(heard, 1);

    const Json games = NetGameFetcher::LoadAndSortMultiplayerData();
    ASSERT_TRUE(games.is_array());
    ASSERT_EQ(games.size(), 3u) << "the blocked user's game is left out";
    EXPECT_EQ(games[0]["id"], "A");
    // Rooms a1, a2 and a3 hold 1, 2 and 3 players, which makes 6 and puts A before B and C with 5
    // each.
    EXPECT_EQ(games[0][NetGameFetcher::NumberOfPlayersKey], 6);
    EXPECT_EQ(games[0]["numberOfLikes"], 7);
    EXPECT_EQ(games[0]["title"], "T");
    EXPECT_EQ(games[1]["id"], "B") << "equal counts keep the order of their first rooms";
    EXPECT_EQ(games[2]["id"], "C");

    // Off, as while a game loads: the list is taken as come, and the rooms stay as they were.
    NetGameFetcher::SetRoomFetchActive(false);
    NetGameFetcher::ForgetRoomList();
    RoomReports::RoomsListed({room("z1", 1, "Z")});
    RoomClient::Service();
    EXPECT_TRUE(NetGameFetcher::IsRoomListRecieved());
    EXPECT_EQ(heard, 1);
    // These are still the rooms of the first listing: six came in, and the blocked user's was left
    // out. The new room z1 is not among them.
    EXPECT_EQ(NetGameFetcher::Rooms().size(), 5u);
    // A fetch asked for while fetching is off changes nothing and tells no listener.
    NetGameFetcher::FetchGames();
    EXPECT_EQ(heard, 1);

    NetGameFetcher::SetRoomFetchActive(true);
    // No new listing comes here: the one received while fetching was off has been kept, and this
    // call puts it in place and tells the listener once.
    NetGameFetcher::FetchGames();
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(IdsOf(NetGameFetcher::Rooms()), std::vector<std::string>{"z1"});
    // The filter is static, so it is taken out again before other tests list their rooms.
    NetGameFetcher::SetBlockedUserFilter({});
}

TEST(NetGameFetcher, AsksTheLobbyForEveryRoomOnArrivingThereAndOnEachReturnToTheAppWhileOn) {
    const std::shared_ptr<ScriptedRoom> room = ScriptedRoom::Install();
    NetGameFetcher::SetRoomFetchActive(true);
    RoomClient::Connect("2.81.0");
    RoomClient::Service();
    RoomClient::JoinLobby("lobby");
    // The request goes out with the frame after the lobby is joined.
    FrameLoop::Step();
    EXPECT_EQ(room->listFilters, std::vector<std::string>{"C0 = 0"});

    Lifecycle::SetPaused(true);
    Lifecycle::SetPaused(false);
    FrameLoop::Step();
    // A pause and a return together cause one further request, so the count goes from 1 to 2; with
    // fetching off, the same steps below leave it at 2.
    EXPECT_EQ(room->listFilters.size(), 2u);

    NetGameFetcher::SetRoomFetchActive(false);
    Lifecycle::SetPaused(true);
    Lifecycle::SetPaused(false);
    FrameLoop::Step();
    EXPECT_EQ(room->listFilters.size(), 2u);
    // Fetching is switched on again because the setting outlives this test.
    NetGameFetcher::SetRoomFetchActive(true);
    RoomClient::Disconnect();
}

}  // namespace
}  // namespace tavrik
