#pragma once

#include <map>
#include <optional>

#include "hosted/rooms/room_view.h"
#include "multiplayer/room/player_info.h"

namespace tavrik {

class X_Asset;

/// The room's list of players. The master gives each a playable asset, and sends the list to the others.
class NetPlayers : public RoomComponent {
public:
    /// In the order they came.
    static inline std::vector<PlayerInfo> PlayerInfos;
    /// A master has set the list up. Newcomers wait for that.
    static inline bool IsMasterSetup = false;

    /// Null without a record. The pointer is good until the list changes, so do not keep it over a wait.
    static PlayerInfo* GetPlayerInfo(RoomPlayer player);
    static PlayerInfo* MyPlayerInfo();
    /// Never offline.
    static bool AssetIsTaken(const X_Asset& asset);
    static std::string PlayerInfosToJson();

    static void RequestPlayerList(bool resetAvatar);
    static void SyncFailure(RoomPlayer owner);
    /// Asks the master to revive the local player's asset.
    static void Respawn();
    static void ClientReassignAsset();
    static void ResetAllPlayers();

    // For the master.

    static void ChangeAssetOfPlayer(RoomPlayer player, int newAssetId, bool isSwitch);
    static void SendAssetRequestCallback(RoomPlayer requester, bool success);
    static void SyncPlayers();
    static void FullPlayerSync();
    static void ResetAssetOwnershipForAllPlayers();
    static void ResetOwnershipForPlayer(RoomPlayer player);
    static void KickPlayer(RoomPlayer player);

    // For the editor.

    static void AssignAssetToMasterEditor(X_FactionAsset* asset);
    static Task<> FirstAssetPlayableEditorRoutine(Ref<X_FactionAsset> asset);

    // Remote calls.

    Task<> RpcPlayerConnected(RoomPlayer player);
    Task<> RpcPlayerReconnected(RoomPlayer player, Vector3 position, Quaternion rotation, int previousAssetId,
                                int roundId);
    void RpcOpenCharacterSelect();
    void RpcAssetRequestCallback(bool success);
    void RpcRequestPlayerList(RoomPlayer player, bool resetAvatar);
    void RpcSyncPlayers(const std::string& json);
    void RpcSyncFailure(RoomPlayer owner);
    void RpcAllowRespawn();
    void RpcRequestReviveAsset(RoomPlayer requester);
    void RpcReviveAsset();
    void RpcKickPlayer();

private:
    struct Place {
        Vector3 position;
        Quaternion rotation;
    };

    void OnWake() override;
    void OnDestroy() override;
    void OnNetInstantiate() override;
    void OnPlayerLeft(RoomPlayer player);
    void OnMasterClientSwitched(RoomPlayer master);

    Task<> SetupMasterRoutine();
    Task<> PlayerConnectedRoutine(RoomPlayer player);
    void SetupConnectedPlayer(RoomPlayer player, std::optional<int> assetId, std::optional<Place> place);
    /// Takes the place of an assignment of that player that is still waiting.
    void Assign(RoomPlayer player, int assetId, bool isSwitch, std::optional<Place> place = {});
    Task<> AssignPlayerToAssetRoutine(RoomPlayer player, int assetId, bool isSwitch, std::optional<Place> place);

    static void AddPlayerInfo(RoomPlayer player, int assetId);
    static void CleanPlayerInfos();
    static std::optional<int> GetFreePlayableAssetId();
    static void RemovePlayer(RoomPlayer player);
    static void RemoveUserCharacter(RoomPlayer player);

    static inline Ref<NetPlayers> instance;
    std::map<int, TaskHandle> assignments;  ///< By actor number.
};

}  // namespace tavrik
