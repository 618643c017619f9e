/*
 * Lists a game's open rooms and lets the player join one or create a server. Setup gives the game
 * and the action, Show starts listening to NetGameFetcher, and each fetch reaches ShowRooms, which
 * fills the entries. Joining and creating both call the same action with different host options.
 */
#include "game/web_player/tavrik_player_servers.h"

#include "backend/records/list_data.h"
#include "catalogue/localization/main_localization_service.h"
#include "engine/io/format.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/list_states.h"
#include "engine/ui/text/text_label.h"
#include "hosted/rooms/room_client.h"
#include "multiplayer/connection/host_options.h"
#include "multiplayer/connection/net_game_fetcher.h"

namespace tavrik {

TAVRIK_REGISTER(TavrikPlayerServerEntry);
TAVRIK_REGISTER(TavrikPlayerServers);

void TavrikPlayerServerEntry::Describe(Fields<TavrikPlayerServerEntry>& fields) {
    fields.Required("serverTitle", &TavrikPlayerServerEntry::serverTitle);
    fields.Required("serverConnections", &TavrikPlayerServerEntry::serverConnections);
    fields.Method("Join", &TavrikPlayerServerEntry::Join);
}

// Entries are reused, so this replaces the former room's texts and handler and turns a hidden
// entry on again. Two of eight players show as "2/8".
void TavrikPlayerServerEntry::InjectGameRoomData(const GameRoomData& data, Handler<> joinAction) {
    serverTitle->SetPlainText(Format("{0}'s {1}", data.host, Localize("Server")));
    serverConnections->SetText(Format("{0}/{1}", data.currentPlayers, data.maxPlayers));
    onJoin = std::move(joinAction);
    sceneObject->SetActive(true);
}

void TavrikPlayerServers::Describe(Fields<TavrikPlayerServers>& fields) {
    fields.Required("status", &TavrikPlayerServers::status);
    fields.Required("entriesParent", &TavrikPlayerServers::entriesParent);
    fields.Required("entryTemplate", &TavrikPlayerServers::entryTemplate);
    fields.Method("CreateServer", &TavrikPlayerServers::CreateServer);
}

void TavrikPlayerServers::Setup(std::string id, Handler<const HostOptions&> action) {
    gameId = std::move(id);
    playGameAction = std::move(action);
}

void TavrikPlayerServers::Show() {
    NetGameFetcher::SetRoomFetchActive(true);
    // Show runs each time the screen is opened, but the listener is added once, or one fetch would
    // fill the list several times. It reads gameId when called, so a later Setup takes effect.
    if (!isListening) {
        isListening = true;
        NetGameFetcher::OnFetchedGames().Add(this, [this] { ShowRooms(NetGameFetcher::GetRoomListForGame(gameId)); });
    }
    // Without rooms yet, the loading state stays until the first fetch reaches ShowRooms.
    if (RoomClient::Rooms()) {
        NetGameFetcher::FetchGames();
    } else {
        status->Show(ListState::Loading);
    }
    // The lobby pushes each change; this asks for the list anew.
    NetGameFetcher::RequestGames();
}

void TavrikPlayerServers::ShowRooms(const std::vector<GameRoomData>& rooms) {
    // The entries only grow in number. Five rooms and then two leave five entries: 0 and 1 are
    // filled, 2 to 4 are hidden for later use.
    while (entries.size() < rooms.size()) {
        entries.push_back(Instantiate(entryTemplate, entriesParent));
    }
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (index >= rooms.size()) {
            entries[index]->sceneObject->SetActive(false);
            continue;
        }
        const HostOptions join{HostOptions::HostTypes::JoinServer, rooms[index].id};
        // The options are captured by value, as the rooms may be gone by the time Join is clicked.
        entries[index]->InjectGameRoomData(rooms[index], {this, [this, join] { playGameAction(join); }});
    }
    status->ShowCount(rooms.size());
}

void TavrikPlayerServers::CreateServer() {
    playGameAction({.Type = HostOptions::HostTypes::CreateServer});
}

}  // namespace tavrik
