#pragma once

#include "hosted/rooms/room_view.h"

namespace tavrik {

struct PlayerInfo;

/// Tells the room when this app is minimised and restored. A master that goes away closes the room and hands the
/// master on to a player who is there; back, it takes both back.
class NetPauseHandler : public RoomComponent {
public:
    /// This app is minimised. The connection's failure waits for the return, which reconnects.
    static inline bool IsPause = false;

    /// Raised by the app's life; a test may call it too.
    Task<> OnApplicationPauseRoutine(bool pause);

    void RpcSyncPause(RoomPlayer player, bool isPause, bool wasMasterClient);

private:
    void OnWake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool pause);
    void OnMasterClientSwitched(RoomPlayer master);

    void SyncPause(bool isPause, bool wasMaster);
    void HandleMasterClientPause();
    /// False when every other player is paused too.
    bool TransferMaster();
    void RefreshPreviousMaster(const PlayerInfo& info);
    void ReopenRoom();

    bool wasMasterClient = false;
};

}  // namespace tavrik
