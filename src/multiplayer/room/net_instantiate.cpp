/*
 * Gives assets their network objects, lists those ready on this client, and relays the master's
 * additions and removals of assets to the room. A client that joins waits for its scene to be
 * complete and then reports to the master, which gives up its role if it is still loading itself.
 * When the role passes to this client, it creates the network objects that assets still lack. The
 * static methods send through `instance`, which is set on waking.
 */
#include "multiplayer/room/net_instantiate.h"

#include "assets/model/x_assets.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "core/diagnostics/logging.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "game/scenes/scene_controller.h"
#include "hosted/rooms/remote_calls.h"
#include "hosted/rooms/room_client.h"
#include "multiplayer/room/net_game.h"
#include "multiplayer/sync/x_asset_networking.h"

namespace tavrik {

TAVRIK_REGISTER(NetInstantiate);

namespace {

const RemoteCalls instantiationCalls{
    {"RpcNotifyMasterAsyncInstantiationComplete", &NetInstantiate::RpcNotifyMasterAsyncInstantiationComplete,
     SentBy::NamedPlayer},
    {"RpcAddAsset", &NetInstantiate::RpcAddAsset, SentBy::Master},
    {"RpcRemoveAsset", &NetInstantiate::RpcRemoveAsset, SentBy::Master},
};

// Both must have ended: the scene load and the instantiation that runs asynchronously.
bool IsSceneComplete() {
    return !SceneController::IsLoading() && !SceneController::IsAsyncInstantiationRunning;
}

}  // namespace

void NetInstantiate::OnWake() {
    instance = this;
    allNetObjects.clear();
    RoomClient::Events().masterSwitched.Add(this, &NetInstantiate::OnMasterClientSwitched);
}

void NetInstantiate::OnDestroy() {
    allNetObjects.clear();
}

void NetInstantiate::OnNetInstantiate() {
    NotifyWhenLoaded();
}

Task<> NetInstantiate::NotifyWhenLoaded() {
    co_await Until(IsSceneComplete);
    Rpc("RpcNotifyMasterAsyncInstantiationComplete", RpcTarget::MasterClient, RoomClient::LocalPlayer());
}

void NetInstantiate::RpcNotifyMasterAsyncInstantiationComplete(RoomPlayer player) {
    // Runs on the master. If its own scene is still incomplete when another player reports a
    // complete one, that player takes over, so the room need not wait for the slower device. The
    // master's own report changes nothing.
    if (!player.IsMasterClient() && !IsSceneComplete()) {
        RoomClient::SetMasterClient(player);
    }
}

Task<> NetInstantiate::OnMasterClientSwitched(RoomPlayer master) {
    // The loop runs over a copy, so a handler that adds to or clears the list cannot invalidate
    // it.
    for (const Ref<X_Asset_Networking>& networking : std::vector(allNetObjects)) {
        if (networking) {
            networking->OnMasterClientSwitched(master);
        }
    }
    if (!master.IsLocal()) {
        co_return;
    }
    // What the former master made may still be on its way.
    co_await Seconds(1);
    // Pooled assets are gathered too, since they may also need a network object. Gathering into a
    // separate vector keeps the loop below independent of changes to either container.
    std::vector<Ref<X_Asset>> assets = X_Assets::Assets.Values();
    for (const auto& [instanceId, pooled] : X_Assets::AssetsPool) {
        assets.push_back(pooled);
    }
    for (const Ref<X_Asset>& asset : assets) {
        // Assets that received their object from the former master are skipped, so none gets a
        // second one.
        if (asset && !asset->Networking && X_Asset_Networking::AssetNeedsNetworking(asset)) {
            InstantiateNetworkObject(asset, asset->id, asset->transform->Position(), X_Assets::NoId, false);
        }
    }
}

void NetInstantiate::InstantiateNetworkObject(X_Asset* asset, int id, Vector3 position, int cloneFromID,
                                              bool isAvatar) {
    if (!instance) {
        Logging::LogError("We tried to instantiate a net object before the instance was setup.");
        return;
    }
    if (isAvatar) {
        Logging::Log("We are trying to instantiate an avatar network object.", LogLevel::Debug);
    }
    // The network object is created at this component's own place; the asset's position travels
    // separately through Initialization. If the room returns no object, the asset's `Networking`
    // is left as it was.
    const Transform& place = *instance->transform;
    if (const auto object = RoomClient::InstantiateRoomObject("Net/Networking", place.Position(), place.Rotation())) {
        asset->Networking = object->GetComponent<X_Asset_Networking>();
        asset->Networking->Initialization(*asset, id, position, cloneFromID, isAvatar);
    }
}

void NetInstantiate::AddNetworkObject(X_Asset_Networking* networking) {
    if (!IsInitialized()) {
        Logging::LogCrashReportException(
            "You are trying to add a network object before the master client has been setup.");
        return;
    }
    // Dead entries are swept only when the next push would have to reallocate. With 8 of 8 slots
    // taken and 3 of them dead, 5 remain and the new one fits as the sixth without growth.
    if (allNetObjects.size() == allNetObjects.capacity()) {
        std::erase_if(allNetObjects, [](const Ref<X_Asset_Networking>& listed) { return !listed; });
    }
    allNetObjects.push_back(networking);
}

void NetInstantiate::DestroyNetObjects() {
    // The list is emptied before the first object is destroyed, so code that runs during
    // destruction sees no half-destroyed entries.
    for (const Ref<X_Asset_Networking>& networking : std::exchange(allNetObjects, {})) {
        if (networking) {
            Destroy(networking->sceneObject);
        }
    }
}

void NetInstantiate::AddAsset(const std::string& slug, Vector3 position, int id, int cloneFromID) {
    NetGame::OnInstantiatedAssetIngame(id);
    if (instance) {
        instance->Rpc("RpcAddAsset", RpcTarget::Others, slug, position, id, cloneFromID, RoomClient::LocalPlayer());
    }
}

// The arguments are taken by value because they must outlive the wait for loading. The id is noted
// before that wait, the copy made after it.
Task<> NetInstantiate::RpcAddAsset(std::string slug, Vector3 position, int id, int cloneFromID, RoomPlayer) {
    NetGame::OnInstantiatedAssetIngame(id);
    co_await Until([] { return !SceneController::IsLoading(); });
    CreateLocalCopy(slug, position, id, cloneFromID);
}

Ref<X_Asset> NetInstantiate::CreateLocalCopy(const std::string& slug, Vector3 position, int id, int cloneFromID) {
    // Without a source id the template comes from the loaded bundles by slug; with one, say 12,
    // this client's own asset 12 is the original.
    const Ref<X_Asset> original = cloneFromID == X_Assets::NoId
                                      ? TavrikAssetBundles::GetLoadedItemBySlug(slug).As<X_Asset>()
                                      : X_Assets::GetAssetById(cloneFromID);
    return X_Assets::AddAsset(original, position, slug, false, id, cloneFromID);
}

void NetInstantiate::RemoveAsset(int id, bool destroy) {
    if (destroy) {
        // The network object goes first, for everyone. The asset itself is then removed through
        // the remote call, which reaches this client as well, so it needs no separate removal
        // here.
        const Ref<X_Asset> asset = X_Asset_Networking::FindLiveOrPooled(id);
        if (asset && asset->Networking) {
            RoomClient::DestroyForAll(*asset->Networking->View());
        }
    }
    if (instance) {
        instance->Rpc("RpcRemoveAsset", RpcTarget::All, id, destroy);
    }
}

Task<> NetInstantiate::RpcRemoveAsset(int id, bool destroy) {
    // A removal can arrive while RpcAddAsset is still waiting for the scene to load, so this looks
    // again every 0.2 seconds until the asset exists. The asset is fetched anew after the wait.
    while (!X_Assets::GetAssetById(id)) {
        co_await Seconds(0.2);
    }
    X_Assets::RemoveAsset(X_Assets::GetAssetById(id), destroy);
}

}  // namespace tavrik
