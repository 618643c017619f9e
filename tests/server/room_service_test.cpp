#include <gtest/gtest.h>

#include "server/rooms/room_service.h"
#include "tests/server/wire_peer.h"

namespace tavrik::server {
namespace {

using Kind = RoomMessage::Kind;
using Peer = WirePeer;

class RoomServiceTest : public testing::Test {
protected:
    RoomServiceTest() {
        service = RoomService::Start("127.0.0.1", 0, std::string(RoomGameVersion),
                                     [](std::string_view token) {
                                         return token == "good" ? std::string("Ann\xF0\x9F\x98\x80verylongname") : "";
                                     },
                                     {.objects = 3, .bufferedCalls = 2});
    }

    std::unique_ptr<Peer> Connected(std::string_view token = "") {
        auto peer = std::make_unique<Peer>(service->Port());
        EXPECT_TRUE(peer->Greet());
        peer->Say(WireWriter(WireOp::NickName).Text(token));
        peer->Expect(WireOp::JoinedLobby, "the lobby", [&] { peer->Say(WireWriter(WireOp::JoinLobby).Text("")); });
        return peer;
    }

    static RoomMessage Made(int viewId) {
        return {.kind = Kind::Instantiate, .viewId = viewId, .name = "Net/Box", .values = {Vector3{}, Quaternion{}}};
    }

    std::unique_ptr<RoomService> service;
};

TEST_F(RoomServiceTest, AnotherVersionIsRefused) {
    Peer old(service->Port());
    EXPECT_FALSE(old.Greet("1.0.0"));
    EXPECT_EQ(old.farewell, WireFarewell::Refused);
    EXPECT_TRUE(Peer(service->Port()).Greet());
}

TEST_F(RoomServiceTest, TheListShowsListedPropertiesTheCheckedHostAndMatchesOnlyIntegerTerms) {
    const auto ann = Connected("good");
    const auto bob = Connected("forged");
    ann->Create({.maxPlayers = 2,
                 .properties = {{"C0", 0}, {"gameId", std::string("g1")}, {"secret", 7}, {"host", std::string("Me")}},
                 .lobbyProperties = {"C0", "gameId", "host"}});

    const std::vector<RoomListing> rooms = bob->Listings();
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].name.size(), 8u);
    EXPECT_EQ(rooms[0].playerCount, 1);
    EXPECT_EQ(rooms[0].maxPlayers, 2);
    EXPECT_FALSE(rooms[0].properties.contains("secret"));
    // Ten UTF-16 units: the emoji takes two.
    EXPECT_EQ(rooms[0].properties.at("host"), RoomValue(std::string("Ann\xF0\x9F\x98\x80veryl")));

    for (const auto& [filter, count] : std::vector<std::pair<std::string, std::size_t>>{{"C0 = 0", 1},
                                                                                        {"C0 = 1", 0},
                                                                                        {"C0=0 AND gameId = 1", 0},
                                                                                        {"secret = 7", 0},
                                                                                        {"C0 = 0 OR 1 = 1", 0},
                                                                                        {"C0 = 0; DROP TABLE rooms", 0},
                                                                                        {"C0 = 0 AND", 0},
                                                                                        {"", 1}}) {
        EXPECT_EQ(bob->Listings(filter).size(), count) << filter;
    }

    EXPECT_EQ(bob->Join(rooms[0].name), 2);
    ASSERT_EQ(bob->members.size(), 2u);
    EXPECT_EQ(bob->members[1].nickName, "Player");
    EXPECT_EQ(bob->master, 1);
}

TEST_F(RoomServiceTest, AFullOrClosedRoomRefusesAndAClosedOneIsListedSo) {
    const auto ann = Connected();
    const auto bob = Connected();
    const auto cat = Connected();
    ann->Create({.maxPlayers = 2}, "Hall");
    ann->Say(WireWriter(WireOp::SetOpen).Bool(false));
    bob->Expect(WireOp::JoinFailed, "a closed room", [&] { bob->Say(WireWriter(WireOp::JoinRoom).Text("Hall")); });
    ASSERT_EQ(bob->Listings().size(), 1u);
    EXPECT_FALSE(bob->Listings()[0].isOpen);

    ann->Say(WireWriter(WireOp::SetOpen).Bool(true));
    bob->Join("Hall");
    cat->Expect(WireOp::JoinFailed, "a full room", [&] { cat->Say(WireWriter(WireOp::JoinRoom).Text("Hall")); });
    cat->Expect(WireOp::CreateFailed, "a taken name",
                [&] { cat->Say(WireWriter(WireOp::CreateRoom).Text("Hall").Options({})); });

    // A new master hears whether the room is open, which only the old one could tell.
    ann->Say(WireWriter(WireOp::SetOpen).Bool(false));
    ann->Say(WireWriter(WireOp::SetMaster).Int(2));
    const std::optional<std::vector<uint8_t>> master = bob->Next(WireOp::MasterChanged);
    ASSERT_TRUE(master);
    WireReader change(*master);
    EXPECT_EQ(change.Int32(), 2);
    EXPECT_FALSE(change.Bool());
}

TEST_F(RoomServiceTest, TheEarliestRemainingTakesOverBeforeTheMasterIsGoneAndNumbersAreNeverReused) {
    auto ann = Connected();
    const auto bob = Connected();
    const auto cat = Connected();
    ann->Create({}, "Hall");
    bob->Join("Hall");
    EXPECT_EQ(cat->Join("Hall"), 3);

    ann.reset();
    const std::optional<std::vector<uint8_t>> master = cat->Next(WireOp::MasterChanged);
    ASSERT_TRUE(master);
    EXPECT_EQ(WireReader(*master).Int32(), 2);
    ASSERT_TRUE(cat->Next(WireOp::PlayerLeft));

    const auto dan = Connected();
    EXPECT_EQ(dan->Join("Hall"), 4);
    EXPECT_EQ(dan->master, 2);
}

TEST_F(RoomServiceTest, OnlyWhoHasTheRightActsAndALateJoinerGetsWhatStillExists) {
    const auto ann = Connected();
    const auto bob = Connected();
    ann->Create({}, "Hall");
    bob->Join("Hall");

    bob->Tell(Made(2'000'001));  // Not the master: nobody hears it.
    ann->Tell(Made(1'000'001));
    ann->Tell(Made(1'000'002));
    ann->Tell({.kind = Kind::SetOwner, .viewId = 1'000'001, .values = {RoomPlayer{2}}});
    ann->Tell({.viewId = 1'000'001, .name = "RpcKept", .target = RpcTarget::AllBuffered});
    ann->Tell({.kind = Kind::Destroy, .viewId = 1'000'002});

    const std::vector<std::pair<Kind, int>> heard{{Kind::Instantiate, 1'000'001},
                                                  {Kind::Instantiate, 1'000'002},
                                                  {Kind::SetOwner, 1'000'001},
                                                  {Kind::Call, 1'000'001},
                                                  {Kind::Destroy, 1'000'002}};
    for (const auto& [kind, viewId] : heard) {
        const auto message = bob->Heard();
        ASSERT_TRUE(message);
        EXPECT_EQ(message->first.kind, kind);
        EXPECT_EQ(message->first.viewId, viewId);
    }
    bob->Tell({.viewId = 1'000'001, .name = "RpcFromBob", .target = RpcTarget::AllViaServer});
    for (const auto& peer : {bob.get(), ann.get()}) {
        const auto call = peer->Heard();
        ASSERT_TRUE(call);
        EXPECT_EQ(call->first.name, "RpcFromBob");
        EXPECT_EQ(call->second, 2);
    }

    // Bob owns the first box now: only his stream of it is passed on.
    ann->Tell({.kind = Kind::Stream, .viewId = 1'000'001, .values = {1}});
    bob->Tell({.kind = Kind::Stream, .viewId = 1'000'001, .values = {2}});
    const auto stream = ann->Heard();
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->first.values, std::vector<RoomValue>{2});

    const auto cat = Connected();
    cat->Join("Hall");
    std::vector<std::pair<Kind, int>> late;
    for (int count = 0; count < 3; ++count) {
        const auto message = cat->Heard();
        ASSERT_TRUE(message);
        late.emplace_back(message->first.kind, message->second);
    }
    EXPECT_EQ(late, (std::vector<std::pair<Kind, int>>{{Kind::Instantiate, 1}, {Kind::SetOwner, 1}, {Kind::Call, 1}}));
}

TEST_F(RoomServiceTest, APeerPastALimitOrSpeakingNonsenseIsDisconnected) {
    const auto ann = Connected();
    ann->Create({}, "Hall");
    for (int viewId = 1; viewId <= 4; ++viewId) {
        ann->Tell(Made(viewId));
    }
    EXPECT_FALSE(ann->Next(WireOp::Pong));
    EXPECT_EQ(ann->farewell, WireFarewell::Closed);

    const auto bob = Connected();
    bob->Say(WireWriter(WireOp::CreateRoom).Text("").Options({.properties = {{std::string(33, 'k'), 1}}}));
    EXPECT_FALSE(bob->Next(WireOp::Pong));
    EXPECT_EQ(bob->farewell, WireFarewell::Closed);

    const auto cat = Connected();
    cat->Say(WireWriter(WireOp::JoinRoom).Text("Hall").Int(5));  // A field too many.
    EXPECT_FALSE(cat->Next(WireOp::Pong));
    EXPECT_EQ(cat->farewell, WireFarewell::Closed);
}

}  // namespace
}  // namespace tavrik::server
