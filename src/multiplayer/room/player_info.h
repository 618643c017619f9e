#pragma once

#include "engine/io/record.h"
#include "engine/object/ref.h"
#include "hosted/rooms/room_player.h"

namespace tavrik {

class X_FactionAsset;

/// One player of the room, and the asset that this player controls.
struct PlayerInfo {
    int AsId = 0;        ///< The asset's id.
    bool VtRes = false;  ///< Has voted to restart.
    int PhPlId = 0;      ///< The actor number.
    int Kills = 0;
    int Deaths = 0;
    bool IsPause = false;
    TAVRIK_RECORD(AsId, VtRes, PhPlId, Kills, Deaths, IsPause)

    // Each client finds these for itself.
    RoomPlayer NetPlayer;
    Ref<X_FactionAsset> Asset;

    bool IsValidNetworkPlayer() const;
    bool IsUsingAvatar() const;
    std::string ToString() const;
};

/// The player list as it travels.
struct PlayerInfoHolder {
    std::vector<PlayerInfo> Infos;
    TAVRIK_RECORD(Infos)
};

}  // namespace tavrik
