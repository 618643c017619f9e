#pragma once

#include <vector>

#include "core/timing/countdown_timer.h"
#include "hosted/rooms/room_view.h"

namespace tavrik {

class X_Asset;

/// The flow that a room's players share: the countdowns, the restart vote, the round, and catching a newcomer up.
class NetGame : public RoomComponent {
public:
    /// Three seconds for everyone; a test lengthens it to have another app join while it runs.
    static inline float GameStartDuration = 3;
    static constexpr float GameRestartDuration = 3;
    /// A call with this round id holds in any round.
    static constexpr int AnyRound = -1;

    static inline CountdownTimer GameStartCountdown;
    static inline CountdownTimer GameRestartCountdown;
    static inline bool IsClientReadyToStart = false;  ///< This player has pressed start.
    static inline bool IsJoinedDuringGame = false;
    /// This app has come into a room whose master has yet to tell it of the round (`RpcInitialGameState`).
    static inline bool IsAwaitingRound = false;

    static bool IsStartGameCountdownRunning() { return GameStartCountdown.IsActive(); }
    static void StartCountdown();
    static void RaiseStartGame();
    static void OnStartGame();
    static void OnEndGame();
    static void OnRestartGame() { IsJoinedDuringGame = false; }

    static void OnInstantiatedAssetIngame(int assetId);
    static void OnRemoveAssetInGame(X_Asset* asset);
    /// The round's assets that a newcomer is told are gone: those removed, and the pickups on their way out, whose
    /// leaving nothing tells the newcomer afterwards.
    static std::vector<int> AssetsGone();

    static void VoteRestart(RoomPlayer player);
    static int GetRestartVoteCount();

    static int CurrentRoundId();
    /// Whether that round is, or within five seconds becomes, the current one.
    static Task<bool> WaitForCurrentRoundId(int roundId);

    // Remote calls.

    void RpcStartCountdown();
    void RpcRaiseStartGame(int roundId);
    void RpcInitialGameState(const std::string& state, double sentTime);
    void RpcVoteRestart(RoomPlayer voter);

private:
    void OnNetInstantiate() override;
    void OnDestroy() override;
    void Update() override;
    void OnMasterClientSwitched(RoomPlayer master);

    Task<> CatchUp(RoomPlayer newcomer);
    void SendInitialGameState(RoomPlayer newcomer);
    static void SendInitialSyncOfAssets(RoomPlayer newcomer);
    Task<> RemoveAssetsOnceLoaded(std::vector<int> assetIds);
    Task<> RemoveAssetSoon(int assetId);

    static inline Ref<NetGame> instance;
};

}  // namespace tavrik
