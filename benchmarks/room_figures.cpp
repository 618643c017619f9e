#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/model/x_assets.h"
#include "backend/graphql/graph_answer.h"
#include "backend/graphql/queries.h"
#include "backend/records/game_data.h"
#include "backend/records/list_data.h"
#include "backend/rest/http_request_handler.h"
#include "backend/rest/remote_get_request.h"
#include "benchmarks/bench_game.h"
#include "benchmarks/figure.h"
#include "core/config/web_constants.h"
#include "core/types/gui_state.h"
#include "engine/io/files.h"
#include "engine/io/gzip.h"
#include "engine/tasks/clock.h"
#include "game/play/game_manager.h"
#include "game/scenes/async_scene_loader.h"
#include "game/scenes/scene_controller.h"
#include "hosted/rooms/room_client.h"
#include "hosted/rooms/wire/transport.h"
#include "multiplayer/connection/host_options.h"
#include "multiplayer/connection/net_game_fetcher.h"
#include "multiplayer/room/net_game.h"
#include "multiplayer/room/net_players.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "tools/drive/other_app.h"
#include "ui/framework/loading/loading_screen.h"
#include "ui/menu/shell/main_menu_ui.h"

namespace tavrik {
namespace {

constexpr int RoomPlayers = 4;
constexpr int MovingAssets = 200;
constexpr int AllAssets = 2000;
constexpr int FramesALot = 60;
/// Lots a process, as each passes in real time: three, over three parts, read 0.315-0.333 ms in five quiet runs in a
/// row on a machine whose frames ran at under half the pace, where the bench had outgrown its five minutes; one, as the
/// parts' moments weigh more than a process's second lot (`RoomFrame`).
constexpr int RoomLots = 1;
/// Only the first ten or so frames once the whole scene is made are heavier than the rest.
constexpr int UntimedFrames = 20;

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

    ~Peer() {
        if (listener.joinable()) {
            isListening = false;
            listener.join();
        }
    }

    void Drain() {
        for (WireEvent event = wire->Poll(0); event.type != WireEvent::Type::None; event = wire->Poll(0)) {
        }
    }

    /// Hears on a thread of its own from then on, for as long as it lives, so that the service keeps it.
    void KeepListening() {
        isListening = true;
        listener = std::thread([this] {
            while (isListening) {
                wire->Poll(10);
            }
        });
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
    std::atomic<bool> isListening = false;
    std::thread listener;
};

int ServicePort() {
    const std::string root = WebConstants::BrowserRootURL();
    return std::stoi(root.substr(root.rfind(':') + 1));
}

/// A game for four of 2,000 assets, of which 200 move: the bench's knight and three more that players can take.
void PutRoomGame(BenchGame& bench) {
    for (int seat = 1; seat < RoomPlayers; ++seat) {
        SaveGameSceneAsset& other = bench.Put("x_knight", {3.0f * seat, 0, -6}, {{"CustomMaxHitpoints", "1000000"}});
        other.isPlayable = true;
        ++bench.game.playableAssetCount;
    }
    bench.PutEnemies(MovingAssets);
    bench.Furnish(AllAssets - MovingAssets - RoomPlayers);
}

/// The 99th percentile of the master's room work in each lot of 60 frames of a room of this process (`RoomLots`), after
/// 20 frames untimed.
Rounds RoomFrames() {
    BenchGame bench;
    PutRoomGame(bench);

    GameData published;
    published.id = published.slug = bench.game.id;
    published.title = "Bench";
    published.isMultiplayer = true;
    AsyncSceneLoader::Play(published, {}, std::make_shared<SaveGame>(bench.game));
    bench.app.Until([] { return RoomClient::InRoom() && NetPlayers::IsMasterSetup; }, 120);

    std::vector<std::unique_ptr<Peer>> peers;
    for (int seat = 1; seat < RoomPlayers; ++seat) {
        peers.push_back(std::make_unique<Peer>(ServicePort(), RoomClient::RoomName()));
    }
    bench.app.Until([] { return RoomClient::PlayerCount() == RoomPlayers; }, 30);
    bench.app.Until("Select", 30);
    bench.app.Tap("Select");
    bench.app.Until("Start", 10);
    bench.app.Tap("Start");
    bench.app.Until([] { return GameManager::IsRunning(); }, 30);
    // The far assets would still be made a few a frame for seconds, each logging an event whose upload wakes the next
    // frame early: frames would come faster than in real time, each with less of the room's traffic, until the scene
    // was whole.
    SceneController::FinishAsyncInstantiation();

    const auto frame = [&] {
        bench.app.Step();
        const double taken = RoomClient::LastServiceMilliseconds();
        for (const auto& peer : peers) {
            peer->Drain();
        }
        return taken;
    };
    for (int untimed = 0; untimed < UntimedFrames; ++untimed) {
        frame();
    }
    std::vector<double> frames;
    for (int each = 0; each < RoomLots * FramesALot; ++each) {
        frames.push_back(frame());
    }
    return PercentileOfBlocks(frames, RoomLots, 0.99);
}

/// The master's room work in a frame (its link, what arrived, the streams it sends) with three other players in the
/// room, in a running game of 2,000 assets of which 200 move, once the whole scene is made: the median of the 99th
/// percentiles of lots of 60 frames, in rooms side by side, each in a process of its own. The room's frames pass in
/// real time, about 22 ms each, so that one room had only 420 in the figure's time. Every frame streams the same 94 or
/// 95 objects and the same values in every room, yet now and then a room's streams take half as long again a value for
/// seconds at a time (the 99th percentile of its streams' time 0.30-0.40 ms against 0.17-0.21 in the others), while its
/// link's work and a gauge of the memory's pace stay as the others'. One or two such rooms held most of the slowest
/// hundredth of all 5,040 frames, so that a percentile of them all followed how many a run drew: in 20 runs by name
/// taking turns with 20 of it, at load 17-46, the lots' median read 0.239-0.302 ms (a mean step of 4.7% from one run to
/// the next, 2 of 19 pairs more than a tenth apart) against 0.262-0.370 (8.8%, 5 of 19). A run's lots then all stood at
/// its level, and the runs apart (0.201 ms in one, 0.293 in another), so then the twelve rooms side by side played
/// their lots (`RoomLots`) in each of three parts spread over the run. The three parts' medians stood 0.27-0.41 ms
/// apart within a run, and the figure moved 10-16% in three of nine pairs of quiet runs in a row, under any summary of
/// its lots. Six rooms side by side in each of six parts did not steady it, in 10 s more: in two quiet runs in a row
/// all six parts of one read 0.31-0.35 and all six of the next 0.23-0.30, as the host gave the whole run a quicker or
/// slower pace. Over 33 later quiet runs of twelve rooms in each of three parts, two lots each, the mean of the parts'
/// medians stood 9.7% (sd) apart from one run to the next, of which chance among the parts made 6.8% (a part's median
/// 8.3% from the others' of its run), and in seven of 22 pairs in a row the figure stood more than a tenth apart: now
/// twelve rooms side by side play one lot each in each of six parts, as many lots, in 15 s against 11.5.
Rounds RoomFrame() {
    constexpr int Processes = 72;
    constexpr int AtOnce = 12;
    return InProcessesAtOnce(Processes, AtOnce, &RoomFrames);
}

template <class T>
T Await(Driver& app, const Task<T>& task) {
    app.Until([&] { return task.IsDone(); });
    return task.Result();
}

/// The bench's game published on the app's server by its user, with the sample game's cover and ground.
GameData Publish(BenchGame& bench) {
    SearchQueryParameters search(QueryEnum::ListGames, 1, 0);
    search.title = "Sky Steps";
    const GameData sample = Await(bench.app, Queries::Instance()->QueryGamesList(search)).value().at(0);
    const auto file = [&](const char* field, const std::string& name, const char* type) {
        return WebFormField::File(field, Await(bench.app, RemoteGetRequest::Get(WebConstants::GAMES_URL() + name)).body,
                                  name, type);
    };
    const WebForm form{WebFormField::File("savegame", Gzip(bench.game.ToText()), "bench.gz", "application/gzip"),
                       file("coverPicture", sample.coverPicture, "image/jpeg"),
                       file("heightmap", sample.heightmap, "image/png"),
                       {"title", "Bench"},
                       {"description", "Four knights among 2,000 assets."},
                       {"genreId", sample.genreId},
                       {"isMultiplayer", "true"},
                       {"isBranching", "false"},
                       {"draftIdInTheDevice", bench.game.id}};
    const HttpResponse response = Await(
        bench.app, HttpRequestHandler::Post(WebConstants::SERVERLESS_REST_URL() + "game/", RequestMethod::POST, form));
    if (response.statusCode != 200) {
        throw std::runtime_error("the game was not published: " + response.body);
    }
    return GraphAnswer::Parse(response.body).Get<GameData>();
}

/// Steps the app until the condition holds by the wall clock, as outside a room its stepped clock runs ahead.
void UntilInRealTime(Driver& app, const std::function<bool()>& condition, double seconds, const char* what) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error(what);
        }
        app.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

/// In play, with the lobby closed, and holding its character.
bool ControlsItsAsset() {
    const X_FactionAsset* player = X_Assets::CurrentPlayerAsset.Get();
    return GameManager::IsRunning() && GuiPhase::SubState == GuiSubstate::PlayPlay && player && player->Networking &&
           player->Networking->IsMine;
}

/// Selects the first character and starts, as a player would, until the app controls it: the same taps each round, each
/// as soon as it can be made, whatever the room has told the app by then.
void TakeControl(Driver& app) {
    app.Until("Select", 120);
    app.Tap("Select");
    app.Until("Start", 10);
    app.Tap("Start");
    app.Until(ControlsItsAsset, 120);
}

void BackToMenu(Driver& app) {
    AsyncSceneLoader::BackToMenu();
    app.Until([] { return MainMenuUI::IsActive && !LoadingScreen::IsVisible() && !RoomClient::InRoom(); }, 60);
}

/// A fourth player joining the running game of room_frame_ms until it plays with its character, over opening that game
/// alone: each round's ratio, both measured in this app, both with the lobby's two taps. The master is a driven app of
/// its own that made the room and started the round; two players spoken by hand sit in the room beside it. Each timed
/// join finds the round running: the untimed one takes control once it has begun. A join used to end as soon as the
/// room had given it its character and the round, with the lobby still open, and that came before the "Select" tap or
/// during its 20 frames, which decided the round's time. Nine rounds: either side is mostly this app's processor time,
/// in frames whose pace follows the memory's from moment to moment (the frame that makes the 2,000 assets took 62-90 ms
/// at the quick pace and 120 or more at the slow one), so that single rounds stand a fifth or more apart and the median
/// of five followed which of them drew the slow pace: in 28 runs by name taking turns at load 17-75, nine read
/// 1.240-1.722 (7.9% from run to run) against five's 1.206-1.697 (9.9%), in about 3 s more. On a machine whose frames
/// ran at under half the pace, nine read 1.270-1.359 in nine quiet runs, but the bench had outgrown its five minutes
/// there: it takes seven. Its single rounds there stood 1.12-1.70 apart within a run, and seven's median moved 5.6%
/// from run to run in eleven quiet pairs in a row, one pair more than a tenth apart: it takes eleven.
Rounds LateJoinOverOpen() {
    constexpr int Rounds = 11;
    BenchGame bench;
    PutRoomGame(bench);
    const GameData published = Publish(bench);
    const auto game = std::make_shared<SaveGame>(bench.game);
    auto alone = std::make_shared<SaveGame>(bench.game);
    alone->playableAssetCount = 1;

    // The master makes its room before it loads the game, and the untimed join used to come before the master's lobby
    // showed. A join waits for the master's character at most 5 s and then goes on in a room of its own, as a slower
    // load would make it do. The master says when it has tapped Start by awaiting a file that is there.
    const std::string started = JoinPath(DataFolder(), "master-started");
    WriteFile(started, "");
    const OtherApp master({"--server", WebConstants::BrowserRootURL(), "--edition", "web", "--game", published.slug},
                          "until Servers 120\ntap Servers\nuntil \"Create server\" 60\ntap \"Create server\"\n"
                          "until Select 120\ntap Select\nuntil Start 60\ntap Start\nawait \"" +
                              started + "\" 1\nwait 3600\n");
    const auto listed = [&](int players) {
        const std::vector<GameRoomData> rooms = NetGameFetcher::GetRoomListForGame(published.id);
        return rooms.size() == 1 && rooms[0].currentPlayers == players;
    };
    UntilInRealTime(bench.app, [&] { return listed(1); }, 180, "the master's room was not listed");
    const std::string room = NetGameFetcher::GetRoomListForGame(published.id).at(0).id;
    std::vector<std::unique_ptr<Peer>> peers;
    for (int seat = 0; seat < 2; ++seat) {
        peers.push_back(std::make_unique<Peer>(ServicePort(), room));
        peers.back()->KeepListening();
    }

    UntilInRealTime(
        bench.app, [&] { return master.Output().find("awaiting ") != std::string::npos; }, 180,
        "the master did not start its round");

    bool isFirstJoin = true;
    const auto join = [&] {
        UntilInRealTime(bench.app, [&] { return listed(3); }, 60, "the room did not list the three players");
        const auto began = std::chrono::steady_clock::now();
        AsyncSceneLoader::Play(published, {}, game);
        try {
            TakeControl(bench.app);
        } catch (const std::exception& error) {
            throw std::runtime_error(std::string(error.what()) + "\nThe master:\n" + master.Output());
        }
        const std::chrono::duration<double, std::milli> taken = std::chrono::steady_clock::now() - began;
        if (RoomClient::PlayerCount() != RoomPlayers) {
            // Its own room: the master's was full or gave it no character within the join's 5 s; the master's, with a
            // player gone.
            throw std::runtime_error(
                "the joiner was not the fourth player: " + std::to_string(RoomClient::PlayerCount()) + " in " +
                (RoomClient::RoomName() == room ? "the master's room" : "a room of its own") + "\nThe master:\n" +
                master.Output());
        }
        // The untimed join may come during the master's countdown, and takes control once the round has begun.
        if (!isFirstJoin && !NetGame::IsJoinedDuringGame) {
            throw std::runtime_error("the joiner did not find the round running");
        }
        isFirstJoin = false;
        BackToMenu(bench.app);
        return taken.count();
    };
    const auto open = [&] {
        const auto began = std::chrono::steady_clock::now();
        AsyncSceneLoader::Play(published, {}, alone);
        TakeControl(bench.app);
        const std::chrono::duration<double, std::milli> taken = std::chrono::steady_clock::now() - began;
        BackToMenu(bench.app);
        return taken.count();
    };
    return Alternate(Rounds, join, open);
}

const Figure roomFigures[] = {{"room_frame_ms", &RoomFrame, Summary::Median, Order::Usual, Scratch::Memory, 6},
                              {"late_join_vs_open", &LateJoinOverOpen, Summary::Median, Order::Usual, Scratch::Disk}};

}  // namespace
}  // namespace tavrik
