#pragma once

#include "hosted/rooms/room_view.h"

namespace tavrik {

/// Part of the room object. While it exists, the room counts as set up on this client.
class NetClient : public RoomComponent {
public:
    static bool IsInit() { return instance.IsAlive(); }
    /// Destroys the room object on this client alone.
    static void DestroyInstance();

private:
    void OnNetInstantiate() override { instance = this; }

    static inline Ref<NetClient> instance;
};

}  // namespace tavrik
