#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tavrik
