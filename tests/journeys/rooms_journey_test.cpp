#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <thread>

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/pickups/x_get_picked_up.h"
#include "assets/gameplay/props/x_door_handle.h"
#include "assets/model/x_assets.h"
#include "assets/vehicles/x_drive_car.h"
#include "assets/vehicles/x_fly_aircraft.h"
#include "assets/vehicles/x_vehicle_asset.h"
#include "backend/accounts/authenticator.h"
#include "backend/graphql/graph_answer.h"
#include "backend/records/list_data.h"
#include "backend/rest/http_request_handler.h"
#include "backend/rest/remote_get_request.h"
#include "behaviours/player_speech_bubble_canvas.h"
#include "core/config/web_constants.h"
#include "core/types/gui_state.h"
#include "engine/io/files.h"
#include "engine/io/gzip.h"
#include "engine/io/text.h"
#include "engine/math/geometry.h"
#include "engine/object/scope_exit.h"
#include "engine/physics/wheel_collider.h"
#include "engine/platform/lifecycle.h"
#include "engine/scene/transform.h"
#include "engine/tasks/clock.h"
#include "engine/ui/text/text_label.h"
#include "game/play/game_manager.h"
#include "game/scenes/async_scene_loader.h"
#include "hosted/rooms/room_client.h"
#include "multiplayer/chat/chat_canvas.h"
#include "multiplayer/chat/net_chat.h"
#include "multiplayer/connection/host_options.h"
#include "multiplayer/connection/net_connect.h"
#include "multiplayer/connection/net_game_fetcher.h"
#include "multiplayer/room/net_game.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "tests/journeys/game_pages_journey.h"
#include "tests/server/wire_peer.h"
#include "tests/support/udp_relay.h"
#include "tools/drive/other_app.h"
#include "tools/web/player_page.h"

namespace tavrik {
namespace {

/// A published game for two, played by this app and by others in processes of their own, over the app's server.
class RoomsJourney : public GamePagesJourney {
protected:
    RoomsJourney() {
        PutPlayer({0, 0, 0});
        PutPlayer({4, 0, 0});
        game.name = "Duel";
    }

    GameData PublishGame() { return PublishOwnGame(true); }

    /// The other player's app, on this app's server, in the web player of the game.
    std::unique_ptr<OtherApp> OtherPlayer(const GameData& published, const std::string& commands) {
        return std::make_unique<OtherApp>(std::vector<std::string>{"--server", WebConstants::BrowserRootURL(),
                                                                   "--edition", "web", "--game", published.slug},
                                          commands);
    }

    /// The same through a network of 150 ms each way that loses one datagram in twenty: its requests go through the
    /// journey's proxy, and its room link through a relay at the proxy's port number.
    std::unique_ptr<OtherApp> SlowOtherPlayer(const GameData& published, const std::string& commands) {
        const std::string root = WebConstants::BrowserRootURL();
        const int servicePort = std::stoi(root.substr(root.rfind(':') + 1));
        relay = std::make_unique<UdpRelay>(proxy->Port(), servicePort,
                                           UdpRelay::Network{.delayMilliseconds = 150, .loss = 0.05});
        return std::make_unique<OtherApp>(
            std::vector<std::string>{"--server", proxy->Url(), "--edition", "web", "--game", published.slug}, commands);
    }

    std::unique_ptr<UdpRelay> relay;

    static int ServicePort() {
        const std::string root = WebConstants::BrowserRootURL();
        return std::stoi(root.substr(root.rfind(':') + 1));
    }

    /// This app's room as the service lists it to anyone who asks.
    static std::optional<RoomListing> ListedRoom() {
        WirePeer watcher(ServicePort());
        if (!watcher.Greet()) {
            return std::nullopt;
        }
        watcher.Expect(WireOp::JoinedLobby, "the lobby",
                       [&] { watcher.Say(WireWriter(WireOp::JoinLobby).Text(NetConnect::TavrikLobby)); });
        for (const RoomListing& listed : watcher.Listings()) {
            if (listed.name == RoomClient::RoomName()) {
                return listed;
            }
        }
        return std::nullopt;
    }

    /// Until the other player has come, with its output in the failure.
    void AwaitOther(const OtherApp& other) {
        try {
            app.Until([] { return RoomClient::PlayerCount() == 2; }, 60);
        } catch (const std::exception&) {
            FAIL() << "The other player did not come:\n" << other.Output();
        }
    }

    /// Outside a room the app's clock runs ahead of the other apps': this waits by the wall clock.
    void UntilInRealTime(const std::function<bool()>& condition, double seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                throw std::runtime_error("The condition did not hold in time.");
            }
            app.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
    }

    /// Whether the other app ran all its commands, while this one goes on in real time.
    bool FinishesInRealTime(OtherApp& other) {
        bool isFinished = false;
        UntilInRealTime(
            [&] {
                isFinished = other.Finished(0);
                return isFinished || other.Exited();
            },
            60);
        return isFinished;
    }

    /// The other player's character, as this app sees it.
    X_FactionAsset* Other() {
        for (X_Asset* asset : X_Assets::Assets.Values()) {
            auto* character = dynamic_cast<X_FactionAsset*>(asset);
            if (character && character != X_Assets::CurrentPlayerAsset) {
                return character;
            }
        }
        return nullptr;
    }
};

TEST_F(RoomsJourney, TwoPlayersMeetStartOnOneCountdownAndSeeEachOtherMove) {
    OpenMenu();
    const GameData published = PublishGame();
    AsyncSceneLoader::Play(published, {});
    app.Until("Select", 30);
    ASSERT_TRUE(RoomClient::InRoom());
    EXPECT_TRUE(RoomClient::IsMasterClient());

    // The other player joins through the web player, starts, and walks forward for two seconds.
    const auto other = OtherPlayer(published,
                                   "until Servers 60\ntap Servers\nuntil Join 60\ntap Join\nuntil Select 60\ntap "
                                   "Select\nuntil Start 30\ntap Start\nwait 6\n"
                                   "key W 2\nwait 2\nkey Return\ntype <b>x</b>" +
                                       std::string(292, 'a') + "\nkey Return\nwait 4\n");
    try {
        app.Until([] { return RoomClient::PlayerCount() == 2; }, 60);
    } catch (const std::exception&) {
        FAIL() << "The other player did not come:\n" << other->Output();
    }
    Choose("Select");
    StartFromLobby();

    app.Until([this] { return Other() != nullptr; }, 20);
    const Vector3 before = Other()->transform->Position();
    app.Until([&] { return Distance(Other()->transform->Position(), before) > 2; }, 20);

    // Then a line of 300 characters, which arrives as its first 255, as it was typed.
    const std::string line = "<b>x</b>" + std::string(247, 'a');
    const Ref<ChatCanvas> chat = ChatCanvas::Current();
    try {
        app.Until([&] { return chat->ChatTexts->Lines().back()->ShownText() == "Player: " + line; }, 20);
    } catch (const std::exception&) {
        FAIL() << "The line did not come: " << chat->ChatTexts->Lines().back()->ShownText() << "\n" << other->Output();
    }
    ASSERT_TRUE(Other()->SpeechBubble);
    EXPECT_EQ(Other()->SpeechBubble->GetComponentInChildren<TextLabel>()->Text(), line);
    EXPECT_TRUE(other->Finished(30)) << other->Output();
}

// This app reaches the service over WebSocket, as a page must; the other player over UDP.
TEST_F(RoomsJourney, APlayerOverWebSocketAndOneOverUdpSeeEachOtherMoveAndChat) {
    OpenMenu();
    RoomClient::SetServiceAddress("127.0.0.1", ServicePort(), RoomTransport::Socket);
    const GameData published = PublishGame();
    AsyncSceneLoader::Play(published, {});
    app.Until("Select", 30);
    ASSERT_TRUE(RoomClient::InRoom());
    const std::string line = RoomClient::LocalPlayer().NickName() + ": over the socket";
    const auto other = OtherPlayer(published,
                                   "until Servers 60\ntap Servers\nuntil Join 60\ntap Join\nuntil Select 60\ntap "
                                   "Select\nuntil Start 30\ntap Start\nwait 6\nkey W 2\nwait 2\nkey Return\n"
                                   "type over udp\nkey Return\nuntil \"" +
                                       line + "\" 60\n");
    AwaitOther(*other);
    Choose("Select");
    StartFromLobby();

    app.Until([this] { return Other() != nullptr; }, 20);
    const Vector3 before = Other()->transform->Position();
    app.Until([&] { return Distance(Other()->transform->Position(), before) > 2; }, 20);
    const Ref<ChatCanvas> chat = ChatCanvas::Current();
    try {
        app.Until([&] { return chat->ChatTexts->Lines().back()->ShownText() == "Player: over udp"; }, 20);
    } catch (const std::exception&) {
        FAIL() << "The line did not come: " << chat->ChatTexts->Lines().back()->ShownText() << "\n" << other->Output();
    }
    NetChat::SendTextMessage("over the socket");
    EXPECT_TRUE(FinishesInRealTime(*other)) << other->Output();
}

/// A room that a player in the web page shares, in a real browser, the page served by this app's server. These run
/// when the page is built, and always under CI, which builds it.
class RoomWithThePage : public RoomsJourney {
protected:
    void SetUp() override {
        if (PlayerPage::BuiltFolder().empty() || HeadlessBrowser::Executable().empty()) {
            if (std::getenv("CI") != nullptr) {
                FAIL() << "The web player and chromium are needed here: ./run web builds the page.";
            }
            GTEST_SKIP() << "The web player is not built (./run web), or there is no chromium.";
        }
        page.emplace();
    }

    void TearDown() override {
        if (page && HasFailure()) {
            page->browser.Screenshot(JoinPath(ExecutableFolder(), "web-room-failed.png"));
            std::fprintf(stderr, "The page's log:\n%s\n", Join(page->browser.Log(), "\n").c_str());
        }
        page.reset();
        RoomsJourney::TearDown();
    }

    /// Steps this app in real time, for its room link, until the condition on the page holds, asked four times a
    /// second; throws when it does not in time.
    void UntilOnPage(const std::function<bool()>& onPage, double seconds, const std::string& what) {
        auto next = std::chrono::steady_clock::now();
        try {
            UntilInRealTime(
                [&] {
                    if (std::chrono::steady_clock::now() < next) {
                        return false;
                    }
                    next = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
                    return onPage();
                },
                seconds);
        } catch (const std::exception&) {
            throw std::runtime_error("The page did not come to " + what + " in time:\n" + page->List());
        }
    }

    void UntilOnPage(const std::string& target, double seconds) {
        UntilOnPage([&] { return page->Until(target, 0); }, seconds, "\"" + target + "\"");
    }

    /// Whether the page shows another character within half a metre of that place.
    bool PageSeesOtherAt(Vector3 place) {
        return std::ranges::any_of(page->Others(), [&](Vector3 other) { return Distance(other, place) < 0.5f; });
    }

    /// Whether this app shows the page's player where the page has it.
    bool AppSeesPagesPlayer() {
        const X_FactionAsset* other = Other();
        const std::optional<Vector3> onPage = page->Player();
        return other != nullptr && onPage && Distance(other->transform->Position(), *onPage) < 0.5f;
    }

    std::optional<PlayerPage> page;
};

// The page reaches the room service over the browser's WebSocket, this app over UDP.
TEST_F(RoomWithThePage, APlayerInTheBrowserAndOneInTheAppSeeEachOtherMove) {
    OpenMenu();
    const GameData published = PublishGame();
    std::string server = WebConstants::BrowserRootURL();
    server.pop_back();
    page->Open(server, published.slug);
    // A new visitor says how old they are first.
    ASSERT_TRUE(page->Until("ConfirmAge", 90)) << page->List();
    page->Tap("AgeSlider");
    page->Tap("ConfirmAge");
    ASSERT_TRUE(page->Until("Servers", 60)) << page->List();

    AsyncSceneLoader::Play(published, {});
    app.Until("Select", 30);
    ASSERT_TRUE(RoomClient::IsMasterClient());
    page->Tap("Servers");
    UntilOnPage("Join", 60);
    page->Tap("Join");
    UntilOnPage("Select", 60);
    page->Tap("Select");
    UntilOnPage("Start", 30);
    page->Tap("Start");
    try {
        UntilInRealTime([] { return RoomClient::PlayerCount() == 2; }, 30);
    } catch (const std::exception&) {
        FAIL() << "The page's player did not come:\n" << page->List();
    }
    Choose("Select");
    StartFromLobby();
    // Each sees the other where it stands.
    UntilOnPage([&] { return AppSeesPagesPlayer(); }, 60, "stand where this app sees it");
    UntilOnPage([&] { return PageSeesOtherAt(Player().transform->Position()); }, 20, "see this app's player");

    // The page's player walks forward for two seconds; this app sees it go there.
    const Vector3 pageStart = page->Player().value();
    page->browser.Key("KeyW", true);
    app.Wait(2);
    page->browser.Key("KeyW", false);
    UntilOnPage([&] { return Distance(page->Player().value_or(pageStart), pageStart) > 2; }, 10, "walk");
    UntilOnPage([&] { return AppSeesPagesPlayer(); }, 10, "be seen where it walked");

    // This app's player walks; the page sees it go there.
    const Vector3 appStart = Player().transform->Position();
    app.Key("W", 2);
    ASSERT_GT(Distance(Player().transform->Position(), appStart), 2);
    UntilOnPage([&] { return PageSeesOtherAt(Player().transform->Position()); }, 10, "see this app's player walk");
    EXPECT_FALSE(PageSeesOtherAt(appStart));
    EXPECT_EQ(Join(page->browser.Errors(), "\n"), "");
}

TEST_F(RoomsJourney, WhenTheMasterQuitsTheOtherPlaysOnAsTheMaster) {
    OpenMenu();
    const GameData published = PublishGame();
    // The other player opens a room, starts, plays a few seconds and quits.
    const auto other = OtherPlayer(published,
                                   "until Servers 60\ntap Servers\nuntil \"Create server\" 60\n"
                                   "tap \"Create server\"\nuntil Select 60\ntap Select\nuntil Start 30\n"
                                   "tap Start\nwait 12\n");
    try {
        UntilInRealTime([&] { return NetGameFetcher::GetRoomListForGame(published.id).size() == 1; }, 60);
    } catch (const std::exception& error) {
        FAIL() << error.what() << "\nThe other player's room was not listed:\n" << other->Output();
    }
    const GameRoomData room = NetGameFetcher::GetRoomListForGame(published.id).at(0);
    // The play tab shows the game among those played now.
    app.Until("Playing now", 10);
    // Its "See all" is the search of the games played now.
    app.Tap("OpenRooms/SeeAll");
    app.Until("Duel", 10);
    app.Tap("Back");
    EXPECT_EQ(room.host, "Player");
    EXPECT_EQ(room.currentPlayers, 1);
    EXPECT_EQ(room.maxPlayers, 2);

    AsyncSceneLoader::Play(published, {});
    app.Until("Select", 30);
    EXPECT_EQ(RoomClient::RoomName(), room.id);
    EXPECT_FALSE(RoomClient::IsMasterClient());
    Choose("Select");
    StartFromLobby();

    // This app goes on playing while the other one plays on and quits, or its own room link would fall silent.
    bool otherPassed = false;
    UntilInRealTime(
        [&] {
            otherPassed = other->Finished(0);
            return otherPassed || other->Exited();
        },
        40);
    ASSERT_TRUE(otherPassed) << other->Output();
    app.Until([] { return RoomClient::IsMasterClient() && RoomClient::PlayerCount() == 1; }, 12);
    app.Wait(1);
    EXPECT_TRUE(GameManager::IsRunning());
    EXPECT_TRUE(RoomClient::InRoom());
}

TEST_F(RoomsJourney, APlayerAwayPastTheSilenceComesBackToTheSameRoundAndPlace) {
    OpenMenu();
    const GameData published = PublishGame();
    AsyncSceneLoader::Play(published, {});
    app.Until("Select", 30);

    // The other player joins, walks, leaves the app for longer than the service waits, comes back and walks on.
    const auto other = OtherPlayer(published,
                                   "until Servers 60\ntap Servers\nuntil Join 60\ntap Join\nuntil Select 60\ntap "
                                   "Select\nuntil Start 30\ntap Start\nwait 6\nkey W 2\nwait 2\npause 14\n"
                                   "until Reconnecting... 20\nwait 8\nkey W 2\nwait 4\n");
    try {
        app.Until([] { return RoomClient::PlayerCount() == 2; }, 60);
    } catch (const std::exception&) {
        FAIL() << "The other player did not come:\n" << other->Output();
    }
    Choose("Select");
    StartFromLobby();
    const int round = NetGame::CurrentRoundId();
    app.Until([this] { return Other() != nullptr; }, 20);
    const Vector3 start = Other()->transform->Position();
    app.Until([&] { return Distance(Other()->transform->Position(), start) > 2; }, 20);

    app.Until([] { return RoomClient::PlayerCount() == 1; }, 30);
    const Ref<ChatCanvas> chat = ChatCanvas::Current();
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->ChatTexts->Lines().back()->ShownText(), "Player left the game!");

    try {
        app.Until([] { return RoomClient::PlayerCount() == 2; }, 40);
    } catch (const std::exception&) {
        FAIL() << "The other player did not come back:\n" << other->Output();
    }
    app.Until([this] { return Other() && Other()->Networking && !Other()->Networking->IsMine; }, 20);
    const Vector3 back = Other()->transform->Position();
    app.Until([&] { return Distance(Other()->transform->Position(), back) > 2; }, 30);
    EXPECT_TRUE(GameManager::IsRunning());
    EXPECT_EQ(NetGame::CurrentRoundId(), round);
    EXPECT_TRUE(other->Finished(40)) << other->Output();
}

TEST_F(RoomsJourney, OverASlowLossyNetworkTheOtherStillMovesSmoothlyAndNoCallIsLost) {
    OpenMenu();
    const GameData published = PublishGame();
    AsyncSceneLoader::Play(published, {});
    app.Until("Select", 30);

    const auto other = SlowOtherPlayer(published,
                                       "until Servers 60\ntap Servers\nuntil Join 60\ntap Join\nuntil Select 60\n"
                                       "tap Select\nuntil Start 30\ntap Start\nwait 6\nkey W 3\nwait 4\n");
    try {
        app.Until([] { return RoomClient::PlayerCount() == 2; }, 60);
    } catch (const std::exception&) {
        FAIL() << "The other player did not come:\n" << other->Output();
    }
    Choose("Select");
    StartFromLobby();
    try {
        app.Until([this] { return Other() && Other()->Networking && !Other()->Networking->IsMine; }, 30);
    } catch (const std::exception&) {
        FAIL() << "The other player did not take a character:\n" << other->Output();
    }
    const Vector3 start = Other()->transform->Position();
    // Watched frame by frame: it walks away, and never jumps back.
    float farthest = 0;
    float setback = 0;
    try {
        app.Until(
            [&] {
                const float distance = Distance(Other()->transform->Position(), start);
                farthest = std::max(farthest, distance);
                setback = std::max(setback, farthest - distance);
                return distance > 3;
            },
            30);
    } catch (const std::exception&) {
        FAIL() << "The other player was not seen to move (" << farthest << " m):\n" << other->Output();
    }
    EXPECT_LT(setback, 0.5f);
    EXPECT_GT(relay->Dropped(), 0);
    EXPECT_TRUE(other->Finished(40)) << other->Output();
}

// This app pays a gate's 10 points, which opens it for the payer alone: the other player, near it, still finds it
// locked once a chat line sent after the payment has reached them.
TEST_F(RoomsJourney, AGateForItsPayerOnlyOpensForThePayerAndStaysLockedForTheOther) {
    // Between the two players' starts, whichever each app is given.
    SaveGameSceneAsset& door = Put("x_door", {2, 0, 2});
    door.lockableProperties.isManuallyEnabled = true;
    door.lockableProperties.pointsAmount = 10;
    door.lockableProperties.individualUnlock = true;
    door.lockableProperties.consumeResources = true;
    const int gate = door.id;
    OpenMenu();
    const GameData published = PublishGame();
    AsyncSceneLoader::Play(published, {});
    app.Until("Select", 30);
    const std::string line = RoomClient::LocalPlayer().NickName() + ": Gate paid";
    const auto other =
        OtherPlayer(published,
                    "until Servers 60\ntap Servers\nuntil Join 60\ntap Join\nuntil Select 60\ntap Select\n"
                    "until Start 30\ntap Start\nuntil Pause 30\nuntil Locks/Disc 30\nlist\nuntil \"" +
                        line + "\" 60\nwait 1\nuntil Locks/Disc 1\nlist\n");
    try {
        app.Until([] { return RoomClient::PlayerCount() == 2; }, 60);
    } catch (const std::exception&) {
        FAIL() << "The other player did not come:\n" << other->Output();
    }
    Choose("Select");
    StartFromLobby();
    // The other player stands near the gate, whose lock shows.
    try {
        UntilInRealTime([&] { return other->Output().find("Button \"Disc\"") != std::string::npos; }, 60);
    } catch (const std::exception&) {
        FAIL() << "The other player did not reach the gate:\n" << other->Output();
    }

    GameManager::Score = 12;
    MovePlayerTo({2, 0, -0.5f});
    app.Wait(1.5);
    app.TapAt(app.PointOn("Locks/Disc"));
    app.Until("PointsButton", 3);
    app.Tap("PointsButton");
    const X_DoorHandle& handle = *X_Assets::GetAssetById(gate)->DoorHandle;
    EXPECT_FALSE(handle.GetLock()) << "open for the payer";
    EXPECT_EQ(GameManager::Score, 2);
    app.UntilGone("TradeName", 5);
    app.TapAt(app.PointOn("Doors/Disc"));
    app.Until([&] { return handle.doorState == DoorState::Open; }, 5);

    // A line that goes through the room after anything that the payment sent.
    NetChat::SendTextMessage("Gate paid");
    // Its last steps find the lock still showing once the line has come.
    ASSERT_TRUE(FinishesInRealTime(*other)) << "the gate opened for the other player too\n" << other->Output();
}

TEST_F(RoomsJourney, WhenTheRoomServiceGoesSilentMidRoundBothPlayersAreToldAndGoBack) {
    OpenMenu();
    const GameData published = PublishGame();
    // Both apps reach the service through relays, and lose it when those go.
    const std::string root = WebConstants::BrowserRootURL();
    const int servicePort = std::stoi(root.substr(root.rfind(':') + 1));
    auto mine = std::make_unique<UdpRelay>(0, servicePort, UdpRelay::Network{});
    RoomClient::Disconnect();
    RoomClient::SetServiceAddress("127.0.0.1", mine->Port());
    AsyncSceneLoader::Play(published, {});
    app.Until("Select", 30);

    relay = std::make_unique<UdpRelay>(proxy->Port(), servicePort, UdpRelay::Network{});
    const auto other = std::make_unique<OtherApp>(
        std::vector<std::string>{"--server", proxy->Url(), "--edition", "web", "--game", published.slug},
        "until Servers 60\ntap Servers\nuntil Join 60\ntap Join\nuntil Select 60\ntap Select\nuntil Start 30\n"
        "tap Start\nwait 4\nuntil Oops! 30\ntap OK\nwait 2\n");
    try {
        app.Until([] { return RoomClient::PlayerCount() == 2; }, 60);
    } catch (const std::exception&) {
        FAIL() << "The other player did not come:\n" << other->Output();
    }
    Choose("Select");
    StartFromLobby();
    app.Until([this] { return Other() && Other()->Networking && !Other()->Networking->IsMine; }, 30);

    // Silence from then on; the links give up after the service's ten seconds.
    mine.reset();
    relay.reset();
    const auto silent = std::chrono::steady_clock::now();
    try {
        UntilInRealTime([this] { return app.IsVisible("Oops!"); }, 30);
    } catch (const std::exception&) {
        FAIL() << "No word of the lost service:\n" << app.List();
    }
    const std::chrono::duration<double> told = std::chrono::steady_clock::now() - silent;
    // Not before the silence has lasted; how much later depends on how busy the machine is.
    EXPECT_GT(told.count(), 9.5) << "the player was told " << told.count() << " s after the service went silent";
    EXPECT_TRUE(app.IsVisible("Disconnected from game. Check your internet connection and try again."));
    EXPECT_TRUE(other->Finished(40)) << other->Output();
}

TEST_F(RoomsJourney, AnotherPlayersCarIsSeenDrivenWithItsEngineRunningAndItsWheelsRolling) {
    // A buggy across the way of each knight, so that the other player gets into whichever is before it.
    std::vector<int> buggies;
    for (const float x : {0.0f, 4.0f}) {
        SaveGameSceneAsset& placed = Put("x_buggy", {x, 0, 3.2f});
        placed.rotation = Quaternion::Euler(0, 90, 0);
        buggies.push_back(placed.id);
    }
    OpenMenu();
    const GameData published = PublishGame();
    AsyncSceneLoader::Play(published, {});
    app.Until("Select", 30);

    // The other player gets in, drives for three seconds, and gets out.
    const auto other = OtherPlayer(published,
                                   "until Servers 60\ntap Servers\nuntil Join 60\ntap Join\nuntil Select 60\ntap "
                                   "Select\nuntil Start 30\ntap Start\nwait 6\nkey E\nwait 1\nkey W 3\nwait 2\n"
                                   "key E\nwait 4\n");
    AwaitOther(*other);
    Choose("Select");
    StartFromLobby();

    const auto driven = [&]() -> X_Asset* {
        for (const int id : buggies) {
            X_Asset* buggy = X_Assets::GetAssetById(id);
            if (buggy && buggy->Networking && buggy->Networking->Owner && !buggy->Networking->IsMine) {
                return buggy;
            }
        }
        return nullptr;
    };
    try {
        app.Until([&] { return driven() != nullptr; }, 40);
    } catch (const std::exception&) {
        FAIL() << "The other player did not get into a buggy:\n" << other->Output();
    }
    const Ref<X_Asset> car = driven();
    const Vector3 parked = car->transform->Position();
    X_Drive_Car& drive = *car->As<X_VehicleAsset>()->CarController;
    float fastestRim = 0;
    // The other app's three seconds of driving pass at its own pace, which a busy machine slows: waited for by the wall
    // clock, as this app's frames may run ahead of it.
    try {
        UntilInRealTime(
            [&] {
                const WheelCollider& wheel = *drive.Wheels.RearLeft.Collider;
                fastestRim = std::max(fastestRim, std::abs(wheel.Rpm()) * wheel.radius * 0.10472f);
                return Distance(car->transform->Position(), parked) > 4;
            },
            20);
    } catch (const std::exception&) {
        FAIL() << "The other player's buggy was not seen to move:\n" << other->Output();
    }
    EXPECT_TRUE(drive.IsFollowingDriver());
    EXPECT_TRUE(drive.IsEngineRunning());
    EXPECT_GT(drive.Input().Gas, 0) << "the copy holds its driver's gas";
    EXPECT_GT(fastestRim, 1) << "its wheels roll";
    EXPECT_EQ(drive.Wheels.RearLeft.Collider->motorTorque, 0) << "a copy pushes nothing";

    // Its driver gets out, and the engine stops on this app too.
    try {
        UntilInRealTime([&] { return drive.IsEngineOff(); }, 20);
    } catch (const std::exception&) {
        FAIL() << "The buggy's engine went on running:\n" << other->Output();
    }
    EXPECT_TRUE(other->Finished(40)) << other->Output();
}

// A plane that is a player's character, not one boarded, seen by a player who joins the round late: its copy there
// runs at the speed its pilot streams, and does not wind down between the streams as a plane that nobody plays does.
TEST_F(RoomsJourney, ALateJoinerSeesAnotherPlayersPlaneKeepTheEngineSpeedItsPilotStreams) {
    game.assetsInScene.clear();
    game.playableAssetCount = 0;
    std::vector<int> planes;
    for (const float x : {0.0f, 12.0f}) {
        SaveGameSceneAsset& placed = Put("x_propplane", {x, 0, 0});
        placed.isPlayable = true;
        if (game.playableAssetCount++ == 0) {
            game.currentPlayerAsset = placed.id;
        }
        planes.push_back(placed.id);
    }
    OpenMenu();
    const GameData published = PublishGame();
    // The other player makes the room, starts the round, and opens the throttle to full once this one is in.
    const std::string go = JoinPath(DataFolder(), "go");
    const auto other = OtherPlayer(published,
                                   "until Servers 60\ntap Servers\nuntil \"Create server\" 60\n"
                                   "tap \"Create server\"\nuntil Select 60\ntap Select\nuntil Start 30\n"
                                   "tap Start\nuntil Pause 60\nawait \"" +
                                       go + "\" 120\nkey W 3\nwait 6\n");
    try {
        UntilInRealTime(
            [&] {
                const std::vector<GameRoomData> rooms = NetGameFetcher::GetRoomListForGame(published.id);
                return rooms.size() == 1 && rooms[0].currentPlayers == 1 &&
                       other->Output().find("awaiting") != std::string::npos;
            },
            120);
    } catch (const std::exception&) {
        FAIL() << "The other player's round was not listed:\n" << other->Output();
    }
    AsyncSceneLoader::Play(published, {});
    const auto flown = [&]() -> X_Asset* {
        for (const int id : planes) {
            X_Asset* plane = X_Assets::GetAssetById(id);
            if (plane && plane->Networking && plane->Networking->Owner && !plane->Networking->IsMine) {
                return plane;
            }
        }
        return nullptr;
    };
    try {
        UntilInRealTime([&] { return flown() != nullptr && RoomClient::PlayerCount() == 2; }, 60);
    } catch (const std::exception&) {
        FAIL() << "This player did not see the other's plane:\n" << other->Output();
    }
    const Ref<X_Asset> plane = flown();
    const X_Fly_Aircraft& fly = *plane->As<X_Aircraft>()->Fly;
    WriteFile(go, "");
    try {
        UntilInRealTime([&] { return fly.engineSpeed >= fly.engineMaxSpeed; }, 30);
    } catch (const std::exception&) {
        FAIL() << "The other plane's engine did not reach full speed (" << fly.engineSpeed << "):\n" << other->Output();
    }
    // Frame by frame for two seconds of the pilot's steady full throttle.
    float slowest = fly.engineSpeed;
    const auto watched = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    UntilInRealTime(
        [&] {
            slowest = std::min(slowest, fly.engineSpeed);
            return std::chrono::steady_clock::now() > watched;
        },
        10);
    EXPECT_FLOAT_EQ(slowest, fly.engineMaxSpeed) << "it wound down between the streams";
    EXPECT_TRUE(plane->Networking->IsPlayer) << "a player's plane";
    EXPECT_TRUE(other->Finished(40)) << other->Output();
}

TEST_F(RoomsJourney, AMasterAwayForAMomentClosesTheRoomHandsItOnAndTakesItAllBack) {
    OpenMenu();
    const GameData published = PublishGame();
    AsyncSceneLoader::Play(published, {});
    app.Until("Select", 30);
    const auto other = OtherPlayer(published,
                                   "until Servers 60\ntap Servers\nuntil Join 60\ntap Join\nuntil Select 60\ntap "
                                   "Select\nuntil Start 30\ntap Start\nwait 20\n");
    AwaitOther(*other);
    Choose("Select");
    StartFromLobby();
    try {
        app.Until([this] { return Other() && Other()->Networking && !Other()->Networking->IsMine; }, 30);
    } catch (const std::exception&) {
        FAIL() << "The other player did not take a character:\n" << other->Output();
    }
    ASSERT_TRUE(RoomClient::IsMasterClient());
    const RoomPlayer others = Other()->Networking->Owner;
    static std::vector<RoomPlayer> masters;
    RoomClient::Events().masterSwitched.Add([](RoomPlayer master) { masters.push_back(master); });

    // This app is minimised for four seconds. It closes the room and names the other player master, who opens it
    // again as the new master does.
    Lifecycle::SetPaused(true);
    std::this_thread::sleep_for(std::chrono::seconds(4));
    Lifecycle::SetPaused(false);

    // Back, it hears that the other player was the master, and gets the role, its character and an open room back.
    try {
        app.Until([] { return masters.size() >= 2 && RoomClient::IsMasterClient() && RoomClient::IsRoomOpen(); }, 15);
    } catch (const std::exception&) {
        FAIL() << masters.size() << " changes of master\n" << other->Output();
    }
    EXPECT_EQ(masters.front(), others);
    EXPECT_TRUE(masters.back().IsLocal());
    app.Until([] { return X_Assets::CurrentPlayerAsset && X_Assets::CurrentPlayerAsset->Networking->IsMine; }, 10);
    EXPECT_EQ(X_Assets::CurrentPlayerAsset->Networking->Owner, RoomClient::LocalPlayer());
    const std::optional<RoomListing> back = ListedRoom();
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->isOpen);
    EXPECT_TRUE(GameManager::IsRunning());
    EXPECT_TRUE(other->Finished(40)) << other->Output();
}

TEST_F(RoomsJourney, BothPlayersVoteForARestartAndAfterAWinTheRoundRestartsInThreeSeconds) {
    Put("x_parkour_finish", {0, 0, 20});
    OpenMenu();
    const GameData published = PublishGame();
    AsyncSceneLoader::Play(published, {});
    app.Until("Select", 30);
    // The other player votes first, is back in the lobby with the restart and starts again, sees the win and the next
    // round's lobby, and stays a while.
    const auto other =
        OtherPlayer(published,
                    "until Servers 60\ntap Servers\nuntil Join 60\ntap Join\nuntil Select 60\ntap "
                    "Select\nuntil Start 30\ntap Start\nuntil Pause 30\nwait 4\nkey Escape\n"
                    "until \"Restart game 0/2\" 10\ntap Restart\nuntil Select 30\ntap Select\nuntil Start 30\n"
                    "tap Start\nuntil \"You win!\" 60\nuntil Select 10\nwait 4\n");
    AwaitOther(*other);
    Choose("Select");
    StartFromLobby();
    const int firstRound = NetGame::CurrentRoundId();

    // Its vote shows here as one of the two needed, and this player's makes the second.
    app.Tap("Pause");
    try {
        app.Until("Restart game 1/2", 40);
    } catch (const std::exception&) {
        FAIL() << "The other player's vote did not show:\n" << other->Output();
    }
    app.Tap("Restart");
    app.Until([&] { return NetGame::CurrentRoundId() != firstRound; }, 20);
    Choose("Select");
    StartFromLobby();
    const int secondRound = NetGame::CurrentRoundId();

    // A win ends the round for both, and three seconds later the next begins. The master ends the round when its own
    // word of the win has come back through the service, which takes more frames where frames take long.
    MovePlayerTo({0, 0, 20});
    app.Until("You win!", 10);
    const double won = Clock::UnscaledNow();
    app.Until([] { return NetGame::GameRestartCountdown.IsActive(); }, 5);
    const double ended = Clock::UnscaledNow();
    EXPECT_LT(ended - won, 2);
    app.Until([&] { return NetGame::CurrentRoundId() != secondRound; }, 10);
    EXPECT_NEAR(Clock::UnscaledNow() - ended, NetGame::GameRestartDuration, 0.5);
    app.Until("Select", 10);
    EXPECT_TRUE(other->Finished(60)) << other->Output();
}

/// Where the driven app's `assets` listing last put the first asset of that kind.
std::optional<Vector3> ListedPlace(const std::string& output, const std::string& slug) {
    const std::size_t line = output.rfind("\n" + slug + " \"");
    const std::size_t at = line == std::string::npos ? line : output.find(" position ", line);
    Vector3 place;
    if (at == std::string::npos ||
        std::sscanf(output.c_str() + at, " position %f %f %f", &place.x, &place.y, &place.z) != 3) {
        return std::nullopt;
    }
    return place;
}

TEST_F(RoomsJourney, TheOtherPlayersBlowKillsAFoeAndTheCrateItPushesComesToRestInOnePlaceForBoth) {
    // An orc that dies of one blow stands before the other knight, and a crate beyond it.
    const int orc = Put("x_orc", {4, 0, 1.8f}, {{"CustomMaxHitpoints", "1"}}).id;
    const int crate = Put("x_crate", {4, 0, 5}).id;
    OpenMenu();
    const GameData published = PublishGame();
    AsyncSceneLoader::Play(published, {});
    app.Until("Select", 30);
    const auto other = OtherPlayer(published,
                                   "until Servers 60\ntap Servers\nuntil Join 60\ntap Join\nuntil Select 60\ntap "
                                   "Select\nuntil Start 30\ntap Start\nwait 5\nkey MouseLeft 3\nwait 1\nkey W 3\n"
                                   "wait 4\nassets\nwait 3\n");
    AwaitOther(*other);
    Choose("Select");
    StartFromLobby();

    const Ref<X_Asset> foe = X_Assets::GetAssetById(orc);
    const Ref<X_Asset> box = X_Assets::GetAssetById(crate);
    ASSERT_TRUE(foe && box);
    const Vector3 placed = box->transform->Position();
    try {
        app.Until([&] { return !foe || foe->IsDead(); }, 40);
    } catch (const std::exception&) {
        FAIL() << "The orc did not die of the other player's blow:\n" << other->Output();
    }
    try {
        app.Until([&] { return Distance(box->transform->Position(), placed) > 0.5f; }, 30);
    } catch (const std::exception&) {
        FAIL() << "The crate was not seen pushed:\n" << other->Output();
    }
    // This app plays on while the other lists where its crate came to rest.
    bool otherPassed = false;
    UntilInRealTime(
        [&] {
            otherPassed = other->Finished(0);
            return otherPassed || other->Exited();
        },
        60);
    ASSERT_TRUE(otherPassed) << other->Output();
    const std::optional<Vector3> theirs = ListedPlace(other->Output(), "x_crate");
    ASSERT_TRUE(theirs) << other->Output();
    EXPECT_LT(Distance(*theirs, box->transform->Position()), 0.3f)
        << "theirs " << theirs->x << " " << theirs->z << ", mine " << box->transform->Position().x << " "
        << box->transform->Position().z;
}

// This app opens a door before the other knight and takes a coin; the other player, coming late, walks through the
// open door and never sees the coin.
TEST_F(RoomsJourney, ALateJoinerFindsTheDoorOpenAndThePickupGone) {
    const int door = Put("x_door", {4, 0, 2.5f}).id;
    const int coin = Put("x_coin", {-3, 0, 0}).id;
    OpenMenu();
    const GameData published = PublishGame();
    AsyncSceneLoader::Play(published, {});
    app.Until("Select", 30);
    Choose("Select");
    StartFromLobby();

    MovePlayerTo({2.5f, 0, 0.5f});
    app.Wait(1.5);
    app.TapAt(app.PointOn("Doors/Disc"));
    const X_DoorHandle& handle = *X_Assets::GetAssetById(door)->DoorHandle;
    app.Until([&] { return handle.doorState == DoorState::Open; }, 5);
    MovePlayerTo({-3, 0, 0});
    app.Until([&] { return !X_Assets::GetAssetById(coin) || X_Assets::GetAssetById(coin)->GetPickedUp->IsPicked; }, 5);

    const auto other = OtherPlayer(published,
                                   "until Servers 60\ntap Servers\nuntil Join 60\ntap Join\nuntil Select 60\ntap "
                                   "Select\nuntil Start 30\ntap Start\nwait 4\nkey W 3\nwait 2\nassets\n");
    AwaitOther(*other);
    bool otherPassed = false;
    UntilInRealTime(
        [&] {
            otherPassed = other->Finished(0);
            return otherPassed || other->Exited();
        },
        90);
    ASSERT_TRUE(otherPassed) << other->Output();
    const std::string output = other->Output();
    ASSERT_NE(output.find("\nx_door \""), std::string::npos) << "the other player listed the assets\n" << output;
    EXPECT_EQ(output.find("\nx_coin \""), std::string::npos) << "the coin is gone for the late joiner\n" << output;
    float farthest = -100;
    for (std::size_t at = output.find("\nx_knight \""); at != std::string::npos;
         at = output.find("\nx_knight \"", at + 1)) {
        float x = 0, y = 0, z = 0;
        if (std::sscanf(output.c_str() + output.find(" position ", at), " position %f %f %f", &x, &y, &z) == 3) {
            farthest = std::max(farthest, z);
        }
    }
    EXPECT_GT(farthest, 5) << "the other knight walked through the open door\n" << output;
}

/// The seconds that the first "Start in N" of an app's `list` shows, if it shows one.
std::optional<int> ShownStartIn(const std::string& output) {
    const std::size_t at = output.find("text \"Start in ");
    int seconds = 0;
    if (at == std::string::npos || std::sscanf(output.c_str() + at, "text \"Start in %d", &seconds) != 1) {
        return std::nullopt;
    }
    return seconds;
}

// The other player comes into the room while this app's start countdown runs: its own countdown shows this app's time
// less the way it came, and both apps start playing when it ends. Here the countdown is long enough for an app to load
// the game inside it; a user's lasts three seconds.
TEST_F(RoomsJourney, APlayerJoiningDuringTheStartCountdownGoesOnFromTheMastersTimeAndBothStartTogether) {
    constexpr float Countdown = 20;
    const float usual = std::exchange(NetGame::GameStartDuration, Countdown);
    const ScopeExit restore([&] { NetGame::GameStartDuration = usual; });
    // Both apps' starts are compared by the wall clock, which a stepped clock falls behind where frames take long.
    app.keepsToRealTime = true;
    OpenMenu();
    const GameData published = PublishGame();
    AsyncSceneLoader::Play(published, {});
    app.Until("Select", 30);
    Choose("Select");

    const std::string go = JoinPath(DataFolder(), "go");
    const std::string playing = JoinPath(DataFolder(), "playing");
    const auto other = OtherPlayer(published, "realtime\nuntil Servers 60\ntap Servers\nuntil Join 60\nawait \"" + go +
                                                  "\" 120\ntap Join\nuntil Select 60\ntap Select\nuntil Start 30\n"
                                                  "tap Start\nwait 0.2\nlist\nuntil Pause 60\nawait \"" +
                                                  playing + "\" 60\n");
    const auto gone = [&] {
        other->Finished(0);
        return other->Exited();
    };
    const auto reached = [&](const std::string& file) {
        return other->Output().find("awaiting " + file) != std::string::npos || gone();
    };
    ASSERT_NO_THROW(app.Until([&] { return reached(go); }, 120)) << other->Output();
    ASSERT_FALSE(other->Exited()) << other->Output();

    // The countdown starts here, and five seconds into it the other app taps Join.
    Choose("Start");
    ASSERT_NO_THROW(app.Until(
        [] {
            return NetGame::GameStartCountdown.timeLeft > 0 && NetGame::GameStartCountdown.timeLeft <= Countdown - 5;
        },
        15));
    WriteFile(go, "");
    ASSERT_NO_THROW(app.Until([&] { return RoomClient::PlayerCount() == 2 || gone(); }, 60))
        << "The other player did not come:\n"
        << other->Output();
    ASSERT_EQ(RoomClient::PlayerCount(), 2) << other->Output();
    ASSERT_TRUE(NetGame::IsStartGameCountdownRunning()) << "the other player came after the countdown";
    const float leftAtJoin = NetGame::GameStartCountdown.timeLeft;

    // What the other app's lobby shows, against this app's countdown at the moment it is seen.
    std::optional<int> shown;
    ASSERT_NO_THROW(app.Until([&] { return (shown = ShownStartIn(other->Output())) || gone(); }, 60))
        << other->Output();
    ASSERT_TRUE(shown) << other->Output();
    const float left = NetGame::GameStartCountdown.timeLeft;
    EXPECT_GT(*shown, left - 2) << "this app had " << left << " s left, " << leftAtJoin << " when the other came";
    EXPECT_LT(*shown, left + 2) << "this app had " << left << " s left, " << leftAtJoin << " when the other came";

    // Each app's start, as this one sees it: its own, and the other's word that it plays.
    using Moment = std::chrono::steady_clock::time_point;
    std::optional<Moment> mine, theirs;
    ASSERT_NO_THROW(app.Until(
        [&] {
            const Moment now = std::chrono::steady_clock::now();
            if (!mine && GuiPhase::IsGameplayActive() && GameManager::IsRunning()) {
                mine = now;
            }
            if (!theirs && reached(playing)) {
                theirs = now;
            }
            return mine && theirs;
        },
        Countdown + 20))
        << "this app " << (mine ? "" : "did not start, ") << "the other " << (theirs ? "" : "did not start\n")
        << other->Output();
    const std::chrono::duration<double> apart = *theirs - *mine;
    EXPECT_LT(std::abs(apart.count()), 2) << "the other app started playing " << apart.count() << " s after this one\n"
                                          << other->Output();
    WriteFile(playing, "");
    EXPECT_TRUE(FinishesInRealTime(*other)) << other->Output();
}

}  // namespace
}  // namespace tavrik
