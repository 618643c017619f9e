#include <chrono>
#include <thread>

#include "engine/tasks/clock.h"
#include "hosted/rooms/enet_room_link.h"
#include "hosted/rooms/room_client.h"
#include "server/rooms/room_service.h"
#include "tests/server/wire_peer.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

/// The app's room client on the built-in link, against a real service; the others are spoken by hand.
class OverTheWire : public testing::Test {
protected:
    OverTheWire() {
        RoomClient::SetServiceAddress("127.0.0.1", service->Port());
        // Each test runs in a process of its own.
        RoomClient::Events().connectFailed.Add([](DisconnectCause cause) { failure = cause; });
        RoomClient::Events().connectionLost.Add([](DisconnectCause cause) { failure = cause; });
    }
    ~OverTheWire() override {
        RoomClient::Reset();
        RoomClient::SetServiceAddress("", 0);
    }

    static double WallNow() {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }

    /// Steps frames until the condition holds; false after that many seconds by the wall clock, which the network
    /// keeps to.
    static bool Until(const std::function<bool()>& condition, double seconds = 3) {
        const double deadline = WallNow() + seconds;
        while (!condition()) {
            if (WallNow() > deadline) {
                return false;
            }
            StepFrames();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    void ReachLobby(const std::string& version = std::string(RoomGameVersion)) {
        RoomClient::Connect(version);
        ASSERT_TRUE(Until([] { return RoomClient::IsConnectedAndReady(); }));
        RoomClient::JoinLobby("");
        ASSERT_TRUE(Until([] { return RoomClient::Rooms() != nullptr; }));
    }

    std::unique_ptr<server::RoomService> service = server::RoomService::Start(
        "127.0.0.1", 0, std::string(RoomGameVersion),
        [](std::string_view token) { return token == "bob's" ? std::string("Bob") : std::string(); });
    static inline std::optional<DisconnectCause> failure;
};

TEST_F(OverTheWire, TwoPlayersMeetInAListedRoomAndTheMasterPassesOnWhenItLeaves) {
    RoomClient::SetNickName("Ann", "forged");
    ReachLobby();
    RoomClient::CreateRoom({}, {.maxPlayers = 2, .properties = {{"C0", 0}}, .lobbyProperties = {"C0", "host"}});
    ASSERT_TRUE(Until([] { return RoomClient::InRoom(); }));
    EXPECT_EQ(RoomClient::RoomName().size(), 8u);
    EXPECT_TRUE(RoomClient::IsMasterClient());

    WirePeer bob(service->Port());
    ASSERT_TRUE(bob.Greet());
    bob.Say(WireWriter(WireOp::NickName).Text("bob's"));
    bob.Say(WireWriter(WireOp::JoinLobby).Text(""));
    const std::vector<RoomListing> rooms = bob.Listings("C0 = 0");
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].properties.at("host"), RoomValue(std::string("Player")));  // Ann's token was forged.
    EXPECT_EQ(bob.Join(rooms[0].name), 2);

    ASSERT_TRUE(Until([] { return RoomClient::PlayerCount() == 2; }));
    EXPECT_EQ(RoomClient::Players()[1].NickName(), "Bob");
    RoomClient::SetMasterClient(RoomClient::Players()[1]);
    ASSERT_TRUE(Until([] { return !RoomClient::IsMasterClient(); }));

    // The service's clock, which the link follows and never turns back.
    const double before = RoomClient::Time();
    EXPECT_TRUE(Until([before] { return RoomClient::Time() > before + 0.05; }));

    RoomClient::LeaveRoom();
    EXPECT_TRUE(Until([] { return RoomClient::IsConnectedAndReady(); }));
    EXPECT_TRUE(bob.Next(WireOp::PlayerLeft));
    EXPECT_FALSE(failure);
}

TEST_F(OverTheWire, AnotherVersionAndASilentAddressFailToConnectAndAStoppedServiceIsLost) {
    RoomClient::Connect("1.0.0");
    ASSERT_TRUE(Until([] { return failure.has_value(); }));
    EXPECT_EQ(failure, DisconnectCause::ClosedByService);

    failure.reset();
    ReachLobby();
    service.reset();
    ASSERT_TRUE(Until([] { return failure.has_value(); }, 12));
    EXPECT_FALSE(RoomClient::IsConnected());

    // Nobody at all listens there now.
    failure.reset();
    const double started = WallNow();
    RoomClient::Connect(std::string(RoomGameVersion));
    ASSERT_TRUE(Until([] { return failure.has_value(); }, 8));
    EXPECT_EQ(failure, DisconnectCause::ServiceUnreachable);
    EXPECT_NEAR(WallNow() - started, EnetRoomLink::ConnectSeconds, 1);
}

TEST_F(OverTheWire, ALinkLeftUnservicedLongerThanTheSilenceCountsAsLostAtOnce) {
    // As a minimised app: the service has let it go meanwhile, whatever waits in the socket.
    RoomClient::UseLink(std::make_shared<EnetRoomLink>("127.0.0.1", service->Port(), 400));
    ReachLobby();
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    StepFrames();
    EXPECT_EQ(failure, DisconnectCause::TimedOut);
    EXPECT_FALSE(RoomClient::IsConnected());
}

}  // namespace
}  // namespace tavrik
