#pragma once

#include "hosted/rooms/room_view.h"

namespace tavrik {

class X_Asset;
class X_Asset_Networking;

/// Makes the network objects of assets, and passes assets that come or go during a round on to every client.
class NetInstantiate : public RoomComponent {
public:
    /// Those that have finished initialising on this client; some may be gone.
    static inline std::vector<Ref<X_Asset_Networking>> allNetObjects;

    static bool IsInitialized() { return instance.IsAlive(); }
    static bool HasNetworkObjects() { return !allNetObjects.empty(); }
    static void AddNetworkObject(X_Asset_Networking* networking);
    /// On this client alone.
    static void DestroyNetObjects();

    // For the master.

    static void InstantiateNetworkObject(X_Asset* asset, int id, Vector3 position, int cloneFromID, bool isAvatar);
    static void AddAsset(const std::string& slug, Vector3 position, int id, int cloneFromID);
    static void RemoveAsset(int id, bool destroy);

    /// Makes here the asset that the master has made. Empty when its template or source is missing.
    static Ref<X_Asset> CreateLocalCopy(const std::string& slug, Vector3 position, int id, int cloneFromID);

    // Remote calls.

    void RpcNotifyMasterAsyncInstantiationComplete(RoomPlayer player);
    Task<> RpcAddAsset(std::string slug, Vector3 position, int id, int cloneFromID, RoomPlayer player);
    Task<> RpcRemoveAsset(int id, bool destroy);

private:
    void OnWake() override;
    void OnDestroy() override;
    void OnNetInstantiate() override;
    Task<> OnMasterClientSwitched(RoomPlayer master);

    Task<> NotifyWhenLoaded();

    static inline Ref<NetInstantiate> instance;
};

}  // namespace tavrik
