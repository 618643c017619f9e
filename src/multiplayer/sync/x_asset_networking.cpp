/*
 * Ties an asset to its network object on each client. Initialization sends a buffered call, on
 * which a client waits for its scene, finds or builds the asset, attaches this object to it, adds
 * the sync components it needs and opens the view. From then on Refresh copies the view's
 * ownership into fields that other code reads; it runs again when the object is enabled and when
 * its owner or the master changes. Failure, victory and spawn are sent as calls to all clients.
 */
#include "multiplayer/sync/x_asset_networking.h"

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/combat/x_explode_on_death.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/gameplay/movement/x_move_platform.h"
#include "assets/gameplay/movement/x_rotate.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "core/types/gui_state.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "game/scenes/scene_controller.h"
#include "hosted/rooms/remote_calls.h"
#include "hosted/rooms/room_client.h"
#include "multiplayer/avatars/avatar_switch.h"
#include "multiplayer/connection/net_client.h"
#include "multiplayer/names/x_player_name.h"
#include "multiplayer/room/net_instantiate.h"
#include "multiplayer/room/net_players.h"
#include "multiplayer/sync/x_sync_abilities.h"
#include "multiplayer/sync/x_sync_animation.h"
#include "multiplayer/sync/x_sync_attack.h"
#include "multiplayer/sync/x_sync_door.h"
#include "multiplayer/sync/x_sync_health.h"
#include "multiplayer/sync/x_sync_inventory.h"
#include "multiplayer/sync/x_sync_mount.h"
#include "multiplayer/sync/x_sync_ownership.h"
#include "multiplayer/sync/x_sync_physical_interaction.h"
#include "multiplayer/sync/x_sync_pickup.h"
#include "multiplayer/sync/x_sync_portal.h"
#include "multiplayer/sync/x_sync_progression.h"
#include "multiplayer/sync/x_sync_transform.h"

namespace tavrik {

TAVRIK_REGISTER(X_Asset_Networking);

namespace {

// Initialization and the reset of the owner's state are registered for the master, failure and
// victory for the owner. OnSpawn therefore belongs on the master, and OnFailure and OnVictory on
// the owning client.
const RemoteCalls networkObjectCalls{
    {"RpcInitialization", &X_Asset_Networking::RpcInitialization, SentBy::Master},
    {"RpcSyncFailure", &X_Asset_Networking::RpcSyncFailure, SentBy::Owner},
    {"RpcSyncVictory", &X_Asset_Networking::RpcSyncVictory, SentBy::Owner},
    {"RpcResetOwnerState", &X_Asset_Networking::RpcResetOwnerState, SentBy::Master},
};

bool CanHurt(const X_Asset& asset) {
    // Damage alone is not enough: it also needs a way to reach something, either an enabled
    // explosion or a damage trigger.
    return asset.Damage && ((asset.Explode && asset.Explode->IsExplosionEnabled()) || asset.DamageTrigger);
}

bool Moves(const X_Asset& asset) {
    const X_Move_Platform* platform = asset.MovePlatform;
    // A platform is itself a kind of Move, so it is left out of the first test and judged by its
    // directions. A platform with both directions off counts as still, unless it rotates or has a
    // movable body.
    return (asset.Move && !asset.Move->As<X_Move_Platform>()) ||
           (platform && (platform->IsHorizontalMovementEnabled() || platform->IsVerticalMovementEnabled())) ||
           (asset.Rotate && asset.Rotate->isRotationEnabled) || (asset.Rigid && asset.Rigid->IsMovable());
}

}  // namespace

bool X_Asset_Networking::AssetNeedsNetworking(X_Asset* asset) {
    return (asset->Health && asset->Health->IsHealthEnabled()) || CanHurt(*asset) || Moves(*asset) ||
           asset->FactionAsset || asset->Attack || asset->GetPickedUp ||
           (asset->Lockable && asset->IsNotCompositeAssets());
}

Ref<X_Asset> X_Asset_Networking::FindLiveOrPooled(int assetId) {
    const Ref<X_Asset> live = X_Assets::GetAssetById(assetId);
    return live ? live : X_Assets::GetPooledAsset(assetId);
}

void X_Asset_Networking::OnWake() {
    // It came along when its asset was cloned; the clone gets one of its own.
    if (View()->ViewId() == 0) {
        Destroy(sceneObject);
    }
}

void X_Asset_Networking::OnNetInstantiate() {
    // Pairs with Open in RpcInitialization, which comes only when the components that handle the
    // traffic exist.
    View()->BeginOpening();
}

void X_Asset_Networking::Initialization(X_Asset& asset, int id, Vector3 position, int cloneFromID, bool isAvatar) {
    // Must be set before the call is sent: the call also runs on this client, which takes its
    // asset from here instead of searching by id.
    madeFor = &asset;
    Rpc("RpcInitialization", RpcTarget::AllBuffered, asset.slug, id, position, cloneFromID, isAvatar,
        RoomClient::LocalPlayer());
}

Task<> X_Asset_Networking::RpcInitialization(std::string slug, int assetID, Vector3 position, int cloneFromID,
                                             bool isAvatar, RoomPlayer creator) {
    co_await Until([] { return !SceneController::IsLoading(); });
    // The connection may have ended during the wait for the scene. The object is then removed on
    // this client alone.
    if (!NetClient::IsInit()) {
        Destroy(sceneObject);
        co_return;
    }
    if (DestroyIfOrphaned(creator)) {
        co_return;
    }
    const Ref<X_Asset> asset =
        creator.IsLocal() ? madeFor : co_await FindAsset(slug, assetID, position, cloneFromID, isAvatar);
    // The orphan test is repeated because FindAsset can wait, and the creator may leave in the
    // meantime.
    if (!asset || DestroyIfOrphaned(creator)) {
        co_return;
    }

    // The order matters from here to Open. Each component copies Asset in its Init, so Asset comes
    // first; Refresh needs Ownership and Vehicle, so it follows the components; and the view opens
    // last, when all of them can take calls.
    Asset = asset;
    Asset->Networking = this;
    transform->SetParent(Asset->transform, Keep::LocalPose);
    transform->SetLocalPosition({});
    InitializeComponents();
    Refresh();
    View()->Open();

    co_await NextFrame();
    co_await Until(NetInstantiate::IsInitialized);
    NetInstantiate::AddNetworkObject(this);
    Refresh();
    // Only the master places the asset, and keeps its present rotation. An avatar stays where it
    // is.
    if (Transform && !isAvatar && RoomClient::IsMasterClient() && GuiPhase::IsPlayMode()) {
        Transform->Teleport(position, Asset->transform->Rotation());
    }
    // Asset and the components are usable well before this. IsInit also means that the object is
    // registered and, on the master, placed.
    IsInit = true;
}

bool X_Asset_Networking::DestroyIfOrphaned(RoomPlayer creator) {
    // The maker goes by whether its asset still exists. On the other clients only the master
    // decides, by whether the creator is still in the room; the rest get false and carry on until
    // the master's removal reaches them.
    const bool isOrphan = creator.IsLocal() ? !madeFor : RoomClient::IsMasterClient() && !creator.IsInRoom();
    if (isOrphan) {
        RoomClient::DestroyForAll(*View());
    }
    return isOrphan;
}

Task<Ref<X_Asset>> X_Asset_Networking::FindAsset(std::string slug, int assetID, Vector3 position, int cloneFromID,
                                                 bool isAvatar) {
    if (const Ref<X_Asset> asset = FindLiveOrPooled(assetID)) {
        co_return asset;
    }
    if (!isAvatar) {
        // The copy takes the sender's id, so that both clients mean the same asset by it.
        co_return NetInstantiate::CreateLocalCopy(slug, position, assetID, cloneFromID);
    }
    // An avatar is not built here. Its asset comes from the avatar switch on this client, which is
    // asked every 0.1 seconds until it has one for this id.
    while (!AvatarSwitch::IsSwitchedAsset(assetID)) {
        co_await Seconds(0.1);
    }
    co_return Ref<X_Asset>(AvatarSwitch::GetSwitchAssetOfAvatar(assetID)->SwitchedAsset);
}

template <class Sync>
Ref<Sync> X_Asset_Networking::AddIfNeeded() {
    if (!Sync::IsNeededOnAsset(*Asset)) {
        return {};
    }
    // An existing component is reused, so a second run adds no duplicate to the stream.
    const Ref<Sync> sync = sceneObject->GetOrAddComponent<Sync>();
    sync->Init();
    return sync;
}

// This is also the order of the stream.
void X_Asset_Networking::InitializeComponents() {
    // The values in the stream carry no names, so clients must add the same components in the same
    // order. Moving a line here changes what each later component reads.
    Transform = AddIfNeeded<X_Sync_Transform>();
    Health = AddIfNeeded<X_Sync_Health>();
    Attack = AddIfNeeded<X_Sync_Attack>();
    Ownership = AddIfNeeded<X_Sync_Ownership>();
    Physical = AddIfNeeded<X_Sync_PhysicalInteraction>();
    Mount = AddIfNeeded<X_Sync_Mount>();
    Inventory = AddIfNeeded<X_Sync_Inventory>();
    Door = AddIfNeeded<X_Sync_Door>();
    Portal = AddIfNeeded<X_Sync_Portal>();
    Pickup = AddIfNeeded<X_Sync_Pickup>();
    Anim = AddIfNeeded<X_Sync_Animation>();
    Vehicle = AddIfNeeded<X_Sync_Vehicle>();
    Aircraft = AddIfNeeded<X_Sync_Aircraft>();
    Abilities = AddIfNeeded<X_Sync_Abilities>();
    Progression = AddIfNeeded<X_Sync_Progression>();
}

void X_Asset_Networking::Refresh() {
    const Ref<RoomView> view = View();
    // One whose room has been left keeps what it last knew, so that its scene can run until it is unloaded.
    if (!Asset || view->ViewId() == 0) {
        return;
    }
    ViewId = view->ViewId();
    IsMine = view->IsMine();
    Owner = view->Owner();
    // All three must hold. An asset that the room owns has no Owner, so it has no player even if
    // the flag in Ownership is still set.
    IsPlayer = Ownership && Ownership->IsPlayer && Owner;
    // Who drives a vehicle follows from these.
    if (Vehicle) {
        Vehicle->Wake();
    }
    if (Asset->Attack) {
        Asset->Attack->CheckLoopAttack();
    }
    if (const Ref<X_FactionAsset> factionAsset = Asset->FactionAsset) {
        if (factionAsset->PlayerName) {
            factionAsset->PlayerName->RefreshPlayerName();
        }
        if (factionAsset->Controls) {
            factionAsset->Controls->Refresh();
        }
    }
}

void X_Asset_Networking::InitialSync(RoomPlayer player) {
    for (const Ref<X_Sync>& sync : GetComponents<X_Sync>()) {
        sync->InitialSync(player);
    }
}

void X_Asset_Networking::OnCollision(const Collision& collision) {
    if (Physical) {
        Physical->RequestOwnership(collision);
    }
}

void X_Asset_Networking::OnMasterClientSwitched(RoomPlayer newMaster) {
    // The new master may change who simulates the asset, so the fields are brought up to date
    // before the faction asset reacts.
    Refresh();
    if (Asset && Asset->FactionAsset) {
        Asset->FactionAsset->OnMasterClientSwitch(newMaster);
    }
}

void X_Asset_Networking::OnFailure() {
    Rpc("RpcSyncFailure", RpcTarget::All);
}

void X_Asset_Networking::RpcSyncFailure() {
    // Unlike a victory, a failure is not recorded here but handed to the player list, with the
    // owner taken fresh from the view.
    NetPlayers::SyncFailure(View()->Owner());
}

void X_Asset_Networking::OnVictory() {
    Rpc("RpcSyncVictory", RpcTarget::All);
}

void X_Asset_Networking::OnSpawn() {
    Rpc("RpcResetOwnerState", RpcTarget::All);
}

}  // namespace tavrik
