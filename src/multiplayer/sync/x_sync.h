#pragma once

#include "hosted/rooms/room_view.h"

namespace tavrik {

class X_Asset;
class X_Asset_Networking;

/// Keeps one feature of an asset the same on every client. A subclass has `static bool IsNeededOnAsset(X_Asset&)`, and
/// the network object adds it only where that holds. Calls that come before then are kept, so a handler always finds
/// its asset ready.
class X_Sync : public RoomComponent {
public:
    bool IsInit = false;

    /// An override calls this first.
    virtual void Init();
    /// Sends the present state to a player who joined late.
    virtual void InitialSync(RoomPlayer) {}

protected:
    static bool IsPlayable(const X_Asset& asset);

    virtual void Send(RoomStream&) {}
    virtual void Recieve(RoomStream&) {}

    Ref<X_Asset> asset;
    Ref<X_Asset_Networking> networking;

private:
    void OnNetSerializeView(RoomStream& stream) final;
};

}  // namespace tavrik
