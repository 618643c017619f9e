#include <gtest/gtest.h>

#include "backend/records/game_data.h"
#include "backend/records/list_data.h"
#include "core/config/app_config.h"
#include "hosted/rooms/room_client.h"
#include "hosted/rooms/room_link.h"
#include "multiplayer/connection/net_game_fetcher.h"

namespace tavrik {
namespace {

TEST(NetGameFetcher, ListsTheJoinableRoomsOfThisEnvironmentAndCountsEveryPlayer) {
    const RoomValue env = static_cast<int>(AppConfig::Instance().environment);
    RoomReports::RoomsListed({
        {"Open",
         1,
         2,
         {{"gameId", std::string("g")},
          {"env", env},
          {"host", std::string("Alice")},
          {"numberOfPlays", std::string("12x")},
          {"numberOfLikes", 4}}},
        {"Full", 2, 2, {{"gameId", std::string("g")}, {"env", env}}},
        {"Closed", 1, 4, {{"gameId", std::string("g")}, {"env", env}}, false},
        {"NoEnv", 1, 2, {{"gameId", std::string("g")}}},
        {"Other", 1, 2, {{"gameId", std::string("h")}, {"env", env}}},
    });

    const std::vector<GameRoomData> rooms = NetGameFetcher::GetRoomListForGame("g");
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].id, "Open");
    EXPECT_EQ(rooms[0].host, "Alice");
    EXPECT_EQ(rooms[0].numberOfPlays, "0");
    EXPECT_EQ(rooms[0].numberOfLikes, "4");
    EXPECT_EQ(NetGameFetcher::OpenRooms().size(), 2u);
    EXPECT_EQ(NetGameFetcher::GetPlayerCountInGame("g"), 4);
}

TEST(NetGameFetcher, PlayingNowSumsTheOpenRoomsOfEachGameMostPlayersFirstAndHearsOnlyWhileOn) {
    const RoomValue env = static_cast<int>(AppConfig::Instance().environment);
    const auto room = [&](std::string name, int players, std::string game, bool isOpen = true) {
        return RoomListing{std::move(name),
                           players,
                           8,
                           {{"gameId", std::move(game)}, {"env", env}, {"gameTitle", std::string("T")}},
                           isOpen};
    };
    int heard = 0;
    Object listener;
    NetGameFetcher::OnFetchedGames().Add(&listener, [&] { ++heard; });
    NetGameFetcher::SetRoomFetchActive(false);
    RoomReports::RoomsListed({room("a1", 1, "A"), room("b1", 5, "B"), room("a2", 2, "A"), room("c1", 5, "C"),
                              room("a3", 3, "A"), room("a4", 9, "A", false)});
    RoomClient::Service();
    EXPECT_EQ(heard, 0);

    NetGameFetcher::SetRoomFetchActive(true);
    NetGameFetcher::FetchGames();
    EXPECT_EQ(heard, 1);
    const std::vector<GameData> games = NetGameFetcher::LoadAndSortMultiplayerData();
    ASSERT_EQ(games.size(), 3u);
    EXPECT_EQ(games[0].id, "A");
    EXPECT_EQ(games[0].numberOfPlayers, 6) << "a closed room is not counted";
    EXPECT_EQ(games[1].id, "B") << "equal counts keep the order of their first rooms";
    EXPECT_EQ(games[2].id, "C");

    NetGameFetcher::SetBlockedUserFilter([](const std::string& user) { return user == "troll"; });
    RoomReports::RoomsListed(
        {{"t", 4, 8, {{"gameId", std::string("T")}, {"env", env}, {"gameUserId", std::string("troll")}}},
         {"u", 1, 8, {{"gameId", std::string("U")}, {"env", env}}}});
    RoomClient::Service();
    EXPECT_EQ(heard, 2);
    ASSERT_EQ(NetGameFetcher::LoadAndSortMultiplayerData().size(), 1u);
    EXPECT_EQ(NetGameFetcher::LoadAndSortMultiplayerData()[0].id, "U");
    NetGameFetcher::SetBlockedUserFilter({});
}

}  // namespace
}  // namespace tavrik
