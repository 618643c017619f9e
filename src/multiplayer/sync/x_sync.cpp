/*
 * Binds a sync component to the network object beside it, and passes each turn of the stream to
 * Send or Recieve.
 */
#include "multiplayer/sync/x_sync.h"

#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/characters/x_faction_asset.h"
#include "multiplayer/sync/x_asset_networking.h"

namespace tavrik {

void X_Sync::Init() {
    // The network object must have its asset by now, since this copy is taken only here.
    networking = GetComponent<X_Asset_Networking>();
    asset = networking->Asset;
    IsInit = true;
}

bool X_Sync::IsPlayable(const X_Asset& asset) {
    return asset.FactionAsset && asset.FactionAsset->Controls && asset.FactionAsset->Controls->IsPlayable;
}

void X_Sync::OnNetSerializeView(RoomStream& stream) {
    if (stream.IsWriting()) {
        Send(stream);
    } else {
        Recieve(stream);
    }
}

}  // namespace tavrik
