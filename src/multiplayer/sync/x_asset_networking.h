#pragma once

#include "hosted/rooms/room_view.h"

namespace tavrik {

class X_Asset;
class X_Sync;
class X_Sync_Abilities;
class X_Sync_Aircraft;
class X_Sync_Animation;
class X_Sync_Vehicle;
class X_Sync_Attack;
class X_Sync_Door;
class X_Sync_Health;
class X_Sync_Inventory;
class X_Sync_Mount;
class X_Sync_Ownership;
class X_Sync_PhysicalInteraction;
class X_Sync_Pickup;
class X_Sync_Portal;
class X_Sync_Progression;
class X_Sync_Transform;
struct Collision;

/// How the game stands for the player who owns an asset.
enum class GameStates { Play, Victory, Failure };

/// The network object of one asset, and a child of it. It gets only the X_Sync components that its asset needs.
class X_Asset_Networking : public RoomComponent {
public:
    RoomPlayer Owner;  ///< Nobody while the room owns it.
    Ref<X_Asset> Asset;
    bool IsInit = false;
    int ViewId = 0;
    bool IsMine = false;    ///< This client simulates the asset.
    bool IsPlayer = false;  ///< A player holds it.
    GameStates OwnerState = GameStates::Play;

    // Each is empty where the asset has no use for it, and until the scene has loaded.
    Ref<X_Sync_Health> Health;
    Ref<X_Sync_Transform> Transform;
    Ref<X_Sync_Ownership> Ownership;
    Ref<X_Sync_Animation> Anim;
    Ref<X_Sync_Vehicle> Vehicle;
    Ref<X_Sync_Aircraft> Aircraft;
    Ref<X_Sync_Attack> Attack;
    Ref<X_Sync_Pickup> Pickup;
    Ref<X_Sync_Mount> Mount;
    Ref<X_Sync_Abilities> Abilities;
    Ref<X_Sync_Inventory> Inventory;
    Ref<X_Sync_Progression> Progression;
    Ref<X_Sync_PhysicalInteraction> Physical;
    Ref<X_Sync_Door> Door;
    Ref<X_Sync_Portal> Portal;

    static bool AssetNeedsNetworking(X_Asset* asset);
    /// Another client may name an asset that is in the pool here.
    static Ref<X_Asset> FindLiveOrPooled(int assetId);

    /// By the master, who has just made it for that asset.
    void Initialization(X_Asset& asset, int id, Vector3 position, int cloneFromID, bool isAvatar);
    /// Reads anew who owns it.
    void Refresh();
    /// Sends the asset's state to a player who joined late.
    void InitialSync(RoomPlayer player);
    void OnCollision(const Collision& collision);
    void OnMasterClientSwitched(RoomPlayer newMaster);

    // Each of these three tells all clients.
    void OnFailure();
    void OnVictory();
    void OnSpawn();
    void ResetOwnerState() { OwnerState = GameStates::Play; }

    // Remote calls.

    Task<> RpcInitialization(std::string slug, int assetID, Vector3 position, int cloneFromID, bool isAvatar,
                             RoomPlayer creator);
    void RpcSyncFailure();
    void RpcSyncVictory() { OwnerState = GameStates::Victory; }
    void RpcResetOwnerState() { ResetOwnerState(); }

private:
    void OnWake() override;
    void OnEnable() override { Refresh(); }
    void OnNetInstantiate() override;
    void OnOwnershipTransfered() override { Refresh(); }

    bool DestroyIfOrphaned(RoomPlayer creator);
    Task<Ref<X_Asset>> FindAsset(std::string slug, int assetID, Vector3 position, int cloneFromID, bool isAvatar);
    void InitializeComponents();
    template <class Sync>
    Ref<Sync> AddIfNeeded();

    Ref<X_Asset> madeFor;  ///< Only on the client that made it.
};

}  // namespace tavrik
