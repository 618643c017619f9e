#pragma once

#include "core/types/faction.h"
#include "core/types/game_end_types.h"
#include "hosted/rooms/room_view.h"

namespace tavrik {

/// Turns the room's decisions to start, end and restart into what each client's scene does.
class NetSceneController : public RoomComponent {
public:
    /// Starts playing on this client, once its scene has loaded.
    static void ClientStartGame();
    /// Does nothing on any but the master.
    static void RaiseRestartGame();
    /// Tells the other clients.
    static void RaiseEndGame(GameEndTypes endType, Faction winnerFaction);
    static void OnRestartGame();
    static void ResetScene();

    // Remote calls.

    void RpcRestartGame(int roundId);
    void RpcEndGame(GameEndTypes endType, int roundId, Faction winnerFaction);

private:
    void OnNetInstantiate() override { instance = this; }

    Task<> StartPlayingRoutine();

    static inline Ref<NetSceneController> instance;
};

}  // namespace tavrik
