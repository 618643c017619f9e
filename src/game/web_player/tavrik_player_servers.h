#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace tavrik {

class ListStates;
class TextLabel;
struct GameRoomData;
struct HostOptions;

/// One open room in the web player's list.
class TavrikPlayerServerEntry : public Component {
public:
    static void Describe(Fields<TavrikPlayerServerEntry>& fields);

    void InjectGameRoomData(const GameRoomData& data, Handler<> joinAction);

private:
    void Join() { onJoin(); }

    Ref<TextLabel> serverTitle;
    Ref<TextLabel> serverConnections;
    Handler<> onJoin;
};

/// The web player's list of a game's open rooms.
class TavrikPlayerServers : public Component {
public:
    static void Describe(Fields<TavrikPlayerServers>& fields);

    void Setup(std::string id, Handler<const HostOptions&> action);
    /// Asks for the rooms anew.
    void Show();
    void ShowRooms(const std::vector<GameRoomData>& rooms);

private:
    void CreateServer();

    Ref<ListStates> status;
    Ref<Transform> entriesParent;
    Ref<TavrikPlayerServerEntry> entryTemplate;
    std::vector<Ref<TavrikPlayerServerEntry>> entries;
    std::string gameId;
    Handler<const HostOptions&> playGameAction;
    bool isListening = false;
};

}  // namespace tavrik
