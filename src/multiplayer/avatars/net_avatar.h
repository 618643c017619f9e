#pragma once

#include "hosted/rooms/room_view.h"

namespace tavrik {

struct UserAvatar;

/// Tells the room of the local player's avatar, or that there is none, and asks the clients to swap avatars in and out.
class NetAvatar : public RoomComponent {
public:
    static void AddOwnAvatar(const UserAvatar& avatar, int avatarAssetId);
    /// Without a receiver, on every client.
    static void ReplaceAssetWithAvatar(RoomPlayer owner, int assetId, RoomPlayer receiver = {});
    static void ReplaceAvatarWithAsset(RoomPlayer owner, int avatarAssetId, bool setAsPlayer);

    // Remote calls.

    void RpcAddOwnAvatar(RoomPlayer owner, const std::string& avatarJson, int avatarAssetId, bool useAvatar);
    void RpcNotifyNoAvatar(RoomPlayer player);
    void RpcReplaceAssetWithOwnAvatar(RoomPlayer owner, int avatarAssetId, int assetId);
    void RpcReplaceAvatarWithAsset(RoomPlayer owner, int assetId, int avatarAssetId, bool setAsPlayer);

private:
    void OnWake() override;
    void OnNetInstantiate() override;
    Task<> OnMasterClientSwitched();

    Task<> AnnounceOwnAvatar();
    Task<> Greet(RoomPlayer newcomer);
    Task<> ReplaceWhenLoaded(RoomPlayer owner, int assetId, RoomPlayer receiver);

    static inline Ref<NetAvatar> instance;
};

}  // namespace tavrik
