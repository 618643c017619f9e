#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "hosted/rooms/room_view.h"

namespace tavrik {

class X_CharacterAsset;

/// Brings a player back into the room and the place that it had when the app was minimised, once the connection or the
/// room was lost meanwhile. What it keeps is static, so it outlives the room object that it destroys.
class NetReconnect : public RoomComponent {
public:
    static constexpr const char* ReconnectTextKey = "loadingscreen.reconnect";

    static inline bool IsReconnecting = false;
    static inline int CurrentAssetId = -1;
    static inline Vector3 CurrentPosition;
    static inline Quaternion CurrentRotation{0, 0, 0, 0};
    static int CurrentRoundId() { return currentRoundId; }
    static const std::string& CurrentRoomName() { return currentRoomName; }

    /// One attempt, on no object's behalf.
    static void TryReconnect();
    static void TeleportToPreviousPosition();
    static void CheckDestroyAvatar();
    static void CheckReconnectMounted();
    /// What the pause keeps; the app's minimising calls it, and a test may.
    static void SaveState();
    static void Reset();

private:
    void OnNetInstantiate() override;
    void OnDestroy() override;

    static Task<> TryReconnectRoutine();

    static inline std::string currentRoomName;
    static inline int currentRoundId = -1;
    static inline Ref<X_CharacterAsset> currentAvatar;
};

}  // namespace tavrik
