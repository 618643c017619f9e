/*
 * Drives the room service over real WebSocket connections and checks what comes back on the wire.
 * The main fixture starts a service of its own for each test, and peers connect to it, upgrade,
 * say hello and then trade framed messages; one test brings in a UDP peer to share a room. The
 * last fixture goes through the HTTP server's port instead. A peer has to upgrade before its
 * hello, and the tests wait for the welcome before they go on.
 */
#include <gtest/gtest.h>

#include "tests/server/server_fixture.h"
#include "tests/server/socket_peer.h"
#include "tests/server/wire_peer.h"

namespace tavrik::server {
namespace {

class RoomSocketTest : public testing::Test {
protected:
    // Port 0 lets the system pick a free port, so peers must ask the service for the real one. The
    // lambda turns a token into a name: "good" becomes "Ann". The limits are a parameter so that a
    // derived fixture can tighten them before the service starts.
    explicit RoomSocketTest(RoomServiceLimits limits = {}) {
        service = RoomService::Start(
            "127.0.0.1", 0, std::string(RoomGameVersion),
            [](std::string_view token) { return token == "good" ? std::string("Ann") : ""; }, limits);
    }

    /// Upgraded and welcome.
    std::unique_ptr<SocketPeer> Greeted() {
        auto peer = std::make_unique<SocketPeer>(*service);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. The peer is therefore returned even when a step failed.
        EXPECT_NE(peer->Upgrade().find(" 101 "), std::string::npos);
        peer->Say(WireWriter(WireOp::Hello).Text(RoomGameVersion));
        EXPECT_TRUE(peer->Next(WireOp::Welcome));
        return peer;
    }

    std::unique_ptr<RoomService> service;
};

TEST_F(RoomSocketTest, APeerOverTheSocketSharesARoomWithOneOverUdpUntilItClosesTheSocket) {
    SocketPeer ann(*service);
    const std::string head = ann.Upgrade();
    EXPECT_TRUE(head.starts_with("HTTP/1.1 101 ")) << head;
    // The key of the protocol's own example, and its answer.
    EXPECT_NE(head.find("Sec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n"), std::string::npos) << head;

    ann.Say(WireWriter(WireOp::Hello).Text(RoomGameVersion));
    ASSERT_TRUE(ann.Next(WireOp::Welcome));
    // A pong has to carry the payload of its ping, so the text is compared below as well as the
    // kind of frame.
    ann.SendFrame(FrameOp::Ping, "are you there");
    const std::optional<Frame> pong = ann.NextFrame();
    ASSERT_TRUE(pong);
    EXPECT_EQ(pong->op, FrameOp::Pong);
    EXPECT_EQ(pong->payload, "are you there");

    // What is sent as the nickname is the token. The service looks it up, and Bob later sees the
    // member as "Ann", not as "good".
    ann.Say(WireWriter(WireOp::NickName).Text("good"));
    ann.Say(WireWriter(WireOp::JoinLobby).Text(""));
    ann.Say(WireWriter(WireOp::CreateRoom).Text("Hall").Options({.maxPlayers = 2}));
    ASSERT_TRUE(ann.Next(WireOp::JoinedRoom));
    // Sent while Ann is alone in the room. Bob joins afterwards and still hears it, which shows
    // that the room keeps such a message for those who come late.
    const RoomMessage made{
        .kind = RoomMessage::Kind::Instantiate, .viewId = 1, .name = "Net/Box", .values = {Vector3{}, Quaternion{}}};
    ann.Say(WireWriter(WireOp::Send).Message(made));

    WirePeer bob(service->Port());
    ASSERT_TRUE(bob.Greet());
    bob.Expect(WireOp::JoinedLobby, "the lobby", [&] { bob.Say(WireWriter(WireOp::JoinLobby).Text("")); });
    // Bob is given number 2 as the second to join. The same number comes back in Ann's
    // PlayerEntered and behind the call that he sends.
    EXPECT_EQ(bob.Join("Hall"), 2);
    ASSERT_EQ(bob.members.size(), 2u);
    EXPECT_EQ(bob.members[0].nickName, "Ann");
    const auto late = bob.Heard();
    ASSERT_TRUE(late);
    EXPECT_EQ(late->first.name, "Net/Box");

    const std::optional<std::vector<uint8_t>> entered = ann.Next(WireOp::PlayerEntered);
    ASSERT_TRUE(entered);
    EXPECT_EQ(WireReader(*entered).Member().player.ActorNumber, 2);
    RoomMessage hello{.kind = RoomMessage::Kind::Call, .viewId = 1, .name = "RpcHello"};
    hello.target = RpcTarget::All;
    bob.Tell(hello);
    const std::optional<std::vector<uint8_t>> call = ann.Next(WireOp::Message);
    ASSERT_TRUE(call);
    // The reader is read in wire order: first the message, then the number of its sender, here
    // Bob's 2.
    WireReader reader(*call);
    EXPECT_EQ(reader.Message().name, "RpcHello");
    EXPECT_EQ(reader.Int32(), 2);

    // A close is answered with one, and the room hears that Ann has gone.
    ann.SendFrame(FrameOp::Close, ClosePayload(CloseCode::Normal));
    EXPECT_EQ(ann.CloseCodeHeard(), CloseCode::Normal);
    EXPECT_TRUE(ann.Ended());
    const std::optional<std::vector<uint8_t>> left = bob.Next(WireOp::PlayerLeft);
    ASSERT_TRUE(left);
    // The packet carries the number of the one who left. Ann made the room and was its first
    // member, so hers is 1.
    EXPECT_EQ(WireReader(*left).Int32(), 1);
}

TEST_F(RoomSocketTest, AnUpgradeWithoutAGoodKeyOrVersionIsRefusedAndEnded) {
    // The first three cases have an unfit key or none and expect 400. The last two bring a good
    // key but leave out the Upgrade header or ask for version 8, and expect 426.
    const struct {
        std::string headers;
        const char* status;
    } cases[] = {
        {SocketPeer::UpgradeHeaders("c2hvcnQ="), " 400 "},
        {SocketPeer::UpgradeHeaders("not base64 at all, not at all!"), " 400 "},
        {"Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Version: 13\r\n", " 400 "},
        {"Connection: Upgrade\r\nSec-WebSocket-Version: 13\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n",
         " 426 "},
        {"Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Version: 8\r\n"
         "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n",
         " 426 "},
    };
    for (const auto& refused : cases) {
        SocketPeer peer(*service);
        const std::string head = peer.Upgrade(refused.headers);
        EXPECT_NE(head.find(refused.status), std::string::npos) << refused.headers << head;
        EXPECT_TRUE(peer.Ended()) << refused.headers;
    }
    // The service goes on for others.
    Greeted();
}

TEST_F(RoomSocketTest, AnUnmaskedOversizedOrTextFrameClosesTheConnectionWithItsCode) {
    // Sends the bad frame numbered by which. The numbers must stay in step with the codes array
    // below, which is indexed by the same value.
    const auto send = [](SocketPeer& peer, int which) {
        if (which == 0) {
            peer.SendFrame(FrameOp::Binary, std::string(1, static_cast<char>(WireOp::Ping)), false);
        } else if (which == 1) {
            // Its header is enough: the service reads no payload past the limit.
            std::string header{static_cast<char>(0x82), static_cast<char>(0xFF)};
            // 0x82 starts a final binary frame. 0xFF sets the mask bit and the length 127, which
            // means that the true length follows in eight bytes, highest first. The loop writes
            // those, from shift 56 down to 0, for a length one past the limit.
            for (int shift = 56; shift >= 0; shift -= 8) {
                header += static_cast<char>(((LargestWirePacket + 1) >> shift) & 0xff);
            }
            // These four bytes stand where the masking key belongs and complete the header. No
            // payload follows.
            peer.Write(header + "mask");
        } else {
            peer.SendFrame(FrameOp::Text, "hello");
        }
    };
    const int codes[] = {CloseCode::ProtocolError, CloseCode::TooLarge, CloseCode::UnsupportedData};
    for (int which = 0; which < 3; ++which) {
        // A new peer for each case, since every one of these frames ends its connection.
        const auto peer = Greeted();
        send(*peer, which);
        EXPECT_EQ(peer->CloseCodeHeard(), codes[which]) << which;
        EXPECT_TRUE(peer->Ended()) << which;
    }
    // A message of the largest size passes.
    const auto peer = Greeted();
    // Exactly at the limit, where the case above was one byte over. Being closed for its content
    // and not with TooLarge shows that the size was accepted.
    peer->SendFrame(FrameOp::Binary, std::string(LargestWirePacket, '\0'));
    EXPECT_EQ(peer->CloseCodeHeard(), CloseCode::PolicyViolation) << "it does not parse, so the service closes it";
}

class CrowdedRoomSocketTest : public RoomSocketTest {
protected:
    // One connection fills the service, and 800 milliseconds of silence is short enough for a test
    // to wait out.
    CrowdedRoomSocketTest() : RoomSocketTest({.silenceMilliseconds = 800, .socketConnections = 1}) {}
};

TEST_F(CrowdedRoomSocketTest, PastTheCapAnUpgradeIsTurnedAwayAndASilentPeerIsAskedThenEnded) {
    // This peer has to stay connected while the second one tries, because it holds the only place.
    const auto first = Greeted();
    SocketPeer second(*service);
    EXPECT_NE(second.Upgrade().find(" 503 "), std::string::npos);
    EXPECT_TRUE(second.Ended());

    // The first peer has said nothing since its hello, so the service pings it. The test sends
    // nothing back, and the close that follows names silence as the reason.
    const std::optional<Frame> asked = first->NextFrame();
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->op, FrameOp::Ping);
    EXPECT_EQ(first->CloseCodeHeard(), CloseCodeOf(WireFarewell::Silence));
    EXPECT_TRUE(first->Ended());
}

using RoomSocketOverHttpTest = ServerTest;

TEST_F(RoomSocketOverHttpTest, TheServersPortHandsTheRoomsPathToTheServiceAndAnswersTheRest) {
    // This port belongs to the HTTP server, so a welcome here means that the connection was handed
    // on to the room service.
    SocketPeer peer(server->Port());
    EXPECT_NE(peer.Upgrade().find(" 101 "), std::string::npos);
    peer.Say(WireWriter(WireOp::Hello).Text(RoomGameVersion));
    EXPECT_TRUE(peer.Next(WireOp::Welcome));

    // A hello right behind the request, in the same write, reaches the service with it.
    const std::vector<uint8_t> hello = WireWriter(WireOp::Hello).Text(RoomGameVersion).bytes;
    std::string frame;
    AppendFrame(frame, FrameOp::Binary, std::string_view(reinterpret_cast<const char*>(hello.data()), hello.size()),
                0x12345678u);
    SocketPeer eager(server->Port());
    // Bytes that the HTTP side has read past the end of the request must be passed on too. If they
    // were dropped, the hello would be lost and no welcome would come.
    EXPECT_NE(eager.Upgrade(SocketPeer::UpgradeHeaders(), "/rooms", frame).find(" 101 "), std::string::npos);
    EXPECT_TRUE(eager.Next(WireOp::Welcome));

    SocketPeer plain(server->Port());
    // No upgrade headers, so the answer is 426. That it is not 404 shows that the query is left
    // out when the path is matched.
    EXPECT_NE(plain.Upgrade("", "/rooms?x=1").find(" 426 "), std::string::npos);
    SocketPeer other(server->Port());
    const std::string answer = other.Upgrade(SocketPeer::UpgradeHeaders(), "/roomsy");
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 404 ")) << answer;
    // Neither "/roomsy" nor "/rooms/" is taken for the rooms path, so the match is on the whole
    // path and not on its beginning.
    EXPECT_EQ(Send("GET", "/rooms/").status, 404);
}

}  // namespace
}  // namespace tavrik::server
