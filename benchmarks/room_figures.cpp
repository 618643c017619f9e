#include <chrono>
#include <memory>
#include <thread>

#include "assets/model/x_assets.h"
#include "backend/records/game_data.h"
#include "benchmarks/bench_game.h"
#include "benchmarks/figure.h"
#include "core/config/web_constants.h"
#include "engine/tasks/clock.h"
#include "game/play/game_manager.h"
#include "game/scenes/async_scene_loader.h"
#include "hosted/rooms/room_client.h"
#include "hosted/rooms/wire/transport.h"
#include "multiplayer/connection/host_options.h"
#include "multiplayer/room/net_players.h"

namespace tavrik {
namespace {

constexpr int RoomPlayers = 4;
constexpr int MovingAssets = 200;
constexpr int AllAssets = 2000;
constexpr int FramesARound = 120;
constexpr int RoomRounds = 5;

/// Another player on this machine, who joins the room by its name, and hears what comes without answering.
class Peer {
public:
    Peer(int port, const std::string& room) : wire(WireHost::Client()), peer(wire->Connect("127.0.0.1", port)) {
        SaidOnConnect(WireWriter(WireOp::Hello).Text(RoomGameVersion));
        Await(WireOp::Welcome);
        wire->Send(peer, WireChannel::Ordered, WireWriter(WireOp::JoinRoom).Text(room));
        wire->Flush();
        Await(WireOp::JoinedRoom);
    }

    void Drain() {
        for (WireEvent event = wire->Poll(0); event.type != WireEvent::Type::None; event = wire->Poll(0)) {
        }
    }

private:
    void SaidOnConnect(const WireWriter& writer) {
        for (WireEvent event = wire->Poll(10); event.type != WireEvent::Type::Connected; event = wire->Poll(10)) {
            if (event.type == WireEvent::Type::Disconnected) {
                throw std::runtime_error("a peer could not reach the room service");
            }
        }
        wire->Send(peer, WireChannel::Ordered, writer);
        wire->Flush();
    }

    void Await(WireOp op) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            const WireEvent event = wire->Poll(10);
            if (event.type == WireEvent::Type::Received && !event.packet.empty() &&
                static_cast<WireOp>(event.packet[0]) == op) {
                return;
            }
        }
        throw std::runtime_error("the room service did not answer a peer");
    }

    std::unique_ptr<WireHost> wire;
    int peer = 0;
};

/// The master's room work in a frame (its link, what arrived, the streams it sends) with three other players in the
/// room, in a running game of 2,000 assets of which 200 move: the 99th percentile of each round's frames.
Rounds RoomFrame() {
    BenchGame bench;
    for (int seat = 1; seat < RoomPlayers; ++seat) {
        SaveGameSceneAsset& other = bench.Put("x_knight", {3.0f * seat, 0, -6}, {{"CustomMaxHitpoints", "1000000"}});
        other.isPlayable = true;
        ++bench.game.playableAssetCount;
    }
    bench.PutEnemies(MovingAssets);
    bench.Furnish(AllAssets - MovingAssets - RoomPlayers);

    GameData published;
    published.id = published.slug = bench.game.id;
    published.title = "Bench";
    published.isMultiplayer = true;
    AsyncSceneLoader::Play(published, {}, std::make_shared<SaveGame>(bench.game));
    bench.app.Until([] { return RoomClient::InRoom() && NetPlayers::IsMasterSetup; }, 120);

    const std::string root = WebConstants::BrowserRootURL();
    const int port = std::stoi(root.substr(root.rfind(':') + 1));
    std::vector<std::unique_ptr<Peer>> peers;
    for (int seat = 1; seat < RoomPlayers; ++seat) {
        peers.push_back(std::make_unique<Peer>(port, RoomClient::RoomName()));
    }
    bench.app.Until([] { return RoomClient::PlayerCount() == RoomPlayers; }, 30);
    bench.app.Until("Select", 30);
    bench.app.Tap("Select");
    bench.app.Until("Start", 10);
    bench.app.Tap("Start");
    bench.app.Until([] { return GameManager::IsRunning(); }, 30);
    bench.app.Wait(2);

    const auto round = [&] {
        std::vector<double> frames;
        for (int frame = 0; frame < FramesARound; ++frame) {
            bench.app.Step();
            frames.push_back(RoomClient::LastServiceMilliseconds());
            for (const auto& peer : peers) {
                peer->Drain();
            }
        }
        return Percentile(frames, 0.99);
    };
    return AfterWarmUp(RoomRounds, round);
}

const Figure roomFigures[] = {{"room_frame_ms", &RoomFrame}};

}  // namespace
}  // namespace tavrik
